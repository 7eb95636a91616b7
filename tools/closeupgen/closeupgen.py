#!/usr/bin/env python3
"""Backdrops for close-ups that look into something: the thing's own surface, its edges and the
shadow it throws, so the player sees what they are looking into.

Writes assets/images/ccbResources/closeup/<name>.svg. Each is drawn at half size (320 x 700
points) and shown at scale 2 over the whole close-up (640 x 1400, as tall as the rooms), like
the rooms' close-up wallpaper: a soft picture at a quarter of the memory. Deterministic
(a fixed seed per picture); standard library only. Run: python3 tools/closeupgen/closeupgen.py

Drawing coordinates run from the top; a close-up's layout y is 1400 - 2 * y. Pictures that
only frame one thing are smaller and say where they sit.
"""
import math
import os
import random

ROOT = os.path.join(os.path.dirname(__file__), '..', '..', 'assets', 'images', 'ccbResources',
                    'closeup')
W, H = 320, 700


def svg(body, defs='', w=W, h=H):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">\n<defs>{defs}</defs>\n{body}\n</svg>\n')


VIGNETTE = ('<radialGradient id="vig" cx="0.5" cy="0.5" r="0.75">'
            '<stop offset="0.55" stop-color="#000" stop-opacity="0"/>'
            '<stop offset="1" stop-color="#000" stop-opacity="0.35"/></radialGradient>'
            '<linearGradient id="light" x1="0" y1="0" x2="0.4" y2="1">'
            '<stop offset="0" stop-color="#fff" stop-opacity="0.16"/>'
            '<stop offset="0.5" stop-color="#fff" stop-opacity="0"/>'
            '<stop offset="1" stop-color="#000" stop-opacity="0.12"/></linearGradient>')


def finish():
    """Light from above and darker edges, over everything."""
    return (f'<rect width="{W}" height="{H}" fill="url(#light)"/>'
            f'<rect width="{W}" height="{H}" fill="url(#vig)"/>')


def grain(rng, x0, x1, y0, y1, colour, n, opacity=0.35):
    """Wavy grain lines down a plank, with a knot now and then."""
    out = []
    for _ in range(n):
        x = rng.uniform(x0 + 3, x1 - 3)
        d = f'M{x:.1f} {y0}'
        y = y0
        while y < y1:
            step = rng.uniform(30, 60)
            y = min(y1, y + step)
            x = min(x1 - 2, max(x0 + 2, x + rng.uniform(-2.5, 2.5)))
            d += f' T{x:.1f} {y:.1f}' if y > y0 + step else f' Q{x + 2:.1f} {y - step / 2:.1f} {x:.1f} {y:.1f}'
        out.append(f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="{rng.uniform(0.8, 1.8):.1f}" opacity="{opacity}"/>')
    if rng.random() < 0.7:
        kx, ky = rng.uniform(x0 + 12, x1 - 12), rng.uniform(y0 + 60, y1 - 60)
        out.append(f'<ellipse cx="{kx:.1f}" cy="{ky:.1f}" rx="5" ry="9" fill="none" stroke="{colour}" stroke-width="1.6" opacity="0.5"/>'
                   f'<ellipse cx="{kx:.1f}" cy="{ky:.1f}" rx="2" ry="4" fill="{colour}" opacity="0.5"/>')
    return ''.join(out)


def door_stage2():
    """Stage 2: the wooden cat door itself, close enough to touch: planks between the jambs of
    its frame under the arch, iron studs, the bolt's plate throwing its shadow (the plate is the
    layout's picture; its shadow sits here, under it at y 400)."""
    rng = random.Random(2)
    s = [f'<rect width="{W}" height="{H}" fill="#6e4527"/>']
    # planks, each its own shade
    x = 26
    widths = [54, 54, 56, 54, 52]
    for i, w in enumerate(widths):
        shade = ['#96623e', '#9c6842', '#92603c', '#a06b45', '#98643f'][i]
        s.append(f'<rect x="{x}" y="150" width="{w}" height="470" fill="{shade}"/>')
        s.append(grain(rng, x, x + w, 150, 620, '#6b4126', 5))
        s.append(f'<rect x="{x}" y="150" width="3" height="470" fill="#fff" opacity="0.12"/>')
        s.append(f'<rect x="{x + w - 2}" y="150" width="2" height="470" fill="#4a2c18" opacity="0.6"/>')
        x += w
    # cross battens with studs, above and below the bolt
    for y in (250, 540):
        s.append(f'<rect x="26" y="{y + 4}" width="270" height="30" fill="#000" opacity="0.18"/>')
        s.append(f'<rect x="26" y="{y}" width="270" height="30" rx="2" fill="#8a5834" stroke="#4a2c18" stroke-width="2"/>')
        s.append(grain(rng, 26, 296, y + 2, y + 28, '#5e3a22', 0))
        for sx in range(44, 296, 54):
            s.append(f'<circle cx="{sx}" cy="{y + 15}" r="4.5" fill="#3b3f44" stroke="#1f2226" stroke-width="1.2"/>'
                     f'<circle cx="{sx - 1.3}" cy="{y + 13.5}" r="1.6" fill="#9aa1a8"/>')
    # the arch of the frame over the door, and the jambs
    s.append('<path d="M0 0 H320 V620 H296 V210 Q296 150 160 132 Q24 150 24 210 V620 H0 Z" fill="#5b3720"/>')
    s.append('<path d="M24 620 V210 Q24 150 160 132 Q296 150 296 210 V620" fill="none" stroke="#3a2212" stroke-width="5"/>')
    s.append('<path d="M10 620 V205 Q12 135 160 116 Q308 135 310 205 V620" fill="none" stroke="#7a4c2c" stroke-width="4" opacity="0.8"/>')
    s.append(grain(rng, 2, 22, 200, 620, '#3a2212', 2, 0.5) + grain(rng, 298, 318, 200, 620, '#3a2212', 2, 0.5))
    # the jambs throw a shadow onto the planks
    s.append('<rect x="26" y="150" width="10" height="470" fill="#000" opacity="0.18"/>'
             '<rect x="286" y="150" width="10" height="470" fill="#000" opacity="0.1"/>')
    # the shadow of the bolt's plate (the plate itself is drawn by the close-up)
    s.append('<rect x="33" y="329" width="262" height="152" rx="19" fill="#000" opacity="0.28"/>')
    # the floor in front of the door
    s.append('<rect x="0" y="620" width="320" height="80" fill="#b08a62"/>'
             '<rect x="0" y="620" width="320" height="8" fill="#000" opacity="0.25"/>')
    for fy in (640, 664, 690):
        s.append(f'<path d="M0 {fy} H320" stroke="#8e6a46" stroke-width="1.5"/>')
    s.append(finish())
    return svg(''.join(s), VIGNETTE)


def arch_stage9():
    """Stage 9: the stone arch the iron door stands in, and the shadow it throws on the wall and
    the floor. 220 x 230 points at half size, at layout (320, 610): layout x = 100 + 2 x,
    y = 840 - 2 y. The doorway's own arch (layout x 148 .. 492, springing at y 670, rising to
    792) sits inside it."""
    rng = random.Random(9)
    w, h = 220, 230
    cx, spring, rx, ry = 110, 85, 86, 61
    band = 14
    s = []
    # the shadow on the wall to the lower right, and on the floor in front
    s.append(f'<path d="M{cx - rx - band + 8} 230 V{spring + 6} A{rx + band} {ry + band} 0 0 1 {cx + rx + band + 8} {spring + 6} V230 Z" fill="#000" opacity="0.16"/>')
    s.append(f'<ellipse cx="{cx + 4}" cy="224" rx="{rx + band + 6}" ry="7" fill="#000" opacity="0.22"/>')
    # the voussoirs round the arch, a keystone on top
    n = 11
    for i in range(n):
        a0 = math.pi * i / n
        a1 = math.pi * (i + 1) / n
        def pt(a, r_x, r_y):
            return cx - r_x * math.cos(a), spring - r_y * math.sin(a)
        p = [pt(a0, rx, ry), pt(a0, rx + band, ry + band), pt(a1, rx + band, ry + band), pt(a1, rx, ry)]
        shade = rng.choice(['#b9b2a6', '#c4bdb0', '#ada699', '#bfb8ab'])
        d = 'M' + ' L'.join(f'{x:.1f} {y:.1f}' for x, y in p) + ' Z'
        s.append(f'<path d="{d}" fill="{shade}" stroke="#6f685e" stroke-width="1.6" stroke-linejoin="round"/>')
    kx, ky = cx, spring - ry
    s.append(f'<path d="M{kx - 10} {ky + 2} L{kx - 13} {ky - band - 6} H{kx + 13} L{kx + 10} {ky + 2} Z" fill="#cfc8ba" stroke="#6f685e" stroke-width="1.6" stroke-linejoin="round"/>')
    # the jambs: blocks of stone, long and short by turns
    for side in (-1, 1):
        x_in = cx + side * rx
        y = spring
        k = 0
        while y < 220:
            bh = rng.uniform(20, 26)
            y1 = min(220, y + bh)
            width = band + (5 if k % 2 else 0)
            x0 = x_in if side > 0 else x_in - width
            shade = rng.choice(['#b9b2a6', '#c4bdb0', '#ada699', '#bfb8ab'])
            s.append(f'<rect x="{x0:.1f}" y="{y:.1f}" width="{width}" height="{y1 - y:.1f}" fill="{shade}" stroke="#6f685e" stroke-width="1.6"/>')
            s.append(f'<rect x="{x0 + 1.5:.1f}" y="{y + 1.5:.1f}" width="{width - 3}" height="2" fill="#fff" opacity="0.25"/>')
            y = y1
            k += 1
    # a worn stone step in front of the doorway
    s.append(f'<path d="M{cx - rx - 6} 216 H{cx + rx + 6} L{cx + rx + 12} 228 H{cx - rx - 12} Z" fill="#a39c90" stroke="#6f685e" stroke-width="1.6" stroke-linejoin="round"/>')
    s.append(f'<path d="M{cx - 40} 220 Q{cx} 224 {cx + 40} 220" fill="none" stroke="#8a8377" stroke-width="1.5"/>')
    return svg(''.join(s), '', w, h)


def pipebox_sp4():
    """Special stage 4: the pipe box the board sits in, its lid swung up, the supply pipe coming
    down the wall into it, the shadow of the box on the tiles. 320 x 280 points at half size, at
    layout (320, 730): layout y = 1010 - 2 y. The board (layout y 506 .. 926) fills y 42 .. 252."""
    w, h = 320, 280
    defs = ('<linearGradient id="steel" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#9aa9b6"/>'
            '<stop offset="1" stop-color="#6e7d8a"/></linearGradient>'
            '<linearGradient id="lid" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#b5c2cc"/>'
            '<stop offset="1" stop-color="#8797a4"/></linearGradient>'
            '<linearGradient id="fall" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#000" stop-opacity="0.28"/>'
            '<stop offset="1" stop-color="#000" stop-opacity="0"/></linearGradient>')
    s = []
    # the box's shadow on the tiles below it
    s.append('<rect x="0" y="262" width="320" height="18" fill="url(#fall)"/>')
    # the supply pipe down the wall to the tap's corner
    s.append('<rect x="7" y="0" width="14" height="40" fill="#35597a"/><rect x="9" y="0" width="10" height="40" fill="#5b8fb9"/>'
             '<rect x="5" y="6" width="18" height="6" rx="2" fill="#35597a"/>')
    # the lid, swung up and seen from below, on its hinges
    s.append('<path d="M26 34 L40 4 H280 L294 34 Z" fill="url(#lid)" stroke="#46525e" stroke-width="3" stroke-linejoin="round"/>'
             '<path d="M48 10 H272" stroke="#fff" stroke-width="2" opacity="0.35"/>')
    s.append('<g transform="translate(160 18)"><rect x="-42" y="-9" width="84" height="18" rx="4" fill="#f4f0e6" stroke="#46525e" stroke-width="1.8"/>'
             '<path d="M-28 -5 q-5 8 0 10 q5 -2 0 -10 Z" fill="#6fd2ff" stroke="#2aa7e8" stroke-width="1.2"/>'
             '<path d="M-16 0 H28 M22 -4 L28 0 L22 4" fill="none" stroke="#46525e" stroke-width="2" stroke-linecap="round" stroke-linejoin="round"/></g>')
    for x in (60, 260):
        s.append(f'<rect x="{x - 10}" y="30" width="20" height="10" rx="2" fill="#5b6670" stroke="#3a434b" stroke-width="1.5"/>')
    # the box round the board: its rim, the inside falling away into shadow
    s.append('<rect x="0" y="36" width="320" height="226" rx="8" fill="url(#steel)" stroke="#3a434b" stroke-width="3"/>')
    s.append('<rect x="4" y="40" width="312" height="218" rx="6" fill="#2e363d"/>')
    s.append('<rect x="4" y="40" width="312" height="12" fill="#000" opacity="0.35"/>')
    for x, y in ((8, 44), (312, 44), (8, 254), (312, 254)):
        s.append(f'<circle cx="{x}" cy="{y}" r="2.5" fill="#c9d0d6" stroke="#3a434b" stroke-width="1"/>')
    return svg(''.join(s), defs, w, h)


PICTURES = {
    'closeup_door_02': door_stage2,
    'closeup_arch_09': arch_stage9,
    'closeup_pipebox_sp4': pipebox_sp4,
}


def main():
    os.makedirs(ROOT, exist_ok=True)
    for name, draw in PICTURES.items():
        with open(os.path.join(ROOT, name + '.svg'), 'w') as f:
            f.write(draw())


if __name__ == '__main__':
    main()
