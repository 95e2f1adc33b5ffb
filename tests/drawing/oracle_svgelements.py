#!/usr/bin/python3
"""The oracle of the SVG attribute tests: Debian's python3-svgelements.

oracle_svgelements.py chemins   < one "d" per line
    for each: its segments in absolute coordinates (or ERREUR), then "FIN":
    M x y | L x y | Z x y | C x1 y1 x2 y2 x y | Q x1 y1 x y |
    A x y cx cy rx ry rotation t_start t_end sweep   (radians; x y the end)
oracle_svgelements.py transfos  < lines "x y<TAB>transform"
    for each: the transformed x y
oracle_svgelements.py couleurs  < one colour value per line
    for each: the colour as an integer, red in the low byte
"""
import sys

from svgelements import Arc, Close, Color, CubicBezier, Line, Matrix, Move, Path, Point, QuadraticBezier


def nombres(*valeurs):
    return " ".join(repr(float(v)) for v in valeurs)


def ecrit_segment(s):
    """One segment as a line of the output (nothing for another kind)."""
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


def chemins():
    for ligne in sys.stdin:
        d = ligne.rstrip("\n")
        try:
            segments = list(Path(d).segments())
        except ValueError:
            print("ERREUR")  # svgelements refuses the path (a truncated segment)
            segments = []
        for s in segments:
            ecrit_segment(s)
        print("FIN")


def transfos():
    for ligne in sys.stdin:
        point, transformation = ligne.rstrip("\n").split("\t")
        x, y = (float(v) for v in point.split())
        p = Point(x, y) * Matrix(transformation)
        print(nombres(p.x, p.y))


def couleurs():
    for ligne in sys.stdin:
        v = int(Color(ligne.strip()))  # 0xRRGGBBAA
        print(((v >> 24) & 0xFF) | ((v >> 8) & 0xFF00) | (((v >> 8) & 0xFF) << 16))


if __name__ == "__main__":
    {"chemins": chemins, "transfos": transfos, "couleurs": couleurs}[sys.argv[1]]()
