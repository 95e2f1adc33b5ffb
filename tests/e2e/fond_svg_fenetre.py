#!/usr/bin/python3
"""A caver lays an SVG drawing under the cave in the plan editor.

The program runs on its own X server (Xvfb), driven with xdotool as a
person would:

  1. starts on a survey document (the VTopo fixture Olivier.tro imported by
     cavtool); an SVG drawing is written beside it: two black crosses at
     known SVG points and a thick magenta polyline;
  2. "Dessin plan" clicked: the editor comes up maximised; the screen
     position of every station is found from the red survey axis (as in
     dessin_plan_fenetre.py); two stations far apart are chosen;
  3. "Ajout" (the notes group's button, under the drawing) pressed, the SVG's path typed in the
     Open box; the calibration window "Calage d'un fichier de dessin SVG"
     comes up: its two crosses found on the screen and clicked, then
     "Valide le calage";
  4. two clicks on the chosen stations (snapped onto them), Ctrl+S;
  5. a screenshot: the magenta polyline lies where the similarity that puts
     the crosses on the stations puts its points (within 2 pixels);
  6. the editor closed and opened again: the background is shown again;
     hidden ("Voir") while the new view's transform is read from the survey
     axis, shown again ("Voir"): at the same places of the new view.

Usage: fond_svg_fenetre.py GRAVELUNE CAVTOOL
Exits 77 (skipped; with CI=true, fails) when Xvfb, xdotool, xwininfo, ImageMagick's import or
tesseract with its French data is missing.
"""

import math
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import carte_calee_fenetre as cc  # noqa: E402
import dessin_ligne_fenetre as dl  # noqa: E402
import dessin_plan_fenetre as dp  # noqa: E402
import export_partie_fenetre as ep  # noqa: E402
import parcours_fenetre as pf  # noqa: E402
import rectif_dessin_fenetre as rd  # noqa: E402

# SVG units, Y down: the two crosses and the polyline's vertices.
CROIX = ((100.0, 100.0), (500.0, 300.0))
POLYLIGNE = ((150.0, 150.0), (300.0, 200.0), (450.0, 260.0))
TITRE_CALAGE = "Calage d'un fichier de dessin SVG"


def ecrit_svg(chemin):
    traits = "".join(f'<path d="M {x - 12} {y} L {x + 12} {y} M {x} {y - 12} L {x} {y + 12}" stroke="black" '
                     f'stroke-width="2" fill="none"/>' for x, y in CROIX)
    points = " ".join(f"{x},{y}" for x, y in POLYLIGNE)
    with open(chemin, "w", encoding="utf-8") as f:
        f.write('<svg xmlns="http://www.w3.org/2000/svg" width="600" height="400">' + traits +
                f'<polyline points="{points}" stroke="#ff00ff" stroke-width="3" fill="none"/></svg>')


def magenta(r, v, b):
    return r > 200 and b > 200 and v < 90


def noir(r, v, b):
    return r < 80 and v < 80 and b < 80


def similitude(svg, sol):
    """The similarity taking the SVG points (Y down, read Y up) onto the
    ground points, as a function of an SVG point."""
    (x0, y0), (x1, y1) = ((x, -y) for x, y in svg)
    (u0, v0), (u1, v1) = sol
    a = complex(u1 - u0, v1 - v0) / complex(x1 - x0, y1 - y0)

    def f(x, y):
        z = complex(u0, v0) + a * (complex(x, -y) - complex(x0, y0))
        return z.real, z.imag
    return f


def longs_traits(points, longueur=20):
    """The points that lie on a horizontal or vertical run of at least
    longueur points of the set (the crosses' arms, not the buttons' texts)."""
    ensemble = set(points)

    def run(p, dx, dy):
        n = 1
        for sens in (1, -1):
            x, y = p[0] + sens * dx, p[1] + sens * dy
            while (x, y) in ensemble:
                n += 1
                x, y = x + sens * dx, y + sens * dy
        return n
    return [p for p in points if run(p, 1, 0) >= longueur or run(p, 0, 1) >= longueur]


def croix_a_l_ecran(ecran, calage):
    """The centres of the two crosses of the calibration window: its black
    pixels on long straight runs, split at the middle of their extent, once
    two reads in a row find the same (the drawing shown whole)."""
    limite = time.monotonic() + pf.ATTENTE
    avant = None
    while True:
        points = longs_traits(ep.teinte(ecran, calage, noir))
        if len(points) > 40 and points == avant:
            break
        if time.monotonic() > limite:
            raise pf.Echec("la fenêtre de calage ne montre pas les croix")
        avant = points
        time.sleep(0.5)
    milieu = (min(p[0] for p in points) + max(p[0] for p in points)) / 2
    centres = []
    for groupe in ([p for p in points if p[0] < milieu], [p for p in points if p[0] >= milieu]):
        centres.append((sum(p[0] for p in groupe) / len(groupe), sum(p[1] for p in groupe) / len(groupe)))
    return centres


def sonde(ecran, editeur, ecran_de, vers_sol, quoi, polyligne=POLYLIGNE, tolerance=2):
    """Every point of the polyline's segments at tenths: a magenta pixel
    within the tolerance (pixels) of where the view puts it."""
    points = set(ep.attend_teinte(ecran, editeur, magenta, 20, f"{quoi} : pas de trait magenta"))
    ecarts = []
    for (xa, ya), (xb, yb) in zip(polyligne, polyligne[1:]):
        for k in range(11):
            t = k / 10
            x, y = ecran_de(*vers_sol(xa + t * (xb - xa), ya + t * (yb - ya)))
            proches = [math.dist((x, y), p) for p in points if abs(p[0] - x) <= 4 and abs(p[1] - y) <= 4]
            ecarts.append(min(proches) if proches else math.inf)
    if max(ecarts) > tolerance:
        ecran.capture("polyligne-deplacee")
        raise pf.Echec(f"{quoi} : la polyligne s'écarte de {max(ecarts):.1f} pixels de sa place calculée")
    pf.journal(f"{quoi} : polyligne à {max(ecarts):.2f} pixel au plus de sa place")


def attend_sans(ecran, fenetre, critere, quoi):
    """Until no pixel of the window meets the criterion."""
    limite = time.monotonic() + pf.ATTENTE
    while ep.teinte(ecran, fenetre, critere):
        if time.monotonic() > limite:
            raise pf.Echec(f"{quoi} : encore à l'écran")
        time.sleep(0.3)


def parcours(ecran, gravelune, cavtool):
    # 1. The document open, the SVG beside it.
    cav, stations, _, _ = ep.ouvre_olivier(ecran, gravelune, cavtool)
    svg = os.path.join(os.path.dirname(cav), "fond.svg")
    ecrit_svg(svg)

    # 2. The plan editor, two stations far apart.
    editeur, _, ecran_de = rd.editeur_du_plan(ecran, stations)
    choix = dl.choisit_stations(stations, ecran_de, editeur, n=2)
    pf.journal(f"stations de calage : {', '.join(f'{n} ({p[0]:.0f}, {p[1]:.0f})' for n, p in choix)}")

    # 3. "Ajout", the file, the crosses clicked, "Valide le calage".
    # The notes group is under the drawing, above the status line.
    _, _, x0, y0, w, h = editeur
    ecran.clique(ecran.trouve(lambda: ecran.lit(x0 + 250, y0 + h - 150, w - 250, 150, psm=11, seuil=60), "Ajout",
                              "le bouton Ajout des notes"))
    fichier = ecran.attend_fenetre(lambda n: n.startswith("Ouvrir"), "la boîte Ouvrir")
    ecran.tape(fichier, svg)
    ecran.touches(fichier, "Return")
    calage = ecran.attend_fenetre(lambda n: n.startswith(TITRE_CALAGE), "la fenêtre de calage SVG", grande=True)
    time.sleep(1)
    for x, y in croix_a_l_ecran(ecran, calage):
        pf.journal(f"croix cliquée en {x:.1f}, {y:.1f}")
        dl.clique_en(ecran, x, y)
    ecran.clique(ecran.trouve(lambda: ecran.lit(calage[2], calage[3], 260, calage[5], psm=11), "Valide",
                              "le bouton Valide le calage"))
    ecran.attend_disparition(calage, "la fenêtre de calage SVG")

    # 4. The two stations clicked, the document saved.
    time.sleep(1)
    for _, (x, y) in choix:
        dl.clique_en(ecran, x, y)
    dl.enregistre(ecran, editeur, cav)
    sol = [stations[n][:2] for n, _ in choix]
    vers_sol = similitude(CROIX, sol)

    # 5. The polyline where the calibration puts it.
    sonde(ecran, editeur, ecran_de, vers_sol, "après le calage")

    # 6. Closed and opened again: shown again.  Its markers are red like
    # the survey's axis: the view's transform is read with the background
    # hidden ("Voir"), then it is shown again and probed.
    cc.ferme(ecran, editeur)
    ecran.attend_disparition(editeur, "l'éditeur du plan")
    ecran.clique(dp.bouton_dessin_plan(ecran))
    editeur = ecran.attend_fenetre(lambda n: n.startswith(dp.TITRE), "l'éditeur du plan", grande=True)
    ep.attend_teinte(ecran, editeur, magenta, 20, "à la réouverture : le fond n'est pas montré")
    _, _, x0, y0, w, h = editeur
    voir = ecran.trouve(lambda: ecran.lit(x0 + 200, y0 + h - 150, w - 200, 150, psm=11, seuil=60), "Voir",
                        "le bouton Voir des notes")
    ecran.clique(voir)
    attend_sans(ecran, editeur, magenta, "le fond masqué")
    rouges = ep.attend_teinte(ecran, editeur, ep.rouge, 50, "l'éditeur ne montre pas le lever en rouge")
    _, _, ecran_de = dp.ajuste(stations, rouges)
    ecran.clique(voir)
    sonde(ecran, editeur, ecran_de, vers_sol, "à la réouverture")


def main():
    return pf.session("fond-svg-fenetre-", {"Olivier.tro": pf.FIXTURE}, parcours)


if __name__ == "__main__":
    sys.exit(main())
