#!/usr/bin/python3
"""A caver lays a scanned map under the plan, through the real window.

The program runs on its own X server (Xvfb), driven as in
export_partie_fenetre.py:

  1. starts on a survey document (Olivier.tro imported by cavtool) and a
     scanned map beside it (an 800 x 600 PNG: white, a green grid every
     100 pixels, its edges drawn);
  2. "Plan" in the main window's tool bar: the plan view;
  3. "+" under "Cartes" (ImagePlusBtn): the file dialog, the PNG's path
     typed, Return;
  4. in the calibration window, four grid crossings clicked (found on the
     screen through the green of the grid), "Valide le calage";
  5. in the point table, each row double-clicked and its ground
     coordinates typed in the point dialog (0.25 m a pixel around the
     cave's middle, as cavtool computes its stations), OK;
  6. the map is drawn under the plan: green grid pixels in the view;
  7. the opacity bar (OpaciteBar) dragged from its top to its bottom: the
     same pixels are now faded towards white (pixel probe);
  8. the view closed by its close button, "Enregistrer": the saved document holds the map's
     file name followed by its opacity, 13 (position 1 of 20).

Usage: carte_calee_fenetre.py GRAVELUNE CAVTOOL
Exits 77 (skipped) when Xvfb, xdotool, xwininfo, ImageMagick's import,
tesseract with its French data or Pillow (python3-pil) is missing.
"""

import ctypes
import ctypes.util
import os
import struct
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import export_partie_fenetre as ep  # noqa: E402
import parcours_fenetre as pf  # noqa: E402

try:
    from PIL import Image
except ImportError:
    Image = None

LARGEUR, HAUTEUR, PAS = 800, 600, 100
# Ground metres a pixel of the map.
METRES = 0.25
# The crossings clicked, as (column, row) of the grid from the top left.
CROISEMENTS = [(1, 1), (7, 1), (7, 5), (1, 5)]


def ecrit_grille(chemin):
    """The scanned map: white, green lines 3 pixels wide every 100 pixels
    and along the four edges."""
    image = Image.new("RGB", (LARGEUR, HAUTEUR), (255, 255, 255))
    p = image.load()
    for y in range(HAUTEUR):
        for x in range(LARGEUR):
            if x % PAS < 3 or y % PAS < 3 or x >= LARGEUR - 3 or y >= HAUTEUR - 3:
                p[x, y] = (0, 200, 0)
    image.save(chemin)


def vert(c):
    return c[1] > 150 and c[0] < 80 and c[2] < 80


def pale(c):
    """A green faded over white (what is left of the grid at low opacity)."""
    return c[0] > 200 and c[2] > 200 and c[1] > 200


def pixels(capture):
    image = Image.open(capture).convert("RGB")
    return image.load(), image.size


def boite_verte(capture, zone):
    """The screen rectangle of the map's green (its edges): left, top, right, bottom."""
    p, _taille = pixels(capture)
    x0, y0, x1, y1 = zone
    xs = [x for x in range(x0, x1) for y in range(y0, y1, 5) if vert(p[x, y])]
    ys = [y for y in range(y0, y1) for x in range(x0, x1, 5) if vert(p[x, y])]
    if not xs or not ys:
        raise pf.Echec("la grille n'est pas à l'écran")
    return min(xs), min(ys), max(xs) + 1, max(ys) + 1


def sur_ecran(boite, x, y):
    """The screen point of an image point (pixels, Y downward) in the box."""
    return (boite[0] + x * (boite[2] - boite[0]) / LARGEUR, boite[1] + y * (boite[3] - boite[1]) / HAUTEUR)


def clique_en(ecran, x, y, double=False):
    ecran.x("xdotool", "mousemove", str(round(x)), str(round(y)), "click", *(["--repeat", "2"] if double else []), "1")


def ligne_selectionnee(capture, table):
    """The vertical span of the table's highlighted row (the last one, selected
    when the table opens), from its colour."""
    p, _taille = pixels(capture)
    x = table[2] + 60
    ys = [y for y in range(table[3], table[3] + table[5])
          if p[x, y][2] > 150 and p[x, y][0] < 120 and p[x, y][1] < 160]
    if not ys:
        raise pf.Echec("pas de ligne sélectionnée dans la table des points")
    return min(ys), max(ys) + 1


class _ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class _Evenement(ctypes.Union):
    _fields_ = [("message", _ClientMessage), ("pad", ctypes.c_long * 24)]


def ferme(ecran, fenetre):
    """The window's close button: the WM_DELETE_WINDOW message a window
    manager sends when a person clicks it (the X server of the tests runs
    none; Esc never closes a graphic window)."""
    x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                               ctypes.POINTER(_Evenement)]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    affichage = x11.XOpenDisplay(ecran.env["DISPLAY"].encode())
    if not affichage:
        raise pf.Echec(f"pas de connexion à {ecran.env['DISPLAY']}")
    try:
        e = _Evenement()
        e.message.type = 33  # ClientMessage
        e.message.window = int(fenetre[0], 16)
        e.message.message_type = x11.XInternAtom(affichage, b"WM_PROTOCOLS", 0)
        e.message.format = 32
        e.message.data[0] = x11.XInternAtom(affichage, b"WM_DELETE_WINDOW", 0)
        x11.XSendEvent(affichage, e.message.window, 0, 0, ctypes.byref(e))
        x11.XFlush(affichage)
    finally:
        x11.XCloseDisplay(affichage)


def parcours(ecran, gravelune, cavtool):
    # 1. The document and the map beside it; the ground of the map's centre
    # is the middle of the cave's stations.
    cav, stations, _avant, _titre = ep.ouvre_olivier(ecran, gravelune, cavtool)
    png = os.path.join(os.path.dirname(cav), "grille.png")
    ecrit_grille(png)
    xs = [p[0] for p in stations.values()]
    ys = [p[1] for p in stations.values()]
    x0, y0 = (min(xs) + max(xs)) / 2, (min(ys) + max(ys)) / 2

    # 2. The plan view.
    ecran.clique(ecran.trouve(lambda: pf.barre(ecran), "Plan", "le bouton Plan"))
    vue = ecran.attend_fenetre(lambda n: n.startswith("Plan du réseau"), "la vue en plan", grande=True)

    # 3. "+": the second of the four buttons under the label "Cartes",
    # 51 pixels below it.
    cartes = ecran.trouve(lambda: ecran.lit(vue[2], vue[3] + 200, 200, 500), "Cartes", "le panneau Cartes")
    clique_en(ecran, cartes[1] - 6, cartes[2] + 51)
    fichier = ecran.attend_fenetre(lambda n: n.startswith("Ouvrir"), "la boîte Ouvrir")
    ecran.tape(fichier, png)
    ecran.touches(fichier, "Return")

    # 4. The calibration window: four crossings, then "Valide le calage".
    calage = ecran.attend_fenetre(lambda n: n.startswith("Calage d'une image"), "la fenêtre de calage", grande=True)
    time.sleep(1)
    zone = (calage[2] + 150, calage[3], calage[2] + calage[4], calage[3] + calage[5])
    boite = boite_verte(ecran.capture("calage"), zone)
    pf.journal(f"image à l'écran : {boite}")
    for i, j in CROISEMENTS:
        clique_en(ecran, *sur_ecran(boite, PAS * i + 1.5, PAS * j + 1.5))
        time.sleep(0.3)
    ecran.clique(ecran.trouve(lambda: ecran.lit(calage[2], calage[3] + 300, 200, 400), "Valide",
                              "le bouton Valide le calage"))

    # 5. The point table: each row's dialog, X and Y typed.
    table = ecran.attend_fenetre(lambda n: n.startswith("Saisie des points"), "la table des points")
    haut, bas = ligne_selectionnee(ecran.capture("table"), table)
    pas_ligne = bas - haut
    for k, (i, j) in enumerate(CROISEMENTS):
        x = x0 + METRES * (PAS * i + 1.5 - LARGEUR / 2)
        y = y0 + METRES * (HAUTEUR / 2 - PAS * j - 1.5)
        centre = (haut + bas) / 2 - (len(CROISEMENTS) - 1 - k) * pas_ligne
        clique_en(ecran, table[2] + 60, centre, double=True)
        point = ecran.attend_fenetre(lambda n: n.startswith("Point de calage"), f"le point {k + 1}")
        ecran.touches(point, "ctrl+a")
        ecran.tape(point, f"{x:.2f}")
        ecran.touches(point, "Tab", "ctrl+a")
        ecran.tape(point, f"{y:.2f}")
        ecran.touches(point, "Return")
        ecran.attend_disparition(point, f"le point {k + 1}")
    ecran.capture("table-remplie")
    ecran.touches(table, "Return")
    ecran.attend_disparition(table, "la table des points")
    ecran.attend_disparition(calage, "la fenêtre de calage")

    # 6. The map under the plan: green pixels of the grid in the view.
    time.sleep(1)
    vus = []
    limite = time.monotonic() + pf.ATTENTE
    while not vus:
        p, (w, h) = pixels(ecran.capture("carte"))
        vus = [(x, y) for y in range(vue[3], vue[3] + vue[5], 3) for x in range(vue[2] + 150, vue[2] + vue[4], 3)
               if x < w and y < h and vert(p[x, y])]
        if not vus and time.monotonic() > limite:
            raise pf.Echec("la carte n'est pas dessinée dans la vue")
    pf.journal(f"carte dessinée : {len(vus)} points verts relevés")

    # 7. The opacity bar dragged from its top (the map opaque) to its
    # bottom: the same pixels faded.
    barre = (round(cartes[1] - 12), round(cartes[2] + 128), round(cartes[2] + 234))
    ecran.x("xdotool", "mousemove", str(barre[0]), str(barre[1]), "mousedown", "1")
    for y in range(barre[1], barre[2] + 30, 10):
        ecran.x("xdotool", "mousemove", str(barre[0]), str(y))
        time.sleep(0.05)
    ecran.x("xdotool", "mouseup", "1")
    limite = time.monotonic() + pf.ATTENTE
    while True:
        time.sleep(0.5)
        p, _taille = pixels(ecran.capture("fondue"))
        fanes = sum(1 for x, y in vus if pale(p[x, y]))
        if fanes >= 0.9 * len(vus):
            break
        if time.monotonic() > limite:
            raise pf.Echec(f"la carte n'a pas pâli : {fanes} points pâles sur {len(vus)}")
    pf.journal(f"carte fondue : {fanes} points pâles sur {len(vus)}")

    # 8. The view closed, the document saved: the map's record ends with its
    # name and its opacity.
    ferme(ecran, vue)
    ecran.attend_disparition(vue, "la vue en plan")
    ecran.attend_fenetre(lambda n: "*" in n, "le titre du document modifié", grande=True)
    ecran.clique(ecran.trouve(lambda: pf.barre(ecran), "Enregistrer", "le bouton Enregistrer"))
    ecran.attend_fenetre(lambda n: "*" not in n and n.endswith("Gravelune"), "le titre du document enregistré",
                         grande=True)
    with open(cav, "rb") as f:
        octets = f.read()
    nom = png.encode("cp1252")
    debut = octets.find(struct.pack("<i", len(nom)) + nom)
    if debut < 0:
        raise pf.Echec("le document enregistré ne nomme pas la carte")
    opacite = octets[debut + 4 + len(nom)]
    if opacite != 13:
        raise pf.Echec(f"opacité enregistrée : {opacite}, 13 attendu")
    pf.journal("document enregistré avec la carte, opacité 13")
    pf.quitte_sans_question(ecran, "après l'enregistrement")


def main():
    if Image is None:
        print("test sauté : il manque Pillow (python3-pil)")
        return pf.SAUTE
    return pf.session("carte-calee-fenetre-", {"Olivier.tro": pf.FIXTURE}, parcours)


if __name__ == "__main__":
    sys.exit(main())
