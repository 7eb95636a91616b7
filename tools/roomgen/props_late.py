"""Story decorations of stages 13 to 20 and the special stages, drawn for roomgen.py.

Each prop is a function (x, y, *args) -> SVG text, centred at svg (x, y) of a 640 x 1400 room
picture (svg y grows downwards; roomgen's dy() turns a design height into it). A stage's row in
roomgen's STAGES names a prop in one of its wall spots as ("picture", motif, frame colour) or
(prop name, args...); EXTRAS adds props outside the spots, where the tour shows nothing of the
room's furniture or the stage's puzzle at any screen shape (design y 160 to 1000 is seen on
every shape from 3:4 to 9:21).

The drawing keeps to the rooms' style: the outline colour, 4 pt outer and 2 to 2.5 pt inner
lines, a soft shadow down and to the right. Nothing here shows digits, arrows, keys, clocks or
the symbols of a stage's lock, so no decoration reads as a clue or as something to tap.
"""
import math

import roomgen

OUTLINE = "#5b3a29"


def _shadow(x, y, w, h, rx=6):
    return f'<rect x="{x + 4}" y="{y + 6}" width="{w}" height="{h}" rx="{rx}" fill="#000" opacity="0.12"/>'


def _floor_shadow(x, y, rx, ry=9):
    return f'<ellipse cx="{x}" cy="{y}" rx="{rx}" ry="{ry}" fill="#000" opacity="0.14"/>'


def _cat_head(x, y, s, coat, eyes="#5b3a29", closed=False, muzzle=None):
    """A cat's face in the rooms' style, centred at (x, y), s = 1 is 40 pt across."""
    o = f'stroke="{OUTLINE}" stroke-width="{2.5 / max(s, 0.6):.2f}"'
    out = [f'<g transform="translate({x} {y}) scale({s})">',
           f'<path d="M-18 -6 L-20 -26 L-6 -16 Z M18 -6 L20 -26 L6 -16 Z" fill="{coat}" {o} stroke-linejoin="round"/>',
           f'<ellipse cx="0" cy="0" rx="20" ry="17" fill="{coat}" {o}/>']
    if muzzle:
        out.append(f'<ellipse cx="0" cy="7" rx="9" ry="6" fill="{muzzle}"/>')
    if closed:
        out.append(f'<path d="M-11 -2 Q-7 2 -3 -2 M3 -2 Q7 2 11 -2" fill="none" stroke="#2f343a" stroke-width="2.2" stroke-linecap="round"/>')
    else:
        out.append(f'<circle cx="-7" cy="-2" r="3" fill="{eyes}"/><circle cx="7" cy="-2" r="3" fill="{eyes}"/>')
    out.append('<path d="M-2 4 L2 4 L0 6.5 Z" fill="#e8737f"/></g>')
    return "".join(out)


# --- a larger framed picture ---------------------------------------------------------------------
def picture(x, y, motif, colour, w=150, h=124):
    """A framed picture centred at (x, y), larger than roomgen's small frames; the motif is drawn
    in a 100 x 80 box round its own origin and scaled to the mount."""
    inner_w, inner_h = w - 28, h - 28
    return (f'<g transform="translate({x - w / 2} {y - h / 2})">' + _shadow(0, 0, w, h) +
            f'<rect x="0" y="0" width="{w}" height="{h}" rx="6" fill="{colour}" stroke="{OUTLINE}" stroke-width="4"/>'
            f'<rect x="6" y="6" width="{w - 12}" height="{h - 12}" rx="4" fill="none" stroke="{roomgen.mix(colour, "#ffffff", 0.35)}" stroke-width="2"/>'
            f'<svg x="14" y="14" width="{inner_w}" height="{inner_h}" viewBox="-50 -40 100 80" overflow="hidden">'
            f'<rect x="-50" y="-40" width="100" height="80" fill="#fbf3e4"/>'
            f'{MOTIFS[motif]()}</svg>'
            f'<rect x="14" y="14" width="{inner_w}" height="{inner_h}" rx="2" fill="none" stroke="{OUTLINE}" stroke-width="2.5"/></g>')


def oval_portrait(x, y, motif, colour, w=120, h=140):
    """An oval gilt frame, for a portrait."""
    rx, ry = w / 2, h / 2
    return (f'<g transform="translate({x} {y})">'
            f'<ellipse cx="4" cy="6" rx="{rx}" ry="{ry}" fill="#000" opacity="0.12"/>'
            f'<ellipse cx="0" cy="0" rx="{rx}" ry="{ry}" fill="{colour}" stroke="{OUTLINE}" stroke-width="4"/>'
            f'<ellipse cx="0" cy="0" rx="{rx - 6}" ry="{ry - 6}" fill="none" stroke="{roomgen.mix(colour, "#ffffff", 0.4)}" stroke-width="2"/>'
            f'<clipPath id="oval_{motif}"><ellipse cx="0" cy="0" rx="{rx - 13}" ry="{ry - 13}"/></clipPath>'
            f'<g clip-path="url(#oval_{motif})"><rect x="{-rx}" y="{-ry}" width="{w}" height="{h}" fill="#fbf3e4"/>'
            f'<g transform="scale({(w - 26) / 100:.3f})">{MOTIFS[motif]()}</g></g>'
            f'<ellipse cx="0" cy="0" rx="{rx - 13}" ry="{ry - 13}" fill="none" stroke="{OUTLINE}" stroke-width="2.5"/></g>')


# --- motifs (drawn in a 100 x 80 box round the origin) ---------------------------------------------
def mo_toolboard():
    """Stage 13: the pegboard of a cat who fixes things: hammer, wrench, pliers, saw."""
    holes = "".join(f'<circle cx="{x}" cy="{y}" r="1.6" fill="#b0905a"/>' for x in range(-44, 50, 11) for y in range(-34, 40, 11))
    return ('<rect x="-50" y="-40" width="100" height="80" fill="#e4c48e"/>' + holes +
            # hammer
            '<rect x="-38" y="-18" width="6" height="44" rx="2" fill="#c98a55" stroke="#5b3a29" stroke-width="2"/>'
            '<path d="M-46 -26 H-22 V-16 H-46 Z" fill="#8a939e" stroke="#5b3a29" stroke-width="2"/>'
            # wrench
            '<path d="M-12 28 L-12 -16" stroke="#5b3a29" stroke-width="8" stroke-linecap="round"/>'
            '<path d="M-12 28 L-12 -16" stroke="#b8c0c8" stroke-width="4" stroke-linecap="round"/>'
            '<path d="M-20 -22 A9 9 0 1 1 -4 -22 L-8 -16 H-16 Z" fill="#b8c0c8" stroke="#5b3a29" stroke-width="2"/>'
            '<rect x="-15" y="-32" width="6" height="9" fill="#e4c48e"/>'
            # pliers
            '<path d="M8 28 L14 -4 L18 -26 M22 28 L16 -4 L12 -26" fill="none" stroke="#5b3a29" stroke-width="2.5"/>'
            '<path d="M8 28 L13 4 M22 28 L17 4" stroke="#e85d5d" stroke-width="5" stroke-linecap="round"/>'
            '<circle cx="15" cy="-4" r="2.5" fill="#8a939e" stroke="#5b3a29" stroke-width="1.5"/>'
            # saw
            '<path d="M30 -28 L44 -28 L44 30 L34 30 Z" fill="#d8dde2" stroke="#5b3a29" stroke-width="2"/>'
            '<path d="M34 30' + "".join(f' L{30 + (i % 2) * -3} {30 - i * 4}' for i in range(1, 15)) + '" fill="none" stroke="#5b3a29" stroke-width="1.5"/>'
            '<rect x="36" y="-36" width="10" height="12" rx="3" fill="#c98a55" stroke="#5b3a29" stroke-width="2"/>')


def mo_boxcat():
    """Stage 13: Coco, a brown tabby, peeking out of a cardboard box."""
    return ('<rect x="-50" y="-40" width="100" height="80" fill="#f6e2b8"/>'
            '<rect x="-50" y="26" width="100" height="14" fill="#d9c39a"/>' +
            _cat_head(0, -6, 1.15, "#7b5540", "#9bc34a") +
            '<path d="M-14 -14 l4 -2 M-14 -9 l5 -1 M14 -14 l-4 -2 M14 -9 l-5 -1" stroke="#5a3a2a" stroke-width="1.8"/>'
            '<path d="M-30 4 H30 V34 H-30 Z" fill="#c9925a" stroke="#5b3a29" stroke-width="2.5"/>'
            '<path d="M-30 4 L-42 -6 L-22 -6 Z M30 4 L42 -6 L22 -6 Z" fill="#dca86c" stroke="#5b3a29" stroke-width="2.5" stroke-linejoin="round"/>'
            '<path d="M-30 4 H30" stroke="#5b3a29" stroke-width="2.5"/>'
            '<path d="M-8 12 H8 M0 12 V28" stroke="#a8743e" stroke-width="3"/>'
            '<path d="M-24 4 q4 -6 8 0 M16 4 q4 -6 8 0" fill="#7b5540" stroke="#5b3a29" stroke-width="2"/>')


def mo_yukiball():
    """Stage 14: Yuki, a white cat, stretching after a rolling beach ball."""
    segs = ("#e85d5d", "#f7c948", "#3f8fd8", "#ffffff", "#5cbf7a", "#fbf3e4")
    ball = "".join(
        f'<path d="M26 8 L{26 + 14 * math.cos(a):.1f} {8 + 14 * math.sin(a):.1f} '
        f'A14 14 0 0 1 {26 + 14 * math.cos(a + math.pi / 3):.1f} {8 + 14 * math.sin(a + math.pi / 3):.1f} Z" fill="{c}"/>'
        for a, c in zip((i * math.pi / 3 for i in range(6)), segs))
    return ('<rect x="-50" y="-40" width="100" height="80" fill="#cfe8f6"/>'
            '<rect x="-50" y="22" width="100" height="18" fill="#d4b48c"/>'
            '<path d="M-20 24 Q-24 -2 -6 -4 L4 -4 Q12 4 18 20" fill="none" stroke="#5b3a29" stroke-width="2"/>'
            '<path d="M-42 22 Q-44 8 -30 6 L-4 2 Q8 0 14 14 L16 22 Z" fill="#ffffff" stroke="#5b3a29" stroke-width="2.5"/>'
            '<path d="M-42 10 Q-52 0 -46 -12" fill="none" stroke="#5b3a29" stroke-width="5" stroke-linecap="round"/>'
            '<path d="M-42 10 Q-52 0 -46 -12" fill="none" stroke="#ffffff" stroke-width="2.5" stroke-linecap="round"/>' +
            _cat_head(2, -4, 0.8, "#ffffff", "#5aa9e6") +
            f'<g>{ball}</g><circle cx="26" cy="8" r="14" fill="none" stroke="#5b3a29" stroke-width="2.5"/>'
            '<path d="M4 26 h-10 M0 31 h-14" stroke="#8a6a4a" stroke-width="2" stroke-linecap="round" opacity="0.6"/>')


def mo_sushidream():
    """Stage 15: Sushi, an orange tuxedo cat, curled up asleep and dreaming of a tuna."""
    return ('<rect x="-50" y="-40" width="100" height="80" fill="#e2effa"/>'
            '<circle cx="2" cy="-4" r="3" fill="#ffffff" stroke="#5b3a29" stroke-width="1.5"/>'
            '<circle cx="10" cy="-14" r="5" fill="#ffffff" stroke="#5b3a29" stroke-width="1.5"/>'
            '<path d="M6 -28 Q8 -40 26 -38 Q46 -40 46 -26 Q48 -12 28 -14 Q12 -10 6 -28 Z" fill="#ffffff" stroke="#5b3a29" stroke-width="2"/>'
            '<path d="M12 -26 Q22 -34 34 -26 Q22 -18 12 -26 Z M33 -26 L41 -31 L41 -21 Z" fill="#5b7fb0" stroke="#5b3a29" stroke-width="1.5"/>'
            '<path d="M14 -26 Q22 -23 32 -26" fill="none" stroke="#c8d4e8" stroke-width="1.5"/>'
            '<ellipse cx="-10" cy="22" rx="34" ry="16" fill="#f0a05a" stroke="#5b3a29" stroke-width="2.5"/>'
            '<path d="M-40 26 Q-10 44 22 28" fill="none" stroke="#f0a05a" stroke-width="7" stroke-linecap="round"/>'
            '<ellipse cx="-12" cy="28" rx="14" ry="6" fill="#fbf7f0"/>' +
            _cat_head(-26, 10, 0.7, "#f0a05a", closed=True, muzzle="#fbf7f0"))


def mo_nigiri():
    """Stage 15: three pieces of sushi on a wooden board: what Sushi dreams of."""
    out = ['<rect x="-50" y="-40" width="100" height="80" fill="#fbe6d4"/>',
           '<path d="M-44 20 H44 V28 H-44 Z" fill="#c98a55" stroke="#5b3a29" stroke-width="2.5"/>',
           '<rect x="-36" y="28" width="10" height="8" fill="#a8743e" stroke="#5b3a29" stroke-width="2"/>'
           '<rect x="26" y="28" width="10" height="8" fill="#a8743e" stroke="#5b3a29" stroke-width="2"/>']
    for cx, top in ((-26, "#e8605a"), (0, "#f49a70"), (26, "#e8605a")):
        out.append(f'<ellipse cx="{cx}" cy="12" rx="11" ry="8" fill="#ffffff" stroke="#5b3a29" stroke-width="2"/>'
                   f'<path d="M{cx - 14} 8 Q{cx} -8 {cx + 14} 6 Q{cx} 10 {cx - 14} 8 Z" fill="{top}" stroke="#5b3a29" stroke-width="2"/>'
                   f'<path d="M{cx - 6} 3 l5 -4 M{cx + 2} 4 l5 -4" stroke="#fbd0c0" stroke-width="1.5"/>')
    out.append('<path d="M-30 -22 L30 -30" stroke="#8a5a36" stroke-width="3" stroke-linecap="round"/>'
               '<path d="M-30 -16 L30 -24" stroke="#8a5a36" stroke-width="3" stroke-linecap="round"/>')
    return "".join(out)


def mo_oscar():
    """Stage 16: Oscar, a grey tuxedo gentleman, in top hat and bow tie."""
    return ('<rect x="-50" y="-60" width="100" height="120" fill="#e8dcc4"/>'
            '<path d="M-34 60 Q-34 20 0 18 Q34 20 34 60 Z" fill="#8f949c" stroke="#5b3a29" stroke-width="2.5"/>'
            '<path d="M-10 20 L0 60 L10 20 Z" fill="#fbf7f0"/>'
            '<path d="M-12 22 L0 27 L-12 32 Z M12 22 L0 27 L12 32 Z" fill="#d65a5a" stroke="#5b3a29" stroke-width="1.8"/>'
            '<circle cx="0" cy="27" r="2.5" fill="#d65a5a" stroke="#5b3a29" stroke-width="1.5"/>' +
            _cat_head(0, 2, 1.1, "#8f949c", "#e9b949", muzzle="#fbf7f0") +
            '<circle cx="8" cy="0" r="6" fill="none" stroke="#c9a24a" stroke-width="1.8"/>'
            '<path d="M14 2 Q18 12 14 20" fill="none" stroke="#c9a24a" stroke-width="1"/>'
            '<rect x="-16" y="-44" width="32" height="26" rx="2" fill="#2f2c34" stroke="#5b3a29" stroke-width="2.5"/>'
            '<rect x="-16" y="-26" width="32" height="5" fill="#d65a5a"/>'
            '<ellipse cx="0" cy="-18" rx="26" ry="5" fill="#2f2c34" stroke="#5b3a29" stroke-width="2.5"/>')


def mo_crest():
    """Stage 16: the house's coat of arms: a shield with a paw and two crowns."""
    paw = ('<ellipse cx="0" cy="6" rx="10" ry="8" fill="#f7c948"/><circle cx="-10" cy="-6" r="4" fill="#f7c948"/>'
           '<circle cx="-3.5" cy="-11" r="4" fill="#f7c948"/><circle cx="3.5" cy="-11" r="4" fill="#f7c948"/>'
           '<circle cx="10" cy="-6" r="4" fill="#f7c948"/>')
    return ('<rect x="-50" y="-40" width="100" height="80" fill="#efe4d4"/>'
            '<path d="M-38 -20 Q-44 0 -30 10 M38 -20 Q44 0 30 10" fill="none" stroke="#6f9a5a" stroke-width="5" stroke-linecap="round"/>'
            '<path d="M-26 -32 H26 V4 Q26 26 0 36 Q-26 26 -26 4 Z" fill="#8a3a4a" stroke="#5b3a29" stroke-width="2.5"/>'
            '<path d="M0 -32 V36 M-26 -6 H26" stroke="#b8945a" stroke-width="2" opacity="0.7"/>'
            f'<g transform="translate(0 2)">{paw}</g>')


def mo_cavemap():
    """Stage 17: a hand-drawn map of the way from the hills to the cave where the rocks come from."""
    return ('<rect x="-50" y="-40" width="100" height="80" fill="#f1e2c0"/>'
            '<path d="M-44 -34 L44 -34 L40 34 L-46 36 Z" fill="#f6ead0" stroke="#b09a74" stroke-width="1.5"/>'
            '<path d="M-40 -6 L-30 -24 L-20 -6 Z M-26 -6 L-14 -28 L-2 -6 Z" fill="#b0a090" stroke="#5b3a29" stroke-width="2"/>'
            '<path d="M16 30 Q14 4 30 2 Q44 4 42 30 Z" fill="#9a8f84" stroke="#5b3a29" stroke-width="2"/>'
            '<path d="M24 30 Q24 16 30 16 Q36 16 36 30 Z" fill="#3d3a44"/>'
            '<path d="M-38 28 Q-20 10 -8 20 Q6 30 12 14 Q18 4 24 22" fill="none" stroke="#c85a4a" stroke-width="2.5" stroke-dasharray="5 4"/>'
            '<circle cx="-38" cy="28" r="3.5" fill="#c85a4a"/>'
            '<circle cx="-2" cy="6" r="3" fill="#8a7e72" stroke="#5b3a29" stroke-width="1.2"/>'
            '<circle cx="6" cy="2" r="2.2" fill="#8a7e72" stroke="#5b3a29" stroke-width="1.2"/>'
            '<path d="M34 -28 l0 12 M28 -22 l12 0" stroke="#5b3a29" stroke-width="2"/>'
            '<path d="M34 -30 l-3 5 h6 Z" fill="#5b3a29"/>')


def mo_monster():
    """Stage 17: the door monster after its meal, round and pleased."""
    teeth = "".join(f'<path d="M{x} 6 l4 7 l4 -7 Z" fill="#ffffff" stroke="#5b3a29" stroke-width="1.2"/>' for x in range(-16, 16, 8))
    return ('<rect x="-50" y="-40" width="100" height="80" fill="#e8e0f0"/>'
            '<path d="M-30 40 V-8 Q-30 -34 0 -34 Q30 -34 30 -8 V40 Z" fill="#7a4fb8" stroke="#5b3a29" stroke-width="2.5"/>'
            '<path d="M-22 -26 L-28 -40 L-14 -31 Z M22 -26 L28 -40 L14 -31 Z" fill="#5e3a96" stroke="#5b3a29" stroke-width="2"/>'
            '<path d="M-16 -14 Q-11 -19 -6 -14 M6 -14 Q11 -19 16 -14" fill="none" stroke="#2f2c34" stroke-width="2.5" stroke-linecap="round"/>'
            '<path d="M-18 6 Q0 24 18 6 Z" fill="#3d2a52" stroke="#5b3a29" stroke-width="2"/>' + teeth +
            '<ellipse cx="-20" cy="-2" rx="5" ry="3" fill="#f08fb0" opacity="0.7"/><ellipse cx="20" cy="-2" rx="5" ry="3" fill="#f08fb0" opacity="0.7"/>'
            '<path d="M36 -22 q4 -4 8 0 q-4 4 -8 0 Z M-44 -18 q4 -4 8 0 q-4 4 -8 0 Z" fill="#e8737f"/>')


def mo_pudding():
    """Stage 18: a caramel custard pudding with a cherry, wobbling on its plate."""
    return ('<rect x="-50" y="-40" width="100" height="80" fill="#fbe6ee"/>'
            '<ellipse cx="0" cy="28" rx="40" ry="9" fill="#ffffff" stroke="#5b3a29" stroke-width="2.5"/>'
            '<path d="M-26 26 L-18 -10 Q0 -16 18 -10 L26 26 Q0 32 -26 26 Z" fill="#f6d27a" stroke="#5b3a29" stroke-width="2.5"/>'
            '<path d="M-18 -10 Q0 -16 18 -10 L20 -2 Q10 4 6 -2 Q0 6 -6 -2 Q-12 4 -20 -2 Z" fill="#a8642a" stroke="#5b3a29" stroke-width="2"/>'
            '<path d="M-14 2 Q-16 14 -18 22" fill="none" stroke="#fff3c8" stroke-width="3" stroke-linecap="round"/>'
            '<circle cx="2" cy="-20" r="6" fill="#e84a5a" stroke="#5b3a29" stroke-width="2"/>'
            '<path d="M2 -26 Q6 -34 12 -34" fill="none" stroke="#5c9a4a" stroke-width="2"/>'
            '<path d="M-34 6 q-4 4 0 8 M34 6 q4 4 0 8" fill="none" stroke="#c8a0b0" stroke-width="2" stroke-linecap="round"/>')


def mo_puddingcat():
    """Stage 18: Pudding, a yellow tabby loaf, eyeing a spoon."""
    return ('<rect x="-50" y="-40" width="100" height="80" fill="#f4eacc"/>'
            '<rect x="-50" y="24" width="100" height="16" fill="#c8b4e0"/>'
            '<path d="M-34 30 Q-36 0 -10 -2 L14 -2 Q36 0 34 30 Z" fill="#f2d27c" stroke="#5b3a29" stroke-width="2.5"/>'
            '<path d="M-20 6 v10 M-8 4 v12 M4 4 v12 M16 6 v10" stroke="#d5a443" stroke-width="3" stroke-linecap="round"/>' +
            _cat_head(-12, -10, 0.9, "#f2d27c", "#7aa84f") +
            '<path d="M28 -30 Q36 -22 30 -14 L22 14" fill="none" stroke="#b8c0c8" stroke-width="3" stroke-linecap="round"/>'
            '<ellipse cx="31" cy="-24" rx="6" ry="9" fill="#d8dde2" stroke="#5b3a29" stroke-width="2"/>')


def mo_fireworks():
    """Stage 19: the night the fuse was lit: fireworks over the roofs."""
    out = ['<rect x="-50" y="-40" width="100" height="80" fill="#232a5a"/>']
    for cx, cy, r, c in ((-22, -16, 16, "#f7c948"), (18, -20, 13, "#f08fb0"), (4, 4, 10, "#9ad0ec")):
        out.append("".join(f'<line x1="{cx + r * 0.3 * math.cos(a):.1f}" y1="{cy + r * 0.3 * math.sin(a):.1f}" '
                           f'x2="{cx + r * math.cos(a):.1f}" y2="{cy + r * math.sin(a):.1f}" '
                           f'stroke="{c}" stroke-width="2.5" stroke-linecap="round"/>'
                           for a in (i * math.pi / 6 for i in range(12))))
        out.append(f'<circle cx="{cx}" cy="{cy}" r="2.5" fill="{c}"/>')
    out.append('<path d="M-50 40 V22 L-40 14 L-30 22 V18 H-14 V26 L0 16 L14 26 V20 H30 L40 12 L50 20 V40 Z" fill="#141833"/>')
    out.append('<rect x="-36" y="26" width="4" height="4" fill="#ffe08a"/><rect x="20" y="28" width="4" height="4" fill="#ffe08a"/>')
    return "".join(out)


def mo_shadow():
    """Stage 19: Shadow, the black cat who follows you from room to room, and his paw prints."""
    def paw(x, y, rot):
        return (f'<g transform="translate({x} {y}) rotate({rot}) scale(0.55)" fill="#8a8f9c">'
                '<ellipse cx="0" cy="3" rx="7" ry="6"/><circle cx="-7" cy="-5" r="3"/><circle cx="-2.5" cy="-9" r="3"/>'
                '<circle cx="2.5" cy="-9" r="3"/><circle cx="7" cy="-5" r="3"/></g>')
    return ('<rect x="-50" y="-40" width="100" height="80" fill="#dfe7ea"/>' +
            "".join(paw(x, y, r) for x, y, r in ((-42, 30, 70), (-32, 22, 60), (-22, 30, 70), (-12, 22, 60))) +
            '<path d="M2 34 Q0 4 18 2 L30 2 Q46 6 44 34 Z" fill="#2a2830" stroke="#5b3a29" stroke-width="2.5"/>'
            '<path d="M44 30 Q54 16 46 4" fill="none" stroke="#2a2830" stroke-width="6" stroke-linecap="round"/>' +
            _cat_head(16, -12, 1.0, "#2a2830", "#8fd16a"))


def mo_manekineko():
    """Stage 20: Tama, the lucky calico, as the house's beckoning cat with a gold coin."""
    return ('<rect x="-50" y="-40" width="100" height="80" fill="#fce8d5"/>'
            '<path d="M-22 38 Q-26 4 0 2 Q26 4 22 38 Z" fill="#fbf4ea" stroke="#5b3a29" stroke-width="2.5"/>'
            '<path d="M-22 28 Q-14 18 -10 28 Q-16 36 -22 28 Z" fill="#e0893e"/>'
            '<path d="M18 -4 Q26 -22 20 -34" fill="none" stroke="#5b3a29" stroke-width="10" stroke-linecap="round"/>'
            '<path d="M18 -4 Q26 -22 20 -34" fill="none" stroke="#fbf4ea" stroke-width="6" stroke-linecap="round"/>'
            '<ellipse cx="-8" cy="24" rx="13" ry="8" fill="#f7c948" stroke="#5b3a29" stroke-width="2"/>'
            '<ellipse cx="-8" cy="24" rx="7" ry="3.5" fill="none" stroke="#c9a24a" stroke-width="1.5"/>' +
            _cat_head(0, -12, 1.0, "#fbf4ea", "#4fa3c9") +
            '<path d="M-14 -24 Q-10 -20 -6 -26 L-14 -30 Z" fill="#e0893e"/><path d="M8 -26 Q14 -22 16 -16 L18 -26 Z" fill="#37343d"/>'
            '<path d="M-14 6 Q0 12 14 6" fill="none" stroke="#e85d5d" stroke-width="4"/>'
            '<circle cx="0" cy="11" r="3.5" fill="#f7c948" stroke="#5b3a29" stroke-width="1.5"/>')


def mo_tamamoon():
    """Stage 20: Tama asleep on the sill under a crescent moon: the house late at night."""
    return ('<rect x="-50" y="-40" width="100" height="80" fill="#2d3566"/>'
            '<path d="M10 -30 A16 16 0 1 0 24 -6 A12 12 0 1 1 10 -30 Z" fill="#f6e7a2"/>' +
            roomgen.star(-30, -24, 4, "#fff6c8") + roomgen.star(-6, -30, 3, "#fff6c8") + roomgen.star(38, 8, 3, "#fff6c8") +
            '<rect x="-50" y="26" width="100" height="14" fill="#8a6a4a"/>'
            '<ellipse cx="-4" cy="18" rx="30" ry="11" fill="#fbf4ea" stroke="#5b3a29" stroke-width="2.5"/>'
            '<path d="M-14 10 Q-4 4 6 12 Q-4 18 -14 10 Z" fill="#e0893e"/><path d="M12 12 Q20 8 24 16 L16 20 Z" fill="#37343d"/>' +
            _cat_head(-26, 10, 0.65, "#fbf4ea", closed=True))


def mo_sunmoon_cocoa():
    """Special stage 3: Cocoa asleep on a cloud between the day and the night sky."""
    return ('<path d="M-50 -40 H50 V40 Z" fill="#3a3a78"/><path d="M-50 -40 L50 40 H-50 Z" fill="#a8d8f4"/>'
            '<circle cx="-30" cy="-6" r="10" fill="#f7c948" stroke="#e69a2e" stroke-width="2"/>' +
            "".join(f'<line x1="{-30 + 14 * math.cos(a):.1f}" y1="{-6 + 14 * math.sin(a):.1f}" x2="{-30 + 19 * math.cos(a):.1f}" '
                    f'y2="{-6 + 19 * math.sin(a):.1f}" stroke="#e69a2e" stroke-width="2.5" stroke-linecap="round"/>'
                    for a in (i * math.pi / 4 for i in range(8))) +
            '<path d="M28 -30 A12 12 0 1 0 40 -12 A9 9 0 1 1 28 -30 Z" fill="#f6e7a2"/>' +
            roomgen.star(10, -30, 3, "#fff6c8") + roomgen.star(42, 6, 3, "#fff6c8") +
            '<path d="M-34 32 Q-40 18 -26 16 Q-22 4 -8 8 Q2 -2 14 8 Q30 6 30 20 Q40 24 32 32 Z" fill="#ffffff" stroke="#5b3a29" stroke-width="2.5"/>'
            '<ellipse cx="0" cy="16" rx="18" ry="8" fill="#5f3f30" stroke="#5b3a29" stroke-width="2"/>'
            '<ellipse cx="-2" cy="20" rx="8" ry="3" fill="#e9d8c4"/>' +
            _cat_head(-16, 12, 0.5, "#5f3f30", closed=True, muzzle="#e9d8c4"))


def mo_crown():
    """Special stage 5: the treasury's crown on a velvet cushion."""
    return ('<rect x="-50" y="-40" width="100" height="80" fill="#e4efe0"/>'
            '<path d="M-38 28 Q-40 12 -20 12 H20 Q40 12 38 28 Q0 36 -38 28 Z" fill="#2f5a3a" stroke="#5b3a29" stroke-width="2.5"/>'
            '<circle cx="-36" cy="30" r="4" fill="#e2c36a" stroke="#5b3a29" stroke-width="1.5"/><circle cx="36" cy="30" r="4" fill="#e2c36a" stroke="#5b3a29" stroke-width="1.5"/>'
            '<path d="M-24 12 L-26 -20 L-12 -6 L0 -28 L12 -6 L26 -20 L24 12 Z" fill="#f7c948" stroke="#5b3a29" stroke-width="2.5" stroke-linejoin="round"/>'
            '<rect x="-24" y="4" width="48" height="8" fill="#e2b24a" stroke="#5b3a29" stroke-width="2"/>'
            '<circle cx="0" cy="-4" r="4" fill="#e85d5d" stroke="#5b3a29" stroke-width="1.5"/>'
            '<circle cx="-14" cy="0" r="3" fill="#3f8fd8"/><circle cx="14" cy="0" r="3" fill="#3f8fd8"/>'
            '<circle cx="0" cy="-30" r="3" fill="#f7c948" stroke="#5b3a29" stroke-width="1.5"/>')


def mo_comet():
    """Special stage 5: Comet, a spotted cat, zooming past with a starry tail."""
    return ('<rect x="-50" y="-40" width="100" height="80" fill="#1f2a52"/>' +
            "".join(f'<path d="M{-46 + i * 6} {10 + i * 4} Q{-10} {6 + i * 3} {14} {0 + i * 2}" fill="none" stroke="{c}" '
                    f'stroke-width="4" stroke-linecap="round" opacity="0.85"/>'
                    for i, c in enumerate(("#f7c948", "#f49a70", "#9ad0ec"))) +
            roomgen.star(-38, -24, 4, "#fff6c8") + roomgen.star(-8, -30, 3, "#fff6c8") + roomgen.star(40, 26, 3, "#fff6c8") +
            '<g transform="translate(-8 4)">'
            '<path d="M6 10 Q8 -6 24 -6 L34 -6 Q44 -2 44 10 Z" fill="#c8653a" stroke="#5b3a29" stroke-width="2.5"/>'
            '<circle cx="20" cy="2" r="3" fill="#7a3a1a"/><circle cx="30" cy="4" r="2.5" fill="#7a3a1a"/>' +
            _cat_head(38, -14, 0.75, "#c8653a", "#72c06b") + '</g>')


def mo_sakura():
    """Special stage 4: a cherry branch in bloom, for Sakura."""
    out = ['<rect x="-50" y="-40" width="100" height="80" fill="#fdf0f2"/>',
           '<path d="M-46 34 Q-20 10 0 4 Q20 -4 44 -30 M-8 8 Q-10 -14 -24 -28 M14 -6 Q24 4 40 6" fill="none" stroke="#6a4a3a" stroke-width="4" stroke-linecap="round"/>']
    for x, y, r in ((-24, -28, 7), (-14, -12, 6), (0, 4, 7), (20, -8, 6), (40, 6, 6), (32, -22, 7), (44, -32, 5), (-30, 20, 6), (6, -18, 5)):
        out.append("".join(f'<circle cx="{x + r * 0.8 * math.cos(a):.1f}" cy="{y + r * 0.8 * math.sin(a):.1f}" r="{r * 0.62:.1f}" fill="#f8c6d2" stroke="#c98f9b" stroke-width="1"/>'
                           for a in (i * 2 * math.pi / 5 - math.pi / 2 for i in range(5))))
        out.append(f'<circle cx="{x}" cy="{y}" r="{r * 0.3:.1f}" fill="#f08fb0"/>')
    return "".join(out)


MOTIFS = {
    "toolboard": mo_toolboard, "boxcat": mo_boxcat, "yukiball": mo_yukiball, "sushidream": mo_sushidream,
    "nigiri": mo_nigiri, "oscar": mo_oscar, "crest": mo_crest, "cavemap": mo_cavemap, "monster": mo_monster,
    "pudding": mo_pudding, "puddingcat": mo_puddingcat, "fireworks19": mo_fireworks, "shadow": mo_shadow,
    "manekineko": mo_manekineko, "tamamoon": mo_tamamoon, "cocoa": mo_sunmoon_cocoa, "crown": mo_crown,
    "comet": mo_comet, "sakura": mo_sakura,
}


# --- wall hangings and floor things --------------------------------------------------------------
def windchime(x, y, glass="#bfe3f2", strip="#e8737f"):
    """Stage 14: a glass wind bell with a paper strip, ringing in the breeze of the open window."""
    return (f'<g transform="translate({x} {y - 20}) scale(1.6)">'
            f'<path d="M0 -20 V0" stroke="{OUTLINE}" stroke-width="2"/>'
            f'<circle cx="0" cy="-22" r="3" fill="none" stroke="{OUTLINE}" stroke-width="2"/>'
            f'<path d="M-22 26 Q-24 0 0 0 Q24 0 22 26 Z" fill="{glass}" stroke="{OUTLINE}" stroke-width="3" opacity="0.95"/>'
            f'<path d="M-14 22 Q-16 8 -4 4" fill="none" stroke="#ffffff" stroke-width="3" stroke-linecap="round" opacity="0.8"/>'
            f'<path d="M-10 14 q5 -5 10 0 q5 5 10 0" fill="none" stroke="#3f8fd8" stroke-width="2.5"/>'
            f'<path d="M0 26 V44" stroke="{OUTLINE}" stroke-width="1.5"/>'
            f'<path d="M0 44 L-2 80 L16 78 L12 42 Z" fill="{strip}" stroke="{OUTLINE}" stroke-width="2.5" transform="rotate(-8 0 44)"/>'
            f'<path d="M22 60 q8 -4 14 0 M26 70 q8 -4 14 0" fill="none" stroke="#8ab4d0" stroke-width="2" stroke-linecap="round"/>'
            f'</g>')


def pennant(x, y, colour, emblem):
    """A felt pennant on a stick, hanging from a nail, with an emblem."""
    em = {"ball": '<circle cx="-18" cy="0" r="11" fill="#ffffff" stroke="#5b3a29" stroke-width="2"/>'
                  '<path d="M-18 -11 A11 11 0 0 1 -7 0 L-18 0 Z" fill="#e85d5d"/><path d="M-18 0 L-7 0 A11 11 0 0 1 -18 11 Z" fill="#3f8fd8"/>'
                  '<path d="M-18 0 L-18 11 A11 11 0 0 1 -29 0 Z" fill="#f7c948"/>',
          "fish": '<path d="M-34 0 Q-22 -10 -8 0 Q-22 10 -34 0 Z M-9 0 L0 -7 L0 7 Z" fill="#fbf3e4" stroke="#5b3a29" stroke-width="2"/>'
                  '<circle cx="-28" cy="-2" r="1.8" fill="#5b3a29"/>'}[emblem]
    return (f'<g transform="translate({x} {y}) rotate(-14)">'
            f'<path d="M-44 -26 L-44 26 L46 2 Z" fill="#000" opacity="0.12" transform="translate(4 6)"/>'
            f'<path d="M-40 -22 Q-44 -40 -30 -44 M-40 -22 L-30 -44" stroke="{OUTLINE}" stroke-width="1.5" fill="none"/>'
            f'<path d="M-40 -22 L-40 22 L50 0 Z" fill="{colour}" stroke="{OUTLINE}" stroke-width="3" stroke-linejoin="round"/>'
            f'<path d="M-40 -22 L-40 22" stroke="{roomgen.mix(colour, "#ffffff", 0.6)}" stroke-width="7"/>'
            f'<rect x="-46" y="-28" width="6" height="56" rx="3" fill="#c98a55" stroke="{OUTLINE}" stroke-width="2"/>'
            f'<g transform="translate(14 0)">{em}</g></g>')


def scroll(x, y, motif, paper="#f6ead0", rod="#6a4a3a", w=116, h=150):
    """A hanging scroll with a picture on it."""
    inner_w = w - 20
    s = inner_w / 100
    return (f'<g transform="translate({x - w / 2} {y - h / 2})">'
            f'<path d="M{w / 2} -18 L14 2 M{w / 2} -18 L{w - 14} 2" stroke="{OUTLINE}" stroke-width="1.5"/>'
            f'<circle cx="{w / 2}" cy="-18" r="3" fill="{OUTLINE}"/>'
            + _shadow(0, 0, w, h, 2) +
            f'<rect x="0" y="0" width="{w}" height="{h}" fill="{paper}" stroke="{OUTLINE}" stroke-width="3"/>'
            f'<rect x="6" y="12" width="{w - 12}" height="{h - 26}" fill="{roomgen.mix(paper, "#c9a24a", 0.25)}"/>'
            f'<svg x="10" y="{h / 2 - 40 * s}" width="{inner_w}" height="{80 * s}" viewBox="-50 -40 100 80" overflow="hidden">'
            f'{MOTIFS[motif]()}</svg>'
            f'<rect x="-6" y="-4" width="{w + 12}" height="10" rx="4" fill="{rod}" stroke="{OUTLINE}" stroke-width="2.5"/>'
            f'<rect x="-6" y="{h - 6}" width="{w + 12}" height="12" rx="5" fill="{rod}" stroke="{OUTLINE}" stroke-width="2.5"/>'
            f'</g>')


def mo_tunaprint():
    """Stage 15: a fish print of a big tuna, the kind a sushi bar hangs on the wall."""
    return ('<rect x="-50" y="-40" width="100" height="80" fill="none"/>'
            '<path d="M-42 0 Q-20 -24 16 -10 L30 -22 L28 0 L30 22 L16 10 Q-20 24 -42 0 Z" fill="#3a4a6a" stroke="#2a3448" stroke-width="2"/>'
            '<path d="M-10 -16 L0 -26 L6 -14 M-10 16 L0 26 L6 14" fill="#3a4a6a" stroke="#2a3448" stroke-width="1.5"/>'
            '<path d="M-34 4 Q-6 10 20 2" fill="none" stroke="#8aa0c0" stroke-width="2"/>'
            '<circle cx="-32" cy="-3" r="3" fill="#f6ead0"/>'
            '<path d="M-26 -8 Q-22 0 -26 8" fill="none" stroke="#8aa0c0" stroke-width="1.5"/>'
            '<rect x="30" y="26" width="10" height="10" fill="#c8303a"/>')


MOTIFS["tunaprint"] = mo_tunaprint


def tophat(x, y):
    """Stage 16: Oscar's top hat and cane on a brass hook."""
    return (f'<g transform="translate({x} {y})">'
            f'<path d="M-10 -46 L26 64" stroke="#000" stroke-width="8" opacity="0.12" transform="translate(4 6)"/>'
            f'<path d="M-14 -48 L24 62" stroke="#3a2a22" stroke-width="7" stroke-linecap="round"/>'
            f'<path d="M-14 -48 Q-24 -52 -24 -40" fill="none" stroke="#3a2a22" stroke-width="7" stroke-linecap="round"/>'
            f'<circle cx="24" cy="62" r="4" fill="#c9a24a" stroke="{OUTLINE}" stroke-width="1.5"/>'
            f'<rect x="-6" y="-50" width="12" height="8" rx="3" fill="#c9a24a" stroke="{OUTLINE}" stroke-width="2"/>'
            f'<path d="M0 -42 Q2 -32 -2 -28" fill="none" stroke="#c9a24a" stroke-width="4" stroke-linecap="round"/>'
            f'<ellipse cx="4" cy="18" rx="46" ry="10" fill="#000" opacity="0.12"/>'
            f'<rect x="-26" y="-30" width="52" height="44" rx="4" fill="#2f2c34" stroke="{OUTLINE}" stroke-width="3"/>'
            f'<rect x="-26" y="0" width="52" height="9" fill="#8a3a4a"/>'
            f'<ellipse cx="0" cy="12" rx="42" ry="9" fill="#2f2c34" stroke="{OUTLINE}" stroke-width="3"/>'
            f'<path d="M-18 -24 V-4" stroke="#55525c" stroke-width="3" stroke-linecap="round"/>'
            f'</g>')


def pickaxe(x, y):
    """Stage 17: a miner's helmet with its lamp, and a pick, hung on the wall."""
    return (f'<g transform="translate({x} {y})">'
            f'<g transform="rotate(28)"><rect x="-4" y="-54" width="8" height="100" rx="3" fill="#c98a55" stroke="{OUTLINE}" stroke-width="2.5"/>'
            f'<path d="M-44 -44 Q0 -70 44 -44 Q0 -58 -44 -44 Z" fill="#8a939e" stroke="{OUTLINE}" stroke-width="2.5" stroke-linejoin="round"/></g>'
            f'<circle cx="0" cy="-40" r="3" fill="{OUTLINE}"/>'
            f'<ellipse cx="4" cy="40" rx="40" ry="8" fill="#000" opacity="0.12"/>'
            f'<path d="M-36 34 Q-36 -6 0 -6 Q36 -6 36 34 Z" fill="#f2b83a" stroke="{OUTLINE}" stroke-width="3"/>'
            f'<path d="M-44 34 H44 V42 H-44 Z" fill="#e2a02a" stroke="{OUTLINE}" stroke-width="3"/>'
            f'<path d="M0 -6 V34" stroke="#e2a02a" stroke-width="4"/>'
            f'<circle cx="0" cy="12" r="10" fill="#fff6c8" stroke="{OUTLINE}" stroke-width="2.5"/>'
            f'<circle cx="0" cy="12" r="5" fill="#ffe27a"/>'
            f'<path d="M-24 8 Q-22 -2 -12 -2" fill="none" stroke="#ffd87a" stroke-width="3" stroke-linecap="round"/>'
            f'</g>')


def lanterns(x, y, colours=("#e85d5d", "#f2a33a")):
    """Stage 19: two festival paper lanterns on a cord."""
    out = [f'<g transform="translate({x} {y})">',
           f'<path d="M-58 -52 Q0 -36 58 -52" fill="none" stroke="#3d3a44" stroke-width="2"/>']
    for i, (lx, c) in enumerate(((-28, colours[0]), (28, colours[1]))):
        top = -44 + (0 if i else 0)
        out.append(f'<circle cx="{lx}" cy="{top + 40}" r="40" fill="{c}" opacity="0.22"/>'
                   f'<path d="M{lx} {top} V{top + 8}" stroke="#3d3a44" stroke-width="2"/>'
                   f'<rect x="{lx - 12}" y="{top + 8}" width="24" height="7" rx="2" fill="#3d3a44"/>'
                   f'<ellipse cx="{lx}" cy="{top + 42}" rx="22" ry="28" fill="{c}" stroke="{OUTLINE}" stroke-width="3"/>' +
                   "".join(f'<path d="M{lx - 21 + abs(k) * 2} {top + 42 + k * 7} H{lx + 21 - abs(k) * 2}" stroke="{roomgen.mix(c, "#000000", 0.25)}" stroke-width="1.5"/>'
                           for k in (-3, -2, -1, 0, 1, 2, 3)) +
                   f'<rect x="{lx - 12}" y="{top + 68}" width="24" height="7" rx="2" fill="#3d3a44"/>'
                   f'<path d="M{lx - 4} {top + 75} V{top + 90} M{lx} {top + 75} V{top + 94} M{lx + 4} {top + 75} V{top + 90}" stroke="#f7c948" stroke-width="2"/>')
    out.append("</g>")
    return "".join(out)


def cardboard_box(x, y):
    """Stage 13: Coco's cardboard box on the floor, flaps open, a paw print stamped on it."""
    return (f'<g transform="translate({x} {y})">' + _floor_shadow(6, 40, 46) +
            f'<path d="M-36 -14 L-50 -30 L-8 -30 Z" fill="#e0ae72" stroke="{OUTLINE}" stroke-width="3" stroke-linejoin="round"/>'
            f'<path d="M-38 -14 H38 V40 H-38 Z" fill="#c9925a" stroke="{OUTLINE}" stroke-width="3.5"/>'
            f'<path d="M-38 -14 H38 L30 -4 H-30 Z" fill="#7a5236"/>'
            f'<path d="M38 -14 L52 -34 L16 -26 Z" fill="#dca86c" stroke="{OUTLINE}" stroke-width="3" stroke-linejoin="round"/>'
            f'<path d="M-14 -14 V40" stroke="#b07a44" stroke-width="3" opacity="0.6"/>'
            f'<g transform="translate(12 16)" fill="#8a5a36" opacity="0.75"><ellipse cx="0" cy="3" rx="7" ry="6"/>'
            f'<circle cx="-7" cy="-5" r="3"/><circle cx="-2.5" cy="-9" r="3"/><circle cx="2.5" cy="-9" r="3"/><circle cx="7" cy="-5" r="3"/></g>'
            f'</g>')


def rainboots(x, y):
    """Special stage 2: a pair of rain boots left by the wall on a stormy night."""
    def boot(bx, c, lean):
        return (f'<g transform="translate({bx} 0) rotate({lean})">'
                f'<path d="M-12 -50 H12 V18 Q30 20 30 34 H-14 Q-16 34 -14 24 Z" fill="{c}" stroke="{OUTLINE}" stroke-width="3" stroke-linejoin="round"/>'
                f'<path d="M-12 -50 H12 V-40 H-12 Z" fill="{roomgen.mix(c, "#ffffff", 0.35)}" stroke="{OUTLINE}" stroke-width="2.5"/>'
                f'<path d="M-14 30 H30" stroke="{roomgen.mix(c, "#000000", 0.3)}" stroke-width="4"/>'
                f'<path d="M-6 -32 V10" stroke="#ffffff" stroke-width="3" opacity="0.45" stroke-linecap="round"/></g>')
    return (f'<g transform="translate({x} {y})">' + _floor_shadow(10, 36, 52) +
            boot(-16, "#f2b83a", -4) + boot(22, "#f2b83a", 6) +
            f'<path d="M-40 40 q6 -4 12 0 M40 42 q6 -4 12 0" fill="none" stroke="#9ab0d0" stroke-width="2.5" stroke-linecap="round"/></g>')


def umbrella(x, y):
    """Special stage 2: an umbrella and a raincoat on a peg rail, still dripping."""
    return (f'<g transform="translate({x} {y})">'
            f'<rect x="-60" y="-50" width="120" height="12" rx="3" fill="#8a6a4a" stroke="{OUTLINE}" stroke-width="2.5"/>'
            f'<circle cx="-30" cy="-44" r="4" fill="#c9a24a" stroke="{OUTLINE}" stroke-width="1.5"/>'
            f'<circle cx="30" cy="-44" r="4" fill="#c9a24a" stroke="{OUTLINE}" stroke-width="1.5"/>'
            # raincoat
            f'<path d="M-30 -40 L-52 -20 L-56 48 H-4 L-8 -20 Z" fill="#f2b83a" stroke="{OUTLINE}" stroke-width="3" stroke-linejoin="round"/>'
            f'<path d="M-30 -40 Q-42 -30 -40 -18 Q-30 -26 -20 -18 Q-18 -30 -30 -40 Z" fill="#e2a02a" stroke="{OUTLINE}" stroke-width="2"/>'
            f'<path d="M-30 -18 V48" stroke="#c8882a" stroke-width="2"/>'
            f'<circle cx="-26" cy="0" r="2" fill="{OUTLINE}"/><circle cx="-26" cy="18" r="2" fill="{OUTLINE}"/>'
            # closed umbrella
            f'<path d="M30 -44 Q44 -44 44 -34" fill="none" stroke="#3a2a22" stroke-width="4" stroke-linecap="round"/>'
            f'<path d="M30 -40 L18 40 L30 52 L42 40 Z" fill="#4f6aa8" stroke="{OUTLINE}" stroke-width="3" stroke-linejoin="round"/>'
            f'<path d="M30 -40 L28 46 M30 -40 L36 42" stroke="#3a4e80" stroke-width="1.5"/>'
            f'<path d="M30 52 V60" stroke="#3a2a22" stroke-width="3"/>'
            f'<path d="M-44 56 v6 M-20 58 v6 M30 66 v6" stroke="#9ab0d0" stroke-width="2.5" stroke-linecap="round"/>'
            f'</g>')


def wreath(x, y):
    """Special stage 1: a holiday wreath with a red bow."""
    out = [f'<g transform="translate({x} {y})">', '<circle cx="4" cy="6" r="50" fill="#000" opacity="0.12"/>',
           f'<circle r="46" fill="none" stroke="#3f7f4a" stroke-width="22"/>',
           ]
    for i in range(18):
        a = i * 2 * math.pi / 18
        out.append(f'<path transform="translate({46 * math.cos(a):.1f} {46 * math.sin(a):.1f}) rotate({math.degrees(a) + 40:.0f})" '
                   f'd="M0 0 Q8 -10 0 -20 Q-8 -10 0 0 Z" fill="{("#5c9a4a", "#2f6a3a")[i % 2]}"/>')
    for i in range(7):
        a = i * 2 * math.pi / 7 + 0.3
        out.append(f'<circle cx="{46 * math.cos(a):.1f}" cy="{46 * math.sin(a):.1f}" r="5" fill="#c8303a" stroke="{OUTLINE}" stroke-width="1.5"/>')
    out.append(f'<circle r="58" fill="none" stroke="{OUTLINE}" stroke-width="2.5"/><circle r="34" fill="none" stroke="{OUTLINE}" stroke-width="2.5"/>')
    out.append(f'<path d="M0 40 L-22 28 L-22 52 Z M0 40 L22 28 L22 52 Z" fill="#c8303a" stroke="{OUTLINE}" stroke-width="2.5" stroke-linejoin="round"/>'
               f'<path d="M-4 44 L-14 72 L-4 68 Z M4 44 L14 72 L4 68 Z" fill="#c8303a" stroke="{OUTLINE}" stroke-width="2.5" stroke-linejoin="round"/>'
               f'<circle cx="0" cy="40" r="6" fill="#e84a5a" stroke="{OUTLINE}" stroke-width="2.5"/>')
    out.append("</g>")
    return "".join(out)


def stockings(x, y):
    """Special stage 1: two stockings hung on a little rail, one with Star's paw on it."""
    def stocking(sx, c, cuff):
        return (f'<g transform="translate({sx} 0)">'
                f'<path d="M-14 -30 H14 V16 Q14 30 28 32 Q36 34 34 44 Q30 52 16 50 Q-14 46 -14 20 Z" fill="{c}" stroke="{OUTLINE}" stroke-width="3" stroke-linejoin="round"/>'
                f'<rect x="-18" y="-44" width="36" height="16" rx="5" fill="{cuff}" stroke="{OUTLINE}" stroke-width="2.5"/>'
                f'<path d="M-6 -6 h12 M-6 6 h12" stroke="{roomgen.mix(c, "#ffffff", 0.5)}" stroke-width="3" stroke-linecap="round"/></g>')
    paw = ('<g transform="translate(28 12) scale(0.7)" fill="#f6e08a"><ellipse cx="0" cy="3" rx="7" ry="6"/>'
           '<circle cx="-7" cy="-5" r="3"/><circle cx="-2.5" cy="-9" r="3"/><circle cx="2.5" cy="-9" r="3"/><circle cx="7" cy="-5" r="3"/></g>')
    return (f'<g transform="translate({x} {y})">'
            f'<rect x="-58" y="-60" width="116" height="10" rx="3" fill="#a8927a" stroke="{OUTLINE}" stroke-width="2.5"/>'
            f'<path d="M-28 -50 V-44 M28 -50 V-44" stroke="{OUTLINE}" stroke-width="2"/>' +
            stocking(-28, "#c8303a", "#fbf3e4") + stocking(28, "#3f7f4a", "#fbf3e4") + paw +
            roomgen.star(-28, -12, 6, "#f7e27a") + "</g>")


def bathbucket(x, y):
    """Special stage 4: the bathhouse's wooden bucket with a folded towel on it."""
    staves = "".join(f'<path d="M{sx} -16 L{sx * 0.86:.1f} 30" stroke="#b08a5a" stroke-width="2"/>' for sx in (-20, -8, 4, 16))
    return (f'<g transform="translate({x} {y})">' + _floor_shadow(6, 32, 46) +
            f'<path d="M-34 -18 L-28 30 Q0 36 28 30 L34 -18 Z" fill="#e6c48a" stroke="{OUTLINE}" stroke-width="3"/>' + staves +
            f'<ellipse cx="0" cy="-18" rx="34" ry="9" fill="#c9a06a" stroke="{OUTLINE}" stroke-width="3"/>'
            f'<ellipse cx="0" cy="-18" rx="26" ry="5" fill="#9ad0ec"/>'
            f'<path d="M-32 -4 Q0 2 32 -4 M-30 16 Q0 22 30 16" fill="none" stroke="#6fa0b0" stroke-width="4"/>'
            f'<path d="M-20 -26 Q-22 -36 2 -36 Q24 -36 22 -26 Q0 -20 -20 -26 Z" fill="#ffffff" stroke="{OUTLINE}" stroke-width="2.5"/>'
            f'<path d="M-16 -30 H18" stroke="#f08fb0" stroke-width="2.5"/>'
            f'<path d="M-8 -46 q-6 -8 0 -14 q6 -6 0 -14 M8 -46 q-6 -8 0 -14 q6 -6 0 -14" fill="none" stroke="#ffffff" stroke-width="3" stroke-linecap="round" opacity="0.8"/>'
            f'</g>')


def noren(x, y, colour="#3f8fc0"):
    """Special stage 4: the bathhouse's split curtain with the hot-spring mark."""
    out = [f'<g transform="translate({x} {y})">', _shadow(-58, -48, 116, 104, 2),
           f'<rect x="-64" y="-56" width="128" height="10" rx="4" fill="#8a6a4a" stroke="{OUTLINE}" stroke-width="2.5"/>']
    for i in range(3):
        px = -58 + i * 39
        out.append(f'<path d="M{px} -46 H{px + 38} V50 Q{px + 19} 56 {px} 50 Z" fill="{colour}" stroke="{OUTLINE}" stroke-width="3"/>')
    out.append('<path d="M-30 30 Q-34 0 0 -2 Q34 0 30 30" fill="none" stroke="#fbf3e4" stroke-width="5" stroke-linecap="round"/>'
               '<ellipse cx="0" cy="18" rx="22" ry="8" fill="none" stroke="#fbf3e4" stroke-width="5"/>' +
               "".join(f'<path d="M{sx} 4 q-7 -9 0 -17 q7 -9 0 -17" fill="none" stroke="#fbf3e4" stroke-width="5" stroke-linecap="round"/>'
                       for sx in (-14, 0, 14)))
    out.append("</g>")
    return "".join(out)


def mobile(x, y):
    """Special stage 3: a hanging mobile of the sun, the moon and two stars."""
    return (f'<g transform="translate({x} {y})">'
            f'<path d="M0 -66 V-50 M-40 -50 H40 M-40 -50 V-16 M40 -50 V-22 M-14 -50 V6 M14 -50 V-2" stroke="{OUTLINE}" stroke-width="2"/>'
            f'<circle cx="0" cy="-68" r="3" fill="{OUTLINE}"/>'
            f'<circle cx="-40" cy="0" r="16" fill="#f7c948" stroke="{OUTLINE}" stroke-width="3"/>'
            + "".join(f'<line x1="{-40 + 20 * math.cos(a):.1f}" y1="{20 * math.sin(a):.1f}" x2="{-40 + 26 * math.cos(a):.1f}" '
                      f'y2="{26 * math.sin(a):.1f}" stroke="#e69a2e" stroke-width="3" stroke-linecap="round"/>'
                      for a in (i * math.pi / 4 for i in range(8))) +
            f'<path d="M36 -22 A18 18 0 1 0 54 6 A14 14 0 1 1 36 -22 Z" fill="#f6e7a2" stroke="{OUTLINE}" stroke-width="3" stroke-linejoin="round"/>'
            + roomgen.star(-14, 16, 11, "#c8b4ec") + roomgen.star(14, 10, 9, "#fff0b0") +
            f'<g fill="none" stroke="{OUTLINE}" stroke-width="2"><polygon points="' +
            " ".join(f"{-14 + (11 if i % 2 == 0 else 5) * math.cos(-math.pi / 2 + i * math.pi / 5):.1f},"
                     f"{16 + (11 if i % 2 == 0 else 5) * math.sin(-math.pi / 2 + i * math.pi / 5):.1f}" for i in range(10)) +
            '"/><polygon points="' +
            " ".join(f"{14 + (9 if i % 2 == 0 else 4) * math.cos(-math.pi / 2 + i * math.pi / 5):.1f},"
                     f"{10 + (9 if i % 2 == 0 else 4) * math.sin(-math.pi / 2 + i * math.pi / 5):.1f}" for i in range(10)) +
            '"/></g></g>')


PROPS = {
    "picture": picture, "portrait": oval_portrait, "windchime": windchime, "pennant": pennant, "scroll": scroll,
    "tophat": tophat, "pickaxe": pickaxe, "lanterns": lanterns, "box": cardboard_box, "rainboots": rainboots,
    "umbrella": umbrella, "wreath": wreath, "stockings": stockings, "bathbucket": bathbucket, "noren": noren,
    "mobile": mobile,
}

def pudding_bed(x, y):
    """Stage 18: Pudding's bed on the floor, a cushion shaped like her favourite pudding."""
    return (f'<g transform="translate({x} {y})">' + _floor_shadow(6, 36, 54, 11) +
            f'<path d="M-50 30 L-38 -20 Q0 -32 38 -20 L50 30 Q0 44 -50 30 Z" fill="#f6d27a" stroke="{OUTLINE}" stroke-width="3.5"/>'
            f'<path d="M-38 -20 Q0 -32 38 -20 L41 -8 Q30 0 22 -8 Q12 2 0 -8 Q-12 2 -22 -8 Q-30 0 -41 -8 Z" fill="#a8642a" stroke="{OUTLINE}" stroke-width="2.5"/>'
            f'<path d="M-30 0 Q-34 14 -38 24" fill="none" stroke="#fff3c8" stroke-width="4" stroke-linecap="round"/>'
            f'<path d="M-20 22 Q0 30 20 22" fill="none" stroke="#d5a443" stroke-width="3" stroke-linecap="round"/>'
            f'<circle cx="4" cy="-32" r="9" fill="#e84a5a" stroke="{OUTLINE}" stroke-width="2.5"/>'
            f'<path d="M4 -41 Q10 -52 18 -52" fill="none" stroke="#5c9a4a" stroke-width="3" stroke-linecap="round"/>'
            f'<circle cx="1" cy="-35" r="2.5" fill="#ffffff" opacity="0.7"/></g>')


def omamori(x, y, colour="#c8303a"):
    """Stage 20: a lucky charm pouch on a cord, with a paw stitched on it."""
    return (f'<g transform="translate({x} {y})">'
            f'<circle cx="0" cy="-58" r="3" fill="{OUTLINE}"/>'
            f'<path d="M0 -56 L-10 -34 M0 -56 L10 -34" stroke="#f7c948" stroke-width="2.5"/>'
            f'<path d="M-10 -34 Q0 -26 10 -34 Q16 -40 8 -44 Q0 -38 -8 -44 Q-16 -40 -10 -34 Z" fill="#f7c948" stroke="{OUTLINE}" stroke-width="2"/>'
            + _shadow(-26, -30, 52, 80, 10) +
            f'<path d="M-26 -20 Q-26 -30 -16 -30 H16 Q26 -30 26 -20 V50 H-26 Z" fill="{colour}" stroke="{OUTLINE}" stroke-width="3.5"/>'
            f'<path d="M-26 -14 H26" stroke="#f7c948" stroke-width="3"/>'
            f'<rect x="-18" y="-4" width="36" height="44" rx="3" fill="none" stroke="#f7c948" stroke-width="2" stroke-dasharray="4 3"/>'
            f'<g transform="translate(0 20)" fill="#f7c948"><ellipse cx="0" cy="3" rx="7" ry="6"/><circle cx="-7" cy="-5" r="3"/>'
            f'<circle cx="-2.5" cy="-9" r="3"/><circle cx="2.5" cy="-9" r="3"/><circle cx="7" cy="-5" r="3"/></g>'
            f'<path d="M-8 50 V70 M0 50 V74 M8 50 V70" stroke="#f7c948" stroke-width="2.5" stroke-linecap="round"/></g>')


def skates(x, y):
    """Special stage 1: a pair of ice skates hung on a nail by their laces."""
    def skate(sx, rot):
        return (f'<g transform="translate({sx} 0) rotate({rot})">'
                f'<path d="M-14 -20 H8 V8 Q26 10 28 22 H-14 Z" fill="#fbf7f0" stroke="{OUTLINE}" stroke-width="3" stroke-linejoin="round"/>'
                f'<path d="M-6 -12 L2 -10 M-6 -4 L2 -2 M-6 4 L4 6" stroke="#c8303a" stroke-width="2"/>'
                f'<path d="M-10 22 V30 M22 22 V30" stroke="{OUTLINE}" stroke-width="2.5"/>'
                f'<path d="M-18 30 H30 Q34 30 34 26" fill="none" stroke="#b8c0c8" stroke-width="4" stroke-linecap="round"/>'
                f'<path d="M-18 30 H30 Q34 30 34 26" fill="none" stroke="{OUTLINE}" stroke-width="1.2"/></g>')
    return (f'<g transform="translate({x} {y})">'
            f'<circle cx="0" cy="-60" r="3" fill="{OUTLINE}"/>'
            f'<path d="M0 -60 Q-20 -50 -22 -22 M0 -60 Q16 -50 18 -20" fill="none" stroke="#c8303a" stroke-width="2"/>'
            + skate(-22, -6) + skate(20, 8) + "</g>")


def dreamcatcher(x, y):
    """Special stage 3: a ring of willow with a web, a moon in it and feathers below."""
    web = "".join(f'<line x1="0" y1="0" x2="{30 * math.cos(a):.1f}" y2="{30 * math.sin(a):.1f}" stroke="#a898d0" stroke-width="1.2"/>'
                  for a in (i * math.pi / 4 for i in range(8)))
    feather = ('<path d="M0 0 Q-8 14 0 30 Q8 14 0 0 Z" fill="{c}" stroke="#5b3a29" stroke-width="1.8"/>'
               '<path d="M0 2 V30" stroke="#5b3a29" stroke-width="1"/>')
    return (f'<g transform="translate({x} {y - 20})">'
            f'<circle cx="0" cy="-44" r="3" fill="{OUTLINE}"/><path d="M0 -44 V-34" stroke="{OUTLINE}" stroke-width="2"/>'
            f'<circle cx="4" cy="6" r="34" fill="#000" opacity="0.10"/>'
            f'<circle r="30" fill="#fbf3e4" opacity="0.6"/>' + web +
            '<circle r="16" fill="none" stroke="#a898d0" stroke-width="1.2"/>'
            '<path d="M2 -10 A10 10 0 1 0 10 6 A8 8 0 1 1 2 -10 Z" fill="#f6e7a2" stroke="#5b3a29" stroke-width="1.5"/>'
            f'<circle r="31" fill="none" stroke="#c98a55" stroke-width="5"/><circle r="31" fill="none" stroke="{OUTLINE}" stroke-width="1.5"/>'
            + "".join(f'<path d="M{fx} 30 V{40 + d}" stroke="{OUTLINE}" stroke-width="1.5"/>'
                      f'<g transform="translate({fx} {40 + d})">{feather.format(c=c)}</g>'
                      for fx, d, c in ((-18, 0, "#c8b4ec"), (0, 8, "#f7c6d8"), (18, 0, "#bfe3f2"))) + "</g>")


PROPS.update({"puddingbed": pudding_bed, "omamori": omamori, "skates": skates, "dreamcatcher": dreamcatcher})


# Props outside the wall spots: (room side, prop, svg x, design y, args...). Each place was
# checked in the tour at 3:4, 9:19.5 and 9:20 against the furniture and the stage's puzzle.
EXTRAS = {
    "13": [("A", "box", 578, 300)],
    "14": [("A", "pennant", 452, 900, "#3f8fd8", "ball")],
    "18": [("B", "puddingbed", 70, 250)],
    "20": [("A", "omamori", 452, 890)],
    "sp1": [("A", "skates", 452, 900)],
    "sp2": [("B", "rainboots", 62, 250)],
    "sp3": [("A", "dreamcatcher", 452, 900)],
    "sp4": [("B", "bathbucket", 64, 250)],
}


def extras(key, side):
    """The SVG of the stage's props outside the spots, for one room."""
    return [PROPS[prop](x, roomgen.dy(y), *args) for s, prop, x, y, *args in EXTRAS.get(key, ()) if s == side]
