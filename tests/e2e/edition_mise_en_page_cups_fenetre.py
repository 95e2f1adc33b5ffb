#!/usr/bin/python3
"""The layout built in the layout editor as in edition_mise_en_page_fenetre.py,
printed on the CUPS queue gravelune-pdf, through the real window.

  1. to 9. as in edition_mise_en_page_fenetre.py (no reference print): the
     title block "Grotte" in bold, centred, over a survey value from the
     editor's menu; the scale bar; the legend of three patterns; the mask;
     OK;
 10. the printer box right of "Imprimer" opened with a click, the queue
     "gravelune-pdf" clicked in its list; "Imprimer" (PrnBtn): the page
     dialog, Return;
 11. the queue (printer-driver-cups-pdf, set up by scripts/file-cups-pdf.sh)
     has written one PDF file for the session's job (the queue held for the
     session from the print to the job's end, as in
     impression_liste_fenetre.py), of one page holding the title block's
     text and the legend's title: read by pdftotext, or by tesseract on the sheet
     rendered by pdftoppm at 600 dpi when the CUPS filters have dropped the
     characters (the test says which), the legend's corner again at 2400
     dpi when its title (under a millimetre high) is missed.  The legend's small names come out of the
     filters too blurred to be read: the built-in printer's session reads
     them.

Usage: edition_mise_en_page_cups_fenetre.py GRAVELUNE CAVTOOL
Exits 77 (skipped; with CI=true, fails) when Xvfb, xdotool, xwininfo, ImageMagick's import,
tesseract with its French data, lpstat or poppler-utils is missing, or when
the CUPS queue gravelune-pdf is not there (cupsd stopped, the script not
run), saying why.
"""

import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import edition_mise_en_page_fenetre as em  # noqa: E402
import impression_liste_fenetre as il  # noqa: E402
import impression_plan_fenetre as ip  # noqa: E402
import parcours_fenetre as pf  # noqa: E402


def choisit_la_file(ecran, vue, imprimer):
    """The printer box (right of the print button) opened with a click, the
    queue clicked in its list; the box then shows it."""
    def boite():
        return [m for m in ip.haut_de_la_vue(ecran, vue)
                if m[1] > imprimer[1] and ("PDF" in m[0] or "gravel" in m[0].lower())]
    mots = pf.attend(boite, lambda _: f"pas de boîte d'imprimante à droite de « Imprimer » ; lu : "
                     f"{ip.haut_de_la_vue(ecran, vue)}")
    if any(il.FILE in m[0] for m in mots):
        return
    ecran.clique(mots[0])
    liste = ecran.attend_fenetre(lambda n: n == "Gravelune", "la liste des imprimantes")
    ecran.clique(ecran.trouve(lambda: ecran.lit(*liste[2:6]), il.FILE, f"la file {il.FILE} dans la liste"))
    ecran.attend_disparition(liste, "la liste des imprimantes")
    ip.contenant(ecran, lambda: [m for m in ip.haut_de_la_vue(ecran, vue) if m[1] > imprimer[1]], il.FILE,
                 "la file choisie dans la boîte")


def texte_feuille(ecran, chemin):
    """The text of a sheet of the queue and the oracle that read it."""
    texte = subprocess.run(["pdftotext", chemin, "-"], capture_output=True, text=True, timeout=pf.OUTIL).stdout
    if em.TITRE in texte:
        return texte, "pdftotext"
    base = os.path.join(ecran.dossier, "feuille")
    if subprocess.run(["pdftoppm", "-r", "600", "-png", "-f", "1", "-l", "1", "-singlefile", chemin, base],
                      capture_output=True, timeout=pf.OUTIL).returncode != 0:
        return "", "illisible"
    env = dict(os.environ, OMP_THREAD_LIMIT="1")
    texte = subprocess.run(["tesseract", base + ".png", "-", "-l", "fra", "--psm", "11"], env=env,
                           capture_output=True, text=True, timeout=pf.OUTIL).stdout
    # The legend's title, small, read again on the legend's corner: found
    # by its "Eau" sample, the sheet's only cyan, at 150 dpi, and read at
    # 2400 (em.ocr_zone).
    if not legende_lue(texte):
        coin = echantillon_cyan(base, chemin)
        if coin is not None:
            x, y = coin
            # Sparse text: the filters' blur defeats a reading as a block.
            texte += em.ocr_zone(ecran, chemin, (x - 400, y - 700, 1800, 1200), psm=11)
            # Read once more as a block, then as a column, when a reading
            # cut the word (the filters' blur makes each miss now and then).
            for psm in (6, 4):
                if legende_lue(texte):
                    break
                texte += em.ocr_zone(ecran, chemin, (x - 400, y - 700, 1800, 1200), psm=psm)
    return texte, "pdftoppm et tesseract"


def legende_lue(texte):
    """The legend's title in a text read, whatever case the OCR gave its
    first letter."""
    return pf.sans_accents(em.LEGENDE) in pf.sans_accents(texte)


def echantillon_cyan(base, chemin):
    """The upper left corner, in dots of 1200 dpi, of the cyan pixels of
    the sheet's first page rendered at 150 dpi; None without any."""
    from PIL import Image
    if subprocess.run(["pdftoppm", "-r", "150", "-png", "-f", "1", "-l", "1", "-singlefile", chemin, base + "-150"],
                      capture_output=True, timeout=pf.OUTIL).returncode != 0:
        return None
    image = Image.open(base + "-150.png").convert("RGB")
    p = image.load()
    cyan = [(x, y) for y in range(image.height) for x in range(image.width)
            if p[x, y][0] < 100 and p[x, y][1] > 190 and p[x, y][2] > 190]
    if not cyan:
        return None
    return 8 * min(x for x, _ in cyan), 8 * min(y for _, y in cyan)


def parcours(ecran, gravelune, cavtool):
    _cav, vue, _pdf, _reference, _editeur = em.construit_la_mise_en_page(ecran, gravelune, cavtool, False)

    # 10. The queue, then print.
    imprimer = ip.contenant(ecran, lambda: ip.haut_de_la_vue(ecran, vue), "mprimer", "le bouton Imprimer")
    choisit_la_file(ecran, vue, imprimer)
    imprimer = ip.contenant(ecran, lambda: ip.haut_de_la_vue(ecran, vue), "mprimer", "le bouton Imprimer")
    dossier = il.dossier_file()
    with il.file_pour_soi(dossier):
        dernier = max(il.travaux("all"), default=0)
        ecran.clique(imprimer)
        pages = ecran.attend_fenetre(lambda n: n.startswith("Choix des pages"), "le choix des pages")
        ecran.touches(pages, "Return")
        ecran.attend_disparition(pages, "le choix des pages")
        pf.journal(f"page envoyée à {il.FILE} ({dossier})")

        # 11. The queue's file of this session's job, once it is done.
        travaux = il.travaux_apres(dernier, 1)
    miens = il.fichiers_des_travaux(dossier, travaux)
    if len(travaux) != 1 or len(miens) != 1:
        raise pf.Echec(f"travaux {sorted(travaux)} et fichiers {miens} au lieu d'un de chaque")
    texte, oracle = texte_feuille(ecran, miens[0])
    if em.TITRE not in texte or "veloppement" not in pf.sans_accents(texte):
        raise pf.Echec(f"le cartouche n'est pas sur la feuille ({oracle}) : {texte[:500]}")
    infos = subprocess.run(["pdfinfo", miens[0]], capture_output=True, text=True, timeout=pf.OUTIL).stdout
    if not re.search(r"^Pages:\s+1$", infos, re.M):
        raise pf.Echec(f"{miens[0]} n'a pas une seule page : {infos}")
    # The legend's title; its names, small, come out of the CUPS filters too
    # blurred to be read (the built-in printer's session reads them).
    manquants = [] if legende_lue(texte) else [em.LEGENDE]
    if manquants:
        raise pf.Echec(f"{manquants} ne sont pas sur la feuille ({oracle}) : {texte[:500]}")
    pf.journal(f"{os.path.basename(miens[0])} lu par {oracle} : cartouche et légende imprimés")
    os.remove(miens[0])


def main():
    pourquoi = il.file_absente()
    if pourquoi and len(sys.argv) == 3:
        return pf.oracles.manque(pourquoi)
    return pf.session("edition-mise-en-page-cups-", {"Olivier.tro": pf.FIXTURE}, parcours)


if __name__ == "__main__":
    sys.exit(main())
