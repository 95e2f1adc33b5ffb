#!/usr/bin/python3
"""A caver puts the north arrow on the page's frame near the top of the sheet
in the layout editor and prints the page: the arrow and its "N" print where
the editor shows them, whole, over the frame; an arrow put down partly off
the sheet is brought back whole onto it.

The program runs on its own X server (Xvfb), driven as in
edition_mise_en_page_fenetre.py (controls found on screenshots by OCR,
keys):

  1. starts on a survey document (Olivier.tro imported by cavtool);
  2. "Plan" in the main window's tool bar: the plan view; "Impression"
     (MenPageBtn): page mode on the built-in PDF printer; the page printed
     once as it is (the reference print, without the arrow);
  3. "Editer" (EditMepBtn): the layout editor; the sheet found on its
     picture (the white around the drawing), the frame's top line found on
     it (the longest dark row of the sheet's upper band: the page preview,
     shrunk to the screen, keeps it drawn);
  4. "Flèche" (FlecheBtn): the north arrow (its year, when asked, kept with
     Return), put down by a click three screen pixels below the frame's top
     line; then, Ctrl held, the wheel turned up 30 notches over its foot: the
     arrow grows up from its foot (10 % a notch) past the sheet's edge, and
     when Ctrl is released it is brought back whole onto the sheet;
  5. the editor's picture: the ink the arrow added lies whole on the sheet
     and reaches above the frame's line, its foot below it;
  6. OK; "Imprimer" (PrnBtn) to the built-in PDF printer; "Enr." (the layout
     kept in the document), the document saved;
  7. the printed page against the model: cavtool mise-en-page gives the
     arrow's stored foot and length, cavtool imprime the page's height and
     its frame in dots (the renderer puts the foot at X/1000, H - Y/1000, the
     tip the arrow's length above it); on the page rendered by pdftoppm at
     the printer's 1200 dpi:
       - the frame's top line is black left and right of the arrow, at the
         row cavtool gives;
       - the ink the print added to the reference print around the arrow's
         axis lies on the sheet, from the foot up past the tip, and its part
         above the tip (the "N") lies above the frame's line: the letter
         prints over the header band as the editor showed it (it was once
         clipped away with everything above the frame);
       - the editor drew the arrow's top (the N's) where the print has it:
         the printed top, in layout units, through the view the editor
         opened on (the preview fitted whole and centred in its paint box),
         within 3 screen pixels of the top of the ink on the picture.

Usage: fleche_nord_cadre_fenetre.py GRAVELUNE CAVTOOL
Exits 77 (skipped; with CI=true, fails) when Xvfb, xdotool, xwininfo, ImageMagick's import,
tesseract with its French data, pdfinfo or pdftoppm is missing.
"""

import os
import re
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import edition_mise_en_page_fenetre as em  # noqa: E402
import export_partie_fenetre as ep  # noqa: E402
import impression_plan_fenetre as ip  # noqa: E402
import parcours_fenetre as pf  # noqa: E402

DPI = em.DPI


def ligne_du_cadre(image, feuille):
    """The screen row of the frame's top line: in the sheet's upper fifth,
    the row with the most dark pixels across the sheet's middle."""
    p = image.load()
    gauche, haut, droite, bas = feuille
    x0, x1 = gauche + (droite - gauche) // 5, droite - (droite - gauche) // 5
    meilleure = (-1, -1)
    for y in range(haut, haut + (bas - haut) // 5):
        sombres = sum(1 for x in range(x0, x1) if max(p[x, y]) < 128)
        meilleure = max(meilleure, (sombres, y))
    if meilleure[0] < 0.8 * (x1 - x0):
        raise pf.Echec(f"pas de ligne du cadre en haut de la feuille à l'écran (meilleure rangée {meilleure})")
    return meilleure[1]


def page_et_cadre(cavtool, cav, dossier):
    """The page's width and height and its frame (XB, YB, XH, YH) in dots at
    the printer's resolution, as cavtool prints the saved layout."""
    sortie = os.path.join(dossier, "cavtool.pdf")
    r = subprocess.run([cavtool, "imprime", cav, sortie, "--dpi", str(DPI)], capture_output=True, text=True,
                       timeout=pf.OUTIL)
    m = re.search(r"^page 1 (\d+) (\d+) cadre (-?\d+) (-?\d+) (-?\d+) (-?\d+)", r.stdout, re.M)
    if r.returncode != 0 or not m:
        raise pf.Echec(f"cavtool imprime : {r.stdout[:200]} {r.stderr[:300]}")
    return tuple(int(v) for v in m.groups())


def parcours(ecran, gravelune, cavtool):
    # 1. The document open.
    cav, _source, _avant, _titre = ep.ouvre_olivier(ecran, gravelune, cavtool)
    documents = os.path.dirname(cav)
    reference = os.path.join(documents, "Plan sans fleche.pdf")
    pdf = os.path.join(documents, "Plan avec fleche.pdf")

    # 2. The plan view, page mode, the reference print, 3. the layout
    # editor, its sheet and the frame's top line.
    vue, editeur = em.ouvre_l_editeur(ecran, reference)

    def feuille_et_cadre(image):
        boite_dessin = em.boite_de_dessin(image, editeur)
        feuille = em.feuille_a_l_ecran(image, editeur)
        return boite_dessin, feuille, ligne_du_cadre(image, feuille)
    # Read once the editor has drawn the page it opened on.
    avant, (boite_dessin, feuille, cadre_ecran) = ecran.releve(
        "avant-fleche", feuille_et_cadre, em.zone_du_dessin(editeur), delai=em.OUVERTURE)
    pf.journal(f"ligne du haut du cadre à l'écran en y {cadre_ecran}")

    # 4. The north arrow, put down just below the frame's top line.
    ecran.clique(ip.contenant(ecran, lambda: em.outils_editeur(ecran, editeur), "fle", "le bouton Flèche"))
    annee = ecran.fenetre_eventuelle(lambda n: n.startswith("Nord magn"))
    if annee:
        ecran.touches(annee, "Return")
        ecran.attend_disparition(annee, "le choix de l'année")
    pied_x = feuille[0] + (feuille[2] - feuille[0]) * 2 // 5
    em.pose(ecran, (pied_x, cadre_ecran + 3))
    ecran.x("xdotool", "mousemove", str(pied_x), str(cadre_ecran + 2))
    ecran.x("xdotool", "keydown", "ctrl")
    time.sleep(0.3)
    for _ in range(30):
        ecran.x("xdotool", "click", "4")
        time.sleep(0.2)
    ecran.x("xdotool", "keyup", "ctrl")
    time.sleep(1)

    # 5. The editor's picture, once it has answered every notch: the arrow
    # on the sheet, over the frame.
    zone = (feuille[0], feuille[1] - 40, feuille[2] - feuille[0], cadre_ecran - feuille[1] + 120)
    coins = (zone[0], zone[1], zone[0] + zone[2], zone[1] + zone[3])

    def boite_de_la_fleche(apres):
        encre = [(x, y) for x, y in em.encre_autour(apres, coins)
                 if max(avant.getpixel((x, y))) >= 128 and abs(x - pied_x) < 40]
        if not encre:
            return None
        return min(x for x, _ in encre), min(y for _, y in encre), max(x for x, _ in encre), max(y for _, y in encre)
    ecran.au_repos("après la molette")
    try:
        _, boite = ecran.releve("fleche-posee", boite_de_la_fleche, coins)
    except pf.Echec:
        raise pf.Echec("la flèche posée n'est pas à l'écran")
    pf.journal(f"flèche à l'écran : {boite} ; feuille {feuille}, cadre en y {cadre_ecran}")
    if boite[1] < feuille[1]:
        raise pf.Echec(f"la flèche dépasse le haut de la feuille à l'écran : {boite[1]} au-dessus de {feuille[1]}")
    if not boite[1] < cadre_ecran < boite[3]:
        raise pf.Echec(f"la flèche ({boite[1]} à {boite[3]}) n'est pas à cheval sur le cadre en y {cadre_ecran}")

    # 6. OK, the print, the layout and the document saved.
    ecran.clique(em.bouton(ecran, em.bas_de_fenetre(editeur), "OK", "le bouton OK de l'éditeur"))
    ecran.attend_disparition(editeur, "l'éditeur de mise en page")
    imprimer = ip.contenant(ecran, lambda: ip.haut_de_la_vue(ecran, vue), "mprimer", "le bouton Imprimer")
    ip.imprime_dans_fichier(ecran, imprimer, pdf, 3 * pf.ATTENTE)
    pf.journal("page imprimée")
    em.enregistre(ecran, vue, cav)

    # 7. The printed page against the model.
    lus = em.elements(cavtool, cav)
    if len(lus.get("fleche", [])) != 1:
        raise pf.Echec(f"la mise en page enregistrée n'a pas une flèche : {lus}")
    fx, fy, longueur = lus["fleche"][0]
    largeur, hauteur, xb, yb, xh, yh = page_et_cadre(cavtool, cav, documents)
    pied = (round(fx / 1000), hauteur - round(fy / 1000))
    pointe = pied[1] - longueur
    pf.journal(f"modèle : pied {pied}, pointe en y {pointe}, page {largeur} x {hauteur}, cadre ({xb}, {yh}) - "
               f"({xh}, {yb})")
    if not pointe < yh < pied[1]:
        raise pf.Echec(f"la flèche enregistrée (pointe {pointe}, pied {pied[1]}) n'est pas à cheval sur le cadre "
                       f"{yh}")
    # The frame's top line, black away from the arrow.
    bande = em.rendu(pdf, documents, xb, yh - 20, xh - xb, 41)
    for x in (xb + 200, xh - 200):
        if min(max(bande(x, y)) for y in range(yh - 6, yh + 7)) > 96:
            raise pf.Echec(f"pas de ligne du cadre en {x}, {yh} sur la page imprimée")
    # The ink the arrow added, around its axis, from the sheet's top to
    # below the foot.
    z = (max(0, pied[0] - 600), 0, 1200, pied[1] + 60)
    avec = em.rendu(pdf, documents, *z)
    sans = em.rendu(reference, documents, *z)
    ajoute = [(x, y) for y in range(z[1], z[1] + z[3]) for x in range(z[0], z[0] + z[2], 2)
              if em.encre(avec(x, y)) and em.blanc(sans(x, y))]
    if not ajoute:
        raise pf.Echec(f"pas de flèche imprimée au-dessus de son pied {pied}")
    haut_imprime = min(y for _, y in ajoute)
    lettre = [(x, y) for x, y in ajoute if y < pointe]
    pf.journal(f"flèche imprimée de y {haut_imprime} à {max(y for _, y in ajoute)} ; {len(lettre)} points au-dessus "
               f"de la pointe, de y {min((y for _, y in lettre), default=None)} à "
               f"{max((y for _, y in lettre), default=None)}")
    if not lettre:
        raise pf.Echec(f"pas de « N » imprimé au-dessus de la pointe en y {pointe}")
    if not max(y for _, y in lettre) < yh:
        raise pf.Echec(f"le « N » imprimé n'est pas au-dessus du cadre en y {yh} : {max(y for _, y in lettre)}")
    if haut_imprime <= 0:
        raise pf.Echec(f"la flèche imprimée touche le bord de la feuille (y {haut_imprime})")
    # The editor drew its top where the page has it.
    vers_ecran, e = em.vue_generale(boite_dessin, largeur, hauteur)
    attendu = vers_ecran(0, (hauteur - haut_imprime) * 1000)[1]
    pf.journal(f"haut de la flèche à l'écran en {boite[1]}, attendu en {attendu:.1f} ({e:.5f} pixel par point)")
    if abs(boite[1] - attendu) > 3:
        raise pf.Echec(f"l'éditeur montre le haut de la flèche en {boite[1]}, la page l'imprime en {attendu:.1f}")


def main():
    if (code := pf.exige("pdfinfo", "pdftoppm")) is not None:
        return code
    return pf.session("fleche-nord-cadre-fenetre-", {"Olivier.tro": pf.FIXTURE}, parcours)


if __name__ == "__main__":
    sys.exit(main())
