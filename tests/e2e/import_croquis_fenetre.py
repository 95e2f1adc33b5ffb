#!/usr/bin/python3
"""A caver imports a TopoDroid survey with its SVG sketches, through the real
window.

The survey is tests/fixtures/svg/topodroid/aven.th and its sketches are
those of the folder 6.5.0 beside it, in the form TopoDroid's exporter
writes today (6.3.41 to 6.5): each station a group of its label, 15 units
below the station, and a zero-length path carrying the marker "Station" at
the station; legs and splays styled by CSS rules in the group
"centerline"; an area, and point symbols placed by uses.  The program runs
on its own X server (Xvfb), driven as in import_therion_fenetre.py:

  1. starts with no document; Imports > "Fichier Carnet Electronique", the
     TopoDroid filter (the dialog's first), the path of aven.th typed; the
     gallery window answered with Return;
  2. "Enregistrer" on the tool bar, the name typed into the save dialog;
  3. the saved document read back by cavtool: one sketch holding both
     drawings, the line through the two labels the plan fit takes on their
     stations (1 cm), every plan wall point within 0.01 m of the splay end
     Therion puts it at, no label of a station, no station mark and no
     survey line left in the plan or in the elevation (the plan's walls,
     line, area, two symbols and the label naming no station; the
     elevation's walls and its symbol).

Usage: import_croquis_fenetre.py GRAVELUNE CAVTOOL
Exits 77 (skipped; with CI=true, fails) when Xvfb, xdotool, xwininfo, ImageMagick's import or
tesseract with its French data is missing.
"""

import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import export_partie_fenetre as ep  # noqa: E402
import chemins_fixtures  # noqa: E402
import import_therion_fenetre as it  # noqa: E402
import parcours_fenetre as pf  # noqa: E402

AVEN = chemins_fixtures.fixture("svg", "topodroid", "aven.th")
FORME = "6.5.0"
CROQUIS = {n: chemins_fixtures.fixture("svg", "topodroid", FORME, n) for n in ("aven-1p.svg", "aven-1s.svg")}
ATTENDU = chemins_fixtures.fixture("svg", "topodroid", "attendu.txt")


def attendu(chemin):
    """The generator's facts: the chosen labels, Therion's stations, the
    plan's wall lines and the number of the elevation's."""
    a = {"stations": {}, "parois": [], "parois_coupe": 0}
    for ligne in open(chemin):
        mots = ligne.split()
        if mots[0] == "reperes":
            a["reperes"] = mots[1:3]
        elif mots[0] == "station":
            a["stations"][mots[1]] = tuple(float(v) for v in mots[2:5])
        elif mots[0] == "paroi_plan":
            n = int(mots[1])
            a["parois"].append([(float(mots[2 + 2 * k]), float(mots[3 + 2 * k])) for k in range(n)])
        elif mots[0] == "paroi_coupe":
            a["parois_coupe"] += 1
    return a


def croquis(cavtool, cav):
    """cavtool croquis: {(sketch, drawing): [(kind, [(x, y, shot)])]}."""
    sortie = subprocess.run([cavtool, "croquis", cav], capture_output=True, text=True, timeout=pf.OUTIL)
    if sortie.returncode != 0:
        raise pf.Echec(f"cavtool croquis : {sortie.stderr[:300]}")
    r = {}
    for ligne in sortie.stdout.splitlines():
        champs = ligne.split(";")
        points = []
        for p in champs[5:]:
            x, y, visee = p.split(" ")
            points.append((float(x) if x != "?" else None, float(y) if y != "?" else None, visee))
        r.setdefault((champs[1], champs[2]), []).append((champs[3], points))
    return r


def importe_et_enregistre(ecran, gravelune, nom, apres_galeries=None):
    """Steps 1 and 2: the survey NOM.th of the Documents folder imported from
    the window, the gallery window (the first to come) answered with
    Return, then apres_galeries(ecran) when given (what the import says
    next), the document saved from the tool bar as NOM-croquis.cav; its
    path."""
    documents = os.path.join(ecran.dossier, "maison", "Documents")
    ecran.lance(gravelune)
    it.importe_carnet(ecran, os.path.join(documents, nom + ".th"))
    galeries = ecran.attend_fenetre(lambda n: n.startswith("Nommer les galeries"), "la fenêtre des galeries")
    ecran.touches(galeries, "Return")
    ecran.attend_disparition(galeries, "la fenêtre des galeries")
    if apres_galeries:
        apres_galeries(ecran)
    titre = ecran.attend_fenetre(lambda n: nom in n, "le titre du réseau importé", grande=True)[1]
    pf.journal(f"import fait : « {titre} »")
    cav = os.path.join(documents, nom + "-croquis.cav")
    ecran.clique(ecran.trouve(lambda: pf.barre(ecran), "Enregistrer", "le bouton Enregistrer"))
    ep.enregistre_sous(ecran, cav)
    pf.journal(f"enregistré : {cav}")
    return cav


def parcours(ecran, gravelune, cavtool):
    documents = os.path.join(ecran.dossier, "maison", "Documents")
    a = attendu(ATTENDU)
    pf.journal(f"croquis de la forme {FORME} : {sorted(f for f in os.listdir(documents) if f.endswith('.svg'))}")

    # 1. The import from the window; 2. saved from the tool bar, the name
    # typed.
    cav = importe_et_enregistre(ecran, gravelune, "aven")

    # 3. The sketch read back.
    elements = croquis(cavtool, cav)
    if set(elements) != {("croquis 1", "plan"), ("croquis 1", "coupe")}:
        raise pf.Echec(f"dessins du croquis relu : {sorted(elements)}")
    plan = elements[("croquis 1", "plan")]
    lignes = [points for genre, points in plan if genre == "ligne"]
    textes = [points for genre, points in plan if genre == "texte"]
    symboles = [points for genre, points in plan if genre == "symbole"]
    if len(lignes) != len(a["parois"]) + 2 or len(textes) != 1 or len(symboles) != 2 or len(plan) != len(lignes) + 3:
        raise pf.Echec(f"{len(lignes)} lignes, {len(textes)} textes et {len(symboles)} symboles au plan sur"
                       f" {len(plan)} éléments, attendu {len(a['parois']) + 2}, 1 et 2")
    for nom, (x, y, _) in zip(a["reperes"], lignes[len(a["parois"])]):
        sx, sy, _ = a["stations"][nom]
        if x is None or abs(x - sx) > 0.011 or abs(y - sy) > 0.011:
            raise pf.Echec(f"l'étiquette {nom} est en {x} {y}, sa station en {sx} {sy}")
    pire = 0.0
    for paroi, points in zip(a["parois"], lignes):
        if len(paroi) != len(points):
            raise pf.Echec(f"une paroi a {len(points)} points au lieu de {len(paroi)}")
        for (ex, ey), (x, y, visee) in zip(paroi, points):
            if x is None or visee == "-":
                raise pf.Echec(f"un point de paroi n'est pas placé : {x} {y} {visee}")
            pire = max(pire, abs(x - ex), abs(y - ey))
    if pire > 0.01:
        raise pf.Echec(f"un point de paroi est à {pire:.3f} m de l'extrémité de sa visée rayonnante")
    coupe = elements[("croquis 1", "coupe")]
    lignes_coupe = [p for genre, p in coupe if genre == "ligne"]
    if len(lignes_coupe) != a["parois_coupe"] or len(coupe) != len(lignes_coupe) + 1:
        raise pf.Echec(f"la coupe du croquis relu a {len(lignes_coupe)} lignes sur {len(coupe)} éléments,"
                       f" attendu ses {a['parois_coupe']} parois et un symbole")
    pf.journal(f"plan : {len(lignes)} lignes, écart le plus grand {pire:.4f} m ; coupe : {len(coupe)} éléments")


def main():
    return pf.session("import-croquis-fenetre-", {"aven.th": AVEN, **CROQUIS}, parcours)


if __name__ == "__main__":
    sys.exit(main())
