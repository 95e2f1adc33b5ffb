#!/usr/bin/python3
"""One digitising calibration record of the .CFG companion, written from its
record table (little-endian):

  MethodeOrient (1 byte), 3 bytes of 0, IndPointZero, IndPointDeux (int32),
  LongueurEchelle, Orientation (double), PointZero.X, PointZero.Y,
  PointDeux.X, PointDeux.Y (int32), the state byte, NomImage (int32 byte
  count, then 8-bit text), the image points (int32 count, then Num, X, Y as
  int32), the ground points (int32 count, then Num as int32, X, Y, Z, SlH as
  doubles).

Arguments, in that order: METHODE IND0 IND1 LONGUEUR ORIENTATION P0X P0Y P2X
P2Y ETAT NOM IMAGE TERRAIN, where ETAT is the byte in hexadecimal, IMAGE the
image points as "num,x,y;num,x,y..." and TERRAIN the ground points as
"num,x,y,z,slh;..." (either may be empty).  Prints the record in hexadecimal.
"""
import struct
import sys


def points(texte, taille):
    return [p.split(",") for p in texte.split(";") if p] if texte else []


def main():
    a = sys.argv[1:]
    if len(a) != 13:
        print(__doc__, file=sys.stderr)
        return 2
    octets = struct.pack("<B3xii", int(a[0]), int(a[1]), int(a[2]))
    octets += struct.pack("<dd", float(a[3]), float(a[4]))
    octets += struct.pack("<iiii", *(int(x) for x in a[5:9]))
    octets += bytes([int(a[9], 16)])
    nom = a[10].encode("cp1252")
    octets += struct.pack("<i", len(nom)) + nom
    image = points(a[11], 3)
    octets += struct.pack("<i", len(image))
    for n, x, y in image:
        octets += struct.pack("<Iii", int(n), int(x), int(y))
    terrain = points(a[12], 5)
    octets += struct.pack("<i", len(terrain))
    for n, x, y, z, s in terrain:
        octets += struct.pack("<Idddd", int(n), float(x), float(y), float(z), float(s))
    print(octets.hex())
    return 0


if __name__ == "__main__":
    sys.exit(main())
