#!/usr/bin/python3
"""A caver imports a text table of shots, through the real window.

The program runs on its own X server (Xvfb), driven as in parcours_fenetre.py
(menus clicked by their captions found by OCR, paths typed into Qt's file
dialog, message boxes answered with Return):

  1. starts with no document; Imports > "Tableau texte" with a PocketTopo
     text export (Demo.txt, sections FIX, TRIP, DATA): refused before any
     preview, the error box naming the file and its first lines, then the
     main window's word that the import was abandoned; no preview, no
     gallery window, still no document;
  2. Imports > "Tableau texte" with a table of two shots (Windows-1252, TAB
     separated, an entrance at 0 0 100) whose first azimuth, 380, is no
     azimuth in degrees: its preview "Import du fichier ..." comes up with
     that cell red and OK disabled (pressed, nothing happens); "Grades"
     chosen under "Unités Azimuts", the cell reads and OK changes to
     enabled (its pixels change); OK pressed, the gallery window accepted;
     the caption names the cave;
  3. Quitter, Oui, the document saved: cavtool computes its stations where
     the shots put them (computed here from the table's bearings, slopes
     (in grades) and lengths), within 1 cm.

Usage: import_tableau_fenetre.py GRAVELUNE CAVTOOL
Exits 77 (skipped; with CI=true, fails) when Xvfb, xdotool, xwininfo, ImageMagick's import or
tesseract with its French data is missing.
"""

import math
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import export_partie_fenetre as ep  # noqa: E402
import chemins_fixtures  # noqa: E402
import parcours_fenetre as pf  # noqa: E402

DEMO = chemins_fixtures.fixture("pockettopo", "Demo.txt")
CAVITE = "Grotte du tableau"
ENTREE = ("E", 0.0, 0.0, 100.0)
# From, to, bearing (grades), slope (degrees), length (m): the table's default
# columns.  380 is out of range in degrees, the preview's default.
VISEES = (("E", "A", 380.0, -5.0, 3.0), ("A", "B", 20.0, -10.0, 4.0))
DEGRES_PAR_GRADE = 0.9


def ecrit_table(chemin):
    lignes = [f"cavité\t{CAVITE}", "entrée\t" + "\t".join(str(v) for v in ENTREE), "visées"]
    lignes += [f"{de}\t{a}\t{az}\t{p}\t{lg}\t1\tx" for de, a, az, p, lg in VISEES]
    with open(chemin, "wb") as f:
        f.write(("\n".join(lignes) + "\n").encode("cp1252"))


def positions_attendues():
    """Each station from the entrance, shot by shot."""
    r = {ENTREE[0]: ENTREE[1:]}
    for de, a, az, p, lg in VISEES:
        x, y, z = r[de]
        h = lg * math.cos(math.radians(p))
        az = math.radians(az * DEGRES_PAR_GRADE)
        r[a] = (x + h * math.sin(az), y + h * math.cos(az),
                z + lg * math.sin(math.radians(p)))
    return r


def importe_tableau(ecran, chemin):
    """Imports > "Tableau texte", the path typed into the open dialog."""
    ecran.clique(ecran.trouve(lambda: pf.barre(ecran), "Imports", "le menu Imports"))
    menu = ecran.attend_fenetre(lambda n: n == "Gravelune", "le menu Imports")
    ecran.clique(ecran.trouve(lambda: ecran.lit(*menu[2:6]), "Tableau", "l'entrée Tableau texte"))
    dialogue = ecran.attend_fenetre(lambda n: n.startswith("Ouvrir"), "la boîte d'ouverture de l'import")
    ecran.tape(dialogue, chemin)
    ecran.touches(dialogue, "Return")
    ecran.attend_disparition(dialogue, "la boîte d'ouverture de l'import")


def message(ecran, mots, quoi):
    """The next error box: every word of mots in its text (without
    accents), answered with Return."""
    boite = ecran.attend_fenetre(lambda n: n.startswith("Erreur"), quoi)
    texte = ecran.texte_attendu(boite, lambda t: all(m in t for m in mots), psm=6)
    if not all(m in pf.sans_accents(texte) for m in mots):
        raise pf.Echec(f"{quoi} ne dit pas {mots} ; lu : {texte}")
    pf.journal(f"message : « {texte} »")
    ecran.touches(boite, "Return")
    ecran.attend_disparition(boite, quoi)


def parcours(ecran, gravelune, cavtool):
    documents = os.path.join(ecran.dossier, "maison", "Documents")
    demo = os.path.join(documents, "Demo.txt")
    table = os.path.join(documents, "Essai.txt")
    cav = os.path.join(documents, "Essai.cav")
    ecrit_table(table)
    avant_demo = pf.empreinte(demo)

    # 1. The PocketTopo export refused before any preview.
    titre = ecran.lance(gravelune)[1]
    importe_tableau(ecran, demo)
    # The file named by its stem: the OCR may read its extension's dot as a letter.
    message(ecran, ("demo", "fix", "trip"), "le message du refus")
    message(ecran, ("abandonnee",), "le message de l'import abandonné")
    # The program at rest: a wrong window has shown by then.
    ecran.au_repos("après le refus")
    autres = [f[1] for f in ecran.fenetres() if f[1].startswith(("Import du fichier", "Nommer les galeries"))]
    if autres:
        raise pf.Echec(f"après le refus : {autres}")
    if ecran.principale()[1] != titre:
        raise pf.Echec(f"après le refus le titre est « {ecran.principale()[1]} » au lieu de « {titre} »")
    if pf.empreinte(demo) != avant_demo:
        raise pf.Echec("Demo.txt a changé")
    pf.journal("Demo.txt refusé, rien d'ouvert")

    # 2. The table: its preview with a red cell and OK disabled; the
    # azimuths' unit changed, OK enabled and pressed; the galleries.
    importe_tableau(ecran, table)
    apercu = ecran.attend_fenetre(lambda n: n.startswith("Import du fichier"), "l'aperçu du tableau", grande=True)
    if "Essai" not in apercu[1]:
        raise pf.Echec(f"l'aperçu ne nomme pas le fichier : « {apercu[1]} »")
    _, _, x, y, w, h = apercu
    # OK stands left of Annuler on the buttons' row (its icon hides its
    # caption from the OCR).
    annuler = ecran.trouve(lambda: ecran.lit(x, y + h - 80, w, 80), "Annuler", "le bouton Annuler de l'aperçu")
    ok = (annuler[0], annuler[1] - 90, annuler[2])
    zone_ok = (round(ok[1]) - 30, round(ok[2]) - 10, round(ok[1]) + 30, round(ok[2]) + 10)
    ecran.au_repos("sur l'aperçu")
    ok_grise = ecran.image_stable("ok-grise", zone_ok)
    # Pressed while a cell is red: the preview stays (once the program has
    # answered the click).
    ecran.clique(ok)
    ecran.au_repos("après OK sur une cellule rouge")
    if not any(f[0] == apercu[0] for f in ecran.fenetres()):
        raise pf.Echec("l'aperçu s'est fermé par OK alors qu'une cellule est rouge")
    pf.journal("cellule rouge : OK sans effet")
    # "Grades" under "Unités Azimuts": the nearest "Grades" below the title.
    titre_az = ecran.trouve(lambda: ecran.lit(x, y, w, h), "Azimuts", "le groupe Unités Azimuts")
    mots = []

    def sous_le_titre():
        mots[:] = ecran.lit(x, y, w, h)
        return [m for m in mots if pf.sans_accents(m[0]) == "grades" and m[2] > titre_az[2]]
    grades = pf.attend(sous_le_titre,
                       lambda _: f"« Grades » n'est pas à l'écran ; lu : {' '.join(m[0] for m in mots)}")
    ecran.clique(min(grades, key=lambda m: abs(m[1] - titre_az[1])))
    # OK drawn otherwise once enabled, then pressed: the preview closes.
    ecran.image_stable("ok-actif", zone_ok, ecran.differente(ok_grise, zone_ok))
    pf.journal("azimuts en grades : OK redevenu actif")
    ecran.clique(ok)
    ecran.attend_disparition(apercu, "l'aperçu du tableau")
    limite = time.monotonic() + pf.ATTENTE
    while CAVITE not in ecran.principale()[1]:
        galeries = [f for f in ecran.fenetres() if f[1].startswith("Nommer les galeries")]
        if galeries:
            ecran.touches(galeries[0], "Return")
            ecran.attend_disparition(galeries[0], "la fenêtre des galeries")
        if time.monotonic() > limite:
            raise pf.Echec(f"le titre ne nomme pas la cavité importée : « {ecran.principale()[1]} »")
        time.sleep(0.3)
    pf.journal(f"import fait : « {ecran.principale()[1]} »")

    # 3. Saved on quitting; the stations where the shots put them.
    pf.enregistre_en_quittant(ecran, cav)
    calcul = ep.stations(cavtool, cav)
    # cavtool lists every station, the entrance first.
    for nom, attendu in positions_attendues().items():
        if nom not in calcul:
            raise pf.Echec(f"la station {nom} manque au document enregistré : {sorted(calcul)}")
        ecart = max(abs(a - b) for a, b in zip(calcul[nom], attendu))
        if ecart > 0.01:
            raise pf.Echec(f"la station {nom} est en {calcul[nom]} au lieu de {attendu}")
    pf.journal(f"stations : {calcul}")


def main():
    return pf.session("import-tableau-fenetre-", {"Demo.txt": DEMO}, parcours)


if __name__ == "__main__":
    sys.exit(main())
