"""No picture is cut by its own canvas: no drawn pixel on its outermost rows
and columns, except the pictures meant to run off the screen.

usage: check_picture_edges.py RESOURCES_DIR

A picture cut by its edge shows a straight cut wherever that edge is on
screen. Those listed below touch their edges on purpose, and the frame check
of the end-to-end tests makes sure the edges they touch stay off screen.
"""
import os
import sys

from PIL import Image

ALPHA = 32   # a pixel this transparent or more is not drawn

FULL_SCREEN = (
    "all_level_body.png", "LevelScreen_bg.png", "MainScreen_bg.png", "L5_bg.png", "L6_bg.png",
    "L7_bg.png", "clock_bg.png", "magnifying_bg.png", "magnifying_bg_02.png",
    "injection_02_popup_bg.png", "injection_02_popup_bg_02.png", "sonografy_popup_bg_01.png",
)
# picture: the edges it runs off through
RUN_OFF_AN_EDGE = dict({name: {"top", "bottom", "left", "right"} for name in FULL_SCREEN}, **{
    "hand.png": {"left"},        # the helper's sleeve, from beyond the left edge
    "L5hand.png": {"left"},      # the grown-up's forearm, from beyond the left edge
    "pnl.png": {"bottom"},       # level 7's panel, from below the screen
})


def drawn_edges(path):
    with Image.open(path) as im:
        alpha = im.convert("RGBA").getchannel("A")
    w, h = alpha.size
    edges = {"top": (0, 0, w, 1), "bottom": (0, h - 1, w, h), "left": (0, 0, 1, h), "right": (w - 1, 0, w, h)}
    return {side for side, box in edges.items() if max(alpha.crop(box).getdata()) > ALPHA}


def check(resources):
    problems = []
    names = sorted(n for n in os.listdir(resources) if n.endswith(".png"))
    for name in names:
        cut = drawn_edges(os.path.join(resources, name))
        allowed = RUN_OFF_AN_EDGE.get(name, set())
        if cut - allowed:
            problems.append("%s is cut by its %s edge" % (name, ", ".join(sorted(cut - allowed))))
        if name in RUN_OFF_AN_EDGE and not cut:
            problems.append("%s no longer runs off an edge: take it off the list" % name)
    problems += ["%s is listed as running off an edge but is not in Resources/" % n
                 for n in sorted(set(RUN_OFF_AN_EDGE) - set(names))]
    return problems, len(names)


def main():
    if len(sys.argv) != 2:
        raise SystemExit(__doc__)
    problems, count = check(sys.argv[1])
    for p in problems:
        print(p)
    print("%d pictures, %d cut by their own edge" % (count, len(problems)))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
