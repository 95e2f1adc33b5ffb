#!/usr/bin/python3
"""A caver looks at a cave in 3D, through the real window.

The program runs on its own X server (Xvfb), driven as in parcours_fenetre.py:

  1. Olivier.tro imported by cavtool, the program started on the document;
     `cavtool vue3d --lignes --sans-axes` renders the view off-screen: the
     shots are red where the script projects them, the corners black;
  2. the "3D" button of the tool bar clicked: the window "Visualisation 3D"
     appears with its viewer;
  3. the expected pixels are computed here, never by the program's engine:
     the stations from `cavtool compute`, the shots' station pairs and the
     extents from `cavtool vue3d`, the scene coordinates, the camera and the
     target cube placed by the view's rule (camera at 2 dX, dZ / 1.5,
     -1.7 dY; target at the box centre), the lens's frustum for the viewer's
     size read on the server (focal length 50, 96 dots per inch) and a
     look-at of the target;
  4. walls (the opening mode): the viewer is not black and redder than blue
     at the middle of every shot; the walls button clicked: the shots red
     at a quarter, half or three quarters of every shot longer than 10 px;
  5. a left drag of 10 px turns the camera 10 degrees about the box centre:
     the probes pass at the new pixels; ten wheel notches towards the user
     shrink every projected shot by 0.9^10 about the viewport's centre;
  6. the window closed with Escape: the main window's caption does not say
     the document was modified.

Usage: vue3d_fenetre.py GRAVELUNE CAVTOOL
Exits 77 (skipped; with CI=true, fails) when Xvfb, xdotool, xwininfo, ImageMagick's import or
tesseract with its French data is missing.
"""

import math
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import parcours_fenetre as pf  # noqa: E402
from export_partie_fenetre import ouvre_olivier  # noqa: E402

DPI = 96
FOCALE = 50.0


# --- small vector maths -------------------------------------------------------
def moins(a, b):
    return [a[i] - b[i] for i in range(3)]


def croix(a, b):
    return [a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]]


def norme(a):
    n = math.sqrt(sum(c * c for c in a))
    return [c / n for c in a]


def point(a, b):
    return sum(a[i] * b[i] for i in range(3))


class Projection:
    """A look-at of the target from the eye and the lens's frustum over a
    viewport of w x h: scene point -> pixel (column, row from the top), or
    None behind the camera."""

    def __init__(self, oeil, cible, w, h, focale=FOCALE):
        self.w, self.h = w, h
        m = max(w, h)
        self.n = focale * 2 * DPI / (m * 25.4)
        self.f = self.n + 1e6
        self.l, self.r, self.b, self.t = -w / (2 * m), w / (2 * m), -h / (2 * m), h / (2 * m)
        self.oeil = oeil
        av = norme(moins(cible, oeil))
        self.s = norme(croix(av, [0, 1, 0]))
        self.u = croix(self.s, av)
        self.av = av

    def pixel(self, p):
        d = moins(p, self.oeil)
        xe, ye, ze = point(d, self.s), point(d, self.u), -point(d, self.av)
        if ze >= -self.n:
            return None
        xn = (2 * self.n * xe / (self.r - self.l) + (self.r + self.l) / (self.r - self.l) * ze) / -ze
        yn = (2 * self.n * ye / (self.t - self.b) + (self.t + self.b) / (self.t - self.b) * ze) / -ze
        return ((xn + 1) / 2 * self.w, (1 - yn) / 2 * self.h)

    def dedans(self, q, marge=2):
        return q is not None and marge <= q[0] < self.w - marge and marge <= q[1] < self.h - marge


# --- the off-screen picture ---------------------------------------------------
def vue3d(cavtool, cav, sortie, *options):
    r = subprocess.run([cavtool, "vue3d", cav, sortie, *options], capture_output=True, text=True, timeout=pf.OUTIL)
    if r.returncode != 0:
        raise pf.Echec(f"cavtool vue3d : code {r.returncode}, {r.stderr[:300]}")
    etendue, lignes, valeurs = None, [], {}
    for ligne in r.stdout.splitlines():
        champs = ligne.split(";")
        if champs[0] == "ligne" and len(champs) == 10:
            lignes.append((champs[2], champs[6]))
            for nom, xyz in ((champs[2], champs[3:6]), (champs[6], champs[7:10])):
                valeurs.setdefault("stations", {})[nom] = tuple(float(c) for c in xyz)
            continue
        mots = ligne.split()
        if mots and mots[0] in ("etendue", "camera", "cible"):
            valeurs[mots[0]] = [float(v) for v in mots[1:]]
    etendue = valeurs.get("etendue")
    if not etendue or len(etendue) != 6 or not lignes:
        raise pf.Echec(f"cavtool vue3d n'a pas dit l'étendue ou les lignes : {r.stdout[:300]}")
    return etendue, lignes, valeurs


def scene(etendue, p):
    """The scene point of a network point (X east, Y north, Z altitude)."""
    return [p[0] - etendue[0], p[2] - etendue[4], etendue[2] - p[1]]


def placement(etendue):
    """The camera and the target cube as the view places them on opening."""
    dx, dy, dz = etendue[1] - etendue[0], etendue[3] - etendue[2], etendue[5] - etendue[4]
    return [2 * dx, dz / 1.5, -1.7 * dy], [dx / 2, dz / 2, -dy / 2]


def tourne(oeil, centre, degres):
    """The eye turned about the vertical through the centre."""
    a = math.radians(degres)
    x, z = oeil[0] - centre[0], oeil[2] - centre[2]
    return [centre[0] + x * math.cos(a) + z * math.sin(a), oeil[1], centre[2] - x * math.sin(a) + z * math.cos(a)]


def rouge(p):
    return p[0] >= 200 and p[1] <= 60 and p[2] <= 60


def noir(p):
    return max(p) <= 16


def paroi(p):
    return sum(p) > 30 and p[0] > p[2]


def sonde(image, q, test):
    """Whether a pixel of the 3 x 3 square about q answers the test."""
    cx, cy = math.floor(q[0]), math.floor(q[1])
    w, h = image.size
    return any(test(image.getpixel((x, y))) for y in range(cy - 1, cy + 2) for x in range(cx - 1, cx + 2)
               if 0 <= x < w and 0 <= y < h)


def segments(proj, etendue, stations, lignes):
    """Each shot's two projected ends, both inside the viewport."""
    r = []
    for a, b in lignes:
        if a not in stations or b not in stations:
            raise pf.Echec(f"la ligne {a}-{b} a une station que cavtool compute ne donne pas")
        qa, qb = (proj.pixel(scene(etendue, stations[n])) for n in (a, b))
        if proj.dedans(qa) and proj.dedans(qb):
            r.append(((a, b), qa, qb))
    return r


def lignes_rouges(image, proj, segs, quoi):
    """The 3 x 3 probes find red at a quarter, half or three quarters of
    every shot longer than 10 px, and the corners are black."""
    longs = 0
    for nom, qa, qb in segs:
        if math.dist(qa, qb) <= 10:
            continue
        longs += 1
        points = [(qa[0] + k * (qb[0] - qa[0]), qa[1] + k * (qb[1] - qa[1])) for k in (0.25, 0.5, 0.75)]
        if not any(sonde(image, q, rouge) for q in points):
            raise pf.Echec(f"{quoi} : la visée {nom[0]}-{nom[1]} n'est pas rouge en {[tuple(map(round, q)) for q in points]}")
    if longs < 3:
        raise pf.Echec(f"{quoi} : {longs} visées de plus de 10 px seulement")
    w, h = image.size
    for c in ((0, 0), (w - 1, 0), (0, h - 1), (w - 1, h - 1)):
        if not noir(image.getpixel(c)):
            raise pf.Echec(f"{quoi} : le coin {c} n'est pas noir : {image.getpixel(c)}")
    return longs


# --- the window ---------------------------------------------------------------
def zone_viewer(fenetre):
    """The viewer's rectangle on the screen: 40, 16 in the window, margins
    5 right and 8 below."""
    _, _, x, y, w, h = fenetre
    return x + 40, y + 16, w - 45, h - 24


def capture_viewer(ecran, fenetre, nom, condition=None):
    from PIL import Image  # noqa: F401
    vx, vy, vw, vh = zone_viewer(fenetre)
    image = ecran.image_stable(nom, (vx, vy, vx + vw, vy + vh),
                               None if condition is None else lambda i: condition(i.crop((vx, vy, vx + vw, vy + vh))))
    return image.crop((vx, vy, vx + vw, vy + vh))


def parcours(ecran, gravelune, cavtool):
    from PIL import Image

    # 1. The document open; the view rendered off-screen.
    cav, stations, _, titre = ouvre_olivier(ecran, gravelune, cavtool)
    png = os.path.join(ecran.dossier, "vue3d.png")
    etendue, lignes, valeurs = vue3d(cavtool, cav, png, "--lignes", "--sans-axes")
    # The stations cavtool compute gives (the entrance, a surface point,
    # among them) are where cavtool vue3d puts the lines' ends.
    for nom, p in valeurs["stations"].items():
        if nom in stations and any(abs(a - b) > 1e-3 for a, b in zip(p, stations[nom])):
            raise pf.Echec(f"la station {nom} est en {p} dans la vue et en {stations[nom]} au calcul")
        stations.setdefault(nom, p)
    oeil, cible = placement(etendue)
    for nom, attendu in (("camera", oeil), ("cible", cible)):
        if any(abs(a - b) > 1e-3 for a, b in zip(valeurs.get(nom, []), attendu)) or len(valeurs.get(nom, [])) != 3:
            raise pf.Echec(f"cavtool vue3d place {nom} en {valeurs.get(nom)} au lieu de {attendu}")
    image = Image.open(png).convert("RGB")
    proj = Projection(oeil, cible, *image.size)
    n = lignes_rouges(image, proj, segments(proj, etendue, stations, lignes), "cavtool vue3d --lignes")
    pf.journal(f"cavtool vue3d : {n} visées rouges où elles se projettent")

    # 2. The 3D button; the window and its viewer.
    ecran.clique(ecran.trouve(lambda: pf.barre(ecran), "3D", "le bouton 3D"))
    fenetre = ecran.attend_fenetre(lambda t: t.startswith("Visualisation 3D"), "la fenêtre Visualisation 3D")
    vx, vy, vw, vh = zone_viewer(fenetre)
    pf.journal(f"Visualisation 3D : viewer {vw}x{vh} en {vx},{vy}")
    proj = Projection(oeil, cible, vw, vh)
    segs = segments(proj, etendue, stations, lignes)
    if len(segs) < 3:
        raise pf.Echec(f"{len(segs)} visées seulement dans le viewer")

    # 4. Walls: not black and redder than blue at each shot's middle.
    def parois(i):
        return all(sonde(i, ((qa[0] + qb[0]) / 2, (qa[1] + qb[1]) / 2), paroi) for _, qa, qb in segs)
    murs = capture_viewer(ecran, fenetre, "parois", parois)
    pf.journal(f"parois : {len(segs)} milieux de visées couverts")
    # The walls button: lines.
    ecran.x("xdotool", "mousemove", str(fenetre[2] + 8 + 11), str(fenetre[3] + 144 + 11), "click", "1")

    def verifie(i, p, quoi):
        try:
            lignes_rouges(i, p, segments(p, etendue, stations, lignes), quoi)
            return True
        except pf.Echec:
            return False
    vue = capture_viewer(ecran, fenetre, "lignes", lambda i: verifie(i, proj, "lignes"))
    lignes_rouges(vue, proj, segs, "lignes")
    if list(vue.getdata()) == list(murs.getdata()):
        raise pf.Echec("le bouton des parois n'a rien changé")
    pf.journal("lignes rouges où elles se projettent")

    # 5. A left drag of 10 px: the camera turned 10 degrees about the box
    # centre (the centre of the target cube as placed).
    x0, y0 = vx + vw // 3, vy + vh // 3
    ecran.x("xdotool", "mousemove", str(x0), str(y0))
    ecran.x("xdotool", "mousedown", "1")
    ecran.x("xdotool", "mousemove", str(x0 + 5), str(y0))
    ecran.x("xdotool", "mousemove", str(x0 + 10), str(y0))
    ecran.x("xdotool", "mouseup", "1")
    candidats = [Projection(tourne(oeil, cible, s * 10), cible, vw, vh) for s in (1, -1)]
    tournee = capture_viewer(ecran, fenetre, "orbite",
                             lambda i: any(verifie(i, p, "orbite") for p in candidats))
    bonnes = [p for p in candidats if verifie(tournee, p, "orbite")]
    if len(bonnes) != 1:
        raise pf.Echec(f"après l'orbite, {len(bonnes)} sens de rotation expliquent l'image")
    proj = bonnes[0]
    pf.journal("orbite de 10° autour du centre de la boîte")

    # Ten notches towards the user: focal length x 0.9^10, every projected
    # shot shrunk about the viewport's centre.
    ecran.x("xdotool", "mousemove", str(vx + vw // 2), str(vy + vh // 2))
    for _ in range(10):
        ecran.x("xdotool", "click", "5")
    k = 0.9 ** 10
    cx, cy = vw / 2, vh / 2
    reduits = [(nom, *((cx + (q[0] - cx) * k, cy + (q[1] - cy) * k) for q in (qa, qb)))
               for nom, qa, qb in segments(proj, etendue, stations, lignes)]

    def reduite_ok(i):
        try:
            lignes_rouges(i, proj, reduits, "molette")
            return True
        except pf.Echec:
            return False
    reduite = capture_viewer(ecran, fenetre, "molette", reduite_ok)
    lignes_rouges(reduite, proj, reduits, "molette")
    pf.journal("dix crans de molette : visées réduites de 0,9^10")

    # 6. Escape closes the window; the document is not modified.
    ecran.touches(fenetre, "Escape")
    ecran.attend_disparition(fenetre, "la fenêtre Visualisation 3D")
    ecran.au_repos("après la vue 3D")
    principale = ecran.principale()
    if principale[1] != titre or "*" in principale[1]:
        raise pf.Echec(f"après la vue 3D le titre est « {principale[1]} » au lieu de « {titre} »")
    pf.quitte_sans_question(ecran, "après la vue 3D")


def main():
    return pf.session("vue3d-fenetre-", {"Olivier.tro": pf.FIXTURE}, parcours)


if __name__ == "__main__":
    sys.exit(main())
