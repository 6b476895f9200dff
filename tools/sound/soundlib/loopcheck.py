"""Checks one shipped music loop: Ogg Vorbis at 44.1 kHz, long enough not to repeat soon, and
seamless where the player wraps, measured on the decoded samples between its loop tags."""

import os

from .ogg import read_loop
from .seam import seam_figures, seam_is_smooth

MIN_SECONDS = 45.0
RATE = 44100
MAX_WRAP_ERROR = 0.005  # of full scale, about -46 dB: below the music's own quietest steps


def wrap_error(x, start, length, half=4):
    """Largest difference between the samples played after the wrap and those they replace
    (0 for a file that is the loop itself: nothing is replaced)."""
    if start + length + half > len(x) or start < half:
        return 0.0
    return max(abs(x[start + j] - x[start + length + j]) for j in range(-half, half))


def check_loop(path):
    """(problems, figures as text) of one loop file; no problems when it passes."""
    if not os.path.isfile(path):
        return ["missing"], ""
    samples, start, length, sr = read_loop(path)
    problems = []
    if sr != RATE:
        problems.append("sample rate %d Hz, not %d" % (sr, RATE))
    seconds = length / sr
    if seconds < MIN_SECONDS:
        problems.append("%.1f s long, repeats too soon (at least %.0f s)" % (seconds, MIN_SECONDS))
    figures = seam_figures(samples[start:start + length])
    text = ("%.2f s at %d Hz; across the wrap: step %.4f (nearby up to %.4f), curvature %.4f "
            "(nearby up to %.4f), off the continuing music by %.4f" % (
                (seconds, sr) + figures + (wrap_error(samples, start, length),)))
    if not seam_is_smooth(figures) or wrap_error(samples, start, length) > MAX_WRAP_ERROR:
        problems.append("jumps at its seam: " + text)
    return problems, text
