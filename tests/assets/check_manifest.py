"""Checks the asset manifest against Resources/ and against the names the game loads.

usage: check_manifest.py PROJECT_ROOT

(a) every manifest name exists in Resources/, and every file there (licences
    and readmes aside) is in the manifest;
(b) every string literal in game/ and platform/ sources that ends in .png,
    .wav, .mp3, .plist or .ttf is a manifest name; a literal with a printf
    %d (or %02d ...) is a pattern that must match at least one manifest name.
"""
import os
import re
import sys

ASSET_EXT = (".png", ".wav", ".mp3", ".plist", ".ttf")
SOURCE_EXT = (".h", ".hpp", ".cpp", ".cc", ".cxx", ".c", ".mm", ".java", ".kt")
LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
PRINTF_INT = re.compile(r"%0?(\d*)d")


def read_manifest(path):
    names = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            names.append(line.rstrip("\n").split("\t")[0])
    return names


def is_side_file(name):
    low = name.lower()
    return "license" in low or "licence" in low or low.startswith("readme")


def pattern_regex(literal):
    """'face_0%d.png' -> regex matching the names the format can produce."""
    out, pos = [], 0
    for m in PRINTF_INT.finditer(literal):
        out.append(re.escape(literal[pos:m.start()]))
        width = m.group(1)
        out.append(r"\d{%s,}" % width if width else r"\d+")
        pos = m.end()
    out.append(re.escape(literal[pos:]))
    return re.compile("".join(out) + r"\Z")


def loaded_literals(root):
    """(file, line, literal) for every asset-like string literal in the game's sources."""
    found = []
    for top in ("game", "platform"):
        base = os.path.join(root, top)
        for dirpath, _, files in os.walk(base):
            for fn in sorted(files):
                if not fn.endswith(SOURCE_EXT):
                    continue
                path = os.path.join(dirpath, fn)
                with open(path, encoding="utf-8", errors="replace") as f:
                    for no, line in enumerate(f, 1):
                        for lit in LITERAL.findall(line):
                            # a bare ".png" is a suffix glued to a built name, not a file
                            if lit.lower().endswith(ASSET_EXT) and lit.lower() not in ASSET_EXT:
                                found.append((os.path.relpath(path, root), no, lit))
    return found


def check(root):
    problems = []
    names = read_manifest(os.path.join(root, "tools", "assets", "manifest.tsv"))
    manifest = set(names)
    dupes = sorted({n for n in names if names.count(n) > 1})
    problems += ["manifest lists %r twice" % n for n in dupes]

    res = os.path.join(root, "Resources")
    present = set(os.listdir(res)) if os.path.isdir(res) else set()
    problems += ["in the manifest but not in Resources/: %r" % n for n in sorted(manifest - present)]
    problems += ["in Resources/ but not in the manifest: %r" % n
                 for n in sorted(present - manifest) if not is_side_file(n)]

    for path, no, lit in loaded_literals(root):
        if PRINTF_INT.search(lit):
            rx = pattern_regex(lit)
            if not any(rx.match(n) for n in manifest):
                problems.append("%s:%d: pattern %r matches no manifest name" % (path, no, lit))
        elif lit not in manifest:
            problems.append("%s:%d: %r is not in the manifest" % (path, no, lit))
    return problems


def main(argv):
    if len(argv) != 2:
        print(__doc__)
        return 2
    problems = check(argv[1])
    for p in problems:
        print("asset manifest: " + p)
    if problems:
        print("asset manifest: %d problem(s)" % len(problems))
        return 1
    print("asset manifest: ok")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
