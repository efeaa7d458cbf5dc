"""A small anti-aliased rasteriser and the picture file writers the resource generators share.

Standard library only, so the generated files are the same on every machine. Shapes are tested
at several points inside each pixel (supersampling); the share of points inside gives the
pixel's coverage, which is composited over the canvas in straight-alpha RGBA.
"""

import math
import struct
import zlib


# --- shapes: each has a bounding box and a point test ---------------------------------------


class Shape:
    def bbox(self):
        raise NotImplementedError

    def contains(self, x, y):
        raise NotImplementedError

    def __or__(self, other):
        return Union(self, other)

    def __sub__(self, other):
        return Difference(self, other)


class Union(Shape):
    def __init__(self, *parts):
        self.parts = parts

    def bbox(self):
        boxes = [p.bbox() for p in self.parts]
        return (min(b[0] for b in boxes), min(b[1] for b in boxes),
                max(b[2] for b in boxes), max(b[3] for b in boxes))

    def contains(self, x, y):
        return any(p.contains(x, y) for p in self.parts)


class Difference(Shape):
    def __init__(self, base, cut):
        self.base = base
        self.cut = cut

    def bbox(self):
        return self.base.bbox()

    def contains(self, x, y):
        return self.base.contains(x, y) and not self.cut.contains(x, y)


class Polygon(Shape):
    """A filled polygon (non-zero winding)."""

    def __init__(self, points):
        self.points = [(float(px), float(py)) for px, py in points]

    def bbox(self):
        xs = [p[0] for p in self.points]
        ys = [p[1] for p in self.points]
        return min(xs), min(ys), max(xs), max(ys)

    def contains(self, x, y):
        winding = 0
        pts = self.points
        n = len(pts)
        for i in range(n):
            x1, y1 = pts[i]
            x2, y2 = pts[(i + 1) % n]
            if y1 <= y:
                if y2 > y and (x2 - x1) * (y - y1) - (x - x1) * (y2 - y1) > 0:
                    winding += 1
            elif y2 <= y and (x2 - x1) * (y - y1) - (x - x1) * (y2 - y1) < 0:
                winding -= 1
        return winding != 0


class Ellipse(Shape):
    def __init__(self, cx, cy, rx, ry=None):
        self.cx, self.cy, self.rx = cx, cy, rx
        self.ry = rx if ry is None else ry

    def bbox(self):
        return self.cx - self.rx, self.cy - self.ry, self.cx + self.rx, self.cy + self.ry

    def contains(self, x, y):
        dx = (x - self.cx) / self.rx
        dy = (y - self.cy) / self.ry
        return dx * dx + dy * dy <= 1.0


def circle(cx, cy, r):
    return Ellipse(cx, cy, r)


class RoundRect(Shape):
    def __init__(self, x0, y0, x1, y1, radius=0.0):
        self.x0, self.y0, self.x1, self.y1 = x0, y0, x1, y1
        self.r = min(radius, (x1 - x0) / 2, (y1 - y0) / 2)

    def bbox(self):
        return self.x0, self.y0, self.x1, self.y1

    def contains(self, x, y):
        if x < self.x0 or x > self.x1 or y < self.y0 or y > self.y1:
            return False
        r = self.r
        if r <= 0:
            return True
        cx = min(max(x, self.x0 + r), self.x1 - r)
        cy = min(max(y, self.y0 + r), self.y1 - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def rect(x0, y0, x1, y1):
    return RoundRect(x0, y0, x1, y1, 0.0)


class Stroke(Shape):
    """A polyline of the given width with round joins; round or flat ends."""

    def __init__(self, points, width, round_caps=True):
        self.points = [(float(px), float(py)) for px, py in points]
        self.h = width / 2.0
        self.round_caps = round_caps

    def bbox(self):
        xs = [p[0] for p in self.points]
        ys = [p[1] for p in self.points]
        return min(xs) - self.h, min(ys) - self.h, max(xs) + self.h, max(ys) + self.h

    def contains(self, x, y):
        h2 = self.h * self.h
        pts = self.points
        last = len(pts) - 2
        for i in range(len(pts) - 1):
            x1, y1 = pts[i]
            x2, y2 = pts[i + 1]
            dx, dy = x2 - x1, y2 - y1
            length2 = dx * dx + dy * dy
            t = 0.0 if length2 == 0 else ((x - x1) * dx + (y - y1) * dy) / length2
            if not self.round_caps and ((i == 0 and t < 0) or (i == last and t > 1)):
                continue
            t = min(max(t, 0.0), 1.0)
            px, py = x1 + t * dx - x, y1 + t * dy - y
            if px * px + py * py <= h2:
                return True
        return False


def arc_points(cx, cy, r, start_deg, end_deg, steps=None):
    """Points along a circular arc; angles in degrees, 0 = right, counting clockwise on screen."""
    if steps is None:
        steps = max(8, int(abs(end_deg - start_deg) / 6))
    pts = []
    for i in range(steps + 1):
        a = math.radians(start_deg + (end_deg - start_deg) * i / steps)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def arc(cx, cy, r, start_deg, end_deg, width, round_caps=True):
    return Stroke(arc_points(cx, cy, r, start_deg, end_deg), width, round_caps)


# --- the canvas ------------------------------------------------------------------------------


class Canvas:
    def __init__(self, width, height, samples=4):
        self.w = width
        self.h = height
        self.ss = samples
        # Straight-alpha pixels, channels 0..1.
        self.px = [[(0.0, 0.0, 0.0, 0.0) for _ in range(width)] for _ in range(height)]
        self.offsets = [(k + 0.5) / samples for k in range(samples)]

    def fill(self, shape, color):
        """Composites the shape in a colour: (r, g, b) or (r, g, b, a) with 0..255 channels,
        or a function of the pixel centre returning such a tuple."""
        x0, y0, x1, y1 = shape.bbox()
        i0 = max(0, int(math.floor(x0)))
        j0 = max(0, int(math.floor(y0)))
        i1 = min(self.w - 1, int(math.ceil(x1)))
        j1 = min(self.h - 1, int(math.ceil(y1)))
        total = self.ss * self.ss
        for j in range(j0, j1 + 1):
            row = self.px[j]
            for i in range(i0, i1 + 1):
                inside = 0
                for oy in self.offsets:
                    for ox in self.offsets:
                        if shape.contains(i + ox, j + oy):
                            inside += 1
                if inside:
                    c = color(i + 0.5, j + 0.5) if callable(color) else color
                    self._blend(row, i, c, inside / total)

    def fill_all(self, color):
        """Paints every pixel (no shape test): backgrounds and gradients."""
        for j in range(self.h):
            row = self.px[j]
            for i in range(self.w):
                c = color(i + 0.5, j + 0.5) if callable(color) else color
                self._blend(row, i, c, 1.0)

    @staticmethod
    def _blend(row, i, c, coverage):
        a = (c[3] if len(c) > 3 else 255) / 255.0 * coverage
        if a <= 0:
            return
        r, g, b = c[0] / 255.0, c[1] / 255.0, c[2] / 255.0
        dr, dg, db, da = row[i]
        oa = a + da * (1 - a)
        if oa <= 0:
            row[i] = (0.0, 0.0, 0.0, 0.0)
            return
        row[i] = ((r * a + dr * da * (1 - a)) / oa,
                  (g * a + dg * da * (1 - a)) / oa,
                  (b * a + db * da * (1 - a)) / oa,
                  oa)

    def rgba_rows(self):
        """Rows from the top, each a list of (r, g, b, a) with 0..255 channels."""
        out = []
        for row in self.px:
            out.append([tuple(int(round(max(0.0, min(1.0, v)) * 255)) for v in p) for p in row])
        return out


def linear_gradient(x0, y0, c0, x1, y1, c1):
    dx, dy = x1 - x0, y1 - y0
    length2 = dx * dx + dy * dy

    def color(x, y):
        t = ((x - x0) * dx + (y - y0) * dy) / length2
        t = min(max(t, 0.0), 1.0)
        return tuple(c0[k] + (c1[k] - c0[k]) * t for k in range(len(c0)))

    return color


# --- file writers ----------------------------------------------------------------------------


def bmp_bytes(rows):
    """A 32-bit Windows bitmap with an alpha channel (BITMAPV5HEADER, BI_BITFIELDS), bottom-up."""
    height = len(rows)
    width = len(rows[0])
    pixels = bytearray()
    for row in reversed(rows):
        for r, g, b, a in row:
            pixels += bytes((b, g, r, a))
    header_size = 124
    offset = 14 + header_size
    file_header = struct.pack('<2sIHHI', b'BM', offset + len(pixels), 0, 0, offset)
    info = struct.pack('<IiiHHIIiiII', header_size, width, height, 1, 32, 3, len(pixels),
                       2835, 2835, 0, 0)
    info += struct.pack('<IIII', 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000)
    info += b'BGRs'                     # colour space: sRGB
    info += bytes(36)                   # end points (unused with sRGB)
    info += struct.pack('<III', 0, 0, 0)  # gamma (unused with sRGB)
    info += struct.pack('<IIII', 4, 0, 0, 0)  # intent: perceptual; no profile
    assert len(info) == header_size
    return file_header + info + bytes(pixels)


def png_bytes(rows):
    """An RGBA PNG, used for looking at the pictures while designing them."""
    height = len(rows)
    width = len(rows[0])
    raw = bytearray()
    for row in rows:
        raw.append(0)
        for p in row:
            raw += bytes(p)

    def chunk(kind, data):
        body = kind + data
        return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body) & 0xFFFFFFFF)

    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 6, 0, 0, 0))
            + chunk(b'IDAT', zlib.compress(bytes(raw), 9)) + chunk(b'IEND', b''))


def flatten(rows, background):
    """The rows composited over an opaque background colour."""
    out = []
    for row in rows:
        line = []
        for r, g, b, a in row:
            t = a / 255.0
            line.append(tuple(int(round(c * t + bg * (1 - t))) for c, bg in zip((r, g, b), background))
                        + (255,))
        out.append(line)
    return out


# --- a baseline JPEG writer --------------------------------------------------------------------

_ZIGZAG = [
    0, 1, 8, 16, 9, 2, 3, 10, 17, 24, 32, 25, 18, 11, 4, 5, 12, 19, 26, 33, 40, 48, 41, 34, 27, 20, 13, 6, 7, 14,
    21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23, 30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53,
    60, 61, 54, 47, 55, 62, 63]

_LUMA_QUANT = [
    16, 11, 10, 16, 24, 40, 51, 61, 12, 12, 14, 19, 26, 58, 60, 55, 14, 13, 16, 24, 40, 57, 69, 56,
    14, 17, 22, 29, 51, 87, 80, 62, 18, 22, 37, 56, 68, 109, 103, 77, 24, 35, 55, 64, 81, 104, 113, 92,
    49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99]

_CHROMA_QUANT = [
    17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99, 24, 26, 56, 99, 99, 99, 99, 99,
    47, 66, 99, 99, 99, 99, 99, 99] + [99] * 32

# The usual luminance code lengths; one DC and one AC table serve all three components.
_DC_BITS = [0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0]
_DC_VALS = list(range(12))
_AC_BITS = [0, 2, 1, 3, 3, 2, 4, 3, 5, 5, 4, 4, 0, 0, 1, 0x7d]
_AC_VALS = [
    0x01, 0x02, 0x03, 0x00, 0x04, 0x11, 0x05, 0x12, 0x21, 0x31, 0x41, 0x06, 0x13, 0x51, 0x61, 0x07,
    0x22, 0x71, 0x14, 0x32, 0x81, 0x91, 0xa1, 0x08, 0x23, 0x42, 0xb1, 0xc1, 0x15, 0x52, 0xd1, 0xf0,
    0x24, 0x33, 0x62, 0x72, 0x82, 0x09, 0x0a, 0x16, 0x17, 0x18, 0x19, 0x1a, 0x25, 0x26, 0x27, 0x28,
    0x29, 0x2a, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3a, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49,
    0x4a, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59, 0x5a, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69,
    0x6a, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7a, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89,
    0x8a, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99, 0x9a, 0xa2, 0xa3, 0xa4, 0xa5, 0xa6, 0xa7,
    0xa8, 0xa9, 0xaa, 0xb2, 0xb3, 0xb4, 0xb5, 0xb6, 0xb7, 0xb8, 0xb9, 0xba, 0xc2, 0xc3, 0xc4, 0xc5,
    0xc6, 0xc7, 0xc8, 0xc9, 0xca, 0xd2, 0xd3, 0xd4, 0xd5, 0xd6, 0xd7, 0xd8, 0xd9, 0xda, 0xe1, 0xe2,
    0xe3, 0xe4, 0xe5, 0xe6, 0xe7, 0xe8, 0xe9, 0xea, 0xf1, 0xf2, 0xf3, 0xf4, 0xf5, 0xf6, 0xf7, 0xf8,
    0xf9, 0xfa]


def _huffman_codes(bits, vals):
    """Canonical codes: symbol -> (code, length)."""
    assert sum(bits) == len(vals)
    codes = {}
    code = 0
    k = 0
    for length in range(1, 17):
        for _ in range(bits[length - 1]):
            codes[vals[k]] = (code, length)
            code += 1
            k += 1
        code <<= 1
    return codes


def _scaled_quant(table, quality):
    scale = 5000 // quality if quality < 50 else 200 - 2 * quality
    return [min(255, max(1, (q * scale + 50) // 100)) for q in table]


class _BitWriter:
    def __init__(self):
        self.out = bytearray()
        self.acc = 0
        self.n = 0

    def put(self, code, length):
        self.acc = (self.acc << length) | (code & ((1 << length) - 1))
        self.n += length
        while self.n >= 8:
            self.n -= 8
            byte = (self.acc >> self.n) & 0xFF
            self.out.append(byte)
            if byte == 0xFF:
                self.out.append(0)  # byte stuffing
        self.acc &= (1 << self.n) - 1

    def flush(self):
        if self.n:
            self.put((1 << (8 - self.n)) - 1, 8 - self.n)  # pad with one bits


def jpeg_bytes(rows, quality=92):
    """A baseline JFIF file of the rows' colours (alpha ignored), YCbCr without subsampling."""
    symbols = set(_AC_VALS)
    assert len(symbols) == 162 and symbols == {0x00, 0xF0} | {(r << 4) | s for r in range(16) for s in range(1, 11)}
    height = len(rows)
    width = len(rows[0])
    quant = [_scaled_quant(_LUMA_QUANT, quality), _scaled_quant(_CHROMA_QUANT, quality)]
    dc_codes = _huffman_codes(_DC_BITS, _DC_VALS)
    ac_codes = _huffman_codes(_AC_BITS, _AC_VALS)
    cos_table = [[math.cos((2 * x + 1) * u * math.pi / 16) * (math.sqrt(0.5) if u == 0 else 1.0) / 2
                  for x in range(8)] for u in range(8)]

    def plane(index):
        p = []
        for j in range(height):
            line = []
            for r, g, b, *_ in rows[j]:
                if index == 0:
                    v = 0.299 * r + 0.587 * g + 0.114 * b
                elif index == 1:
                    v = -0.168736 * r - 0.331264 * g + 0.5 * b + 128
                else:
                    v = 0.5 * r - 0.418688 * g - 0.081312 * b + 128
                line.append(v - 128)
            p.append(line)
        return p

    planes = [plane(k) for k in range(3)]

    def block(p, bx, by):
        return [[p[min(by + y, height - 1)][min(bx + x, width - 1)] for x in range(8)] for y in range(8)]

    def fdct(b):
        rows_t = [[sum(b[y][x] * cos_table[u][x] for x in range(8)) for u in range(8)] for y in range(8)]
        return [[sum(rows_t[y][u] * cos_table[v][y] for y in range(8)) for u in range(8)] for v in range(8)]

    def category(value):
        value = abs(value)
        n = 0
        while value:
            n += 1
            value >>= 1
        return n

    def value_bits(value, size):
        return value if value >= 0 else value + (1 << size) - 1

    writer = _BitWriter()
    previous_dc = [0, 0, 0]
    for by in range(0, height, 8):
        for bx in range(0, width, 8):
            for comp in range(3):
                coeffs = fdct(block(planes[comp], bx, by))
                q = quant[0 if comp == 0 else 1]
                flat = [coeffs[i // 8][i % 8] for i in range(64)]
                zz = [int(round(flat[_ZIGZAG[k]] / q[_ZIGZAG[k]])) for k in range(64)]
                diff = zz[0] - previous_dc[comp]
                previous_dc[comp] = zz[0]
                size = category(diff)
                writer.put(*dc_codes[size])
                if size:
                    writer.put(value_bits(diff, size), size)
                run = 0
                for k in range(1, 64):
                    if zz[k] == 0:
                        run += 1
                        continue
                    while run > 15:
                        writer.put(*ac_codes[0xF0])
                        run -= 16
                    size = category(zz[k])
                    writer.put(*ac_codes[(run << 4) | size])
                    writer.put(value_bits(zz[k], size), size)
                    run = 0
                if run:
                    writer.put(*ac_codes[0x00])
    writer.flush()

    def segment(marker, payload):
        return struct.pack('>BBH', 0xFF, marker, len(payload) + 2) + payload

    out = bytearray(b'\xff\xd8')
    out += segment(0xE0, b'JFIF\x00' + struct.pack('>BBBHHBB', 1, 1, 0, 1, 1, 0, 0))
    for index, table in enumerate(quant):
        out += segment(0xDB, bytes([index]) + bytes(table[_ZIGZAG[k]] for k in range(64)))
    out += segment(0xC0, struct.pack('>BHHB', 8, height, width, 3) + bytes([1, 0x11, 0, 2, 0x11, 1, 3, 0x11, 1]))
    out += segment(0xC4, bytes([0x00]) + bytes(_DC_BITS) + bytes(_DC_VALS))
    out += segment(0xC4, bytes([0x10]) + bytes(_AC_BITS) + bytes(_AC_VALS))
    out += segment(0xDA, bytes([3, 1, 0x00, 2, 0x00, 3, 0x00, 0, 63, 0]))
    out += writer.out
    out += b'\xff\xd9'
    return bytes(out)
