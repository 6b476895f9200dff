#!/usr/bin/python3
"""Draws the application icon from the game's own art: the nine marble tops of the normal
board on its dark background, the middle column raised with its height, in a rounded tile.
Writes packaging/icons/hicolor/<size>x<size>/apps/org.pillars.Pillars.png. Deterministic;
needs python3-pil and the generated images under resources/."""

import argparse
import os

from PIL import Image, ImageChops, ImageDraw, ImageFilter

APP_ID = "org.pillars.Pillars"
SIZES = (32, 48, 64, 128, 256, 512)
MASTER = 1024
SET = "Textures/101_lic"
FRAME_GOLD = ((255, 226, 160), (150, 104, 40))  # the normal set's cream-to-bronze rim


def rounded_mask(size, inset, radius):
    """An antialiased rounded-square mask (drawn 4x, then reduced)."""
    k = 4
    m = Image.new("L", (size * k, size * k), 0)
    ImageDraw.Draw(m).rounded_rectangle((inset * k, inset * k, (size - inset) * k - 1, (size - inset) * k - 1),
                                        radius=radius * k, fill=255)
    return m.resize((size, size), Image.LANCZOS)


def vertical_gradient(size, top, bottom):
    """A size x size RGBA image blending from `top` to `bottom`."""
    column = Image.new("RGBA", (1, size))
    for y in range(size):
        t = y / (size - 1)
        column.putpixel((0, y), tuple(round(a + (b - a) * t) for a, b in zip(top, bottom)) + (255,))
    return column.resize((size, size))


def shadow(mask, offset, radius, opacity):
    """A soft black shadow of a mask, moved by offset."""
    alpha = ImageChops.offset(mask, *offset).filter(ImageFilter.GaussianBlur(radius))
    shade = Image.new("RGBA", mask.size, (0, 0, 0, 255))
    shade.putalpha(alpha.point(lambda v: round(v * opacity)))
    return shade


def tinted(sprite, colour):
    """A white sprite multiplied by a colour (the game tints its number sprites the same way)."""
    r, g, b, a = sprite.split()
    solid = Image.new("RGBA", sprite.size, colour + (255,))
    out = ImageChops.multiply(Image.merge("RGBA", (r, g, b, Image.new("L", sprite.size, 255))), solid)
    out.putalpha(a)
    return out


def master(resources):
    """The icon at MASTER pixels."""
    s = MASTER
    inset, radius = 40, 190
    tile = rounded_mask(s, inset, radius)
    icon = Image.new("RGBA", (s, s), (0, 0, 0, 0))
    icon.alpha_composite(shadow(tile, (0, 14), 18, 0.45))

    # The board's own tiled background inside a gold rim.
    rim = vertical_gradient(s, *FRAME_GOLD)
    rim.putalpha(tile)
    icon.alpha_composite(rim)
    back = Image.open(os.path.join(resources, SET, "Background.png")).convert("RGBA")
    cloth = Image.new("RGBA", (s, s))
    for y in range(0, s, back.height * 2):
        for x in range(0, s, back.width * 2):
            cloth.paste(back.resize((back.width * 2, back.height * 2), Image.LANCZOS), (x, y))
    inner = rounded_mask(s, inset + 26, radius - 24)
    cloth.putalpha(inner)
    icon.alpha_composite(cloth)

    # Nine tops; the middle one rises above the rest and shows its height.
    cell, gap = 236, 22
    origin = (s - (3 * cell + 2 * gap)) // 2
    cells = ["00", "01", "02", "10", "11", "12", "20", "21", "22"]
    for i, name in enumerate(cells):
        if name == "11":
            continue
        top = Image.open(os.path.join(resources, SET, name + ".png")).convert("RGBA").resize((cell, cell), Image.LANCZOS)
        x, y = origin + (i % 3) * (cell + gap), origin + (i // 3) * (cell + gap)
        mask = Image.new("L", (s, s), 0)
        mask.paste(top.getchannel("A"), (x, y))
        icon.alpha_composite(shadow(mask, (0, 8), 10, 0.5))
        icon.alpha_composite(top, (x, y))
    lift = 34
    big = cell + 40
    top = Image.open(os.path.join(resources, SET, "11.png")).convert("RGBA").resize((big, big), Image.LANCZOS)
    x = origin + cell + gap - 20
    y = origin + cell + gap - 20 - lift
    mask = Image.new("L", (s, s), 0)
    mask.paste(top.getchannel("A"), (x, y))
    icon.alpha_composite(shadow(mask, (0, lift + 12), 22, 0.7))
    icon.alpha_composite(top, (x, y))
    number = Image.open(os.path.join(resources, "Sprites/Numbers/1.png")).convert("RGBA")
    number = tinted(number.resize((big - 40, big - 40), Image.LANCZOS), (255, 246, 224))
    icon.alpha_composite(number, (x + 20, y + 20))
    return icon


def main():
    """Parses --resources and --out and writes every size."""
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--resources", default=os.path.join(here, "..", "..", "resources"))
    parser.add_argument("--out", default=os.path.join(here, "..", "..", "packaging", "icons"))
    args = parser.parse_args()
    icon = master(args.resources)
    for size in SIZES:
        folder = os.path.join(args.out, "hicolor", "%dx%d" % (size, size), "apps")
        os.makedirs(folder, exist_ok=True)
        path = os.path.join(folder, APP_ID + ".png")
        small = icon.resize((size, size), Image.LANCZOS)
        if size <= 64:  # reduced from the master they go soft; a touch of sharpening restores the edges
            small = small.filter(ImageFilter.UnsharpMask(radius=1, percent=60, threshold=2))
        small.save(path, optimize=True)
        print("%s %5d bytes" % (os.path.relpath(path, args.out), os.path.getsize(path)))


if __name__ == "__main__":
    main()
