#!/usr/bin/env python3
"""Draws the "Slate" icon set: one 24 x 24 bitmap per toolbar button, with an alpha channel.

Usage: scripts/make_icons.py [output folder]   (default: resources/Icons/Slate)
       scripts/make_icons.py --sheet sheet.png  (an enlarged sheet of all pictures, for review)

Undo, Delete and FolderBack hold two pictures side by side: the normal one, then the one shown
while the button is disabled. Standard library only; the output is the same on every run.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from raster import (Canvas, Polygon, RoundRect, Stroke, arc, arc_points, bmp_bytes, circle, png_bytes,
                    rect, flatten)

SIZE = 24

OUTLINE = (58, 70, 86)
PAPER = (255, 255, 255)
PAPER_EDGE = (100, 113, 130)
TEXT = (120, 131, 146)
BLUE = (42, 108, 190)
BLUE_DARK = (28, 74, 136)
GREEN = (48, 156, 78)
GREEN_DARK = (30, 110, 52)
RED = (210, 62, 54)
RED_DARK = (150, 38, 32)
AMBER = (244, 186, 64)
AMBER_DARK = (192, 134, 28)
SLATE = (96, 110, 126)
SLATE_LIGHT = (170, 180, 192)
WHITE = (255, 255, 255)


# --- pieces used by several pictures ---------------------------------------------------------


def name_label(c, y0=5.5, y1=15.5, x0=1.5, x1=20.5):
    """A white name field with three words of grey 'text'."""
    c.fill(RoundRect(x0 - 1, y0 - 1, x1 + 1, y1 + 1, 3), PAPER_EDGE)
    c.fill(RoundRect(x0, y0, x1, y1, 2), PAPER)
    mid = (y0 + y1) / 2
    for a, b in ((x0 + 2.5, x0 + 7.5), (x0 + 9.0, x0 + 12.5), (x0 + 14.0, x1 - 2.5)):
        c.fill(RoundRect(a, mid - 1.5, b, mid + 1.5, 0.8), TEXT)


def badge(c, cx, cy, r, color, dark):
    c.fill(circle(cx, cy, r + 1), WHITE)
    c.fill(circle(cx, cy, r), dark)
    c.fill(circle(cx, cy, r - 1), color)


def page(c, x0, y0, x1, y1, fold=5, lines=True):
    """A sheet of paper with a folded corner."""
    outer = Polygon([(x0 - 1, y0 - 1), (x1 - fold + 0.4, y0 - 1), (x1 + 1, y0 + fold - 0.4), (x1 + 1, y1 + 1),
                     (x0 - 1, y1 + 1)])
    inner = Polygon([(x0, y0), (x1 - fold, y0), (x1, y0 + fold), (x1, y1), (x0, y1)])
    c.fill(outer, PAPER_EDGE)
    c.fill(inner, PAPER)
    c.fill(Polygon([(x1 - fold, y0), (x1 - fold, y0 + fold), (x1, y0 + fold)]), SLATE_LIGHT)
    if lines:
        y = y0 + fold + 2.5
        while y + 1 < y1 - 1.5:
            c.fill(RoundRect(x0 + 2, y, x1 - 2, y + 1.4, 0.6), TEXT)
            y += 3


def folder(c, x0=1.5, y0=4.5, x1=22.5, y1=20.5, body=AMBER, edge=AMBER_DARK):
    tab = Polygon([(x0, y0 + 1.5), (x0 + 1.5, y0), (x0 + 7, y0), (x0 + 9, y0 + 2.5), (x0 + 9, y0 + 4), (x0, y0 + 4)])
    c.fill(RoundRect(x0 - 1, y0 + 1, x1 + 1, y1 + 1, 2.5), edge)
    c.fill(tab, edge)
    c.fill(RoundRect(x0, y0 + 3, x1, y1, 1.5), body)
    c.fill(rect(x0, y0 + 3, x1, y0 + 5), (255, 214, 120))


def arrow(c, points, width, head, color):
    """A stroked line ending in a triangular head; points run from the tail to the tip."""
    (xa, ya), (xb, yb) = points[-2], points[-1]
    d = math.hypot(xb - xa, yb - ya)
    ux, uy = (xb - xa) / d, (yb - ya) / d
    base = (xb - ux * head, yb - uy * head)
    c.fill(Stroke(points[:-1] + [base], width), color)
    c.fill(Polygon([(xb + ux * 0.5, yb + uy * 0.5), (base[0] - uy * head * 0.85, base[1] + ux * head * 0.85),
                    (base[0] + uy * head * 0.85, base[1] - ux * head * 0.85)]), color)


def disabled(rows):
    """The disabled look: grey, lighter and partly transparent."""
    out = []
    for row in rows:
        line = []
        for r, g, b, a in row:
            lum = 0.3 * r + 0.59 * g + 0.11 * b
            v = int(round(118 + lum * 0.4))
            line.append((v, v, v, int(round(a * 0.7))))
        out.append(line)
    return out


# --- the pictures ----------------------------------------------------------------------------


def draw_remove(c):
    name_label(c)
    badge(c, 17.5, 17.5, 5.5, RED, RED_DARK)
    c.fill(RoundRect(14.3, 16.4, 20.7, 18.6, 0.8), WHITE)


def draw_replace(c):
    name_label(c)
    badge(c, 17.5, 17.5, 5.5, BLUE, BLUE_DARK)
    arrow(c, [(14.5, 15.8), (20.7, 15.8)], 1.4, 2.4, WHITE)
    arrow(c, [(20.5, 19.3), (14.3, 19.3)], 1.4, 2.4, WHITE)


def draw_insert(c):
    name_label(c)
    c.fill(rect(10.2, 3.5, 11.8, 17.5), BLUE_DARK)
    c.fill(rect(8.0, 3.0, 14.0, 4.4), BLUE_DARK)
    c.fill(rect(8.0, 16.6, 14.0, 18.0), BLUE_DARK)
    badge(c, 17.5, 17.5, 5.5, GREEN, GREEN_DARK)
    c.fill(RoundRect(14.3, 16.4, 20.7, 18.6, 0.8), WHITE)
    c.fill(RoundRect(16.4, 14.3, 18.6, 20.7, 0.8), WHITE)


def draw_change(c):
    name_label(c)
    # A pencil lying from the lower left to the upper right.
    ang = math.radians(-45)
    ux, uy = math.cos(ang), math.sin(ang)
    nx, ny = -uy, ux

    def at(t, s):
        return (9.0 + ux * t + nx * s, 19.5 + uy * t + ny * s)

    c.fill(Polygon([at(3.5, -2.9), at(17.5, -2.9), at(17.5, 2.9), at(3.5, 2.9)]), OUTLINE)
    c.fill(Polygon([at(4.0, -2.0), at(14.0, -2.0), at(14.0, 2.0), at(4.0, 2.0)]), AMBER)
    c.fill(Polygon([at(4.0, -0.2), at(14.0, -0.2), at(14.0, 2.0), at(4.0, 2.0)]), AMBER_DARK)
    c.fill(Polygon([at(14.5, -2.0), at(16.8, -2.0), at(16.8, 2.0), at(14.5, 2.0)]), (236, 120, 130))
    c.fill(Polygon([at(-1.0, 0), at(4.2, -2.9), at(4.2, 2.9)]), OUTLINE)
    c.fill(Polygon([at(0.6, 0), at(4.0, -2.0), at(4.0, 2.0)]), (248, 222, 180))
    c.fill(Polygon([at(-0.8, 0), at(1.4, -1.1), at(1.4, 1.1)]), OUTLINE)


def draw_extension(c):
    c.fill(RoundRect(0.5, 5.5, 23.5, 17.5, 3), PAPER_EDGE)
    c.fill(RoundRect(1.5, 6.5, 22.5, 16.5, 2), PAPER)
    c.fill(RoundRect(3.5, 10.0, 7.5, 13.0, 0.8), TEXT)
    c.fill(RoundRect(8.5, 10.0, 10.5, 13.0, 0.8), TEXT)
    c.fill(RoundRect(12.0, 6.5, 22.5, 16.5, 2), BLUE)
    c.fill(rect(12.0, 6.5, 14.0, 16.5), BLUE)
    c.fill(circle(14.6, 13.6, 1.3), WHITE)
    c.fill(RoundRect(17.0, 10.0, 20.5, 13.0, 0.8), WHITE)


def draw_save(c):
    page(c, 3.5, 1.5, 16.5, 21.5)
    badge(c, 17.0, 16.5, 6.0, BLUE, BLUE_DARK)
    arrow(c, [(17.0, 12.6), (17.0, 20.2)], 1.8, 3.2, WHITE)


def draw_undo(c):
    c.fill(arc(12.5, 13.0, 7.0, -160, 120, 3.0), BLUE_DARK)
    c.fill(arc(12.5, 13.0, 7.0, -160, 120, 1.6), BLUE)
    c.fill(Polygon([(0.8, 5.5), (9.8, 6.4), (3.2, 14.0)]), BLUE_DARK)
    c.fill(Polygon([(2.4, 6.7), (7.8, 7.2), (3.7, 11.8)]), BLUE)


def draw_exit(c):
    c.fill(RoundRect(3.0, 1.5, 15.5, 22.5, 1.0), OUTLINE)
    c.fill(rect(4.5, 3.0, 14.0, 22.5), (170, 120, 78))
    c.fill(Polygon([(4.5, 3.0), (11.0, 5.0), (11.0, 22.5), (4.5, 22.5)]), (128, 86, 52))
    c.fill(circle(9.3, 13.0, 0.9), AMBER)
    arrow(c, [(12.0, 12.0), (23.3, 12.0)], 2.6, 4.2, RED_DARK)
    arrow(c, [(12.6, 12.0), (22.3, 12.0)], 1.2, 2.8, RED)


def draw_folder(c):
    folder(c)


def draw_files(c):
    page(c, 2.5, 1.5, 14.5, 18.5, fold=4)
    page(c, 8.5, 5.5, 20.5, 22.5, fold=4)


def draw_delete(c):
    body = Polygon([(5.0, 7.5), (19.0, 7.5), (17.6, 22.5), (6.4, 22.5)])
    c.fill(Polygon([(4.0, 6.5), (20.0, 6.5), (18.5, 23.5), (5.5, 23.5)]), OUTLINE)
    c.fill(body, SLATE_LIGHT)
    for x in (9.0, 12.0, 15.0):
        c.fill(Stroke([(x, 10.0), (x, 20.5)], 1.3), SLATE)
    c.fill(RoundRect(2.5, 3.5, 21.5, 6.5, 1.0), OUTLINE)
    c.fill(RoundRect(9.0, 1.0, 15.0, 4.0, 1.0), OUTLINE)
    c.fill(RoundRect(10.2, 2.0, 13.8, 3.6, 0.5), SLATE_LIGHT)
    c.fill(RoundRect(3.5, 4.3, 20.5, 5.7, 0.6), SLATE)


def draw_tools(c):
    teeth = 8
    outer = []
    for k in range(teeth * 4):
        a = 2 * math.pi * k / (teeth * 4)
        r = 10.5 if (k % 4) in (1, 2) else 8.0
        outer.append((12 + r * math.cos(a), 12 + r * math.sin(a)))
    c.fill(Polygon(outer), OUTLINE)
    inner = []
    for k in range(teeth * 4):
        a = 2 * math.pi * k / (teeth * 4)
        r = 9.3 if (k % 4) in (1, 2) else 6.9
        inner.append((12 + r * math.cos(a), 12 + r * math.sin(a)))
    c.fill(Polygon(inner), SLATE_LIGHT)
    c.fill(circle(12, 12, 3.8), OUTLINE)
    c.fill(circle(12, 12, 2.6), WHITE)


def draw_about(c):
    badge(c, 12, 12, 10.5, BLUE, BLUE_DARK)
    c.fill(circle(12, 6.8, 1.8), WHITE)
    c.fill(RoundRect(10.3, 9.8, 13.7, 18.5, 0.8), WHITE)
    c.fill(rect(8.8, 16.8, 15.2, 18.6), WHITE)
    c.fill(rect(8.8, 9.8, 12.0, 11.4), WHITE)


def draw_faq(c):
    badge(c, 12, 12, 10.5, GREEN, GREEN_DARK)
    c.fill(Stroke(arc_points(12, 8.8, 3.6, 180, 360 + 60) + [(12, 13.0), (12, 14.6)], 2.6), WHITE)
    c.fill(circle(12, 18.2, 1.7), WHITE)


def draw_folder_up(c):
    folder(c)
    arrow(c, [(12.0, 19.5), (12.0, 8.0)], 3.6, 5.4, GREEN_DARK)
    arrow(c, [(12.0, 18.6), (12.0, 9.3)], 1.8, 3.6, GREEN)


def draw_folder_back(c):
    arrow(c, [(21.5, 12.0), (2.0, 12.0)], 5.0, 8.5, BLUE_DARK)
    arrow(c, [(20.3, 12.0), (3.9, 12.0)], 2.6, 6.1, BLUE)


def draw_access(c):
    pts = []
    for k in range(10):
        a = math.radians(-90 + 36 * k)
        r = 11.0 if k % 2 == 0 else 4.6
        pts.append((12 + r * math.cos(a), 12.8 + r * math.sin(a)))
    c.fill(Polygon(pts), AMBER_DARK)
    pts = []
    for k in range(10):
        a = math.radians(-90 + 36 * k)
        r = 8.8 if k % 2 == 0 else 3.7
        pts.append((12 + r * math.cos(a), 12.8 + r * math.sin(a)))
    c.fill(Polygon(pts), AMBER)


def draw_ok(c):
    c.fill(Stroke([(3.0, 12.5), (9.0, 18.5), (21.0, 5.0)], 5.2), GREEN_DARK)
    c.fill(Stroke([(3.0, 12.5), (9.0, 18.5), (21.0, 5.0)], 3.0), GREEN)


def draw_preview(c):
    page(c, 2.5, 1.5, 15.5, 20.5, fold=4)
    c.fill(Stroke([(15.5, 15.5), (21.5, 21.5)], 4.0), OUTLINE)
    c.fill(circle(12.5, 12.5, 6.2), OUTLINE)
    c.fill(circle(12.5, 12.5, 4.7), (214, 232, 250))
    c.fill(arc(12.5, 12.5, 3.0, 200, 270, 1.2), WHITE)


def draw_back(c):
    badge(c, 12, 12, 10.5, BLUE, BLUE_DARK)
    arrow(c, [(17.5, 12.0), (5.5, 12.0)], 2.6, 6.0, WHITE)


def draw_home(c):
    c.fill(Polygon([(12, 1.0), (23.5, 11.8), (21.2, 11.8), (12, 3.6), (2.8, 11.8), (0.5, 11.8)]), RED_DARK)
    c.fill(Polygon([(12, 3.8), (19.5, 10.8), (19.5, 22.5), (4.5, 22.5), (4.5, 10.8)]), OUTLINE)
    c.fill(Polygon([(12, 5.6), (18.3, 11.5), (18.3, 21.3), (5.7, 21.3), (5.7, 11.5)]), (250, 240, 222))
    c.fill(rect(9.8, 14.5, 14.2, 21.3), (170, 120, 78))
    c.fill(rect(15.5, 3.0, 18.0, 7.5), RED_DARK)
    c.fill(Polygon([(12, 1.0), (23.5, 11.8), (21.2, 11.8), (12, 3.6), (2.8, 11.8), (0.5, 11.8)]), RED)


# File name, drawing, whether the file holds a disabled picture beside the normal one.
ICONS = [
    ('Remove', draw_remove, False),
    ('Replace', draw_replace, False),
    ('Insert', draw_insert, False),
    ('Change', draw_change, False),
    ('Extension', draw_extension, False),
    ('Save', draw_save, False),
    ('Undo', draw_undo, True),
    ('Exit', draw_exit, False),
    ('Folder', draw_folder, False),
    ('Files', draw_files, False),
    ('Delete', draw_delete, True),
    ('Tools', draw_tools, False),
    ('About', draw_about, False),
    ('FAQ', draw_faq, False),
    ('FolderUp', draw_folder_up, False),
    ('FolderBack', draw_folder_back, True),
    ('Access', draw_access, False),
    ('OK', draw_ok, False),
    ('Preview', draw_preview, False),
    ('Back', draw_back, False),
    ('Home', draw_home, False),
]


def render(draw, two_images):
    c = Canvas(SIZE, SIZE, samples=5)
    draw(c)
    rows = c.rgba_rows()
    if two_images:
        rows = [normal + grey for normal, grey in zip(rows, disabled(rows))]
    return rows


def write_set(folder):
    os.makedirs(folder, exist_ok=True)
    for name, draw, two in ICONS:
        with open(os.path.join(folder, name + '.bmp'), 'wb') as f:
            f.write(bmp_bytes(render(draw, two)))


def write_sheet(path, scale=6):
    """All pictures enlarged on light and dark grounds, for looking at them."""
    pictures = [render(draw, two) for _, draw, two in ICONS]
    cell = 2 * SIZE + 4
    cols = 6
    rows_n = (len(pictures) + cols - 1) // cols
    width = cols * cell * scale
    height = rows_n * (SIZE + 4) * 2 * scale
    sheet = [[(0, 0, 0, 255)] * width for _ in range(height)]
    for index, pic in enumerate(pictures):
        for ground_index, ground in enumerate(((240, 240, 240), (64, 64, 64))):
            flat = flatten(pic, ground)
            ox = (index % cols) * cell * scale
            oy = ((index // cols) * 2 + ground_index) * (SIZE + 4) * scale
            for j in range(SIZE + 4):
                for i in range(cell):
                    pj, pi = j - 2, i - 2
                    if 0 <= pj < SIZE and 0 <= pi < len(flat[0]):
                        color = flat[pj][pi]
                    else:
                        color = ground + (255,)
                    for dy in range(scale):
                        row = sheet[oy + j * scale + dy]
                        for dx in range(scale):
                            row[ox + i * scale + dx] = color
    with open(path, 'wb') as f:
        f.write(png_bytes(sheet))


def main(argv):
    if len(argv) == 3 and argv[1] == '--sheet':
        write_sheet(argv[2])
        return 0
    here = os.path.dirname(os.path.abspath(__file__))
    folder = argv[1] if len(argv) > 1 else os.path.join(here, '..', 'resources', 'Icons', 'Slate')
    write_set(folder)
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
