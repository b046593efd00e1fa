"""The language table of base/languages.def, for the project's scripts."""
import os
import re

_DEF = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'base', 'languages.def')
_ROW = re.compile(r'^KW_LANGUAGE\((\d+), "(\w+)", (0x[0-9A-Fa-f]+), "(\w+)", "(\w+)", "([^"]+)"\)')


def load():
    """Rows as dicts: number, code, langid, layout, xkb, name; in table order."""
    rows = []
    with open(_DEF, encoding='utf-8') as f:
        for line in f:
            m = _ROW.match(line)
            if m:
                rows.append({'number': int(m.group(1)), 'code': m.group(2),
                             'langid': int(m.group(3), 16), 'layout': m.group(4),
                             'xkb': m.group(5), 'name': m.group(6)})
    if not rows:
        raise RuntimeError('no language rows in ' + _DEF)
    return rows


LANGUAGES = load()
CODES = [row['code'] for row in LANGUAGES]
BY_CODE = {row['code']: row for row in LANGUAGES}
