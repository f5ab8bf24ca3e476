#!/usr/bin/env python3
"""What makes the browser version an app, checked in headless Chromium with
real touches, one check a run:

    app_checks.py SITE CHECK

    installable   Chromium's own verdict on the manifest and the page, the name
                  everywhere a user sees it, the icons at their sizes
    failures      each way the game cannot start, served by the test server:
                  the page says so in words and its button tries again
    shape         the page takes every touch, and a phone held sideways gets
                  the picture asking to turn it
    serving       serve.py's types, encodings and cache lifetimes, a port in
                  use, build.sh's folder, no path of this machine in the site
    update        a new build on the host waits while the old one's page is
                  open (a reload included), takes over at the next launch,
                  and its cache then replaces the old one's whole

Exit 0 when every part holds, else 1 with what failed.
"""
import gzip
import http.client
import json
import os
import re
import shutil
import socket
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools", "web"))
sys.path.insert(0, HERE)
from chromium import Chromium  # noqa: E402
from serve import SiteHandler, start_server  # noqa: E402

NAME = "Little Doctor"
SKY = "rgba(127,214,255,1)"  # the title's sky, #7fd6ff


class CheckFailed(Exception):
    pass


def expect(condition, what):
    if not condition:
        raise CheckFailed(what)


def build_table(site):
    with open(os.path.join(site, "index.html")) as f:
        return json.loads(re.search(r"const BUILD = (\{.*?\});\n", f.read()).group(1))


class FaultyHandler(SiteHandler):
    """Serves the site with one file of the build missing or cut in half
    (`server.fault`: (name, "missing" | "cut") or None)."""

    def send_head(self):
        fault = self.server.fault
        if fault:
            name, kind = fault
            if self.path.split("?")[0] == "/" + self.server.urls[name]:
                if kind == "missing":
                    self.send_error(404, "File not found")
                    return None
                path = self.translate_path(self.path)
                with open(path, "rb") as f:
                    data = f.read()
                half = data[:len(data) // 2]
                self.send_response(200)
                self.send_header("Content-Type", self.guess_type(path))
                self.send_header("Content-Length", str(len(half)))
                self.cache_control = "no-store"
                self.end_headers()
                return _Bytes(half)
        return super().send_head()


class _Bytes:
    def __init__(self, data):
        self.data = data

    def read(self, *_):
        data, self.data = self.data, b""
        return data

    def close(self):
        pass


def faulty_server(site):
    server = start_server(site, handler=FaultyHandler)
    server.fault = None
    server.urls = {name: f["url"] for name, f in build_table(site)["files"].items()}
    return server


def wait_for(page, expression, seconds=60, what=None):
    deadline = time.time() + seconds
    while time.time() < deadline:
        value = page.evaluate(expression)
        if value:
            return value
        time.sleep(0.05)
    raise CheckFailed(f"{what or expression}: not within {seconds} s")


def page_state(page):
    return page.evaluate("document.body ? document.body.dataset.state || '' : ''")


def wait_for_state(page, seconds=60):
    return wait_for(page, "document.body && ['playing', 'failed'].includes(document.body.dataset.state) && "
                          "document.body.dataset.state", seconds, "the page playing or failed")


def tap_element(page, selector):
    box = page.evaluate(f"(b => [b.left + b.width / 2, b.top + b.height / 2])"
                        f"(document.querySelector('{selector}').getBoundingClientRect())")
    page.touch("touchStart", *box)
    page.touch("touchEnd")


# -- installable -------------------------------------------------------------

def check_installable(site):
    # The name outside the page: the Android launcher's label and the README.
    with open(os.path.join(ROOT, "platform", "android", "app", "src", "main", "res", "values", "strings.xml")) as f:
        label = re.search(r'<string name="app_name">([^<]*)</string>', f.read()).group(1)
    with open(os.path.join(ROOT, "README.md")) as f:
        heading = f.readline().strip()
    expect(label == NAME and heading == "# " + NAME, f"one name: Android label {label!r}, README {heading!r}")
    server = start_server(site)
    url = f"http://127.0.0.1:{server.server_port}/"
    with Chromium(288, 512) as browser:
        page = browser.open(url)
        expect(wait_for_state(page) == "playing", "the game did not start")
        wait_for(page, "navigator.serviceWorker.controller !== null", what="the service worker in control")
        manifest = page.send("Page.getAppManifest")
        expect(manifest["errors"] == [], f"manifest errors: {manifest['errors']}")
        errors = page.send("Page.getInstallabilityErrors")["installabilityErrors"]
        expect(errors == [], f"Chromium will not install the page: {errors}")
        m = manifest["manifest"]
        title = page.evaluate("document.title")
        short = json.loads(manifest["data"]).get("short_name")
        expect(m["name"] == NAME and short == NAME and title == NAME,
               f"one name: manifest {m['name']!r} / {short!r}, page {title!r}")
        expect(m["display"] in ("kFullscreen", "kStandalone"), f"display {m['display']}")
        expect(m["orientation"] == "PORTRAIT", f"orientation {m['orientation']}")
        expect(m["themeColor"] == SKY and m["backgroundColor"] == SKY,
               f"colours {m['themeColor']} {m['backgroundColor']}: the title's sky is {SKY}")
        expect(m["startUrl"] == url and m["scope"] == url, f"start {m['startUrl']}, scope {m['scope']}")
        with open(os.path.join(site, "manifest.webmanifest")) as f:
            declared = json.load(f)["icons"]
        purposes = {(i["sizes"], i.get("purpose", "any")) for i in declared}
        for size in ("192x192", "512x512"):
            for purpose in ("any", "maskable"):
                expect((size, purpose) in purposes, f"no {purpose} icon of {size}")
        # Every icon the page and the manifest name, at the size it claims.
        icons = [(i["src"], i["sizes"]) for i in declared]
        icons += [(page.evaluate("document.querySelector('link[rel=apple-touch-icon]').getAttribute('href')"),
                   "180x180"),
                  (page.evaluate("document.querySelector('link[rel=icon]').getAttribute('href')"), None)]
        for src, size in icons:
            got = page.evaluate(f"new Promise(done => {{ const i = new Image(); i.onload = () => "
                                f"done(i.naturalWidth + 'x' + i.naturalHeight); i.onerror = () => done(''); "
                                f"i.src = {json.dumps(src)}; }})")
            expect(got and (size is None or got == size), f"icon {src}: {got or 'does not load'}, claims {size}")
    # The verdict can fail: without its manifest the same page is refused.
    bare = tempfile.mkdtemp(prefix="doctor-site-")
    try:
        shutil.copytree(site, bare, dirs_exist_ok=True)
        for name in os.listdir(bare):
            if name.startswith("manifest.webmanifest"):
                os.remove(os.path.join(bare, name))
        server2 = start_server(bare)
        with Chromium(288, 512) as browser:
            page = browser.open(f"http://127.0.0.1:{server2.server_port}/")
            wait_for_state(page)
            errors = page.send("Page.getInstallabilityErrors")["installabilityErrors"]
            expect(errors, "without a manifest Chromium still found nothing to refuse: the check proves nothing")
        server2.shutdown()
    finally:
        shutil.rmtree(bare, ignore_errors=True)
    server.shutdown()


# -- failures ----------------------------------------------------------------

# Before the page's own scripts: a browser that has not the memory the
# program starts with (making the instance fails as Chromium's does when it
# cannot reserve the memory), and one that gives it no more than that (growing
# the heap throws, as it does in a browser short of memory).
NO_MEMORY_TO_START = """
(() => {
  const refuse = () => Promise.reject(new RangeError(
      "WebAssembly.instantiate(): Out of memory: Cannot allocate Wasm memory for new instance"));
  WebAssembly.instantiate = refuse;
  WebAssembly.instantiateStreaming = refuse;
})();
"""
NO_MORE_MEMORY = """
WebAssembly.Memory.prototype.grow = function(pages) {
  throw new RangeError("WebAssembly.Memory.grow(): Maximum memory size exceeded");
};
"""
# Once the game plays: it needs more memory than it has (a large picture, a
# busy level); the page's own allocator asks for it.
NEED_MORE_MEMORY = "Module._malloc(64 << 20), true"

FAULTS = [
    # (what is wrong, served fault, Chromium flags, before load, once playing, the page's word for it)
    ("doctor.data cut in half", ("doctor.data", "cut"), [], "", None, "damaged"),
    ("doctor.data missing", ("doctor.data", "missing"), [], "", None, "missing"),
    ("doctor-data.js missing", ("doctor-data.js", "missing"), [], "", None, "missing"),
    ("doctor.js missing", ("doctor.js", "missing"), [], "", None, "missing"),
    ("doctor.wasm missing", ("doctor.wasm", "missing"), [], "", None, "missing"),
    ("doctor.wasm cut in half", ("doctor.wasm", "cut"), [], "", None, "damaged"),
    ("no WebGL", None, ["--disable-webgl"], "", None, "webgl"),
    ("too little memory to start", None, [], NO_MEMORY_TO_START, None, "memory"),
    ("no more memory while playing", None, [], NO_MORE_MEMORY, NEED_MORE_MEMORY, "memory"),
]


def check_failures(site):
    server = faulty_server(site)
    url = f"http://127.0.0.1:{server.server_port}/"
    failed = []
    for what, fault, flags, before_load, once_playing, word in FAULTS:
        server.fault = fault
        try:
            with Chromium(288, 512, extra_flags=flags) as browser:
                page = browser.open(url, before_load)
                state = wait_for_state(page)
                if once_playing:
                    expect(state == "playing", f"{what}: the game did not start ({state})")
                    page.evaluate(once_playing)
                    state = wait_for(page, "document.body.dataset.state === 'failed' && 'failed'", 10,
                                     f"{what}: the page saying so")
                expect(state == "failed", f"{what}: the page says it is {state}")
                kind = page.evaluate("document.body.dataset.failure")
                expect(kind == word, f"{what}: the page's reason is {kind!r}, not {word!r}")
                text = page.evaluate("why.textContent")
                shown = page.evaluate("(e => e.offsetWidth > 0 && e.offsetHeight > 0)(document.getElementById('why'))")
                expect(shown and len(text.split()) >= 8, f"{what}: no plain sentence on show: {text!r}")
                expect(not re.search(r"wasm|abort|undefined|exception|[{}]", text, re.I),
                       f"{what}: words a parent does not read: {text!r}")
                expect(page.evaluate("getComputedStyle(canvas).visibility") == "hidden",
                       f"{what}: the canvas is still on show")
                button = page.evaluate("(b => b.offsetWidth > 0 && b.textContent)(document.getElementById('again'))")
                expect(button == "Try again", f"{what}: no try-again button ({button!r})")
                if fault:
                    # Mended on the host: the button brings the game.
                    server.fault = None
                    tap_element(page, "#again")
                    wait_for(page, "document.body && document.body.dataset.state === 'playing'",
                             what=f"{what}: the game after the try-again button")
        except CheckFailed as e:
            failed.append(str(e))
    server.shutdown()
    if failed:
        raise CheckFailed("\n".join(failed))


# -- shape -------------------------------------------------------------------

def check_shape(site):
    server = start_server(site)
    url = f"http://127.0.0.1:{server.server_port}/"
    with Chromium(390, 844) as browser:
        page = browser.open(url)
        expect(wait_for_state(page) == "playing", "the game did not start")
        for element in ("document.documentElement", "document.body"):
            style = page.evaluate(f"(s => [s.touchAction, s.overscrollBehaviorX, s.overscrollBehaviorY])"
                                  f"(getComputedStyle({element}))")
            expect(style == ["none", "none", "none"], f"{element}: touch-action, overscroll {style}")
        turn = "(e => getComputedStyle(e).display !== 'none' && e.offsetWidth >= innerWidth && " \
               "e.offsetHeight >= innerHeight)(document.getElementById('turn'))"
        expect(not page.evaluate(turn), "the turn picture over a phone held upright")

        # A drag that starts on the black bar below the game scrolls and zooms nothing.
        bar_y = page.evaluate("(b => (b.bottom + innerHeight) / 2)(canvas.getBoundingClientRect())")
        expect(page.evaluate(f"document.elementFromPoint(10, {bar_y}) === document.body"), "no bar below the game")
        page.touch("touchStart", 20, bar_y)
        for k in range(1, 11):
            page.touch("touchMove", 20, bar_y - 40 * k)
        page.touch("touchEnd")
        moved = page.evaluate("[scrollX, scrollY, visualViewport.scale, visualViewport.offsetTop]")
        expect(moved == [0, 0, 1, 0], f"a drag on the bar moved the page: {moved}")

        # The same phone held sideways (a phone's screen: touch, and mobile).
        for size, shown in (((844, 390), True), ((390, 844), False)):
            page.send("Emulation.setDeviceMetricsOverride",
                      {"width": size[0], "height": size[1], "deviceScaleFactor": 1, "mobile": True})
            wait_for(page, f"innerWidth === {size[0]}", 10)
            expect(page.evaluate(turn) == shown, f"{size}: the turn picture {'missing' if shown else 'on show'}")
    # A desktop window of the same shape, played with a mouse, gets no picture.
    with Chromium(844, 390, touch=False) as browser:
        page = browser.open(url)
        expect(wait_for_state(page) == "playing", "the game did not start (desktop)")
        expect(not page.evaluate(turn), "the turn picture over a landscape desktop window")
    server.shutdown()


# -- serving -----------------------------------------------------------------

def request(port, path, encoding=None):
    conn = http.client.HTTPConnection("127.0.0.1", port, timeout=30)
    conn.request("GET", path, headers={"Accept-Encoding": encoding} if encoding else {})
    response = conn.getresponse()
    body = response.read()
    conn.close()
    return response, body


def free_port_in_use():
    holder = socket.socket()
    holder.bind(("127.0.0.1", 0))
    holder.listen(1)
    return holder


def check_serving(site):
    table = build_table(site)
    server = start_server(site)
    port = server.server_port
    for name, file in table["files"].items():
        with open(os.path.join(site, file["url"]), "rb") as f:
            plain = f.read()
        response, body = request(port, "/" + file["url"])
        expect(response.status == 200 and body == plain and not response.getheader("Content-Encoding"),
               f"{name} without compression")
        cache = response.getheader("Cache-Control")
        expect("max-age=31536000" in cache and "immutable" in cache, f"{name}: Cache-Control {cache}")
        if name.endswith(".wasm"):
            expect(response.getheader("Content-Type") == "application/wasm", f"{name}: {response.getheader('Content-Type')}")
        response, body = request(port, "/" + file["url"], "gzip, deflate")
        expect(response.getheader("Content-Encoding") == "gzip" and gzip.decompress(body) == plain,
               f"{name}: no gzip when asked")
        expect(len(body) < len(plain), f"{name}: gzip no smaller")
        expect(response.getheader("Vary") == "Accept-Encoding", f"{name}: Vary {response.getheader('Vary')}")
        if shutil.which("brotli"):
            response, body = request(port, "/" + file["url"], "gzip, br")
            expect(response.getheader("Content-Encoding") == "br", f"{name}: no brotli when asked")
            out = subprocess.run(["brotli", "-d", "-c"], input=body, capture_output=True, check=True).stdout
            expect(out == plain, f"{name}: the brotli copy is not the file")
        response, _ = request(port, "/" + file["url"], "gzip;q=0, br;q=0")
        expect(not response.getheader("Content-Encoding"), f"{name}: compressed though refused")
    for path in ("/", "/index.html", "/sw.js", "/manifest.webmanifest"):
        response, _ = request(port, path, "gzip")
        expect(response.status == 200 and response.getheader("Cache-Control") == "no-cache",
               f"{path}: {response.status}, Cache-Control {response.getheader('Cache-Control')}")
    response, _ = request(port, "/manifest.webmanifest")
    expect(response.getheader("Content-Type") == "application/manifest+json", "the manifest's type")
    response, _ = request(port, "/no-such-file.js")
    expect(response.status == 404, f"a missing file: {response.status}")
    server.shutdown()

    # No path of the build machine in anything served.
    local = {ROOT.encode(), os.path.abspath(site).encode(), os.path.expanduser("~").encode() + b"/"}
    for folder, _, names in os.walk(site):
        for name in names:
            with open(os.path.join(folder, name), "rb") as f:
                data = f.read()
            for path in local:
                expect(path not in data, f"{name} holds {path.decode()}")

    # A port in use: one plain line, no traceback.
    holder = free_port_in_use()
    try:
        used = holder.getsockname()[1]
        r = subprocess.run([sys.executable, os.path.join(ROOT, "tools", "web", "serve.py"), site, "--port", str(used)],
                           capture_output=True, text=True, timeout=30)
        lines = r.stderr.strip().splitlines()
        expect(r.returncode == 1 and len(lines) == 1 and str(used) in lines[0] and "in use" in lines[0],
               f"a port in use: exit {r.returncode}, {r.stderr!r}")
    finally:
        holder.close()

    # build.sh makes its folder's parent, or says why it cannot.
    scratch = tempfile.mkdtemp(prefix="doctor-build-")
    try:
        blocker = os.path.join(scratch, "a-file")
        open(blocker, "w").close()
        r = subprocess.run([os.path.join(ROOT, "tools", "web", "build.sh"), os.path.join(blocker, "web")],
                           capture_output=True, text=True, timeout=60)
        expect(r.returncode == 1 and "is a file" in r.stderr and len(r.stderr.strip().splitlines()) == 1,
               f"build.sh into a file's folder: exit {r.returncode}, {r.stderr!r}")
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


# -- update ------------------------------------------------------------------

class SwitchingHandler(SiteHandler):
    """Serves whichever site `server.site` names at the moment."""

    def translate_path(self, path):
        self.directory = self.server.site
        return super().translate_path(path)


def page_build(page):
    return page.evaluate("BUILD.id")


def cached_builds(page):
    return sorted(page.evaluate("caches.keys()"))


def check_update(site):
    scratch = tempfile.mkdtemp(prefix="doctor-update-")
    try:
        # Another build: the same program with one more byte, laid out as the build lays it out.
        raw = os.path.join(scratch, "raw")
        shutil.copytree(os.path.join(os.path.dirname(os.path.abspath(site)), "web-raw"), raw)
        with open(os.path.join(raw, "doctor.js"), "a") as f:
            f.write("\n")
        newer = os.path.join(scratch, "site")
        subprocess.run([sys.executable, os.path.join(ROOT, "platform", "web", "make_site.py"), raw,
                        os.path.join(ROOT, "platform", "web"), newer], check=True, capture_output=True)
        old_id, new_id = build_table(site)["id"], build_table(newer)["id"]
        expect(old_id != new_id, "the changed program made the same build")

        server = start_server(site, handler=SwitchingHandler)
        server.site = site
        url = f"http://127.0.0.1:{server.server_port}/"
        with Chromium(288, 512) as browser:
            page = browser.open(url)
            expect(wait_for_state(page) == "playing", "the game did not start")
            wait_for(page, "navigator.serviceWorker.controller !== null", what="the service worker in control")
            server.site = newer
            # Reloaded, the page finds the new build's worker, which fills
            # its cache and waits: the page stays the old build's.
            page.evaluate("window.doctorBeforeReload = true")
            page.send("Page.reload")
            wait_for(page, "window.doctorBeforeReload !== true && document.body && "
                           "document.body.dataset.state === 'playing'", what="the reloaded page playing")
            wait_for(page, "navigator.serviceWorker.getRegistration().then(r => !!r.waiting)", 60,
                     "the new build's worker waiting")
            expect(page_build(page) == old_id, "a reload took the new build under the open page")
            expect(cached_builds(page) == sorted(["little-doctor-" + old_id, "little-doctor-" + new_id]),
                   f"caches while the new build waits: {cached_builds(page)}")
            # The next launch: the old build's page closed, the game opened again.
            browser.send("Target.closeTarget", {"targetId": page.target})
            deadline = time.time() + 60
            while True:
                page = browser.open(url)
                expect(wait_for_state(page) == "playing", "the game did not start at the next launch")
                if page_build(page) == new_id or time.time() > deadline:
                    break
                browser.send("Target.closeTarget", {"targetId": page.target})
                time.sleep(0.5)
            expect(page_build(page) == new_id, "the new build never took over")
            wait_for(page, f"caches.keys().then(k => k.length === 1 && k[0] === 'little-doctor-{new_id}')", 30,
                     "the old build's cache dropped")
            files = page.evaluate(f"caches.open('little-doctor-{new_id}').then(c => c.keys())"
                                  f".then(r => r.map(x => new URL(x.url).pathname.slice(1)))")
            wanted = {f["url"] for f in build_table(newer)["files"].values()}
            expect(wanted <= set(files), f"the new cache lacks {sorted(wanted - set(files))}")
        server.shutdown()
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


CHECKS = {"installable": check_installable, "failures": check_failures, "shape": check_shape,
          "serving": check_serving, "update": check_update}


def main():
    if len(sys.argv) != 3 or sys.argv[2] not in CHECKS:
        print(__doc__, file=sys.stderr)
        return 2
    try:
        CHECKS[sys.argv[2]](sys.argv[1])
    except CheckFailed as e:
        print(f"app_checks {sys.argv[2]}: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
