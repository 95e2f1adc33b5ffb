#!/usr/bin/python3
"""A caver draws a line into a symbol of the document's library through the real window.

The program runs on its own X server (Xvfb), driven as in parcours_fenetre.py:

  1. starts on a copy of a document whose library holds the surface symbol
     "Gouffre" (one outline);
  2. "Motifs / Fontes" > "Gérer les traits les symboles et les types
     d'écritures", the surface symbols' page, "Gouffre" clicked in the list,
     then its preview: the symbol editor opens ("Dessin d'un motif de
     surface");
  3. the editor's transform is read off its picture (the line Y = 0 in the
     origin colour, every fifth grid line of 10 units in its own colour, the
     right end of the outline at X = 10); three
     points are clicked at the pixels of (40, 40), (120, 40) and (120, 120)
     and the line closed with Enter; OK; the manager closed; the document
     saved with "Enregistrer";
  4. the saved document holds the three points, in order, within the magnet
     step of 10 units of the clicked positions (the magnet puts them on the
     grid: the very values), and still the symbol's outline.

Usage: dessin_symbole_fenetre.py GRAVELUNE CAVTOOL
Exits 77 (skipped; with CI=true, fails) when Xvfb, xdotool, xwininfo, ImageMagick's import or
tesseract with its French data is missing.
"""

import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import parcours_fenetre as pf  # noqa: E402

RACINE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
DOCUMENT = os.path.join(RACINE, "tests", "app", "fixtures", "motifs_511.cav")
# The symbol points clicked, in symbol units.
POINTS = [(40, 40), (120, 40), (120, 120)]
# The grid's colours (drawing/quadrillage.h), as red, green, blue.
ORIGINE = (0x9C, 0x20, 0x0A)
CINQUIEME = (0xA5, 0x69, 0x2E)
# The outline of "Gouffre" (tests/drawing/fixtures/fabrique_mtf.py).
BORD = [(-10, 0), (0, -20), (10, 0), (-10, 0)]


def image(chemin):
    from PIL import Image  # python3-pil, installed with the test tools
    return Image.open(chemin).convert("RGB")


def proche(c, attendue, tolerance=12):
    return all(abs(a - b) <= tolerance for a, b in zip(c, attendue))


def lignes(im, zone, couleur, verticales):
    """Columns (or rows) of the zone where more than half the pixels have the colour."""
    x0, y0, x1, y1 = zone
    pixels = im.load()
    trouvees = []
    if verticales:
        for x in range(x0, x1):
            n = sum(1 for y in range(y0, y1, 2) if proche(pixels[x, y], couleur))
            if n > (y1 - y0) / 4:
                trouvees.append(x)
    else:
        for y in range(y0, y1):
            n = sum(1 for x in range(x0, x1, 2) if proche(pixels[x, y], couleur))
            if n > (x1 - x0) / 4:
                trouvees.append(y)
    # A line drawn two pixels wide counts once.
    uniques = []
    for v in trouvees:
        if not uniques or v - uniques[-1] > 2:
            uniques.append(v)
    return uniques


def transformation(ecran, fenetre):
    """Symbol units -> screen pixels, read off the editor's picture: the
    line Y = 0 in the origin colour, the fifth grid lines every 50 units for
    the scale, and the right end of Gouffre's outline, X = 10 on Y = 0 (the
    drawing area is wider than what the screen leaves it, so that X = 0 may
    be scrolled out of sight), once the editor has drawn it."""
    x, y, w, h = fenetre[2:6]
    # The drawing is the widest part of the window; the controls are on the right.
    zone = (x + 5, y + 5, x + int(w * 0.6), y + h - 5)
    return ecran.releve("editeur", lambda im: transformation_de(im, zone), zone)[1]


def transformation_de(im, zone):
    """Symbol units -> screen pixels on the editor's picture (see transformation)."""
    y_origines = lignes(im, zone, ORIGINE, False)
    verticales = lignes(im, zone, CINQUIEME, True)
    if len(y_origines) != 1 or len(verticales) < 2:
        raise pf.Echec(f"grille illisible : Y = 0 {y_origines}, cinquièmes {verticales}")
    pas = (verticales[-1] - verticales[0]) / (len(verticales) - 1) / 50  # pixels per unit
    y0 = y_origines[0]
    # The outline's top edge runs along Y = 0 to X = 10, black just under the line.
    pixels = im.load()
    rangee = y0 + 3
    noirs = [c for c in range(zone[0], zone[0] + 400) if sum(pixels[c, rangee]) < 150]
    if not noirs:
        raise pf.Echec("le contour de Gouffre n'est pas sous la ligne Y = 0")
    # The edge leans 1 unit in X per 2 units down: 1.5 pixels at 3 pixels under Y = 0.
    x10 = noirs[-1] + 1.5
    x0 = x10 - 10 * pas
    pf.journal(f"grille : X = 0 à {x0:.1f}, Y = 0 à {y0}, {pas:.3f} pixels par unité")
    return lambda X, Y: (round(x0 + X * pas), round(y0 - Y * pas))


def apercu(ecran, mot_creer):
    """The centre of the preview: the framed square above the first button
    (its top and bottom edges, black lines of 150 pixels or more), once the
    manager has drawn it."""
    bx, by = int(mot_creer[1]), int(mot_creer[2])
    zone = (max(bx - 450, 0), max(by - 260, 0), bx + 150, by)
    return ecran.releve("gestion", lambda im: apercu_de(im, mot_creer), zone)[1]


def apercu_de(im, mot_creer):
    """The centre of the preview on the manager's picture (see apercu)."""
    pixels = im.load()
    bx, by = int(mot_creer[1]), int(mot_creer[2])
    bords = []
    for y in range(max(by - 260, 0), by):
        for x0 in range(max(bx - 450, 0), bx):
            if all(sum(pixels[x, y]) < 100 for x in range(x0, x0 + 150)):
                bords.append((y, x0))
                break
    if len(bords) < 2:
        raise pf.Echec("l'aperçu du symbole n'est pas au-dessus des boutons")
    haut, bas = bords[0], bords[-1]
    return haut[1] + 75, (haut[0] + bas[0]) // 2


def points_du_document(octets, attendus):
    """Where the points follow each other in the file (X, Y doubles of each
    point record: 4 bytes of number, then X, Y, Z, SlH), -1 when they do not."""
    motif = [struct.pack("<dd", float(px), float(py)) for px, py in attendus]
    debut = octets.find(motif[0])
    while debut >= 0:
        if all(octets[debut + 36 * i: debut + 36 * i + 16] == motif[i] for i in range(len(motif))):
            return debut
        debut = octets.find(motif[0], debut + 1)
    return -1


def editeur_de_gouffre(ecran):
    """The pattern manager from "Motifs / Fontes", the surface symbols,
    Gouffre's preview clicked: (the manager, the symbol editor)."""
    ecran.clique(ecran.trouve(lambda: pf.barre(ecran), "Motifs", "le menu Motifs / Fontes"))
    menu = ecran.attend_fenetre(lambda n: n == "Gravelune", "le menu Motifs / Fontes")
    ecran.clique(ecran.trouve(lambda: ecran.lit(*menu[2:6]), "Gérer", "l'entrée Gérer les traits"))
    gestion = ecran.attend_fenetre(lambda n: n.startswith("Gestion des motifs"), "le gestionnaire de motifs")
    lire = lambda: ecran.lit(*gestion[2:6])  # noqa: E731
    ecran.clique(ecran.trouve(lire, "surface", "la page des motifs de surface"))
    ecran.clique(ecran.trouve(lire, "Gouffre", "la ligne Gouffre"))
    creer = ecran.trouve(lire, "Créer", "le bouton de création")
    cx, cy = apercu(ecran, creer)
    ecran.x("xdotool", "mousemove", str(cx), str(cy), "click", "1")
    editeur = ecran.attend_fenetre(lambda n: n.startswith("Dessin d"), "l'éditeur de symbole", grande=True)
    return gestion, editeur


def valide_et_enregistre(ecran, editeur, gestion):
    """The symbol editor's OK, the manager closed, the document saved with
    "Enregistrer"."""
    ecran.clique(ecran.trouve(lambda: ecran.lit(*editeur[2:6]), "OK", "le bouton OK"))
    ecran.attend_disparition(editeur, "l'éditeur de symbole")
    ecran.touches(gestion, "Escape")
    ecran.attend_disparition(gestion, "le gestionnaire de motifs")
    ecran.attend_fenetre(lambda n: "*" in n, "le titre du document modifié", grande=True)
    ecran.clique(ecran.trouve(lambda: pf.barre(ecran), "Enregistrer", "le bouton Enregistrer"))
    ecran.attend_fenetre(lambda n: "*" not in n and n.endswith("Gravelune"), "le titre du document enregistré",
                         grande=True)


def parcours(ecran, gravelune, cavtool):
    cav = os.path.join(ecran.dossier, "maison", "Documents", "Essai.cav")
    with open(cav, "rb") as f:
        if points_du_document(f.read(), BORD) < 0:
            raise pf.Echec("la copie du document n'a pas le contour de Gouffre")

    # 1. The document open.
    titre = ecran.lance(gravelune, cav)[1]
    pf.journal(f"ouvert : « {titre} »")

    # 2. The manager, the surface symbols, Gouffre's preview.
    gestion, editeur = editeur_de_gouffre(ecran)
    pf.journal(f"éditeur : « {editeur[1]} »")

    # 3. Three points clicked, Enter, OK, the manager closed, saved.
    vers_ecran = transformation(ecran, editeur)
    for X, Y in POINTS:
        px, py = vers_ecran(X, Y)
        ecran.x("xdotool", "mousemove", str(px), str(py), "click", "1")
    ecran.touches(editeur, "Return")
    valide_et_enregistre(ecran, editeur, gestion)

    # 4. The saved document.
    with open(cav, "rb") as f:
        octets = f.read()
    if points_du_document(octets, POINTS) < 0:
        raise pf.Echec(f"le document enregistré n'a pas la ligne {POINTS}")
    if points_du_document(octets, BORD) < 0:
        raise pf.Echec("le document enregistré a perdu le contour de Gouffre")
    pf.quitte_sans_question(ecran, "après l'enregistrement")
    pf.journal("ligne du symbole enregistrée aux points cliqués")


def main():
    return pf.session("dessin-symbole-fenetre-", {"Essai.cav": DOCUMENT}, parcours)


if __name__ == "__main__":
    sys.exit(main())
