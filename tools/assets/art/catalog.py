"""The list of every picture: name, pixel size, why the size matters, painter.

Painters register themselves with @image; the generator walks the list in
order. A painter gets a Canvas of the registered size.
"""
from collections import OrderedDict

IMAGES = OrderedDict()       # name -> (w, h, why, painter)


def image(name, w, h, why=""):
    def register(fn):
        if name in IMAGES:
            raise ValueError("image registered twice: " + name)
        IMAGES[name] = (w, h, why, fn)
        return fn
    return register


def add(name, w, h, painter, why=""):
    """Register a painter made in a loop (numbered series)."""
    image(name, w, h, why)(painter)


def design(y):
    """Design y (origin bottom-left, 1024 high) to image y of a full-screen picture."""
    return 1024 - y
