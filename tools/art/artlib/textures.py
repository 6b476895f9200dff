"""The two board texture sets: nine top tiles, four column sides and a tiled background."""

import math
import random

from PIL import Image, ImageChops, ImageDraw

from .common import (SS, blur, clamp, down, fbm, grain, lerp, ramp, rgb_from_floats,
                     save, smoothstep, solid, stretch)

TOP = 200            # top tile: 2 x 2 world units at 100 px per unit
SIDE_W, SIDE_H = 200, 500
BACK = 256
CELLS = ["00", "01", "02", "10", "11", "12", "20", "21", "22"]

# Palettes: the normal set keys off the warm bronze/cream constants of the game,
# the freestyle set is jade and silver.
PALETTES = {
    "101_lic": {
        "stone": [(0.0, (46, 33, 16)), (0.35, (92, 68, 34)), (0.62, (132, 100, 52)),
                  (0.85, (176, 138, 76)), (1.0, (222, 190, 132))],
        "vein": (255, 232, 186),
        "fleck": (255, 225, 150),
        "light": (255, 244, 210),
        "dark": (28, 18, 6),
        "side": [(0.0, (204, 164, 102)), (0.5, (236, 200, 138)), (1.0, (255, 238, 196))],
        "side_vein": (255, 248, 228),
        "side_dark": (120, 92, 56),
        "back": [(0.0, (18, 14, 8)), (0.5, (30, 24, 14)), (1.0, (44, 35, 20))],
        "back_line": (150, 118, 60),
        "motif": "lattice",
    },
    "201_lic": {
        "stone": [(0.0, (6, 34, 34)), (0.35, (18, 70, 66)), (0.62, (34, 106, 96)),
                  (0.85, (70, 148, 132)), (1.0, (150, 208, 190))],
        "vein": (214, 244, 232),
        "fleck": (225, 240, 245),
        "light": (232, 244, 246),
        "dark": (2, 16, 18),
        "side": [(0.0, (118, 192, 180)), (0.5, (156, 222, 206)), (1.0, (212, 248, 238))],
        "side_vein": (244, 255, 252),
        "side_dark": (70, 110, 108),
        "back": [(0.0, (6, 16, 20)), (0.5, (10, 26, 30)), (1.0, (16, 38, 42))],
        "back_line": (120, 170, 170),
        "motif": "waves",
    },
}


def _edge_weights(x, y, w, h):
    """Distances to the left, top, right and bottom edges of a pixel centre."""
    return (x + 0.5, y + 0.5, w - x - 0.5, h - y - 0.5)


def top_tile(pal, index, seed):
    """One cell top: marble with a calm centre, a bevelled rim and a fine engraved line."""
    s = TOP
    lut = ramp(pal["stone"])
    cloud = stretch(fbm(s, s, 3, seed, octaves=5))
    warp = fbm(s, s, 2, seed + 1, octaves=4)
    fine = grain(s, s, seed + 2)
    angle = math.radians(20 + 47 * index)
    ca, sa = math.cos(angle), math.sin(angle)
    freq = 2.0 + (index % 3) * 0.55
    tone = 0.96 + 0.04 * ((index * 5) % 3)
    rnd = random.Random(seed + 3)
    bevel = 9.0
    vein_rgb = pal["vein"]
    light, dark = pal["light"], pal["dark"]
    px = []
    for y in range(s):
        for x in range(s):
            i = y * s + x
            u, v = x / s, y / s
            r = math.hypot(u - 0.5, v - 0.5) / 0.7071
            calm = 0.35 + 0.65 * smoothstep(0.18, 0.62, r)
            phase = (u * ca + v * sa) * freq * math.pi + warp[i] * 9.0
            vein = (1.0 - abs(math.sin(phase))) ** 6
            phase2 = (u * sa - v * ca) * (freq * 1.7) * math.pi + warp[i] * 12.0
            vein2 = (1.0 - abs(math.sin(phase2))) ** 10
            t = 0.30 + 0.42 * cloud[i]
            t *= tone * (1.04 - 0.08 * (u + v) / 2)
            t += 0.07 * math.exp(-((u + v - 0.75) ** 2) / 0.06)   # soft polished sheen
            base = lut[clamp(t * 255)]
            vk = (vein * 0.34 + vein2 * 0.14) * calm
            col = [lerp(base[c], vein_rgb[c], vk) for c in range(3)]
            # rim: four soft facets, top/left catch the light
            dl, dt, dr, db = _edge_weights(x, y, s, s)
            dmin = min(dl, dt, dr, db)
            if dmin < bevel + 4:
                ws = [math.exp(-(d - dmin) * 1.5) for d in (dl, dt, dr, db)]
                facet = (ws[0] * 0.55 + ws[1] * 0.75 - ws[2] * 0.45 - ws[3] * 0.7) / sum(ws)
                k = 1.0 - smoothstep(bevel - 2.5, bevel + 0.5, dmin)
                edge = 1.0 - smoothstep(0.0, 2.0, dmin)       # darker outermost pixel
                f = facet * k * (0.75 + 0.25 * (1 - dmin / bevel))
                if f > 0:
                    col = [lerp(col[c], light[c], min(0.8, f)) for c in range(3)]
                else:
                    col = [lerp(col[c], dark[c], min(0.85, -f)) for c in range(3)]
                col = [lerp(col[c], dark[c], edge * 0.5) for c in range(3)]
                groove = math.exp(-((dmin - (bevel + 0.8)) ** 2) / 1.2)
                col = [lerp(col[c], dark[c], groove * 0.45) for c in range(3)]
                glint = math.exp(-((dmin - (bevel + 2.6)) ** 2) / 1.0)
                col = [lerp(col[c], light[c], glint * 0.12) for c in range(3)]
            g = fine[i] * 3.5
            px.append((col[0] + g, col[1] + g, col[2] + g))
    img = rgb_from_floats(s, s, px)
    # sparse bright flecks away from the centre, like mica in stone
    d = ImageDraw.Draw(img)
    for _ in range(22):
        fx, fy = rnd.uniform(12, s - 12), rnd.uniform(12, s - 12)
        if math.hypot(fx - s / 2, fy - s / 2) < 48:
            continue
        a = rnd.uniform(0.18, 0.4)
        old = img.getpixel((int(fx), int(fy)))
        d.point((int(fx), int(fy)), fill=tuple(clamp(lerp(old[c], pal["fleck"][c], a)) for c in range(3)))
    return img.convert("RGBA")


def _side_common(pal, x, col):
    """Shading shared by every side: chamfered long edges and a soft darkening near them."""
    w = SIDE_W
    d = min(x + 0.5, w - x - 0.5)
    chamfer = math.exp(-((d - 3.0) ** 2) / 2.5)
    shade = 1.0 - 0.22 * (1.0 - smoothstep(0.0, 22.0, d)) - 0.25 * (1.0 - smoothstep(0.0, 1.6, d))
    col = [c * shade for c in col]
    return [lerp(col[c], pal["side_vein"][c], chamfer * 0.55) for c in range(3)]


def _moulding(y, h):
    """Brightness factor of the carved bands near both ends of a side (symmetric)."""
    e = min(y + 0.5, h - y - 0.5)
    f = 1.0
    for centre, width, amount in ((10, 3.0, 0.16), (18, 1.4, -0.28), (24, 2.5, 0.12),
                                  (31, 1.2, -0.22), (36, 1.8, 0.08)):
        f += amount * math.exp(-((e - centre) ** 2) / (2 * width * width))
    return f


def column_side(pal, variant, seed):
    """One side sprite, long axis vertical; four carved styles that read as one family."""
    w, h = SIDE_W, SIDE_H
    lut = ramp(pal["side"])
    cloud = stretch(fbm(w, h, 4, seed, octaves=5, aspect=0.9))
    streak = fbm(w, h, 10, seed + 1, octaves=3, aspect=0.25)
    fine = grain(w, h, seed + 2)
    dark = pal["side_dark"]
    px = []
    for y in range(h):
        for x in range(w):
            i = y * w + x
            t = 0.25 + 0.6 * cloud[i] + 0.25 * (streak[i] - 0.5)
            col = list(lut[clamp(t * 255)])
            f = 1.0
            e = min(y + 0.5, h - y - 0.5)
            if variant == 1:
                x0, x1, y0 = 22.0, w - 22.0, 52.0
                if x0 <= x < x1 and e > y0 - 14:
                    span = (x1 - x0) / 5
                    cx = x0 + (math.floor((x - x0) / span) + 0.5) * span
                    half = span * 0.5 - 3.0
                    # each flute ends in a half-round cap
                    ey = e - y0
                    dx = abs(x + 0.5 - cx)
                    inside = ey >= 0 or dx * dx + ey * ey < half * half
                    if inside and dx < half:
                        q = dx / half
                        depth = math.sqrt(max(0.0, 1 - q * q))
                        f *= 0.80 + 0.14 * depth + 0.06 * (1 - smoothstep(0.8, 1.0, q))
                        f *= 1.0 - 0.10 * smoothstep(0.75, 1.0, q) * (1 if x + 0.5 < cx else 0.4)
                    else:
                        f *= 1.06   # fillet between flutes
            elif variant == 4:
                # convex reeds, lit from the left, between the end mouldings
                x0, x1 = 20.0, w - 20.0
                if x0 <= x < x1 and e > 42:
                    span = (x1 - x0) / 7
                    p = ((x + 0.5 - x0) % span) / span
                    bulge = math.sin(math.pi * p)
                    f *= 0.84 + 0.16 * bulge + 0.10 * math.exp(-((p - 0.35) ** 2) / 0.01)
                    f *= 1.0 - 0.25 * math.exp(-(min(p, 1 - p) ** 2) / 0.002)
            elif variant == 2:
                block = h / 4.0
                jy = (y + 0.5) % block
                dj = min(jy, block - jy)
                f *= 1.0 - 0.35 * math.exp(-(dj ** 2) / 1.6)
                if jy < 5:
                    f *= 1.0 + 0.10 * math.exp(-((jy - 2.5) ** 2) / 2.0)
                k = int((y + 0.5) // block)
                f *= (0.96, 1.03, 0.99, 1.02)[k % 4]
            elif variant == 3:
                # a recessed panel, shadowed along its upper and left inner edges
                px0, px1, py0 = 44.0, w - 44.0, 56.0
                inx = px0 <= x + 0.5 <= px1 and e >= py0
                if inx:
                    dl, dr = x + 0.5 - px0, px1 - x - 0.5
                    de = e - py0
                    f *= 0.92 - 0.20 * math.exp(-dl / 3.0) + 0.10 * math.exp(-dr / 3.0)
                    f *= 1.0 - 0.18 * math.exp(-de / 3.0)
                    vein = (1 - abs(math.sin((x / w) * 5.0 + streak[i] * 9.0))) ** 8
                    col = [lerp(col[c], pal["side_vein"][c], vein * 0.25) for c in range(3)]
                else:
                    near = min(abs(x + 0.5 - px0), abs(x + 0.5 - px1))
                    if e >= py0 - 3:
                        f *= 1.0 + 0.10 * math.exp(-(near ** 2) / 3.0)
            if variant != 2:
                f *= _moulding(y, h)
            col = [c * f for c in col]
            col = _side_common(pal, x, col)
            ends = 1.0 - smoothstep(0.0, 2.5, e)
            col = [lerp(col[c], dark[c], ends * 0.5) for c in range(3)]
            g = fine[i] * 3.0
            px.append((col[0] + g, col[1] + g, col[2] + g))
    return rgb_from_floats(w, h, px).convert("RGBA")


def _lattice(size):
    """Faint diamond lattice with small rings at the crossings (tileable)."""
    S = size * SS
    m = Image.new("L", (S, S), 0)
    d = ImageDraw.Draw(m)
    step = S // 2
    lw = int(1.2 * SS)
    for k in range(-2, 5):
        off = k * step
        d.line((off, 0, off + S, S), fill=150, width=lw)
        d.line((off, S, off + S, 0), fill=150, width=lw)
        d.line((off - S, 0, off, S), fill=150, width=lw)
    for ix in range(0, 3):
        for iy in range(0, 3):
            for (cx, cy) in ((ix * step, iy * step), (ix * step + step // 2, iy * step + step // 2)):
                r = 7 * SS
                d.ellipse((cx - r, cy - r, cx + r, cy + r), outline=200, width=int(1.4 * SS))
                r2 = 2 * SS
                d.ellipse((cx - r2, cy - r2, cx + r2, cy + r2), fill=230)
    return down(m, size, size)


def _waves(size):
    """Faint overlapping scale-wave arcs (tileable: period half the tile)."""
    S = size * SS
    m = Image.new("L", (S, S), 0)
    R = S // 4
    rows = []
    for j in range(-2, 10):
        cy = j * R // 2
        offset = (R if j % 2 else 0)
        rows.append((cy, offset))
    for cy, offset in rows:
        layer = Image.new("L", (S, S), 0)
        mask = Image.new("L", (S, S), 0)
        dl, dm = ImageDraw.Draw(layer), ImageDraw.Draw(mask)
        for i in range(-2, 6):
            cx = i * 2 * R + offset
            dm.ellipse((cx - R, cy - R, cx + R, cy + R), fill=255)
            for ring in range(4):
                rr = R - ring * R // 4 - SS
                dl.ellipse((cx - rr, cy - rr, cx + rr, cy + rr), outline=170 - ring * 20,
                           width=int(1.2 * SS))
        # later (lower) rows hide what they cover
        m.paste(0, (0, 0), mask)
        m.paste(layer, (0, 0), mask)
    return down(m, size, size)


def background(pal, seed):
    """Dark, low-contrast, seamlessly tiling backdrop with a faint motif."""
    s = BACK
    lut = ramp(pal["back"])
    cloud = stretch(fbm(s, s, 4, seed, octaves=5, tile=True))
    fine = grain(s, s, seed + 1)
    px = []
    for i in range(s * s):
        c = lut[clamp((0.2 + 0.6 * cloud[i]) * 255)]
        g = fine[i] * 1.6
        px.append((c[0] + g, c[1] + g, c[2] + g))
    base = rgb_from_floats(s, s, px)
    motif = _lattice(s) if pal["motif"] == "lattice" else _waves(s)
    # motif faded to a whisper, a bit stronger where the clouds are bright
    cloud_img = Image.new("L", (s, s))
    cloud_img.putdata([clamp(90 + 120 * c) for c in cloud])
    alpha = ImageChops.multiply(motif, cloud_img).point(lambda v: clamp(v * 0.16))
    line = solid(s, s, pal["back_line"])
    out = Image.composite(line, base, alpha)
    glow = blur(alpha, 3).point(lambda v: clamp(v * 0.6))
    out = Image.composite(line, out, glow)
    return out.convert("RGBA")


def build(out_dir):
    """Writes both texture sets; returns [(relative path, size)]."""
    written = []
    for set_index, (name, pal) in enumerate(sorted(PALETTES.items())):
        base_seed = 1000 * (set_index + 1)
        for i, cell in enumerate(CELLS):
            img = top_tile(pal, i, base_seed + 17 * i)
            rel = "Textures/%s/%s.png" % (name, cell)
            save(img, out_dir, rel, (TOP, TOP))
            written.append((rel, img.size))
        for v in range(1, 5):
            img = column_side(pal, v, base_seed + 500 + v)
            rel = "Textures/%s/Column%d.png" % (name, v)
            save(img, out_dir, rel, (SIDE_W, SIDE_H))
            written.append((rel, img.size))
        img = background(pal, base_seed + 900)
        rel = "Textures/%s/Background.png" % name
        save(img, out_dir, rel, (BACK, BACK))
        written.append((rel, img.size))
    return written
