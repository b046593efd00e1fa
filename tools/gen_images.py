#!/usr/bin/env python3
"""Draws the trainer's toolbar strip and icons and writes them as Windows
bitmap and icon files (standard library only).

    python3 tools/gen_images.py [resources-folder]

Outputs, in the resources folder:
  toolbar.bmp    eight 16x15 button images in one 128x15 strip, 4 bits per
                 pixel with the 16-colour VGA palette; the light grey
                 background is the colour the toolbar maps to the button face
  toolbar_144.bmp  the same images at 24x23 for 150 % scaling (192x23)
  toolbar_192.bmp  and at 32x30 for 200 % (256x30): the 16x15 art enlarged
                 by the Scale2x and Scale3x pixel-art rules, which round off
                 diagonals instead of repeating pixels, in the same palette
  keywright.ico  the application icon, a key cap with a K
  stats.ico      the statistics window icon, a bar chart
  kwsetup.ico    the installer's (and uninstaller's) icon: the key cap
                 with a green arrow into it

Every icon holds 16, 20, 24, 32, 40, 48, 64 and 256 pixel images (the 256
one PNG-compressed, as Windows expects), each drawn for its size: edges on
whole pixels and outlines a whole number of pixels wide, with only curves
and slants shaded. The 16 and 32 pixel key cap and chart are pixel art.
"""

import os
import struct
import sys
import zlib

# The 16-colour VGA palette, in index order (R, G, B).
PALETTE = [
    (0x00, 0x00, 0x00), (0x80, 0x00, 0x00), (0x00, 0x80, 0x00), (0x80, 0x80, 0x00),
    (0x00, 0x00, 0x80), (0x80, 0x00, 0x80), (0x00, 0x80, 0x80), (0xC0, 0xC0, 0xC0),
    (0x80, 0x80, 0x80), (0xFF, 0x00, 0x00), (0x00, 0xFF, 0x00), (0xFF, 0xFF, 0x00),
    (0x00, 0x00, 0xFF), (0xFF, 0x00, 0xFF), (0x00, 0xFF, 0xFF), (0xFF, 0xFF, 0xFF),
]

# Letters of the pixel art below, by palette index.
INK = {
    'k': 0, 'm': 1, 'g': 2, 'o': 3, 'n': 4, 'p': 5, 't': 6, '.': 7,
    'G': 8, 'r': 9, 'l': 10, 'y': 11, 'b': 12, 'f': 13, 'a': 14, 'w': 15,
}

# Toolbar images in strip order; each is 15 rows of 16 pixels.
TOOLBAR = [
    # 0: open a sample test file (an open folder)
    """
    ................
    ................
    .kkkk...........
    kyyyyk..........
    kyoyyykkkkkkk...
    kyoyyyyyyyyyk...
    kyokkkkkkkkkkkk.
    kyokwwwwwwwwwwk.
    kyokwyyyyyyyyk..
    kyokyyyyyyyyyk..
    kykyyyyyyyyyk...
    kykyyyyyyyyyk...
    kkyyyyyyyyyk....
    kkkkkkkkkkkk....
    ................
    """,
    # 1: start test (a green play arrow)
    """
    ................
    ...g............
    ...gg...........
    ...glg..........
    ...gllg.........
    ...glllg........
    ...gllllg.......
    ...glllllg......
    ...gllllllg.....
    ...glllllg......
    ...gllllg.......
    ...glllg........
    ...gllg.........
    ...ggg..........
    ................
    """,
    # 2: sound alert enabled (a speaker sending waves)
    """
    ................
    ..........b.....
    ......k....b....
    .....kk..b..b...
    ....kwk...b..b..
    kkkkwGk....b.b..
    kwwkwGk..b.b.b..
    kwwkwGk..b.b.b..
    kwwkwGk..b.b.b..
    kkkkwGk....b.b..
    ....kwk...b..b..
    .....kk..b..b...
    ......k....b....
    ..........b.....
    ................
    """,
    # 3: clear test area (an eraser over a line of text)
    """
    ................
    ..........kkk...
    .........kfffk..
    ........kfffffk.
    .......kfffffkk.
    ......kfffffkwk.
    .....kfffffkwwk.
    ....kkkkkkkwwk..
    ...kwwwwwkwwk...
    ..kwwwwwkwwk....
    ..kwwwwwkwk.....
    ..kwwwwwkk......
    ..kkkkkkk.......
    ..........GGGGG.
    ................
    """,
    # 4: detailed statistics, window closed (a bar chart)
    """
    ................
    k...............
    k.........kkk...
    k.........kbk...
    k.........kbk...
    k.....kkk.kbk...
    k.....krk.kbk...
    k.....krk.kbk...
    k.kkk.krk.kbk...
    k.kyk.krk.kbk...
    k.kyk.krk.kbk...
    k.kyk.krk.kbk...
    k.kyk.krk.kbk...
    kkkkkkkkkkkkkkk.
    ................
    """,
    # 5: stop test (a red square)
    """
    ................
    ................
    ..mmmmmmmmmmmm..
    ..mrrrrrrrrrrm..
    ..mrrrrrrrrrrm..
    ..mrrrrrrrrrrm..
    ..mrrrrrrrrrrm..
    ..mrrrrrrrrrrm..
    ..mrrrrrrrrrrm..
    ..mrrrrrrrrrrm..
    ..mrrrrrrrrrrm..
    ..mrrrrrrrrrrm..
    ..mmmmmmmmmmmm..
    ................
    ................
    """,
    # 6: detailed statistics, window open (the chart in an open window)
    """
    nnnnnnnnnnnnnnnn
    nnnnnnnnnnnwnwnn
    kwwwwwwwwwwwwwwk
    kwkwwwwwwwkkkwwk
    kwkwwwwwwwkbkwwk
    kwkwwwkkkwkbkwwk
    kwkwwwkrkwkbkwwk
    kwkwwwkrkwkbkwwk
    kwkkkwkrkwkbkwwk
    kwkykwkrkwkbkwwk
    kwkykwkrkwkbkwwk
    kwkykwkrkwkbkwwk
    kwkkkkkkkkkkkkwk
    kwwwwwwwwwwwwwwk
    kkkkkkkkkkkkkkkk
    """,
    # 7: sound alert disabled (the speaker, silenced)
    """
    ................
    ................
    ......k.........
    .....kk.........
    ....kwk..r...r..
    kkkkwGk..rr.rr..
    kwwkwGk...rrr...
    kwwkwGk....r....
    kwwkwGk...rrr...
    kkkkwGk..rr.rr..
    ....kwk..r...r..
    .....kk.........
    ......k.........
    ................
    ................
    """,
]

IMAGE_W, IMAGE_H = 16, 15


def parse_art(text, width, height):
    rows = [line.strip() for line in text.strip('\n').splitlines()]
    rows = [r for r in rows if r]
    if len(rows) != height:
        raise ValueError(f'{len(rows)} rows, expected {height}')
    for r in rows:
        if len(r) != width:
            raise ValueError(f'row {r!r} is {len(r)} wide, expected {width}')
    return rows


def toolbar_strip():
    images = [parse_art(art, IMAGE_W, IMAGE_H) for art in TOOLBAR]
    strip = []
    for y in range(IMAGE_H):
        strip.append(''.join(img[y] for img in images))
    return strip


def scale2x(rows):
    """Scale2x (EPX): each pixel becomes 2x2; a corner takes the colour of
    the two neighbours it touches when they agree, so diagonals stay thin."""
    h, w = len(rows), len(rows[0])

    def at(x, y):
        return rows[min(max(y, 0), h - 1)][min(max(x, 0), w - 1)]

    out = [[None] * (2 * w) for _ in range(2 * h)]
    for y in range(h):
        for x in range(w):
            p = at(x, y)
            a, b, c, d = at(x, y - 1), at(x + 1, y), at(x - 1, y), at(x, y + 1)
            out[2 * y][2 * x] = c if c == a and c != d and a != b else p
            out[2 * y][2 * x + 1] = b if a == b and a != c and b != d else p
            out[2 * y + 1][2 * x] = c if d == c and d != b and c != a else p
            out[2 * y + 1][2 * x + 1] = b if b == d and b != a and d != c else p
    return [''.join(r) for r in out]


def scale3x(rows):
    """Scale3x (AdvMAME3x): each pixel becomes 3x3 by the same idea."""
    h, w = len(rows), len(rows[0])

    def at(x, y):
        return rows[min(max(y, 0), h - 1)][min(max(x, 0), w - 1)]

    out = [[None] * (3 * w) for _ in range(3 * h)]
    for y in range(h):
        for x in range(w):
            a, b, c = at(x - 1, y - 1), at(x, y - 1), at(x + 1, y - 1)
            d, e, f = at(x - 1, y), at(x, y), at(x + 1, y)
            g, hh, i = at(x - 1, y + 1), at(x, y + 1), at(x + 1, y + 1)
            cells = [e] * 9
            if b != hh and d != f:
                cells[0] = d if d == b else e
                cells[1] = b if (d == b and e != c) or (b == f and e != a) else e
                cells[2] = f if b == f else e
                cells[3] = d if (d == b and e != g) or (d == hh and e != a) else e
                cells[5] = f if (b == f and e != i) or (hh == f and e != c) else e
                cells[6] = d if d == hh else e
                cells[7] = hh if (hh == f and e != g) or (d == hh and e != i) else e
                cells[8] = f if hh == f else e
            for k, v in enumerate(cells):
                out[3 * y + k // 3][3 * x + k % 3] = v
    return [''.join(r) for r in out]


def resample(rows, width, height):
    """Nearest pixel at the centre of each target pixel."""
    h, w = len(rows), len(rows[0])
    return [''.join(rows[(2 * y + 1) * h // (2 * height)][(2 * x + 1) * w // (2 * width)]
                    for x in range(width)) for y in range(height)]


def toolbar_strip_scaled(enlarge, width, height):
    """Each image enlarged on its own (so that no image bleeds into the
    next), brought to width x height, and joined into one strip."""
    images = [resample(enlarge(parse_art(art, IMAGE_W, IMAGE_H)), width, height)
              for art in TOOLBAR]
    return [''.join(img[y] for img in images) for y in range(height)]


def bmp_4bit(rows):
    """A bottom-up 4-bit BMP with the VGA palette from rows of INK letters."""
    height = len(rows)
    width = len(rows[0])
    stride = ((width * 4 + 31) // 32) * 4
    pixels = bytearray()
    for row in reversed(rows):
        line = bytearray(stride)
        for x, ch in enumerate(row):
            idx = INK[ch]
            if x % 2 == 0:
                line[x // 2] |= idx << 4
            else:
                line[x // 2] |= idx
        pixels += line
    palette = b''.join(struct.pack('<BBBB', b, g, r, 0) for r, g, b in PALETTE)
    info = struct.pack('<IiiHHIIiiII', 40, width, height, 1, 4, 0, len(pixels),
                       2835, 2835, 16, 16)
    offset = 14 + len(info) + len(palette)
    header = struct.pack('<2sIHHI', b'BM', offset + len(pixels), 0, 0, offset)
    return header + info + palette + bytes(pixels)


# ----------------------------------------------------------------- icons ----

def blank(size):
    return [[None] * size for _ in range(size)]


def fill_round_rect(img, x0, y0, x1, y1, radius, colour):
    """Fills the rectangle [x0, x1) x [y0, y1) with rounded corners."""
    for y in range(y0, y1):
        for x in range(x0, x1):
            dx = max(x0 + radius - x - 0.5, 0, x - (x1 - radius) + 0.5)
            dy = max(y0 + radius - y - 0.5, 0, y - (y1 - radius) + 0.5)
            if dx * dx + dy * dy <= radius * radius:
                img[y][x] = colour


def stamp(img, x0, y0, art, colour, scale=1):
    for y, row in enumerate(art):
        for x, ch in enumerate(row):
            if ch == '#':
                for sy in range(scale):
                    for sx in range(scale):
                        img[y0 + y * scale + sy][x0 + x * scale + sx] = colour


LETTER_K = [
    '#...#',
    '#..#.',
    '#.#..',
    '##...',
    '#.#..',
    '#..#.',
    '#...#',
]

OUTLINE = (0x20, 0x2A, 0x3A)
SIDE = (0x8C, 0x96, 0xA8)
FACE = (0xF2, 0xF4, 0xF8)
FACE_SHADE = (0xD8, 0xDE, 0xE8)
LETTER = (0x1F, 0x4E, 0xA8)


def key_icon_pixel_art(size):
    """A key cap seen from above, 32 or 16 pixels: a dark rim, a shaded side
    and a light top face carrying a blue K."""
    img = blank(size)
    if size == 32:
        fill_round_rect(img, 1, 2, 31, 31, 6, OUTLINE)
        fill_round_rect(img, 2, 3, 30, 30, 5, SIDE)
        fill_round_rect(img, 5, 4, 27, 25, 4, FACE_SHADE)
        fill_round_rect(img, 5, 4, 27, 23, 4, FACE)
        stamp(img, 10, 6, LETTER_K, LETTER, scale=2)
        stamp(img, 11, 6, LETTER_K, LETTER, scale=2)
    else:
        fill_round_rect(img, 0, 1, 16, 16, 3, OUTLINE)
        fill_round_rect(img, 1, 2, 15, 15, 2, SIDE)
        fill_round_rect(img, 2, 2, 14, 13, 2, FACE)
        stamp(img, 5, 4, LETTER_K, LETTER)
        stamp(img, 6, 4, [r[:1] for r in LETTER_K], LETTER)
    return img


CHART_BARS = [(0xFF, 0xD7, 0x00), (0xE0, 0x30, 0x30), (0x1E, 0x90, 0xFF)]


def stats_icon_pixel_art(size):
    """A bar chart on a white card, 32 or 16 pixels."""
    img = blank(size)
    if size == 32:
        fill_round_rect(img, 1, 1, 31, 31, 3, OUTLINE)
        fill_round_rect(img, 2, 2, 30, 30, 2, (0xFF, 0xFF, 0xFF))
        heights = [9, 15, 21]
        for i, (h, colour) in enumerate(zip(heights, CHART_BARS)):
            x = 6 + i * 8
            fill_round_rect(img, x, 26 - h, x + 6, 26, 0, OUTLINE)
            fill_round_rect(img, x + 1, 27 - h, x + 5, 26, 0, colour)
        fill_round_rect(img, 4, 26, 28, 27, 0, OUTLINE)
    else:
        fill_round_rect(img, 0, 0, 16, 16, 1, OUTLINE)
        fill_round_rect(img, 1, 1, 15, 15, 0, (0xFF, 0xFF, 0xFF))
        heights = [4, 7, 10]
        for i, (h, colour) in enumerate(zip(heights, CHART_BARS)):
            x = 3 + i * 4
            fill_round_rect(img, x, 13 - h, x + 3, 13, 0, colour)
        fill_round_rect(img, 2, 13, 14, 14, 0, OUTLINE)
    return img


# ------------------------------------------------------- drawn per size ----

ICON_SIZES = [16, 20, 24, 32, 40, 48, 64, 256]
SUPERSAMPLE = 4  # coverage samples per pixel side where edges are slanted


class Canvas:
    """Straight-alpha RGBA pixels; shapes are painted over with coverage
    measured on a 4x4 grid inside each pixel."""

    def __init__(self, size):
        self.size = size
        self.px = [[(0, 0, 0, 0.0)] * size for _ in range(size)]

    def paint(self, x, y, colour, coverage):
        if coverage <= 0 or not (0 <= x < self.size and 0 <= y < self.size):
            return
        r, g, b = colour
        dr, dg, db, da = self.px[y][x]
        a = coverage + da * (1 - coverage)
        mix = lambda s_, d_: (s_ * coverage + d_ * da * (1 - coverage)) / a
        self.px[y][x] = (mix(r, dr), mix(g, dg), mix(b, db), a)

    def shape(self, inside, box, colour, solid=lambda x, y: False):
        """Paints the points for which inside(x, y) holds, within box
        (x0, y0, x1, y1) in pixels; solid(x, y) may tell that the pixel at
        x, y lies wholly inside, which spares its samples."""
        x0, y0, x1, y1 = box
        n = SUPERSAMPLE
        for y in range(max(0, int(y0)), min(self.size, int(y1) + 1)):
            for x in range(max(0, int(x0)), min(self.size, int(x1) + 1)):
                if solid(x, y):
                    self.paint(x, y, colour, 1.0)
                    continue
                hits = sum(inside(x + (i + 0.5) / n, y + (j + 0.5) / n)
                           for i in range(n) for j in range(n))
                self.paint(x, y, colour, hits / (n * n))

    def round_rect(self, x0, y0, x1, y1, radius, colour):
        def inside(x, y):
            if not (x0 <= x <= x1 and y0 <= y <= y1):
                return False
            dx = max(x0 + radius - x, 0, x - (x1 - radius))
            dy = max(y0 + radius - y, 0, y - (y1 - radius))
            return dx * dx + dy * dy <= radius * radius

        def solid(x, y):
            across = x0 + radius <= x and x + 1 <= x1 - radius and y0 <= y and y + 1 <= y1
            down = x0 <= x and x + 1 <= x1 and y0 + radius <= y and y + 1 <= y1 - radius
            return across or down
        self.shape(inside, (x0, y0, x1, y1), colour, solid)

    def polygon(self, points, colour):
        def inside(x, y):
            hit = False
            for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]):
                if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                    hit = not hit
            return hit
        xs = [p[0] for p in points]
        ys = [p[1] for p in points]
        self.shape(inside, (min(xs), min(ys), max(xs), max(ys)), colour)

    def stroke(self, a, b, width, colour):
        """A straight stroke of width from a to b, square ends."""
        (ax, ay), (bx, by) = a, b
        length = ((bx - ax) ** 2 + (by - ay) ** 2) ** 0.5
        nx, ny = (ay - by) / length * width / 2, (bx - ax) / length * width / 2
        self.polygon([(ax + nx, ay + ny), (bx + nx, by + ny), (bx - nx, by - ny), (ax - nx, ay - ny)], colour)

    def image(self):
        """Rows of None (transparent), (r, g, b) or (r, g, b, alpha 0-255)."""
        out = blank(self.size)
        for y in range(self.size):
            for x in range(self.size):
                r, g, b, a = self.px[y][x]
                alpha = int(round(a * 255))
                if alpha == 0:
                    continue
                colour = (int(round(r)), int(round(g)), int(round(b)))
                out[y][x] = colour if alpha == 255 else colour + (alpha,)
        return out


def px(value, size, least=1):
    """A length given for 32 pixels, at size, in whole pixels."""
    return max(least, int(round(value * size / 32)))


def draw_key_cap(c, size, letter=True):
    """The key cap at any size: rim, side, face and K keep their 32-pixel
    proportions; each edge lands on a whole pixel and the rim and side are
    at least one pixel wide."""
    rim = px(1, size)
    top = px(2, size)
    side = max(1, px(1, size))
    c.round_rect(rim, top, size - rim, size - rim, 6 * size / 32, OUTLINE)
    c.round_rect(rim + side, top + side, size - rim - side, size - rim - side, 5 * size / 32, SIDE)
    fx0, fx1 = px(5, size), size - px(5, size)
    fy0, fy1 = px(4, size), px(23, size)
    c.round_rect(fx0, fy0, fx1, fy1 + px(2, size), 4 * size / 32, FACE_SHADE)
    c.round_rect(fx0, fy0, fx1, fy1, 4 * size / 32, FACE)
    if not letter:
        return
    # The K: a stem and two arms, strokes a whole number of pixels wide.
    w = px(3, size, least=2)
    kx0, kx1 = px(10, size), px(22, size)
    ky0, ky1 = px(6, size), px(20, size)
    c.polygon([(kx0, ky0), (kx0 + w, ky0), (kx0 + w, ky1), (kx0, ky1)], LETTER)
    mid = (ky0 + ky1) / 2
    c.stroke((kx0 + w * 0.5, mid + w * 0.35), (kx1 - w * 0.45, ky0 + w * 0.45), w, LETTER)
    c.stroke((kx0 + w * 1.2, mid - w * 0.25), (kx1 - w * 0.45, ky1 - w * 0.45), w, LETTER)


def key_icon(size):
    if size in (16, 32):
        return key_icon_pixel_art(size)
    c = Canvas(size)
    draw_key_cap(c, size)
    return c.image()


def stats_icon(size):
    if size in (16, 32):
        return stats_icon_pixel_art(size)
    c = Canvas(size)
    edge = px(1, size)
    c.round_rect(edge, edge, size - edge, size - edge, 3 * size / 32, OUTLINE)
    line = max(1, px(1, size))
    c.round_rect(edge + line, edge + line, size - edge - line, size - edge - line, 2 * size / 32,
                 (0xFF, 0xFF, 0xFF))
    base = px(26, size)
    bar = px(6, size, least=3)
    for i, (h, colour) in enumerate(zip([9, 15, 21], CHART_BARS)):
        x = px(6 + i * 8, size)
        height = px(h, size)
        c.round_rect(x, base - height, x + bar, base, 0, OUTLINE)
        c.round_rect(x + line, base - height + line, x + bar - line, base, 0, colour)
    c.round_rect(px(4, size), base, size - px(4, size), base + line, 0, OUTLINE)
    return c.image()


ARROW = (0x1E, 0x8C, 0x3C)
ARROW_RIM = (0x0B, 0x4A, 0x1E)


def setup_icon(size):
    """The key cap without its letter and a green arrow pointing down into
    it: what installs Keywright (and removes it)."""
    c = Canvas(size)
    draw_key_cap(c, size, letter=False)
    # The arrow: a shaft and a head, with a rim one pixel wide at any size.
    rim = max(1, px(1, size))
    cx = size / 2
    shaft = px(6, size, least=2)
    head = px(16, size, least=6)
    y0, y1, y2 = px(3, size), px(13, size), px(24, size)
    outer = [(cx - shaft / 2, y0), (cx + shaft / 2, y0), (cx + shaft / 2, y1), (cx + head / 2, y1),
             (cx, y2), (cx - head / 2, y1), (cx - shaft / 2, y1)]
    c.polygon([(x, y) for x, y in outer], ARROW_RIM)
    inner = [(cx - shaft / 2 + rim, y0 + rim), (cx + shaft / 2 - rim, y0 + rim), (cx + shaft / 2 - rim, y1 + rim),
             (cx + head / 2 - 2.4 * rim, y1 + rim), (cx, y2 - 1.7 * rim), (cx - head / 2 + 2.4 * rim, y1 + rim),
             (cx - shaft / 2 + rim, y1 + rim)]
    c.polygon(inner, ARROW)
    return c.image()


def icon_image(img):
    """One 32-bit icon image: header, bottom-up BGRA colours, AND mask."""
    size = len(img)
    colour = bytearray()
    for row in reversed(img):
        for p in row:
            if p is None:
                colour += b'\x00\x00\x00\x00'
            else:
                r, g, b = p[:3]
                colour += bytes((b, g, r, p[3] if len(p) == 4 else 0xFF))
    mask_stride = ((size + 31) // 32) * 4
    mask = bytearray()
    for row in reversed(img):
        line = bytearray(mask_stride)
        for x, p in enumerate(row):
            if p is None:
                line[x // 8] |= 0x80 >> (x % 8)
        mask += line
    info = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 32, 0,
                       len(colour) + len(mask), 0, 0, 0, 0)
    return info + bytes(colour) + bytes(mask)


def png(img):
    """An RGBA PNG of the image (the form Windows reads a 256-pixel icon
    image in)."""
    raw = bytearray()
    for row in img:
        raw.append(0)  # no filter
        for p in row:
            if p is None:
                raw += b'\x00\x00\x00\x00'
            else:
                raw += bytes(p[:3]) + bytes((p[3] if len(p) == 4 else 0xFF,))
    size = len(img)

    def chunk(kind, data):
        return (struct.pack('>I', len(data)) + kind + data +
                struct.pack('>I', zlib.crc32(kind + data) & 0xFFFFFFFF))
    header = struct.pack('>IIBBBBB', size, size, 8, 6, 0, 0, 0)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) +
            chunk(b'IDAT', zlib.compress(bytes(raw), 9)) + chunk(b'IEND', b''))


def ico(images):
    blobs = [png(img) if len(img) == 256 else icon_image(img) for img in images]
    out = struct.pack('<HHH', 0, 1, len(blobs))
    offset = 6 + 16 * len(blobs)
    for img, blob in zip(images, blobs):
        size = len(img)
        out += struct.pack('<BBBBHHII', size % 256, size % 256, 0, 0, 1, 32,
                           len(blob), offset)
        offset += len(blob)
    return out + b''.join(blobs)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, '..', 'resources')
    outputs = {
        'toolbar.bmp': bmp_4bit(toolbar_strip()),
        'toolbar_144.bmp': bmp_4bit(toolbar_strip_scaled(scale3x, 24, 23)),
        'toolbar_192.bmp': bmp_4bit(toolbar_strip_scaled(scale2x, 32, 30)),
        'keywright.ico': ico([key_icon(n) for n in ICON_SIZES]),
        'stats.ico': ico([stats_icon(n) for n in ICON_SIZES]),
        'kwsetup.ico': ico([setup_icon(n) for n in ICON_SIZES]),
    }
    for name, data in outputs.items():
        with open(os.path.join(folder, name), 'wb') as f:
            f.write(data)
        print(f'{name}: {len(data)} bytes')


if __name__ == '__main__':
    main()
