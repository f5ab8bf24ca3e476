"""The browser version's icons, from the launcher icon's own drawing (the
doctor's head on the title's sky, `icons.py`): what a browser shows in its tab
and what a phone puts on its home screen when the page is installed.

- `icon-192.png`, `icon-512.png`: the launcher's flat picture on a rounded
  square, as the older Android launchers show it (the page's "any" icons);
- `icon-maskable-192.png`, `icon-maskable-512.png`: both layers whole and
  square, the drawing inside the middle circle a launcher's mask keeps (the
  foreground stays in the adaptive icon's 66 of 108, inside the 80% circle a
  maskable icon promises);
- `apple-touch-icon.png`: 180 px, square and opaque (that home screen rounds
  it itself and shows transparency black);
- `favicon.ico`: 16, 32 and 48 px.

    python3 -m art.web_icons ROOT     # these alone (tools/assets/generate makes them too)
"""
import os
import sys

from PIL import Image

from . import icons

SIZES = (192, 512)
APPLE_PX = 180
FAVICON_PX = (16, 32, 48)


def maskable(px):
    return Image.alpha_composite(icons.background(px), icons.foreground(px))


def generate(root):
    """Writes the page's icons into platform/web/icons; returns the files."""
    folder = os.path.join(root, "platform", "web", "icons")
    os.makedirs(folder, exist_ok=True)
    written = []

    def save(img, name, **options):
        path = os.path.join(folder, name)
        img.save(path, **options)
        written.append(path)

    for px in SIZES:
        save(icons.flat(px, rounded=True), "icon-%d.png" % px, optimize=True)
        save(maskable(px), "icon-maskable-%d.png" % px, optimize=True)
    save(icons.flat(APPLE_PX).convert("RGB"), "apple-touch-icon.png", optimize=True)
    largest = icons.flat(max(FAVICON_PX), rounded=True)
    save(largest, "favicon.ico", sizes=[(px, px) for px in FAVICON_PX])
    return written


if __name__ == "__main__":
    for path in generate(sys.argv[1]):
        print(path)
