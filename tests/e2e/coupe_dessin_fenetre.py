#!/usr/bin/python3
"""A caver makes a cross section in the plan editor and draws in it.

The program runs on its own X server (Xvfb), driven as in
dessin_ligne_fenetre.py:

  1. the VTopo fixture Olivier.tro imported by cavtool and opened; "Dessin
     plan" clicked: the editor comes up maximised, the stations found on
     screen from its red survey axis;
  2. the section mode's button ("Sect") clicked: the drawing has no scale
     yet, so the scale dialog comes first: 500 typed, Enter;
  3. a click on a station away from the others (the section point goes on
     the nearest shot): the section editor opens, "dessin de la section 1 ";
  4. in it, F1, two clicks in its drawing, Enter: a line;
  5. "Valide cette section" clicked: the section editor closes; Ctrl+S in
     the plan editor saves the document;
  6. the saved file read again by cavtool ("cavtool dessin"): the plan holds
     section "1", its cut point on the clicked station (within the pixels of
     the view) and tied to a shot, and the section holds one line of two
     points placed around its position, tied to no shot.

Usage: coupe_dessin_fenetre.py GRAVELUNE CAVTOOL
Exits 77 (skipped; with CI=true, fails) when Xvfb, xdotool, xwininfo, ImageMagick's import or
tesseract with its French data is missing.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import dessin_ligne_fenetre as dl  # noqa: E402
import export_partie_fenetre as ep  # noqa: E402
import parcours_fenetre as pf  # noqa: E402
import rectif_dessin_fenetre as rd  # noqa: E402

TITRE_COUPE = "dessin de la section "


def mot_du_panneau(ecran, fenetre, mot, quoi, largeur=260):
    """A word of the tool panels on a window's left side, read until it shows."""
    return ecran.trouve(lambda: ecran.lit(fenetre[2], fenetre[3], largeur, fenetre[5]), mot, quoi)


def coupes(cavtool, cav):
    """The sections of the saved plan: {legend: (cut point, position, [elements])}."""
    resultat = {}
    for cave, genre, motif, points in dl.dessin(cavtool, cav):
        if genre == "coupe":
            resultat[motif] = (points[0], points[1], [])
        elif genre.startswith("coupe "):
            legende = genre.split(" ")[1]
            resultat[legende][2].append((genre.split(" ")[2], points))
    return resultat


def section_et_sa_ligne(ecran, point):
    """A click on a station in section mode: the section editor of the
    drawing's first section, "dessin de la section 1 "; F1, two clicks in its
    drawing, Enter: a line.  The section editor."""
    dl.clique_en(ecran, *point)
    section = ecran.attend_fenetre(lambda n: n.startswith(TITRE_COUPE), "l'éditeur de la section", grande=True)
    pf.journal(f"éditeur : « {section[1]} » ({section[4]} x {section[5]})")
    # The window system adds the program's name after the caption.
    if not section[1].startswith(TITRE_COUPE + "1  "):
        raise pf.Echec(f"l'éditeur de la section s'appelle « {section[1]} »")
    _, _, x0, y0, w, h = section
    ecran.touches(section, "F1")
    dl.clique_en(ecran, x0 + 0.55 * w, y0 + 0.4 * h)
    dl.clique_en(ecran, x0 + 0.8 * w, y0 + 0.6 * h)
    ecran.touches(section, "Return")
    return section


def parcours(ecran, gravelune, cavtool):
    # 1. The document open, the plan editor, the stations on screen.
    cav, stations, _, _ = ep.ouvre_olivier(ecran, gravelune, cavtool)
    if coupes(cavtool, cav):
        raise pf.Echec("le plan du document de départ a déjà des sections")
    editeur, e, ecran_de = rd.editeur_du_plan(ecran, stations)
    (nom, (sx, sy)), = dl.choisit_stations(stations, ecran_de, editeur, n=1)
    pf.journal(f"station visée : {nom} ({sx:.0f}, {sy:.0f}) à {e:.3f} px/m")

    # 2. The section mode, the scale first.
    ecran.clique(mot_du_panneau(ecran, editeur, "Sect", "le bouton des sections"))
    echelle = ecran.attend_fenetre(lambda n: n.startswith("cavité : "), "le dialogue de l'échelle")
    ecran.touches(echelle, "ctrl+a")
    ecran.tape(echelle, "500")
    ecran.touches(echelle, "Return")
    ecran.attend_disparition(echelle, "le dialogue de l'échelle")

    # 3. A click on the station: the section editor; 4. a line in it.
    section = section_et_sa_ligne(ecran, (sx, sy))

    # 5. "Valide cette section", Ctrl+S.
    ecran.clique(mot_du_panneau(ecran, section, "Valide", "le bouton « Valide cette section »", largeur=320))
    ecran.attend_disparition(section, "l'éditeur de la section")
    dl.enregistre(ecran, editeur, cav)

    # 6. The section and its line in the saved file.
    lues = coupes(cavtool, cav)
    if list(lues) != ["1"]:
        raise pf.Echec(f"le plan enregistré tient les sections {list(lues)}")
    (cx, cy, visee), position, elements = lues["1"]
    station = stations[nom][:2]
    if math.dist((cx, cy), station) > 3 / e:
        raise pf.Echec(f"le point de la section ({cx}, {cy}) n'est pas sur la station {nom} {station}")
    if visee == "-":
        raise pf.Echec("le point de la section n'est rattaché à aucune visée")
    if position[2] == "-":
        raise pf.Echec("la position de la section n'est rattachée à aucune visée")
    if len(elements) != 1 or elements[0][0] != "ligne" or len(elements[0][1]) != 2:
        raise pf.Echec(f"la section ne tient pas une ligne de deux points : {elements}")
    for x, y, v in elements[0][1]:
        if v != "-" or not (math.isfinite(x) and math.isfinite(y)):
            raise pf.Echec(f"un point de la ligne de la section est mal placé : ({x}, {y}, {v})")
    pf.journal(f"section 1 en ({cx}, {cy}) sur {visee}, sa ligne : {elements[0][1]}")


def main():
    return pf.session("coupe-dessin-fenetre-", {"Olivier.tro": pf.FIXTURE}, parcours)


if __name__ == "__main__":
    sys.exit(main())
