#!/usr/bin/python3
"""Prints the 256 entries of a brightness or gamma table of the RGBA image,
computed from the factor or gamma as a single-precision value, rounded
half to even (Python's round): `colour_tables.py gamma 0.05`."""
import struct
import sys


def single(text):
    return struct.unpack("<f", struct.pack("<f", float(text)))[0]


def main(kind, text):
    value = single(text)
    if kind == "brightness":
        table = [min(round(value * i), 255) for i in range(256)]
    else:
        power = 10.0 if value < single("0.1") else 1.0 / value
        table = [round(255 * (i / 255) ** power) for i in range(256)]
    print(" ".join(str(t) for t in table))


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
