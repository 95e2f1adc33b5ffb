#!/usr/bin/python3
"""A caver adds a title block to the plan's layout in the layout editor and
prints the page, through the real window.

The program runs on its own X server (Xvfb), driven as in
impression_plan_fenetre.py:

  1. starts on a survey document (Olivier.tro imported by cavtool);
  2. "Plan" in the main window's tool bar: the plan view;
  3. "Impression" (MenPageBtn): page mode;
  4. "Editer" (EditMepBtn): the layout editor "Edition d'une Mise en Page";
  5. "Cartouche" (CartoucheBtn): the title-block editor, "Grotte" typed,
     "OK"; the new title block follows the mouse and is put down by a click
     in the middle of the page;
  6. "OK" of the layout editor: the layout keeps the title block;
  7. "Imprimer" (PrnBtn) to the built-in PDF printer: the page dialog,
     Return; the PDF file's name typed, Return;
  8. the printed page holds "Grotte" (pdftotext, or tesseract on the page
     rendered by pdftoppm when the page holds its text as pixels; the test
     says which).

Usage: edition_mise_en_page_fenetre.py GRAVELUNE CAVTOOL
Exits 77 (skipped) when Xvfb, xdotool, xwininfo, ImageMagick's import,
tesseract with its French data, pdfinfo, pdftotext or pdftoppm is missing.
"""

import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import export_partie_fenetre as ep  # noqa: E402
import impression_plan_fenetre as ip  # noqa: E402
import parcours_fenetre as pf  # noqa: E402

TITRE = "Grotte"


def outils_editeur(ecran, editeur):
    """The words of the editor's left column (zoom and item tools)."""
    return ecran.lit(editeur[2], editeur[3], 260, editeur[5])


def bas_de_fenetre(ecran, fenetre):
    """The words of a window's bottom band (its OK and Cancel buttons)."""
    return ecran.lit(fenetre[2], fenetre[3] + fenetre[5] - 90, fenetre[4], 90)


def texte_de_la_page(ecran, pdf):
    """The page's text and the oracle that read it."""
    texte = subprocess.run(["pdftotext", pdf, "-"], capture_output=True, text=True, timeout=60).stdout
    if TITRE in texte:
        return texte, "pdftotext"
    image = os.path.join(ecran.dossier, "page")
    subprocess.run(["pdftoppm", "-r", "200", "-png", "-singlefile", pdf, image], check=True, timeout=120)
    # One thread: on a busy machine tesseract's own threads only slow it.
    env = dict(os.environ, OMP_THREAD_LIMIT="1")
    texte = subprocess.run(["tesseract", image + ".png", "-", "-l", "fra", "--psm", "11"], env=env,
                           capture_output=True, text=True, timeout=300).stdout
    return texte, "OCR de la page rendue par pdftoppm"


def parcours(ecran, gravelune, cavtool):
    # 1. The document open.
    cav, _source, _avant, _titre = ep.ouvre_olivier(ecran, gravelune, cavtool)
    pdf = os.path.join(os.path.dirname(cav), "Plan avec cartouche.pdf")

    # 2. The plan view, 3. page mode.
    ecran.clique(ecran.trouve(lambda: pf.barre(ecran), "Plan", "le bouton Plan"))
    vue = ip.vue_plan(ecran)
    ecran.clique(ip.contenant(ecran, lambda: ip.haut_de_la_vue(ecran, vue), "mpression", "le bouton Impression"))
    imprimer = ip.contenant(ecran, lambda: ip.haut_de_la_vue(ecran, vue), "mprimer", "le bouton Imprimer")

    # 4. The layout editor.
    ecran.clique(ip.contenant(ecran, lambda: ip.haut_de_la_vue(ecran, vue), "diter", "le bouton Editer"))
    editeur = ecran.attend_fenetre(lambda n: n.startswith("Edition d'une Mise en Page"), "l'éditeur de mise en page",
                                   grande=True)
    pf.journal(f"éditeur ouvert : « {editeur[1]} »")

    # 5. A new title block typed in the title-block editor.
    ecran.clique(ip.contenant(ecran, lambda: outils_editeur(ecran, editeur), "artouche", "le bouton Cartouche"))
    cartouche = ecran.attend_fenetre(lambda n: n.startswith("Edition d'un cartouche"), "l'éditeur de cartouche")
    ecran.tape(cartouche, TITRE)
    time.sleep(0.5)
    # Its OK button heads its tool bar, at its upper left corner (the OCR
    # does not read a word that short in its frame).
    ecran.clique(("OK", cartouche[2] + 43, cartouche[3] + 16))
    ecran.attend_disparition(cartouche, "l'éditeur de cartouche")
    # The block follows the mouse until the click that puts it down.
    centre = (editeur[2] + editeur[4] // 2, editeur[3] + editeur[5] // 2)
    ecran.x("xdotool", "mousemove", str(centre[0] - 20), str(centre[1] - 20))
    time.sleep(0.3)
    ecran.x("xdotool", "mousemove", str(centre[0]), str(centre[1]), "click", "1")
    time.sleep(1)
    ecran.capture("cartouche-pose")
    pf.journal("cartouche « Grotte » posé")

    # 6. OK: the layout keeps it.
    # OK is the button left of "Annuler", one button further (the OCR does
    # not read a word that short in its frame).
    annuler = ecran.trouve(lambda: bas_de_fenetre(ecran, editeur), "Annuler", "le bouton Annuler de l'éditeur")
    ecran.clique(("OK", annuler[1] - 86, annuler[2]))
    ecran.attend_disparition(editeur, "l'éditeur de mise en page")

    # The built-in PDF printer, as impression_plan_fenetre.py chooses it.
    ip.choisit_imprimante_pdf(ecran, vue, imprimer)

    # 7. Print: the page dialog, then the file.
    ip.imprime_dans_fichier(ecran, imprimer, pdf)

    # 8. The title block on the printed page.
    texte, lu = texte_de_la_page(ecran, pdf)
    pf.journal(f"texte lu par {lu}")
    if TITRE not in texte:
        raise pf.Echec(f"« {TITRE} » n'est pas sur la page imprimée ; texte : {texte[:300]}")
    pf.journal(f"« {TITRE} » imprimé")


def main():
    for outil in ("pdfinfo", "pdftotext", "pdftoppm"):
        if not shutil.which(outil):
            print(f"test sauté : il manque {outil}")
            return pf.SAUTE
    return pf.session("edition-mise-en-page-fenetre-", {"Olivier.tro": pf.FIXTURE}, parcours)


if __name__ == "__main__":
    sys.exit(main())
