#!/usr/bin/python3
"""Least-squares similarity, as an oracle for the raster calibration's fit.

Reads one pair a line on standard input, "x y X Y" (image pixel, ground
metres), and fits X = A*x - B*y + X0, Y = B*x + A*y + Y0 by the normal
equations of the four unknowns, solved by Gaussian elimination in exact
rational arithmetic (the program centres the points and divides two sums).

Prints "A B X0 Y0", then one line per pair: the residuals fitted - given in
X and Y and their plan length, each as "%10.1f", separated by "|", then the
same three in full precision.  Prints "degenere" when the system is singular.
"""
import math
import sys
from fractions import Fraction


def resout(m, v):
    """Gaussian elimination with the largest pivot of each column."""
    n = len(v)
    a = [list(ligne) + [v[i]] for i, ligne in enumerate(m)]
    for c in range(n):
        p = max(range(c, n), key=lambda r: abs(a[r][c]))
        if a[p][c] == 0:
            return None
        a[c], a[p] = a[p], a[c]
        for r in range(c + 1, n):
            f = a[r][c] / a[c][c]
            for k in range(c, n + 1):
                a[r][k] -= f * a[c][k]
    x = [Fraction(0)] * n
    for c in range(n - 1, -1, -1):
        s = a[c][n] - sum(a[c][k] * x[k] for k in range(c + 1, n))
        x[c] = s / a[c][c]
    return x


def main():
    paires = []
    for ligne in sys.stdin:
        champs = ligne.split()
        if len(champs) == 4:
            paires.append([Fraction(float(c)) for c in champs])
    # Observation rows over (A, B, X0, Y0).
    lignes = []
    for x, y, gx, gy in paires:
        lignes.append(([x, -y, Fraction(1), Fraction(0)], gx))
        lignes.append(([y, x, Fraction(0), Fraction(1)], gy))
    n = [[sum(r[i] * r[j] for r, _ in lignes) for j in range(4)] for i in range(4)]
    v = [sum(r[i] * o for r, o in lignes) for i in range(4)]
    sol = resout(n, v)
    if sol is None or len(paires) < 2:
        print("degenere")
        return
    a, b, x0, y0 = sol
    print(" ".join(repr(float(t)) for t in (a, b, x0, y0)))
    for x, y, gx, gy in paires:
        ex = float(a * x - b * y + x0 - gx)
        ey = float(b * x + a * y + y0 - gy)
        el = math.hypot(ex, ey)
        # A residual that rounds to zero is shown without its sign.
        print("|".join("%10.1f" % (round(e, 1) + 0.0) for e in (ex, ey, el)) + "|" + " ".join(repr(e) for e in (ex, ey, el)))


if __name__ == "__main__":
    main()
