"""Level 7 wardrobe: every item of a category is drawn for the same place on
the patient of L7_body.png, since one sprite shows them all."""
import math

from .canvas import INK, rgb, shade
from .catalog import add

WHITE = (1, 1, 1)
PALETTE = [rgb(h) for h in (
    "#ff7eb6", "#3d8bfd", "#3ccf7a", "#ffd23f", "#9b5de5", "#ff9f1c", "#2ec4b6", "#ff5a5f",
    "#f15bb5", "#00bbf9", "#8ac926", "#ffca3a", "#6a4c93", "#ff595e", "#1982c4", "#fb5607",
    "#06d6a0", "#ef476f", "#118ab2", "#ffd166")]
PATTERNS = ["plain", "dots", "stripes", "stars", "hearts"]


def decorate(c, kind, col, x0, y0, x1, y1):
    """Pattern inside the current clip."""
    deco = WHITE if sum(col) < 2.2 else shade(col, 0.6)
    if kind == "dots":
        for y in range(int(y0), int(y1), 30):
            for x in range(int(x0) + (y // 30 % 2) * 15, int(x1), 30):
                c.circle(x, y, 6, deco, line=None)
    elif kind == "stripes":
        for y in range(int(y0), int(y1), 28):
            c.cr.rectangle(x0, y, x1 - x0, 12)
            c.paint(deco, line=None, alpha=0.8)
    elif kind == "stars":
        for y in range(int(y0) + 20, int(y1), 46):
            for x in range(int(x0) + 20, int(x1), 50):
                c.star(x, y, 10, deco, line=None)
    elif kind == "hearts":
        for y in range(int(y0) + 20, int(y1), 44):
            for x in range(int(x0) + 20, int(x1), 48):
                c.heart(x, y, 9, deco, line=None)


def shaped(c, path, col, kind, box):
    path()
    c.cr.save()
    c.cr.clip_preserve()
    c.paint(col, line=None)
    path()
    c.cr.clip()
    decorate(c, kind, col, *box)
    c.cr.restore()
    path()
    c.paint(None, INK, 5)


# Shirts: 300 x 300 centred (387,542). S maps a design point of L7_body's
# figure into the picture: shoulders at y 600, waist 430, right arm raised.
def S(x, y):
    return x - 237, 692 - y


def shirt(k):
    col = PALETTE[k % len(PALETTE)]
    kind = PATTERNS[k % len(PATTERNS)]
    hem = 405 if k % 4 == 3 else 425
    flare = 18 if k % 4 == 3 else 4

    def paint(c):
        def body():
            cr = c.cr
            cr.move_to(*S(300, 598))
            cr.line_to(*S(357, 606))
            cr.curve_to(*S(368, 584), *S(402, 584), *S(413, 606))
            cr.line_to(*S(470, 598))
            cr.line_to(*S(522, 610))
            cr.line_to(*S(530, 572))
            cr.line_to(*S(474, 556))
            cr.line_to(*S(474 + flare, hem))
            cr.line_to(*S(296 - flare, hem))
            cr.line_to(*S(296, 548))
            cr.line_to(*S(276, 516))
            cr.line_to(*S(246, 540))
            cr.close_path()
        shaped(c, body, col, kind, (0, 0, 300, 300))
        if k % 5 == 1:
            c.circle(*S(385, 520), 22, WHITE, lw=3)
            c.star(*S(385, 520), 14, rgb("#ffd23f"), lw=2)
    return paint


# Trousers: 260 x 580 centred (379,514); T maps design points: waist at y 440,
# legs x 317..373 and 397..453 down to the ankles at y 262.
def T(x, y):
    return x - 249, 804 - y


def trousers(k):
    col = PALETTE[(k * 7 + 3) % len(PALETTE)]
    kind = PATTERNS[(k + 2) % len(PATTERNS)]
    style = k % 3   # 0 long trousers, 1 shorts, 2 skirt

    def paint(c):
        def body():
            cr = c.cr
            if style == 2:
                for p in (T(300, 442), T(470, 442), T(492, 330), T(278, 330)):
                    cr.line_to(*p)
                cr.close_path()
                return
            end = 262 if style == 0 else 350
            for p in (T(300, 442), T(470, 442), T(460, end), T(392, end), T(385, 372),
                      T(378, end), T(310, end)):
                cr.line_to(*p)
            cr.close_path()
        shaped(c, body, col, kind, (0, 0, 260, 580))
        c.rrect(*T(300, 448), 170, 18, 6, shade(col, 0.7), lw=4)
    return paint


GLASS_COLS = [rgb(h) for h in ("#ff5a5f", "#3d8bfd", "#3ccf7a", "#9b5de5", "#ff9f1c",
                               "#2b2d42", "#ff7eb6", "#2ec4b6", "#ffd23f")]


# Glasses: 230 x 90 centred (388,716), lenses over the eyes at x 388 -/+ 37.
def glasses(k):
    col = GLASS_COLS[k - 1]
    shape = k % 3

    def paint(c):
        for sx in (-1, 1):
            x = 115 + sx * 38
            if shape == 0:
                c.circle(x, 41, 28, rgb("#dff6ff"), col, 7, alpha=0.9)
            elif shape == 1:
                c.rrect(x - 32, 18, 64, 46, 12, rgb("#dff6ff"), col, 7, alpha=0.9)
            else:
                c.star(x, 41, 34, rgb("#fff3b0"), line=col, lw=6, inner=0.6)
        c.line([(100, 40), (130, 40)], col, 6)
        c.line([(10, 36), (48, 40)], col, 6)
        c.line([(220, 36), (182, 40)], col, 6)
    return paint


# Toys: 130 x 130 held in the raised hand at (566,658).
def toy(k):
    def paint(c):
        x = y = 65
        kind = (k - 1) % 10
        col = PALETTE[(k * 3) % len(PALETTE)]
        if kind == 0:      # teddy
            for sx in (-1, 1):
                c.circle(x + sx * 26, y - 30, 14, rgb("#c68b59"), lw=4)
            c.circle(x, y - 8, 30, rgb("#c68b59"), lw=4)
            c.ellipse(x, y + 34, 26, 24, rgb("#c68b59"), lw=4)
            c.circle(x - 10, y - 12, 4, INK, line=None)
            c.circle(x + 10, y - 12, 4, INK, line=None)
            c.circle(x, y, 6, rgb("#6d4c41"), line=None)
        elif kind == 1:    # balloon
            c.line([(x, y + 30), (x - 6, y + 62)], INK, 3)
            c.ellipse(x, y - 10, 34, 42, col, lw=4)
        elif kind == 2:    # ball
            c.circle(x, y, 40, col, lw=4)
            c.cr.arc(x, y, 40, math.radians(200), math.radians(340))
            c.paint(None, WHITE, 10)
        elif kind == 3:    # star wand
            c.line([(x + 20, y + 56), (x - 4, y)], INK, 8)
            c.star(x - 10, y - 14, 36, rgb("#ffd23f"), lw=4)
        elif kind == 4:    # duck
            c.ellipse(x + 4, y + 20, 44, 28, rgb("#ffd23f"), lw=4)
            c.circle(x - 18, y - 14, 22, rgb("#ffd23f"), lw=4)
            c.poly([(x - 40, y - 12), (x - 58, y - 6), (x - 40, y)], rgb("#ff9f1c"), lw=3)
            c.circle(x - 22, y - 18, 4, INK, line=None)
        elif kind == 5:    # rocket
            c.poly([(x, y - 56), (x + 22, y - 10), (x + 22, y + 34), (x - 22, y + 34), (x - 22, y - 10)], col, lw=4)
            c.circle(x, y - 6, 10, rgb("#dff6ff"), lw=3)
            c.poly([(x - 12, y + 34), (x, y + 60), (x + 12, y + 34)], rgb("#ff9f1c"), lw=3)
        elif kind == 6:    # lollipop
            c.line([(x, y + 10), (x, y + 56)], WHITE, 8)
            c.circle(x, y - 14, 36, col, lw=4)
            c.cr.arc(x, y - 14, 20, 0, 5)
            c.paint(None, WHITE, 6)
        elif kind == 7:    # flower
            for a in range(6):
                t = a * math.pi / 3
                c.circle(x + 24 * math.cos(t), y - 10 + 24 * math.sin(t), 16, col, lw=3)
            c.circle(x, y - 10, 14, rgb("#ffd23f"), lw=3)
            c.line([(x, y + 14), (x, y + 60)], rgb("#3ccf7a"), 6)
        elif kind == 8:    # car
            c.rrect(x - 50, y - 4, 100, 36, 12, col, lw=4)
            c.rrect(x - 28, y - 30, 56, 30, 10, shade(col, 1.4), lw=4)
            c.circle(x - 28, y + 34, 12, INK, line=None)
            c.circle(x + 28, y + 34, 12, INK, line=None)
        else:              # pinwheel
            c.line([(x, y), (x + 4, y + 58)], INK, 5)
            for a in range(4):
                t = a * math.pi / 2
                pts = [(x, y), (x + 40 * math.cos(t), y + 40 * math.sin(t)),
                       (x + 40 * math.cos(t + 0.9), y + 40 * math.sin(t + 0.9))]
                c.poly(pts, PALETTE[(a + k) % len(PALETTE)], lw=3)
    return paint


for k in range(1, 21):
    add("L7_cloths_%02d.png" % k, 300, 300, shirt(k), "all dresses share this frame at (387,542)")
    add("L7_pants_%02d.png" % k, 260, 580, trousers(k), "all trousers share this frame at (379,514)")
for k in range(1, 10):
    add("L7_glasses_%02d.png" % k, 230, 90, glasses(k), "all glasses share this frame at (388,716)")
for k in range(1, 11):
    add("L7_toy_%02d.png" % k, 130, 130, toy(k), "all toys share this frame at (566,658)")
