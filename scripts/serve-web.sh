#!/usr/bin/env bash
# Builds the browser version if needed and serves build-web/ on http://127.0.0.1:8080/pillars.html.
# Options: --port N (or $PORT; default 8080), --host ADDR (default 127.0.0.1: this machine only;
# 0.0.0.0 lets a phone on the same network in, without the offline cache, which browsers allow
# only on localhost or over HTTPS). Only the site's files are served, never a folder listing.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-web"
port="${PORT:-8080}"
host=127.0.0.1
while [ $# -gt 0 ]; do
  case "$1" in
    --port) port="$2"; shift 2 ;;
    --host) host="$2"; shift 2 ;;
    *) echo "serve-web.sh: unknown option $1 (use --port N, --host ADDR)" >&2; exit 2 ;;
  esac
done
bash "$root/scripts/build-web.sh" "$build" >/dev/null  # up to date in seconds when nothing changed
echo "Serving http://$host:$port/pillars.html (Ctrl-C stops)"
site="$(python3 "$root/platform/web/make_service_worker.py" --list "$build" | tr '\n' ' ')"
exec python3 - "$build" "$host" "$port" "$site" <<'PY'
import functools, http.server, sys, urllib.parse
folder, host, port, site = sys.argv[1], sys.argv[2], int(sys.argv[3]), set(sys.argv[4].split())

class Site(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm",
                      ".data": "application/octet-stream", ".webmanifest": "application/manifest+json"}

    def send_head(self):
        name = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path).lstrip("/")
        if name and name not in site:
            self.send_error(404)
            return None
        return super().send_head()

    def list_directory(self, path):
        if self.path in ("/", ""):
            self.send_response(302)
            self.send_header("Location", "/pillars.html")
            self.end_headers()
            return None
        self.send_error(404)

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

http.server.ThreadingHTTPServer((host, port), functools.partial(Site, directory=folder)).serve_forever()
PY
