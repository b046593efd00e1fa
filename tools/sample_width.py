"""Widths of sample text lines as the trainer's sample box and typing area show them.

Both are multi-line edit controls 500 pixels wide with a one-pixel border,
in the font CreateFontW(16, ..., "Arial"): a cell 16 pixels high. Windows
has Arial; Wine, where the tests run, gives Liberation Sans, whose advance
widths are Arial's. The font is set at a whole number of pixels per em (the
cell scaled by the em over ascent plus descent, cut to an integer: 14), and a
line is as wide as the sum of its characters' advances at that size, each
rounded to a whole pixel (no kerning). In Wine this gives the width that
GetTextExtentPoint32 reports for every line of the shipped samples.

The controls wrap a line wider than their formatting rectangle (the client
area less the edit margins), which Wine reports as FORMAT_WIDTH (EM_GETRECT;
the window test in tests/sample_lines_wintest.cpp prints it on a failure).
Text that the generator fills stays MARGIN pixels short of it, for the
rounding of another renderer (Arial on Windows, a scaled display).
"""

import sys
from pathlib import Path

FONT_FILE = Path("/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf")
CELL_HEIGHT = 16
FORMAT_WIDTH = 488
MARGIN = 20
FILL_WIDTH = FORMAT_WIDTH - MARGIN


def _load_ttfont():
    try:
        from fontTools.ttLib import TTFont
    except ImportError:
        # Debian's python3-fonttools, seen from a Python of another prefix.
        sys.path.append("/usr/lib/python3/dist-packages")
        try:
            from fontTools.ttLib import TTFont
        except ImportError:
            sys.exit("sample_width: fontTools is missing (Debian package python3-fonttools; ./kw deps)")
    if not FONT_FILE.is_file():
        sys.exit(f"sample_width: {FONT_FILE} is missing (Debian package fonts-liberation; ./kw deps)")
    return TTFont(str(FONT_FILE))


class BoxFont:
    """Advance widths of the box's font in whole pixels."""

    def __init__(self):
        font = _load_ttfont()
        units = font["head"].unitsPerEm
        os2 = font["OS/2"]
        # A positive font height is the cell: ascent plus descent.
        self.ppem = CELL_HEIGHT * units // (os2.usWinAscent + os2.usWinDescent)
        self._cmap = font.getBestCmap()
        self._hmtx = font["hmtx"]
        self._units = units
        self._cache = {}

    def advance(self, ch):
        if ch not in self._cache:
            glyph = self._cmap.get(ord(ch))
            if glyph is None:
                raise ValueError(f"no glyph for {ch!r} (U+{ord(ch):04X}) in {FONT_FILE.name}")
            # Rounded half up, in whole pixels.
            self._cache[ch] = (2 * self._hmtx[glyph][0] * self.ppem + self._units) // (2 * self._units)
        return self._cache[ch]

    def width(self, line):
        return sum(self.advance(ch) for ch in line)
