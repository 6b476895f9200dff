#!/usr/bin/python3
"""Draws the application icon from the game's own art: the nine marble tops of the normal
board on its dark background, the middle column raised with its height, in a rounded tile.
Writes packaging/icons/hicolor/<size>x<size>/apps/org.pillars.Pillars.png, or with --web the
web app's icons (platform/web/icons/). Deterministic; needs python3-pil and the generated images
under resources/."""

import argparse
import os

from PIL import Image, ImageChops, ImageDraw, ImageFilter

APP_ID = "org.pillars.Pillars"
SIZES = (32, 48, 64, 128, 256, 512)
MASTER = 1024
SET = "Textures/101_lic"
FRAME_GOLD = ((255, 226, 160), (150, 104, 40))  # the normal set's cream-to-bronze rim
# The web app's icons: name, size, and how far the tops shrink on a full-bleed cloth (None: the
# rounded tile as above). A maskable icon keeps its art inside the middle 80 % circle (the
# grid's corners reach 0.52 of the size from the centre, so 0.72 brings them to 0.37); iOS
# rounds only the corners of its opaque touch icon.
WEB_ICONS = (("favicon-32.png", 32, None), ("icon-192.png", 192, None), ("icon-512.png", 512, None),
             ("icon-maskable-512.png", 512, 0.72), ("apple-touch-icon.png", 180, 0.86))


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


def backdrop(resources):
    """The rounded tile at MASTER pixels: its shadow, the gold rim and the board's cloth."""
    s = MASTER
    inset, radius = 40, 190
    tile = rounded_mask(s, inset, radius)
    icon = Image.new("RGBA", (s, s), (0, 0, 0, 0))
    icon.alpha_composite(shadow(tile, (0, 14), 18, 0.45))

    # The board's own tiled background inside a gold rim.
    rim = vertical_gradient(s, *FRAME_GOLD)
    rim.putalpha(tile)
    icon.alpha_composite(rim)
    cloth = tiled_cloth(resources)
    inner = rounded_mask(s, inset + 26, radius - 24)
    cloth.putalpha(inner)
    icon.alpha_composite(cloth)
    return icon


def tiled_cloth(resources):
    """The board's background texture at twice its size, tiled over MASTER pixels."""
    s = MASTER
    back = Image.open(os.path.join(resources, SET, "Background.png")).convert("RGBA")
    cloth = Image.new("RGBA", (s, s))
    for y in range(0, s, back.height * 2):
        for x in range(0, s, back.width * 2):
            cloth.paste(back.resize((back.width * 2, back.height * 2), Image.LANCZOS), (x, y))
    return cloth


def draw_tops(icon, resources):
    """Nine tops drawn on a MASTER-sized image; the middle one rises above the rest and shows its height."""
    s = MASTER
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


def master(resources):
    """The icon at MASTER pixels."""
    icon = backdrop(resources)
    draw_tops(icon, resources)
    return icon


def full_bleed(resources, scale):
    """An opaque icon at MASTER pixels: the cloth to every edge, the tops shrunk about the centre."""
    icon = Image.new("RGBA", (MASTER, MASTER), (0, 0, 0, 255))
    icon.alpha_composite(tiled_cloth(resources))
    tops = Image.new("RGBA", (MASTER, MASTER), (0, 0, 0, 0))
    draw_tops(tops, resources)
    size = round(MASTER * scale)
    icon.alpha_composite(tops.resize((size, size), Image.LANCZOS), ((MASTER - size) // 2, (MASTER - size) // 2))
    return icon.convert("RGB")


def reduced(icon, size):
    """The icon at `size` pixels."""
    small = icon.resize((size, size), Image.LANCZOS)
    if size <= 64:  # reduced from the master they go soft; a touch of sharpening restores the edges
        small = small.filter(ImageFilter.UnsharpMask(radius=1, percent=60, threshold=2))
    return small


def save(image, path, out):
    """Writes a PNG and names it with its size."""
    image.save(path, optimize=True)
    print("%s %5d bytes" % (os.path.relpath(path, out), os.path.getsize(path)))


def main():
    """Parses --resources, --out and --web and writes every size."""
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--resources", default=os.path.join(here, "..", "..", "resources"))
    parser.add_argument("--out", default=os.path.join(here, "..", "..", "packaging", "icons"))
    parser.add_argument("--web", nargs="?", const=os.path.join(here, "..", "..", "platform", "web", "icons"), metavar="OUT",
                        help="write the web app's icons into OUT (platform/web/icons) instead")
    args = parser.parse_args()
    icon = master(args.resources)
    if args.web:
        os.makedirs(args.web, exist_ok=True)
        for name, size, scale in WEB_ICONS:
            art = icon if scale is None else full_bleed(args.resources, scale)
            save(reduced(art, size), os.path.join(args.web, name), args.web)
        return
    for size in SIZES:
        folder = os.path.join(args.out, "hicolor", "%dx%d" % (size, size), "apps")
        os.makedirs(folder, exist_ok=True)
        save(reduced(icon, size), os.path.join(folder, APP_ID + ".png"), args.out)


if __name__ == "__main__":
    main()
