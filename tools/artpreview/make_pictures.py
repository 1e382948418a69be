#!/usr/bin/env python3
"""Writes every picture of the game into content/pictures as plain SVG.

The pictures are drawn only with what SDL_image's nanosvg understands: paths and basic shapes,
fill/stroke, opacity, linear and radial gradients in <defs>, transforms. No text, filters, masks,
clip paths or <use>; shadows are darker offset shapes. Run from anywhere:
    python3 tools/artpreview/make_pictures.py
then look at the result with the artpreview contact sheet.
"""
import math
import re
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", "..", "content", "pictures"))


def hexrgb(c):
    c = c.lstrip("#")
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def rgbhex(r, g, b):
    return "#%02X%02X%02X" % tuple(max(0, min(255, round(v))) for v in (r, g, b))


def mix(a, b, t):
    """Colour a moved toward b by t (0 keeps a, 1 gives b)."""
    ra, rb = hexrgb(a), hexrgb(b)
    return rgbhex(*[x + (y - x) * t for x, y in zip(ra, rb)])


def lighter(c, t):
    return mix(c, "#FFFFFF", t)


def darker(c, t):
    return mix(c, "#000000", t)


def svg(w, h, body, defs=""):
    d = "<defs>%s</defs>" % defs if defs else ""
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
            '%s%s</svg>\n' % (w, h, w, h, d, body))


def lin(id_, stops, x1=0, y1=0, x2=0, y2=1):
    s = "".join('<stop offset="%g" stop-color="%s"%s/>' % (
        o, c, (' stop-opacity="%g"' % op) if op != 1 else "") for o, c, op in
        [(st + (1,))[:3] for st in stops])
    # Percentages, not fractions: nanosvg reads bare numbers here as pixels even in
    # bounding-box units, which collapses the gradient to its last stop.
    return ('<linearGradient id="%s" x1="%g%%" y1="%g%%" x2="%g%%" y2="%g%%">%s</linearGradient>'
            % (id_, x1 * 100, y1 * 100, x2 * 100, y2 * 100, s))


def rad(id_, stops, cx=0.5, cy=0.5, r=0.5):
    s = "".join('<stop offset="%g" stop-color="%s"%s/>' % (
        o, c, (' stop-opacity="%g"' % op) if op != 1 else "") for o, c, op in
        [(st + (1,))[:3] for st in stops])
    return '<radialGradient id="%s" cx="%g%%" cy="%g%%" r="%g%%">%s</radialGradient>' % (
        id_, cx * 100, cy * 100, r * 100, s)


def rrect(x, y, w, h, r, fill, extra=""):
    return '<rect x="%g" y="%g" width="%g" height="%g" rx="%g" ry="%g" fill="%s"%s/>' % (
        x, y, w, h, r, r, fill, extra)


def write(rel, text):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


# ---------------------------------------------------------------- letter tiles (140 x 140)

def tile(top, bottom, edge, rim=None, rim_width=0, shine=0.55, shadow=0.22, flat=False):
    """A rounded tile: shadow under it, a darker lip at the bottom edge, a face with a soft
    vertical gradient and a glossy band on its upper half."""
    defs = lin("face", [(0, top), (1, bottom)])
    body = ""
    if not flat:
        body += rrect(8, 12, 124, 124, 28, "#000000", ' opacity="%g"' % shadow)
        body += rrect(6, 8, 128, 124, 28, edge)
    else:
        body += rrect(6, 6, 128, 128, 28, edge)
    body += rrect(6, 6, 128, 118 if not flat else 128, 28, "url(#face)")
    if rim:
        h = 118 if not flat else 128
        body += ('<rect x="%g" y="%g" width="%g" height="%g" rx="%g" ry="%g" fill="none" '
                 'stroke="%s" stroke-width="%g"/>' % (
                     6 + rim_width / 2, 6 + rim_width / 2, 128 - rim_width, h - rim_width,
                     28 - rim_width / 2, 28 - rim_width / 2, rim, rim_width))
    if shine:
        body += ('<path d="M20 40 Q20 16 44 16 H96 Q120 16 120 40 V46 Q70 36 20 52 Z" '
                 'fill="#FFFFFF" opacity="%g"/>' % shine)
    return svg(140, 140, body, defs)


def make_tiles():
    write("tiles/normal.svg", tile("#FFFBF2", "#F6E8CF", "#D9BF94"))
    # Selected: pale sky face inside a strong blue rim; the rim is what sets it apart from a
    # found tile tinted sky blue, which has no rim and a flat colour.
    write("tiles/selected.svg", tile("#E4F5FF", "#B9E2FB", "#3C86C8", rim="#3C8FD6",
                                     rim_width=9, shine=0.5))
    # Found: neutral white-to-light-grey so the game's multiply tint keeps its hue.
    write("tiles/found.svg", tile("#FFFFFF", "#F2F2F2", "#D0D0D0", shine=0.0))
    write("tiles/plain.svg", tile("#FFFFFF", "#FAF6EE", "#E6DCCB", shine=0.0, flat=True))
    # Title letters: a warm sunny tile that reads as the game's logo.
    write("tiles/title.svg", tile("#FFD66B", "#F5A43A", "#C97A1E", shine=0.45, shadow=0.28))


# Found-word bands: white capsules (the game tints them with the word's colour), one per length
# of word in squares, straight and diagonal, so that each is drawn at its own shape and its ends
# stay round. The width is 0.8 of a square's side (FoundWordBands.bandWidth).
BAND_WIDTH = 0.8
BAND_HEIGHT = 100


def band(aspect):
    w = int(round(BAND_HEIGHT * aspect))
    h = BAND_HEIGHT
    r = h / 2
    body = rrect(0, 0, w, h, r, "#FFFFFF", ' opacity="0.72"')
    body += ('<rect x="4" y="4" width="%d" height="%d" rx="%g" ry="%g" fill="none" stroke="#FFFFFF" '
             'stroke-width="8"/>' % (w - 8, h - 8, r - 4, r - 4))
    return svg(w, h, body)


def make_bands():
    for k in range(2, 15):
        write("bands/straight_%02d.svg" % k, band(((k - 1) + BAND_WIDTH) / BAND_WIDTH))
    for k in range(2, 13):
        write("bands/diagonal_%02d.svg" % k, band(((k - 1) * 2 ** 0.5 + BAND_WIDTH) / BAND_WIDTH))


# ---------------------------------------------------------------- buttons, panels, bars

# Deep teal keeps white labels above 4.5:1 over the whole face, gloss included (the colour test
# measures it on every scene's buttons).
BTN_TOP, BTN_BOTTOM, BTN_EDGE = "#19707F", "#166474", "#0F4C58"
BTN_GLOSS = "0.08"
INK = "#24323F"


def button(w, h, r):
    defs = lin("face", [(0, BTN_TOP), (1, BTN_BOTTOM)])
    lip = 10
    body = rrect(4, 14, w - 8, h - 16, r, "#000000", ' opacity="0.2"')
    body += rrect(2, 2 + lip, w - 4, h - 4 - lip - 2, r, BTN_EDGE)
    body += rrect(2, 2, w - 4, h - 4 - lip - 2, r, "url(#face)")
    # Gloss on the upper third, inset so it stays inside the rounded corners.
    gi = r * 0.6
    gh = (h - lip) * 0.34
    body += rrect(2 + gi, 10, w - 4 - 2 * gi, gh, gh / 2, "#FFFFFF", ' opacity="%s"' % BTN_GLOSS)
    return svg(w, h, body, defs)


def round_button(d):
    defs = lin("face", [(0, BTN_TOP), (1, BTN_BOTTOM)])
    c = d / 2
    r = c - 4
    body = '<circle cx="%g" cy="%g" r="%g" fill="#000000" opacity="0.2"/>' % (c, c + 6, r)
    body += '<circle cx="%g" cy="%g" r="%g" fill="%s"/>' % (c, c + 4, r - 2, BTN_EDGE)
    body += '<circle cx="%g" cy="%g" r="%g" fill="url(#face)"/>' % (c, c - 2, r - 4)
    body += ('<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="#FFFFFF" opacity="%s"/>'
             % (c, c - r * 0.5, r * 0.6, r * 0.26, BTN_GLOSS))
    return svg(d, d, body, defs)


def panel(w, h, r=56):
    defs = lin("face", [(0, "#FFFDF8"), (1, "#FBF1E1")])
    body = rrect(10, 22, w - 20, h - 26, r, "#1B2430", ' opacity="0.18"')
    body += rrect(6, 6, w - 12, h - 18, r, "#E6D6BC")
    body += rrect(6, 6, w - 12, h - 26, r, "url(#face)")
    body += ('<rect x="30" y="30" width="%g" height="%g" rx="%g" ry="%g" fill="none" '
             'stroke="#F0E3CC" stroke-width="4"/>' % (w - 60, h - 74, r - 24, r - 24))
    return svg(w, h, body, defs)


def word_panel():
    w, h = 1000, 420
    defs = lin("face", [(0, "#FFFFFF", 0.9), (1, "#FFF8EC", 0.9)])
    body = rrect(8, 16, w - 16, h - 20, 44, "#1B2430", ' opacity="0.12"')
    body += rrect(4, 4, w - 8, h - 14, 44, "url(#face)")
    body += ('<rect x="6" y="6" width="%g" height="%g" rx="42" ry="42" fill="none" '
             'stroke="#FFFFFF" stroke-width="4"/>' % (w - 12, h - 18))
    return svg(w, h, body, defs)


def header():
    w, h = 1080, 200
    defs = lin("face", [(0, "#1C7486"), (1, "#155E6D")])
    body = ('<path d="M0 0 H1080 V140 Q1080 188 1032 188 H48 Q0 188 0 140 Z" fill="#000000" '
            'opacity="0.16"/>')
    body += '<path d="M0 0 H1080 V132 Q1080 180 1032 180 H48 Q0 180 0 132 Z" fill="url(#face)"/>'
    body += ('<path d="M0 0 H1080 V60 Q540 90 0 60 Z" fill="#FFFFFF" opacity="0.07"/>')
    return svg(w, h, body, defs)


def bars():
    w, h = 700, 60
    back = rrect(0, 0, w, h, 30, "#1B3A45", ' opacity="0.28"')
    back += rrect(4, 4, w - 8, h - 8, 26, "#FFFFFF", ' opacity="0.55"')
    back += rrect(8, 8, w - 16, 14, 7, "#1B3A45", ' opacity="0.08"')
    write("ui/bar_back.svg", svg(w, h, back))
    # The game crops this from the right as the bar fills, so the colour runs only top to
    # bottom: every cut looks like the same bar, just shorter.
    defs = lin("fill", [(0, "#8EDB6A"), (0.55, "#4CB050"), (1, "#35903F")])
    fill = rrect(6, 6, w - 12, h - 12, 24, "url(#fill)")
    fill += rrect(20, 11, w - 40, 10, 5, "#FFFFFF", ' opacity="0.4"')
    write("ui/bar_fill.svg", svg(w, h, fill, defs))


def star_points(cx, cy, ro, ri, n=5, rot=-90):
    pts = []
    for i in range(n * 2):
        a = math.radians(rot + i * 180 / n)
        rr = ro if i % 2 == 0 else ri
        pts.append("%.1f,%.1f" % (cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return " ".join(pts)


def rounded_star_path(cx, cy, ro, ri, n=5, rot=-90, k=0.18):
    """Star with softened tips: each outer point becomes a short quadratic curve."""
    pts = []
    for i in range(n * 2):
        a = math.radians(rot + i * 180 / n)
        rr = ro if i % 2 == 0 else ri
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    d = ""
    m = len(pts)
    for i in range(m):
        p = pts[i]
        if i % 2 == 0:
            prev, nxt = pts[i - 1], pts[(i + 1) % m]
            a = (p[0] + (prev[0] - p[0]) * k, p[1] + (prev[1] - p[1]) * k)
            b = (p[0] + (nxt[0] - p[0]) * k, p[1] + (nxt[1] - p[1]) * k)
            d += ("M" if i == 0 else "L") + "%.1f %.1f Q%.1f %.1f %.1f %.1f " % (
                a[0], a[1], p[0], p[1], b[0], b[1])
        else:
            d += "L%.1f %.1f " % p
    return d + "Z"


def stars():
    defs = lin("gold", [(0, "#FFE27A"), (1, "#F5A623")])
    on = '<path d="%s" fill="#000000" opacity="0.18"/>' % rounded_star_path(100, 112, 92, 44)
    on += '<path d="%s" fill="#D9861A"/>' % rounded_star_path(100, 106, 92, 44)
    on += '<path d="%s" fill="url(#gold)"/>' % rounded_star_path(100, 101, 84, 40)
    on += '<path d="%s" fill="#FFFFFF" opacity="0.35"/>' % (
        "M62 78 Q80 62 96 40 Q86 70 70 90 Z")
    write("ui/star_on.svg", svg(200, 200, on, defs))
    off = '<path d="%s" fill="#5B6B78" opacity="0.35"/>' % rounded_star_path(100, 106, 92, 44)
    off += '<path d="%s" fill="#DCE3E8" opacity="0.9"/>' % rounded_star_path(100, 101, 84, 40)
    write("ui/star_off.svg", svg(200, 200, off))


def category_card():
    w, h = 480, 300
    defs = lin("face", [(0, "#FFFFFF"), (1, "#F7F1E6")])
    body = rrect(8, 16, w - 16, h - 20, 40, "#1B2430", ' opacity="0.16"')
    body += rrect(4, 4, w - 8, h - 14, 40, "#E3D5BE")
    body += rrect(4, 4, w - 8, h - 20, 40, "url(#face)")
    body += ('<path d="M44 4 H436 Q476 4 476 44 V70 Q240 40 4 70 V44 Q4 4 44 4 Z" '
             'fill="#FFFFFF" opacity="0.7"/>')
    return svg(w, h, body, defs)


def toggles():
    w, h = 200, 100
    for name, track, knob_x in (("toggle_on", "#3FAF5A", 150), ("toggle_off", "#B8C2CA", 50)):
        dark = darker(track, 0.22)
        body = rrect(4, 10, w - 8, h - 14, 43, dark)
        body += rrect(4, 4, w - 8, h - 14, 43, track)
        body += rrect(20, 12, w - 40, 14, 7, "#FFFFFF", ' opacity="0.22"')
        body += '<circle cx="%g" cy="%g" r="36" fill="#000000" opacity="0.18"/>' % (knob_x, 52)
        body += '<circle cx="%g" cy="%g" r="35" fill="#FFFFFF"/>' % (knob_x, 46)
        body += '<circle cx="%g" cy="%g" r="24" fill="#F1F4F6"/>' % (knob_x, 48)
        write("ui/%s.svg" % name, svg(w, h, body))


def banner_ad():
    """The house banner's frame: a cream card with a teal rim, the yellow "AD" badge at the left
    and a play pill at the right. The stand-in advert draws the advertised category's picture
    (x 64 to 108) and two lines of text (x 114 to 244) between them."""
    w, h = 320, 50
    defs = lin("adface", [(0, "#FFFFFF"), (1, "#F3EADB")])
    body = rrect(0, 0, w, h, 8, "#1C7486")
    body += rrect(2, 2, w - 4, h - 4, 6.5, "url(#adface)")
    body += rrect(8, 9, 50, 32, 6, "#F2C230")
    body += rrect(8, 9, 50, 32, 6, "none", ' stroke="#B88A0A" stroke-width="2"')
    # "A": outer triangle with its counter and crossbar gap cut out by even-odd.
    body += ('<path fill-rule="evenodd" fill="#3A3A3A" d="M14 36 L22 14 H27 L35 36 H30 L28 30 '
             'H21 L19 36 Z M22.5 26 H26.5 L24.5 19.5 Z"/>')
    body += ('<path fill-rule="evenodd" fill="#3A3A3A" d="M37 14 H44 Q53 14 53 25 Q53 36 44 36 '
             'H37 Z M41.5 18 V32 H44 Q48.5 32 48.5 25 Q48.5 18 44 18 Z"/>')
    body += rrect(250, 12, 62, 28, 14, darker("#1C7486", 0.25))
    body += rrect(250, 10, 62, 28, 14, "#1C7486")
    body += '<polygon points="274,16 274,32 288,24" fill="#FFFFFF"/>'
    return svg(w, h, body, defs)


def hand():
    """A pointing hand for the first board's demonstration: a white glove with a dark outline; the
    fingertip is at the top-left quarter point (40, 12) of the 160 x 200 picture."""
    line = 'stroke="#24323F" stroke-width="7" stroke-linejoin="round"'
    body = '<path d="M28 12 Q40 0 52 12 L52 86 Q60 76 72 80 Q82 72 94 78 Q104 70 116 78 Q130 80 130 100 ' \
           'L130 142 Q130 188 86 192 L66 192 Q34 190 22 156 L8 118 Q2 100 18 96 Q28 94 30 110 L28 112 Z" ' \
           'fill="#FFFFFF" %s/>' % line
    body += '<path d="M72 82 L72 112 M94 80 L94 112 M116 80 L116 112" fill="none" %s/>' % line
    return svg(160, 200, body)


def make_ui():
    write("ui/hand.svg", hand())
    write("ui/button.svg", button(600, 160, 48))
    write("ui/button_small.svg", button(300, 120, 40))
    write("ui/button_round.svg", round_button(160))
    write("ui/panel.svg", panel(900, 1100))
    write("ui/panel_small.svg", panel(900, 600))
    write("ui/word_panel.svg", word_panel())
    write("ui/header.svg", header())
    bars()
    stars()
    write("ui/category_button.svg", category_card())
    write("ui/overlay.svg", svg(1080, 1920, '<rect width="1080" height="1920" fill="#101A26" '
                                            'opacity="0.62"/>'))
    defs = lin("cover", [(0, "#23889A"), (1, "#14505E")])
    cover = '<rect width="1080" height="1920" fill="url(#cover)"/>'
    for cx, cy, r, o in ((180, 300, 260, 0.06), (900, 760, 340, 0.05), (300, 1500, 380, 0.05),
                         (860, 1780, 200, 0.06)):
        cover += '<circle cx="%d" cy="%d" r="%d" fill="#FFFFFF" opacity="%g"/>' % (cx, cy, r, o)
    write("ui/transition.svg", svg(1080, 1920, cover, defs))
    toggles()
    write("ui/banner_ad.svg", banner_ad())


# ---------------------------------------------------------------- icons (128 x 128, white)

def icon(parts):
    """`parts` use {c} for their colour. A faint dark copy 3 px lower keeps the white glyph
    readable on light panels as well as on the teal buttons."""
    shape = "".join(parts)
    body = '<g transform="translate(0 3)" opacity="0.22">%s</g>' % shape.replace("{c}", "#0B2530")
    body += shape.replace("{c}", "#FFFFFF")
    return svg(128, 128, body)


def stroke(d, width=12, extra=""):
    return ('<path d="%s" fill="none" stroke="{c}" stroke-width="%g" stroke-linecap="round" '
            'stroke-linejoin="round"%s/>' % (d, width, extra))


def fill(d, extra=""):
    return '<path d="%s" fill="{c}"%s/>' % (d, extra)


def fill_eo(d, extra=""):
    return '<path d="%s" fill="{c}" fill-rule="evenodd"%s/>' % (d, extra)


def circle_path(cx, cy, r, ccw=False):
    s = 0 if ccw else 1
    return "M%g %g A%g %g 0 1 %d %g %g A%g %g 0 1 %d %g %g Z" % (
        cx - r, cy, r, r, s, cx + r, cy, r, r, s, cx - r, cy)


def rrect_path(x, y, w, h, r):
    return ("M%g %g H%g Q%g %g %g %g V%g Q%g %g %g %g H%g Q%g %g %g %g V%g Q%g %g %g %g Z" % (
        x + r, y, x + w - r, x + w, y, x + w, y + r, y + h - r, x + w, y + h, x + w - r, y + h,
        x + r, x, y + h, x, y + h - r, y + r, x, y, x + r, y))


def gear_path(cx, cy, ro, ri, teeth, hole):
    pts = []
    step = 360 / teeth
    for i in range(teeth):
        a = i * step
        for da, rr in ((-step * 0.5, ri), (-step * 0.22, ri), (-step * 0.14, ro), (step * 0.14, ro),
                       (step * 0.22, ri)):
            t = math.radians(a + da)
            pts.append("%.1f %.1f" % (cx + rr * math.cos(t), cy + rr * math.sin(t)))
    return "M" + " L".join(pts) + " Z " + circle_path(cx, cy, hole)


def arc_arrow(cx, cy, r, a0, a1, width=13, head=15):
    """An arc from angle a0 to a1 (degrees, increasing = clockwise on screen) with a head at a1."""
    p0 = (cx + r * math.cos(math.radians(a0)), cy + r * math.sin(math.radians(a0)))
    p1 = (cx + r * math.cos(math.radians(a1)), cy + r * math.sin(math.radians(a1)))
    large = 1 if (a1 - a0) % 360 > 180 else 0
    arc = stroke("M%.1f %.1f A%g %g 0 %d 1 %.1f %.1f" % (p0 + (r, r, large) + p1), width)
    t = math.radians(a1)
    tan = (-math.sin(t), math.cos(t))
    nor = (math.cos(t), math.sin(t))
    tip = (p1[0] + tan[0] * head, p1[1] + tan[1] * head)
    b1 = (p1[0] + nor[0] * head - tan[0] * 3, p1[1] + nor[1] * head - tan[1] * 3)
    b2 = (p1[0] - nor[0] * head - tan[0] * 3, p1[1] - nor[1] * head - tan[1] * 3)
    headp = '<polygon points="%.1f,%.1f %.1f,%.1f %.1f,%.1f" fill="{c}" stroke="{c}" ' \
            'stroke-width="4" stroke-linejoin="round"/>' % (tip + b1 + b2)
    return arc + headp


SLASH = stroke("M22 22 L106 106", 13)
NOTE = [
    '<ellipse cx="40" cy="94" rx="17" ry="13" fill="{c}" transform="rotate(-20 40 94)"/>',
    '<ellipse cx="92" cy="84" rx="17" ry="13" fill="{c}" transform="rotate(-20 92 84)"/>',
    fill("M49 92 V34 L107 22 V82 H99 V38 L57 47 V92 Z"),
]
SPEAKER = fill("M18 50 Q18 46 22 46 H40 L66 24 Q72 20 72 28 V100 Q72 108 66 104 L40 82 H22 "
               "Q18 82 18 78 Z")
WIFI = [stroke("M18 52 Q64 12 110 52", 12), stroke("M34 70 Q64 44 94 70", 12),
        stroke("M50 88 Q64 76 78 88", 12), '<circle cx="64" cy="104" r="8" fill="{c}"/>']


def dim(parts, o=0.5):
    return ['<g opacity="%g">%s</g>' % (o, "".join(parts))]


def make_icons():
    icons = {
        "pause": [rrect(32, 26, 24, 76, 9, "{c}"), rrect(72, 26, 24, 76, 9, "{c}")],
        # Three rising bars: statistics.
        "stats": [rrect(22, 70, 22, 36, 6, "{c}"), rrect(53, 46, 22, 60, 6, "{c}"), rrect(84, 22, 22, 84, 6, "{c}")],
        # A light bulb: the hint.
        "hint": ['<circle cx="64" cy="50" r="32" fill="{c}"/>', rrect(48, 74, 32, 18, 4, "{c}"),
                 rrect(50, 96, 28, 9, 4, "{c}"), rrect(54, 108, 20, 8, 4, "{c}")],
        "play": [fill("M40 30 Q40 18 51 24 L102 56 Q111 64 102 72 L51 104 Q40 110 40 98 Z")],
        "settings": [fill_eo(gear_path(64, 64, 50, 36, 8, 15))],
        "music_on": NOTE,
        "music_off": dim(NOTE) + [SLASH],
        "sound_on": [SPEAKER, stroke("M86 46 Q96 64 86 82", 10), stroke("M98 32 Q118 64 98 96", 10)],
        "sound_off": dim([SPEAKER]) + [stroke("M86 48 L112 80", 11), stroke("M112 48 L86 80", 11)],
        "back": [stroke("M100 64 H32 M60 34 L30 64 L60 94", 15)],
        "next": [stroke("M28 64 H96 M68 34 L98 64 L68 94", 15)],
        "close": [stroke("M36 36 L92 92 M92 36 L36 92", 16)],
        "info": ['<circle cx="64" cy="64" r="48" fill="none" stroke="{c}" stroke-width="10"/>',
                 '<circle cx="64" cy="40" r="8" fill="{c}"/>', rrect(57, 56, 14, 40, 7, "{c}")],
        "home": [fill("M64 18 L114 60 H100 V104 Q100 110 94 110 H76 V82 H52 V110 H34 Q28 110 28 104 "
                      "V60 H14 Z", ' stroke="{c}" stroke-width="6" stroke-linejoin="round"')],
        "retry": [arc_arrow(64, 66, 38, 20, 290)],
        "menu": [rrect(22, 28, 84, 14, 7, "{c}"), rrect(22, 57, 84, 14, 7, "{c}"),
                 rrect(22, 86, 84, 14, 7, "{c}")],
        "video": [fill_eo(rrect_path(12, 32, 74, 64, 14) + " M40 48 L64 64 L40 80 Z"),
                  fill("M90 56 L112 40 Q116 38 116 42 V86 Q116 90 112 88 L90 72 Z")],
        "privacy": [fill_eo("M64 12 L108 28 V60 Q108 96 64 118 Q20 96 20 60 V28 Z "
                            "M58 66.4 A12 12 0 1 1 70 66.4 L74 90 H54 Z")],
        "credits": dim(['<circle cx="86" cy="40" r="16" fill="{c}"/>',
                        fill("M58 100 Q58 62 86 62 Q114 62 114 100 Z")], 0.6) +
                   ['<circle cx="50" cy="50" r="20" fill="{c}"/>',
                    fill("M16 112 Q16 76 50 76 Q84 76 84 112 Z")],
        "no_internet": dim(WIFI) + [SLASH],
        "wifi": WIFI,
        "clock": ['<circle cx="64" cy="70" r="42" fill="none" stroke="{c}" stroke-width="10"/>',
                  rrect(54, 10, 20, 14, 4, "{c}"), rrect(60, 20, 8, 12, 2, "{c}"),
                  stroke("M64 70 V46 M64 70 L80 80", 9), '<circle cx="64" cy="70" r="6" fill="{c}"/>'],
        # Generic link shapes only: globe, camera, speech bubble, play screen.
        "social_0": ['<circle cx="64" cy="64" r="46" fill="none" stroke="{c}" stroke-width="9"/>',
                     '<ellipse cx="64" cy="64" rx="20" ry="46" fill="none" stroke="{c}" '
                     'stroke-width="8"/>',
                     stroke("M18 64 H110", 8), stroke("M26 40 Q64 50 102 40", 7),
                     stroke("M26 88 Q64 78 102 88", 7)],
        "social_1": [rrect(40, 22, 40, 20, 7, "{c}"),
                     fill_eo(rrect_path(12, 34, 104, 76, 20) + " " + circle_path(64, 72, 25) +
                             " " + circle_path(64, 72, 14)),
                     '<circle cx="98" cy="50" r="5" fill="#0B2530" opacity="0.3"/>'],
        "social_2": [fill_eo("M30 18 H98 Q116 18 116 36 V76 Q116 94 98 94 H58 L34 114 V94 H30 "
                             "Q12 94 12 76 V36 Q12 18 30 18 Z " + circle_path(40, 56, 8) + " " +
                             circle_path(64, 56, 8) + " " + circle_path(88, 56, 8))],
        "social_3": [fill_eo(rrect_path(10, 24, 108, 80, 24) + " M52 44 L84 64 L52 84 Z")],
    }
    for name, parts in icons.items():
        write("ui/icon_%s.svg" % name, icon(parts))



# ---------------------------------------------------------------- settings screen

# Vermilion for the buttons that wipe progress: it says "careful" without the alarm of pure red,
# stays apart from the teal of every other button for colour-blind players, and keeps white
# labels above 4.5:1.
DANGER_TOP, DANGER_BOTTOM, DANGER_EDGE = "#B8470F", "#9C3B0B", "#6E2907"


def danger_button(w, h, r):
    text = button(w, h, r)
    return (text.replace(BTN_TOP, DANGER_TOP).replace(BTN_BOTTOM, DANGER_BOTTOM)
            .replace(BTN_EDGE, DANGER_EDGE))


def panel_ribbon():
    """The title band across the top of a settings panel: a teal strip with folded ends."""
    w, h = 700, 150
    defs = lin("face", [(0, "#1F8193"), (1, "#166474")])
    fold = darker(BTN_EDGE, 0.25)
    body = '<path d="M0 40 H90 V130 H0 L30 85 Z" fill="%s"/>' % BTN_EDGE
    body += '<path d="M700 40 H610 V130 H700 L670 85 Z" fill="%s"/>' % BTN_EDGE
    body += '<path d="M60 116 L90 130 V116 Z M640 116 L610 130 V116 Z" fill="%s"/>' % fold
    body += rrect(60, 14, 580, 104, 22, "#000000", ' opacity="0.2"')
    body += rrect(60, 6, 580, 110, 22, "url(#face)")
    body += rrect(84, 12, 532, 22, 11, "#FFFFFF", ' opacity="0.06"')
    return svg(w, h, body, defs)


def text_box(w, h):
    """A recessed sheet for reading text on a panel (credits, privacy)."""
    body = rrect(0, 0, w, h, 30, "#E9DCC6")
    body += rrect(3, 5, w - 6, h - 8, 28, "#FFFFFF")
    body += rrect(3, 5, w - 6, 10, 5, "#1B2430", ' opacity="0.05"')
    return svg(w, h, body)


def switch_faces():
    """The two faces of the music and the sound-effects switches: a track with the knob at the
    'on' (right) or 'off' (left) end, the knob carrying the switch's own icon, so the switch
    reads at a glance without its label."""
    w, h = 260, 130
    note = "".join(NOTE)
    speaker = SPEAKER + stroke("M86 46 Q96 64 86 82", 10) + stroke("M98 32 Q118 64 98 96", 10)
    speaker_off = SPEAKER + stroke("M86 48 L112 80", 11) + stroke("M112 48 L86 80", 11)
    for kind, glyph_on, glyph_off in (("music", note, note + SLASH), ("sound", speaker, speaker_off)):
        for state in ("on", "off"):
            on = state == "on"
            track = "#3FAF5A" if on else "#B8C2CA"
            glyph_colour = "#2E8A47" if on else "#6B7782"
            knob_x = w - 65 if on else 65
            body = rrect(4, 14, w - 8, h - 18, (h - 18) / 2, darker(track, 0.22))
            body += rrect(4, 4, w - 8, h - 18, (h - 18) / 2, track)
            body += rrect(30, 14, w - 60, 16, 8, "#FFFFFF", ' opacity="0.22"')
            # The knob covers one end; the other end shows a small "I" or "O" as shapes.
            mark_x = 70 if on else w - 70
            if on:
                body += rrect(mark_x - 5, 36, 10, 42, 5, "#FFFFFF", ' opacity="0.85"')
            else:
                body += ('<circle cx="%g" cy="57" r="18" fill="none" stroke="#FFFFFF" '
                         'stroke-width="9" opacity="0.85"/>' % mark_x)
            body += '<circle cx="%g" cy="%g" r="52" fill="#000000" opacity="0.18"/>' % (knob_x, 64)
            body += '<circle cx="%g" cy="%g" r="50" fill="#FFFFFF"/>' % (knob_x, 57)
            body += '<circle cx="%g" cy="%g" r="42" fill="#F1F4F6"/>' % (knob_x, 59)
            glyph = (glyph_on if on else glyph_off).replace("{c}", glyph_colour)
            scale = 0.56
            body += '<g transform="translate(%g %g) scale(%g)">%s</g>' % (
                knob_x - 64 * scale, 59 - 64 * scale, scale, glyph)
            write("ui/switch_%s_%s.svg" % (kind, state), svg(w, h, body))


def make_settings():
    write("ui/panel_tall.svg", panel(900, 1240))
    write("ui/panel_ribbon.svg", panel_ribbon())
    write("ui/button_danger.svg", danger_button(600, 160, 48))
    write("ui/button_danger_small.svg", danger_button(300, 120, 40))
    write("ui/text_box.svg", text_box(800, 1000))
    switch_faces()


# ---------------------------------------------------------------- categories

# Per category: badge colour, primary colour of the figure, accent colour. Figures are drawn in
# a 256 x 256 frame. Each shape carries a role:
#   W white, P primary, A accent, D dark detail (badge colour darkened), H white highlight,
#   B badge colour (cut-outs), or "#hex" for a fixed colour.
# On the game backgrounds the same figure is drawn as a one-colour silhouette: W, P, A and
# fixed colours prefixed with "=" are kept, details are dropped.
CATEGORIES = {
    "Bird": ("#5DB7E8", "#FFFFFF", "#FFB347"),
    "Book": ("#8E7CC3", "#FFFFFF", "#F2C14E"),
    "Car": ("#E8635A", "#FFFFFF", "#FFD45C"),
    "City": ("#5A8DD6", "#FFFFFF", "#FFD45C"),
    "Color": ("#F2A65A", "#FFFFFF", "#FFFFFF"),
    "Country": ("#4DB6AC", "#FFFFFF", "#E8635A"),
    "Dish": ("#F08A5D", "#FFFFFF", "#FFD45C"),
    "Fish": ("#3FA7C9", "#FFFFFF", "#FFB347"),
    "Fruit": ("#7CC576", "#E8574A", "#FFFFFF"),
    "History": ("#C9A46B", "#FFFFFF", "#FFFFFF"),
    "Hobbies": ("#E57BA8", "#FFFFFF", "#FFFFFF"),
    "Job": ("#6C8EA4", "#B5764A", "#F2C14E"),
    "Mammal": ("#F2B66D", "#B9794A", "#FFF1DF"),
    "Movie": ("#D9534F", "#FFFFFF", "#2F3540"),
    "Name": ("#9DC45F", "#FFFFFF", "#F08A5D"),
    "Paintings": ("#B58BD1", "#E6F4FF", "#E8B04A"),
    "Planet": ("#3D4E9E", "#F4A259", "#FFE08A"),
    "Reptile": ("#7BB661", "#2E8B57", "#D5F0A8"),
    "Show": ("#F07F6E", "#FFFFFF", "#FFD45C"),
    "Skills": ("#4F9FD8", "#FFD54F", "#FFFFFF"),
    "Sport": ("#53B36B", "#F28C38", "#FFFFFF"),
    "Tree": ("#7EC8E3", "#4FAE5A", "#9C6B3F"),
    "Vegitable": ("#5BBFA8", "#F2862E", "#6CCB5F"),
}


def quad_strip(x0, y0, x1, y1, t0, t1, thick):
    """Quad on the band from (x0,y0) to (x1,y1), between fractions t0 and t1, `thick` deep."""
    def at(t, dy):
        return (x0 + (x1 - x0) * t, y0 + (y1 - y0) * t + dy)
    pts = [at(t0, 0), at(t1, 0), at(t1 - 0.05, thick), at(t0 - 0.05, thick)]
    return "M" + " L".join("%.1f %.1f" % p for p in pts) + " Z"


def clapper_stripes():
    return [("D", '<path d="%s" fill="{c}"/>' % quad_strip(52, 80, 202, 52, t, t + 0.11, 30))
            for t in (0.12, 0.38, 0.64, 0.9)]


FIGURES = {
    "Bird": [
        ("W", '<path d="M40 120 L20 100 L26 142 Z" fill="{c}"/>'),
        ("W", '<ellipse cx="112" cy="142" rx="70" ry="52" fill="{c}"/>'),
        ("W", '<circle cx="168" cy="100" r="38" fill="{c}"/>'),
        ("A", '<path d="M200 90 L234 104 L200 118 Z" fill="{c}" stroke="{c}" stroke-width="6" '
              'stroke-linejoin="round"/>'),
        ("D", '<path d="M72 128 Q112 104 150 136 Q120 178 72 128 Z" fill="{c}" opacity="0.3"/>'),
        ("D", '<circle cx="178" cy="94" r="8" fill="{c}"/>'),
        ("A", '<rect x="84" y="196" width="12" height="26" rx="6" fill="{c}"/>'),
        ("A", '<rect x="120" y="196" width="12" height="26" rx="6" fill="{c}"/>'),
    ],
    "Book": [
        ("A", '<path d="M128 90 Q88 70 36 78 V200 Q88 192 128 212 Q168 192 220 200 V78 '
              'Q168 70 128 90 Z" fill="{c}"/>'),
        ("W", '<path d="M124 84 Q90 62 48 68 V186 Q90 182 124 200 Z" fill="{c}"/>'),
        ("W", '<path d="M132 84 Q166 62 208 68 V186 Q166 182 132 200 Z" fill="{c}"/>'),
        ("D", '<path d="M64 96 Q88 92 108 102 M64 120 Q88 116 108 126 M64 144 Q88 140 108 150 '
              'M148 102 Q168 92 192 96 M148 126 Q168 116 192 120 M148 150 Q168 140 192 144" '
              'fill="none" stroke="{c}" stroke-width="7" stroke-linecap="round" opacity="0.3"/>'),
    ],
    "Car": [
        ("W", '<path d="M36 160 Q36 138 58 134 L80 130 L104 98 Q112 88 126 88 H164 Q178 88 186 100 '
              'L208 130 Q228 136 228 158 V172 Q228 182 218 182 H46 Q36 182 36 172 Z" fill="{c}"/>'),
        ("D", '<path d="M112 102 H146 V128 H94 Z M156 102 H174 Q178 102 181 106 L196 128 H156 Z" '
              'fill="{c}" opacity="0.45"/>'),
        ("D", '<circle cx="82" cy="182" r="26" fill="{c}"/>'),
        ("D", '<circle cx="184" cy="182" r="26" fill="{c}"/>'),
        ("W", '<circle cx="82" cy="182" r="10" fill="{c}"/>'),
        ("W", '<circle cx="184" cy="182" r="10" fill="{c}"/>'),
        ("A", '<rect x="212" y="144" width="14" height="12" rx="5" fill="{c}"/>'),
    ],
    "City": [
        ("W", '<rect x="36" y="112" width="50" height="110" rx="6" fill="{c}"/>'),
        ("W", '<rect x="92" y="60" width="58" height="162" rx="6" fill="{c}"/>'),
        ("W", '<rect x="156" y="96" width="64" height="126" rx="6" fill="{c}"/>'),
        ("W", '<rect x="112" y="38" width="18" height="26" rx="4" fill="{c}"/>'),
        ("A", ''.join('<rect x="%d" y="%d" width="14" height="16" rx="3" fill="{c}"/>' % (x, y)
                      for x in (106, 128) for y in (80, 108, 136, 164))),
        ("D", ''.join('<rect x="%d" y="%d" width="12" height="14" rx="3" fill="{c}" '
                      'opacity="0.35"/>' % (x, y) for x in (48, 66) for y in (128, 154, 180))),
        ("D", ''.join('<rect x="%d" y="%d" width="14" height="14" rx="3" fill="{c}" '
                      'opacity="0.35"/>' % (x, y) for x in (170, 194) for y in (114, 142, 170))),
    ],
    "Color": [
        ("W", '<path fill-rule="evenodd" d="M128 48 C192 48 228 90 224 136 C220 176 186 170 170 '
              '178 C150 188 172 214 136 216 C78 220 32 180 32 132 C32 84 76 48 128 48 Z '
              'M100 176 A16 16 0 1 0 132 176 A16 16 0 1 0 100 176 Z" fill="{c}"/>'),
        ("#E69F00", '<circle cx="82" cy="110" r="18" fill="{c}"/>'),
        ("#56B4E9", '<circle cx="124" cy="84" r="18" fill="{c}"/>'),
        ("#009E73", '<circle cx="172" cy="98" r="18" fill="{c}"/>'),
        ("#CC79A7", '<circle cx="188" cy="142" r="16" fill="{c}"/>'),
        ("#D55E00", '<circle cx="70" cy="154" r="16" fill="{c}"/>'),
    ],
    "Country": [
        ("D", '<rect x="56" y="48" width="12" height="176" rx="6" fill="{c}"/>'),
        ("A", '<circle cx="62" cy="44" r="11" fill="{c}"/>'),
        ("W", '<path d="M68 62 Q108 42 144 62 Q178 82 212 62 V148 Q178 168 144 148 Q108 128 68 148 Z" '
              'fill="{c}"/>'),
        ("A", '<path d="M68 92 Q108 72 144 92 Q178 112 212 92 V118 Q178 138 144 118 Q108 98 68 118 Z" '
              'fill="{c}"/>'),
        ("D", '<rect x="36" y="218" width="52" height="12" rx="6" fill="{c}" opacity="0.5"/>'),
    ],
    "Dish": [
        ("W", '<path d="M98 110 Q84 92 98 76 Q112 60 98 44 M128 106 Q114 88 128 72 Q142 56 128 40 '
              'M158 110 Q144 92 158 76 Q172 60 158 44" fill="none" stroke="{c}" stroke-width="10" '
              'stroke-linecap="round" opacity="0.85"/>'),
        ("W", '<path d="M34 130 H222 Q218 204 128 208 Q38 204 34 130 Z" fill="{c}"/>'),
        ("A", '<ellipse cx="128" cy="130" rx="96" ry="14" fill="{c}"/>'),
        ("W", '<rect x="96" y="204" width="64" height="14" rx="7" fill="{c}"/>'),
        ("D", '<path d="M60 158 Q128 176 196 158" fill="none" stroke="{c}" stroke-width="8" '
              'stroke-linecap="round" opacity="0.25"/>'),
    ],
    "Fish": [
        ("W", '<path d="M170 128 L224 86 Q230 82 230 90 L222 128 L230 166 Q230 174 224 170 Z" '
              'fill="{c}"/>'),
        ("A", '<path d="M96 88 Q124 54 160 90 Z" fill="{c}"/>'),
        ("W", '<ellipse cx="112" cy="128" rx="78" ry="52" fill="{c}"/>'),
        ("A", '<path d="M124 80 Q146 128 124 176 L140 174 Q162 128 140 82 Z" fill="{c}" '
              'opacity="0.9"/>'),
        ("D", '<circle cx="72" cy="116" r="9" fill="{c}"/>'),
        ("D", '<path d="M40 138 Q52 146 64 140" fill="none" stroke="{c}" stroke-width="6" '
              'stroke-linecap="round" opacity="0.5"/>'),
    ],
    "Fruit": [
        ("P", '<path d="M128 88 C100 68 48 76 48 132 C48 182 88 218 112 214 C120 212 124 208 128 '
              '208 C132 208 136 212 144 214 C168 218 208 182 208 132 C208 76 156 68 128 88 Z" '
              'fill="{c}"/>'),
        ("=#8B5A2B", '<path d="M122 92 Q122 64 136 48 L146 54 Q134 70 134 92 Z" fill="{c}"/>'),
        ("=#5DBB63", '<path d="M142 66 Q170 36 200 52 Q174 84 142 66 Z" fill="{c}"/>'),
        ("H", '<ellipse cx="84" cy="124" rx="14" ry="24" fill="{c}" opacity="0.45" '
              'transform="rotate(20 84 124)"/>'),
    ],
    "History": [
        ("W", '<path d="M36 96 L128 46 L220 96 Z" fill="{c}" stroke="{c}" stroke-width="8" '
              'stroke-linejoin="round"/>'),
        ("W", '<rect x="40" y="100" width="176" height="16" rx="4" fill="{c}"/>'),
        ("W", ''.join('<rect x="%d" y="122" width="22" height="70" rx="3" fill="{c}"/>' % x
                      for x in (52, 94, 140, 182))),
        ("W", '<rect x="40" y="196" width="176" height="14" rx="4" fill="{c}"/>'),
        ("W", '<rect x="28" y="214" width="200" height="14" rx="4" fill="{c}"/>'),
        ("D", '<circle cx="128" cy="80" r="9" fill="{c}" opacity="0.4"/>'),
    ],
    "Hobbies": [
        ("W", '<rect x="60" y="82" width="112" height="112" rx="12" fill="{c}"/>'),
        ("W", '<circle cx="116" cy="76" r="24" fill="{c}"/>'),
        ("W", '<circle cx="178" cy="138" r="24" fill="{c}"/>'),
        ("B", '<circle cx="60" cy="138" r="20" fill="{c}"/>'),
        ("B", '<circle cx="116" cy="194" r="20" fill="{c}"/>'),
        ("D", '<path d="M80 104 Q92 96 104 100" fill="none" stroke="{c}" stroke-width="7" '
              'stroke-linecap="round" opacity="0.25"/>'),
    ],
    "Job": [
        ("W", '<path d="M98 92 V74 Q98 60 112 60 H144 Q158 60 158 74 V92" fill="none" '
              'stroke="{c}" stroke-width="13" stroke-linejoin="round"/>'),
        ("P", '<rect x="36" y="88" width="184" height="124" rx="20" fill="{c}"/>'),
        ("D", '<rect x="36" y="132" width="184" height="12" fill="{c}" opacity="0.3"/>'),
        ("A", '<rect x="112" y="122" width="32" height="32" rx="7" fill="{c}"/>'),
        ("H", '<rect x="50" y="98" width="156" height="14" rx="7" fill="{c}" opacity="0.25"/>'),
    ],
    "Mammal": [
        ("P", '<circle cx="72" cy="76" r="30" fill="{c}"/>'),
        ("P", '<circle cx="184" cy="76" r="30" fill="{c}"/>'),
        ("D", '<circle cx="72" cy="76" r="15" fill="{c}" opacity="0.35"/>'),
        ("D", '<circle cx="184" cy="76" r="15" fill="{c}" opacity="0.35"/>'),
        ("P", '<circle cx="128" cy="136" r="82" fill="{c}"/>'),
        ("A", '<ellipse cx="128" cy="164" rx="38" ry="30" fill="{c}"/>'),
        ("#3B2A20", '<ellipse cx="128" cy="150" rx="14" ry="10" fill="{c}"/>'),
        ("#3B2A20", '<path d="M128 158 V172 M116 176 Q128 184 140 176" fill="none" stroke="{c}" '
                    'stroke-width="5" stroke-linecap="round"/>'),
        ("#3B2A20", '<circle cx="96" cy="120" r="9" fill="{c}"/>'),
        ("#3B2A20", '<circle cx="160" cy="120" r="9" fill="{c}"/>'),
    ],
    "Movie": [
        ("W", '<rect x="48" y="108" width="160" height="104" rx="12" fill="{c}"/>'),
        ("W", '<path d="%s" fill="{c}"/>' % quad_strip(52, 80, 202, 52, 0, 1.05, 30)),
    ] + clapper_stripes() + [
        ("D", '<rect x="48" y="108" width="160" height="22" fill="{c}" opacity="0.9"/>'),
        ("W", ''.join('<path d="M%d 108 L%d 108 L%d 130 L%d 130 Z" fill="{c}"/>' % (
            x, x + 16, x + 6, x - 10) for x in (70, 110, 150, 190))),
        ("D", '<rect x="70" y="150" width="116" height="10" rx="5" fill="{c}" opacity="0.3"/>'),
        ("D", '<rect x="70" y="174" width="80" height="10" rx="5" fill="{c}" opacity="0.3"/>'),
    ],
    "Name": [
        ("W", '<rect x="32" y="70" width="192" height="132" rx="20" fill="{c}"/>'),
        ("A", '<path d="M32 90 Q32 70 52 70 H204 Q224 70 224 90 V112 H32 Z" fill="{c}"/>'),
        ("W", '<rect x="104" y="82" width="48" height="12" rx="6" fill="{c}"/>'),
        ("D", '<circle cx="80" cy="146" r="20" fill="{c}" opacity="0.55"/>'),
        ("D", '<path d="M52 190 Q52 168 80 168 Q108 168 108 190 Z" fill="{c}" opacity="0.55"/>'),
        ("D", '<rect x="124" y="136" width="78" height="12" rx="6" fill="{c}" opacity="0.35"/>'),
        ("D", '<rect x="124" y="162" width="56" height="12" rx="6" fill="{c}" opacity="0.35"/>'),
    ],
    "Paintings": [
        ("A", '<rect x="32" y="52" width="192" height="152" rx="12" fill="{c}"/>'),
        ("P", '<rect x="50" y="70" width="156" height="116" rx="4" fill="{c}"/>'),
        ("#FFC64D", '<circle cx="170" cy="102" r="16" fill="{c}"/>'),
        ("#6CC36A", '<path d="M50 186 L100 122 L132 160 L156 136 L206 186 Z" fill="{c}"/>'),
        ("#3E9E54", '<path d="M100 122 L114 140 L100 150 L88 138 Z" fill="{c}" opacity="0.6"/>'),
        ("=#9C6B3F", '<path d="M92 204 L74 236 M164 204 L182 236" fill="none" stroke="{c}" '
                     'stroke-width="10" stroke-linecap="round"/>'),
    ],
    "Planet": [
        ("A", '<path d="M42.5 156.4 A92 26 -18 0 1 213.5 99.6" fill="none" stroke="{c}" '
              'stroke-width="12" stroke-linecap="round"/>'),
        ("P", '<circle cx="128" cy="128" r="60" fill="{c}"/>'),
        ("D", '<path d="M76 104 Q128 92 180 104 M70 140 Q128 128 186 140" fill="none" stroke="{c}" '
              'stroke-width="9" opacity="0.18" stroke-linecap="round"/>'),
        ("A", '<path d="M213.5 99.6 A92 26 -18 0 1 42.5 156.4" fill="none" stroke="{c}" '
              'stroke-width="12" stroke-linecap="round"/>'),
        ("W", '<circle cx="204" cy="54" r="10" fill="{c}"/>'),
        ("W", '<circle cx="52" cy="62" r="5" fill="{c}"/>'),
        ("W", '<circle cx="196" cy="204" r="6" fill="{c}"/>'),
    ],
    "Reptile": [
        ("A", '<ellipse cx="82" cy="172" rx="18" ry="20" fill="{c}"/>'),
        ("A", '<ellipse cx="174" cy="172" rx="18" ry="20" fill="{c}"/>'),
        ("A", '<path d="M52 150 L24 166 L52 164 Z" fill="{c}" stroke="{c}" stroke-width="6" '
              'stroke-linejoin="round"/>'),
        ("A", '<circle cx="214" cy="138" r="22" fill="{c}"/>'),
        ("P", '<path d="M44 158 Q44 70 128 70 Q212 70 212 158 Z" fill="{c}"/>'),
        ("A", '<rect x="40" y="150" width="176" height="16" rx="8" fill="{c}"/>'),
        ("D", '<path d="M128 90 L150 104 L150 130 L128 144 L106 130 L106 104 Z M70 140 L86 110 '
              'M186 140 L170 110" fill="none" stroke="{c}" stroke-width="6" stroke-linejoin="round" '
              'opacity="0.35"/>'),
        ("#24323F", '<circle cx="222" cy="132" r="4.5" fill="{c}"/>'),
    ],
    "Show": [
        ("W", '<path d="M100 50 L128 84 L164 42" fill="none" stroke="{c}" stroke-width="8" '
              'stroke-linecap="round" stroke-linejoin="round"/>'),
        ("W", '<rect x="32" y="82" width="192" height="130" rx="24" fill="{c}"/>'),
        ("D", '<rect x="50" y="100" width="130" height="94" rx="16" fill="{c}" opacity="0.75"/>'),
        ("A", '<path d="M102 126 L138 147 L102 168 Z" fill="{c}" stroke="{c}" stroke-width="6" '
              'stroke-linejoin="round"/>'),
        ("A", '<circle cx="202" cy="118" r="9" fill="{c}"/>'),
        ("D", '<circle cx="202" cy="146" r="9" fill="{c}" opacity="0.5"/>'),
        ("W", '<rect x="64" y="210" width="20" height="14" rx="4" fill="{c}"/>'),
        ("W", '<rect x="172" y="210" width="20" height="14" rx="4" fill="{c}"/>'),
    ],
    "Skills": [
        ("W", '<path d="M128 20 V34 M56 50 L66 60 M200 50 L190 60 M28 112 H42 M214 112 H228" '
              'fill="none" stroke="{c}" stroke-width="9" stroke-linecap="round" opacity="0.9"/>'),
        ("P", '<path d="M128 46 C88 46 62 76 62 110 C62 136 78 150 90 166 C96 174 98 180 98 188 '
              'H158 C158 180 160 174 166 166 C178 150 194 136 194 110 C194 76 168 46 128 46 Z" '
              'fill="{c}"/>'),
        ("#3A4A5C", '<rect x="98" y="192" width="60" height="13" rx="6" fill="{c}"/>'),
        ("#3A4A5C", '<rect x="102" y="209" width="52" height="13" rx="6" fill="{c}"/>'),
        ("#3A4A5C", '<rect x="114" y="225" width="28" height="9" rx="4" fill="{c}"/>'),
        ("#D98E1E", '<path d="M108 150 L118 118 L128 138 L138 118 L148 150" fill="none" '
                    'stroke="{c}" stroke-width="6" stroke-linecap="round" stroke-linejoin="round"/>'),
        ("H", '<path d="M86 104 Q90 78 116 70" fill="none" stroke="{c}" stroke-width="10" '
              'stroke-linecap="round" opacity="0.55"/>'),
    ],
    "Sport": [
        ("P", '<circle cx="128" cy="128" r="84" fill="{c}"/>'),
        ("#7A3E12", '<path d="M128 44 V212 M44 128 H212 M72 66 Q108 128 72 190 M184 66 Q148 128 '
                    '184 190" fill="none" stroke="{c}" stroke-width="7" stroke-linecap="round" '
                    'opacity="0.75"/>'),
        ("H", '<ellipse cx="92" cy="86" rx="22" ry="12" fill="{c}" opacity="0.35" '
              'transform="rotate(-35 92 86)"/>'),
    ],
    "Tree": [
        ("A", '<path d="M114 140 H142 V214 Q142 222 134 222 H122 Q114 222 114 214 Z" fill="{c}"/>'),
        ("A", '<path d="M128 176 L100 152 M128 188 L156 162" fill="none" stroke="{c}" '
              'stroke-width="10" stroke-linecap="round"/>'),
        ("P", '<circle cx="128" cy="82" r="50" fill="{c}"/>'),
        ("P", '<circle cx="80" cy="124" r="42" fill="{c}"/>'),
        ("P", '<circle cx="176" cy="124" r="42" fill="{c}"/>'),
        ("P", '<circle cx="128" cy="136" r="44" fill="{c}"/>'),
        ("H", '<circle cx="108" cy="66" r="16" fill="{c}" opacity="0.25"/>'),
        ("H", '<circle cx="66" cy="114" r="11" fill="{c}" opacity="0.2"/>'),
        ("D", '<ellipse cx="128" cy="226" rx="66" ry="8" fill="{c}" opacity="0.25"/>'),
    ],
    "Vegitable": [
        ("A", '<path d="M184 78 Q192 40 212 30 Q214 62 194 86 Z" fill="{c}"/>'),
        ("A", '<path d="M188 86 Q222 68 236 78 Q218 102 192 94 Z" fill="{c}"/>'),
        ("A", '<path d="M176 76 Q164 42 176 24 Q194 46 188 80 Z" fill="{c}"/>'),
        ("P", '<path d="M192 74 C206 88 200 108 188 120 L86 216 Q70 228 60 218 Q50 208 62 192 '
              'L148 86 C162 70 180 64 192 74 Z" fill="{c}"/>'),
        ("D", '<path d="M150 104 L168 114 M122 138 L142 150 M98 168 L114 178 M160 92 L152 84" '
              'fill="none" stroke="{c}" stroke-width="6" stroke-linecap="round" opacity="0.3"/>'),
    ],
}


def figure(name, mono=None, dark=None, skip_cutouts=False):
    """The figure's shapes; `mono` gives a one-colour silhouette in that colour."""
    badge, primary, accent = CATEGORIES[name]
    roles = {"W": "#FFFFFF", "P": primary, "A": accent, "D": dark or darker(badge, 0.45),
             "H": "#FFFFFF", "B": badge}
    out = ""
    for role, shape in FIGURES[name]:
        if mono:
            if role in ("W", "P", "A") or role.startswith("="):
                out += shape.replace("{c}", mono)
            continue
        if skip_cutouts and role == "B":
            continue
        colour = role.lstrip("=") if role.lstrip("=").startswith("#") else roles[role]
        out += shape.replace("{c}", colour)
    return out


def category_icon(name):
    badge = CATEGORIES[name][0]
    defs = lin("badge", [(0, lighter(badge, 0.25)), (1, darker(badge, 0.08))])
    body = rrect(10, 18, 236, 232, 56, "#000000", ' opacity="0.16"')
    body += rrect(8, 8, 240, 236, 56, darker(badge, 0.22))
    body += rrect(8, 8, 240, 228, 56, "url(#badge)")
    body += ('<path d="M64 16 H192 Q240 16 240 64 V76 Q128 50 16 76 V64 Q16 16 64 16 Z" '
             'fill="#FFFFFF" opacity="0.12"/>')
    # Cut-outs take the badge colour at their own height, so they sit flush with the gradient.
    shapes = ""
    for role, shape in FIGURES[name]:
        if role != "B":
            continue
        cy = float(re.search(r'cy="([0-9.]+)"', shape).group(1))
        t = (124 + (cy - 128) * 0.72 - 8) / 228
        shapes += shape.replace("{c}", mix(lighter(badge, 0.25), darker(badge, 0.08), t))
    body += '<g transform="translate(128 124) scale(0.72) translate(-128 -128)">%s%s</g>' % (
        figure(name, skip_cutouts=True), shapes)
    return svg(256, 256, body, defs)


def lock_icon():
    defs = lin("metal", [(0, "#FFD36B"), (1, "#E89B2C")])
    body = '<path d="M82 112 V84 Q82 38 128 38 Q174 38 174 84 V112" fill="none" stroke="#000000" ' \
           'stroke-width="26" opacity="0.15" transform="translate(0 6)"/>'
    body += ('<path d="M82 112 V84 Q82 38 128 38 Q174 38 174 84 V112" fill="none" '
             'stroke="#8A97A3" stroke-width="24"/>')
    body += ('<path d="M82 112 V84 Q82 38 128 38 Q174 38 174 84 V112" fill="none" '
             'stroke="#C6D0D8" stroke-width="12"/>')
    body += rrect(46, 112, 164, 126, 28, "#000000", ' opacity="0.18"')
    body += rrect(42, 104, 172, 128, 28, "#C07A18")
    body += rrect(42, 104, 172, 120, 28, "url(#metal)")
    body += rrect(58, 114, 140, 18, 9, "#FFFFFF", ' opacity="0.3"')
    body += ('<path d="M116 172.8 A16 16 0 1 1 140 172.8 L144 200 Q144 206 138 206 H118 Q112 206 '
             '112 200 Z" fill="#7A4A10"/>')
    return svg(256, 256, body, defs)


def make_categories():
    for name in CATEGORIES:
        write("categories/%s.svg" % name, category_icon(name))
    write("categories/lock.svg", lock_icon())



# ---------------------------------------------------------------- backgrounds (1080 x 1920)

import random

# Where the category figures float: kept mostly to the edges and corners, since the letter grid
# and the word panel cover the middle. (x, y, scale, rotation)
FIGURE_SPOTS = [(160, 190, 1.4, -14), (890, 320, 1.2, 12), (560, 100, 0.8, 6),
                (110, 780, 1.0, 10), (980, 1000, 1.1, -10), (100, 1340, 1.2, -6),
                (920, 1580, 1.45, 14), (440, 1790, 1.1, -12), (700, 1240, 0.75, 20),
                (380, 540, 0.7, -22)]


def bg_gradient(top, bottom):
    return lin("sky", [(0, top), (1, bottom)])


def colour_at(top, bottom, y):
    return mix(top, bottom, y / 1920)


# Each category's sky has its own CIELAB hue and one of two lightness tiers. The 23 were picked
# from every third degree of hue in both tiers so that the closest two still differ by a CIEDE2000
# of 8.9 at their middle (farthest-point selection), then handed out in an order that suits the
# categories (Fruit red, Tree green, Fish sea blue). The badges cannot serve: Bird, Skills, Tree
# and City all have blue ones. Both tiers stay light, for the grid, the word panel and their
# dark letters on top. (hue in degrees, tier)
BACKGROUND_SKIES = {
    "Movie": (15, 1), "Car": (42, 1), "Mammal": (45, 0), "Dish": (60, 1), "Name": (78, 0),
    "History": (84, 1), "Color": (96, 0), "Reptile": (108, 1), "Vegitable": (123, 0),
    "Tree": (153, 1), "Sport": (180, 0), "Fish": (195, 1), "Country": (210, 0), "Bird": (228, 1),
    "Skills": (252, 1), "City": (258, 0), "Job": (285, 0), "Planet": (288, 1), "Book": (309, 1),
    "Paintings": (312, 0), "Hobbies": (327, 1), "Fruit": (348, 1), "Show": (354, 0),
}
# CIELAB lightness of the sky's top and bottom, per tier, and the most chroma to give it.
SKY_LIGHTNESS = ((93, 84), (85, 74))
SKY_CHROMA = 50


def lab_to_hex(l, a, b):
    """sRGB of a CIELAB (D65) colour, or None outside the gamut."""
    fy = (l + 16) / 116
    fx, fz = fy + a / 500, fy - b / 200

    def f_inv(t):
        return t ** 3 if t ** 3 > 216 / 24389 else (116 * t - 16) / (24389 / 27)
    x, y, z = 0.95047 * f_inv(fx), f_inv(fy), 1.08883 * f_inv(fz)
    rgb = (3.2404542 * x - 1.5371385 * y - 0.4985314 * z,
           -0.9692660 * x + 1.8760108 * y + 0.0415560 * z,
           0.0556434 * x - 0.2040259 * y + 1.0572252 * z)
    if any(c < -1e-4 or c > 1 + 1e-4 for c in rgb):
        return None
    enc = [12.92 * c if c <= 0.0031308 else 1.055 * max(c, 0) ** (1 / 2.4) - 0.055 for c in rgb]
    return rgbhex(*(255 * c for c in enc))


def sky_colour(hue, lightness):
    """The most saturated colour up to SKY_CHROMA of this CIELAB hue and lightness."""
    chroma = SKY_CHROMA
    while True:
        c = lab_to_hex(lightness, chroma * math.cos(math.radians(hue)), chroma * math.sin(math.radians(hue)))
        if c:
            return c
        chroma -= 0.5


def sky(name):
    hue, tier = BACKGROUND_SKIES[name]
    return [sky_colour(hue, l) for l in SKY_LIGHTNESS[tier]]


def category_background(name):
    badge = CATEGORIES[name][0]
    top, bottom = sky(name)
    body = '<rect width="1080" height="1920" fill="url(#sky)"/>'
    rnd = random.Random(name)
    # Big soft discs, opaque but only slightly lighter than the sky behind them.
    for cx, cy, r in ((200, 420, 360), (940, 1100, 420), (260, 1700, 300)):
        cx += rnd.randint(-60, 60)
        body += '<circle cx="%d" cy="%d" r="%d" fill="%s"/>' % (
            cx, cy, r, lighter(colour_at(top, bottom, cy), 0.16))
    # Silhouettes are pre-mixed solid colours rather than translucent white, so overlapping
    # parts of one figure do not show seams.
    for i, (x, y, s, rot) in enumerate(FIGURE_SPOTS):
        x += rnd.randint(-30, 30)
        y += rnd.randint(-30, 30)
        base = colour_at(top, bottom, y)
        tone = lighter(base, 0.42) if i % 3 else mix(base, badge, 0.22)
        body += ('<g transform="translate(%d %d) rotate(%d) scale(%.2f) translate(-128 -128)">%s'
                 '</g>' % (x, y, rot, s, figure(name, mono=tone)))
    # A faint top glow so the header reads as lit from above.
    body += '<rect width="1080" height="360" fill="url(#glow)"/>'
    defs = bg_gradient(top, bottom) + lin("glow", [(0, "#FFFFFF", 0.35), (1, "#FFFFFF", 0)])
    return svg(1080, 1920, body, defs)


MENU_SKIES = [
    ("#FFE9D6", "#FFC9C2", "#FFB59E"),   # sunrise peach
    ("#E4FAF0", "#BDE8E4", "#8FD3CB"),   # mint morning
    ("#EEE8FF", "#D9D0F7", "#B9AEEA"),   # lavender
    ("#E3F4FF", "#BFE2FA", "#93CBEF"),   # clear sky
    ("#FFF6D9", "#FBE2A8", "#F3C878"),   # golden afternoon
]


def menu_background(i):
    top, bottom, hill = MENU_SKIES[i]
    rnd = random.Random(1000 + i)
    defs = bg_gradient(top, bottom) + rad("sun", [(0, "#FFFFFF", 0.75), (1, "#FFFFFF", 0)])
    body = '<rect width="1080" height="1920" fill="url(#sky)"/>'
    sx, sy = rnd.choice([(240, 360), (820, 300), (540, 420), (300, 260), (780, 420)])
    body += '<circle cx="%d" cy="%d" r="520" fill="url(#sun)"/>' % (sx, sy)
    # Bokeh: soft pale discs.
    for _ in range(9):
        cx, cy = rnd.randint(40, 1040), rnd.randint(120, 1400)
        r = rnd.randint(30, 120)
        body += '<circle cx="%d" cy="%d" r="%d" fill="#FFFFFF" opacity="%.2f"/>' % (
            cx, cy, r, rnd.uniform(0.12, 0.28))
    # Drifting letter tiles: the game's own motif, tilted and faint.
    for _ in range(12):
        cx, cy = rnd.randint(60, 1020), rnd.randint(140, 1500)
        s = rnd.randint(70, 150)
        body += ('<rect x="%d" y="%d" width="%d" height="%d" rx="%d" ry="%d" fill="#FFFFFF" '
                 'opacity="%.2f" transform="rotate(%d %d %d)"/>' % (
                     cx - s // 2, cy - s // 2, s, s, s // 4, s // 4, rnd.uniform(0.18, 0.35),
                     rnd.randint(-25, 25), cx, cy))
    # Layered hills at the bottom, each a touch deeper than the one behind it.
    for k, (base_y, amp, shade) in enumerate(((1440, 90, 0.0), (1580, 110, 0.12),
                                              (1720, 80, 0.24))):
        c = mix(lighter(hill, 0.35), darker(hill, 0.1), shade / 0.24)
        p = rnd.uniform(0, math.tau)
        pts = []
        for x in range(0, 1081, 60):
            y = base_y - amp * (0.6 * math.sin(x / 1080 * math.tau * 0.9 + p) +
                                0.4 * math.sin(x / 1080 * math.tau * 2.1 + p * 1.7))
            pts.append((x, y))
        d = "M0 1920 L%d %.0f" % pts[0]
        for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
            d += " Q%d %.0f %d %.0f" % (x0, y0, (x0 + x1) // 2, (y0 + y1) / 2)
        d += " L1080 %.0f L1080 1920 Z" % pts[-1][1]
        body += '<path d="%s" fill="%s"/>' % (d, c)
    return svg(1080, 1920, body, defs)


def make_backgrounds():
    for name in CATEGORIES:
        write("backgrounds/%s.svg" % name, category_background(name))
    for i in range(len(MENU_SKIES)):
        write("backgrounds/menu_%d.svg" % i, menu_background(i))


if __name__ == "__main__":
    make_tiles()
    make_bands()
    make_ui()
    make_icons()
    make_settings()
    make_categories()
    make_backgrounds()
