#!/usr/bin/python3
"""A caver leaves a background's calibration with Échap and a cross section
with "Abandon de la section": the plan editor goes on as before.

The program runs on its own X server (Xvfb), driven with xdotool as a
person would:

  1. the VTopo fixture Olivier.tro imported by cavtool and opened, an SVG
     drawing with two crosses written beside it; "Dessin plan"; four
     stations apart from the others on screen;
  2. "Ajout" (the notes group), the SVG typed in the Open box, its crosses
     clicked in the calibration window, "Valide le calage"; a click on the
     first station: the status line asks "Indiquez le deuxième point de
     calage";
  3. Échap: the status line no longer asks for it; the editor takes its
     commands again: "Compo", F1 (the scale 500 asked first), a line by two
     clicks on the first two stations, Enter, Ctrl+S: "cavtool dessin" finds
     that one line, and no saved file names the SVG drawing (nothing added);
  4. "Sect", a click on the third station: the section editor "dessin de la
     section 1"; F1, a line in it, Enter; "Abandon de la section", the
     question answered Oui: the section editor goes, and the plan editor's
     status line asks for the point of a section again; a click on the
     fourth station opens the section editor "dessin de la section 1" at
     once; a line, "Valide cette section"; Ctrl+S: the saved plan holds that
     one section, with its line;
  5. "Sect" raised; "Ajout" again, the same SVG calibrated on the first two
     stations, Ctrl+S: now a saved file names the SVG drawing (what step 3
     looked for is where a background is kept);
  6. no sanitizer report in the program's output.

Usage: echap_edition_fenetre.py GRAVELUNE CAVTOOL
Exits 77 (skipped; with CI=true, fails) when Xvfb, xdotool, xwininfo, ImageMagick's import or
tesseract with its French data is missing.
"""

import math
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import coupe_dessin_fenetre as cd  # noqa: E402
import dessin_ligne_fenetre as dl  # noqa: E402
import edition_interrompue_fenetre as ei  # noqa: E402
import export_partie_fenetre as ep  # noqa: E402
import fond_svg_fenetre as fs  # noqa: E402
import parcours_fenetre as pf  # noqa: E402
import rectif_dessin_fenetre as rd  # noqa: E402


def statut(ecran, editeur):
    """The words of the status line, under the drawing (the notes group
    above it)."""
    _, _, x0, y0, w, h = editeur
    return ecran.lit(x0 + 200, y0 + h - 150, w - 200, 150)


def attend_statut(ecran, editeur, mot, present, quoi):
    """The status line read again until the word shows (or has gone)."""
    limite = time.monotonic() + pf.ATTENTE
    while True:
        mots = statut(ecran, editeur)
        if any(pf.sans_accents(m[0]) == pf.sans_accents(mot) for m in mots) == present:
            return
        if time.monotonic() > limite:
            ecran.capture("statut")
            raise pf.Echec(f"{quoi} ; lu : {' '.join(m[0] for m in mots)}")
        time.sleep(0.5)


def nomme_le_fond(dossier, svg):
    """The saved files of the document's folder that name the SVG drawing."""
    nom = os.path.basename(svg).encode()
    return [f for f in sorted(os.listdir(dossier))
            if f != os.path.basename(svg) and os.path.isfile(os.path.join(dossier, f))
            and nom in open(os.path.join(dossier, f), "rb").read()]


def parcours(ecran, gravelune, cavtool):
    # 1. The document, the SVG beside it, the plan editor, four stations.
    cav, stations, _, _ = ep.ouvre_olivier(ecran, gravelune, cavtool)
    dossier = os.path.dirname(cav)
    svg = os.path.join(dossier, "fond.svg")
    fs.ecrit_svg(svg)
    editeur, e, ecran_de = rd.editeur_du_plan(ecran, stations)
    choix = dl.choisit_stations(stations, ecran_de, editeur, n=4)
    pf.journal(f"stations : {', '.join(n for n, _ in choix)}")
    ecran_a = [p for _, p in choix]
    sol = [stations[n][:2] for n, _ in choix]

    # 2. A new background waiting for its second calibration point.
    ei.cale_un_fond(ecran, editeur, svg)
    attend_statut(ecran, editeur, "premier", True, "le calage ne demande pas son premier point")
    dl.clique_en(ecran, *ecran_a[0])
    attend_statut(ecran, editeur, "deuxième", True, "le calage ne demande pas son deuxième point")

    # 3. Échap: the calibration ends, the editor draws again, nothing added.
    ecran.touches(editeur, "Escape")
    attend_statut(ecran, editeur, "deuxième", False, "Échap laisse le calage demander son deuxième point")
    dl.mode_ligne(ecran, editeur)
    for p in ecran_a[:2]:
        dl.clique_en(ecran, *p)
    ecran.touches(editeur, "Return")
    dl.enregistre(ecran, editeur, cav)
    lignes = [el[3] for el in dl.dessin(cavtool, cav) if el[1] == "ligne"]
    if len(lignes) != 1 or not ei.meme_ligne(lignes[0], sol[:2], tolerance=3 / e):
        raise pf.Echec(f"après Échap, le plan ne tient pas la ligne tracée : {lignes}")
    if nomme_le_fond(dossier, svg):
        raise pf.Echec(f"le fond abandonné par Échap est enregistré : {nomme_le_fond(dossier, svg)}")
    pf.journal("Échap a quitté le calage ; la ligne tracée ensuite est enregistrée, pas le fond")

    # 4. A section abandoned: the plan editor in section mode again.
    ecran.clique(cd.mot_du_panneau(ecran, editeur, "Sect", "le bouton des sections"))
    attend_statut(ecran, editeur, "section", True, "le mode section ne demande pas son point")
    fenetre = cd.section_et_sa_ligne(ecran, ecran_a[2])
    ecran.clique(cd.mot_du_panneau(ecran, fenetre, "Abandon", "le bouton « Abandon de la section »", largeur=320))
    question = ecran.attend_fenetre(lambda n: n.startswith("Confirmation"), "la question d'abandon de la section")
    ecran.touches(question, "Return")
    ecran.attend_disparition(fenetre, "l'éditeur de la section abandonnée")
    attend_statut(ecran, editeur, "section", True, "après l'abandon, le plan ne demande plus le point d'une section")
    fenetre = cd.section_et_sa_ligne(ecran, ecran_a[3])
    ecran.clique(cd.mot_du_panneau(ecran, fenetre, "Valide", "le bouton « Valide cette section »", largeur=320))
    ecran.attend_disparition(fenetre, "l'éditeur de la section validée")
    dl.enregistre(ecran, editeur, cav)
    coupes = cd.coupes(cavtool, cav)
    if list(coupes) != ["1"]:
        raise pf.Echec(f"le plan enregistré tient les sections {list(coupes)}")
    (cx, cy, _), _, elements = coupes["1"]
    if math.dist((cx, cy), sol[3]) > 3 / e:
        raise pf.Echec(f"la section ({cx}, {cy}) n'est pas sur la quatrième station {sol[3]}")
    if len(elements) != 1 or elements[0][0] != "ligne":
        raise pf.Echec(f"la section ne tient pas sa ligne : {elements}")
    pf.journal("la section abandonnée a rendu le mode section ; la suivante est enregistrée")

    # 5. A background calibrated to the end is saved: step 3 looked where it
    # is kept.
    ecran.clique(cd.mot_du_panneau(ecran, editeur, "Sect", "le bouton des sections"))
    attend_statut(ecran, editeur, "section", False, "« Sect » relevé laisse le mode section")
    ei.cale_un_fond(ecran, editeur, svg)
    for p in ecran_a[:2]:
        dl.clique_en(ecran, *p)
    dl.enregistre(ecran, editeur, cav)
    if not nomme_le_fond(dossier, svg):
        raise pf.Echec("le fond calé n'est nommé par aucun fichier enregistré")

    # 6. No report of the sanitizers.
    ei.sans_rapport_des_sanitizers(ecran)


def main():
    return pf.session("echap-edition-fenetre-", {"Olivier.tro": pf.FIXTURE}, parcours)


if __name__ == "__main__":
    sys.exit(main())
