#!/usr/bin/env python3
"""Serves the browser build on this machine only, with the two headers that make the page
cross-origin isolated (so the threaded program can run), gzip-compressed for a browser that
accepts it.

    web/serve.py [--dir build-web] [--port 8080] [--no-isolation]
"""
import argparse
import functools
import gzip
import http.server
import os
import sys
import threading

# What compresses: the page, the programs and their workers. The compressed bytes are kept
# until the file changes (a rebuild).
COMPRESSED = (".html", ".js", ".wasm", ".json")
_cache = {}
_cache_lock = threading.Lock()


def compressed(path):
    st = os.stat(path)
    key = (path, st.st_mtime_ns, st.st_size)
    with _cache_lock:
        hit = _cache.get(path)
        if hit and hit[0] == key:
            return hit[1]
    with open(path, "rb") as f:
        data = gzip.compress(f.read(), compresslevel=9, mtime=0)
    with _cache_lock:
        _cache[path] = (key, data)
    return data


class GameHandler(http.server.SimpleHTTPRequestHandler):
    isolated = True

    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".html": "text/html",
        ".webmanifest": "application/manifest+json",
    }

    def send_head(self):
        path = self.translate_path(self.path)
        accepts = "gzip" in self.headers.get("Accept-Encoding", "")
        if (self.command in ("GET", "HEAD") and accepts and path.endswith(COMPRESSED)
                and os.path.isfile(path)):
            try:
                data = compressed(path)
            except OSError:
                return super().send_head()
            self.send_response(200)
            self.send_header("Content-Type", self.guess_type(path))
            self.send_header("Content-Encoding", "gzip")
            self.send_header("Content-Length", str(len(data)))
            self.send_header("Vary", "Accept-Encoding")
            self.end_headers()
            return _Bytes(data)
        return super().send_head()

    def end_headers(self):
        if self.isolated:
            self.send_header("Cross-Origin-Opener-Policy", "same-origin")
            self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        # A rebuilt program must not meet a cached page of the last build.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, format, *args):
        if not self.server.quiet:
            super().log_message(format, *args)


class _Bytes:
    """The compressed body, read as the base class reads a file."""

    def __init__(self, data):
        self.data = data
        self.sent = False

    def read(self, n=-1):
        if self.sent:
            return b""
        self.sent = True
        return self.data

    def close(self):
        pass


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--dir", default="build-web", help="folder to serve")
    parser.add_argument("--port", type=int, default=8080, help="0 picks a free port")
    parser.add_argument("--no-isolation", action="store_true",
                        help="leave the isolation headers out (the one-thread program runs)")
    parser.add_argument("--quiet", action="store_true", help="do not log each request")
    args = parser.parse_args()

    handler = type("Handler", (GameHandler,), {"isolated": not args.no_isolation})
    handler = functools.partial(handler, directory=args.dir)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), handler)
    server.quiet = args.quiet
    host, port = server.server_address[:2]
    # The test reads this line to learn the port.
    print(f"Serving {args.dir} on http://{host}:{port}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
