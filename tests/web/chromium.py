"""Headless Chromium driven over the DevTools protocol, on a pipe.

    with Chromium(width=576, height=1024) as browser:
        page = browser.open("http://127.0.0.1:8080/")
        page.evaluate("document.title")
        page.touch("touchStart", 100, 200)
        png = page.screenshot()

The browser is Debian's chromium, headless, drawing WebGL through its
software GPU (SwiftShader), with a fresh profile that is removed afterwards,
and nothing of its own on the network (no updates, sync or metrics).
"""
import base64
import json
import os
import shutil
import subprocess
import tempfile
import threading


class ProtocolError(RuntimeError):
    pass


class Chromium:
    def __init__(self, width=576, height=1024, binary="chromium", fast_frames=True, density=1, extra_flags=(),
                 touch=True):
        self.width, self.height, self.binary, self.density = width, height, binary, density
        self.fast_frames = fast_frames
        self.extra_flags = list(extra_flags)
        self.touch = touch  # a touch screen (pages get touch events and a coarse pointer)
        self._next_id = 0
        self._pending = {}
        self._lock = threading.Lock()
        self._listeners = []

    def __enter__(self):
        self.profile = tempfile.mkdtemp(prefix="doctor-chromium-")
        to_browser_r, self._to_browser = os.pipe()
        self._from_browser, from_browser_w = os.pipe()
        flags = [
            "--headless", "--remote-debugging-pipe", f"--user-data-dir={self.profile}",
            "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
            f"--window-size={self.width},{self.height}", f"--force-device-scale-factor={self.density}",
            "--no-first-run", "--no-default-browser-check", "--disable-background-networking",
            "--disable-component-update", "--disable-sync", "--disable-default-apps", "--disable-extensions",
            "--disable-domain-reliability", "--disable-client-side-phishing-detection",
            "--metrics-recording-only", "--no-pings", "--password-store=basic", "--use-mock-keychain",
            # A page that is not looked at still runs at full speed (it is
            # hidden on purpose by the tests, which then expect no frames).
            "--disable-background-timer-throttling", "--disable-renderer-backgrounding",
            "--autoplay-policy=document-user-activation-required", "--mute-audio",
        ]
        if self.fast_frames:
            # Frames as fast as the software GPU draws them: a page under test
            # runs fixed 1/60 s frames, so this only shortens the run. (A page
            # that draws without pause this way starves screenshots.)
            flags += ["--disable-frame-rate-limit", "--disable-gpu-vsync"]
        flags += self.extra_flags + os.environ.get("DOCTOR_CHROMIUM_FLAGS", "").split()
        if os.geteuid() == 0:
            flags.append("--no-sandbox")  # the sandbox refuses to run as root
        # The protocol pipe is the browser's file descriptors 3 (in) and 4 (out).
        self.log = tempfile.NamedTemporaryFile("w", prefix="doctor-chromium-", suffix=".log", delete=False)
        self.proc = subprocess.Popen(
            ["bash", "-c", f'exec "$0" "$@" 3<&{to_browser_r} 4>&{from_browser_w}', self.binary, *flags,
             "about:blank"],
            pass_fds=(to_browser_r, from_browser_w), stdin=subprocess.DEVNULL, stdout=self.log,
            stderr=subprocess.STDOUT)
        os.close(to_browser_r)
        os.close(from_browser_w)
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()
        return self

    def __exit__(self, *exc):
        try:
            self.send("Browser.close", timeout=5)
        except Exception:
            pass
        try:
            self.proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
        os.close(self._to_browser)
        self.log.close()
        shutil.rmtree(self.profile, ignore_errors=True)
        os.remove(self.log.name)

    def _read(self):
        buffer = b""
        while True:
            chunk = os.read(self._from_browser, 1 << 16)
            if not chunk:
                break
            buffer += chunk
            while b"\0" in buffer:
                raw, buffer = buffer.split(b"\0", 1)
                message = json.loads(raw)
                if "id" in message:
                    with self._lock:
                        waiter = self._pending.pop(message["id"], None)
                    if waiter:
                        waiter[1].append(message)
                        waiter[0].set()
                else:
                    for listener in list(self._listeners):
                        listener(message)
        with self._lock:
            for event, box in self._pending.values():
                box.append({"error": {"message": "the browser closed"}})
                event.set()
            self._pending.clear()

    def listen(self, callback):
        self._listeners.append(callback)

    def send(self, method, params=None, session=None, timeout=60):
        with self._lock:
            self._next_id += 1
            ident = self._next_id
            done, box = threading.Event(), []
            self._pending[ident] = (done, box)
        message = {"id": ident, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = session
        os.write(self._to_browser, json.dumps(message).encode() + b"\0")
        if not done.wait(timeout):
            raise ProtocolError(f"{method}: no answer in {timeout} s")
        reply = box[0]
        if "error" in reply:
            raise ProtocolError(f"{method}: {reply['error'].get('message')}")
        return reply.get("result", {})

    def open(self, url, before_load="", download_rate=None, fresh=False):
        """A new page on `url`; `before_load` runs in it before any of its
        scripts; `download_rate` (bytes per second) slows its downloads;
        `fresh`: in a profile of its own, as on a first visit (no cache, no
        service worker), gone when the page is closed."""
        context = self.send("Target.createBrowserContext")["browserContextId"] if fresh else None
        target = self.send("Target.createTarget", {"url": "about:blank",
                                                   **({"browserContextId": context} if context else {})})["targetId"]
        session = self.send("Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"]
        page = Page(self, session, target, context)
        page.send("Page.enable")
        page.send("Runtime.enable")
        if self.touch:
            page.send("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 1})
        page.send("Emulation.setDeviceMetricsOverride",
                  {"width": self.width, "height": self.height, "deviceScaleFactor": self.density, "mobile": False})
        if before_load:
            page.send("Page.addScriptToEvaluateOnNewDocument", {"source": before_load})
        if download_rate:
            page.send("Network.enable")
            page.send("Network.emulateNetworkConditions", {"offline": False, "latency": 20,
                                                           "downloadThroughput": download_rate,
                                                           "uploadThroughput": -1})
        page.send("Page.navigate", {"url": url})
        return page


class Page:
    def __init__(self, browser, session, target, context=None):
        self.browser, self.session, self.target, self.context = browser, session, target, context
        self.console = []
        self.errors = []
        browser.listen(self._event)

    def _event(self, message):
        if message.get("sessionId") != self.session:
            return
        method, params = message.get("method"), message.get("params", {})
        if method == "Runtime.consoleAPICalled":
            self.console.append(" ".join(str(a.get("value", a.get("description", ""))) for a in params["args"]))
        elif method == "Runtime.exceptionThrown":
            details = params["exceptionDetails"]
            self.errors.append(details.get("exception", {}).get("description") or details.get("text"))

    def send(self, method, params=None, timeout=60):
        return self.browser.send(method, params, self.session, timeout)

    def close(self):
        """The page closed, and its own profile dropped."""
        self.browser.send("Target.closeTarget", {"targetId": self.target})
        if self.context:
            self.browser.send("Target.disposeBrowserContext", {"browserContextId": self.context})

    def evaluate(self, expression, timeout=60):
        """The value of a JavaScript expression; a promise is waited for."""
        reply = self.send("Runtime.evaluate", {"expression": expression, "awaitPromise": True,
                                               "returnByValue": True}, timeout=timeout)
        if "exceptionDetails" in reply:
            details = reply["exceptionDetails"]
            raise ProtocolError(details.get("exception", {}).get("description") or details.get("text"))
        return reply["result"].get("value")

    def touch(self, kind, x=None, y=None):
        """A real touch event: touchStart, touchMove, touchEnd or touchCancel at page pixels."""
        points = [] if kind in ("touchEnd", "touchCancel") else [{"x": x, "y": y, "id": 1}]
        self.send("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})

    def mouse(self, kind, x, y, held=False):
        """mousePressed, mouseReleased, or mouseMoved (with the left button held or not)."""
        pressed = kind == "mousePressed" or (kind == "mouseMoved" and held)
        params = {"type": kind, "x": x, "y": y, "button": "left" if kind != "mouseMoved" or held else "none",
                  "buttons": 1 if pressed else 0}
        if kind != "mouseMoved":
            params["clickCount"] = 1
        self.send("Input.dispatchMouseEvent", params)

    def resize(self, width, height):
        """The window takes a new size (the page gets a resize event)."""
        self.send("Emulation.setDeviceMetricsOverride",
                  {"width": width, "height": height, "deviceScaleFactor": self.browser.density, "mobile": False})

    def screenshot(self, clip=None):
        params = {"format": "png"}
        if clip:
            params["clip"] = {**clip, "scale": 1}
        return base64.b64decode(self.send("Page.captureScreenshot", params)["data"])

    def set_hidden(self, hidden):
        """The page goes to the background (hidden) or comes back, as when the tab is switched."""
        window = self.browser.send("Browser.getWindowForTarget", {"targetId": self.target})["windowId"]
        state = "minimized" if hidden else "normal"
        self.browser.send("Browser.setWindowBounds", {"windowId": window, "bounds": {"windowState": state}})
