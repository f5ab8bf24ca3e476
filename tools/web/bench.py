#!/usr/bin/env python3
"""The browser version's speed, each figure a ratio to a bare WebGL page
measured in the same headless Chromium run, rounds of the two taking turns
(who goes first alternates); the median of the rounds' ratios with the
lowest and highest. Chromium here draws WebGL on SwiftShader, in software:
only the ratios mean anything elsewhere.

    tools/web/bench.py build/web/site [--rounds 9] [--frames 120] [--warm-taps 200]

- first_frame_per_bare: from navigation to the end of the title's first
  drawn frame (its drawing finished: a pixel of it read back), a first
  visit each round (a profile of its own: no cache, no service worker),
  beside bare_first_frame.html fetching the title's pictures, decoding
  them, making them WebGL textures and drawing each once.
- frame_main_thread_per_bare: the main thread's time in an animation
  frame of level 7 being tapped (a tap every two frames on the wardrobe's
  buttons, after --warm-taps of them), beside bare_quads.html drawing the
  quads of one such frame of the game with WebGL alone.

Exit 0 with both ratios printed, 1 when either could not be measured.
"""
import argparse
import json
import os
import shutil
import statistics
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..", "..")
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(ROOT, "tests", "web"))
from chromium import Chromium  # noqa: E402
from play_script import PAGE_HELPERS, Player, ScriptError, wait_until_playing  # noqa: E402
from serve import start_server  # noqa: E402

# What the title draws in its first frame (HelloWorld.cpp, and the bubbles'
# texture in bg.plist), bottom to top.
TITLE_PICTURES = ["MainScreen_bg.png", "MainScreen_char.png", "MainScreen_char2.png", "particle_bubble.png",
                  "MainScreen_title.png", "MainScreen_play.png"]
WARDROBE_BUTTONS = ["dressButtonSprite", "pantsButtonSprite", "gogglesButtonSprite", "toyButtonSprite"]
TO_LEVEL_7 = "wait 0.2\ntap @playSprite\nwait 1.1\nexpect-scene LevelScreen\n" + \
             "tap @nextCardButton\nwait 0.5\n" * 6 + "tap @levelCard7\nwait 0.6\nexpect-scene LevelScreen7\n"

# In every page measured, before its own scripts: each animation frame
# callback that draws with WebGL is timed (doctorBench.frames, while
# doctorBench.timing), and the end of the first one, its drawing finished,
# is doctorBench.firstFrame (milliseconds from navigation).
FRAME_CLOCK = r"""
globalThis.doctorBench = { firstFrame: null, timing: false, frames: [], drew: null };
(() => {
  const bench = globalThis.doctorBench;
  for (const kind of [self.WebGLRenderingContext, self.WebGL2RenderingContext]) {
    if (!kind) continue;
    for (const name of ["drawArrays", "drawElements"]) {
      const draw = kind.prototype[name];
      kind.prototype[name] = function(...args) { bench.drew = this; return draw.apply(this, args); };
    }
  }
  const request = requestAnimationFrame.bind(globalThis);
  globalThis.requestAnimationFrame = callback => request(time => {
    bench.drew = null;
    const start = performance.now();
    try {
      callback(time);
    } finally {
      const end = performance.now(), gl = bench.drew;
      if (gl && bench.timing) bench.frames.push(end - start);
      if (gl && bench.firstFrame === null) {
        gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, new Uint8Array(4));
        bench.firstFrame = performance.now();
      }
    }
  });
})();
"""


def spread(ratios):
    return {"median": statistics.median(ratios), "lowest": min(ratios), "highest": max(ratios),
            "rounds": len(ratios)}


def alternate(rounds, game, bare):
    """Each round measures both sides, taking turns at going first: the
    rounds' game ÷ bare and each side's own figures."""
    ratios, games, bares = [], [], []
    for i in range(rounds):
        if i % 2 == 0:
            g, b = game(), bare()
        else:
            b, g = bare(), game()
        games.append(g)
        bares.append(b)
        ratios.append(g / b)
    return ratios, games, bares


def wait_for(page, expression, seconds=60):
    deadline = time.time() + seconds
    while time.time() < deadline:
        value = page.evaluate(expression)
        if value is not None and value is not False:
            return value
        time.sleep(0.01)
    raise ScriptError(f"no {expression} within {seconds} s")


def first_frame(browser, site_url, bare_url):
    def game():
        page = browser.open(site_url, FRAME_CLOCK, fresh=True)
        try:
            at = wait_for(page, "doctorBench.firstFrame")
            if page.evaluate("document.body.dataset.state") != "playing":
                raise ScriptError("the game drew before it played")
            return at
        finally:
            page.close()

    def bare():
        page = browser.open(bare_url + "?pictures=" + ",".join(TITLE_PICTURES), FRAME_CLOCK, fresh=True)
        try:
            return wait_for(page, "doctorBench.firstFrame")
        finally:
            page.close()

    return game, bare


class Wardrobe:
    """Level 7 in a driven page, tapped through the game's own script player."""

    def __init__(self, browser, site_url):
        self.page = browser.open(site_url, PAGE_HELPERS + FRAME_CLOCK)
        why = wait_until_playing(self.page, [])
        if why:
            raise ScriptError(f"the game did not start: {why}")
        self.player = Player(self.page, open(os.devnull, "w"), None, False)
        self.taps = 0

    def play(self, text):
        error = self.page.evaluate(f"doctorTest.load({json.dumps(text)}, 'bench')")
        if error:
            raise ScriptError(error)
        while self.player.play(self.page.evaluate("doctorTest.next()")):
            pass

    def tap(self, count):
        lines = []
        for _ in range(count):
            lines.append("tap @" + WARDROBE_BUTTONS[(self.taps * 7 + self.taps // 4) % 4])
            self.taps += 1
        self.play("\n".join(lines) + "\n")

    def start(self, warm_taps):
        self.page.evaluate("doctorTest.runFrames(1)")
        self.play(TO_LEVEL_7)
        self.tap(warm_taps)

    def frame_ms(self, frames):
        """Mean main-thread milliseconds of `frames` frames, a tap every two."""
        self.page.evaluate("doctorBench.frames = [], doctorBench.timing = true")
        self.tap(max(1, frames // 2))
        times = self.page.evaluate("doctorBench.timing = false, doctorBench.frames")
        return statistics.fmean(times)


def frame_time(browser, site_url, bare_url, frames, warm_taps):
    wardrobe = Wardrobe(browser, site_url)
    wardrobe.start(warm_taps)
    quads = wardrobe.page.evaluate("Module.ccall('doctor_frame_quads', 'string', [], [])")
    shape = json.loads(quads)
    # A profile of its own is a window of its own: the game's page stays on show.
    bare_page = browser.open(bare_url, FRAME_CLOCK, fresh=True)
    wait_for(bare_page, "typeof doctorBare === 'object'")
    bare_page.evaluate(f"doctorBare.load({quads})")

    def bare():
        bare_page.evaluate("doctorBench.frames = [], doctorBench.timing = true")
        bare_page.evaluate(f"doctorBare.draw({frames})")
        return statistics.fmean(bare_page.evaluate("doctorBench.timing = false, doctorBench.frames"))

    quad_count = sum(len(b["vertices"]) // 20 for b in shape["batches"])
    return (lambda: wardrobe.frame_ms(frames)), bare, {"draw_calls": len(shape["batches"]), "quads": quad_count}


def report(name, ratios, games, bares, unit, extra=""):
    s = spread(ratios)
    print(f"{name} {s['median']:.2f} ({s['lowest']:.2f}-{s['highest']:.2f}), {s['rounds']} rounds; "
          f"game {statistics.median(games):.{2 if unit == 'ms/frame' else 0}f} {unit}, "
          f"bare {statistics.median(bares):.{2 if unit == 'ms/frame' else 0}f} {unit} (medians){extra}")
    return s


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("site")
    parser.add_argument("--rounds", type=int, default=9)
    parser.add_argument("--frames", type=int, default=120, help="frames a side a round (level 7)")
    parser.add_argument("--warm-taps", type=int, default=200, help="taps on level 7 before it is measured")
    parser.add_argument("--json", help="also write the figures here")
    args = parser.parse_args()

    bare_site = tempfile.mkdtemp(prefix="doctor-bench-")
    figures = {}
    try:
        for name in ("bare_first_frame.html", "bare_quads.html", "bare_gl.js"):
            shutil.copy(os.path.join(HERE, "bench", name), bare_site)
        for name in TITLE_PICTURES:
            shutil.copy(os.path.join(ROOT, "Resources", name), bare_site)
        site, bare_server = start_server(args.site), start_server(bare_site)
        site_url = f"http://127.0.0.1:{site.server_port}/"
        bare_url = f"http://127.0.0.1:{bare_server.server_port}/"
        with Chromium(576, 1024) as browser:
            try:
                ratios, games, bares = alternate(args.rounds, *first_frame(browser, site_url,
                                                                           bare_url + "bare_first_frame.html"))
                figures["first_frame_per_bare"] = report("first_frame_per_bare", ratios, games, bares, "ms")
                game, bare, shape = frame_time(browser, site_url, bare_url + "bare_quads.html", args.frames,
                                               args.warm_taps)
                ratios, games, bares = alternate(args.rounds, game, bare)
                figures["frame_main_thread_per_bare"] = report(
                    "frame_main_thread_per_bare", ratios, games, bares, "ms/frame",
                    f"; {shape['quads']} quads in {shape['draw_calls']} draw calls")
                figures["frame_main_thread_per_bare"].update(shape)
            except ScriptError as e:
                print(f"bench: {e}", file=sys.stderr)
        site.shutdown()
        bare_server.shutdown()
    finally:
        shutil.rmtree(bare_site, ignore_errors=True)
    if args.json:
        with open(args.json, "w") as out:
            json.dump(figures, out, indent=1)
    return 0 if len(figures) == 2 else 1


if __name__ == "__main__":
    sys.exit(main())
