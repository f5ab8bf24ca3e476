"""Regenerates Resources/, the manifest and the review pictures in docs/."""
import os
import shutil
import sys

from .canvas import Canvas
from .catalog import IMAGES
from . import people, tools, screens, wardrobe, particles, sounds, sheets  # noqa: F401 (registers images)
from . import icons, web_icons
from . import pointing_hand  # noqa: F401 (registers images)

FONT_SRC = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
FONT_LICENCE_SRC = "/usr/share/doc/fonts-dejavu-core/copyright"
KEEP = ("Arial.ttf.LICENSE.txt",)   # licence files are not assets the game loads


def render_images(out):
    rows, rendered = [], {}
    for name, (w, h, why, paint) in IMAGES.items():
        c = Canvas(w, h)
        paint(c)
        img = c.image()
        img.save(os.path.join(out, name), optimize=True)
        rendered[name] = img
        rows.append((name, "image", str(w), str(h), why))
    return rows, rendered


def write_plists(out):
    rows = []
    for name, d in particles.PLISTS.items():
        particles.check(name, d)
        if d["textureFileName"] not in IMAGES:
            raise ValueError(name + ": texture not generated")
        with open(os.path.join(out, name), "w") as f:
            f.write(particles.to_xml(d))
        kind = "endless drift" if d["duration"] < 0 else "burst of %.1f s" % d["duration"]
        rows.append((name, "particles", "-", "-", kind + ", texture " + d["textureFileName"]))
    return rows


def copy_font(out):
    shutil.copyfile(FONT_SRC, os.path.join(out, "Arial.ttf"))
    shutil.copyfile(FONT_LICENCE_SRC, os.path.join(out, KEEP[0]))
    return [("Arial.ttf", "font", "-", "-", "DejaVu Sans under the name the game loads; licence beside it")]


def write_manifest(path, rows):
    with open(path, "w") as f:
        f.write("# name\tkind\twidth\theight\twhy\n")
        for r in sorted(rows, key=lambda r: r[0]):
            f.write("\t".join(r) + "\n")


def main(root):
    out = os.path.join(root, "Resources")
    os.makedirs(out, exist_ok=True)
    for name in os.listdir(out):
        os.remove(os.path.join(out, name))
    rows, rendered = render_images(out)
    rows += write_plists(out)
    rows += [(n, k, "-", "-", "%s, %s" % (w, d)) for n, k, d, _, w in sounds.generate(out)]
    rows += copy_font(out)
    write_manifest(os.path.join(root, "tools", "assets", "manifest.tsv"), rows)
    docs = os.path.join(root, "docs")
    os.makedirs(docs, exist_ok=True)
    sheets.contact_sheet(rendered, os.path.join(docs, "contact_sheet.png"))
    sheets.level1_mockup(rendered, os.path.join(docs, "level1_mockup.png"))
    icons.generate(root)
    web_icons.generate(root)
    total = sum(os.path.getsize(os.path.join(out, n)) for n in os.listdir(out))
    print("Resources: %d files, %.2f MB" % (len(os.listdir(out)), total / 1e6))


if __name__ == "__main__":
    main(sys.argv[1])
