#!/usr/bin/python3
"""A caver makes a partial section, then forces the direction of a shot in
the cave's oriented elevation, through the real window.

The program runs on its own X server (Xvfb), driven as in
dessin_ligne_fenetre.py (buttons and menu entries found by OCR, the drawing
clicked where the view transform fitted on its red survey axis puts a shot,
keys typed with xdotool):

  1. starts on a survey document (the VTopo fixture Olivier.tro imported by
     cavtool);
  2. "Coupes" > "Créer une coupe": in "Création d'une coupe partielle" the
     name "Amont" typed, Enter; in the shot selection window a click on a
     red survey line selects shots (drawn green), OK; the new section's
     drawing editor comes up, titled "Dessin de la coupe Amont (développée
     partielle)"; it is closed;
  3. the cave's oriented elevation, "Coupe développée globale", chosen in
     the sections' selector, then "Dessin coupe": the oriented elevation's
     editor, its caption read with xdotool getwindowname;
  4. the shots' direction button ("Sens"), a click on the middle of a shot
     of the elevation (its place from cavtool's elevation of the section,
     fitted on the red survey axis), "Gauche" (forced to the left),
     "Valide", Ctrl+S, Escape; the editor closed, Quitter asks nothing;
  5. the saved file read again by cavtool ("cavtool coupes"): the clicked
     shot's direction is -2 (forced left) and every other shot's is as
     before; the section "Amont" is there with the shots chosen.

Usage: coupe_orientee_fenetre.py GRAVELUNE CAVTOOL
Exits 77 (skipped; with CI=true, fails) when Xvfb, xdotool, xwininfo, ImageMagick's import or
tesseract with its French data is missing.
"""

import math
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import carte_calee_fenetre as cc  # noqa: E402
import dessin_ligne_fenetre as dl  # noqa: E402
import dessin_plan_fenetre as dp  # noqa: E402
import export_partie_fenetre as ep  # noqa: E402
import parcours_fenetre as pf  # noqa: E402

GLOBALE = "Coupe développée globale"
TITRE_EDITEUR = "Dessin de la coupe "


def coupes(cavtool, chemin):
    """What cavtool reads of the document's sections: the shots' directions
    {shot: direction}, the sections [(name, kind, partial, entries)], and
    the shots of each section in its elevation {section: {shot: ((slh, z),
    (slh, z))}}."""
    r = subprocess.run([cavtool, "coupes", chemin], capture_output=True, text=True, timeout=pf.OUTIL)
    if r.returncode != 0:
        raise pf.Echec(f"cavtool coupes {chemin} : code {r.returncode}, {r.stderr[:300]}")
    sens, sections, traits = {}, [], {}
    for ligne in r.stdout.splitlines():
        champs = ligne.split(";")
        if champs[0] == "visee":
            sens[champs[2]] = int(champs[3])
        elif champs[0] == "coupe":
            sections.append((champs[3], champs[4], champs[5] == "1", champs[7].split()))
        elif champs[0] == "trait":
            a, b = (tuple(float(v) for v in p.split()) for p in champs[4:6])
            traits.setdefault(int(champs[2]), {})[champs[3]] = (a, b)
    return sens, sections, traits


mots_rangee = dp.mots_rangees
bouton_rangee = dp.bouton_rangee


def cree_coupe(ecran, cav):
    """"Coupes" > "Créer une coupe", "Amont", shots clicked in the selection
    window, OK; Ctrl+S in the new section's editor, which is closed."""
    ecran.clique(ecran.trouve(lambda: mots_rangee(ecran), "Coupes", "le bouton Coupes"))
    menu = ecran.attend_fenetre(lambda n: n == "Gravelune", "le menu des coupes")
    ecran.clique(ecran.trouve(lambda: ecran.lit(*menu[2:6]), "Créer", "l'entrée Créer une coupe"))
    dialogue = ecran.attend_fenetre(lambda n: n.startswith("Création d'une coupe partielle"), "la création d'une coupe")
    ecran.touches(dialogue, "ctrl+a")
    ecran.tape(dialogue, "Amont")
    ecran.touches(dialogue, "Return")
    choix = ecran.attend_fenetre(lambda n: n.startswith("sélection des visées et de l'orientation"),
                                 "la sélection des visées de la coupe", grande=True)
    lignes = ep.attend_teinte(ecran, choix, ep.rouge, 50, "la sélection ne montre pas le lever en rouge")
    lignes.sort()
    cible = lignes[len(lignes) // 3]
    dl.clique_en(ecran, *cible)
    limite = time.monotonic() + pf.ATTENTE
    while not ep.teinte(ecran, choix, ep.vert):
        if time.monotonic() > limite:
            raise pf.Echec(f"le clic en {cible} ne sélectionne aucune visée (rien en vert)")
        time.sleep(0.5)
    # OK, whose icon hides its caption from the OCR, stands left of
    # "Annuler".
    annuler = ecran.trouve(lambda: ecran.lit(*choix[2:6]), "Annuler", "le bouton Annuler de la sélection")
    ecran.clique(("OK", annuler[1] - 90, annuler[2]))
    ecran.attend_disparition(choix, "la sélection des visées de la coupe")
    editeur = ecran.attend_fenetre(lambda n: n.startswith(TITRE_EDITEUR + "Amont"), "l'éditeur de la coupe Amont",
                                   grande=True)
    if "(développée partielle)" not in editeur[1]:
        raise pf.Echec(f"l'éditeur de la nouvelle coupe s'appelle « {editeur[1]} »")
    pf.journal(f"coupe créée par un clic en {cible} : « {editeur[1]} »")
    dl.enregistre(ecran, editeur, cav)
    cc.ferme(ecran, editeur)
    ecran.attend_disparition(editeur, "l'éditeur de la coupe Amont")


def choisit_globale(ecran):
    """The sections' selector, showing the new section, opened; the whole
    cave's oriented elevation clicked in its list."""
    selecteur = ecran.trouve(lambda: mots_rangee(ecran), "Amont", "le sélecteur des coupes")
    ecran.clique(selecteur)
    liste = ecran.attend_fenetre(lambda n: n == "Gravelune", "la liste des coupes")
    ecran.clique(ecran.trouve(lambda: ecran.lit(*liste[2:6], psm=6), "globale", "la coupe globale dans la liste"))
    ecran.attend_disparition(liste, "la liste des coupes")
    ecran.trouve(lambda: mots_rangee(ecran), "globale", "la coupe globale choisie")


def ajuste_elevation(traits, rouges):
    """The elevation's view transform from its red survey: the scale from the
    abscissas' extent, the origin from the leftmost and the highest red
    pixels (some shots of the fixture are drawn in black, below and between
    the red ones, so the heights' extent does not give the scale):
    (scale, function)."""
    points = [p for a, b in traits.values() for p in (a, b)]
    xs = [p[0] for p in points]
    px = [p[0] for p in rouges]
    e = (max(px) - min(px)) / (max(xs) - min(xs))
    x0, z1 = min(xs), max(p[1] for p in points)
    gauche, haut = min(px), min(p[1] for p in rouges)
    return e, lambda x, z: (gauche + (x - x0) * e, haut + (z1 - z) * e)


def visee_isolee(traits, ecran_de, editeur, rouges):
    """A shot drawn in red whose middle lies well inside the editor's drawing
    and at least 25 pixels from every other shot: (name, middle on screen)."""
    _, _, x0, y0, w, h = editeur
    rouge = set(rouges)

    def distance(p, a, b):
        dx, dy = b[0] - a[0], b[1] - a[1]
        n = dx * dx + dy * dy
        t = 0 if n == 0 else max(0, min(1, ((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) / n))
        return math.dist(p, (a[0] + t * dx, a[1] + t * dy))

    ecrans = {v: (ecran_de(*a), ecran_de(*b)) for v, (a, b) in traits.items()}
    meilleure = None
    for v, (a, b) in ecrans.items():
        m = ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2)
        if not (x0 + 0.3 * w < m[0] < x0 + w - 40 and y0 + 60 < m[1] < y0 + h - 80) or math.dist(a, b) < 20:
            continue
        # Its middle on the red line, whatever the rounding.
        if not any((round(m[0]) + i, round(m[1]) + j) in rouge for i in range(-2, 3) for j in range(-2, 3)):
            continue
        marge = min((distance(m, *s) for u, s in ecrans.items() if u != v), default=1e9)
        if marge > 25 and (meilleure is None or marge > meilleure[2]):
            meilleure = (v, m, marge)
    if meilleure is None:
        raise pf.Echec("aucune visée isolée dans l'élévation")
    return meilleure[0], meilleure[1]


def bouton_editeur(ecran, editeur, mot, quoi):
    """A button of the editor's left panels, by its caption."""
    return ecran.trouve(lambda: ecran.lit(editeur[2], editeur[3], 260, editeur[5]), mot, quoi)


def parcours(ecran, gravelune, cavtool):
    # 1. The document open; the shots' directions as imported.
    cav, _, _, _ = ep.ouvre_olivier(ecran, gravelune, cavtool)
    _, sections, _ = coupes(cavtool, cav)
    if [s[0] for s in sections] != [GLOBALE]:
        raise pf.Echec(f"le document de départ tient {sections}")

    # 2. A partial section made through its dialog and its selection window,
    # saved: the shots' directions and the elevation as they are then.
    cree_coupe(ecran, cav)
    sens_avant, _, traits = coupes(cavtool, cav)

    # 3. The oriented elevation chosen, its editor opened.
    choisit_globale(ecran)
    ecran.clique(bouton_rangee(ecran, "dessin", "coupe", "« Dessin coupe »"))
    editeur = ecran.attend_fenetre(lambda n: n.startswith(TITRE_EDITEUR + GLOBALE), "l'éditeur de l'élévation",
                                   grande=True)
    titre = ecran.x("xdotool", "getwindowname", str(int(editeur[0], 16))).strip()
    attendu = TITRE_EDITEUR + GLOBALE + " (développée totale) Direction de la coupe : "
    if not titre.startswith(attendu) or not titre[len(attendu):].split("°")[0].isdigit():
        raise pf.Echec(f"l'éditeur de l'élévation s'appelle « {titre} »")
    pf.journal(f"éditeur : « {titre} »")

    # 4. The direction mode, a shot clicked, forced to the left, validated,
    # saved.
    rouges = ep.attend_teinte(ecran, editeur, ep.rouge, 50, "l'élévation ne montre pas le lever en rouge")
    ex, ecran_de = ajuste_elevation(traits[0], rouges)
    visee, milieu = visee_isolee(traits[0], ecran_de, editeur, rouges)
    ecran.clique(bouton_editeur(ecran, editeur, "Sens", "le bouton du sens des visées"))
    gauche = bouton_editeur(ecran, editeur, "Gauche", "le bouton Forcé à gauche")
    dl.clique_en(ecran, *milieu)
    limite = time.monotonic() + pf.ATTENTE
    while not ep.teinte(ecran, editeur, ep.vert):
        if time.monotonic() > limite:
            raise pf.Echec(f"le clic en {milieu} ne sélectionne pas la visée {visee}")
        time.sleep(0.5)
    pf.journal(f"visée {visee} choisie en ({milieu[0]:.0f}, {milieu[1]:.0f}) à {ex:.3f} px/m")
    ecran.clique(gauche)
    time.sleep(1)
    ecran.clique(bouton_editeur(ecran, editeur, "Valide", "le bouton de validation des sens"))
    time.sleep(1)
    dl.enregistre(ecran, editeur, cav)
    ecran.touches(editeur, "Escape")
    cc.ferme(ecran, editeur)
    ecran.attend_disparition(editeur, "l'éditeur de l'élévation")
    pf.quitte_sans_question(ecran, "après l'enregistrement de l'élévation")

    # 5. The forced direction on that shot only; the partial section kept.
    sens, sections, _ = coupes(cavtool, cav)
    if sens.get(visee) != -2:
        raise pf.Echec(f"la visée {visee} a le sens {sens.get(visee)} au lieu de -2")
    autres = {v: s for v, s in sens.items() if v != visee and s != sens_avant.get(v)}
    if autres:
        raise pf.Echec(f"d'autres visées ont changé de sens : {autres}")
    amont = [s for s in sections if s[0] == "Amont"]
    if not amont or amont[0][1] != "orientee" or not amont[0][2] or not amont[0][3]:
        raise pf.Echec(f"la coupe Amont relue est {amont} ; coupes : {sections}")
    globale = [s for s in sections if s[0] == GLOBALE]
    if not globale or f"{visee}:-2" not in globale[0][3]:
        raise pf.Echec(f"la coupe globale relue est {globale}")
    pf.journal(f"relu : {visee} forcée à gauche, la coupe Amont de {len(amont[0][3])} visées")


def main():
    return pf.session("coupe-orientee-fenetre-", {"Olivier.tro": pf.FIXTURE}, parcours)


if __name__ == "__main__":
    sys.exit(main())
