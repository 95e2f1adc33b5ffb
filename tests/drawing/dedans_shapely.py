#!/usr/bin/python3
"""Oracle of the SVG hole test: python3-shapely.

Each input line: "px py | x1 y1 x2 y2 ..." (a point, then a polygon's
vertices); each output line: 1 when the point lies inside the polygon, 0
outside, -1 on its boundary."""
import sys

from shapely.geometry import Point, Polygon

for ligne in sys.stdin:
    point, contour = ligne.split("|")
    px, py = (float(v) for v in point.split())
    v = [float(x) for x in contour.split()]
    poly = Polygon(list(zip(v[0::2], v[1::2])))
    p = Point(px, py)
    print(-1 if poly.boundary.distance(p) < 1e-9 else (1 if poly.contains(p) else 0))
