"""One-shot sound effects of the game (44.1 kHz mono)."""

import math
import random

from .synth import (SINE, SOFT, TAU, Reverb, bandpass, bell, env_adsr, env_perc, epiano,
                    fade_edges, highpass, lowpass, mix, mul, noise, normalise, note_hz, osc,
                    pluck, remove_dc, silence, soft_clip, sweep)

SR = 44100


def _glide_sine(f0, f1, n, curve=1.0):
    """A sine whose pitch glides exponentially from f0 to f1."""
    freqs = sweep(n, f0, f1, curve)
    out, ph = [0.0] * n, 0.0
    for i, f in enumerate(freqs):
        out[i] = math.sin(ph)
        ph += TAU * f / SR
    return out


def _finish(x, peak=0.85, fade_out=0.01):
    x = remove_dc(x, SR)
    x = soft_clip(normalise(x, 1.0), 1.2)
    return fade_edges(normalise(x, peak), SR, 0.001, fade_out)


def tap():
    """A short knock of wood on stone."""
    n = int(0.12 * SR)
    out = silence(0.12, SR)
    mix(out, mul(_glide_sine(560, 390, n, 0.4), env_perc(n, SR, 0.0006, 0.020)), 0, 1.0)
    mix(out, mul(osc(SINE, 1270, n, SR), env_perc(n, SR, 0.0004, 0.008)), 0, 0.30)
    mix(out, mul(osc(SINE, 170, n, SR), env_perc(n, SR, 0.001, 0.028)), 0, 0.45)
    click = mul(bandpass(noise(n, 11), 2600, 1.4, SR), env_perc(n, SR, 0.0003, 0.004))
    mix(out, click, 0, 0.9)
    return _finish(lowpass(out, 6500, SR), 0.82)


def skip():
    """A quick airy swish."""
    n = int(0.25 * SR)
    centre = sweep(n, 600, 3600, 0.9)
    env = [math.sin(math.pi * min(1.0, i / (0.42 * n)) * 0.5) ** 2 if i < 0.42 * n else
           (math.cos(math.pi * 0.5 * (i - 0.42 * n) / (0.58 * n))) ** 2 for i in range(n)]
    a = bandpass(noise(n, 21), centre, 1.3, SR)
    b = bandpass(noise(n, 22), [c * 0.5 for c in centre], 1.0, SR)
    out = mul([x + 0.6 * y for x, y in zip(a, b)], env)
    return _finish(lowpass(out, 7000, SR, passes=2), 0.62, 0.02)


def _soft_note(freq, seconds, level=1.0):
    tone = epiano(freq, seconds, SR, tau=0.9, index=0.7)
    body = mul(osc(SOFT, freq, len(tone), SR), env_perc(len(tone), SR, 0.01, 0.5))
    return [level * (0.7 * a + 0.3 * b) for a, b in zip(tone, body)]


def level_failed():
    """A soft descending minor motif over a quiet A minor bed."""
    out = silence(1.2, SR)
    for t, name, dur, lvl in ((0.0, "E4", 0.7, 0.9), (0.26, "C4", 0.7, 0.85), (0.52, "A3", 0.68, 1.0)):
        mix(out, _soft_note(note_hz(name), dur, lvl), int(t * SR))
    bed_n = int(1.15 * SR)
    for name in ("A2", "E3", "C4"):
        pad = mul(osc(SOFT, note_hz(name), bed_n, SR), env_adsr(bed_n, SR, 0.25, 0.6, 0.5, 0.5))
        mix(out, pad, 0, 0.12)
    out = lowpass(out, 3200, SR)
    out = Reverb(SR, 0.78, 0.45).process(out, 0.28)
    return _finish(out, 0.78, 0.12)


def star_earned():
    """A bright, short chime."""
    out = silence(0.6, SR)
    mix(out, bell(note_hz("E6"), 0.58, SR, tau=0.35), 0, 0.8)
    mix(out, bell(note_hz("B6"), 0.52, SR, tau=0.28), int(0.045 * SR), 0.5)
    mix(out, bell(note_hz("E7"), 0.4, SR, tau=0.18), int(0.09 * SR), 0.22)
    out = Reverb(SR, 0.7, 0.4).process(out, 0.22)
    return _finish(lowpass(out, 11000, SR), 0.8, 0.08)


def won():
    """A short happy arpeggio resolving on a ringing major chord."""
    out = silence(1.5, SR)
    notes = ("C5", "E5", "G5", "C6")
    for k, name in enumerate(notes):
        f = note_hz(name)
        start = int(k * 0.095 * SR)
        mix(out, pluck(f, 0.5, SR, 31 + k, brightness=0.7, decay=0.997), start, 0.55)
        mix(out, bell(f, 0.5, SR, tau=0.3), start, 0.25)
    chord_at = int(0.40 * SR)
    for name, lvl in (("C5", 0.35), ("E5", 0.3), ("G5", 0.3), ("C6", 0.25), ("E6", 0.12)):
        mix(out, epiano(note_hz(name), 1.08, SR, tau=0.7, index=0.9), chord_at, lvl)
        mix(out, bell(note_hz(name) * 2, 0.9, SR, tau=0.35), chord_at, lvl * 0.2)
    out = Reverb(SR, 0.8, 0.35).process(lowpass(out, 8000, SR), 0.25)
    return _finish(out, 0.8, 0.15)


def _rumble(n, seed, c0, c1, s0, s1, curve=1.0):
    """Low grinding rumble: double-lowpassed noise, a sub sine glide and stone grit."""
    cut = sweep(n, c0, c1, curve)
    rum = lowpass(noise(n, seed), cut, SR, passes=2)
    rum = normalise(rum, 1.0)
    sub = _glide_sine(s0, s1, n, curve)
    rnd = random.Random(seed + 1)
    grains = [0.0] * n
    i = 0
    while i < n:
        length = rnd.randint(int(0.004 * SR), int(0.02 * SR))
        amp = rnd.random() ** 2
        for j in range(min(length, n - i)):
            grains[i + j] = amp * math.sin(math.pi * j / length)
        i += length
    grit = mul(bandpass(noise(n, seed + 2), 900, 1.2, SR), grains)
    return [0.8 * a + 0.55 * b + 0.18 * c for a, b, c in zip(rum, sub, grit)]


def build_up():
    """The board rising: a swelling rumble that settles into a chime."""
    total = 2.4
    n = int(total * SR)
    rn = int(2.05 * SR)
    rum = _rumble(rn, 41, 70, 520, 42, 96, 0.8)
    env = [((i / rn) ** 1.4) * (1.0 if i < rn - 0.35 * SR else
                                0.5 + 0.5 * math.cos(math.pi * (i - (rn - 0.35 * SR)) / (0.35 * SR)))
           for i in range(rn)]
    env = [0.25 + 0.75 * e if i > 0.05 * SR else e for i, e in enumerate(env)]
    out = silence(total, SR)
    mix(out, fade_edges(mul(rum, env), SR, 0.08, 0.2), 0, 1.0)
    at = int(1.82 * SR)
    for name, lvl in (("G5", 0.32), ("D6", 0.22), ("G6", 0.1)):
        mix(out, bell(note_hz(name), total - 1.82, SR, tau=0.4), at, lvl)
    out = Reverb(SR, 0.75, 0.4).process(out, 0.18)
    return _finish(out[:n], 0.8, 0.1)


def build_down():
    """The board sinking: a falling rumble that dies away with a soft settle."""
    total = 2.2
    n = int(total * SR)
    rum = _rumble(n, 51, 520, 55, 96, 36, 0.7)
    env = [min(1.0, i / (0.12 * SR)) * (1 - i / n) ** 1.2 for i in range(n)]
    out = mul(rum, env)
    tn = int(0.4 * SR)
    thud = mul(_glide_sine(80, 45, tn, 0.5), env_perc(tn, SR, 0.004, 0.09))
    mix(out, thud, int(1.72 * SR), 0.35)
    out = Reverb(SR, 0.7, 0.5).process(out, 0.12)
    return _finish(out, 0.8, 0.15)


def click():
    """A crisp, soft interface click."""
    n = int(0.06 * SR)
    out = silence(0.06, SR)
    mix(out, mul(osc(SINE, 1900, n, SR), env_perc(n, SR, 0.0005, 0.006)), 0, 0.8)
    mix(out, mul(osc(SINE, 3400, n, SR), env_perc(n, SR, 0.0003, 0.003)), 0, 0.3)
    tick = mul(highpass(noise(n, 61), 3000, SR), env_perc(n, SR, 0.0002, 0.0015))
    mix(out, tick, 0, 0.5)
    return _finish(lowpass(out, 9000, SR), 0.7, 0.01)


def whoosh():
    """A camera move: a broad band of air sweeping up and away."""
    n = int(0.8 * SR)
    peak = 0.45
    centre = [250 * (1800 / 250) ** (i / (peak * n)) if i < peak * n else
              1800 * (450 / 1800) ** ((i - peak * n) / ((1 - peak) * n)) for i in range(n)]
    env = [math.sin(math.pi * 0.5 * i / (peak * n)) ** 2 if i < peak * n else
           math.cos(math.pi * 0.5 * (i - peak * n) / ((1 - peak) * n)) ** 1.6 for i in range(n)]
    air = bandpass(noise(n, 71), centre, 0.9, SR)
    body = lowpass(noise(n, 72), 380, SR, passes=2)
    body = normalise(body, 1.0)
    out = mul([a + 0.5 * b for a, b in zip(air, body)], env)
    return _finish(lowpass(out, 5000, SR, passes=2), 0.6, 0.05)


def map_fold():
    """Paper unfolding: two flaps of crinkle."""
    n = int(0.2 * SR)
    rnd = random.Random(81)
    crinkle = [0.0] * n
    for t0, t1 in ((0.004, 0.085), (0.10, 0.185)):
        i = int(t0 * SR)
        while i < int(t1 * SR):
            length = rnd.randint(int(0.0015 * SR), int(0.006 * SR))
            amp = rnd.random() ** 1.5 * math.sin(math.pi * (i - t0 * SR) / ((t1 - t0) * SR))
            for j in range(min(length, n - i)):
                crinkle[i + j] = amp * math.sin(math.pi * j / length)
            i += length + rnd.randint(0, int(0.003 * SR))
    paper = mul(highpass(noise(n, 82), 1500, SR), crinkle)
    out = lowpass(paper, 6500, SR, passes=2)
    for t in (0.004, 0.10):
        fn = int(0.06 * SR)
        flap = mul(bandpass(noise(fn, 83 + int(t * 100)), 220, 1.0, SR), env_perc(fn, SR, 0.003, 0.02))
        mix(out, flap, int(t * SR), 1.6)
    return _finish(out, 0.6, 0.01)


def ok():
    """A friendly two-note confirmation blip."""
    out = silence(0.2, SR)
    for t, name, dur in ((0.0, "G5", 0.12), (0.065, "C6", 0.135)):
        n = int(dur * SR)
        tone = mul(osc(SOFT, note_hz(name), n, SR), env_perc(n, SR, 0.002, 0.05))
        mix(out, tone, int(t * SR), 0.7)
    out = Reverb(SR, 0.6, 0.5).process(out, 0.12)
    return _finish(lowpass(out, 7000, SR), 0.7, 0.02)


EFFECTS = {
    "tap.wav": tap, "skip.wav": skip, "level_failed.wav": level_failed,
    "star_earned.wav": star_earned, "won.wav": won, "build_up.wav": build_up,
    "build_down.wav": build_down, "click.wav": click, "whoosh.wav": whoosh,
    "map.wav": map_fold, "ok.wav": ok,
}
