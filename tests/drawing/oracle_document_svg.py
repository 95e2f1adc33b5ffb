#!/usr/bin/python3
"""The oracle of the SVG reader's tests on whole files: Debian's python3-svgelements.

oracle_document_svg.py formes FILE
    every shape svgelements draws, in document order, in its own
    coordinates with the matrix a b c d e f that carries them to the root's
    user units (its transforms, the root's viewBox undone; Y downwards).
    Arcs are not carried by svgelements: it fits an arc under a skew only
    roughly.
      FORME tag id a b c d e f   then for each subpath "SOUS" and its
                                 segments (a subpath runs from one move to
                                 the next):
      M x y | L x y | Z x y | C x1 y1 x2 y2 x y | Q x1 y1 x y |
      A x y cx cy rx ry rotation t_start t_end sweep   (radians; x y the end)
      CERCLE tag id a b c d e f cx cy r                (a circle)
    Rectangles, ellipses, images and texts are left out, and so are the
    shapes read through a use of a symbol (svgelements does not fit a
    symbol's viewBox into the use); "FIN" ends the list.
oracle_document_svg.py elargit FILE OUT WIDTH
    a copy of FILE in which every stroke-width, in an attribute or a style,
    is at least WIDTH
"""
import re
import sys

from svgelements import (SVG, Arc, Circle, Close, CubicBezier, Ellipse, Line, Matrix, Move, Path, QuadraticBezier,
                         Rect, Shape, SVGImage, SVGText)


def nombres(*valeurs):
    return " ".join(repr(float(v)) for v in valeurs)


def par_un_symbole(svg, forme):
    lien = forme.values.get("{http://www.w3.org/1999/xlink}href")
    if not lien or not lien.startswith("#"):
        return False
    cible = svg.get_element_by_id(lien[1:])
    return cible is not None and cible.values.get("tag") == "symbol"


def formes(fichier):
    svg = SVG.parse(fichier, reify=False)
    inverse = ~Matrix(svg.viewbox_transform)
    for e in svg.elements():
        if not isinstance(e, Shape) or isinstance(e, (Rect, SVGImage, SVGText)):
            continue
        if isinstance(e, Ellipse) and not isinstance(e, Circle):
            continue
        if par_un_symbole(svg, e):
            continue
        tag = e.values.get("tag", "?")
        ident = e.values.get("id") or "-"
        m = Matrix(e.transform) * inverse
        matrice = nombres(m.a, m.b, m.c, m.d, m.e, m.f)
        if isinstance(e, Circle):
            print("CERCLE", tag, ident, matrice, nombres(e.cx, e.cy, e.rx))
            continue
        print("FORME", tag, ident, matrice)
        for sous in Path(e.segments(transformed=False)).as_subpaths():
            segments = list(sous)
            # A subpath goes on after a close until the next move, as the
            # reader cuts path data before each "M" only.
            if segments and isinstance(segments[0], Move):
                print("SOUS")
            for s in segments:
                if isinstance(s, Move):
                    print("M", nombres(s.end.x, s.end.y))
                elif isinstance(s, Close):
                    print("Z", nombres(s.end.x, s.end.y))
                elif isinstance(s, Line):
                    print("L", nombres(s.end.x, s.end.y))
                elif isinstance(s, CubicBezier):
                    print("C", nombres(s.control1.x, s.control1.y, s.control2.x, s.control2.y, s.end.x, s.end.y))
                elif isinstance(s, QuadraticBezier):
                    print("Q", nombres(s.control.x, s.control.y, s.end.x, s.end.y))
                elif isinstance(s, Arc):
                    print("A", nombres(s.end.x, s.end.y, s.center.x, s.center.y, s.rx, s.ry,
                                       float(s.get_rotation()), s.get_start_t(), s.get_end_t(), s.sweep))
    print("FIN")


def elargit(fichier, sortie, largeur):
    texte = open(fichier, encoding="utf-8").read()

    def plus_large(m):
        return m.group(1) + repr(max(float(m.group(2)), largeur))

    texte = re.sub(r'(stroke-width\s*(?::|=\s*["\'])\s*)([0-9]*\.?[0-9]+(?:[eE][-+]?[0-9]+)?)', plus_large, texte)
    open(sortie, "w", encoding="utf-8").write(texte)


if sys.argv[1] == "formes":
    formes(sys.argv[2])
else:
    elargit(sys.argv[2], sys.argv[3], float(sys.argv[4]))
