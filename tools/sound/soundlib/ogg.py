"""Ogg Vorbis through Debian's vorbis-tools: encoding a loop (fixed stream serial, so a rerun
writes the same file) and decoding a shipped file back to samples for checks.

A loop is encoded with a little of its own end before it and of its start after it, and the
LOOPSTART/LOOPLENGTH tags (which SDL2_mixer follows) mark the loop inside: the player then
wraps between two points deep inside the coded stream, where the codec sees continuous music,
and never meets the stream's edges, where a lossy codec smears what it cannot see. The loop
start is then chosen among the decoded samples where the music after the wrap matches the
music it replaces best, so the codec's own small errors do not click either."""

import os
import shutil
import subprocess
import tempfile
import wave

from .synth import fade_edges, write_wav

QUALITY = 2  # oggenc's scale; about 64 kbit/s for these mono loops
PAD = 8192   # samples of wrapped music on either side of a loop; several codec blocks
EDGE = 4096  # samples near the stream's ends that a loop point keeps clear of
FADE = 0.02  # seconds of fade at the stream's ends, well inside EDGE


def _need(tool):
    path = shutil.which(tool)
    if not path:
        raise RuntimeError("%s not found: install Debian's vorbis-tools" % tool)
    return path


def write_loop_ogg(path, loop, sr, serial, quality=QUALITY):
    """Encodes a circular buffer of mono samples as a tagged Ogg Vorbis loop; returns the loop
    start it chose."""
    oggenc = _need("oggenc")
    n = len(loop)
    # The lead-in plays once, from silence, so it fades in; the tail only ends a last play.
    padded = fade_edges(loop[n - PAD:] + loop + loop[:PAD], sr, FADE, FADE)
    with tempfile.TemporaryDirectory() as tmp:
        pcm = os.path.join(tmp, "loop.wav")
        write_wav(pcm, padded, sr)
        subprocess.run([oggenc, "-Q", "-q", str(quality), "-s", str(serial), "-o", path, pcm], check=True)
    decoded, _, _ = read_ogg(path)
    start = best_loop_start(decoded, n, EDGE, 2 * PAD - EDGE)
    subprocess.run([_need("vorbiscomment"), "-w", "-t", "LOOPSTART=%d" % start, "-t", "LOOPLENGTH=%d" % n, path],
                   check=True)
    return start


def best_loop_start(x, n, lo, hi, half=4):
    """The start s in [lo, hi) where the samples around s + n (what the wrap leaves) match
    those around s (what it plays instead) most closely."""
    def mismatch(s):
        return sum((x[s + j] - x[s + n + j]) ** 2 for j in range(-half, half))
    return min(range(lo, hi), key=mismatch)


def read_tags(path):
    """The comment tags of an Ogg Vorbis file, names upper-cased."""
    out = subprocess.run([_need("vorbiscomment"), "-l", path], check=True, capture_output=True,
                         text=True).stdout
    tags = {}
    for line in out.splitlines():
        name, sep, value = line.partition("=")
        if sep:
            tags[name.upper()] = value
    return tags


def read_ogg(path):
    """Decodes an Ogg Vorbis file: (samples of the first channel in [-1, 1], rate, channels)."""
    oggdec = _need("oggdec")
    with tempfile.TemporaryDirectory() as tmp:
        pcm = os.path.join(tmp, "decoded.wav")
        subprocess.run([oggdec, "-Q", "-o", pcm, path], check=True)
        with wave.open(pcm, "rb") as w:
            channels, width, sr = w.getnchannels(), w.getsampwidth(), w.getframerate()
            frames = w.readframes(w.getnframes())
    if width != 2:
        raise ValueError("%s: decoded to %d-byte samples" % (path, width))
    data = memoryview(frames).cast("h")
    return [v / 32767.0 for v in data[::channels]], sr, channels


def read_loop(path):
    """Decodes a loop file: (all samples, loop start, loop length, rate); without loop tags the
    whole file is the loop."""
    samples, sr, _ = read_ogg(path)
    tags = read_tags(path)
    start = int(tags.get("LOOPSTART", 0))
    length = int(tags.get("LOOPLENGTH", len(samples) - start))
    if start < 0 or length <= 0 or start + length > len(samples):
        raise ValueError("%s: loop tags %d+%d outside its %d samples" % (path, start, length, len(samples)))
    return samples, start, length, sr
