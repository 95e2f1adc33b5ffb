#!/usr/bin/python3
"""A caver lays a scanned map under the plan, through the real window.

The program runs on its own X server (Xvfb), driven as in
export_partie_fenetre.py:

  1. starts on a survey document (Olivier.tro imported by cavtool, in UTM
     coordinates) and a scanned map beside it: a 2,000 x 1,500 PNG, white,
     a blue grid every 100 pixels (50 m, 3 pixels wide) turned 12 degrees
     about the image's centre, the image's edges drawn green;
  2. "Plan" in the main window's tool bar: the plan view, zoomed out with
     the wheel over its middle until the map's kilometre will show; the
     view's transform read as a person reads it: a double click at two
     places opens the surface point dialog with the ground coordinates
     there (to the decimetre), read by OCR, cancelled with Escape;
  3. "+" under "Cartes" (ImagePlusBtn): the file dialog, the PNG's path
     typed, Return;
  4. in the calibration window, a zoom window drawn just around the image
     (two right clicks), then four grid crossings clicked: each one zoomed
     in on with the wheel (the point under the mouse stays put), its middle
     found on the screen from the blue of its two lines, clicked, the wheel
     turned back; the four are crossings whose image coordinates are within
     0.12 pixel of whole pixels, so that the clicked whole pixels are the
     crossings themselves; "Valide le calage";
  5. in the point table, each row double-clicked and its ground coordinates
     typed in the point dialog (the grid's own axes north and east, its
     centre on the cave's middle), OK;
  6. the map is drawn under the plan: the view's transform is still the one
     read (a third double click), and every grid crossing of the view that
     the survey's drawing leaves clear has its two lines within 2 pixels of
     where the transform puts the crossing's ground point (each line
     measured by the centres of its blue pixels across a short stretch on
     both sides of the crossing);
  7. the opacity bar (OpaciteBar) dragged from its top to its bottom: the
     same pixels are now faded towards white (pixel probe);
  8. the view closed by its close button, "Enregistrer": the saved document
     holds the map's file name followed by its opacity, 13 (position 1 of
     20);
  9. the map's file replaced by an SVG picture on which librsvg panics (a
     text 1e9 pixels high), the document opened again and "Plan": the
     program says that the SVG drawing engine stopped on the file, and the
     plan view opens without the map, closes, and the program quits
     without a question.

Usage: carte_calee_fenetre.py GRAVELUNE CAVTOOL
Exits 77 (skipped; with CI=true, fails) when Xvfb, xdotool, xwininfo, ImageMagick's import,
tesseract with its French data or Pillow (python3-pil) is missing.
"""

import ctypes
import ctypes.util
import math
import os
import re
import struct
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import export_partie_fenetre as ep  # noqa: E402
import parcours_fenetre as pf  # noqa: E402

try:
    from PIL import Image, ImageDraw
except ImportError:
    Image = None

# The scanned map: size, grid step and line width (pixels), turn (degrees)
# about the centre, ground metres a pixel.
LARGEUR, HAUTEUR, PAS, TRAIT = 2000, 1500, 100, 3
ANGLE = 12
METRES = 0.5
CENTRE = (LARGEUR / 2, HAUTEUR / 2)
# The crossings clicked, as (i, j) along the grid's own axes from the
# centre: their image coordinates are within 0.12 pixel of whole pixels.
CROISEMENTS = [(-5, -5), (5, -5), (5, 5), (-5, 5)]
# Wheel notches: the plan zoomed out (1.2 a notch) until an image pixel is
# about a screen pixel; the calibration window zoomed in on a crossing.
CRANS_PLAN = 14
CRANS_CALAGE = 8
# How far a grid line may lie from where the view transform puts it.
TOLERANCE = 2


def dans_l_image(i, j):
    """Crossing (i, j) in image coordinates: pixels from the left edge and
    from the top edge (edges of pixels: pixel x covers [x, x + 1))."""
    a = math.radians(ANGLE)
    u, v = PAS * i, PAS * j
    return (CENTRE[0] + u * math.cos(a) - v * math.sin(a), CENTRE[1] + u * math.sin(a) + v * math.cos(a))


def ecrit_grille(chemin):
    """The scanned map: white, the turned grid in blue, the edges in green."""
    image = Image.new("RGB", (LARGEUR, HAUTEUR), (255, 255, 255))
    dessin = ImageDraw.Draw(image)
    a = math.radians(ANGLE)
    c, s = math.cos(a), math.sin(a)
    loin = 2 * LARGEUR
    # A line of the grid is the band |u - k PAS| <= TRAIT / 2 (or v): a
    # polygon reaching past the image.  Pillow's coordinates are pixel
    # centres, ours pixel edges: half a pixel apart.
    for k in range(-15, 16):
        for le_long in ((c, s), (-s, c)):
            travers = (le_long[1], -le_long[0])
            coins = []
            for d, t in ((-loin, -TRAIT / 2), (loin, -TRAIT / 2), (loin, TRAIT / 2), (-loin, TRAIT / 2)):
                x = CENTRE[0] + (k * PAS + t) * -travers[0] + d * le_long[0]
                y = CENTRE[1] + (k * PAS + t) * -travers[1] + d * le_long[1]
                coins.append((x - 0.5, y - 0.5))
            dessin.polygon(coins, fill=(0, 0, 255))
    dessin.rectangle((0, 0, LARGEUR - 1, HAUTEUR - 1), outline=(0, 200, 0), width=3)
    image.save(chemin)


def bleu(c):
    return c[2] > 150 and c[0] < 110 and c[1] < 110


def vert(c):
    return c[1] > 150 and c[0] < 80 and c[2] < 80


def pale(c):
    """A blue faded over white (what is left of the grid at low opacity)."""
    return c[0] > 200 and c[2] > 200 and c[1] > 200


def blanc(c):
    return min(c) >= 245


def image_ecran(ecran, nom):
    return Image.open(ecran.capture(nom)).convert("RGB")


def boite_verte(image, zone):
    """The screen rectangle of the map's green edges: left, top, right, bottom
    (pixel edges)."""
    p = image.load()
    x0, y0, x1, y1 = zone
    xs = [x for x in range(x0, x1) for y in range(y0, y1, 5) if vert(p[x, y])]
    ys = [y for y in range(y0, y1) for x in range(x0, x1, 5) if vert(p[x, y])]
    if not xs or not ys:
        raise pf.Echec("les bords de l'image ne sont pas à l'écran")
    return min(xs), min(ys), max(xs) + 1, max(ys) + 1


def centre_du_croisement(image, x, y, rayon):
    """The middle of the grid crossing near (x, y): the centroid of the blue
    pixels' centres in a disc, the disc moved onto it until it stays put (a
    disc off the crossing holds more of one line's one side)."""
    p = image.load()
    for _ in range(30):
        sx = sy = n = 0
        for py in range(int(y - rayon), int(y + rayon) + 1):
            for px in range(int(x - rayon), int(x + rayon) + 1):
                if (px + 0.5 - x) ** 2 + (py + 0.5 - y) ** 2 <= rayon * rayon and bleu(p[px, py]):
                    sx += px + 0.5
                    sy += py + 0.5
                    n += 1
        if n == 0:
            raise pf.Echec(f"pas de grille autour de {x:.1f}, {y:.1f}")
        nx, ny = sx / n, sy / n
        if abs(nx - x) < 0.01 and abs(ny - y) < 0.01:
            break
        x, y = nx, ny
    return x, y


def molette(ecran, x, y, bouton, crans):
    """The wheel turned over (x, y): button 4 forward, 5 back."""
    ecran.x("xdotool", "mousemove", str(round(x)), str(round(y)))
    for _ in range(crans):
        ecran.x("xdotool", "click", str(bouton))
        time.sleep(0.15)
    time.sleep(1)


def clique_en(ecran, x, y, double=False):
    ecran.x("xdotool", "mousemove", str(round(x)), str(round(y)), "click", *(["--repeat", "2"] if double else []), "1")


def nombre_lu(champ, chiffres, dossier):
    """A coordinate shown in an edit box (the picture of its inside), read
    by OCR as one line of digits; the whole metres `chiffres` digits long,
    one decimal; None when it does not read so.  Characters selected in the
    box (light on the selection's blue) are turned dark on white first."""
    p = champ.load()
    selection = [(i, j) for j in range(champ.height) for i in range(champ.width) if p[i, j][2] - p[i, j][0] > 60]
    gris = champ.convert("L")
    if selection:
        g = gris.load()
        for i in range(min(i for i, _ in selection), max(i for i, _ in selection) + 1):
            for j in range(min(j for _, j in selection), max(j for _, j in selection) + 1):
                g[i, j] = 255 if p[i, j][2] - p[i, j][0] > 60 else 255 - g[i, j]
    cadre = Image.new("L", (3 * champ.width + 40, 3 * champ.height + 40), 255)
    cadre.paste(gris.resize((3 * champ.width, 3 * champ.height), Image.BICUBIC), (20, 20))
    image = os.path.join(dossier, "champ.png")
    cadre.save(image)
    texte = subprocess.run(["tesseract", image, "-", "--psm", "7", "-c", "tessedit_char_whitelist=0123456789."],
                           env=dict(os.environ, OMP_THREAD_LIMIT="1"), capture_output=True, text=True,
                           timeout=pf.OUTIL).stdout.strip()
    m = re.fullmatch(r"(\d{%d})\.(\d)" % chiffres, texte)
    return int(m.group(1)) + int(m.group(2)) / 10 if m else None


def champs(image):
    """The insides of a dialog's edit boxes, top to bottom, as (left, top,
    right, bottom): white runs down a column near the boxes' right end
    (where left-aligned text does not reach), each widened leftwards along
    its top row (above the text) to the box's frame."""
    p = image.load()
    x = image.width - 20
    boites, debut = [], None
    for y in range(image.height + 1):
        blanc_ici = y < image.height and blanc(p[x, y])
        if blanc_ici and debut is None:
            debut = y
        elif not blanc_ici and debut is not None:
            if 12 <= y - debut <= 40:
                gauche = x
                while gauche > 0 and blanc(p[gauche - 1, debut]):
                    gauche -= 1
                boites.append((gauche, debut, x, y))
            debut = None
    return boites


def coordonnees_lues(ecran, x, y, chiffres):
    """The ground point the plan view gives the screen pixel (x, y): a double
    click there opens the surface point dialog with its name, X and Y (to
    the decimetre) in its first three edit boxes, read by OCR; the dialog is
    then cancelled with Escape.  `chiffres`: the digits of the whole metres
    of X and of Y."""
    avant = {f[0] for f in ecran.fenetres()}
    clique_en(ecran, x, y, double=True)
    limite = time.monotonic() + pf.ATTENTE
    while True:
        nouvelles = [f for f in ecran.fenetres() if f[0] not in avant]
        if nouvelles:
            dialogue = nouvelles[0]
            break
        if time.monotonic() > limite:
            raise pf.Echec(f"pas de dialogue après un double clic en {x}, {y}")
        time.sleep(0.2)
    limite = time.monotonic() + pf.ATTENTE
    while True:
        _, _, dx, dy, dw, dh = dialogue
        chemin = os.path.join(ecran.dossier, "dialogue.png")
        ecran.x("import", "-window", "root", "-crop", f"{dw}x{dh}+{dx}+{dy}", "+repage", chemin)
        image = Image.open(chemin).convert("RGB")
        boites = champs(image)
        lus = [nombre_lu(image.crop(b), n, ecran.dossier) for b, n in zip(boites[1:3], chiffres)]
        if len(lus) == 2 and None not in lus:
            break
        if time.monotonic() > limite:
            raise pf.Echec(f"coordonnées illisibles dans le dialogue : boîtes {boites}, lu {lus}")
        time.sleep(0.5)
    ecran.touches(dialogue, "Escape")
    ecran.attend_disparition(dialogue, "le dialogue du point de surface")
    return lus[0], lus[1]


def transformation(ecran, a, b, chiffres):
    """The view's transform from the ground points read at the screen pixels
    a and b (the view counts a pixel's ground point at its left and top
    edges): ground -> screen (pixel edges), and the scale in pixels a metre.
    The two axes' scales agree (north up, one scale)."""
    ga, gb = coordonnees_lues(ecran, *a, chiffres), coordonnees_lues(ecran, *b, chiffres)
    ex = (b[0] - a[0]) / (gb[0] - ga[0])
    ey = (b[1] - a[1]) / (ga[1] - gb[1])
    pf.journal(f"coordonnées lues : {a} -> {ga}, {b} -> {gb} ; {ex:.4f} et {ey:.4f} pixels par mètre")
    if abs(ex - ey) > 0.005 * abs(ex):
        raise pf.Echec(f"les deux échelles lues diffèrent : {ex} et {ey} pixels par mètre")
    e = (ex + ey) / 2
    return (lambda g: (a[0] + (g[0] - ga[0]) * e, a[1] - (g[1] - ga[1]) * e)), e


def ligne_selectionnee(image, table):
    """The vertical span of the table's highlighted row (the last one, selected
    when the table opens), from its colour."""
    p = image.load()
    x = table[2] + 60
    ys = [y for y in range(table[3], table[3] + table[5])
          if p[x, y][2] > 150 and p[x, y][0] < 120 and p[x, y][1] < 160]
    if not ys:
        raise pf.Echec("pas de ligne sélectionnée dans la table des points")
    return min(ys), max(ys) + 1


def ecart_de_ligne(avant, apres, centre, le_long, demi_long, demi_large):
    """How far the blue line running along `le_long` (a unit screen
    direction) near `centre` lies from `centre`, across it: the mean of its
    blue pixels' centres within demi_long along and demi_large across;
    None when the survey's drawing (not white before the map) covers the
    stretch, or no blue is there (then float('nan'))."""
    travers = (-le_long[1], le_long[0])
    r = int(demi_long + demi_large) + 1
    somme = n = 0
    pa, pb = avant.load(), apres.load()
    for y in range(int(centre[1]) - r, int(centre[1]) + r + 1):
        for x in range(int(centre[0]) - r, int(centre[0]) + r + 1):
            dx, dy = x + 0.5 - centre[0], y + 0.5 - centre[1]
            along, across = dx * le_long[0] + dy * le_long[1], dx * travers[0] + dy * travers[1]
            if abs(along) > demi_long or abs(across) > demi_large:
                continue
            if not (0 <= x < avant.width and 0 <= y < avant.height) or not blanc(pa[x, y]):
                return None
            if bleu(pb[x, y]):
                somme += across
                n += 1
    return somme / n if n else float("nan")


def sonde_la_grille(avant, apres, zone, vers_ecran, sol_du_croisement, e):
    """Every crossing of the view clear of the survey's drawing: both lines
    within TOLERANCE pixels of where the transform puts the crossing."""
    x0, y0, x1, y1 = zone
    demi_trait = TRAIT / 2 * METRES * e
    ecarts = []
    for i in range(-12, 13):
        for j in range(-9, 10):
            cx, cy = dans_l_image(i, j)
            if not (20 < cx < LARGEUR - 20 and 20 < cy < HAUTEUR - 20):
                continue
            sx, sy = vers_ecran(sol_du_croisement(i, j))
            marge = demi_trait + 15
            if not (x0 + marge < sx < x1 - marge and y0 + marge < sy < y1 - marge):
                continue
            # The grid's own axes are east and north on the ground: on the
            # screen the lines are vertical and horizontal.
            mesures = []
            for le_long in ((1, 0), (0, 1)):
                for cote in (-1, 1):
                    d = cote * (demi_trait + 6)
                    mesures.append(ecart_de_ligne(avant, apres, (sx + d * le_long[0], sy + d * le_long[1]), le_long,
                                                  3, demi_trait + 4))
            if any(m is None for m in mesures):
                continue
            if any(math.isnan(m) for m in mesures):
                raise pf.Echec(f"pas de ligne de la grille au croisement {i}, {j} (écran {sx:.1f}, {sy:.1f})")
            ecarts.append(((i, j), (sx, sy), max(abs(m) for m in mesures)))
    if len(ecarts) < 10:
        raise pf.Echec(f"seulement {len(ecarts)} croisements de la grille sondés dans la vue")
    loin = [c for c in ecarts if c[2] > TOLERANCE]
    pire = max(c[2] for c in ecarts)
    pf.journal(f"{len(ecarts)} croisements sondés, la ligne la plus loin à {pire:.2f} pixel de sa place")
    if loin:
        raise pf.Echec(f"{len(loin)} croisements loin de leur place au sol : {loin[:5]}")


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


def image_entiere(image, zone):
    """The whole image is in view: its green edges make a box of its shape."""
    try:
        g, h, d, b = boite_verte(image, zone)
    except pf.Echec:
        return False
    return abs((d - g) * HAUTEUR - (b - h) * LARGEUR) < 0.02 * (d - g) * HAUTEUR


def zoome_sur(image, point):
    """The view zoomed in on the point: the grid's lines there are several
    pixels wide (a third of a disc of 40 pixels is blue, a twentieth
    unzoomed)."""
    p = image.load()
    x, y = round(point[0]), round(point[1])
    disque = [(i, j) for j in range(y - 40, y + 41) for i in range(x - 40, x + 41) if (i - x) ** 2 + (j - y) ** 2 <= 1600]
    return sum(1 for i, j in disque if bleu(p[i, j])) > 0.15 * len(disque)


def fenetre_de_zoom(ecran, coin1, coin2):
    """The zoom window of a graphic window: a right click at one corner, a
    right click at the other; the view becomes that rectangle."""
    for x, y in (coin1, coin2):
        ecran.x("xdotool", "mousemove", str(round(x)), str(round(y)))
        time.sleep(0.6)
        ecran.x("xdotool", "click", "3")
    time.sleep(1)


def cale_les_croisements(ecran, calage):
    """Step 4: each crossing zoomed in on, its middle clicked, the wheel
    turned back; then "Valide le calage"."""
    zone = (calage[2] + 150, calage[3], calage[2] + calage[4], calage[3] + calage[5])
    # The wheel zooms from the newest view of the window's zoom history,
    # which the fitted first view is not: a zoom window just around the
    # image puts the shown view there, and from then on a notch keeps the
    # point under the mouse.
    image = ecran.image_stable("calage", zone, lambda i: image_entiere(i, zone))
    boite = boite_verte(image, zone)
    fenetre_de_zoom(ecran, (boite[0] - 10, boite[1] - 10), (boite[2] + 10, boite[3] + 10))
    for n, (i, j) in enumerate(CROISEMENTS):
        # Once the window has answered the zoom window, or the wheel turned
        # back: the whole image in view again.
        image = ecran.image_stable(f"calage-{n}", zone,
                                   lambda i: ecran.differente(image, zone)(i) and image_entiere(i, zone))
        boite = boite_verte(image, zone)
        kx, ky = (boite[2] - boite[0]) / LARGEUR, (boite[3] - boite[1]) / HAUTEUR
        x, y = dans_l_image(i, j)
        approche = (boite[0] + x * kx, boite[1] + y * ky)
        molette(ecran, *approche, 4, CRANS_CALAGE)
        image = ecran.image_stable(f"calage-{n}-zoom", zone, lambda i: zoome_sur(i, approche))
        # The crossing stayed under the mouse, a cell now a few hundred
        # pixels wide: a disc of a quarter of it holds this crossing only.
        zoom = kx / 0.8 ** CRANS_CALAGE
        x, y = centre_du_croisement(image, approche[0], approche[1], PAS * zoom / 4)
        pf.journal(f"croisement {i}, {j} : approché en {approche[0]:.1f}, {approche[1]:.1f}, "
                   f"cliqué en {x:.2f}, {y:.2f}")
        # The view gives a pixel the ground point of its left and top edges:
        # the pixel whose corner is nearest.
        clique_en(ecran, x, y)
        time.sleep(0.3)
        # Back out a little further than in (a notch in is 0.8, out 1.2):
        # the whole image in view again.
        molette(ecran, round(x), round(y), 5, CRANS_CALAGE + 2)
    ecran.clique(ecran.trouve(lambda: ecran.lit(calage[2], calage[3] + 300, 200, 400), "Valide",
                              "le bouton Valide le calage"))


def parcours(ecran, gravelune, cavtool):
    # 1. The document and the map beside it; the ground of the map's centre
    # is the middle of the cave's stations, to the metre.
    cav, stations, _avant, _titre = ep.ouvre_olivier(ecran, gravelune, cavtool)
    png = os.path.join(os.path.dirname(cav), "grille.png")
    ecrit_grille(png)
    xs = [p[0] for p in stations.values()]
    ys = [p[1] for p in stations.values()]
    x0, y0 = round((min(xs) + max(xs)) / 2), round((min(ys) + max(ys)) / 2)

    def sol_du_croisement(i, j):
        """The ground point of crossing (i, j): the grid's i east, its j (down
        the image) south."""
        return x0 + METRES * PAS * i, y0 - METRES * PAS * j

    # 2. The plan view, zoomed out over its middle; its transform read.
    ecran.clique(ecran.trouve(lambda: pf.barre(ecran), "Plan", "le bouton Plan"))
    vue = ecran.attend_fenetre(lambda n: n.startswith("Plan du réseau"), "la vue en plan", grande=True)
    # Inside the drawing box: right of the panels, below the tool bar,
    # clear of the window's bottom.
    dessin = (vue[2] + 200, vue[3] + 120, vue[2] + vue[4] - 60, vue[3] + vue[5] - 150)
    milieu = ((dessin[0] + dessin[2]) // 2, (dessin[1] + dessin[3]) // 2)
    molette(ecran, *milieu, 5, CRANS_PLAN)
    chiffres = (len(str(abs(x0))), len(str(abs(y0))))
    vers_ecran, e = transformation(ecran, (dessin[0] + 40, dessin[1] + 40), (dessin[2] - 40, dessin[3] - 40), chiffres)
    if not 0.5 < METRES * e < 3:
        raise pf.Echec(f"après {CRANS_PLAN} crans de molette, un pixel de la carte ferait {METRES * e:.2f} pixel")
    # The plan without the map, drawn again where the dialog was.
    ecran.au_repos("avant la carte")
    avant = ecran.image_stable("plan", dessin)

    # 3. "+": the second of the four buttons under the label "Cartes",
    # 51 pixels below it.
    cartes = ecran.trouve(lambda: ecran.lit(vue[2], vue[3] + 200, 200, 500, psm=6), "Cartes", "le panneau Cartes")
    clique_en(ecran, cartes[1] - 6, cartes[2] + 51)
    fichier = ecran.attend_fenetre(lambda n: n.startswith("Ouvrir"), "la boîte Ouvrir")
    ecran.tape(fichier, png)
    ecran.touches(fichier, "Return")

    # 4. The calibration window: four crossings, then "Valide le calage".
    calage = ecran.attend_fenetre(lambda n: n.startswith("Calage d'une image"), "la fenêtre de calage", grande=True)
    time.sleep(1)
    cale_les_croisements(ecran, calage)

    # 5. The point table: each row's dialog, X and Y typed.
    table = ecran.attend_fenetre(lambda n: n.startswith("Saisie des points"), "la table des points")
    _, (haut, bas) = ecran.releve("table", lambda image: ligne_selectionnee(image, table),
                                  (table[2], table[3], table[2] + table[4], table[3] + table[5]))
    pas_ligne = bas - haut
    for k, (i, j) in enumerate(CROISEMENTS):
        x, y = sol_du_croisement(i, j)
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

    # 6. The map under the plan, drawn whole: blue pixels of the grid in the
    # view, each crossing where the view puts its ground point.
    def points_bleus(image):
        p = image.load()
        return [(x, y) for y in range(dessin[1], dessin[3], 3) for x in range(dessin[0], dessin[2], 3)
                if bleu(p[x, y])] or None
    try:
        apres, vus = ecran.releve("carte", points_bleus, dessin)
    except pf.Echec:
        raise pf.Echec("la carte n'est pas dessinée dans la vue")
    pf.journal(f"carte dessinée : {len(vus)} points bleus relevés")
    temoin = (dessin[0] + 60, dessin[3] - 60)
    lu = coordonnees_lues(ecran, *temoin, chiffres)
    attendu = vers_ecran(lu)
    if abs(attendu[0] - temoin[0]) > 0.2 * e + 0.5 or abs(attendu[1] - temoin[1]) > 0.2 * e + 0.5:
        raise pf.Echec(f"la vue a changé avec la carte : {lu} lu en {temoin}, attendu en {attendu}")
    sonde_la_grille(avant, apres, dessin, vers_ecran, sol_du_croisement, e)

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
        p = image_ecran(ecran, "fondue").load()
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

    # 9. The map's file become a picture librsvg panics on: the document
    # opened again, "Plan": the message names the file and the drawing
    # engine's stop, the plan view opens without the map and answers.
    with open(png, "w", encoding="utf-8") as f:
        f.write('<svg xmlns="http://www.w3.org/2000/svg" width="400" height="300"><text x="0" y="200" '
                'font-size="1e9">W</text></svg>\n')
    pf.ouvre_fichier(ecran, cav)
    ecran.clique(ecran.trouve(lambda: pf.barre(ecran), "Plan", "le bouton Plan"))
    message = ecran.attend_fenetre(lambda n: n.startswith("Erreur"), "le message de la carte perdue")
    texte = ecran.texte_attendu(message, lambda t: "arrete sur ce fichier" in " ".join(pf.sans_accents(t).split()))
    lu = " ".join(pf.sans_accents(texte).split())
    if "grille.png" not in lu or "moteur de dessin svg" not in lu:
        raise pf.Echec(f"le message ne dit pas pourquoi la carte manque ; lu : {texte}")
    pf.journal(f"carte devenue hostile : « {' '.join(texte.split())} »")
    ecran.touches(message, "Return")
    ecran.attend_disparition(message, "le message de la carte perdue")
    vue = ecran.attend_fenetre(lambda n: n.startswith("Plan du réseau"), "la vue en plan sans sa carte", grande=True)
    ferme(ecran, vue)
    ecran.attend_disparition(vue, "la vue en plan sans sa carte")
    pf.quitte_sans_question(ecran, "après la carte perdue")


def main():
    if (code := pf.exige(modules=("PIL",))) is not None:
        return code
    return pf.session("carte-calee-fenetre-", {"Olivier.tro": pf.FIXTURE}, parcours)


if __name__ == "__main__":
    sys.exit(main())
