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
import sys

# The rooms' table: each stage's paper, floor, wood and light, so a close-up reads as part of
# its stage's room.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'roomgen'))
import roomgen  # noqa: E402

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


# --- the stage's room, seen close -----------------------------------------------------------------
# The helpers below draw in half-size points (320 x 700 for a whole close-up): a layout's
# (X, Y) is (2 x, 1400 - 2 y). Wallpaper tiles keep the rooms' own size here, so shown at scale 2
# they are twice as large, like the close-ups' zoomed wall.

def ly(layout_y):
    """svg y of a close-up's layout y."""
    return (1400 - layout_y) / 2


class Look:
    """One stage's row of the rooms' table, with the colours a close-up needs."""

    def __init__(self, key):
        st = roomgen.STAGES[key]
        self.key = key
        self.base, self.pat, self.rail, self.floor = st.base, st.pat, st.rail, st.floor
        self.curtain, self.frame = st.curtain, st.frame
        self.sky, self.hour, self.mood = roomgen.sky_of(key)
        kind = self.floor[0]
        self.skirting = roomgen.mix(self.floor[1] if kind != 'checker' else self.floor[2],
                                    roomgen.OUTLINE, 0.25)
        # the stage's wood is its skirting's, the floor's own wood darkened
        self.wood = self.skirting
        self.dark = self.hour in ('night', 'late') or self.mood == 'storm'

    def defs(self):
        light = self.sky[5]
        return (roomgen.pattern_def('paper', self.base, self.pat) +
                roomgen.pattern_def('paperside', roomgen.mix(self.base, '#000000', 0.22), self.pat) +
                '<filter id="soft" x="-30%" y="-30%" width="160%" height="160%"><feGaussianBlur stdDeviation="5"/></filter>'
                '<filter id="softer" x="-30%" y="-30%" width="160%" height="160%"><feGaussianBlur stdDeviation="10"/></filter>'
                f'<linearGradient id="pane" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{light}" stop-opacity="{self.sky[6] * 0.8:.2f}"/>'
                f'<stop offset="1" stop-color="{light}" stop-opacity="0"/></linearGradient>'
                '<linearGradient id="contact" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#2a1a10" stop-opacity="0.45"/>'
                '<stop offset="1" stop-color="#2a1a10" stop-opacity="0"/></linearGradient>' + VIGNETTE)

    def tint(self, x=0, y=0, w=W, h=H):
        """The light of the stage's hour over a part of the picture."""
        return (f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="{self.sky[3]}" opacity="{self.sky[4]:.3f}"/>'
                if self.sky[4] else '')

    def wall(self, y0=0, y1=H, side=False):
        return f'<rect x="0" y="{y0}" width="{W}" height="{y1 - y0}" fill="url(#{"paperside" if side else "paper"})"/>'

    def wainscot(self, y_rail, y_floor):
        """The stage's wainscot below its chair rail (stages without one get nothing)."""
        if not self.rail:
            return ''
        s = [f'<rect x="0" y="{y_rail}" width="{W}" height="{y_floor - y_rail}" fill="{roomgen.mix(self.rail, "#ffffff", 0.45)}"/>']
        for x in range(10, W, 80):
            s.append(f'<rect x="{x}" y="{y_rail + 16}" width="60" height="{y_floor - y_rail - 32}" rx="3" fill="none" '
                     f'stroke="{self.rail}" stroke-width="2.5"/>'
                     f'<rect x="{x + 2}" y="{y_rail + 18}" width="56" height="3" fill="#fff" opacity="0.3"/>')
        s.append(f'<rect x="0" y="{y_rail + 6}" width="{W}" height="8" fill="#000" opacity="0.12"/>'
                 f'<rect x="0" y="{y_rail - 5}" width="{W}" height="10" fill="{self.rail}" stroke="{roomgen.OUTLINE}" stroke-width="2"/>'
                 f'<rect x="0" y="{y_rail - 4}" width="{W}" height="2" fill="#fff" opacity="0.35"/>')
        return ''.join(s)

    def floor_band(self, y0):
        """The stage's floor from y0 down, at the close-ups' scale."""
        kind, *args = self.floor
        return (f'<g transform="translate(0 {y0}) scale(0.5) translate(0 {-roomgen.FLOOR_TOP})">'
                f'{roomgen.FLOORS[kind](*args)}</g>' + self.tint(0, y0, W, H - y0) +
                f'<rect x="0" y="{y0}" width="{W}" height="14" fill="url(#contact)"/>')

    def skirting_board(self, y_floor, x0=0, x1=W, h=9):
        return (f'<rect x="{x0}" y="{y_floor - h}" width="{x1 - x0}" height="{h}" fill="{self.skirting}" '
                f'stroke="{roomgen.OUTLINE}" stroke-width="1.5"/>'
                f'<rect x="{x0}" y="{y_floor - h + 1}" width="{x1 - x0}" height="2" fill="#fff" opacity="0.25"/>')

    def window_light(self, points):
        """A pane of the hour's light through the window, on the wall."""
        if self.dark:
            return ''
        pts = ' '.join(f'{x},{y}' for x, y in points)
        return f'<polygon points="{pts}" fill="url(#pane)"/>'


def shadow(shape, dx=5, dy=7, opacity=0.35, blur='soft'):
    """A soft shadow of an SVG shape, moved away from the light (from the upper left)."""
    if 'fill=' not in shape:
        shape = shape.replace('/>', ' fill="#1e120a"/>')
    return (f'<g transform="translate({dx} {dy})" filter="url(#{blur})" opacity="{opacity}">'
            f'{shape}</g>')


def corner_11():
    """Stage 11: the cupboard in the corner of room B, against the wall's own paper (the close-up
    puts the stage's zoomed paper and floor under this). The room's corner with the side wall in
    shade, the skirting turning the corner, the cupboard's shadow on the wall and the floor, the
    card's shadow, and the afternoon light from the window on the paper. Whole close-up, mostly
    clear. Cupboard: layout x 44 .. 596, top at y 606, on the floor at y 330."""
    look = Look('11')
    floor = ly(330)
    cx = 306                         # the corner
    s = []
    s.append(look.window_light([(0, -10), (52, -10), (205, floor - 10), (95, floor - 10), (0, 250)]))
    # the side wall, turned away from the light, with its skirting running towards the viewer
    s.append(f'<polygon points="{cx},0 {W},0 {W},{floor + 14} {cx},{floor}" fill="url(#paperside)"/>')
    s.append(f'<polygon points="{cx},0 {W},0 {W},{floor + 14} {cx},{floor}" fill="#000" opacity="0.12"/>')
    s.append(f'<rect x="{cx - 14}" y="0" width="14" height="{floor}" fill="#000" opacity="0.08" filter="url(#soft)"/>')
    s.append(f'<line x1="{cx}" y1="0" x2="{cx}" y2="{floor}" stroke="{roomgen.OUTLINE}" stroke-width="1.2" opacity="0.5"/>')
    s.append(look.skirting_board(floor, 0, cx))
    s.append(f'<polygon points="{cx},{floor - 9} {W},{floor + 3} {W},{floor + 14} {cx},{floor}" fill="{roomgen.mix(look.skirting, "#000000", 0.2)}" '
             f'stroke="{roomgen.OUTLINE}" stroke-width="1.5"/>')
    s.append(f'<polygon points="{cx},{floor} {W},{floor + 14} {W},{H} {cx - 40},{H}" fill="#000" opacity="0.10"/>')
    # the cupboard's shadow on the paper and its contact shadow on the floor
    s.append(shadow(f'<rect x="22" y="{ly(606)}" width="276" height="{floor - ly(606)}" rx="4"/>', 9, 5, 0.45))
    s.append(f'<ellipse cx="162" cy="{floor + 3}" rx="150" ry="9" fill="#1e120a" opacity="0.35" filter="url(#soft)"/>')
    # the card pinned over the plant throws its shadow a little down and right
    s.append(f'<g transform="rotate(-2 160 {ly(880)})">' +
             shadow(f'<rect x="88" y="{ly(880) - 33}" width="144" height="67" rx="7"/>', 4, 6, 0.3) + '</g>')
    s.append(f'<rect width="{W}" height="{H}" fill="url(#vig)" opacity="0.6"/>')
    return svg(''.join(s), look.defs())


def niche_16():
    """Stage 16: the safe in its niche in the wainscot of room A, under the chair rail with the
    damask above (the close-up puts the zoomed paper and walnut floor under this). A walnut
    architrave round the niche, the niche's inside falling back into shadow, the board the safe
    stands on, its shadow on the niche's back, the skirting along the floor and the candle's
    glow of dusk. Safe: layout x 115 .. 525, y 496 .. 873, feet on the floor at y 500."""
    look = Look('16')
    floor = ly(500)
    x0, x1, top = 40, 280, ly(926)   # the niche's opening
    band = 13                        # the architrave
    wood, dark = look.wood, roomgen.mix(look.wood, '#000000', 0.35)
    s = []
    s.append(look.wainscot(ly(990), floor))
    s.append(look.skirting_board(floor))
    # the architrave's shadow on the wainscot, then the architrave and the niche in it
    s.append(shadow(f'<rect x="{x0 - band}" y="{top - band}" width="{x1 - x0 + 2 * band}" height="{floor - top + band}" rx="3"/>', 5, 5, 0.35))
    s.append(f'<rect x="{x0 - band}" y="{top - band}" width="{x1 - x0 + 2 * band}" height="{floor - top + band}" rx="3" '
             f'fill="{wood}" stroke="{roomgen.OUTLINE}" stroke-width="2"/>')
    s.append(f'<rect x="{x0 - band + 3}" y="{top - band + 3}" width="{x1 - x0 + 2 * band - 6}" height="3" fill="#fff" opacity="0.25"/>'
             f'<rect x="{x0 - band + 3}" y="{top - band + 3}" width="3" height="{floor - top + band - 6}" fill="#fff" opacity="0.18"/>')
    s.append(grain(random.Random(16), x0 - band, x0, top, floor, dark, 2, 0.4) +
             grain(random.Random(61), x1, x1 + band, top, floor, dark, 2, 0.4))
    for x in (x0 - band, x1):        # plinth blocks at the foot of the architrave
        s.append(f'<rect x="{x - 1}" y="{floor - 26}" width="{band + 2}" height="26" fill="{roomgen.mix(wood, "#000000", 0.12)}" '
                 f'stroke="{roomgen.OUTLINE}" stroke-width="1.5"/>')
    # inside: the back wall in shade, the reveals (the right one catches the light), the soffit
    s.append(f'<rect x="{x0}" y="{top}" width="{x1 - x0}" height="{floor - top}" fill="url(#paperside)"/>')
    s.append(f'<rect x="{x0}" y="{top}" width="{x1 - x0}" height="{floor - top}" fill="#1e120a" opacity="0.3"/>')
    d = 12
    s.append(f'<polygon points="{x0},{top} {x0 + d},{top + d} {x0 + d},{floor - 6} {x0},{floor}" fill="{dark}"/>')
    s.append(f'<polygon points="{x1},{top} {x1 - d},{top + d} {x1 - d},{floor - 6} {x1},{floor}" fill="{roomgen.mix(wood, "#ffffff", 0.1)}"/>')
    s.append(f'<polygon points="{x0},{top} {x1},{top} {x1 - d},{top + d} {x0 + d},{top + d}" fill="{roomgen.mix(dark, "#000000", 0.3)}"/>')
    s.append(f'<rect x="{x0 + d}" y="{top + d}" width="{x1 - x0 - 2 * d}" height="40" fill="url(#contact)"/>')
    # the safe's shadow on the back, then the board it stands on
    s.append(shadow(f'<rect x="58" y="{ly(873)}" width="206" height="{floor - ly(873)}" rx="10"/>', 8, 2, 0.55))
    s.append(f'<polygon points="{x0},{floor} {x0 + d},{floor - 6} {x1 - d},{floor - 6} {x1},{floor}" fill="{roomgen.mix(wood, "#000000", 0.2)}"/>'
             f'<rect x="{x0}" y="{floor - 1}" width="{x1 - x0}" height="4" fill="{wood}" stroke="{roomgen.OUTLINE}" stroke-width="1"/>')
    # the candle's warm glow from the left, at dusk
    s.append('<radialGradient id="candle" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#ffd890" stop-opacity="0.35"/>'
             '<stop offset="1" stop-color="#ffd890" stop-opacity="0"/></radialGradient>'
             '<ellipse cx="20" cy="180" rx="170" ry="200" fill="url(#candle)"/>')
    s.append(f'<rect width="{W}" height="{H}" fill="url(#vig)" opacity="0.6"/>')
    return svg(''.join(s), look.defs())


def panel_13():
    """Stage 13: the code box screwed onto a wooden mounting board over the cat door, against the
    chevron paper (the close-up puts the zoomed paper under this). The board with a screw in each
    corner, the box's shadow on it and the board's on the wall, the head of the cat door's frame
    below, and the late afternoon's light. Box: layout x 42 .. 589, y 451 .. 808."""
    look = Look('13')
    wood = roomgen.mix(look.wood, '#e8c08a', 0.6)
    door_wood = '#7a4e33'          # the cat door's frame, as in the room
    bx0, bx1, by0, by1 = 21, 295, ly(808), ly(451)
    m = 15
    s = []
    s.append(look.window_light([(0, -10), (75, -10), (230, 560), (120, 560), (0, 300)]))
    # the head of the cat door's frame and the top of the door under it
    s.append(shadow('<rect x="46" y="566" width="228" height="140" rx="4"/>', 5, 6, 0.35))
    s.append(f'<rect x="60" y="580" width="200" height="130" fill="#c98a55" stroke="{roomgen.OUTLINE}" stroke-width="2.5"/>'
             f'<rect x="78" y="596" width="164" height="130" rx="8" fill="#b97b47" stroke="{roomgen.OUTLINE}" stroke-width="2"/>')
    s.append(f'<rect x="46" y="566" width="228" height="16" rx="3" fill="{door_wood}" '
             f'stroke="{roomgen.OUTLINE}" stroke-width="2.5"/>'
             f'<rect x="48" y="568" width="224" height="3" fill="#fff" opacity="0.3"/>')
    for x in (46, 258):
        s.append(f'<rect x="{x}" y="580" width="16" height="130" fill="{door_wood}" '
                 f'stroke="{roomgen.OUTLINE}" stroke-width="2.5"/>')
    # the mounting board and its shadow on the wall
    board = f'<rect x="{bx0 - m}" y="{by0 - m}" width="{bx1 - bx0 + 2 * m}" height="{by1 - by0 + 2 * m}" rx="6"/>'
    s.append(shadow(board, 6, 8, 0.4))
    s.append(board.replace('/>', f' fill="{wood}" stroke="{roomgen.OUTLINE}" stroke-width="2.5"/>'))
    s.append(f'<rect x="{bx0 - m + 3}" y="{by0 - m + 3}" width="{bx1 - bx0 + 2 * m - 6}" height="{by1 - by0 + 2 * m - 6}" rx="4" '
             f'fill="none" stroke="{roomgen.mix(wood, "#000000", 0.18)}" stroke-width="1.5"/>')
    rng = random.Random(13)
    for y in range(int(by0 - m + 6), int(by1 + m - 4), 7):
        s.append(f'<path d="M{bx0 - m + 4} {y + rng.uniform(-1, 1):.1f} Q160 {y + rng.uniform(-3, 3):.1f} {bx1 + m - 4} {y + rng.uniform(-1, 1):.1f}" '
                 f'fill="none" stroke="{roomgen.mix(wood, "#000000", 0.15)}" stroke-width="0.8" opacity="0.6"/>')
    # the box's shadow on the board
    s.append(shadow(f'<rect x="{bx0}" y="{by0}" width="{bx1 - bx0}" height="{by1 - by0}" rx="12"/>', 4, 6, 0.45))
    # brass screws in the board's corners
    for x, y in ((bx0 - m + 7, by0 - m + 7), (bx1 + m - 7, by0 - m + 7), (bx0 - m + 7, by1 + m - 7), (bx1 + m - 7, by1 + m - 7)):
        s.append(f'<circle cx="{x}" cy="{y}" r="4" fill="#d9b45a" stroke="{roomgen.OUTLINE}" stroke-width="1.2"/>'
                 f'<path d="M{x - 2.6} {y + 1.4} L{x + 2.6} {y - 1.4}" stroke="{roomgen.OUTLINE}" stroke-width="1.2"/>'
                 f'<circle cx="{x - 1.2}" cy="{y - 1.4}" r="1" fill="#fff" opacity="0.6"/>')
    s.append(f'<rect width="{W}" height="{H}" fill="url(#vig)" opacity="0.6"/>')
    return svg(''.join(s), look.defs())


def clock_15():
    """Stage 15: the dial board set in the case of a wall clock standing on the floor of room B:
    the coral paper and wainscot round it, a hood with a crest over the board, pilasters at its
    sides, the trunk below with the pendulum behind its glass, the case's shadow on the wall and
    the terracotta floor. The whole close-up. Board: layout x 53 .. 587, y 423 .. 1036."""
    look = Look('15')
    floor = ly(150)
    wood = roomgen.mix(look.wood, '#9a5a34', 0.5)      # mahogany, warm in the sunset
    light, dark = roomgen.mix(wood, '#e0a070', 0.3), roomgen.mix(wood, '#000000', 0.3)
    x0, x1 = 14, 306
    s = [look.wall(0, floor), look.wainscot(ly(630), floor), look.tint(0, 0, W, floor),
         look.window_light([(0, 0), (60, 0), (170, floor), (60, floor)]),
         look.floor_band(floor), look.skirting_board(floor)]
    case = f'<path d="M{x0} {floor} V{ly(1110)} H{x1} V{floor} Z"/>'
    hood = f'<path d="M{x0 - 8} {ly(1110)} H{x1 + 8} V{ly(1130)} L160 {ly(1200)} L{x0 - 8} {ly(1130)} Z"/>'
    s.append(shadow(case + hood, 8, 6, 0.4, 'softer'))
    s.append(case.replace('/>', f' fill="{wood}" stroke="{roomgen.OUTLINE}" stroke-width="2.5"/>'))
    s.append(grain(random.Random(15), x0, x1, ly(1110), floor, dark, 8, 0.3))
    # the hood: a cornice and a broken pediment with a brass finial
    s.append(hood.replace('/>', f' fill="{dark}" stroke="{roomgen.OUTLINE}" stroke-width="2.5" stroke-linejoin="round"/>'))
    s.append(f'<path d="M{x0} {ly(1128)} L160 {ly(1188)} L{x1} {ly(1128)}" fill="none" stroke="{light}" stroke-width="3"/>'
             f'<rect x="{x0 - 8}" y="{ly(1110) - 2}" width="{x1 - x0 + 16}" height="6" fill="{light}" stroke="{roomgen.OUTLINE}" stroke-width="1.5"/>')
    s.append(f'<rect x="150" y="{ly(1200) - 4}" width="20" height="10" fill="{dark}"/>'
             f'<circle cx="160" cy="{ly(1200) - 10}" r="7" fill="#d9b45a" stroke="{roomgen.OUTLINE}" stroke-width="1.5"/>')
    # pilasters beside the board, with capitals
    for px in (x0 + 2, x1 - 14):
        s.append(f'<rect x="{px}" y="{ly(1060)}" width="12" height="{ly(430) - ly(1060)}" fill="{light}" stroke="{roomgen.OUTLINE}" stroke-width="1.5"/>'
                 f'<rect x="{px + 4}" y="{ly(1050)}" width="4" height="{ly(440) - ly(1050)}" fill="{dark}" opacity="0.5"/>'
                 f'<rect x="{px - 2}" y="{ly(1066)}" width="16" height="7" fill="#d9b45a" stroke="{roomgen.OUTLINE}" stroke-width="1.2"/>'
                 f'<rect x="{px - 2}" y="{ly(430)}" width="16" height="7" fill="#d9b45a" stroke="{roomgen.OUTLINE}" stroke-width="1.2"/>')
    # the board's recess in the case
    s.append(f'<rect x="24" y="{ly(1044)}" width="272" height="{ly(415) - ly(1044)}" rx="10" fill="{dark}"/>')
    # the trunk: a moulded door with the pendulum behind an arched glass
    ty0, ty1 = ly(400), ly(170)
    s.append(f'<rect x="40" y="{ty0}" width="240" height="{ty1 - ty0}" rx="6" fill="{light}" stroke="{roomgen.OUTLINE}" stroke-width="2"/>')
    gx0, gx1, gy0, gy1 = 110, 210, ty0 + 14, ty1 - 14
    glass = f'M{gx0} {gy1} V{gy0 + 40} A50 40 0 0 1 {gx1} {gy0 + 40} V{gy1} Z'
    s.append(f'<path d="{glass}" fill="#2a1c12" stroke="{roomgen.OUTLINE}" stroke-width="2"/>')
    s.append(f'<line x1="160" y1="{gy0}" x2="160" y2="{gy1 - 30}" stroke="#c9a24a" stroke-width="3"/>'
             f'<circle cx="160" cy="{gy1 - 24}" r="16" fill="#e2b24a" stroke="#7a5a20" stroke-width="2"/>'
             f'<circle cx="155" cy="{gy1 - 29}" r="5" fill="#fff" opacity="0.5"/>')
    s.append(f'<path d="{glass}" fill="#fff" opacity="0.08"/>'
             f'<path d="M{gx0 + 12} {gy1 - 10} L{gx0 + 40} {gy0 + 20} H{gx0 + 52} L{gx0 + 24} {gy1 - 10} Z" fill="#fff" opacity="0.12"/>')
    # the plinth on the floor
    s.append(f'<rect x="{x0 - 6}" y="{floor - 14}" width="{x1 - x0 + 12}" height="14" fill="{dark}" stroke="{roomgen.OUTLINE}" stroke-width="2"/>')
    s.append(f'<ellipse cx="164" cy="{floor + 2}" rx="160" ry="7" fill="#1e120a" opacity="0.4" filter="url(#soft)"/>')
    s.append(finish())
    return svg(''.join(s), look.defs())


def doorway(key):
    """The cat door of a lock close-up in its doorway: the stage's paper (and wainscot) and
    floor, an arched architrave in the stage's wood round the door, a threshold, the skirting
    either side and the shadows. The whole close-up; the door (layout x 70 .. 570, its arch
    springing at y 750, its foot at y 284) is the layout's own picture over it."""
    look = Look(key)
    floor = ly(284)
    cx, spring, rx, ry = 160, ly(750), 125, 120     # the door's outer arch, half size
    band = 11
    wood = roomgen.mix(look.wood, '#c98a55', 0.3)
    dark = roomgen.mix(wood, '#000000', 0.3)
    s = [look.wall(0, floor), look.wainscot(ly(764), floor), look.tint(0, 0, W, floor),
         look.window_light([(0, 0), (50, 0), (140, floor), (40, floor)]),
         look.floor_band(floor), look.skirting_board(floor)]
    ox, oy = rx + band, ry + band
    arch = f'M{cx - ox} {floor} V{spring} A{ox} {oy} 0 0 1 {cx + ox} {spring} V{floor} Z'
    s.append(shadow(f'<path d="{arch}"/>', 6, 5, 0.4))
    s.append(f'<path d="{arch}" fill="{wood}" stroke="{roomgen.OUTLINE}" stroke-width="2.5"/>')
    s.append(f'<path d="M{cx - ox + 3} {floor - 20} V{spring} A{ox - 3} {oy - 3} 0 0 1 {cx + ox - 3} {spring}" fill="none" '
             f'stroke="#fff" stroke-width="2" opacity="0.3"/>')
    s.append(grain(random.Random(key), cx - ox, cx - rx, spring, floor, dark, 1, 0.4) +
             grain(random.Random(key + 'r'), cx + rx, cx + ox, spring, floor, dark, 1, 0.4))
    # a keystone, and plinth blocks at the architrave's feet
    top = spring - oy
    s.append(f'<path d="M{cx - 9} {top + band + 2} L{cx - 12} {top - 5} H{cx + 12} L{cx + 9} {top + band + 2} Z" fill="{dark}" '
             f'stroke="{roomgen.OUTLINE}" stroke-width="2" stroke-linejoin="round"/>')
    for x in (cx - ox - 2, cx + rx - 1):
        s.append(f'<rect x="{x}" y="{floor - 28}" width="{band + 3}" height="28" fill="{dark}" stroke="{roomgen.OUTLINE}" stroke-width="1.5"/>')
    # the dark gap round the door inside the frame, and the threshold in front of it
    s.append(f'<path d="M{cx - rx} {floor} V{spring} A{rx} {ry} 0 0 1 {cx + rx} {spring} V{floor} Z" fill="#1e120a" opacity="0.85"/>')
    s.append(f'<path d="M{cx - ox - 4} {floor} H{cx + ox + 4} L{cx + ox + 10} {floor + 9} H{cx - ox - 10} Z" fill="{dark}" '
             f'stroke="{roomgen.OUTLINE}" stroke-width="1.5" stroke-linejoin="round"/>')
    s.append(f'<ellipse cx="{cx + 6}" cy="{floor + 14}" rx="{ox + 20}" ry="6" fill="#1e120a" opacity="0.35" filter="url(#soft)"/>')
    if look.dark:
        s.append('<radialGradient id="lamp" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#fff0c0" stop-opacity="0.3"/>'
                 '<stop offset="1" stop-color="#fff0c0" stop-opacity="0"/></radialGradient>'
                 f'<ellipse cx="160" cy="{floor - 120}" rx="220" ry="260" fill="url(#lamp)"/>')
    s.append(finish())
    return svg(''.join(s), look.defs())


def pine_swag(rng, x0, x1, y, sag, colours=('#3f7f4a', '#5c9a4a', '#2f6a3a'), berry='#c8303a'):
    """A pine garland hung between two nails, with berries."""
    s = []
    for i in range(90):
        t = i / 89
        x = x0 + (x1 - x0) * t
        yy = y + sag * 4 * t * (1 - t)
        for _ in range(2):
            a = rng.uniform(0, 2 * math.pi)
            r = rng.uniform(4, 9)
            s.append(f'<line x1="{x:.1f}" y1="{yy:.1f}" x2="{x + r * math.cos(a):.1f}" y2="{yy + r * math.sin(a):.1f}" '
                     f'stroke="{rng.choice(colours)}" stroke-width="2.2" stroke-linecap="round"/>')
    for i in range(9):
        t = (i + 0.5) / 9
        x = x0 + (x1 - x0) * t + rng.uniform(-4, 4)
        yy = y + sag * 4 * t * (1 - t) + rng.uniform(-3, 3)
        s.append(f'<circle cx="{x:.1f}" cy="{yy:.1f}" r="2.8" fill="{berry}" stroke="#5b1a1a" stroke-width="0.8"/>')
    for x in (x0, x1):
        s.append(f'<circle cx="{x}" cy="{y}" r="2.5" fill="#9aa1a8" stroke="#3b3f44" stroke-width="1"/>')
    return ''.join(s)


def room_below(look, y_rail, floor):
    """The stage's wainscot, skirting and floor under a close-up's picture on the wall."""
    return look.wainscot(y_rail, floor) + look.floor_band(floor) + look.skirting_board(floor)


def photo_sp1():
    """Special stage 1: the photo of the house cats hanging on the snow-day wall of room A: a red
    ribbon from a nail with a bow, a pine garland with berries and a bell swagged above it, the
    photo's shadow on the snowflake paper, the wainscot and floor below and the cold light of a
    snowy day. Mostly clear, over the stage's zoomed paper. Photo: layout x 32 .. 608,
    y 494 .. 906."""
    look = Look('sp1')
    rng = random.Random(101)
    x0, x1, y0, y1 = 16, 304, ly(906), ly(494)
    s = [look.window_light([(0, -10), (60, -10), (190, ly(420)), (80, ly(420)), (0, 300)]),
         room_below(look, ly(420), ly(150))]
    # the ribbon up to its nail (behind the photo), and the bow
    s.append(f'<path d="M70 {y0 + 4} L160 150 L250 {y0 + 4}" fill="none" stroke="#c8303a" stroke-width="4" stroke-linejoin="round"/>')
    s.append('<path d="M160 150 q-22 -16 -24 -2 q2 12 24 2 Z M160 150 q22 -16 24 -2 q-2 12 -24 2 Z" fill="#e04850" stroke="#7a1a20" stroke-width="1.5"/>'
             '<path d="M158 152 l-8 20 M162 152 l8 20" stroke="#c8303a" stroke-width="4" stroke-linecap="round"/>'
             '<circle cx="160" cy="150" r="4" fill="#c8303a" stroke="#7a1a20" stroke-width="1.5"/>')
    s.append(shadow(f'<rect x="{x0}" y="{y0}" width="{x1 - x0}" height="{y1 - y0}" rx="6"/>', 6, 8, 0.35))
    # the garland and its bell over the photo
    s.append(pine_swag(rng, 24, 296, 196, 42))
    s.append('<g transform="translate(160 236)"><path d="M-7 0 Q-7 -12 0 -12 Q7 -12 7 0 L9 3 H-9 Z" fill="#e2b24a" stroke="#7a5a20" stroke-width="1.5"/>'
             '<circle cx="0" cy="4" r="2" fill="#7a5a20"/></g>')
    s.append(f'<rect width="{W}" height="{H}" fill="url(#vig)" opacity="0.6"/>')
    return svg(''.join(s), look.defs())


def chart_sp1():
    """Special stage 1: the dinner chart pinned to the kitchen's cork board in room B: the board
    in its wooden frame with a sprig of holly, the chart's shadow on the cork, the board's on the
    snowflake paper, the wainscot and floor below. Mostly clear, over the stage's zoomed paper.
    Chart: layout x 100 .. 540, y 430 .. 970."""
    look = Look('sp1')
    rng = random.Random(102)
    bx0, bx1, by0, by1 = 30, 290, ly(1010), ly(390)
    wood = look.wood
    s = [look.window_light([(0, -10), (60, -10), (190, ly(360)), (80, ly(360)), (0, 300)]),
         room_below(look, ly(360), ly(150))]
    board = f'<rect x="{bx0 - 9}" y="{by0 - 9}" width="{bx1 - bx0 + 18}" height="{by1 - by0 + 18}" rx="5"/>'
    s.append(shadow(board, 6, 8, 0.4))
    s.append(board.replace('/>', f' fill="{wood}" stroke="{roomgen.OUTLINE}" stroke-width="2.5"/>'))
    s.append(f'<rect x="{bx0}" y="{by0}" width="{bx1 - bx0}" height="{by1 - by0}" fill="#c8955f" stroke="{roomgen.OUTLINE}" stroke-width="1.5"/>')
    for _ in range(420):
        s.append(f'<circle cx="{rng.uniform(bx0 + 2, bx1 - 2):.1f}" cy="{rng.uniform(by0 + 2, by1 - 2):.1f}" r="{rng.uniform(0.6, 1.5):.1f}" '
                 f'fill="{rng.choice(("#a87444", "#dcae7a", "#b8844f"))}"/>')
    s.append(f'<rect x="{bx0}" y="{by0}" width="{bx1 - bx0}" height="10" fill="url(#contact)"/>')
    s.append(shadow(f'<rect x="53" y="{ly(970) + 4}" width="214" height="{ly(430) - ly(970) - 4}" rx="4"/>', 4, 6, 0.45))
    # a sprig of holly on the frame's corner
    for a in (-30, 20, 70):
        s.append(f'<g transform="translate({bx1 - 4} {by0 + 2}) rotate({a})"><path d="M0 0 q10 -6 22 0 q-4 4 0 7 q-12 6 -22 -7 Z" '
                 f'fill="#3f7f4a" stroke="#1f4a2a" stroke-width="1.2"/></g>')
    for dx, dy_ in ((-4, 4), (3, 7), (-1, -2)):
        s.append(f'<circle cx="{bx1 - 4 + dx}" cy="{by0 + 2 + dy_}" r="3.2" fill="#c8303a" stroke="#5b1a1a" stroke-width="1"/>')
    s.append(f'<rect width="{W}" height="{H}" fill="url(#vig)" opacity="0.6"/>')
    return svg(''.join(s), look.defs())


def board_sp2():
    """Special stage 2: the picture board on the wall of the stormy night, between two wall lamps:
    their pools of warm light, the board's shadow, the sideboard the painter's note and the tin
    stand on, the cold flicker of the storm from the window with the rain running down its
    light. Mostly clear, over the stage's zoomed paper. Board: layout x 50 .. 590, y 562 .. 898;
    note and tin on the sideboard's top at y 400."""
    look = Look('sp2')
    rng = random.Random(202)
    top = ly(400)
    floor = ly(150)
    wood = roomgen.mix(look.floor[1], '#000000', 0.1)
    s = []
    # the storm's light from the window on the right, rain running down it
    s.append(f'<polygon points="{W},60 {W},{top} 200,{top} 250,60" fill="#b8c8f0" opacity="0.10"/>')
    for _ in range(26):
        x = rng.uniform(215, 318)
        y = rng.uniform(60, top - 60)
        s.append(f'<path d="M{x:.1f} {y:.1f} q2 14 0 28 q-2 14 0 26" fill="none" stroke="#0e1620" stroke-width="1.4" opacity="0.18"/>')
    for x in (30, 290):
        s.append(roomgen.deco_sconce(x, 200, '#ffe0a0').replace('r="80"', 'r="110"'))
    s.append(shadow(f'<rect x="25" y="{ly(898)}" width="270" height="{ly(562) - ly(898)}" rx="8"/>', 6, 9, 0.5))
    # the sideboard
    s.append(f'<rect x="0" y="{top + 6}" width="{W}" height="{floor - top - 6}" fill="{roomgen.mix(wood, "#000000", 0.15)}" '
             f'stroke="{roomgen.OUTLINE}" stroke-width="2"/>')
    for x in (12, 112, 212):
        s.append(f'<rect x="{x}" y="{top + 20}" width="96" height="{floor - top - 40}" rx="3" fill="{wood}" stroke="{roomgen.OUTLINE}" stroke-width="1.5"/>'
                 f'<circle cx="{x + 48}" cy="{top + 36}" r="3" fill="#c9a24a" stroke="{roomgen.OUTLINE}" stroke-width="1"/>')
    s.append(f'<rect x="-4" y="{top - 2}" width="{W + 8}" height="9" rx="2" fill="{roomgen.mix(wood, "#ffffff", 0.12)}" '
             f'stroke="{roomgen.OUTLINE}" stroke-width="2"/>')
    s.append(f'<ellipse cx="100" cy="{top + 1}" rx="80" ry="3" fill="#000" opacity="0.3" filter="url(#soft)"/>'
             f'<ellipse cx="244" cy="{top + 1}" rx="42" ry="3" fill="#000" opacity="0.35" filter="url(#soft)"/>')
    s.append(look.floor_band(floor))
    s.append(f'<rect width="{W}" height="{H}" fill="url(#vig)" opacity="0.7"/>')
    return svg(''.join(s), look.defs() + '<radialGradient id="glow"><stop offset="0" stop-color="#ffe2a0" stop-opacity="0.45"/>'
               '<stop offset="1" stop-color="#ffe2a0" stop-opacity="0"/></radialGradient>')


def window_sp3(night):
    """Special stage 3: room B's window seen from the room, in the dreamy lavender room: its
    painted architrave, the string lights along its head, the wainscot below the sill and a
    window seat with cushions, the light through the glass falling on the seat (by night the
    moon's, with the lights aglow and the room in the dark). The whole close-up; the view and its
    sill (layout x 40 .. 600, y 445 .. 1025) are the layout's picture over it."""
    look = Look('sp3')
    x0, x1, y0, y1 = 14, 306, ly(1040), ly(440)
    floor = ly(150)
    paint = '#f4eefa'
    s = [look.wall(0, floor), room_below(look, ly(420), floor)]
    s.append(look.tint(0, 0, W, floor))
    # the architrave, its shadow, and the dark reveal inside it
    frame = f'<rect x="{x0 - 10}" y="{y0 - 12}" width="{x1 - x0 + 20}" height="{y1 - y0 + 16}" rx="4"/>'
    s.append(shadow(frame, 6, 7, 0.35))
    s.append(frame.replace('/>', f' fill="{paint}" stroke="{roomgen.OUTLINE}" stroke-width="2.5"/>'))
    s.append(f'<rect x="{x0 - 6}" y="{y0 - 8}" width="{x1 - x0 + 12}" height="3" fill="#fff" opacity="0.7"/>'
             f'<rect x="{x0}" y="{y0}" width="{x1 - x0}" height="{y1 - y0}" fill="#6a5a8a"/>')
    # the window seat under the sill: its front panel and two cushions
    sy = ly(340)
    s.append(f'<rect x="{x0 - 4}" y="{sy}" width="{x1 - x0 + 8}" height="{floor - sy}" fill="{paint}" stroke="{roomgen.OUTLINE}" stroke-width="2"/>')
    for x in (x0 + 10, 166):
        s.append(f'<rect x="{x}" y="{sy + 16}" width="{(x1 - x0) / 2 - 20:.0f}" height="{floor - sy - 28}" rx="3" fill="none" '
                 f'stroke="#c8b4e4" stroke-width="2"/>')
    s.append(f'<rect x="{x0 - 6}" y="{sy - 8}" width="{x1 - x0 + 12}" height="10" rx="3" fill="#8a6bd1" stroke="{roomgen.OUTLINE}" stroke-width="2"/>')
    for cx, c in ((60, '#f7e27a'), (262, '#c8b8f0')):
        s.append(f'<rect x="{cx - 36}" y="{sy - 34}" width="72" height="30" rx="13" fill="{c}" stroke="{roomgen.OUTLINE}" stroke-width="2"/>'
                 f'<rect x="{cx - 28}" y="{sy - 31}" width="56" height="5" rx="2.5" fill="#fff" opacity="0.4"/>'
                 f'<path d="M{cx - 12} {sy - 23} L{cx} {sy - 19} L{cx + 12} {sy - 23} M{cx} {sy - 19} V{sy - 9}" fill="none" '
                 f'stroke="{roomgen.mix(c, "#000000", 0.3)}" stroke-width="1.5"/>'
                 f'<circle cx="{cx}" cy="{sy - 19}" r="2.2" fill="{roomgen.mix(c, "#000000", 0.3)}"/>')
    # the light through the glass onto the seat
    pane = '#e8ecff' if night else '#fff6e0'
    s.append(f'<polygon points="{x0 + 20},{y1 + 2} {x1 - 20},{y1 + 2} {x1 + 10},{sy - 4} {x0 - 10},{sy - 4}" fill="{pane}" opacity="{0.22 if night else 0.3}"/>')
    # string lights along the head of the window
    colours = ['#f7e27a', '#c8b8f0', '#f08fb0']
    s.append(f'<path d="M0 {y0 - 22} Q80 {y0 - 4} 160 {y0 - 22} T{W} {y0 - 22}" fill="none" stroke="#3d3a44" stroke-width="1.5"/>')
    for i in range(12):
        x = 12 + i * 27
        yy = y0 - 22 + 9 * math.sin(math.pi * (x % 160) / 160) + 3
        c = colours[i % 3]
        glow = 0.55 if night else 0.3
        s.append(f'<circle cx="{x}" cy="{yy + 5:.1f}" r="{10 if night else 7}" fill="{c}" opacity="{glow}"/>'
                 f'<ellipse cx="{x}" cy="{yy + 5:.1f}" rx="3.5" ry="5" fill="{c}" stroke="#3d3a44" stroke-width="1"/>')
    if night:
        # the room in the dark, the lights and the moonlit window keeping some of it
        s.append(f'<rect width="{W}" height="{H}" fill="#1c1838" opacity="0.55"/>')
        s.append('<radialGradient id="moonlit" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#c8d4ff" stop-opacity="0.25"/>'
                 '<stop offset="1" stop-color="#c8d4ff" stop-opacity="0"/></radialGradient>'
                 f'<ellipse cx="160" cy="{(y0 + sy) / 2}" rx="230" ry="260" fill="url(#moonlit)"/>')
        for i in range(12):
            x = 12 + i * 27
            yy = y0 - 22 + 9 * math.sin(math.pi * (x % 160) / 160) + 3
            s.append(f'<circle cx="{x}" cy="{yy + 5:.1f}" r="3" fill="{colours[i % 3]}"/>')
    s.append(finish())
    return svg(''.join(s), look.defs())


def doorframe_06():
    """Stage 6: the frame round the big door of the paw marks: the architrave at its sides and
    head in the stage's wood, the gap round the door in shadow, the frame's shadow on the seafoam
    paper. Mostly clear, over the zoomed paper and floor. Door: layout x 20 .. 620,
    y 150 .. 1040."""
    look = Look('06')
    wood = roomgen.mix(look.wood, '#c98a55', 0.3)
    x0, x1, top, floor = -4, 324, ly(1076), ly(150)
    frame = f'<rect x="{x0}" y="{top}" width="{x1 - x0}" height="{floor - top + 10}"/>'
    s = [shadow(frame, 5, 7, 0.4)]
    s.append(frame.replace('/>', f' fill="{wood}" stroke="{roomgen.OUTLINE}" stroke-width="2.5"/>'))
    s.append(f'<rect x="{x0}" y="{top + 3}" width="{x1 - x0}" height="3" fill="#fff" opacity="0.3"/>')
    s.append(grain(random.Random(6), 0, 10, top, floor, roomgen.mix(wood, '#000000', 0.3), 1, 0.4) +
             grain(random.Random(60), 310, 320, top, floor, roomgen.mix(wood, '#000000', 0.3), 1, 0.4))
    s.append(f'<rect x="8" y="{ly(1044)}" width="304" height="{floor - ly(1044)}" rx="36" fill="#1e120a" opacity="0.8"/>')
    return svg(''.join(s), look.defs())


def poster_board():
    """The house rules' cork board in room B, shared by every stage whose poster has no close-up
    of its own: the board in a wooden frame hung on a wire from a hook, its shadow on the wall, the cork's
    grain, a few old pin holes, and a scrap of paper left pinned in a corner. Mostly clear: the
    close-up puts the stage's zoomed paper under it. Poster: layout x 85 .. 555, y 240 .. 880,
    its pin at y 866."""
    rng = random.Random(99)
    x0, x1, y0, y1 = 28, 292, ly(1000), ly(176)
    band = 12
    wood, dark = '#a8703f', '#6e4527'
    defs = ('<filter id="soft" x="-30%" y="-30%" width="160%" height="160%"><feGaussianBlur stdDeviation="5"/></filter>'
            '<linearGradient id="contact" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#2a1a10" stop-opacity="0.4"/>'
            '<stop offset="1" stop-color="#2a1a10" stop-opacity="0"/></linearGradient>' + VIGNETTE)
    s = []
    board = f'<rect x="{x0 - band}" y="{y0 - band}" width="{x1 - x0 + 2 * band}" height="{y1 - y0 + 2 * band}" rx="6"/>'
    s.append(shadow(board, 7, 9, 0.4))
    # the hooks it hangs from, and their cords
    s.append(f'<path d="M70 {y0 - band + 2} L160 {y0 - 58} L250 {y0 - band + 2}" fill="none" stroke="#5b3a29" stroke-width="2" stroke-linejoin="round"/>'
             f'<path d="M156 {y0 - 64} q4 -8 8 0 v6 h-8 Z" fill="#c9a24a" stroke="#5b3a29" stroke-width="1.5"/>')
    s.append(board.replace('/>', f' fill="{wood}" stroke="#4a2c18" stroke-width="2.5"/>'))
    s.append(f'<rect x="{x0 - band + 3}" y="{y0 - band + 3}" width="{x1 - x0 + 2 * band - 6}" height="3" fill="#fff" opacity="0.25"/>')
    s.append(grain(rng, x0 - band, x0, y0, y1, dark, 2, 0.4) + grain(rng, x1, x1 + band, y0, y1, dark, 2, 0.4))
    s.append(f'<rect x="{x0}" y="{y0}" width="{x1 - x0}" height="{y1 - y0}" fill="#c7955f" stroke="#4a2c18" stroke-width="1.5"/>')
    for _ in range(900):
        s.append(f'<circle cx="{rng.uniform(x0 + 2, x1 - 2):.1f}" cy="{rng.uniform(y0 + 2, y1 - 2):.1f}" r="{rng.uniform(0.5, 1.4):.1f}" '
                 f'fill="{rng.choice(("#a87444", "#dcae7a", "#b8844f", "#e2b988"))}"/>')
    s.append(f'<rect x="{x0}" y="{y0}" width="{x1 - x0}" height="12" fill="url(#contact)"/>'
             f'<rect x="{x0}" y="{y0}" width="8" height="{y1 - y0}" fill="#2a1a10" opacity="0.12"/>')
    # old pin holes, and a torn scrap still pinned in the corner, clear of the poster
    for _ in range(14):
        s.append(f'<circle cx="{rng.uniform(x0 + 6, x1 - 6):.1f}" cy="{rng.uniform(y0 + 6, y1 - 6):.1f}" r="1" fill="#4a2c18" opacity="0.6"/>')
    s.append(f'<g transform="rotate(-8 {x0 + 20} {y0 + 14})"><path d="M{x0 + 6} {y0 + 6} h30 l-3 8 l4 6 l-5 7 h-26 Z" fill="#f4eedc" stroke="#b8a88a" stroke-width="1"/>'
             f'<circle cx="{x0 + 20}" cy="{y0 + 11}" r="3" fill="#6fb7e6" stroke="#2d5f8a" stroke-width="1"/></g>')
    s.append(f'<rect width="{W}" height="{H}" fill="url(#vig)" opacity="0.5"/>')
    return svg(''.join(s), defs)


PICTURES = {
    'closeup_door_02': door_stage2,
    'closeup_arch_09': arch_stage9,
    'closeup_pipebox_sp4': pipebox_sp4,
    'closeup_corner_11': corner_11,
    'closeup_niche_16': niche_16,
    'closeup_panel_13': panel_13,
    'closeup_clock_15': clock_15,
    'closeup_doorframe_06': doorframe_06,
    'closeup_poster_board': poster_board,
    'closeup_photo_sp1': photo_sp1,
    'closeup_chart_sp1': chart_sp1,
    'closeup_board_sp2': board_sp2,
    'closeup_window_sp3_day': lambda: window_sp3(False),
    'closeup_window_sp3_night': lambda: window_sp3(True),
}
# The lock close-ups that show the cat door (the door picture shared by the symbol locks).
for _key in ('07', '08', '15', '18', '20', 'sp1', 'sp2', 'sp3', 'sp5'):
    PICTURES['closeup_doorway_' + _key] = (lambda k: lambda: doorway(k))(_key)


def main():
    os.makedirs(ROOT, exist_ok=True)
    for name, draw in PICTURES.items():
        with open(os.path.join(ROOT, name + '.svg'), 'w') as f:
            f.write(draw())


if __name__ == '__main__':
    main()
