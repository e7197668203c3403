#!/usr/bin/env python3
"""Writes the page's UI font: the desktop's font cut down to what the game can show.

The full font is 5 MB, most of it CJK glyphs no text of the game uses. Kept: every character in the
shipped texts and level data (all 11 languages, CJK included), and whole ranges for what can appear
without being in them (numbers, Latin, Cyrillic, punctuation). Hinting stays, so texts are drawn as on
the desktop.
    subset-font.py FONT ASSETS_FOLDER OUTPUT
"""
import pathlib
import sys

from fontTools import subset

RANGES = "U+0020-007E,U+00A0-017F,U+0400-04FF,U+2000-206F,U+20AC,U+2122,U+2190-2193,U+FFFD"


def shipped_characters(assets):
    characters = set()
    for path in sorted(pathlib.Path(assets).rglob("*")):
        if path.suffix in (".json", ".txt", ".xml"):
            characters |= set(path.read_text(encoding="utf-8"))
    return "".join(sorted(c for c in characters if c.isprintable()))


def main():
    font, assets, output = sys.argv[1:4]
    text = pathlib.Path(output).with_suffix(".characters")
    text.write_text(shipped_characters(assets), encoding="utf-8")
    subset.main([font, "--font-number=0", "--text-file=" + str(text), "--unicodes=" + RANGES,
                 "--output-file=" + output, "--ignore-missing-glyphs"])


if __name__ == "__main__":
    main()
