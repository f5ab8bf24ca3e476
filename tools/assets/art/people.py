"""The patient, the doctor and the baby: shared figure parts and their pictures."""
import math

from .canvas import Canvas, INK, rgb, shade
from .catalog import image, add, design

SKIN = rgb("#ffd2ad")
SKIN_D = rgb("#f2b48a")
CHEEK = rgb("#ff9e9e")
HAIR = rgb("#8b4a26")
EYE = rgb("#3b2a4a")
WHITE = (1, 1, 1)
COAT = rgb("#f4fbff")
SHORTS = rgb("#4d8fe0")
WALL = rgb("#c8ecff")
WALL2 = rgb("#a6dcf7")
COUNTER = rgb("#f1b86c")


# -- heads -------------------------------------------------------------------
def head(c, x, y, r, mood="smile", hair=HAIR, ears=True, tint=None, eyes_below=0.08):
    """A round child's head centred at image point (x, y), radius r.

    Eyes sit 0.31 r left and right of the centre and eyes_below r under it
    (negative: above); the mouth 0.39 r below the centre.
    """
    if ears:
        for sx in (-1, 1):
            c.circle(x + sx * r * 0.98, y + r * 0.05, r * 0.2, SKIN, lw=r * 0.03)
    c.circle(x, y, r, SKIN, lw=r * 0.035)
    # hair cap over the top, fringe ending above the forehead
    cr = c.cr
    cr.arc(x, y, r, math.radians(195), math.radians(345))
    cr.curve_to(x + r * 0.75, y - r * 0.6, x + r * 0.3, y - r * 0.78, x + r * 0.05, y - r * 0.72)
    cr.curve_to(x - r * 0.3, y - r * 0.85, x - r * 0.8, y - r * 0.6, x - r * 0.966, y - r * 0.259)
    cr.close_path()
    c.paint(hair, lw=r * 0.035)
    c.curve([(x - r * 0.1, y - r * 0.98), (x + r * 0.05, y - r * 1.12), (x + r * 0.2, y - r * 1.04)], hair, r * 0.05)
    eyes_y = y + r * eyes_below
    ex = r * 0.31
    for sx in (-1, 1):
        c.ellipse(x + sx * r * 0.52, y + r * 0.32, r * 0.14, r * 0.09, tint or CHEEK, line=None, alpha=0.8)
    lw = r * 0.045
    if mood in ("smile", "open", "worried"):
        for sx in (-1, 1):
            c.ellipse(x + sx * ex, eyes_y, r * 0.11, r * 0.14, WHITE, lw=lw * 0.7)
            c.circle(x + sx * ex + r * 0.02, eyes_y + r * 0.02, r * 0.075, EYE, line=None)
            c.circle(x + sx * ex + r * 0.045, eyes_y - r * 0.02, r * 0.025, WHITE, line=None)
    else:  # closed, happy arcs
        for sx in (-1, 1):
            cr.arc(x + sx * ex, eyes_y + r * 0.04, r * 0.1, math.radians(200), math.radians(340))
            c.paint(None, EYE, lw)
    # brows
    tilt = 0.09 if mood == "worried" else 0.04
    for sx in (-1, 1):
        c.line([(x + sx * (ex - r * 0.12), eyes_y - r * (0.24 + tilt)),
                (x + sx * (ex + r * 0.1), eyes_y - r * (0.24 - tilt))], EYE, lw * 0.8)
    my = y + r * 0.39
    if mood == "open":
        c.ellipse(x, my, r * 0.12, r * 0.1, rgb("#c0392b"), lw=lw * 0.7)
    elif mood == "worried":
        c.curve([(x - r * 0.16, my + r * 0.03), (x - r * 0.05, my - r * 0.03),
                 (x + r * 0.05, my + r * 0.03), (x + r * 0.16, my - r * 0.02)], EYE, lw)
    else:
        cr.arc(x, my - r * 0.12, r * 0.18, math.radians(30), math.radians(150))
        c.paint(None, EYE, lw)


# -- the level body ------------------------------------------------------------
def room(c, wall=WALL, wall2=WALL2, counter=COUNTER, counter_top=150):
    """Wall with soft stripes and a counter along the bottom for the tool row."""
    c.cr.rectangle(0, 0, c.w, c.h)
    c.paint(c.vgrad(0, c.h, shade(wall, 1.15), wall), line=None)
    for i in range(0, c.w + 200, 96):
        c.poly([(i, 0), (i + 48, 0), (i - 152, c.h), (i - 200, c.h)], wall2, line=None, alpha=0.35)
    top = design(counter_top)
    c.cr.rectangle(-5, top, c.w + 10, c.h - top + 5)
    c.paint(counter, lw=5)
    c.cr.rectangle(-5, top, c.w + 10, 18)
    c.paint(shade(counter, 1.25), lw=5)


def smooth_path(c, pts):
    """Closed smooth path through the image points (Catmull-Rom)."""
    cr = c.cr
    n = len(pts)
    cr.move_to(*pts[0])
    for i in range(n):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[(i + 1) % n], pts[(i + 2) % n]
        cr.curve_to(p1[0] + (p2[0] - p0[0]) / 6.0, p1[1] + (p2[1] - p0[1]) / 6.0,
                    p2[0] - (p3[0] - p1[0]) / 6.0, p2[1] - (p3[1] - p1[1]) / 6.0, p2[0], p2[1])
    cr.close_path()


def skin_union(c, shapes, col=SKIN, outline=5):
    """One skin silhouette from several shapes, outlined only where it meets
    the outside: every outline first, then every fill over the seams.

    A shape is ("blob", points), ("limb", p0, p1, width) or ("disc", x, y, r)."""
    for fill_pass in (False, True):
        for sh in shapes:
            if sh[0] == "blob":
                smooth_path(c, sh[1])
                if fill_pass:
                    c.paint(col, line=None)
                else:
                    c.paint(None, INK, 2 * outline)
            elif sh[0] == "limb":
                c.line([sh[1], sh[2]], col if fill_pass else INK, sh[3] + (0 if fill_pass else 2 * outline))
            else:
                c.circle(sh[1], sh[2], sh[3] + (0 if fill_pass else outline),
                         col if fill_pass else INK, line=None)


def hand_marks(c, x, y):
    """Finger lines on a round hand centred at image point (x, y)."""
    c.line([(x - 14, y + 2), (x - 14, y + 26)], INK, 3)
    c.line([(x + 14, y + 2), (x + 14, y + 26)], INK, 3)


def waving_body(c, torso, shoulder, elbow, hand, arm, shorts, shorts_top, shorts_line):
    """A round body with its right arm raised, in shorts from y `shorts_top` down.

    Points are image points; `arm` is the upper arm's, forearm's and hand's
    widths; `shorts_line` the x span of the waistband's line.
    """
    upper, fore, palm = arm
    skin_union(c, [("blob", torso), ("limb", shoulder, elbow, upper), ("limb", elbow, hand, fore),
                   ("disc", hand[0], hand[1], palm)])
    hand_marks(c, hand[0], hand[1] - 30)
    smooth_path(c, torso)
    c.cr.save()
    c.cr.clip()
    c.cr.rectangle(0, design(shorts_top), c.w, 200)
    c.paint(shorts, line=None)
    c.line([(shorts_line[0], design(shorts_top)), (shorts_line[1], design(shorts_top))], INK, 5)
    c.cr.restore()


def patient_figure(c):
    """The seated patient in shorts, drawn on a 768 x 1024 picture.

    A round body: the heart of level 2 (155,386) sits on its left flank and
    the left arm lies on the body through (238,393); the right arm is raised
    (waving), so the thermometer at rest (bulb at (556,595)) lies in the
    armpit under it. Chest and belly fill x 100..610, y 220..560; the shorts
    start under the needle's point (488,245).
    """
    D = lambda x, y: (x, design(y))
    for x0 in (290, 400):                      # thighs on the counter edge
        c.rrect(x0, design(205), 80, 70, 26, SKIN, lw=5)
    torso = [D(175, 562), D(300, 598), D(460, 612), D(528, 634), D(548, 602), D(575, 525),
             D(618, 430), D(628, 330), D(600, 225), D(530, 172), D(380, 158), D(230, 172),
             D(140, 225), D(88, 320), D(82, 420), D(105, 505)]
    waving_body(c, torso, D(505, 630), D(665, 676), D(598, 800), (62, 58, 36), SHORTS, 218, (60, 700))
    # chest and belly marks
    c.cr.arc(*D(335, 470), 26, math.radians(20), math.radians(160))
    c.paint(None, SKIN_D, 4)
    c.cr.arc(*D(455, 470), 26, math.radians(20), math.radians(160))
    c.paint(None, SKIN_D, 4)
    c.circle(*D(390, 290), 6, SKIN_D, lw=3)
    # the left arm lies on the body, from the shoulder to the hand on the hip
    c.line([D(222, 535), D(250, 262)], INK, 72)
    c.line([D(222, 535), D(250, 262)], SKIN, 62)
    c.circle(*D(252, 254), 36, SKIN, lw=5)
    hand_marks(c, *D(252, 254 + 30))
    head(c, 389, design(655), FACE_R, "smile", eyes_below=FACE_EYES)


FACE_R = 125          # the level face: head at (389,655)
FACE_EYES = -0.04     # eyes at (350,660) and (428,660), where the level 3 drops fall


@image("all_level_body.png", 768, 1024,
       "full screen; face (389,652), eyes (350,660)/(428,660), forehead (390,740), "
       "mouth (390,603), heart on the left flank (155,386), left arm through (238,393), "
       "right side (545,320), right armpit (550,600), chest (440,452), belly (394,300)")
def all_level_body(c):
    room(c)
    # a friendly poster on the wall
    c.rrect(40, 80, 150, 190, 14, WHITE, lw=5)
    c.rrect(83, 110, 64, 130, 6, rgb("#ff6b6b"), line=None)
    c.rrect(50, 143, 130, 64, 6, rgb("#ff6b6b"), line=None)
    patient_figure(c)


# The face frames lie over the body's head: 320 x 300 pictures at (389,652)
# with the head 3 above their centre, ears and hair inside the picture.
FACE_W, FACE_H = 320, 300
FACE_AT = (FACE_W / 2, FACE_H / 2 - 3)


def face_frame(mood):
    def paint(c):
        head(c, *FACE_AT, FACE_R, mood, eyes_below=FACE_EYES)
    return paint


for n, mood in ((1, "smile"), (2, "closed")):
    add("face_expression_%02d.png" % n, FACE_W, FACE_H, face_frame(mood),
        "head at (389,655): eyes 39 left/right and 5 above the centre, mouth 49 below; "
        "the ice bag must meet this box")


def ice_face(frame):
    def paint(c):
        x, y = FACE_AT
        head(c, x, y, FACE_R, "closed", tint=rgb("#9fd8ff"), eyes_below=FACE_EYES)
        # shiver marks beside the head
        dx = 4 if frame == 2 else 0
        for sx in (-1, 1):
            for k in range(2):
                xx = x + sx * (112 + k * 9 + dx)
                c.line([(xx, y + 23 + k * 12), (xx + sx * 6, y + 38 + k * 12), (xx, y + 53 + k * 12)],
                       rgb("#3d9be9"), 4)
    return paint


for n in (1, 2):
    add("Ice_face_expression_%02d.png" % n, FACE_W, FACE_H, ice_face(n), "same frame as face_expression")


# -- level-select and title figures ------------------------------------------------
def small_body(c, x, y, s, shirt=rgb("#ff8c42")):
    """Torso, arms and legs of a child standing, top of the torso at (x, y)."""
    for sx in (-1, 1):
        c.rrect(x + sx * 28 * s - 22 * s, y + 120 * s, 44 * s, 95 * s, 18 * s, SHORTS, lw=4 * s)
        c.ellipse(x + sx * 28 * s, y + 215 * s, 30 * s, 14 * s, rgb("#ff5d73"), lw=4 * s)
    for sx in (-1, 1):   # the arms start inside the shirt's round shoulders
        c.line([(x + sx * 46 * s, y + 48 * s), (x + sx * 88 * s, y + 110 * s)], INK, 34 * s)
        c.line([(x + sx * 46 * s, y + 48 * s), (x + sx * 88 * s, y + 110 * s)], SKIN, 26 * s)
        c.circle(x + sx * 90 * s, y + 118 * s, 16 * s, SKIN, lw=4 * s)
    c.rrect(x - 66 * s, y, 132 * s, 140 * s, 40 * s, shirt, lw=4 * s)
    c.heart(x, y + 60 * s, 20 * s, rgb("#ffffff"), lw=3 * s)


@image("levelscreen_body_01.png", 220, 260)
def levelscreen_body(c):
    small_body(c, 110, 20, 1.0)


def lface(n):
    def paint(c):
        head(c, c.w / 2, c.h / 2 + 3, 66, ("smile", "closed", "open")[n - 1])
    return paint


for n in (1, 2, 3):
    add("Lface_expression_%02d.png" % n, 172, 156, lface(n))


def doctor(c, x, y, s, wave=0):
    """A doctor in a white coat, head centre at (x, y); wave 0..2 lifts the arm."""
    # legs and shoes
    for sx in (-1, 1):
        c.rrect(x + sx * 30 * s - 20 * s, y + 270 * s, 40 * s, 120 * s, 14 * s, rgb("#3f5da8"), lw=4 * s)
        c.ellipse(x + sx * 32 * s, y + 392 * s, 32 * s, 14 * s, rgb("#2c2c3c"), lw=4 * s)
    # left arm down
    c.line([(x - 70 * s, y + 120 * s), (x - 95 * s, y + 250 * s)], INK, 40 * s)
    c.line([(x - 70 * s, y + 120 * s), (x - 95 * s, y + 250 * s)], COAT, 32 * s)
    c.circle(x - 96 * s, y + 262 * s, 17 * s, SKIN, lw=4 * s)
    # coat
    c.rrect(x - 80 * s, y + 95 * s, 160 * s, 210 * s, 36 * s, COAT, lw=4 * s)
    c.poly([(x - 20 * s, y + 97 * s), (x, y + 150 * s), (x + 20 * s, y + 97 * s)], rgb("#6fcf97"), lw=3 * s)
    c.line([(x, y + 150 * s), (x, y + 300 * s)], INK, 3 * s)
    c.rrect(x + 25 * s, y + 190 * s, 38 * s, 30 * s, 6 * s, COAT, lw=3 * s)
    # stethoscope round the neck
    c.curve([(x - 34 * s, y + 100 * s), (x - 40 * s, y + 170 * s), (x - 10 * s, y + 210 * s),
             (x + 10 * s, y + 200 * s)], rgb("#5b6b7f"), 6 * s)
    c.circle(x + 12 * s, y + 200 * s, 12 * s, rgb("#b8c4d0"), lw=3 * s)
    c.poly([(x - 14 * s, y + 262 * s), (x - 2 * s, y + 250 * s), (x + 10 * s, y + 262 * s),
            (x - 2 * s, y + 274 * s)], rgb("#ff5d73"), lw=2 * s)
    # right arm: waving up by frame
    ang = (-10, -35, -60)[wave]
    a = math.radians(ang)
    ex, ey = x + 70 * s + math.cos(a) * 100 * s, y + 120 * s + math.sin(a) * 100 * s
    c.line([(x + 70 * s, y + 120 * s), (ex, ey)], INK, 40 * s)
    c.line([(x + 70 * s, y + 120 * s), (ex, ey)], COAT, 32 * s)
    c.circle(ex, ey, 18 * s, SKIN, lw=4 * s)
    c.rrect(x - 18 * s, y + 72 * s, 36 * s, 34 * s, 8 * s, SKIN, lw=3 * s)
    head(c, x, y, 78 * s, "smile", hair=rgb("#3b2a22"))
    # head mirror
    c.circle(x - 30 * s, y - 62 * s, 20 * s, rgb("#d8e6f2"), lw=4 * s)
    c.circle(x - 30 * s, y - 62 * s, 7 * s, WHITE, lw=2 * s)


# The level-select doctor stands at (591,281): 300 x 500, so the waving arm
# and the shoes stay inside every frame.
for n in (1, 2, 3):
    add("levelscreen_doctor_%02d.png" % n, 300, 500,
        (lambda k: lambda c: doctor(c, 124, 122, 0.9, k - 1))(n))


@image("MainScreen_char.png", 300, 500)
def main_char(c):
    small_body(c, 150, 230, 1.15, rgb("#ffb703"))
    head(c, 150, 148, 100, "smile")


@image("MainScreen_char2.png", 320, 600)
def main_char2(c):
    doctor(c, 150, 132, 1.12, 2)


# -- level 5: the baby ------------------------------------------------------------
BABY_HEAD = (393, 756)
BABY_SIZE = (300, 480)          # centred (387,638): the kicking feet stay inside
CRY_FACE = (150, 110)           # the crying face's picture, centred on the head
CRY_PATCH = (70, 50)            # its skin patch: covers the calm face, inside the head


def calm_face(c, x, y):
    """Closed happy eyes and a smile, drawn inside the crying face's patch."""
    for sx in (-1, 1):
        c.cr.arc(x + sx * 26, y + 6, 11, math.radians(200), math.radians(340))
        c.paint(None, EYE, 5)
        c.ellipse(x + sx * 44, y + 26, 11, 7, CHEEK, line=None, alpha=0.8)
    c.cr.arc(x, y + 22, 16, math.radians(25), math.radians(155))
    c.paint(None, EYE, 5)


def baby(c, frame):
    """Baby lying on the hand: head (393,756), navel (402,589), drawn on a
    picture centred at (387,638)."""
    w, h = BABY_SIZE
    ox, oy = 387 - w / 2, 638 + h / 2          # design of the image's top-left
    P = lambda x, y: (x - ox, oy - y)
    kick = 6 if frame == 2 else 0
    # legs
    for sx, k in ((-1, kick), (1, -kick)):
        c.line([P(395 + sx * 40, 520), P(395 + sx * 62, 455 + k)], INK, 54)
        c.line([P(395 + sx * 40, 520), P(395 + sx * 62, 455 + k)], SKIN, 46)
        c.circle(*P(395 + sx * 64, 445 + k), 26, SKIN, lw=4)
    # arms
    for sx, k in ((-1, -kick), (1, kick)):
        c.line([P(395 + sx * 70, 665), P(395 + sx * 112, 610 + k)], INK, 40)
        c.line([P(395 + sx * 70, 665), P(395 + sx * 112, 610 + k)], SKIN, 32)
        c.circle(*P(395 + sx * 116, 604 + k), 20, SKIN, lw=4)
    c.ellipse(*P(397, 590), 92, 105, SKIN, lw=4)
    c.circle(*P(402, 589), 6, SKIN_D, lw=2)
    # head with a wisp of hair and a calm face, which the crying face covers
    c.circle(*P(*BABY_HEAD), 84, SKIN, lw=4)
    c.curve([P(380, 838), P(392, 852), P(404, 842), P(396, 832)], HAIR, 6)
    for sx in (-1, 1):
        c.circle(*P(393 + sx * 82, 756), 16, SKIN, lw=4)
    calm_face(c, *P(393, 756 + 6))


for n in (1, 2):
    add("baby_%02d.png" % n, BABY_SIZE[0], BABY_SIZE[1], (lambda k: lambda c: baby(c, k))(n),
        "centred (387,638); head (393,756) with a calm face, navel (402,589); frames equal")


@image("baby_022.png", CRY_FACE[0], CRY_FACE[1],
       "crying face over the head at (393,756); its skin patch hides the calm face")
def baby_cry(c):
    x, y = 75, 50
    c.ellipse(x, y + 6, CRY_PATCH[0], CRY_PATCH[1], SKIN, line=None)
    for sx in (-1, 1):
        c.cr.arc(x + sx * 26, y + 2, 12, math.radians(200), math.radians(340))
        c.paint(None, EYE, 5)
        c.ellipse(x + sx * 44, y + 28, 12, 8, CHEEK, line=None, alpha=0.8)
    c.ellipse(x, y + 40, 20, 15, rgb("#c0392b"), lw=4)
    c.ellipse(x, y + 47, 10, 5, rgb("#ff8a8a"), line=None)


@image("L4_02_eye_lesh.png", 120, 60, "tears that bob under the crying eyes")
def eye_lash(c):
    for sx in (-1, 1):
        x = 60 + sx * 32
        c.cr.move_to(x, 14)
        c.cr.curve_to(x + 12, 34, x + 10, 50, x, 50)
        c.cr.curve_to(x - 10, 50, x - 12, 34, x, 14)
        c.paint(rgb("#7cc8ff"), lw=3)


@image("L5hand.png", 420, 260,
       "the grown-up hand under the baby, centred (194,632); the sleeve runs off the "
       "screen's left edge")
def l5_hand(c):
    c.cr.translate(20, 0)                                    # wider to the left only
    c.rrect(-60, 120, 270, 110, 50, SKIN, lw=5)              # forearm from the left edge
    c.rrect(150, 70, 210, 150, 70, SKIN, lw=5)               # palm under the baby
    for k in range(4):
        c.rrect(300, 60 + k * 36, 76, 32, 16, SKIN, lw=4)    # fingers
    c.rrect(180, 40, 90, 40, 20, SKIN, lw=4)                 # thumb
    c.rrect(-60, 112, 110, 126, 20, rgb("#7fb3ff"), lw=5)    # sleeve


# -- level 6: close-up patient --------------------------------------------------
L6_HEAD = (391, 688)   # eyes 0.08 r below: (336,674) and (445,674), under the red eyes


@image("body.png", 768, 1024,
       "close-up patient over L6_bg: eyes (336,674)/(445,674), forehead (392,759), "
       "spots on the chest and arms (x 213..555, y 334..526), the right arm raised "
       "over the thermometer's bulb (556,595)")
def l6_body(c):
    D = lambda x, y: (x, design(y))
    torso = [D(215, 580), D(390, 565), D(505, 605), D(528, 640), D(552, 600), D(592, 535),
             D(616, 450), D(618, 330), D(590, 215), D(520, 160), D(390, 148), D(250, 160),
             D(190, 230), D(166, 380), D(172, 500)]
    waving_body(c, torso, D(505, 632), D(662, 678), D(598, 806), (68, 62, 38), rgb("#7bd389"), 215, (150, 650))
    # the left arm lies on the body through the spots (213,515) and (219,341)
    c.line([D(236, 535), D(214, 300)], INK, 80)
    c.line([D(236, 535), D(214, 300)], SKIN, 70)
    c.circle(*D(214, 290), 38, SKIN, lw=5)
    hand_marks(c, *D(214, 290 + 30))
    head(c, L6_HEAD[0], design(L6_HEAD[1]), 172, "worried")


@image("red-eyes.png", 200, 80, "red eye whites over the eyes at (336,674) and (445,674)")
def red_eyes(c):
    # the picture is centred (393,676); eye centres from body.png's head
    eye_y = 40 + (675.73 - (L6_HEAD[1] - 0.08 * 172))
    for ex in (336, 445):
        x = ex - 393 + 100
        c.ellipse(x, eye_y, 21, 26, rgb("#ff7a7a"), lw=4)
        c.line([(x - 12, eye_y - 8), (x - 4, eye_y - 2)], rgb("#d62828"), 2)
        c.line([(x + 13, eye_y + 4), (x + 5, eye_y)], rgb("#d62828"), 2)
        c.circle(x + 2, eye_y + 2, 9, EYE, line=None)
        c.circle(x + 5, eye_y - 2, 3, WHITE, line=None)


# -- level 7: the dressed patient --------------------------------------------------
L7_ORIGIN = (383 - 280, 570 + 450)   # design point of the 560 x 900 picture's top-left


def L7(x, y):
    return x - L7_ORIGIN[0], L7_ORIGIN[1] - y


@image("L7_body.png", 560, 900,
       "centred (383,570): head (385,720), shoulders y 590, waist y 440, feet y 240, "
       "right hand raised at (560,640) for the toy")
def l7_body(c):
    for sx in (-1, 1):
        c.rrect(*L7(385 + sx * 40 - 28, 450), 56, 220, 24, SKIN, lw=5)
        c.ellipse(*L7(385 + sx * 46, 238), 40, 18, rgb("#ff5d73"), lw=5)
    c.line([L7(314, 556), L7(255, 420)], INK, 60)      # starts under the shirt's shoulder
    c.line([L7(314, 556), L7(255, 420)], SKIN, 50)
    c.circle(*L7(252, 408), 28, SKIN, lw=5)
    c.line([L7(470, 575), L7(545, 600)], INK, 60)
    c.line([L7(470, 575), L7(545, 600)], SKIN, 50)
    c.line([L7(545, 600), L7(560, 640)], INK, 60)
    c.line([L7(545, 600), L7(560, 640)], SKIN, 50)
    c.circle(*L7(560, 645), 28, SKIN, lw=5)
    c.rrect(*L7(300, 600), 170, 190, 50, SKIN, lw=5)
    c.rrect(*L7(352, 612), 66, 30, 14, SKIN_D, line=None)
    head(c, *L7(385, 730), 118, "smile")


@image("face.png", 560, 900, "full-size overlay of L7_body.png: the face at (385,730)")
def l7_face(c):
    x, y = L7(385, 730)
    r = 118
    c.cr.arc(x, y, r, 0, 2 * math.pi)
    c.cr.clip()
    head(c, x, y, r, "smile")
    c.cr.reset_clip()
    c.cr.arc(x, y, r, 0, 2 * math.pi)
    c.paint(None, INK, r * 0.035)
