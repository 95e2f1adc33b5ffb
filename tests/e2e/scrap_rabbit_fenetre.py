#!/usr/bin/python3
"""A caver draws Therion's four-scrap sample into the plan, through the real
window.

The program runs on its own X server (Xvfb), driven with xdotool as a
person would:

  1. rabbit.th (Therion's own sample survey) imported by cavtool into
     rabbit.cav, which the program opens;
  2. "Dessin plan" clicked: the plan editor, its "Th2" command on the
     screen;
  3. "Ajout" (the notes group's button) pressed and rabbit.th2 typed in the
     Open box: the messages that come first (its two elevation scraps left
     out, the Therion types drawn with a fallback) answered with Return,
     then the preview "Import d'un dessin Thérion", its "Incorporer"
     pressed; Ctrl+S;
  4. the saved plan read back with cavtool: it holds the symbols of the two
     plan scraps, none of the elevation scraps', each where Therion itself
     puts its point (therion run on the same files, its shapefile map
     export of the plan; rabbit.th joins ps1 and ps2): a median within 2 cm,
     every one within 5 cm.

Usage: scrap_rabbit_fenetre.py GRAVELUNE CAVTOOL
Exits 77 (skipped; with CI=true, fails) when Xvfb, xdotool, xwininfo, ImageMagick's import or
tesseract with its French data is missing; the comparison with Therion is
skipped (said in the log) when therion is missing.  With CI=true
they are required and their absence fails the test.
"""

import math
import os
import shutil
import struct
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import dessin_ligne_fenetre as dl  # noqa: E402
import chemins_fixtures  # noqa: E402
import parcours_fenetre as pf  # noqa: E402
import scrap_therion_fenetre as st  # noqa: E402

RACINE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
THERION = chemins_fixtures.fixture("therion")
THCONFIG = os.path.join(RACINE, "tests", "editor", "fixtures", "therion", "rabbit-plan.thconfig")
TITRE_APERCU = "Import d'un dessin Thérion"
# Symbols of the plan scraps ps1 and ps2 (the elevation scraps' are left out).
SYMBOLES = 38
MEDIANE, PIRE = 0.02, 0.05


def points_therion(dossier):
    """Therion's placement of the plan's points: its shapefile export
    (points2d.shp and its table), as (type, station name, x, y)."""
    for nom in ("rabbit.th", "rabbit.th2"):
        shutil.copy(os.path.join(THERION, nom), dossier)
    shutil.copy(THCONFIG, os.path.join(dossier, "thconfig"))
    r = subprocess.run(["therion", "thconfig"], cwd=dossier, capture_output=True, text=True, timeout=pf.OUTIL)
    if r.returncode != 0:
        raise pf.Echec(f"therion : code {r.returncode}, {r.stdout[-300:]}")
    with open(os.path.join(dossier, "plan_esri", "points2d.dbf"), "rb") as f:
        dbf = f.read()
    with open(os.path.join(dossier, "plan_esri", "points2d.shp"), "rb") as f:
        shp = f.read()
    n, entete, taille = struct.unpack("<IHH", dbf[4:12])
    colonnes, k, position = {}, 32, 1
    while dbf[k] != 0x0D:
        largeur = dbf[k + 16]
        colonnes[dbf[k:k + 11].split(b"\0")[0].decode()] = (position, largeur)
        position += largeur
        k += 32

    def champ(i, nom):
        debut, largeur = colonnes[nom]
        return dbf[entete + i * taille + debut:entete + i * taille + debut + largeur].decode("latin-1").strip()
    points, k = [], 100
    for i in range(n):
        if k + 28 > len(shp):
            break
        longueur = struct.unpack(">I", shp[k + 4:k + 8])[0] * 2
        x, y = struct.unpack("<2d", shp[k + 12:k + 28])
        points.append((champ(i, "_TYPE"), champ(i, "_STNAME"), x, y))
        k += 8 + longueur
    return points


def parcours(ecran, gravelune, cavtool):
    documents = os.path.join(ecran.dossier, "maison", "Documents")
    th = os.path.join(documents, "rabbit.th")
    th2 = os.path.join(documents, "rabbit.th2")
    cav = os.path.join(documents, "rabbit.cav")
    # 1-3. The survey imported and opened, the plan editor (where rabbit's
    # survey is not drawn red), "Ajout", the scrap file; the messages
    # answered, then "Incorporer" in the preview; Ctrl+S.
    stations, editeur, fichier = st.editeur_et_ajout(ecran, gravelune, cavtool, th, cav, rouge=False)
    apercu, messages = st.apercu_apres_messages(ecran, fichier, th2)
    if not any("xs1" in t and "xs2" in t for t in messages):
        raise pf.Echec(f"aucun message ne nomme les scraps en élévation laissés de côté : {messages}")
    time.sleep(1)
    ecran.clique(ecran.trouve(lambda: ecran.lit(*apercu[2:6], psm=11), "Incorporer", "le bouton Incorporer"))
    ecran.attend_disparition(apercu, "l'aperçu du scrap Thérion")
    time.sleep(1)
    dl.enregistre(ecran, editeur, cav)

    # 4. The saved symbols against Therion's placement of the same points.
    elements = dl.dessin(cavtool, cav)
    symboles = [e for e in elements if e[1] == "symbole" and len(e[3]) == 2]
    pf.journal(f"plan enregistré : {len(elements)} éléments, {len(symboles)} symboles")
    if len(symboles) != SYMBOLES:
        raise pf.Echec(f"{len(symboles)} symboles enregistrés, {SYMBOLES} attendus (ceux des scraps en plan)")
    # Outside CI only (with CI=true it is required from the start).
    if pf.oracles.programmes_absents("therion"):
        pf.journal(f"{pf.oracles.texte_manque('therion')} : le placement n'est pas comparé à Therion")
        return
    oracle = os.path.join(ecran.dossier, "therion")
    os.makedirs(oracle, exist_ok=True)
    points = points_therion(oracle)
    # Therion's survey stands where the import put it: the same coordinates.
    for type_, nom, x, y in points:
        if type_ == "station" and nom in stations:
            ecart = math.hypot(x - stations[nom][0], y - stations[nom][1])
            if ecart > 0.05:
                raise pf.Echec(f"la station {nom} est à {ecart:.3f} m de celle de Therion")
    cibles = [(x, y) for type_, _, x, y in points if type_ not in ("station", "label", "remark")]
    ecarts = sorted(min(math.hypot((s[3][0][0] + s[3][1][0]) / 2 - x, (s[3][0][1] + s[3][1][1]) / 2 - y)
                        for x, y in cibles) for s in symboles)
    mediane, pire = ecarts[len(ecarts) // 2], ecarts[-1]
    pf.journal(f"écart au placement de Therion : médiane {mediane:.3f} m, pire {pire:.3f} m")
    if mediane > MEDIANE or pire > PIRE:
        raise pf.Echec(f"symboles à {mediane:.3f} m (médiane) et {pire:.3f} m (pire) de Therion, "
                       f"au plus {MEDIANE} et {PIRE} m")


def main():
    if pf.oracles.en_integration_continue() and (code := pf.exige("therion")) is not None:
        return code
    return pf.session("scrap-rabbit-fenetre-", {"rabbit.th": os.path.join(THERION, "rabbit.th"),
                                                "rabbit.th2": os.path.join(THERION, "rabbit.th2")}, parcours)


if __name__ == "__main__":
    sys.exit(main())
