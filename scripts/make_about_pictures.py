#!/usr/bin/env python3
"""Draws the About face's two pictures as JPEG files.

Usage: scripts/make_about_pictures.py [output folder] [version]   (default: resources/About, 7.0)
       scripts/make_about_pictures.py --png folder                 (PNG copies, for review)

download.jpg stands in the "Version info" group (a click opens the download page), contact.jpg
in the "Contact info" group. The lettering is drawn with a small stroke font of our own, so the
pictures do not depend on the fonts of the machine. Standard library only.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from raster import Canvas, Polygon, RoundRect, Stroke, arc, circle, jpeg_bytes, linear_gradient, png_bytes


# --- a stroke font: capitals, digits and the full stop on a grid 6 units high ---------------


def _ellipse(cx, cy, rx, ry, a0, a1, steps=28):
    return [(cx + rx * math.cos(math.radians(a0 + (a1 - a0) * i / steps)),
             cy + ry * math.sin(math.radians(a0 + (a1 - a0) * i / steps))) for i in range(steps + 1)]


# Each glyph: (advance width, list of polylines). y grows downwards; the baseline is y = 6.
GLYPHS = {
    'A': (4.4, [[(0, 6), (2.2, 0), (4.4, 6)], [(0.8, 4), (3.6, 4)]]),
    'C': (4.2, [_ellipse(2.4, 3, 2.4, 3, -45, -315)]),
    'D': (4.3, [[(1.4, 6), (0, 6), (0, 0), (1.4, 0)] + _ellipse(1.4, 3, 2.9, 3, -90, 90)]),
    'E': (3.8, [[(3.8, 0), (0, 0), (0, 6), (3.8, 6)], [(0, 3), (3.2, 3)]]),
    'I': (1.6, [[(0.8, 0), (0.8, 6)]]),
    'N': (4.2, [[(0, 6), (0, 0), (4.2, 6), (4.2, 0)]]),
    'O': (4.8, [_ellipse(2.4, 3, 2.4, 3, 0, 360, 40)]),
    'P': (4.0, [[(0, 6), (0, 0), (2.2, 0)] + _ellipse(2.2, 1.65, 1.8, 1.65, -90, 90) + [(0, 3.3)]]),
    'R': (4.1, [[(0, 6), (0, 0), (2.2, 0)] + _ellipse(2.2, 1.65, 1.8, 1.65, -90, 90) + [(0, 3.3)],
                [(2.0, 3.3), (4.1, 6)]]),
    'S': (4.0, [_ellipse(2.0, 1.5, 1.9, 1.5, -20, -270, 16) + _ellipse(2.0, 4.5, 2.0, 1.5, -90, 160, 18)]),
    'T': (4.2, [[(0, 0), (4.2, 0)], [(2.1, 0), (2.1, 6)]]),
    'U': (4.2, [[(0, 0), (0, 3.9)] + _ellipse(2.1, 3.9, 2.1, 2.1, 180, 0, 16) + [(4.2, 0)]]),
    'V': (4.4, [[(0, 0), (2.2, 6), (4.4, 0)]]),
    '0': (4.0, [_ellipse(2.0, 3, 2.0, 3, 0, 360, 40)]),
    '7': (3.8, [[(0, 0), (3.8, 0), (1.3, 6)]]),
    '.': (0.6, [[(0.3, 5.75), (0.3, 5.75)]]),
    ' ': (2.4, []),
}

SPACING = 1.5


def text_width(text, height):
    scale = height / 6.0
    total = sum(GLYPHS[ch][0] for ch in text) + SPACING * (len(text) - 1)
    return total * scale


def draw_text(c, text, x, y, height, color, weight=0.16):
    """Draws text with its top left at (x, y); weight is the stroke width relative to the height."""
    scale = height / 6.0
    width = height * weight
    pad = width / 2
    pen = x + pad
    for ch in text:
        advance, strokes = GLYPHS[ch]
        for line in strokes:
            c.fill(Stroke([(pen + px * scale, y + pad + py * scale) for px, py in line], width), color)
        pen += (advance + SPACING) * scale


# --- the pictures ----------------------------------------------------------------------------

DEEP_BLUE = (24, 58, 112)
BLUE = (42, 108, 190)
LIGHT_BLUE = (176, 208, 244)
WHITE = (255, 255, 255)
GREEN = (48, 156, 78)
AMBER = (244, 186, 64)
AMBER_DARK = (192, 134, 28)
SLATE = (84, 98, 116)
TEXT_GREY = (142, 152, 166)


def name_tag(c, x, y, size, body, mark):
    """The program's mark: a name tag with a punched hole and a line of text."""
    s = size / 100.0
    outline = Polygon([(x + 22 * s, y + 18 * s), (x + 96 * s, y + 18 * s), (x + 96 * s, y + 82 * s),
                       (x + 22 * s, y + 82 * s), (x + 2 * s, y + 50 * s)])
    c.fill(outline, body)
    c.fill(circle(x + 22 * s, y + 50 * s, 7 * s), mark)
    for a, b in ((38, 52), (57, 67), (72, 86)):
        c.fill(RoundRect(x + a * s, y + 45 * s, x + b * s, y + 55 * s, 2.5 * s), mark)
    # A pencil across the tag's corner.
    ang = math.radians(-40)
    ux, uy = math.cos(ang), math.sin(ang)
    nx, ny = -uy, ux
    ox, oy = x + 60 * s, y + 100 * s

    def at(t, w):
        return (ox + (ux * t + nx * w) * s, oy + (uy * t + ny * w) * s)

    c.fill(Polygon([at(10, -7), at(52, -7), at(52, 7), at(10, 7)]), AMBER)
    c.fill(Polygon([at(10, 0), at(52, 0), at(52, 7), at(10, 7)]), AMBER_DARK)
    c.fill(Polygon([at(52, -7), at(60, -7), at(60, 7), at(52, 7)]), (236, 120, 130))
    c.fill(Polygon([at(-4, 0), at(10, -7), at(10, 7)]), (248, 222, 180))
    c.fill(Polygon([at(-4, 0), at(2, -3), at(2, 3)]), SLATE)


def download_picture(version):
    w, h = 456, 144
    c = Canvas(w, h, samples=3)
    c.fill_all(linear_gradient(0, 0, DEEP_BLUE, w * 0.4, h * 1.4, BLUE))
    # Soft rings in the background.
    for r, alpha in ((150, 18), (110, 14), (70, 10)):
        c.fill(arc(w - 40, h + 10, r, 180, 360, 14), WHITE + (alpha,))
    name_tag(c, 18, 14, 116, WHITE, BLUE)
    draw_text(c, 'TORVANE', 150, 38, 34, WHITE, weight=0.17)
    draw_text(c, 'VERSION ' + version, 152, 88, 17, LIGHT_BLUE, weight=0.15)
    # The download mark.
    cx, cy = 412, 72
    c.fill(circle(cx, cy, 30), (255, 255, 255, 60))
    c.fill(circle(cx, cy, 25), GREEN)
    c.fill(Stroke([(cx, cy - 13), (cx, cy + 5)], 7), WHITE)
    c.fill(Polygon([(cx - 12, cy + 1), (cx + 12, cy + 1), (cx, cy + 15)]), WHITE)
    c.fill(RoundRect(cx - 13, cy + 17, cx + 13, cy + 20, 1.5), WHITE)
    return c.rgba_rows()


def contact_picture():
    w, h = 456, 120
    c = Canvas(w, h, samples=3)
    c.fill_all(linear_gradient(0, 0, (252, 253, 255), 0, h, (222, 232, 244)))
    # An envelope.
    x0, y0, x1, y1 = 30, 26, 128, 92
    c.fill(RoundRect(x0 - 2, y0 - 2, x1 + 2, y1 + 2, 6), SLATE)
    c.fill(RoundRect(x0, y0, x1, y1, 4), WHITE)
    c.fill(Stroke([(x0 + 3, y0 + 4), ((x0 + x1) / 2, (y0 + y1) / 2 + 6), (x1 - 3, y0 + 4)], 3.2), SLATE)
    c.fill(Stroke([(x0 + 4, y1 - 4), (x0 + 36, y0 + 36)], 2.2), TEXT_GREY)
    c.fill(Stroke([(x1 - 4, y1 - 4), (x1 - 36, y0 + 36)], 2.2), TEXT_GREY)
    # A speech bubble over the envelope's corner.
    bx, by = 118, 58
    c.fill(circle(bx, by, 24), WHITE)
    c.fill(circle(bx, by, 21), BLUE)
    c.fill(Polygon([(bx - 16, by + 12), (bx - 24, by + 26), (bx - 4, by + 18)]), BLUE)
    for dx in (-9, 0, 9):
        c.fill(circle(bx + dx, by, 3.2), WHITE)
    draw_text(c, 'CONTACT', 174, 30, 30, DEEP_BLUE, weight=0.17)
    draw_text(c, 'AND SUPPORT', 176, 76, 16, SLATE, weight=0.15)
    return c.rgba_rows()


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    if len(argv) == 3 and argv[1] == '--png':
        os.makedirs(argv[2], exist_ok=True)
        with open(os.path.join(argv[2], 'download.png'), 'wb') as f:
            f.write(png_bytes(download_picture('7.0')))
        with open(os.path.join(argv[2], 'contact.png'), 'wb') as f:
            f.write(png_bytes(contact_picture()))
        return 0
    folder = argv[1] if len(argv) > 1 else os.path.join(here, '..', 'resources', 'About')
    version = argv[2] if len(argv) > 2 else '7.0'
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, 'download.jpg'), 'wb') as f:
        f.write(jpeg_bytes(download_picture(version)))
    with open(os.path.join(folder, 'contact.jpg'), 'wb') as f:
        f.write(jpeg_bytes(contact_picture()))
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
