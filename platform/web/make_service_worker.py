#!/usr/bin/python3
"""Writes the web build's service worker (sw.js) and its registration script (offline.js) into
the build folder: the site's files (site-files.txt) under a build id hashed from their bytes.
With --list, prints the files a static server needs instead, one per line."""

import argparse
import fnmatch
import hashlib
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
WORKER, REGISTRATION = "sw.js", "offline.js"


def patterns():
    """The patterns of site-files.txt."""
    with open(os.path.join(HERE, "site-files.txt"), encoding="utf-8") as f:
        return [line.strip() for line in f if line.strip() and not line.startswith("#")]


def site_files(build):
    """The build folder's files that the patterns match, sorted, without the two written here;
    exits when a name without a wildcard is missing."""
    found = set()
    for pattern in patterns():
        folder, leaf = os.path.split(pattern)
        if not any(c in pattern for c in "*?["):
            if not os.path.isfile(os.path.join(build, pattern)):
                sys.exit("make_service_worker.py: %s is missing in %s" % (pattern, build))
            found.add(pattern)
            continue
        where = os.path.join(build, folder)
        if os.path.isdir(where):
            found.update(os.path.join(folder, name) for name in os.listdir(where)
                         if fnmatch.fnmatchcase(name, leaf) and os.path.isfile(os.path.join(where, name)))
    return sorted(found - {WORKER, REGISTRATION})


def digest(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def with_constants(source, constants):
    """The source with lines of constants put below its leading comment."""
    lines = source.splitlines(keepends=True)
    head = next((i for i, line in enumerate(lines) if not line.startswith("//")), len(lines))
    return "".join(lines[:head]) + constants + "".join(lines[head:])


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build", help="the web build folder")
    parser.add_argument("--list", action="store_true", help="print the site's files and write nothing")
    args = parser.parse_args()
    files = site_files(args.build)
    if args.list:
        print("\n".join(sorted(files + [WORKER, REGISTRATION])))
        return

    # The id covers every file's name and bytes and both scripts' sources.
    hashes = {name: digest(os.path.join(args.build, name)) for name in files}
    sources = {name: open(os.path.join(HERE, source), encoding="utf-8").read()
               for name, source in ((WORKER, "service-worker.js"), (REGISTRATION, "offline.js"))}
    build_id = hashlib.sha256(json.dumps([hashes, sources], sort_keys=True).encode()).hexdigest()[:16]

    registration = with_constants(sources[REGISTRATION], "window.pillarsBuild = %s;\n" % json.dumps(build_id))
    with open(os.path.join(args.build, REGISTRATION), "w", encoding="utf-8") as f:
        f.write(registration)
    hashes[REGISTRATION] = hashlib.sha256(registration.encode()).hexdigest()
    with open(os.path.join(args.build, WORKER), "w", encoding="utf-8") as f:
        f.write(with_constants(sources[WORKER], "'use strict';\nconst BUILD = %s;\nconst FILES = %s;\n" % (
            json.dumps(build_id), json.dumps(dict(sorted(hashes.items())), indent=1))))
    print("%s: build %s, %d files" % (os.path.join(args.build, WORKER), build_id, len(hashes)))


if __name__ == "__main__":
    main()
