#!/usr/bin/env python3
"""Writes large ZORVIK.CFG files for the benchmarks.

  gen_config.py keywords OUT (--lines N | --bytes N) [--seed S]
      keyword lines of all 39 keywords in a realistic mix (quoted paths with
      backslashes, field pairs and triples, colour pairs, HelpOnError, Magic
      and Pseudo lines), with some comment and blank lines between them;
      stops after N keyword lines or once the file holds N bytes.
  gen_config.py comments OUT (--lines N | --bytes N) [--seed S]
      comment lines only: N lines, or at least N bytes (whole lines).

Every line ends in CR LF. Every value is well-formed, so the tool converts the
whole file and finishes with its count statement, and writes as meant, so the
runs write no hint on standard error.
"""

import argparse
import random
import sys

DRIVES = ["C", "D", "E"]
DIRS = ["ZORVIK", "BBS", "MAIL", "LAYOUT", "HELP", "TOOLS", "DOORS", "FILES", "NODE1"]
NAMES = ["MAIN", "MENU", "AREA", "BAR", "MAGIC", "DIRLIST", "HILFE", "START", "ENDE"]
EXTS = ["LAY", "HLP", "WIN", "EXE", "BAT", "CMD"]
WORDS = ["Mail", "Dateien", "Nachrichten", "Spiele", "Chat", "Umfrage", "Info", "Sysop",
         "Gast", "Besucher", "Netz", "Bretter", "Archiv", "Suche"]
COMMENTS = ["; Farben", "; Layouts und Fenster", "; Positionen der Eingabefelder",
            "; Magic-Eintraege: Name, Programm", "; Pseudonym des Gastzugangs",
            ";-------------------------------------------------------------",
            "; Uhr und Zaehler oben rechts", ";"]


def path(rng):
    depth = rng.randint(1, 4)
    parts = [rng.choice(DIRS) for _ in range(depth)]
    return "%s:\\%s\\%s.%s" % (rng.choice(DRIVES), "\\".join(parts), rng.choice(NAMES),
                               rng.choice(EXTS))


def pair(rng):
    sep = rng.choice([",", ",", ",", ", ", " ,"])
    return "%d%s%d" % (rng.randint(1, 25), sep, rng.randint(1, 80))


def colour(rng):
    return "%d%s%d" % (rng.randint(0, 15), rng.choice([",", ",", ", "]), rng.randint(0, 7))


def quoted_path(rng):
    return path(rng)


def triple(rng):
    return "%d,%d,%d" % (rng.randint(1, 25), rng.randint(1, 80), rng.randint(1, 60))


def on_off(rng):
    return rng.choice(["on", "on", "off"])


def magic(rng):
    return "%s,%s%s" % (rng.choice(WORDS), rng.choice(["", " ", "  "]), path(rng))


def pseudo(rng):
    return "%s,%s%s" % (rng.choice(WORDS), rng.choice(["", " "]), rng.choice(WORDS))


# (keyword, value maker, weight). "Help " carries its blank in the keyword.
KEYWORDS = [
    ("FLayout", quoted_path, 2), ("MLayout", quoted_path, 2), ("Help ", quoted_path, 2),
    ("MagWin", quoted_path, 2), ("DirWin", quoted_path, 2), ("BarWin", quoted_path, 2),
    ("Body", pair, 2), ("AreaName", pair, 2), ("AreaDesc", pair, 2), ("Clock", pair, 2),
    ("Counter", pair, 2), ("ClkCol", colour, 2), ("CtrCol", colour, 2), ("Col1", colour, 2),
    ("Col2", colour, 2), ("Col3", colour, 2), ("Col4", colour, 2), ("Col5", colour, 2),
    ("Col6", colour, 2), ("Col7", colour, 2), ("ColBar", colour, 2),
    ("HelpOnError", on_off, 1), ("MWPos", pair, 2), ("MWTag", pair, 2), ("MWCol", colour, 2),
    ("MWHCol", colour, 2), ("MWFCol", colour, 2), ("MWMCol", colour, 2),
    ("MWMMCol", colour, 2), ("MWDCol", colour, 2), ("MWBar", colour, 2),
    ("MWMBar", colour, 2), ("Magic", magic, 12), ("HWPos", pair, 2), ("DWPos", pair, 2),
    ("InputPos", triple, 2), ("BWPos", pair, 2), ("BInputPos", triple, 2),
    ("Pseudo", pseudo, 1),
]
assert len(KEYWORDS) == 39


def keyword_line(rng):
    keyword, make, _ = rng.choices(KEYWORDS, weights=WEIGHTS)[0]
    gap = "" if keyword == "Help " else rng.choice([" ", " ", " ", "  ", "   "])
    return keyword + gap + make(rng)


WEIGHTS = [w for _, _, w in KEYWORDS]


def pool_line(rng):
    roll = rng.random()
    if roll < 0.08:
        return rng.choice(COMMENTS), False
    if roll < 0.11:
        return "", False
    return keyword_line(rng), True


def write_keywords(out, lines, size, seed, encoding):
    # Lines are drawn from a pool of distinct random lines: as realistic as
    # drawing each anew, and fast enough for files of hundreds of megabytes.
    rng = random.Random(seed)
    pool = [pool_line(rng) for _ in range(50000)]
    pool = [((text + "\r\n").encode(encoding), is_keyword) for text, is_keyword in pool]
    written = 0
    count = 0
    while True:
        chunk = []
        for data, is_keyword in rng.choices(pool, k=4096):
            if (lines is not None and count >= lines) or (size is not None and written >= size):
                break
            chunk.append(data)
            written += len(data)
            count += is_keyword
        out.write(b"".join(chunk))
        if len(chunk) < 4096:
            return written, count


def write_comments(out, lines, size, seed, encoding):
    # A block of about 1 MB of comment lines, repeated, then whole lines of it
    # until the file holds `lines` lines or at least `size` bytes.
    rng = random.Random(seed)
    block_lines = []
    block_size = 0
    while block_size < 1 << 20:
        text = rng.choice(COMMENTS) + " " + " ".join(rng.choices(WORDS, k=rng.randint(0, 10)))
        block_lines.append((text + "\r\n").encode(encoding))
        block_size += len(block_lines[-1])
    block = b"".join(block_lines)

    def done(written, count):
        return (lines is not None and count >= lines) or (size is not None and written >= size)

    written = 0
    count = 0
    while not done(written + len(block), count + len(block_lines) - 1):
        out.write(block)
        written += len(block)
        count += len(block_lines)
    for line in block_lines:
        if done(written, count):
            break
        out.write(line)
        written += len(line)
        count += 1
    return written, count


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("kind", choices=["keywords", "comments"])
    parser.add_argument("out")
    parser.add_argument("--lines", type=int)
    parser.add_argument("--bytes", type=int)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--utf16", action="store_true")
    args = parser.parse_args()
    encoding = "utf-16-le" if args.utf16 else "cp437"
    with open(args.out, "wb") as out:
        if args.utf16:
            out.write(b"\xff\xfe")
        if args.kind == "keywords":
            if (args.lines is None) == (args.bytes is None):
                parser.error("keywords needs exactly one of --lines and --bytes")
            size, count = write_keywords(out, args.lines, args.bytes, args.seed, encoding)
            print("%s: %d bytes, %d keyword lines" % (args.out, size, count), file=sys.stderr)
        else:
            if (args.lines is None) == (args.bytes is None):
                parser.error("comments needs exactly one of --lines and --bytes")
            size, count = write_comments(out, args.lines, args.bytes, args.seed, encoding)
            print("%s: %d bytes, %d comment lines" % (args.out, size, count), file=sys.stderr)


if __name__ == "__main__":
    main()
