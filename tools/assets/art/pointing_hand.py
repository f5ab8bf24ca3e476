"""The helping hand: a child's hand pointing down and to the left with its
index finger, drawn over a level to show the next step, and its pressed
variant for a tap or a drag. Its fingertip is the point it shows: the game
places the picture by it (game/HelpingHand.cpp has the same numbers).
"""
import math

from .canvas import rgb, shade
from .catalog import image
from .people import SKIN, SKIN_D

W, H = 160, 200
TIP = (36, 168)                 # pixels, y down: the fingertip
TURN = math.radians(28)         # from straight down towards the left
SLEEVE = rgb("#7fb3ff")


def hand(c, pressed):
    cr = c.cr
    cr.save()
    cr.translate(*TIP)
    cr.rotate(TURN)
    cr.scale(0.8, 0.8)
    # Drawn pointing straight down from the tip at (0, 0); y grows up the arm
    # as negative values. Pressed, the finger bends a little and the hand
    # comes nearer, so it looks shorter and darker.
    bend = 10 if pressed else 0
    skin = shade(SKIN, 0.93) if pressed else SKIN
    c.rrect(-4, -196 + bend, 64, 36, 12, SLEEVE, lw=5)                  # the sleeve's cuff
    c.rrect(-22, -168 + bend, 88, 78, 30, skin, lw=5)                   # the back of the hand
    for k in range(3):                                                   # the folded fingers
        c.rrect(12 + k * 18, -104 + bend, 22, 30, 10, skin, lw=4)
    c.ellipse(-20, -120 + bend, 12, 22, skin, lw=4, angle=0.5)           # the thumb
    c.rrect(-14, -108 + bend, 28, 108 - bend, 14, skin, lw=5)            # the pointing finger
    c.rrect(-8, -22, 16, 14, 6, shade(SKIN_D, 1.15), lw=2.5)             # its nail
    cr.restore()
    if pressed:
        # Rings round the fingertip: the touch.
        for r, a in ((16, 0.9), (26, 0.5)):
            c.circle(TIP[0], TIP[1], r, None, line=rgb("#ffffff"), lw=4, alpha=a)


@image("helping_hand.png", W, H,
       "the helping hand; its fingertip, 44 left of and 68 below the centre, is the point it shows")
def helping_hand(c):
    hand(c, False)


@image("helping_hand_pressed.png", W, H,
       "the helping hand pressing: the same fingertip, rings round it")
def helping_hand_pressed(c):
    hand(c, True)
