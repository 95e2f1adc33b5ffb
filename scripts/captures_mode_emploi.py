#!/usr/bin/python3
"""Takes the pictures of the user manual (mode-emploi/) from the real program.

    scripts/captures_mode_emploi.py GRAVELUNE CAVTOOL [--sortie DOSSIER] [--grotte FICHIER.tro]

The program runs on its own X server (Xvfb, 1280x1024, no window manager)
and is driven as the window sessions of tests/e2e drive it, with their
helpers (captions found by OCR, clicks and keys with xdotool):

  1. started with no document: Fichier > Nouveau, the network's dialog;
  2. started on a survey document, the VTopo fixture Olivier.tro imported by
     cavtool: the main window; a row double-clicked, the shot's correction
     dialog; "Plan", the plan view, then its page mode ("Impression");
     "Dessin plan", the drawing editor; "3D", the 3D view.

Each picture is taken once its window has stopped changing, cut to the
window, reduced to LARGEUR pixels at most and to 256 colours (no dithering:
the same screen gives the same file), and the window is closed as a person
closes it.  Nothing is written unless every picture was taken: then the
pictures go into DOSSIER/images (the manual's folder of the tree by
default) and the size of each picture is written into the <img> tags of
DOSSIER/index.html that show it.  Every wait is bounded, and the whole run
is stopped after DUREE seconds.

Exits 77 when Xvfb, xdotool, xwininfo, ImageMagick, tesseract with its
French data or Pillow is missing, 1 when a window did not come as
expected (the session's folder is kept, with its screenshots).
"""

import argparse
import os
import re
import shutil
import signal
import sys
import tempfile

ICI = os.path.dirname(os.path.abspath(__file__))
RACINE = os.path.dirname(ICI)
sys.path.insert(0, os.path.join(RACINE, "tests", "e2e"))
import carte_calee_fenetre as cc  # noqa: E402
import commandes_fenetre as cf  # noqa: E402
import dessin_plan_fenetre as dp  # noqa: E402
import export_partie_fenetre as ep  # noqa: E402
import impression_plan_fenetre as ip  # noqa: E402
import parcours_fenetre as pf  # noqa: E402

# The pictures, in the order they are taken: file name -> what it shows.
CAPTURES = {
    "nouveau-reseau.png": "Fichier > Nouveau : les caractéristiques du réseau",
    "fenetre-principale.png": "la fenêtre principale sur la grotte de l'Olivier",
    "rectification-visee.png": "une visée ouverte par un double clic sur sa ligne",
    "plan.png": "la vue en plan",
    "mise-en-page.png": "la vue en plan en mode impression",
    "dessin-plan.png": "l'éditeur du dessin en plan",
    "vue-3d.png": "la visualisation 3D",
}
# The widest picture of the manual, in pixels.
LARGEUR = 960
# The bound of the whole run, in seconds.
DUREE = 900
GROTTE = os.path.join(RACINE, "..", "shared", "fixtures", "vtopo", "Olivier.tro")


def prend(ecran, fenetre, nom, dossier):
    """The window's picture once it has stopped changing, cut to the window
    (within the screen), reduced, written as dossier/nom."""
    from PIL import Image
    x, y, w, h = fenetre[2:6]
    zone = (max(x, 0), max(y, 0), min(x + w, 1280), min(y + h, 1024))
    image = ecran.image_stable(os.path.splitext(nom)[0], zone).crop(zone)
    if image.width > LARGEUR:
        image = image.resize((LARGEUR, round(image.height * LARGEUR / image.width)), Image.LANCZOS)
    image = image.quantize(colors=256, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE)
    image.save(os.path.join(dossier, nom), optimize=True)
    pf.journal(f"{nom} : {image.width}x{image.height}, « {fenetre[1]} »")


def ferme_par_echap(ecran, fenetre, quoi):
    ecran.touches(fenetre, "Escape")
    ecran.attend_disparition(fenetre, quoi)


def nouveau_reseau(ecran, gravelune, dossier):
    ecran.lance(gravelune)
    cf.menu("Fichier", "Nouveau")(ecran)
    dialogue = ecran.attend_fenetre(lambda n: n.startswith("Saisie des caract"), "le dialogue du réseau")
    prend(ecran, dialogue, "nouveau-reseau.png", dossier)
    ferme_par_echap(ecran, dialogue, "le dialogue du réseau")
    pf.quitte_sans_question(ecran, "sans document")


def fenetres_du_document(ecran, gravelune, cavtool, dossier):
    ep.ouvre_olivier(ecran, gravelune, cavtool)
    principale = ecran.principale()
    prend(ecran, principale, "fenetre-principale.png", dossier)

    # A row of the shot table double-clicked: its shot's correction.
    x, y = cf.table(ecran)
    ecran.x("xdotool", "mousemove", str(x), str(y), "click", "--repeat", "2", "--delay", "80", "1")
    visee = ecran.attend_fenetre(lambda n: n.startswith("Rectification d'une vis"), "la rectification d'une visée")
    prend(ecran, visee, "rectification-visee.png", dossier)
    ferme_par_echap(ecran, visee, "la rectification d'une visée")

    # The plan view, then its page mode.
    ecran.clique(ecran.trouve(lambda: pf.barre(ecran), "Plan", "le bouton Plan"))
    vue = ip.vue_plan(ecran)
    prend(ecran, vue, "plan.png", dossier)
    ecran.clique(ip.contenant(ecran, lambda: ip.haut_de_la_vue(ecran, vue), "mpression", "le bouton Impression"))
    ip.contenant(ecran, lambda: ip.haut_de_la_vue(ecran, vue), "mprimer", "le bouton Imprimer")
    prend(ecran, vue, "mise-en-page.png", dossier)
    ferme_par_echap(ecran, vue, "la vue en plan")

    # The plan drawing editor.
    ecran.clique(dp.bouton_dessin_plan(ecran))
    editeur = ecran.attend_fenetre(lambda n: n.startswith(dp.TITRE), "l'éditeur du dessin", grande=True)
    prend(ecran, editeur, "dessin-plan.png", dossier)
    cc.ferme(ecran, editeur)
    ecran.attend_disparition(editeur, "l'éditeur du dessin")

    # The 3D view.
    ecran.clique(ecran.trouve(lambda: pf.barre(ecran), "3D", "le bouton 3D"))
    vue3d = ecran.attend_fenetre(lambda n: n.startswith("Visualisation 3D"), "la visualisation 3D")
    prend(ecran, vue3d, "vue-3d.png", dossier)
    ferme_par_echap(ecran, vue3d, "la visualisation 3D")
    pf.quitte_sans_question(ecran, "après les captures")


def tailles_dans_la_page(page, dossier_images):
    """Each <img> of the page that shows one of the pictures gets the
    picture's width and height."""
    from PIL import Image
    with open(page, encoding="utf-8") as f:
        texte = f.read()

    def retaille(m):
        balise = m.group(0)
        src = re.search(r'\bsrc="images/([^"]+)"', balise)
        if not src or src.group(1) not in CAPTURES:
            return balise
        with Image.open(os.path.join(dossier_images, src.group(1))) as i:
            w, h = i.size
        for nom, valeur in (("width", w), ("height", h)):
            if re.search(rf'\b{nom}="\d*"', balise):
                balise = re.sub(rf'\b{nom}="\d*"', f'{nom}="{valeur}"', balise)
            else:
                balise = balise[:-1].rstrip("/ ") + f' {nom}="{valeur}">'
        return balise

    nouveau = re.sub(r"<img\b[^>]*>", retaille, texte)
    if nouveau != texte:
        with open(page, "w", encoding="utf-8") as f:
            f.write(nouveau)


def main():
    arguments = argparse.ArgumentParser(description="Les images du mode d'emploi, prises sur le programme.")
    arguments.add_argument("gravelune")
    arguments.add_argument("cavtool")
    arguments.add_argument("--sortie", default=os.path.join(RACINE, "mode-emploi"),
                           help="le dossier du mode d'emploi (index.html et images/)")
    arguments.add_argument("--grotte", default=GROTTE, help="le fichier VTopo montré")
    a = arguments.parse_args()
    try:
        from PIL import Image  # noqa: F401
    except ImportError:
        print("captures sautées : il manque Pillow (python3-pil)")
        return pf.SAUTE
    signal.signal(signal.SIGALRM, lambda *_: sys.exit(f"ÉCHEC : captures non finies en {DUREE} s"))
    signal.alarm(DUREE)
    prises = tempfile.mkdtemp(prefix="captures-mode-emploi-")
    try:
        def parcours(ecran, gravelune, cavtool):
            nouveau_reseau(ecran, gravelune, prises)
            fenetres_du_document(ecran, gravelune, cavtool, prises)

        # The session's own command line: the program and cavtool.
        sys.argv = [sys.argv[0], a.gravelune, a.cavtool]
        code = pf.session("captures-mode-emploi-", {"Olivier.tro": a.grotte}, parcours)
        if code != 0:
            return code
        manquantes = [n for n in CAPTURES if not os.path.isfile(os.path.join(prises, n))]
        if manquantes:
            print(f"ÉCHEC : pas de capture {manquantes}")
            return 1
        images = os.path.join(a.sortie, "images")
        os.makedirs(images, exist_ok=True)
        for nom in CAPTURES:
            shutil.copyfile(os.path.join(prises, nom), os.path.join(images, nom))
        tailles_dans_la_page(os.path.join(a.sortie, "index.html"), images)
        pf.journal(f"{len(CAPTURES)} images écrites dans {images}")
        return 0
    finally:
        signal.alarm(0)
        shutil.rmtree(prises, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
