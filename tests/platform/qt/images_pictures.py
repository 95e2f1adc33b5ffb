#!/usr/bin/python3
"""Writes the picture port's fixtures with Pillow, each beside the pixels
Pillow decodes from it: NAME.EXT and NAME.rgba (width and height as two
little-endian 32-bit integers, then R, G, B, A bytes, top row first)."""
import struct
import sys

from PIL import Image


def pattern(mode, width, height):
    image = Image.new(mode, (width, height))
    for y in range(height):
        for x in range(width):
            r, g, b, a = (x * 37 + y * 11) % 256, (x * 5 + y * 71) % 256, (x * y * 13 + 7) % 256, (x * 29 + y * 43) % 256
            if mode == "RGBA":
                image.putpixel((x, y), (r, g, b, a))
            elif mode == "RGB":
                image.putpixel((x, y), (r, g, b))
            elif mode == "L":
                image.putpixel((x, y), r)
    return image


def write(folder, name, image, fmt):
    path = f"{folder}/{name}.{fmt}"
    image.save(path)
    decoded = Image.open(path).convert("RGBA")
    with open(f"{folder}/{name}.rgba", "wb") as out:
        out.write(struct.pack("<ii", *decoded.size))
        out.write(decoded.tobytes())


def main(folder):
    write(folder, "rgba", pattern("RGBA", 7, 5), "png")
    write(folder, "rgb", pattern("RGB", 9, 4), "png")
    write(folder, "grey", pattern("L", 5, 6), "png")
    write(folder, "palette", pattern("RGB", 6, 6).convert("P"), "png")
    write(folder, "bmp24", pattern("RGB", 6, 3), "bmp")
    write(folder, "bmp8", pattern("RGB", 5, 4).convert("P"), "bmp")


if __name__ == "__main__":
    main(sys.argv[1])
