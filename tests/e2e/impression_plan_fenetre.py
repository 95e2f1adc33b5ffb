#!/usr/bin/python3
"""A caver prints the plan on one A4 page, through the real window.

The program runs on its own X server (Xvfb), driven as in
export_partie_fenetre.py:

  1. starts on a survey document (Olivier.tro imported by cavtool);
  2. "Plan" in the main window's tool bar: the plan view;
  3. "Impression" (MenPageBtn): page mode, one page;
  4. the scale typed into the scale box (500), Return;
  5. the layout options ("Options", OptionsMepBtn) opened and left with
     Escape, nothing changed;
     the built-in PDF printer kept (chosen when the box shows another);
  6. "Imprimer" (PrnBtn): the page dialog, Return; the PDF file's name
     typed, Return;
  7. the file holds one A4 page (pdfinfo) whose header reads
     "Plan de la cavité : ..." (pdftotext, or tesseract on the page rendered
     by pdftoppm when the page holds its text as pixels; the test says which).

Usage: impression_plan_fenetre.py GRAVELUNE CAVTOOL
Exits 77 (skipped; with CI=true, fails) when Xvfb, xdotool, xwininfo, ImageMagick's import,
tesseract with its French data, pdfinfo, pdftotext or pdftoppm is missing.
"""

import os
import re
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import export_partie_fenetre as ep  # noqa: E402
import parcours_fenetre as pf  # noqa: E402


def vue_plan(ecran):
    """The plan view's window: the largest window but the main one."""
    principale = ecran.principale()
    return ecran.attend_fenetre(lambda n: n.startswith("Plan du réseau"), "la vue en plan", grande=True) \
        if principale else None


def haut_de_la_vue(ecran, vue):
    """The words of the view's top rows (page mode's tools and, below them,
    the layouts' buttons, which fold onto a row of their own on a narrow
    screen)."""
    return ecran.lit(vue[2], vue[3], vue[4], 140)


def contenant(ecran, lire, morceau, quoi, delai=pf.ATTENTE):
    """The first word on screen that holds the piece (the frame of a tool
    button may stick a letter to its caption), read again until it shows."""
    limite = time.monotonic() + delai
    while True:
        mots = lire()
        for m in mots:
            if morceau in pf.sans_accents(m[0]):
                return m
        if time.monotonic() > limite:
            raise pf.Echec(f"« {morceau} » ({quoi}) n'est pas à l'écran ; lu : {' '.join(m[0] for m in mots)}")
        time.sleep(0.5)


def echelle_lue(ecran, vue, carroyage, motif):
    """The scale box's number, the last word of the pattern on the row of
    "Carroyage" before it (the box's caret may stand against the number and
    read as a bar), read again until it shows."""
    mots = []

    def nombres():
        mots[:] = haut_de_la_vue(ecran, vue)
        return [m for m in mots
                if re.fullmatch(motif, m[0]) and m[1] < carroyage[1] and abs(m[2] - carroyage[2]) < 12]
    return pf.attend(nombres, lambda _: f"pas d'échelle lue avant « Carroyage » ; lu : "
                     f"{' '.join(m[0] for m in mots)}")[-1]


def choisit_imprimante_pdf(ecran, vue, imprimer):
    """The built-in PDF printer ("Gravelune PDF", the last item of the
    printer box right of the print button), chosen when the box shows a queue
    of the system ("gravelune-pdf" of CUPS); read again until it shows, as a
    busy machine may open the box's list late."""
    limite = time.monotonic() + pf.ATTENTE
    while True:
        mots = [m for m in haut_de_la_vue(ecran, vue) if m[1] > imprimer[1]]
        if any("PDF" in m[0] for m in mots):
            return
        if time.monotonic() > limite:
            raise pf.Echec(f"l'imprimante Gravelune PDF n'est pas choisie ; mots : {[m[0] for m in mots]}")
        boite = [m for m in mots if "gravel" in m[0].lower()]
        if boite:
            ecran.clique(boite[0])
            time.sleep(1)
            ecran.touches(vue, "End", "Return")
        time.sleep(1)


def imprime_dans_fichier(ecran, imprimer, pdf, delai=pf.ATTENTE):
    """Print (the word of the view's print button): the page dialog, Return;
    the PDF file's name typed, Return; waits until the file is written."""
    ecran.clique(imprimer)
    pages = ecran.attend_fenetre(lambda n: n.startswith("Choix des pages"), "le choix des pages")
    ecran.touches(pages, "Return")
    ecran.attend_disparition(pages, "le choix des pages")
    nomme_pdf(ecran, pdf, delai)


def nomme_pdf(ecran, pdf, delai=pf.ATTENTE):
    """The built-in PDF printer's file dialog: the file's name typed, Return;
    waits until the file is written."""
    nom = ecran.attend_fenetre(lambda n: n.startswith("Impression dans un fichier"), "la boîte du fichier PDF")
    ecran.touches(nom, "ctrl+a")
    ecran.tape(nom, pdf)
    ecran.touches(nom, "Return")
    ecran.attend_disparition(nom, "la boîte du fichier PDF")
    pf.fichier_ecrit(pdf, pf.pdf_complet, lambda _: f"{pdf} n'a pas été écrit en entier ; fenêtres : "
                     f"{[f[1] for f in ecran.fenetres()]}", delai)


def parcours(ecran, gravelune, cavtool):
    # 1. The document open.
    cav, _source, _avant, _titre = ep.ouvre_olivier(ecran, gravelune, cavtool)
    pdf = os.path.join(os.path.dirname(cav), "Plan Olivier.pdf")

    # 2. The plan view.
    ecran.clique(ecran.trouve(lambda: pf.barre(ecran), "Plan", "le bouton Plan"))
    vue = vue_plan(ecran)
    pf.journal(f"vue ouverte : « {vue[1]} »")

    # 3. Page mode.
    ecran.clique(contenant(ecran, lambda: haut_de_la_vue(ecran, vue), "mpression", "le bouton Impression"))
    imprimer = contenant(ecran, lambda: haut_de_la_vue(ecran, vue), "mprimer", "le bouton Imprimer")

    # 4. The scale: the box is the first field of the printing tools, left
    # of the check box "Carroyage".
    carroyage = contenant(ecran, lambda: haut_de_la_vue(ecran, vue), "arroyage", "la case Carroyage")
    ecran.clique(echelle_lue(ecran, vue, carroyage, r"[|!\[]?\d{3,6}"))
    ecran.touches(vue, "ctrl+a")
    ecran.tape(vue, "500")
    ecran.touches(vue, "Return")
    contenant(ecran, lambda: haut_de_la_vue(ecran, vue), "500", "l'échelle 500")
    pf.journal("échelle 1:500")

    # 5. The layout options open from the top row and close with Escape.
    ecran.clique(contenant(ecran, lambda: haut_de_la_vue(ecran, vue), "ptions", "le bouton Options"))
    options = ecran.attend_fenetre(lambda n: n.startswith("Choix pour la mise en page"), "les options")
    ecran.touches(options, "Escape")
    ecran.attend_disparition(options, "les options")
    pf.journal("options de la mise en page ouvertes puis abandonnées")

    # The built-in PDF printer, the last item of the printer box, chosen
    # when the box shows a queue of the system ("gravelune-pdf" of CUPS).
    choisit_imprimante_pdf(ecran, vue, imprimer)
    pf.journal("imprimante Gravelune PDF")

    # 6. Print: the page dialog, then the file.
    imprime_dans_fichier(ecran, imprimer, pdf)

    # 7. One A4 page with the plan's header.
    info = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True, timeout=pf.OUTIL).stdout
    if not re.search(r"^Pages:\s+1$", info, re.M):
        raise pf.Echec(f"le PDF n'a pas une page : {info}")
    taille = re.search(r"^Page size:\s+([\d.]+) x ([\d.]+) pts", info, re.M)
    if not taille:
        raise pf.Echec(f"taille de page illisible : {info}")
    cotes = sorted(float(v) for v in taille.groups())
    if abs(cotes[0] - 595.3) > 2 or abs(cotes[1] - 841.9) > 2:
        raise pf.Echec(f"la page n'est pas en A4 : {taille.group(0)}")
    texte = subprocess.run(["pdftotext", pdf, "-"], capture_output=True, text=True, timeout=pf.OUTIL).stdout
    lu = "pdftotext"
    if "Plan de la cavité :" not in texte:
        # The page is printed as tiles of pixels: its text is read on the
        # rendered sheet.
        # The header's band first (a quarter of the sheet reads in a few
        # seconds), the whole sheet only when the band does not show it; one
        # tesseract thread, since on a busy machine its own threads only slow
        # it, and no deadline tighter than the test's own.
        image = os.path.join(ecran.dossier, "page")
        env = dict(os.environ, OMP_THREAD_LIMIT="1")
        texte = ""
        for cadre in (["-x", "0", "-y", "0", "-W", "1654", "-H", "585"], []):
            subprocess.run(["pdftoppm", "-r", "200", *cadre, "-png", "-singlefile", pdf, image], check=True,
                           timeout=pf.OUTIL)
            texte = subprocess.run(["tesseract", image + ".png", "-", "-l", "fra", "--psm", "4"], env=env,
                                   capture_output=True, text=True, timeout=pf.OUTIL).stdout
            if "Plan de la cavite :" in pf.sans_accents(texte):
                break
        texte = texte.replace("Plan de la cavite :", "Plan de la cavité :")
        lu = "OCR de la page rendue par pdftoppm"
    pf.journal(f"texte lu par {lu}")
    if "Plan de la cavité :" not in texte and "Plan de la cavite :" not in pf.sans_accents(texte):
        raise pf.Echec(f"l'en-tête « Plan de la cavité : » manque ; texte : {texte[:300]}")
    pf.journal(f"PDF : une page A4, « {texte.strip().splitlines()[0]} »")

    # The view closed without a question (the layout was not changed after
    # printing), then the program.
    ecran.touches(vue, "Escape")


def main():
    if (code := pf.exige("pdfinfo", "pdftotext", "pdftoppm")) is not None:
        return code
    return pf.session("impression-plan-fenetre-", {"Olivier.tro": pf.FIXTURE}, parcours)


if __name__ == "__main__":
    sys.exit(main())
