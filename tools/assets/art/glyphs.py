"""The characters the game draws, read from its sources, and the font cut
down to them.

Every label's text is found where the game sets it: a literal given to
`Label::create` or `setString`, or the buffer a `snprintf` just before the
`setString` wrote, its integer conversions standing for digits and a minus
sign. Text the scan cannot tell (a string from elsewhere, a `%s`) stops it
with the file and line, so a new string never ships without its glyphs;
`tests/assets/check_font.py` runs the same scan against the font shipped.
"""
import logging
import os
import re

from fontTools import subset
from fontTools.ttLib import TTFont

SOURCE_EXT = (".h", ".cpp")
LITERAL = r'"((?:[^"\\\n]|\\.)*)"'
CREATE = re.compile(r"Label::create\(\s*(?:" + LITERAL + r"|([^,]*))")
SET_STRING = re.compile(r"setString\(\s*(?:" + LITERAL + r"|(\w+)\s*\))")
SNPRINTF = re.compile(r"snprintf\(\s*(\w+)\s*,[^,]*,\s*" + LITERAL)
CONVERSION = re.compile(r"%[-+ #0]*\d*(?:\.\d+)?(?:hh|h|ll|l|z)?([a-zA-Z%])")
INTEGER = set("diu")
# The snprintf that fills a buffer stands at most this many lines above the
# setString that shows it.
NEAR = 8


class UnknownText(ValueError):
    pass


def unescape(literal):
    return bytes(literal, "utf-8").decode("unicode_escape").encode("latin-1").decode("utf-8")


def format_characters(fmt, where):
    chars, pos = set(), 0
    for m in CONVERSION.finditer(fmt):
        chars |= set(fmt[pos:m.start()])
        kind = m.group(1)
        if kind in INTEGER:
            chars |= set("0123456789-")
        elif kind == "%":
            chars.add("%")
        else:
            raise UnknownText("%s: cannot tell the text a %%%s draws" % (where, kind))
        pos = m.end()
    return chars | set(fmt[pos:])


def source_files(root):
    for dirpath, _, files in os.walk(os.path.join(root, "game")):
        for fn in sorted(files):
            if fn.endswith(SOURCE_EXT):
                yield os.path.join(dirpath, fn)


def game_text(root):
    """Every character a label of the game can show."""
    chars = set()
    for path in source_files(root):
        with open(path, encoding="utf-8") as f:
            lines = f.read().split("\n")
        rel = os.path.relpath(path, root)
        for no, line in enumerate(lines, 1):
            where = "%s:%d" % (rel, no)
            for literal, other in CREATE.findall(line):
                if other:
                    raise UnknownText("%s: a label made from %s, not a literal" % (where, other.strip()))
                chars |= set(unescape(literal))
            for literal, buffer in SET_STRING.findall(line):
                if not buffer:
                    chars |= set(unescape(literal))
                    continue
                fills = [m for earlier in lines[max(0, no - 1 - NEAR):no - 1]
                         for m in SNPRINTF.findall(earlier) if m[0] == buffer]
                if not fills:
                    raise UnknownText("%s: cannot tell the text of %s" % (where, buffer))
                chars |= format_characters(unescape(fills[-1][1]), where)
    return "".join(sorted(chars))


def write_subset(source, target, text):
    """The font `source` with only the glyphs of `text` (and the missing
    glyph's box), its hinting, kerning and names kept."""
    # Tables it cannot cut (FontForge's time stamps) it drops, saying so.
    logging.getLogger("fontTools.subset").setLevel(logging.ERROR)
    options = subset.Options()
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    options.recalc_timestamp = False
    font = subset.load_font(source, options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=text)
    subsetter.subset(font)
    subset.save_font(font, target, options)
    missing = missing_glyphs(target, text)
    if missing:
        raise ValueError("%s has no glyph for %r" % (source, missing))


def missing_glyphs(font_path, text):
    cmap = TTFont(font_path).getBestCmap()
    return "".join(c for c in text if ord(c) not in cmap)
