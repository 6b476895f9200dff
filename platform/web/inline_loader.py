#!/usr/bin/python3
"""The page's build steps. `inline_loader.py SHELL LOADER OUT` writes the shell with the loader
script in place of its <!-- LOADER --> line. `inline_loader.py --sizes PAGE` writes the sizes
of the page's downloads (in its folder) into the loader's /*sizes*/{...}/*end*/ slot."""

import json
import pathlib
import re
import sys

LOADER = pathlib.Path(__file__).with_name("loader.js")


def downloads():
    """The program, its first data package, and each later package the loader names in LATER."""
    later = re.search(r"var LATER = \[([^\]]*)\]", LOADER.read_text(encoding="utf-8"))
    if not later:
        sys.exit(f"{LOADER}: no LATER list")
    names = re.findall(r"'([a-z]+)'", later.group(1))
    return ["pillars.js", "pillars.wasm", "pillars.data"] + [f"pillars-{n}{ext}" for n in names for ext in (".data", ".js")]


def main():
    if sys.argv[1] == "--sizes":
        page = pathlib.Path(sys.argv[2])
        sizes = {name: (page.parent / name).stat().st_size for name in downloads()}
        text = page.read_text(encoding="utf-8")
        text, count = re.subn(r"/\*sizes\*/.*?/\*end\*/", lambda _: "/*sizes*/" + json.dumps(sizes) + "/*end*/", text)
        if count != 1:
            sys.exit(f"{page}: no place for the download sizes")
        page.write_text(text, encoding="utf-8")
        return
    shell, loader, out = (pathlib.Path(a) for a in sys.argv[1:4])
    text = shell.read_text(encoding="utf-8")
    if "<!-- LOADER -->" not in text:
        sys.exit(f"{shell}: no <!-- LOADER --> line")
    script = "<script>\n" + loader.read_text(encoding="utf-8") + "</script>"
    result = text.replace("<!-- LOADER -->", script)
    if not out.exists() or out.read_text(encoding="utf-8") != result:
        out.write_text(result, encoding="utf-8")


if __name__ == "__main__":
    main()
