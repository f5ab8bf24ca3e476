#!/usr/bin/env python3
"""Every picture on show lies inside the visible frame, on every screen the
end-to-end scripts reach (each level's, the whole game's with its HUD, the
astray touches'), at both widths the game is laid out for.

    check_frames.py GAME_BINARY SCRIPT_DIR RESOURCES_DIR

Each script is played with a `dump` after every command and every
quarter second of its waits. A sprite is on show when it and its parents are
visible, not transparent and not squashed to nothing; its drawn part is the
box of its picture's opaque pixels. Sprites wholly outside (waiting off
screen) are not on show.

- A sprite partly inside the frame and partly outside, while no finger is
  down, is reported unless its picture is meant to run off the screen or it
  is on its way (it stood elsewhere at the dump before: sliding in or out).
- A picture whose drawn pixels reach its own edge (one meant to run off the
  screen) must keep that edge off screen in every state, held, sliding or
  resting, so the cut never shows.

The dump has no anchors: sprites are taken as centred, which only the clock
hand and the meter bar are not, and both stand well inside.
"""
import concurrent.futures
import glob
import json
import math
import os
import subprocess
import sys
import tempfile

from PIL import Image

# Pictures that may stand partly outside the frame, and why.
MAY_RUN_OFF = {
    "injection_02_popup_bg.png": "the blood-cell view is larger than the screen and the pad scrolls it",
    "sonografy_popup_bg_01.png": "the sonography view is larger than the screen and the pad scrolls it",
    "hand.png": "the helper's sleeve comes in from beyond the left edge",
    "L5hand.png": "the grown-up's forearm comes in from beyond the left edge",
    "pnl.png": "level 7's panel stands on the screen's bottom edge and runs under it",
    "stethoscope.png": "the placed stethoscope's tube hangs down out of the screen",
    "sonografy.png": "the placed probe's cable hangs down out of the screen",
}
# Pictures whose edges may come into the frame because a rim drawn over them
# hides those edges.
EDGES_UNDER_A_RIM = {"injection_02_popup_bg.png", "sonografy_popup_bg_01.png"}
WIDTHS = (576, 768)          # visible widths of the 1024-high design screen
FINGER_DOWN = ("down", "move", "slide")
WAIT_STEP = 0.25
ALPHA = 32                   # a pixel this transparent or more is not drawn


def walk_script(lines):
    """The script with a dump after every state, and for each dump whether a
    finger is down then."""
    out, finger_down, down = [], [], False
    for line in lines:
        words = line.split()
        if not words or words[0].startswith("#"):
            out.append(line)
            continue
        if words[0] == "dump":
            continue      # the script's own dumps would upset the count
        if words[0] == "wait":
            left = float(words[1])
            while left > 1e-6:
                step = min(WAIT_STEP, left)
                out += ["wait %g" % step, "dump"]
                finger_down.append(down)
                left -= step
            continue
        out.append(line)
        if words[0] not in ("expect-scene", "shot"):
            down = words[0] in FINGER_DOWN
            out.append("dump")
            finger_down.append(down)
    return out, finger_down


class Pictures:
    def __init__(self, folder):
        self.folder = folder
        self.boxes = {}

    def cut_sides(self, name):
        """Middles of the picture's sides that have drawn pixels on them (pixel units)."""
        (w, h), (left, top, right, bottom) = self.opaque_box(name)
        sides = {"left": (left == 0, (0, h / 2)), "right": (right == w, (w, h / 2)),
                 "top": (top == 0, (w / 2, 0)), "bottom": (bottom == h, (w / 2, h))}
        return {side: mid for side, (cut, mid) in sides.items() if cut}

    def opaque_box(self, name):
        """((width, height), (left, top, right, bottom) of the drawn pixels) or None."""
        if name not in self.boxes:
            path = os.path.join(self.folder, name)
            box = None
            if name.endswith(".png") and os.path.isfile(path):
                with Image.open(path) as im:
                    alpha = im.convert("RGBA").getchannel("A").point(lambda a: 255 if a > ALPHA else 0)
                    drawn = alpha.getbbox()
                    box = (im.size, drawn) if drawn else None
            self.boxes[name] = box
        return self.boxes[name]


def shown_sprites(nodes, pictures, parent=lambda x, y: (x, y)):
    """(name, picture, where it stands, (min x, min y, max x, max y), {cut side:
    its middle}) in screen points for every sprite on show."""
    for n in nodes:
        if not n["visible"] or n["opacity"] == 0 or n["sx"] == 0 or n["sy"] == 0:
            continue
        info = pictures.opaque_box(n["image"]) if n["kind"] in ("Sprite", "MenuItemImage") else None
        size = info[0] if info else (0, 0)
        r = math.radians(n["rot"])
        cs, sn = math.cos(r), math.sin(r)

        def to_screen(px, py, n=n, size=size, cs=cs, sn=sn, parent=parent):
            # picture pixel (y down) to the node's frame, turned clockwise, into the parent
            dx, dy = (px - size[0] / 2) * n["sx"], (size[1] / 2 - py) * n["sy"]
            return parent(n["x"] + cs * dx + sn * dy, n["y"] - sn * dx + cs * dy)

        if info:
            left, top, right, bottom = info[1]
            corners = [to_screen(x, y) for x in (left, right) for y in (top, bottom)]
            xs, ys = [p[0] for p in corners], [p[1] for p in corners]
            at = to_screen(size[0] / 2, size[1] / 2)
            cuts = {side: to_screen(*mid) for side, mid in pictures.cut_sides(n["image"]).items()}
            yield (n["name"], n["image"], (round(at[0], 1), round(at[1], 1)),
                   (min(xs), min(ys), max(xs), max(ys)), cuts)
        yield from shown_sprites(n.get("children", []), pictures, to_screen)


def cut_sprites(trace_lines, finger_down, width, pictures):
    """(scene, node, picture, what is wrong) for sprites cut by the frame or by
    their own edge on screen."""
    scene, found, stood, dumps = "", {}, {}, iter(finger_down)
    for line in trace_lines:
        ev = json.loads(line)
        if ev["ev"] == "scene":
            scene = ev["name"]
        if ev["ev"] != "dump":
            continue
        held = next(dumps)
        was, stood = stood, {}
        for name, image, at, (x0, y0, x1, y1), cuts in shown_sprites(ev["nodes"], pictures):
            stood[(scene, name)] = at
            if not (x1 > 0 and x0 < width and y1 > 0 and y0 < 1024):
                continue
            out = {"left": -x0, "right": x1 - width, "bottom": -y0, "top": y1 - 1024}
            out = ["%.0f past the %s edge" % (v, k) for k, v in sorted(out.items()) if v > 0.5]
            resting = not held and was.get((scene, name)) == at
            if out and resting and image not in MAY_RUN_OFF:
                found.setdefault((scene, name, image), "stands " + ", ".join(out))
            shown = ["its %s edge at (%.0f, %.0f)" % (side, x, y) for side, (x, y) in sorted(cuts.items())
                     if 0.5 < x < width - 0.5 and 0.5 < y < 1023.5 and image not in EDGES_UNDER_A_RIM]
            if shown:
                found.setdefault((scene, name, image), "shows the cut of " + ", ".join(shown))
    return [(s, n, i, o) for (s, n, i), o in found.items()]


def play(binary, resources, script, width):
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "walk.script")
        trace = os.path.join(tmp, "trace.jsonl")
        with open(script) as f:
            lines, finger_down = walk_script(f.read().splitlines())
        with open(path, "w") as f:
            f.write("\n".join(lines) + "\n")
        # a quarter of the pixels in each direction: points are the same
        size = "%dx256" % (width // 4)
        run = subprocess.run([binary, "--headless", "--size", size, "--resources", resources,
                              "--script", path, "--trace", trace],
                             stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        if run.returncode != 0:
            return None, "%s at width %d exited %d: %s" % (script, width, run.returncode, run.stderr[-500:])
        with open(trace) as f:
            events = f.read().splitlines()
        dumps = sum(1 for e in events if '"ev":"dump"' in e)
        if dumps != len(finger_down):
            return None, "%s at width %d: %d dumps in the trace, %d asked for" % (
                script, width, dumps, len(finger_down))
        return (events, finger_down), None


def main():
    if len(sys.argv) != 4:
        raise SystemExit(__doc__)
    binary, script_dir, resources = sys.argv[1:]
    pictures = Pictures(resources)
    missing = sorted(n for n in MAY_RUN_OFF if not os.path.isfile(os.path.join(resources, n)))
    problems = ["the list of pictures that may run off names %s, which is not in Resources/" % n
                for n in missing]
    scripts = sorted(glob.glob(os.path.join(script_dir, "*.script")))
    runs = [(script, w) for script in scripts for w in WIDTHS]
    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        results = pool.map(lambda r: (r, play(binary, resources, *r)), runs)
        for (script, width), (trace, error) in results:
            if error:
                problems.append(error)
                continue
            for scene, node, image, what in cut_sprites(*trace, width, pictures):
                problems.append("%s at width %d: %s %s (%s) %s" % (
                    os.path.basename(script), width, scene, node, image, what))
    for p in problems:
        print(p)
    print("%d runs, %d pictures cut by the frame" % (len(runs), len(problems)))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
