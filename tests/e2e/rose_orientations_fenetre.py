#!/usr/bin/python3
"""A caver looks at the directions of the shots, through the real window.

The program runs on its own X server (Xvfb), driven as in
export_partie_fenetre.py (tool buttons found on screenshots by OCR, keys):

  1. starts on a survey document (the VTopo fixture Olivier.tro imported by
     cavtool);
  2. the tool bar's "Orient." clicked: the dialog "Répartition des
     orientations - " + the cave comes up;
  3. this test bins the shots of the survey file itself: each shot line of
     the .tro file, its two stations where cavtool computes them, the
     bearing folded onto a half turn in 10-degree sectors, the horizontal
     lengths summed; the largest sector's colour (red, aqua, yellow, green,
     blue by its number modulo 5) is then probed on the screenshot at the
     sector's middle angle, near the rose's centre, on both sides of it
     (the centre: the middle of every sector colour's pixels, the rose being
     symmetric);
  4. Escape closes the dialog; the document was not marked modified:
     Quitter asks nothing.

Usage: rose_orientations_fenetre.py GRAVELUNE CAVTOOL
Exits 77 (skipped; with CI=true, fails) when Xvfb, xdotool, xwininfo, ImageMagick's import or
tesseract with its French data is missing.
"""

import math
import os
import re
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import export_partie_fenetre as ep  # noqa: E402
import parcours_fenetre as pf  # noqa: E402

# The sector colours as (red, green, blue), by sector number modulo 5.
COULEURS = [(255, 0, 0), (0, 255, 255), (255, 255, 0), (0, 128, 0), (0, 0, 255)]


def secteurs_du_fichier(tro, stations):
    """The horizontal lengths of the survey file's shots summed in the 18
    sectors of 10 degrees, each shot's bearing taken from its two stations'
    computed coordinates (the cave has no loop: the coordinates keep the
    shots' own lengths and bearings)."""
    with open(tro, "rb") as f:
        texte = f.read().decode("cp1252")
    sommes = [0.0] * 18
    vues = 0
    for ligne in texte.splitlines():
        champs = ligne.split()
        if len(champs) < 5 or not re.fullmatch(r"-?\d+\.\d+", champs[2]) or champs[0] == champs[1]:
            continue
        depart, arrivee = stations.get(champs[0]), stations.get(champs[1])
        if not depart or not arrivee:
            continue
        dx, dy = arrivee[0] - depart[0], arrivee[1] - depart[1]
        lh = math.hypot(dx, dy)
        if lh == 0:
            continue
        angle = math.degrees(math.atan2(dx, dy)) % 180.0
        sommes[min(int(angle // 10), 17)] += lh
        vues += 1
    if vues < 10:
        raise pf.Echec(f"{vues} visées du fichier retrouvées dans le calcul de cavtool")
    return sommes


def sonde_le_secteur(ecran, dialogue, k):
    """The screenshot of the dialog, once it has drawn the rose: the centre
    of the rose from the pixels of the five sector colours, then the colour
    of sector k along its middle angle, 20 to 80 pixels out, on both sides
    of the centre."""
    _, _, x, y, w, h = dialogue
    zone = (x, y, x + w, y + h)
    return ecran.releve("rose", lambda image: sonde(image.crop(zone).tobytes(), w, h, k), zone)[1]


def sonde(o, w, h, k):
    """The probe of sonde_le_secteur on the dialog's RGB bytes (w x h)."""
    couleurs = set(COULEURS)
    colores = [(i % w, i // w) for i in range(w * h) if (o[3 * i], o[3 * i + 1], o[3 * i + 2]) in couleurs]
    if len(colores) < 200:
        raise pf.Echec(f"la rose n'a que {len(colores)} points de couleur")
    cx = sum(p[0] for p in colores) / len(colores)
    cy = sum(p[1] for p in colores) / len(colores)
    attendue = COULEURS[k % 5]
    for cote in (0, 180):
        a = math.radians(10 * k + 5 + cote)
        lus = []
        for r in range(20, 81, 10):
            x, y = round(cx + r * math.sin(a)), round(cy - r * math.cos(a))
            lus.append(tuple(o[3 * (y * w + x):3 * (y * w + x) + 3]))
        bons = sum(1 for c in lus if c == attendue)
        if bons < len(lus) - 1:
            raise pf.Echec(f"secteur {k} à {10 * k + 5 + cote}° : {lus} au lieu de {attendue} "
                           f"(centre {cx:.1f}, {cy:.1f})")
    return round(cx), round(cy)


def bouton_orient(ecran):
    """The tool button "Orient." on the screen, read again until it shows."""
    limite = time.monotonic() + pf.ATTENTE
    while True:
        mots = pf.barre(ecran)
        for m in mots:
            if m[0].rstrip(".") == "Orient":
                return m
        if time.monotonic() > limite:
            raise pf.Echec(f"pas de bouton « Orient. » dans la barre ; lu : {' '.join(m[0] for m in mots)}")
        time.sleep(0.5)


def parcours(ecran, gravelune, cavtool):
    # 1. The document open.
    cav, stations, avant_cav, titre = ep.ouvre_olivier(ecran, gravelune, cavtool)
    documents = os.path.dirname(cav)

    # 2. "Orient." in the tool bar (read with or without its full stop).
    ecran.clique(bouton_orient(ecran))
    dialogue = ecran.attend_fenetre(lambda n: n.startswith("Répartition des orientations - "), "la rose")
    pf.journal(f"ouverte : « {dialogue[1]} »")

    # 3. The largest sector by this test's own binning, found on the screen.
    sommes = secteurs_du_fichier(os.path.join(documents, "Olivier.tro"), stations)
    k = max(range(18), key=lambda i: sommes[i])
    pf.journal(f"secteurs : {[round(s, 1) for s in sommes]} ; le plus grand : {k} ({10 * k}°-{10 * k + 10}°)")
    centre = sonde_le_secteur(ecran, dialogue, k)
    pf.journal(f"couleur {COULEURS[k % 5]} trouvée des deux côtés du centre {centre}")

    # 4. Escape closes it; the document was not modified.
    ecran.touches(dialogue, "Escape")
    ecran.attend_disparition(dialogue, "la rose")
    ep.document_intact(ecran, titre, cav, avant_cav)


def main():
    return pf.session("rose-orientations-fenetre-", {"Olivier.tro": pf.FIXTURE}, parcours)


if __name__ == "__main__":
    sys.exit(main())
