#!/usr/bin/env python3
"""Draws the 25 stage cats as SVG sources for assets/images/ccbResources/cat/.

    catgen.py [ASSETS_DIR]      (default: the assets folder next to tools/)

For every cat of the table below it writes three pictures:
    cat/cat_N.svg (cat_spN.svg)                280 x 280 pt   the cat in its pose
    cat/icon/icon_catNN.svg (icon_catspNN.svg) 102 x 101 pt   head portrait for the diary list
    cat/diary/diary_catN.svg (diary_catspN.svg) 480 x 660 pt  diary page: portrait, name, a line
                                                             and a profile card
and the guide cat of the rooms, atlases/ccbResources/default/cat.svg (300 x 230 pt).
The output is deterministic, so running it again changes nothing unless the table does.
Standard library only.
"""
import math
import os
import random
import sys

OUTLINE = "#5b3a29"
O = 3.2  # outline width (each side)
FONT = "Noto Sans CJK JP"

# key, name, fur, second colour, third colour, pattern, eyes, pose, accessory colour, backdrop,
# diary line
CATS = [
    ("1", "Mochi", "#fbf4ea", "#f1dcc6", None, "solid", "#6fb7e6", "sitting", "#e8737f", "#fde3d6",
     "Loves warm laps and soft socks."),
    ("2", "Tora", "#e2b15e", "#6b4a2a", None, "tabby", "#9bc34a", "walking", "#4f9fd6", "#fdebc8",
     "Chases sunbeams all day long."),
    ("3", "Kuro", "#3d3a44", "#5a5663", None, "solid", "#f2c14e", "lying", "#e85d5d", "#e4e0f2",
     "Quiet, brave, and a little shy."),
    ("4", "Sora", "#9aa7b8", "#6f7d91", None, "tabby", "#f2b84b", "stretching", "#f6c945", "#dcebf7",
     "Stretches like a rubber band."),
    ("5", "Hana", "#fbf4ea", "#f0a05a", "#3d3a44", "calico", "#88c25a", "playing", "#f08fb0", "#fbe1ec",
     "Never met a yarn ball she didn't like."),
    ("6", "Pepper", "#35333b", "#fbf7f0", None, "tuxedo", "#7cc36b", "sitting", "#e85d5d", "#e3eddc",
     "Always dressed for a party."),
    ("7", "Kiki", "#f3e3c7", "#6a4a3a", None, "siamese", "#5aa9e6", "curled", "#58b5a8", "#f6ecd9",
     "Naps in the sunny window."),
    ("8", "Biscuit", "#e9c48f", "#b9874f", None, "spots", "#b07a3a", "box", "#6aa84f", "#f9efd8",
     "Smells faintly of cookies."),
    ("9", "Momo", "#f7c9b8", "#e79f8c", None, "solid", "#8a6bd1", "playing", "#f6c945", "#fde2e4",
     "Pink nose, big heart."),
    ("10", "Ginger", "#ef9548", "#bf5f22", None, "tabby", "#5fb1c9", "lying", "#7b6bd6", "#fde6cc",
     "Purrs loud enough to hear next door."),
    ("11", "Luna", "#4a4e69", "#2f3248", None, "spots", "#e6d25a", "walking", "#9ad0ec", "#e2e4f4",
     "Wakes up when the moon does."),
    ("12", "Maru", "#fbf7f0", "#9a9aa5", None, "spots", "#6fb7e6", "loaf", "#f08fb0", "#eaf1f7",
     "Round as a rice ball."),
    ("13", "Coco", "#7b5540", "#5a3a2a", None, "tabby", "#9bc34a", "box", "#f6c945", "#f3e3d3",
     "Hides in boxes, any box."),
    ("14", "Yuki", "#ffffff", "#e7ecf3", None, "solid", "#5aa9e6", "stretching", "#6fc2b0", "#e7f3f8",
     "Soft as fresh snow."),
    ("15", "Sushi", "#f0a05a", "#fbf7f0", None, "tuxedo", "#d9a93a", "curled", "#5aa9e6", "#e5f1ea",
     "Dreams of tuna every night."),
    ("16", "Oscar", "#8f949c", "#fbf7f0", None, "tuxedo", "#e9b949", "waving", "#d65a5a", "#e8e9ee",
     "A gentleman with white gloves."),
    ("17", "Nutmeg", "#d8b48a", "#6b4a36", None, "siamese", "#4f8fe0", "sitting", "#e8737f", "#f5eadb",
     "Talks back, politely."),
    ("18", "Pudding", "#f2d27c", "#d5a443", None, "tabby", "#7aa84f", "loaf", "#f08fb0", "#fbf1cf",
     "Sweet, wobbly, and always hungry."),
    ("19", "Shadow", "#2a2830", "#8a8f9c", None, "solid", "#8fd16a", "walking", "#f6c945", "#dfe7ea",
     "Follows you from room to room."),
    ("20", "Tama", "#fbf4ea", "#e0893e", "#37343d", "calico", "#4fa3c9", "waving", "#e85d5d", "#fce8d5",
     "The lucky cat of the house."),
    ("sp1", "Star", "#f6e08a", "#e8b93c", None, "spots", "#5aa9e6", "playing", "#7b6bd6", "#efe7fb",
     "Sparkles a little when happy."),
    ("sp2", "Marble", "#dfe2e8", "#4a4e5c", None, "tabby", "#e2a93a", "curled", "#58b5a8", "#e6eef0",
     "Swirly coat, swirly thoughts."),
    ("sp3", "Cocoa", "#5f3f30", "#e9d8c4", None, "tuxedo", "#e9b949", "loaf", "#e8737f", "#f1e4dc",
     "Warm like a mug of cocoa."),
    ("sp4", "Sakura", "#f8e7e9", "#c98f9b", None, "siamese", "#6aa7e8", "lying", "#f08fb0", "#fde4ec",
     "Blossoms into a smile."),
    ("sp5", "Comet", "#c8653a", "#7a3a1a", None, "spots", "#72c06b", "stretching", "#4f9fd6", "#e4eef9",
     "Zooms past, then naps for hours."),
]


# Cats drawn facing the other way, so that no two sharing a pose look alike at a glance.
FLIPPED = {"6", "9", "10", "11", "13", "14", "15", "18", "20"}
# What the cats in boxes sit in: Biscuit in a blue cookie tin, the others in cardboard.
BOXES = {"8": ("#6f9fd0", "#5a86b8", "#4f78a8", "#a8c8ea")}
BOX_CARDBOARD = ("#d9a867", "#c99456", "#b98a4e", "#ecc98f")

# Words for the diary page's profile card.
COATS = {"solid": "one colour", "tabby": "tabby stripes", "tuxedo": "two-tone tuxedo",
         "calico": "calico patches", "siamese": "dark points", "spots": "spotted"}
SPOTS = {"sitting": "the cat door", "lying": "the rug", "stretching": "the sunny floor",
         "curled": "a warm cushion", "playing": "the yarn basket", "walking": "every room",
         "loaf": "on top of the rack", "box": "any box at all", "waving": "the front window"}


def fmt(v):
    return f"{v:.1f}".rstrip("0").rstrip(".")


class Cat:
    def __init__(self, row):
        (self.key, self.name, self.fur, self.second, self.third, self.pattern, self.eyes,
         self.pose, self.accent, self.backdrop, self.line) = row
        self.rng = random.Random(self.key)
        self.uid = "c" + self.key

    # --- shapes -------------------------------------------------------------------------
    def pose_shapes(self):
        """Body parts in a 280 x 280 box: filled shapes, the tail (stroked path), the head."""
        p = self.pose
        if p == "sitting":
            body = ['<path d="M92 250 C78 200 96 142 140 140 C184 142 202 200 188 250 Z"/>',
                    '<rect x="108" y="200" width="24" height="54" rx="12"/>',
                    '<rect x="148" y="200" width="24" height="54" rx="12"/>',
                    '<ellipse cx="102" cy="240" rx="22" ry="16"/>',
                    '<ellipse cx="178" cy="240" rx="22" ry="16"/>']
            tail = ("M186 240 C232 236 236 190 214 168", 20)
            head = (140, 108, 54, 0)
            belly = (140, 205, 28, 40)
            paws = [(120, 250), (160, 250)]
        elif p == "lying":
            body = ['<ellipse cx="160" cy="212" rx="92" ry="44"/>',
                    '<rect x="58" y="222" width="70" height="26" rx="13"/>',
                    '<ellipse cx="222" cy="226" rx="30" ry="24"/>']
            tail = ("M236 224 C270 220 266 180 248 170", 18)
            head = (92, 168, 52, -6)
            belly = (150, 236, 60, 14)
            paws = [(66, 240), (100, 244)]
        elif p == "stretching":
            body = ['<path d="M70 238 C80 206 130 150 196 130 C230 124 244 160 228 200 C214 228 150 226 110 236 Z"/>',
                    '<rect x="40" y="222" width="80" height="22" rx="11"/>',
                    '<rect x="200" y="160" width="26" height="90" rx="13"/>',
                    '<rect x="224" y="168" width="24" height="82" rx="12"/>']
            tail = ("M226 140 C246 100 262 90 250 56", 18)
            head = (78, 190, 46, -12)
            belly = (150, 206, 50, 16)
            paws = [(48, 236), (214, 250), (238, 250)]
        elif p == "curled":
            body = ['<ellipse cx="148" cy="196" rx="100" ry="62"/>']
            tail = ("M60 214 C70 262 200 270 240 222", 20)
            head = (108, 178, 50, 16)
            belly = (160, 186, 40, 20)
            paws = [(150, 236)]
        elif p == "walking":  # side on, four legs, tail up
            body = ['<ellipse cx="152" cy="176" rx="80" ry="40"/>',
                    '<rect x="86" y="180" width="24" height="74" rx="12"/>',
                    '<rect x="114" y="186" width="22" height="68" rx="11"/>',
                    '<rect x="178" y="186" width="22" height="68" rx="11"/>',
                    '<rect x="204" y="180" width="24" height="74" rx="12"/>']
            tail = ("M222 162 C258 144 264 104 244 74", 18)
            head = (78, 136, 48, -8)
            belly = (152, 198, 52, 14)
            paws = [(98, 254), (125, 254), (189, 254), (216, 254)]
        elif p == "loaf":  # paws tucked in, a round loaf facing us
            body = ['<path d="M58 252 C52 196 88 166 140 166 C192 166 228 196 222 252 Z"/>',
                    '<ellipse cx="114" cy="250" rx="20" ry="10"/>',
                    '<ellipse cx="166" cy="250" rx="20" ry="10"/>']
            tail = ("M214 244 C252 240 258 208 238 194", 18)
            head = (140, 128, 56, 0)
            belly = (140, 222, 44, 22)
            paws = [(114, 256), (166, 256)]
        elif p == "box":  # peeking out of a cardboard box, paws over the rim
            body = ['<ellipse cx="140" cy="196" rx="72" ry="44"/>']
            tail = ("M222 214 C256 204 262 164 244 140", 18)
            head = (140, 124, 54, -6)
            belly = (140, 200, 40, 20)
            paws = []
        elif p == "waving":  # sitting, one paw raised beside the face
            body = ['<path d="M86 252 C72 204 92 150 136 146 C180 148 198 204 184 252 Z"/>',
                    '<rect x="102" y="204" width="24" height="50" rx="12"/>',
                    '<ellipse cx="98" cy="242" rx="22" ry="15"/>',
                    '<ellipse cx="174" cy="244" rx="22" ry="15"/>']
            tail = ("M96 244 C44 240 38 196 58 176", 18)
            head = (124, 112, 52, -6)
            belly = (136, 208, 26, 38)
            paws = [(114, 252)]
        else:  # playing: sitting up, one paw reaching for a yarn ball
            body = ['<path d="M84 252 C70 204 90 150 134 146 C178 148 196 204 182 252 Z"/>',
                    '<rect x="100" y="204" width="24" height="50" rx="12"/>',
                    '<ellipse cx="96" cy="242" rx="22" ry="15"/>',
                    '<ellipse cx="172" cy="244" rx="22" ry="15"/>']
            tail = ("M92 244 C40 240 34 196 54 176", 18)
            head = (128, 112, 52, 10)
            belly = (134, 208, 26, 38)
            paws = [(112, 252)]
        return body, tail, head, belly, paws

    def arm(self):
        """The raised paw of a playing or waving cat, a stroked path, and where the paw ends."""
        if self.pose == "waving":
            return ("M166 182 C186 170 196 146 194 118", 22), (194, 114)
        return ("M168 176 C190 160 200 130 206 112", 22), (206, 112)

    # --- drawing ------------------------------------------------------------------------
    def head_path(self, cx, cy, r):
        """Head with two ears, as one path."""
        ew = r * 0.55
        w, h = r * 1.12, r * 0.92
        left = f"M{fmt(cx - w)} {fmt(cy + h * 0.1)}"
        d = (f"{left} C{fmt(cx - w)} {fmt(cy - h * 0.6)} {fmt(cx - w * 0.9)} {fmt(cy - h * 0.75)} "
             f"{fmt(cx - w * 0.85)} {fmt(cy - h * 0.8)} "
             f"L{fmt(cx - w * 0.92)} {fmt(cy - h * 1.55)} Q{fmt(cx - w * 0.88)} {fmt(cy - h * 1.68)} "
             f"{fmt(cx - w * 0.74)} {fmt(cy - h * 1.58)} L{fmt(cx - w * 0.3)} {fmt(cy - h * 1.02)} "
             f"Q{fmt(cx)} {fmt(cy - h * 1.12)} {fmt(cx + w * 0.3)} {fmt(cy - h * 1.02)} "
             f"L{fmt(cx + w * 0.74)} {fmt(cy - h * 1.58)} Q{fmt(cx + w * 0.88)} {fmt(cy - h * 1.68)} "
             f"{fmt(cx + w * 0.92)} {fmt(cy - h * 1.55)} L{fmt(cx + w * 0.85)} {fmt(cy - h * 0.8)} "
             f"C{fmt(cx + w * 0.9)} {fmt(cy - h * 0.75)} {fmt(cx + w)} {fmt(cy - h * 0.6)} "
             f"{fmt(cx + w)} {fmt(cy + h * 0.1)} "
             f"C{fmt(cx + w)} {fmt(cy + h * 0.95)} {fmt(cx + w * 0.45)} {fmt(cy + h * 1.05)} "
             f"{fmt(cx)} {fmt(cy + h * 1.05)} "
             f"C{fmt(cx - w * 0.45)} {fmt(cy + h * 1.05)} {fmt(cx - w)} {fmt(cy + h * 0.95)} "
             f"{fmt(cx - w)} {fmt(cy + h * 0.1)} Z")
        return d

    def inner_ears(self, cx, cy, r):
        w, h = r * 1.12, r * 0.92
        out = []
        for s in (-1, 1):
            out.append(f'<path d="M{fmt(cx + s * w * 0.8)} {fmt(cy - h * 0.95)} '
                       f'L{fmt(cx + s * w * 0.82)} {fmt(cy - h * 1.42)} '
                       f'L{fmt(cx + s * w * 0.45)} {fmt(cy - h * 1.04)} Z" fill="#f4a6b5"/>')
        return "".join(out)

    def point_colour(self):
        return self.second

    def body_pattern(self, belly):
        """Markings over the body, clipped to its shape by the caller."""
        r = self.rng
        out = []
        bx, by, bw, bh = belly
        if self.pattern == "tabby":
            for i in range(9):
                x = 40 + i * 26 + r.uniform(-4, 4)
                out.append(f'<path d="M{fmt(x)} 120 q 10 60 -4 140" fill="none" stroke="{self.second}" '
                           f'stroke-width="{fmt(r.uniform(7, 10))}" stroke-linecap="round"/>')
        elif self.pattern == "tuxedo":
            out.append(f'<ellipse cx="{bx}" cy="{by}" rx="{bw + 6}" ry="{bh + 10}" fill="{self.second}"/>')
        elif self.pattern == "calico":
            for i in range(7):
                c = self.second if i % 2 == 0 else self.third
                x, y = r.uniform(50, 240), r.uniform(130, 250)
                rx, ry = r.uniform(18, 34), r.uniform(14, 26)
                out.append(f'<ellipse cx="{fmt(x)}" cy="{fmt(y)}" rx="{fmt(rx)}" ry="{fmt(ry)}" '
                           f'transform="rotate({fmt(r.uniform(-40, 40))} {fmt(x)} {fmt(y)})" fill="{c}"/>')
        elif self.pattern == "spots":
            for i in range(16):
                x, y = r.uniform(40, 250), r.uniform(130, 256)
                out.append(f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="{fmt(r.uniform(5, 10))}" '
                           f'fill="{self.second}"/>')
        elif self.pattern == "siamese":
            # Dark socks: the lowest part of the body shades into the point colour.
            out.append(f'<rect x="0" y="232" width="280" height="60" fill="{self.second}" opacity="0.9"/>')
        else:  # solid: a soft lighter belly
            out.append(f'<ellipse cx="{bx}" cy="{by}" rx="{bw}" ry="{bh}" fill="{self.second}" opacity="0.8"/>')
        if self.pattern not in ("tuxedo", "solid", "siamese"):
            out.append(f'<ellipse cx="{bx}" cy="{by}" rx="{bw * 0.7}" ry="{bh * 0.8}" fill="#fffaf2" opacity="0.55"/>')
        return "".join(out)

    def head_pattern(self, cx, cy, r):
        out = []
        w, h = r * 1.12, r * 0.92
        if self.pattern == "tabby":
            for dx in (-0.28, 0, 0.28):
                x = cx + dx * r
                out.append(f'<path d="M{fmt(x)} {fmt(cy - h * 1.05)} l0 {fmt(h * 0.42)}" stroke="{self.second}" '
                           f'stroke-width="{fmt(r * 0.11)}" stroke-linecap="round"/>')
            for s in (-1, 1):
                out.append(f'<path d="M{fmt(cx + s * w)} {fmt(cy + h * 0.05)} l{fmt(-s * r * 0.32)} {fmt(h * 0.06)} '
                           f'M{fmt(cx + s * w)} {fmt(cy + h * 0.3)} l{fmt(-s * r * 0.28)} 0" '
                           f'stroke="{self.second}" stroke-width="{fmt(r * 0.09)}" stroke-linecap="round"/>')
        elif self.pattern == "tuxedo":
            out.append(f'<path d="M{fmt(cx)} {fmt(cy - h * 0.35)} C{fmt(cx + r * 0.25)} {fmt(cy)} '
                       f'{fmt(cx + r * 0.75)} {fmt(cy + h * 0.2)} {fmt(cx + r * 0.7)} {fmt(cy + h * 0.7)} '
                       f'C{fmt(cx + r * 0.4)} {fmt(cy + h * 1.1)} {fmt(cx - r * 0.4)} {fmt(cy + h * 1.1)} '
                       f'{fmt(cx - r * 0.7)} {fmt(cy + h * 0.7)} C{fmt(cx - r * 0.75)} {fmt(cy + h * 0.2)} '
                       f'{fmt(cx - r * 0.25)} {fmt(cy)} {fmt(cx)} {fmt(cy - h * 0.35)} Z" fill="{self.second}"/>')
        elif self.pattern == "calico":
            out.append(f'<ellipse cx="{fmt(cx - w * 0.6)}" cy="{fmt(cy - h * 0.7)}" rx="{fmt(r * 0.6)}" '
                       f'ry="{fmt(r * 0.7)}" fill="{self.second}"/>')
            out.append(f'<ellipse cx="{fmt(cx + w * 0.75)}" cy="{fmt(cy - h * 0.8)}" rx="{fmt(r * 0.45)}" '
                       f'ry="{fmt(r * 0.6)}" fill="{self.third}"/>')
        elif self.pattern == "siamese":
            out.append(f'<ellipse cx="{fmt(cx)}" cy="{fmt(cy + h * 0.35)}" rx="{fmt(r * 0.62)}" '
                       f'ry="{fmt(r * 0.6)}" fill="{self.second}" opacity="0.85"/>')
            for s in (-1, 1):
                out.append(f'<path d="M{fmt(cx + s * w * 0.95)} {fmt(cy - h * 0.6)} L{fmt(cx + s * w * 0.9)} '
                           f'{fmt(cy - h * 1.7)} L{fmt(cx + s * w * 0.35)} {fmt(cy - h * 1.1)} Z" '
                           f'fill="{self.second}"/>')
        elif self.pattern == "spots":
            out.append(f'<circle cx="{fmt(cx + r * 0.55)}" cy="{fmt(cy - h * 0.5)}" r="{fmt(r * 0.2)}" fill="{self.second}"/>')
            out.append(f'<circle cx="{fmt(cx - r * 0.2)}" cy="{fmt(cy - h * 0.8)}" r="{fmt(r * 0.13)}" fill="{self.second}"/>')
        return "".join(out)

    def face(self, cx, cy, r, sleepy):
        h = r * 0.92
        ex, ey = r * 0.45, cy - h * 0.05
        er = r * 0.2
        out = []
        for s in (-1, 1):
            x = cx + s * ex
            if sleepy:
                out.append(f'<path d="M{fmt(x - er)} {fmt(ey)} q{fmt(er)} {fmt(er * 0.9)} {fmt(er * 2)} 0" '
                           f'fill="none" stroke="{OUTLINE}" stroke-width="{fmt(r * 0.07)}" stroke-linecap="round"/>')
            else:
                out.append(f'<ellipse cx="{fmt(x)}" cy="{fmt(ey)}" rx="{fmt(er)}" ry="{fmt(er * 1.15)}" '
                           f'fill="{self.eyes}" stroke="{OUTLINE}" stroke-width="{fmt(r * 0.05)}"/>')
                out.append(f'<ellipse cx="{fmt(x)}" cy="{fmt(ey + er * 0.1)}" rx="{fmt(er * 0.45)}" '
                           f'ry="{fmt(er * 0.95)}" fill="#2b2020"/>')
                out.append(f'<circle cx="{fmt(x - er * 0.35)}" cy="{fmt(ey - er * 0.45)}" r="{fmt(er * 0.32)}" fill="#ffffff"/>')
        ny = cy + h * 0.3
        out.append(f'<path d="M{fmt(cx - r * 0.1)} {fmt(ny)} h{fmt(r * 0.2)} l{fmt(-r * 0.1)} {fmt(r * 0.1)} Z" '
                   f'fill="#e9738a" stroke="#c0566c" stroke-width="{fmt(r * 0.03)}" stroke-linejoin="round"/>')
        my = ny + r * 0.1
        out.append(f'<path d="M{fmt(cx - r * 0.2)} {fmt(my + r * 0.04)} q{fmt(r * 0.1)} {fmt(r * 0.12)} '
                   f'{fmt(r * 0.2)} 0 q{fmt(r * 0.1)} {fmt(r * 0.12)} {fmt(r * 0.2)} 0" fill="none" '
                   f'stroke="{OUTLINE}" stroke-width="{fmt(r * 0.05)}" stroke-linecap="round"/>')
        for s in (-1, 1):
            out.append(f'<ellipse cx="{fmt(cx + s * r * 0.72)}" cy="{fmt(cy + h * 0.38)}" rx="{fmt(r * 0.16)}" '
                       f'ry="{fmt(r * 0.09)}" fill="#f49aa8" opacity="0.55"/>')
            for k in (-1, 1):
                out.append(f'<path d="M{fmt(cx + s * r * 0.55)} {fmt(ny + k * r * 0.06)} '
                           f'l{fmt(s * r * 0.6)} {fmt(k * r * 0.1 - r * 0.04)}" stroke="{OUTLINE}" '
                           f'stroke-width="{fmt(r * 0.025)}" stroke-linecap="round" opacity="0.6"/>')
        return "".join(out)

    def head(self, cx, cy, r, tilt, sleepy=False, collar=True):
        d = self.head_path(cx, cy, r)
        clip = f"{self.uid}h{int(cx)}{int(cy)}{int(r)}"
        parts = [f'<g transform="rotate({tilt} {cx} {cy + r * 0.5})">',
                 f'<clipPath id="{clip}"><path d="{d}"/></clipPath>',
                 f'<path d="{d}" fill="{OUTLINE}" stroke="{OUTLINE}" stroke-width="{2 * O}" stroke-linejoin="round"/>',
                 f'<path d="{d}" fill="{self.fur}"/>',
                 f'<g clip-path="url(#{clip})">{self.head_pattern(cx, cy, r)}</g>',
                 self.inner_ears(cx, cy, r) if self.pattern != "siamese" else "",
                 self.face(cx, cy, r, sleepy)]
        if collar:
            y = cy + r * 0.92
            parts.append(f'<path d="M{fmt(cx - r * 0.62)} {fmt(y)} Q{fmt(cx)} {fmt(y + r * 0.28)} '
                         f'{fmt(cx + r * 0.62)} {fmt(y)}" fill="none" stroke="{self.accent}" '
                         f'stroke-width="{fmt(r * 0.14)}" stroke-linecap="round"/>')
            parts.append(f'<circle cx="{fmt(cx)}" cy="{fmt(y + r * 0.22)}" r="{fmt(r * 0.12)}" fill="#f2c14e" '
                         f'stroke="{OUTLINE}" stroke-width="{fmt(r * 0.04)}"/>')
        parts.append("</g>")
        return "".join(parts)

    def figure(self):
        """The whole cat in its 280 x 280 box, without background."""
        body, (tail_d, tail_w), (hx, hy, hr, tilt), belly, paws = self.pose_shapes()
        strokes = [(tail_d, tail_w)]
        if self.pose in ("playing", "waving"):
            strokes.append(self.arm()[0])
        out = [f'<ellipse cx="140" cy="258" rx="112" ry="14" fill="#5b3a29" opacity="0.12"/>']
        clip = self.uid + "b"
        out.append(f'<clipPath id="{clip}">{"".join(body)}</clipPath>')
        # Outline pass, then fills, then markings, so the parts share one soft outline.
        for d, w in strokes:
            out.append(f'<path d="{d}" fill="none" stroke="{OUTLINE}" stroke-width="{w + 2 * O}" stroke-linecap="round"/>')
        out.append(f'<g fill="{OUTLINE}" stroke="{OUTLINE}" stroke-width="{2 * O}" stroke-linejoin="round">{"".join(body)}</g>')
        tail_colour = self.second if self.pattern == "siamese" else self.fur
        out.append(f'<path d="{tail_d}" fill="none" stroke="{tail_colour}" stroke-width="{tail_w}" stroke-linecap="round"/>')
        if self.pattern == "tabby":
            out.append(f'<path d="{tail_d}" fill="none" stroke="{self.second}" stroke-width="{tail_w}" '
                       f'stroke-dasharray="8 12"/>')
        elif self.pattern in ("tuxedo", "calico"):
            out.append(f'<path d="{tail_d}" fill="none" stroke="{self.third or self.fur}" stroke-width="{tail_w}" '
                       f'stroke-dasharray="0 60 200"/>' if self.pattern == "calico" else "")
        out.append(f'<g fill="{self.fur}">{"".join(body)}</g>')
        out.append(f'<g clip-path="url(#{clip})">{self.body_pattern(belly)}</g>')
        for (x, y) in paws:
            paw = "#fbf7f0" if self.pattern == "tuxedo" else (self.second if self.pattern == "siamese" else None)
            if paw:
                out.append(f'<ellipse cx="{x}" cy="{y - 6}" rx="13" ry="8" fill="{paw}"/>')
            out.append(f'<path d="M{x - 5} {y - 9} v6 M{x + 5} {y - 9} v6" stroke="{OUTLINE}" stroke-width="2" '
                       f'stroke-linecap="round" opacity="0.6"/>')
        if self.pose == "box":
            # The box in front of the body, flaps open, the front paws over its rim.
            front, flaps, rim, tape = BOXES.get(self.key, BOX_CARDBOARD)
            out.append(f'<g stroke="{OUTLINE}" stroke-width="{O * 1.4}" stroke-linejoin="round">'
                       f'<path d="M58 176 L26 150 L48 140 L84 176 Z" fill="{flaps}"/>'
                       f'<path d="M222 176 L254 150 L232 140 L196 176 Z" fill="{flaps}"/>'
                       f'<rect x="56" y="174" width="168" height="82" rx="4" fill="{front}"/>'
                       f'<path d="M56 174 H224 L214 188 H66 Z" fill="{rim}"/></g>'
                       f'<rect x="126" y="196" width="28" height="58" fill="{tape}" opacity="0.8"/>'
                       f'<path d="M86 226 l10 -10 M92 232 l10 -10 M190 226 l-10 -10" stroke="{OUTLINE}" stroke-width="2" opacity="0.4"/>')
            paw = "#fbf7f0" if self.pattern == "tuxedo" else (self.second if self.pattern == "siamese" else self.fur)
            for x in (110, 170):
                out.append(f'<ellipse cx="{x}" cy="176" rx="17" ry="11" fill="{paw}" stroke="{OUTLINE}" stroke-width="{O * 1.4}"/>'
                           f'<path d="M{x - 5} 170 v6 M{x + 5} 170 v6" stroke="{OUTLINE}" stroke-width="2" stroke-linecap="round" opacity="0.6"/>')
        if self.pose in ("playing", "waving"):
            (d, w), (px, py) = self.arm()
            paw = "#fbf7f0" if self.pattern == "tuxedo" else (self.second if self.pattern == "siamese" else self.fur)
            out.append(f'<path d="{d}" fill="none" stroke="{self.fur}" stroke-width="{w}" stroke-linecap="round"/>')
            out.append(f'<circle cx="{px}" cy="{py}" r="11" fill="{paw}"/>')
        if self.pose == "waving":
            # the paw turned to us: pink pads
            out.append(f'<g fill="#f4a6b5"><ellipse cx="{px}" cy="{py + 3}" rx="5" ry="4"/>'
                       f'<circle cx="{px - 6}" cy="{py - 5}" r="2.4"/><circle cx="{px}" cy="{py - 7}" r="2.4"/>'
                       f'<circle cx="{px + 6}" cy="{py - 5}" r="2.4"/></g>')
        if self.pose == "playing":
            # The yarn ball, just out of reach.
            out.append('<g transform="translate(226 70)">'
                       f'<circle r="28" fill="{self.accent}" stroke="{OUTLINE}" stroke-width="{O * 1.6}"/>'
                       '<path d="M-24 -8 Q0 -26 22 -12 M-27 6 Q0 -12 27 4 M-20 18 Q2 2 22 18 M-6 -27 Q-16 0 -4 27" '
                       'fill="none" stroke="#ffffff" stroke-width="2.5" opacity="0.6" stroke-linecap="round"/>'
                       f'<path d="M10 26 C30 50 -10 60 10 80" fill="none" stroke="{self.accent}" stroke-width="3"/>'
                       '</g>')
        sleepy = self.pose == "curled"
        out.append(self.head(hx, hy, hr, tilt, sleepy=sleepy, collar=self.pose in ("sitting", "playing", "waving", "loaf", "walking")))
        flip = self.key in FLIPPED
        if flip:
            # Cats sharing a pose face different ways.
            out = ['<g transform="translate(280 0) scale(-1 1)">'] + out + ["</g>"]
        if sleepy:
            xs = (130, 110, 84) if flip else (150, 170, 196)
            out.append(f'<g fill="{OUTLINE}" opacity="0.55" font-family="{FONT}" font-weight="bold">'
                       f'<text x="{xs[0]}" y="112" font-size="22">z</text><text x="{xs[1]}" y="90" font-size="28">z</text>'
                       f'<text x="{xs[2]}" y="64" font-size="34">Z</text></g>')
        return "".join(out)


# The guide cat who sits in every room and cheers the player on (atlas frame "cat.png").
GUIDE = ("guide", "Purrel", "#f6b26b", "#d9803a", None, "tabby", "#7cc36b", "sitting", "#4f9fd6",
         "#fdebc8", "")


def svg(w, h, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            f'{body}\n</svg>\n')


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    old = None
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            old = f.read()
    if old != text:
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)


def main(argv):
    assets = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")
    base = os.path.join(assets, "images", "ccbResources", "cat")
    for row in CATS:
        cat = Cat(row)
        special = cat.key.startswith("sp")
        num = int(cat.key[2:] if special else cat.key)
        stem = f"sp{num}" if special else f"{num}"
        icon_stem = f"sp{num:02d}" if special else f"{num:02d}"
        label = f"SP {num}" if special else f"No. {num}"

        write(os.path.join(base, f"cat_{stem}.svg"), svg(280, 280, cat.figure()))

        cat.rng = random.Random(cat.key)
        body, tail, (hx, hy, hr, tilt), belly, paws = cat.pose_shapes()
        # The head sits low and to the left, so the diary's number (drawn by the screen at the
        # top right) stands on its own light plate, clear of the ears and readable on any coat.
        icon = (f'<circle cx="46" cy="60" r="40" fill="{cat.backdrop}"/>'
                f'<g transform="translate(42 76) scale(0.46) translate({-hx} {-hy})">'
                f'{cat.head(hx, hy, hr, 0, collar=False)}</g>'
                f'<rect x="41" y="8" width="50" height="38" rx="12" fill="#fff8ec" stroke="{OUTLINE}" stroke-width="2.5"/>'
                f'<rect x="45" y="12" width="42" height="30" rx="9" fill="none" stroke="{cat.accent}" stroke-width="2" opacity="0.8"/>')
        write(os.path.join(base, "icon", f"icon_cat{icon_stem}.svg"), svg(102, 101, icon))

        cat.rng = random.Random(cat.key)
        where = f"special stage {num}" if special else f"stage {num}"
        facts = [("Met in", where), ("Coat", COATS[cat.pattern]), ("Favourite spot", SPOTS[cat.pose])]
        rows = "".join(
            f'<circle cx="62" cy="{y - 8}" r="9" fill="{cat.accent}" stroke="{OUTLINE}" stroke-width="2.5"/>'
            f'<text x="82" y="{y}" font-family="{FONT}" font-weight="bold" font-size="22" fill="#9a7a62">{k}</text>'
            f'<text x="252" y="{y}" font-family="{FONT}" font-weight="bold" font-size="22" fill="{OUTLINE}">{v}</text>'
            for (k, v), y in zip(facts, (556, 592, 628)))
        page = (f'<rect x="4" y="4" width="472" height="652" rx="28" fill="#fff8ec" stroke="{OUTLINE}" stroke-width="5"/>'
                f'<rect x="24" y="24" width="432" height="340" rx="20" fill="{cat.backdrop}"/>'
                f'<g fill="#ffffff" opacity="0.6"><circle cx="70" cy="70" r="10"/><circle cx="410" cy="96" r="14"/>'
                f'<circle cx="380" cy="300" r="8"/><circle cx="92" cy="300" r="6"/></g>'
                f'<g transform="translate(60 14) scale(1.28)">{cat.figure()}</g>'
                f'<path d="M60 384 h360 l-16 28 l16 28 h-360 l16 -28 Z" fill="{cat.accent}" stroke="{OUTLINE}" stroke-width="4" stroke-linejoin="round"/>'
                f'<text x="240" y="424" text-anchor="middle" font-family="{FONT}" font-weight="bold" font-size="34" fill="#ffffff">{label}  {cat.name}</text>'
                f'<text x="240" y="488" text-anchor="middle" font-family="{FONT}" font-weight="bold" font-size="24" fill="{OUTLINE}">{cat.line}</text>'
                # the profile card: where the cat was met, its coat, its favourite spot; the eye colour as a swatch
                f'<rect x="36" y="516" width="408" height="128" rx="16" fill="#fdf0dc" stroke="#e3c9a6" stroke-width="3" stroke-dasharray="10 6"/>'
                f'{rows}'
                f'<g transform="translate(404 540)"><circle r="18" fill="#ffffff" stroke="{OUTLINE}" stroke-width="2.5"/>'
                f'<ellipse rx="9" ry="11" fill="{cat.eyes}" stroke="{OUTLINE}" stroke-width="2"/><ellipse rx="3.5" ry="9" fill="#2b2020"/></g>')
        write(os.path.join(base, "diary", f"diary_cat{stem}.svg"), svg(480, 660, page))
    guide = Cat(GUIDE)
    # Launch picture: 320 x 568 pt, shown at 640 x 1136 pixels.
    friends = [Cat(CATS[0]), Cat(CATS[5]), Cat(CATS[6])]
    launch = ('<defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
              '<stop offset="0" stop-color="#ffe3c2"/><stop offset="1" stop-color="#f7b98a"/>'
              '</linearGradient></defs>'
              '<rect width="320" height="568" fill="url(#sky)"/>'
              '<g fill="#ffffff" opacity="0.5"><circle cx="60" cy="80" r="28"/><circle cx="90" cy="72" r="22"/>'
              '<circle cx="250" cy="130" r="24"/><circle cx="276" cy="124" r="18"/></g>'
              '<path d="M0 430 Q160 396 320 430 V568 H0 Z" fill="#e8a06a"/>'
              f'<g transform="translate(40 250) scale(0.86)">{guide.figure()}</g>'
              f'<g transform="translate(-10 372) scale(0.42)">{friends[0].figure()}</g>'
              f'<g transform="translate(210 372) scale(0.42)">{friends[1].figure()}</g>'
              f'<text x="160" y="150" text-anchor="middle" font-family="{FONT}" font-weight="bold" '
              'font-size="64" fill="#ffffff" stroke="#5b3a29" stroke-width="6" stroke-linejoin="round" '
              'paint-order="stroke">Purrel</text>'
              f'<text x="160" y="196" text-anchor="middle" font-family="{FONT}" font-weight="bold" '
              'font-size="20" fill="#5b3a29">a little cat escape</text>'
              f'<text x="160" y="540" text-anchor="middle" font-family="{FONT}" font-weight="bold" '
              'font-size="16" fill="#fff6e6">Help every cat find the way home</text>')
    write(os.path.join(assets, "images", "Default-568h@2x.svg"), svg(320, 568, launch))
    write(os.path.join(assets, "atlases", "ccbResources", "default", "cat.svg"),
          svg(300, 230, f'<g transform="translate(6 0) scale(0.82)">{guide.figure()}</g>'))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
