#!/usr/bin/python3
"""A caver opens the plan drawing editor of a cave, through the real window.

The program runs on its own X server (Xvfb), driven as in
export_partie_fenetre.py (tool buttons found on screenshots by OCR):

  1. starts on a survey document (the VTopo fixture Olivier.tro imported by
     cavtool);
  2. "Dessin plan" of the second tool row clicked: the editor comes up
     maximised, titled "Dessin du plan - cavité : " + the active cave's name;
  3. the survey axis is drawn in red: the stations as cavtool computes them
     are mapped onto the screen by one scale for both axes, north up (the
     view transform), fitted on the extreme stations and the red pixels'
     extent; the two axes' scales must agree, and every station must find
     red (or black, a side shot drawn over it) pixel within 3 pixels of
     where the transform puts it.

Usage: dessin_plan_fenetre.py GRAVELUNE CAVTOOL
Exits 77 (skipped; with CI=true, fails) when Xvfb, xdotool, xwininfo, ImageMagick's import or
tesseract with its French data is missing.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import export_partie_fenetre as ep  # noqa: E402
import parcours_fenetre as pf  # noqa: E402

TITRE = "Dessin du plan - cavité : "


def mots_rangees(ecran):
    """The words of the main window's two tool rows."""
    p = ecran.principale()
    return ecran.lit(p[2], p[3], p[4], 120)


def bouton_rangee(ecran, premier, second, quoi):
    """The first word of a two-word button of the main window's tool rows,
    read until it shows at the same place twice: the second row's labels get
    their text when the document is read, which moves the buttons after them."""
    def choisit(mots):
        for i, m in enumerate(mots[:-1]):
            suivant = mots[i + 1]
            if (pf.sans_accents(m[0]) == premier and pf.sans_accents(suivant[0]).startswith(second)
                    and abs(suivant[2] - m[2]) < 8):
                return m
        return None
    return ecran.trouve_en_place(lambda: mots_rangees(ecran), choisit, f"le bouton {quoi}")


def bouton_dessin_plan(ecran):
    """The word "Dessin" of the button "Dessin plan" (not "Dessin coupe")."""
    return bouton_rangee(ecran, "dessin", "plan", "« Dessin plan »")


def ajuste(stations, rouges):
    """One scale and an offset mapping the stations' extent onto the red
    pixels' extent, Y downwards on the screen: (scale X, scale Y, function)."""
    xs = [s[0] for s in stations.values()]
    ys = [s[1] for s in stations.values()]
    px = [p[0] for p in rouges]
    py = [p[1] for p in rouges]
    ex = (max(px) - min(px)) / (max(xs) - min(xs))
    ey = (max(py) - min(py)) / (max(ys) - min(ys))
    e = (ex + ey) / 2
    x0, y1 = min(xs), max(ys)
    gauche, haut = min(px), min(py)
    return ex, ey, lambda x, y: (gauche + (x - x0) * e, haut + (y1 - y) * e)


def parcours(ecran, gravelune, cavtool):
    # 1. The document open.
    cav, stations, _, _ = ep.ouvre_olivier(ecran, gravelune, cavtool)

    # 2. "Dessin plan": the editor, maximised, titled with the cave.
    ecran.clique(bouton_dessin_plan(ecran))
    editeur = ecran.attend_fenetre(lambda n: n.startswith(TITRE), "l'éditeur du plan", grande=True)
    pf.journal(f"ouvert : « {editeur[1]} » {editeur[4]}x{editeur[5]}")
    # The window system adds the program's name after the caption.
    nom = editeur[1][len(TITRE):].removesuffix(" — Gravelune")
    if nom != "Grotte de l'Olivier":
        raise pf.Echec(f"l'éditeur s'appelle « {editeur[1]} »")
    if editeur[4] < 1200 or editeur[5] < 900:
        raise pf.Echec(f"l'éditeur n'est pas agrandi : {editeur[4]}x{editeur[5]} sur 1280x1024")

    # 3. The stations where the view transform puts them.
    rouges = ep.attend_teinte(ecran, editeur, ep.rouge, 50, "l'éditeur ne montre pas le lever en rouge")
    ex, ey, ecran_de = ajuste(stations, rouges)
    if abs(ex - ey) > 0.03 * max(ex, ey):
        raise pf.Echec(f"échelles différentes en X ({ex:.4f}) et en Y ({ey:.4f}) px/m")
    # A station's mark may be covered by a black shot drawn after the axis
    # (the side shots and the entrance's surface shot).
    traits = set(rouges) | set(ep.teinte(ecran, editeur, lambda r, v, b: r < 60 and v < 60 and b < 60))
    manquees = []
    for n, (x, y, _) in stations.items():
        cx, cy = ecran_de(x, y)
        if not any((round(cx) + dx, round(cy) + dy) in traits for dx in range(-3, 4) for dy in range(-3, 4)):
            manquees.append(f"{n} ({cx:.0f}, {cy:.0f})")
    if manquees:
        raise pf.Echec(f"pas de trait rouge aux stations {', '.join(manquees)} (échelle {ex:.4f} px/m)")
    pf.journal(f"{len(stations)} stations retrouvées à {ex:.4f} px/m")


def main():
    return pf.session("dessin-plan-fenetre-", {"Olivier.tro": pf.FIXTURE}, parcours)


if __name__ == "__main__":
    sys.exit(main())
