#!/usr/bin/env python3
"""Build Keywright's one-hand and hand-change drill word lists.

Every word comes from one of Debian's dictionaries:
    English  /usr/share/dict/american-english   (package wamerican)
    French   /usr/share/dict/french             (package wfrench)
    Russian  /usr/share/hunspell/ru_RU.dic      (package hunspell-ru)

For each language the program splits the keyboard into a left-hand and a
right-hand key set and writes four lists:

    LH    every character is typed with the left hand
    RH    every character is typed with the right hand
    LTOR  a run of left-hand keys followed by a run of right-hand keys
    RTOL  a run of right-hand keys followed by a run of left-hand keys

The dictionaries hold tens of thousands of words that pass these tests, most
of them rare, inflected or proper nouns.  The words a learner should drill on
are therefore chosen by hand below (PICKS); the program checks each of them
against the dictionary and against the hand rule, so a misspelt or wrong-hand
pick stops the build instead of reaching the shipped files.  Drill entries
that are not words at all (digit groups, markup, "I'm") are listed apart in
DRILLS and only checked against the hand rule.

    python3 tools/gen_wordlists.py                 write data/*/Training Words/*
    python3 tools/gen_wordlists.py --out DIR       write under DIR instead of data/
    python3 tools/gen_wordlists.py --candidates fr RTOL
                                                   list every dictionary word that
                                                   fits a list (to choose new picks)

The output is fully determined by the tables below: no randomness is used.
"""

import argparse
import os
import re
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent))
from harness import facts  # noqa: E402  the hand letter sets of the trainer's resources

REPO_ROOT = Path(__file__).resolve().parent.parent

MAX_LEN = 10        # longest entry the drill screen lays out
MAX_BYTES = 49      # the loader's line buffer, CR LF excluded

# Number row and the punctuation drilled in these lists.
DIGITS_LEFT = "123456"
DIGITS_RIGHT = "7890"
PUNCT_RIGHT = "./'-<>?*"

LANGS = {
    "en": {
        "dict": "/usr/share/dict/american-english",
        "kind": "plain",
        "folder": "EN",
        "files": {"LH": "LH_Words.dat", "RH": "RH_Words.dat",
                  "LTOR": "LTOR_Both.dat", "RTOL": "RTOL_Both.dat"},
        "encoding": "ascii",
        "bom": b"",
    },
    "fr": {
        "dict": "/usr/share/dict/french",
        "kind": "plain",
        "folder": "FR",
        "files": {"LH": "LH_Words.dat", "RH": "RH_Words.dat",
                  "LTOR": "LTOR_Both.dat", "RTOL": "RTOL_Both.dat"},
        "encoding": "cp1252",
        "bom": b"",
    },
    "ru": {
        "dict": "/usr/share/hunspell/ru_RU.dic",
        "kind": "hunspell",
        "folder": "RU",
        "files": {"LH": "LH_Words_RU_UTF8.txt", "RH": "RH_Words_RU_UTF8.txt",
                  "LTOR": "LTOR_Words_RU_UTF8.txt",
                  "RTOL": "RTOL_Words_RU_UTF8.txt"},
        "encoding": "utf-8",
        "bom": b"\xef\xbb\xbf",
    },
}
# The hand letter sets are the trainer's own (its string tables).
for _cfg in LANGS.values():
    _cfg["left"], _cfg["right"] = facts.hand_letters(_cfg["folder"])

# Accented French letters that sit on keys of their own only in some layouts;
# they are accepted in the one list where the drill wants them and nowhere
# else.  ê is drilled as a left-hand letter (tête, être), ù as a right-hand one
# (où), ô and û on the right-hand side of right-to-left words (pôle, mûr).
EXCEPTIONS = {
    ("fr", "LH"): {"ê": "L"},
    ("fr", "RH"): {"ù": "R"},
    ("fr", "RTOL"): {"ô": "R", "û": "R"},
}

# Hand-chosen words, grouped by length.  Each must be a dictionary word of the
# list's class.  Equal-length entries are written in alphabetical order.
PICKS = {
    ("en", "LH"): """
        afterwards exaggerate watercress
        aftercare devastate steadfast streetcar
        abstract beverage carefree database greatest sweetest westward
        address average baggage cabbage dessert garbage reserve sweater terrace
        better breeze create decade degree desert effect estate garage regard
        secret street target
        after agree award aware beard bread brave cedar craft dress extra
        grade great react start waste water zebra
        area bear beer best card care case cave date dear draw east edge face
        fact fast free gate read rest save seat star text tree vest wave west
        add age are art bag bar bed car cat eat far fat get red sad sea see
        set tea war
        as at be we
    """,
    ("en", "RH"): """
        lollipop monopoly
        million minimum opinion pumpkin
        kimono lookup minion unholy uphill
        hippo imply jolly lumpy nylon onion polio pupil puppy union
        hill holy hook join jump kill link lion look milk moon only pink pool
        him hop ill ink joy mop oil pin pop you
        hi in my no oh on up
    """,
    ("en", "LTOR"): """
        afternoon
        research textbook
        freedom session western
        garden reason season
        begin radio wagon
        army desk easy
        fun sky try
        go so
    """,
    ("en", "RTOL"): """
        illustrate underwater
        interface lowercase uppercase
        hardware increase kilowatt universe
        however hundred instead lobster message plumage
        honest insect letter master number
        horse house image juice peace
        home idea like love
        old use
    """,
    ("fr", "LH"): """
        regarder terrasse
        adresse dessert
        désert garage secret
        arbre arrêt carte effet grave verre
        café case être fête tête
        fer sac été
        de et
        a
    """,
    ("fr", "RH"): """
        million opinion
        kimono moulin poumon
        jupon nylon union
        joli lion loin loup
        lui non oui
        il où un
    """,
    ("fr", "LTOR"): """
        création
        station terrain
        bateau besoin cadeau crayon
        avion radio salon savon wagon
        beau taxi vrai zéro
        ami feu roi
        en
    """,
    ("fr", "RTOL"): """
        kilomètre politesse
        lunettes
        hommage insecte juillet
        humide lettre limite
        image juste livre monde
        jour mère page pôle père
        mer mûr nez
        je la le
    """,
    ("ru", "LH"): """
        всяческий
        максимум скамейка
        авиация вывеска выпечка кавычка
        акация всякий выпуск миссия пасека певица сейчас спичка ячейка
        виски касса майка маска мафия месяц певец пицца свеча сумка чайка
        вкус кафе кекс куча мама маяк мука папа сейф семя
        век вес все как мяч сам суп час чай имя
        вы им мы
    """,
    ("ru", "RH"): """
        болото грохот золото огород оборот охотно хорошо
        город голод горло добро долго дождь обзор огонь робот холод
        борт бюро зонт ноль роль торт этот
        год зло лоб нож рот это эхо
        до но он то юг
        о
    """,
    ("ru", "LTOR"): """
        фоторобот
        кислород контроль
        верблюд паспорт прогноз спасибо
        вампир вместо именно камень король пальто
        автор вагон ведро вечер масло место метро можно мусор
        авто есть кино мясо пиво пять свет слон стол
        его кто мир сад сон что
        ёж из по уж
    """,
    ("ru", "RTOL"): """
        логический
        греческий
        больница голодный здоровый юродивый
        большой горячий готовый дорогой золотой
        борода голова группа девица добрый дорога
        бочка буква голос гроза драма дочка лампа ложка лодка
        гора дача зима лиса нога река роза рука
        где два для дом лес нос рак так там
        да же за на не ты
    """,
}

# Entries that are not dictionary words: number-row and symbol drills.
DRILLS = {
    ("en", "RH"): ["<ul>", "</li>", "<p>", "/*", "I'm"],
    ("en", "LTOR"): ["168.", "254."],
}

# Entries that close a list, in this order (they are among its shortest).
TAILS = {
    ("en", "LH"): ["12", "34", "56"],
    ("en", "RH"): ["78", "90"],
    ("ru", "LH"): ["12", "34", "56"],
}

LISTS = ("LH", "RH", "LTOR", "RTOL")

CLASS_PATTERNS = {
    "LH": re.compile(r"L+"),
    "RH": re.compile(r"R+"),
    "LTOR": re.compile(r"L+R+"),
    "RTOL": re.compile(r"R+L+"),
}


def hand_map(lang, which):
    """Map each character that may appear in list `which` to 'L' or 'R'."""
    cfg = LANGS[lang]
    hands = {}
    for ch in cfg["left"] + DIGITS_LEFT:
        hands[ch] = "L"
    for ch in cfg["right"] + DIGITS_RIGHT + PUNCT_RIGHT:
        hands[ch] = "R"
    hands.update(EXCEPTIONS.get((lang, which), {}))
    return hands


def fits(entry, hands, which):
    """True when every character has a hand and the hand pattern matches."""
    pattern = []
    for ch in entry:
        hand = hands.get(ch)
        if hand is None:
            return False
        pattern.append(hand)
    return CLASS_PATTERNS[which].fullmatch("".join(pattern)) is not None


def read_text(path):
    raw = Path(path).read_bytes()
    try:
        return raw.decode("utf-8")
    except UnicodeDecodeError:
        # Older wfrench releases were shipped in ISO-8859-1.
        return raw.decode("iso-8859-1")


def load_dictionary(lang):
    """Return the set of lower-case, apostrophe-free words of a dictionary."""
    cfg = LANGS[lang]
    lines = read_text(cfg["dict"]).splitlines()
    if cfg["kind"] == "hunspell":
        # First line holds the entry count; entries are "word/FLAGS" and may
        # carry morphological fields after white space.
        lines = lines[1:]
        lines = [line.split("/", 1)[0].split()[0] if line.split() else ""
                 for line in lines]
    words = set()
    for line in lines:
        word = line.strip()
        if not word or "'" in word or word != word.lower():
            continue
        words.add(word)
    return words


def candidates(lang, which, dictionary):
    hands = hand_map(lang, which)
    return sorted(w for w in dictionary
                  if len(w) <= MAX_LEN and fits(w, hands, which))


def order_entries(entries, tail):
    """Longest first, alphabetical within a length, the tail entries last."""
    body = sorted((e for e in entries if e not in tail),
                  key=lambda e: (-len(e), e))
    ordered = body + list(tail)
    lengths = [len(e) for e in ordered]
    if lengths != sorted(lengths, reverse=True):
        raise ValueError("tail entries %r are longer than the list's last words"
                         % (tail,))
    return ordered


def build_list(lang, which, dictionary):
    hands = hand_map(lang, which)
    picks = PICKS[(lang, which)].split()
    drills = DRILLS.get((lang, which), [])
    tail = TAILS.get((lang, which), [])
    problems = []
    for word in picks:
        if word not in dictionary:
            problems.append("%s %s: %r is not in %s"
                            % (lang, which, word, LANGS[lang]["dict"]))
    for entry in picks + drills + tail:
        if not fits(entry, hands, which):
            problems.append("%s %s: %r breaks the hand rule"
                            % (lang, which, entry))
        if len(entry) > MAX_LEN:
            problems.append("%s %s: %r is longer than %d characters"
                            % (lang, which, entry, MAX_LEN))
        encoded = entry.encode(LANGS[lang]["encoding"], errors="replace")
        if len(encoded) > MAX_BYTES:
            problems.append("%s %s: %r is longer than %d bytes"
                            % (lang, which, entry, MAX_BYTES))
    all_entries = picks + drills + tail
    seen = set()
    for entry in all_entries:
        if entry in seen:
            problems.append("%s %s: %r is listed twice" % (lang, which, entry))
        seen.add(entry)
    if problems:
        raise ValueError("\n".join(problems))
    return order_entries(all_entries, tail)


def encode_list(lang, entries):
    cfg = LANGS[lang]
    text = "".join(entry + "\r\n" for entry in entries)
    return cfg["bom"] + text.encode(cfg["encoding"])


def write_all(out_root):
    problems = []
    outputs = []
    for lang, cfg in LANGS.items():
        dictionary = load_dictionary(lang)
        for which in LISTS:
            try:
                entries = build_list(lang, which, dictionary)
            except ValueError as err:
                problems.append(str(err))
                continue
            path = out_root / cfg["folder"] / "Training Words" / cfg["files"][which]
            outputs.append((path, encode_list(lang, entries), len(entries)))
    if problems:
        for problem in problems:
            print(problem, file=sys.stderr)
        return 1
    for path, data, count in outputs:
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(data)
        print("%-50s %4d entries %5d bytes"
              % (os.path.relpath(path, out_root.parent), count, len(data)))
    return 0


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--out", type=Path, default=REPO_ROOT / "data",
                        help="data folder to write into (default: %(default)s)")
    parser.add_argument("--candidates", nargs=2, metavar=("LANG", "LIST"),
                        help="print the dictionary words that fit LIST "
                             "(LH, RH, LTOR, RTOL) of LANG (en, fr, ru)")
    args = parser.parse_args(argv)
    if args.candidates:
        lang, which = args.candidates[0].lower(), args.candidates[1].upper()
        if lang not in LANGS or which not in LISTS:
            parser.error("unknown language or list")
        for word in candidates(lang, which, load_dictionary(lang)):
            print(word)
        return 0
    return write_all(args.out)


if __name__ == "__main__":
    sys.exit(main())
