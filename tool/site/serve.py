#!/usr/bin/env python3
"""The stand-in for the author's web site: the version text and the tutorial page.

Serves the files under www/ on 127.0.0.1 only. --version replaces the body of the version
text, so that the update prompt can be seen without editing files.
"""
import argparse
import functools
import http.server
import os
import sys

VERSION_PATH = "/soft/othost/othost.txt"


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    version_text = None

    def end_headers(self):
        # WinINet keeps a cache of its own; a stale version text would hide a changed answer.
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def do_GET(self):
        if self.version_text is not None and self.path.split("?")[0] == VERSION_PATH:
            body = self.version_text.encode("latin-1")
            self.send_response(200)
            self.send_header("Content-Type", "text/plain")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)
            return
        super().do_GET()

    def log_message(self, format, *args):
        sys.stderr.write("%s %s\n" % (self.log_date_time_string(), format % args))
        sys.stderr.flush()


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--port", type=int, default=47801)
    parser.add_argument("--version", help="answer the version text with this body instead")
    args = parser.parse_args()

    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "www")
    SiteHandler.version_text = args.version
    handler = functools.partial(SiteHandler, directory=root)
    with http.server.ThreadingHTTPServer(("127.0.0.1", args.port), handler) as server:
        print("serving %s on http://127.0.0.1:%d/" % (root, args.port), flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    main()
