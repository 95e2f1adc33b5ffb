#!/usr/bin/python3
"""A caver makes an offset part of the plan, draws in it, gives it a
watermark and saves it.

The program runs on its own X server (Xvfb), driven as in
dessin_ligne_fenetre.py:

  1. starts on a survey document (the VTopo fixture Olivier.tro imported by
     cavtool); "Dessin plan" clicked, the stations found on screen (the red
     survey axis fitted on their computed coordinates); "Compo", F1 with the
     scale 500 typed first;
  2. "Écart" pressed, two following shots A-B and B-C chosen by Ctrl clicks
     at their middles, the choice's "OK": the offset-part editor comes up
     ("Dessin d'une partie à l'écart"); its own red axis fitted on the three
     stations;
  3. F1, two clicks on A and C, Enter (a line drawn), "Valider": the part is
     stored, displaced by half the extent of its shots' ends;
  4. Ctrl+S; the saved file read again by cavtool ("cavtool ecarts"): one
     part, displaced as its shots say, holding the line;
  5. back in the plan editor, "Sél" and a click on the part's frame at the
     line's first end displaced (the line bounds the frame: its ends are corners),
     "Fil" in its modification group: the watermarks window ("Gestion des
     filigranes"), its "OK"; Ctrl+S: the line is in the watermark;
  6. the screen: the displaced line where PositX/PositY put it, and its
     watermark copy at the line's true place; the line's ends on A and C,
     displaced.

Usage: ecart_fenetre.py GRAVELUNE CAVTOOL
Exits 77 (skipped; with CI=true, fails) when Xvfb, xdotool, xwininfo, ImageMagick's import or
tesseract with its French data is missing.
"""

import math
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import dessin_ligne_fenetre as dl  # noqa: E402
import dessin_plan_fenetre as dp  # noqa: E402
import export_partie_fenetre as ep  # noqa: E402
import parcours_fenetre as pf  # noqa: E402

TITRE_ECART = "Dessin d'une partie à l'écart"
TITRE_FILIGRANES = "Gestion des filigranes"


def visees(cavtool, chemin):
    """The shots of the document as (station, target)."""
    r = subprocess.run([cavtool, "visees", chemin], capture_output=True, text=True, timeout=pf.OUTIL)
    if r.returncode != 0:
        raise pf.Echec(f"cavtool visees {chemin} : code {r.returncode}, {r.stderr[:300]}")
    return [(c[2], c[3]) for c in (ligne.split(";") for ligne in r.stdout.splitlines()) if len(c) > 3 and c[1] == "visee"]


def ecarts(cavtool, chemin):
    """The offset parts of the saved plan: [(positX, positY, colour, shots,
    [(kind, [(x, y)])])]."""
    r = subprocess.run([cavtool, "ecarts", chemin], capture_output=True, text=True, timeout=pf.OUTIL)
    if r.returncode != 0:
        raise pf.Echec(f"cavtool ecarts {chemin} : code {r.returncode}, {r.stderr[:300]}")
    parties = []
    for ligne in r.stdout.splitlines():
        c = ligne.split(";")
        if c[2] == "partie":
            x, y = (float(v) for v in c[3].split(" "))
            parties.append((x, y, c[4], int(c[5]), []))
        else:
            points = [tuple(float(v) for v in p.split(" ")[:2]) for p in c[4:]]
            parties[-1][4].append((c[2], points))
    return parties


def distance_segment(p, a, b):
    (px, py), (ax, ay), (bx, by) = p, a, b
    dx, dy = bx - ax, by - ay
    t = 0 if dx == dy == 0 else max(0, min(1, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.dist(p, (ax + t * dx, ay + t * dy))


def choisit_visees(stations, liste, ecran_de, editeur):
    """Two following shots A-B, B-C, long on screen, whose middles are away
    from every other shot, the three stations and the part displaced by
    half their extent well inside the paint area, A and C apart."""
    _, _, x0, y0, w, h = editeur
    segments = [(v, ecran_de(*stations[v[0]][:2]), ecran_de(*stations[v[1]][:2]))
                for v in liste if v[0] in stations and v[1] in stations]

    def dedans(p):
        return x0 + 0.3 * w < p[0] < x0 + w - 60 and y0 + 80 < p[1] < y0 + h - 100

    def isolee(s):
        v, a, b = s
        m = ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2)
        return math.dist(a, b) > 30 and all(distance_segment(m, c, d) > 14 for u, c, d in segments if u != v)

    candidats = []
    for s1 in segments:
        for s2 in segments:
            if s1[0][1] != s2[0][0] or s1[0][0] == s2[0][1] or not (isolee(s1) and isolee(s2)):
                continue
            noms = (s1[0][0], s1[0][1], s2[0][1])
            pts = [stations[n] for n in noms]
            px = (max(p[0] for p in pts) - min(p[0] for p in pts)) / 2
            py = (max(p[1] for p in pts) - min(p[1] for p in pts)) / 2
            deplaces = [ecran_de(p[0] + px, p[1] + py) for p in pts]
            if all(dedans(ecran_de(*p[:2])) for p in pts) and all(dedans(d) for d in deplaces):
                candidats.append((math.dist(s1[1], s2[2]), s1, s2, noms, (px, py)))
    if not candidats:
        raise pf.Echec("pas de paire de visées isolées à l'écran")
    return max(candidats)[1:]


def ctrl_clic(ecran, p):
    ecran.x("xdotool", "mousemove", str(round(p[0])), str(round(p[1])))
    time.sleep(0.3)
    ecran.x("xdotool", "keydown", "ctrl", "click", "1", "keyup", "ctrl")
    time.sleep(0.5)


def bouton(ecran, fenetre, mot, quoi, largeur=260):
    """A tool button of the window's left panels, by its caption."""
    return ecran.trouve(lambda: ecran.lit(fenetre[2], fenetre[3], largeur, fenetre[5], seuil=60), mot, quoi)


def fil_de_la_partie(ecran, editeur):
    """The part's watermark button "Fil", in its modification group under
    the tool panels (the view's own "Fil" is at the top), read again until
    the group shows."""
    limite = time.monotonic() + pf.ATTENTE
    while True:
        mots = ecran.lit(editeur[2], editeur[3], 260, editeur[5], seuil=60)
        fils = [m for m in mots if m[0] == "Fil"]
        if len(fils) >= 2:
            return max(fils, key=lambda m: m[2])
        if time.monotonic() > limite:
            ecran.capture("groupe-ecart")
            raise pf.Echec(f"le groupe de la partie ne montre pas « Fil » ; lu : {' '.join(m[0] for m in mots)}")
        time.sleep(0.5)


def parcours(ecran, gravelune, cavtool):
    # 1. The document, the plan editor, its scale.
    cav, stations, _, _ = ep.ouvre_olivier(ecran, gravelune, cavtool)
    liste = visees(cavtool, cav)
    ecran.clique(dp.bouton_dessin_plan(ecran))
    editeur = ecran.attend_fenetre(lambda n: n.startswith(dp.TITRE), "l'éditeur du plan", grande=True)
    rouges = ep.attend_teinte(ecran, editeur, ep.rouge, 50, "l'éditeur ne montre pas le lever en rouge")
    ex, _, ecran_de = dp.ajuste(stations, rouges)
    s1, s2, noms, (px, py) = choisit_visees(stations, liste, ecran_de, editeur)
    pf.journal(f"visées {'-'.join(s1[0])} et {'-'.join(s2[0])} à {ex:.3f} px/m, décalage attendu ({px:.3f}, {py:.3f})")
    dl.mode_ligne(ecran, editeur)

    # 2. The part's mode, the two shots, the choice validated.
    ecran.clique(bouton(ecran, editeur, "Ecart", "le bouton des écarts"))
    time.sleep(0.5)
    for _, a, b in (s1, s2):
        ctrl_clic(ecran, ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2))
    lus = []

    def boutons_de_la_selection():
        """"Eff" and the OK nearest to it, read again until both show."""
        lus[:] = ecran.lit(editeur[2], editeur[3], 260, editeur[5], seuil=60)
        eff = [m for m in lus if pf.sans_accents(m[0]) == "eff"]
        oks = [m for m in lus if m[0] == "OK"]
        return min(oks, key=lambda m: math.dist(m[1:], eff[0][1:])) if eff and oks else None
    try:
        ok = pf.attend(boutons_de_la_selection, "pas de boutons de la sélection des visées")
    except pf.Echec:
        ecran.capture("choix-visees")
        raise pf.Echec(f"pas de boutons de la sélection des visées ; lu : {' '.join(m[0] for m in lus)}")
    ecran.clique(ok)
    partie = ecran.attend_fenetre(lambda n: n.startswith(TITRE_ECART), "l'éditeur de la partie à l'écart",
                                  grande=True)
    propres = {n: stations[n] for n in noms}
    rouges = ep.attend_teinte(ecran, partie, ep.rouge, 20, "l'éditeur de la partie ne montre pas ses visées")
    _, _, ecran_partie = dp.ajuste(propres, rouges)

    # 3. A line from A to C, validated; the part validated.
    ecran.touches(partie, "F1")
    for n in (noms[0], noms[2]):
        dl.clique_en(ecran, *ecran_partie(*stations[n][:2]))
    ecran.touches(partie, "Return")
    ecran.clique(bouton(ecran, partie, "Valider", "le bouton Valider"))
    ecran.attend_disparition(partie, "l'éditeur de la partie à l'écart")

    # 4. Saved: the part displaced as its shots say, holding the line.
    dl.enregistre(ecran, editeur, cav)
    x, y, couleur, elements = partie_enregistree(cavtool, cav, px, py)
    if couleur != "FFFFFF" or len(elements) != 1 or elements[0][0] != "ligne":
        raise pf.Echec(f"la partie ne tient pas sa seule ligne, sans filigrane : {couleur} {elements}")
    # The points at their true place (where the watermark shows them).
    p0, p1 = elements[0][1]
    # The fitted view is good to a few per cent: the displaced line is
    # looked for on screen near where it should be.
    deplacee = (ecran_de(p0[0] + x, p0[1] + y), ecran_de(p1[0] + x, p1[1] + y))
    sombres = ep.attend_teinte(ecran, editeur, lambda R, V, B: R < 60 and V < 60 and B < 60, 20, "rien de sombre")
    trait = [q for q in sombres if distance_segment(q, *deplacee) < 30]
    if len(trait) < 100:
        ecran.capture("ligne-deplacee")
        raise pf.Echec(f"la ligne de la partie n'est pas près de {deplacee} ({len(trait)} points sombres)")

    # 5. The part's frame selected by a click on its line, its watermark
    # window validated, saved again.
    ecran.clique(bouton(ecran, editeur, "Sel", "le bouton de la sélection"))
    m = ((deplacee[0][0] + deplacee[1][0]) / 2, (deplacee[0][1] + deplacee[1][1]) / 2)
    clic = min(trait, key=lambda q: math.dist(q, m))
    dl.clique_en(ecran, *clic)
    ecran.clique(fil_de_la_partie(ecran, editeur))
    filigranes = ecran.attend_fenetre(lambda n: n.startswith(TITRE_FILIGRANES), "la fenêtre des filigranes")
    ecran.clique(ecran.trouve(lambda: ecran.lit(*filigranes[2:6], seuil=60), "OK", "le bouton OK des filigranes"))
    ecran.attend_disparition(filigranes, "la fenêtre des filigranes")
    dl.enregistre(ecran, editeur, cav)
    x, y, couleur, elements = partie_enregistree(cavtool, cav, px, py)
    if couleur == "FFFFFF" or len(elements) != 1 or elements[0][0] != "ligne*":
        raise pf.Echec(f"la partie ne tient pas sa ligne en filigrane : {couleur} {elements}")
    pf.journal(f"partie enregistrée : décalage ({x}, {y}), filigrane {couleur}, ligne {elements[0][1]}")

    # 6. On screen: the watermark copy at the line's true place, in the
    # watermark's colour, and the displaced line PositX, PositY from it.
    r, v, b = (int(couleur[i:i + 2], 16) for i in (4, 2, 0))
    vraie = (ecran_de(*p0), ecran_de(*p1))
    # The snapping circle left where the part was clicked has the default
    # watermark's grey: its pixels are not the copy's.
    gris = [q for q in ep.teinte(ecran, editeur, lambda R, V, B: abs(R - r) < 12 and abs(V - v) < 12 and abs(B - b) < 12)
            if distance_segment(q, *vraie) < 30 and math.dist(q, clic) > 20]
    if len(gris) < 50:
        ecran.capture("filigrane")
        raise pf.Echec(f"pas de copie en filigrane ({couleur}) près de la vraie place de la ligne ({len(gris)} points)")
    # The copy moved onto the displaced line: the shift that lays most of
    # its pixels on dark ones, looked for around PositX, PositY at the
    # fitted scale, is along PositX, PositY and of their length at a scale
    # within a tenth of it (the view is fitted to a few per cent).
    ensemble = set(ep.teinte(ecran, editeur, lambda R, V, B: R < 60 and V < 60 and B < 60))
    dx, dy = x * ex, -y * ex
    meilleur = max(((sum((g[0] + i, g[1] + j) in ensemble for g in gris), i, j)
                    for i in range(round(dx) - 25, round(dx) + 26) for j in range(round(dy) - 25, round(dy) + 26)))
    n, i, j = meilleur
    angle = math.degrees(abs(math.atan2(j, i) - math.atan2(dy, dx)))
    echelle = math.hypot(i, j) / math.hypot(x, y)
    if n < 0.8 * len(gris) or angle > 3 or abs(echelle - ex) > 0.1 * ex:
        ecran.capture("decalage")
        raise pf.Echec(f"la copie déplacée de ({i}, {j}) px couvre {n} de ses {len(gris)} points de la ligne de la "
                       f"partie ; attendu ({dx:.1f}, {dy:.1f}) px (angle {angle:.1f}°, échelle {echelle:.2f} px/m)")
    pf.journal(f"copie en filigrane de {len(gris)} points ; déplacée de ({i}, {j}) px (attendu ({dx:.1f}, "
               f"{dy:.1f})), {n} tombent sur la ligne de la partie")

    # The line's ends where the clicks put them in the part's editor: on A
    # and C.
    a, c = stations[noms[0]], stations[noms[2]]
    for (qx, qy), (sx, sy) in zip((p0, p1), (a[:2], c[:2])):
        if math.dist((qx, qy), (sx, sy)) > 0.5:
            raise pf.Echec(f"point de la ligne en ({qx}, {qy}), attendu près de ({sx:.3f}, {sy:.3f})")


def partie_enregistree(cavtool, cav, px, py):
    """The one part of the saved plan, with its 2 shots, displaced by (px,
    py): (positX, positY, colour, elements)."""
    parties = ecarts(cavtool, cav)
    if len(parties) != 1:
        raise pf.Echec(f"le plan enregistré tient {len(parties)} parties à l'écart : {parties}")
    x, y, couleur, n, elements = parties[0]
    if n != 2 or abs(x - px) > 1e-3 or abs(y - py) > 1e-3:
        raise pf.Echec(f"partie de {n} visées décalée de ({x}, {y}), attendu 2 visées et ({px:.4f}, {py:.4f})")
    pf.journal(f"partie lue : ({x}, {y}) {couleur} {elements}")
    return x, y, couleur, elements


def main():
    return pf.session("ecart-fenetre-", {"Olivier.tro": pf.FIXTURE}, parcours)


if __name__ == "__main__":
    sys.exit(main())
