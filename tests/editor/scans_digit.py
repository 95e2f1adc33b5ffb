#!/usr/bin/python3
"""Synthetic scanned survey sheets for the digitiser's tests.

From the ground positions of a cave's stations (a text file, one station a
line: "name;X;Y;Z;SlH", metres), draws with Pillow, into a folder:

  plan.png    the plan at 20 px/m, turned 23 degrees (ground north points
              23 degrees left of the sheet's up), with a north line of
              1000 px and a scale bar of 50 m drawn 1000 px long;
  alti.png    the elevation (SlH across, Z up) at 20 px/m, not turned, with
              a vertical line of 600 px and the same scale bar;
  grille.png  the plan of plan.png again with its 50 m grid;

each station a filled dot of radius 5 px in a colour of its own (stations at
one position share a dot), the sheet's edges in grey (128, 128, 128), 3 px
wide, and beside each sheet a text file (plan.txt,
alti.txt, grille.txt) giving, in the program's image pixels (from the left
edge and from the bottom row, Y upward):

  dot NAME X Y R G B       the dot's centre (reals) and colour
  point KEY X Y            a pixel to click: origine (station 0's dot),
                           orient1 orient2 (the north line, south end
                           first), vertical1 vertical2 (the elevation's
                           vertical, bottom first), echelle1 echelle2 (the
                           scale bar, left end first), and for method 4
                           calage1 calage2 (the dots of the first and the
                           last station)
  croisement X Y GX GY     a grid crossing (grille.txt): its pixel and its
                           ground coordinates

The clicked points are whole pixels: the sheets are placed so that station
0's dot is centred on one.

Usage: scans_digit.py STATIONS FOLDER
"""

import math
import os
import sys

from PIL import Image, ImageDraw

PIXELS_PAR_METRE = 20
ROTATION = 23.0
RAYON_POINT = 5
MARGE = 60
CADRE = (128, 128, 128)


def lit_stations(chemin):
    stations = []
    with open(chemin, encoding="utf-8") as f:
        for ligne in f:
            champs = ligne.strip().split(";")
            if len(champs) == 5:
                stations.append((champs[0], *(float(c) for c in champs[1:])))
    return stations


def couleur(i):
    """A colour of its own for dot i: saturated, far from black, white and
    the grey of the program's drawing."""
    teinte = (i * 0.61803398875) % 1.0
    h = teinte * 6
    k = int(h)
    f = h - k
    v, p, q, t = 230, 30, int(230 - 200 * f), int(30 + 200 * f)
    return [(v, t, p), (q, v, p), (p, v, t), (p, q, v), (t, p, v), (v, p, q)][k % 6]


class Feuille:
    """A sheet: ground (u, v) in metres onto image pixels (x right, y up),
    turned by angle degrees counter-clockwise, with ground (u0, v0) on a
    whole pixel."""

    def __init__(self, positions, u0, v0, angle, largeur_min, hauteur_min):
        self.c = math.cos(math.radians(angle))
        self.s = math.sin(math.radians(angle))
        self.u0, self.v0 = u0, v0
        pts = [self.tourne(u, v) for u, v in positions]
        xs = [p[0] for p in pts]
        ys = [p[1] for p in pts]
        self.x0 = math.floor(MARGE - min(xs))
        self.y0 = math.floor(MARGE + 120 - min(ys))
        self.largeur = max(math.ceil(max(xs) + self.x0 + MARGE), largeur_min)
        self.hauteur = max(math.ceil(max(ys) + self.y0 + MARGE), hauteur_min)

    def tourne(self, u, v):
        du = (u - self.u0) * PIXELS_PAR_METRE
        dv = (v - self.v0) * PIXELS_PAR_METRE
        return du * self.c - dv * self.s, du * self.s + dv * self.c

    def pixel(self, u, v):
        x, y = self.tourne(u, v)
        return x + self.x0, y + self.y0

    def pil(self, x, y):
        """Pillow's coordinates (Y downward; a whole number is a pixel's
        centre) of a point in pixels Y upward."""
        return x, self.hauteur - 1 - y


def dessine(feuille, dots, lignes, nom_png, nom_txt, points, croisements=()):
    image = Image.new("RGB", (feuille.largeur, feuille.hauteur), (255, 255, 255))
    d = ImageDraw.Draw(image)
    # The sheet's edges, so that it can be found on a screen.
    d.rectangle([0, 0, feuille.largeur - 1, feuille.hauteur - 1], outline=CADRE, width=3)
    for a, b in lignes:
        d.line([feuille.pil(*a), feuille.pil(*b)], fill=(0, 0, 0), width=3)
    lignes_txt = []
    for i, (noms, x, y) in enumerate(dots):
        r, v, b = couleur(i)
        # Every pixel whose centre lies within the radius: the dot's centroid
        # is its centre within a few hundredths of a pixel.
        px, py = feuille.pil(x, y)
        for j in range(math.floor(py - RAYON_POINT), math.ceil(py + RAYON_POINT) + 1):
            for i in range(math.floor(px - RAYON_POINT), math.ceil(px + RAYON_POINT) + 1):
                if (i - px) ** 2 + (j - py) ** 2 <= RAYON_POINT ** 2:
                    image.putpixel((i, j), (r, v, b))
        for n in noms:
            lignes_txt.append(f"dot {n} {x:.4f} {y:.4f} {r} {v} {b}")
    for cle, (x, y) in points.items():
        lignes_txt.append(f"point {cle} {round(x)} {round(y)}")
    for x, y, gx, gy in croisements:
        lignes_txt.append(f"croisement {x:.4f} {y:.4f} {gx:.4f} {gy:.4f}")
    image.save(nom_png)
    with open(nom_txt, "w", encoding="utf-8") as f:
        f.write("\n".join(lignes_txt) + "\n")


def points_dots(feuille, stations, uv):
    """One dot per distinct position, with the names of its stations."""
    dots = {}
    for s in stations:
        cle = tuple(round(c, 3) for c in uv(s))
        dots.setdefault(cle, []).append(s[0])
    return [(noms, *feuille.pixel(*cle)) for cle, noms in dots.items()]


def plan(stations, dossier, grille):
    uv = lambda s: (s[1], s[2])  # noqa: E731
    s0 = stations[0]
    positions = [uv(s) for s in stations]
    croisements = []
    if grille:
        # A 50 m grid around the cave, at least three crossings by two.
        pas = 50.0
        us = [p[0] for p in positions]
        vs = [p[1] for p in positions]
        gu = [pas * k for k in range(math.floor(min(us) / pas) - 1, math.ceil(max(us) / pas) + 2)]
        gv = [pas * k for k in range(math.floor(min(vs) / pas) - 1, math.ceil(max(vs) / pas) + 1)]
        positions += [(u, v) for u in (gu[0], gu[-1]) for v in (gv[0], gv[-1])]
    f = Feuille(positions, s0[1], s0[2], ROTATION, 1300, 1300)
    dots = points_dots(f, stations, uv)
    x0, y0 = f.pixel(*uv(s0))
    # The north line from the sheet's foot, left of the cave's box, and the
    # scale bar along its head (pixels Y upward).
    az = math.radians(-ROTATION)
    nord = (MARGE / 2 - 1000 * math.sin(az), MARGE / 2)
    nord2 = (nord[0] + 1000 * math.sin(az), nord[1] + 1000 * math.cos(az))
    o1 = (round(nord[0]), round(nord[1]))
    o2 = (round(nord2[0]), round(nord2[1]))
    e1 = (MARGE / 2 + 40, f.hauteur - 1 - 20)
    e2 = (e1[0] + 1000, e1[1])
    lignes = [(o1, o2), (e1, e2)]
    points = {"origine": (x0, y0), "orient1": o1, "orient2": o2, "echelle1": e1, "echelle2": e2}
    if grille:
        for u in gu:
            lignes.append((f.pixel(u, gv[0]), f.pixel(u, gv[-1])))
        for v in gv:
            lignes.append((f.pixel(gu[0], v), f.pixel(gu[-1], v)))
        croisements = [(*f.pixel(u, v), u, v) for u in gu for v in gv]
        dessine(f, dots, lignes, os.path.join(dossier, "grille.png"), os.path.join(dossier, "grille.txt"), points,
                croisements)
    else:
        dessine(f, dots, lignes, os.path.join(dossier, "plan.png"), os.path.join(dossier, "plan.txt"), points)


def alti(stations, dossier):
    uv = lambda s: (s[4], s[3])  # noqa: E731
    s0 = stations[0]
    f = Feuille([uv(s) for s in stations], s0[4], s0[3], 0.0, 1300, 900)
    dots = points_dots(f, stations, uv)
    x0, y0 = f.pixel(*uv(s0))
    xn, yn = f.pixel(*uv(stations[-1]))
    v1 = (20, 20)
    v2 = (20, 620)
    e1 = (MARGE / 2 + 40, f.hauteur - 1 - 20)
    e2 = (e1[0] + 1000, e1[1])
    points = {"origine": (x0, y0), "vertical1": v1, "vertical2": v2, "echelle1": e1, "echelle2": e2,
              "calage1": (x0, y0), "calage2": (xn, yn)}
    dessine(f, dots, [(v1, v2), (e1, e2)], os.path.join(dossier, "alti.png"), os.path.join(dossier, "alti.txt"),
            points)


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    stations = lit_stations(sys.argv[1])
    if not stations:
        print("aucune station", file=sys.stderr)
        return 1
    dossier = sys.argv[2]
    plan(stations, dossier, False)
    plan(stations, dossier, True)
    alti(stations, dossier)
    return 0


if __name__ == "__main__":
    sys.exit(main())
