#!/usr/bin/python3
"""A caver adds an elevation block to a plan layout and prints it, through
the real window.

The program runs on its own X server (Xvfb), driven as in
impression_plan_fenetre.py:

  1. starts on a survey document (Olivier.tro imported by cavtool; its
     cave has the long section "Coupe développée globale");
  2. "Plan" in the main window's tool bar, then "Impression" (MenPageBtn);
  3. the page printed once to the built-in PDF printer, as a reference;
  4. "Coupe" (AjoutCoupeBtn): the add dialog, the section it offers kept,
     OK; the screenshot shows new dark pixels in the view (the section's
     axis inside the new block);
  5. the block dragged on to the page with Ctrl+Shift and the left button;
     the page printed again: rendered by pdftoppm, it holds more dark
     pixels than the reference (the section drawn on the page).

Usage: impression_coupe_fenetre.py GRAVELUNE CAVTOOL
Exits 77 (skipped; with CI=true, fails) when Xvfb, xdotool, xwininfo, ImageMagick, tesseract with
its French data, pdftoppm or pdfinfo is missing.
"""

import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import export_partie_fenetre as ep  # noqa: E402
import impression_plan_fenetre as ip  # noqa: E402
import parcours_fenetre as pf  # noqa: E402


def sombre(r, v, b):
    return r < 110 and v < 110 and b < 110


def imprime(ecran, vue, pdf):
    """PrnBtn to the PDF file; waits for it."""
    ip.imprime_dans_fichier(ecran, ip.contenant(ecran, lambda: ip.haut_de_la_vue(ecran, vue), "mprimer", "le bouton Imprimer"), pdf)


def points_sombres_pdf(ecran, pdf):
    """The dark pixels of page 1 rendered in grey at 300 dpi (a thin line greys)."""
    image = os.path.join(ecran.dossier, os.path.basename(pdf) + "-page")
    subprocess.run(["pdftoppm", "-r", "300", "-gray", "-singlefile", "-f", "1", "-l", "1", pdf, image],
                   check=True, timeout=pf.OUTIL)
    octets = subprocess.run(["convert", image + ".pgm", "-depth", "8", "gray:-"], capture_output=True,
                            timeout=pf.OUTIL).stdout
    return sum(1 for o in octets if o < 200)


def parcours(ecran, gravelune, cavtool):
    # 1. The document open.
    cav, _source, _avant, _titre = ep.ouvre_olivier(ecran, gravelune, cavtool)
    dossier = os.path.dirname(cav)

    # 2. The plan view in page mode, on the built-in PDF printer.
    ecran.clique(ecran.trouve(lambda: pf.barre(ecran), "Plan", "le bouton Plan"))
    vue = ip.vue_plan(ecran)
    ecran.clique(ip.contenant(ecran, lambda: ip.haut_de_la_vue(ecran, vue), "mpression", "le bouton Impression"))
    imprimer = ip.contenant(ecran, lambda: ip.haut_de_la_vue(ecran, vue), "mprimer", "le bouton Imprimer")
    ip.choisit_imprimante_pdf(ecran, vue, imprimer)

    # 3. The page without a block.
    reference = os.path.join(dossier, "Sans coupe.pdf")
    imprime(ecran, vue, reference)
    avant_pdf = points_sombres_pdf(ecran, reference)
    # The view drawn again where the print's dialogs were.
    ecran.au_repos("après l'impression de référence")
    avant = set(ep.attend_teinte(ecran, vue, sombre, 1, "la vue ne montre rien de sombre"))
    pf.journal(f"référence : {avant_pdf} points sombres sur la page, {len(avant)} à l'écran")

    # 4. The block added.
    ecran.clique(ip.contenant(ecran, lambda: ip.haut_de_la_vue(ecran, vue), "oupe", "le bouton Coupe"))
    ajout = ecran.attend_fenetre(lambda n: n.startswith("Ajout d'une coupe"), "l'ajout d'une coupe")
    # OK, whose icon hides its caption from the OCR, stands left of
    # "Annuler".
    annuler = ecran.trouve(lambda: ecran.lit(*ajout[2:6]), "Annuler", "le bouton Annuler")
    ecran.clique(("OK", annuler[1] - 90, annuler[2]))
    ecran.attend_disparition(ajout, "l'ajout d'une coupe")
    # The block drawn whole before the point it is dragged by is chosen.
    ecran.au_repos("après l'ajout de la coupe")
    limite = time.monotonic() + pf.ATTENTE
    while True:
        nouveaux = set(ep.teinte(ecran, vue, sombre)) - avant
        if len(nouveaux) >= 30:
            break
        if time.monotonic() > limite:
            raise pf.Echec(f"pas de coupe à l'écran ({len(nouveaux)} points sombres nouveaux)")
        time.sleep(0.5)
    xs = [p[0] for p in nouveaux]
    ys = [p[1] for p in nouveaux]
    pf.journal(f"coupe à l'écran : {len(nouveaux)} points de {min(xs)},{min(ys)} à {max(xs)},{max(ys)}")

    # The block dragged on to the page with Ctrl+Shift and the left button,
    # from a point of its section 400 pixels left and 150 down.
    x, y = max(nouveaux, key=lambda p: p[1])
    ecran.focus(vue)
    ecran.x("xdotool", "mousemove", str(x), str(y), "keydown", "ctrl+shift", "mousedown", "1")
    for pas in range(1, 11):
        ecran.x("xdotool", "mousemove", str(x - 40 * pas), str(y + 15 * pas))
        time.sleep(0.05)
    ecran.x("xdotool", "mouseup", "1", "keyup", "ctrl+shift")
    limite = time.monotonic() + pf.ATTENTE
    while True:
        deplaces = set(ep.teinte(ecran, vue, sombre)) - avant
        if deplaces and min(p[0] for p in deplaces) < min(xs) - 200:
            break
        if time.monotonic() > limite:
            raise pf.Echec("la coupe n'a pas suivi la souris")
        time.sleep(0.5)
    pf.journal(f"coupe glissée : {len(deplaces)} points, à partir de x = {min(p[0] for p in deplaces)}")

    # 5. The page with the block.
    avec = os.path.join(dossier, "Avec coupe.pdf")
    imprime(ecran, vue, avec)
    apres_pdf = points_sombres_pdf(ecran, avec)
    pf.journal(f"page avec la coupe : {apres_pdf} points sombres")
    if apres_pdf <= avant_pdf + 30:
        raise pf.Echec(f"la coupe n'est pas sur la page ({avant_pdf} puis {apres_pdf} points sombres)")



def main():
    if (code := pf.exige("pdftoppm", "pdfinfo", "convert")) is not None:
        return code
    return pf.session("impression-coupe-fenetre-", {"Olivier.tro": pf.FIXTURE}, parcours)


if __name__ == "__main__":
    sys.exit(main())
