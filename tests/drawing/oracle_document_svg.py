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
      the segment lines of oracle_svgelements.py (M L Z C Q A)
      CERCLE tag id a b c d e f cx cy r                (a circle)
    Rectangles, ellipses, images and texts are left out, and so are the
    shapes read through a use of a symbol (svgelements does not fit a
    symbol's viewBox into the use); "FIN" ends the list.
oracle_document_svg.py elargit FILE OUT WIDTH
    a copy of FILE in which every stroke-width, in an attribute or a style,
    is at least WIDTH user units (a width with a unit is converted)
"""
import re
import sys

from svgelements import SVG, Circle, Ellipse, Matrix, Move, Path, Rect, Shape, SVGImage, SVGText

sys.dont_write_bytecode = True  # no cache written beside the scripts
from oracle_svgelements import ecrit_segment, nombres  # noqa: E402  (the same segment lines)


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
                ecrit_segment(s)
    print("FIN")


def elargit(fichier, sortie, largeur, fixe=False):
    """Every stroke width below largeur made largeur (every width, fixe)."""
    texte = open(fichier, encoding="utf-8").read()

    # A width with a unit is compared in user units (96 per inch), and a
    # widened one is written in user units, without its unit.
    unites = {"": 1, "px": 1, "mm": 96 / 25.4, "cm": 96 / 2.54, "in": 96, "pt": 96 / 72, "pc": 16}

    def plus_large(m):
        valeur = float(m.group(2)) * unites[m.group(3)]
        return m.group(0) if valeur >= largeur and not fixe else m.group(1) + repr(largeur)

    texte = re.sub(r'(stroke-width\s*(?::|=\s*["\'])\s*)([0-9]*\.?[0-9]+(?:[eE][-+]?[0-9]+)?)(px|mm|cm|in|pt|pc|)',
                   plus_large, texte)
    open(sortie, "w", encoding="utf-8").write(texte)


if sys.argv[1] == "formes":
    formes(sys.argv[2])
else:
    elargit(sys.argv[2], sys.argv[3], float(sys.argv[4]), sys.argv[1] == "fixe")
