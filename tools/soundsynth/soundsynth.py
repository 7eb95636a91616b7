#!/usr/bin/env python3
"""Renders one sound recipe (assets/sounds/*.recipe) into an MP3 with sox and lame.

    soundsynth.py RECIPE OUT.mp3 [--wav OUT.wav]

A recipe is a list of lines; '#' starts a comment. Times are seconds.

    length L                    the sound is L seconds long; a one-shot keeps the tail that rings
                                on past L (down to -70 dB), a loop wraps it round to the start
    sox T ARGS...               a layer starting at T: `sox -n ... ARGS` (a synth and its effects)
    meow T DUR F0 PEAK END [DB] a cat's voice: harmonics of a pitch that glides F0 -> PEAK -> END
                                through moving vowel formants ("mi-a-ow")
    tempo BPM                   beat length for the note tracks below
    track VOICE DB : NOTES...   a note track; NOTES are NAME:BEATS (C4:1, F#3:0.5), chords
                                C4+E4+G4:2, rests r:1. VOICE: pluck, bell, pad, bass, marimba
    post ARGS...                sox effects applied to the whole mix (reverb, filters); more
                                post lines add more effects, in order
    loop SEAM                   make the sound loop: tails past L are mixed into the start and the
                                two ends get SEAM-second fades, so a restart never clicks
    fade IN OUT                 fades at the ends of a one-shot sound
    level DB                    target RMS level in dBFS; the peak is kept at -1 dBFS or below
    bitrate KBPS                MP3 bitrate (default 96)

Every layer is rendered as 32-bit mono PCM at 44.1 kHz with 24 dB of headroom so that many
layers can be summed without overflow; the final gain brings the mix to its level.
"""
import math
import os
import shlex
import struct
import subprocess
import sys
import tempfile
import warnings

with warnings.catch_warnings():
    warnings.simplefilter("ignore", DeprecationWarning)
    try:
        import audioop  # fast sample arithmetic (standard library up to 3.12)
    except ImportError:  # pragma: no cover
        audioop = None

RATE = 44100
HEADROOM = 0.0625          # every layer is rendered at -24 dB
FULL = 2 ** 31 - 1

NOTE_INDEX = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}


class RecipeError(Exception):
    pass


def note_freq(name):
    """'A4' -> 440.0; accepts sharps (#) and flats (b)."""
    if len(name) < 2 or name[0].upper() not in NOTE_INDEX:
        raise RecipeError(f"bad note {name!r}")
    semis = NOTE_INDEX[name[0].upper()]
    rest = name[1:]
    while rest and rest[0] in "#b":
        semis += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    try:
        octave = int(rest)
    except ValueError:
        raise RecipeError(f"bad note {name!r}")
    semis += (octave - 4) * 12
    return 440.0 * 2 ** (semis / 12)


def run_sox(args, stdin=None):
    proc = subprocess.run(["sox", "-R"] + args, input=stdin, stdout=subprocess.PIPE,
                          stderr=subprocess.PIPE)
    if proc.returncode != 0:
        raise RecipeError("sox " + " ".join(args) + ": " + proc.stderr.decode(errors="replace"))
    return proc.stdout


RAW = ["-t", "s32", "-r", str(RATE), "-c", "1"]


def sox_layer(args):
    """Renders `sox -n ARGS` as raw headroomed samples."""
    return run_sox(["-n"] + RAW + ["-"] + args + ["vol", str(HEADROOM)])


def sox_effects(samples, args):
    """Runs raw samples through sox effects."""
    if not args:
        return samples
    return run_sox(RAW + ["-"] + RAW + ["-"] + args, stdin=samples)


def add_into(buf, offset, layer):
    """Mixes raw s32 `layer` into bytearray `buf` at sample `offset` (buf grows if needed)."""
    start = offset * 4
    end = start + len(layer)
    if end > len(buf):
        buf.extend(bytes(end - len(buf)))
    if audioop:
        buf[start:end] = audioop.add(bytes(buf[start:end]), layer, 4)
    else:
        a = struct.unpack(f"<{len(layer) // 4}i", buf[start:end])
        b = struct.unpack(f"<{len(layer) // 4}i", layer)
        buf[start:end] = struct.pack(f"<{len(a)}i", *[max(-FULL, min(FULL, x + y))
                                                      for x, y in zip(a, b)])


def scale(samples, factor):
    if audioop:
        return audioop.mul(samples, 4, factor)
    vals = struct.unpack(f"<{len(samples) // 4}i", samples)
    return struct.pack(f"<{len(vals)}i", *[max(-FULL, min(FULL, int(v * factor))) for v in vals])


def meow(dur, f0, peak, end):
    """A gentle meow: a pitch contour rising to `peak` at 35% then falling, harmonics weighted
    by two formants that travel from an 'ee' through 'ah' to 'oo'."""
    n = int(dur * RATE)
    out = []
    phase = 0.0
    vib_phase = 0.0
    seed = 12345
    for i in range(n):
        t = i / n
        if t < 0.35:
            u = t / 0.35
            f = f0 + (peak - f0) * math.sin(u * math.pi / 2)
        else:
            u = (t - 0.35) / 0.65
            f = peak + (end - peak) * (1 - math.cos(u * math.pi / 2))
        vib_phase += 2 * math.pi * 5.5 / RATE
        f *= 1 + 0.012 * math.sin(vib_phase)
        phase += 2 * math.pi * f / RATE
        # Vowel path: F1 and F2 in Hz.
        if t < 0.4:
            v = t / 0.4
            f1, f2 = 350 + 550 * v, 2300 - 800 * v
        else:
            v = (t - 0.4) / 0.6
            f1, f2 = 900 - 450 * v, 1500 - 750 * v
        s = 0.0
        k = 1
        while k * f < 6000 and k <= 14:
            h = k * f
            g = (1.0 / (1 + ((h - f1) / 260) ** 2) + 0.7 / (1 + ((h - f2) / 380) ** 2)
                 + 0.08 / k)
            s += g * math.sin(k * phase)
            k += 1
        # A breath of noise.
        seed = (seed * 1103515245 + 12345) & 0x7FFFFFFF
        s += 0.04 * (seed / 0x7FFFFFFF - 0.5)
        # Envelope: soft attack, long gentle release.
        env = min(1.0, t / 0.08) * (1 - t) ** 0.6
        out.append(s * env)
    peak_abs = max(1e-9, max(abs(x) for x in out))
    k = HEADROOM * FULL / peak_abs
    return struct.pack(f"<{n}i", *[int(x * k) for x in out])


VOICES = {
    # name: function(freq, seconds) -> sox args for one note
    "pluck": lambda f, d: ["synth", f"{d + 0.6:.3f}", "pluck", f"{f:.2f}",
                           "lowpass", "3200", "fade", "0.005", f"{d + 0.6:.3f}", "0.4"],
    "bell": lambda f, d: ["synth", f"{d + 1.2:.3f}", "sine", f"{f:.2f}", "sine", f"{f * 2.0:.2f}",
                          "sine", f"{f * 3.01:.2f}", "remix", "1v0.7,2v0.2,3v0.08",
                          "fade", "l", "0.003", f"{d + 1.2:.3f}", f"{d + 1.15:.3f}"],
    "marimba": lambda f, d: ["synth", f"{min(d, 0.5) + 0.3:.3f}", "sine", f"{f:.2f}", "sine",
                             f"{f * 4.0:.2f}", "remix", "1v0.85,2v0.12",
                             "fade", "q", "0.003", f"{min(d, 0.5) + 0.3:.3f}",
                             f"{min(d, 0.5) + 0.28:.3f}"],
    "pad": lambda f, d: ["synth", f"{d + 0.5:.3f}", "triangle", f"{f:.2f}", "sine",
                         f"{f * 1.003:.2f}", "remix", "1v0.5,2v0.5", "lowpass", "1400",
                         "fade", "h", f"{min(0.4, d / 2):.3f}", f"{d + 0.5:.3f}", "0.6"],
    "bass": lambda f, d: ["synth", f"{d + 0.2:.3f}", "sine", f"{f:.2f}", "triangle",
                          f"{f:.2f}", "remix", "1v0.8,2v0.2",
                          "fade", "0.01", f"{d + 0.2:.3f}", "0.3"],
}


def parse_notes(tokens):
    """NAME:BEATS tokens -> [(start_beat, [freqs], beats)]."""
    out = []
    beat = 0.0
    for tok in tokens:
        if ":" not in tok:
            raise RecipeError(f"note {tok!r} needs :BEATS")
        name, beats = tok.rsplit(":", 1)
        try:
            beats = float(beats)
        except ValueError:
            raise RecipeError(f"bad length in {tok!r}")
        if name != "r":
            out.append((beat, [note_freq(n) for n in name.split("+")], beats))
        beat += beats
    return out


def render(recipe_path):
    length = None
    layers = []          # (start seconds, raw samples)
    post = []
    loop_seam = None
    fades = None
    level = -20.0
    bitrate = 96
    tempo = 100.0
    note_cache = {}

    with open(recipe_path, encoding="utf-8") as f:
        lines = f.readlines()
    for lineno, raw in enumerate(lines, 1):
        line = raw.split("#", 1)[0].strip()
        if not line:
            continue
        try:
            words = shlex.split(line)
            cmd, args = words[0], words[1:]
            if cmd == "length":
                length = float(args[0])
            elif cmd == "sox":
                layers.append((float(args[0]), sox_layer(args[1:])))
            elif cmd == "meow":
                t, dur, a, b, c = map(float, args[:5])
                gain = 10 ** (float(args[5]) / 20) if len(args) > 5 else 1.0
                layers.append((t, scale(meow(dur, a, b, c), gain)))
            elif cmd == "tempo":
                tempo = float(args[0])
            elif cmd == "track":
                voice, gain_db = args[0], float(args[1])
                if voice not in VOICES:
                    raise RecipeError(f"unknown voice {voice!r}")
                if args[2] != ":":
                    raise RecipeError("track VOICE DB : NOTES...")
                beat_s = 60.0 / tempo
                gain = 10 ** (gain_db / 20)
                for beat, freqs, beats in parse_notes(args[3:]):
                    for fr in freqs:
                        key = (voice, round(fr, 2), beats, beat_s)
                        if key not in note_cache:
                            note_cache[key] = scale(
                                sox_layer(VOICES[voice](fr, beats * beat_s)), gain / len(freqs) ** 0.5)
                        layers.append((beat * beat_s, note_cache[key]))
            elif cmd == "post":
                post += args
            elif cmd == "loop":
                loop_seam = float(args[0])
            elif cmd == "fade":
                fades = (float(args[0]), float(args[1]))
            elif cmd == "level":
                level = float(args[0])
            elif cmd == "bitrate":
                bitrate = int(args[0])
            else:
                raise RecipeError(f"unknown command {cmd!r}")
        except (RecipeError, ValueError, IndexError) as e:
            raise RecipeError(f"{recipe_path}:{lineno}: {e}")
    if length is None or length <= 0:
        raise RecipeError(f"{recipe_path}: needs a positive 'length'")
    if not layers:
        raise RecipeError(f"{recipe_path}: no layers")

    n = int(round(length * RATE))
    buf = bytearray(n * 4)
    for start, samples in layers:
        add_into(buf, int(round(start * RATE)), samples)
    # Effects run over the mix plus room for their tails.
    if post:
        buf.extend(bytes(int(2.5 * RATE) * 4))
        buf = bytearray(sox_effects(bytes(buf), post))
    if loop_seam is not None:
        tail = bytes(buf[n * 4:])
        buf = buf[:n * 4]
        while tail:  # wrap what rings on past the end round to the start
            chunk, tail = tail[:n * 4], tail[n * 4:]
            add_into(buf, 0, chunk)
        seam = f"{loop_seam:.3f}"
        buf = bytearray(sox_effects(bytes(buf), ["fade", "h", seam, f"{length:.4f}", seam]))
    else:
        # Trim the silent end of the effect tail, keep at least the stated length.
        buf = buf[:max(n * 4, len(buf))]
        buf = bytearray(sox_effects(bytes(buf), ["reverse", "silence", "1", "0.01", "-70d",
                                                 "reverse"]))
        if len(buf) < n * 4:
            buf.extend(bytes(n * 4 - len(buf)))
        fin, fout = fades if fades else (0.002, 0.02)
        total = len(buf) / 4 / RATE
        buf = bytearray(sox_effects(bytes(buf), ["fade", "h", f"{fin:.3f}", f"{total:.4f}",
                                                 f"{fout:.3f}"]))

    # Level: RMS to the target, peak at -1 dBFS at most.
    data = bytes(buf)
    if audioop:
        rms = audioop.rms(data, 4) / FULL
        peak = audioop.max(data, 4) / FULL
    else:
        vals = struct.unpack(f"<{len(data) // 4}i", data)
        rms = math.sqrt(sum(v * v for v in vals) / max(1, len(vals))) / FULL
        peak = max(abs(v) for v in vals) / FULL
    if rms <= 0:
        raise RecipeError(f"{recipe_path}: renders silence")
    gain = 10 ** (level / 20) / rms
    gain = min(gain, 10 ** (-1 / 20) / peak)
    return scale(data, gain), bitrate


def main(argv):
    if len(argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    recipe, out = argv[1], argv[2]
    wav = argv[4] if len(argv) > 4 and argv[3] == "--wav" else None
    try:
        samples, bitrate = render(recipe)
    except (RecipeError, OSError) as e:
        print(f"soundsynth: {e}", file=sys.stderr)
        return 1
    os.makedirs(os.path.dirname(os.path.abspath(out)), exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        pcm = os.path.join(tmp, "mix.wav")
        run_sox(RAW + ["-"] + ["-b", "16", pcm], stdin=samples)
        if wav:
            run_sox([pcm, wav])
        part = os.path.join(os.path.dirname(os.path.abspath(out)),
                            "." + os.path.basename(out) + ".tmp")
        proc = subprocess.run(["lame", "--quiet", "-q", "2", "-m", "m", "-b", str(bitrate),
                               pcm, part], stderr=subprocess.PIPE)
        if proc.returncode != 0:
            print("soundsynth: lame: " + proc.stderr.decode(errors="replace"), file=sys.stderr)
            return 1
        os.replace(part, out)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
