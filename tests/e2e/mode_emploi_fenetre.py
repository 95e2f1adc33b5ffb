#!/usr/bin/python3
"""A caver opens the user manual from the Help menu, through the real window.

The program runs on its own X server (Xvfb), driven as in commandes_fenetre.py
(the menu and its entry clicked by their captions found by OCR):

  1. the program, linked into the session's folder as in every session, gets
     beside it the manual that the build put beside the built program
     (bin/mode-emploi, linked); the desktop's launcher is a stand-in first on
     PATH: its "xdg-open" writes what it is asked to open into a file, its
     "xdg-mime" says that web pages have a program;
  2. started with no document: "Aide" > "Voir le mode d'emploi" clicked;
  3. the launcher gets the manual's first page beside the program, as a file
     URL; that page is the built one; no message comes up;
  4. Quitter asks nothing.

Usage: mode_emploi_fenetre.py GRAVELUNE CAVTOOL
Exits 77 (skipped; with CI=true, fails) when Xvfb, xdotool, xwininfo, ImageMagick's import or
tesseract with its French data is missing.
"""

import os
import shlex
import sys
import time
from urllib.parse import unquote, urlsplit

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import commandes_fenetre as cf  # noqa: E402
import parcours_fenetre as pf  # noqa: E402


def ecrit_programme(chemin, texte):
    with open(chemin, "w", encoding="utf-8") as f:
        f.write(texte)
    os.chmod(chemin, 0o755)


def lanceur_temoin(ecran):
    """The stand-in launcher in the session's folder, first on the program's
    PATH: the file where it notes what it was asked to open."""
    outils = os.path.join(ecran.dossier, "outils")
    os.makedirs(outils)
    note = os.path.join(ecran.dossier, "ouvert.txt")
    ecrit_programme(os.path.join(outils, "xdg-open"), f'#!/bin/sh\nprintf "%s\\n" "$@" >> {shlex.quote(note)}\n')
    # "xdg-mime query filetype FILE" and "xdg-mime query default TYPE".
    ecrit_programme(os.path.join(outils, "xdg-mime"),
                    '#!/bin/sh\ncase "$2" in\n  filetype) echo text/html ;;\n'
                    '  default) echo navigateur-essai.desktop ;;\nesac\n')
    ecran.env["PATH"] = outils + os.pathsep + ecran.env.get("PATH", "")
    return note


def parcours(ecran, gravelune, _cavtool):
    # 1. The manual beside the session's program, the stand-in launcher.
    construit = os.path.join(os.path.dirname(os.path.abspath(sys.argv[1])), "mode-emploi")
    if not os.path.isfile(os.path.join(construit, "index.html")):
        raise pf.Echec(f"la construction n'a pas mis le mode d'emploi à côté du programme ({construit})")
    os.symlink(construit, os.path.join(os.path.dirname(gravelune), "mode-emploi"))
    page = os.path.join(os.path.dirname(gravelune), "mode-emploi", "index.html")
    note = lanceur_temoin(ecran)

    # 2. The Help menu.
    ecran.lance(gravelune)
    avant = {f[0] for f in ecran.fenetres()}
    cf.menu("Aide", "Voir")(ecran)

    # 3. What the launcher was handed.
    limite = time.monotonic() + pf.ATTENTE
    while not (os.path.isfile(note) and os.path.getsize(note) > 0):
        # A message box instead (the menu's own window may still be closing).
        nouvelles = [f for f in ecran.fenetres()
                     if f[0] not in avant and f[1].startswith(("Avertissement", "Erreur", "Information"))]
        if nouvelles:
            raise pf.Echec(f"« {nouvelles[0][1]} » au lieu du mode d'emploi : {ecran.texte(nouvelles[0])}")
        if time.monotonic() > limite:
            raise pf.Echec(f"le lanceur n'a rien reçu ; fenêtres : {[f[1] for f in ecran.fenetres()]}")
        time.sleep(0.3)
    with open(note, encoding="utf-8") as f:
        demandes = f.read().split()
    pf.journal(f"lanceur : {demandes}")
    if len(demandes) != 1:
        raise pf.Echec(f"le lanceur a reçu {demandes}")
    adresse = urlsplit(demandes[0])
    ouvert = unquote(adresse.path)
    if adresse.scheme != "file" or ouvert != page:
        raise pf.Echec(f"le lanceur a reçu {demandes[0]} au lieu de la page {page}")
    if os.path.realpath(ouvert) != os.path.realpath(os.path.join(construit, "index.html")):
        raise pf.Echec(f"{ouvert} n'est pas la page construite")
    with open(ouvert, encoding="utf-8") as f:
        if "Mode d'emploi" not in f.read():
            raise pf.Echec(f"{ouvert} n'est pas le mode d'emploi")
    # The program at rest: a wrong message has shown by then.
    ecran.au_repos("après le mode d'emploi")
    autres = [f for f in ecran.fenetres() if f[0] not in avant and f[4] < 1000]
    if autres:
        raise pf.Echec(f"« {autres[0][1]} » s'est ouvert avec le mode d'emploi : {ecran.texte(autres[0])}")
    pf.journal("le mode d'emploi est donné au lanceur du bureau, sans message")

    # 4. Nothing to save.
    pf.quitte_sans_question(ecran, "après le mode d'emploi")


def main():
    return pf.session("mode-emploi-fenetre-", {}, parcours)


if __name__ == "__main__":
    sys.exit(main())
