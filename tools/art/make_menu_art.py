#!/usr/bin/python3
"""Generates the menu sprites (level button body and frame, mode-button frame, sound, music,
vibration, language and credits icons) into resources/UI/. Deterministic; needs python3-pil."""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from PIL import Image, ImageChops, ImageDraw  # noqa: E402

from artlib.common import (SS, apply_shade, bevel_shade, blur, clamp, down, drop_shadow,  # noqa: E402
                           new_mask, over, rgba, round_line, save, solid, vertical_gradient)
from artlib.ui import glyph_icon, plate  # noqa: E402


def level_button():
    """A dark rounded tile: the body of a level button, drawn as it shows (tinted white)."""
    size = 256
    k = SS
    m, d = new_mask(size, size)
    d.rounded_rectangle((14 * k, 14 * k, (size - 14) * k, (size - 14) * k), radius=44 * k, fill=255)
    mask = down(m, size, size)
    body = vertical_gradient(size, size, (78, 72, 60), (30, 28, 24))
    body = apply_shade(body, bevel_shade(mask, 5, 3), 0.3, 0.7)
    gm, gd = new_mask(size, size)
    gd.rounded_rectangle((30 * k, 24 * k, (size - 30) * k, 118 * k), radius=34 * k, fill=255)
    gloss = ImageChops.multiply(blur(down(gm, size, size), 6), mask).point(lambda v: clamp(v * 0.06))
    tile = over(rgba(body, mask.point(lambda v: clamp(v * 0.94))), rgba(solid(size, size, (255, 255, 255)), gloss))
    return over(drop_shadow(mask, (0, 5), 7, 0.55), tile)


def level_frame():
    """A white rounded-square ring with a fine inner line: the tinted frame of a level button."""
    size = 256
    k = SS
    m, d = new_mask(size, size)
    d.rounded_rectangle((14 * k, 14 * k, (size - 14) * k, (size - 14) * k), radius=44 * k, fill=255)
    d.rounded_rectangle((23 * k, 23 * k, (size - 23) * k, (size - 23) * k), radius=36 * k, fill=0)
    d.rounded_rectangle((31 * k, 31 * k, (size - 31) * k, (size - 31) * k), radius=29 * k,
                        outline=120, width=int(2 * k))
    mask = down(m, size, size)
    return plate(mask, base=246, radius=1.5, depth=1, light=1.0, dark=0.7)


def button_frame():
    """A white pill ring in the shape of the button sprite, with a fine inner line."""
    w, h = 400, 140
    k = SS
    m = Image.new("L", (w * k, h * k), 0)
    d = ImageDraw.Draw(m)
    d.rounded_rectangle((3 * k, 3 * k, (w - 3) * k, (h - 3) * k), radius=64 * k, fill=255)
    d.rounded_rectangle((10 * k, 10 * k, (w - 10) * k, (h - 10) * k), radius=57 * k, fill=0)
    d.rounded_rectangle((16 * k, 16 * k, (w - 16) * k, (h - 16) * k), radius=51 * k,
                        outline=110, width=int(2 * k))
    mask = down(m, w, h)
    return plate(mask, base=246, radius=1.2, depth=1, light=1.0, dark=0.7)


def icon_sound():
    """A loudspeaker with two sound waves."""
    size = 160
    k = SS
    m, d = new_mask(size, size)
    d.rounded_rectangle((22 * k, 60 * k, 52 * k, 100 * k), radius=5 * k, fill=255)
    d.polygon([(46 * k, 62 * k), (84 * k, 32 * k), (84 * k, 128 * k), (46 * k, 98 * k)], fill=255)
    for r in (26, 46):
        d.arc(((92 - r) * k, (80 - r) * k, (92 + r) * k, (80 + r) * k), -48, 48, fill=255, width=int(10 * k))
    return glyph_icon(down(m, size, size))


def icon_credits():
    """A lower-case i in a ring: about the game."""
    size = 160
    k = SS
    m, d = new_mask(size, size)
    c = size * k / 2
    r1, r2 = 66 * k, 56 * k
    d.ellipse((c - r1, c - r1, c + r1, c + r1), fill=255)
    d.ellipse((c - r2, c - r2, c + r2, c + r2), fill=0)
    d.ellipse((c - 10 * k, 38 * k, c + 10 * k, 58 * k), fill=255)
    round_line(d, [(c, 76 * k), (c, 118 * k)], 18 * k)
    return glyph_icon(down(m, size, size))


def icon_music():
    """Two beamed eighth notes."""
    size = 160
    k = SS
    m, d = new_mask(size, size)
    for x, y in ((46, 116), (110, 104)):
        d.ellipse(((x - 20) * k, (y - 14) * k, (x + 20) * k, (y + 14) * k), fill=255)
    round_line(d, [(64 * k, 114 * k), (64 * k, 40 * k)], 10 * k)
    round_line(d, [(128 * k, 102 * k), (128 * k, 28 * k)], 10 * k)
    d.polygon([(59 * k, 34 * k), (133 * k, 20 * k), (133 * k, 42 * k), (59 * k, 56 * k)], fill=255)
    return glyph_icon(down(m, size, size))


def icon_vibration():
    """A phone between two pairs of short shake lines."""
    size = 160
    k = SS
    m, d = new_mask(size, size)
    d.rounded_rectangle((54 * k, 24 * k, 106 * k, 136 * k), radius=12 * k, fill=255)
    d.rounded_rectangle((62 * k, 36 * k, 98 * k, 116 * k), radius=4 * k, fill=0)
    for x, top, bottom in ((40, 56, 104), (22, 66, 94), (120, 56, 104), (138, 66, 94)):
        round_line(d, [(x * k, top * k), (x * k, bottom * k)], 8 * k)
    return glyph_icon(down(m, size, size))


def icon_language():
    """A globe: a ring with a meridian, its outline and two parallels."""
    size = 160
    k = SS
    m, d = new_mask(size, size)
    c, r, w = 80 * k, 60 * k, int(9 * k)
    d.ellipse((c - r, c - r, c + r, c + r), outline=255, width=w)
    d.ellipse((c - 26 * k, c - r, c + 26 * k, c + r), outline=255, width=int(8 * k))
    round_line(d, [(c, c - r), (c, c + r)], 8 * k)
    round_line(d, [(c - r, c), (c + r, c)], 8 * k)
    for dy in (-32, 32):
        half = (r * r - (dy * k) ** 2) ** 0.5 - 4 * k
        round_line(d, [(c - half, c + dy * k), (c + half, c + dy * k)], 7 * k)
    return glyph_icon(down(m, size, size))


def build(out_dir):
    """Writes the menu sprites; returns [(relative path, size)]."""
    items = [("UI/LevelButton.png", level_button(), (256, 256)),
             ("UI/LevelFrame.png", level_frame(), (256, 256)),
             ("UI/ButtonFrame.png", button_frame(), (400, 140)),
             ("UI/IconSound.png", icon_sound(), (160, 160)),
             ("UI/IconMusic.png", icon_music(), (160, 160)),
             ("UI/IconVibration.png", icon_vibration(), (160, 160)),
             ("UI/IconLanguage.png", icon_language(), (160, 160)),
             ("UI/IconCredits.png", icon_credits(), (160, 160))]
    written = []
    for rel, img, size in items:
        save(img, out_dir, rel, size)
        written.append((rel, img.size))
    return written


def main():
    """Parses --out and writes the sprites, printing each path and pixel size."""
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "..", "resources"),
                        help="resource root to write into (default: resources/)")
    args = parser.parse_args()
    for rel, (w, h) in build(os.path.abspath(args.out)):
        print("%-36s %4d x %-4d" % (rel, w, h))


if __name__ == "__main__":
    main()
