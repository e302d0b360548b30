#!/usr/bin/env python3
"""Serves the browser build on this machine only, with the two headers that make the page
cross-origin isolated (so the threaded program can run).

    web/serve.py [--dir build-web] [--port 8080] [--no-isolation]
"""
import argparse
import functools
import http.server
import sys


class GameHandler(http.server.SimpleHTTPRequestHandler):
    isolated = True

    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".html": "text/html",
        ".webmanifest": "application/manifest+json",
    }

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
