#!/usr/bin/python3
"""A caver builds the plan's layout in the layout editor and prints the page,
through the real window.

The program runs on its own X server (Xvfb), driven as in
impression_plan_fenetre.py (controls found on screenshots by OCR, keys):

  1. starts on a survey document (Olivier.tro imported by cavtool);
  2. "Plan" in the main window's tool bar: the plan view;
  3. "Impression" (MenPageBtn): page mode; the page printed once as it is,
     to the built-in PDF printer (the reference print, without items);
  4. "Editer" (EditMepBtn): the layout editor "Edition d'une Mise en Page";
  5. "Cartouche" (CartoucheBtn): the title-block editor, widened until its
     whole tool bar shows; a right click in the text, "Développement : ..."
     chosen in the menu of survey values; a line opened above it, where the
     font size box is clicked and Tab reaches "G" (bold), Space, then again
     the centring button, Space; "Grotte" typed; its OK button clicked at
     its caption; the block put down by a click on the plan's drawing;
  6. "Echelle" (EchelleBtn): the bar-length dialog's first length (a tenth
     of the scale in metres: 100 mm of paper), Return; the bar put down;
     "Flèche" (FlecheBtn): the north arrow (its year, when asked, kept with
     Return) put down;
  7. "Motifs" (ListeMotifsBtn): the legend dialog, three patterns of its
     list ticked with clicks, OK; the legend put down; the editor's picture
     taken;
  8. "Masques" (MasquesBtn), "+" (MasquePlusBtn): a mask, dragged with Ctrl
     onto the drawing; "Fin" (FinMasquesBtn); the editor's picture taken;
  9. OK of the layout editor, clicked at its caption;
 10. "Imprimer" (PrnBtn) to the built-in PDF printer: the page dialog,
     Return; the PDF file's name typed, Return;
 11. "Enr." (SauveMepBtn): the layout named, kept in the document; Quitter,
     the document saved;
 12. the printed page against the saved layout (cavtool mise-en-page gives
     the items' stored origins, cavtool imprime the page's height in dots;
     the renderer puts an item's origin at X/1000, H - Y/1000), on the page
     rendered by pdftoppm at the printer's 1200 dpi:
       - "Grotte", the survey value, the legend's title and names, the
         header and the footer are on the page (pdftotext, or
         tesseract on the page rendered at 300 dpi when the page holds its
         text as pixels, the legend's corner (and the title block's when
         missed) again at 2400 dpi, the legend's names being about half a
         millimetre high; the test says which);
       - the title block's white ground erases the drawing from its
         lower left corner on: the drawing's pixels it removed reach its
         computed left edge and foot, +-2 px;
       - "Grotte" is bold (its strokes thicker than the survey value's) and
         centred over the block (its ink's middle at the block's middle);
       - the scale bar is 100 mm +- 0.5 mm long and starts at its origin;
       - the north arrow (put on the sheet as the editor shows it) prints
         on the page, its foot at its origin +- 0.5 mm;
       - the mask's rectangle is white where the reference print has dark
         pixels;
 13. the editor's pictures against the saved layout: the view it opened
     on is the page's preview (page size from cavtool) fitted whole and
     centred in its paint box (found inside the grey frame around it),
     which puts a stored origin at a screen pixel; there, within 2 pixels,
     the title block's text has its lower left corner, the scale bar its
     lower left corner (and its end 100 mm of preview further), the north
     arrow its foot, the legend its frame's left side.  The mask panel
     narrows the paint box for a while, so the view's scale changes: on
     the last picture the view is fitted again on those items as drawn
     (one scale, two offsets, each within a pixel and a half), and the
     mask's stored rectangle is clear of the drawing there, the drawing
     reaching up to it.

Usage: edition_mise_en_page_fenetre.py GRAVELUNE CAVTOOL
Exits 77 (skipped; with CI=true, fails) when Xvfb, xdotool, xwininfo, ImageMagick's import,
tesseract with its French data, pdfinfo, pdftotext or pdftoppm is missing.
"""

import os
import re
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import export_partie_fenetre as ep  # noqa: E402
import impression_plan_fenetre as ip  # noqa: E402
import parcours_fenetre as pf  # noqa: E402

TITRE = "Grotte"
VALEUR = "Développement"
LEGENDE = "Symboles"
# Three patterns of the document's library, ticked in the legend dialog.
MOTIFS = ("Eau", "Paroi", "Sable")
# The printer's resolution (the built-in PDF printer's).
DPI = 1200
# The editor opens on a preview of the page at the printer's resolution.
OUVERTURE = 4 * pf.ATTENTE


def outils_editeur(ecran, editeur):
    """The words of the editor's left column (zoom and item tools)."""
    return ecran.lit(editeur[2], editeur[3], 260, editeur[5])


def zone_du_dessin(editeur):
    """The editor's drawing, clear of its tool column, fields and buttons:
    (x0, y0, x1, y1) on the screen."""
    return editeur[2] + 140, editeur[3] + 60, editeur[2] + editeur[4] - 20, editeur[3] + editeur[5] - 90


def bas_de_fenetre(fenetre):
    """A window's bottom band (its OK and Cancel buttons)."""
    return fenetre[2], fenetre[3] + fenetre[5] - 90, fenetre[4], 90


def bouton(ecran, zone, legende, quoi):
    """A push button, found by its caption read in black and white (its
    light frame dropped): the caption's centre is the button's.  A narrow
    strip is read as a block of lines (a lone sign is missed otherwise)."""
    psm = 6 if zone[2] < 100 else 11
    return ecran.trouve(lambda: ecran.lit(*zone, psm=psm, loupe=4 if psm == 6 else 3, seuil=50), legende, quoi)


def pose(ecran, point):
    """The new item follows the mouse until the click that puts it down."""
    x, y = point
    ecran.x("xdotool", "mousemove", str(x - 20), str(y - 20))
    time.sleep(0.3)
    ecran.x("xdotool", "mousemove", str(x), str(y), "click", "1")
    time.sleep(1)


def feuille_a_l_ecran(image, editeur):
    """The sheet in the editor's picture (left, top, right, bottom): within
    the paint box, the first and last pixels that are not the grey around the
    sheet along the box's middle row and column (the sheet's white is broken
    by its frame, grid and drawing, which the editor shows at every zoom)."""
    p = image.load()
    bx, by, w, h = boite_de_dessin(image, editeur)
    gris = (128, 128, 128)
    ligne = [x for x in range(bx, bx + w) if p[x, by + h // 2] != gris]
    colonne = [y for y in range(by, by + h) if p[bx + w // 2, y] != gris]
    if len(ligne) < 100 or len(colonne) < 100:
        raise pf.Echec("la feuille n'est pas dans l'éditeur")
    feuille = (ligne[0], colonne[0], ligne[-1], colonne[-1])
    pf.journal(f"feuille à l'écran : {feuille}")
    return feuille


def image_ecran(ecran, nom):
    """A screenshot as a PIL image."""
    from PIL import Image
    return Image.open(ecran.capture(nom)).convert("RGB")


def points_du_dessin(image, zone):
    """The screen pixels of the plan's drawing (coloured or dark, not the
    grey of the page) in a zone (x, y, w, h), sorted left to right."""
    x0, y0, w, h = zone
    points = []
    px = image.load()
    for y in range(y0, y0 + h, 2):
        for x in range(x0, x0 + w, 2):
            r, g, b = px[x, y]
            if max(r, g, b) - min(r, g, b) > 80 or max(r, g, b) < 90:
                points.append((x, y))
    return sorted(points)


def ferme(ecran, fenetre):
    """A window closed as by its title bar's close button (no window manager
    runs on the X server): the WM_DELETE_WINDOW message the manager sends,
    through libX11."""
    import ctypes
    import ctypes.util

    x11 = ctypes.CDLL(ctypes.util.find_library("X11"))
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]

    class ClientMessage(ctypes.Structure):
        _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                    ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                    ("format", ctypes.c_int), ("data", ctypes.c_long * 5), ("pad", ctypes.c_long * 12)]

    affichage = x11.XOpenDisplay(ecran.env["DISPLAY"].encode())
    if not affichage:
        raise pf.Echec("pas de connexion au serveur X pour fermer une fenêtre")
    try:
        message = ClientMessage()
        message.type = 33  # ClientMessage
        message.window = int(fenetre[0], 16)
        message.message_type = x11.XInternAtom(affichage, b"WM_PROTOCOLS", 0)
        message.format = 32
        message.data[0] = x11.XInternAtom(affichage, b"WM_DELETE_WINDOW", 0)
        x11.XSendEvent(affichage, message.window, 0, 0, ctypes.byref(message))
        x11.XFlush(affichage)
    finally:
        x11.XCloseDisplay(affichage)


def change(avant, apres, zone):
    """The bounding box (x0, y0, x1, y1) of the pixels of a zone that differ
    between two screenshots; None when none does."""
    from PIL import ImageChops
    x, y, w, h = zone
    boite = ImageChops.difference(avant.crop((x, y, x + w, y + h)), apres.crop((x, y, x + w, y + h))).getbbox()
    return None if boite is None else (x + boite[0], y + boite[1], x + boite[2], y + boite[3])


def boite_de_dessin(image, fenetre):
    """A graphic window's paint box on the screen (left, top, width, height):
    inside the grey frame drawn around it (a line of one pixel, then two
    pixels of margin).  The frame is found from outside in, as the first
    grey pixel that continues a straight line."""
    p = image.load()
    x0, y0, w, h = fenetre[2:6]

    def gris(x, y):
        c = p[x, y]
        return 150 <= c[0] <= 230 and c[0] == c[1] == c[2]

    def verticale(x, y):
        return all(gris(x, y + k) for k in range(-20, 21))

    def horizontale(x, y):
        return all(gris(x + k, y) for k in range(-20, 21))

    mx, my = x0 + w // 2, y0 + h // 2
    try:
        gauche = next(x for x in range(x0 + 1, mx) if verticale(x, my))
        droite = next(x for x in range(x0 + w - 2, mx, -1) if verticale(x, my))
        # The top and foot along a column just inside the frame's left side,
        # clear of the window's fields and buttons above and below it.
        colonne = gauche + 25
        haut = next(y for y in range(y0 + 21, my) if horizontale(colonne, y))
        bas = next(y for y in range(y0 + h - 22, my, -1) if horizontale(colonne, y))
    except StopIteration:
        raise pf.Echec("pas de cadre autour de la boîte de dessin de l'éditeur")
    return gauche + 3, haut + 3, droite - gauche - 5, bas - haut - 5


def vue_generale(boite, largeur, hauteur):
    """Layout units (thousandths of a preview pixel, Y upward from the
    preview's foot) -> screen in the view the editor opens on: the preview
    (largeur x hauteur pixels) fitted whole in its paint box, centred, 20
    pixels from the box on its tighter side; and that scale, in screen
    pixels a preview pixel."""
    bx, by, W, H = boite
    marge = 20
    e = min(max(W - 2 * marge, W / 2) / largeur, max(H - 2 * marge, H / 2) / hauteur)
    x_deb = largeur / 2 - W / (2 * e)
    y_deb = hauteur / 2 + H / (2 * e)
    return lambda x, y: (bx + (x / 1000 - x_deb) * e, by + (y_deb - y / 1000) * e), e


def encre_autour(image, zone):
    """The black pixels of a screen zone (x0, y0, x1, y1), as (x, y)."""
    p = image.load()
    x0, y0, x1, y1 = (round(v) for v in zone)
    return [(x, y) for y in range(y0, y1) for x in range(x0, x1) if max(p[x, y]) < 90]


def gauche(points):
    return min(x for x, _ in points)


def droite(points):
    return max(x for x, _ in points)


def pied(points):
    return max(y for _, y in points)


def milieu_du_pied(points):
    """The middle of the lowest row of the points."""
    bas = pied(points)
    xs = [x for x, y in points if y == bas]
    return (min(xs) + max(xs)) / 2


def releve_les_elements(image, vers_ecran, e, lus, longueur_barre):
    """Where the editor's picture draws each item, looked for around where
    vers_ecran puts its stored origin: (item, what, screen coordinate found
    or None, X or Y of the layout it stands for, 0 for X or 1 for Y).  The
    title block's text has its lower left corner on the origin; the scale
    bar its lower left corner, and its end the bar's length further; the
    north arrow is a stroke up from its foot; the legend is drawn down from
    the top of a frame whose lower left corner is the origin."""
    releves = []

    def releve(quoi, zone, mesures):
        points = encre_autour(image, zone)
        for mot, valeur, sol, axe in mesures:
            releves.append((quoi, mot, valeur(points) if points else None, sol, axe))

    X, Y = lus["cartouche"][0]
    x, y = vers_ecran(X, Y)
    releve("cartouche", (x - 15, y - 60, x + 250, y + 15),
           [("bord gauche", gauche, X, 0), ("pied", lambda p: pied(p) + 1, Y, 1)])
    X, Y, _metres = lus["barre"][0]
    x, y = vers_ecran(X, Y)
    releve("barre", (x - 15, y - 40, x + longueur_barre * e + 15, y + 15),
           [("début", gauche, X, 0), ("fin", lambda p: droite(p) + 1, X + 1000 * longueur_barre, 0),
            ("pied", pied, Y, 1)])
    X, Y = lus["fleche"][0][:2]
    x, y = vers_ecran(X, Y)
    releve("flèche", (x - 10, y - 60, x + 10, y + 10), [("axe au pied", milieu_du_pied, X, 0), ("pied", pied, Y, 1)])
    X, Y = lus["legende"][0]
    x, y = vers_ecran(X, Y)
    zone = (x - 10, y - 120, x + 150, y + 10)
    releve("légende", zone, [("bord gauche", gauche, X, 0)])
    points = encre_autour(image, zone)
    if not points or not y - 20 <= pied(points) <= y + 1:
        raise pf.Echec(f"le bas de la légende en {points and pied(points)}, pas dans son cadre au-dessus de {y:.1f}")
    return releves


def verifie_ecran(image, boite, lus, largeur, hauteur, longueur_barre):
    """The picture of the editor in the view it opened on, against the saved
    layout: each item drawn from the screen position of its stored origin,
    within 2 pixels."""
    vers_ecran, e = vue_generale(boite, largeur, hauteur)
    pf.journal(f"éditeur : boîte de dessin {boite}, page {largeur} x {hauteur} points, {e:.6f} pixel par point")
    releves = releve_les_elements(image, vers_ecran, e, lus, longueur_barre)
    ecarts = []
    for quoi, mot, trouve, sol, axe in releves:
        attendu = vers_ecran(sol, 0)[0] if axe == 0 else vers_ecran(0, sol)[1]
        ecarts.append((f"{quoi} {mot}", trouve, round(attendu, 1)))
        if trouve is None or abs(trouve - attendu) > 2:
            raise pf.Echec(f"{quoi} ({mot}) à l'écran en {trouve} au lieu de {attendu:.1f} ; relevés : {ecarts}")
    pf.journal(f"éléments dans l'éditeur à leur place (trouvé, attendu) : {ecarts}")


def verifie_masque(image, boite, lus, largeur, hauteur, longueur_barre):
    """The editor's last picture, after the mask mode: the mode's panels
    came and went, the paint box kept its size and the view its scale.
    The view's transform is fitted on the other items as drawn (one scale,
    two offsets; each of their stored origins within a pixel and a half of
    it, the scale within half a per cent of the view the editor opened on),
    then the mask's stored rectangle is white on the screen, with the
    drawing just outside it."""
    approche, e = vue_generale(boite, largeur, hauteur)
    releves = releve_les_elements(image, approche, e, lus, longueur_barre)
    if any(r[2] is None for r in releves):
        raise pf.Echec(f"des éléments manquent dans l'éditeur après les masques : {releves}")
    # Least squares of x = ox + k X, y = oy - k Y (layout units / 1000).
    lignes = [((sol / 1000, 1, 0) if axe == 0 else (-sol / 1000, 0, 1), trouve)
              for _q, _m, trouve, sol, axe in releves]
    a = [[sum(l[i] * l[j] for l, _ in lignes) for j in range(3)] for i in range(3)]
    b = [sum(l[i] * v for l, v in lignes) for i in range(3)]
    for i in range(3):
        for j in range(i + 1, 3):
            f = a[j][i] / a[i][i]
            a[j] = [u - f * w for u, w in zip(a[j], a[i])]
            b[j] -= f * b[i]
    k = [0.0] * 3
    for i in (2, 1, 0):
        k[i] = (b[i] - sum(a[i][j] * k[j] for j in range(i + 1, 3))) / a[i][i]
    echelle, ox, oy = k
    residus = [(q, m, round(v - sum(c * w for c, w in zip(l, k)), 2)) for (l, v), (q, m, *_r) in zip(lignes, releves)]
    pf.journal(f"après les masques : {echelle:.6f} pixel par point, résidus {residus}")
    if any(abs(r[2]) > 1.5 for r in residus):
        raise pf.Echec(f"les éléments ne sont pas d'une même vue après les masques : {residus}")
    if abs(echelle - e) > 0.005 * e:
        raise pf.Echec(f"la vue a changé d'échelle avec les masques : {echelle:.6f} au lieu de {e:.6f}")
    mx, my, ml, mh = lus["masque"][0]
    x1, x2 = sorted((ox + echelle * mx / 1000, ox + echelle * (mx + ml) / 1000))
    y1, y2 = sorted((oy - echelle * my / 1000, oy - echelle * (my + mh) / 1000))
    # The drawing's pixels: coloured or dark (not the grey ring the editor
    # leaves where the mouse last was).
    p = image.load()
    dessin = [(x, y) for y in range(round(y1) - 8, round(y2) + 8) for x in range(round(x1) - 8, round(x2) + 8)
              if max(p[x, y]) - min(p[x, y]) > 80 or max(p[x, y]) < 90]
    dedans = [(x, y) for x, y in dessin if x1 + 2 <= x <= x2 - 2 and y1 + 2 <= y <= y2 - 2]
    autour = [(x, y) for x, y in dessin if not (x1 - 3 <= x <= x2 + 3 and y1 - 3 <= y <= y2 + 3)]
    pf.journal(f"masque à l'écran {x1:.1f}, {y1:.1f} - {x2:.1f}, {y2:.1f} : {len(dedans)} points du dessin "
               f"dedans, {len(autour)} autour")
    if dedans:
        raise pf.Echec(f"le masque laisse {len(dedans)} points du dessin à l'écran, dont {dedans[:5]}")
    if not autour:
        raise pf.Echec("le masque n'est pas sur le dessin à l'écran")


def glisse_avec_ctrl(ecran, depart, arrivee):
    """Ctrl held, the item pressed at depart and dragged to arrivee in steps, released."""
    ecran.x("xdotool", "mousemove", str(depart[0]), str(depart[1]))
    ecran.x("xdotool", "keydown", "ctrl")
    time.sleep(0.3)
    ecran.x("xdotool", "mousedown", "1")
    for i in range(1, 11):
        x = depart[0] + (arrivee[0] - depart[0]) * i // 10
        y = depart[1] + (arrivee[1] - depart[1]) * i // 10
        ecran.x("xdotool", "mousemove", str(x), str(y))
        time.sleep(0.1)
    ecran.x("xdotool", "mouseup", "1")
    ecran.x("xdotool", "keyup", "ctrl")
    time.sleep(1)


def tape_cartouche(ecran, editeur):
    """The title block: the survey value from the menu, "Grotte" above it
    in bold, centred; OK."""
    ecran.clique(ip.contenant(ecran, lambda: outils_editeur(ecran, editeur), "artouche", "le bouton Cartouche"))
    cartouche = ecran.attend_fenetre(lambda n: n.startswith("Edition d'un cartouche"), "l'éditeur de cartouche")
    # Widened as a person would, until the bold and alignment buttons show.
    ecran.x("xdotool", "windowmove", cartouche[0], "40", str(cartouche[3]))
    ecran.x("xdotool", "windowsize", cartouche[0], "1150", str(cartouche[5]))
    cartouche = ecran.deplacee(cartouche, "l'éditeur de cartouche")
    barre = (cartouche[2], cartouche[3], cartouche[4], 34)
    # The survey value at the caret, from the text's context menu.
    ecran.clique(("texte", cartouche[2] + cartouche[4] // 2, cartouche[3] + cartouche[5] // 2))
    ecran.x("xdotool", "click", "3")
    menu = ecran.attend_fenetre(lambda n: n == "Gravelune", "le menu des valeurs")
    ecran.clique(ip.contenant(ecran, lambda: ecran.lit(*menu[2:6]), "veloppement", "la valeur Développement"))
    ecran.attend_disparition(menu, "le menu des valeurs")
    # A line opened above it.
    ecran.touches(cartouche, "ctrl+Home", "Return", "Up")
    # Bold, then centred: the size box clicked, Tab to the button, Space
    # (the button gives the text back the focus).
    taille = ip.contenant(ecran, lambda: [m for m in ecran.lit(*barre, loupe=3, seuil=50) if m[0].isdigit()],
                          "", "la taille de la fonte")
    # F, G: Space.  The alignment buttons are one group, which Tab enters
    # at its checked button (left); an arrow key moves on to the centring.
    ecran.clique(taille)
    ecran.touches(cartouche, "Tab", "Tab", "space")
    ecran.clique(taille)
    ecran.touches(cartouche, "Tab", "Tab", "Tab", "Tab", "Tab", "Right", "space")
    ecran.tape(cartouche, TITRE)
    time.sleep(0.5)
    ecran.capture("cartouche-tape")
    ecran.clique(bouton(ecran, barre, "OK", "le bouton OK du cartouche"))
    ecran.attend_disparition(cartouche, "l'éditeur de cartouche")


def elements(cavtool, cav):
    """The saved layout's items as cavtool mise-en-page prints them: name ->
    list of integer tuples."""
    r = subprocess.run([cavtool, "mise-en-page", cav], capture_output=True, text=True, timeout=pf.OUTIL)
    if r.returncode != 0:
        raise pf.Echec(f"cavtool mise-en-page : {r.stderr[:300]}")
    lus = {}
    for ligne in r.stdout.splitlines():
        nom, *valeurs = ligne.split()
        lus.setdefault(nom, []).append(tuple(int(v) for v in valeurs))
    return lus


def taille_page(cavtool, cav, dossier):
    """The page's width and height in dots at the printer's resolution, as
    cavtool prints the saved layout ("page 1 L H"): the size of the preview
    the editor shows."""
    sortie = os.path.join(dossier, "cavtool.pdf")
    r = subprocess.run([cavtool, "imprime", cav, sortie, "--dpi", str(DPI)], capture_output=True, text=True,
                       timeout=pf.OUTIL)
    m = re.search(r"^page 1 (\d+) (\d+)", r.stdout, re.M)
    if r.returncode != 0 or not m:
        raise pf.Echec(f"cavtool imprime : {r.stdout[:200]} {r.stderr[:300]}")
    return int(m.group(1)), int(m.group(2))


def rendu(pdf, dossier, x, y, w, h):
    """A rectangle of the page rendered by pdftoppm at the printer's
    resolution, in colour: a function (x, y) -> (r, g, b) in page pixels."""
    base = os.path.join(dossier, "zone")
    subprocess.run(["pdftoppm", "-r", str(DPI), "-x", str(x), "-y", str(y), "-W", str(w), "-H", str(h),
                    "-singlefile", pdf, base], check=True, timeout=pf.OUTIL)
    with open(base + ".ppm", "rb") as f:
        donnees = f.read()
    entete = re.match(rb"P6\s+(\d+)\s+(\d+)\s+(\d+)\s", donnees)
    largeur = int(entete.group(1))
    debut = entete.end()

    def pixel(px, py):
        i = debut + 3 * ((py - y) * largeur + (px - x))
        return donnees[i], donnees[i + 1], donnees[i + 2]
    return pixel


def blanc(p):
    return min(p) >= 245


def encre(p):
    """The black of text (the drawing's lines are coloured or grey)."""
    return max(p) < 90


def texte_de_la_page(ecran, pdf):
    """The page's text and the oracle that read it."""
    texte = subprocess.run(["pdftotext", pdf, "-"], capture_output=True, text=True, timeout=pf.OUTIL).stdout
    if TITRE in texte:
        return texte, "pdftotext"
    image = os.path.join(ecran.dossier, "page")
    subprocess.run(["pdftoppm", "-r", "300", "-png", "-singlefile", pdf, image], check=True, timeout=pf.OUTIL)
    # One thread: on a busy machine tesseract's own threads only slow it.
    env = dict(os.environ, OMP_THREAD_LIMIT="1")
    texte = subprocess.run(["tesseract", image + ".png", "-", "-l", "fra", "--psm", "11"], env=env,
                           capture_output=True, text=True, timeout=pf.OUTIL).stdout
    return texte, "OCR de la page rendue par pdftoppm"


def ocr_zone(ecran, pdf, zone, dpi=DPI, psm=6):
    """What tesseract reads on a rectangle of the page (pixels at dpi),
    rendered at twice that resolution: the legend's names, of a size of 20
    in dots of 1200 dpi (0.56 mm), are some 50 pixels high there."""
    image = os.path.join(ecran.dossier, "zone-ocr")
    x, y, w, h = (max(0, v * 2) for v in zone)
    subprocess.run(["pdftoppm", "-r", str(2 * dpi), "-x", str(x), "-y", str(y), "-W", str(w), "-H", str(h),
                    "-png", "-singlefile", pdf, image], check=True, timeout=pf.OUTIL)
    env = dict(os.environ, OMP_THREAD_LIMIT="1")
    return subprocess.run(["tesseract", image + ".png", "-", "-l", "fra", "--psm", str(psm)], env=env,
                          capture_output=True, text=True, timeout=pf.OUTIL).stdout


def lignes_d_encre(avant, apres, x0, y0, x1, y1):
    """The rows of ink a print added to a rectangle (ink on it, white on
    the reference print), grouped in lines: for each line (top, bottom,
    left, right, mean horizontal run of ink: the strokes' thickness)."""
    lignes, courante = [], None
    for y in range(y0, y1):
        xs = [x for x in range(x0, x1) if encre(apres(x, y)) and blanc(avant(x, y))]
        if xs:
            if courante is None:
                courante = [y, y, min(xs), max(xs), []]
            courante[1] = y
            courante[2] = min(courante[2], min(xs))
            courante[3] = max(courante[3], max(xs))
            run = 1
            for a, b in zip(xs, xs[1:]):
                if b == a + 1:
                    run += 1
                else:
                    courante[4].append(run)
                    run = 1
            courante[4].append(run)
        elif courante is not None:
            lignes.append(courante)
            courante = None
    if courante is not None:
        lignes.append(courante)
    return [(t, b, g, d, sum(r) / len(r)) for t, b, g, d, r in lignes if b - t > 20]


def verifie_page(ecran, cavtool, cav, pdf, reference):
    """Step 12; (the saved layout's items, the page's width and height in
    dots, the bar's length in dots)."""
    lus = elements(cavtool, cav)
    pf.journal(f"mise en page enregistrée : {lus}")
    for nom in ("cartouche", "barre", "legende", "fleche", "masque"):
        if len(lus.get(nom, [])) != 1:
            raise pf.Echec(f"la mise en page enregistrée n'a pas un élément « {nom} » : {lus}")
    largeur, hauteur = taille_page(cavtool, cav, ecran.dossier)
    echelle = lus["echelle"][0][0]

    def px(x):
        return round(x / 1000)

    def py(y):
        return hauteur - round(y / 1000)

    # The texts; the legend's small names read again on its own corner
    # when the page is read from its pixels.
    texte, oracle = texte_de_la_page(ecran, pdf)
    if oracle != "pdftotext":
        lx, ly = px(lus["legende"][0][0]), py(lus["legende"][0][1])
        texte += ocr_zone(ecran, pdf, (lx - 200, ly - 1500, 2500, 1700))
        if TITRE not in texte:
            cx, cy = px(lus["cartouche"][0][0]), py(lus["cartouche"][0][1])
            texte += ocr_zone(ecran, pdf, (cx - 200, cy - 1000, 3000, 1200))
    pf.journal(f"texte lu par {oracle}")
    # The header and footer of page mode's layout too.
    attendus = [TITRE, "veloppement", LEGENDE, *MOTIFS, "Plan de la cavit", "Page 1/1"]
    manquants = [t for t in attendus if pf.sans_accents(t) not in pf.sans_accents(texte)]
    if manquants:
        raise pf.Echec(f"{manquants} ne sont pas sur la page ({oracle}) ; texte : {texte[:500]}")

    # The title block: the drawing its white ground erased, its lines.
    cx, cy = px(lus["cartouche"][0][0]), py(lus["cartouche"][0][1])
    zone = (cx - 200, cy - 900, 3000, 1100)
    avant = rendu(reference, ecran.dossier, *zone)
    apres = rendu(pdf, ecran.dossier, *zone)
    efface = [(x, y) for y in range(zone[1], zone[1] + zone[3], 2) for x in range(zone[0], zone[0] + zone[2], 2)
              if not blanc(avant(x, y)) and blanc(apres(x, y))]
    if not efface:
        raise pf.Echec(f"le fond du cartouche en {cx}, {cy} n'efface rien du dessin")
    gauche, pied = min(x for x, _ in efface), max(y for _, y in efface)
    pf.journal(f"cartouche : coin calculé {cx}, {cy} ; dessin effacé de x {gauche} à y {pied}")
    if gauche < cx - 2 or pied > cy + 2:
        raise pf.Echec(f"le fond du cartouche déborde de son coin {cx}, {cy} : effacé jusqu'à x {gauche}, y {pied}")
    if abs(gauche - cx) > 2 and abs(pied - cy) > 2:
        raise pf.Echec(f"le fond du cartouche n'atteint pas son coin {cx}, {cy} : effacé dès x {gauche}, y {pied}")
    lignes = lignes_d_encre(avant, apres, cx - 10, cy - 880, cx + 2700, cy + 20)
    pf.journal(f"lignes du cartouche (haut, bas, gauche, droite, trait) : {lignes}")
    if len(lignes) != 2:
        raise pf.Echec(f"le cartouche n'a pas deux lignes d'encre : {lignes}")
    titre, valeur = lignes
    if titre[4] < 1.25 * valeur[4]:
        raise pf.Echec(f"« {TITRE} » n'est pas en gras : trait de {titre[4]:.1f} px contre {valeur[4]:.1f}")
    milieu_titre, milieu_valeur = (titre[2] + titre[3]) / 2, (valeur[2] + valeur[3]) / 2
    if abs(milieu_titre - milieu_valeur) > 0.02 * (valeur[3] - valeur[2]):
        raise pf.Echec(f"« {TITRE} » n'est pas centré : milieu {milieu_titre} contre {milieu_valeur}")

    # The scale bar: its longest run of ink, 100 mm of paper.
    bx, by, metres = lus["barre"][0]
    longueur = metres * 1000 / echelle
    if abs(longueur - 100) > 1e-9:
        raise pf.Echec(f"la barre enregistrée fait {metres} m à 1/{echelle}, pas 100 mm")
    x0, y0 = px(bx), py(by)
    zone = (x0 - 100, y0 - 400, 5000, 800)
    apres = rendu(pdf, ecran.dossier, *zone)
    meilleure = (0, 0, 0)
    for y in range(zone[1], zone[1] + zone[3]):
        debut = None
        for x in range(zone[0], zone[0] + zone[2] + 1):
            noir = x < zone[0] + zone[2] and max(apres(x, y)) < 128
            if noir and debut is None:
                debut = x
            elif not noir and debut is not None:
                if x - debut > meilleure[0]:
                    meilleure = (x - debut, debut, y)
                debut = None
    mesure = meilleure[0] * 25.4 / DPI
    pf.journal(f"barre : {mesure:.2f} mm depuis x {meilleure[1]} (origine {x0}, {y0})")
    if abs(mesure - 100) > 0.5 or abs(meilleure[1] - x0) > 2:
        raise pf.Echec(f"la barre fait {mesure:.2f} mm depuis x {meilleure[1]} au lieu de 100 mm depuis x {x0}")

    # The north arrow: the ink it adds to the reference print lies on the
    # page, its lowest row (the foot) at its origin and centred on it.
    fx, fy = px(lus["fleche"][0][0]), py(lus["fleche"][0][1])
    if not (0 <= fx < largeur and 0 <= fy < hauteur):
        raise pf.Echec(f"la flèche enregistrée en {fx}, {fy} est hors de la page de {largeur} x {hauteur} points")
    zone = (max(0, fx - 400), max(0, fy - 3000), 800, 3100)
    avant = rendu(reference, ecran.dossier, *zone)
    apres = rendu(pdf, ecran.dossier, *zone)
    ajoute = [(x, y) for y in range(zone[1], zone[1] + zone[3], 2) for x in range(zone[0], zone[0] + zone[2], 2)
              if encre(apres(x, y)) and blanc(avant(x, y))]
    if not ajoute:
        raise pf.Echec(f"pas de flèche imprimée au-dessus de son pied {fx}, {fy}")
    bas_fleche = max(y for _, y in ajoute)
    xs = [x for x, y in ajoute if y >= bas_fleche - 20]
    milieu_pied = (min(xs) + max(xs)) / 2
    pf.journal(f"flèche : pied calculé {fx}, {fy} ; imprimé en {milieu_pied:.0f}, {bas_fleche}")
    if abs(milieu_pied - fx) > 24 or abs(bas_fleche - fy) > 24:
        raise pf.Echec(f"la flèche est imprimée en {milieu_pied:.0f}, {bas_fleche}, pas à son pied {fx}, {fy}")

    # The mask: white where the reference print has the drawing.
    mx, my, ml, mh = lus["masque"][0]
    x1, x2 = sorted((px(mx), px(mx + ml)))
    y1, y2 = sorted((py(my), py(my + mh)))
    # Eight pixels in from its edges: the page's picture is compressed in
    # blocks of eight, whose ringing leaves a line ending at the edge a
    # faint grey a few pixels inside.
    zone = (x1 + 8, y1 + 8, x2 - x1 - 16, y2 - y1 - 16)
    avant = rendu(reference, ecran.dossier, *zone)
    apres = rendu(pdf, ecran.dossier, *zone)
    points = [(x, y) for y in range(zone[1], zone[1] + zone[3], 2) for x in range(zone[0], zone[0] + zone[2], 2)]
    sombres = [p for p in points if max(avant(*p)) < 160]
    restes = [p for p in points if not blanc(apres(*p))]
    pf.journal(f"masque {x1}, {y1} - {x2}, {y2} : {len(sombres)} points sombres sans lui, {len(restes)} non blancs")
    if len(sombres) < 20:
        raise pf.Echec(f"le masque {x1}, {y1} - {x2}, {y2} ne couvre pas le dessin ({len(sombres)} points sombres)")
    if restes:
        raise pf.Echec(f"le masque laisse {len(restes)} points non blancs, dont {restes[:5]}")
    return lus, largeur, hauteur, round(longueur / 25.4 * DPI)


def parcours(ecran, gravelune, cavtool):
    """The session printing to the built-in PDF printer, its page checked
    against the saved layout."""
    cav, vue, pdf, reference, (elements, masque, boite) = construit_la_mise_en_page(ecran, gravelune, cavtool, True)
    imprimer = ip.contenant(ecran, lambda: ip.haut_de_la_vue(ecran, vue), "mprimer", "le bouton Imprimer")
    ip.imprime_dans_fichier(ecran, imprimer, pdf, 3 * pf.ATTENTE)
    pf.journal("page imprimée")
    enregistre(ecran, vue, cav)
    lus, largeur, hauteur, longueur_barre = verifie_page(ecran, cavtool, cav, pdf, reference)
    verifie_ecran(elements, boite, lus, largeur, hauteur, longueur_barre)
    verifie_masque(masque, boite, lus, largeur, hauteur, longueur_barre)


def ouvre_l_editeur(ecran, reference):
    """The plan view from the main window's tool bar, its page mode, the
    page printed once to the built-in PDF printer when a reference file is
    given, then the layout editor: (the plan view, the editor)."""
    ecran.clique(ecran.trouve(lambda: pf.barre(ecran), "Plan", "le bouton Plan"))
    vue = ip.vue_plan(ecran)
    ecran.clique(ip.contenant(ecran, lambda: ip.haut_de_la_vue(ecran, vue), "mpression", "le bouton Impression"))
    imprimer = ip.contenant(ecran, lambda: ip.haut_de_la_vue(ecran, vue), "mprimer", "le bouton Imprimer")
    if reference:
        ip.choisit_imprimante_pdf(ecran, vue, imprimer)
        imprimer = ip.contenant(ecran, lambda: ip.haut_de_la_vue(ecran, vue), "mprimer", "le bouton Imprimer")
        ip.imprime_dans_fichier(ecran, imprimer, reference, 3 * pf.ATTENTE)
        pf.journal("page de référence imprimée")
    ecran.clique(ip.contenant(ecran, lambda: ip.haut_de_la_vue(ecran, vue), "diter", "le bouton Editer"))
    editeur = ecran.attend_fenetre(lambda n: n.startswith("Edition d'une Mise en Page"), "l'éditeur de mise en page",
                                   delai=OUVERTURE, grande=True)
    pf.journal(f"éditeur ouvert : « {editeur[1]} »")
    return vue, editeur


def construit_la_mise_en_page(ecran, gravelune, cavtool, avec_reference):
    """Steps 1 to 9: (the document's path, the plan view, the PDF file to
    print to, the reference print or None, the editor's pictures with its
    items and at the end, and its paint box)."""
    # 1. The document open.
    cav, _source, _avant, _titre = ep.ouvre_olivier(ecran, gravelune, cavtool)
    documents = os.path.dirname(cav)
    reference = os.path.join(documents, "Plan sans elements.pdf") if avec_reference else None
    pdf = os.path.join(documents, "Plan avec cartouche.pdf")

    # 2. The plan view, 3. page mode, the reference print, 4. the editor.
    vue, editeur = ouvre_l_editeur(ecran, reference)
    zone = zone_du_dessin(editeur)

    def dessin_sur_la_feuille(image):
        """The drawing looked for on the sheet clear of its frame, header
        and footer (a tenth of the sheet in from each side), whose dark
        lines the editor shows at every zoom."""
        gauche, haut, droite, bas = feuille_a_l_ecran(image, editeur)
        marge_x, marge_y = (droite - gauche) // 10, (bas - haut) // 10
        points = points_du_dessin(image, (gauche + marge_x, haut + marge_y,
                                          droite - gauche - 2 * marge_x, bas - haut - 2 * marge_y))
        if len(points) < 50:
            raise pf.Echec(f"le dessin du plan n'est pas dans l'éditeur ({len(points)} points)")
        return points
    # Read once the editor has drawn the page it opened on.
    _, dessin = ecran.releve("editeur", dessin_sur_la_feuille, zone, delai=OUVERTURE)
    # Two places on the drawing, a third of the way along it and two thirds.
    lieu_cartouche = dessin[len(dessin) // 3]
    lieu_masque = dessin[2 * len(dessin) // 3]

    # 5. The title block.
    tape_cartouche(ecran, editeur)
    pose(ecran, lieu_cartouche)
    ecran.capture("cartouche-pose")
    pf.journal("cartouche posé")

    # 6. The scale bar: the dialog's first length, Return.
    ecran.clique(ip.contenant(ecran, lambda: outils_editeur(ecran, editeur), "chelle", "le bouton Echelle"))
    longueur = ecran.attend_fenetre(lambda n: n.startswith("Choix de la long"), "le choix de la longueur")
    pf.journal(f"longueurs : {ecran.texte(longueur)}")
    ecran.touches(longueur, "Return")
    ecran.attend_disparition(longueur, "le choix de la longueur")
    pose(ecran, (editeur[2] + editeur[4] // 2, editeur[3] + editeur[5] - 200))
    ecran.capture("barre-posee")

    # The north arrow (the year asked for a magnetic one, once the program
    # has answered the click: this year, Return), put down.
    ecran.clique(ip.contenant(ecran, lambda: outils_editeur(ecran, editeur), "fle", "le bouton Flèche"))
    annee = ecran.fenetre_eventuelle(lambda n: n.startswith("Nord magn"))
    if annee:
        ecran.touches(annee, "Return")
        ecran.attend_disparition(annee, "le choix de l'année")
    # Put on the sheet, a quarter of the way across it and down, clear of
    # the other items: the sheet is fitted to the paint box with grey around
    # it, so a place taken from the window's width (30 %) may lie on the grey
    # left of the sheet, and print off the page, as it was put.
    _, (gauche_f, haut_f, droite_f, bas_f) = ecran.releve(
        "avant-fleche", lambda image: feuille_a_l_ecran(image, editeur), zone)
    pose(ecran, (gauche_f + (droite_f - gauche_f) // 4, haut_f + (bas_f - haut_f) // 4))
    ecran.capture("fleche-posee")

    # 7. The legend.
    ecran.clique(ip.contenant(ecran, lambda: outils_editeur(ecran, editeur), "otifs", "le bouton Motifs"))
    motifs = ecran.attend_fenetre(lambda n: n.startswith("Edition de la liste des motifs"), "la liste des motifs")
    # The title typed in its field, right of "Titre :".
    titre = ecran.trouve(lambda: ecran.lit(*motifs[2:6]), "Titre", "le champ Titre")
    ecran.clique(("champ", titre[1] + 120, titre[2]))
    ecran.tape(motifs, LEGENDE)
    # Each pattern ticked: a click on its name, Space.
    for nom in MOTIFS:
        ecran.clique(ecran.trouve(lambda: ecran.lit(*motifs[2:6]), nom, f"le motif {nom}"))
        ecran.touches(motifs, "space")
    ecran.capture("motifs-coches")
    ecran.clique(bouton(ecran, bas_de_fenetre(motifs), "OK", "le bouton OK de la liste des motifs"))
    ecran.attend_disparition(motifs, "la liste des motifs")
    pose(ecran, (editeur[2] + editeur[4] * 11 // 20, editeur[3] + editeur[5] * 7 // 10))
    pf.journal(f"légende « {LEGENDE} » de {len(MOTIFS)} motifs posée")
    # The editor's picture with its items, in the view it opened on, once
    # the legend is put down (no longer in the magenta frame of an item
    # that follows the mouse).
    def sans_cadre_qui_suit(image):
        p = image.load()
        x0, y0, x1, y1 = zone
        return not any(p[x, y] == (255, 0, 255) for y in range(y0, y1, 2) for x in range(x0, x1, 2))
    elements_a_l_ecran = ecran.image_stable("legende-posee", zone, sans_cadre_qui_suit)
    boite = boite_de_dessin(elements_a_l_ecran, editeur)

    # 8. The mask: added, found on screen by what it changed, then dragged
    # with Ctrl onto the drawing.
    ecran.clique(ip.contenant(ecran, lambda: outils_editeur(ecran, editeur), "asques", "le bouton Masques"))
    colonne = (editeur[2], editeur[3], 260, editeur[5])
    fin = bouton(ecran, colonne, "Fin", "le bouton Fin des masques")
    # The mask tools' "+" heads the column whose last button is "Fin"; read
    # on a strip just above it (the zoom buttons have a "+" too).
    plus = bouton(ecran, (round(fin[1]) - 35, round(fin[2]) - 80, 70, 90), "+", "le bouton + des masques")
    vue_editeur = (editeur[2] + 140, editeur[3] + 60, editeur[4] - 160, editeur[5] - 150)
    coins_vue = (vue_editeur[0], vue_editeur[1], vue_editeur[0] + vue_editeur[2], vue_editeur[1] + vue_editeur[3])
    # The view before the mask, once the mask panel has come and the view
    # is drawn again at its new size; then the view with the mask, drawn
    # whole.
    ecran.au_repos("avant le masque")
    avant = ecran.image_stable("masques", coins_vue)
    ecran.clique(plus)
    try:
        apres = ecran.image_stable("masque-ajoute", coins_vue, ecran.differente(avant, coins_vue))
    except pf.Echec:
        raise pf.Echec("le masque ajouté n'est pas à l'écran")
    masque = change(avant, apres, vue_editeur)
    depart = ((masque[0] + masque[2]) // 2, (masque[1] + masque[3]) // 2)
    pf.journal(f"masque à l'écran en {masque}, glissé de {depart} à {lieu_masque}")
    glisse_avec_ctrl(ecran, depart, lieu_masque)
    ecran.clique(fin)

    def masques_finis(image):
        """Out of the mask mode: no mask frame (magenta or lime), the scale
        bar's checkerboard shown again."""
        p = image.load()
        x0, y0, x1, y1 = zone
        if any(p[x, y] in ((255, 0, 255), (0, 255, 0)) for y in range(y0, y1, 2) for x in range(x0, x1, 2)):
            return False
        return any(len(encre_autour(image, (x0, y, x1, y + 1))) > 200 for y in range(y0, y1))
    masque_a_l_ecran = ecran.image_stable("masques-finis", zone, masques_finis)

    # 9. OK at its caption: the layout keeps the items.
    ecran.clique(bouton(ecran, bas_de_fenetre(editeur), "OK", "le bouton OK de l'éditeur"))
    ecran.attend_disparition(editeur, "l'éditeur de mise en page")

    return cav, vue, pdf, reference, (elements_a_l_ecran, masque_a_l_ecran, boite)


def enregistre(ecran, vue, cav):
    """11. The layout kept in the document, the document saved."""
    avant_cav = pf.empreinte(cav)
    ecran.clique(ip.contenant(ecran, lambda: ip.haut_de_la_vue(ecran, vue), "enr", "le bouton Enr."))
    nom = ecran.attend_fenetre(lambda n: n.startswith("Désignation de la mise en page"), "le nom de la mise en page")
    ecran.touches(nom, "Return")
    ecran.attend_disparition(nom, "le nom de la mise en page")
    # The view closed, the main window's "Enregistrer".
    ferme(ecran, vue)
    ecran.attend_disparition(vue, "la vue en plan")
    principale = ecran.attend_fenetre(lambda n: n.startswith("Réseau"), "la fenêtre principale", grande=True)
    ecran.clique(ecran.trouve(lambda: ecran.lit(principale[2], principale[3], principale[4], 56), "Enregistrer",
                              "le bouton Enregistrer"))
    limite = time.monotonic() + pf.ATTENTE
    while pf.empreinte(cav) == avant_cav:
        if time.monotonic() > limite:
            raise pf.Echec(f"le document n'a pas été enregistré ; fenêtres : {[f[1] for f in ecran.fenetres()]}")
        time.sleep(0.5)
    ecran.attend_fenetre(lambda n: "*" not in n and n.startswith("Réseau"), "le titre du document enregistré",
                         grande=True)
    pf.journal("mise en page enregistrée dans le document")


def main():
    if (code := pf.exige("pdfinfo", "pdftotext", "pdftoppm")) is not None:
        return code
    return pf.session("edition-mise-en-page-fenetre-", {"Olivier.tro": pf.FIXTURE}, parcours)


if __name__ == "__main__":
    sys.exit(main())
