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
    --offline             load the game once, then go offline (the test
                          server stopped too) and reload: the script plays on
                          what the service worker kept
    --context LINE:MODE   after the command of LINE: `lose` the WebGL context
                          (no frame may run while it is away, granted or not)
                          and restore it, or `keep` it; either way one frame
                          then runs and the canvas is saved to --context-shot
    --fullscreen MODE     the browser grants (`allow`) or refuses (`refuse`,
                          as without this option) full screen and the
                          portrait lock; the page's asks are written as
                          {"ev":"page","fullscreen":[...]}

The script is the game's to read and to play: the page parses it with the
desktop's parser and answers with each step in turn (page_script.h): a touch
at a point on the canvas, the frames of a wait, the page to hide or show, a
screenshot to save. This driver sends each touch as a real one, lets one
frame take it, and grants the frames of each wait. `background` hides the
page (its window is minimised) and `foreground` shows it again; no frames
run in between, so a wait there is real time.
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
  // Runs the script in the game, which answers with its steps.
  load(text, file) { return Module.ccall("doctor_script_load", "string", ["string", "string"], [text, file]); },
  // The script's next step; a touch at page pixels.
  next() {
    const step = JSON.parse(Module.ccall("doctor_script_next", "string", [], []));
    if (step.ev === "touch") {
      const box = document.getElementById("canvas").getBoundingClientRect();
      step.x += box.left;
      step.y += box.top;
    }
    return step;
  },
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
};
for (const type of ["touchstart", "touchmove", "touchend", "touchcancel", "mousedown", "mousemove", "mouseup"]) {
  addEventListener(type, () => { doctorTest.inputs++; }, { capture: true });
}
doctorTest.context = [];
for (const type of ["webglcontextlost", "webglcontextrestored"]) {
  addEventListener(type, () => { doctorTest.context.push(type); }, { capture: true });
}
"""

# The page's asks for full screen and the portrait lock, with the number of
# input events it had seen when it asked; REFUSE: the browser says no.
FULLSCREEN_SPY = r"""
doctorTest.fullscreen = [];
(() => {
  const request = Element.prototype.requestFullscreen;
  Element.prototype.requestFullscreen = function(options) {
    doctorTest.fullscreen.push("request after " + doctorTest.inputs + " inputs");
    if (REFUSE) return Promise.reject(new TypeError("Permissions check failed"));
    return request.call(this, options);
  };
  const lock = ScreenOrientation.prototype.lock;
  ScreenOrientation.prototype.lock = function(orientation) {
    doctorTest.fullscreen.push("lock " + orientation);
    if (REFUSE) return Promise.reject(new DOMException("screen.orientation.lock() is not available", "NotSupportedError"));
    return lock.call(this, orientation);
  };
})();
"""


class ScriptError(Exception):
    pass


class Player:
    def __init__(self, page, trace, shots, use_mouse, context=None, context_shot=None):
        self.page, self.trace, self.shots, self.use_mouse = page, trace, shots, use_mouse
        self.context, self.context_shot = context, context_shot  # (line, "lose" | "keep")
        self.last = None          # the finger's last page point
        self.hidden = False
        self.sent = 0             # input events sent to the page
        self.down = False         # a finger is on the page
        self.audio = None         # the page's audio state last written
        self.commands = 0         # commands played to their end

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
            raise ScriptError("the page stopped the game: " + self.page.evaluate("why.textContent"))
        if self.page.errors:
            raise ScriptError("the page threw: " + self.page.errors[0])

    def touch(self, phase, x, y):
        """One touch event, then the one frame that takes it."""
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

    def write(self, event):
        self.trace.write(json.dumps(event, separators=(",", ":")) + "\n")

    def context_round(self, lose):
        """The WebGL context lost and restored (or kept), then one frame and a shot."""
        if lose:
            self.page.evaluate("doctorTest.lose = Module.ctx.getExtension('WEBGL_lose_context'), true")
            self.page.evaluate("doctorTest.lose.loseContext()")
            self.wait_for_context("webglcontextlost")
            frames = self.page.evaluate("doctorTest.frames()")
            # Frames granted while the GPU is away are neither run nor spent,
            # and the page stays free: ten short timers in a row keep time.
            self.page.evaluate("Module._doctor_allow_frames(30)")
            started = time.time()
            self.page.evaluate("new Promise(done => { let n = 0; const t = () => ++n === 10 ? done() : "
                               "setTimeout(t, 50); t(); })")
            timers = time.time() - started
            ran = self.page.evaluate("doctorTest.frames()") - frames
            self.page.evaluate("Module._doctor_allow_frames(0)")
            if ran:
                raise ScriptError(f"{ran} frames ran while the WebGL context was lost")
            self.check_page()
            self.page.evaluate("doctorTest.lose.restoreContext()")
            self.wait_for_context("webglcontextrestored")
            self.write({"ev": "page", "context": "lost and restored", "timers_seconds": round(timers, 2)})
        self.page.evaluate("doctorTest.runFrames(1)")
        self.check_page()
        if self.context_shot:
            self.screenshot(self.context_shot)

    def wait_for_context(self, event):
        deadline = time.time() + 10
        while event not in self.page.evaluate("doctorTest.context"):
            if time.time() > deadline:
                raise ScriptError(f"no {event} event")
            time.sleep(0.02)

    def play(self, step):
        """Does what the game's script asks next; False once it is over."""
        kind = step["ev"]
        if kind == "done":
            return False
        if kind == "error":
            raise ScriptError(step["why"])
        if kind == "touch":
            self.touch(step["phase"], step["x"], step["y"])
        elif kind == "wait":
            if self.hidden:
                time.sleep(step["seconds"])  # no frames run while the page is hidden
            else:
                self.page.evaluate(f"doctorTest.runFrames({step['frames']})", timeout=60 + 10 * step["seconds"])
        elif kind in ("background", "foreground"):
            self.set_hidden(kind == "background")
        elif kind == "shot":
            self.screenshot(step["file"])
        elif kind == "end":
            self.check_page()
            if self.context and step.get("line") == self.context[0]:
                self.context_round(self.context[1] == "lose")
            self.commands += 1
            if self.shots:
                self.screenshot(os.path.join(self.shots, f"{self.commands:04d}.png"))
            self.drain_trace()
        return True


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
            return page.evaluate("why.textContent")
        time.sleep(0.02)
    return f"still loading after {seconds} s"


def go_offline_and_reload(page, server, trace):
    """None once the game plays again from what the service worker kept, else why not."""
    deadline = time.time() + 60
    while not page.evaluate("!!navigator.serviceWorker.controller"):
        if time.time() > deadline:
            return "no service worker took the page within 60 s"
        time.sleep(0.05)
    page.send("Network.enable")
    page.send("Network.emulateNetworkConditions", {"offline": True, "latency": 0, "downloadThroughput": -1,
                                                   "uploadThroughput": -1})
    server.shutdown()
    server.server_close()
    page.evaluate("window.doctorBeforeReload = true")
    page.send("Page.reload", {"ignoreCache": False})
    while page.evaluate("window.doctorBeforeReload === true"):
        if time.time() > deadline:
            return "the page did not reload"
        time.sleep(0.02)
    why = wait_until_playing(page, [])
    if not why:
        trace.write(json.dumps({"ev": "page", "offline": page.evaluate("!navigator.onLine"),
                                "controlled": page.evaluate("!!navigator.serviceWorker.controller")},
                               separators=(",", ":")) + "\n")
    return why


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
    parser.add_argument("--offline", action="store_true")
    parser.add_argument("--context", help="LINE:lose or LINE:keep")
    parser.add_argument("--context-shot")
    parser.add_argument("--fullscreen", choices=("allow", "refuse"))
    args = parser.parse_args()
    try:
        width, height = (int(v) for v in args.size.split("x"))
        resize = [int(v) for v in args.resize.split("x")] if args.resize else None
        context = None
        if args.context:
            line, mode = args.context.split(":")
            if mode not in ("lose", "keep"):
                raise ValueError(f"--context {args.context}: lose or keep")
            context = (int(line), mode)
        with open(args.script) as f:
            text = f.read()
    except (ValueError, OSError) as e:
        print(f"play_script: {e}", file=sys.stderr)
        return 2
    if args.shots:
        os.makedirs(args.shots, exist_ok=True)

    server = start_server(args.site)
    trace = sys.stdout if args.trace == "-" else open(args.trace, "w")
    with trace, Chromium(width, height, density=args.density) as browser:
        # Headless Chromium grants full screen, and a window in full screen
        # cannot be minimised (`background`): unless asked, it refuses.
        helpers = PAGE_HELPERS + FULLSCREEN_SPY.replace("REFUSE", "false" if args.fullscreen == "allow" else "true")
        page = browser.open(f"http://127.0.0.1:{server.server_port}/", helpers, args.download_rate)
        loading = []
        why = wait_until_playing(page, loading)
        if not why and args.offline:
            why = go_offline_and_reload(page, server, trace)
            loading = []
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
        player = Player(page, trace, args.shots, args.mouse, context, args.context_shot)
        player.drain_trace()
        error = page.evaluate(f"doctorTest.load({json.dumps(text)}, {json.dumps(args.script)})")
        if error:
            print(f"play_script: {error}", file=sys.stderr)
            return 1
        page.evaluate("doctorTest.runFrames(1)")  # the desktop's scripts start after the first frame
        step = {}
        try:
            while player.play(step := page.evaluate("doctorTest.next()")):
                pass
        except (ScriptError, ProtocolError) as e:
            player.drain_trace()
            # The game's own errors name the file and the line already.
            if step.get("ev") != "error":
                e = f"{args.script}:{step.get('line')}: {e} ({step.get('text')})"
            print(f"play_script: {e}", file=sys.stderr)
            return 1
        player.drain_trace()
        if args.fullscreen:
            trace.write(json.dumps({"ev": "page", "fullscreen": page.evaluate("doctorTest.fullscreen")},
                                   separators=(",", ":")) + "\n")
    server.shutdown()
    return 0


if __name__ == "__main__":
    sys.exit(main())
