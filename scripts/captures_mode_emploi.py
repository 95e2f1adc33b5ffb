#!/usr/bin/python3
"""Takes the pictures of the user manual (mode-emploi/) from the real program.

    scripts/captures_mode_emploi.py GRAVELUNE CAVTOOL [--sortie DOSSIER] [--grotte FICHIER.tro]

The program runs on its own X server (Xvfb, 1280x1024, no window manager)
and is driven as the window sessions of tests/e2e drive it, with their
helpers (captions found by OCR, clicks and keys with xdotool):

  1. started with no document: Fichier > Nouveau, the network's dialog, a
     name typed, "rattachées" and the system LT 93 chosen;
  2. started on a survey document, the VTopo fixture Olivier.tro imported by
     cavtool: the main window; a row double-clicked, the shot's correction
     dialog; "Plan", the plan view, then its page mode ("Impression");
     "Dessin plan", the drawing editor; "3D", the 3D view;
  3. started on the PocketTopo demonstration survey of Therion's samples
     (demo.th and its sketch exported as text, Demo.txt) imported by
     cavtool: "Plan", then "CE", which shows the imported sketch.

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
import subprocess
import sys
import tempfile
import time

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
    "croquis-plan.png": "la vue en plan avec le croquis importé (CE)",
}
# The widest picture of the manual, in pixels.
LARGEUR = 960
# The bound of the whole run, in seconds.
DUREE = 900
# The name typed into the network's dialog (plain letters: xdotool types them reliably).
NOM_RESEAU = "Massif de la Dent"
# The coordinate system chosen there.
SYSTEME = "LT 93"
GROTTE = os.path.join(RACINE, "tests", "fixtures", "vtopo", "Olivier.tro")
# A survey with its field sketch: Therion's PocketTopo demonstration, its
# centreline and the PocketTopo text export beside it (imported as Auriga's).
CROQUIS = {"demo.th": os.path.join(RACINE, "tests", "fixtures", "therion", "demo.th"),
           "Demo.txt": os.path.join(RACINE, "tests", "fixtures", "pockettopo", "Demo.txt")}
# The import type of a centreline with its PocketTopo text sketch (Auriga).
TYPE_AURIGA = "6"
# How OCR reads the two letters of the "CE" button.
LECTURES_CE = {"CE", "Œ", "œ", "ŒE", "œe", "CE)", "(CE", "CE]", "[CE"}


def prend(ecran, fenetre, nom, dossier, condition=None):
    """The window's picture once it has stopped changing (and meets the
    condition, a function of the window's picture, when one is given), cut
    to the window within the screen, reduced, written as dossier/nom."""
    from PIL import Image
    # The mouse out of the way, in the screen's corner that no window
    # covers: no button is shown under it.
    ecran.x("xdotool", "mousemove", "1279", "1023")
    x, y, w, h = fenetre[2:6]
    zone = (max(x, 0), max(y, 0), min(x + w, 1280), min(y + h, 1024))
    image = ecran.image_stable(os.path.splitext(nom)[0], zone,
                               None if condition is None else lambda i: condition(i.crop(zone))).crop(zone)
    if image.width > LARGEUR:
        image = image.resize((LARGEUR, round(image.height * LARGEUR / image.width)), Image.LANCZOS)
    image = image.quantize(colors=256, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE)
    image.save(os.path.join(dossier, nom), optimize=True)
    pf.journal(f"{nom} : {image.width}x{image.height}, « {fenetre[1]} »")


def ferme_par_echap(ecran, fenetre, quoi):
    ecran.touches(fenetre, "Escape")
    ecran.attend_disparition(fenetre, quoi)


def fenetre_posee(ecran, fenetre, quoi):
    """The window once its place and size have stopped changing (a dialog
    grows when a choice shows more of it)."""
    limite = time.monotonic() + pf.ATTENTE
    avant = fenetre
    while True:
        time.sleep(0.5)
        maintenant = next((f for f in ecran.fenetres() if f[0] == fenetre[0]), None)
        if maintenant is None:
            raise pf.Echec(f"{quoi} a disparu")
        if maintenant == avant:
            return maintenant
        if time.monotonic() > limite:
            raise pf.Echec(f"{quoi} change encore de taille")
        avant = maintenant


def scene_rendue(image):
    """The 3D view has drawn its scene: most of the window is the scene's
    black ground (the window behind it is light), and the walls show."""
    w, h = image.size
    points = [image.getpixel((x, y)) for x in range(0, w, 8) for y in range(0, h, 8)]
    noirs = sum(1 for p in points if max(p[:3]) <= 16)
    parois = sum(1 for p in points if sum(p[:3]) > 30 and p[0] > p[2] + 30)
    return noirs > len(points) / 2 and parois > 0


def nouveau_reseau(ecran, gravelune, dossier):
    """The network's dialog with a name typed and "rattachées" chosen, which
    shows the choice of the coordinate system."""
    ecran.lance(gravelune)
    cf.menu("Fichier", "Nouveau")(ecran)
    dialogue = ecran.attend_fenetre(lambda n: n.startswith("Saisie des caract"), "le dialogue du réseau")
    ecran.tape(dialogue, NOM_RESEAU)
    # "rattachées", then the system chosen in its list by its name, as a
    # person types it into the opened list (again when the list missed it).
    ecran.touches(dialogue, "Tab", "Down", "Tab")
    for _ in range(3):
        ecran.touches(dialogue, "F4")
        liste = ecran.attend_fenetre(lambda n: n == "Gravelune", "la liste des systèmes")
        ecran.tape(liste, SYSTEME)
        ecran.touches(liste, "Return")
        ecran.attend_disparition(liste, "la liste des systèmes")
        dialogue = fenetre_posee(ecran, dialogue, "le dialogue du réseau")
        if "lambert-93" in ecran.texte_attendu(dialogue, lambda t: "lambert-93" in t, delai=5).lower():
            break
    else:
        raise pf.Echec(f"{SYSTEME} n'a pas pu être choisi dans le dialogue du réseau")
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
    # A graphic window closes by its close button (Escape does not close it).
    cc.ferme(ecran, vue)
    ecran.attend_disparition(vue, "la vue en plan")

    # The plan drawing editor.
    ecran.clique(dp.bouton_dessin_plan(ecran))
    editeur = ecran.attend_fenetre(lambda n: n.startswith(dp.TITRE), "l'éditeur du dessin", grande=True)
    prend(ecran, editeur, "dessin-plan.png", dossier)
    cc.ferme(ecran, editeur)
    ecran.attend_disparition(editeur, "l'éditeur du dessin")

    # The 3D view.
    ecran.clique(ecran.trouve(lambda: pf.barre(ecran), "3D", "le bouton 3D"))
    vue3d = ecran.attend_fenetre(lambda n: n.startswith("Visualisation 3D"), "la visualisation 3D")
    prend(ecran, vue3d, "vue-3d.png", dossier, scene_rendue)
    ferme_par_echap(ecran, vue3d, "la visualisation 3D")
    pf.quitte_sans_question(ecran, "après les captures")


def croquis_importes(ecran, gravelune, cavtool, dossier):
    """The demonstration survey imported with its sketch: the plan view,
    "CE" clicked, the sketch drawn over the survey."""
    documents = os.path.join(ecran.dossier, "maison", "Documents")
    cav = os.path.join(documents, "demo.cav")
    importe = subprocess.run([cavtool, "import", "--type", TYPE_AURIGA, os.path.join(documents, "demo.th"), cav],
                             capture_output=True, text=True, timeout=120)
    if importe.returncode != 0:
        raise pf.Echec(f"cavtool import : {importe.stderr[:300]}")
    ecran.lance(gravelune, cav)
    ecran.clique(ecran.trouve(lambda: pf.barre(ecran), "Plan", "le bouton Plan"))
    vue = ip.vue_plan(ecran)
    x, y, w, h = vue[2:6]
    fenetre = (max(x, 0), max(y, 0), min(x + w, 1280), min(y + h, 1024))
    # The drawing, in the window: right of the tool column, below the top row.
    dessin = (130, 60, fenetre[2] - fenetre[0] - 20, fenetre[3] - fenetre[1] - 140)
    sans = ecran.image_stable("plan-sans-croquis", fenetre).crop(fenetre)
    # The tool column at the left of the view.
    ce = ecran.trouve_en_place(lambda: ecran.lit(x, y, 120, 400),
                               lambda mots: next((m for m in mots if m[0] in LECTURES_CE), None), "le bouton CE")
    ecran.clique(ce)
    prend(ecran, vue, "croquis-plan.png", dossier, ecran.differente(sans, dessin))
    cc.ferme(ecran, vue)
    ecran.attend_disparition(vue, "la vue en plan")
    pf.quitte_sans_question(ecran, "après le croquis")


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
            croquis_importes(ecran, gravelune, cavtool, prises)

        # The session's own command line: the program and cavtool.
        sys.argv = [sys.argv[0], a.gravelune, a.cavtool]
        code = pf.session("gravelune-", {"Olivier.tro": a.grotte, **CROQUIS}, parcours)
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
