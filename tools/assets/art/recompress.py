"""Lossless recompression of the generated PNGs, checked pixel for pixel.

optipng tries its filters and zlib settings and the smaller colour types a
picture allows (a palette, no alpha channel where every pixel is opaque);
the game's decoder turns every one of them into the same RGBA. Each file is
decoded again afterwards and must give the very pixels it was drawn with,
the colour of clear pixels included.
"""
import os
import subprocess
from concurrent.futures import ThreadPoolExecutor

from PIL import Image

OPTIPNG = ("optipng", "-quiet", "-o2", "-strip", "all")


def rgba(image):
    return image.size, image.convert("RGBA").tobytes()


def recompress(paths, drawn):
    """Recompresses the PNG files `paths`; `drawn` maps each path to the
    picture it was saved from. Raises if a file's pixels changed."""
    paths = sorted(paths)
    workers = os.cpu_count() or 1
    batches = [paths[i::workers] for i in range(workers) if paths[i::workers]]
    with ThreadPoolExecutor(workers) as pool:
        list(pool.map(lambda batch: subprocess.run(OPTIPNG + tuple(batch), check=True), batches))
    for path in paths:
        with Image.open(path) as written:
            if rgba(written) != rgba(drawn[path]):
                raise ValueError("recompression changed the pixels of " + path)
