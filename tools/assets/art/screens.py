"""Screens and controls: backgrounds, buttons, level cards, popups, the clock."""
import math
import os

from .canvas import INK, rgb, shade
from .catalog import image, add, design
from . import people
from .tools import BANDAGE_STYLES, bandage_strip, tile

WHITE = (1, 1, 1)
GOLD = rgb("#ffd23f")


def sky(c, top, bottom, bubbles=True):
    c.cr.rectangle(0, 0, c.w, c.h)
    c.paint(c.vgrad(0, c.h, top, bottom), line=None)
    if bubbles:
        for k in range(14):
            x = (k * 173) % c.w
            y = (k * 311) % c.h
            c.circle(x, y, 18 + (k * 7) % 30, WHITE, line=None, alpha=0.18)


def floor(c, y_design, col):
    top = design(y_design)
    c.cr.rectangle(-5, top, c.w + 10, c.h - top + 5)
    c.paint(col, lw=5)


# -- title ---------------------------------------------------------------------
@image("MainScreen_bg.png", 768, 1024, "full screen")
def main_bg(c):
    sky(c, rgb("#7fd6ff"), rgb("#d8f5ff"))
    floor(c, 190, rgb("#9be38f"))
    # a small clinic with a red cross
    c.rrect(450, 330, 280, 300, 20, rgb("#fff4e6"), lw=5)
    c.poly([(430, 340), (590, 230), (750, 340)], rgb("#ff7b7b"), lw=5)
    c.rrect(568, 380, 44, 120, 6, rgb("#ff5a5f"), line=None)
    c.rrect(530, 418, 120, 44, 6, rgb("#ff5a5f"), line=None)
    for cx in (120, 300):
        c.circle(cx, 160, 50, WHITE, line=None, alpha=0.9)
        c.circle(cx + 45, 170, 40, WHITE, line=None, alpha=0.9)


@image("MainScreen_title.png", 620, 230, "title at (352,797)")
def main_title(c):
    c.rrect(10, 20, 600, 190, 60, rgb("#ff7eb6"), lw=6)
    c.rrect(24, 34, 572, 162, 50, rgb("#ff9ecb"), line=None)
    c.text("Little", 310, 78, 62, WHITE)
    c.text("Doctor", 310, 150, 86, GOLD)
    c.star(60, 40, 26, GOLD, lw=3)
    c.star(570, 190, 22, GOLD, lw=3)
    # a red cross badge
    c.circle(548, 52, 30, WHITE, lw=4)
    c.rrect(541, 32, 14, 40, 2, rgb("#ff5a5f"), line=None)
    c.rrect(528, 45, 40, 14, 2, rgb("#ff5a5f"), line=None)


@image("MainScreen_play.png", 250, 120, "play button at (248,262): 250 x 120")
def main_play(c):
    c.rrect(8, 8, 234, 104, 52, rgb("#3ccf7a"), lw=6)
    c.rrect(18, 14, 214, 40, 20, rgb("#7ee2a8"), line=None)
    c.poly([(100, 30), (100, 90), (156, 60)], WHITE, lw=5)


# -- level select --------------------------------------------------------------
@image("LevelScreen_bg.png", 768, 1024, "full screen")
def level_bg(c):
    sky(c, rgb("#ffe3a3"), rgb("#fff6dc"))
    floor(c, 150, rgb("#ffc98b"))


def round_button(c, col, symbol):
    r = c.w / 2 - 8          # the shadow below stays inside the picture
    x = y = c.w / 2
    c.circle(x, y + 3, r, shade(col, 0.7), lw=4)
    c.circle(x, y, r, col, lw=4)
    c.ellipse(x, y - r * 0.45, r * 0.6, r * 0.25, WHITE, line=None, alpha=0.35)
    symbol(c, x, y, r)


def sym_home(c, x, y, r):
    c.poly([(x - r * 0.55, y), (x, y - r * 0.55), (x + r * 0.55, y)], WHITE, lw=3)
    c.rrect(x - r * 0.38, y - 2, r * 0.76, r * 0.5, 4, WHITE, lw=3)
    c.rrect(x - r * 0.1, y + r * 0.12, r * 0.2, r * 0.36, 2, rgb("#ff9f1c"), line=None)


def sym_gear(c, x, y, r):
    pts = []
    for k in range(16):
        a = k * math.pi / 8
        rr = r * (0.62 if k % 2 == 0 else 0.48)
        pts.append((x + rr * math.cos(a), y + rr * math.sin(a)))
    c.poly(pts, WHITE, lw=3)
    c.circle(x, y, r * 0.2, rgb("#7a7a9d"), lw=3)


def sym_note(on):
    def s(c, x, y, r):
        c.circle(x - r * 0.22, y + r * 0.3, r * 0.16, WHITE, lw=3)
        c.circle(x + r * 0.3, y + r * 0.2, r * 0.16, WHITE, lw=3)
        c.poly([(x - r * 0.08, y + r * 0.3), (x - r * 0.08, y - r * 0.45), (x + r * 0.44, y - r * 0.55),
                (x + r * 0.44, y + r * 0.2)], None, WHITE, 6, closed=False)
        if not on:
            c.line([(x - r * 0.6, y - r * 0.6), (x + r * 0.6, y + r * 0.6)], rgb("#d62828"), 9)
    return s


def sym_refresh(c, x, y, r):
    c.cr.arc(x, y, r * 0.45, math.radians(30), math.radians(320))
    c.paint(None, WHITE, 8)
    ax, ay = x + r * 0.45 * math.cos(math.radians(320)), y + r * 0.45 * math.sin(math.radians(320))
    c.poly([(ax - 12, ay - 8), (ax + 12, ay - 8), (ax, ay + 10)], WHITE, lw=2)


def sym_arrow(direction):
    def s(c, x, y, r):
        d = 1 if direction == "right" else -1
        c.poly([(x - d * r * 0.4, y - r * 0.25), (x + d * r * 0.05, y - r * 0.25), (x + d * r * 0.05, y - r * 0.5),
                (x + d * r * 0.55, y), (x + d * r * 0.05, y + r * 0.5), (x + d * r * 0.05, y + r * 0.25),
                (x - d * r * 0.4, y + r * 0.25)], WHITE, lw=3)
    return s


def sym_x(c, x, y, r):
    c.line([(x - r * 0.4, y - r * 0.4), (x + r * 0.4, y + r * 0.4)], WHITE, 12)
    c.line([(x + r * 0.4, y - r * 0.4), (x - r * 0.4, y + r * 0.4)], WHITE, 12)


BUTTONS = [
    ("Button_home.png", rgb("#ff9f1c"), sym_home, "home: 96 units, the menu column steps 110"),
    ("Button_setting.png", rgb("#7a7a9d"), sym_gear, "gear at (694,812): 96 units"),
    ("Button_music_on.png", rgb("#3d8bfd"), sym_note(True), "96 units"),
    ("Button_music_off.png", rgb("#8d99ae"), sym_note(False), "same size as music on"),
    ("Button_refresh.png", rgb("#3ccf7a"), sym_refresh, "96 units"),
    ("Button_next_screen.png", rgb("#9b5de5"), sym_arrow("right"), "96 units"),
    ("levelscreen_next_btn.png", rgb("#3ccf7a"), sym_arrow("right"),
     "100 at (670,710): left edge 620, right of the card's 607"),
    ("levelscreen_back_btn.png", rgb("#3ccf7a"), sym_arrow("left"),
     "100 at (105,710): right edge 155, left of the card's 187"),
    ("close_btn.png", rgb("#ff5a5f"), sym_x, "96 units at the popup's corner (117,743)"),
]

for name, col, sym, why in BUTTONS:
    size = 100 if name.startswith("levelscreen") else 96
    add(name, size, size, (lambda a, b: lambda c: round_button(c, a, b))(col, sym), why)


@image("ok_btn.png", 170, 96, "ok button (384,329): 170 x 96")
def ok_btn(c):
    c.rrect(6, 10, 158, 80, 40, rgb("#2a9d5c"), lw=4)
    c.rrect(6, 6, 158, 80, 40, rgb("#3ccf7a"), lw=4)
    c.poly([(58, 46), (78, 66), (114, 28)], None, WHITE, 12, closed=False)


# Each level's card colour and picture, in the level table's order: one
# levelscreen_LN.png a row.
LEVEL_THEMES = [
    (rgb("#ff7b7b"), "pests"), (rgb("#5ec8ff"), "checkup"), (rgb("#ffd23f"), "clean"),
    (rgb("#9b5de5"), "vitals"), (rgb("#ff9ecb"), "baby"), (rgb("#ff9f1c"), "eyes"),
    (rgb("#3ccf7a"), "dress"),
]


def card_icon(c, theme, x, y):
    if theme == "pests":
        c.circle(x, y, 40, rgb("#6d4c41"), lw=4)
        for k in (-1, 1):
            for j in (-1, 0, 1):
                c.line([(x + k * 36, y + j * 18), (x + k * 60, y + j * 26)], INK, 5)
        c.circle(x - 14, y - 12, 8, WHITE, line=None)
        c.circle(x + 14, y - 12, 8, WHITE, line=None)
    elif theme == "checkup":
        c.heart(x, y, 50, rgb("#ff4d6d"), lw=5)
        c.line([(x - 60, y + 70), (x - 20, y + 70), (x - 8, y + 46), (x + 8, y + 92), (x + 20, y + 70),
                (x + 60, y + 70)], INK, 5)
    elif theme == "clean":
        for dx, dy in ((-14, 0), (14, 0), (0, -14), (0, 14), (0, 0)):
            c.circle(x + dx, y + dy - 20, 28, WHITE, lw=4)
        c.circle(x, y - 20, 28, WHITE, line=None)
        c.star(x + 50, y + 40, 20, GOLD, lw=3)
        c.rrect(x - 60, y + 40, 90, 36, 18, rgb("#ffc37a"), lw=4)
    elif theme == "vitals":
        c.rrect(x - 14, y - 70, 28, 120, 14, WHITE, lw=4)
        c.rrect(x - 7, y - 30, 14, 76, 7, rgb("#e63946"), line=None)
        c.circle(x, y + 60, 24, rgb("#e63946"), lw=4)
    elif theme == "baby":
        c.circle(x, y - 10, 55, people.SKIN, lw=4)
        c.cr.arc(x - 20, y - 12, 9, math.radians(200), math.radians(340))
        c.paint(None, INK, 4)
        c.cr.arc(x + 20, y - 12, 9, math.radians(200), math.radians(340))
        c.paint(None, INK, 4)
        c.circle(x, y + 18, 9, rgb("#ff9ecb"), lw=3)
        c.curve([(x - 6, y - 64), (x + 4, y - 78), (x + 12, y - 66)], people.HAIR, 5)
    elif theme == "eyes":
        c.ellipse(x, y, 70, 42, WHITE, lw=5)
        c.circle(x, y, 26, rgb("#3d8bfd"), lw=4)
        c.circle(x, y, 12, INK, line=None)
        c.cr.move_to(x + 70, y - 70)
        c.cr.curve_to(x + 84, y - 50, x + 84, y - 36, x + 70, y - 36)
        c.cr.curve_to(x + 56, y - 36, x + 56, y - 50, x + 70, y - 70)
        c.paint(rgb("#4fc3f7"), lw=3)
    elif theme == "dress":
        c.poly([(x - 40, y - 60), (x - 80, y - 30), (x - 60, y), (x - 40, y - 10), (x - 40, y + 70),
                (x + 40, y + 70), (x + 40, y - 10), (x + 60, y), (x + 80, y - 30), (x + 40, y - 60),
                (x + 16, y - 50), (x - 16, y - 50)], rgb("#ff7eb6"), lw=5)
        c.star(x, y + 14, 20, GOLD, lw=3)
    else:
        raise ValueError(f"card_icon: no picture for the card theme {theme!r}: draw one in card_icon")


def level_card(n):
    col, theme = LEVEL_THEMES[n - 1]

    def paint(c):
        c.rrect(8, 14, c.w - 16, c.h - 22, 50, shade(col, 0.75), lw=6)
        c.rrect(8, 8, c.w - 16, c.h - 22, 50, col, lw=6)
        c.rrect(30, 96, c.w - 60, c.h - 150, 36, shade(col, 1.55), lw=4)
        c.circle(c.w / 2, 64, 50, WHITE, lw=5)
        c.text(str(n), c.w / 2, 64, 66, col, INK, 4)
        c.cr.save()
        c.cr.translate(c.w / 2, 250)
        c.cr.scale(1.6, 1.6)
        card_icon(c, theme, 0, 0)
        c.cr.restore()
        for k in range(n):
            c.star(c.w / 2 - (n - 1) * 22 + k * 44, c.h - 40, 16, GOLD, lw=2.5)
    return paint


def level_table_cards():
    """The card pictures of game/levels.tsv's rows, in its order."""
    table = os.path.join(os.path.dirname(__file__), "..", "..", "..", "game", "levels.tsv")
    with open(table) as f:
        rows = [line.split() for line in f if line.strip() and not line.lstrip().startswith("#")]
    return [row[2] for row in rows]


if level_table_cards() != ["levelscreen_L%d.png" % n for n in range(1, len(LEVEL_THEMES) + 1)]:
    raise ValueError("LEVEL_THEMES needs one row a level of game/levels.tsv, whose cards are "
                     "levelscreen_L1.png, levelscreen_L2.png, ... in order")

for n in range(1, len(LEVEL_THEMES) + 1):
    add("levelscreen_L%d.png" % n, 420, 420, level_card(n),
        "card at (397,686): 420 wide spans x 187..607, clear of the buttons at 105 and 670 "
        "(edges 155 and 620); waiting at -397 or 1500 it is off screen")


# -- popups and the clock -------------------------------------------------------------
@image("clock_bg.png", 768, 1024, "full-screen dimmer under the clock and the popup")
def clock_bg(c):
    c.cr.rectangle(0, 0, c.w, c.h)
    c.paint(rgb("#1b1b3a"), line=None, alpha=0.55)


@image("watch_01.png", 300, 300, "clock face at (384,512)")
def watch_face(c):
    c.circle(150, 150, 140, rgb("#ff9f1c"), lw=6)
    c.circle(150, 150, 118, WHITE, lw=5)
    for k in range(12):
        a = k * math.pi / 6
        r0 = 96 if k % 3 else 88
        c.line([(150 + r0 * math.cos(a), 150 + r0 * math.sin(a)),
                (150 + 108 * math.cos(a), 150 + 108 * math.sin(a))], INK, 5 if k % 3 == 0 else 3)
    c.star(150, 100, 14, GOLD, lw=2)


@image("watch_02.png", 24, 110, "clock hand drawn pointing up; it turns about its bottom centre")
def watch_hand(c):
    c.poly([(12, 4), (20, 30), (16, 104), (8, 104), (4, 30)], rgb("#ff5a5f"), lw=3)


@image("watch_03.png", 44, 44, "cap over the hand's pivot")
def watch_cap(c):
    c.circle(22, 22, 16, rgb("#3d405b"), lw=4)
    c.circle(18, 18, 5, WHITE, line=None, alpha=0.7)


@image("You-have-used--all-of-the-tools!.png", 768, 1024,
       "full-size so its panel (x 90..678, y 300..780) frames the close button "
       "(117,743) and the ok button (384,329)")
def completion(c):
    D = lambda x, y: (x, design(y))
    x0, y0 = D(90, 780)
    c.rrect(x0, y0 + 8, 588, 480, 50, rgb("#d1477a"), lw=6)
    c.rrect(x0, y0, 588, 480, 50, rgb("#ff7eb6"), lw=6)
    c.rrect(x0 + 30, y0 + 110, 528, 250, 36, rgb("#fff0f6"), lw=4)
    c.text("Well done!", 384, y0 + 64, 64, GOLD)
    for k, s in enumerate((46, 64, 46)):
        c.star(384 + (k - 1) * 120, y0 + 190 + (0 if k == 1 else 14), s, GOLD, lw=4)
    c.text("You have used all of the tools!", 384, y0 + 300, 30, rgb("#d1477a"), WHITE, 5)


# -- level 1 props -----------------------------------------------------------------
@image("cectas.png", 56, 56, "pest on the skin; the tweezer's box takes it")
def pest(c):
    for k in (-1, 1):
        for j in (-1, 0, 1):
            c.line([(28 + k * 14, 30 + j * 8), (28 + k * 23, 30 + j * 12)], INK, 3.5)
    c.ellipse(28, 32, 17, 19, rgb("#6d4c41"), lw=3)
    c.circle(28, 14, 9, rgb("#4e342e"), lw=3)
    c.circle(24, 13, 3, WHITE, line=None)
    c.circle(32, 13, 3, WHITE, line=None)


def bite(k):
    def paint(c):
        for (x, y) in ((24, 26), (38, 36), (28, 42)):
            c.circle(x + k, y, 6, rgb("#e63946"), lw=2)
    return paint


for k in (1, 2):
    add("cectas_blood_part_%02d.png" % k, 60, 60, bite(k), "pest bites under the wound")


def cut(angle):
    def paint(c):
        cr = c.cr
        cr.save()
        cr.translate(35, 30)
        cr.rotate(math.radians(angle))
        c.ellipse(0, 0, 30, 12, rgb("#ff8fa3"), line=None, alpha=0.8)
        c.line([(-22, 0), (22, 0)], rgb("#d62828"), 6)
        for x in (-12, 0, 12):
            c.line([(x, -6), (x + 3, 6)], rgb("#b71c1c"), 2)
        cr.restore()
    return paint


add("cut_part_01.png", 70, 60, cut(70), "wound on the left arm (238,393); the magnifier meets its box")
add("cut_part_02.png", 70, 60, cut(60), "wound on the right arm (541,317)")


@image("lotion_cream.png", 90, 80, "lotion layer over a wound; the lotion's box rubs it")
def lotion_cream(c):
    for (x, y, r) in ((45, 40, 28), (25, 42, 16), (65, 40, 16), (45, 22, 14), (45, 58, 14)):
        c.circle(x, y, r, rgb("#ffe0f0"), line=None)
    c.ellipse(45, 40, 40, 32, None, rgb("#ffa6c9"), 3)


@image("magnifying_bg.png", 768, 1024, "full screen: the skin seen through the magnifier")
def magnified(c):
    c.cr.rectangle(0, 0, c.w, c.h)
    c.paint(rgb("#ffd9bd"), line=None)
    for k in range(60):
        x = (k * 137) % 768
        y = (k * 229) % 1024
        c.circle(x, y, 10 + (k * 13) % 24, rgb("#f7c4a0"), line=None, alpha=0.6)
    c.ellipse(384, 540, 120, 40, rgb("#ff8fa3"), line=None, alpha=0.7)
    c.line([(290, 540), (478, 540)], rgb("#d62828"), 10)


@image("magnifying_bg_02.png", 768, 1024, "full-screen lens rim; the middle stays clear for the germs")
def magnified_frame(c):
    c.cr.set_fill_rule(1)  # even-odd: a frame with a hole
    c.cr.rectangle(0, 0, c.w, c.h)
    c.cr.new_sub_path()
    c.cr.arc(384, 512, 10, 0, 0.01)
    c.cr.new_path()
    c.rrect(0, 0, 768, 1024, 0, None, rgb("#7a4cff"), 44)
    c.rrect(20, 20, 728, 984, 60, None, rgb("#b69cff"), 10)
    c.cr.arc(130, 130, 50, math.radians(180), math.radians(270))
    c.paint(None, WHITE, 10, alpha=0.7)


GERM_COLS = [rgb("#7bd389"), rgb("#b388ff"), rgb("#ffb74d"), rgb("#4dd0e1")]


def germ(col, stage, spikes):
    def paint(c):
        x = y = 45
        if stage == 3:
            for k in range(8):
                a = k * math.pi / 4
                c.circle(x + 26 * math.cos(a), y + 26 * math.sin(a), 9, col, lw=3)
            c.star(x, y, 18, WHITE, n=8, lw=2)
            return
        for k in range(spikes):
            a = k * 2 * math.pi / spikes
            c.line([(x + 28 * math.cos(a), y + 28 * math.sin(a)), (x + 36 * math.cos(a), y + 36 * math.sin(a))], INK, 4)
            c.circle(x + 37 * math.cos(a), y + 37 * math.sin(a), 4, col, lw=2)
        c.circle(x, y, 30, col, lw=4)
        if stage == 1:
            for sx in (-1, 1):
                c.circle(x + sx * 11, y - 6, 8, WHITE, lw=2.5)
                c.circle(x + sx * 11 + 2, y - 5, 4, INK, line=None)
            c.cr.arc(x, y + 8, 10, math.radians(20), math.radians(160))
            c.paint(None, INK, 3)
        else:
            for sx in (-1, 1):
                c.line([(x + sx * 11 - 6, y - 12), (x + sx * 11 + 6, y)], INK, 3)
                c.line([(x + sx * 11 + 6, y - 12), (x + sx * 11 - 6, y)], INK, 3)
            c.ellipse(x, y + 12, 7, 5, rgb("#c0392b"), lw=2)
    return paint


for g in range(1, 5):
    for s in (1, 2, 3):
        add("germ%d_die%d.png" % (g, s), 90, 90, germ(GERM_COLS[g - 1], s, 6 + g),
            "germ: 90 units for the spray nozzle marker" if s == 1 else "same size as die1")


@image("L1_bandage_bg.png", 740, 250, "bandage choice panel (384,374) behind the four 140 choices")
def bandage_bg(c):
    c.rrect(8, 8, 724, 234, 40, rgb("#fff1c1"), lw=6)
    c.rrect(24, 24, 692, 202, 30, None, rgb("#ffd23f"), 5)


# -- level 2 views ----------------------------------------------------------------------
@image("injection_02_popup_bg.png", 1300, 1400,
       "microscope picture larger than the window by the 240/300-unit pans")
def cell_view(c):
    c.cr.rectangle(0, 0, c.w, c.h)
    c.paint(rgb("#ffd6de"), line=None)
    for k in range(140):
        x = (k * 211) % 1300
        y = (k * 317) % 1400
        r = 16 + (k * 7) % 14
        c.circle(x, y, r, rgb("#ff8fa3"), lw=3, alpha=0.9)
        c.circle(x, y, r * 0.45, rgb("#ff6b81"), line=None, alpha=0.9)


@image("sonografy_popup_bg_01.png", 1300, 1400, "scan picture larger than the window by the pans")
def sono_view(c):
    c.cr.rectangle(0, 0, c.w, c.h)
    c.paint(rgb("#1c1f2b"), line=None)
    for k in range(90):
        x = (k * 241) % 1300
        y = (k * 389) % 1400
        c.circle(x, y, 6 + (k * 5) % 20, rgb("#5c677d"), line=None, alpha=0.6)
    c.ellipse(650, 700, 260, 200, None, rgb("#c9d6e3"), 10, alpha=0.8)
    c.heart(650, 700, 70, rgb("#7d8597"), line=rgb("#e0e6ee"), lw=6)
    for k, (x, y) in enumerate(((380, 420), (920, 430), (400, 980), (900, 980))):
        c.star(x, y, 50, rgb("#8d99ae"), line=rgb("#e0e6ee"), lw=5, angle=k * 10)


@image("injection_02_popup_bg_02.png", 768, 1024, "viewer frame with a round window of radius 220 at the centre")
def view_frame(c):
    c.cr.set_fill_rule(1)
    c.cr.rectangle(0, 0, c.w, c.h)
    c.cr.arc(384, 512, 220, 0, 2 * math.pi)
    c.paint(rgb("#5e60ce"), line=None)
    c.circle(384, 512, 220, None, INK, 8)
    c.circle(384, 512, 236, None, rgb("#a6a7ff"), 16)
    c.cr.set_fill_rule(0)
    for x, y in ((60, 60), (708, 60), (60, 964), (708, 964)):
        c.circle(x, y, 16, rgb("#a6a7ff"), lw=4)


# -- level 5 scenery ---------------------------------------------------------------------
@image("L5_bg.png", 768, 1024, "full screen")
def l5_bg(c):
    sky(c, rgb("#ffe4f2"), rgb("#fff8fc"))
    for k in range(10):
        c.star((k * 157) % 768, (k * 263) % 900 + 40, 14, rgb("#ffd6ec"), line=None)
    floor(c, 250, rgb("#ffc6e0"))


@image("L2_penal.png", 720, 190, "tray (384,148) under the five tools at y 205..218")
def tray(c):
    c.rrect(8, 16, 704, 166, 40, rgb("#b8f2e6"), lw=6)
    c.rrect(26, 32, 668, 40, 20, rgb("#e0fbf4"), line=None)


@image("nabhi_full.png", 420, 200,
       "cord from the navel (402,589) through the clamp rings (399,590), (458,588), "
       "(513,571) out to (700,470); centred (590,513)")
def cord(c):
    P = lambda x, y: (x - 379.66, 613 - y)
    pts = [P(402, 589), P(458, 588), P(513, 571), P(580, 530), P(650, 490), P(720, 470)]
    c.curve(pts, INK, 24)
    c.curve(pts, rgb("#f4a6c0"), 16)
    c.curve(pts, rgb("#ffd1e0"), 5)


@image("nabhi.png", 50, 50, "navel piece at (402,589)")
def navel(c):
    c.circle(25, 25, 16, rgb("#f4a6c0"), lw=4)
    c.circle(25, 25, 6, rgb("#e07a9b"), line=None)


# The nappy in stages. The pictures stand at about (363,611) (each at its own
# point below) and are drawn in design units, so their pieces line up: an open
# nappy under the baby whose front flap lies below the legs, where the first
# tap target is (400,344), and whose wings reach the tab targets (150,610) and
# (617,610).
PAD_SIZE = (600, 620)
PAD_BLUE, PAD_EDGE, PAD_TAB = rgb("#bde0fe"), rgb("#7fb8f0"), rgb("#ffadad")


def pad_part(centre, parts):
    def paint(c):
        w, h = PAD_SIZE
        P = lambda x, y: (x - (centre[0] - w / 2), (centre[1] + h / 2) - y)
        cr = c.cr

        def shape(pts, col=PAD_BLUE, lw=4):
            people.smooth_path(c, [P(*q) for q in pts])
            c.paint(col, lw=lw)

        def tab(x, y):
            c.rrect(*P(x - 20, y + 13), 40, 26, 8, PAD_TAB, lw=3)
            c.line([P(x - 8, y), P(x + 8, y)], rgb("#e07a7a"), 3)

        if "back" in parts:          # under the bottom, up to the waist
            shape([(300, 650), (395, 662), (490, 650), (505, 560), (470, 455), (395, 430),
                   (320, 455), (285, 560)])
        if "wing_left" in parts:     # open, spread out to the left tab target
            shape([(300, 645), (220, 640), (160, 632), (138, 610), (160, 588), (230, 582), (300, 585)])
            tab(150, 610)
        if "wing_right" in parts:
            shape([(490, 645), (570, 640), (605, 632), (630, 610), (605, 588), (560, 582), (490, 585)])
            tab(617, 610)
        if "front_open" in parts:    # lies flat below the legs
            shape([(345, 470), (445, 470), (455, 400), (440, 340), (400, 326), (360, 340), (345, 400)])
            c.star(*P(400, 370), 16, rgb("#ffd23f"), lw=2.5)
        if "front" in parts:         # folded up over the tummy, under the navel
            shape([(305, 560), (395, 552), (485, 560), (478, 480), (430, 452), (360, 452), (312, 480)])
            c.star(*P(395, 505), 16, rgb("#ffd23f"), lw=2.5)
            cr.save()
            people.smooth_path(c, [P(*q) for q in ((305, 560), (395, 552), (485, 560), (478, 480),
                                                    (430, 452), (360, 452), (312, 480))])
            cr.clip()
            cr.rectangle(*P(290, 566), 210, 12)
            c.paint(PAD_EDGE, line=None)
            cr.restore()
        if "cuffs" in parts:         # frills round the thighs
            for sx in (-1, 1):
                c.ellipse(*P(395 + sx * 50, 478), 22, 9, rgb("#a2d2ff"), lw=3, angle=-sx * 30)
        if "closed_left" in parts:   # the left wing wrapped round, its tab on the front
            shape([(300, 600), (335, 596), (350, 575), (335, 548), (305, 545)])
            tab(338, 572)
        if "closed_right" in parts:
            shape([(490, 600), (455, 596), (440, 575), (455, 548), (485, 545)])
            tab(452, 572)
    return paint


PADS = [
    ("L4_02_baby_pad_01.png", (369, 609), ("wing_left", "wing_right", "back", "front_open")),
    ("L4_02_baby_pad_01_1.png", (363, 611), ("cuffs",)),
    ("L4_02_baby_pad_02.png", (366, 611), ("wing_left", "wing_right", "back")),
    ("L4_02_baby_pad_03.png", (363, 611), ("front",)),
    ("L4_02_baby_pad_04.png", (366, 611), ("wing_right", "back")),
    ("L4_02_baby_pad_05.png", (363, 611), ("front",)),
    ("L4_02_baby_pad_06.png", (363, 611), ("closed_left",)),
    ("L4_02_baby_pad_07.png", (363, 611), ("closed_right",)),
    ("L4_02_baby_pad_08.png", (363, 611), ("front",)),
    ("L4_02_baby_pad_09.png", (363, 611), ("back",)),
]
for name, centre, parts in PADS:
    add(name, PAD_SIZE[0], PAD_SIZE[1], pad_part(centre, parts),
        "pad stage at (%d,%d), drawn in design units with the others" % centre)


# -- level 6 and 7 scenery ---------------------------------------------------------------
@image("L6_bg.png", 768, 1024, "full screen")
def l6_bg(c):
    people.room(c, rgb("#e3f9e5"), rgb("#c5efcb"), rgb("#b8c0ff"))


@image("L7_bg.png", 768, 1024, "full screen")
def l7_bg(c):
    sky(c, rgb("#d0bfff"), rgb("#f3edff"))
    floor(c, 240, rgb("#ffd6a5"))
    c.rrect(40, 120, 140, 360, 16, rgb("#ffffff"), lw=5, alpha=0.7)
    c.rrect(588, 120, 140, 360, 16, rgb("#ffffff"), lw=5, alpha=0.7)


@image("pnl.png", 740, 200, "panel (382,74) under the four buttons at y 160; runs off the "
       "screen's bottom edge")
def panel(c):
    c.rrect(6, 6, 728, 200, 44, rgb("#ffb5a7"), lw=6)
    c.rrect(22, 20, 696, 30, 15, rgb("#ffd7cf"), line=None)


def cat_button(col, icon):
    def paint(c):
        tile(c, col)
        icon(c)
    return paint


def icon_dress(c):
    c.poly([(40, 20), (80, 20), (96, 40), (86, 50), (80, 46), (92, 100), (28, 100), (40, 46),
            (34, 50), (24, 40)], rgb("#ff7eb6"), lw=4)


def icon_pants(c):
    c.poly([(34, 20), (86, 20), (94, 100), (68, 100), (60, 50), (52, 100), (26, 100)], rgb("#3d8bfd"), lw=4)


def icon_glasses(c):
    c.circle(38, 60, 20, rgb("#dff6ff"), lw=5)
    c.circle(82, 60, 20, rgb("#dff6ff"), lw=5)
    c.line([(58, 58), (62, 58)], INK, 5)


def icon_toy(c):
    c.circle(60, 64, 30, rgb("#ffd23f"), lw=4)
    c.cr.arc(60, 64, 30, math.radians(200), math.radians(340))
    c.paint(None, rgb("#ff5a5f"), 8)
    c.circle(60, 64, 8, WHITE, lw=3)


for name, col, icon in (("dress_btn.png", rgb("#ff7eb6"), icon_dress),
                        ("pants_btn.png", rgb("#3d8bfd"), icon_pants),
                        ("gogals_btn.png", rgb("#2ec4b6"), icon_glasses),
                        ("toy_btn.png", rgb("#ffd23f"), icon_toy)):
    add(name, 120, 120, cat_button(col, icon), "category button at y 160: 120 units, 150 apart")
