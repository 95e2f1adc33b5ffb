#!/usr/bin/python3
"""A caver surveys a new cave from nothing, through the real window.

The program runs on its own X server (Xvfb), driven as in parcours_fenetre.py:
keys where the dialogs give them a fixed order (Tab, Return, Escape, Alt
shortcuts), clicks on what OCR finds on screen elsewhere.  The session:

  1. starts with no document; Fichier > Nouveau: the network is named and
     placed in "LT 93" (Lambert-93); "Surface" adds the entrance at
     X 843210.5, Y 6420135.25, Z 350; "Cavité +" adds a cave;
  2. "Visée +": the entrance is chosen as the first shot's station; a click
     on "Lever :" opens the new trip: with today's date and the entrance
     known, "Calcul automatique" is shown (while the field model covers
     today); the date of an old survey (15/08/1898) hides it ("Calcul
     impossible..." says the date has no coefficients); 2.72 is typed;
  3. eight shots typed in the shot dialog: a branch, a shot typed to the
     existing station 2 (the question "Le point 2 existe déjà dans la
     cavité. Fermer la boucle sur ce point ?" answered Oui), a splay
     ("Habillage"), and a second branch from 2 (the question of the way the
     gallery goes keeps its proposal) whose new station's name, readings and
     passage (1.1, 2.2, 3.3, 0.4) are typed before "Habillage" then
     "Normale" are clicked, OK then pressed; the table shows them, the
     loop's rows marked, no second station 2;
  4. "Coord." down; the row 1 -> 2, typed 18.75 m, is corrected to 17.85 m
     by a double click; the document is saved (Fichier > Enregistrer, which
     asks a new network's name): the row's X, Y, Z read by OCR equal those
     cavtool computes on the saved file, every row shows a computed
     station, and the trip is stored as typed (cavtool levers: 2.72, not
     computed automatically); after the trip's correction of step 6 the
     saved file holds the passage typed at station 5, and only that one
     (cavtool contenu);
  5. a right click on the row 5 -> 6: "Transformer en visée de bouclage",
     station 3 chosen: the shot ends at 3;
  6. a double click on the trip field of the second tool bar corrects the
     trip's declination to 2.50: the tool bar shows "Déclinaison : 2.50";
     the document saved, Exports > "Fichier Kml" (every kind kept) and
     "Trace GPS (fichier GPX)" (the surface points kept) write files that
     Python's XML parser reads: every leg, both loops' closing legs and the
     entrance leg included, lies on the KML's survey lines and on the GPX
     track, which goes from the entrance and back to it (the stations where
     cavtool computes them, in longitude and latitude by PROJ's invproj);
  7. Fichier > Configuration, the projection list changed to "Europe": the
     coordinate columns, computed again, show the same pixels; the warning
     that LT 93 is not in the list is read and closed;
  8. Imports > "Depuis un autre réseau" (the Open dialog on Gravelune
     documents) and Gestion Cavités > "Comparaison de cavités" (its dialog
     "Sélection d'une cavité à comparer") are opened and cancelled: the
     caption and the saved file are unchanged;
  9. Fichier > Enregistrer sous, Quitter (no question): cavtool computes the
     coordinates it computed before the change of region, and the trip as
     corrected (2.50, not automatic); the program started again on the
     saved file: the splay row shown, the rows with the coordinates cavtool
     computes; saved again under a third name, the same coordinates;
 10. the same shots written for Survex (declination minus the meridian
     convergence PROJ gives at the entrance, the entrance fixed): the
     stations of the loops within 0.05 m of cavern's, the stations before
     them within 1 cm.

Usage: nouveau_reseau_fenetre.py GRAVELUNE CAVTOOL
Exits 77 (skipped; with CI=true, fails) when Xvfb, xdotool, xwininfo, ImageMagick, tesseract with
its French data, Survex's cavern and dump3d or PROJ's invproj and proj are
missing.
"""

import os
import re
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import parcours_fenetre as pf  # noqa: E402
import export_partie_fenetre as ep  # noqa: E402

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "formats"))
import lignes_cheminement  # noqa: E402

ENTREE = (843210.5, 6420135.25, 350.0)
RESEAU = "Essai Lambert"
CAVITE = "Gouffre du Test"
DATE_LEVER = "15/08/1898"
DECLINAISON_TAPEE = "2.72"
DECLINAISON_CORRIGEE = "2.5"
# The entrance's name: typed text stays ASCII (xdotool may drop a character
# it has to map to a key of its own).
PORCHE = "Porche"
# The shots as typed: (station, target, azimuth, slope, length).  The row
# 1 -> 2 is typed 18.75 and corrected to 17.85; 4 -> 2 closes a loop by its
# name; 5 -> 6 becomes a loop onto 3 from the row menu.  The loops close
# within 3 cm.
VISEES = [
    (PORCHE, "1", "118", "-38.5", "24.6"),
    ("1", "2", "72.4", "-12.3", "17.85"),
    ("2", "3", "155.2", "-6.1", "11.4"),
    ("3", "4", "238.6", "3.2", "9.75"),
    ("4", "2", "13.03", "2.42", "15.81"),
    ("2", "5", "48", "-9.5", "13.6"),
    ("5", "3", "195.1", "2.96", "20.01"),
]
LONGUEUR_FAUTIVE = "18.75"
HABILLAGE = ("200", "-10", "3.5")
# The passage typed at the new station of the second branch: left, right,
# up, down.
PASSAGE = ("1.1", "2.2", "3.3", "0.4")
STATIONS_BOUCLES = {"3", "4", "5"}
STATIONS_HORS_BOUCLE = {"1", "2"}
TITRE_VISEE = "Saisie d'une vis"


# --- Windows ----------------------------------------------------------------------------

def attend_nouvelle(ecran, critere, quoi, anciennes=(), delai=pf.ATTENTE):
    """A window whose caption meets the criterion and that is not one of the
    windows given (a dialog that opens again has a new window)."""
    ids = {f[0] for f in anciennes if f}
    limite = time.monotonic() + delai
    while time.monotonic() < limite:
        if ecran.programme and ecran.programme.poll() is not None:
            raise pf.Echec(f"le programme s'est arrêté en attendant {quoi}{ecran.etat_x()}")
        for f in ecran.fenetres():
            if critere(f[1]) and f[0] not in ids:
                return ecran.fenetre_posee(f, quoi)
        time.sleep(0.2)
    raise pf.Echec(f"{quoi} n'apparaît pas ; fenêtres : {[f[1] for f in ecran.fenetres()]}")


def attend_popup(ecran, quoi):
    """A list or menu the program pops up."""
    return ecran.attend_menu(quoi)


def messages(ecran):
    """The message boxes on screen (their caption is the program's name, or
    says what kind of message they are)."""
    return [f for f in ecran.fenetres()
            if 100 < f[4] < 1000 and f[5] < 400 and (f[1] in ("Gravelune",) or f[1].startswith(
                ("Avertissement", "Erreur", "Information")))]


def ferme_message(ecran, quoi, doit_contenir=(), delai=pf.ATTENTE, titre=None):
    """Waits for a message box (or the window of that caption), reads it into
    the log, checks its words, closes it with Return."""
    def presents():
        if titre:
            return [f for f in ecran.fenetres() if f[1].startswith(titre)]
        return messages(ecran)

    limite = time.monotonic() + delai
    while not presents():
        if time.monotonic() > limite:
            raise pf.Echec(f"{quoi} n'apparaît pas ; fenêtres : {[f[1] for f in ecran.fenetres()]}")
        time.sleep(0.2)
    time.sleep(0.3)
    f = presents()[0]
    texte = ecran.texte_attendu(f, lambda t: all(pf.sans_accents(m) in t for m in doit_contenir))
    pf.journal(f"{quoi} : « {texte} »")
    if not all(pf.sans_accents(m) in pf.sans_accents(texte) for m in doit_contenir):
        raise pf.Echec(f"{quoi} ne dit pas {doit_contenir} ; lu : {texte}")
    ecran.touches(f, "Return")
    ecran.attend_disparition(f, quoi)
    return texte


def tape(ecran, fenetre, texte):
    """Text typed into the window, a leading minus sign included."""
    ecran.focus(fenetre)
    ecran.x("xdotool", "type", "--delay", "15", "--", texte)


def clique_double(ecran, x, y):
    ecran.x("xdotool", "mousemove", str(round(x)), str(round(y)), "click", "--repeat", "2", "--delay", "80", "1")


# --- OCR with word boxes ---------------------------------------------------------------------

def capture(ecran, x, y, w, h, nom):
    chemin = os.path.join(ecran.dossier, nom)
    ecran.x("import", "-window", "root", "-crop", f"{w}x{h}+{x}+{y}", "+repage", chemin)
    return chemin


def reconnait(ecran, image, x, y, w, h, traitement=(), echelle=2, psm=11, origine=(0, 0)):
    """OCR of a part of an image file: the words with their boxes in screen
    pixels (text, left, top, right, bottom)."""
    marge = pf.MARGE
    pret = os.path.join(ecran.dossier, "ocr.png")
    subprocess.run(["convert", image, "-crop", f"{w}x{h}+{x}+{y}", "+repage", "-colorspace", "gray", *traitement,
                    "-resize", f"{echelle * 100}%", "-bordercolor", "white", "-border", str(marge), pret],
                   check=True, timeout=pf.OUTIL)
    env = dict(ecran.env, OMP_THREAD_LIMIT="1")
    tsv = subprocess.run(["tesseract", pret, "-", "-l", "fra", "--psm", str(psm), "tsv"], env=env,
                         capture_output=True, text=True, timeout=pf.OUTIL).stdout
    mots = []
    for ligne in tsv.splitlines()[1:]:
        c = ligne.split("\t")
        if len(c) < 12 or not c[11].strip():
            continue
        g, h_, l_, hm = (int(v) for v in c[6:10])
        x0 = origine[0] + x + (g - marge) / echelle
        y0 = origine[1] + y + (h_ - marge) / echelle
        mots.append((c[11].strip(), x0, y0, x0 + l_ / echelle, y0 + hm / echelle))
    return mots


def boites(ecran, x, y, w, h, psm=11):
    image = capture(ecran, x, y, w, h, "zone.png")
    return reconnait(ecran, image, 0, 0, w, h, psm=psm, origine=(x, y))


def cherche(ecran, lire, mot, quoi, delai=pf.ATTENTE, partie=False):
    """The box of the word on screen (or of the word holding it, with partie),
    read again until it shows; mot may be a tuple of words, any of which will
    do."""
    candidats = [pf.sans_accents(c) for c in ((mot,) if isinstance(mot, str) else mot)]
    limite = time.monotonic() + delai
    while True:
        mots = lire()
        for m in mots:
            lu = pf.sans_accents(m[0])
            if any(lu == c or (partie and c in lu) for c in candidats):
                return m
        if time.monotonic() > limite:
            raise pf.Echec(f"« {' / '.join(candidats)} » ({quoi}) n'est pas à l'écran ; "
                           f"lu : {' '.join(m[0] for m in mots)}")
        time.sleep(0.5)


def dans(ecran, fenetre):
    return lambda: boites(ecran, *fenetre[2:6])


def centre(m):
    return (m[1] + m[3]) / 2, (m[2] + m[4]) / 2


def clique_mot(ecran, m):
    x, y = centre(m)
    ecran.x("xdotool", "mousemove", str(round(x)), str(round(y)), "click", "1")


# --- The shot table ------------------------------------------------------------------------------

class Ligne:
    """A row of the shot table as read: its words and whether it is the selected row."""

    def __init__(self, haut, bas, selection, mots, limite_station, limite_vise):
        self.haut, self.bas, self.selection, self.mots = haut, bas, selection, mots
        self.station = " ".join(m[0] for m in mots if centre(m)[0] < limite_station)
        self.vise = " ".join(m[0] for m in mots if limite_station <= centre(m)[0] < limite_vise)
        self.mesures = [m for m in mots if centre(m)[0] >= limite_vise]

    def nom_vise(self):
        return re.sub(r"[^0-9A-Za-z]", "", self.vise)

    def boucle(self):
        return any(c in self.vise for c in "*+#")

    def habillage(self):
        return not self.nom_vise() and ">" in self.vise

    def contient(self, chiffres):
        return any(re.sub(r"[^0-9]", "", m[0]) == chiffres for m in self.mesures)

    def coordonnees(self):
        """X, Y, Z as their digits (one decimal shown): the decimal point is
        small and OCR may miss it, the digits it reads.  None when the row
        shows no Lambert-93 northing."""
        chiffres = [re.sub(r"[^0-9]", "", m[0]) for m in self.mesures]
        for i, c in enumerate(chiffres):
            if len(c) == 8 and c.startswith("64") and 0 < i < len(chiffres) - 1:
                return chiffres[i - 1], c, chiffres[i + 1]
        return None

    def __repr__(self):
        return f"[{self.station} | {self.vise} | {' '.join(m[0] for m in self.mesures)}]"


def entete_table(ecran):
    p = ecran.principale()
    lire = lambda: boites(ecran, p[2], p[3] + 60, p[4], 90)  # noqa: E731
    mots = []

    def en_tete():
        mots[:] = lire()
        station = [m for m in mots if pf.sans_accents(m[0]) == "station"]
        point = [m for m in mots if m[0] == "Point" and station and abs(m[2] - station[0][2]) < 6]
        return (station[0], point[0]) if point else None
    station, point = pf.attend(en_tete, lambda _: f"l'en-tête « Station … Point Visé » de la table n'est pas "
                               f"lu ; lu : {' '.join(m[0] for m in mots)}")
    return station, point, list(mots)


def colonne_de_lignes(octets, hauteur):
    """The rows seen in one pixel column below the header: the segments
    between the grid lines, with whether they are selected (the highlight
    colour).  None when the column is not inside the table's first column."""
    px = [tuple(octets[3 * i:3 * i + 3]) for i in range(hauteur)]

    def grille(p):
        return p[0] == p[1] == p[2] and abs(p[0] - 199) <= 12

    def fond(p):
        return p == (255, 255, 255) or (p[2] > p[0] + 60)

    bord = next((i for i, p in enumerate(px) if p[0] <= 180 and p[0] == p[1] == p[2]), None)
    if bord is None:
        return None
    lignes = []
    debut = bord + 1
    for i in range(bord + 1, hauteur):
        if grille(px[i]):
            segment = px[debut:i]
            if 10 <= len(segment) <= 30 and all(fond(p) for p in segment):
                milieu = segment[len(segment) // 2]
                lignes.append((debut, i, milieu[2] > milieu[0] + 60))
            elif lignes or len(segment) > 30:
                break
            debut = i + 1
    return lignes


def lit_table(ecran, nom="table.png"):
    """The rows of the shot table, each read by OCR on its own (the selected
    row made dark on light first)."""
    station, point, _ = entete_table(ecran)
    p = ecran.principale()
    x0 = p[2]
    y0 = round(station[2]) - 4
    w = p[4]
    h = p[3] + p[5] - y0 - 120
    image = capture(ecran, x0, y0, w, h, nom)
    lignes = None
    for dx in range(2, 7):
        colonne = round(station[1]) - dx - x0
        o = subprocess.run(["convert", image, "-crop", f"1x{h}+{colonne}+0", "+repage", "-depth", "8", "rgb:-"],
                           capture_output=True, timeout=pf.OUTIL).stdout
        if len(o) != 3 * h:
            continue
        lignes = colonne_de_lignes(o, h)
        if lignes:
            break
    if not lignes:
        return []
    gauche = round(station[1]) - 4 - x0
    largeur = min(w - gauche - 10, 900)
    resultat = []
    for haut, bas, selection in lignes:
        traitement = ("-level", "50%,100%", "-negate") if selection else ("-level", "0%,85%")
        mots = reconnait(ecran, image, gauche, haut, largeur, bas - haut + 1, traitement, echelle=3, psm=7,
                         origine=(x0, y0))
        resultat.append(Ligne(y0 + haut, y0 + bas, selection, mots, point[1] - 3, point[1] + 75))
    return resultat


def table_attendue(ecran, condition, quoi, delai=pf.ATTENTE):
    """The table read again until the condition holds on its rows."""
    limite = time.monotonic() + delai
    while True:
        lignes = lit_table(ecran)
        if condition(lignes):
            return lignes
        if time.monotonic() > limite:
            montres = "".join(f" ; message « {ecran.texte(f)} »" for f in messages(ecran))
            raise pf.Echec(f"{quoi} ; table lue : {lignes}{montres}")
        time.sleep(0.5)


def coordonnees_table(lignes):
    return [l.coordonnees() for l in lignes]


# --- cavtool, PROJ, Survex -------------------------------------------------------------------------

def cavtool_compute(cavtool, chemin):
    """The cave's computed stations by name; each name once (a loop typed to
    an existing name must not make a second station of that name)."""
    r = subprocess.run([cavtool, "compute", chemin], capture_output=True, text=True, timeout=pf.OUTIL)
    if r.returncode != 0:
        raise pf.Echec(f"cavtool compute {chemin} : code {r.returncode}, {r.stderr[:300]}")
    stations = {}
    for ligne in r.stdout.splitlines():
        c = ligne.split(";")
        if len(c) == 5 and c[0] == CAVITE:
            if c[1] in stations:
                raise pf.Echec(f"la cavité a deux stations {c[1]} : {r.stdout}")
            stations[c[1]] = tuple(float(v) for v in c[2:])
    return stations


def modele_couvre_aujourdhui(cavtool):
    """Whether the field model covers today's date (cavtool says "Date
    incorrecte" outside it)."""
    t = time.localtime()
    annee = t.tm_year + (t.tm_yday - 1) / 366
    r = subprocess.run([cavtool, "declination", f"{annee:.4f}", "44.87", "4.81", "350"], capture_output=True,
                       text=True, timeout=pf.OUTIL)
    return r.returncode == 0 and not r.stderr.strip()


def cavtool_levers(cavtool, chemin):
    r = subprocess.run([cavtool, "levers", chemin], capture_output=True, text=True, timeout=pf.OUTIL)
    if r.returncode != 0:
        raise pf.Echec(f"cavtool levers {chemin} : code {r.returncode}, {r.stderr[:300]}")
    return [l.split(";") for l in r.stdout.splitlines()]


def dixiemes(v):
    """A coordinate as the table shows it: its digits at one decimal."""
    return str(round(v * 10))


def convergence_proj(x, y):
    """The meridian convergence of Lambert-93 at the point, in degrees, as PROJ gives it."""
    lcc = ["+proj=lcc", "+lat_1=49", "+lat_2=44", "+lat_0=46.5", "+lon_0=3", "+x_0=700000", "+y_0=6600000",
           "+ellps=GRS80"]
    geo = subprocess.run(["invproj", "-f", "%.10f", *lcc], input=f"{x} {y}\n", capture_output=True, text=True,
                         timeout=pf.OUTIL).stdout.split()
    if len(geo) < 2:
        raise pf.Echec(f"invproj ne donne pas la position géographique de l'entrée : {geo}")
    sortie = subprocess.run(["proj", "-V", *lcc], input=f"{geo[0]} {geo[1]}\n", capture_output=True, text=True,
                            timeout=pf.OUTIL).stdout
    m = re.search(r"Convergence\s*:.*\[\s*(-?[0-9.]+)\s*\]", sortie)
    if not m:
        raise pf.Echec(f"proj -V ne donne pas la convergence : {sortie[-500:]}")
    return float(m.group(1))


def survex(dossier, declinaison, convergence):
    """The typed shots (as corrected) processed by cavern: the stations by name."""
    nom = {PORCHE: "E"}
    lignes = ["*begin", f"*fix E {ENTREE[0]} {ENTREE[1]} {ENTREE[2]}", "*entrance E",
              # The program turns the readings by the declination less the
              # grid convergence at the entrance.
              f"*declination {declinaison - convergence:.8f} degrees",
              "*data normal from to tape compass clino"]
    for station, vise, az, pente, longueur in VISEES:
        lignes.append(f"{nom.get(station, station)} {nom.get(vise, vise)} {longueur} {az} {pente}")
    lignes.append("*end")
    svx = os.path.join(dossier, "gouffre.svx")
    with open(svx, "w") as f:
        f.write("\n".join(lignes) + "\n")
    r = subprocess.run(["cavern", "--quiet", "gouffre.svx"], cwd=dossier, capture_output=True, text=True,
                       timeout=pf.OUTIL)
    if r.returncode != 0:
        raise pf.Echec(f"cavern : {r.stdout[-500:]} {r.stderr[-500:]}")
    sortie = subprocess.run(["dump3d", os.path.join(dossier, "gouffre.3d")], capture_output=True, text=True,
                            timeout=pf.OUTIL).stdout
    positions = {}
    for ligne in sortie.splitlines():
        m = re.match(r"NODE\s+(-?[0-9.]+)\s+(-?[0-9.]+)\s+(-?[0-9.]+)\s+\[([^\]]*)\]", ligne)
        if m:
            positions[m.group(4)] = tuple(float(m.group(i)) for i in (1, 2, 3))
    return positions


# --- The steps ----------------------------------------------------------------------------------

def menu_fichier(ecran, entree):
    """Fichier, then an entry by its caption's word (clicked: "Configuration" has no mnemonic)."""
    ecran.touches(ecran.principale(), "alt+f")
    menu = attend_popup(ecran, "le menu Fichier")
    clique_mot(ecran, cherche(ecran, dans(ecran, menu), entree, f"l'entrée {entree} du menu Fichier"))
    ecran.attend_disparition(menu, "le menu Fichier")


def menu_barre(ecran, titre, entree):
    """A menu of the menu bar opened by a click on its caption, then an entry clicked."""
    ecran.clique(ecran.trouve(lambda: pf.barre(ecran), titre, f"le menu {titre}"))
    menu = attend_popup(ecran, f"le menu {titre}")
    clique_mot(ecran, cherche(ecran, dans(ecran, menu), entree, f"l'entrée {entree}"))
    ecran.attend_disparition(menu, f"le menu {titre}")


def bouton_barre(ecran, mot):
    clique_mot(ecran, cherche(ecran, lambda: barres(ecran), mot, f"le bouton {mot}"))


def barres(ecran):
    """The words of the menu bar and both tool bars."""
    p = ecran.principale()
    return boites(ecran, p[2], p[3], p[4], 90)


def cree_reseau(ecran):
    ecran.touches(ecran.principale(), "alt+f", "n")
    dlg = ecran.attend_fenetre(lambda n: n.startswith("Saisie des caract"), "la saisie des caractéristiques du réseau")
    tape(ecran, dlg, RESEAU)
    # Tab to the coordinate choice, Down to "rattachées", Tab to the system list.
    ecran.touches(dlg, "Tab", "Down", "Tab")
    for essai in range(3):
        # The list opened, the system typed (the list finds it by its name), Return.
        ecran.touches(dlg, "F4")
        liste = attend_popup(ecran, "la liste des systèmes")
        tape(ecran, liste, "LT 93")
        ecran.touches(liste, "Return")
        ecran.attend_disparition(liste, "la liste des systèmes")
        dlg = ecran.attend_fenetre(lambda n: n.startswith("Saisie des caract"), "la saisie des caractéristiques")
        # Read once the dialog has answered the choice: a choice missed is
        # made again.
        ecran.au_repos("après le choix du système")
        texte = ecran.texte_attendu(dlg, lambda t: "lambert-93" in t, delai=5)
        if "lambert-93" in pf.sans_accents(texte):
            break
        pf.journal(f"système pas encore choisi (essai {essai + 1}) : {texte}")
    else:
        raise pf.Echec(f"LT 93 n'a pas pu être choisi ; lu : {texte}")
    ecran.touches(dlg, "Return")
    ecran.attend_disparition(dlg, "la saisie des caractéristiques")
    ecran.attend_fenetre(lambda n: RESEAU in n, "le titre du nouveau réseau", grande=True)
    pf.journal(f"réseau « {RESEAU} » créé en LT 93")

    # The entrance among the surface points.
    bouton_barre(ecran, "Surface")
    points = ecran.attend_fenetre(lambda n: "Points de Surface" in n, "la liste des points de surface")
    clique_mot(ecran, cherche(ecran, dans(ecran, points), "Ajout", "le bouton Ajout de point"))
    saisie = ecran.attend_fenetre(lambda n: n.startswith("Saisie d'un point de surface"), "la saisie du point")
    tape(ecran, saisie, PORCHE)
    # Nature, the choice of coordinates, the network's system shown, then X.
    ecran.touches(saisie, "Tab", "Tab", "Tab", "Tab")
    tape(ecran, saisie, f"{ENTREE[0]}")
    ecran.touches(saisie, "Tab")
    tape(ecran, saisie, f"{ENTREE[1]}")
    ecran.touches(saisie, "Tab")
    tape(ecran, saisie, f"{ENTREE[2]:g}")
    ecran.touches(saisie, "Return")
    # The next point is asked at once: none.
    autre = attend_nouvelle(ecran, lambda n: n.startswith("Saisie d'un point de surface"), "la saisie d'un autre point",
                            [saisie])
    ecran.touches(autre, "Escape")
    ecran.attend_disparition(autre, "la saisie d'un autre point")
    texte = ecran.texte_attendu(points, lambda t: PORCHE.lower() in t and "843210.5" in t)
    if PORCHE not in texte or "843210.5" not in texte:
        raise pf.Echec(f"le point d'entrée n'est pas dans la liste ; lu : {texte}")
    pf.journal(f"points de surface : « {texte} »")
    ecran.touches(points, "Escape")
    ecran.attend_disparition(points, "la liste des points de surface")

    bouton_barre(ecran, "Cavité")
    invite = ecran.attend_fenetre(lambda n: n.startswith("Saisie du nom de la cavit"), "l'invite du nom de la cavité")
    tape(ecran, invite, CAVITE)
    ecran.touches(invite, "Return")
    ecran.attend_disparition(invite, "l'invite du nom de la cavité")
    ecran.trouve(lambda: pf.barre(ecran), "Gouffre", "la nouvelle cavité dans le sélecteur")
    pf.journal(f"cavité « {CAVITE} » créée")


def premier_lever(ecran, visee, cavtool):
    """In the first shot's dialog, the trip created by a click on "Lever :"."""
    lever = cherche(ecran, dans(ecran, visee), "Lever", "le champ Lever du dialogue de visée")
    # The day the dialog opens, or the next one when midnight passes while it
    # is read.
    veille = time.strftime("%d/%m/%Y")
    ecran.x("xdotool", "mousemove", str(round(lever[3] + 150)), str(round(centre(lever)[1])), "click", "1")
    dlg = ecran.attend_fenetre(lambda n: n.startswith("Création d'un nouveau lever"), "la création du lever")
    date = cherche(ecran, dans(ecran, dlg), (veille, time.strftime("%d/%m/%Y")), "la date du jour proposée")
    # With the entrance known (the first shot starts there), today's date
    # shows "Calcul automatique" while the field model covers it.
    montre = modele_couvre_aujourdhui(cavtool)
    texte = ecran.texte_attendu(dlg, lambda t: ("automatique" in t) == montre)
    if ("automatique" in pf.sans_accents(texte)) != montre:
        raise pf.Echec(f"avec la date du jour et l'entrée connue, « Calcul automatique » "
                       f"{'n’est pas montré' if montre else 'est montré hors du modèle'} ; lu : {texte}")
    pf.journal(f"nouveau lever : date du jour proposée, « Calcul automatique » {'montré' if montre else 'caché'}")
    # The day of the proposed date selected by a double click, the old
    # survey's date typed (the date moves from field to field by itself).
    clique_double(ecran, date[1] + 6, centre(date)[1])
    tape(ecran, dlg, DATE_LEVER.replace("/", ""))
    zone = (round(date[1]) - 12, round(date[2]) - 8, round(date[3] - date[1]) + 24, round(date[4] - date[2]) + 16)
    cherche(ecran, lambda: boites(ecran, *zone, psm=7), DATE_LEVER, "la date du lever tapée")
    texte = ecran.texte_attendu(dlg, lambda t: "impossible" in t and "automatique" not in t)
    if "impossible" not in texte or "automatique" in pf.sans_accents(texte):
        raise pf.Echec(f"la date {DATE_LEVER} ne cache pas « Calcul automatique » ; lu : {texte}")
    clique_mot(ecran, cherche(ecran, dans(ecran, dlg), "Calcul", "le bouton Calcul impossible"))
    ferme_message(ecran, "le message du calcul impossible", ("date", "disponibles"), titre="Calcul automatique")
    # The declination shown (the last one computed) replaced by the typed one.
    mots = []

    def declinaison():
        mots[:] = boites(ecran, *dlg[2:6])
        return [m for m in mots if re.fullmatch(r"-?\d+\.\d\d", m[0]) and m[2] > dlg[3] + dlg[5] / 2]
    valeur = pf.attend(declinaison, lambda _: f"la déclinaison n'est pas lue ; lu : {' '.join(m[0] for m in mots)}")
    clique_mot(ecran, valeur[0])
    ecran.touches(dlg, "ctrl+a")
    tape(ecran, dlg, DECLINAISON_TAPEE)
    ecran.texte_attendu(dlg, lambda t: DECLINAISON_TAPEE in t)
    ecran.touches(dlg, "Return")
    ecran.attend_disparition(dlg, "la création du lever")
    ecran.texte_attendu(visee, lambda t: DATE_LEVER in t)
    pf.journal(f"lever du {DATE_LEVER}, déclinaison tapée {DECLINAISON_TAPEE}")


def suivante(ecran, ancienne, quoi):
    return attend_nouvelle(ecran, lambda n: n.startswith(TITRE_VISEE), quoi, [ancienne])


def mesures(ecran, dlg, az, pente, longueur):
    """Azimuth, slope and length typed from the azimuth field on, Return."""
    tape(ecran, dlg, az)
    ecran.touches(dlg, "Tab")
    tape(ecran, dlg, pente)
    ecran.touches(dlg, "Tab")
    tape(ecran, dlg, longueur)
    ecran.touches(dlg, "Return")


def tape_passage(ecran, dlg):
    """The four dimensions typed over the shown ones from the left width on
    (a click in its field, between its label and the right width's, its
    text selected), Tab between them (which selects the next field's)."""
    mots = []

    def deux_largeurs():
        mots[:] = dans(ecran, dlg)()
        largeurs = sorted((m for m in mots if pf.sans_accents(m[0]) == "largeur"), key=lambda m: m[1])
        return largeurs if len(largeurs) >= 2 else None
    largeurs = pf.attend(deux_largeurs, lambda _: f"les champs des largeurs ne sont pas à l'écran ; lu : "
                         f"{' '.join(m[0] for m in mots)}")
    gauche, droite = largeurs[0], largeurs[1]
    # "G :" follows the word of the left width's label.
    x = (gauche[3] + 30 + droite[1]) / 2
    ecran.x("xdotool", "mousemove", str(round(x)), str(round(centre(gauche)[1])), "click", "1")
    ecran.touches(dlg, "ctrl+a")
    for i, valeur in enumerate(PASSAGE):
        if i:
            ecran.touches(dlg, "Tab")
        tape(ecran, dlg, valeur)


def cavtool_passages(cavtool, chemin):
    """The passages stored at the stations: {station: (left, right, up, down)}."""
    r = subprocess.run([cavtool, "contenu", chemin], capture_output=True, text=True, timeout=pf.OUTIL)
    if r.returncode != 0:
        raise pf.Echec(f"cavtool contenu {chemin} : code {r.returncode}, {r.stderr[:300]}")
    return {c[2]: tuple(float(v) for v in c[3:7])
            for c in (ligne.split(";") for ligne in r.stdout.splitlines()) if c[0] == "dimensions"}


def saisit_visees(ecran, cavtool):
    bouton_barre(ecran, "Visée")
    choix = ecran.attend_fenetre(lambda n: n.startswith("Choix du point de rattachement en surface"),
                                 "le choix du point de surface")
    # The only surface point, selected: OK.
    ecran.touches(choix, "Return")
    ecran.attend_disparition(choix, "le choix du point de surface")
    dlg = ecran.attend_fenetre(lambda n: n.startswith(TITRE_VISEE), "la saisie de la première visée")
    premier_lever(ecran, dlg, cavtool)

    # 1: from the entrance, the new station named.
    _, vise, az, pente, longueur = VISEES[0]
    tape(ecran, dlg, vise)
    ecran.touches(dlg, "Tab")
    mesures(ecran, dlg, az, pente, longueur)
    # 2 to 4: each new station proposed with the next name, the focus on the azimuth.
    for i in (1, 2, 3):
        dlg = suivante(ecran, dlg, f"la saisie de la visée {i + 1}")
        _, _, az, pente, longueur = VISEES[i]
        mesures(ecran, dlg, az, pente, LONGUEUR_FAUTIVE if i == 1 else longueur)
    # 5: 4 -> 2 typed over the proposed name: the loop question, Oui.
    dlg = suivante(ecran, dlg, "la saisie de la visée 5")
    ecran.touches(dlg, "shift+Tab")
    _, vise, az, pente, longueur = VISEES[4]
    tape(ecran, dlg, vise)
    ecran.touches(dlg, "Tab")
    mesures(ecran, dlg, az, pente, longueur)
    question = ecran.attend_fenetre(lambda n: n.startswith("Confirmation"), "la question de la boucle")
    attendu = ("le point 2 existe deja dans la cavite", "fermer la boucle sur ce point")
    texte = ecran.texte_attendu(question, lambda t: all(a in " ".join(t.split()) for a in attendu))
    if not all(a in " ".join(pf.sans_accents(texte).split()) for a in attendu):
        raise pf.Echec(f"la question de la boucle n'est pas celle attendue ; lu : {texte}")
    pf.journal(f"question : « {texte} » -> Oui")
    ecran.touches(question, "Return")
    ecran.attend_disparition(question, "la question de la boucle")
    # 6: a splay hung on the loop shot.
    dlg = suivante(ecran, dlg, "la saisie de la visée 6")
    clique_mot(ecran, cherche(ecran, dans(ecran, dlg), "Habillage", "le type Habillage"))
    # The window laid out anew for the type chosen.
    ecran.au_repos("la saisie de l'habillage")
    dlg = ecran.attend_fenetre(lambda n: n.startswith(TITRE_VISEE), "la saisie de l'habillage")
    cherche(ecran, dans(ecran, dlg), "départ", "le point de départ de l'habillage")
    ecran.touches(dlg, "Tab")
    mesures(ecran, dlg, *HABILLAGE)
    # 7: a normal shot again, from 2, its new station named, its readings
    # and its passage typed; then "Habillage" and "Normale" clicked: what was
    # typed is still there when OK is pressed.
    dlg = suivante(ecran, dlg, "la saisie de la visée 7")
    clique_mot(ecran, cherche(ecran, dans(ecran, dlg), "Normale", "le type Normale"))
    # The window laid out anew for the type chosen.
    ecran.au_repos("la saisie d'une visée normale")
    dlg = ecran.attend_fenetre(lambda n: n.startswith(TITRE_VISEE), "la saisie d'une visée normale")
    vise_label = cherche(ecran, dans(ecran, dlg), "visé", "le champ Point visé")
    ecran.x("xdotool", "mousemove", str(round(vise_label[3] + 150)), str(round(centre(vise_label)[1])), "click", "1")
    _, vise, az, pente, longueur = VISEES[5]
    tape(ecran, dlg, vise)
    for valeur in (az, pente, longueur):
        ecran.touches(dlg, "Tab")
        tape(ecran, dlg, valeur)
    tape_passage(ecran, dlg)
    clique_mot(ecran, cherche(ecran, dans(ecran, dlg), "Habillage", "le type Habillage"))
    cherche(ecran, dans(ecran, dlg), "départ", "le point de départ de l'habillage")
    clique_mot(ecran, cherche(ecran, dans(ecran, dlg), "Normale", "le type Normale"))
    cherche(ecran, dans(ecran, dlg), "visé", "le champ Point visé de nouveau")
    ecran.touches(dlg, "Return")
    # A second gallery leaves station 2: asked which way the gallery goes, the
    # proposal kept.
    rattache = ecran.attend_fenetre(lambda n: n.startswith("Rattachement au point 2"), "la question du rattachement")
    texte = ecran.texte_attendu(rattache, lambda t: "point 3" in t and "point 5" in t)
    pf.journal(f"rattachement : « {texte} » -> proposition gardée")
    ecran.touches(rattache, "Return")
    ecran.attend_disparition(rattache, "la question du rattachement")
    # 8: 5 -> 6, the proposed name kept.
    dlg = suivante(ecran, dlg, "la saisie de la visée 8")
    _, _, az, pente, longueur = VISEES[6]
    mesures(ecran, dlg, az, pente, longueur)
    dlg = suivante(ecran, dlg, "la saisie après la visée 8")
    ecran.touches(dlg, "Escape")
    ecran.attend_disparition(dlg, "la saisie des visées")

    # The rows: the loop shot ends on the existing station 2 (no second
    # station 2), the splay row, the second branch.
    def complete(lignes):
        return len(lignes) == 8 and sum(l.habillage() for l in lignes) == 1

    lignes = table_attendue(ecran, complete, "la table ne montre pas sept visées et un habillage")
    if lignes[0].station != PORCHE:
        raise pf.Echec(f"la première visée ne part pas de l'entrée : {lignes}")
    noms = [l.nom_vise() for l in lignes if not l.habillage()]
    if sorted(noms) != sorted(["1", "2", "3", "4", "2", "5", "6"]):
        raise pf.Echec(f"les points visés de la table sont {noms}")
    boucles = [l for l in lignes if l.boucle()]
    if {l.nom_vise() for l in boucles} != {"2"} or len(boucles) != 2:
        raise pf.Echec(f"la boucle sur 2 n'est pas marquée sur deux lignes : {lignes}")
    pf.journal(f"table : {lignes}")


def ligne_de(lignes, longueur):
    """The row of the shot of that length (its digits: OCR may miss the point)."""
    chiffres = re.sub(r"[^0-9]", "", longueur)
    trouvees = [l for l in lignes if not l.habillage() and l.contient(chiffres)]
    if len(trouvees) != 1:
        raise pf.Echec(f"pas une seule ligne de longueur {longueur} : {lignes}")
    return trouvees[0]


def corrige_avec_coordonnees(ecran, cavtool, sauve):
    bouton_barre(ecran, "Coord.")
    lignes = table_attendue(ecran, lambda ls: ls and all(l.coordonnees() for l in ls if not l.habillage()),
                            "les colonnes X, Y, Z ne s'affichent pas")
    l12 = ligne_de(lignes, LONGUEUR_FAUTIVE)
    avant = l12.coordonnees()
    pf.journal(f"Coord. : la ligne 1 -> 2 montre {avant}")
    clique_double(ecran, *centre(l12.mots[0]))
    dlg = ecran.attend_fenetre(lambda n: n.startswith("Rectification d'une vis"), "la rectification de la visée")
    texte = ecran.texte_attendu(dlg, lambda t: LONGUEUR_FAUTIVE in t)
    if LONGUEUR_FAUTIVE not in texte:
        raise pf.Echec(f"la rectification n'est pas celle de la visée de {LONGUEUR_FAUTIVE} m ; lu : {texte}")
    # From the azimuth, past the slope, to the length (selected as it gets the focus).
    ecran.touches(dlg, "Tab", "Tab")
    tape(ecran, dlg, VISEES[1][4])
    ecran.touches(dlg, "Return")
    ecran.attend_disparition(dlg, "la rectification de la visée")
    corrigee = re.sub(r"[^0-9]", "", VISEES[1][4])
    lignes = table_attendue(ecran, lambda ls: any(l.contient(corrigee) and l.coordonnees() for l in ls),
                            "la longueur corrigée ne s'affiche pas")
    apres = ligne_de(lignes, VISEES[1][4])

    # Saved: a new network is named on its first save.
    ecran.touches(ecran.principale(), "alt+f", "e")
    nom = ecran.attend_fenetre(lambda n: n.startswith("Enregistrer sous"), "la boîte Enregistrer sous")
    ecran.touches(nom, "ctrl+a")
    tape(ecran, nom, sauve)
    ecran.touches(nom, "Return")
    ecran.attend_disparition(nom, "la boîte Enregistrer sous")
    ferme_message(ecran, "le message d'enregistrement", ("enregistre",))
    ecran.attend_fenetre(lambda n: RESEAU in n and "*" not in n, "le titre du document enregistré", grande=True)
    calcul = cavtool_compute(cavtool, sauve)
    attendu = tuple(dixiemes(v) for v in calcul["2"])
    lu = apres.coordonnees()
    if lu != attendu:
        raise pf.Echec(f"après la correction la ligne 1 -> 2 montre {lu}, cavtool calcule {calcul['2']}")
    if lu == avant:
        raise pf.Echec(f"la correction n'a pas changé les coordonnées de la ligne : {lu}")
    # Every row shows a station as computed, every station is shown (the
    # entrance, which cavtool lists first, is no row's).
    calculees = {tuple(dixiemes(v) for v in c) for n, c in calcul.items() if n != PORCHE}
    montrees = {l.coordonnees() for l in lignes if not l.habillage()}
    if montrees != calculees:
        raise pf.Echec(f"la table montre {sorted(montrees)}, cavtool calcule {sorted(calculees)}")
    pf.journal(f"correction {LONGUEUR_FAUTIVE} -> {VISEES[1][4]} : la ligne montre {lu} (avant {avant}), "
               f"comme cavtool ; toutes les lignes comme cavtool")
    levers = cavtool_levers(cavtool, sauve)
    if levers != [[CAVITE, DATE_LEVER, "2.720000", "degres", "0"]]:
        raise pf.Echec(f"le lever enregistré n'est pas celui tapé : {levers}")
    pf.journal(f"lever enregistré : {levers[0]}")


def lignes_de_texte(mots):
    """Words grouped in lines of text (by their vertical centre), each as (text, first word)."""
    lignes = []
    for m in sorted(mots, key=lambda m: (centre(m)[1], m[1])):
        if lignes and abs(centre(lignes[-1][-1])[1] - centre(m)[1]) < 5:
            lignes[-1].append(m)
        else:
            lignes.append([m])
    return [(" ".join(m[0] for m in sorted(l, key=lambda m: m[1])), min(l, key=lambda m: m[1])) for l in lignes]


def menu_de_ligne(ecran, ligne, entree):
    """A right click on a row of the table, then the entry of its menu by its words."""
    x, y = centre(ligne.mots[0])
    ecran.x("xdotool", "mousemove", str(round(x)), str(round(y)), "click", "3")
    menu = attend_popup(ecran, "le menu de la ligne")
    entrees = []

    def cible():
        entrees[:] = lignes_de_texte(boites(ecran, *menu[2:6]))
        return [m for t, m in entrees if pf.sans_accents(t) == pf.sans_accents(entree)]
    clique_mot(ecran, pf.attend(cible, lambda _: f"le menu de la ligne n'offre pas « {entree} » ; lu : "
                                f"{[t for t, _ in entrees]}")[0])


def transforme_en_boucle(ecran):
    lignes = lit_table(ecran)
    menu_de_ligne(ecran, ligne_de(lignes, VISEES[6][4]), "Transformer en visée de bouclage")
    choix = ecran.attend_fenetre(lambda n: n.startswith("Choix du point de bouclage"), "le choix du point de bouclage")
    ecran.touches(choix, "3", "Return")
    ecran.attend_disparition(choix, "le choix du point de bouclage")
    longueur = re.sub(r"[^0-9]", "", VISEES[6][4])
    lignes = table_attendue(ecran, lambda ls: not any(l.nom_vise() == "6" for l in ls) and any(
        l.contient(longueur) and l.nom_vise() == "3" for l in ls), "la visée 5 -> 6 ne finit pas sur 3")
    pf.journal(f"« Transformer en visée de bouclage » : 5 -> 3 ; table : {lignes}")


def corrige_lever(ecran):
    # The trip's date in its field (OCR may join it to the field's label).
    date = cherche(ecran, lambda: barres(ecran), DATE_LEVER, "le lever dans la deuxième barre", partie=True)
    clique_double(ecran, date[3] - 30, centre(date)[1])
    dlg = ecran.attend_fenetre(lambda n: n.startswith("Rectification d'un lever"), "la rectification du lever")
    valeur = cherche(ecran, dans(ecran, dlg), DECLINAISON_TAPEE, "la déclinaison du lever")
    clique_mot(ecran, valeur)
    ecran.touches(dlg, "ctrl+a")
    tape(ecran, dlg, DECLINAISON_CORRIGEE)
    ecran.touches(dlg, "Return")
    ecran.attend_disparition(dlg, "la rectification du lever")
    cherche(ecran, lambda: barres(ecran), "2.50", "la nouvelle déclinaison dans la deuxième barre", partie=True)
    pf.journal("lever rectifié par un double clic : « Déclinaison : 2.50 ° »")


LCC93 = ["+proj=lcc", "+lat_1=49", "+lat_2=44", "+lat_0=46.5", "+lon_0=3", "+x_0=700000", "+y_0=6600000",
         "+ellps=GRS80"]


def station_en(stations, point, quoi):
    """The station lying at a (longitude, latitude) point, within 2e-6 degree (0.2 m)."""
    ici = [n for n, (x, y) in stations.items() if abs(x - point[0]) < 2e-6 and abs(y - point[1]) < 2e-6]
    if len(ici) != 1:
        raise pf.Echec(f"{quoi} : le point {point} n'est pas sur une station ({ici})")
    return ici[0]


def troncons(lignes, stations, quoi):
    """The legs drawn by lines of (longitude, latitude) points: each pair of
    successive stations a leg."""
    r = set()
    for ligne in lignes:
        noms = [station_en(stations, p, quoi) for p in ligne]
        r |= {frozenset(paire) for paire in zip(noms, noms[1:]) if paire[0] != paire[1]}
    return r


def exporte_kml_et_gpx(ecran, cavtool, sauve):
    documents = os.path.dirname(sauve)
    kml = os.path.join(documents, "Gouffre.kml")
    gpx = os.path.join(documents, "Gouffre.gpx")
    menu_barre(ecran, "Exports", "Kml")
    objets = ecran.attend_fenetre(lambda n: n.startswith("Objets à mettre dans le KML"), "le choix des objets du KML")
    ecran.touches(objets, "Return")
    ecran.attend_disparition(objets, "le choix des objets du KML")
    ep.enregistre_sous(ecran, kml)
    ferme_message(ecran, "le message d'enregistrement du KML", ("enregistre",))
    menu_barre(ecran, "Exports", "GPS")
    question = ecran.attend_fenetre(lambda n: n.startswith("Confirmation"), "la question des points de surface")
    texte = ecran.texte_attendu(question, lambda t: "points de surface" in t)
    pf.journal(f"question : « {texte} » -> Oui")
    ecran.touches(question, "Return")
    ecran.attend_disparition(question, "la question des points de surface")
    ep.enregistre_sous(ecran, gpx)
    ferme_message(ecran, "le message d'enregistrement du GPX", ("enregistre",))

    # The stations where cavtool computes them, in longitude and latitude.
    calcul = cavtool_compute(cavtool, sauve)
    noms = sorted(calcul)
    geo = subprocess.run(["invproj", "-f", "%.10f", *LCC93], input="".join(f"{calcul[n][0]} {calcul[n][1]}\n"
                                                                           for n in noms),
                         capture_output=True, text=True, timeout=pf.OUTIL).stdout.split()
    if len(geo) != 2 * len(noms):
        raise pf.Echec(f"invproj ne convertit pas les stations : {geo}")
    stations = {n: (float(geo[2 * i]), float(geo[2 * i + 1])) for i, n in enumerate(noms)}
    attendus = {frozenset((station, vise)) for station, vise, *_ in VISEES}
    lus_kml = troncons(lignes_cheminement.kml(kml), stations, "KML")
    trace = [[(lon, lat) for lat, lon in segment] for segment in lignes_cheminement.gpx(gpx)]
    lus_gpx = troncons(trace, stations, "GPX")
    for quoi, lus in (("KML", lus_kml), ("GPX", lus_gpx)):
        if lus != attendus:
            raise pf.Echec(f"le {quoi} trace {sorted(map(sorted, lus))} au lieu de {sorted(map(sorted, attendus))}")
    bouts = [station_en(stations, p, "GPX") for p in (trace[0][0], trace[0][-1])] if len(trace) == 1 else []
    if bouts != [PORCHE, PORCHE]:
        raise pf.Echec(f"la trace GPX ({len(trace)} segment(s)) ne va pas de l'entrée à l'entrée : {bouts}")
    pf.journal(f"KML et GPX : les {len(attendus)} visées tracées, boucles et visée d'entrée comprises ; "
               f"la trace GPX part de {PORCHE} et y revient")


def zone_coordonnees(lignes):
    """The screen rectangle of the X, Y and Z cells of the rows."""
    cellules = []
    for l in lignes:
        chiffres = [re.sub(r"[^0-9]", "", m[0]) for m in l.mesures]
        for i, c in enumerate(chiffres):
            if len(c) == 8 and c.startswith("64") and 0 < i < len(chiffres) - 1:
                cellules += [l.mesures[i - 1], l.mesures[i + 1]]
    if not cellules:
        raise pf.Echec(f"aucune coordonnée dans la table : {lignes}")
    x0 = round(min(m[1] for m in cellules)) - 6
    x1 = round(max(m[3] for m in cellules)) + 6
    return x0, lignes[0].haut + 1, x1 - x0, lignes[-1].bas - lignes[0].haut - 1


def pixels_zone(ecran, zone, nom):
    chemin = capture(ecran, *zone, nom)
    return subprocess.run(["convert", chemin, "-depth", "8", "rgb:-"], capture_output=True, timeout=pf.OUTIL).stdout


def enregistre(ecran, reseau=RESEAU):
    """Fichier > Enregistrer on a named document: no dialog, the caption loses its mark."""
    ecran.touches(ecran.principale(), "alt+f", "e")
    ecran.attend_fenetre(lambda n: reseau in n and "*" not in n, "le titre du document enregistré", grande=True)


def change_region(ecran):
    lignes = lit_table(ecran)
    zone = zone_coordonnees(lignes)
    avant = pixels_zone(ecran, zone, "coordonnees-avant.png")
    menu_fichier(ecran, "Configuration")
    dlg = ecran.attend_fenetre(lambda n: n.startswith("Configuration du logiciel"), "la configuration")
    region = cherche(ecran, dans(ecran, dlg), "France", "la liste de projections")
    choix = (round(region[1]) - 10, round(region[2]) - 8, 260, round(region[4] - region[2]) + 16)
    for essai in range(3):
        # The list opened, the region typed (the list finds it by its name), Return.
        clique_mot(ecran, region)
        liste = attend_popup(ecran, "la liste des régions")
        tape(ecran, liste, "Europe")
        ecran.touches(liste, "Return")
        ecran.attend_disparition(liste, "la liste des régions")
        # Read once the dialog has answered the choice: a choice missed is
        # made again.
        ecran.au_repos("après le choix de la région")
        lu = " ".join(m[0] for m in boites(ecran, *choix, psm=7))
        if "Europe" in lu:
            break
        pf.journal(f"région pas encore choisie (essai {essai + 1}) : {lu}")
    else:
        raise pf.Echec(f"la région Europe n'a pas pu être choisie ; lu : {lu}")
    ecran.touches(dlg, "Return")
    ecran.attend_disparition(dlg, "la configuration")
    # The network's system is not in the new list: said once.  Its absence
    # is reported after the coordinates, which say more.
    try:
        ferme_message(ecran, "l'avertissement du changement de région", ("LT 93",))
        sans_avertissement = None
    except pf.Echec as e:
        sans_avertissement = str(e)
    # The coordinates computed again: "Coord." up and down.
    bouton_barre(ecran, "Coord.")
    table_attendue(ecran, lambda ls: ls and not any(l.coordonnees() for l in ls), "les coordonnées restent affichées")
    bouton_barre(ecran, "Coord.")
    table_attendue(ecran, lambda ls: ls and all(l.coordonnees() for l in ls if not l.habillage()),
                   "les coordonnées ne reviennent pas")
    # Read again until the columns show what they showed (the table may
    # still be drawing them), or the delay is over.
    limite = time.monotonic() + pf.ATTENTE
    while (apres := pixels_zone(ecran, zone, "coordonnees-apres.png")) != avant and time.monotonic() < limite:
        time.sleep(0.5)
    if apres != avant:
        raise pf.Echec(f"les coordonnées ont changé avec la région ; avant : {coordonnees_table(lignes)}, après : "
                       f"{coordonnees_table(lit_table(ecran))}")
    if sans_avertissement:
        raise pf.Echec(sans_avertissement)
    pf.journal("région « Europe » : les colonnes X, Y, Z calculées à nouveau sont identiques au pixel près")


def ouvre_et_annule(ecran, cav):
    titre = ecran.principale()[1]
    empreinte = pf.empreinte(cav)
    menu_barre(ecran, "Imports", "Depuis")
    dlg = ecran.attend_fenetre(lambda n: n.startswith("Ouvrir"), "l'ouverture de l'autre réseau")
    texte = ecran.texte_attendu(dlg, lambda t: "gravelune" in t and "cav" in t)
    if "(*.cav)" not in texte.replace(" ", ""):
        raise pf.Echec(f"l'ouverture de l'autre réseau ne propose pas les documents Gravelune ; lu : {texte}")
    ecran.touches(dlg, "Escape")
    ecran.attend_disparition(dlg, "l'ouverture de l'autre réseau")
    pf.journal(f"« Depuis un autre réseau » : « {dlg[1]} » sur les documents (*.cav), annulé")
    menu_barre(ecran, "Gestion", "Comparaison")
    dlg = ecran.attend_fenetre(lambda n: n.startswith("Sélection d'une cavité à comparer"), "la comparaison de cavités")
    ecran.touches(dlg, "Escape")
    ecran.attend_disparition(dlg, "la comparaison de cavités")
    pf.journal(f"« Comparaison de cavités » : « {dlg[1]} », annulé")
    ecran.au_repos("après les annulations")
    if ecran.principale()[1] != titre or pf.empreinte(cav) != empreinte:
        raise pf.Echec(f"le document a changé : « {titre} » -> « {ecran.principale()[1]} »")


def enregistre_sous(ecran, chemin):
    ecran.touches(ecran.principale(), "alt+f", "r")
    nom = ecran.attend_fenetre(lambda n: n.startswith("Enregistrer sous"), "la boîte Enregistrer sous")
    ecran.touches(nom, "ctrl+a")
    tape(ecran, nom, chemin)
    ecran.touches(nom, "Return")
    ecran.attend_disparition(nom, "la boîte Enregistrer sous")
    ferme_message(ecran, "le message d'enregistrement", ("enregistre",))
    if not os.path.isfile(chemin):
        raise pf.Echec(f"{chemin} n'a pas été écrit")


def compare_stations(nom, calcul, reference, stations, tolerance):
    ecarts = {}
    for s in stations:
        if s not in calcul or s not in reference:
            raise pf.Echec(f"{nom} : la station {s} manque ({sorted(calcul)} / {sorted(reference)})")
        ecarts[s] = max(abs(a - b) for a, b in zip(calcul[s], reference[s]))
    if max(ecarts.values()) > tolerance:
        raise pf.Echec(f"{nom} : écarts {ecarts} au-delà de {tolerance} m ; programme {calcul}, référence {reference}")
    return ecarts


def parcours(ecran, gravelune, cavtool):
    documents = os.path.join(ecran.dossier, "maison", "Documents")
    premier = os.path.join(documents, "Gouffre.cav")
    final = os.path.join(documents, "Gouffre-final.cav")
    rouvert = os.path.join(documents, "Gouffre-rouvert.cav")

    # 1-3. A new network, its entrance, a cave, its first trip and shots.
    ecran.lance(gravelune)
    cree_reseau(ecran)
    saisit_visees(ecran, cavtool)
    # 4. A correction with the coordinates shown.
    corrige_avec_coordonnees(ecran, cavtool, premier)
    # 5. The row menu's loop.
    transforme_en_boucle(ecran)
    # 6. The trip corrected from the tool bar, then saved; the KML and GPX
    # exports.
    corrige_lever(ecran)
    enregistre(ecran)
    exporte_kml_et_gpx(ecran, cavtool, premier)
    avant_region = cavtool_compute(cavtool, premier)
    passages = cavtool_passages(cavtool, premier)
    if passages != {VISEES[5][1]: tuple(float(v) for v in PASSAGE)}:
        raise pf.Echec(f"les passages enregistrés sont {passages}")
    pf.journal(f"passage de la station {VISEES[5][1]} enregistré tel que tapé : {passages[VISEES[5][1]]}")
    # 7. Another projection list.
    change_region(ecran)
    # 8. Reached and cancelled.
    ouvre_et_annule(ecran, premier)
    # 9. Saved under another name, quit, started again on it.
    enregistre_sous(ecran, final)
    lignes = table_attendue(ecran, bool, "la table n'est plus lue après l'enregistrement")
    pf.quitte_sans_question(ecran, "après l'enregistrement")
    calcul = cavtool_compute(cavtool, final)
    if calcul != avant_region:
        raise pf.Echec(f"après le changement de région cavtool calcule {calcul} au lieu de {avant_region}")
    levers = cavtool_levers(cavtool, final)
    if levers != [[CAVITE, DATE_LEVER, "2.500000", "degres", "0"]]:
        raise pf.Echec(f"le lever rectifié enregistré est {levers}")
    pf.journal(f"enregistré sous {os.path.basename(final)} : lever {levers[0]}, coordonnées comme avant la région")

    ecran.lance(gravelune, final, attend_document=False)
    # The network's system is not in the chosen list: said once at opening.
    ferme_message(ecran, "l'avertissement à l'ouverture", ("LT 93",))
    ecran.attend_fenetre(lambda n: n.startswith("Réseau") and RESEAU in n, "le réseau rouvert", grande=True)
    relues = table_attendue(ecran, lambda ls: len(ls) == len(lignes), "la table rouverte n'a pas ses lignes")
    if not any(l.habillage() for l in relues):
        raise pf.Echec(f"l'habillage n'est plus affiché à la réouverture : {relues}")
    station, point, entete = entete_table(ecran)
    marque = [m[0] for m in entete if point[1] < m[1] < point[1] + 90 and m[0] in ("-", "+", "—")]
    pf.journal(f"rouvert : habillage affiché, en-tête « Point Visé {' '.join(marque)} »")
    bouton_barre(ecran, "Coord.")
    calculees = {tuple(dixiemes(v) for v in c) for n, c in calcul.items() if n != PORCHE}
    relues = table_attendue(ecran, lambda ls: {l.coordonnees() for l in ls if not l.habillage()} == calculees,
                            f"les coordonnées rouvertes ne sont pas celles calculées {sorted(calculees)}")
    pf.journal(f"rouvert : les {len(relues)} lignes, leurs coordonnées comme avant la fermeture")
    enregistre_sous(ecran, rouvert)
    pf.quitte_sans_question(ecran, "après l'enregistrement")
    if cavtool_compute(cavtool, rouvert) != calcul:
        raise pf.Echec("le document rouvert puis enregistré ne calcule plus les mêmes coordonnées")

    # 10. Survex on the same shots.
    convergence = convergence_proj(ENTREE[0], ENTREE[1])
    reference = survex(ecran.dossier, float(DECLINAISON_CORRIGEE), convergence)
    ecarts_libres = compare_stations("hors des boucles", calcul, reference, STATIONS_HORS_BOUCLE, 0.011)
    ecarts_boucles = compare_stations("dans les boucles", calcul, reference, STATIONS_BOUCLES, 0.05)
    pf.journal(f"Survex (convergence {convergence:.6f}°) : écarts hors boucle {ecarts_libres}, "
               f"dans les boucles {ecarts_boucles}")


def main():
    if len(sys.argv) == 3 and (code := pf.exige("cavern", "dump3d", "invproj", "proj")) is not None:
        return code
    return pf.session("nouveau-reseau-fenetre-", {}, parcours)


if __name__ == "__main__":
    sys.exit(main())
