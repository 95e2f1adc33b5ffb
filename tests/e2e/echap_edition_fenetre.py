#!/usr/bin/python3
"""A caver leaves a background's calibration with Échap, a vertex dragged
with Ctrl held with Échap, and a cross section with "Abandon de la
section": the plan editor goes on as before; "S" is offered exactly when
it saves.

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
  3b. "Sél", a click on that line: it is taken for modification; Ctrl held
     down (xdotool keydown), its second vertex pressed and dragged away,
     released, then Escape while Ctrl is still down (the keyboard gives it
     as Ctrl+Escape), Ctrl released, Enter: nothing is left to validate;
     F1, a second line on the third and fourth stations, Enter, Ctrl+S:
     "cavtool dessin" finds the first line on its stations, as stored, and
     the second;
  4. "Sect", Échap: the status line still asks for the point of a section;
     a click on the third station: the section editor "dessin de la
     section 1"; F1, a line in it, Enter; "Abandon de la section", the
     question answered Oui: the section editor goes, and the plan editor's
     status line asks for the point of a section again; a click on the
     fourth station opens the section editor "dessin de la section 1" at
     once; a line, "Valide cette section"; Ctrl+S: the saved plan holds that
     one section, with its line;
  5. "Sect" raised; F1, a line, Enter: the "S" button is offered; Ctrl+S:
     it is not (the pixels that change are the button's); another line,
     Enter: offered again; "Ajout" again, the same SVG: while the background
     waits for its points "S" is not offered (the document modified); the
     two stations clicked: offered again; Ctrl+S: now a saved file names the
     SVG drawing (what step 3 looked for is where a background is kept);
  6. no sanitizer report in the program's output.

Usage: echap_edition_fenetre.py GRAVELUNE CAVTOOL
Exits 77 (skipped; with CI=true, fails) when Xvfb, xdotool, xwininfo, ImageMagick's import or
tesseract with its French data is missing.
"""

import math
import os
import subprocess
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
    """The status line read again until the word shows (or has gone), from
    when the program is at rest (the line has answered what was done)."""
    ecran.au_repos(quoi)
    limite = time.monotonic() + pf.ATTENTE
    while True:
        mots = statut(ecran, editeur)
        if any(pf.sans_accents(m[0]) == pf.sans_accents(mot) for m in mots) == present:
            return
        if time.monotonic() > limite:
            ecran.capture("statut")
            raise pf.Echec(f"{quoi} ; lu : {' '.join(m[0] for m in mots)}")
        time.sleep(0.5)


def vertex_echappe(ecran, editeur, ecran_a):
    """"Sél", a click on the line from the first to the second station; Ctrl
    held down, the second vertex dragged away and released, Escape with Ctrl
    still down, Ctrl released, Enter."""
    ei.prend(ecran, rd.bouton_selection(ecran, editeur), ecran_a[0], ecran_a[1])
    rd.glisse_avec_ctrl(ecran, editeur, ecran_a[1])
    ecran.x("xdotool", "key", "Escape")
    time.sleep(0.4)
    ecran.x("xdotool", "keyup", "ctrl")
    time.sleep(0.4)
    ecran.touches(editeur, "Return")


def zone_des_outils(editeur):
    """The editor's tool column, where the "S" button is: (x, y, w, h)."""
    _, _, x0, y0, _, h = editeur
    return (x0, y0, 260, h)


def pixels(ecran, zone):
    """The RGB bytes of a screen rectangle (x, y, w, h), once two reads in a
    row agree (the window may still be painting)."""
    x, y, w, h = zone
    brute = os.path.join(ecran.dossier, "zone.png")

    def lit():
        ecran.x("import", "-window", "root", "-crop", f"{w}x{h}+{x}+{y}", "+repage", brute)
        return subprocess.run(["convert", brute, "-depth", "8", "rgb:-"], capture_output=True, timeout=pf.OUTIL).stdout

    avant = lit()
    limite = time.monotonic() + pf.ATTENTE
    while True:
        time.sleep(0.5)
        octets = lit()
        if octets == avant and len(octets) == w * h * 3:
            return octets
        if time.monotonic() > limite:
            raise pf.Echec("l'écran ne se stabilise pas")
        avant = octets


def change(a, b, zone):
    """The screen rectangle where two reads of a zone differ, or None."""
    x, y, w, _ = zone
    differents = [i for i in range(0, len(a), 3) if a[i:i + 3] != b[i:i + 3]]
    if not differents:
        return None
    xs = [(i // 3) % w for i in differents]
    ys = [(i // 3) // w for i in differents]
    return (x + min(xs), y + min(ys), max(xs) - min(xs) + 1, max(ys) - min(ys) + 1)


def bouton_sauve(ecran, editeur, ligne_tracee, cav):
    """Where the "S" button is and its pixels offered and not offered: the
    tool column read with the document modified, then saved (Ctrl+S); the
    pixels that change are the button's."""
    zone = zone_des_outils(editeur)
    ligne_tracee()
    ecran.au_repos("après la ligne tracée")
    avant = pixels(ecran, zone)
    dl.enregistre(ecran, editeur, cav)
    limite = time.monotonic() + pf.ATTENTE
    while (boite := change(avant, pixels(ecran, zone), zone)) is None:
        if time.monotonic() > limite:
            ecran.capture("sauve")
            raise pf.Echec("rien ne change dans les outils quand le document est enregistré")
        time.sleep(0.5)
    pf.journal(f"le bouton « S » change en {boite}")
    return boite, decoupe(avant, zone, boite), pixels(ecran, boite)


def decoupe(octets, zone, boite):
    """The bytes of a rectangle inside a zone read by pixels()."""
    x, y, w, _ = zone
    bx, by, bw, bh = boite
    return b"".join(octets[3 * ((by - y + j) * w + bx - x):3 * ((by - y + j) * w + bx - x + bw)] for j in range(bh))


def attend_sauve(ecran, sauve, offert, quoi):
    """The "S" button seen offered (or not) once the screen is still and the
    program at rest (what was done has been answered)."""
    boite, image_offert, image_ferme = sauve
    attendue = image_offert if offert else image_ferme
    ecran.au_repos(quoi)
    limite = time.monotonic() + pf.ATTENTE
    while pixels(ecran, boite) != attendue:
        if time.monotonic() > limite:
            ecran.capture("sauve")
            raise pf.Echec(f"« S » {'non ' if offert else ''}offert {quoi}")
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

    def ligne(a, b):
        """In the line mode, two clicks on two of the stations, Enter."""
        for p in (ecran_a[a], ecran_a[b]):
            dl.clique_en(ecran, *p)
        ecran.touches(editeur, "Return")

    def lignes_enregistrees():
        """Ctrl+S, and the lines of the saved plan."""
        dl.enregistre(ecran, editeur, cav)
        return [el[3] for el in dl.dessin(cavtool, cav) if el[1] == "ligne"]

    # 2. A new background waiting for its second calibration point.
    ei.cale_un_fond(ecran, editeur, svg)
    attend_statut(ecran, editeur, "premier", True, "le calage ne demande pas son premier point")
    dl.clique_en(ecran, *ecran_a[0])
    attend_statut(ecran, editeur, "deuxième", True, "le calage ne demande pas son deuxième point")

    # 3. Échap: the calibration ends, the editor draws again, nothing added.
    ecran.touches(editeur, "Escape")
    attend_statut(ecran, editeur, "deuxième", False, "Échap laisse le calage demander son deuxième point")
    dl.mode_ligne(ecran, editeur)
    ligne(0, 1)
    lignes = lignes_enregistrees()
    if len(lignes) != 1 or not ei.meme_ligne(lignes[0], sol[:2], tolerance=3 / e):
        raise pf.Echec(f"après Échap, le plan ne tient pas la ligne tracée : {lignes}")
    if nomme_le_fond(dossier, svg):
        raise pf.Echec(f"le fond abandonné par Échap est enregistré : {nomme_le_fond(dossier, svg)}")
    pf.journal("Échap a quitté le calage ; la ligne tracée ensuite est enregistrée, pas le fond")

    # 3b. A vertex dragged with Ctrl held, Échap with Ctrl still down: the
    # modification ends, the line as stored.
    vertex_echappe(ecran, editeur, ecran_a)
    ecran.touches(editeur, "F1")
    ligne(2, 3)
    lignes = lignes_enregistrees()
    if len(lignes) != 2 or not ei.meme_ligne(lignes[0], sol[:2], tolerance=3 / e):
        raise pf.Echec(f"après Ctrl+Échap, la première ligne n'est pas sur ses stations : {lignes}")
    if not ei.meme_ligne(lignes[1], sol[2:4], tolerance=3 / e):
        raise pf.Echec(f"la ligne tracée après Ctrl+Échap n'est pas enregistrée : {lignes}")
    pf.journal("Ctrl+Échap a rendu le sommet et fini la modification")

    # 4. A section abandoned: the plan editor in section mode again.
    ecran.clique(cd.mot_du_panneau(ecran, editeur, "Sect", "le bouton des sections"))
    attend_statut(ecran, editeur, "section", True, "le mode section ne demande pas son point")
    # Échap leaves the mode armed, as it leaves every mode.
    ecran.touches(editeur, "Escape")
    attend_statut(ecran, editeur, "section", True, "après Échap, le mode section ne demande plus son point")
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
    ecran.touches(editeur, "F1")
    sauve = bouton_sauve(ecran, editeur, lambda: ligne(0, 3), cav)
    ligne(1, 2)
    attend_sauve(ecran, sauve, True, "après une ligne tracée")
    ei.cale_un_fond(ecran, editeur, svg)
    attend_sauve(ecran, sauve, False, "quand le fond attend ses points de calage")
    dl.clique_en(ecran, *ecran_a[0])
    attend_sauve(ecran, sauve, False, "quand le fond attend son deuxième point de calage")
    dl.clique_en(ecran, *ecran_a[1])
    attend_sauve(ecran, sauve, True, "après le calage")
    pf.journal("« S » offert hors du calage seulement")
    dl.enregistre(ecran, editeur, cav)
    if not nomme_le_fond(dossier, svg):
        raise pf.Echec("le fond calé n'est nommé par aucun fichier enregistré")

    # 6. No report of the sanitizers.
    ei.sans_rapport_des_sanitizers(ecran)


def main():
    return pf.session("echap-edition-fenetre-", {"Olivier.tro": pf.FIXTURE}, parcours)


if __name__ == "__main__":
    sys.exit(main())
