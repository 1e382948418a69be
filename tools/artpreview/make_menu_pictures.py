#!/usr/bin/env python3
"""Writes the menu screens' pictures into content/pictures/menu as plain SVG: the six round
mode buttons (one colour each, deep enough that white labels keep 4.5:1), their extra icons,
the bottom banner's two strips, the decorative lines layer, the title's gap tile and the
loader's progress track. Same nanosvg-safe vocabulary as make_pictures.py, whose helpers it uses:
    python3 tools/artpreview/make_menu_pictures.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from make_pictures import (darker, icon, lighter, lin, rrect, stroke, fill, fill_eo, circle_path,  # noqa: E402
                           svg, write)

# Face colours of the ring buttons; each darkest stop stays under white text at >= 4.5:1.
BUTTONS = {
    "casual": "#1F7A8C",     # teal
    "daily": "#B8461B",      # burnt orange
    "challenge": "#8A3FA0",  # plum
    "credits": "#2F6DB5",    # blue
    "back": "#4A5A68",       # slate
    "options": "#2E7D4F",    # green
}


def ring_button(face, d=240):
    top, bottom, edge = lighter(face, 0.04), darker(face, 0.14), darker(face, 0.38)
    defs = lin("face", [(0, top), (1, bottom)])
    c = d / 2
    r = c - 6
    body = '<circle cx="%g" cy="%g" r="%g" fill="#000000" opacity="0.22"/>' % (c, c + 7, r)
    body += '<circle cx="%g" cy="%g" r="%g" fill="%s"/>' % (c, c + 4, r - 2, edge)
    body += '<circle cx="%g" cy="%g" r="%g" fill="url(#face)"/>' % (c, c - 2, r - 5)
    body += ('<circle cx="%g" cy="%g" r="%g" fill="none" stroke="#FFFFFF" stroke-width="5" '
             'opacity="0.35"/>' % (c, c - 2, r - 14))
    body += ('<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="#FFFFFF" opacity="0.14"/>'
             % (c, c - r * 0.55, r * 0.55, r * 0.22))
    return svg(d, d, body, defs)


def icons():
    return {
        # Casual: a small letter grid with one word marked across it.
        "grid": [fill(" ".join("M%d %d h26 v26 h-26 Z" % (18 + 34 * i, 18 + 34 * j)
                               for i in range(3) for j in range(3) if i != j))] +
                [rrect(18 + 34 * i - 4, 18 + 34 * i - 4, 34, 34, 8, "none",
                       ' stroke="{c}" stroke-width="6"') for i in range(3)],
        # Daily puzzle: a calendar page.
        "calendar": [fill_eo("M24 28 H104 Q112 28 112 36 V104 Q112 112 104 112 H24 Q16 112 16 104 V36 "
                             "Q16 28 24 28 Z M26 52 V102 H102 V52 Z"),
                     rrect(36, 14, 12, 26, 6, "{c}"), rrect(80, 14, 12, 26, 6, "{c}"),
                     rrect(38, 62, 18, 14, 3, "{c}"), rrect(62, 62, 18, 14, 3, "{c}"),
                     rrect(38, 82, 18, 14, 3, "{c}")],
        # Challenge: a trophy.
        "trophy": [fill("M34 16 H94 V50 Q94 80 64 84 Q34 80 34 50 Z"),
                   stroke("M34 28 H16 Q16 58 38 60 M94 28 H112 Q112 58 90 60", 9),
                   rrect(56, 82, 16, 18, 3, "{c}"), rrect(38, 98, 52, 14, 5, "{c}")],
    }


def banner_strip(color, w=1080, h=150, wave=0):
    defs = lin("face", [(0, lighter(color, 0.1)), (1, darker(color, 0.1))])
    top = 24 + wave
    body = ('<path d="M0 %g Q270 %g 540 %g Q810 %g 1080 %g V%g H0 Z" fill="url(#face)"/>'
            % (top + 16, top - 14, top + 6, top + 26, top, h))
    body += ('<path d="M0 %g Q270 %g 540 %g Q810 %g 1080 %g" fill="none" stroke="#FFFFFF" '
             'stroke-width="5" opacity="0.35"/>' % (top + 20, top - 10, top + 10, top + 30, top + 4))
    return svg(w, h, body, defs)


def lines_layer():
    body = ""
    for i in range(-8, 16):
        x = i * 110
        body += ('<path d="M%d 1920 L%d 0" stroke="#FFFFFF" stroke-width="14" opacity="0.10"/>'
                 % (x, x + 620))
    return svg(1080, 1920, body)


def dots_layer():
    body = ""
    for j in range(0, 20):
        for i in range(0, 11):
            x = i * 100 + (50 if j % 2 else 0)
            body += '<circle cx="%d" cy="%d" r="%d" fill="#FFFFFF" opacity="0.12"/>' % (x, j * 100 + 40, 10 + (i + j) % 3 * 4)
    return svg(1080, 1920, body)


def gap_tile():
    defs = lin("face", [(0, "#FFE7A6"), (1, "#F7C46A")])
    body = '<circle cx="70" cy="74" r="34" fill="#000000" opacity="0.2"/>'
    body += '<circle cx="70" cy="70" r="34" fill="#C97A1E"/>'
    body += '<circle cx="70" cy="67" r="31" fill="url(#face)"/>'
    return svg(140, 140, body, defs)


def progress_track():
    body = rrect(4, 8, 792, 52, 26, "#000000", ' opacity="0.18"')
    body += rrect(4, 4, 792, 52, 26, "#FFFFFF", ' opacity="0.85"')
    return svg(800, 64, body)


def progress_fill():
    defs = lin("face", [(0, "#FFD66B"), (1, "#F5A43A")])
    return svg(800, 64, rrect(12, 12, 776, 36, 18, "url(#face)"), defs)


if __name__ == "__main__":
    for name, face in BUTTONS.items():
        write("menu/button_%s.svg" % name, ring_button(face))
    for name, parts in icons().items():
        write("menu/icon_%s.svg" % name, icon(parts))
    write("menu/banner_strip_0.svg", banner_strip("#0B3F49", wave=0))
    write("menu/banner_strip_1.svg", banner_strip("#145F6C", wave=18))
    write("menu/lines_0.svg", lines_layer())
    write("menu/lines_1.svg", dots_layer())
    write("menu/title_gap.svg", gap_tile())
    write("menu/progress_track.svg", progress_track())
    write("menu/progress_fill.svg", progress_fill())
