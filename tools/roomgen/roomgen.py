#!/usr/bin/env python3
"""Draws every stage's own look of the two rooms as SVG sources.

    roomgen.py [ASSETS_DIR]      (default: the assets folder next to tools/)

For every stage of the table below it writes into images/ccbResources/room/stage/:
    a_KEY.svg       640 x 1400 pt  room A's background: wallpaper, skirting, floor, rug, light
                                   and the stage's wall decorations
    b_KEY.svg       640 x 1400 pt  room B's background, the same room seen from the other side,
                                   with the light falling in through the window
    window_KEY.svg  220 x 240 pt   room B's window (same frame and place as the shared one):
                                   the sky at the stage's hour, curtains, what stands outside
    zoom_wall_KEY.svg, zoom_floor_KEY.svg  320 x 600 and 320 x 190 pt, shown at twice that:
                                   the wall and floor behind the stage's close-ups
KEY is 01..20 for the normal stages and sp1..sp5 for the special ones.

The shared fixtures (rack, drawers, goldfish, switch, hint bell, cat door, clock, poster,
window, bowl) are sprites drawn over these pictures, so nothing here may stand where they are;
the decorations keep to the free wall spaces named in SPOTS. Stages 1 to 20 run from early
morning to late night; the special stages each have a mood of their own.
The output is deterministic. Standard library only.
"""
import collections
import math
import os
import random
import sys

sys.modules.setdefault("roomgen", sys.modules[__name__])  # the prop modules draw with the helpers below
import props_late  # noqa: E402
import props_early  # noqa: E402

OUTLINE = "#5b3a29"
W, H = 640, 1400          # picture size; design y = H - svg y
WALL_BOTTOM = 1000        # top of the skirting board (design y 400)
FLOOR_TOP = 1020


def mix(a, b, t):
    a = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    b = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#%02x%02x%02x" % tuple(round(x + (y - x) * t) for x, y in zip(a, b))


def dy(design_y):
    """svg y of a design-point height."""
    return H - design_y


# --- time of day -------------------------------------------------------------------------------
# sky top, sky bottom, sun/moon colour, room tint colour, tint opacity, light colour, light opacity
SKIES = {
    "dawn":      ("#f4b7a8", "#fde6c4", "#fff0c0", "#ffb48a", 0.08, "#ffe0b0", 0.30),
    "morning":   ("#8fcdf0", "#e3f3fb", "#fff3b0", "#fff2d0", 0.04, "#fff6d8", 0.34),
    "noon":      ("#5fb6e8", "#c4e8f8", "#fffbe0", "#ffffff", 0.00, "#ffffff", 0.30),
    "afternoon": ("#78aedc", "#f3e2b0", "#ffe9a0", "#ffd890", 0.06, "#ffeab8", 0.32),
    "sunset":    ("#e8785a", "#fccf86", "#ffd070", "#ff9a50", 0.12, "#ffc078", 0.34),
    "dusk":      ("#5d4f92", "#ef9c7c", "#ffd9a0", "#6b5aa0", 0.14, "#f6b08c", 0.24),
    "night":     ("#1c2452", "#3c4c88", "#f6f0c8", "#27306a", 0.22, "#c8d4ff", 0.20),
    "late":      ("#0e1230", "#27325e", "#fff6d0", "#141a40", 0.28, "#b8c8f8", 0.18),
}
DAY_ORDER = ["dawn", "morning", "noon", "afternoon", "sunset", "dusk", "night", "late"]


def sky_for(stage_index):
    """Stages 1..20 travel through the day: interpolated between the hours above."""
    t = (stage_index - 1) / 19 * (len(DAY_ORDER) - 1)
    i = min(int(t), len(DAY_ORDER) - 2)
    f = t - i
    a, b = SKIES[DAY_ORDER[i]], SKIES[DAY_ORDER[i + 1]]
    out = []
    for x, y in zip(a, b):
        out.append(mix(x, y, f) if isinstance(x, str) else x + (y - x) * f)
    hour = DAY_ORDER[i] if f < 0.5 else DAY_ORDER[i + 1]
    return tuple(out), hour, t / (len(DAY_ORDER) - 1)


# --- wallpapers ---------------------------------------------------------------------------------
# Each returns (tile width, tile height, tile body) drawn over the base colour.
def wp_stripes(c, w=40, s=14):
    return w, 40, f'<rect x="{(w - s) / 2}" y="0" width="{s}" height="40" fill="{c}"/>'


def wp_pinstripe(c):
    return 30, 30, (f'<rect x="6" y="0" width="3" height="30" fill="{c}"/>'
                    f'<rect x="12" y="0" width="3" height="30" fill="{c}"/>')


def wp_dots(c, r=6):
    return 48, 48, f'<circle cx="12" cy="12" r="{r}" fill="{c}"/><circle cx="36" cy="36" r="{r}" fill="{c}"/>'


def wp_diamonds(c):
    return 48, 64, f'<path d="M24 4 L44 32 L24 60 L4 32 Z" fill="none" stroke="{c}" stroke-width="4"/>'


def wp_gingham(c):
    return 40, 40, (f'<rect x="0" y="0" width="20" height="40" fill="{c}" opacity="0.5"/>'
                    f'<rect x="0" y="0" width="40" height="20" fill="{c}" opacity="0.5"/>')


def wp_plaid(c, c2):
    return 80, 80, (f'<rect x="0" y="30" width="80" height="20" fill="{c}" opacity="0.6"/>'
                    f'<rect x="30" y="0" width="20" height="80" fill="{c}" opacity="0.6"/>'
                    f'<rect x="0" y="68" width="80" height="4" fill="{c2}"/>'
                    f'<rect x="68" y="0" width="4" height="80" fill="{c2}"/>')


def flower(x, y, r, c, centre):
    petals = "".join(
        f'<circle cx="{x + r * math.cos(a):.1f}" cy="{y + r * math.sin(a):.1f}" r="{r * 0.75:.1f}"/>'
        for a in (i * 2 * math.pi / 5 - math.pi / 2 for i in range(5)))
    return f'<g fill="{c}">{petals}</g><circle cx="{x}" cy="{y}" r="{r * 0.6:.1f}" fill="{centre}"/>'


def wp_florals(c, centre):
    return 72, 72, flower(18, 18, 7, c, centre) + flower(54, 54, 7, c, centre)


def heart(x, y, s, c):
    return (f'<path transform="translate({x} {y}) scale({s})" d="M0 4 C-10 -6 -4 -14 0 -8 '
            f'C4 -14 10 -6 0 4 Z" fill="{c}"/>')


def wp_hearts(c):
    return 60, 60, heart(15, 16, 1.0, c) + heart(45, 46, 1.0, c)


def star(x, y, r, c, extra=""):
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        rr = r if i % 2 == 0 else r * 0.45
        pts.append(f"{x + rr * math.cos(a):.1f},{y + rr * math.sin(a):.1f}")
    return f'<polygon points="{" ".join(pts)}" fill="{c}" {extra}/>'


def wp_stars(c):
    return 70, 70, star(17, 17, 8, c) + star(52, 52, 5, c) + f'<circle cx="52" cy="14" r="2" fill="{c}"/>'


def wp_scales(c):
    return 40, 24, (f'<path d="M0 24 A20 20 0 0 1 40 24" fill="none" stroke="{c}" stroke-width="3"/>'
                    f'<path d="M-20 12 A20 20 0 0 1 20 12 M20 12 A20 20 0 0 1 60 12" fill="none" '
                    f'stroke="{c}" stroke-width="3"/>')


def wp_chevron(c):
    return 40, 30, f'<path d="M0 22 L20 6 L40 22" fill="none" stroke="{c}" stroke-width="6"/>'


def wp_waves(c):
    return 60, 30, (f'<path d="M0 15 Q15 3 30 15 T60 15" fill="none" stroke="{c}" stroke-width="4"/>')


def wp_brick(c):
    return 80, 40, (f'<rect x="0" y="0" width="80" height="40" fill="{c}" opacity="0.25"/>'
                    f'<path d="M0 20 H80 M0 40 H80 M20 0 V20 M60 20 V40" stroke="{c}" stroke-width="3"/>')


def wp_leaves(c, c2):
    leaf = 'd="M0 0 Q8 -12 0 -22 Q-8 -12 0 0 Z"'
    return 64, 64, (f'<path transform="translate(16 28) rotate(-25)" {leaf} fill="{c}"/>'
                    f'<path transform="translate(48 60) rotate(30)" {leaf} fill="{c2}"/>')


def wp_tiles(c):
    return 50, 50, f'<rect x="0" y="0" width="50" height="50" fill="none" stroke="{c}" stroke-width="3"/>'


def wp_paws(c):
    paw = (f'<ellipse cx="0" cy="3" rx="7" ry="6"/><circle cx="-7" cy="-5" r="3"/>'
           f'<circle cx="-2.5" cy="-9" r="3"/><circle cx="2.5" cy="-9" r="3"/><circle cx="7" cy="-5" r="3"/>')
    return 90, 90, (f'<g fill="{c}" transform="translate(22 26) rotate(-15)">{paw}</g>'
                    f'<g fill="{c}" transform="translate(66 70) rotate(20)">{paw}</g>')


def wp_moons(c):
    moon = f'<path d="M0 -10 A10 10 0 1 0 8 6 A8 8 0 1 1 0 -10 Z" fill="{c}"/>'
    return 80, 80, (f'<g transform="translate(20 22)">{moon}</g>' + star(58, 58, 6, c) +
                    f'<circle cx="60" cy="18" r="2" fill="{c}"/><circle cx="18" cy="62" r="2" fill="{c}"/>')


def wp_snow(c):
    flake = "".join(f'<line x1="0" y1="0" x2="{9 * math.cos(a):.1f}" y2="{9 * math.sin(a):.1f}"/>'
                    for a in (i * math.pi / 3 for i in range(6)))
    return 70, 70, (f'<g stroke="{c}" stroke-width="2.5" stroke-linecap="round" transform="translate(18 18)">{flake}</g>'
                    f'<g stroke="{c}" stroke-width="2" stroke-linecap="round" transform="translate(52 52) scale(0.6)">{flake}</g>')


def wp_damask(c):
    return 80, 100, (f'<path d="M40 8 Q56 30 40 50 Q24 30 40 8 Z M40 50 Q62 60 60 84 Q46 70 40 92 '
                     f'Q34 70 20 84 Q18 60 40 50 Z" fill="{c}"/>')


def wp_bubbles(c):
    return 70, 90, (f'<circle cx="18" cy="20" r="9" fill="none" stroke="{c}" stroke-width="3"/>'
                    f'<circle cx="50" cy="58" r="13" fill="none" stroke="{c}" stroke-width="3"/>'
                    f'<circle cx="26" cy="76" r="4" fill="none" stroke="{c}" stroke-width="2.5"/>')


def wp_triangles(c):
    return 60, 52, f'<path d="M0 52 L30 0 L60 52 Z" fill="{c}" opacity="0.6"/>'


def wp_lattice(c):
    return 50, 50, (f'<path d="M0 0 L50 50 M50 0 L0 50" stroke="{c}" stroke-width="3"/>'
                    f'<circle cx="25" cy="25" r="4" fill="{c}"/>')


# --- floors --------------------------------------------------------------------------------------
def floor_planks(base, line, width=80):
    out = [f'<rect x="0" y="{FLOOR_TOP}" width="{W}" height="{H - FLOOR_TOP}" fill="{base}"/>']
    rows = [FLOOR_TOP + 40 + 46 * i for i in range(9)]
    for i, y in enumerate(rows):
        out.append(f'<line x1="0" y1="{y}" x2="{W}" y2="{y}" stroke="{line}" stroke-width="3"/>')
        off = (i * 37) % width
        prev = rows[i - 1] if i else FLOOR_TOP
        for x in range(off, W, width * 2):
            out.append(f'<line x1="{x}" y1="{prev}" x2="{x}" y2="{y}" stroke="{line}" stroke-width="2"/>')
    return "".join(out)


def floor_checker(c1, c2, size=60):
    out = [f'<rect x="0" y="{FLOOR_TOP}" width="{W}" height="{H - FLOOR_TOP}" fill="{c1}"/>']
    for j, y in enumerate(range(FLOOR_TOP, H, size)):
        for i, x in enumerate(range(0, W, size)):
            if (i + j) % 2:
                out.append(f'<rect x="{x}" y="{y}" width="{size}" height="{size}" fill="{c2}"/>')
    return "".join(out)


def floor_herringbone(c1, c2, line):
    out = [f'<rect x="0" y="{FLOOR_TOP}" width="{W}" height="{H - FLOOR_TOP}" fill="{c1}"/>']
    for j, y in enumerate(range(FLOOR_TOP, H + 40, 40)):
        for i, x in enumerate(range(-40, W + 40, 40)):
            c = c2 if (i + j) % 2 else c1
            if (i + j) % 2:
                out.append(f'<path d="M{x} {y} l40 40 l0 -20 l-40 -40 Z" fill="{c}" stroke="{line}" stroke-width="1.5"/>')
            else:
                out.append(f'<path d="M{x} {y + 20} l40 -40 l0 20 l-40 40 Z" fill="{c}" stroke="{line}" stroke-width="1.5"/>')
    return "".join(out)


def floor_carpet(base, fleck):
    rnd = random.Random(base)
    out = [f'<rect x="0" y="{FLOOR_TOP}" width="{W}" height="{H - FLOOR_TOP}" fill="{base}"/>']
    for _ in range(260):
        x, y = rnd.uniform(0, W), rnd.uniform(FLOOR_TOP, H)
        out.append(f'<circle cx="{x:.0f}" cy="{y:.0f}" r="{rnd.uniform(1.5, 3):.1f}" fill="{fleck}"/>')
    return "".join(out)


def floor_tatami(base, line, edge):
    out = [f'<rect x="0" y="{FLOOR_TOP}" width="{W}" height="{H - FLOOR_TOP}" fill="{base}"/>']
    for y in range(FLOOR_TOP + 8, H, 10):
        out.append(f'<line x1="0" y1="{y}" x2="{W}" y2="{y}" stroke="{line}" stroke-width="1.5" opacity="0.7"/>')
    for y, xs in ((FLOOR_TOP, (0, 320, 640)), (FLOOR_TOP + 190, (160, 480))):
        out.append(f'<rect x="0" y="{y}" width="{W}" height="8" fill="{edge}"/>')
        for x in xs:
            out.append(f'<rect x="{x - 4}" y="{y}" width="8" height="190" fill="{edge}"/>')
    return "".join(out)


def floor_hex(c1, line):
    out = [f'<rect x="0" y="{FLOOR_TOP}" width="{W}" height="{H - FLOOR_TOP}" fill="{c1}"/>']
    r = 24
    for j in range(14):
        y = FLOOR_TOP + j * r * 1.5
        for i in range(16):
            x = i * r * math.sqrt(3) + (j % 2) * r * math.sqrt(3) / 2
            pts = " ".join(f"{x + r * math.cos(math.pi / 6 + k * math.pi / 3):.1f},"
                           f"{y + r * math.sin(math.pi / 6 + k * math.pi / 3):.1f}" for k in range(6))
            out.append(f'<polygon points="{pts}" fill="none" stroke="{line}" stroke-width="2.5"/>')
    return "".join(out)


def floor_stone(base, line):
    rnd = random.Random(line)
    out = [f'<rect x="0" y="{FLOOR_TOP}" width="{W}" height="{H - FLOOR_TOP}" fill="{base}"/>']
    y = FLOOR_TOP
    while y < H:
        h = rnd.choice((60, 70, 80))
        x = -rnd.randint(0, 60)
        while x < W:
            w = rnd.choice((90, 110, 130))
            out.append(f'<rect x="{x + 3}" y="{y + 3}" width="{w - 6}" height="{h - 6}" rx="10" '
                       f'fill="{mix(base, "#ffffff", rnd.uniform(0, 0.15))}" stroke="{line}" stroke-width="2"/>')
            x += w
        y += h
    return "".join(out)


FLOORS = {
    "planks": floor_planks, "checker": floor_checker, "herringbone": floor_herringbone,
    "carpet": floor_carpet, "tatami": floor_tatami, "hex": floor_hex, "stone": floor_stone,
}


# --- rugs ----------------------------------------------------------------------------------------
def rug(kind, cx, cy, c1, c2):
    s = f'stroke="{OUTLINE}" stroke-width="4"'
    if kind == "oval":
        return (f'<ellipse cx="{cx}" cy="{cy}" rx="230" ry="70" fill="{c1}" {s}/>'
                f'<ellipse cx="{cx}" cy="{cy}" rx="195" ry="52" fill="none" stroke="{c2}" stroke-width="6" stroke-dasharray="14 10"/>')
    if kind == "rect":
        fr = "".join(f'<line x1="{x}" y1="{y}" x2="{x + side * 14}" y2="{y}" stroke="{c2}" stroke-width="3" '
                     f'stroke-linecap="round"/>'
                     for x, side in ((cx - 220, -1), (cx + 220, 1)) for y in range(cy - 56, cy + 60, 12))
        return (fr + f'<rect x="{cx - 220}" y="{cy - 66}" width="440" height="132" rx="6" fill="{c1}" {s}/>'
                f'<rect x="{cx - 196}" y="{cy - 46}" width="392" height="92" fill="none" stroke="{c2}" stroke-width="6"/>'
                f'<path d="M{cx - 60} {cy} L{cx} {cy - 30} L{cx + 60} {cy} L{cx} {cy + 30} Z" fill="{c2}"/>')
    if kind == "round":
        return (f'<ellipse cx="{cx}" cy="{cy}" rx="170" ry="66" fill="{c1}" {s}/>'
                f'<ellipse cx="{cx}" cy="{cy}" rx="120" ry="44" fill="none" stroke="{c2}" stroke-width="10"/>'
                f'<ellipse cx="{cx}" cy="{cy}" rx="60" ry="20" fill="{c2}"/>')
    if kind == "runner":
        bands = "".join(f'<rect x="{cx - 250 + i * 50}" y="{cy - 50}" width="25" height="100" fill="{c2}"/>'
                        for i in range(10))
        return (f'<rect x="{cx - 250}" y="{cy - 50}" width="500" height="100" rx="8" fill="{c1}"/>' + bands +
                f'<rect x="{cx - 250}" y="{cy - 50}" width="500" height="100" rx="8" fill="none" {s}/>')
    if kind == "star":
        pts = []
        for i in range(10):
            a = -math.pi / 2 + i * math.pi / 5
            rr = 1 if i % 2 == 0 else 0.5
            pts.append(f"{cx + 210 * rr * math.cos(a):.1f},{cy + 78 * rr * math.sin(a):.1f}")
        return (f'<polygon points="{" ".join(pts)}" fill="{c1}" {s} stroke-linejoin="round"/>'
                f'<ellipse cx="{cx}" cy="{cy + 4}" rx="40" ry="14" fill="{c2}"/>')
    if kind == "paw":
        return (f'<ellipse cx="{cx}" cy="{cy + 14}" rx="120" ry="48" fill="{c1}" {s}/>' +
                "".join(f'<ellipse cx="{cx + dx}" cy="{cy + ddy}" rx="40" ry="18" fill="{c1}" {s}/>'
                        for dx, ddy in ((-150, -30), (-60, -58), (60, -58), (150, -30))) +
                f'<ellipse cx="{cx}" cy="{cy + 14}" rx="80" ry="28" fill="{c2}"/>')
    if kind == "rings":
        return "".join(f'<ellipse cx="{cx}" cy="{cy}" rx="{220 - i * 36}" ry="{70 - i * 11.5}" '
                       f'fill="{c1 if i % 2 == 0 else c2}" stroke="{OUTLINE}" stroke-width="{4 if i == 0 else 2}"/>'
                       for i in range(5))
    if kind == "cloud":
        return (f'<path d="M{cx - 200} {cy + 40} Q{cx - 250} {cy} {cx - 180} {cy - 30} Q{cx - 140} {cy - 80} '
                f'{cx - 60} {cy - 50} Q{cx} {cy - 90} {cx + 70} {cy - 52} Q{cx + 160} {cy - 76} {cx + 190} {cy - 20} '
                f'Q{cx + 250} {cy + 10} {cx + 200} {cy + 44} Z" fill="{c1}" {s}/>'
                f'<path d="M{cx - 150} {cy + 20} Q{cx} {cy + 40} {cx + 150} {cy + 18}" fill="none" stroke="{c2}" stroke-width="6"/>')
    if kind == "mat":
        return (f'<rect x="{cx - 160}" y="{cy - 56}" width="320" height="112" rx="50" fill="{c1}" {s}/>'
                f'<rect x="{cx - 130}" y="{cy - 36}" width="260" height="72" rx="34" fill="none" stroke="{c2}" stroke-width="5"/>')
    raise ValueError(kind)


# --- decorations ---------------------------------------------------------------------------------
def deco_frame(x, y, motif, colour, w=110, h=92):
    """A small framed picture centred at svg (x, y)."""
    inner = MOTIFS[motif]()
    return (f'<g transform="translate({x - w / 2} {y - h / 2})">'
            f'<rect x="4" y="6" width="{w}" height="{h}" rx="6" fill="#000" opacity="0.12"/>'
            f'<rect x="0" y="0" width="{w}" height="{h}" rx="6" fill="{colour}" stroke="{OUTLINE}" stroke-width="4"/>'
            f'<rect x="12" y="12" width="{w - 24}" height="{h - 24}" rx="3" fill="#fbf3e4" stroke="{OUTLINE}" stroke-width="2.5"/>'
            f'<g transform="translate({w / 2} {h / 2})">{inner}</g></g>')


def m_sun():
    return '<circle r="16" fill="#f7c948" stroke="#5b3a29" stroke-width="2.5"/>' + "".join(
        f'<line x1="{22 * math.cos(a):.1f}" y1="{22 * math.sin(a):.1f}" x2="{28 * math.cos(a):.1f}" '
        f'y2="{28 * math.sin(a):.1f}" stroke="#e69a2e" stroke-width="3" stroke-linecap="round"/>'
        for a in (i * math.pi / 4 for i in range(8)))


def m_fish():
    return ('<path d="M-26 0 Q-6 -18 16 0 Q-6 18 -26 0 Z M14 0 L30 -12 L30 12 Z" fill="#f08a4b" '
            'stroke="#5b3a29" stroke-width="2.5"/><circle cx="-14" cy="-3" r="2.5" fill="#5b3a29"/>')


def m_mouse():
    return ('<ellipse cx="0" cy="6" rx="20" ry="13" fill="#b8b2c0" stroke="#5b3a29" stroke-width="2.5"/>'
            '<circle cx="-14" cy="-8" r="8" fill="#e6b7c4" stroke="#5b3a29" stroke-width="2.5"/>'
            '<path d="M20 8 Q34 6 30 -8" fill="none" stroke="#5b3a29" stroke-width="2.5"/>'
            '<circle cx="-20" cy="2" r="2" fill="#5b3a29"/>')


def m_boss():
    """Stage 4's boss cat, grey, asleep under his crown: the house's own portrait of him."""
    return ('<path d="M-20 -4 L-22 -22 L-8 -12 Z M20 -4 L22 -22 L8 -12 Z" fill="#8a939e" stroke="#5b3a29" stroke-width="2.5" stroke-linejoin="round"/>'
            '<ellipse cx="0" cy="4" rx="22" ry="18" fill="#8a939e" stroke="#5b3a29" stroke-width="2.5"/>'
            '<path d="M-12 2 Q-8 6 -4 2 M4 2 Q8 6 12 2" fill="none" stroke="#2f343a" stroke-width="2.2" stroke-linecap="round"/>'
            '<ellipse cx="0" cy="12" rx="7" ry="4.5" fill="#d9dde2"/>'
            '<path d="M-12 -20 L-12 -30 L-6 -24 L0 -32 L6 -24 L12 -30 L12 -20 Z" fill="#f7c948" stroke="#5b3a29" stroke-width="2" stroke-linejoin="round"/>')


def m_dumbbell():
    """Stage 9's gym: a cat-sized dumbbell."""
    return ('<rect x="-20" y="-3" width="40" height="6" rx="2" fill="#c9d0d6" stroke="#5b3a29" stroke-width="2"/>'
            '<rect x="-28" y="-14" width="9" height="28" rx="3" fill="#3f8fd8" stroke="#5b3a29" stroke-width="2.5"/>'
            '<rect x="19" y="-14" width="9" height="28" rx="3" fill="#3f8fd8" stroke="#5b3a29" stroke-width="2.5"/>'
            '<rect x="-34" y="-9" width="7" height="18" rx="2" fill="#3f8fd8" stroke="#5b3a29" stroke-width="2"/>'
            '<rect x="27" y="-9" width="7" height="18" rx="2" fill="#3f8fd8" stroke="#5b3a29" stroke-width="2"/>')


def m_mountain():
    return ('<path d="M-36 22 L-10 -16 L6 6 L16 -6 L36 22 Z" fill="#7ba7c8" stroke="#5b3a29" stroke-width="2.5"/>'
            '<path d="M-16 -7 L-10 -16 L-4 -7 Z" fill="#fff"/>')


def m_heart():
    return heart(0, 4, 2.2, "#e8737f")


def m_moon():
    return ('<rect x="-34" y="-26" width="68" height="52" fill="#2d3566"/>'
            '<path d="M2 -16 A16 16 0 1 0 14 10 A13 13 0 1 1 2 -16 Z" fill="#f6e7a2"/>' +
            star(-20, -12, 4, "#fff6c8") + star(22, 14, 3, "#fff6c8"))


def m_flower():
    return ('<path d="M0 26 V0" stroke="#5c9a4a" stroke-width="3"/>'
            '<path d="M0 16 Q12 6 16 14 Q8 20 0 16 Z" fill="#6fb35e"/>' + flower(0, -6, 7, "#f08fb0", "#f7c948"))


def m_bird():
    return ('<ellipse cx="0" cy="4" rx="18" ry="14" fill="#6fb7e6" stroke="#5b3a29" stroke-width="2.5"/>'
            '<circle cx="10" cy="-8" r="9" fill="#6fb7e6" stroke="#5b3a29" stroke-width="2.5"/>'
            '<path d="M18 -8 L26 -5 L18 -3 Z" fill="#f2a33a"/><circle cx="12" cy="-10" r="2" fill="#5b3a29"/>'
            '<path d="M-16 0 L-30 -8 L-26 8 Z" fill="#4f8fc0"/>')


def m_boat():
    return ('<path d="M-30 8 H30 L20 22 H-20 Z" fill="#c98a55" stroke="#5b3a29" stroke-width="2.5"/>'
            '<path d="M0 6 V-24 L22 4 Z" fill="#fff" stroke="#5b3a29" stroke-width="2.5"/>'
            '<path d="M-34 24 Q-24 18 -14 24 T6 24 T26 24" fill="none" stroke="#6fb7e6" stroke-width="3"/>')


def m_tree():
    return ('<rect x="-4" y="4" width="8" height="20" fill="#8a5a36"/>'
            '<circle cx="0" cy="-6" r="18" fill="#6fb35e" stroke="#5b3a29" stroke-width="2.5"/>'
            '<circle cx="-6" cy="-10" r="3" fill="#e85d5d"/><circle cx="8" cy="-2" r="3" fill="#e85d5d"/>')


def m_waves():
    return ('<rect x="-34" y="-26" width="68" height="52" fill="#bfe3f2"/>' + "".join(
        f'<path d="M-34 {y} Q-25 {y - 8} -17 {y} T0 {y} T17 {y} T34 {y}" fill="none" stroke="#3f8fc0" stroke-width="3"/>'
        for y in (-8, 6, 20)))


def m_kite():
    return ('<path d="M0 -26 L18 -4 L0 14 L-18 -4 Z" fill="#e8737f" stroke="#5b3a29" stroke-width="2.5"/>'
            '<path d="M0 -26 V14 M-18 -4 H18" stroke="#5b3a29" stroke-width="1.5"/>'
            '<path d="M0 14 Q-8 20 2 24 Q10 28 -2 30" fill="none" stroke="#5b3a29" stroke-width="2"/>')


def m_balloon():
    return ('<ellipse cx="0" cy="-8" rx="18" ry="20" fill="#f2a33a" stroke="#5b3a29" stroke-width="2.5"/>'
            '<path d="M-6 -28 Q-12 -8 -4 12 M6 -28 Q12 -8 4 12" fill="none" stroke="#e85d5d" stroke-width="3"/>'
            '<rect x="-6" y="16" width="12" height="9" fill="#c98a55" stroke="#5b3a29" stroke-width="2"/>')


def m_castle():
    return ('<path d="M-26 24 V-6 H-18 V-14 H-10 V-6 H-4 V-22 H4 V-6 H10 V-14 H18 V-6 H26 V24 Z" '
            'fill="#d8cfc0" stroke="#5b3a29" stroke-width="2.5"/><path d="M-6 24 V10 Q0 2 6 10 V24 Z" fill="#8a5a36"/>'
            '<path d="M0 -22 V-32 L10 -28 L0 -25" fill="#e85d5d" stroke="#5b3a29" stroke-width="1.5"/>')


def m_cave():
    return ('<path d="M-34 24 L-20 -14 L-4 -24 L14 -16 L34 24 Z" fill="#9a8f84" stroke="#5b3a29" stroke-width="2.5"/>'
            '<path d="M-10 24 Q-10 2 0 2 Q10 2 10 24 Z" fill="#3d3a44"/>')


def m_fireworks():
    out = '<rect x="-34" y="-26" width="68" height="52" fill="#2d3566"/>'
    for cx, cy, c in ((-12, -6, "#f7c948"), (14, 4, "#f08fb0")):
        out += "".join(f'<line x1="{cx}" y1="{cy}" x2="{cx + 13 * math.cos(a):.1f}" y2="{cy + 13 * math.sin(a):.1f}" '
                       f'stroke="{c}" stroke-width="2.5" stroke-linecap="round"/>'
                       for a in (i * math.pi / 5 for i in range(10)))
    return out


def m_lighthouse():
    return ('<rect x="-34" y="-26" width="68" height="52" fill="#3c4c6a"/>'
            '<path d="M-8 24 L-5 -10 H5 L8 24 Z" fill="#fff" stroke="#5b3a29" stroke-width="2"/>'
            '<rect x="-7" y="-2" width="14" height="6" fill="#e85d5d"/><rect x="-7" y="12" width="14" height="6" fill="#e85d5d"/>'
            '<path d="M5 -14 L34 -24 V-4 Z" fill="#f7e27a" opacity="0.8"/><rect x="-6" y="-18" width="12" height="8" fill="#f7e27a"/>')


def m_snowman():
    return ('<rect x="-34" y="-26" width="68" height="52" fill="#cfe2f2"/>'
            '<circle cx="0" cy="10" r="13" fill="#fff" stroke="#5b3a29" stroke-width="2.5"/>'
            '<circle cx="0" cy="-10" r="9" fill="#fff" stroke="#5b3a29" stroke-width="2.5"/>'
            '<path d="M0 -9 L8 -7 L0 -6 Z" fill="#f2a33a"/><rect x="-8" y="-24" width="16" height="6" fill="#3d3a44"/>')


def m_whale():
    return ('<rect x="-34" y="-26" width="68" height="52" fill="#bfe3f2"/>'
            '<path d="M-26 6 Q-24 -14 0 -12 Q22 -10 22 4 L32 -6 L30 14 Q10 20 -10 18 Q-26 16 -26 6 Z" '
            'fill="#5b8fc0" stroke="#5b3a29" stroke-width="2.5"/><circle cx="-14" cy="0" r="2" fill="#5b3a29"/>'
            '<path d="M-6 -14 Q-10 -24 -4 -24 M-6 -14 Q-2 -24 4 -22" fill="none" stroke="#3f8fc0" stroke-width="2"/>')


def m_chest():
    return ('<rect x="-24" y="-4" width="48" height="26" fill="#b07a3a" stroke="#5b3a29" stroke-width="2.5"/>'
            '<path d="M-24 -4 Q-24 -22 0 -22 Q24 -22 24 -4 Z" fill="#c98a55" stroke="#5b3a29" stroke-width="2.5"/>'
            '<rect x="-5" y="-8" width="10" height="10" fill="#f7c948" stroke="#5b3a29" stroke-width="2"/>'
            '<circle cx="-14" cy="-24" r="4" fill="#f7c948"/><circle cx="12" cy="-26" r="3" fill="#f7c948"/>')


def m_sunmoon():
    return ('<path d="M-34 -26 H34 V26 Z" fill="#2d3566"/><path d="M-34 -26 L34 26 H-34 Z" fill="#9fd3f0"/>'
            '<circle cx="-14" cy="8" r="9" fill="#f7c948"/><path d="M16 -14 A9 9 0 1 0 22 0 A7 7 0 1 1 16 -14 Z" fill="#f6e7a2"/>')


def m_yarn():
    return ('<circle r="18" fill="#8a6bd1" stroke="#5b3a29" stroke-width="2.5"/>'
            '<path d="M-16 -6 Q0 -2 14 -12 M-18 4 Q2 8 18 -2 M-10 14 Q6 14 14 8" fill="none" stroke="#b9a4ea" stroke-width="2.5"/>'
            '<path d="M14 12 Q28 20 20 26" fill="none" stroke="#8a6bd1" stroke-width="2.5"/>')


def m_teapot():
    return ('<ellipse cx="0" cy="6" rx="20" ry="16" fill="#e8f0f4" stroke="#5b3a29" stroke-width="2.5"/>'
            '<path d="M18 0 Q30 -4 30 -12" fill="none" stroke="#5b3a29" stroke-width="3"/>'
            '<path d="M-20 0 Q-32 4 -22 16" fill="none" stroke="#5b3a29" stroke-width="3"/>'
            '<rect x="-6" y="-14" width="12" height="6" rx="3" fill="#e8737f"/>' + heart(0, 8, 0.8, "#e8737f"))


MOTIFS = {
    "sun": m_sun, "fish": m_fish, "mouse": m_mouse, "boss": m_boss, "dumbbell": m_dumbbell, "mountain": m_mountain, "heart": m_heart,
    "moon": m_moon, "flower": m_flower, "bird": m_bird, "boat": m_boat, "tree": m_tree,
    "waves": m_waves, "kite": m_kite, "balloon": m_balloon, "castle": m_castle, "cave": m_cave,
    "fireworks": m_fireworks, "lighthouse": m_lighthouse, "snowman": m_snowman, "whale": m_whale,
    "chest": m_chest, "sunmoon": m_sunmoon, "yarn": m_yarn, "teapot": m_teapot,
}


def deco_shelf(x, y, items, wood):
    """A small wall shelf centred at svg x, its board at svg y, with things standing on it."""
    out = [f'<rect x="{x - 74}" y="{y + 4}" width="148" height="10" fill="#000" opacity="0.12"/>',
           f'<rect x="{x - 72}" y="{y}" width="144" height="12" rx="3" fill="{wood}" stroke="{OUTLINE}" stroke-width="3"/>',
           f'<path d="M{x - 52} {y + 12} v14 h10 z M{x + 52} {y + 12} v14 h-10 z" fill="{wood}" stroke="{OUTLINE}" stroke-width="2.5"/>']
    px = x - 48
    for item in items:
        out.append(SHELF_ITEMS[item](px, y))
        px += 48
    return "".join(out)


def si_books(x, y):
    cs = ("#e8737f", "#6fb7e6", "#f7c948")
    return "".join(f'<rect x="{x - 16 + i * 11}" y="{y - 36 + (i % 2) * 5}" width="10" height="{36 - (i % 2) * 5}" '
                   f'fill="{c}" stroke="{OUTLINE}" stroke-width="2"/>' for i, c in enumerate(cs))


def si_plant(x, y):
    return (f'<path d="M{x - 12} {y} L{x - 14} {y - 18} H{x + 14} L{x + 12} {y} Z" fill="#e2882b" stroke="{OUTLINE}" stroke-width="2"/>'
            f'<path d="M{x} {y - 18} Q{x - 20} {y - 34} {x - 12} {y - 46} Q{x - 2} {y - 34} {x} {y - 18} Z '
            f'M{x} {y - 18} Q{x + 18} {y - 40} {x + 22} {y - 30} Q{x + 14} {y - 20} {x} {y - 18} Z" '
            f'fill="#6fb35e" stroke="{OUTLINE}" stroke-width="2"/>')


def si_yarn(x, y):
    return (f'<circle cx="{x}" cy="{y - 14}" r="14" fill="#f08fb0" stroke="{OUTLINE}" stroke-width="2"/>'
            f'<path d="M{x - 12} {y - 18} Q{x} {y - 12} {x + 12} {y - 20} M{x - 10} {y - 8} Q{x + 2} {y - 4} {x + 12} {y - 10}" '
            f'fill="none" stroke="#fbd0de" stroke-width="2"/>')


def si_cup(x, y):
    return (f'<path d="M{x - 12} {y} V{y - 22} H{x + 12} V{y} Z" fill="#fbf7f0" stroke="{OUTLINE}" stroke-width="2"/>'
            f'<path d="M{x + 12} {y - 18} q10 0 10 7 q0 7 -10 7" fill="none" stroke="{OUTLINE}" stroke-width="2"/>'
            f'<path d="M{x - 4} {y - 28} q-4 -6 0 -12 M{x + 4} {y - 28} q-4 -6 0 -12" fill="none" stroke="#b9a48f" stroke-width="2"/>')


def si_candle(x, y):
    return (f'<ellipse cx="{x}" cy="{y - 44}" rx="20" ry="20" fill="#ffd98a" opacity="0.35"/>'
            f'<rect x="{x - 6}" y="{y - 30}" width="12" height="30" fill="#fbf3e4" stroke="{OUTLINE}" stroke-width="2"/>'
            f'<path d="M{x} {y - 32} q-6 -8 0 -16 q6 8 0 16 Z" fill="#f7a83a"/>')


def si_jar(x, y):
    return (f'<rect x="{x - 14}" y="{y - 32}" width="28" height="32" rx="6" fill="#cfe8ef" stroke="{OUTLINE}" stroke-width="2"/>'
            f'<rect x="{x - 15}" y="{y - 38}" width="30" height="8" rx="2" fill="#e8737f" stroke="{OUTLINE}" stroke-width="2"/>'
            f'<path d="M{x - 8} {y - 14} q5 -6 10 0 q-5 6 -10 0 Z M{x + 2} {y - 14} l5 -4 v8 Z" fill="#f08a4b"/>')


def si_trophy(x, y):
    return (f'<path d="M{x - 12} {y - 34} H{x + 12} Q{x + 12} {y - 14} {x} {y - 12} Q{x - 12} {y - 14} {x - 12} {y - 34} Z" '
            f'fill="#f7c948" stroke="{OUTLINE}" stroke-width="2"/><rect x="{x - 9}" y="{y - 8}" width="18" height="8" '
            f'fill="#c98a55" stroke="{OUTLINE}" stroke-width="2"/><rect x="{x - 2}" y="{y - 12}" width="4" height="4" fill="#f7c948"/>')


def si_dumbbell(x, y):
    return (f'<rect x="{x - 14}" y="{y - 9}" width="28" height="5" rx="2" fill="#c9d0d6" stroke="{OUTLINE}" stroke-width="1.5"/>'
            f'<rect x="{x - 20}" y="{y - 18}" width="8" height="18" rx="2" fill="#ffd23f" stroke="{OUTLINE}" stroke-width="2"/>'
            f'<rect x="{x + 12}" y="{y - 18}" width="8" height="18" rx="2" fill="#ffd23f" stroke="{OUTLINE}" stroke-width="2"/>')


def si_hourglass(x, y):
    return (f'<path d="M{x - 12} {y - 36} H{x + 12} L{x} {y - 18} L{x + 12} {y} H{x - 12} L{x} {y - 18} Z" '
            f'fill="#e9f2f6" stroke="{OUTLINE}" stroke-width="2"/><path d="M{x - 6} {y - 2} L{x} {y - 10} L{x + 6} {y - 2} Z" fill="#e2b24a"/>')


def si_shell(x, y):
    return (f'<path d="M{x - 16} {y} Q{x - 18} {y - 26} {x} {y - 28} Q{x + 18} {y - 26} {x + 16} {y} Z" fill="#f7c6b0" '
            f'stroke="{OUTLINE}" stroke-width="2"/><path d="M{x} {y} V{y - 26} M{x - 8} {y} L{x - 4} {y - 24} M{x + 8} {y} L{x + 4} {y - 24}" '
            f'stroke="{OUTLINE}" stroke-width="1.5"/>')


def si_globe(x, y):
    return (f'<circle cx="{x}" cy="{y - 22}" r="14" fill="#6fb7e6" stroke="{OUTLINE}" stroke-width="2"/>'
            f'<path d="M{x - 8} {y - 30} q6 4 2 10 q6 2 8 8 M{x + 4} {y - 34} q4 4 8 2" fill="none" stroke="#6fb35e" stroke-width="3"/>'
            f'<path d="M{x - 8} {y} h16 l-8 -8 z" fill="#c98a55" stroke="{OUTLINE}" stroke-width="2"/>')


SHELF_ITEMS = {
    "books": si_books, "plant": si_plant, "yarn": si_yarn, "cup": si_cup, "candle": si_candle,
    "jar": si_jar, "trophy": si_trophy, "dumbbell": si_dumbbell, "hourglass": si_hourglass, "shell": si_shell, "globe": si_globe,
}


def deco_bunting(colours, y=dy(1040)):
    out = [f'<path d="M0 {y} Q320 {y + 30} 640 {y}" fill="none" stroke="{OUTLINE}" stroke-width="2.5"/>']
    for i in range(13):
        x = 12 + i * 50
        t = x / 640
        yy = y + 30 * 4 * t * (1 - t) * 0.5 + 2
        out.append(f'<path d="M{x} {yy:.1f} L{x + 30} {yy:.1f} L{x + 15} {yy + 34:.1f} Z" fill="{colours[i % len(colours)]}" '
                   f'stroke="{OUTLINE}" stroke-width="2"/>')
    return "".join(out)


def deco_lights(colours, y=dy(1036)):
    out = [f'<path d="M0 {y} Q160 {y + 36} 320 {y} T640 {y}" fill="none" stroke="#3d3a44" stroke-width="2"/>']
    for i in range(16):
        x = 20 + i * 40
        yy = y + 18 * math.sin(math.pi * (x % 320) / 320) + 6
        c = colours[i % len(colours)]
        out.append(f'<circle cx="{x}" cy="{yy + 8:.1f}" r="14" fill="{c}" opacity="0.35"/>'
                   f'<ellipse cx="{x}" cy="{yy + 8:.1f}" rx="6" ry="8" fill="{c}" stroke="#3d3a44" stroke-width="1.5"/>')
    return "".join(out)


def deco_garland(colours, y=dy(1036)):
    out = [f'<path d="M0 {y} Q320 {y + 40} 640 {y}" fill="none" stroke="#5c9a4a" stroke-width="4"/>']
    for i in range(22):
        x = 10 + i * 30
        t = x / 640
        yy = y + 40 * 4 * t * (1 - t) * 0.5
        out.append(f'<path transform="translate({x} {yy:.1f}) rotate({(i * 47) % 90 - 45})" d="M0 0 Q8 -10 0 -20 Q-8 -10 0 0 Z" '
                   f'fill="{colours[i % len(colours)]}"/>')
    return "".join(out)


def deco_sconce(x, y, glow):
    """A wall lamp centred at svg (x, y), glowing."""
    return (f'<circle cx="{x}" cy="{y}" r="80" fill="url(#glow)"/>'
            f'<rect x="{x - 6}" y="{y + 10}" width="12" height="26" fill="#c9a24a" stroke="{OUTLINE}" stroke-width="2.5"/>'
            f'<path d="M{x - 24} {y + 12} L{x - 14} {y - 20} H{x + 14} L{x + 24} {y + 12} Z" fill="{glow}" '
            f'stroke="{OUTLINE}" stroke-width="3"/>')


def deco_snowflakes(colour):
    rnd = random.Random(7)
    out = []
    for _ in range(14):
        x, y = rnd.uniform(0, 640), rnd.uniform(dy(1120), dy(1000))
        out.append(f'<g transform="translate({x:.0f} {y:.0f})" stroke="{colour}" stroke-width="3" stroke-linecap="round">' +
                   "".join(f'<line x1="0" y1="0" x2="{10 * math.cos(a):.1f}" y2="{10 * math.sin(a):.1f}"/>'
                           for a in (i * math.pi / 3 for i in range(6))) + '</g>')
    return "".join(out)


# Free wall spaces (svg centre): above the goldfish in room A, and left and right above the
# clock in room B. Puzzle layers of some stages draw over them; that only hides a decoration.
SPOTS = {
    "A": (110, dy(915)),
    "Bl": (100, dy(915)),
    "Br": (560, dy(905)),
}

# --- the stages ----------------------------------------------------------------------------------
# One stage's look; the rows of STAGES below give the fields in this order.
Look = collections.namedtuple("Look", "base pat rail floor rug_a rug_b curtain frame top "
                                      "deco_a deco_bl deco_br mood")

# key: (wallpaper base, (pattern, colours...), chair rail colour or None, floor (kind, args...),
#       rug A (kind, c1, c2), rug B (kind, c1, c2), curtain colour, window frame colour,
#       top decoration (kind, colours) or None, deco A, deco B left, deco B right (each None where
#       a stage's own sprite stands on that spot), special mood)
# A decoration is ("frame", motif, frame colour) or ("shelf", [items], wood) or ("sconce", glow),
# or one of the story props of props_late.py by name with its arguments.
STAGES = {key: Look(*row) for key, row in {
    "01": ("#fbe9d2", ("paws", "#f0d3b0"), None, ("planks", "#d89c63", "#b97b47"),
           ("oval", "#e8737f", "#f7b6bd"), ("rect", "#7fb8c9", "#d6eef4"), "#e8737f", "#5b3a29",
           ("bunting", ["#e8737f", "#f7c948", "#6fb7e6", "#88c25a"]),
           ("frame", "sun", "#c98a55"), ("shelf", ["plant", "books"], "#c98a55"), ("frame", "heart", "#e8a0a8"), None),
    "02": ("#e6f1e0", ("stripes", "#d3e6c8"), None, ("planks", "#cf9f70", "#a9784b", 60),
           ("round", "#f2b84b", "#fde7b0"), ("mat", "#9bc34a", "#e3f0c8"), "#f2b84b", "#6b4a2a",
           None, ("frame", "bird", "#88a86a"), ("frame", "tree", "#88a86a"), ("shelf", ["yarn", "cup"], "#a9784b"), None),
    "03": ("#fdeef2", ("florals", "#f6c8d4", "#f7e08a"), "#e8b3c0", ("herringbone", "#d7a873", "#c28f5c", "#9c6b40"),
           ("oval", "#8a6bd1", "#c9bcef"), ("round", "#e8737f", "#fbd0d6"), "#b57bd6", "#7a4e6a",
           None, ("frame", "flower", "#d9a0b4"), ("shelf", ["books", "plant", "cup"], "#c28f5c"), ("frame", "bird", "#d9a0b4"), None),
    "04": ("#e8eef8", ("diamonds", "#cfdaee"), None, ("carpet", "#b8c4d8", "#a3b0c8"),
           ("rect", "#e85d5d", "#f6c0b0"), ("oval", "#f7c948", "#fdeaa8"), "#5a78b8", "#3d4e7a",
           None, ("frame", "boss", "#8ea0c4"), ("frame", "mouse", "#8ea0c4"), ("shelf", ["jar", "books"], "#8a6a4a"), None),
    "05": ("#fff4d6", ("dots", "#f6dfa0"), None, ("checker", "#e9d3ae", "#d1b386", 64),
           ("star", "#6fb7e6", "#fbf3e4"), ("runner", "#e8737f", "#f7c948"), "#f08a4b", "#8a5a36",
           ("bunting", ["#f08a4b", "#6fb7e6", "#fbf3e4"]),
           ("frame", "yarn", "#e2b24a"), ("shelf", ["trophy", "yarn"], "#b07a3a"), ("frame", "balloon", "#e2b24a"), None),
    "06": ("#e4f4f2", ("lattice", "#c6e4df"), None, ("planks", "#e2c39a", "#c4a072", 100),
           ("rings", "#58b5a8", "#c8ece6"), ("rect", "#f08fb0", "#fbe1ec"), "#58b5a8", "#3d6a64",
           None, ("frame", "mountain", "#7fb3ab"), ("shelf", ["hourglass", "globe"], "#c4a072"), ("frame", "kite", "#7fb3ab"), None),
    "07": ("#dcecf6", ("waves", "#c0dcef"), "#9cc4de", ("planks", "#b88a60", "#946a44"),
           ("oval", "#3f8fc0", "#a8d4ee"), ("paw", "#f7c948", "#fbe6a8"), "#3f8fc0", "#2f4f6a",
           None, ("frame", "fish", "#6fa0c0"), ("frame", "boat", "#6fa0c0"), ("shelf", ["shell", "jar"], "#946a44"), None),
    "08": ("#f7ead9", ("plaid", "#e8c9a4", "#d99a8a"), None, ("herringbone", "#c9966a", "#b07e52", "#8a5a36"),
           ("rect", "#4f7f5a", "#c8dcb8"), ("round", "#c85a4a", "#f2c0a8"), "#c85a4a", "#5b3a29",
           None, ("frame", "boat", "#b07e52"), ("shelf", ["books", "globe"], "#8a5a36"), ("frame", "castle", "#b07e52"), None),
    "09": ("#eeeae4", ("brick", "#dccfc0"), None, ("stone", "#cfc6ba", "#a89a8a"),
           ("runner", "#5a78b8", "#dfe6f4"), ("mat", "#c98a55", "#f1d7b4"), "#7a8a9a", "#4a4a52",
           None, ("frame", "dumbbell", "#3f8fd8"), ("frame", "mountain", "#9a9088"), ("shelf", ["trophy", "dumbbell"], "#7a6a5a"), None),
    "10": ("#fff1e4", ("gingham", "#f5c9a8"), "#e8a87c", ("checker", "#f3e6d0", "#c85a4a", 56),
           ("oval", "#f7c948", "#fff0b8"), ("rect", "#88c25a", "#e0f0c8"), "#e85d5d", "#8a4a3a",
           ("bunting", ["#e85d5d", "#fbf3e4"]),
           ("frame", "teapot", "#d9986a"), ("shelf", ["jar", "cup", "jar"], "#b07a3a"), ("frame", "fish", "#d9986a"), None),
    "11": ("#e8f0dc", ("leaves", "#c8dcae", "#d8e6c0"), None, ("planks", "#a98058", "#85603c", 70),
           ("round", "#b07a3a", "#e2c79a"), ("cloud", "#d8ecc8", "#a8cc8c"), "#6a9a4a", "#4a5a2a",
           ("garland", ["#6fb35e", "#88c25a", "#a8cc6a"]),
           ("frame", "tree", "#8aa06a"), ("frame", "bird", "#8aa06a"), ("shelf", ["plant", "plant"], "#85603c"), None),
    "12": ("#f2ecf8", ("scales", "#dcd0ec"), None, ("hex", "#e2d8ec", "#c4b4d8"),
           ("oval", "#58b5a8", "#bfe6de"), ("star", "#f7c948", "#fbf3e4"), "#8a6bd1", "#4a3a6a",
           None, None, ("frame", "whale", "#a898c8"), ("shelf", ["shell", "globe"], "#8a6a8a"), None),
    "13": ("#fbf5e0", ("chevron", "#efe0b0"), None, ("tatami", "#d9d39a", "#bcb57a", "#4f6a3a"),
           ("mat", "#c85a4a", "#f0c0a8"), ("rings", "#e2b24a", "#f6e2a8"), "#6a9a4a", "#5b4a2a",
           None, ("picture", "toolboard", "#b8a46a"), ("picture", "boxcat", "#b8a46a"), ("shelf", ["cup", "plant"], "#8a7a4a"), None),
    "14": ("#e0f0fa", ("triangles", "#cbe4f4"), None, ("planks", "#d4b48c", "#b0906a", 90),
           ("runner", "#6fb7e6", "#fbf3e4"), ("oval", "#e8737f", "#fbd0d6"), "#6fb7e6", "#3a5a7a",
           None, ("picture", "yukiball", "#8ab4d0"), ("frame", "kite", "#8ab4d0"), ("windchime",), None),
    "15": ("#f7d2b4", ("diamonds", "#eab08e"), "#d98a6a", ("checker", "#e6b08a", "#c8805a", 56),
           ("round", "#3f8fc0", "#bfe0f2"), ("rect", "#f2a33a", "#fde0a8"), "#d9704a", "#6a3a2a",
           None, ("picture", "sushidream", "#c0886a"), ("scroll", "tunaprint"), ("picture", "nigiri", "#c0886a"), None),
    "16": ("#efe4d4", ("damask", "#e0ceb4"), "#c4a47e", ("planks", "#9a6a44", "#7a4e2e", 80),
           ("rect", "#8a3a4a", "#e8b8a8"), ("oval", "#4f6a8a", "#c0cce0"), "#8a3a4a", "#4a2a2a",
           None, ("portrait", "oscar", "#c9a24a"), ("picture", "crest", "#b8945a"), ("tophat",), None),
    "17": ("#ece4da", ("stripes", "#ddd0c0", 60, 24), None, ("stone", "#b8aea2", "#8a7e72"),
           ("cloud", "#c8b8a8", "#9a8a7a"), ("mat", "#6a8a5a", "#c8d8b8"), "#8a6a4a", "#4a3a2a",
           None, ("pickaxe",), ("picture", "cavemap", "#9a8a7a"), ("picture", "monster", "#9a8a7a"), None),
    "18": ("#dcd6ea", ("florals", "#c6bedc", "#e6d6a0"), "#a89cc8", ("carpet", "#8a7aa8", "#7a6a98"),
           ("oval", "#e2b24a", "#f6e2a8"), ("round", "#c85a7a", "#f0c0d0"), "#6a5aa0", "#3a2e5a",
           ("lights", ["#f7c948", "#f08fb0", "#9ad0ec"]),
           ("picture", "pudding", "#8a7ab0"), ("picture", "puddingcat", "#8a7ab0"), ("frame", "moon", "#8a7ab0"), None),
    "19": ("#3e3a5a", ("stars", "#55507a"), "#5a5480", ("planks", "#6a4a3a", "#4a3226", 70),
           ("star", "#e2b24a", "#fbe6a8"), ("rings", "#c85a4a", "#e89a7a"), "#c85a4a", "#2a2238",
           ("lights", ["#f7c948", "#e85d5d"]),
           ("picture", "fireworks19", "#6a6290"), ("lanterns",), ("picture", "shadow", "#6a6290"), None),
    "20": ("#26304e", ("moons", "#384468"), "#3a4670", ("carpet", "#3a3a5a", "#4a4a6a"),
           ("round", "#4f6aa8", "#a8b8e8"), ("paw", "#8a6bd1", "#c8b8f0"), "#4f5a9a", "#1c2238",
           ("lights", ["#fff0b0", "#c8d4ff"]),
           ("picture", "manekineko", "#4a5680"), ("picture", "tamamoon", "#4a5680"), ("sconce", "#fff0b8"), None),
    # The special stages: a winter snow day, a stormy night, a dreamy sky of sun and moon, the
    # bathhouse by the sea, the treasury.
    "sp1": ("#e6eef6", ("snow", "#cbd9ea"), "#b0c4dc", ("planks", "#c8b49c", "#a8927a", 90),
            ("rings", "#e85d5d", "#fbf3e4"), ("oval", "#4f8f6a", "#c8e6d4"), "#c8303a", "#5b3a29",
            ("garland", ["#3f7f4a", "#5c9a4a", "#c8303a"]),
            ("wreath",), ("stockings",), ("frame", "tree", "#b0c0d4"), "snow"),
    "sp2": ("#3e5e5a", ("pinstripe", "#4e706a"), "#5a7a70", ("herringbone", "#7a6a52", "#6a5a44", "#3a2e24"),
            ("rect", "#7a8aa0", "#b8c4d4"), ("round", "#a0703a", "#e0b878"), "#4a5a7a", "#22263a",
            None, ("umbrella",), ("sconce", "#ffe0a0"), ("frame", "lighthouse", "#6a7088"), "storm"),
    "sp3": ("#f0e6fa", ("stars", "#ddd0f0"), "#c8b4e4", ("hex", "#e6dcf4", "#c8b8e4"),
            ("star", "#8a6bd1", "#f7e27a"), ("cloud", "#fbf3e4", "#c8b8e4"), "#8a6bd1", "#4a3a7a",
            ("lights", ["#f7e27a", "#c8b8f0"]),
            ("picture", "cocoa", "#a898d0"), ("mobile",), ("shelf", ["hourglass", "globe"], "#7a6a9a"), "dream"),
    "sp4": ("#e0f4f6", ("tiles", "#b4dde4"), "#7fc4d0", ("hex", "#d4eef2", "#9ccfd8"),
            ("mat", "#3f8fc0", "#bfe3f2"), ("round", "#f2a33a", "#fde0a8"), "#3f8fc0", "#2f5a6a",
            None, ("scroll", "sakura"), ("noren",), ("frame", "waves", "#6fb0c0"), "sea"),
    "sp5": ("#e4efe0", ("damask", "#c8dcbc"), "#c9a24a", ("checker", "#f1e8d0", "#2f5a3a", 64),
            ("rect", "#2f5a3a", "#e2c36a"), ("rings", "#c9a24a", "#f3e2a8"), "#2f5a3a", "#4a3a1a",
            ("bunting", ["#c9a24a", "#2f5a3a"]),
            ("picture", "crown", "#c9a24a"), ("frame", "chest", "#c9a24a"), ("picture", "comet", "#c9a24a"), "gold"),
}.items()}

# Moods of the special stages: sky top, sky bottom, sun/moon, room tint, tint opacity, light,
# light opacity, and what is out there.
MOODS = {
    "snow":  ("#a8b8cc", "#e8eef4", "#f4f4f0", "#c8d8f0", 0.08, "#eef4ff", 0.28),
    "storm": ("#2a3048", "#55607a", "#d8dce8", "#1c2238", 0.26, "#b8c4e0", 0.16),
    "dream": ("#c8b4ec", "#fbe0ec", "#fff6c0", "#e0c8ff", 0.08, "#fff0f8", 0.30),
    "sea":   ("#7fcaf0", "#d8f4fa", "#fffbe0", "#d0f4ff", 0.04, "#f0fcff", 0.32),
    "gold":  ("#f0a050", "#fce0a0", "#fff0b0", "#ffc870", 0.10, "#ffe0a0", 0.34),
}
NIGHT_MOODS = {"storm"}


def pattern_def(pid, base, pat):
    kind, *args = pat
    fn = globals()["wp_" + kind]
    pw, ph, body = fn(*args)
    return (f'<pattern id="{pid}" width="{pw}" height="{ph}" patternUnits="userSpaceOnUse">'
            f'<rect width="{pw}" height="{ph}" fill="{base}"/>{body}</pattern>')


def sky_of(key):
    mood = STAGES[key].mood
    if mood:
        sky = MOODS[mood]
        return sky, ("night" if mood in NIGHT_MOODS else "noon"), mood
    sky, hour, _ = sky_for(int(key))
    return sky, hour, None


def decoration(d, spot):
    if not d:  # the spot is left free (a stage's own sprite stands there)
        return ""
    x, y = spot
    kind = d[0]
    if kind == "frame":
        return deco_frame(x, y, d[1], d[2])
    if kind == "shelf":
        return deco_shelf(x, y + 30, d[1], d[2])
    if kind == "sconce":
        return deco_sconce(x, y, d[1])
    if kind in props_late.PROPS:
        return props_late.PROPS[kind](x, y, *d[1:])
    raise ValueError(kind)


def top_decoration(d):
    if not d:
        return ""
    return {"bunting": deco_bunting, "lights": deco_lights, "garland": deco_garland}[d[0]](d[1])


def room(key, side):
    st = STAGES[key]
    base, pat, rail, floor, rug_a, rug_b, curtain, frame, top, deco_a, deco_bl, deco_br, mood = st
    sky, hour, _ = sky_of(key)
    sky_top, sky_bottom, sun, tint, tint_op, light, light_op = sky
    dark = hour in ("night", "late")
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">', "<defs>",
           pattern_def("wall", base if side == "A" else mix(base, "#000000", 0.04), pat),
           f'<radialGradient id="glow"><stop offset="0" stop-color="#fff2c0" stop-opacity="0.55"/>'
           f'<stop offset="1" stop-color="#fff2c0" stop-opacity="0"/></radialGradient>',
           f'<linearGradient id="beam" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{light}" stop-opacity="{light_op}"/>'
           f'<stop offset="1" stop-color="{light}" stop-opacity="0"/></linearGradient>',
           f'<linearGradient id="beamwall" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="{light}" stop-opacity="0"/>'
           f'<stop offset="0.5" stop-color="{light}" stop-opacity="{light_op * 0.5:.3f}"/>'
           f'<stop offset="1" stop-color="{light}" stop-opacity="0"/></linearGradient>',
           f'<linearGradient id="shade" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#000" stop-opacity="0.10"/>'
           f'<stop offset="0.3" stop-color="#000" stop-opacity="0"/><stop offset="0.85" stop-color="#000" stop-opacity="0"/>'
           f'<stop offset="1" stop-color="#000" stop-opacity="0.10"/></linearGradient>',
           "</defs>"]
    out.append(f'<rect x="0" y="0" width="{W}" height="{WALL_BOTTOM}" fill="url(#wall)"/>')
    if rail:
        # a wainscot below a chair rail
        ry = dy(640)
        out.append(f'<rect x="0" y="{ry}" width="{W}" height="{WALL_BOTTOM - ry}" fill="{mix(rail, "#ffffff", 0.45)}"/>')
        for x in range(20, W, 80):
            out.append(f'<rect x="{x}" y="{ry + 24}" width="60" height="{WALL_BOTTOM - ry - 48}" rx="4" fill="none" '
                       f'stroke="{rail}" stroke-width="3"/>')
        out.append(f'<rect x="0" y="{ry - 8}" width="{W}" height="14" fill="{rail}" stroke="{OUTLINE}" stroke-width="3"/>')
    out.append(f'<rect x="0" y="0" width="{W}" height="{WALL_BOTTOM}" fill="url(#shade)"/>')
    kind, *args = floor
    out.append(FLOORS[kind](*args))
    skirting = mix(floor[1] if floor[0] != "checker" else floor[2], OUTLINE, 0.25)
    out.append(f'<rect x="0" y="{WALL_BOTTOM}" width="{W}" height="24" fill="{skirting}" stroke="{OUTLINE}" stroke-width="3"/>')
    # the floor darkens towards the front
    out.append(f'<rect x="0" y="{FLOOR_TOP + 4}" width="{W}" height="{H - FLOOR_TOP}" fill="#000" opacity="0.05"/>')
    out.append(f'<rect x="0" y="{FLOOR_TOP + 4}" width="{W}" height="24" fill="#000" opacity="0.08"/>')
    if side == "A":
        # light from a window behind the viewer: a soft pane of it on the floor and the wall
        out.append(f'<path d="M40 {FLOOR_TOP + 10} L280 {FLOOR_TOP + 10} L200 {H - 180} L-80 {H - 180} Z" fill="url(#beam)"/>')
        out.append(rug(rug_a[0], 320, dy(236), rug_a[1], rug_a[2]))
        out.append(decoration(deco_a, SPOTS["A"]))
    else:
        # the light of the window (470, 620) falls onto the floor in front of it
        out.append(f'<path d="M370 {dy(505)} L570 {dy(505)} L640 {dy(380)} L640 {dy(120)} L240 {dy(120)} Z" fill="url(#beam)"/>')
        out.append(rug(rug_b[0], 330, dy(216), rug_b[1], rug_b[2]))
        out.append(decoration(deco_bl, SPOTS["Bl"]))
        out.append(decoration(deco_br, SPOTS["Br"]))
    out.extend(props_early.extras(key, side))
    out.extend(props_late.extras(key, side))
    out.append(top_decoration(top))
    if mood == "snow" and side == "B":
        out.append(deco_snowflakes("#ffffff"))
    if tint_op:
        out.append(f'<rect x="0" y="0" width="{W}" height="{H}" fill="{tint}" opacity="{tint_op:.3f}"/>')
    if dark:
        # a lamp somewhere keeps the room warm at night
        out.append(f'<ellipse cx="320" cy="{dy(600)}" rx="420" ry="520" fill="url(#glow)" opacity="0.5"/>')
    out.append("</svg>")
    return "\n".join(out) + "\n"


def window(key):
    st = STAGES[key]
    curtain, frame, mood = st.curtain, st.frame, st.mood
    sky, hour, _ = sky_of(key)
    sky_top, sky_bottom, sun = sky[0], sky[1], sky[2]
    dark = hour in ("night", "late") or mood == "storm"
    rnd = random.Random(key)
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="220" height="240" viewBox="0 0 220 240">', "<defs>",
           f'<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{sky_top}"/>'
           f'<stop offset="1" stop-color="{sky_bottom}"/></linearGradient>',
           '<clipPath id="glass"><rect x="12" y="12" width="196" height="196" rx="7"/></clipPath>', "</defs>",
           f'<rect x="10" y="10" width="200" height="200" rx="8" fill="url(#sky)"/>', '<g clip-path="url(#glass)">']
    t = (int(key) - 1) / 19 if key.isdigit() else 0.3
    # the sun climbs and sets across the day; the moon stands out at night
    sx = 40 + 140 * t
    sy = 150 - 110 * math.sin(math.pi * min(t / 0.62, 1.0)) if not dark else 56
    if dark:
        for _ in range(18):
            out.append(f'<circle cx="{rnd.uniform(16, 204):.0f}" cy="{rnd.uniform(16, 140):.0f}" '
                       f'r="{rnd.uniform(0.8, 2.2):.1f}" fill="#fff8d8"/>')
        if mood != "storm":
            out.append(f'<path d="M{sx} {sy - 20} A20 20 0 1 0 {sx + 16} {sy + 12} A16 16 0 1 1 {sx} {sy - 20} Z" fill="{sun}"/>')
    else:
        out.append(f'<circle cx="{sx:.0f}" cy="{sy:.0f}" r="34" fill="{sun}" opacity="0.35"/>'
                   f'<circle cx="{sx:.0f}" cy="{sy:.0f}" r="20" fill="{sun}"/>')
    if mood == "storm":
        out.append('<path d="M10 40 Q50 10 90 36 Q130 8 170 34 Q200 20 210 40 V70 H10 Z" fill="#3a4058"/>')
        out.append('<path d="M150 60 L134 100 L148 100 L132 140 L168 92 L152 92 L166 60 Z" fill="#f7e27a"/>')
        for _ in range(40):
            x, y = rnd.uniform(12, 208), rnd.uniform(60, 200)
            out.append(f'<line x1="{x:.0f}" y1="{y:.0f}" x2="{x - 5:.0f}" y2="{y + 14:.0f}" stroke="#9ab0d0" stroke-width="2"/>')
    elif not dark:
        for cx, cy in ((60 + 30 * t, 70), (160 - 20 * t, 110)):
            out.append(f'<path d="M{cx - 26} {cy} q4 -16 20 -10 q10 -14 24 -2 q14 0 10 12 Z" fill="#ffffff" opacity="0.9"/>')
    # the ground outside
    if mood == "snow":
        out.append('<path d="M10 160 Q70 140 110 152 Q160 136 210 150 V210 H10 Z" fill="#f4f8fc"/>')
        for _ in range(34):
            out.append(f'<circle cx="{rnd.uniform(14, 206):.0f}" cy="{rnd.uniform(16, 200):.0f}" r="{rnd.uniform(1.5, 3.5):.1f}" fill="#ffffff"/>')
    elif mood == "sea":
        out.append('<rect x="10" y="140" width="200" height="70" fill="#3f8fc0"/>')
        out.append(''.join(f'<path d="M{x} {y} q8 -6 16 0" fill="none" stroke="#bfe3f2" stroke-width="2.5"/>'
                           for x, y in ((30, 160), (90, 176), (150, 158), (60, 196), (170, 190))))
        out.append('<path d="M120 140 h30 l-6 -8 h-18 z M134 132 v-26 l16 22 z" fill="#fbf3e4" stroke="#2f5a6a" stroke-width="1.5"/>')
    elif mood == "gold" or (not mood and 13 <= int(key) <= 17):
        # the town at the end of the day
        for x, h in ((14, 50), (44, 74), (80, 40), (108, 86), (140, 56), (170, 70), (196, 44)):
            out.append(f'<rect x="{x}" y="{210 - h}" width="28" height="{h}" fill="{mix(sky_top, "#3d3a44", 0.55)}"/>')
            for wy in range(214 - h, 200, 14):
                out.append(f'<rect x="{x + 6}" y="{wy}" width="6" height="6" fill="#ffe08a" opacity="0.8"/>')
    elif dark:
        out.append(f'<path d="M10 170 Q70 150 110 162 Q160 146 210 160 V210 H10 Z" fill="{mix(sky_bottom, "#1c2238", 0.6)}"/>')
        for x in (40, 96, 150, 182):
            out.append(f'<rect x="{x}" y="170" width="5" height="5" fill="#ffe08a"/>')
    else:
        green = mix("#9bd08c", sky_bottom, 0.25)
        out.append(f'<path d="M10 170 Q70 140 110 160 Q160 136 210 160 V210 H10 Z" fill="{green}"/>')
        out.append(f'<path d="M10 190 Q80 170 130 186 Q180 174 210 184 V210 H10 Z" fill="{mix(green, "#5c9a4a", 0.4)}"/>')
        if mood == "dream":
            out.append(star(60, 50, 7, "#fff6c0") + star(180, 30, 5, "#fff6c0"))
    out.append("</g>")
    out.append(f'<rect x="10" y="10" width="200" height="200" rx="8" fill="none" stroke="{frame}" stroke-width="6"/>')
    out.append(f'<line x1="110" y1="14" x2="110" y2="206" stroke="{frame}" stroke-width="6"/>'
               f'<line x1="14" y1="118" x2="206" y2="118" stroke="{frame}" stroke-width="6"/>')
    # glass sheen
    out.append('<path d="M24 100 L60 24 H78 L42 100 Z M124 100 L160 24 H170 L134 100 Z" fill="#ffffff" opacity="0.18"/>')
    # curtains drawn back to the sides and a pelmet
    for side in (-1, 1):
        x0 = 14 if side < 0 else 206
        out.append(f'<path d="M{x0} 14 Q{x0 - side * 34} 60 {x0 - side * 26} 120 Q{x0 - side * 14} 170 {x0} 204 Z" '
                   f'fill="{curtain}" stroke="{OUTLINE}" stroke-width="3"/>'
                   f'<path d="M{x0 - side * 10} 30 Q{x0 - side * 22} 80 {x0 - side * 14} 130" fill="none" '
                   f'stroke="{mix(curtain, "#000000", 0.2)}" stroke-width="2.5"/>')
    out.append(f'<path d="M8 8 H212 V36 Q190 48 170 36 Q150 48 130 36 Q110 48 90 36 Q70 48 50 36 Q30 48 8 36 Z" '
               f'fill="{curtain}" stroke="{OUTLINE}" stroke-width="3"/>')
    out.append(f'<rect x="0" y="206" width="220" height="26" rx="6" fill="{mix(frame, "#c98a55", 0.6)}" stroke="{OUTLINE}" stroke-width="4"/>')
    out.append(f'<rect x="4" y="228" width="212" height="8" rx="3" fill="#000" opacity="0.12"/>')
    # something on the sill
    sill = SILL[list(STAGES).index(key) % len(SILL)]
    out.append(f'<g transform="translate(160 206)">{sill}</g>')
    out.append("</svg>")
    return "\n".join(out) + "\n"


SILL = [
    '<path d="M-14 0 L-12 -20 H12 L14 0 Z" fill="#e2882b" stroke="#5b3a29" stroke-width="2.5"/>'
    '<path d="M0 -20 Q-16 -36 -8 -46 Q2 -38 0 -20 Z M0 -20 Q14 -40 22 -32 Q14 -22 0 -20 Z" fill="#6fb35e" stroke="#5b3a29" stroke-width="2.5"/>',
    '<path d="M-12 0 V-24 H12 V0 Z" fill="#9ad0ec" stroke="#5b3a29" stroke-width="2.5" opacity="0.9"/>'
    '<path d="M0 -24 V-40" stroke="#5c9a4a" stroke-width="3"/>' + flower(0, -44, 6, "#f08fb0", "#f7c948"),
    '<circle cx="0" cy="-14" r="14" fill="#f08fb0" stroke="#5b3a29" stroke-width="2.5"/>'
    '<path d="M-12 -18 Q0 -12 12 -20 M-10 -8 Q2 -4 12 -10" fill="none" stroke="#fbd0de" stroke-width="2"/>',
    '<path d="M-16 0 Q-18 -24 0 -26 Q18 -24 16 0 Z" fill="#6f9a5a" stroke="#5b3a29" stroke-width="2.5"/>'
    '<path d="M-4 -26 V-32 M4 -26 V-30" stroke="#5b3a29" stroke-width="2.5"/>',
    '<path d="M-12 0 V-22 H12 V0 Z" fill="#fbf7f0" stroke="#5b3a29" stroke-width="2.5"/>'
    '<path d="M12 -18 q9 0 9 6 q0 6 -9 6" fill="none" stroke="#5b3a29" stroke-width="2.5"/>',
    '<rect x="-6" y="-30" width="12" height="30" fill="#fbf3e4" stroke="#5b3a29" stroke-width="2.5"/>'
    '<path d="M0 -32 q-6 -8 0 -16 q6 8 0 16 Z" fill="#f7a83a"/>',
]


def zoom_wall(key):
    """The stage's wall as a close-up sees it: the wallpaper twice as large, lit from above and
    darkening towards the edges. Drawn at half size (320 x 600 pt) and shown at twice that."""
    st = STAGES[key]
    base, pat = st.base, st.pat
    sky, hour, _ = sky_of(key)
    tint, tint_op = sky[3], sky[4]
    return "\n".join([
        '<svg xmlns="http://www.w3.org/2000/svg" width="320" height="600" viewBox="0 0 320 600">', "<defs>",
        pattern_def("wall", base, pat),
        '<radialGradient id="vignette" cx="0.5" cy="0.4" r="0.75"><stop offset="0.55" stop-color="#000" stop-opacity="0"/>'
        '<stop offset="1" stop-color="#3a2418" stop-opacity="0.30"/></radialGradient>',
        '<linearGradient id="top" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#fff8e8" stop-opacity="0.35"/>'
        '<stop offset="0.5" stop-color="#fff8e8" stop-opacity="0"/></linearGradient>', "</defs>",
        '<rect width="320" height="600" fill="url(#wall)"/>',
        f'<rect width="320" height="600" fill="{tint}" opacity="{tint_op:.3f}"/>',
        '<rect width="320" height="600" fill="url(#top)"/>',
        '<rect width="320" height="600" fill="url(#vignette)"/>', "</svg>"]) + "\n"


def zoom_floor(key):
    """The stage's floor for close-ups (320 x 190 pt, shown at twice that, stretched to the floor
    band of each close-up), with the shadow where it meets the wall."""
    kind, *args = STAGES[key].floor
    sky = sky_of(key)[0]
    return "\n".join([
        '<svg xmlns="http://www.w3.org/2000/svg" width="320" height="190" viewBox="0 0 320 190">',
        '<defs><linearGradient id="contact" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#2a1a10" stop-opacity="0.35"/>'
        '<stop offset="0.25" stop-color="#2a1a10" stop-opacity="0"/><stop offset="1" stop-color="#2a1a10" stop-opacity="0.12"/></linearGradient></defs>',
        f'<g transform="scale(0.5) translate(0 {-FLOOR_TOP})">{FLOORS[kind](*args)}</g>',
        f'<rect width="320" height="190" fill="{sky[3]}" opacity="{sky[4]:.3f}"/>',
        '<rect width="320" height="190" fill="url(#contact)"/>',
        f'<rect x="0" y="0" width="320" height="5" fill="{OUTLINE}" opacity="0.6"/>', "</svg>"]) + "\n"


def main():
    assets = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")
    out_dir = os.path.join(assets, "images", "ccbResources", "room", "stage")
    os.makedirs(out_dir, exist_ok=True)
    for key in STAGES:
        for name, text in ((f"a_{key}.svg", room(key, "A")), (f"b_{key}.svg", room(key, "B")),
                           (f"window_{key}.svg", window(key)), (f"zoom_wall_{key}.svg", zoom_wall(key)),
                           (f"zoom_floor_{key}.svg", zoom_floor(key))):
            with open(os.path.join(out_dir, name), "w", encoding="utf-8") as f:
                f.write(text)


if __name__ == "__main__":
    main()
