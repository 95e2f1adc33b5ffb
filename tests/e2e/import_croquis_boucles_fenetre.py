#!/usr/bin/python3
"""A caver imports a TopoDroid survey with loops, its SVG sketches and an
x-section plot exported beside them, through the real window.

The survey is tests/fixtures/svg/topodroid/boucles.th (two loops sharing
station 1, each closed by a leg TopoDroid draws between the stations the
rest of its loop placed, at another slope and length than its own) and its
sketches are those of the folder boucles-6.5.0 beside it: the plan and the
elevation, each with the export dialog's origin cross, and the x-section
plot of station 8 exported by itself (boucles-xs-8-1p.svg, its centreline
group closed twice as TopoDroid writes it: not well-formed).  The program
runs on its own X server (Xvfb), driven as in import_croquis_fenetre.py:

  1. starts with no document; Imports > "Fichier Carnet Electronique", the
     TopoDroid filter, the path of boucles.th typed; the gallery window
     answered with Return: no question and no message comes first (the
     x-section plot is no plan, the cave is not abandoned); then one
     warning names the x-section plot, left out, read and closed with
     Return;
  2. "Enregistrer" on the tool bar, the name typed into the save dialog;
  3. the saved document read back by cavtool: one sketch holding both
     drawings, the elevation's walls and symbol only (no origin cross);
     "cavtool coupes" lists each leg from its station to its target, and
     each runs, in the cave's oriented elevation, the way TopoDroid's
     elevation draws it (attendu-boucles.txt's developed distances), the
     loops' closing legs included.

Usage: import_croquis_boucles_fenetre.py GRAVELUNE CAVTOOL
Exits 77 (skipped; with CI=true, fails) when Xvfb, xdotool, xwininfo, ImageMagick's import or
tesseract with its French data is missing.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import chemins_fixtures  # noqa: E402
import digitaliseur_alti_fenetre as da  # noqa: E402
import import_croquis_fenetre as ic  # noqa: E402
import parcours_fenetre as pf  # noqa: E402

BOUCLES = chemins_fixtures.fixture("svg", "topodroid", "boucles.th")
FORME = "boucles-6.5.0"
CROQUIS = {n: chemins_fixtures.fixture("svg", "topodroid", FORME, n)
           for n in ("boucles-1p.svg", "boucles-1s.svg", "boucles-xs-8-1p.svg")}
ATTENDU = chemins_fixtures.fixture("svg", "topodroid", "attendu-boucles.txt")


def developpees(chemin):
    """Each station's developed distance as TopoDroid's elevation draws it."""
    r = {}
    for ligne in open(chemin):
        mots = ligne.split()
        if mots[0] == "slh":
            r[mots[1]] = float(mots[2])
    return r


def section_laissee(ecran):
    """The warning naming the x-section plot the import leaves out: read,
    then closed with Return."""
    quoi = "l'avertissement des fichiers laissés de côté"
    message = ecran.attend_fenetre(lambda n: n.startswith("Avertissement"), quoi)
    texte = ecran.texte_attendu(message, lambda t: "xs-8" in t.replace(" ", "") and "exportee seule" in t, psm=6)
    if "xs-8" not in texte.replace(" ", "") or "exportee seule" not in pf.sans_accents(texte):
        raise pf.Echec(f"{quoi} ne nomme pas boucles-xs-8-1p.svg ; lu : {texte}")
    pf.journal(f"avertissement : « {' '.join(texte.split())} »")
    ecran.touches(message, "Return")
    ecran.attend_disparition(message, quoi)


def parcours(ecran, gravelune, cavtool):
    a = ic.attendu(ATTENDU)
    slh = developpees(ATTENDU)

    # 1. The import from the window: the gallery window is the first to
    # come, no question nor message before it, then the warning naming the
    # x-section plot left out; 2. saved from the tool bar.
    cav = ic.importe_et_enregistre(ecran, gravelune, "boucles", section_laissee)

    # 3. The sketch and the elevation read back.
    elements = ic.croquis(cavtool, cav)
    if set(elements) != {("croquis 1", "plan"), ("croquis 1", "coupe")}:
        raise pf.Echec(f"dessins du croquis relu : {sorted(elements)}")
    coupe = elements[("croquis 1", "coupe")]
    lignes_coupe = [p for genre, p in coupe if genre == "ligne"]
    if len(lignes_coupe) != a["parois_coupe"] or len(coupe) != len(lignes_coupe) + 1:
        raise pf.Echec(f"la coupe du croquis relue a {len(lignes_coupe)} lignes sur {len(coupe)} éléments,"
                       f" attendu ses {a['parois_coupe']} parois et un symbole")
    vues = 0
    for de, vers, (s0, _), (s1, _) in da.coupe_orientee(cavtool, cav):
        if (s1 - s0) * (slh[vers] - slh[de]) <= 0:
            raise pf.Echec(f"la visée {de}-{vers} va de {s0} à {s1}, TopoDroid la dessine de {slh[de]} à {slh[vers]}")
        vues += 1
    if vues != 11:
        raise pf.Echec(f"{vues} visées dans la coupe orientée, attendu 11")
    pf.journal(f"coupe : {len(lignes_coupe)} parois, {vues} visées dans le sens de TopoDroid")


def main():
    return pf.session("import-croquis-boucles-fenetre-", {"boucles.th": BOUCLES, **CROQUIS}, parcours)


if __name__ == "__main__":
    sys.exit(main())
