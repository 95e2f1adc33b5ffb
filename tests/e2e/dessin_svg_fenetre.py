#!/usr/bin/python3
"""A caver takes walls drawn in an SVG file, then another document's drawing,
into the plan drawing.

The program runs on its own X server (Xvfb), driven with xdotool as a
person would:

  1. starts on a survey document (the VTopo fixture Olivier.tro imported by
     cavtool); "Dessin plan": the editor's view transform is read from the
     red survey axis and two stations far apart are chosen;
  2. an SVG file is written beside the document: a black cross at each
     chosen station and two blue walls along the line between them, 2 m to
     each side, placed by a known similarity from the ground;
  3. the editor's "SVG" button: the SVG drawing window; its view transform
     read from its survey axis; "Ajout", the file's path typed; the two
     crosses clicked in the calibration window, "Valide"; the two stations
     clicked (snapped onto them);
  4. a click on one wall, "M" (both walls, not the crosses), "T": the line
     style dialog accepted with Return; the window closed, "Voulez-vous
     incorporer le dessin ?" answered Oui (Return); Ctrl+S;
  5. the saved drawing read back by cavtool: two lines whose points lie
     within 0.05 m of where the similarity puts the walls;
  6. the document copied as another one; the editor's "Cav" button, its
     path typed; in the selection window a frame around the whole drawing,
     "OK" (left of "Annuler"), the window closed; Ctrl+S: the drawing holds the two walls twice, the imported pair
     at the same places.

Usage: dessin_svg_fenetre.py GRAVELUNE CAVTOOL
Exits 77 (skipped; with CI=true, fails) when Xvfb, xdotool, xwininfo, ImageMagick's import or
tesseract with its French data is missing.
"""

import math
import os
import shutil
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import carte_calee_fenetre as cc  # noqa: E402
import dessin_ligne_fenetre as dl  # noqa: E402
import dessin_plan_fenetre as dp  # noqa: E402
import export_partie_fenetre as ep  # noqa: E402
import fond_svg_fenetre as fs  # noqa: E402
import parcours_fenetre as pf  # noqa: E402
import rectif_dessin_fenetre as rd  # noqa: E402

TITRE_SVG = "Intégration d'un Dessin SVG"
TITRE_SELECTION = "Fiche de sélection du dessin à importer"
# SVG units, Y down: the crosses put on the two chosen stations, far apart
# in the drawing so that a pixel of the calibration window is little ground.
CROIX = ((20.0, 20.0), (580.0, 380.0))
# Along the line between the stations (fraction) and away from it (metres,
# to the left for the first wall, to the right for the second).
PROFIL = ((0.2, 2.0), (0.4, 2.3), (0.6, 1.8), (0.8, 2.1))
TOLERANCE = 0.05


def vers_svg(sol):
    """The similarity taking the two ground points onto the crosses, as a
    function of a ground point giving an SVG point (Y down)."""
    (u0, v0), (u1, v1) = sol
    (x0, y0), (x1, y1) = ((x, -y) for x, y in CROIX)
    a = complex(x1 - x0, y1 - y0) / complex(u1 - u0, v1 - v0)

    def f(u, v):
        z = complex(x0, y0) + a * (complex(u, v) - complex(u0, v0))
        return z.real, -z.imag
    return f


def murs(sol):
    """The two walls' ground points."""
    (u0, v0), (u1, v1) = sol
    longueur = math.dist((u0, v0), (u1, v1))
    tx, ty = (u1 - u0) / longueur, (v1 - v0) / longueur
    nx, ny = -ty, tx
    return [[(u0 + t * (u1 - u0) + s * d * nx, v0 + t * (v1 - v0) + s * d * ny) for t, d in PROFIL]
            for s in (1, -1)]


def ecrit_svg(chemin, sol):
    svg = vers_svg(sol)
    croix = "".join(f'<path d="M {x - 12} {y} L {x + 12} {y} M {x} {y - 12} L {x} {y + 12}" stroke="black" '
                    f'stroke-width="2" fill="none"/>' for x, y in CROIX)
    traits = ""
    for mur in murs(sol):
        points = " ".join("{:.4f},{:.4f}".format(*svg(u, v)) for u, v in mur)
        traits += f'<polyline points="{points}" stroke="#0000c0" stroke-width="3" fill="none"/>'
    with open(chemin, "w", encoding="utf-8") as f:
        f.write('<svg xmlns="http://www.w3.org/2000/svg" width="600" height="400">' + croix + traits + "</svg>")


def fenetre_et_transformation(ecran, titre, stations, quoi):
    """A large window of that title, and its view transform read from its
    red survey axis."""
    fenetre = ecran.attend_fenetre(lambda n: n.startswith(titre), quoi, grande=True)
    rouges = ep.attend_teinte(ecran, fenetre, ep.rouge, 50, f"{quoi} ne montre pas le lever en rouge")
    _, _, ecran_de = dp.ajuste(stations, rouges)
    return fenetre, ecran_de


def bouton(ecran, fenetre, mot, quoi, largeur=None):
    """A button's caption found in the window (or in its left part)."""
    _, _, x0, y0, w, h = fenetre
    return ecran.trouve(lambda: ecran.lit(x0, y0, largeur or w, h, psm=11, seuil=60), mot, quoi)


def boutons_m_et_t(ecran, fenetre):
    """The "M" and "T" buttons: the first and last of the row of three
    one-letter buttons just above the group "Dessins SVG" (tesseract does not
    read a lone letter in a button), found by their black letters."""
    dessins = bouton(ecran, fenetre, "Dessins", "le groupe Dessins SVG", largeur=max(200, fenetre[4] // 3))
    _, _, x0, y0, w, h = fenetre
    limite = time.monotonic() + pf.ATTENTE
    while True:
        larg, haut, o = ep.pixels(ecran, fenetre)
        xs = sorted({i for j in range(int(dessins[2]) - 55 - y0, int(dessins[2]) - 12 - y0)
                     for i in range(0, min(larg, max(200, w // 3)))
                     if 0 <= j < haut and max(o[3 * (j * larg + i):3 * (j * larg + i) + 3]) < 80})
        groupes = []
        for x in xs:
            if groupes and x - groupes[-1][-1] <= 12:
                groupes[-1].append(x)
            else:
                groupes.append([x])
        if len(groupes) == 3:
            ys = [j for j in range(int(dessins[2]) - 55 - y0, int(dessins[2]) - 12 - y0)
                  if any(max(o[3 * (j * larg + i):3 * (j * larg + i) + 3]) < 80 for i in groupes[0])]
            y = y0 + (min(ys) + max(ys)) / 2
            return [(nom, x0 + (g[0] + g[-1]) / 2, y) for nom, g in (("M", groupes[0]), ("T", groupes[2]))]
        if time.monotonic() > limite:
            raise pf.Echec(f"pas trois boutons d'une lettre au-dessus de « Dessins SVG » : {len(groupes)} groupes")
        time.sleep(0.5)


def lignes_du_dessin(cavtool, cav):
    elements = dl.dessin(cavtool, cav)
    lignes = [e for e in elements if e[1] == "ligne"]
    if len(lignes) != len(elements):
        raise pf.Echec(f"le dessin tient autre chose que des lignes : {elements}")
    return lignes


def ecart(ligne, mur):
    """The largest distance from a saved line's points to the wall's."""
    points = [(x, y) for x, y, _ in ligne[3]]
    if len(points) != len(mur):
        return math.inf
    return max(math.dist(p, q) for p, q in zip(points, mur))


def verifie_murs(lignes, attendus, quoi):
    """Each expected wall matched by a distinct saved line within the
    tolerance."""
    restantes = list(lignes)
    for i, mur in enumerate(attendus):
        meilleure = min(restantes, key=lambda ligne: ecart(ligne, mur), default=None)
        if meilleure is None or ecart(meilleure, mur) > TOLERANCE:
            raise pf.Echec(f"{quoi} : pas de ligne à {TOLERANCE} m du mur {i + 1} {mur} ; lignes : "
                           f"{[ligne[3] for ligne in lignes]}")
        pf.journal(f"{quoi} : mur {i + 1} à {ecart(meilleure, mur):.3f} m au plus ({meilleure[2]})")
        restantes.remove(meilleure)


def parcours(ecran, gravelune, cavtool):
    # 1. The document open, the plan editor, two stations far apart.
    cav, stations, _, _ = ep.ouvre_olivier(ecran, gravelune, cavtool)
    editeur, _, ecran_de = rd.editeur_du_plan(ecran, stations)
    choix = dl.choisit_stations(stations, ecran_de, editeur, n=2)
    sol = [stations[n][:2] for n, _ in choix]
    pf.journal(f"stations de calage : {', '.join(n for n, _ in choix)}")

    # 2. The SVG beside the document.
    svg = os.path.join(os.path.dirname(cav), "parois.svg")
    ecrit_svg(svg, sol)
    attendus = murs(sol)

    # 3. The SVG window, the drawing added and calibrated.
    ecran.clique(bouton(ecran, editeur, "SVG", "le bouton SVG de l'éditeur"))
    fenetre, ecran_svg = fenetre_et_transformation(ecran, TITRE_SVG, stations, "la fenêtre des dessins SVG")
    ecran.clique(bouton(ecran, fenetre, "Ajout", "le bouton Ajout des dessins SVG"))
    fichier = ecran.attend_fenetre(lambda n: n.startswith("Ouvrir"), "la boîte Ouvrir")
    ecran.tape(fichier, svg)
    ecran.touches(fichier, "Return")
    calage = ecran.attend_fenetre(lambda n: n.startswith(fs.TITRE_CALAGE), "la fenêtre de calage SVG", grande=True)
    time.sleep(1)
    for x, y in fs.croix_a_l_ecran(ecran, calage):
        pf.journal(f"croix cliquée en {x:.1f}, {y:.1f}")
        dl.clique_en(ecran, x, y)
    ecran.clique(ecran.trouve(lambda: ecran.lit(calage[2], calage[3], 260, calage[5], psm=11), "Valide",
                              "le bouton Valide le calage"))
    ecran.attend_disparition(calage, "la fenêtre de calage SVG")
    time.sleep(1)
    for u, v in sol:
        dl.clique_en(ecran, *ecran_svg(u, v))

    # 4. A wall, "M", "T", the style accepted; closed with Oui; saved.
    time.sleep(1)
    mur = attendus[0]
    dl.clique_en(ecran, *ecran_svg(*mur[1]))
    bouton_m, bouton_t = boutons_m_et_t(ecran, fenetre)
    ecran.clique(bouton_m)
    time.sleep(0.5)
    ecran.clique(bouton_t)
    style = ecran.attend_fenetre(lambda n: n.startswith("Transfert de traits"), "le choix du style")
    ecran.touches(style, "Return")
    ecran.attend_disparition(style, "le choix du style")
    cc.ferme(ecran, fenetre)
    question = ecran.attend_fenetre(lambda n: n.startswith("Confirmation"), "la question d'incorporation")
    texte = ecran.texte_attendu(question, lambda t: "incorporer" in t)
    if "incorporer" not in pf.sans_accents(texte):
        raise pf.Echec(f"la question n'est pas celle attendue ; lu : {texte}")
    ecran.touches(question, "Return")
    ecran.attend_disparition(fenetre, "la fenêtre des dessins SVG")
    time.sleep(1)
    dl.enregistre(ecran, editeur, cav)

    # 5. Read back: the two walls.
    lignes = lignes_du_dessin(cavtool, cav)
    if len(lignes) != 2:
        raise pf.Echec(f"{len(lignes)} lignes enregistrées au lieu des deux murs : {lignes}")
    verifie_murs(lignes, attendus, "murs transférés")

    # 6. The drawing of another document: a copy of this one.
    autre = os.path.join(os.path.dirname(cav), "autre.cav")
    shutil.copyfile(cav, autre)
    ecran.clique(bouton(ecran, editeur, "Cav", "le bouton Cav de l'éditeur"))
    fichier = ecran.attend_fenetre(lambda n: n.startswith("Ouverture d'un fichier"), "la boîte d'ouverture")
    ecran.tape(fichier, autre)
    ecran.touches(fichier, "Return")
    selection = ecran.attend_fenetre(lambda n: n.startswith(TITRE_SELECTION), "la fenêtre de sélection", grande=True)
    rouges = ep.attend_teinte(ecran, selection, ep.rouge, 50, "la sélection ne montre pas le lever en rouge")
    _, _, x0, y0, w, h = selection
    xs, ys = [p[0] for p in rouges], [p[1] for p in rouges]
    # Around the survey and the walls beside it; the tool panels are on
    # the left, the status bar at the foot.
    coins = ((max(min(xs) - 120, x0 + 0.3 * w), max(min(ys) - 120, y0 + 40)),
             (min(max(xs) + 120, x0 + w - 10), min(max(ys) + 120, y0 + h - 60)))
    for x, y in coins:
        dl.clique_en(ecran, x, y)
    # "OK" carries an icon that tesseract misreads: one button pitch left of
    # "Annuler", the pitch from "Annuler" to "Effacer".
    annuler = bouton(ecran, selection, "Annuler", "le bouton Annuler de la sélection")
    effacer = bouton(ecran, selection, "Effacer", "le bouton Effacer de la sélection")
    ecran.clique(("OK", 2 * annuler[1] - effacer[1], annuler[2]))
    # The chosen parts are copied; the window stays for another choice until
    # it is closed.
    time.sleep(1)
    cc.ferme(ecran, selection)
    ecran.attend_disparition(selection, "la fenêtre de sélection")
    time.sleep(1)
    dl.enregistre(ecran, editeur, cav)
    lignes = lignes_du_dessin(cavtool, cav)
    if len(lignes) != 4:
        raise pf.Echec(f"{len(lignes)} lignes après l'import au lieu de quatre : {lignes}")
    verifie_murs(lignes, attendus + attendus, "murs et leur copie importée")


def main():
    return pf.session("dessin-svg-fenetre-", {"Olivier.tro": pf.FIXTURE}, parcours)


if __name__ == "__main__":
    sys.exit(main())
