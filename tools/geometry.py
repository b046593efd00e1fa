"""The window sizes of base/geometry.h, for the project's scripts."""
import os
import re

_HEADER = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'base', 'geometry.h')
_CONST = re.compile(r'^constexpr int (k\w+) = (\d+);')


def load():
    """The header's plain integer constants, by name (kStartHeight: 820...)."""
    values = {}
    with open(_HEADER, encoding='utf-8') as f:
        for line in f:
            m = _CONST.match(line)
            if m:
                values[m.group(1)] = int(m.group(2))
    for name in ('kStartHeight', 'kMode4CompactWidth', 'kMode4ExpandedWidth'):
        if name not in values:
            raise RuntimeError(f'{name} is not in {_HEADER}')
    return values


CONSTANTS = load()
START_HEIGHT = CONSTANTS['kStartHeight']
TEST_COMPACT_WIDTH = CONSTANTS['kMode4CompactWidth']
TEST_EXPANDED_WIDTH = CONSTANTS['kMode4ExpandedWidth']
