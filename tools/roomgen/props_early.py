"""Story props of stages 1 to 12 (not 4 and 9, whose props are motifs in roomgen.py itself).

Each stage gets two or three things that belong to its cat and its puzzle: a framed picture of
the cat at what it loves, something on the wall or the floor that goes with it. They stand only
where the rooms leave the wall or the floor free at every screen shape (see FREE below), in the
rooms' style: the same outline colour and weights, a soft shadow, the stage's palette. None of
them shows a number, an order or a thing the puzzle asks for.

roomgen.py asks `extras(key, side)` for a room's props. Positions are design points (x from the
left, y from the floor of the picture up), like the layouts'.
"""
import math
import zlib

import roomgen

# Free places the props use, design points (centre x, centre y):
#   A wall   x 225..400 / 410..630, y 605..790: between the painting, the hint bell, the goldfish
#            and the light switch; stage 1's help arrow stands over the door at (500, 640)
#   A floor  x 270..400, y 380..440: in front of the skirting between the rack and the cat door
#   B wall   x 210..358, y 405..745: between the poster, the window and the clock
#   B wall   x 20..200, y 735..860: over the poster, under the left spot
#   B floor  x 35..165, y 295..400: left of the rug, in front of the poster
FRAME_A = (520, 712)       # a framed picture in room A, over the cat door
FRAME_A_LOW = (305, 690)   # or under the painting, where a stage's puzzle takes the place above
B_WALL = 284
FRAME_B = (B_WALL, 600)    # a framed picture in room B, between the poster and the window
B_FLOOR = (100, 300)

OUT = "#5b3a29"


def at(x, y, body, scale=1.0):
    """body drawn round (0, 0), placed at design point (x, y)."""
    s = f" scale({scale})" if scale != 1.0 else ""
    return f'<g transform="translate({x} {roomgen.dy(y)}){s}">{body}</g>'


def shadow(w, h, dx=4, dy=6, rx=6):
    return f'<rect x="{-w / 2 + dx}" y="{-h / 2 + dy}" width="{w}" height="{h}" rx="{rx}" fill="#000" opacity="0.12"/>'


def picture(w, h, wood, back, inner):
    """A framed picture w x h round (0, 0): wooden frame, a cream mat, the picture clipped to it."""
    iw, ih = w - 28, h - 28
    cid = "pic%08x" % zlib.crc32(f"{w} {h} {wood} {back} {inner}".encode())
    return (shadow(w, h) +
            f'<rect x="{-w / 2}" y="{-h / 2}" width="{w}" height="{h}" rx="6" fill="{wood}" stroke="{OUT}" stroke-width="4"/>'
            f'<rect x="{-w / 2 + 8}" y="{-h / 2 + 8}" width="{w - 16}" height="{h - 16}" rx="3" fill="#fbf3e4" stroke="{OUT}" stroke-width="2"/>'
            f'<clipPath id="{cid}"><rect x="{-iw / 2}" y="{-ih / 2}" width="{iw}" height="{ih}"/></clipPath>'
            f'<g clip-path="url(#{cid})"><rect x="{-iw / 2}" y="{-ih / 2}" width="{iw}" height="{ih}" fill="{back}"/>{inner}</g>'
            f'<rect x="{-iw / 2}" y="{-ih / 2}" width="{iw}" height="{ih}" fill="none" stroke="{OUT}" stroke-width="2.5"/>'
            f'<path d="M{-iw / 2 + 6} {-ih / 2 + 24} L{-iw / 2 + 24} {-ih / 2 + 6}" stroke="#ffffff" stroke-width="5" '
            f'stroke-linecap="round" opacity="0.35"/>')


def pin(x, y):
    return (f'<circle cx="{x}" cy="{y}" r="5" fill="#e85d5d" stroke="{OUT}" stroke-width="2"/>'
            f'<circle cx="{x - 1.5}" cy="{y - 1.5}" r="1.5" fill="#ffffff" opacity="0.7"/>')


# --- cats ------------------------------------------------------------------------------------------
def cat_head(x, y, r, fur, eyes="#6fb7e6", shut=False, ear="#f2b8c0", points=None, stripes=None, bib=None):
    """A cat's head facing out, centred at (x, y), r its half width."""
    def ear_path(side):
        return (f'M{x + side * 0.92 * r:.1f} {y - 0.2 * r:.1f} L{x + side * 0.78 * r:.1f} {y - 1.18 * r:.1f} '
                f'L{x + side * 0.18 * r:.1f} {y - 0.74 * r:.1f} Z')
    ears = "".join(f'<path d="{ear_path(s)}" fill="{points or fur}" stroke="{OUT}" stroke-width="2.5" stroke-linejoin="round"/>'
                   f'<path d="M{x + s * 0.74 * r:.1f} {y - 0.42 * r:.1f} L{x + s * 0.7 * r:.1f} {y - 0.92 * r:.1f} '
                   f'L{x + s * 0.36 * r:.1f} {y - 0.7 * r:.1f} Z" fill="{ear}"/>' for s in (-1, 1))
    out = [ears, f'<ellipse cx="{x}" cy="{y}" rx="{r}" ry="{0.86 * r:.1f}" fill="{fur}" stroke="{OUT}" stroke-width="2.5"/>']
    if stripes:
        out.append(f'<path d="M{x} {y - 0.84 * r:.1f} v{0.3 * r:.1f} M{x - 0.3 * r:.1f} {y - 0.78 * r:.1f} v{0.24 * r:.1f} '
                   f'M{x + 0.3 * r:.1f} {y - 0.78 * r:.1f} v{0.24 * r:.1f}" stroke="{stripes}" stroke-width="{0.12 * r:.1f}" '
                   f'stroke-linecap="round"/>')
    if points:
        out.append(f'<ellipse cx="{x}" cy="{y + 0.32 * r:.1f}" rx="{0.5 * r:.1f}" ry="{0.42 * r:.1f}" fill="{points}" opacity="0.85"/>')
    if bib:
        out.append(f'<path d="M{x - 0.34 * r:.1f} {y + 0.8 * r:.1f} Q{x} {y + 0.05 * r:.1f} {x + 0.34 * r:.1f} {y + 0.8 * r:.1f} Z" fill="{bib}"/>')
    ex = 0.4 * r
    if shut:
        out.append("".join(f'<path d="M{x + s * ex - 0.18 * r:.1f} {y - 0.02 * r:.1f} Q{x + s * ex:.1f} {y + 0.14 * r:.1f} '
                           f'{x + s * ex + 0.18 * r:.1f} {y - 0.02 * r:.1f}" fill="none" stroke="{OUT}" stroke-width="2.2" '
                           f'stroke-linecap="round"/>' for s in (-1, 1)))
    else:
        out.append("".join(f'<ellipse cx="{x + s * ex:.1f}" cy="{y - 0.04 * r:.1f}" rx="{0.16 * r:.1f}" ry="{0.2 * r:.1f}" '
                           f'fill="{eyes}" stroke="{OUT}" stroke-width="1.8"/>'
                           f'<ellipse cx="{x + s * ex:.1f}" cy="{y - 0.02 * r:.1f}" rx="{0.06 * r:.1f}" ry="{0.15 * r:.1f}" fill="#2f2a2a"/>'
                           for s in (-1, 1)))
    out.append(f'<path d="M{x - 0.09 * r:.1f} {y + 0.2 * r:.1f} h{0.18 * r:.1f} l{-0.09 * r:.1f} {0.1 * r:.1f} Z" fill="#e9738a"/>'
               f'<path d="M{x - 0.16 * r:.1f} {y + 0.36 * r:.1f} q{0.08 * r:.1f} {0.08 * r:.1f} {0.16 * r:.1f} 0 '
               f'q{0.08 * r:.1f} {0.08 * r:.1f} {0.16 * r:.1f} 0" fill="none" stroke="{OUT}" stroke-width="1.8" stroke-linecap="round"/>')
    return "".join(out)


def cat_sitting(x, y, r, fur, second=None, **head):
    """A cat sitting, facing out: head of half width r; (x, y) is the middle of its paws."""
    body = (f'<path d="M{x + 0.7 * r:.1f} {y - 0.2 * r:.1f} Q{x + 1.9 * r:.1f} {y - 0.1 * r:.1f} {x + 1.6 * r:.1f} {y - 1.3 * r:.1f}" '
            f'fill="none" stroke="{OUT}" stroke-width="{0.34 * r + 5:.1f}" stroke-linecap="round"/>'
            f'<path d="M{x + 0.7 * r:.1f} {y - 0.2 * r:.1f} Q{x + 1.9 * r:.1f} {y - 0.1 * r:.1f} {x + 1.6 * r:.1f} {y - 1.3 * r:.1f}" '
            f'fill="none" stroke="{second or fur}" stroke-width="{0.34 * r:.1f}" stroke-linecap="round"/>'
            f'<path d="M{x - 0.85 * r:.1f} {y} Q{x - 0.95 * r:.1f} {y - 1.5 * r:.1f} {x} {y - 1.6 * r:.1f} '
            f'Q{x + 0.95 * r:.1f} {y - 1.5 * r:.1f} {x + 0.85 * r:.1f} {y} Z" fill="{fur}" stroke="{OUT}" stroke-width="2.5"/>'
            f'<path d="M{x - 0.3 * r:.1f} {y} v{-0.3 * r:.1f} M{x + 0.3 * r:.1f} {y} v{-0.3 * r:.1f}" stroke="{OUT}" stroke-width="1.8"/>')
    return body + cat_head(x, y - 1.75 * r, r, fur, **head)


def cat_curled(x, y, r, fur, second=None, ear="#f2b8c0", points=None):
    """A cat curled up asleep, nose on its tail; (x, y) is the middle of the curl, r its half height."""
    return (f'<ellipse cx="{x}" cy="{y}" rx="{1.7 * r:.1f}" ry="{r}" fill="{fur}" stroke="{OUT}" stroke-width="2.5"/>'
            f'<path d="M{x - 1.6 * r:.1f} {y + 0.3 * r:.1f} Q{x - 0.2 * r:.1f} {y + 1.2 * r:.1f} {x + 1.2 * r:.1f} {y + 0.5 * r:.1f}" '
            f'fill="none" stroke="{OUT}" stroke-width="{0.36 * r + 5:.1f}" stroke-linecap="round"/>'
            f'<path d="M{x - 1.6 * r:.1f} {y + 0.3 * r:.1f} Q{x - 0.2 * r:.1f} {y + 1.2 * r:.1f} {x + 1.2 * r:.1f} {y + 0.5 * r:.1f}" '
            f'fill="none" stroke="{points or second or fur}" stroke-width="{0.36 * r:.1f}" stroke-linecap="round"/>' +
            cat_head(x - 0.95 * r, y - 0.1 * r, 0.72 * r, fur, shut=True, ear=ear, points=points))


# --- the props --------------------------------------------------------------------------------------
def mochi_on_lap():
    """Stage 1: Mochi asleep on a knitted blanket on someone's lap, a pair of soft socks beside."""
    blanket = ('<path d="M-80 60 Q-70 4 -10 8 Q60 0 80 30 V60 Z" fill="#e8737f" stroke="#5b3a29" stroke-width="2.5"/>' +
               "".join(f'<path d="M{x} {y} l6 6 l6 -6" fill="none" stroke="#f7b6bd" stroke-width="2.5"/>'
                       for x in range(-64, 70, 16) for y in (24, 40)))
    socks = ('<path d="M38 -6 v-30 h14 v22 q0 10 12 10 v10 h-18 q-8 0 -8 -12 Z" fill="#6fb7e6" stroke="#5b3a29" stroke-width="2.2"/>'
             '<path d="M38 -26 h14 M38 -16 h14" stroke="#fbf3e4" stroke-width="4"/>')
    return (socks + blanket + cat_curled(-14, 8, 20, "#fbf4ea", "#f1dcc6") +
            '<circle cx="-58" cy="-30" r="14" fill="#fff3c4" opacity="0.9"/>')


def sock_basket():
    """Stage 1: a wicker basket of socks on the floor, one sock hung over its rim."""
    weave = "".join(f'<path d="M{-50 + 5 * (i % 2)} {-30 + i * 9} H{50 - 5 * (i % 2)}" stroke="#a8733e" stroke-width="2"/>'
                    for i in range(5))
    return ('<ellipse cx="0" cy="6" rx="62" ry="10" fill="#000" opacity="0.14"/>'
            '<path d="M-34 -36 L-40 -76 Q-40 -84 -32 -84 H-20 L-16 -52 Q-4 -52 -2 -40 Z" fill="#e8737f" '
            'stroke="#5b3a29" stroke-width="2.5" stroke-linejoin="round"/>'
            '<path d="M-39 -70 h20 M-38 -60 h20" stroke="#fbf3e4" stroke-width="4"/>'
            '<path d="M2 -36 Q8 -74 30 -70 Q46 -66 40 -50 L26 -52 L20 -36 Z" fill="#6fb7e6" stroke="#5b3a29" stroke-width="2.5" '
            'stroke-linejoin="round"/><path d="M8 -56 q10 -6 22 0" fill="none" stroke="#fbf3e4" stroke-width="4"/>'
            '<path d="M-52 -36 H52 L44 4 H-44 Z" fill="#d8a266" stroke="#5b3a29" stroke-width="3" stroke-linejoin="round"/>' + weave +
            '<rect x="-56" y="-42" width="112" height="10" rx="5" fill="#c98a55" stroke="#5b3a29" stroke-width="2.5"/>'
            '<path d="M28 -42 V-8 Q28 4 40 4 H50 V-8 H42 V-42 Z" fill="#f7c948" stroke="#5b3a29" stroke-width="2.5" stroke-linejoin="round"/>'
            '<path d="M28 -30 h14 M28 -20 h14" stroke="#e8737f" stroke-width="4"/>')


def sock_line():
    """Stage 1: two socks and a mitten pegged on a short line between two hooks."""
    def peg(x, y):
        return f'<rect x="{x - 4}" y="{y - 10}" width="8" height="18" rx="2" fill="#c98a55" stroke="#5b3a29" stroke-width="1.8"/>'

    def sock(x, y, c, stripe, flip=1):
        return (f'<g transform="translate({x} {y}) scale({flip} 1)"><path d="M-11 0 v46 q0 16 16 16 h18 v-18 h-14 v-44 Z" '
                f'fill="{c}" stroke="#5b3a29" stroke-width="2.5" stroke-linejoin="round"/>'
                f'<path d="M-11 12 h20 M-11 26 h20" stroke="{stripe}" stroke-width="6"/>'
                f'<path d="M9 46 q-8 0 -8 8" fill="none" stroke="#5b3a29" stroke-width="1.8"/></g>' + peg(x, y))
    mitten = ('<path d="M-15 0 v34 q0 18 17 18 q17 0 17 -18 v-34 Z M15 12 q14 -4 14 12 q0 9 -12 9" '
              'fill="#88c25a" stroke="#5b3a29" stroke-width="2.5" stroke-linejoin="round"/>'
              '<path d="M-15 8 h30" stroke="#fbf3e4" stroke-width="6"/>')
    return ('<circle cx="-84" cy="-40" r="5" fill="#8a6a4a" stroke="#5b3a29" stroke-width="2"/>'
            '<circle cx="84" cy="-40" r="5" fill="#8a6a4a" stroke="#5b3a29" stroke-width="2"/>'
            '<path d="M-84 -40 Q0 -14 84 -40" fill="none" stroke="#5b3a29" stroke-width="2.2"/>' +
            sock(-50, -28, "#f7c948", "#e8737f") + sock(-10, -22, "#6fb7e6", "#fbf3e4", -1) +
            f'<g transform="translate(46 -24)">{mitten}</g>' + peg(46, -24))


def tora_pounce():
    """Stage 2: Tora crouched to pounce on a spot of sunlight that a sunbeam throws on the floor."""
    cat = ('<path d="M28 6 Q46 -6 40 -28" fill="none" stroke="#5b3a29" stroke-width="11" stroke-linecap="round"/>'
           '<path d="M28 6 Q46 -6 40 -28" fill="none" stroke="#e2b15e" stroke-width="6" stroke-linecap="round"/>'
           '<ellipse cx="6" cy="12" rx="28" ry="14" fill="#e2b15e" stroke="#5b3a29" stroke-width="2.5"/>'
           '<path d="M-4 0 v10 M6 -1 v10 M16 0 v10" stroke="#6b4a2a" stroke-width="3" stroke-linecap="round"/>'
           '<rect x="-24" y="18" width="12" height="8" rx="4" fill="#e2b15e" stroke="#5b3a29" stroke-width="2"/>')
    return ('<path d="M-40 -60 L0 -60 L-38 60 L-80 60 Z" fill="#fff3b0" opacity="0.7"/>'
            '<rect x="-80" y="26" width="160" height="40" fill="#cf9f70"/>'
            '<path d="M-80 26 H80" stroke="#a9784b" stroke-width="2"/>'
            '<ellipse cx="-58" cy="40" rx="16" ry="6" fill="#fff8d0" stroke="#f2b84b" stroke-width="2"/>' + cat +
            cat_head(-26, 6, 15, "#e2b15e", eyes="#9bc34a", stripes="#6b4a2a"))


def suncatcher():
    """Stage 2: a glass sun hung on a thread, throwing little rainbows over the wall."""
    rays = "".join(f'<path d="M{26 * math.cos(a):.1f} {26 * math.sin(a):.1f} L{40 * math.cos(a + 0.12):.1f} '
                   f'{40 * math.sin(a + 0.12):.1f} L{40 * math.cos(a - 0.12):.1f} {40 * math.sin(a - 0.12):.1f} Z" '
                   f'fill="#f7c948" stroke="#5b3a29" stroke-width="2"/>' for a in (i * math.pi / 6 for i in range(12)))
    spots = "".join(f'<ellipse cx="{x}" cy="{y}" rx="9" ry="5" fill="{c}" opacity="0.45" transform="rotate(-25 {x} {y})"/>'
                    for x, y, c in ((-56, 70, "#e8737f"), (-44, 76, "#f7c948"), (-32, 82, "#88c25a"),
                                    (40, 96, "#6fb7e6"), (52, 102, "#8a6bd1"), (-60, -50, "#f7c948"), (-48, -44, "#6fb7e6")))
    return (spots + '<path d="M0 -130 V-40" stroke="#5b3a29" stroke-width="2"/>' + pin(0, -132) +
            '<circle cx="0" cy="0" r="52" fill="#fff6c8" opacity="0.45"/>' + rays +
            '<circle r="26" fill="#ffd23f" stroke="#5b3a29" stroke-width="2.5" opacity="0.95"/>'
            '<circle r="17" fill="#ffe98a"/><path d="M-14 -8 Q-8 -18 4 -18" fill="none" stroke="#ffffff" stroke-width="4" '
            'stroke-linecap="round" opacity="0.8"/>')


def kuro_peeking():
    """Stage 3: shy Kuro peeking round a curtain."""
    return ('<rect x="-80" y="-60" width="160" height="120" fill="#f6d5de"/>' +
            cat_head(-22, 12, 32, "#3d3a44", eyes="#f2c14e", ear="#8a7a8a") +
            '<path d="M0 -60 H80 V60 H-2 Q14 30 6 6 Q-4 -24 0 -60 Z" fill="#b57bd6" stroke="#5b3a29" stroke-width="2.5"/>'
            '<path d="M14 -56 Q22 0 12 56 M38 -56 Q44 0 36 56 M60 -56 Q64 0 60 56" fill="none" stroke="#8a5aa8" stroke-width="2.5"/>'
            '<rect x="-6" y="30" width="16" height="14" rx="7" fill="#3d3a44" stroke="#5b3a29" stroke-width="2"/>')


def rosette():
    """Stage 3: a prize rosette for the bravest cat, a paw print at its heart."""
    petals = "".join(f'<circle cx="{30 * math.cos(a):.1f}" cy="{30 * math.sin(a):.1f}" r="13" fill="#e85d5d" '
                     f'stroke="#5b3a29" stroke-width="2"/>' for a in (i * math.pi / 6 for i in range(12)))
    paw = ('<ellipse cx="0" cy="6" rx="9" ry="7.5" fill="#5b3a29"/>' +
           "".join(f'<circle cx="{x}" cy="{y}" r="3.6" fill="#5b3a29"/>' for x, y in ((-9, -4), (-3, -10), (3, -10), (9, -4))))
    return ('<path d="M-20 20 L-34 100 L-20 90 L-10 104 L2 26 Z" fill="#6fb7e6" stroke="#5b3a29" stroke-width="2.5" stroke-linejoin="round"/>'
            '<path d="M20 20 L34 100 L20 90 L10 104 L-2 26 Z" fill="#f7c948" stroke="#5b3a29" stroke-width="2.5" stroke-linejoin="round"/>'
            '<circle cx="3" cy="5" r="44" fill="#000" opacity="0.12"/>' + petals +
            '<circle r="26" fill="#f7c948" stroke="#5b3a29" stroke-width="2.5"/>'
            '<circle r="20" fill="none" stroke="#e2882b" stroke-width="2" stroke-dasharray="4 3"/>' + paw + pin(0, -40))


def cat_cave(colour, rim):
    """A felt cat cave on the floor: a round bed with a dark doorway."""
    return ('<ellipse cx="0" cy="4" rx="70" ry="12" fill="#000" opacity="0.16"/>'
            f'<path d="M-62 0 Q-66 -86 0 -88 Q66 -86 62 0 Z" fill="{colour}" stroke="#5b3a29" stroke-width="3"/>'
            f'<path d="M-44 -40 Q-30 -70 -6 -76" fill="none" stroke="#ffffff" stroke-width="5" stroke-linecap="round" opacity="0.3"/>'
            f'<path d="M-30 0 Q-32 -52 0 -54 Q32 -52 30 0 Z" fill="#3a2e3a" stroke="#5b3a29" stroke-width="2.5"/>'
            f'<path d="M-34 0 Q-36 -58 0 -60 Q36 -58 34 0" fill="none" stroke="{rim}" stroke-width="6"/>'
            f'<rect x="-66" y="-6" width="132" height="10" rx="5" fill="{rim}" stroke="#5b3a29" stroke-width="2.5"/>')


def hana_yarn():
    """Stage 5: Hana the calico hugging a yarn ball, the thread looped all round her."""
    return ('<rect x="-80" y="24" width="160" height="40" fill="#e9d3ae"/>'
            '<path d="M-70 40 Q-40 -50 0 -20 Q50 10 30 40 Q10 62 -30 46 Q-60 30 -40 0" fill="none" stroke="#e8737f" stroke-width="2.5"/>' +
            cat_sitting(-16, 46, 20, "#fbf4ea", "#f0a05a", eyes="#88c25a", ear="#f2b8c0") +
            '<path d="M-34 -14 q6 -10 16 -6 q0 10 -12 14 Z" fill="#f0a05a" opacity="0.9"/>'
            '<path d="M0 -16 q10 -4 14 6 l-10 4 Z" fill="#3d3a44" opacity="0.9"/>'
            '<circle cx="32" cy="28" r="20" fill="#f08fb0" stroke="#5b3a29" stroke-width="2.5"/>'
            '<path d="M16 22 Q32 30 48 18 M14 32 Q34 40 50 30 M24 12 Q36 18 44 12" fill="none" stroke="#fbd0de" stroke-width="2.5"/>'
            '<ellipse cx="8" cy="30" rx="8" ry="5" fill="#fbf4ea" stroke="#5b3a29" stroke-width="2"/>')


def yarn_basket():
    """Stage 5: a basket of yarn balls with two knitting needles on the floor."""
    balls = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="{c}" stroke="#5b3a29" stroke-width="2.5"/>'
                    f'<path d="M{x - r + 4} {y - 2} Q{x} {y + 6} {x + r - 4} {y - 4}" fill="none" stroke="#ffffff" stroke-width="2" opacity="0.55"/>'
                    for x, y, r, c in ((-28, -50, 20, "#6fb7e6"), (14, -56, 22, "#f7c948"), (-4, -42, 18, "#f08fb0")))
    return ('<ellipse cx="0" cy="4" rx="66" ry="11" fill="#000" opacity="0.15"/>'
            '<path d="M20 -60 L60 -104 M30 -56 L72 -96" stroke="#c9d0d6" stroke-width="4" stroke-linecap="round"/>'
            '<circle cx="60" cy="-104" r="5" fill="#e85d5d" stroke="#5b3a29" stroke-width="1.5"/>'
            '<circle cx="72" cy="-96" r="5" fill="#e85d5d" stroke="#5b3a29" stroke-width="1.5"/>' + balls +
            '<path d="M-56 -40 H56 L46 2 H-46 Z" fill="#c98a55" stroke="#5b3a29" stroke-width="3" stroke-linejoin="round"/>' +
            "".join(f'<path d="M{x} -38 L{x + 4} 0" stroke="#a8733e" stroke-width="2"/>' for x in range(-40, 48, 14)) +
            '<rect x="-60" y="-46" width="120" height="10" rx="5" fill="#b07a3a" stroke="#5b3a29" stroke-width="2.5"/>')


def pepper_party():
    """Stage 6: Pepper in his bow tie and party hat, confetti falling round him."""
    confetti = "".join(f'<rect x="{x}" y="{y}" width="6" height="10" rx="1.5" fill="{c}" transform="rotate({r} {x} {y})"/>'
                       for x, y, c, r in ((-64, -40, "#f7c948", 20), (-50, 10, "#f08fb0", -30), (-66, 36, "#6fb7e6", 10),
                                          (52, -44, "#f08fb0", -20), (62, 0, "#f7c948", 35), (50, 34, "#58b5a8", -10)))
    return (confetti +
            '<path d="M-34 60 Q-36 20 0 16 Q36 20 34 60 Z" fill="#35333b" stroke="#5b3a29" stroke-width="2.5"/>'
            '<path d="M-12 60 Q0 24 12 60 Z" fill="#fbf7f0"/>' +
            cat_head(0, -4, 30, "#35333b", eyes="#7cc36b", ear="#8a7a8a", bib="#fbf7f0") +
            '<path d="M0 24 L-18 14 L-18 34 Z M0 24 L18 14 L18 34 Z" fill="#e85d5d" stroke="#5b3a29" stroke-width="2" stroke-linejoin="round"/>'
            '<circle cx="0" cy="24" r="5" fill="#c8303a" stroke="#5b3a29" stroke-width="2"/>'
            '<path d="M4 -76 L-24 -30 Q0 -22 24 -34 Z" fill="#58b5a8" stroke="#5b3a29" stroke-width="2.5" stroke-linejoin="round"/>'
            '<path d="M-16 -42 L14 -48 M-8 -56 L10 -60" stroke="#f7c948" stroke-width="4"/>'
            '<circle cx="4" cy="-76" r="8" fill="#f7c948" stroke="#5b3a29" stroke-width="2.2"/>')


def balloons():
    """Stage 6: three party balloons tied together with a bow."""
    out = []
    for x, y, c in ((-30, -70, "#f08fb0"), (30, -78, "#f7c948"), (0, -104, "#58b5a8")):
        out.append(f'<path d="M{x} {y + 34} Q{x * 0.5 + 6} {y + 70} 0 40" fill="none" stroke="#5b3a29" stroke-width="1.8"/>')
    for x, y, c in ((0, -104, "#58b5a8"), (-30, -70, "#f08fb0"), (30, -78, "#f7c948")):
        out.append(f'<ellipse cx="{x}" cy="{y}" rx="27" ry="33" fill="{c}" stroke="#5b3a29" stroke-width="2.5"/>'
                   f'<path d="M{x - 4} {y + 33} l4 8 l4 -8 Z" fill="{c}" stroke="#5b3a29" stroke-width="2"/>'
                   f'<path d="M{x - 14} {y - 12} Q{x - 10} {y - 24} {x} {y - 26}" fill="none" stroke="#ffffff" '
                   f'stroke-width="4" stroke-linecap="round" opacity="0.6"/>')
    out.append('<path d="M0 40 Q-8 70 4 96 Q14 118 2 136" fill="none" stroke="#5b3a29" stroke-width="1.8"/>'
               '<path d="M0 42 L-16 34 L-14 50 Z M0 42 L16 34 L14 50 Z" fill="#e85d5d" stroke="#5b3a29" stroke-width="2"/>')
    return "".join(out)


def kiki_window():
    """Stage 7: Kiki the siamese asleep on a sunny window sill."""
    return ('<rect x="-80" y="-60" width="160" height="120" fill="#dcecf6"/>'
            '<rect x="-58" y="-50" width="116" height="76" fill="#9fd3f0" stroke="#5b3a29" stroke-width="2.5"/>'
            '<circle cx="30" cy="-26" r="13" fill="#fff3b0"/>'
            '<path d="M-58 10 Q-20 -6 20 8 Q40 2 58 6 V26 H-58 Z" fill="#9bd08c"/>'
            '<path d="M0 -50 V26" stroke="#5b3a29" stroke-width="3"/>'
            '<path d="M-58 26 L-30 -50 H10 L-20 26 Z" fill="#ffffff" opacity="0.25"/>'
            '<rect x="-70" y="26" width="140" height="12" rx="3" fill="#c98a55" stroke="#5b3a29" stroke-width="2.5"/>' +
            cat_curled(6, 8, 19, "#f3e3c7", ear="#c9a58a", points="#6a4a3a") +
            '<path d="M-70 38 H70 V60 H-70 Z" fill="#fff6d8" opacity="0.7"/>')


def cat_bed(colour, cushion, blanket):
    """A round cat bed on the floor with a cushion and a folded blanket over its rim."""
    return ('<ellipse cx="0" cy="4" rx="68" ry="12" fill="#000" opacity="0.16"/>'
            f'<ellipse cx="0" cy="-34" rx="60" ry="16" fill="{cushion}" stroke="#5b3a29" stroke-width="2.5"/>'
            f'<path d="M-64 -36 Q-66 0 0 0 Q66 0 64 -36 Q60 -20 0 -20 Q-60 -20 -64 -36 Z" fill="{colour}" stroke="#5b3a29" stroke-width="3"/>'
            f'<path d="M-64 -36 Q-60 -54 0 -54 Q60 -54 64 -36" fill="none" stroke="#5b3a29" stroke-width="3"/>'
            f'<path d="M-64 -36 Q-60 -50 0 -50 Q60 -50 64 -36" fill="none" stroke="{colour}" stroke-width="8"/>'
            f'<path d="M14 -52 Q40 -54 52 -44 L46 -8 Q30 -14 14 -14 Z" fill="{blanket}" stroke="#5b3a29" stroke-width="2.5" stroke-linejoin="round"/>'
            f'<path d="M20 -40 H46 M18 -28 H44" stroke="#ffffff" stroke-width="3" opacity="0.6"/>')


def biscuit_cookies():
    """Stage 8: Biscuit's nose over the table's edge at the warm cookie jar."""
    return ('<rect x="-80" y="-60" width="160" height="120" fill="#f9efd8"/>'
            '<path d="M-80 -60 l24 0 l-24 24 Z M80 -60 l-24 0 l24 24 Z" fill="#f1dcc0"/>'
            '<rect x="-80" y="30" width="160" height="30" fill="#c98a55" stroke="#5b3a29" stroke-width="2.5"/>'
            '<path d="M-80 38 H80" stroke="#a8733e" stroke-width="2"/>'
            # the jar with its cat-eared lid, cookies inside, fresh from the oven
            '<path d="M8 -12 Q8 -20 16 -20 H52 Q60 -20 60 -12 V26 Q60 32 54 32 H14 Q8 32 8 26 Z" fill="#dff0f4" '
            'stroke="#5b3a29" stroke-width="2.5"/>'
            '<circle cx="24" cy="16" r="9" fill="#d8a266" stroke="#8a5a36" stroke-width="1.5"/>'
            '<circle cx="42" cy="20" r="9" fill="#d8a266" stroke="#8a5a36" stroke-width="1.5"/>'
            '<circle cx="34" cy="2" r="9" fill="#d8a266" stroke="#8a5a36" stroke-width="1.5"/>'
            '<circle cx="22" cy="14" r="1.8" fill="#5b3a29"/><circle cx="44" cy="18" r="1.8" fill="#5b3a29"/>'
            '<circle cx="32" cy="0" r="1.8" fill="#5b3a29"/>'
            '<path d="M14 -12 Q34 -20 54 -12" fill="none" stroke="#ffffff" stroke-width="3" opacity="0.6"/>'
            '<path d="M6 -20 H62 V-28 Q62 -32 58 -32 H10 Q6 -32 6 -28 Z" fill="#e8737f" stroke="#5b3a29" stroke-width="2.5"/>'
            '<path d="M16 -32 L20 -42 L26 -32 Z M42 -32 L48 -42 L52 -32 Z" fill="#e8737f" stroke="#5b3a29" stroke-width="2" '
            'stroke-linejoin="round"/>'
            '<path d="M24 -48 q-5 -6 0 -12 M34 -50 q-5 -6 0 -12 M44 -48 q-5 -6 0 -12" fill="none" stroke="#b9a48f" '
            'stroke-width="2.2" stroke-linecap="round"/>' +
            cat_head(-38, 10, 26, "#e9c48f", eyes="#b07a3a", ear="#e2a07a") +
            '<circle cx="-50" cy="-6" r="5" fill="#b9874f"/><circle cx="-24" cy="-4" r="4" fill="#b9874f"/>'
            '<ellipse cx="-52" cy="30" rx="10" ry="6" fill="#e9c48f" stroke="#5b3a29" stroke-width="2"/>'
            '<ellipse cx="-24" cy="30" rx="10" ry="6" fill="#e9c48f" stroke="#5b3a29" stroke-width="2"/>')


def cookie_towel():
    """Stage 8: a tea towel on a hook, printed all over with cookies."""
    cookies = "".join(f'<circle cx="{x}" cy="{y}" r="8" fill="#d8a266" stroke="#8a5a36" stroke-width="1.5"/>'
                      f'<circle cx="{x - 2}" cy="{y - 2}" r="1.6" fill="#5b3a29"/><circle cx="{x + 3}" cy="{y + 2}" r="1.6" fill="#5b3a29"/>'
                      for x, y in ((-24, -54), (10, -46), (-10, -22), (24, -14), (-26, 6), (6, 16), (-12, 42), (22, 44)))
    return ('<rect x="-36" y="-76" width="80" height="156" fill="#000" opacity="0.12"/>'
            '<path d="M-40 -80 H40 V76 Q0 84 -40 76 Z" fill="#fbf3e4" stroke="#5b3a29" stroke-width="3"/>'
            '<path d="M-40 -66 H40 M-40 62 H40" stroke="#c85a4a" stroke-width="6"/>' + cookies +
            '<path d="M-8 -80 Q0 -104 8 -80" fill="none" stroke="#5b3a29" stroke-width="3"/>'
            '<path d="M0 -98 q0 -10 10 -10" fill="none" stroke="#8a6a4a" stroke-width="5" stroke-linecap="round"/>'
            '<circle cx="0" cy="-96" r="4" fill="#8a6a4a" stroke="#5b3a29" stroke-width="2"/>')


def ginger_purring():
    """Stage 10: Ginger stretched out on a cushion, purring so loud the picture shows it."""
    waves = "".join(f'<path d="M{x} -40 q{s * 10} 16 0 32" fill="none" stroke="#e2882b" stroke-width="3" stroke-linecap="round" '
                    f'transform="translate({0} {0})"/>' for x, s in ((-50, -1), (-58, -1), (52, 1), (60, 1)))
    return ('<rect x="-80" y="20" width="160" height="44" fill="#f5c9a8"/>'
            '<ellipse cx="0" cy="36" rx="62" ry="13" fill="#88c25a" stroke="#5b3a29" stroke-width="2.5"/>'
            '<path d="M28 26 Q54 30 56 8" fill="none" stroke="#5b3a29" stroke-width="13" stroke-linecap="round"/>'
            '<path d="M28 26 Q54 30 56 8" fill="none" stroke="#ef9548" stroke-width="8" stroke-linecap="round"/>'
            '<ellipse cx="10" cy="18" rx="38" ry="18" fill="#ef9548" stroke="#5b3a29" stroke-width="2.5"/>'
            '<path d="M2 2 v12 M14 1 v12 M26 3 v11" stroke="#bf5f22" stroke-width="3.5" stroke-linecap="round"/>' +
            cat_head(-26, -2, 21, "#ef9548", shut=True, stripes="#bf5f22") + waves)


def utensil_rail():
    """Stage 10: the kitchen's rail of hooks: a ladle, a whisk, a copper pan and a spatula."""
    hooks = "".join(f'<path d="M{x} -44 v6 q0 6 -5 6" fill="none" stroke="#5b3a29" stroke-width="2.5"/>' for x in (-66, -22, 22, 66))
    return ('<rect x="-92" y="-54" width="184" height="10" rx="5" fill="#c9a24a" stroke="#5b3a29" stroke-width="2.5"/>' + hooks +
            # ladle
            '<path d="M-66 -36 V20" stroke="#5b3a29" stroke-width="8" stroke-linecap="round"/>'
            '<path d="M-66 -36 V20" stroke="#c9d0d6" stroke-width="4" stroke-linecap="round"/>'
            '<path d="M-82 20 Q-82 42 -66 42 Q-50 42 -50 20 Z" fill="#c9d0d6" stroke="#5b3a29" stroke-width="2.5"/>'
            # whisk
            '<path d="M-22 -36 V-6" stroke="#8a5a36" stroke-width="8" stroke-linecap="round"/>'
            '<path d="M-22 -6 Q-38 24 -22 40 Q-6 24 -22 -6 M-22 -6 Q-30 24 -22 40 Q-14 24 -22 -6" fill="none" stroke="#5b3a29" stroke-width="2"/>'
            # pan
            '<path d="M22 -36 V0" stroke="#5b3a29" stroke-width="9" stroke-linecap="round"/>'
            '<path d="M22 -36 V0" stroke="#8a5a36" stroke-width="5" stroke-linecap="round"/>'
            '<circle cx="22" cy="26" r="26" fill="#d9864a" stroke="#5b3a29" stroke-width="3"/>'
            '<circle cx="22" cy="26" r="18" fill="#c06a36"/><path d="M8 16 Q14 8 24 8" fill="none" stroke="#ffd0a0" stroke-width="3" '
            'stroke-linecap="round"/>'
            # spatula
            '<path d="M66 -36 V4" stroke="#5b3a29" stroke-width="8" stroke-linecap="round"/>'
            '<path d="M66 -36 V4" stroke="#b07a3a" stroke-width="4" stroke-linecap="round"/>'
            '<rect x="56" y="4" width="20" height="30" rx="4" fill="#e2b24a" stroke="#5b3a29" stroke-width="2.5"/>'
            '<path d="M62 10 v18 M70 10 v18" stroke="#b07a3a" stroke-width="2"/>')


def luna_moon():
    """Stage 11: Luna up on a roof under the crescent moon, wide awake."""
    return ('<rect x="-80" y="-60" width="160" height="120" fill="#3c4c88"/>'
            '<circle cx="36" cy="-24" r="36" fill="#f6e7a2" opacity="0.22"/>'
            '<path d="M32 -48 A24 24 0 1 0 54 -8 A19 19 0 1 1 32 -48 Z" fill="#f6e7a2"/>'
            '<path d="M-80 44 L-10 24 L80 44 V60 H-80 Z" fill="#8a5a5a" stroke="#5b3a29" stroke-width="2.5"/>'
            '<path d="M-70 48 L-10 32 L70 50" fill="none" stroke="#a87a6a" stroke-width="2"/>' +
            cat_sitting(-26, 34, 17, "#6a6e8c", "#4a4e69", eyes="#e6d25a", ear="#a8a8c8") +
            '<circle cx="-34" cy="-10" r="3" fill="#4a4e69"/><circle cx="-16" cy="12" r="3" fill="#4a4e69"/>')


def moon_pennant():
    """Stage 11: a felt pennant with a crescent moon, hung from a little rod with tassels."""
    return ('<path d="M-44 -80 L0 -104 L44 -80" fill="none" stroke="#5b3a29" stroke-width="2"/>' + pin(0, -104) +
            '<path d="M-36 -68 H44 L4 74 Z" fill="#000" opacity="0.12"/>'
            '<path d="M-40 -72 H40 L0 70 Z" fill="#2f3f6a" stroke="#5b3a29" stroke-width="3" stroke-linejoin="round"/>'
            '<path d="M-30 -64 H30" stroke="#6a9a4a" stroke-width="4"/>'
            '<path d="M2 -50 A20 20 0 1 0 18 -14 A16 16 0 1 1 2 -50 Z" fill="#f6e7a2" stroke="#5b3a29" stroke-width="2"/>'
            '<path d="M0 70 v14" stroke="#e6d25a" stroke-width="4" stroke-linecap="round"/>'
            '<circle cx="0" cy="88" r="5" fill="#e6d25a" stroke="#5b3a29" stroke-width="1.5"/>'
            '<rect x="-50" y="-80" width="100" height="10" rx="5" fill="#85603c" stroke="#5b3a29" stroke-width="2.5"/>'
            '<circle cx="-50" cy="-75" r="6" fill="#a8cc6a" stroke="#5b3a29" stroke-width="2"/>'
            '<circle cx="50" cy="-75" r="6" fill="#a8cc6a" stroke="#5b3a29" stroke-width="2"/>')


def three_cats():
    """Stage 12: the house's three cats, big, middle and small, side by side on a bench."""
    return ('<rect x="-70" y="-60" width="140" height="120" fill="#eaf1f7"/>'
            '<rect x="-70" y="34" width="140" height="30" fill="#c4b4d8"/>'
            '<path d="M-70 34 H70" stroke="#8a6a8a" stroke-width="2.5"/>' +
            cat_sitting(-36, 42, 17, "#9aa7b8", "#6f7d91", eyes="#f2b84b") +
            cat_sitting(8, 42, 13, "#ef9548", "#bf5f22", eyes="#5fb1c9", stripes="#bf5f22") +
            cat_sitting(40, 42, 9, "#fbf7f0", "#9a9aa5", eyes="#6fb7e6"))


def rice_ball():
    """Stage 12: a rice ball made to look like Maru, round and spotted, on a leaf."""
    return ('<rect x="-60" y="-44" width="120" height="88" fill="#fdeaa8"/>'
            '<path d="M-46 30 Q0 6 46 30 Q0 44 -46 30 Z" fill="#6fb35e" stroke="#5b3a29" stroke-width="2"/>'
            '<path d="M0 -30 Q34 -30 36 10 Q36 28 0 28 Q-36 28 -36 10 Q-34 -30 0 -30 Z" fill="#ffffff" stroke="#5b3a29" stroke-width="2.5"/>'
            '<path d="M-22 -20 L-26 -36 L-12 -26 Z M22 -20 L26 -36 L12 -26 Z" fill="#ffffff" stroke="#5b3a29" stroke-width="2" stroke-linejoin="round"/>'
            '<rect x="-16" y="10" width="32" height="18" fill="#2f3a2a"/>'
            '<path d="M-14 -4 q4 4 8 0 M6 -4 q4 4 8 0" fill="none" stroke="#5b3a29" stroke-width="2" stroke-linecap="round"/>'
            '<circle cx="14" cy="-16" r="5" fill="#9a9aa5"/><circle cx="-20" cy="0" r="4" fill="#9a9aa5"/>')


def framed(pos, w, h, wood, back, inner):
    return at(pos[0], pos[1], picture(w, h, wood, back, inner))


def _props():
    return {
        ("01", "A"): at(320, 700, sock_line(), 1.1) + at(335, 376, sock_basket(), 1.22),
        ("01", "B"): framed(FRAME_B, 136, 124, "#c98a55", "#fde3d6", mochi_on_lap()),
        ("02", "A"): framed(FRAME_A, 176, 140, "#88a86a", "#f4f0dc", tora_pounce()),
        ("02", "B"): at(B_WALL, 610, suncatcher()),
        ("03", "A"): framed(FRAME_A, 176, 140, "#d9a0b4", "#f6d5de", kuro_peeking()),
        ("03", "B"): at(B_WALL, 620, rosette()) + at(B_FLOOR[0], B_FLOOR[1], cat_cave("#8a6bd1", "#c9bcef")),
        ("05", "B"): framed(FRAME_B, 136, 124, "#e2b24a", "#fff4d6", hana_yarn()) +
                     at(B_FLOOR[0], B_FLOOR[1], yarn_basket()),
        ("06", "A"): framed(FRAME_A, 170, 150, "#7fb3ab", "#fbe1ec", pepper_party()),
        ("06", "B"): at(B_WALL, 600, balloons()),
        ("07", "A"): framed(FRAME_A, 176, 140, "#6fa0c0", "#dcecf6", kiki_window()),
        ("07", "B"): at(B_FLOOR[0], B_FLOOR[1], cat_bed("#58b5a8", "#fbf3e4", "#f7c948"), 1.15),
        ("08", "A"): framed(FRAME_A, 176, 140, "#b07e52", "#f9efd8", biscuit_cookies()),
        ("08", "B"): at(B_WALL, 590, cookie_towel()),
        ("10", "A"): framed(FRAME_A_LOW, 156, 124, "#d9986a", "#fff1e4", ginger_purring()) +
                     at(520, 740, utensil_rail()),
        ("11", "A"): framed(FRAME_A, 176, 140, "#8aa06a", "#3c4c88", luna_moon()),
        ("11", "B"): at(B_WALL, 662, moon_pennant(), 0.8),
        ("12", "B"): framed(FRAME_B, 136, 130, "#a898c8", "#eaf1f7", three_cats()) +
                     framed((112, 792), 136, 104, "#a898c8", "#fdeaa8", rice_ball()),
    }


def extras(key, side):
    """The SVG of the stage's props for one room (an empty list for the other stages)."""
    prop = _props().get((key, side))
    return [prop] if prop else []
