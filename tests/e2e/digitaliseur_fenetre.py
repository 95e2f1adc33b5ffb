#!/usr/bin/python3
"""A caver lays a scanned plan sheet under a cave and digitises a splay,
through the real window.

The program runs on its own X server (Xvfb), driven as in
export_partie_fenetre.py (captions found by OCR, clicks and keys with
xdotool):

  1. starts on a survey document (Olivier.tro imported by cavtool); its
     plan sheet is drawn beside it by tests/editor/scans_digit.py from the
     stations as cavtool computes them: 20 px/m, turned 23 degrees, a north
     line and a 50 m scale bar of 1000 px, each station a dot of its own
     colour, the sheet's edges in grey;
  2. Imports > "Numériser une topo image (Plani)": the digitiser, maximised,
     titled with the cave; its survey axis in red gives the view transform
     (one scale fitted on the stations' extent, north up);
  3. the load button ("Image"), the sheet's path typed into the open dialog,
     Return on the method dialog (its first method, orientation and scale);
  4. in the calibration window the five points clicked where the generator
     put them (the sheet found on the screen by its grey edges): the origin
     (the dot of the station farthest from the entrance), the north line's ends, the scale's ends;
     "Valide le calage", 0 and 50 typed;
  5. a click near the origin's station: the sheet is laid under the cave, and
     each station's dot is found on a screenshot within two scan pixels of
     where the transform puts its station;
  6. "Hab", a click on a station, one on a wall point 2 m east of it; the
     window closed by its close button, "Enregistrer";
  7. the saved document read back by cavtool: the station holds a new splay
     of about 2 m;
  8. the digitiser opened again (the sheet placed by the calibration kept
     with the cave): "Ligne", a click on that station, clicks on the dots of
     two stations the sheet shows beyond the survey (found on a
     screenshot by their colours), "Ligne" again, which turns the line into
     shots; the window closed, "Enregistrer";
  9. read back, the cave holds two more shots, in horizontal length and
     slope, whose lengths and azimuths match the sheet's within two of its
     pixels.

Usage: digitaliseur_fenetre.py GRAVELUNE CAVTOOL
Exits 77 (skipped; with CI=true, fails) when Xvfb, xdotool, xwininfo, ImageMagick's import,
tesseract with its French data or Pillow (python3-pil) is missing.
"""

import math
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import carte_calee_fenetre as cc  # noqa: E402
import dessin_plan_fenetre as dp  # noqa: E402
import export_partie_fenetre as ep  # noqa: E402
import parcours_fenetre as pf  # noqa: E402

try:
    from PIL import Image
except ImportError:
    Image = None

GENERATEUR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "editor", "scans_digit.py")
PIXELS_PAR_METRE = 20


def pixels(capture):
    image = Image.open(capture).convert("RGB")
    return image.load(), image.size


def gris(c):
    return abs(c[0] - 128) < 30 and abs(c[1] - 128) < 30 and abs(c[2] - 128) < 30


def feuille(chemin_txt):
    """The dots (name -> (x, y, colour)) and the points to click (key -> (x, y))
    of a sheet, in its pixels Y upward."""
    dots, points = {}, {}
    with open(chemin_txt, encoding="utf-8") as f:
        for ligne in f:
            c = ligne.split()
            if c[0] == "dot":
                dots[c[1]] = (float(c[2]), float(c[3]), tuple(int(v) for v in c[4:7]))
            elif c[0] == "point":
                points[c[1]] = (int(c[2]), int(c[3]))
    return dots, points


def cadre_gris(image, zone):
    """The screen rectangle of the sheet's grey edges on a screenshot (a
    Pillow image): left, top, right, bottom."""
    p, (w, h) = image.load(), image.size
    x0, y0, x1, y1 = zone
    x1, y1 = min(x1, w), min(y1, h)
    xs = [x for y in range(y0, y1, 4) for x in range(x0, x1) if gris(p[x, y])]
    ys = [y for x in range(x0, x1, 4) for y in range(y0, y1) if gris(p[x, y])]
    if not xs or not ys:
        raise pf.Echec("la feuille n'est pas à l'écran")
    return min(xs), min(ys), max(xs) + 1, max(ys) + 1


def entree_menu(ecran, menu, mot):
    """The word of the open menu that contains mot (without accents)."""
    limite = time.monotonic() + pf.ATTENTE
    while True:
        mots = ecran.lit(*menu[2:6])
        for m in mots:
            if mot in pf.sans_accents(m[0]):
                return m
        if time.monotonic() > limite:
            raise pf.Echec(f"pas d'entrée « {mot} » ; lu : {' '.join(m[0] for m in mots)}")
        time.sleep(0.5)


def panneau(ecran, fenetre):
    """The words of the digitiser's command panel, read as they are and in
    black and white (which drops the frames of the push buttons)."""
    zone = (fenetre[2], fenetre[3], 150, 700)
    return ecran.lit(*zone) + ecran.lit(*zone, seuil=50)


def cale(ecran, png, points, cles):
    """In the calibration window: the sheet found on the screen by its grey
    edges, the points named clicked where the generator put them, "Valide le
    calage", the orientation 0 typed in the values' dialog: the windows
    (calibration, values), the values' dialog still open."""
    largeur, hauteur = Image.open(png).size
    calage = ecran.attend_fenetre(lambda n: n.startswith("Calage d'une topo"), "la fenêtre de calage", grande=True)
    zone = (calage[2] + 150, calage[3], calage[2] + calage[4], calage[3] + calage[5] - 40)
    # Found once the window has drawn the sheet whole.
    _, boite = ecran.releve("calage", lambda image: cadre_gris(image, zone), zone)
    pf.journal(f"feuille à l'écran : {boite}")
    # One scale both ways, from the sheet's width: its foot may be under the
    # window's edge.
    sx = sy = (boite[2] - boite[0]) / largeur
    for cle in cles:
        x, y = points[cle]
        cc.clique_en(ecran, boite[0] + (x + 0.5) * sx, boite[1] + (hauteur - 1 - y + 0.5) * sy)
        time.sleep(0.3)
    ecran.clique(ecran.trouve(lambda: ecran.lit(calage[2], calage[3] + 300, 200, 500), "Valide",
                              "le bouton Valide le calage"))
    valeurs = ecran.attend_fenetre(lambda n: n.startswith("saisie des valeurs"), "la saisie des valeurs")
    ecran.touches(valeurs, "ctrl+a")
    ecran.tape(valeurs, "0")
    return calage, valeurs


def ferme_et_enregistre(ecran, digit):
    """The digitiser closed by its close button (its work committed), then
    "Enregistrer" in the main window, whose caption is then unmarked."""
    cc.ferme(ecran, digit)
    ecran.attend_disparition(digit, "le digitaliseur")
    ecran.attend_fenetre(lambda n: "*" in n, "le titre du document modifié", grande=True)
    ecran.clique(ecran.trouve(lambda: pf.barre(ecran), "Enregistrer", "le bouton Enregistrer"))
    ecran.attend_fenetre(lambda n: "*" not in n and n.endswith("Gravelune"), "le titre du document enregistré",
                         grande=True)


def parcours(ecran, gravelune, cavtool):
    # 1. The document, its sheet beside it.
    cav, stations, _empreinte, _titre = ep.ouvre_olivier(ecran, gravelune, cavtool)
    documents = os.path.dirname(cav)
    # The sheet's origin is the station farthest from the cave's first
    # one: a click near it finds no surface point (the entrance's comes
    # first within the snap radius).
    depart = next(iter(stations))
    premiere = max(stations, key=lambda n: math.dist(stations[n][:2], stations[depart][:2]))
    # Two stations the sheet shows and the survey has not yet: 3 m
    # north-east of the easternmost station, then 3 m north-west of that.
    station = max(stations, key=lambda n: stations[n][0])
    sx0, sy0, sz0 = stations[station]
    nouvelles = {"N1": (sx0 + 3 * math.sin(math.radians(20)), sy0 + 3 * math.cos(math.radians(20)), sz0)}
    n1 = nouvelles["N1"]
    nouvelles["N2"] = (n1[0] + 3 * math.sin(math.radians(-40)), n1[1] + 3 * math.cos(math.radians(-40)), sz0)
    liste = os.path.join(documents, "stations.txt")
    with open(liste, "w", encoding="utf-8") as f:
        for nom in [premiere] + [n for n in stations if n != premiere]:
            x, y, z = stations[nom]
            f.write(f"{nom};{x!r};{y!r};{z!r};0\n")
        for nom, (x, y, z) in nouvelles.items():
            f.write(f"{nom};{x!r};{y!r};{z!r};0\n")
    subprocess.run(["/usr/bin/python3", GENERATEUR, liste, documents], check=True, timeout=pf.OUTIL)
    dots, points = feuille(os.path.join(documents, "plan.txt"))
    png = os.path.join(documents, "plan.png")

    # 2. Imports > "Numériser une topo image (Plani)".
    ecran.clique(ecran.trouve(lambda: pf.barre(ecran), "Imports", "le menu Imports"))
    menu = ecran.attend_fenetre(lambda n: n == "Gravelune", "le menu Imports")
    ecran.clique(entree_menu(ecran, menu, "plani"))
    digit = ecran.attend_fenetre(lambda n: " - cavité : " in n, "le digitaliseur", grande=True)
    pf.journal(f"ouvert : « {digit[1]} » {digit[4]}x{digit[5]}")
    if "Olivier" not in digit[1]:
        raise pf.Echec(f"le digitaliseur s'appelle « {digit[1]} »")
    rouges = ep.attend_teinte(ecran, digit, ep.rouge, 50, "le digitaliseur ne montre pas le lever en rouge")
    # The drawing starts right of the command panel: the red there is the axis.
    rouges = [p for p in rouges if p[0] > digit[2] + 150]
    ex, ey, ecran_de = dp.ajuste(stations, rouges)
    pf.journal(f"vue : {ex:.3f} x {ey:.3f} px/m")

    # 3. The load button, the file, the first method.
    ecran.clique(ecran.trouve(lambda: panneau(ecran, digit), "Image", "le bouton Image"))
    fichier = ecran.attend_fenetre(lambda n: n.startswith("Ouvrir"), "la boîte Ouvrir")
    ecran.tape(fichier, png)
    ecran.touches(fichier, "Return")
    choix = ecran.attend_fenetre(lambda n: n.startswith("Choix du type de calage"), "le choix du type de calage")
    ecran.touches(choix, "Return")

    # 4. The five points, "Valide le calage", 0 and 50.
    calage, valeurs = cale(ecran, png, points, ("origine", "orient1", "orient2", "echelle1", "echelle2"))
    ecran.touches(valeurs, "Tab", "ctrl+a")
    ecran.tape(valeurs, "50")
    ecran.touches(valeurs, "Return")
    ecran.attend_disparition(calage, "la fenêtre de calage")

    # 5. The first station: the sheet under the cave, each dot at its station.
    x0, y0 = ecran_de(*stations[premiere][:2])
    cc.clique_en(ecran, x0 + 2, y0 + 2)
    # The sheet placed and drawn before it is measured.
    ecran.au_repos("après le clic sur la première station")
    ecart_max = 0
    manquants = []
    limite = time.monotonic() + pf.ATTENTE
    while True:
        time.sleep(0.5)
        p, (w, h) = pixels(ecran.capture("feuille"))
        echelle = (ex + ey) / 2
        rayon = round(8 * echelle / PIXELS_PAR_METRE) + 3
        ecarts, manquants = {}, []
        for nom, (_xs, _ys, couleur) in dots.items():
            if nom == premiere or nom not in stations:
                continue  # under the program's calibration mark, or not surveyed yet
            cx, cy = ecran_de(*stations[nom][:2])
            pts = [(x, y) for y in range(round(cy) - rayon, round(cy) + rayon + 1)
                   for x in range(round(cx) - rayon, round(cx) + rayon + 1)
                   if 0 <= x < w and 0 <= y < h and sum(abs(a - b) for a, b in zip(p[x, y], couleur)) < 60]
            if len(pts) < 5:
                manquants.append(nom)
                continue
            mx = sum(a for a, _ in pts) / len(pts) + 0.5
            my = sum(b for _, b in pts) / len(pts) + 0.5
            ecarts[nom] = math.hypot(mx - cx, my - cy) * PIXELS_PAR_METRE / echelle
        if not manquants or time.monotonic() > limite:
            break
    if manquants:
        raise pf.Echec(f"pas de point de la feuille près des stations {', '.join(manquants)}")
    trop = {n: round(e, 2) for n, e in ecarts.items() if e > 2}
    if trop:
        raise pf.Echec(f"points de la feuille à plus de deux pixels de leur station : {trop}")
    ecart_max = max(ecarts.values())
    pf.journal(f"{len(ecarts)} points de la feuille à leur station (écart max {ecart_max:.2f} pixel de la feuille)")

    # 6. A splay: "Hab", a station with shots, a wall point 2 m east.
    ecran.clique(ecran.trouve(lambda: panneau(ecran, digit), "Hab", "le bouton Hab"))
    sx_, sy_ = ecran_de(*stations[station][:2])
    cc.clique_en(ecran, sx_, sy_)
    time.sleep(0.5)
    cc.clique_en(ecran, sx_ + 2 * ex, sy_)
    time.sleep(0.5)
    ferme_et_enregistre(ecran, digit)

    # 7. The splay read back.
    lu = subprocess.run([cavtool, "visees", cav], capture_output=True, text=True, timeout=pf.OUTIL)
    if lu.returncode != 0:
        raise pf.Echec(f"cavtool visees : {lu.stderr[:300]}")
    habillages = [ligne.split(";") for ligne in lu.stdout.splitlines() if ";habillage;" in ligne]
    nouveaux = [h for h in habillages if h[2] == station and h[4] == "1" and abs(float(h[8]) - 2) < 0.2]
    if not nouveaux:
        raise pf.Echec(f"pas de visée d'habillage de 2 m à {station} ; habillages : {habillages}")
    pf.journal(f"visée d'habillage enregistrée à {station} : azimut {nouveaux[0][5]}, {nouveaux[0][8]} m")
    avant = [ligne for ligne in lu.stdout.splitlines() if ";visee;" in ligne]

    # 8. The sheet's line: "Ligne", the station, the two new stations' dots.
    ecran.clique(ecran.trouve(lambda: pf.barre(ecran), "Imports", "le menu Imports"))
    menu = ecran.attend_fenetre(lambda n: n == "Gravelune", "le menu Imports")
    ecran.clique(entree_menu(ecran, menu, "plani"))
    # The window opens on the view it was closed on: the same transform.
    digit = ecran.attend_fenetre(lambda n: " - cavité : " in n, "le digitaliseur", grande=True)
    time.sleep(1)
    ecran.clique(ecran.trouve(lambda: panneau(ecran, digit), "Ligne", "le bouton Ligne"))
    sx_, sy_ = ecran_de(*stations[station][:2])
    cc.clique_en(ecran, sx_, sy_)
    time.sleep(0.5)

    def points_des_nouvelles(image):
        """The dots of N1 and N2 on the screenshot, as their centres."""
        p, (w, h) = image.load(), image.size
        centres = []
        for nom in ("N1", "N2"):
            couleur = dots[nom][2]
            cx, cy = ecran_de(*nouvelles[nom][:2])
            rayon = round(12 * ex / PIXELS_PAR_METRE) + 3
            pts = [(x, y) for y in range(round(cy) - rayon, round(cy) + rayon + 1)
                   for x in range(round(cx) - rayon, round(cx) + rayon + 1)
                   if 0 <= x < w and 0 <= y < h and sum(abs(a - b) for a, b in zip(p[x, y], couleur)) < 60]
            if len(pts) < 5:
                raise pf.Echec(f"le point de {nom} n'est pas sur la feuille à l'écran")
            centres.append((sum(a for a, _ in pts) / len(pts) + 0.5, sum(b for _, b in pts) / len(pts) + 0.5))
        return centres
    # The reopened window's sheet drawn whole before its dots are looked for.
    _, centres = ecran.releve("ligne", points_des_nouvelles,
                              (digit[2] + 150, digit[3], digit[2] + digit[4], digit[3] + digit[5]))
    for cx, cy in centres:
        cc.clique_en(ecran, cx, cy)
        time.sleep(0.5)
    ecran.clique(ecran.trouve(lambda: panneau(ecran, digit), "Ligne", "le bouton Ligne"))
    time.sleep(0.5)
    ferme_et_enregistre(ecran, digit)

    # 9. Two more shots, their lengths and azimuths as on the sheet.
    lu = subprocess.run([cavtool, "visees", cav], capture_output=True, text=True, timeout=pf.OUTIL)
    visees = [ligne for ligne in lu.stdout.splitlines() if ";visee;" in ligne]
    ajoutees = [v.split(";") for v in visees if v not in avant]
    depuis = [v for v in ajoutees if v[2] == station]
    if len(ajoutees) != 2 or len(depuis) != 1:
        raise pf.Echec(f"visées ajoutées : {ajoutees}")
    premiere_visee = depuis[0]
    seconde = [v for v in ajoutees if v is not premiere_visee]
    tolerance = 2 / PIXELS_PAR_METRE
    for v, (a, b) in ((premiere_visee, (stations[station], nouvelles["N1"])), (seconde[0], (nouvelles["N1"], nouvelles["N2"]))):
        longueur = math.dist(a[:2], b[:2])
        azimut = math.degrees(math.atan2(b[0] - a[0], b[1] - a[1])) % 360
        lh, az = float(v[8]), float(v[5])
        ecart_az = abs((az - azimut + 180) % 360 - 180)
        if v[4] != "1" or abs(lh - longueur) > tolerance or math.radians(ecart_az) > math.atan(tolerance / longueur) + 1e-9:
            raise pf.Echec(f"visée {v[2]}-{v[3]} : Lh {lh} au lieu de {longueur:.3f}, azimut {az} au lieu de {azimut:.2f}")
        pf.journal(f"visée {v[2]}-{v[3]} : Lh {lh:.3f} ({longueur:.3f}), azimut {az:.2f} ({azimut:.2f})")
    pf.quitte_sans_question(ecran, "après l'enregistrement")


def main():
    if (code := pf.exige(modules=("PIL",))) is not None:
        return code
    return pf.session("digitaliseur-fenetre-", {"Olivier.tro": pf.FIXTURE}, parcours)


if __name__ == "__main__":
    sys.exit(main())
