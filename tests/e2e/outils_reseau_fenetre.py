#!/usr/bin/python3
"""A caver joins two branches, notes a lead and makes a gallery, through the
real window.

The program runs on its own X server (Xvfb), driven as in parcours_fenetre.py
(buttons and menus clicked by their captions found by OCR, the drawing
clicked where its red survey lines are, dialogs answered with keys):

  1. a survey of two branches from the entrance A (A B C due east, A D F
     bending back to end near C) is imported by cavtool into a document,
     which the program opens;
  2. "Jonctions": in "Gestion des jonctions", "Créer", then a click on C
     (the rightmost end of the drawing) and one on F (its highest point);
     the window closed;
  3. "Suites": in "Visualisation des suites possibles", a Ctrl+click on C;
     a lead typed in the observation dialog, OK, and OK to the list; the
     window closed;
  4. "Gestion Cavités" > "Individualiser des galeries": a click on the shot
     B-C, "Créer la galerie", its name typed; the window closed;
  5. "Enregistrer", then Quitter asks nothing.  cavtool reads the saved
     document back: C and F are each other's junction and the network has
     one loop, C holds the lead typed, the new gallery holds C.

Usage: outils_reseau_fenetre.py GRAVELUNE CAVTOOL
Exits 77 (skipped; with CI=true, fails) when Xvfb, xdotool, xwininfo, ImageMagick's import or
tesseract with its French data is missing.
"""

import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import carte_calee_fenetre as cc  # noqa: E402
import export_partie_fenetre as ep  # noqa: E402
import parcours_fenetre as pf  # noqa: E402

# The survey: C at (60, 0), F at (59.5, 6.3), D at (29.5, 5.2).
TRO = ("Version 5.12\r\nVerification 1\r\n\r\nTrou Jonction,600.5,180.25,1020,LT3\r\nEntree A\r\n"
       "Couleur 0,0,0\r\n\r\nParam Deca Degd Clino Degd 0.0000 Dir,Dir,Dir Arr Std 01/02/2003 A\r\n\r\n"
       "A B 30 90 0 0 0 0 0 N I * N\r\n"
       "B C 30 90 0 0 0 0 0 N I * N\r\n"
       "A D 30 80 0 0 0 0 0 N I * N\r\n"
       "D F 30 88 0 0 0 0 0 N I * N\r\n")
LEAD = "Laminoir a desobstruer"


def outils(ecran):
    """The words of the menu bar and both tool bars of the main window."""
    p = ecran.principale()
    return ecran.lit(p[2], p[3], p[4], 110)


def bouton(ecran, fenetre, mot, quoi):
    ecran.clique(ecran.trouve(lambda: ecran.lit(*fenetre[2:6]), mot, quoi))


def trace(ecran, fenetre, quoi):
    """The red survey lines of a graphic window, read again until drawn."""
    return ep.attend_teinte(ecran, fenetre, ep.rouge, 50, f"{quoi} ne montre pas le lever en rouge")


def dessin(ecran, fenetre, quoi, gauche, haut, droite, bas):
    """The drawn pixels (neither white nor pale) of a graphic window inside
    its margins, that is in its drawing, clear of its panels and frame: the
    survey lines where the layers combined over them change their colour.
    Read again until drawn: two reads in a row find the same."""
    _, _, x, y, w, h = fenetre

    def dedans(p):
        return x + gauche <= p[0] < x + w - droite and y + haut <= p[1] < y + h - bas

    limite = time.monotonic() + pf.ATTENTE
    avant = None
    while True:
        points = [p for p in ep.teinte(ecran, fenetre, lambda r, v, b: min(r, v, b) < 150) if dedans(p)]
        if len(points) >= 50 and points == avant:
            return points
        if time.monotonic() > limite:
            raise pf.Echec(f"{quoi} ne montre pas le lever ({len(points)} points)")
        avant = points
        time.sleep(0.3)


def clic(ecran, point, ctrl=False):
    x, y = (str(round(v)) for v in point)
    if ctrl:
        ecran.x("xdotool", "mousemove", x, y, "keydown", "ctrl", "click", "1", "keyup", "ctrl")
    else:
        ecran.x("xdotool", "mousemove", x, y, "click", "1")


def ferme(ecran, fenetre, quoi):
    """The window's close button (Esc never closes a graphic window)."""
    cc.ferme(ecran, fenetre)
    ecran.attend_disparition(fenetre, quoi)


def jonction(ecran):
    bouton(ecran, ecran.principale(), "Jonctions", "le bouton Jonctions")
    f = ecran.attend_fenetre(lambda n: n.startswith("Gestion des jonctions"), "la fenêtre des jonctions", grande=True)
    lignes = trace(ecran, f, "la fenêtre des jonctions")
    c = max(lignes)
    haut = min(lignes, key=lambda p: p[1])
    bouton(ecran, f, "Créer", "le bouton Créer")
    ecran.texte_attendu(f, lambda t: "premier point" in t)
    clic(ecran, c)
    texte = ecran.texte_attendu(f, lambda t: "deuxieme point" in t)
    if "deuxieme point" not in pf.sans_accents(texte):
        raise pf.Echec(f"le clic en {c} ne choisit pas le premier point ; lu : {texte}")
    clic(ecran, haut)
    texte = ecran.texte_attendu(f, lambda t: "deuxieme point" not in t)
    if "deuxieme point" in pf.sans_accents(texte):
        raise pf.Echec(f"le clic en {haut} ne fait pas la jonction ; lu : {texte}")
    pf.journal(f"jonction de {c} à {haut}")
    ferme(ecran, f, "la fenêtre des jonctions")


def suite(ecran):
    bouton(ecran, ecran.principale(), "Suites", "le bouton Suites")
    f = ecran.attend_fenetre(lambda n: n.startswith("Visualisation des suites"), "la fenêtre des suites", grande=True)
    c = max(dessin(ecran, f, "la fenêtre des suites", 90, 80, 30, 30))
    clic(ecran, c, ctrl=True)
    obs = ecran.attend_fenetre(lambda n: n.startswith("Saisie des possibilités"), "la saisie de l'observation")
    ok = ecran.trouve(lambda: ecran.lit(*obs[2:6], seuil=60), "OK", "le bouton OK de l'observation")
    # The comments' field lies just above the buttons.
    clic(ecran, (ok[1], ok[2] - 45))
    ecran.tape(obs, LEAD)
    ecran.clique(ok)
    ecran.attend_disparition(obs, "la saisie de l'observation")
    liste = ecran.attend_fenetre(lambda n: n.startswith("Saisie des suites"), "la liste des suites")
    ecran.touches(liste, "Return")
    ecran.attend_disparition(liste, "la liste des suites")
    pf.journal(f"suite saisie au point cliqué en {c}")
    ferme(ecran, f, "la fenêtre des suites")


def galerie(ecran):
    ecran.clique(ecran.trouve(lambda: pf.barre(ecran), "Gestion", "le menu Gestion Cavités"))
    menu = ecran.attend_fenetre(lambda n: n == "Gravelune", "le menu Gestion Cavités")
    ecran.clique(ecran.trouve(lambda: ecran.lit(*menu[2:6]), "Individualiser", "l'entrée Individualiser"))
    f = ecran.attend_fenetre(lambda n: "création de galeries" in n, "la fenêtre des galeries", grande=True)
    lignes = dessin(ecran, f, "la fenêtre des galeries", 130, 30, 30, 90)
    gauche, droite = min(lignes)[0], max(lignes)[0]
    # Three quarters of the way across, the lowest line is the shot B-C.
    x = round(gauche + 0.75 * (droite - gauche))
    colonne = [p for p in lignes if abs(p[0] - x) <= 1]
    if not colonne:
        raise pf.Echec(f"aucune ligne du lever en x = {x}")
    clic(ecran, max(colonne, key=lambda p: p[1]))
    bouton(ecran, f, "Créer", "le bouton Créer la galerie")
    nom = ecran.attend_fenetre(lambda n: n.startswith("Galerie à partir de"), "le nom de la galerie")
    ecran.tape(nom, "Aval")
    ecran.touches(nom, "Return")
    ecran.attend_disparition(nom, "le nom de la galerie")
    pf.journal("galerie créée")
    ferme(ecran, f, "la fenêtre des galeries")


def parcours(ecran, gravelune, cavtool):
    documents = os.path.join(ecran.dossier, "maison", "Documents")
    tro = os.path.join(documents, "Branches.tro")
    cav = os.path.join(documents, "Branches.cav")
    with open(tro, "wb") as f:
        f.write(TRO.encode("cp1252"))
    importe = subprocess.run([cavtool, "import", tro, cav], capture_output=True, text=True, timeout=pf.OUTIL)
    if importe.returncode != 0:
        raise pf.Echec(f"cavtool import : {importe.stderr[:300]}")
    ecran.lance(gravelune, cav)

    jonction(ecran)
    suite(ecran)
    galerie(ecran)

    # The document saved from the tool bar, then nothing left to save.
    ecran.au_repos("après les outils")
    if "*" not in ecran.principale()[1]:
        raise pf.Echec(f"le document ne se dit pas modifié : « {ecran.principale()[1]} »")
    bouton(ecran, ecran.principale(), "Enregistrer", "le bouton Enregistrer")
    limite = time.monotonic() + pf.ATTENTE
    while "*" in ecran.principale()[1]:
        if time.monotonic() > limite:
            raise pf.Echec("le document n'a pas été enregistré")
        time.sleep(0.3)
    pf.quitte_sans_question(ecran, "après l'enregistrement")

    contenu = subprocess.run([cavtool, "contenu", cav], capture_output=True, text=True, timeout=pf.OUTIL)
    if contenu.returncode != 0:
        raise pf.Echec(f"cavtool contenu : {contenu.stderr[:300]}")
    lignes = [l.split(";") for l in contenu.stdout.splitlines()]
    pf.journal(f"relu : {contenu.stdout.strip()}")
    jonctions = {(l[2], l[3]) for l in lignes if l[0] == "jonction"}
    if jonctions != {("C", "F"), ("F", "C")}:
        raise pf.Echec(f"les jonctions relues sont {jonctions}")
    if ["boucles", "1"] not in lignes:
        raise pf.Echec("le réseau relu n'a pas une boucle")
    suites = [l for l in lignes if l[0] == "suite"]
    if len(suites) != 1 or suites[0][2] != "C" or suites[0][5] != LEAD:
        raise pf.Echec(f"les suites relues sont {suites}")
    aval = [l for l in lignes if l[0] == "galerie" and l[2] == "Aval"]
    if not aval or "C" not in aval[0][3].split():
        raise pf.Echec(f"la galerie Aval relue est {aval}")


def main():
    return pf.session("outils-reseau-fenetre-", {}, parcours)


if __name__ == "__main__":
    sys.exit(main())
