#!/usr/bin/python3
"""A caver takes an element of a symbol back for modification, drags one of
its points with Ctrl held and leaves with Échap while Ctrl is still down:
the element is as it was stored, and the next clicks make a new element.

The program runs on its own X server (Xvfb), driven with xdotool as a
person would:

  1. starts on a copy of a document whose library holds the surface symbol
     "Gouffre" (as in dessin_symbole_fenetre.py); the symbol editor opened
     from the pattern manager's preview; its transform read off its grid;
  2. a line of three points clicked on the grid, Enter;
  3. "Linéaire" raised (clicks select), a click on the line's first
     segment: the line is taken back for modification; Ctrl held down
     (xdotool keydown), the line's last point pressed, dragged and
     released, then Escape while Ctrl is still down (the keyboard gives it
     as Ctrl+Escape), Ctrl released;
  4. "Linéaire" pressed, a second line of two points, Enter; OK, the
     manager closed, "Enregistrer";
  5. the saved document holds the first line at its three points as they
     were stored, the second line apart, and Gouffre's outline.

Usage: echap_symbole_fenetre.py GRAVELUNE CAVTOOL
Exits 77 (skipped; with CI=true, fails) when Xvfb, xdotool, xwininfo, ImageMagick's import,
tesseract with its French data or Pillow (python3-pil) is missing.
"""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import dessin_symbole_fenetre as ds  # noqa: E402
import parcours_fenetre as pf  # noqa: E402

# Symbol units (on the magnet's grid): the element drawn first, where its
# last point is dragged, and the element drawn after Échap.
PREMIER = [(40, 60), (120, 60), (120, 120)]
GLISSE = (140, 160)
SECOND = [(40, 160), (120, 160)]


def transformation(ecran, editeur):
    """The editor's transform, read again until its grid is on the screen
    (the editor may still be coming up over the manager)."""
    limite = time.monotonic() + pf.ATTENTE
    while True:
        try:
            return ds.transformation(ecran, editeur)
        except pf.Echec:
            if time.monotonic() > limite:
                raise
            time.sleep(0.5)


def lineaire(ecran, editeur):
    """The "Linéaire" button of the creation group, at the top of the
    controls on the right, once it shows at the same place twice."""
    x, y, w, h = editeur[2:6]

    def choisit(mots):
        return next((m for m in mots if pf.sans_accents(m[0]) == "lineaire"), None)
    return ecran.trouve_en_place(lambda: ecran.lit(x + w // 2, y, w - w // 2, h // 4, seuil=60), choisit,
                                 "le bouton Linéaire")


def souris(ecran, action, point):
    ecran.x("xdotool", "mousemove", str(point[0]), str(point[1]))
    time.sleep(0.3)
    if action:
        ecran.x("xdotool", action, "1")
        time.sleep(0.3)


def parcours(ecran, gravelune, cavtool):
    cav = os.path.join(ecran.dossier, "maison", "Documents", "Essai.cav")

    # 1. The document open, Gouffre's editor, its transform.
    ecran.lance(gravelune, cav)
    gestion, editeur = ds.editeur_de_gouffre(ecran)
    vers_ecran = transformation(ecran, editeur)

    # 2. A line of three points drawn, Enter.
    bouton = lineaire(ecran, editeur)
    for p in PREMIER:
        souris(ecran, "click", vers_ecran(*p))
    ecran.touches(editeur, "Return")

    # 3. "Linéaire" raised, the line taken back by a click on its first
    # segment; its last point dragged with Ctrl held, Escape with Ctrl still
    # down.
    ecran.clique(bouton)
    time.sleep(0.5)
    souris(ecran, "click", vers_ecran(80, 60))
    ecran.x("xdotool", "keydown", "ctrl")
    time.sleep(0.4)
    souris(ecran, "mousedown", vers_ecran(*PREMIER[-1]))
    souris(ecran, None, vers_ecran(130, 140))
    souris(ecran, None, vers_ecran(*GLISSE))
    souris(ecran, "mouseup", vers_ecran(*GLISSE))
    ecran.x("xdotool", "key", "Escape")
    time.sleep(0.4)
    ecran.x("xdotool", "keyup", "ctrl")
    time.sleep(0.4)
    pf.journal("ligne reprise, point glissé avec Ctrl, Échap avec Ctrl enfoncé")

    # 4. "Linéaire" pressed, a second line, OK, saved.
    ecran.clique(bouton)
    time.sleep(0.5)
    for p in SECOND:
        souris(ecran, "click", vers_ecran(*p))
    ecran.touches(editeur, "Return")
    ds.valide_et_enregistre(ecran, editeur, gestion)

    # 5. The first line as stored, the second apart, the outline kept.
    with open(cav, "rb") as f:
        octets = f.read()
    if ds.points_du_document(octets, PREMIER) < 0:
        raise pf.Echec(f"après Ctrl+Échap, la première ligne n'est plus {PREMIER}")
    if ds.points_du_document(octets, SECOND) < 0:
        raise pf.Echec(f"le document enregistré n'a pas la seconde ligne {SECOND} à part")
    if ds.points_du_document(octets, ds.BORD) < 0:
        raise pf.Echec("le document enregistré a perdu le contour de Gouffre")
    pf.quitte_sans_question(ecran, "après l'enregistrement")
    pf.journal("Ctrl+Échap a fini la modification ; la seconde ligne est à part")


def main():
    if (code := pf.exige(modules=("PIL",))) is not None:
        return code
    return pf.session("echap-symbole-fenetre-", {"Essai.cav": ds.DOCUMENT}, parcours)


if __name__ == "__main__":
    sys.exit(main())
