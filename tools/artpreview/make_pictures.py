#!/usr/bin/env python3
"""Writes every picture of the game into content/pictures as plain SVG.

The pictures are drawn only with what SDL_image's nanosvg understands: paths and basic shapes,
fill/stroke, opacity, linear and radial gradients in <defs>, transforms. No text, filters, masks,
clip paths or <use>; shadows are darker offset shapes. Run from anywhere:
    python3 tools/artpreview/make_pictures.py
then look at the result with the artpreview contact sheet.
"""
import math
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
    return '<linearGradient id="%s" x1="%g" y1="%g" x2="%g" y2="%g">%s</linearGradient>' % (
        id_, x1, y1, x2, y2, s)


def rad(id_, stops, cx=0.5, cy=0.5, r=0.5):
    s = "".join('<stop offset="%g" stop-color="%s"%s/>' % (
        o, c, (' stop-opacity="%g"' % op) if op != 1 else "") for o, c, op in
        [(st + (1,))[:3] for st in stops])
    return '<radialGradient id="%s" cx="%g" cy="%g" r="%g">%s</radialGradient>' % (
        id_, cx, cy, r, s)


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


# ---------------------------------------------------------------- buttons, panels, bars

# Deep teal keeps white labels above 4.5:1 over the whole face.
BTN_TOP, BTN_BOTTOM, BTN_EDGE = "#1F8193", "#166474", "#0F4C58"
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
    body += rrect(2 + gi, 10, w - 4 - 2 * gi, gh, gh / 2, "#FFFFFF", ' opacity="0.13"')
    return svg(w, h, body, defs)


def round_button(d):
    defs = lin("face", [(0, BTN_TOP), (1, BTN_BOTTOM)])
    c = d / 2
    r = c - 4
    body = '<circle cx="%g" cy="%g" r="%g" fill="#000000" opacity="0.2"/>' % (c, c + 6, r)
    body += '<circle cx="%g" cy="%g" r="%g" fill="%s"/>' % (c, c + 4, r - 2, BTN_EDGE)
    body += '<circle cx="%g" cy="%g" r="%g" fill="url(#face)"/>' % (c, c - 2, r - 4)
    body += ('<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="#FFFFFF" opacity="0.13"/>'
             % (c, c - r * 0.5, r * 0.6, r * 0.26))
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
    w, h = 320, 50
    body = rrect(0, 0, w, h, 6, "#C9CDD2")
    body += rrect(2, 2, w - 4, h - 4, 5, "#E4E7EA")
    # Diagonal stripes say "placeholder", the yellow badge with A D drawn as shapes says "advert".
    for x in range(-40, w, 28):
        body += '<polygon points="%d,2 %d,2 %d,48 %d,48" fill="#D6DADE"/>' % (
            x + 14, x + 26, x + 12, x)
    body += rrect(8, 9, 50, 32, 6, "#F2C230")
    body += rrect(8, 9, 50, 32, 6, "none", ' stroke="#B88A0A" stroke-width="2"')
    # "A": outer triangle with its counter and crossbar gap cut out by even-odd.
    body += ('<path fill-rule="evenodd" fill="#3A3A3A" d="M14 36 L22 14 H27 L35 36 H30 L28 30 '
             'H21 L19 36 Z M22.5 26 H26.5 L24.5 19.5 Z"/>')
    body += ('<path fill-rule="evenodd" fill="#3A3A3A" d="M37 14 H44 Q53 14 53 25 Q53 36 44 36 '
             'H37 Z M41.5 18 V32 H44 Q48.5 32 48.5 25 Q48.5 18 44 18 Z"/>')
    body += rrect(70, 15, 150, 8, 4, "#B9BFC5")
    body += rrect(70, 28, 100, 7, 3.5, "#C9CED3")
    body += rrect(250, 12, 60, 26, 13, "#AAB2BA")
    return svg(w, h, body)


def make_ui():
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


if __name__ == "__main__":
    make_tiles()
    make_ui()
    make_icons()
