#!/usr/bin/env python3
"""Serves the browser version's folder on 127.0.0.1, for a browser on this
machine only.

    python3 tools/web/serve.py build/web/site [--port 8080]

Also used by the browser tests, which start it on a free port:

    server = start_server("build/web/site", port=0)
    url = f"http://127.0.0.1:{server.server_port}/"
"""
import argparse
import functools
import http.server
import threading


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".data": "application/octet-stream",
        ".js": "text/javascript",
        ".html": "text/html; charset=utf-8",
    }

    def end_headers(self):
        # A rebuilt game is always the one played.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, fmt, *args):
        if self.server.verbose:
            super().log_message(fmt, *args)


def start_server(site, port=0, verbose=False):
    handler = functools.partial(SiteHandler, directory=site)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
    server.verbose = verbose
    server.daemon_threads = True
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("site")
    parser.add_argument("--port", type=int, default=8080)
    args = parser.parse_args()
    server = start_server(args.site, args.port, verbose=True)
    print(f"Serving {args.site} at http://127.0.0.1:{server.server_port}/ (Ctrl-C stops)", flush=True)
    try:
        threading.Event().wait()
    except KeyboardInterrupt:
        server.shutdown()


if __name__ == "__main__":
    main()
