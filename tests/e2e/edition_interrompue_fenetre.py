#!/usr/bin/python3
"""A caver takes a line of the plan for modification, then uses another
command of the editor in the middle of it: the SVG window, a background's
calibration, a Therion scrap, another document's drawing.  The program lives
on, and the saved drawing holds every line once.

The program runs on its own X server (Xvfb), driven with xdotool as a
person would:

  1. the VTopo fixture Olivier.tro imported by cavtool and opened; "Dessin
     plan"; six stations apart from the others on screen; "Compo", F1 with
     the scale 500; one line drawn by two clicks on the last and the first
     of them, Enter, Ctrl+S; the document copied as autre.cav (the other
     document, its one line); that line selected ("Sél", a click on it) and
     deleted (Delete, Oui); three lines drawn on the six stations (two
     clicks, Enter, each);
     Ctrl+S; "cavtool dessin" finds the three lines;
  2. the SVG window: "Sél", a click on the first line (taken for
     modification), "SVG"; the window "Intégration d'un Dessin SVG" closed by
     its close button; then "Sél": the editor is still there;
  3. a background's calibration: "Sél", a click on the first line, "Ajout"
     (the notes group), an SVG drawing with two crosses typed in the Open
     box, its crosses clicked in the calibration window, "Valide le calage";
     then "Ajout" again (the calibration cancelled), "Sél": the editor is
     still there;
  4. another document's drawing: "Sél", a click on the first line, a click
     on another station (a vertex added), "Cav", autre.cav typed, in the
     selection window a frame around the whole drawing, "OK", the window
     closed; Enter; Ctrl+S: "cavtool dessin" finds exactly four lines, the
     first one unchanged (its two points), the other document's once;
  5. the editor closed, Fichier > Quitter; Therion's M1b.th imported by
     cavtool, opened; "Dessin plan"; F1 with the scale 500, a line drawn by
     two clicks where the screen is empty, Enter, Ctrl+S (its points read by
     "cavtool dessin"); "Sél", a click on it; "Th2",
     M1b-plan.th2 typed in the Open box, the messages answered, "Incorporer";
     then Delete and "Sél": the editor is still there; Ctrl+S: the line is
     saved once, with the scrap's elements;
  6. no sanitizer report in the program's output.

Usage: edition_interrompue_fenetre.py GRAVELUNE CAVTOOL
Exits 77 (skipped; with CI=true, fails) when Xvfb, xdotool, xwininfo, ImageMagick's import or
tesseract with its French data is missing.
"""

import math
import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import carte_calee_fenetre as cc  # noqa: E402
import chemins_fixtures  # noqa: E402
import dessin_ligne_fenetre as dl  # noqa: E402
import dessin_plan_fenetre as dp  # noqa: E402
import dessin_svg_fenetre as ds  # noqa: E402
import export_partie_fenetre as ep  # noqa: E402
import fond_svg_fenetre as fs  # noqa: E402
import parcours_fenetre as pf  # noqa: E402
import rectif_dessin_fenetre as rd  # noqa: E402
import scrap_therion_fenetre as st  # noqa: E402

OLIVIER = chemins_fixtures.fixture("vtopo", "Olivier.tro")
M1B = chemins_fixtures.fixture("therion", "M1b.th")
M1B_PLAN = chemins_fixtures.fixture("therion", "M1b-plan.th2")
TITRE_IMPORT = "Ouverture d'un fichier Gravelune pour importer un dessin"


def vivant(ecran, editeur, quoi):
    """The program and its editor still there once the program is at rest
    (an ending has shown by then)."""
    ecran.au_repos(quoi)
    if ecran.programme.poll() is not None:
        raise pf.Echec(f"{quoi} : le programme s'est arrêté (code {ecran.programme.returncode})")
    if all(f[0] != editeur[0] for f in ecran.fenetres()):
        raise pf.Echec(f"{quoi} : l'éditeur a disparu")
    pf.journal(f"{quoi} : l'éditeur est toujours là")


def milieu(a, b):
    return (a[0] + b[0]) / 2, (a[1] + b[1]) / 2


def prend(ecran, selection, a, b):
    """"Sél" when it is given (it switches the selection mode on from another
    mode, off from itself), then a click on the middle of the line from a to
    b: the line is taken for modification."""
    if selection:
        clique_sel(ecran, selection)
    dl.clique_en(ecran, *milieu(a, b))


def clique_sel(ecran, selection):
    ecran.x("xdotool", "mousemove", *(str(round(v)) for v in selection), "click", "1")
    time.sleep(0.5)


def lignes(cavtool, cav):
    return [e[3] for e in dl.dessin(cavtool, cav) if e[1] == "ligne"]


def meme_ligne(ligne, sol, tolerance=0.002):
    return len(ligne) == len(sol) and all(math.dist(p[:2], q) <= tolerance for p, q in zip(ligne, sol))


def ouvre_fichier(ecran, titre, chemin):
    fichier = ecran.attend_fenetre(lambda n: n.startswith(titre), f"la boîte « {titre} »")
    ecran.tape(fichier, chemin)
    ecran.touches(fichier, "Return")
    ecran.attend_disparition(fichier, f"la boîte « {titre} »")


def bouton_notes(ecran, editeur, mot):
    """A button of the notes group, under the drawing."""
    _, _, x0, y0, w, h = editeur
    return ecran.trouve(lambda: ecran.lit(x0 + 250, y0 + h - 150, w - 250, 150, psm=11, seuil=60), mot,
                        f"le bouton {mot} des notes")


def cale_un_fond(ecran, editeur, svg):
    """"Ajout" (the notes group), the SVG drawing typed in the Open box, its
    crosses clicked in the calibration window, "Valide le calage": the new
    background waits for its two points.  The "Ajout" button."""
    ajout = bouton_notes(ecran, editeur, "Ajout")
    ecran.clique(ajout)
    ouvre_fichier(ecran, "Ouvrir", svg)
    calage = ecran.attend_fenetre(lambda n: n.startswith(fs.TITRE_CALAGE), "la fenêtre de calage SVG", grande=True)
    time.sleep(1)
    for x, y in fs.croix_a_l_ecran(ecran, calage):
        dl.clique_en(ecran, x, y)
    ecran.clique(ecran.trouve(lambda: ecran.lit(calage[2], calage[3], 260, calage[5], psm=11), "Valide",
                              "le bouton Valide le calage"))
    ecran.attend_disparition(calage, "la fenêtre de calage SVG")
    time.sleep(1)
    return ajout


def sur_olivier(ecran, gravelune, cavtool):
    # 1. The other document's line, then the three lines.
    cav, stations, _, _ = ep.ouvre_olivier(ecran, gravelune, cavtool)
    editeur, _, ecran_de = rd.editeur_du_plan(ecran, stations)
    # Six stations apart: the three lines join them two by two; the other
    # document's line joins the last and the first (its middle is clicked
    # only while it is the one line of the drawing).
    choix = dl.choisit_stations(stations, ecran_de, editeur, n=6)
    pf.journal(f"stations : {', '.join(n for n, _ in choix)}")
    ecran_a = [p for _, p in choix]
    sol = [stations[n][:2] for n, _ in choix]
    autre_a, autre_sol = [ecran_a[5], ecran_a[0]], [sol[5], sol[0]]
    dl.mode_ligne(ecran, editeur)
    for p in autre_a:
        dl.clique_en(ecran, *p)
    ecran.touches(editeur, "Return")
    dl.enregistre(ecran, editeur, cav)
    autre = os.path.join(os.path.dirname(cav), "autre.cav")
    shutil.copyfile(cav, autre)
    selection = rd.bouton_selection(ecran, editeur)
    prend(ecran, selection, *autre_a)
    ecran.touches(editeur, "Delete")
    question = ecran.attend_fenetre(lambda n: n.startswith("Confirmation"), "la question de suppression")
    ecran.touches(question, "Return")
    ecran.attend_disparition(question, "la question de suppression")
    ecran.touches(editeur, "F1")
    time.sleep(0.5)
    for a, b in ((0, 1), (2, 3), (4, 5)):
        dl.clique_en(ecran, *ecran_a[a])
        dl.clique_en(ecran, *ecran_a[b])
        ecran.touches(editeur, "Return")
    dl.enregistre(ecran, editeur, cav)
    depart = lignes(cavtool, cav)
    if len(depart) != 3 or not meme_ligne(depart[0], sol[0:2]):
        raise pf.Echec(f"le dessin de départ ne tient pas les trois lignes : {depart}")

    # 2. The SVG window over a line under modification; the window's closing
    # leaves every mode.
    prend(ecran, selection, ecran_a[0], ecran_a[1])
    ecran.clique(ds.bouton(ecran, editeur, "SVG", "le bouton SVG de l'éditeur"))
    fenetre = ecran.attend_fenetre(lambda n: n.startswith(ds.TITRE_SVG), "la fenêtre des dessins SVG", grande=True)
    time.sleep(1)
    cc.ferme(ecran, fenetre)
    ecran.attend_disparition(fenetre, "la fenêtre des dessins SVG")
    vivant(ecran, editeur, "la fenêtre SVG fermée")

    # 3. A background's calibration started, then cancelled.
    svg = os.path.join(os.path.dirname(cav), "fond.svg")
    fs.ecrit_svg(svg)
    prend(ecran, selection, ecran_a[0], ecran_a[1])
    ajout = cale_un_fond(ecran, editeur, svg)
    ecran.clique(ajout)
    vivant(ecran, editeur, "le calage annulé")

    # 4. Another document's line over a line under modification (the
    # calibration's end gave the selection mode back).
    prend(ecran, None, ecran_a[0], ecran_a[1])
    dl.clique_en(ecran, *ecran_a[2])
    ecran.clique(ds.bouton(ecran, editeur, "Cav", "le bouton Cav de l'éditeur"))
    ouvre_fichier(ecran, TITRE_IMPORT, autre)
    fenetre = ecran.attend_fenetre(lambda n: n.startswith(ds.TITRE_SELECTION), "la fenêtre de sélection", grande=True)
    rouges = ep.attend_teinte(ecran, fenetre, ep.rouge, 50, "la sélection ne montre pas le lever en rouge")
    _, _, x0, y0, w, h = fenetre
    xs, ys = [p[0] for p in rouges], [p[1] for p in rouges]
    for x, y in ((max(min(xs) - 120, x0 + 0.3 * w), max(min(ys) - 120, y0 + 40)),
                 (min(max(xs) + 120, x0 + w - 10), min(max(ys) + 120, y0 + h - 60))):
        dl.clique_en(ecran, x, y)
    annuler = ds.bouton(ecran, fenetre, "Annuler", "le bouton Annuler de la sélection")
    effacer = ds.bouton(ecran, fenetre, "Effacer", "le bouton Effacer de la sélection")
    ecran.clique(("OK", 2 * annuler[1] - effacer[1], annuler[2]))
    time.sleep(1)
    cc.ferme(ecran, fenetre)
    ecran.attend_disparition(fenetre, "la fenêtre de sélection")
    ecran.touches(editeur, "Return")
    dl.enregistre(ecran, editeur, cav)
    vivant(ecran, editeur, "le dessin d'un autre document importé")
    apres = lignes(cavtool, cav)
    pf.journal(f"après l'import : {len(apres)} lignes")
    if len(apres) != 4:
        raise pf.Echec(f"{len(apres)} lignes enregistrées au lieu de quatre : {apres}")
    for quoi, points in (("la première ligne", sol[0:2]), ("la ligne de l'autre document", autre_sol)):
        n = sum(meme_ligne(l, points) for l in apres)
        if n != 1:
            raise pf.Echec(f"{quoi} est enregistrée {n} fois : {apres}")
    # The editor closed (its close button), then Fichier > Quitter: nothing
    # left to save, no question.
    cc.ferme(ecran, editeur)
    ecran.attend_disparition(editeur, "l'éditeur du plan")
    pf.quitte_sans_question(ecran, "après l'import du dessin")


def places_vides(ecran, editeur, marge=60):
    """Two screen points of the editor's drawing area, 200 pixels apart on
    a row, with nothing drawn within marge pixels of the segment joining
    them."""
    _, _, x0, y0, w, h = editeur
    traces = ep.teinte(ecran, editeur, lambda r, v, b: min(r, v, b) < 200)
    for y in range(y0 + 100, y0 + h - 220, 20):
        for x in range(round(x0 + 0.3 * w), x0 + w - 260, 20):
            if all(abs(p[1] - y) > marge or not x - marge < p[0] < x + 200 + marge for p in traces):
                return (x, y), (x + 200, y)
    raise pf.Echec("pas de place vide dans l'éditeur pour une ligne")


def sur_m1b(ecran, gravelune, cavtool):
    # 5. A Therion scrap over a line under modification.
    documents = os.path.join(ecran.dossier, "maison", "Documents")
    th, th2, cav = (os.path.join(documents, n) for n in ("M1b.th", "M1b-plan.th2", "M1b.cav"))
    importe = subprocess.run([cavtool, "import", th, cav], capture_output=True, text=True, timeout=pf.OUTIL)
    if importe.returncode != 0:
        raise pf.Echec(f"cavtool import : {importe.stderr[:300]}")
    ecran.lance(gravelune, cav)
    ecran.clique(dp.bouton_dessin_plan(ecran))
    editeur = ecran.attend_fenetre(lambda n: n.startswith(dp.TITRE), "l'éditeur du plan", grande=True)
    ep.attend_teinte(ecran, editeur, ep.rouge, 50, "l'éditeur ne montre pas le lever en rouge")
    # The line is drawn where the screen is empty (nothing to snap to); the
    # saved drawing gives its points.
    a, b = places_vides(ecran, editeur)
    pf.journal(f"ligne tracée de {a} à {b}")
    dl.ligne_a_l_echelle(ecran, editeur)
    dl.clique_en(ecran, *a)
    dl.clique_en(ecran, *b)
    ecran.touches(editeur, "Return")
    dl.enregistre(ecran, editeur, cav)
    depart = lignes(cavtool, cav)
    if len(depart) != 1:
        raise pf.Echec(f"le dessin de départ ne tient pas une ligne : {depart}")
    sol = [p[:2] for p in depart[0]]
    selection = rd.bouton_selection(ecran, editeur)
    prend(ecran, selection, a, b)
    ecran.clique(ds.bouton(ecran, editeur, "Th2", "le bouton Th2 de l'éditeur", largeur=editeur[4] // 3))
    fichier = ecran.attend_fenetre(lambda n: n.startswith(TITRE_IMPORT), "la boîte d'ouverture du scrap")
    apercu, _ = st.apercu_apres_messages(ecran, fichier, th2)
    time.sleep(1)
    ecran.clique(ecran.trouve(lambda: ecran.lit(*apercu[2:6], psm=11), "Incorporer", "le bouton Incorporer"))
    ecran.attend_disparition(apercu, "l'aperçu du scrap Thérion")
    ecran.touches(editeur, "Delete")
    # A question, once the program has answered the key, would mean a
    # selection left over.
    if ecran.fenetre_eventuelle(lambda n: n.startswith("Confirmation")):
        raise pf.Echec("Suppr demande encore à supprimer un objet après l'import du scrap")
    clique_sel(ecran, selection)
    vivant(ecran, editeur, "le scrap incorporé")
    dl.enregistre(ecran, editeur, cav)
    elements = dl.dessin(cavtool, cav)
    n = sum(e[1] == "ligne" and meme_ligne(e[3], sol) for e in elements)
    pf.journal(f"après le scrap : {len(elements)} éléments, la ligne {n} fois")
    if n != 1 or len(elements) < 10:
        raise pf.Echec(f"la ligne est enregistrée {n} fois, avec {len(elements)} éléments")


def sans_rapport_des_sanitizers(ecran):
    """No report of the sanitizers in the program's output."""
    with open(os.path.join(ecran.dossier, "gravelune.log"), encoding="utf-8", errors="replace") as f:
        sortie = f.read()
    for rapport in ("AddressSanitizer", "runtime error:"):
        if rapport in sortie:
            raise pf.Echec(f"rapport des sanitizers dans la sortie du programme : {rapport}")


def parcours(ecran, gravelune, cavtool):
    sur_olivier(ecran, gravelune, cavtool)
    sur_m1b(ecran, gravelune, cavtool)
    # 6. No report of the sanitizers.
    sans_rapport_des_sanitizers(ecran)


def main():
    return pf.session("edition-interrompue-fenetre-", {"Olivier.tro": OLIVIER, "M1b.th": M1B,
                                                       "M1b-plan.th2": M1B_PLAN}, parcours)


if __name__ == "__main__":
    sys.exit(main())
