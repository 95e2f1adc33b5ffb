#!/usr/bin/python3
"""A caver draws a line over the survey in the plan editor and saves it.

The program runs on its own X server (Xvfb), driven as in
dessin_plan_fenetre.py:

  1. starts on a survey document (the VTopo fixture Olivier.tro imported by
     cavtool), whose plan drawing is empty;
  2. "Dessin plan" clicked: the editor comes up maximised; the screen
     position of every station is found as that session finds it (the red
     survey axis fitted on the stations' computed coordinates);
  3. "Compo" pressed (the stations become snap points);
  4. F1: the drawing has no scale yet, so the scale dialog comes first:
     500 typed, Enter; then W (the snap is not for the first point only)
     and Q (snapping on for every click);
  5. three clicks with xdotool at the screen pixels of three stations far
     apart, Enter (the line is validated), Ctrl+S (the document saved under
     its name);
  6. the saved file read again by cavtool ("cavtool dessin"): it holds one
     line whose three points are on those stations, each tied to a shot.

Usage: dessin_ligne_fenetre.py GRAVELUNE CAVTOOL
Exits 77 (skipped; with CI=true, fails) when Xvfb, xdotool, xwininfo, ImageMagick's import or
tesseract with its French data is missing.
"""

import math
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import dessin_plan_fenetre as dp  # noqa: E402
import export_partie_fenetre as ep  # noqa: E402
import parcours_fenetre as pf  # noqa: E402


def dessin(cavtool, chemin):
    """The elements of the saved plan drawings: (cave, kind, pattern, points
    [(x, y, shot)])."""
    r = subprocess.run([cavtool, "dessin", chemin], capture_output=True, text=True, timeout=pf.OUTIL)
    if r.returncode != 0:
        raise pf.Echec(f"cavtool dessin {chemin} : code {r.returncode}, {r.stderr[:300]}")
    elements = []
    for ligne in r.stdout.splitlines():
        champs = ligne.split(";")
        points = []
        for p in champs[3:]:
            x, y, visee = p.split(" ")
            points.append((float(x), float(y), visee))
        elements.append((champs[0], champs[1], champs[2], points))
    return elements


def choisit_stations(stations, ecran_de, editeur, n=3):
    """n stations well inside the editor's paint area, as far from one
    another as the survey allows, each away from every other station."""
    _, _, x0, y0, w, h = editeur
    dedans = {}
    for nom, (x, y, _) in stations.items():
        cx, cy = ecran_de(x, y)
        # The tool panels are on the left, the status bar at the foot.
        if x0 + 0.3 * w < cx < x0 + w - 40 and y0 + 60 < cy < y0 + h - 80:
            dedans[nom] = (cx, cy)
    isoles = {n: p for n, p in dedans.items()
              if all(math.dist(p, q) > 25 for m, q in ecran_stations(stations, ecran_de).items() if m != n)}
    if len(isoles) < n:
        raise pf.Echec(f"seulement {len(isoles)} stations isolées à l'écran")
    noms = sorted(isoles)
    choix = [noms[0]]
    while len(choix) < n:
        choix.append(max((m for m in noms if m not in choix),
                         key=lambda m: min(math.dist(isoles[m], isoles[c]) for c in choix)))
    return [(m, isoles[m]) for m in choix]


def mode_ligne(ecran, editeur):
    """"Compo" pressed (the stations become snap points); F1: the drawing has
    no scale yet, so the scale dialog comes first, 500 typed, Enter; the line
    mode starts with the snap of the first point only: W and Q, every click
    snaps instead."""
    ecran.clique(ecran.trouve(lambda: ecran.lit(*editeur[2:4], 200, editeur[5]), "Compo", "le bouton des compos"))
    ligne_a_l_echelle(ecran, editeur)
    ecran.touches(editeur, "w", "q")


def ligne_a_l_echelle(ecran, editeur):
    """F1 on a drawing without a scale: the scale dialog comes first, 500
    typed, Enter; the line mode starts."""
    ecran.touches(editeur, "F1")
    echelle = ecran.attend_fenetre(lambda n: n.startswith("cavité : "), "le dialogue de l'échelle")
    ecran.touches(echelle, "ctrl+a")
    ecran.tape(echelle, "500")
    ecran.touches(echelle, "Return")
    ecran.attend_disparition(echelle, "le dialogue de l'échelle")


def clique_en(ecran, x, y):
    """The mouse moved to a screen pixel, then a left click there."""
    ecran.x("xdotool", "mousemove", str(round(x)), str(round(y)))
    time.sleep(0.3)
    ecran.x("xdotool", "click", "1")
    time.sleep(0.5)


def enregistre(ecran, editeur, cav):
    """Ctrl+S in the editor, the document's file written again (the program
    writes it aside and renames it: a new file is whole), and the program at
    rest (its companion files written too)."""
    avant = os.path.getmtime(cav)
    ecran.touches(editeur, "ctrl+s")
    limite = time.monotonic() + pf.ATTENTE
    while os.path.getmtime(cav) == avant:
        if time.monotonic() > limite:
            ecran.capture("pas-enregistre")
            raise pf.Echec("Ctrl+S n'a pas écrit le document")
        time.sleep(0.3)
    ecran.au_repos("après l'enregistrement")


def ecran_stations(stations, ecran_de):
    return {n: ecran_de(x, y) for n, (x, y, _) in stations.items()}


def parcours(ecran, gravelune, cavtool):
    # 1. The document open.
    cav, stations, _, _ = ep.ouvre_olivier(ecran, gravelune, cavtool)
    if dessin(cavtool, cav):
        raise pf.Echec("le plan du document de départ n'est pas vide")

    # 2. The plan editor, the stations on screen.
    ecran.clique(dp.bouton_dessin_plan(ecran))
    editeur = ecran.attend_fenetre(lambda n: n.startswith(dp.TITRE), "l'éditeur du plan", grande=True)
    rouges = ep.attend_teinte(ecran, editeur, ep.rouge, 50, "l'éditeur ne montre pas le lever en rouge")
    ex, ey, ecran_de = dp.ajuste(stations, rouges)
    if abs(ex - ey) > 0.03 * max(ex, ey):
        raise pf.Echec(f"échelles différentes en X ({ex:.4f}) et en Y ({ey:.4f}) px/m")
    choix = choisit_stations(stations, ecran_de, editeur)
    pf.journal(f"stations visées : {', '.join(f'{n} ({p[0]:.0f}, {p[1]:.0f})' for n, p in choix)} à {ex:.3f} px/m")

    # 3 and 4. The stations as snap points, F1 with the scale first.
    mode_ligne(ecran, editeur)

    # 5. Three clicks, Enter, Ctrl+S.
    for _, (x, y) in choix:
        clique_en(ecran, x, y)
    ecran.touches(editeur, "Return")
    enregistre(ecran, editeur, cav)

    # 6. The saved line, on the stations.
    elements = dessin(cavtool, cav)
    lignes = [e for e in elements if e[1] == "ligne"]
    if len(elements) != 1 or len(lignes) != 1:
        raise pf.Echec(f"le dessin enregistré tient {len(elements)} éléments : {elements}")
    points = lignes[0][3]
    if len(points) != 3:
        raise pf.Echec(f"la ligne a {len(points)} points : {points}")
    # A click falls within a pixel or two of the station; the snap puts the
    # point on it.
    for (nom, _), (x, y, visee) in zip(choix, points):
        sx, sy, _ = stations[nom]
        if math.dist((x, y), (sx, sy)) > 0.002:
            raise pf.Echec(f"le point ({x}, {y}) n'est pas sur la station {nom} ({sx}, {sy})")
        if visee == "-":
            raise pf.Echec(f"le point de la station {nom} n'est rattaché à aucune visée")
    pf.journal(f"ligne enregistrée sur {', '.join(n for n, _ in choix)}, rattachée à "
               f"{', '.join(p[2] for p in points)}")


def main():
    return pf.session("dessin-ligne-fenetre-", {"Olivier.tro": pf.FIXTURE}, parcours)


if __name__ == "__main__":
    sys.exit(main())
