"""Small synthesis kit for the sound generator: oscillators, envelopes, filters, a plucked
string, bells, a Schroeder reverb, and 16-bit WAV output. Standard library only; buffers are
plain lists of floats. Loop buffers are circular: notes and filter tails wrap around."""

import math
import random
import struct
import wave

TAU = 2.0 * math.pi


def note_hz(name):
    """Frequency of a note name such as "A4", "C#5" or "Bb3" (A4 = 440 Hz)."""
    names = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = names[name[0]]
    rest = name[1:]
    while rest and rest[0] in "#b":
        semis += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    octave = int(rest)
    return 440.0 * 2.0 ** ((semis + 12 * (octave - 4)) / 12.0)


def silence(seconds, sr):
    """A buffer of zeros."""
    return [0.0] * int(round(seconds * sr))


def mix(dst, src, start=0, gain=1.0, wrap=False):
    """Adds src into dst from sample index start; with wrap the overflow goes to the front."""
    n = len(dst)
    for i, v in enumerate(src):
        j = start + i
        if j >= n:
            if not wrap:
                break
            j %= n
        dst[j] += v * gain
    return dst


def wavetable(harmonics, size=4096):
    """One cycle of a waveform from (harmonic number, amplitude) pairs, peak-normalised."""
    table = [0.0] * size
    for h, a in harmonics:
        for i in range(size):
            table[i] += a * math.sin(TAU * h * i / size)
    peak = max(abs(v) for v in table) or 1.0
    return [v / peak for v in table]


SINE = wavetable([(1, 1.0)])
WARM = wavetable([(1, 1.0), (2, 0.42), (3, 0.22), (4, 0.12), (5, 0.07), (6, 0.04)])
SOFT = wavetable([(1, 1.0), (2, 0.18), (3, 0.06)])


def osc(table, freq, n, sr, phase=0.0, vibrato=0.0, vib_rate=5.0):
    """n samples of a wavetable oscillator, optional gentle vibrato (in semitone fraction)."""
    size = len(table)
    out = [0.0] * n
    ph = phase * size
    inc = freq * size / sr
    if vibrato:
        for i in range(n):
            k = inc * (1.0 + vibrato * math.sin(TAU * vib_rate * i / sr))
            p = int(ph)
            frac = ph - p
            a = table[p % size]
            out[i] = a + (table[(p + 1) % size] - a) * frac
            ph += k
    else:
        for i in range(n):
            p = int(ph)
            frac = ph - p
            a = table[p % size]
            out[i] = a + (table[(p + 1) % size] - a) * frac
            ph += inc
    return out


def env_adsr(n, sr, attack, decay, sustain, release):
    """Smooth envelope: raised-cosine attack, exponential decay to sustain, cosine release
    over the last `release` seconds of the n samples."""
    out = [0.0] * n
    na = max(1, int(attack * sr))
    nr = max(1, int(release * sr))
    tau = max(1e-4, decay) * sr
    for i in range(n):
        if i < na:
            e = 0.5 - 0.5 * math.cos(math.pi * i / na)
        else:
            e = sustain + (1.0 - sustain) * math.exp(-(i - na) / tau)
        left = n - i
        if left < nr:
            e *= 0.5 - 0.5 * math.cos(math.pi * left / nr)
        out[i] = e
    return out


def env_perc(n, sr, attack, tau):
    """Percussive envelope: short cosine attack, exponential decay, zero at the end."""
    out = [0.0] * n
    na = max(1, int(attack * sr))
    fade = max(1, min(n // 4, int(0.01 * sr)))
    for i in range(n):
        e = (0.5 - 0.5 * math.cos(math.pi * i / na)) if i < na else math.exp(-(i - na) / (tau * sr))
        if n - i < fade:
            e *= (n - i) / fade
        out[i] = e
    return out


def mul(a, b):
    """Sample-wise product."""
    return [x * y for x, y in zip(a, b)]


def scale(a, g):
    """Multiplies every sample by g."""
    return [x * g for x in a]


def noise(n, seed):
    """Seeded white noise in [-1, 1]."""
    rnd = random.Random(seed)
    return [rnd.random() * 2.0 - 1.0 for _ in range(n)]


def lowpass(x, cutoff, sr, passes=1, wrap=False):
    """One-pole low-pass; cutoff may be a number or a per-sample list. With wrap the
    filter runs over the buffer twice so a loop's end flows into its start."""
    for _ in range(passes):
        n = len(x)
        y = [0.0] * n
        state = 0.0
        for _round in range(2 if wrap else 1):
            for i in range(n):
                c = cutoff[i] if isinstance(cutoff, list) else cutoff
                a = 1.0 - math.exp(-TAU * c / sr)
                state += a * (x[i] - state)
                y[i] = state
        x = y
    return x


def highpass(x, cutoff, sr, wrap=False):
    """One-pole high-pass (input minus its low-pass)."""
    lp = lowpass(x, cutoff, sr, wrap=wrap)
    return [a - b for a, b in zip(x, lp)]


def bandpass(x, centre, q, sr):
    """State-variable band-pass; centre may be a per-sample list (for sweeps)."""
    n = len(x)
    y = [0.0] * n
    low = band = 0.0
    damp = 1.0 / q
    for i in range(n):
        c = centre[i] if isinstance(centre, list) else centre
        f = 2.0 * math.sin(math.pi * min(c, sr / 6.0) / sr)
        high = x[i] - low - damp * band
        band += f * high
        low += f * band
        y[i] = band
    return y


def sweep(n, start, end, curve=1.0):
    """Exponential glide from start to end over n samples; curve shapes the timing."""
    return [start * (end / start) ** ((i / max(1, n - 1)) ** curve) for i in range(n)]


def pluck(freq, seconds, sr, seed, brightness=0.5, decay=0.996):
    """Karplus-Strong plucked string with a soft, lowpassed excitation."""
    period = max(2, int(round(sr / freq)))
    rnd = random.Random(seed)
    buf = [rnd.random() * 2 - 1 for _ in range(period)]
    # soften the excitation: a few smoothing passes remove the harsh top
    for _ in range(int(3 + (1 - brightness) * 6)):
        buf = [(buf[i] + buf[i - 1]) * 0.5 for i in range(period)]
    mean = sum(buf) / period
    buf = [b - mean for b in buf]
    n = int(seconds * sr)
    out = [0.0] * n
    idx = 0
    for i in range(n):
        cur = buf[idx]
        nxt = buf[(idx + 1) % period]
        buf[idx] = decay * 0.5 * (cur + nxt)
        out[i] = cur
        idx = (idx + 1) % period
    attack = min(n, int(0.0015 * sr))
    for i in range(attack):
        out[i] *= 0.5 - 0.5 * math.cos(math.pi * i / attack)
    fade = min(n, int(0.02 * sr))
    for i in range(fade):
        out[n - 1 - i] *= i / fade
    return out


def bell(freq, seconds, sr, partials=None, tau=0.6, attack=0.003):
    """Struck bell/chime: inharmonic partials, each decaying at its own rate."""
    if partials is None:
        partials = [(1.0, 1.0, 1.0), (2.0, 0.35, 0.6), (2.76, 0.28, 0.45),
                    (4.07, 0.12, 0.3), (5.4, 0.06, 0.2)]
    n = int(seconds * sr)
    out = [0.0] * n
    na = max(1, int(attack * sr))
    for ratio, amp, tk in partials:
        f = freq * ratio
        if f > sr * 0.45:
            continue
        w = TAU * f / sr
        t = tau * tk * sr
        for i in range(n):
            e = math.exp(-i / t)
            if i < na:
                e *= i / na
            out[i] += amp * e * math.sin(w * i)
    fade = min(n, int(0.01 * sr))
    for i in range(fade):
        out[n - 1 - i] *= i / fade
    return out


def epiano(freq, seconds, sr, tau=1.2, index=1.6):
    """Soft FM electric-piano tone: a sine carrier with a decaying 1:1 modulator."""
    n = int(seconds * sr)
    out = [0.0] * n
    w = TAU * freq / sr
    na = max(1, int(0.004 * sr))
    t_amp, t_mod = tau * sr, tau * 0.35 * sr
    for i in range(n):
        mod = index * math.exp(-i / t_mod) * math.sin(w * i)
        e = math.exp(-i / t_amp) * (i / na if i < na else 1.0)
        out[i] = e * math.sin(w * i + mod)
    fade = min(n, int(0.02 * sr))
    for i in range(fade):
        out[n - 1 - i] *= i / fade
    return out


class Reverb:
    """Schroeder reverb: four parallel feedback combs with damping, two allpasses."""

    COMBS = (0.0297, 0.0371, 0.0411, 0.0437)
    ALLPASS = ((0.005, 0.7), (0.0017, 0.7))

    def __init__(self, sr, room=0.82, damp=0.35):
        self.sr = sr
        self.room = room
        self.damp = damp

    def process(self, x, wet=0.3, wrap=False):
        """Returns dry + wet signal; with wrap the tail of a loop folds onto its start."""
        n = len(x)
        src = x + x if wrap else list(x)
        acc = [0.0] * len(src)
        for k, dly in enumerate(self.COMBS):
            d = int(dly * self.sr * (1.0 + 0.013 * k))
            buf = [0.0] * d
            idx, store = 0, 0.0
            fb, dm = self.room, self.damp
            for i, v in enumerate(src):
                out = buf[idx]
                store = out * (1 - dm) + store * dm
                buf[idx] = v + store * fb
                idx = (idx + 1) % d
                acc[i] += out * 0.25
        for dly, g in self.ALLPASS:
            d = int(dly * self.sr)
            buf = [0.0] * d
            idx = 0
            for i, v in enumerate(acc):
                b = buf[idx]
                y = -v * g + b
                buf[idx] = v + b * g
                idx = (idx + 1) % d
                acc[i] = y
        if wrap:
            acc = acc[n:]
        return [a + b * wet for a, b in zip(x, acc)]


def soft_clip(x, drive=1.0):
    """Gentle tanh saturation, keeps peaks round."""
    return [math.tanh(v * drive) / math.tanh(drive) for v in x]


def normalise(x, peak=0.89):
    """Scales the buffer so its largest magnitude is `peak`."""
    m = max((abs(v) for v in x), default=0.0) or 1.0
    return [v * peak / m for v in x]


def fade_edges(x, sr, fade_in=0.002, fade_out=0.01):
    """Short cosine fades at both ends so a one-shot starts and ends at zero."""
    n = len(x)
    fi, fo = int(fade_in * sr), int(fade_out * sr)
    for i in range(min(fi, n)):
        x[i] *= 0.5 - 0.5 * math.cos(math.pi * i / fi)
    for i in range(min(fo, n)):
        x[n - 1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / fo)
    return x


def remove_dc(x, sr, wrap=False):
    """Removes any very low drift (20 Hz high-pass)."""
    return highpass(x, 20.0, sr, wrap=wrap)


def write_wav(path, x, sr):
    """Writes 16-bit PCM mono."""
    frames = b"".join(struct.pack("<h", max(-32767, min(32767, int(round(v * 32767))))) for v in x)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(sr)
        w.writeframes(frames)
