#!/usr/bin/python3
"""A caver tries a very small print scale and comes back, through the real
window: the page stays on the cave.

The program runs on its own X server (Xvfb), driven as in
impression_plan_fenetre.py:

  1. starts on a survey document (Olivier.tro imported by cavtool);
  2. the plan view, "Impression" (page mode), 500 typed in the scale box,
     Return; the built-in PDF printer; the page printed to a first PDF;
  3. 20000000 typed in the scale box, Return, then 500, Return (the
     page's centre at 1/20 000 000 lies thousands of kilometres away,
     beyond the drawing's 32-bit units);
  4. the page printed again to a second PDF;
  5. both files are one A4 page (pdfinfo), and their pages rendered by
     pdftoppm show the same drawing: the cave's survey lines on both (inked
     pixels in the drawing area), as many on both, the two renderings
     differing by less than a tenth of them.

Usage: echelle_aller_retour_fenetre.py GRAVELUNE CAVTOOL
Exits 77 (skipped; with CI=true, fails) when Xvfb, xdotool, xwininfo, ImageMagick's import,
tesseract with its French data, pdfinfo or pdftoppm is missing.
"""

import os
import re
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import export_partie_fenetre as ep  # noqa: E402
import impression_plan_fenetre as ip  # noqa: E402
import parcours_fenetre as pf  # noqa: E402

# The rendering's resolution: a page of A4 is 827 x 1169 pixels.
DPI = 100
# A pixel of a line: darker than the paper (the thin survey lines are
# drawn light grey once smoothed).
ENCRE = 230


def tape_echelle(ecran, vue, echelle):
    """The scale box (the number left of "Carroyage") clicked, its text
    replaced by the scale, Return; read back on screen."""
    carroyage = ip.contenant(ecran, lambda: ip.haut_de_la_vue(ecran, vue), "arroyage", "la case Carroyage")
    boite = ip.echelle_lue(ecran, vue, carroyage, r"[|!\[]?\d{3,9}")
    ecran.clique(boite)
    ecran.touches(vue, "ctrl+a")
    ecran.tape(vue, str(echelle))
    ecran.touches(vue, "Return")
    # The box is narrower than a long scale: it shows the number's end.
    texte = str(echelle)
    limite = time.monotonic() + pf.ATTENTE
    while not any(len(m[0].strip("|![")) >= min(len(texte), 6) and texte.endswith(m[0].strip("|!["))
                  for m in ip.haut_de_la_vue(ecran, vue)):
        if time.monotonic() > limite:
            raise pf.Echec(f"l'échelle {echelle} n'est pas dans la boîte")
        time.sleep(0.5)
    pf.journal(f"échelle 1:{echelle}")


def rendu(ecran, pdf, nom):
    """The page rendered in grey at DPI: (width, height, bytes)."""
    base = os.path.join(ecran.dossier, nom)
    subprocess.run(["pdftoppm", "-r", str(DPI), "-gray", "-singlefile", pdf, base], check=True, timeout=pf.OUTIL)
    with open(base + ".pgm", "rb") as f:
        donnees = f.read()
    m = re.match(rb"P5\s+(\d+)\s+(\d+)\s+(\d+)\s", donnees)
    largeur, hauteur = int(m.group(1)), int(m.group(2))
    return largeur, hauteur, donnees[m.end():]


def une_page_a4(pdf):
    info = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True, timeout=pf.OUTIL).stdout
    taille = re.search(r"^Page size:\s+([\d.]+) x ([\d.]+) pts", info, re.M)
    if not re.search(r"^Pages:\s+1$", info, re.M) or not taille:
        raise pf.Echec(f"{pdf} : {info}")
    cotes = sorted(float(v) for v in taille.groups())
    if abs(cotes[0] - 595.3) > 2 or abs(cotes[1] - 841.9) > 2:
        raise pf.Echec(f"la page n'est pas en A4 : {taille.group(0)}")


def parcours(ecran, gravelune, cavtool):
    # 1. The document open.
    cav, _source, _avant, _titre = ep.ouvre_olivier(ecran, gravelune, cavtool)
    documents = os.path.dirname(cav)
    avant, apres = os.path.join(documents, "avant.pdf"), os.path.join(documents, "apres.pdf")

    # 2. Page mode at 1/500, printed.
    ecran.clique(ecran.trouve(lambda: pf.barre(ecran), "Plan", "le bouton Plan"))
    vue = ip.vue_plan(ecran)
    ecran.clique(ip.contenant(ecran, lambda: ip.haut_de_la_vue(ecran, vue), "mpression", "le bouton Impression"))
    imprimer = ip.contenant(ecran, lambda: ip.haut_de_la_vue(ecran, vue), "mprimer", "le bouton Imprimer")
    tape_echelle(ecran, vue, 500)
    ip.choisit_imprimante_pdf(ecran, vue, imprimer)
    ip.imprime_dans_fichier(ecran, imprimer, avant)

    # 3. A very small scale and back.
    tape_echelle(ecran, vue, 20000000)
    tape_echelle(ecran, vue, 500)

    # 4. Printed again.
    ip.imprime_dans_fichier(ecran, imprimer, apres)

    # 5. The same page of the cave.
    une_page_a4(avant)
    une_page_a4(apres)
    l1, h1, a = rendu(ecran, avant, "avant")
    l2, h2, b = rendu(ecran, apres, "apres")
    if (l1, h1) != (l2, h2):
        raise pf.Echec(f"rendus de tailles différentes : {l1}x{h1} et {l2}x{h2}")
    # The drawing area: the page less a band of a sixth of its height at
    # the top (header) and at the bottom (title block, scale bar).
    haut, bas = h1 // 6, h1 - h1 // 6
    zone = slice(haut * l1, bas * l1)
    sombres_avant = sum(1 for o in a[zone] if o < ENCRE)
    sombres_apres = sum(1 for o in b[zone] if o < ENCRE)
    differents = sum(1 for x, y in zip(a, b) if abs(x - y) > 32)
    pf.journal(f"pixels sombres du dessin : {sombres_avant} avant, {sombres_apres} après ; "
               f"{differents} pixels différents sur {l1 * h1}")
    if sombres_avant < 200:
        raise pf.Echec(f"la page imprimée à 1/500 ne montre pas la cavité ({sombres_avant} pixels sombres)")
    if abs(sombres_apres - sombres_avant) > sombres_avant // 10 or differents > sombres_avant // 10:
        raise pf.Echec(f"après 1/20 000 000 et retour, la page ne montre plus la même cavité : "
                       f"{sombres_apres} pixels sombres au lieu de {sombres_avant}, {differents} pixels différents")

    # The view closed, then the program.
    ecran.touches(vue, "Escape")


def main():
    if (code := pf.exige("pdfinfo", "pdftoppm")) is not None:
        return code
    return pf.session("echelle-aller-retour-fenetre-", {"Olivier.tro": pf.FIXTURE}, parcours)


if __name__ == "__main__":
    sys.exit(main())
