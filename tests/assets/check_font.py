"""Checks that the font shipped draws every character a label of the game
can show, as the asset generator reads them from game/ (a new string the
font lacks fails here until the generator is run again), and that the scan
tells the text of each kind of label or refuses.

usage: check_font.py PROJECT_ROOT
"""
import os
import sys
import tempfile

ROOT = sys.argv[1]
sys.path.insert(0, os.path.join(ROOT, "tools", "assets"))
from art.glyphs import UnknownText, game_text, missing_glyphs  # noqa: E402

# (case, a source of game/, the text it draws or None when the scan must refuse)
SCAN_CASES = [
    ("a literal label", 'auto l = engine::Label::create("Go!", "Arial.ttf", 40);', "!Go"),
    ("a literal set", 'label->setString("ab");', "ab"),
    ("a number formatted just before",
     'char t[8];\nstd::snprintf(t, sizeof t, "%02d:%d", a, b);\nlabel->setString(t);', "-0123456789:"),
    ("a string from elsewhere", "label->setString(name);", None),
    ("a %s formatted", 'char t[8];\nstd::snprintf(t, sizeof t, "%s", who);\nlabel->setString(t);', None),
    ("a label made from a variable", 'auto l = engine::Label::create(text, "Arial.ttf", 40);', None),
]


def scan(source):
    with tempfile.TemporaryDirectory() as root:
        os.mkdir(os.path.join(root, "game"))
        with open(os.path.join(root, "game", "Screen.cpp"), "w") as f:
            f.write(source + "\n")
        try:
            return game_text(root)
        except UnknownText:
            return None


def main():
    failures = []
    for case, source, expected in SCAN_CASES:
        got = scan(source)
        if got != expected:
            failures.append("scan of %s: %r, expected %r" % (case, got, expected))
    text = game_text(ROOT)
    missing = missing_glyphs(os.path.join(ROOT, "Resources", "Arial.ttf"), text)
    if missing:
        failures.append("Resources/Arial.ttf lacks %r that the game draws: run tools/assets/generate" % missing)
    for f in failures:
        print(f)
    print("font: %d characters the game draws, %d failures" % (len(text), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
