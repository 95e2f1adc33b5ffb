#!/usr/bin/python3
"""A caver calibrates a scanned sheet under the plan editor, saves, quits,
and finds it again where it was calibrated the next time the program
starts; then an SVG drawing beside it, both found again.

The program runs on its own X server (Xvfb), driven with xdotool as a
person would:

  1. starts on a survey document (the VTopo fixture Olivier.tro imported by
     cavtool); a scanned sheet (a PNG: two black crosses at known pixels and
     a thick magenta polyline) and an SVG drawing (the crosses of
     fond_svg_fenetre.py and another polyline) are written beside it;
  2. "Dessin plan": two stations far apart; "Ajout", the PNG's path typed in
     the Open box; in the window "Ajout d'une  image en fond de plan" the two
     crosses found on the screen and clicked, "Valide le calage"; the two
     stations clicked; Ctrl+S (the editor's save); the editor closed; Ctrl+S
     in the main window; Fichier > Quitter: nothing left to ask;
  3. started again on the document, "Dessin plan": the sheet is shown; "Voir"
     hides it (the view's transform is then read from the red survey) and
     shows it again: its polyline lies where the similarity that puts its
     crosses on the two stations puts it (within 3 pixels); "Effacer" and
     "Tout eff." are offered (each asks its question, answered Non), and so
     is "Recal" (the status line asks for the first point, "Recal" again
     ends it);
  4. "Ajout", the SVG, its crosses clicked, "Valide le calage", the same two
     stations; Ctrl+S; the editor closed; Quitter;
  5. started again, "Dessin plan": the SVG drawing is shown at its place,
     "<" shows the sheet at its place instead, ">" the drawing again.

Usage: fonds_conserves_fenetre.py GRAVELUNE CAVTOOL
Exits 77 (skipped; with CI=true, fails) when Xvfb, xdotool, xwininfo, ImageMagick's import,
tesseract with its French data or Pillow (python3-pil) is missing.
"""

import math
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import carte_calee_fenetre as cc  # noqa: E402
import dessin_ligne_fenetre as dl  # noqa: E402
import dessin_plan_fenetre as dp  # noqa: E402
import edition_interrompue_fenetre as ei  # noqa: E402
import export_partie_fenetre as ep  # noqa: E402
import fond_svg_fenetre as fs  # noqa: E402
import parcours_fenetre as pf  # noqa: E402
import rectif_dessin_fenetre as rd  # noqa: E402

# The sheet: its size, its crosses (those of the SVG drawing, pixels from
# the top) and its polyline's vertices, away from the SVG drawing's.
LARGEUR, HAUTEUR = 600, 400
POLYLIGNE_IMAGE = ((150.0, 330.0), (300.0, 370.0), (450.0, 320.0))
TITRE_CALAGE_IMAGE = "Ajout d'une  image en fond de plan"
# How far a vertex of a polyline may lie from where the calibration puts it.
TOLERANCE = 3


def ecrit_png(chemin):
    from PIL import Image, ImageDraw
    image = Image.new("RGB", (LARGEUR, HAUTEUR), "white")
    dessin = ImageDraw.Draw(image)
    for x, y in fs.CROIX:
        dessin.rectangle((x - 24, y - 1, x + 24, y + 1), fill="black")
        dessin.rectangle((x - 1, y - 24, x + 1, y + 24), fill="black")
    dessin.line(POLYLIGNE_IMAGE, fill=(255, 0, 255), width=5)
    image.save(chemin)


def bouton(ecran, editeur, mot):
    """A button of the notes group, under the drawing."""
    _, _, x0, y0, w, h = editeur
    return ecran.trouve(lambda: ecran.lit(x0 + 200, y0 + h - 150, w - 200, 150, psm=11, seuil=60), mot,
                        f"le bouton {mot} des notes")


def sonde(ecran, editeur, ecran_de, vers_sol, polyligne, quoi):
    """The polyline within TOLERANCE pixels of where the calibration puts it."""
    fs.sonde(ecran, editeur, ecran_de, vers_sol, quoi, polyligne, TOLERANCE)


def absente(ecran, editeur, ecran_de, vers_sol, polyligne, quoi):
    """No magenta pixel near the middle of the polyline's segments."""
    limite = time.monotonic() + pf.ATTENTE
    while True:
        points = ep.teinte(ecran, editeur, fs.magenta)
        milieux = [ecran_de(*vers_sol((xa + xb) / 2, (ya + yb) / 2))
                   for (xa, ya), (xb, yb) in zip(polyligne, polyligne[1:])]
        if not any(math.dist(m, p) <= TOLERANCE for m in milieux for p in points):
            return
        if time.monotonic() > limite:
            ecran.capture("encore-montre")
            raise pf.Echec(f"{quoi} : encore à l'écran")
        time.sleep(0.3)


def croix_de_l_image(ecran):
    """"Ajout d'une  image en fond de plan": its two crosses clicked,
    "Valide le calage"."""
    calage = ecran.attend_fenetre(lambda n: n.startswith(TITRE_CALAGE_IMAGE), "la fenêtre de calage de l'image",
                                  grande=True)
    for x, y in fs.croix_a_l_ecran(ecran, calage):
        pf.journal(f"croix de l'image cliquée en {x:.1f}, {y:.1f}")
        dl.clique_en(ecran, x, y)
    ecran.clique(ecran.trouve(lambda: ecran.lit(calage[2], calage[3], 260, calage[5], psm=11, seuil=60), "Valide",
                              "le bouton Valide le calage"))
    ecran.attend_disparition(calage, "la fenêtre de calage de l'image")


def ferme_et_quitte(ecran, editeur, cav):
    """Ctrl+S in the editor, the editor closed, Ctrl+S in the main window,
    Quitter: nothing left to ask, the program ends normally."""
    dl.enregistre(ecran, editeur, cav)
    cc.ferme(ecran, editeur)
    ecran.attend_disparition(editeur, "l'éditeur du plan")
    ecran.touches(ecran.principale(), "ctrl+s")
    time.sleep(1)
    pf.quitte_sans_question(ecran, "après l'enregistrement")


def rouvre(ecran, gravelune, cav, stations):
    """The program started again on the document, "Dessin plan": the editor
    and the view's transform (read with the backgrounds hidden by "Voir",
    then shown again)."""
    ecran.lance(gravelune, cav)
    ecran.clique(dp.bouton_dessin_plan(ecran))
    editeur = ecran.attend_fenetre(lambda n: n.startswith(dp.TITRE), "l'éditeur du plan", grande=True)
    ep.attend_teinte(ecran, editeur, fs.magenta, 20, "à la réouverture : aucun fond n'est montré")
    voir = bouton(ecran, editeur, "Voir")
    ecran.clique(voir)
    fs.attend_sans(ecran, editeur, fs.magenta, "les fonds masqués par « Voir »")
    rouges = ep.attend_teinte(ecran, editeur, ep.rouge, 50, "l'éditeur ne montre pas le lever en rouge")
    _, _, ecran_de = dp.ajuste(stations, rouges)
    ecran.clique(voir)
    return editeur, ecran_de


def question_non(ecran, editeur, mot, quoi):
    """The notes button clicked: its question comes up, answered Non."""
    ecran.clique(bouton(ecran, editeur, mot))
    question = ecran.attend_fenetre(lambda n: n.startswith("Confirmation"), quoi)
    ecran.touches(question, "Escape")
    ecran.attend_disparition(question, quoi)


def parcours(ecran, gravelune, cavtool):
    # 1. The document open, the sheet and the SVG beside it.
    cav, stations, _, _ = ep.ouvre_olivier(ecran, gravelune, cavtool)
    dossier = os.path.dirname(cav)
    png = os.path.join(dossier, "feuille.png")
    ecrit_png(png)
    svg = os.path.join(dossier, "fond.svg")
    fs.ecrit_svg(svg)

    # 2. The sheet calibrated on two stations, saved, the program left.
    editeur, _, ecran_de = rd.editeur_du_plan(ecran, stations)
    choix = dl.choisit_stations(stations, ecran_de, editeur, n=2)
    pf.journal(f"stations de calage : {', '.join(n for n, _ in choix)}")
    sol = [stations[n][:2] for n, _ in choix]
    vers_sol = fs.similitude(fs.CROIX, sol)
    ecran.clique(bouton(ecran, editeur, "Ajout"))
    ei.ouvre_fichier(ecran, "Ouvrir", png)
    croix_de_l_image(ecran)
    time.sleep(1)
    for _, (x, y) in choix:
        dl.clique_en(ecran, x, y)
    sonde(ecran, editeur, ecran_de, vers_sol, POLYLIGNE_IMAGE, "la feuille calée")
    ferme_et_quitte(ecran, editeur, cav)

    # 3. Started again: the sheet where it was calibrated, its commands offered.
    editeur, ecran_de = rouvre(ecran, gravelune, cav, stations)
    sonde(ecran, editeur, ecran_de, vers_sol, POLYLIGNE_IMAGE, "la feuille à la réouverture")
    question_non(ecran, editeur, "Effacer", "la question de « Effacer »")
    question_non(ecran, editeur, "Tout", "la question de « Tout eff. »")
    ecran.clique(bouton(ecran, editeur, "Recal"))
    attend_statut(ecran, editeur, True)
    ecran.clique(bouton(ecran, editeur, "Recal"))
    attend_statut(ecran, editeur, False)
    sonde(ecran, editeur, ecran_de, vers_sol, POLYLIGNE_IMAGE, "la feuille après les questions")
    pf.journal("la feuille est revenue à sa place ; Voir, Effacer, Tout eff. et Recal sont offerts")

    # 4. The SVG drawing on the same stations, saved, the program left.
    ei.cale_un_fond(ecran, editeur, svg)
    for s in sol:
        dl.clique_en(ecran, *ecran_de(*s))
    sonde(ecran, editeur, ecran_de, vers_sol, fs.POLYLIGNE, "le dessin SVG calé")
    ferme_et_quitte(ecran, editeur, cav)

    # 5. Started again: the drawing shown, "<" the sheet, ">" the drawing.
    editeur, ecran_de = rouvre(ecran, gravelune, cav, stations)
    sonde(ecran, editeur, ecran_de, vers_sol, fs.POLYLIGNE, "le dessin SVG à la réouverture")
    ecran.clique(bouton(ecran, editeur, "<"))
    absente(ecran, editeur, ecran_de, vers_sol, fs.POLYLIGNE, "le dessin SVG après « < »")
    sonde(ecran, editeur, ecran_de, vers_sol, POLYLIGNE_IMAGE, "la feuille après « < »")
    ecran.clique(bouton(ecran, editeur, ">"))
    absente(ecran, editeur, ecran_de, vers_sol, POLYLIGNE_IMAGE, "la feuille après « > »")
    sonde(ecran, editeur, ecran_de, vers_sol, fs.POLYLIGNE, "le dessin SVG après « > »")
    pf.journal("la feuille et le dessin SVG sont revenus à leur place")
    ei.sans_rapport_des_sanitizers(ecran)


def attend_statut(ecran, editeur, present):
    """The status line asks for the recalibration's first point, or no longer."""
    _, _, x0, y0, w, h = editeur
    limite = time.monotonic() + pf.ATTENTE
    while True:
        mots = ecran.lit(x0 + 200, y0 + h - 150, w - 200, 150)
        if any(pf.sans_accents(m[0]) == "recalage" for m in mots) == present:
            return
        if time.monotonic() > limite:
            ecran.capture("statut")
            raise pf.Echec(f"« Recal » {'ne demande pas' if present else 'demande encore'} le recalage ; lu : "
                           f"{' '.join(m[0] for m in mots)}")
        time.sleep(0.5)


def main():
    if (code := pf.exige(modules=("PIL",))) is not None:
        return code
    return pf.session("fonds-conserves-fenetre-", {"Olivier.tro": pf.FIXTURE}, parcours)


if __name__ == "__main__":
    sys.exit(main())
