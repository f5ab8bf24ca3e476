#!/usr/bin/env python3
"""Plays a desktop script (tests/e2e/*.script) on the browser version in
headless Chromium, with real touch events (or the mouse), and writes the
game's trace as the desktop program's --trace does.

    play_script.py SITE --script level3.script --trace trace.jsonl
                   [--size 576x1024] [--shots DIR] [--mouse]

Exit codes as the desktop program's: 0 done, 1 a command failed (the message
names the file and line) or the page reported an error, 2 bad command line,
3 the game did not start in the page.

Besides the game's events, the trace has the page's: {"t":..,"ev":"page",
"audio":"suspended"} and each later change of the page's audio state;
{"ev":"page","window":[W,H],"canvas":[W,H],"frame":[W,H]} once the game
plays (the canvas in CSS pixels, its drawing buffer in device pixels) and
after --resize;
with --download-rate, {"ev":"page","loading":[...]}: the loading bar's
widths (percent) as they were seen while the game downloaded.

    --resize WxH          the window takes this size once the game plays
    --download-rate B     downloads at B bytes per second
    --density N           N device pixels a CSS pixel (a high-density screen)

The commands mean what they mean on the desktop: points are design units,
`@name` is resolved (by asking the game) when its command starts, each touch
event takes one frame, `wait` lets game time pass. `background` hides the
page (its window is minimised) and `foreground` shows it again; no frames run
in between, so a wait there is real time. `up P` away from the last point
moves the finger there first.
"""
import argparse
import json
import math
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "web"))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from chromium import Chromium, ProtocolError  # noqa: E402
from serve import start_server  # noqa: E402

# Made in the page before its own scripts run: the trace array the game
# writes into, and the few questions asked between touches.
PAGE_HELPERS = r"""
globalThis.doctorTest = {
  trace: [],
  inputs: 0,
  frames() { return Module._doctor_frames(); },
  scene() { return Module.ccall("doctor_scene", "string", [], []); },
  // Lets `n` frames run; resolves when they have.
  runFrames(n) {
    const until = Module._doctor_frames() + n;
    Module._doctor_allow_frames(n);
    return new Promise(done => {
      const tick = () => Module._doctor_frames() >= until ? done() : requestAnimationFrame(tick);
      tick();
    });
  },
  // Once the page has had `count` input events in all, one frame takes them.
  take(count) {
    return new Promise(done => {
      const given = Date.now();
      const tick = () => {
        if (doctorTest.inputs >= count) doctorTest.runFrames(1).then(() => done(true));
        else if (Date.now() - given > 5000) done(false);
        else setTimeout(tick, 1);
      };
      tick();
    });
  },
  // The design point of a named node (null when there is none), in page pixels.
  page(name, dx, dy, x, y) {
    if (name) {
      const at = JSON.parse(Module.ccall("doctor_locate", "string", ["string"], [name]));
      if (!at) return null;
      x = at.x + dx; y = at.y + dy;
    }
    const f = JSON.parse(Module.ccall("doctor_view", "string", ["number", "number"], [x, y]));
    const box = document.getElementById("canvas").getBoundingClientRect();
    return { x: box.left + f.x * box.width, y: box.top + f.y * box.height, design: [x, y] };
  },
};
for (const type of ["touchstart", "touchmove", "touchend", "touchcancel", "mousedown", "mousemove", "mouseup"]) {
  addEventListener(type, () => { doctorTest.inputs++; }, { capture: true });
}
"""


class ScriptError(Exception):
    pass


# --- the script format (README: "Script commands") ---

def number(text):
    try:
        value = float(text)
    except ValueError:
        return None
    return value if math.isfinite(value) else None


def parse_point(tokens, i):
    if i >= len(tokens):
        raise ScriptError("a point is missing")
    word = tokens[i]
    if word.startswith("@"):
        name, _, offset = word[1:].partition("+")
        dx = dy = 0.0
        if offset:
            parts = offset.split(",")
            if len(parts) != 2 or number(parts[0]) is None or number(parts[1]) is None:
                raise ScriptError(f"bad offset in '{word}' (want @name+DX,DY)")
            dx, dy = number(parts[0]), number(parts[1])
        if not name:
            raise ScriptError("'@' needs a node name")
        return {"name": name, "dx": dx, "dy": dy}, i + 1
    if i + 1 >= len(tokens) or number(tokens[i]) is None or number(tokens[i + 1]) is None:
        raise ScriptError(f"bad point at '{word}' (want X Y or @name)")
    return {"x": number(tokens[i]), "y": number(tokens[i + 1])}, i + 2


def parse_command(tokens):
    kind = tokens[0]
    command = {"kind": kind}
    i = 1
    if kind == "wait":
        if len(tokens) != 2 or number(tokens[1]) is None or number(tokens[1]) < 0:
            raise ScriptError("wait needs SECONDS (a number, 0 or more)")
        command["seconds"] = number(tokens[1])
        return command
    if kind in ("tap", "down", "move", "up"):
        command["from"], i = parse_point(tokens, i)
    elif kind in ("slide", "drag", "rub"):
        command["from"], i = parse_point(tokens, i)
        command["to"], i = parse_point(tokens, i)
        command["moves"] = 20
        if i < len(tokens):
            moves = number(tokens[i])
            if moves is None or moves != int(moves) or not 1 <= moves <= 100000:
                raise ScriptError(f"MOVES must be a whole number of 1 or more, got '{tokens[i]}'")
            command["moves"] = int(moves)
            i += 1
        elif kind == "rub":
            raise ScriptError("rub needs P1 P2 MOVES")
    elif kind in ("shot", "expect-scene"):
        if len(tokens) != 2:
            raise ScriptError(kind + (" needs a file name" if kind == "shot" else " needs a scene name"))
        command["arg"] = tokens[1]
        return command
    elif kind not in ("cancel", "background", "foreground", "dump"):
        raise ScriptError(f"unknown command '{kind}'")
    if i != len(tokens):
        raise ScriptError(f"unexpected '{tokens[i]}' after {kind}")
    return command


def parse_script(text, file):
    commands = []
    for number_, raw in enumerate(text.splitlines(), 1):
        body = raw.split("#", 1)[0]
        tokens = body.split()
        if not tokens:
            continue
        try:
            command = parse_command(tokens)
        except ScriptError as e:
            raise ScriptError(f"{file}:{number_}: {e}") from None
        command["line"], command["text"] = number_, body.strip()
        commands.append(command)
    return commands


# --- playing it in the page ---

class Player:
    def __init__(self, page, trace, shots, use_mouse):
        self.page, self.trace, self.shots, self.use_mouse = page, trace, shots, use_mouse
        self.last = None          # the finger's last page point
        self.hidden = False
        self.sent = 0             # input events sent to the page
        self.down = False         # a finger is on the page
        self.audio = None         # the page's audio state last written

    def drain_trace(self):
        for line in self.page.evaluate("doctorTest.trace.splice(0)") or []:
            self.trace.write(line + "\n")
        # The page's own side, in the same format: whether the browser lets
        # sound out ("suspended" until the player's first touch).
        audio = self.page.evaluate("Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'")
        if audio != self.audio:
            self.audio = audio
            at = self.page.evaluate("Module._doctor_time()")
            self.trace.write(json.dumps({"t": round(at, 3), "ev": "page", "audio": audio}, separators=(",", ":")) + "\n")
        self.trace.flush()

    def check_page(self):
        state = self.page.evaluate("document.body.dataset.state")
        if state == "failed":
            raise ScriptError("the page stopped the game: " + self.page.evaluate("message.textContent"))
        if self.page.errors:
            raise ScriptError("the page threw: " + self.page.errors[0])

    def resolve(self, point):
        if "name" in point:
            at = self.page.evaluate(
                f"doctorTest.page({json.dumps(point['name'])}, {point['dx']}, {point['dy']})")
            if at is None:
                raise ScriptError(f"no node named '{point['name']}' in the running scene")
        else:
            at = self.page.evaluate(f"doctorTest.page(null, 0, 0, {point['x']}, {point['y']})")
        return at

    def touch(self, phase, at):
        """One touch event, then the one frame that takes it."""
        x, y = (at["x"], at["y"]) if at else (self.last or (0, 0))
        if phase == "moved" and self.last == (x, y):
            # A finger that stays put makes no event: a third of a pixel
            # makes one at the same point for the game.
            x += 0.3 if self.sent % 2 else -0.3
        if self.use_mouse:
            # As a real mouse: the pointer gets to the point first (SDL
            # presses and releases the button where the pointer last was).
            if (x, y) != self.last:
                self.page.mouse("mouseMoved", x, y, held=phase != "began")
                self.sent += 1
            if phase != "moved":
                self.page.mouse("mousePressed" if phase == "began" else "mouseReleased", x, y)
                self.sent += 1
        elif phase != "began" and not self.down:
            pass  # no finger to move or lift: the page gets nothing, the game ignores it on the desktop too
        else:
            if phase == "ended" and self.last and (x, y) != self.last:
                self.page.touch("touchMove", x, y)
                self.sent += 1
            kinds = {"began": "touchStart", "moved": "touchMove", "ended": "touchEnd", "cancelled": "touchCancel"}
            self.page.touch(kinds[phase], x, y)
            self.sent += 1
        self.last = (x, y)
        self.down = phase in ("began", "moved") and (self.down or phase == "began")
        if not self.page.evaluate(f"doctorTest.take({self.sent})"):
            raise ScriptError(f"the page had no event for the finger's {phase} at {x:.1f},{y:.1f}")

    def steps(self, c):
        """The touch events of a gesture, their points resolved now."""
        kind = c["kind"]
        if kind == "cancel":
            return [("cancelled", None)]
        a = self.resolve(c["from"])
        if kind in ("tap", "down", "move", "up"):
            return {"tap": [("began", a), ("ended", a)], "down": [("began", a)], "move": [("moved", a)],
                    "up": [("ended", a)]}[kind]
        b = self.resolve(c["to"])

        def along(p, q, moves):
            out = []
            for i in range(1, moves + 1):
                f = i / moves
                design = [p["design"][0] + (q["design"][0] - p["design"][0]) * f,
                          p["design"][1] + (q["design"][1] - p["design"][1]) * f]
                out.append(("moved", self.resolve({"x": design[0], "y": design[1]})))
            return out

        if kind == "slide":
            return along(a, b, c["moves"])
        if kind == "drag":
            return [("began", a)] + along(a, b, c["moves"]) + [("ended", b)]
        # rub: down, slide to P2, then to and fro between P2 and 6 units right of it, up
        beside = self.resolve({"x": b["design"][0] + 6, "y": b["design"][1]})
        steps = [("began", a)] + along(a, b, 20)
        at = b
        for i in range(c["moves"]):
            at = beside if i % 2 == 0 else b
            steps.append(("moved", at))
        return steps + [("ended", at)]

    def set_hidden(self, hidden):
        if hidden == self.hidden:
            return
        self.page.set_hidden(hidden)
        want = "hidden" if hidden else "visible"
        deadline = time.time() + 10
        while self.page.evaluate("document.visibilityState") != want:
            if time.time() > deadline:
                raise ScriptError(f"the page did not become {want}")
            time.sleep(0.02)
        self.hidden = hidden

    def screenshot(self, path):
        box = self.page.evaluate(
            "(b => ({x: b.left, y: b.top, width: b.width, height: b.height}))"
            "(document.getElementById('canvas').getBoundingClientRect())")
        with open(path, "wb") as out:
            out.write(self.page.screenshot(box))

    def run(self, command, index):
        kind = command["kind"]
        if kind == "wait":
            if self.hidden:
                time.sleep(command["seconds"])  # no frames run while the page is hidden
            else:
                # The desktop's count: 1/60 s frames until the time is used up.
                frames = math.ceil((command["seconds"] - 1e-6) * 60)
                self.page.evaluate(f"doctorTest.runFrames({frames})", timeout=60 + 10 * command["seconds"])
        elif kind in ("background", "foreground"):
            self.set_hidden(kind == "background")
        elif kind == "shot":
            self.screenshot(command["arg"])
        elif kind == "dump":
            self.page.evaluate("Module._doctor_dump()")
        elif kind == "expect-scene":
            actual = self.page.evaluate("doctorTest.scene()")
            if actual != command["arg"]:
                raise ScriptError(f"expected scene {command['arg']}, the running scene is {actual}")
        else:
            for phase, at in self.steps(command):
                self.touch(phase, at)
        self.check_page()
        if self.shots:
            self.screenshot(os.path.join(self.shots, f"{index + 1:04d}.png"))
        self.drain_trace()


def wait_until_playing(page, seen, seconds=60):
    """None once the game plays, else why not; `seen` gets the loading bar's widths."""
    deadline = time.time() + seconds
    while time.time() < deadline:
        # The page may still be the blank one it was opened on.
        state, width = page.evaluate(
            "(bar => [document.body && document.body.dataset.state || 'loading',"
            " bar ? parseFloat(bar.style.width) || 0 : 0])(document.getElementById('fill'))")
        if not seen or seen[-1] != width:
            seen.append(width)
        if state == "playing":
            return None
        if state == "failed":
            return page.evaluate("message.textContent")
        time.sleep(0.02)
    return f"still loading after {seconds} s"


def page_layout(page):
    return page.evaluate(
        "({ev: 'page', window: [innerWidth, innerHeight],"
        " canvas: [parseFloat(canvas.style.width), parseFloat(canvas.style.height)],"
        " frame: [canvas.width, canvas.height]})")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("site")
    parser.add_argument("--script", required=True)
    parser.add_argument("--trace", required=True, help="a file, or - for standard output")
    parser.add_argument("--size", default="576x1024")
    parser.add_argument("--shots")
    parser.add_argument("--mouse", action="store_true", help="the mouse instead of a finger")
    parser.add_argument("--resize", help="WxH: the window's size once the game plays")
    parser.add_argument("--download-rate", type=int, help="bytes per second")
    parser.add_argument("--density", type=float, default=1, help="device pixels a CSS pixel")
    args = parser.parse_args()
    try:
        width, height = (int(v) for v in args.size.split("x"))
        resize = [int(v) for v in args.resize.split("x")] if args.resize else None
        with open(args.script) as f:
            commands = parse_script(f.read(), args.script)
    except (ValueError, OSError) as e:
        print(f"play_script: {e}", file=sys.stderr)
        return 2
    except ScriptError as e:
        print(f"play_script: {e}", file=sys.stderr)
        return 1
    if args.shots:
        os.makedirs(args.shots, exist_ok=True)

    server = start_server(args.site)
    trace = sys.stdout if args.trace == "-" else open(args.trace, "w")
    with trace, Chromium(width, height, density=args.density) as browser:
        page = browser.open(f"http://127.0.0.1:{server.server_port}/", PAGE_HELPERS, args.download_rate)
        loading = []
        why = wait_until_playing(page, loading)
        if why:
            print(f"play_script: the game did not start: {why} {page.errors}", file=sys.stderr)
            return 3
        if args.download_rate:
            trace.write(json.dumps({"ev": "page", "loading": loading}, separators=(",", ":")) + "\n")
        trace.write(json.dumps(page_layout(page), separators=(",", ":")) + "\n")
        if resize:
            page.resize(*resize)
            page.evaluate("new Promise(done => requestAnimationFrame(() => done()))")
            trace.write(json.dumps(page_layout(page), separators=(",", ":")) + "\n")
        player = Player(page, trace, args.shots, args.mouse)
        player.drain_trace()
        page.evaluate("doctorTest.runFrames(1)")  # the desktop's scripts start after the first frame
        for index, command in enumerate(commands):
            try:
                player.run(command, index)
            except (ScriptError, ProtocolError) as e:
                player.drain_trace()
                print(f"play_script: {args.script}:{command['line']}: {e} ({command['text']})", file=sys.stderr)
                return 1
        player.drain_trace()
    server.shutdown()
    return 0


if __name__ == "__main__":
    sys.exit(main())
