#!/usr/bin/env python3
"""Lays out the browser version's site from the linked program and packed
Resources: every file the game loads named by its own content hash (so a
host may keep it for good), the page and the service worker given the build's
table of files, and gzip and brotli copies beside what compresses.

    make_site.py RAW PAGE_DIR SITE

RAW holds doctor.js, doctor.wasm, doctor-data.js and doctor.data as the
linker and the packager wrote them; PAGE_DIR is platform/web (the page, the
worker, the manifest and the icons). SITE is made anew.
"""
import gzip
import hashlib
import json
import os
import shutil
import subprocess
import sys

# What the page loads, under the names the program and the loader ask for.
HASHED = ("doctor.js", "doctor.wasm", "doctor-data.js", "doctor.data")
# Beside the page, under names that stay: the browser asks for them by name.
PLAIN = ("manifest.webmanifest", "icons/icon-192.png", "icons/icon-512.png", "icons/icon-maskable-192.png",
         "icons/icon-maskable-512.png", "icons/apple-touch-icon.png", "icons/favicon.ico")
COMPRESSED = (".js", ".wasm", ".data", ".html", ".webmanifest")
HASH_LENGTH = 12


def content_hash(data):
    return hashlib.sha256(data).hexdigest()[:HASH_LENGTH]


def hashed_name(name, digest):
    stem, dot, ext = name.rpartition(".")
    return f"{stem}.{digest}.{ext}"


def compress(path):
    with open(path, "rb") as f:
        data = f.read()
    # mtime 0: the same build gives the same bytes.
    with open(path + ".gz", "wb") as out:
        out.write(gzip.compress(data, 9, mtime=0))
    if shutil.which("brotli"):
        subprocess.run(["brotli", "-q", "11", "-f", "-o", path + ".br", path], check=True)


def main(raw, page_dir, site):
    if os.path.isdir(site):
        shutil.rmtree(site)
    os.makedirs(os.path.join(site, "icons"))
    files = {}
    for name in HASHED:
        with open(os.path.join(raw, name), "rb") as f:
            data = f.read()
        url = hashed_name(name, content_hash(data))
        with open(os.path.join(site, url), "wb") as out:
            out.write(data)
        files[name] = {"url": url, "size": len(data)}
    for name in PLAIN:
        shutil.copyfile(os.path.join(page_dir, name), os.path.join(site, name))
    # The build is its files: a new program, a new package or a new icon is a new build.
    build_id = content_hash("".join(files[n]["url"] for n in HASHED).encode() +
                            b"".join(open(os.path.join(site, n), "rb").read() for n in PLAIN))
    build = json.dumps({"id": build_id, "files": files, "extras": list(PLAIN)}, sort_keys=True)
    for template, target in (("index.html", "index.html"), ("service_worker.js", "sw.js")):
        with open(os.path.join(page_dir, template)) as f:
            text = f.read()
        if "@BUILD@" not in text:
            sys.exit(f"make_site: {template} has no @BUILD@ to fill in")
        with open(os.path.join(site, target), "w") as out:
            out.write(text.replace("@BUILD@", build))
    for folder, _, names in os.walk(site):
        for name in names:
            if name.endswith(COMPRESSED):
                compress(os.path.join(folder, name))
    print(f"site {site}: build {build_id}")


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])
