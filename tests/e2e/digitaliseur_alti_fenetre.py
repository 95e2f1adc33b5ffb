#!/usr/bin/python3
"""A caver corrects a station's altitude from a scanned elevation sheet,
through the real elevation digitiser.

The program runs on its own X server (Xvfb), driven as in
digitaliseur_fenetre.py (captions and buttons found by OCR, clicks and keys
with xdotool):

  1. starts on a survey document (Olivier.tro imported by cavtool); the
     oriented elevation as cavtool draws it ("cavtool coupes") gives each
     station its developed distance and altitude; a stretch of it is drawn
     as a sheet by tests/editor/scans_digit.py (20 px/m), with one station
     T drawn HAUSSE metres higher than the survey puts it: the sheet is what
     the caver trusts;
  2. Imports > "Numériser une topo image (Alti)": the elevation digitiser,
     maximised, titled with the cave; its survey axis in red gives the view
     transform;
  3. "Image", the sheet's path typed into the open dialog, "2 points plani"
     clicked in the method dialog;
  4. in the calibration window the dots of the stretch's first and last
     stations and the sheet's vertical line clicked where the generator put
     them (the sheet found on the screen by its grey edges); "Valide le
     calage", 0 typed; then the two stations clicked in the digitiser:
     the sheet is laid under the cave;
  5. "V" (AjoutVerticalBtn) and a click on T's dot found on a screenshot by
     its colour: T takes the sheet's altitude;
  6. the window closed by its close button, "Enregistrer";
  7. the saved document read back by cavtool: the shot arriving at T is
     now a horizontal length and a height difference (type 3), its slope
     the sheet's within the angle two scan pixels subtend at its length, and
     T's computed altitude the sheet's within 0.1 m.

Usage: digitaliseur_alti_fenetre.py GRAVELUNE CAVTOOL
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
import digitaliseur_fenetre as df  # noqa: E402
import export_partie_fenetre as ep  # noqa: E402
import parcours_fenetre as pf  # noqa: E402

PIXELS_PAR_METRE = df.PIXELS_PAR_METRE
# How much higher the sheet draws the chosen station (metres).
HAUSSE = 1.5
# Half the developed length of the stretch drawn on the sheet (metres).
DEMI_TRONCON = 30


def coupe_orientee(cavtool, cav):
    """The shots of the oriented elevation as cavtool draws it: [(station,
    target, (slh, z), (slh, z))]."""
    r = subprocess.run([cavtool, "coupes", cav], capture_output=True, text=True, timeout=pf.OUTIL)
    if r.returncode != 0:
        raise pf.Echec(f"cavtool coupes : {r.stderr[:300]}")
    lignes = [ligne.split(";") for ligne in r.stdout.splitlines()]
    orientees = [c[2] for c in lignes if c[0] == "coupe" and len(c) > 4 and c[4] == "orientee"]
    if not orientees:
        raise pf.Echec(f"pas de coupe orientée : {r.stdout[:500]}")
    traits = []
    for c in lignes:
        if c[0] != "trait" or c[2] != orientees[0]:
            continue
        de, _, a = c[3].partition("-")
        o = tuple(float(v) for v in c[4].split())
        e = tuple(float(v) for v in c[5].split())
        traits.append((de, a, o, e))
    if not traits:
        raise pf.Echec("la coupe orientée ne dessine aucune visée")
    return traits


def choisit(traits):
    """The shot S-T whose target is moved (horizontal length of 3 m at
    least, no other station within a metre of T in developed distance, T
    inside a stretch of 10 m at least), the stations of the stretch around
    T and its two ends: (S, T, {station: (slh, z)}, first, last)."""
    positions = {}
    for de, a, o, e in traits:
        positions.setdefault(de, o)
        positions.setdefault(a, e)
    arrivees = {}
    for de, a, o, e in traits:
        arrivees.setdefault(a, []).append((de, o, e))
    candidats = []
    for t, liste in arrivees.items():
        if len(liste) != 1:
            continue
        s, o, e = liste[0]
        lh = abs(e[0] - o[0])
        seule = all(n == t or abs(p[0] - e[0]) > 1 for n, p in positions.items())
        libre = all(n == t or math.dist(p, (e[0], e[1] + HAUSSE)) > 1 for n, p in positions.items())
        if lh >= 3 and seule and libre and positions[s] == o:
            candidats.append((lh, s, t))
    for _, s, t in sorted(candidats, reverse=True):
        slh_t = positions[t][0]
        troncon = {n: p for n, p in positions.items() if abs(p[0] - slh_t) <= DEMI_TRONCON}
        premiere = min(troncon, key=lambda n: troncon[n][0])
        derniere = max(troncon, key=lambda n: troncon[n][0])
        if troncon[derniere][0] - troncon[premiere][0] >= 10 and t not in (premiere, derniere):
            return s, t, troncon, premiere, derniere
    raise pf.Echec(f"aucune visée de la coupe orientée ne convient : {traits}")


def parcours(ecran, gravelune, cavtool):
    # 1. The document, its elevation sheet beside it.
    cav, stations, _empreinte, _titre = ep.ouvre_olivier(ecran, gravelune, cavtool)
    documents = os.path.dirname(cav)
    traits = coupe_orientee(cavtool, cav)
    # The stretch's two ends calibrate the sheet: the first and the last
    # station of the generator's list.
    s, t, troncon, premiere, derniere = choisit(traits)
    feuille = dict(troncon)
    feuille[t] = (troncon[t][0], troncon[t][1] + HAUSSE)
    ordre = [premiere] + [n for n in feuille if n not in (premiere, derniere)] + [derniere]
    liste = os.path.join(documents, "stations.txt")
    with open(liste, "w", encoding="utf-8") as f:
        # The plan sheet drawn beside is not used: a station the survey
        # lists elsewhere (the entrance) takes T's plan position.
        for nom in ordre:
            x, y, _z = stations.get(nom, stations[t])
            slh, z = feuille[nom]
            f.write(f"{nom};{x!r};{y!r};{z!r};{slh!r}\n")
    subprocess.run(["/usr/bin/python3", df.GENERATEUR, liste, documents], check=True, timeout=pf.OUTIL)
    dots, points = df.feuille(os.path.join(documents, "alti.txt"))
    png = os.path.join(documents, "alti.png")
    pf.journal(f"visée {s}-{t} : {t} dessinée {HAUSSE} m plus haut ; calage sur {premiere} et {derniere}")

    # 2. Imports > "Numériser une topo image (Alti)".
    ecran.clique(ecran.trouve(lambda: pf.barre(ecran), "Imports", "le menu Imports"))
    menu = ecran.attend_fenetre(lambda n: n == "Gravelune", "le menu Imports")
    ecran.clique(df.entree_menu(ecran, menu, "alti"))
    digit = ecran.attend_fenetre(lambda n: " - cavité : " in n, "le digitaliseur", grande=True)
    pf.journal(f"ouvert : « {digit[1]} » {digit[4]}x{digit[5]}")
    if not digit[1].startswith("Numérisation altimétrique") or "Olivier" not in digit[1]:
        raise pf.Echec(f"le digitaliseur s'appelle « {digit[1]} »")
    rouges = ep.attend_teinte(ecran, digit, ep.rouge, 50, "le digitaliseur ne montre pas la coupe en rouge")
    rouges = [p for p in rouges if p[0] > digit[2] + 150]
    positions = {}
    for de, a, o, e in traits:
        positions.setdefault(de, o)
        positions.setdefault(a, e)
    ex, ey, ecran_de = dp.ajuste(positions, rouges)
    pf.journal(f"vue : {ex:.3f} x {ey:.3f} px/m")

    # 3. The load button, the file, "2 points plani".
    ecran.clique(ecran.trouve(lambda: df.panneau(ecran, digit), "Image", "le bouton Image"))
    fichier = ecran.attend_fenetre(lambda n: n.startswith("Ouvrir"), "la boîte Ouvrir")
    ecran.tape(fichier, png)
    ecran.touches(fichier, "Return")
    choix = ecran.attend_fenetre(lambda n: n.startswith("Choix du type de calage"), "le choix du type de calage")
    ecran.clique(ecran.trouve(lambda: ecran.lit(*choix[2:6]), "plani", "la méthode 2 points plani"))
    time.sleep(0.3)
    ecran.touches(choix, "Return")

    # 4. The two stations' dots and the vertical, "Valide le calage", 0;
    # then the two stations in the digitiser.
    calage, valeurs = df.cale(ecran, png, points, ("calage1", "calage2", "vertical1", "vertical2"))
    ecran.touches(valeurs, "Return")
    ecran.attend_disparition(calage, "la fenêtre de calage")
    for nom in (premiere, derniere):
        cc.clique_en(ecran, *ecran_de(*positions[nom]))
        time.sleep(0.5)

    # 5. "V", then T's dot on the sheet.
    ecran.clique(ecran.trouve(lambda: df.panneau(ecran, digit), "V", "le bouton V"))
    time.sleep(0.5)
    couleur = next(d[2] for n, d in dots.items() if n == t)
    cx, cy = ecran_de(feuille[t][0], feuille[t][1])
    rayon = round(12 * ex / PIXELS_PAR_METRE) + 4
    # Read again until two screenshots in a row find the same dot: the sheet
    # drawn whole.
    limite = time.monotonic() + pf.ATTENTE
    avant = None
    while True:
        p, (w, h) = df.pixels(ecran.capture("point"))
        pts = [(x, y) for y in range(round(cy) - rayon, round(cy) + rayon + 1)
               for x in range(round(cx) - rayon, round(cx) + rayon + 1)
               if 0 <= x < w and 0 <= y < h and sum(abs(a - b) for a, b in zip(p[x, y], couleur)) < 60]
        if (len(pts) >= 5 and pts == avant) or time.monotonic() > limite:
            break
        avant = pts
        time.sleep(0.5)
    if len(pts) < 5:
        raise pf.Echec(f"le point de {t} n'est pas sur la feuille à l'écran près de ({cx:.0f}, {cy:.0f})")
    mx = sum(a for a, _ in pts) / len(pts) + 0.5
    my = sum(b for _, b in pts) / len(pts) + 0.5
    pf.journal(f"point de {t} à ({mx:.1f}, {my:.1f}), attendu ({cx:.1f}, {cy:.1f})")
    cc.clique_en(ecran, mx, my)
    time.sleep(0.5)

    # 6. Closed, saved.
    df.ferme_et_enregistre(ecran, digit)

    # 7. The shot S-T and T's altitude, as on the sheet.
    lu = subprocess.run([cavtool, "visees", cav], capture_output=True, text=True, timeout=pf.OUTIL)
    if lu.returncode != 0:
        raise pf.Echec(f"cavtool visees : {lu.stderr[:300]}")
    visees = [v.split(";") for v in lu.stdout.splitlines() if ";visee;" in v]
    st = [v for v in visees if v[2] == s and v[3] == t]
    if len(st) != 1:
        raise pf.Echec(f"pas de visée {s}-{t} : {visees}")
    v = st[0]
    lh, dz = float(v[8]), float(v[9])
    (slh_s, z_s), (slh_t, z_t) = feuille[s], feuille[t]
    longueur = abs(slh_t - slh_s)
    pente_feuille = math.atan2(z_t - z_s, longueur)
    pente = math.atan2(dz, lh)
    tolerance = math.atan(2 / (math.hypot(longueur, z_t - z_s) * PIXELS_PAR_METRE))
    if v[4] != "3" or abs(pente - pente_feuille) > tolerance + 1e-9:
        raise pf.Echec(f"visée {s}-{t} : type {v[4]}, pente {math.degrees(pente):.2f}° au lieu de "
                       f"{math.degrees(pente_feuille):.2f}° (Lh {lh}, dénivelée {dz})")
    calcule = ep.stations(cavtool, cav)
    if abs(calcule[t][2] - z_t) > 0.1:
        raise pf.Echec(f"{t} calculée à Z {calcule[t][2]:.3f}, la feuille la met à {z_t:.3f}")
    pf.journal(f"visée {s}-{t} : type 3, pente {math.degrees(pente):.2f}° ({math.degrees(pente_feuille):.2f}°), "
               f"{t} à Z {calcule[t][2]:.3f} ({z_t:.3f})")
    pf.quitte_sans_question(ecran, "après l'enregistrement")


def main():
    if (code := pf.exige(modules=("PIL",))) is not None:
        return code
    return pf.session("digitaliseur-alti-fenetre-", {"Olivier.tro": pf.FIXTURE}, parcours)


if __name__ == "__main__":
    sys.exit(main())
