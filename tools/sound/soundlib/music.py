"""The three music loops (44.1 kHz mono, about a minute each). Every loop is rendered into a
circular buffer: note tails, filters and reverb wrap around, so the end flows into the start.
Each loop plays its theme, a varied repeat and a contrasting section before it comes round."""

import math
import random

from .synth import (SOFT, WARM, Reverb, bell, env_adsr, env_perc, epiano, highpass, lowpass,
                    mix, mul, noise, normalise, note_hz, osc, pluck, soft_clip)

SR = 44100


class Loop:
    """A circular buffer of whole bars at a tempo; places sounds by beat."""

    def __init__(self, bpm, bars, beats_per_bar=4):
        self.spb = 60.0 / bpm
        self.beats = bars * beats_per_bar
        self.bar_beats = beats_per_bar
        self.n = int(round(self.beats * self.spb * SR))
        self.seconds = self.n / SR
        self.buf = [0.0] * self.n

    def at(self, beat):
        """Sample index of a beat."""
        return int(round(beat * self.spb * SR)) % self.n

    def put(self, sound, beat, gain=1.0):
        """Mixes a sound in at a beat, wrapping past the end."""
        mix(self.buf, sound, self.at(beat), gain, wrap=True)

    def looped_hz(self, hz):
        """Nearest frequency with a whole number of cycles in the loop."""
        return max(1, round(hz * self.seconds)) / self.seconds


def _pad_voice(freq, seconds, attack, release, seed):
    """A warm pad note: two slightly detuned wavetable voices, slow swell."""
    n = int(seconds * SR)
    rnd = random.Random(seed)
    a = osc(WARM, freq * 1.0023, n, SR, phase=rnd.random())
    b = osc(WARM, freq * 0.9977, n, SR, phase=rnd.random())
    c = osc(SOFT, freq * 0.5, n, SR, phase=rnd.random())
    env = env_adsr(n, SR, attack, 1.0, 0.85, release)
    return [e * (0.4 * x + 0.4 * y + 0.2 * z) for x, y, z, e in zip(a, b, c, env)]


def _finish(loop, wet, room, damp, cutoff, peak):
    out = lowpass(loop.buf, cutoff, SR, wrap=True)
    out = Reverb(SR, room, damp).process(out, wet, wrap=True)
    out = highpass(out, 30.0, SR, wrap=True)
    out = soft_clip(normalise(out, 1.0), 1.1)
    return normalise(out, peak)


def menu():
    """Calm warm pads under a gentle electric-piano melody in D major: the theme, a repeat
    that answers it an octave lower, and a bridge through G, A and B minor."""
    loop = Loop(66, 18)
    theme = [("D3", "F#3", "A3", "C#4"), ("B2", "D3", "F#3", "A3"), ("G2", "B2", "D3", "F#3"),
             ("E3", "G3", "B3", "D4"), ("G2", "B2", "D3", "F#3"), ("A2", "D3", "E3", "G3")]
    bridge = [("G2", "B2", "D3", "F#3"), ("A2", "C#3", "E3", "G3"), ("F#2", "A2", "C#3", "E3"),
              ("B2", "D3", "F#3", "A3"), ("E3", "G3", "B3", "D4"), ("A2", "C#3", "E3", "G3")]
    chords = theme + theme + bridge
    bass = ["D2", "B1", "G1", "E2", "G1", "A1"] * 2 + ["G1", "A1", "F#1", "B1", "E2", "A1"]
    bar_s = loop.bar_beats * loop.spb
    for k, chord in enumerate(chords):
        for j, name in enumerate(chord):
            voice = _pad_voice(note_hz(name), bar_s + 1.6, 1.1, 1.5, 100 + 10 * k + j)
            loop.put(voice, k * 4 - 0.6, 0.16)
        n = int((bar_s + 1.0) * SR)
        low = mul(osc(SOFT, note_hz(bass[k]), n, SR), env_adsr(n, SR, 0.3, 2.0, 0.6, 1.0))
        loop.put(low, k * 4, 0.28)
    melody = [  # (bar, beat, note, beats)
        (0, 0, "F#5", 1.5), (0, 1.5, "A5", 0.5), (0, 2, "E5", 2),
        (1, 0, "D5", 1), (1, 1, "F#5", 1), (1, 2, "B4", 2),
        (2, 0, "D5", 1.5), (2, 1.5, "E5", 0.5), (2, 2, "F#5", 1), (2, 3, "A5", 1),
        (3, 0, "B5", 2), (3, 2, "A5", 1), (3, 3, "F#5", 1),
        (4, 0, "G5", 1.5), (4, 1.5, "F#5", 0.5), (4, 2, "D5", 2),
        (5, 0, "E5", 2), (5, 2, "D5", 1), (5, 3, "E5", 1),
        # the repeat: the same words, sung lower and more sparingly
        (6, 0, "F#4", 2), (6, 2, "A4", 1), (6, 3, "E4", 1),
        (7, 0, "D4", 2), (7, 2, "F#4", 2),
        (8, 0, "B4", 1), (8, 1, "A4", 1), (8, 2, "F#4", 2),
        (9, 0, "G4", 1.5), (9, 1.5, "A4", 0.5), (9, 2, "B4", 2),
        (10, 0, "D5", 1), (10, 1, "B4", 1), (10, 2, "A4", 2),
        (11, 0, "E4", 3), (11, 3, "A4", 1),
        # the bridge: longer notes that climb and come home to the opening F#
        (12, 0, "B4", 1), (12, 1, "D5", 1), (12, 2, "F#5", 2),
        (13, 0, "E5", 1.5), (13, 1.5, "C#5", 0.5), (13, 2, "A4", 2),
        (14, 0, "C#5", 1), (14, 1, "E5", 1), (14, 2, "A5", 2),
        (15, 0, "F#5", 3), (15, 3, "D5", 1),
        (16, 0, "G5", 1.5), (16, 1.5, "F#5", 0.5), (16, 2, "E5", 2),
        (17, 0, "C#5", 2), (17, 2, "E5", 1), (17, 3, "A5", 1)]
    for bar, beat, name, length in melody:
        tone = epiano(note_hz(name), length * loop.spb + 1.4, SR, tau=1.3, index=1.1)
        loop.put(tone, bar * 4 + beat, 0.30)
    for bar, beat, name in ((1, 3.5, "A6"), (3, 1.5, "F#6"), (5, 3.5, "C#6"), (8, 3.5, "F#6"),
                            (11, 1.5, "E6"), (13, 3.5, "E6"), (15, 1.5, "A6"), (17, 2.5, "C#6")):
        loop.put(bell(note_hz(name), 1.6, SR, tau=0.7), bar * 4 + beat, 0.06)
    return _finish(loop, 0.38, 0.86, 0.45, 5000, 0.7)


def levels():
    """A light plucked-string arpeggio in C major with a soft bass and bell answers: the
    theme, a repeat with a rolling pattern, and a middle section from F through E minor."""
    loop = Loop(96, 24)
    theme = [("C4", "E4", "G4", "C5"), ("A3", "C4", "E4", "A4"), ("F3", "A3", "C4", "F4"),
             ("G3", "B3", "D4", "G4"), ("C4", "E4", "G4", "C5"), ("A3", "C4", "E4", "A4"),
             ("D4", "F4", "A4", "C5"), ("G3", "B3", "D4", "F4")]
    middle = [("F3", "A3", "C4", "F4"), ("G3", "B3", "D4", "G4"), ("E3", "G3", "B3", "E4"),
              ("A3", "C4", "E4", "A4"), ("D4", "F4", "A4", "D5"), ("G3", "B3", "D4", "G4"),
              ("E3", "G#3", "B3", "E4"), ("G3", "B3", "D4", "F4")]
    chords = theme + theme + middle
    bass = ["C2", "A1", "F1", "G1", "C2", "A1", "D2", "G1"] * 2 + ["F1", "G1", "E1", "A1", "D2", "G1",
                                                                   "E1", "G1"]
    patterns = [[0, 2, 1, 3, 2, 1, 3, 2], [0, 1, 2, 3, 2, 1, 2, 3], [0, 2, 3, 2, 1, 2, 3, 1]]
    seed = 500
    for k, chord in enumerate(chords):
        pattern = patterns[k // 8]
        for step, idx in enumerate(pattern):
            seed += 1
            accent = 1.0 if step % 2 == 0 else 0.75
            p = pluck(note_hz(chord[idx]), 1.4, SR, seed, brightness=0.45, decay=0.997)
            loop.put(p, k * 4 + step * 0.5, 0.34 * accent)
        for beat in ((0, 2) if k < 16 else (0, 1.5, 2.5)):
            seed += 1
            b = pluck(note_hz(bass[k]), 1.6, SR, seed, brightness=0.2, decay=0.9985)
            loop.put(b, k * 4 + beat, 0.5 if beat in (0, 2) else 0.35)
        pad_n = 4 * loop.spb + 1.0
        for j, name in enumerate(chord[:3]):
            loop.put(_pad_voice(note_hz(name), pad_n, 0.6, 0.8, 900 + k * 5 + j), k * 4 - 0.4, 0.05)
    answers = [(1, 2, "E6"), (1, 3, "G6"), (3, 2, "D6"), (3, 3, "B5"),
               (5, 2, "E6"), (5, 3, "A6"), (7, 2.5, "F6"), (7, 3.5, "D6"),
               (9, 2, "G6"), (9, 3, "E6"), (11, 2.5, "B5"), (13, 2, "C6"), (13, 3, "E6"),
               (15, 2.5, "D6"), (15, 3.5, "B5"),
               (17, 2, "A5"), (17, 3, "C6"), (19, 2, "E6"), (21, 2, "F6"), (21, 3, "A6"),
               (23, 2, "B5"), (23, 3, "D6")]
    for bar, beat, name in answers:
        loop.put(bell(note_hz(name), 1.2, SR, tau=0.4), bar * 4 + beat, 0.09)
    # a whisper of shaker on the off-beats keeps it moving; it rests in the middle section
    sn = int(0.06 * SR)
    for b in range(loop.beats):
        if 64 <= b < 80:
            continue
        hit = mul(highpass(noise(sn, 7000 + b), 5000, SR), env_perc(sn, SR, 0.004, 0.012))
        loop.put(hit, b + 0.5, 0.05)
    return _finish(loop, 0.25, 0.8, 0.4, 7000, 0.7)


def puzzle():
    """Meditative ambience: a breathing A drone, slow pad changes through six chords,
    sparse soft bells that never fall the same way twice."""
    loop = Loop(60, 16)
    n = loop.n
    drone = [0.0] * n
    for name, lvl in (("A2", 0.5), ("E3", 0.3), ("A3", 0.12)):
        f = loop.looped_hz(note_hz(name))
        tone = osc(SOFT, f, n, SR)
        for i in range(n):
            drone[i] += lvl * tone[i]
    breaths = 6  # whole breaths in the loop, so the swell wraps smoothly
    breath = [0.75 + 0.25 * math.sin(2 * math.pi * breaths * i / n) for i in range(n)]
    loop.put(mul(drone, breath), 0, 0.22)
    chords = [("C4", "E4", "G4", "B4"), ("F3", "A3", "C4", "E4"), ("A3", "C4", "E4", "G4"),
              ("D4", "F4", "A4", "C5"), ("F3", "A3", "C4", "E4"), ("E3", "G3", "B3", "D4")]
    span = loop.beats / len(chords)
    for k, chord in enumerate(chords):
        for j, name in enumerate(chord):
            voice = _pad_voice(note_hz(name), span * loop.spb + 4.0, 3.0, 3.5, 300 + 10 * k + j)
            loop.put(voice, k * span - 2.0, 0.11)
    bells = [(0.5, "E5"), (3.0, "A5"), (5.5, "G5"), (9.0, "C6"), (11.5, "E5"),
             (14.0, "D6"), (16.5, "A5"), (18.5, "E6"), (23.0, "C6"), (26.5, "G5"),
             (29.0, "E6"), (33.5, "A5"), (37.0, "D6"), (38.5, "F5"), (43.0, "C6"),
             (46.5, "E5"), (49.0, "A5"), (53.5, "B5"), (56.0, "G5"), (59.5, "D6"), (62.0, "E5")]
    for beat, name in bells:
        loop.put(bell(note_hz(name), 3.0, SR, tau=1.2, attack=0.02), beat, 0.10)
    return _finish(loop, 0.55, 0.9, 0.5, 3500, 0.62)


LOOPS = {"music_menu": menu, "music_levels": levels, "music_puzzle": puzzle}
