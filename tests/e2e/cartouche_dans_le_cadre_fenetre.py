#!/usr/bin/python3
"""A caver puts a title block near the lower right of the page in the layout
editor and prints the page: the block prints as the editor showed it, whole
and inside the frame.

The program runs on its own X server (Xvfb), driven as in
edition_mise_en_page_fenetre.py (controls found on screenshots by OCR,
keys):

  1. starts on a survey document (Olivier.tro imported by cavtool);
  2. "Plan" in the main window's tool bar: the plan view; "Impression"
     (MenPageBtn): page mode on the built-in PDF printer;
  3. "Editer" (EditMepBtn): the layout editor;
  4. "Cartouche" (CartoucheBtn): the title block typed as in
     edition_mise_en_page_fenetre.py ("Grotte" in bold, centred, over the
     survey value "Développement : ..."), put down on the drawing; its
     size on the screen found from the black it added, then dragged with Ctrl
     so that its lower right corner comes 4 % of the drawing's extent
     inside the lower right corner of the drawing shown (the drawing is
     clipped to the page: inside the page's frame);
  5. OK of the layout editor;
  6. "Aperçu" (ApercuBtn): the print preview opened, its picture taken
     and written to the log, closed (what it shows is not checked here);
  7. "Imprimer" (PrnBtn) to the built-in PDF printer, the file named;
  8. the page rendered by pdftoppm at 300 dpi: tesseract reads the block's
     words "Grotte" and "Développement" followed by a number and "m" (the
     block's text whole), and each of those words lies inside the frame:
     scanning from the word's box to the right and down on the page
     rendered at the printer's 1200 dpi, the frame's black line (black
     across 4 mm of the scan) is met.

Usage: cartouche_dans_le_cadre_fenetre.py GRAVELUNE CAVTOOL
Exits 77 (skipped; with CI=true, fails) when Xvfb, xdotool, xwininfo, ImageMagick's import,
tesseract with its French data, pdfinfo, pdftotext or pdftoppm is missing.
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

# The rendering's resolution for the reading, and the printer's for the
# frame.
DPI = 300
DPI_PDF = 1200
# A black line of the frame: at least this many millimetres of black.
LIGNE_MM = 4


def bande(pdf, dossier, x, y, w, h):
    """A rectangle of the page rendered in grey by pdftoppm at the printer's
    1200 dpi (x, y, w, h in its pixels): a function (x, y) -> grey, white
    outside."""
    base = os.path.join(dossier, "bande")
    subprocess.run(["pdftoppm", "-r", str(DPI_PDF), "-gray", "-x", str(x), "-y", str(y), "-W", str(w), "-H", str(h),
                    "-singlefile", pdf, base], check=True, timeout=pf.OUTIL)
    with open(base + ".pgm", "rb") as f:
        donnees = f.read()
    entete = re.match(rb"P5\s+(\d+)\s+(\d+)\s+(\d+)\s", donnees)
    largeur, hauteur = int(entete.group(1)), int(entete.group(2))
    debut = entete.end()

    def pixel(px, py):
        px, py = px - x, py - y
        if not (0 <= px < largeur and 0 <= py < hauteur):
            return 255
        return donnees[debut + py * largeur + px]
    return pixel


def mots_lus(pdf, dossier):
    """The words tesseract reads on the page rendered at DPI, with their
    boxes: [(text, left, top, width, height)]."""
    image = os.path.join(dossier, "page-ocr")
    subprocess.run(["pdftoppm", "-r", str(DPI), "-png", "-singlefile", pdf, image], check=True, timeout=pf.OUTIL)
    env = dict(os.environ, OMP_THREAD_LIMIT="1")
    sortie = subprocess.run(["tesseract", image + ".png", "-", "-l", "fra", "--psm", "11", "tsv"], env=env,
                            capture_output=True, text=True, timeout=pf.OUTIL).stdout
    mots = []
    for ligne in sortie.splitlines()[1:]:
        champs = ligne.split("\t")
        if len(champs) == 12 and champs[11].strip():
            mots.append((champs[11].strip(), int(champs[6]), int(champs[7]), int(champs[8]), int(champs[9])))
    return mots


def ligne_noire(pixel, depart, horizontal, limite):
    """From depart (pixels at 1200 dpi) to the right (horizontal) or down,
    the first position where a black line of LIGNE_MM millimetres crosses
    the way: the frame's line; None before limite."""
    demi = round(LIGNE_MM / 2 / 25.4 * DPI_PDF)
    x, y = depart
    for p in range(x if horizontal else y, limite):
        if all((pixel(p, y + k) if horizontal else pixel(x + k, p)) < 128 for k in range(-demi, demi)):
            return p
    return None


def verifie_cartouche(pdf, dossier):
    """Step 8."""
    mots = mots_lus(pdf, dossier)
    titre = [m for m in mots if m[0] == em.TITRE]
    valeur = [m for m in mots if "veloppement" in pf.sans_accents(m[0])]
    if not titre or not valeur:
        raise pf.Echec(f"« {em.TITRE} » ou « {em.VALEUR} » manquent sur la page : {[m[0] for m in mots][:80]}")
    v = valeur[0]
    # The block's title: the "Grotte" just above the value (the header
    # holds one too).
    t = min(titre, key=lambda m: abs(v[2] - (m[2] + m[3])) + abs(m[1] - v[1]))
    # The value's line: the words on the same row, right of it.
    ligne = sorted((m for m in mots if abs((m[2] + m[4] / 2) - (v[2] + v[4] / 2)) < v[4] / 2 and m[1] >= v[1]),
                   key=lambda m: m[1])
    texte = " ".join(m[0] for m in ligne)
    pf.journal(f"cartouche lu : « {t[0]} » en {t[1:]}, « {texte} »")
    if not re.search(r"veloppement\s*:?\s*[\d.,]+\s*m\b", pf.sans_accents(texte)):
        raise pf.Echec(f"la ligne de la valeur n'est pas entière : « {texte} »")
    f = DPI_PDF // DPI
    largeur, hauteur = 2480 * f, 3508 * f
    boites = [(m[0], *(v * f for v in m[1:])) for m in [t] + ligne]
    # The page right of the block and under it, at 1200 dpi, with room for
    # the scans across the words.
    demi = round(LIGNE_MM / 25.4 * DPI_PDF)
    gauche, haut = min(b[1] for b in boites), min(b[2] for b in boites)
    droite_b, bas_b = max(b[1] + b[3] for b in boites), max(b[2] + b[4] for b in boites)
    a_droite = bande(pdf, dossier, gauche, haut - demi, largeur - gauche, bas_b - haut + 2 * demi)
    dessous = bande(pdf, dossier, gauche - demi, haut, droite_b - gauche + 2 * demi, hauteur - haut)
    for nom, x, y, w, h in boites:
        droite = ligne_noire(a_droite, (x + w, y + h // 2), True, largeur)
        bas = ligne_noire(dessous, (x + w // 2, y + h), False, hauteur)
        pf.journal(f"« {nom} » en {x}, {y} ({w} x {h}) à 1200 dpi : cadre à droite en x {droite}, en bas en y {bas}")
        if droite is None or bas is None:
            raise pf.Echec(f"pas de cadre à droite et en dessous de « {nom} » : le mot déborde du cadre")


def encre_nouvelle(avant, apres, zone):
    """The box (x0, y0, x1, y1) of the black pixels (the text's) of a zone
    (x, y, w, h) of the second screenshot that were not black on the first;
    None when there is none."""
    x0, y0, w, h = zone
    noir_avant = set(em.encre_autour(avant, (x0, y0, x0 + w, y0 + h)))
    nouveaux = [p for p in em.encre_autour(apres, (x0, y0, x0 + w, y0 + h)) if p not in noir_avant]
    if not nouveaux:
        return None
    return (min(p[0] for p in nouveaux), min(p[1] for p in nouveaux), max(p[0] for p in nouveaux) + 1,
            max(p[1] for p in nouveaux) + 1)


def parcours(ecran, gravelune, cavtool):
    # 1, 2. The document, the plan view in page mode on the PDF printer.
    cav, _source, _avant, _titre = ep.ouvre_olivier(ecran, gravelune, cavtool)
    pdf = os.path.join(os.path.dirname(cav), "Cartouche en bas a droite.pdf")
    ecran.clique(ecran.trouve(lambda: pf.barre(ecran), "Plan", "le bouton Plan"))
    vue = ip.vue_plan(ecran)
    ecran.clique(ip.contenant(ecran, lambda: ip.haut_de_la_vue(ecran, vue), "mpression", "le bouton Impression"))
    imprimer = ip.contenant(ecran, lambda: ip.haut_de_la_vue(ecran, vue), "mprimer", "le bouton Imprimer")
    ip.choisit_imprimante_pdf(ecran, vue, imprimer)

    # 3. The layout editor.
    ecran.clique(ip.contenant(ecran, lambda: ip.haut_de_la_vue(ecran, vue), "diter", "le bouton Editer"))
    editeur = ecran.attend_fenetre(lambda n: n.startswith("Edition d'une Mise en Page"), "l'éditeur de mise en page",
                                   delai=em.OUVERTURE, grande=True)
    zone = (editeur[2] + 140, editeur[3] + 80, editeur[4] - 160, editeur[5] - 170)
    coins = (zone[0], zone[1], zone[0] + zone[2], zone[1] + zone[3])

    def dessin_du_plan(image):
        points = em.points_du_dessin(image, zone)
        if len(points) < 50:
            raise pf.Echec(f"le dessin du plan n'est pas dans l'éditeur ({len(points)} points)")
        return points
    # Read once the editor has drawn the page it opened on.
    _, dessin = ecran.releve("editeur", dessin_du_plan, coins, delai=em.OUVERTURE)
    gauche, droite = min(p[0] for p in dessin), max(p[0] for p in dessin)
    haut, bas = min(p[1] for p in dessin), max(p[1] for p in dessin)
    pf.journal(f"dessin à l'écran : {gauche}, {haut} - {droite}, {bas}")

    # 4. The title block put down, then dragged to the lower right.
    em.tape_cartouche(ecran, editeur)
    milieu = ((gauche + droite) // 2, (haut + bas) // 2)
    # The editor drawn again where the title-block editor was, before the
    # block is put down; then the block put down, drawn whole.
    ecran.au_repos("avant de poser le cartouche")
    avant = ecran.image_stable("avant-cartouche", coins)
    em.pose(ecran, milieu)
    ecran.au_repos("après avoir posé le cartouche")
    try:
        _, boite = ecran.releve("cartouche-pose", lambda image: encre_nouvelle(avant, image, zone), coins)
    except pf.Echec:
        raise pf.Echec("le cartouche posé n'est pas à l'écran")
    marge_x, marge_y = round(0.04 * (droite - gauche)), round(0.04 * (bas - haut))
    cible = (milieu[0] + (droite - marge_x - boite[2]), milieu[1] + (bas - marge_y - boite[3]))
    pf.journal(f"cartouche à l'écran en {boite}, glissé de {milieu} à {cible}")
    em.glisse_avec_ctrl(ecran, milieu, cible)
    ecran.capture("cartouche-en-bas-a-droite")

    # 5. OK.
    ecran.clique(em.bouton(ecran, em.bas_de_fenetre(editeur), "OK", "le bouton OK de l'éditeur"))
    ecran.attend_disparition(editeur, "l'éditeur de mise en page")

    # 6. The preview, looked at and closed.
    try:
        apercu_btn = ip.contenant(ecran, lambda: ip.haut_de_la_vue(ecran, vue), "per", "le bouton Aperçu",
                                  delai=pf.ATTENTE / 2)
        ecran.clique(apercu_btn)
        apercu = ecran.attend_fenetre(lambda n: n.startswith("Aper"), "l'aperçu avant impression",
                                      delai=em.OUVERTURE, grande=True)
        time.sleep(1)
        pf.journal(f"aperçu ouvert : {apercu[1]} ({ecran.capture('apercu')})")
        em.ferme(ecran, apercu)
        ecran.attend_disparition(apercu, "l'aperçu avant impression")
    except pf.Echec as e:
        pf.journal(f"aperçu non vérifié : {e}")
        for f in ecran.fenetres():
            if f[1].startswith("Aper"):
                em.ferme(ecran, f)

    # 7. Print.
    imprimer = ip.contenant(ecran, lambda: ip.haut_de_la_vue(ecran, vue), "mprimer", "le bouton Imprimer")
    ip.imprime_dans_fichier(ecran, imprimer, pdf, 3 * pf.ATTENTE)
    pf.journal("page imprimée")

    # 8. The block on the page.
    verifie_cartouche(pdf, ecran.dossier)
    ecran.touches(vue, "Escape")


def main():
    if (code := pf.exige("pdfinfo", "pdftotext", "pdftoppm")) is not None:
        return code
    return pf.session("cartouche-dans-le-cadre-", {"Olivier.tro": pf.FIXTURE}, parcours)


if __name__ == "__main__":
    sys.exit(main())
