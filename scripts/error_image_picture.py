#!/usr/bin/env python3
"""Writes gl/materials/error_image_picture.cpp: the 64 x 64 RGB picture of a
texture that could not be made, black with TEXTURE and ERROR in light
letters of a 5 x 7 bitmap font drawn twice as tall, once upright and once
upside down.  Rows are stored bottom first, as OpenGL reads them.

    scripts/error_image_picture.py [--check]
"""
import pathlib
import sys

FONT = {
    "T": ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."],
    "E": ["#####", "#....", "#....", "####.", "#....", "#....", "#####"],
    "X": ["#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"],
    "U": ["#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "R": ["####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"],
    "O": [".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
}
SIZE = 64
LIGHT = (208, 208, 208)


def picture():
    top = [[False] * SIZE for _ in range(SIZE)]  # rows from the top

    def word(text, y0):
        width = len(text) * 5 + (len(text) - 1) * 3
        x0 = (SIZE - width) // 2
        for i, ch in enumerate(text):
            for r, line in enumerate(FONT[ch]):
                for c, cell in enumerate(line):
                    if cell == "#":
                        for dy in range(2):
                            top[y0 + 2 * r + dy][x0 + i * 8 + c] = True

    word("TEXTURE", 2)
    word("ERROR", 17)
    # The lower half: the upper half turned by half a turn.
    for y in range(SIZE // 2):
        for x in range(SIZE):
            top[SIZE - 1 - y][SIZE - 1 - x] = top[y][x]
    data = []
    for y in reversed(range(SIZE)):  # bottom row first
        for x in range(SIZE):
            data.extend(LIGHT if top[y][x] else (0, 0, 0))
    return data


def source():
    data = picture()
    lines = [
        "// Written by scripts/error_image_picture.py: do not edit.",
        '#include "gl/materials/base_image.h"',
        "",
        "namespace gl {",
        "",
        "const std::array<uint8_t, 64 * 64 * 3> ErrorImagePicture = {{",
    ]
    row = SIZE * 3
    for i in range(0, len(data), row // 4):
        lines.append("    " + ", ".join(str(v) for v in data[i:i + row // 4]) + ",")
    lines += ["}};", "", "}  // namespace gl", ""]
    return "\n".join(lines)


def main():
    target = pathlib.Path(__file__).resolve().parent.parent / "gl/materials/error_image_picture.cpp"
    text = source()
    if "--check" in sys.argv:
        if target.read_text() != text:
            print(f"{target} differs from what the script writes", file=sys.stderr)
            return 1
        return 0
    target.write_text(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
