"""Drawing helpers on top of pycairo: flat colours with dark outlines.

Coordinates are image pixels, y down, unless a helper says "local": local
points are offsets from the image centre with y up, the way the game places
sprites, so a tool's working end can be put exactly where the game expects it.
"""
import io
import math

import cairo
from PIL import Image

INK = (0.22, 0.16, 0.28)          # outline colour of every shape
FONT = "DejaVu Sans"


def rgb(hexstr):
    h = hexstr.lstrip("#")
    return tuple(int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


def shade(col, f):
    """Darker (f < 1) or lighter (f > 1) variant of a colour."""
    if f <= 1:
        return tuple(c * f for c in col)
    return tuple(c + (1 - c) * (f - 1) for c in col)


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
        self.cr = cairo.Context(self.surface)
        self.cr.set_line_join(cairo.LINE_JOIN_ROUND)
        self.cr.set_line_cap(cairo.LINE_CAP_ROUND)

    # -- coordinates -------------------------------------------------------
    def local(self, dx, dy):
        """Offset from the centre, y up, to image pixels."""
        return self.w / 2.0 + dx, self.h / 2.0 - dy

    # -- painting ----------------------------------------------------------
    def paint(self, fill=None, line=INK, lw=4.0, alpha=1.0):
        cr = self.cr
        if fill is not None:
            if isinstance(fill, cairo.Pattern):
                cr.set_source(fill)
            else:
                cr.set_source_rgba(*fill, alpha)
            if line is not None and lw > 0:
                cr.fill_preserve()
            else:
                cr.fill()
        if line is not None and lw > 0:
            cr.set_source_rgba(*line, alpha)
            cr.set_line_width(lw)
            cr.stroke()
        cr.new_path()

    def circle(self, x, y, r, fill=None, line=INK, lw=4.0, alpha=1.0):
        self.cr.arc(x, y, r, 0, 2 * math.pi)
        self.paint(fill, line, lw, alpha)

    def ellipse(self, x, y, rx, ry, fill=None, line=INK, lw=4.0, alpha=1.0, angle=0.0):
        cr = self.cr
        cr.save()
        cr.translate(x, y)
        cr.rotate(math.radians(angle))
        cr.scale(rx, ry)
        cr.arc(0, 0, 1, 0, 2 * math.pi)
        cr.restore()
        self.paint(fill, line, lw, alpha)

    def rrect(self, x, y, w, h, r, fill=None, line=INK, lw=4.0, alpha=1.0):
        cr = self.cr
        r = min(r, w / 2.0, h / 2.0)
        cr.new_sub_path()
        cr.arc(x + w - r, y + r, r, -math.pi / 2, 0)
        cr.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
        cr.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
        cr.arc(x + r, y + r, r, math.pi, 1.5 * math.pi)
        cr.close_path()
        self.paint(fill, line, lw, alpha)

    def poly(self, pts, fill=None, line=INK, lw=4.0, alpha=1.0, closed=True):
        cr = self.cr
        cr.move_to(*pts[0])
        for p in pts[1:]:
            cr.line_to(*p)
        if closed:
            cr.close_path()
        self.paint(fill if closed else None, line, lw, alpha)

    def line(self, pts, col=INK, lw=4.0, alpha=1.0):
        self.poly(pts, None, col, lw, alpha, closed=False)

    def curve(self, pts, col=INK, lw=4.0, alpha=1.0):
        """Smooth open curve through the points (Catmull-Rom)."""
        cr = self.cr
        cr.move_to(*pts[0])
        for i in range(len(pts) - 1):
            p0 = pts[max(i - 1, 0)]
            p1, p2 = pts[i], pts[i + 1]
            p3 = pts[min(i + 2, len(pts) - 1)]
            c1 = (p1[0] + (p2[0] - p0[0]) / 6.0, p1[1] + (p2[1] - p0[1]) / 6.0)
            c2 = (p2[0] - (p3[0] - p1[0]) / 6.0, p2[1] - (p3[1] - p1[1]) / 6.0)
            cr.curve_to(c1[0], c1[1], c2[0], c2[1], p2[0], p2[1])
        self.paint(None, col, lw, alpha)

    def star(self, x, y, r, fill, n=5, inner=0.45, line=INK, lw=3.0, angle=0.0, alpha=1.0):
        pts = []
        for i in range(2 * n):
            a = math.radians(angle) - math.pi / 2 + i * math.pi / n
            rr = r if i % 2 == 0 else r * inner
            pts.append((x + rr * math.cos(a), y + rr * math.sin(a)))
        self.poly(pts, fill, line, lw, alpha)

    def heart(self, x, y, s, fill, line=INK, lw=4.0, alpha=1.0):
        cr = self.cr
        cr.move_to(x, y + s * 0.9)
        cr.curve_to(x - s * 1.3, y + s * 0.1, x - s * 0.9, y - s * 0.95, x, y - s * 0.35)
        cr.curve_to(x + s * 0.9, y - s * 0.95, x + s * 1.3, y + s * 0.1, x, y + s * 0.9)
        cr.close_path()
        self.paint(fill, line, lw, alpha)

    def text(self, s, x, y, size, fill=(1, 1, 1), line=INK, lw=None, bold=True):
        """Text centred on (x, y) with an outline for legibility."""
        cr = self.cr
        cr.select_font_face(FONT, cairo.FONT_SLANT_NORMAL,
                            cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)
        cr.set_font_size(size)
        ext = cr.text_extents(s)
        cr.move_to(x - ext.x_advance / 2.0, y + size * 0.36)
        cr.text_path(s)
        if line is not None:
            cr.set_source_rgb(*line)
            cr.set_line_width(lw if lw is not None else max(3.0, size / 8.0))
            cr.stroke_preserve()
        cr.set_source_rgb(*fill)
        cr.fill()
        cr.new_path()

    def vgrad(self, y0, y1, c0, c1):
        g = cairo.LinearGradient(0, y0, 0, y1)
        g.add_color_stop_rgb(0, *c0)
        g.add_color_stop_rgb(1, *c1)
        return g

    def radial(self, x, y, r, c, a0=1.0, a1=0.0):
        g = cairo.RadialGradient(x, y, 0, x, y, r)
        g.add_color_stop_rgba(0, *c, a0)
        g.add_color_stop_rgba(1, *c, a1)
        return g

    def clip_circle(self, x, y, r):
        self.cr.save()
        self.cr.arc(x, y, r, 0, 2 * math.pi)
        self.cr.clip()

    def unclip(self):
        self.cr.restore()

    # -- output ------------------------------------------------------------
    def image(self):
        buf = io.BytesIO()
        self.surface.write_to_png(buf)
        buf.seek(0)
        return Image.open(buf).convert("RGBA")

    def save(self, path):
        self.image().save(path, optimize=True)
