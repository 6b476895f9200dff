#!/usr/bin/python3
"""Generates the tutorial overlay's images into resources/UI/: the finger, its faint form, the OK button.

Deterministic, like make_art.py, whose drawing helpers it uses. Needs Debian's python3-pil.
The finger's tip sits at (0.22, 0.12) of its size from the top-left corner; the scene's
tutorial templates place the sprite by that point."""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from PIL import Image, ImageDraw, ImageFilter  # noqa: E402

from artlib.common import (SS, apply_shade, bevel_shade, down, drop_shadow, new_mask, over,  # noqa: E402
                           rgba, round_line, save, solid, vertical_gradient)


def finger():
    """A hand pointing up and to the left with its index finger; white-ish with a dark rim,
    so that it reads on light and dark tops once tinted."""
    size = 160
    k = SS
    s = size * k
    m, d = new_mask(size, size)
    # the index finger, from its tip to the knuckle
    round_line(d, [(0.22 * s, 0.12 * s), (0.50 * s, 0.52 * s)], 0.15 * s)
    # the fist with the folded fingers
    d.rounded_rectangle((0.40 * s, 0.44 * s, 0.90 * s, 0.90 * s), radius=0.16 * s, fill=255)
    # the thumb along the front of the fist
    round_line(d, [(0.42 * s, 0.62 * s), (0.60 * s, 0.58 * s)], 0.12 * s)
    mask = down(m, size, size)

    # creases of the folded fingers, drawn as darker lines inside the fist
    cm, cd = new_mask(size, size)
    for y in (0.62, 0.72, 0.81):
        cd.line([(0.64 * s, y * s), (0.86 * s, y * s)], fill=255, width=int(0.025 * s))
    creases = down(cm, size, size)

    body = vertical_gradient(size, size, (255, 255, 255), (226, 226, 226))
    body = apply_shade(body, bevel_shade(mask, 3, 2), 1.0, 0.8)
    body = Image.composite(solid(size, size, (150, 150, 150)), body, creases)

    rim = mask.filter(ImageFilter.MaxFilter(5))
    outline = rgba(solid(size, size, (40, 32, 24)), rim)
    hand = over(outline, rgba(body, mask))
    return over(drop_shadow(rim, (2, 3), 3, 0.45), hand)


def finger_ghost():
    """The finger's faint form, shown while it fades in: a third of its opacity, so that it
    reads as not yet ready until the solid finger shows over it."""
    hand = finger()
    hand.putalpha(hand.getchannel("A").point(lambda v: v * 85 // 255))
    return hand


def ok_button():
    """The OK button: a bright rounded rim around a dark, translucent inside, so that a light
    label reads on it while the overlay tints the rim."""
    w, h = 400, 300
    k = SS
    m = Image.new("L", (w * k, h * k), 0)
    ImageDraw.Draw(m).rounded_rectangle((6 * k, 6 * k, (w - 6) * k, (h - 6) * k), radius=70 * k, fill=255)
    outer = down(m, w, h)
    n = Image.new("L", (w * k, h * k), 0)
    ImageDraw.Draw(n).rounded_rectangle((22 * k, 22 * k, (w - 22) * k, (h - 22) * k), radius=56 * k, fill=255)
    inner = down(n, w, h)
    rim_alpha = Image.composite(Image.new("L", (w, h), 0), outer, inner)
    rim = rgba(apply_shade(vertical_gradient(w, h, (255, 255, 255), (225, 225, 225)), bevel_shade(outer, 3, 2),
                           1.0, 0.8), rim_alpha)
    inside = rgba(solid(w, h, (28, 24, 20)), inner.point(lambda v: v * 160 // 255))
    return over(inside, rim)


def main():
    """Parses --out and writes the images, printing each path and pixel size."""
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "..", "resources"),
                        help="resource root to write into (default: resources/)")
    args = parser.parse_args()
    out = os.path.abspath(args.out)
    images = (("UI/Finger.png", finger(), (160, 160)), ("UI/FingerGhost.png", finger_ghost(), (160, 160)),
              ("UI/OkButton.png", ok_button(), (400, 300)))
    for rel, img, expect in images:
        save(img, out, rel, expect)
        print("%-36s %4d x %-4d" % (rel, img.size[0], img.size[1]))


if __name__ == "__main__":
    main()
