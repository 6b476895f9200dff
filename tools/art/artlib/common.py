"""Shared drawing helpers for the art generator: supersampled masks, seeded noise,
gradient maps, bevel lighting and PNG output. Pillow and the standard library only."""

import os
import random

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

SS = 4  # supersampling factor for shapes drawn with hard edges

FONT_SANS_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
FONT_SERIF_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf"
FONT_CJK = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"


def font(path, size):
    """Loads a TrueType font at a pixel size."""
    return ImageFont.truetype(path, size)


def clamp(v, lo=0, hi=255):
    """Clamps a number into [lo, hi] and rounds it to an int."""
    return int(max(lo, min(hi, round(v))))


def lerp(a, b, t):
    """Linear blend of two numbers."""
    return a + (b - a) * t


def smoothstep(e0, e1, x):
    """Hermite step from 0 at e0 to 1 at e1."""
    if e1 == e0:
        return 0.0 if x < e0 else 1.0
    t = max(0.0, min(1.0, (x - e0) / (e1 - e0)))
    return t * t * (3 - 2 * t)


def mix_rgb(c1, c2, t):
    """Blends two RGB tuples."""
    return tuple(lerp(a, b, t) for a, b in zip(c1, c2))


# ---------------------------------------------------------------- masks

def new_mask(w, h, ss=SS):
    """A blank supersampled L mask and its drawing context."""
    m = Image.new("L", (w * ss, h * ss), 0)
    return m, ImageDraw.Draw(m)


def down(img, w, h):
    """Downsamples a supersampled image to its final size (alpha-correct for RGBA)."""
    return img.resize((w, h), Image.LANCZOS)


def round_line(d, pts, width, fill=255):
    """Polyline with round joints and caps."""
    d.line(pts, fill=fill, width=int(width), joint="curve")
    r = width / 2.0
    for (x, y) in (pts[0], pts[-1]):
        d.ellipse((x - r, y - r, x + r, y + r), fill=fill)


def blur(img, r):
    """Gaussian blur."""
    return img.filter(ImageFilter.GaussianBlur(r)) if r > 0 else img.copy()


def round_corners(mask, r):
    """Rounds the corners of a hard mask: blur, then threshold at half."""
    return blur(mask, r).point(lambda v: 255 if v >= 128 else 0)


def shift(img, dx, dy):
    """Moves an image by (dx, dy) pixels, filling with black (no wrap)."""
    out = Image.new(img.mode, img.size, 0)
    out.paste(img, (int(dx), int(dy)))
    return out


def mask_mul(a, b):
    """Product of two masks."""
    return ImageChops.multiply(a, b)


def mask_sub(a, b):
    """a minus b, clipped at 0."""
    return ImageChops.subtract(a, b)


# ---------------------------------------------------------------- noise

def noise_layer(w, h, cells_x, cells_y, seed, tile=False):
    """Smooth value noise as an L image: a random grid upscaled bicubically.
    With tile=True the result wraps seamlessly at its edges."""
    rnd = random.Random(seed)
    small = Image.new("L", (cells_x, cells_y))
    small.putdata([rnd.randrange(256) for _ in range(cells_x * cells_y)])
    if not tile:
        return small.resize((w, h), Image.BICUBIC, box=(0.5, 0.5, cells_x - 0.5, cells_y - 0.5))
    big = Image.new("L", (cells_x * 3, cells_y * 3))
    for i in range(3):
        for j in range(3):
            big.paste(small, (i * cells_x, j * cells_y))
    up = big.resize((w * 3, h * 3), Image.BICUBIC)
    return up.crop((w, h, 2 * w, 2 * h))


def fbm(w, h, base_cells, seed, octaves=4, tile=False, aspect=1.0, gain=0.5):
    """Fractal noise as a list of floats in about [0, 1], row-major."""
    total = [0.0] * (w * h)
    amp, norm = 1.0, 0.0
    cells = base_cells
    for o in range(octaves):
        cx = max(2, int(cells))
        cy = max(2, int(cells * aspect))
        layer = noise_layer(w, h, cx, cy, seed * 101 + o * 7919, tile).getdata()
        for i, v in enumerate(layer):
            total[i] += v * amp
        norm += 255.0 * amp
        amp *= gain
        cells *= 2
    return [t / norm for t in total]


def stretch(values):
    """Rescales a float list to span [0, 1]."""
    lo, hi = min(values), max(values)
    span = (hi - lo) or 1.0
    return [(v - lo) / span for v in values]


def grain(w, h, seed):
    """White noise floats in [-1, 1]."""
    rnd = random.Random(seed)
    return [rnd.random() * 2 - 1 for _ in range(w * h)]


# ---------------------------------------------------------------- colour

def ramp(stops):
    """A 256-entry colour lookup from [(t, (r, g, b)), ...] stops."""
    lut = []
    for i in range(256):
        t = i / 255.0
        for k in range(len(stops) - 1):
            t0, c0 = stops[k]
            t1, c1 = stops[k + 1]
            if t <= t1 or k == len(stops) - 2:
                u = 0.0 if t1 == t0 else max(0.0, min(1.0, (t - t0) / (t1 - t0)))
                u = u * u * (3 - 2 * u)
                lut.append(mix_rgb(c0, c1, u))
                break
    return lut


def rgb_from_floats(w, h, pixels):
    """Builds an RGB image from a list of float (r, g, b) tuples."""
    img = Image.new("RGB", (w, h))
    img.putdata([(clamp(r), clamp(g), clamp(b)) for (r, g, b) in pixels])
    return img


def solid(w, h, rgb):
    """A solid RGB image."""
    return Image.new("RGB", (w, h), tuple(int(c) for c in rgb))


def vertical_gradient(w, h, top, bottom):
    """RGB image blending from top colour to bottom colour."""
    g = Image.linear_gradient("L").resize((w, h), Image.BICUBIC)
    return Image.composite(solid(w, h, bottom), solid(w, h, top), g)


def rgba(rgb, alpha):
    """Joins an RGB image and an L alpha into RGBA."""
    out = rgb.convert("RGBA")
    out.putalpha(alpha)
    return out


# ---------------------------------------------------------------- lighting

def bevel_shade(mask, radius, depth, light=(-1, -1)):
    """Directional shading of a blurred mask (a height map): 128 is flat, brighter on
    faces turned to the light (default top-left), darker on the others."""
    hmap = blur(mask, radius)
    dx, dy = light
    a = shift(hmap, dx * depth, dy * depth)
    b = shift(hmap, -dx * depth, -dy * depth)
    return ImageChops.subtract(a, b, 1.0, 128)


def apply_shade(rgb, shade, light_gain=1.0, dark_gain=1.0):
    """Lightens rgb where shade > 128 (screen) and darkens where shade < 128 (multiply)."""
    dark = shade.point(lambda s: clamp(255 - max(0, 128 - s) * 2 * dark_gain))
    light = shade.point(lambda s: clamp(max(0, s - 128) * 2 * light_gain))
    out = ImageChops.multiply(rgb, Image.merge("RGB", (dark, dark, dark)))
    return ImageChops.screen(out, Image.merge("RGB", (light, light, light)))


def drop_shadow(alpha, offset, radius, strength):
    """A black RGBA shadow cast by an alpha mask."""
    a = blur(shift(alpha, offset[0], offset[1]), radius)
    a = a.point(lambda v: clamp(v * strength))
    return rgba(solid(alpha.size[0], alpha.size[1], (0, 0, 0)), a)


def over(bottom, top):
    """Alpha-composites top over bottom (both RGBA, same size)."""
    return Image.alpha_composite(bottom, top)


# ---------------------------------------------------------------- output

def save(img, out_dir, rel, expect=None):
    """Writes an optimised PNG under out_dir/rel, checking its pixel size."""
    if expect is not None and img.size != tuple(expect):
        raise ValueError("%s: size %s, expected %s" % (rel, img.size, expect))
    path = os.path.join(out_dir, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    img.save(path, optimize=True)
    return path
