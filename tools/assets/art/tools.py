"""Medical tools: the icons of the tool rows and the pictures dragged by the finger.

Each tool has its own main colour so that a child tells them apart by look.
Where the game keeps a marker at a fixed offset from the finger, the picture
puts the tool's working end at that offset (local coordinates, y up).
"""
import math

from .canvas import INK, rgb, shade
from .catalog import image, add

WHITE = (1, 1, 1)
METAL = rgb("#c9d6e3")
RED = rgb("#ff5a5f")
BLUE = rgb("#3d8bfd")
GREEN = rgb("#3ccf7a")
YELLOW = rgb("#ffd23f")
ORANGE = rgb("#ff9f1c")
PURPLE = rgb("#9b5de5")
PINK = rgb("#ff7eb6")
TEAL = rgb("#2ec4b6")
ICE = rgb("#9fe3ff")
CREAM = rgb("#fff6e0")


def centred(w0):
    """Paint a picture drawn w0 wide in the middle of a wider, clear box: the
    box is the touch area, so a slim tool still gets a finger-sized target."""
    def wrap(paint):
        def painted(c):
            c.cr.save()
            c.cr.translate((c.w - w0) / 2.0, 0)
            paint(c)
            c.cr.restore()
        return painted
    return wrap


def inset(f):
    """Paint a picture scaled by f about its centre, so strokes drawn to the
    edge of the box stay inside it (for pictures without a working end)."""
    def wrap(paint):
        def painted(c):
            c.cr.save()
            c.cr.translate(c.w / 2.0, c.h / 2.0)
            c.cr.scale(f, f)
            c.cr.translate(-c.w / 2.0, -c.h / 2.0)
            paint(c)
            c.cr.restore()
        return painted
    return wrap


def tile(c, col):
    """Round coloured tile behind a tool icon: makes every tool a clear target."""
    c.rrect(5, 5, c.w - 10, c.h - 10, min(c.w, c.h) * 0.28, shade(col, 1.55), lw=4)


# -- small markers -------------------------------------------------------------
@image("dott_sprite.png", 84, 84,
       "tip marker: a 14 px dot in a clear 84 px box; the box is the hit area "
       "(x0.3 = 25 units each side for the cuff/thermometer/mask, x0.8 = 67 units "
       "for grabbing level 2's cream, x1 = 84 for the pest hand)")
def dott(c):
    c.circle(42, 42, 7, rgb("#ff4d6d"), lw=2)


@image("Dot.png", 40, 40,
       "tip marker of the level 2 injection and level 4 needle; two 40 boxes "
       "give an 80-unit drop window")
def dot(c):
    c.circle(20, 20, 7, rgb("#2f80ed"), lw=2)


@image("hint.png", 100, 100,
       "hint ring and drop target: 100 units so a tip marker dragged near finds it; "
       "eye rings (350,662)/(428,662) are shown one at a time")
def hint(c):
    c.circle(50, 50, 42, None, rgb("#ffffff"), 12)
    c.circle(50, 50, 42, None, rgb("#ffcc00"), 7)
    for k in range(8):
        a = k * math.pi / 4
        c.circle(50 + 42 * math.cos(a), 50 + 42 * math.sin(a), 3, rgb("#ff8800"), line=None)


@image("hint2.png", 100, 100,
       "turning ring of level 5; at scale 1 it is also a 100-unit tap target")
def hint2(c):
    c.circle(50, 50, 41, None, rgb("#ffffff"), 12)
    for k in range(12):
        a0 = k * math.pi / 6
        c.cr.arc(50, 50, 41, a0, a0 + math.pi / 10)
        c.paint(None, rgb("#ff4fa3"), 8)


@image("arrow_down.png", 60, 80, "bobbing pointer")
def arrow_down(c):
    c.poly([(18, 6), (42, 6), (42, 40), (56, 40), (30, 74), (4, 40), (18, 40)], ORANGE, lw=4)


# -- level 1 -------------------------------------------------------------------------
def tweezer(c, closed):
    """Tweezer with its tips at the top: a pest hangs 60 above the finger."""
    gap = 3 if closed else 12
    for sx in (-1, 1):
        c.poly([(32 + sx * 4, 96), (32 + sx * 12, 92), (32 + sx * (gap + 3), 10),
                (32 + sx * gap, 6)], METAL, lw=3.5)
    c.rrect(20, 70, 24, 24, 8, TEAL, lw=3)


for n, closed in ((1, False), (2, True)):
    add("Tweezr_%02d.png" % n, 80, 100, centred(64)((lambda k: lambda c: tweezer(c, k))(closed)),
        "100 units tall (110 at the pulse's top, under 120) so a shrunken pest, "
        "60 above the finger, falls out of the tweezer's box; 80 wide to tap")


@image("magnifying.png", 120, 120, "tool at (233,85); meets the wound box to open the view")
@inset(0.92)
def magnifier(c):
    c.line([(78, 78), (110, 110)], INK, 22)
    c.line([(78, 78), (110, 110)], RED, 15)
    c.circle(52, 52, 40, rgb("#dff6ff"), lw=4)
    c.circle(52, 52, 40, None, rgb("#7a4cff"), 9)
    c.cr.arc(52, 52, 26, math.radians(200), math.radians(260))
    c.paint(None, WHITE, 6)


@image("sprey.png", 200, 320,
       "spray bottle held at the finger; nozzle 80 left, 145 above the centre, "
       "where the nozzle marker sits")
def spray(c):
    nx, ny = c.local(-80, 145)
    c.rrect(60, 110, 110, 118, 30, GREEN, lw=4)          # ends 68 below the centre, 75 at the pulse
    c.rrect(75, 140, 80, 62, 14, WHITE, lw=3)
    c.heart(115, 170, 16, RED, lw=3)
    c.rrect(80, 60, 70, 55, 10, shade(GREEN, 0.8), lw=4)
    c.poly([(nx + 4, ny - 12), (100, 56), (130, 56), (130, 82), (nx + 4, ny + 12)], YELLOW, lw=4)
    c.rrect(140, 74, 36, 80, 12, YELLOW, lw=4)


def mist(c, big):
    r = 30 if big else 22
    for (x, y, k) in ((40, 45, 1.0), (70, 35, 0.8), (75, 60, 0.75), (25, 30, 0.6)):
        c.circle(x, y, r * k, rgb("#e6fff0"), rgb("#7bd3a0"), 3, alpha=0.9)


for n in (1, 2):
    add("sprey_particle_%02d.png" % n, 110, 90, (lambda k: lambda c: mist(c, k == 2))(n),
        "spray puff 45 left of the nozzle")


@image("lotion_bottle.png", 90, 120, "tool at (380,80)")
def lotion_bottle(c):
    c.rrect(15, 35, 60, 80, 18, PINK, lw=4)
    c.rrect(28, 10, 34, 28, 6, PURPLE, lw=4)
    c.rrect(24, 55, 42, 36, 8, WHITE, lw=3)
    c.circle(45, 73, 9, PINK, lw=2)


@image("lotion.png", 100, 110, "lotion dab in the finger; rubs the lotion layers")
def lotion(c):
    c.ellipse(50, 62, 42, 34, rgb("#ffe0f0"), lw=4)
    c.ellipse(40, 52, 18, 12, WHITE, line=None)
    c.rrect(35, 8, 30, 30, 8, PINK, lw=3)


@image("L1_cream.png", 110, 90, "cream jar at (518,80)")
def l1_cream(c):
    c.rrect(12, 34, 86, 50, 14, rgb("#5ec8ff"), lw=4)
    c.rrect(8, 16, 94, 24, 10, BLUE, lw=4)
    c.rrect(34, 48, 42, 24, 6, WHITE, lw=3)
    c.star(55, 60, 9, YELLOW, lw=2)


@image("cream_cotton.png", 90, 80, "cotton pad with cream rubbing the spots")
@inset(0.88)
def cream_cotton(c):
    for (x, y) in ((30, 45), (55, 38), (62, 55), (40, 58)):
        c.circle(x, y, 20, WHITE, lw=3)
    c.ellipse(48, 44, 20, 10, rgb("#bfe9ff"), line=None)


BANDAGE_STYLES = [
    (rgb("#ffc37a"), rgb("#ff6b6b"), "dots"),
    (rgb("#9be7ff"), rgb("#3d8bfd"), "stars"),
    (rgb("#c1f7b5"), rgb("#2fbf71"), "hearts"),
    (rgb("#ffc6ec"), rgb("#b5179e"), "stripes"),
]


def bandage_strip(c, x, y, w, h, style, angle=0):
    """Plaster with rounded ends and a pad, decorated by style."""
    base, deco, kind = style
    cr = c.cr
    cr.save()
    cr.translate(x, y)
    cr.rotate(math.radians(angle))
    c.rrect(-w / 2, -h / 2, w, h, h / 2, base, lw=4)
    c.rrect(-w * 0.18, -h * 0.36, w * 0.36, h * 0.72, 6, shade(base, 1.4), lw=3)
    for i in (-1, 1):
        px = i * w * 0.34
        if kind == "dots":
            c.circle(px, 0, h * 0.12, deco, line=None)
        elif kind == "stars":
            c.star(px, 0, h * 0.2, deco, lw=1.5)
        elif kind == "hearts":
            c.heart(px, 0, h * 0.16, deco, lw=1.5)
        else:
            c.line([(px - 5, h * 0.3), (px + 5, -h * 0.3)], deco, 4)
    cr.restore()


for k in range(4):
    add("L1_bandag_thumb_%02d.png" % (k + 1), 140, 140,
        (lambda s: lambda c: (tile(c, s[1]), bandage_strip(c, 70, 70, 120, 52, s, -30)))(BANDAGE_STYLES[k]),
        "bandage choice: 140 units, the four stand 160 apart" if k else
        "bandage tool (at 0.8 = 112 units) and first choice")
    for wound, ang in ((3, 70), (4, 60)):
        add("bandage_%02d_%02d.png" % (k + 1, wound), 110, 110,
            (lambda s, a: lambda c: bandage_strip(c, 55, 55, 100, 44, s, a))(BANDAGE_STYLES[k], ang),
            "bandage across the %s arm" % ("left" if wound == 3 else "right"))


@image("hand.png", 380, 150,
       "helper hand at (168,528); its palm near the target dot (249,508); the sleeve "
       "runs off the picture's left edge, past the screen's left edge at its stop")
def helper_hand(c):
    c.cr.translate(75, 0)                                      # palm 25 right of the centre
    c.rrect(-100, 60, 190, 60, 26, rgb("#7bd389"), lw=4)       # sleeve from the left
    c.ellipse(140, 88, 62, 42, rgb("#ffffff"), lw=4)          # gloved palm up
    for k in range(4):
        c.rrect(170, 48 + k * 18, 56, 18, 9, rgb("#ffffff"), lw=3)
    c.rrect(118, 30, 24, 46, 12, rgb("#ffffff"), lw=3)


# -- level 2 ---------------------------------------------------------------------
def stetho_icon(c):
    tile(c, BLUE)
    c.curve([(35, 20), (30, 55), (50, 75), (70, 55), (65, 20)], rgb("#4b5d73"), 6)
    c.curve([(50, 75), (52, 90), (70, 92)], rgb("#4b5d73"), 6)
    c.circle(78, 88, 13, METAL, lw=4)
    c.circle(35, 20, 5, INK, line=None)
    c.circle(65, 20, 5, INK, line=None)


image("stethoscope_tool.png", 110, 110, "tool at (105,78)")(stetho_icon)


@image("stethoscope.png", 320, 730,
       "drawn 108 right and 328 below the finger: its chest piece is at local "
       "(-108, 328), under the finger")
def stethoscope(c):
    px, py = c.local(-108, 328)
    tube = rgb("#3d8bfd")
    c.curve([(px, py + 20), (px + 20, py + 200), (px + 120, py + 420), (160, 560)], tube, 12)
    c.curve([(160, 560), (110, 610), (112, 690)], tube, 10)
    c.curve([(160, 560), (210, 610), (208, 690)], tube, 10)
    c.circle(112, 698, 10, INK, line=None)
    c.circle(208, 698, 10, INK, line=None)
    c.circle(px, py, 32, METAL, lw=5)
    c.circle(px, py, 18, WHITE, lw=3)


def injection_tool(c):
    tile(c, ORANGE)
    c.cr.save()
    c.cr.translate(c.w / 2, c.h / 2)
    c.cr.scale(0.8, 0.8)
    c.cr.rotate(math.radians(45))
    c.rrect(-12, -30, 24, 56, 5, rgb("#e8f7ff"), lw=3)
    c.rrect(-8, -2, 16, 26, 3, ORANGE, line=None)
    c.line([(0, -30), (0, -48)], INK, 3)
    c.rrect(-5, 26, 10, 14, 2, METAL, lw=3)
    c.rrect(-14, 40, 28, 6, 2, ORANGE, lw=3)
    c.cr.restore()


image("injection_tool.png", 110, 84, "tool at (246,44): 84 tall, so it ends above the screen's bottom edge")(injection_tool)


def syringe(c, press, fill_col=rgb("#7fd1ff"), tip_up=True, fill_level=None):
    """Upright syringe; the needle tip is 99 above the centre (level 2 marker)."""
    w, h = c.w, c.h
    cx = w / 2
    c.line([(cx, 8), (cx, 50)], rgb("#8a9bb0"), 4)
    c.rrect(cx - 22, 50, 44, 110, 8, rgb("#eefaff"), lw=4)
    level = 1.0 - press if fill_level is None else fill_level
    if level > 0:
        c.rrect(cx - 18, 54 + 102 * (1 - level), 36, 102 * level, 4, fill_col, line=None)
    for k in range(5):
        c.line([(cx + 8, 70 + k * 18), (cx + 20, 70 + k * 18)], INK, 2)
    top = 160 - 102 * (1 - level) if fill_level is not None else 54 + 102 * (1 - level)
    plunger_y = 54 + 102 * press if fill_level is None else 54 + 102 * (1 - fill_level)
    c.rrect(cx - 30, 160, 60, 10, 4, rgb("#c7d2dd"), lw=3)
    c.rrect(cx - 6, plunger_y + 10, 12, 200 - plunger_y, 3, rgb("#c7d2dd"), lw=3)
    c.rrect(cx - 20, min(h - 14, plunger_y + 200 - plunger_y + 0), 40, 10, 4, rgb("#9aa9b8"), lw=3)
    del top


for n in range(1, 5):
    add("injection_%02d.png" % n, 90, 214,
        (lambda k: lambda c: syringe(c, (k - 1) / 3.0))(n),
        "needle tip 99 above the centre, where the injection marker sits; "
        "tapped in place: 90 x 214")


for n in range(1, 5):
    add("injection_02_%02d.png" % n, 90, 214,
        (lambda k: lambda c: syringe(c, 0, rgb("#e63946"), fill_level=(k - 1) / 3.0))(n),
        "blood syringe tapped three times at (399,282)")


@image("blood_plate.png", 300, 110, "tray under the blood sample (384,166)")
def blood_plate(c):
    c.ellipse(150, 62, 140, 40, rgb("#f2f2f2"), lw=4)
    c.ellipse(150, 56, 110, 26, WHITE, lw=3)


@image("blood.png", 70, 90, "blood sample that grows from 0 to 1 at (484,223)")
def blood_sample(c):
    c.rrect(22, 8, 26, 74, 12, rgb("#eefaff"), lw=3)
    c.rrect(25, 36, 20, 43, 9, rgb("#e63946"), line=None)
    c.rrect(18, 4, 34, 10, 4, RED, lw=3)


@image("blood_scanner.png", 190, 230, "blood analyser rising to (629,335)")
def blood_scanner(c):
    c.rrect(10, 30, 170, 190, 24, rgb("#b9a7ff"), lw=4)
    c.rrect(30, 50, 130, 80, 12, rgb("#1d3557"), lw=4)
    c.line([(40, 95), (65, 95), (75, 70), (88, 118), (100, 85), (150, 85)], rgb("#64ff9a"), 4)
    c.circle(60, 170, 16, GREEN, lw=3)
    c.circle(130, 170, 16, RED, lw=3)
    c.rrect(70, 10, 50, 30, 8, rgb("#e0d8ff"), lw=4)


CELL_LOOKS = [(rgb("#ff4d6d"), "disc"), (rgb("#ffffff"), "blob"), (rgb("#b5179e"), "dots"),
              (rgb("#ffd166"), "star")]


def cell(c, col, kind):
    x, y = c.w / 2, c.h / 2
    if kind == "disc":
        c.circle(x, y, 30, col, lw=4)
        c.circle(x, y, 14, shade(col, 0.8), line=None)
    elif kind == "blob":
        c.circle(x, y, 31, rgb("#f0f4ff"), lw=4)
        for a in range(3):
            c.circle(x + 12 * math.cos(a * 2.1), y + 12 * math.sin(a * 2.1), 8, rgb("#8e7dff"), line=None)
    elif kind == "dots":
        c.ellipse(x, y, 32, 24, rgb("#ffb3de"), lw=4)
        for a in range(5):
            c.circle(x + 16 * math.cos(a * 1.3), y + 10 * math.sin(a * 1.3), 4, col, line=None)
    else:
        c.star(x, y, 32, col, n=6, inner=0.6)


for n, (col, kind) in enumerate(CELL_LOOKS, 1):
    add("injection_02_popup_cell_%02d.png" % n, 76, 76, (lambda a, b: lambda c: cell(c, a, b))(col, kind))


@image("Ellipse.png", 72, 72, "centre of the arrow pad (633,831)")
def pad_centre(c):
    c.circle(36, 36, 30, rgb("#ffe66d"), lw=4)
    c.circle(36, 36, 12, ORANGE, lw=3)


def pad_arrow(direction):
    def paint(c):
        c.circle(34, 34, 31, rgb("#5ec8ff"), lw=4)
        pts = [(34, 12), (56, 44), (12, 44)]
        rot = {"up": 0, "right": 90, "down": 180, "left": 270}[direction]
        a = math.radians(rot)
        pts = [(34 + (x - 34) * math.cos(a) - (y - 34) * math.sin(a),
                34 + (x - 34) * math.sin(a) + (y - 34) * math.cos(a)) for x, y in pts]
        c.poly(pts, WHITE, lw=4)
    return paint


for d in ("Up", "Down", "Right", "Left"):
    add("Shap%s.png" % d, 68, 68, pad_arrow(d.lower()),
        "pad arrow, centres 59 apart: 68 units leaves only the transparent corners overlapping")


def tube_icon(c, col):
    c.cr.save()
    c.cr.translate(c.w / 2, c.h / 2)
    c.cr.rotate(math.radians(-35))
    c.poly([(-18, -40), (18, -40), (24, 24), (-24, 24)], col, lw=4)
    c.rrect(-26, -48, 52, 10, 3, shade(col, 0.8), lw=3)
    c.rrect(-10, 24, 20, 14, 3, WHITE, lw=3)
    c.rrect(-6, 38, 12, 8, 2, shade(col, 0.7), lw=3)
    c.rrect(-12, -26, 24, 30, 5, WHITE, line=None)
    c.cr.restore()


@image("cream_tool.png", 110, 110, "tube at (384,77); it moves itself to the belly")
@inset(0.9)
def cream_tool(c):
    tile(c, PINK)
    tube_icon(c, PINK)


def cream_layer(k):
    def paint(c):
        cols = [rgb("#fffdf5"), rgb("#ffe8f3"), rgb("#e6f6ff"), rgb("#eaffea")]
        col = cols[k - 1]
        for i, (x, y, r) in enumerate(((110, 90, 70), (60, 95, 42), (160, 92, 42), (110, 50, 44), (110, 130, 40))):
            c.circle(x, y, r, col, line=None)
        c.ellipse(110, 90, 100, 78, None, shade(col, 0.8), 4)
        for x, y in ((80, 70), (140, 110), (120, 60)):
            c.circle(x, y, 7, WHITE, line=None)
    return paint


for k in range(1, 5):
    add("cream_part_%02d.png" % k, 220, 180, cream_layer(k),
        "cream layer on the belly (394,302..325); layer 2's box is where the "
        "probe and scanner land" if k == 2 else "cream layer on the belly")


@image("hand2.png", 90, 120, "pointing hand that bobs under the cream grab point")
@inset(0.9)
def hand2(c):
    c.rrect(28, 50, 48, 62, 18, rgb("#ffd2ad"), lw=4)
    c.rrect(30, 6, 18, 56, 9, rgb("#ffd2ad"), lw=4)
    c.rrect(24, 96, 56, 22, 8, rgb("#7bd389"), lw=4)


def probe_icon(c):
    tile(c, PURPLE)
    c.rrect(36, 22, 38, 58, 14, rgb("#e0d4ff"), lw=4)
    c.ellipse(55, 22, 24, 10, PURPLE, lw=4)
    c.curve([(55, 80), (60, 96), (82, 96)], INK, 4)


image("sonografy_tool.png", 110, 110, "probe at (518,79)")(probe_icon)


@image("sonografy.png", 280, 950,
       "probe drawn 100 right and 430 below the finger: its head is at local (-99, 440)")
def sonography(c):
    hx, hy = c.local(-99, 440)
    c.curve([(hx + 30, hy + 120), (hx + 90, hy + 300), (200, 700), (230, 940)], rgb("#555b6e"), 8)
    c.cr.save()
    c.cr.translate(hx + 18, hy + 60)
    c.cr.rotate(math.radians(-18))
    c.rrect(-22, -44, 44, 110, 16, rgb("#e0d4ff"), lw=5)
    c.cr.restore()
    c.ellipse(hx, hy + 4, 34, 14, PURPLE, lw=5)


@image("Button_prev_screen.png", 96, 96, "done button of the scan view (100,830): 96 units")
def button_prev(c):
    c.circle(48, 48, 42, GREEN, lw=5)
    c.poly([(28, 50), (42, 64), (70, 34)], None, WHITE, 10, closed=False)


def scanner_icon(c):
    tile(c, RED)
    c.rrect(40, 40, 30, 60, 10, rgb("#ffb3b3"), lw=4)
    c.rrect(22, 12, 66, 36, 14, RED, lw=4)
    c.heart(55, 30, 10, WHITE, lw=2)


image("scanner_tool.png", 110, 110, "heart scanner in the row")(scanner_icon)


@image("scanner.png", 200, 880,
       "scanner drawn 20 right and 230 below the finger: its head is at local (-10, 390)")
def scanner(c):
    hx, hy = c.local(-10, 390)
    c.rrect(hx - 22, hy + 30, 44, 260, 18, rgb("#ffb3b3"), lw=5)
    c.rrect(hx - 50, hy - 30, 100, 64, 24, RED, lw=5)
    c.heart(hx, hy, 16, WHITE, lw=3)


def heartbeat(frame):
    def paint(c):
        c.rrect(6, 6, c.w - 12, 118, 18, rgb("#2b2d42"), lw=5)
        c.rrect(18, 18, c.w - 36, 94, 10, rgb("#0b132b"), lw=3)
        base = 65
        pts = []
        for i in range(0, c.w - 35, 3):
            x = 18 + i
            ph = (i + frame * 33) % 66
            y = base
            if 20 <= ph < 26:
                y = base - 34
            elif 26 <= ph < 32:
                y = base + 22
            pts.append((x, y))
        c.line(pts, rgb("#64ff9a"), 4)
        c.heart(c.w - 40, 36, 10 + (4 if frame % 2 else 0), RED, lw=2)
    return paint


for n in range(1, 6):
    add("heart_beat_scanner_%02d.png" % n, 180, 130, heartbeat(n),
        "heartbeat display at x 674.5: 180 wide to end inside a 768-wide screen")


@image("heart.png", 70, 64, "beating heart on the body's left flank (155,386); at its 1.4 "
       "pulse it stays on the body, left of the arm")
def heart_img(c):
    c.heart(35, 32, 25, RED, lw=4)
    c.ellipse(24, 23, 6, 4, WHITE, line=None, alpha=0.8)


# -- level 3 ---------------------------------------------------------------------
@image("cotten.png", 84, 144,
       "cotton swab at the finger; its cotton head at local (4, 44), where the "
       "rubbing marker sits")
def cotton(c):
    x, y = c.local(4, 44)
    c.line([(x, y + 10), (x - 6, 124)], rgb("#7fb3ff"), 10)
    for dx, dy in ((-8, 0), (8, 0), (0, -8), (0, 8)):
        c.circle(x + dx, y + dy, 14, WHITE, lw=3)
    c.circle(x, y, 14, WHITE, line=None)


def dirt(k):
    def paint(c):
        col = [rgb("#9c6b3f"), rgb("#7a8b3c"), rgb("#8d6e63")][k - 1]
        for (x, y, r) in ((40, 36, 22), (22, 28, 12), (58, 44, 12), (34, 52, 10), (56, 22, 9)):
            c.circle(x, y, r, col, line=None, alpha=0.85)
        c.circle(30, 30, 4, shade(col, 1.5), line=None)
    return paint


for k in (1, 2, 3):
    add("dirty_part_%02d.png" % k, 80, 70, dirt(k), "dirt spot; the cotton marker rubs its box")


def dropper_bottle(empty):
    def paint(c):
        c.rrect(12, 40, 46, 72, 14, rgb("#6fd3ff"), lw=4)
        if not empty:
            c.rrect(16, 64, 38, 44, 10, rgb("#2196f3"), line=None)
        c.rrect(12, 40, 46, 72, 14, None, INK, 4)
        c.rrect(22, 20, 26, 24, 6, rgb("#ffffff"), lw=3)
        if not empty:
            c.rrect(26, 4, 18, 22, 8, rgb("#ff5a5f"), lw=3)
        c.star(35, 88, 9, YELLOW, lw=2)
    return paint


image("eye_dropper_bottle.png", 84, 120, "dropper bottle in the row, 84 wide to tap")(centred(70)(dropper_bottle(False)))
image("eye_dropper_empty_bottle.png", 84, 120, "same size as the full bottle")(centred(70)(dropper_bottle(True)))


@image("eye_dropper.png", 80, 120,
       "dropper drawn 30 left and 50 below the finger; its tip at local (-25, -45)")
def eye_dropper(c):
    tx, ty = c.local(-25, -45)
    c.cr.save()
    c.cr.translate(tx, ty)
    c.cr.rotate(math.radians(30))
    c.poly([(-4, 0), (4, 0), (8, -50), (-8, -50)], rgb("#dff6ff"), lw=3)
    c.rrect(-12, -95, 24, 48, 10, rgb("#ff5a5f"), lw=3)
    c.cr.restore()
    c.circle(tx, ty + 4, 4, rgb("#2196f3"), line=None)


@image("eye_drop.png", 24, 32, "falling drop")
@inset(0.85)
def eye_drop(c):
    c.cr.move_to(12, 2)
    c.cr.curve_to(22, 16, 22, 30, 12, 30)
    c.cr.curve_to(2, 30, 2, 16, 12, 2)
    c.paint(rgb("#4fc3f7"), lw=2.5)


def ice_bag(c):
    c.ellipse(65, 58, 58, 36, rgb("#6ec6ff"), lw=4)
    c.rrect(48, 8, 34, 24, 8, rgb("#1e88e5"), lw=4)
    for x, y in ((48, 56), (76, 66), (70, 44)):
        c.rrect(x - 8, y - 8, 16, 16, 4, WHITE, lw=2)


image("ice_bag.png", 130, 100, "ice bag: tool at (357,72) and dragged until it meets the face box")(ice_bag)


@image("bone_scaneer_tool.png", 110, 110, "bone scanner in the row (527,74)")
def bone_tool(c):
    tile(c, TEAL)
    c.rrect(22, 22, 66, 66, 12, rgb("#1b998b"), lw=4)
    c.rrect(32, 32, 46, 46, 6, rgb("#0b132b"), lw=3)
    c.rrect(48, 40, 14, 30, 7, WHITE, line=None)


@image("bone_scaneer.png", 170, 220, "scanner frame at the finger; meets the arm marker (237,392)")
def bone_scanner(c):
    c.rrect(8, 8, 154, 204, 24, TEAL, lw=5)
    c.rrect(26, 26, 118, 150, 12, rgb("#0b132b"), lw=4)
    c.circle(85, 195, 9, YELLOW, lw=3)


@image("bone_scaneer_bone.png", 110, 170, "arm bones shown in the scanner window")
def bone_image(c):
    for x in (42, 68):
        c.rrect(x - 8, 30, 16, 110, 8, WHITE, line=None)
        c.circle(x - 6, 30, 10, WHITE, line=None)
        c.circle(x + 6, 30, 10, WHITE, line=None)
        c.circle(x - 6, 140, 10, WHITE, line=None)
        c.circle(x + 6, 140, 10, WHITE, line=None)


@image("L3_bandage_tool.png", 110, 100, "bandage tool in the row (679,74)")
def l3_bandage_tool(c):
    tile(c, YELLOW)
    bandage_strip(c, 55, 50, 90, 40, BANDAGE_STYLES[0], -20)


@image("L3_bandage.png", 96, 56, "bandage that sticks on the arm (236,397)")
def l3_bandage(c):
    bandage_strip(c, 48, 28, 88, 44, BANDAGE_STYLES[0])


# -- level 4 ----------------------------------------------------------------------
@image("blood_preser_tool.png", 110, 110, "cuff tool (108,74)")
def bp_tool(c):
    tile(c, rgb("#4361ee"))
    c.rrect(18, 30, 44, 50, 10, rgb("#4361ee"), lw=4)
    c.curve([(62, 55), (80, 60), (84, 80)], INK, 4)
    c.ellipse(84, 86, 12, 16, rgb("#3a0ca3"), lw=3)


def cuff(squeeze):
    def paint(c):
        bx, by = c.local(56, 0)
        c.rrect(bx - 30, by - 44, 60, 88, 14, rgb("#4361ee"), lw=4)
        c.rrect(bx - 30, by - 10, 60, 20, 4, rgb("#7b8cff"), line=None)
        c.curve([(bx - 30, by), (60, by + 8), (40, by + 18)], INK, 5)
        r = 20 if squeeze == 2 else 25
        c.ellipse(32, by + 30, r * 0.8, r, rgb("#3a0ca3"), lw=4)
    return paint


for n in (1, 2):
    add("blood_preser_%02d.png" % n, 180, 120, cuff(n),
        "cuff drawn at the finger with its band 56 right (the cuff marker's offset)")


@image("L2_miter_bg_04.png", 130, 300, "meter back at (660,404)")
def meter_bg(c):
    c.rrect(6, 6, 118, 288, 30, rgb("#ffe8d6"), lw=5)
    c.rrect(48, 40, 34, 210, 17, WHITE, lw=4)


@image("L2_pati_04.png", 26, 180, "meter bar, grows up from its bottom centre (660,334)")
def meter_bar(c):
    c.rrect(2, 2, 22, 176, 10, rgb("#e63946"), lw=2)


@image("L2_miter_singing_04.png", 130, 300, "meter front: ticks and bulb, over the bar")
def meter_front(c):
    for k in range(9):
        y = 60 + k * 22
        c.line([(86, y), (100, y)], INK, 3)
    c.circle(65, 262, 24, rgb("#e63946"), lw=4)


@image("thrmometric_tool.png", 110, 110, "thermometer in the row")
def thermo_tool(c):
    tile(c, rgb("#ff595e"))
    c.cr.save()
    c.cr.translate(55, 55)
    c.cr.rotate(math.radians(-45))
    c.rrect(-10, -40, 20, 70, 10, WHITE, lw=4)
    c.rrect(-4, -10, 8, 40, 4, RED, line=None)
    c.circle(0, 34, 12, RED, lw=4)
    c.cr.restore()


@image("thrmometric.png", 170, 100,
       "thermometer at the finger; its marker is the centre; at rest (607,596) the bulb "
       "lies in the armpit at (556,595) and the stem along the raised arm")
def thermometer(c):
    cr = c.cr
    cr.save()
    cr.translate(34, 51)                 # the bulb
    cr.rotate(math.radians(-15))
    c.rrect(4, -11, 126, 22, 11, WHITE, lw=4)
    c.rrect(4, -5, 66, 10, 5, RED, line=None)
    c.circle(0, 0, 16, RED, lw=4)
    for k in range(6):
        c.line([(70 + k * 10, -11), (70 + k * 10, -3)], INK, 2)
    cr.restore()


@image("thrmometric_particle.png", 220, 170,
       "warm glow while measuring (460,673), by the face's right eye: light enough "
       "to see the eye through")
def thermo_glow(c):
    c.ellipse(110, 85, 105, 80, c.radial(110, 85, 105, rgb("#ffb347"), 0.35, 0.0), line=None)
    for k in range(8):
        a = k * math.pi / 4
        c.line([(110 + 50 * math.cos(a), 85 + 40 * math.sin(a)),
                (110 + 80 * math.cos(a), 85 + 64 * math.sin(a))], rgb("#ff8c00"), 5, alpha=0.7)


def dots_frame(n):
    def paint(c):
        for k in range(5):
            on = k < n
            c.circle(20 + k * 32, 22, 11, rgb("#ffd23f") if on else rgb("#ffffff"), lw=3, alpha=1 if on else 0.6)
    return paint


for n in range(1, 6):
    add("point_%02d.png" % n, 170, 44, dots_frame(n), "running dots while measuring")


@image("soi_tool.png", 110, 110, "needle in the row")
def needle_tool(c):
    tile(c, GREEN)
    c.cr.save()
    c.cr.translate(55, 55)
    c.cr.rotate(math.radians(45))
    c.rrect(-10, -20, 20, 50, 5, rgb("#e9fff1"), lw=3)
    c.line([(0, -20), (0, -44)], INK, 3)
    c.rrect(-16, 30, 32, 8, 3, GREEN, lw=3)
    c.cr.restore()


@image("soi.png", 220, 220,
       "needle drawn 60 left and 60 below the finger; its point at local (100, 100)")
def needle(c):
    px, py = c.local(100, 100)
    c.cr.save()
    c.cr.translate(px, py)
    c.cr.rotate(math.radians(45))
    c.line([(0, 0), (0, 60)], rgb("#8a9bb0"), 4)
    c.rrect(-18, 60, 36, 110, 8, rgb("#e9fff1"), lw=4)
    c.rrect(-14, 90, 28, 76, 4, GREEN, line=None)
    c.rrect(-28, 170, 56, 10, 4, rgb("#9aa9b8"), lw=3)
    c.rrect(-6, 180, 12, 50, 3, rgb("#c7d2dd"), lw=3)
    c.cr.restore()


@image("oxigen_tool.png", 110, 110, "oxygen mask in the row")
def oxygen_tool(c):
    tile(c, TEAL)
    c.rrect(34, 54, 42, 48, 12, rgb("#2ec4b6"), lw=4)
    c.ellipse(55, 32, 24, 20, rgb("#caffbf"), lw=4)
    c.curve([(55, 52), (58, 58)], INK, 4)


@image("oxigen_mask.png", 220, 520,
       "mask drawn 210 below the finger; its cup 205 above the centre so it covers "
       "the mouth marker (390,603) when the mask rests at (395,410)")
def oxygen_mask(c):
    mx, my = c.local(0, 205)
    c.curve([(mx, my + 40), (mx + 20, my + 140), (mx - 20, my + 260), (110, 360)], rgb("#8ecae6"), 10)
    c.rrect(60, 360, 100, 150, 30, rgb("#2ec4b6"), lw=5)
    c.rrect(80, 340, 60, 30, 10, rgb("#a0a0a0"), lw=4)
    c.ellipse(mx, my, 58, 46, rgb("#caffbf"), lw=5, alpha=0.95)
    c.line([(mx - 56, my), (mx - 100, my - 20)], rgb("#3d405b"), 4)
    c.line([(mx + 56, my), (mx + 100, my - 20)], rgb("#3d405b"), 4)


# -- level 5 --------------------------------------------------------------------------
def clamp(c, jaw, col, angle):
    """Cord clamp with its jaws at the image point jaw, handle trailing down-away."""
    jx, jy = jaw
    c.cr.save()
    c.cr.translate(jx, jy)
    c.cr.rotate(math.radians(angle))
    c.rrect(-12, -10, 24, 20, 6, METAL, lw=4)
    c.line([(0, 10), (-10, 90)], INK, 14)
    c.line([(0, 10), (-10, 90)], col, 9)
    c.line([(0, 10), (10, 90)], INK, 14)
    c.line([(0, 10), (10, 90)], col, 9)
    c.circle(-12, 98, 12, None, col, 6)
    c.circle(12, 98, 12, None, col, 6)
    c.cr.restore()


def desk_clamp(c, col):
    """A clamp shrunk to lie inside its tray tile (it is 125 tall at full size)."""
    c.cr.save()
    c.cr.translate(c.w / 2, 14)
    c.cr.scale(0.68, 0.68)
    clamp(c, (0, 0), col, 0)
    c.cr.restore()


@image("L5_hand_sci_01_desk.png", 110, 100, "hand tool 1 on the tray (147,218), dragged by its centre")
def clamp1_desk(c):
    tile(c, BLUE)
    desk_clamp(c, BLUE)


@image("L5_hand_sci.png", 150, 130, "placed at (345,544); jaws at local (54,46) on the ring (399,590)")
def clamp1_placed(c):
    clamp(c, c.local(54, 46), BLUE, 40)


@image("L5_hand_sci_02_desk.png", 110, 100, "hand tool 2 on the tray (282,214)")
def clamp2_desk(c):
    tile(c, ORANGE)
    desk_clamp(c, ORANGE)


@image("L5_hand_sic_02.png", 130, 140, "placed at (541,520); jaws at local (-28,51) on the ring (513,571)")
def clamp2_placed(c):
    clamp(c, c.local(-28, 51), ORANGE, -20)


def scissors(c, pivot, open_deg, angle, col=RED):
    px, py = pivot
    cr = c.cr
    cr.save()
    cr.translate(px, py)
    cr.rotate(math.radians(angle))
    for s in (-1, 1):
        cr.save()
        cr.rotate(math.radians(s * open_deg / 2))
        c.poly([(-4, 0), (4, 0), (2, -50), (0, -56)], METAL, lw=3)
        c.line([(0, 0), (s * 10, 34)], INK, 10)
        c.line([(0, 0), (s * 10, 34)], col, 6)
        c.circle(s * 14, 48, 14, None, col, 7)
        cr.restore()
    c.circle(0, 0, 5, INK, line=None)
    cr.restore()


@image("L4_02_scissor_desk03.png", 110, 110, "scissors on the tray (389,205) and closed on the cord")
@inset(0.84)
def scissors_closed(c):
    scissors(c, (55, 50), 8, 0)


@image("L4_02_scissor_open.png", 130, 120, "open scissors at (415,552); blades cross at local (43,36)")
def scissors_open(c):
    scissors(c, c.local(10, 0), 50, 45)


@image("L5_bandage_desk_04.png", 84, 76, "round navel bandage: on the tray and dragged to (390,590)")
def navel_bandage(c):
    c.ellipse(42, 38, 38, 33, rgb("#ffd6a5"), lw=4)
    c.circle(42, 38, 16, WHITE, lw=3)
    c.heart(42, 38, 8, PINK, lw=1.5)


@image("pad_tool.png", 110, 100, "pad tool on the tray (610,209)")
def pad_tool(c):
    tile(c, rgb("#80ed99"))
    c.poly([(20, 30), (90, 30), (80, 62), (55, 80), (30, 62)], WHITE, lw=4)
    c.star(55, 48, 10, rgb("#ffd23f"), lw=2)


# -- level 6 -----------------------------------------------------------------------
@image("L6_cream_tool.png", 110, 110, "cream tube in the row (372,81)")
@inset(0.9)
def l6_cream_tool(c):
    tile(c, rgb("#ffd23f"))
    tube_icon(c, rgb("#ffb703"))


@image("L6_cream.png", 250, 150,
       "tube at the finger; nozzle at local (-116,-61), where the cream marker sits")
def l6_cream(c):
    nx, ny = c.local(-116, -61)
    cr = c.cr
    cr.save()
    cr.translate(nx, ny)
    cr.rotate(math.radians(-28))
    c.rrect(0, -9, 30, 18, 5, WHITE, lw=3)
    c.rrect(28, -16, 20, 32, 4, rgb("#e85d04"), lw=3)
    c.poly([(48, -22), (200, -36), (200, 36), (48, 22)], rgb("#ffb703"), lw=4)
    c.rrect(196, -40, 14, 80, 4, rgb("#e85d04"), lw=3)
    c.rrect(90, -14, 70, 28, 6, WHITE, line=None)
    cr.restore()


@image("L6_cream_part.png", 54, 46, "cream dab on a spot")
def l6_cream_part(c):
    for (x, y, r) in ((27, 25, 17), (15, 22, 10), (39, 21, 10), (27, 14, 10)):
        c.circle(x, y, r, rgb("#fffbea"), line=None)
    c.ellipse(27, 23, 24, 18, None, rgb("#e0c98f"), 3)


def skin_spot(k):
    def paint(c):
        col = [rgb("#ff6b6b"), rgb("#ff8787"), rgb("#f06595"), rgb("#ff922b"),
               rgb("#e64980"), rgb("#fa5252"), rgb("#ff6b81"), rgb("#f783ac"), rgb("#ff7043")][k - 1]
        n = 1 + (k % 3)
        for i in range(n):
            a = i * 2.1 + k
            x = 24 + (9 * math.cos(a) if n > 1 else 0)
            y = 24 + (9 * math.sin(a) if n > 1 else 0)
            c.circle(x, y, 12 - n * 1.5, col, lw=2.5)
            c.circle(x - 3, y - 3, 3, shade(col, 1.5), line=None)
    return paint


for k in range(1, 10):
    add("%02d.png" % k, 48, 48, skin_spot(k), "skin spot; the cream marker and the tissue meet its box")


@image("tissue_box.png", 120, 100, "tissue box in the row (512,75)")
def tissue_box(c):
    c.rrect(10, 40, 100, 54, 10, rgb("#a0c4ff"), lw=4)
    c.circle(60, 66, 12, rgb("#ffadad"), lw=2)
    c.cr.move_to(38, 44)
    c.cr.curve_to(40, 10, 60, 4, 62, 22)
    c.cr.curve_to(70, 8, 86, 14, 82, 44)
    c.paint(WHITE, lw=3)


@image("tissue_paper.png", 120, 110, "tissue at the finger; wipes every spot its box overlaps")
def tissue(c):
    c.cr.move_to(14, 30)
    c.cr.curve_to(40, 10, 80, 24, 106, 12)
    c.cr.line_to(100, 96)
    c.cr.curve_to(70, 104, 40, 88, 16, 100)
    c.cr.close_path()
    c.paint(WHITE, lw=4)
    c.line([(30, 40), (90, 36)], rgb("#cfe3ff"), 3)
    c.line([(30, 64), (90, 62)], rgb("#cfe3ff"), 3)


def ice_pack(c):
    c.rrect(8, 14, c.w - 16, c.h - 28, 22, rgb("#48cae4"), lw=4)
    c.rrect(22, 26, c.w - 44, c.h - 52, 14, rgb("#ade8f4"), line=None)
    c.star(c.w / 2, c.h / 2, 14, WHITE, n=6, inner=0.5, lw=2)


image("ice_pack_tool.png", 120, 90, "ice pack in the row (665,70)")(ice_pack)
image("ice_pack.png", 140, 96, "ice pack dragged onto the forehead ring (392,759)")(ice_pack)
