// Playing a sound file (the ending sound) to its end.
#pragma once

#include <QString>

#include <optional>

enum class SoundResult {
    Played,      // played to its end
    MissingFile, // no readable file at the path
    NotPlayed,   // not a WAV file, no sound device or driver, or stopped at the time limit
};

// Plays a WAV file and returns when it has ended, as a synchronous call does. It never waits
// longer than the sound's own length plus a short margin (a sound still playing then is stopped),
// and where there is no sound device it returns at once, silently.
SoundResult playSoundFile(const QString &path);

// The playing time of a WAV file in milliseconds, read from its header: none when the file
// cannot be read or is no WAV file. A data chunk that claims more than the file holds counts
// what the file holds.
std::optional<qint64> waveDurationMs(const QString &path);
