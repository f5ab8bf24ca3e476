#!/usr/bin/env python3
"""Serves the browser version's folder on 127.0.0.1, for a browser on this
machine only, the way a static host should serve it:

- `.wasm` as application/wasm (the browser compiles it while it downloads),
  the manifest as application/manifest+json;
- the brotli (`.br`) or gzip (`.gz`) copy beside a file when the browser
  accepts it, with Content-Encoding and Vary: Accept-Encoding;
- files named by their content hash (doctor.1a2b3c4d5e6f.wasm) kept for a
  year, never asked again; everything else (the page, sw.js, the manifest,
  the icons) asked again every time, so a new build is seen at once.

    python3 tools/web/serve.py build/web/site [--port 8080]

Also used by the browser tests, which start it on a free port:

    server = start_server("build/web/site", port=0)
    url = f"http://127.0.0.1:{server.server_port}/"
"""
import argparse
import errno
import functools
import http.server
import os
import re
import sys
import threading

HASHED_NAME = re.compile(r"\.[0-9a-f]{12}\.[a-z]+$")
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


def accepted_encodings(header):
    """The content codings an Accept-Encoding header allows (q=0 refuses)."""
    accepted = set()
    for part in (header or "").split(","):
        name, _, params = part.strip().partition(";")
        q = re.search(r"q\s*=\s*([0-9.]+)", params)
        if name and not (q and float(q.group(1)) == 0):
            accepted.add(name.strip().lower())
    return accepted


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".data": "application/octet-stream",
        ".js": "text/javascript",
        ".html": "text/html; charset=utf-8",
        ".webmanifest": "application/manifest+json",
        ".ico": "image/x-icon",
    }

    def send_head(self):
        self.cache_control = "no-cache"
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        if not os.path.isfile(path):
            return super().send_head()  # a folder without a slash, or nothing: as the standard server answers
        self.cache_control = "public, max-age=31536000, immutable" if HASHED_NAME.search(path) else "no-cache"
        accepted = accepted_encodings(self.headers.get("Accept-Encoding"))
        for coding, suffix in ENCODINGS:
            if coding in accepted and os.path.isfile(path + suffix):
                return self.send_file(path + suffix, self.guess_type(path), coding)
        return self.send_file(path, self.guess_type(path), None)

    def send_file(self, path, content_type, coding):
        try:
            f = open(path, "rb")
        except OSError:
            self.send_error(404, "File not found")
            return None
        self.send_response(200)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(os.fstat(f.fileno()).st_size))
        if coding:
            self.send_header("Content-Encoding", coding)
        self.send_header("Vary", "Accept-Encoding")
        self.end_headers()
        return f

    def end_headers(self):
        self.send_header("Cache-Control", getattr(self, "cache_control", "no-cache"))
        super().end_headers()

    def log_message(self, fmt, *args):
        if self.server.verbose:
            super().log_message(fmt, *args)


class SiteServer(http.server.ThreadingHTTPServer):
    def handle_error(self, request, client_address):
        # A browser that stops a download (a page closed, a reload) is no error of the server's.
        if not isinstance(sys.exc_info()[1], ConnectionError):
            super().handle_error(request, client_address)


def start_server(site, port=0, verbose=False, handler=SiteHandler):
    server = SiteServer(("127.0.0.1", port), functools.partial(handler, directory=site))
    server.verbose = verbose
    server.daemon_threads = True
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("site")
    parser.add_argument("--port", type=int, default=8080)
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.site, "index.html")):
        print(f"serve.py: {args.site} holds no built site (no index.html); build it with tools/web/build.sh",
              file=sys.stderr)
        return 1
    try:
        server = start_server(args.site, args.port, verbose=True)
    except OSError as e:
        if e.errno == errno.EADDRINUSE:
            print(f"serve.py: port {args.port} is in use; stop what serves on it, or pick another with --port N",
                  file=sys.stderr)
        else:
            print(f"serve.py: cannot serve on port {args.port}: {e.strerror}", file=sys.stderr)
        return 1
    print(f"Serving {args.site} at http://127.0.0.1:{server.server_port}/ (Ctrl-C stops)", flush=True)
    try:
        threading.Event().wait()
    except KeyboardInterrupt:
        server.shutdown()
    return 0


if __name__ == "__main__":
    sys.exit(main())
