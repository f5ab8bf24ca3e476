"""The app's launcher icon and its store icon, from the game's own art: the
doctor's head (the doctor of the title and the level select) on the title's
sky. Android gets an adaptive icon (a background and a foreground layer of
108 dp, of which a 66 dp circle always shows) for 8.0 and later, and the two
layers laid together, on a rounded square, for older systems; the store gets
one 512 px square.
"""
import os

from PIL import Image, ImageDraw

from .canvas import Canvas, rgb
from .people import head
from .screens import sky

DENSITIES = (("mdpi", 1), ("hdpi", 1.5), ("xhdpi", 2), ("xxhdpi", 3), ("xxxhdpi", 4))
LAYER_DP = 108
LEGACY_DP = 48
STORE_PX = 512
RED = rgb("#ff5a5f")
MIRROR = rgb("#d8e6f2")
ADAPTIVE_XML = """<?xml version="1.0" encoding="utf-8"?>
<!-- Made by tools/assets/generate: the layers are pictures of the game's art. -->
<adaptive-icon xmlns:android="http://schemas.android.com/apk/res/android">
    <background android:drawable="@mipmap/ic_launcher_background" />
    <foreground android:drawable="@mipmap/ic_launcher_foreground" />
</adaptive-icon>
"""


def background(px):
    c = Canvas(px, px)
    sky(c, rgb("#7fd6ff"), rgb("#d8f5ff"), bubbles=False)
    s = px / LAYER_DP
    for k, (x, y, r) in enumerate(((20, 26, 9), (88, 80, 11), (84, 22, 6), (24, 86, 7))):
        c.circle(x * s, y * s, r * s, (1, 1, 1), line=None, alpha=0.35 if k % 2 else 0.25)
    return c.image()


def foreground(px):
    """The doctor's head, head mirror and a red cross, inside the 66 dp circle."""
    c = Canvas(px, px)
    s = px / LAYER_DP
    x, y, r = 54 * s, 58 * s, 22 * s
    head(c, x, y, r, "smile", hair=rgb("#3b2a22"))
    c.circle(x - 0.38 * r, y - 0.8 * r, 0.26 * r, MIRROR, lw=0.05 * r)
    c.circle(x - 0.38 * r, y - 0.8 * r, 0.09 * r, (1, 1, 1), lw=0.03 * r)
    # the clinic's cross on a white badge, low right
    bx, by, br = x + 0.78 * r, y + 0.6 * r, 0.34 * r
    c.circle(bx, by, br, (1, 1, 1), lw=0.05 * r)
    c.rrect(bx - 0.09 * r, by - 0.24 * r, 0.18 * r, 0.48 * r, 0.03 * r, RED, line=None)
    c.rrect(bx - 0.24 * r, by - 0.09 * r, 0.48 * r, 0.18 * r, 0.03 * r, RED, line=None)
    return c.image()


def flat(px, rounded=False):
    """The layers laid together, cut to their middle 72 dp (what a launcher's
    mask shows of them), `px` pixels square; `rounded` for older launchers,
    which show the picture as it is."""
    big = round(px * LAYER_DP / 72)
    off = (big - px) // 2
    img = Image.alpha_composite(background(big), foreground(big)).crop((off, off, off + px, off + px))
    if rounded:
        mask = Image.new("L", (px, px), 0)
        ImageDraw.Draw(mask).rounded_rectangle((0, 0, px - 1, px - 1), radius=px // 5, fill=255)
        img.putalpha(mask)
    return img


def generate(root):
    """Writes the launcher icons into the APK's resources and the store icon; returns the files."""
    res = os.path.join(root, "platform", "android", "app", "src", "main", "res")
    written = []

    def save(img, *path):
        full = os.path.join(*path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        img.save(full, optimize=True)
        written.append(full)

    for name, f in DENSITIES:
        folder = os.path.join(res, "mipmap-" + name)
        save(background(round(LAYER_DP * f)), folder, "ic_launcher_background.png")
        save(foreground(round(LAYER_DP * f)), folder, "ic_launcher_foreground.png")
        save(flat(round(LEGACY_DP * f), rounded=True), folder, "ic_launcher.png")
    anydpi = os.path.join(res, "mipmap-anydpi-v26", "ic_launcher.xml")
    os.makedirs(os.path.dirname(anydpi), exist_ok=True)
    with open(anydpi, "w") as f:
        f.write(ADAPTIVE_XML)
    written.append(anydpi)
    save(flat(STORE_PX), root, "platform", "android", "store", "icon-512.png")
    return written
