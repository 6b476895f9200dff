"""Board sprites shared by both modes: the top frame, the number shadow, the 41 height
numbers, and the particle and sparkle glows."""

import math

from PIL import Image, ImageChops, ImageDraw, ImageFilter

from .common import (SS, blur, clamp, down, font, new_mask, over, rgba,
                     save, solid, vertical_gradient)

FONT_NUMBERS = "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf"


def top_frame():
    """Square ring with rounded corners, cream-white, a soft glow and a fine inner line."""
    size = 220
    m, d = new_mask(size, size)
    o, t, r = 8 * SS, 10 * SS, 24 * SS
    S = size * SS
    d.rounded_rectangle((o, o, S - o, S - o), radius=r, fill=255)
    d.rounded_rectangle((o + t, o + t, S - o - t, S - o - t), radius=r - t, fill=0)
    ring = down(m, size, size)
    m2, d2 = new_mask(size, size)
    o2 = o + t + 6 * SS
    d2.rounded_rectangle((o2, o2, S - o2, S - o2), radius=r - t - 4 * SS, outline=255,
                         width=int(1.6 * SS))
    inner = down(m2, size, size).point(lambda v: clamp(v * 0.45))
    # lit from the top left: brighter outer rim, slightly creamier inner rim
    grad = vertical_gradient(size, size, (255, 255, 250), (246, 238, 220))
    glow = blur(ring, 5).point(lambda v: clamp(v * 0.35))
    img = rgba(solid(size, size, (255, 250, 236)), glow)
    img = over(img, rgba(grad, inner))
    shade = blur(ring, 1.5)
    body = Image.composite(solid(size, size, (255, 255, 255)), grad,
                           shade.point(lambda v: clamp((v - 120) * 2.5)))
    img = over(img, rgba(body, ring))
    return img


def number_shadow():
    """A soft dark blob: a broad, even centre that fades out smoothly towards the rim."""
    size = 200
    alpha = Image.new("L", (size, size))
    px = []
    for y in range(size):
        for x in range(size):
            r = math.hypot(x + 0.5 - size / 2, y + 0.5 - size / 2) / (size / 2)
            px.append(clamp(255 * 0.9 * math.exp(-((r / 0.6) ** 4)) * (1 - min(1.0, r) ** 6)))
    alpha.putdata(px)
    return rgba(solid(size, size, (0, 0, 0)), alpha)


def _glyph_mask(value, size=256):
    """The number as an anti-aliased mask: bold digits 70 % of the height, a short
    rounded minus bar for negatives; wide numbers are condensed, then shrunk to fit."""
    big = SS
    f = font(FONT_NUMBERS, 200 * big)
    digits = str(abs(value))
    tmp = Image.new("L", (900 * big, 400 * big), 0)
    ImageDraw.Draw(tmp).text((40 * big, 20 * big), digits, font=f, fill=255)
    glyph = tmp.crop(tmp.getbbox())
    th = 0.70 * size * big
    dw = glyph.width * th / glyph.height
    bar_w, bar_t, gap = 0.34 * th, 0.125 * th, 0.06 * th
    total = dw + (bar_w + gap if value < 0 else 0)
    max_w = 0.88 * size * big
    squeeze = max(0.70, min(1.0, max_w / total))
    uniform = min(1.0, max_w / (total * squeeze))
    gw, gh = dw * squeeze * uniform, th * uniform
    glyph = glyph.resize((max(1, round(gw)), max(1, round(gh))), Image.LANCZOS)
    canvas = Image.new("L", (size * big, size * big), 0)
    width = gw + ((bar_w + gap) * squeeze * uniform if value < 0 else 0)
    x = (size * big - width) / 2
    y = (size * big - gh) / 2
    if value < 0:
        bw, bt = bar_w * squeeze * uniform, bar_t * uniform
        cy = y + gh / 2
        ImageDraw.Draw(canvas).rounded_rectangle((x, cy - bt / 2, x + bw, cy + bt / 2),
                                                 radius=bt * 0.35, fill=255)
        x += bw + gap * squeeze * uniform
    canvas.paste(glyph, (round(x), round(y)))
    return down(canvas, size, size)


def number(value):
    """A height number: white glyphs, a thin dark outline and a soft drop shadow."""
    size = 256
    glyph = _glyph_mask(value, size)
    outline = blur(glyph.filter(ImageFilter.MaxFilter(7)), 1.2)
    shadow = blur(glyph.filter(ImageFilter.MaxFilter(5)), 6).point(lambda v: clamp(v * 0.55))
    sh = Image.new("L", (size, size), 0)
    sh.paste(shadow, (0, 5))
    img = rgba(solid(size, size, (0, 0, 0)), sh)
    img = over(img, rgba(solid(size, size, (28, 20, 10)), outline.point(lambda v: clamp(v * 0.7))))
    face = vertical_gradient(size, size, (255, 255, 255), (238, 234, 226))
    img = over(img, rgba(face, glyph))
    return img


def particle():
    """Soft round glow, white, brightest at the centre."""
    size = 64
    alpha = Image.new("L", (size, size))
    px = []
    for y in range(size):
        for x in range(size):
            r = math.hypot(x + 0.5 - size / 2, y + 0.5 - size / 2) / (size / 2)
            v = math.exp(-(r * r) / 0.12) * 0.85 + math.exp(-(r * r) / 0.5) * 0.25
            px.append(clamp(255 * min(1.0, v) * (1 - min(1.0, r) ** 6)))
    alpha.putdata(px)
    return rgba(solid(size, size, (255, 255, 255)), alpha)


def sparkle():
    """A four-point glint: two long thin rays crossed over a small glow."""
    size = 64
    m, d = new_mask(size, size)
    c = size * SS / 2
    long_r, thin = 30 * SS, 3.2 * SS
    for ang in (0, 90):
        a = math.radians(ang)
        pts = []
        for k, rr in ((0, long_r), (1, thin), (2, long_r), (3, thin)):
            b = a + k * math.pi / 2
            pts.append((c + rr * math.cos(b), c + rr * math.sin(b)))
        d.polygon(pts, fill=255)
    rays = blur(down(m, size, size), 0.6)
    glow = particle().getchannel("A").resize((size, size))
    glow = glow.point(lambda v: clamp(v * 0.7))
    alpha = ImageChops.lighter(rays, glow)
    return rgba(solid(size, size, (255, 255, 255)), alpha)


def build(out_dir):
    """Writes the board sprites; returns [(relative path, size)]."""
    items = [("Sprites/TopFrame.png", top_frame(), (220, 220)),
             ("Sprites/NumberShadow.png", number_shadow(), (200, 200)),
             ("Sprites/Particle.png", particle(), (64, 64)),
             ("Sprites/Sparkle.png", sparkle(), (64, 64))]
    for v in range(-20, 21):
        items.append(("Sprites/Numbers/%d.png" % v, number(v), (256, 256)))
    written = []
    for rel, img, size in items:
        save(img, out_dir, rel, size)
        written.append((rel, img.size))
    return written
