#!/usr/bin/python3
"""A caver looks through a folder in the Open dialog, through the real window.

The program runs on its own X server (Xvfb) under LANG=fr_FR.UTF-8, driven
as in parcours_fenetre.py:

  1. starts with no document; Fichier > Ouvrir: the Open dialog, in its
     detail view;
  2. the path of a folder typed, Return: the dialog shows the folder, which
     holds a sub-folder and a .cav file whose bytes are of no known type
     (a broken copy); its Type column reads "Dossier" and "inconnu", never
     Qt's "Folder" nor "unknown";
  3. the context menu of the file name field (a right click): "Annuler",
     "Rétablir", "Couper", "Copier", "Coller", "Supprimer" and "Tout
     sélectionner"; Escape closes it, Escape closes the dialog, the program
     goes on.

Usage: types_fichiers_fenetre.py GRAVELUNE CAVTOOL
Exits 77 (skipped) when Xvfb, xdotool, xwininfo, ImageMagick's import or
tesseract with its French data is missing.
"""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import parcours_fenetre as pf  # noqa: E402

MENU = ["Annuler", "Rétablir", "Couper", "Copier", "Coller", "Supprimer", "Tout", "sélectionner"]


def mots(texte):
    return set(pf.sans_accents(texte).replace(":", " ").split())


def parcours(ecran, gravelune, _cavtool):
    dossier = os.path.join(ecran.dossier, "maison", "Documents", "Gouffre")
    os.makedirs(os.path.join(dossier, "Galerie"))
    with open(os.path.join(dossier, "releve.cav"), "wb") as f:
        f.write(bytes(range(256)) * 4)

    # 1. The Open dialog.
    ecran.lance(gravelune)
    ecran.touches(ecran.principale(), "alt+f", "o")
    dialogue = ecran.attend_fenetre(lambda n: n.startswith("Ouvrir"), "la boîte Ouvrir")

    # 2. The folder, its types.
    ecran.tape(dialogue, dossier)
    ecran.touches(dialogue, "Return")
    texte = ecran.texte_attendu(dialogue, lambda t: "galerie" in t and "releve" in t and "inconnu" in t)
    vus = mots(texte)
    for attendu in ("galerie", "releve.cav", "dossier", "inconnu"):
        if attendu not in vus:
            raise pf.Echec(f"« {attendu} » n'est pas dans la boîte Ouvrir ; lu : {texte}")
    for anglais in ("folder", "unknown"):
        if anglais in vus:
            raise pf.Echec(f"« {anglais} » est dans la boîte Ouvrir ; lu : {texte}")
    pf.journal(f"boîte Ouvrir : {texte}")

    # 3. The file name field's context menu: a click on the field (which
    # closes the list of names the typing opened), then a right click; the
    # field lies between its label and the Ouvrir button.
    lire = lambda: ecran.lit(*dialogue[2:6])  # noqa: E731
    etiquette = ecran.trouve(lire, "fichier", "l'étiquette du nom de fichier")
    # The button's word is read again until it shows on the label's line:
    # the OCR may join the button's icon to it, or read its underlined
    # mnemonic O as a Q.
    bouton = ecran.trouve_en_place(
        lire, lambda mots: next((m for m in mots if pf.sans_accents(m[0]).endswith("uvrir")
                                 and abs(m[2] - etiquette[2]) < 15), None),
        "le bouton Ouvrir sur la ligne du nom de fichier")
    champ = (round((etiquette[1] + bouton[1]) / 2), round(etiquette[2]))
    ecran.x("xdotool", "mousemove", str(champ[0]), str(champ[1]), "click", "1")
    time.sleep(0.5)
    ecran.x("xdotool", "mousemove", str(champ[0]), str(champ[1]), "click", "3")
    # The menu opens at the click, below and to the right of it.
    zone = (champ[0] - 10, champ[1], 360, min(240, 1024 - champ[1]))
    limite = time.monotonic() + pf.ATTENTE
    while True:
        # Enlarged three times: the commands an empty field cannot do are grey.
        texte = " ".join(m[0] for m in ecran.lit(*zone, loupe=3))
        manque = [m for m in MENU if pf.sans_accents(m) not in mots(texte)]
        if not manque:
            break
        if time.monotonic() > limite:
            raise pf.Echec(f"le menu du champ de nom ne montre pas {manque} ; lu : {texte}")
        time.sleep(0.5)
    for anglais in ("undo", "redo", "cut", "copy", "paste", "delete", "select"):
        if anglais in mots(texte):
            raise pf.Echec(f"« {anglais} » est dans le menu du champ de nom ; lu : {texte}")
    pf.journal(f"menu du champ de nom : {texte}")
    ecran.touches(dialogue, "Escape")
    ecran.touches(dialogue, "Escape")
    ecran.attend_disparition(dialogue, "la boîte Ouvrir")
    ecran.principale()


def main():
    return pf.session("types-fichiers-fenetre-", {}, parcours)


if __name__ == "__main__":
    sys.exit(main())
