#!/usr/bin/env python3
"""Renders docs/screenshots/ from the level scripts: each level at its start,
in the middle of a step, and with the helping hand showing the next step to
a player who waits, small enough for the README.

    python3 tests/e2e/doc_screenshots.py build/play/platform/desktop/doctor-game

A shot is the level script cut after a chosen line, a short wait and a
`shot` command, so the pictures follow the scripts as they change.
"""
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "..", "docs", "screenshots")
SIZE = "216x384"

# level: (the line after which the middle-of-a-step shot is taken, which
# occurrence of it, seconds after it)
MIDDLE = {
    1: ("drag @magnifierSprite 238 393", 1, 0.8),
    2: ("drag @injectionToolSprite @injectionHint+-1,-100", 1, 0.5),
    3: ("drag @dropperBottleSprite @eyeHint1+55,95", 1, 1.0),
    4: ("drag @bpToolSprite @bpTargetDot+-56,-1", 1, 2.5),
    5: ("drag @scissorsSprite @scissorsHint", 1, 0.6),
    6: ("drag @creamToolSprite @spotSprite5+115,60", 1, 0.2),
    7: ("tap @pantsButtonSprite", 8, 0.3),
}

# level: (the line after which the player waits, which occurrence of it,
# seconds after it): the hand comes 6 s into the wait and is shot in the
# middle of its gesture.
HAND = {
    1: ("drag @magnifierSprite 238 393", 1, 7.6),
    2: ("wait 3.1", 1, 6.9),
    3: ("# play", 1, 8.5),
    4: ("wait 5.6", 1, 7.6),
    5: ("wait 2.6", 1, 7.6),
    6: ("drag @creamToolSprite @spotSprite9+115,60", 1, 8.5),
}


def cut_after(lines, text, occurrence):
    seen = 0
    for i, line in enumerate(lines):
        if line.strip() == text:
            seen += 1
            if seen == occurrence:
                return lines[: i + 1]
    raise SystemExit(f"no line {text!r} (occurrence {occurrence})")


def render(binary, lines, png):
    with tempfile.NamedTemporaryFile("w", suffix=".script", delete=False) as f:
        f.write("\n".join(lines + [f"shot {png}"]) + "\n")
    try:
        subprocess.run([binary, "--headless", "--size", SIZE, "--script", f.name],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    finally:
        os.unlink(f.name)


def main():
    if len(sys.argv) != 2:
        raise SystemExit(__doc__)
    binary = os.path.abspath(sys.argv[1])
    os.makedirs(OUT, exist_ok=True)
    for level, (text, occurrence, seconds) in MIDDLE.items():
        with open(os.path.join(HERE, f"level{level}.script")) as f:
            lines = f.read().splitlines()
        start = cut_after(lines, "# play", 1)
        render(binary, start, os.path.abspath(os.path.join(OUT, f"level{level}-start.png")))
        middle = cut_after(lines, text, occurrence) + [f"wait {seconds}"]
        render(binary, middle, os.path.abspath(os.path.join(OUT, f"level{level}-step.png")))
        if level in HAND:
            text, occurrence, seconds = HAND[level]
            waiting = cut_after(lines, text, occurrence) + [f"wait {seconds}"]
            render(binary, waiting, os.path.abspath(os.path.join(OUT, f"level{level}-hand.png")))
        print(f"level {level}")


if __name__ == "__main__":
    main()
