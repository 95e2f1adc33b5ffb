#!/usr/bin/python3
"""A caver moves a vertex of a drawn line and deletes another line, in the plan editor.

The program runs on its own X server (Xvfb), driven as in
dessin_ligne_fenetre.py:

  1. the document with drawn lines is made first, through the program: the
     VTopo fixture Olivier.tro imported by cavtool and opened, "Dessin plan",
     "Compo", F1 with the scale 500, two lines drawn by clicks on stations
     (three, then two), each validated with Enter, Ctrl+S; the editor closed
     by its close button, Fichier > Quitter; "cavtool dessin" finds the two
     lines;
  2. the program started again on that document; "Dessin plan"; the
     selection mode's button (above "Ligne") clicked;
  3. a click on the middle of the first line's first segment: the line is
     taken for modification; Ctrl held down (xdotool keydown), the line's
     middle vertex pressed, dragged in steps and released 40 pixels right
     and 30 up, Ctrl released; Enter validates;
  4. a click on the second line, the Delete key: the question "Voulez-vous
     supprimer cette ligne ?" read on screen, answered with Enter (Oui);
     Ctrl+S;
  5. the saved file read again by cavtool: one line left, its first and last
     points on their stations, its middle point where the mouse was
     released (within 3 pixels of the view transform fitted on the stations).

Usage: rectif_dessin_fenetre.py GRAVELUNE CAVTOOL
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

# Where the vertex is dragged, from where it was (screen pixels).
DEPLACEMENT = (40, -30)


def editeur_du_plan(ecran, stations):
    """"Dessin plan" clicked: the editor, and the view transform fitted on its
    red survey axis (ground metres to screen pixels)."""
    ecran.clique(dp.bouton_dessin_plan(ecran))
    editeur = ecran.attend_fenetre(lambda n: n.startswith(dp.TITRE), "l'éditeur du plan", grande=True)
    rouges = ep.attend_teinte(ecran, editeur, ep.rouge, 50, "l'éditeur ne montre pas le lever en rouge")
    ex, ey, ecran_de = dp.ajuste(stations, rouges)
    if abs(ex - ey) > 0.03 * max(ex, ey):
        raise pf.Echec(f"échelles différentes en X ({ex:.4f}) et en Y ({ey:.4f}) px/m")
    return editeur, (ex + ey) / 2, ecran_de


def lignes(cavtool, cav):
    elements = dl.dessin(cavtool, cav)
    if any(e[1] != "ligne" for e in elements):
        raise pf.Echec(f"le dessin tient autre chose que des lignes : {elements}")
    return [e[3] for e in elements]


def bouton_selection(ecran, editeur):
    """The selection mode's button, the first of the mode buttons, laid two to
    a row: left of "Ligne" on its row, above "Surf" in its column."""
    def lire():
        return ecran.lit(editeur[2], editeur[3], 200, editeur[5])
    ligne = ecran.trouve(lire, "Ligne", "le bouton des lignes")
    surf = ecran.trouve(lire, "Surf", "le bouton des surfaces")
    pas = surf[2] - ligne[2]
    if not 10 < pas < 60 or not 10 < ligne[1] - surf[1] < 150:
        raise pf.Echec(f"boutons des modes inattendus : Ligne {ligne}, Surf {surf}")
    return surf[1], ligne[2]


def glisse_avec_ctrl(ecran, editeur, depart):
    """Ctrl held down (xdotool keydown), the mouse pressed at a screen point,
    dragged in steps by DEPLACEMENT and released; Ctrl still down.  The
    point where the mouse was released."""
    bx, by = round(depart[0]), round(depart[1])
    ecran.focus(editeur)
    ecran.x("xdotool", "keydown", "ctrl")
    time.sleep(0.4)
    ecran.x("xdotool", "mousemove", str(bx), str(by))
    time.sleep(0.3)
    ecran.x("xdotool", "mousedown", "1")
    for k in range(1, 6):
        ecran.x("xdotool", "mousemove", str(round(bx + DEPLACEMENT[0] * k / 5)),
                str(round(by + DEPLACEMENT[1] * k / 5)))
        time.sleep(0.15)
    ecran.x("xdotool", "mouseup", "1")
    time.sleep(0.3)
    return bx + DEPLACEMENT[0], by + DEPLACEMENT[1]


def parcours(ecran, gravelune, cavtool):
    # 1. The document with two drawn lines, made through the program.
    cav, stations, _, _ = ep.ouvre_olivier(ecran, gravelune, cavtool)
    editeur, e, ecran_de = editeur_du_plan(ecran, stations)
    choix = dl.choisit_stations(stations, ecran_de, editeur, n=5)
    pf.journal(f"stations : {', '.join(n for n, _ in choix)} à {e:.3f} px/m")
    dl.mode_ligne(ecran, editeur)
    for trace in (choix[:3], choix[3:]):
        for _, (x, y) in trace:
            dl.clique_en(ecran, x, y)
        ecran.touches(editeur, "Return")
    dl.enregistre(ecran, editeur, cav)
    cc.ferme(ecran, editeur)
    ecran.attend_disparition(editeur, "l'éditeur du plan")
    pf.quitte_sans_question(ecran, "après l'enregistrement du dessin")
    avant = lignes(cavtool, cav)
    if [len(l) for l in avant] != [3, 2]:
        raise pf.Echec(f"le document de départ ne tient pas les deux lignes : {avant}")

    # 2. The program again, the editor, the selection mode.
    ecran.lance(gravelune, cav)
    editeur, e, ecran_de = editeur_du_plan(ecran, stations)
    ecran.x("xdotool", "mousemove", *(str(round(v)) for v in bouton_selection(ecran, editeur)), "click", "1")
    time.sleep(0.5)

    # 3. The first line taken by a click on its first segment; its middle
    # vertex dragged with Ctrl held; Enter.
    (_, a), (_, b), (_, c) = choix[:3]
    dl.clique_en(ecran, (a[0] + b[0]) / 2, (a[1] + b[1]) / 2)
    arrivee = glisse_avec_ctrl(ecran, editeur, b)
    ecran.x("xdotool", "keyup", "ctrl")
    time.sleep(0.4)
    ecran.touches(editeur, "Return")

    # 4. The second line clicked and deleted.
    (_, d), (_, f) = choix[3:]
    dl.clique_en(ecran, (d[0] + f[0]) / 2, (d[1] + f[1]) / 2)
    ecran.touches(editeur, "Delete")
    question = ecran.attend_fenetre(lambda n: n.startswith("Confirmation"), "la question de suppression")
    texte = ecran.texte_attendu(question, lambda t: "supprimer cette ligne" in t)
    if "supprimer cette ligne" not in pf.sans_accents(texte):
        raise pf.Echec(f"la question ne parle pas d'une ligne ; lu : {texte}")
    pf.journal(f"question : « {texte} »")
    ecran.touches(question, "Return")
    ecran.attend_disparition(question, "la question de suppression")
    dl.enregistre(ecran, editeur, cav)

    # 5. One line left, its middle vertex where the mouse was released.
    apres = lignes(cavtool, cav)
    if len(apres) != 1 or len(apres[0]) != 3:
        raise pf.Echec(f"le dessin enregistré n'est pas une ligne de trois points : {apres}")
    ox, oy = ecran_de(0, 0)
    vers_sol = lambda px, py: ((px - ox) / e, (oy - py) / e)  # noqa: E731
    attendus = [stations[choix[0][0]][:2], vers_sol(*arrivee), stations[choix[2][0]][:2]]
    tolerances = [0.002, 3 / e, 0.002]
    for i, ((x, y, visee), (ax, ay), t) in enumerate(zip(apres[0], attendus, tolerances)):
        if math.dist((x, y), (ax, ay)) > t:
            raise pf.Echec(f"point {i} en ({x}, {y}) au lieu de ({ax:.3f}, {ay:.3f}) à {t:.3f} m près")
        if visee == "-":
            raise pf.Echec(f"le point {i} n'est rattaché à aucune visée")
    pf.journal(f"sommet déplacé en ({apres[0][1][0]}, {apres[0][1][1]}), la seconde ligne supprimée")


def main():
    return pf.session("rectif-dessin-fenetre-", {"Olivier.tro": pf.FIXTURE}, parcours)


if __name__ == "__main__":
    sys.exit(main())
