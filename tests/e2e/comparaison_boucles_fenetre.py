#!/usr/bin/python3
"""A caver compares a cave with another survey of it and analyses its loops,
through the real window.

The program runs on its own X server (Xvfb), driven as in parcours_fenetre.py
(menus and buttons clicked by their captions found by OCR, a path typed into
Qt's file dialog, graphic windows closed by their close button):

  1. a real VisualTopo survey with loops (the ASPERGE cave) is imported by
     cavtool into a document, which the program opens; a copy of the survey
     file has two shots lengthened by a metre;
  2. "Gestion Cavités" > "Comparaison de cavités", the copy typed into the
     file dialog: the report "Rapport de recherche des visées manquantes"
     comes up;
  3. its "Voir la cavité en cours", then its "Voir la cavité comparée": each
     opens the shot selection window with the caption of its side of the
     report, the survey in red and the shots that the other cave lacks in
     green, a small part of the drawing; each closed by its close button;
  4. the report closed with OK: the report file beside the document lists
     both lengthened shots on both sides; the document is not modified;
  5. "Gestion Cavités" > "Analyse des écarts de fermeture des boucles des
     cheminements": the loop-analysis window lists "Bouclages" and draws the
     chains and loops in the colours of its palette; closed, Quitter asks
     nothing.

Usage: comparaison_boucles_fenetre.py GRAVELUNE CAVTOOL
Exits 77 (skipped; with CI=true, fails) when Xvfb, xdotool, xwininfo, ImageMagick's import or
tesseract with its French data is missing.
"""

import glob
import os
import re
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import carte_calee_fenetre as cc  # noqa: E402
import commandes_fenetre as cf  # noqa: E402
import export_partie_fenetre as ep  # noqa: E402
import chemins_fixtures  # noqa: E402
import parcours_fenetre as pf  # noqa: E402

ASPERGE = chemins_fixtures.fixture("vtopo", "topo asperge avec ruisseau.TRO")
EN_COURS = "Visées existant dans la cavité en cours et pas dans la cavité importée"
COMPAREE = "Visées existant dans la cavité importée et pas dans la cavité en cours"
ANALYSE = "Analyse des écarts de fermeture des boucles des cheminements"
# The pens of the loop-analysis window but red (the survey's own colour)
# and the greys (those of the window's frames), as (red, green, blue).
PALETTE = [(0, 128, 0), (0, 255, 0), (0, 255, 255), (128, 0, 0), (0, 0, 128), (128, 0, 128), (128, 128, 0)]


def allonge(source, copie, rangs):
    """The survey file copied with the shots of these ranks (among the shots
    measured forwards between two different stations) a metre longer: their
    (from, to) names."""
    with open(source, "rb") as f:
        lignes = f.read().decode("cp1252").split("\r\n")
    changees = []
    rang = 0
    for i, ligne in enumerate(lignes):
        m = re.match(r"(\S+)\s+(\S+)\s+(\d+\.\d+)\s+(\S+\s+){6}N\s", ligne)
        if not m or m.group(1) == m.group(2) or m.group(1) == "Param":
            continue
        if rang in rangs:
            lignes[i] = ligne[:m.start(3)] + f"{float(m.group(3)) + 1:.2f}" + ligne[m.end(3):]
            changees.append((m.group(1), m.group(2)))
        rang += 1
    if len(changees) != len(rangs):
        raise pf.Echec(f"seulement {len(changees)} visées allongées dans {source}")
    with open(copie, "wb") as f:
        f.write("\r\n".join(lignes).encode("cp1252"))
    return changees


def attend_rapport(ecran):
    """The report, once the import of the compared file has asked what it
    asks (the galleries' names kept as proposed)."""
    limite = time.monotonic() + 3 * pf.ATTENTE
    while time.monotonic() < limite:
        for f in ecran.fenetres():
            if f[1].startswith("Nommer les galeries"):
                pf.journal("fenêtre des galeries : proposition gardée")
                ecran.touches(f, "Return")
                ecran.attend_disparition(f, "la fenêtre des galeries")
            elif f[1].startswith("Rapport de recherche des visées manquantes"):
                return ecran.fenetre_posee(f, "le rapport")
            elif f[1] == "Gravelune" and 100 < f[4] < 1000:
                pf.journal(f"message : « {ecran.texte(f)} »")
                ecran.touches(f, "Return")
                ecran.attend_disparition(f, "le message")
        time.sleep(0.3)
    raise pf.Echec(f"le rapport n'apparaît pas ; fenêtres : {[f[1] for f in ecran.fenetres()]}")


def voit_une_cavite(ecran, rapport, rang, titre):
    """The report's "Voir la cavité …" button of that rank from the left: the
    selection window of that caption, the survey red, the shots the other
    cave lacks green and few; closed."""
    bas = (rapport[2], rapport[3] + rapport[5] - 90, rapport[4], 90)
    # The last word of each caption: OCR reads it better than "Voir".
    mot = ("cours", "compar")[rang]
    limite = time.monotonic() + pf.ATTENTE
    while True:
        lus = ecran.lit(*bas)
        bouton = next((m for m in lus if pf.sans_accents(m[0]).lower().startswith(mot)), None)
        if bouton:
            break
        if time.monotonic() > limite:
            raise pf.Echec(f"le rapport n'a pas de bouton « Voir la cavité … {mot} » ; lu : {[m[0] for m in lus]}")
        time.sleep(0.5)
    ecran.clique(bouton)
    f = ecran.attend_fenetre(lambda n: n.startswith(titre), f"la fenêtre « {titre} »", grande=True)
    nom = ecran.x("xdotool", "getwindowname", str(int(f[0], 16))).strip()
    if not nom.startswith(titre):
        raise pf.Echec(f"la fenêtre s'appelle « {nom} »")
    rouges = ep.attend_teinte(ecran, f, ep.rouge, 200, f"« {titre} » ne montre pas le lever en rouge")
    verts = ep.attend_teinte(ecran, f, ep.vert, 10, f"« {titre} » ne montre aucune visée manquante en vert")
    # The two lengthened shots, and what pairing lost around them: a small part.
    if len(verts) > 0.25 * (len(verts) + len(rouges)):
        raise pf.Echec(f"« {titre} » : {len(verts)} points verts pour {len(rouges)} rouges")
    pf.journal(f"« {nom} » : {len(verts)} points verts, {len(rouges)} rouges")
    cc.ferme(ecran, f)
    ecran.attend_disparition(f, f"la fenêtre « {titre} »")


def rapport_ecrit(documents, changees):
    """The report file beside the document: each lengthened shot under both
    headings."""
    fichiers = pf.attend(lambda: glob.glob(os.path.join(documents, "*_Rapport_MAJ.txt")), "aucun rapport écrit")
    if len(fichiers) != 1:
        raise pf.Echec(f"rapports écrits : {fichiers}")
    texte = pf.fichier_ecrit(fichiers[0]).decode("cp1252")
    if EN_COURS not in texte or COMPAREE not in texte:
        raise pf.Echec(f"le rapport n'a pas ses deux parties : {texte[:300]}")
    en_cours, comparee = texte.split(COMPAREE)
    for de, a in changees:
        ligne = f"{de}\t -> \t{a}\t"
        if ligne not in en_cours or ligne not in comparee:
            raise pf.Echec(f"la visée {de} -> {a} manque d'un côté du rapport")
    pf.journal(f"{os.path.basename(fichiers[0])} : {changees} des deux côtés")


def analyse_des_boucles(ecran):
    cf.menu("Gestion", "Analyse", "ecarts")(ecran)
    f = ecran.attend_fenetre(lambda n: n.startswith(ANALYSE), "la fenêtre d'analyse des boucles", grande=True)
    cf.ligne_de_mots(ecran, f, ["Bouclages"], "« Bouclages » de la liste des écarts")

    def palette(r, v, b):
        return any(abs(r - pr) < 16 and abs(v - pv) < 16 and abs(b - pb) < 16 for pr, pv, pb in PALETTE)

    couleurs = ep.attend_teinte(ecran, f, palette, 200, "la fenêtre d'analyse ne trace ni chaîne ni boucle")
    pf.journal(f"« {ANALYSE} » : « Bouclages » lu, {len(couleurs)} points aux couleurs des boucles")
    cc.ferme(ecran, f)
    ecran.attend_disparition(f, "la fenêtre d'analyse des boucles")


def parcours(ecran, gravelune, cavtool):
    documents = os.path.join(ecran.dossier, "maison", "Documents")
    tro = os.path.join(documents, "Asperge.TRO")
    copie = os.path.join(documents, "Asperge resurvey.TRO")
    cav = os.path.join(documents, "Asperge.cav")
    changees = allonge(tro, copie, {120, 600})
    importe = subprocess.run([cavtool, "import", tro, cav], capture_output=True, text=True, timeout=pf.OUTIL)
    if importe.returncode != 0:
        raise pf.Echec(f"cavtool import : {importe.stderr[:300]}")
    empreinte = pf.empreinte(cav)
    titre = ecran.lance(gravelune, cav)[1]
    if "*" in titre:
        raise pf.Echec(f"le document ouvert se dit modifié : « {titre} »")
    pf.journal(f"ouvert : « {titre} » ; visées allongées dans la copie : {changees}")

    # 2. The comparison with the copy.
    cf.menu("Gestion", "Comparaison")(ecran)
    dialogue = ecran.attend_fenetre(lambda n: n.startswith("Sélection d'une cavité à comparer"),
                                    "la boîte de choix du fichier à comparer")
    ecran.tape(dialogue, copie)
    ecran.touches(dialogue, "Return")
    ecran.attend_disparition(dialogue, "la boîte de choix du fichier à comparer")
    rapport = attend_rapport(ecran)

    # 3. Each cave shown from the report.
    voit_une_cavite(ecran, rapport, 0, EN_COURS)
    voit_une_cavite(ecran, rapport, 1, COMPAREE)

    # 4. The report closed; its file; the document untouched.
    # Its OK clicked (the focus stays on the last view button, and OCR misses
    # the short caption): the button at the right end of the view buttons' row.
    bas = (rapport[2], rapport[3] + rapport[5] - 90, rapport[4], 90)
    voir = ecran.trouve(lambda: ecran.lit(*bas), "cours", "le bouton « Voir la cavité en cours »")
    ecran.clique(("OK", rapport[2] + rapport[4] - 50, voir[2]))
    ecran.attend_disparition(rapport, "le rapport")
    rapport_ecrit(documents, changees)
    ecran.au_repos("après le rapport")
    if "*" in ecran.principale()[1]:
        raise pf.Echec(f"après la comparaison le document se dit modifié : « {ecran.principale()[1]} »")

    # 5. The loops.
    analyse_des_boucles(ecran)
    ecran.au_repos("après l'analyse des boucles")
    if "*" in ecran.principale()[1]:
        raise pf.Echec(f"après l'analyse des boucles le document se dit modifié : « {ecran.principale()[1]} »")
    pf.quitte_sans_question(ecran, "après la comparaison et l'analyse des boucles")
    if pf.empreinte(cav) != empreinte:
        raise pf.Echec("le document a changé (contenu ou mode)")


def main():
    return pf.session("comparaison-boucles-fenetre-", {"Asperge.TRO": ASPERGE}, parcours)


if __name__ == "__main__":
    sys.exit(main())
