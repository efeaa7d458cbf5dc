#!/usr/bin/env python3
"""Makes end.wav, the ending sound: a short two-note chime, 16-bit mono PCM at 44.1 kHz.

Usage: scripts/make_end_sound.py [output file]   (default: resources/end.wav)
Standard library only; the output is the same on every run.
"""

import math
import os
import struct
import sys
import wave

RATE = 44100
LENGTH = 0.75  # seconds

# Start time, frequency: a fifth upwards (A5, then E6).
NOTES = [(0.0, 880.0), (0.13, 1318.5)]
# Partials of a soft bell: multiple of the frequency, loudness.
PARTIALS = [(1.0, 1.0), (2.0, 0.28), (3.0, 0.08)]
DECAY = 0.16   # seconds for a note to fall to 1/e
ATTACK = 0.006  # seconds
PEAK = 0.42    # of full scale


def sample(t):
    value = 0.0
    for start, freq in NOTES:
        u = t - start
        if u < 0:
            continue
        envelope = min(1.0, u / ATTACK) * math.exp(-u / DECAY)
        value += envelope * sum(level * math.sin(2 * math.pi * freq * k * u) for k, level in PARTIALS)
    # A gentle fade over the last 60 ms so the sound ends in silence.
    fade = min(1.0, (LENGTH - t) / 0.06)
    return value * fade / sum(level for _, level in PARTIALS)


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    path = argv[1] if len(argv) > 1 else os.path.join(here, '..', 'resources', 'end.wav')
    frames = bytearray()
    for n in range(int(RATE * LENGTH)):
        v = max(-1.0, min(1.0, sample(n / RATE) * PEAK))
        frames += struct.pack('<h', int(round(v * 32767)))
    with wave.open(path, 'wb') as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(bytes(frames))
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
