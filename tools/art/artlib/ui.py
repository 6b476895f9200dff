"""Canvas sprites: the arrow row, stars, icons, panels, buttons, highlight, curtain, lock,
moves icon and the title logo. Most are white with gentle shading so the game can tint them."""

import math

from PIL import Image, ImageChops, ImageDraw, ImageFilter

from .common import (SS, FONT_CJK, FONT_SERIF_BOLD, apply_shade, bevel_shade, blur, clamp,
                     down, drop_shadow, font, new_mask, over, ramp, rgba, round_corners,
                     round_line, save, solid, vertical_gradient)


def plate(mask, base=238, radius=3.0, depth=2, light=1.0, dark=0.8, top=255, bottom=222):
    """White-ish RGBA body for a mask: a soft vertical gradient plus bevel lighting."""
    w, h = mask.size
    g = vertical_gradient(w, h, (top,) * 3, (bottom,) * 3)
    g = ImageChops.multiply(g, solid(w, h, (base + (255 - base) // 2,) * 3))
    g = apply_shade(g, bevel_shade(mask, radius, depth), light, dark)
    return rgba(g, mask)


def glyph_icon(mask, shadow=True):
    """White icon from a mask, with a faint soft shadow for legibility on light ground."""
    w, h = mask.size
    body = rgba(vertical_gradient(w, h, (255, 255, 255), (236, 236, 236)), mask)
    if not shadow:
        return body
    return over(drop_shadow(mask, (0, 2), 2.5, 0.35), body)


# ---------------------------------------------------------------- arrow row

def arrow():
    """Rounded arrow pointing to the left (towards -x) at rotation 0."""
    size = 256
    m, d = new_mask(size, size)
    k = SS
    w = 27 * k
    round_line(d, [(198 * k, 128 * k), (70 * k, 128 * k)], w)
    round_line(d, [(118 * k, 66 * k), (56 * k, 128 * k), (118 * k, 190 * k)], w)
    mask = down(m, size, size)
    body = plate(mask, base=246, radius=4, depth=2, light=1.0, dark=0.6, top=255, bottom=226)
    return over(drop_shadow(mask, (0, 3), 4, 0.45), body)


def arrow_frame():
    """A round ring with a fine inner line."""
    size = 256
    m, d = new_mask(size, size)
    c, k = size * SS / 2, SS
    r1, r2 = 123 * k, 111 * k
    d.ellipse((c - r1, c - r1, c + r1, c + r1), fill=255)
    d.ellipse((c - r2, c - r2, c + r2, c + r2), fill=0)
    r3 = 104 * k
    d.ellipse((c - r3, c - r3, c + r3, c + r3), outline=110, width=int(2 * k))
    mask = down(m, size, size)
    return plate(mask, base=246, radius=1.5, depth=1, light=1.0, dark=0.7)


def arrow_back():
    """A filled disc with a soft rim and a gentle dome shading."""
    size = 256
    m, d = new_mask(size, size)
    c, r = size * SS / 2, 118 * SS
    d.ellipse((c - r, c - r, c + r, c + r), fill=255)
    mask = down(m, size, size)
    body = plate(mask, base=236, radius=6, depth=3, light=0.8, dark=0.9, top=255, bottom=214)
    # dome: lighter centre, darker rim
    dome = Image.new("L", (size, size))
    px = []
    for y in range(size):
        for x in range(size):
            rr = math.hypot(x + 0.5 - 128, y + 0.5 - 118) / 118.0
            px.append(clamp(255 - 38 * min(1.0, rr) ** 2.2))
    dome.putdata(px)
    rgb = ImageChops.multiply(body.convert("RGB"), Image.merge("RGB", (dome,) * 3))
    return rgba(rgb, mask)


# ---------------------------------------------------------------- stars

def _star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def star(size=256, r_frac=0.47):
    """Five-point gold star: ten lit facets rising to a central ridge, rounded tips, a dark
    rim. Gold of its own, so that a cream tint leaves it gold and a black one makes it dark."""
    k = SS
    S = size * k
    c = S / 2
    r_out = (size / 2 - 8) * k
    pts = _star_points(c, c + 6 * k, r_out, r_out * r_frac)
    hard = Image.new("L", (S, S), 0)
    ImageDraw.Draw(hard).polygon(pts, fill=255)
    mask = round_corners(hard, 7 * k)
    facets = Image.new("L", (S, S), 0)
    d = ImageDraw.Draw(facets)
    centre = (c, c + 6 * k)
    height = r_out * 0.32
    lx, ly, lz = -0.45, -0.65, 0.62
    ln = math.sqrt(lx * lx + ly * ly + lz * lz)
    for i in range(10):
        p, q = pts[i], pts[(i + 1) % 10]
        ax, ay, az = p[0] - centre[0], p[1] - centre[1], -height
        bx, by, bz = q[0] - centre[0], q[1] - centre[1], -height
        nx, ny, nz = ay * bz - az * by, az * bx - ax * bz, ax * by - ay * bx
        if nz < 0:
            nx, ny, nz = -nx, -ny, -nz
        nn = math.sqrt(nx * nx + ny * ny + nz * nz)
        dot = (nx * lx + ny * ly + nz * lz) / (nn * ln)
        d.polygon([centre, p, q], fill=clamp(150 + 105 * dot))
    facets = blur(facets, 1.2 * k)
    gold = ramp([(0.0, (120, 72, 12)), (0.55, (226, 160, 40)), (0.8, (250, 206, 92)), (1.0, (255, 244, 190))])
    rgb = Image.merge("RGB", [facets.point([gold[v][c] for v in range(256)]) for c in range(3)])
    rim = bevel_shade(mask, 2.5 * k, 2 * k)
    rgb = apply_shade(rgb, rim, 0.5, 0.7)
    # a thin dark edge keeps the star's outline on light and dark backings alike
    edge = ImageChops.subtract(mask, mask.filter(ImageFilter.MinFilter(2 * k + 1)))
    rgb = Image.composite(solid(S, S, (70, 40, 8)), rgb, edge)
    body = down(rgba(rgb, mask), size, size)
    alpha = body.getchannel("A")
    return over(drop_shadow(alpha, (0, 3), 4, 0.35), body)


def star_back():
    """Round plate with a raised rim and a recessed centre, behind a result star."""
    size = 256
    k = SS
    m, d = new_mask(size, size)
    c = size * k / 2
    r = 122 * k
    d.ellipse((c - r, c - r, c + r, c + r), fill=255)
    mask = down(m, size, size)
    body = plate(mask, base=236, radius=4, depth=3, light=0.9, dark=0.8)
    m2, d2 = new_mask(size, size)
    r2 = 100 * k
    d2.ellipse((c - r2, c - r2, c + r2, c + r2), fill=255)
    inner = down(m2, size, size)
    # recess: lit from below-right, so the upper-left inner edge is in shadow
    shade = bevel_shade(inner, 3, 3, light=(1, 1))
    rgb = apply_shade(body.convert("RGB"), shade, 0.6, 0.9)
    rgb = ImageChops.multiply(rgb, Image.merge("RGB", (inner.point(lambda v: 255 - v * 18 // 255),) * 3))
    return rgba(rgb, mask)


# ---------------------------------------------------------------- icons

def _icon(size, draw):
    m, d = new_mask(size, size)
    draw(d, SS)
    return glyph_icon(down(m, size, size))


def _rounded_polygon(size, pts, r):
    """A filled polygon mask (supersampled) with rounded corners."""
    S = size * SS
    hard = Image.new("L", (S, S), 0)
    ImageDraw.Draw(hard).polygon([(x * SS, y * SS) for x, y in pts], fill=255)
    return round_corners(hard, r * SS)


def icon_menu():
    """A 3 x 3 grid of rounded squares: back to the level grid."""
    def draw(d, k):
        s, g, o = 30, 13, 21
        for i in range(3):
            for j in range(3):
                x, y = o + i * (s + g), o + j * (s + g)
                d.rounded_rectangle((x * k, y * k, (x + s) * k, (y + s) * k), radius=8 * k, fill=255)
    return _icon(160, draw)


def icon_restart():
    """A circular arrow."""
    size = 160
    m, d = new_mask(size, size)
    k = SS
    cx, cy, r, w = 80, 86, 46, 13
    d.arc(((cx - r) * k, (cy - r) * k, (cx + r) * k, (cy + r) * k), -20, 265, fill=255, width=w * k)
    for ang in (-20,):
        a = math.radians(ang)
        x, y = cx + (r - w / 2) * math.cos(a), cy + (r - w / 2) * math.sin(a)
        d.ellipse(((x - w / 2) * k, (y - w / 2) * k, (x + w / 2) * k, (y + w / 2) * k), fill=255)
    head = _rounded_polygon(size, [(70, 14), (112, 40), (70, 66)], 3)
    m = ImageChops.lighter(m, head)
    return glyph_icon(down(m, size, size))


def icon_camera():
    """A camera: body, lens and viewfinder bump."""
    def draw(d, k):
        d.rounded_rectangle((56 * k, 30 * k, 104 * k, 56 * k), radius=8 * k, fill=255)
        d.rounded_rectangle((18 * k, 46 * k, 142 * k, 130 * k), radius=18 * k, fill=255)
        d.ellipse((50 * k, 58 * k, 110 * k, 118 * k), fill=0)
        d.ellipse((60 * k, 68 * k, 100 * k, 108 * k), fill=255)
        d.ellipse((70 * k, 78 * k, 86 * k, 94 * k), fill=0)
        d.ellipse((118 * k, 58 * k, 130 * k, 70 * k), fill=0)
    return _icon(160, draw)


def icon_next():
    """A rounded play triangle."""
    mask = _rounded_polygon(160, [(52, 28), (52, 132), (134, 80)], 9)
    return glyph_icon(down(mask, 160, 160))


def icon_skip():
    """Two triangles and a bar: skip ahead."""
    a = _rounded_polygon(160, [(22, 40), (22, 120), (76, 80)], 6)
    b = _rounded_polygon(160, [(70, 40), (70, 120), (124, 80)], 6)
    m, d = new_mask(160, 160)
    d.rounded_rectangle((124 * SS, 40 * SS, 140 * SS, 120 * SS), radius=7 * SS, fill=255)
    mask = ImageChops.lighter(ImageChops.lighter(a, b), m)
    return glyph_icon(down(mask, 160, 160))


def icon_map():
    """A folded three-panel map with a marker dot."""
    def draw(d, k):
        pts = [(22, 42), (60, 28), (100, 42), (138, 28), (138, 118), (100, 132), (60, 118), (22, 132)]
        P = [(x * k, y * k) for x, y in pts]
        round_line(d, P + [P[0]], 11 * k)
        round_line(d, [(60 * k, 28 * k), (60 * k, 118 * k)], 9 * k)
        round_line(d, [(100 * k, 42 * k), (100 * k, 132 * k)], 9 * k)
    return _icon(160, draw)


def lock():
    """A padlock: shackle, body and keyhole, softly bevelled."""
    size = 128
    k = SS
    m, d = new_mask(size, size)
    d.arc((36 * k, 18 * k, 92 * k, 74 * k), 180, 360, fill=255, width=12 * k)
    d.rectangle((36 * k, 45 * k, 48 * k, 62 * k), fill=255)
    d.rectangle((80 * k, 45 * k, 92 * k, 62 * k), fill=255)
    d.rounded_rectangle((22 * k, 56 * k, 106 * k, 116 * k), radius=14 * k, fill=255)
    d.ellipse((56 * k, 72 * k, 72 * k, 88 * k), fill=0)
    d.polygon([(60 * k, 82 * k), (68 * k, 82 * k), (71 * k, 102 * k), (57 * k, 102 * k)], fill=0)
    mask = down(m, size, size)
    body = plate(mask, base=240, radius=2.5, depth=2, light=1.0, dark=0.8)
    return over(drop_shadow(mask, (0, 2), 2.5, 0.35), body)


def _foot(d, fx, fy, k, mirror):
    """One bare footprint pointing up, centred at (fx, fy) in supersampled pixels."""
    m = -1 if mirror else 1

    def ell(cx, cy, rx, ry):
        x, y = fx + m * cx * k, fy + cy * k
        d.ellipse((x - rx * k, y - ry * k, x + rx * k, y + ry * k), fill=255)
    ell(0, -5, 10, 13)
    ell(1, 12, 7.5, 9)
    for cx, cy, r in ((-4.5, -24, 4.4), (2.8, -25.5, 3.3), (8, -22.8, 2.9), (11.6, -18.4, 2.5)):
        ell(cx, cy, r, r * 1.1)


def moves_icon():
    """Two bare footprints walking upwards."""
    size = 96
    S = size * SS
    total = Image.new("L", (S, S), 0)
    for (cx, cy, ang, mirror) in ((32, 58, 8, True), (64, 38, -8, False)):
        foot = Image.new("L", (S, S), 0)
        _foot(ImageDraw.Draw(foot), S / 2, S / 2, SS, mirror)
        foot = foot.rotate(ang, resample=Image.BICUBIC)
        placed = Image.new("L", (S, S), 0)
        placed.paste(foot, (int((cx - size / 2) * SS), int((cy - size / 2) * SS)))
        total = ImageChops.lighter(total, placed)
    return glyph_icon(down(total, size, size))


# ---------------------------------------------------------------- panels

def panel():
    """A rounded panel with a feathered edge, a lit upper rim and a fine inner line."""
    size = 512
    m, d = new_mask(size, size)
    k = SS
    d.rounded_rectangle((4 * k, 4 * k, (size - 4) * k, (size - 4) * k), radius=56 * k, fill=255)
    mask = blur(down(m, size, size), 1.2)
    body = plate(mask, base=232, radius=6, depth=3, light=0.9, dark=0.6, top=255, bottom=236)
    m2, d2 = new_mask(size, size)
    d2.rounded_rectangle((18 * k, 18 * k, (size - 18) * k, (size - 18) * k), radius=44 * k,
                         outline=255, width=int(2 * k))
    line = down(m2, size, size).point(lambda v: clamp(v * 0.7))
    return over(body, rgba(solid(size, size, (255, 255, 255)), line))


def button():
    """A rounded button: glossy upper half, bevelled rim."""
    w, h = 400, 140
    k = SS
    m = Image.new("L", (w * k, h * k), 0)
    d = ImageDraw.Draw(m)
    d.rounded_rectangle((4 * k, 4 * k, (w - 4) * k, (h - 4) * k), radius=60 * k, fill=255)
    mask = down(m, w, h)
    body = plate(mask, base=236, radius=4, depth=3, light=1.0, dark=0.8, top=255, bottom=214)
    gm = Image.new("L", (w * k, h * k), 0)
    ImageDraw.Draw(gm).rounded_rectangle((14 * k, 10 * k, (w - 14) * k, (h // 2) * k),
                                         radius=44 * k, fill=255)
    gloss = blur(down(gm, w, h), 3)
    fade = Image.linear_gradient("L").resize((w, h)).point(lambda v: clamp(255 - v * 2.2))
    gloss = ImageChops.multiply(gloss, fade).point(lambda v: clamp(v * 0.35))
    body = over(body, rgba(solid(w, h, (255, 255, 255)), ImageChops.multiply(gloss, mask)))
    return body


def highlight():
    """A very soft rounded rectangle for the strips behind texts."""
    w, h = 512, 256
    m = Image.new("L", (w, h), 0)
    ImageDraw.Draw(m).rounded_rectangle((30, 30, w - 30, h - 30), radius=70, fill=255)
    mask = blur(m, 18)
    return rgba(solid(w, h, (255, 255, 255)), mask)


def curtain():
    """Plain white square: the full-screen fade, tinted by the game."""
    return Image.new("RGBA", (16, 16), (255, 255, 255, 255))


# ---------------------------------------------------------------- logo

def _text_mask(w, h, text, fnt, cx, cy, k, spacing=0, stroke=0):
    """Mask of a text centred at (cx, cy) in final pixels, drawn at k times."""
    m = Image.new("L", (w * k, h * k), 0)
    d = ImageDraw.Draw(m)
    if spacing:
        widths = [d.textlength(ch, font=fnt) for ch in text]
        total = sum(widths) + spacing * k * (len(text) - 1)
        x = cx * k - total / 2
        for ch, cw in zip(text, widths):
            d.text((x, cy * k), ch, font=fnt, fill=255, anchor="lm",
                   stroke_width=stroke * k, stroke_fill=255)
            x += cw + spacing * k
    else:
        d.text((cx * k, cy * k), text, font=fnt, fill=255, anchor="mm")
    return m


def _gold(w, h, top, bottom):
    """A metallic gold gradient between rows top and bottom (supersampled pixels)."""
    lut = ramp([(0.0, (255, 248, 222)), (0.30, (246, 214, 140)), (0.50, (214, 160, 70)),
                (0.54, (170, 112, 40)), (0.75, (222, 170, 84)), (1.0, (255, 232, 168))])
    col = Image.new("RGB", (1, h))
    col.putdata([tuple(clamp(c) for c in lut[clamp((y - top) / max(1, bottom - top) * 255)])
                 for y in range(h)])
    return col.resize((w, h))


def logo():
    """The title: "Pillars" in bevelled gold over the Chinese title between two rules."""
    w, h = 800, 300
    k = 2
    W, H = w * k, h * k
    title_font = font(FONT_SERIF_BOLD, 150 * k)
    title = _text_mask(w, h, "Pillars", title_font, w / 2, 112, k)
    box = title.getbbox()
    gold = _gold(W, H, box[1], box[3])
    shade = bevel_shade(title, 2.5 * k, 2 * k)
    face = apply_shade(gold, shade, 0.8, 0.9)
    outline = blur(title.filter(ImageFilter.MaxFilter(2 * 4 * k + 1)), k)
    canvas = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    canvas = over(canvas, drop_shadow(outline, (0, 6 * k), 8 * k, 0.6))
    canvas = over(canvas, rgba(solid(W, H, (48, 32, 12)), outline))
    canvas = over(canvas, rgba(face, title))
    # subtitle with two fine rules and diamonds
    cjk = font(FONT_CJK, 58 * k)
    sub = _text_mask(w, h, "柱子", cjk, w / 2, 238, k, spacing=26, stroke=1)
    sbox = sub.getbbox()
    rules = Image.new("L", (W, H), 0)
    d = ImageDraw.Draw(rules)
    y = 240 * k
    for x0, x1 in ((200, sbox[0] / k - 26), (sbox[2] / k + 26, 600)):
        d.line((x0 * k, y, x1 * k, y), fill=255, width=int(2.5 * k))
    for x in (200, 600, sbox[0] / k - 18, sbox[2] / k + 18):
        r = 6 * k
        d.polygon([(x * k - r, y), (x * k, y - r), (x * k + r, y), (x * k, y + r)], fill=255)
    subm = ImageChops.lighter(sub, rules)
    sgold = _gold(W, H, sbox[1], sbox[3])
    soutline = blur(subm.filter(ImageFilter.MaxFilter(2 * 3 * k + 1)), k)
    canvas = over(canvas, drop_shadow(soutline, (0, 3 * k), 5 * k, 0.5))
    canvas = over(canvas, rgba(solid(W, H, (48, 32, 12)), soutline))
    canvas = over(canvas, rgba(apply_shade(sgold, bevel_shade(subm, 1.5 * k, k), 0.6, 0.6), subm))
    return down(canvas, w, h)


def build(out_dir):
    """Writes the canvas sprites; returns [(relative path, size)]."""
    items = [("UI/Arrow.png", arrow(), (256, 256)),
             ("UI/ArrowFrame.png", arrow_frame(), (256, 256)),
             ("UI/ArrowBack.png", arrow_back(), (256, 256)),
             ("UI/Star.png", star(), (256, 256)),
             ("UI/StarBack.png", star_back(), (256, 256)),
             ("UI/IconMenu.png", icon_menu(), (160, 160)),
             ("UI/IconRestart.png", icon_restart(), (160, 160)),
             ("UI/IconCamera.png", icon_camera(), (160, 160)),
             ("UI/IconNext.png", icon_next(), (160, 160)),
             ("UI/IconSkip.png", icon_skip(), (160, 160)),
             ("UI/IconMap.png", icon_map(), (160, 160)),
             ("UI/Panel.png", panel(), (512, 512)),
             ("UI/Button.png", button(), (400, 140)),
             ("UI/Highlight.png", highlight(), (512, 256)),
             ("UI/Curtain.png", curtain(), (16, 16)),
             ("UI/Logo.png", logo(), (800, 300)),
             ("UI/Lock.png", lock(), (128, 128)),
             ("UI/MovesIcon.png", moves_icon(), (96, 96))]
    written = []
    for rel, img, size in items:
        save(img, out_dir, rel, size)
        written.append((rel, img.size))
    return written
