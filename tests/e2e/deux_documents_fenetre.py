#!/usr/bin/python3
"""A caver opens a document, uses a window, opens another document and uses
the same window again, through the real window.

The program, built with its sanitizers, runs on its own X server (Xvfb),
driven as in dessin_plan_fenetre.py (buttons and menu entries found on
screenshots by OCR, keys, windows closed as by their title bar's close
button).  For each window in turn (the plan drawing editor, the elevation
drawing editor, the plan view's layout editor, the pattern manager) one run
of the program:

  1. starts on document A (the VTopo fixture Olivier.tro imported by
     cavtool);
  2. opens the window, waits until it shows what it is for (the survey in
     red, the layout's page, the textures' page) and closes it;
  3. "Fichier" > "Ouvrir": document B (the VTopo fixture TestSections.tro
     imported by cavtool) takes A's place, its name in the caption;
  4. opens the same window on B and closes it;
  5. quits, saying "Non" to the save question if one comes: the program
     must end normally, and nothing it wrote (standard output and error)
     may hold a sanitizer report.

Usage: deux_documents_fenetre.py GRAVELUNE CAVTOOL
Exits 77 (skipped; with CI=true, fails) when Xvfb, xdotool, xwininfo, ImageMagick's import or
tesseract with its French data is missing.
"""

import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import carte_calee_fenetre as cc  # noqa: E402
import coupe_orientee_fenetre as co  # noqa: E402
import dessin_plan_fenetre as dp  # noqa: E402
import edition_mise_en_page_fenetre as em  # noqa: E402
import export_partie_fenetre as ep  # noqa: E402
import impression_plan_fenetre as ip  # noqa: E402
import chemins_fixtures  # noqa: E402
import parcours_fenetre as pf  # noqa: E402

SECTIONS = chemins_fixtures.fixture("vtopo", "TestSections.tro")
# What the sanitizers print when they find a fault.
RAPPORTS = ("AddressSanitizer", "LeakSanitizer", "UndefinedBehaviorSanitizer", "ThreadSanitizer",
            "runtime error:")


def importe(cavtool, tro, cav):
    r = subprocess.run([cavtool, "import", tro, cav], capture_output=True, text=True, timeout=pf.OUTIL)
    if r.returncode != 0:
        raise pf.Echec(f"cavtool import {os.path.basename(tro)} : {r.stderr[:300]}")


def ferme(ecran, fenetre, quoi):
    """The window closed as by its close button; gone within the delay."""
    cc.ferme(ecran, fenetre)
    ecran.attend_disparition(fenetre, quoi)


def editeur_plan(ecran):
    ecran.clique(dp.bouton_dessin_plan(ecran))
    editeur = ecran.attend_fenetre(lambda n: n.startswith(dp.TITRE), "l'éditeur du plan", grande=True)
    ep.attend_teinte(ecran, editeur, ep.rouge, 50, "l'éditeur du plan ne montre pas le lever en rouge")
    pf.journal(f"ouvert : « {editeur[1]} »")
    ferme(ecran, editeur, "l'éditeur du plan")


def editeur_elevation(ecran):
    ecran.clique(co.bouton_rangee(ecran, "dessin", "coupe", "« Dessin coupe »"))
    editeur = ecran.attend_fenetre(lambda n: n.startswith(co.TITRE_EDITEUR), "l'éditeur de l'élévation", grande=True)
    ep.attend_teinte(ecran, editeur, ep.rouge, 50, "l'éditeur de l'élévation ne montre pas le lever en rouge")
    pf.journal(f"ouvert : « {editeur[1]} »")
    ferme(ecran, editeur, "l'éditeur de l'élévation")


def editeur_mise_en_page(ecran):
    """The plan view, its page mode, "Editer": the layout editor; closed,
    then the view."""
    ecran.clique(ecran.trouve(lambda: pf.barre(ecran), "Plan", "le bouton Plan"))
    vue = ip.vue_plan(ecran)
    haut = lambda: ip.haut_de_la_vue(ecran, vue)  # noqa: E731
    ecran.clique(ip.contenant(ecran, haut, "mpression", "le bouton Impression"))
    ecran.clique(ip.contenant(ecran, haut, "diter", "le bouton Editer"))
    editeur = ecran.attend_fenetre(lambda n: n.startswith("Edition d'une Mise en Page"), "l'éditeur de mise en page",
                                   delai=em.OUVERTURE, grande=True)
    ep.attend_teinte(ecran, editeur, lambda r, v, b: r < 60 and v < 60 and b < 60, 50,
                     "l'éditeur de mise en page ne montre pas le dessin")
    pf.journal(f"ouvert : « {editeur[1]} »")
    ferme(ecran, editeur, "l'éditeur de mise en page")
    ferme(ecran, vue, "la vue en plan")


def gestion_motifs(ecran):
    """"Motifs / Fontes" > "Gérer ...": the manager, its textures' page shown
    (each sample drawn with the built-in style "Paroi"); closed with Escape."""
    ecran.clique(ecran.trouve(lambda: pf.barre(ecran), "Motifs", "le menu Motifs / Fontes"))
    menu = ecran.attend_fenetre(lambda n: n == "Gravelune", "le menu Motifs / Fontes")
    ecran.clique(ecran.trouve(lambda: ecran.lit(*menu[2:6]), "Gérer", "l'entrée Gérer les traits"))
    gestion = ecran.attend_fenetre(lambda n: n.startswith("Gestion des motifs"), "le gestionnaire de motifs")
    ecran.clique(ip.contenant(ecran, lambda: ecran.lit(*gestion[2:6]), "exture", "la page des textures"))
    # The page shown and drawn before it is left.
    ecran.au_repos("sur la page des textures")
    pf.journal(f"ouvert : « {gestion[1]} », page des textures")
    ecran.touches(gestion, "Escape")
    ecran.attend_disparition(gestion, "le gestionnaire de motifs")


FENETRES = (
    ("l'éditeur du plan", editeur_plan),
    ("l'éditeur de l'élévation", editeur_elevation),
    ("l'éditeur de mise en page", editeur_mise_en_page),
    ("le gestionnaire de motifs", gestion_motifs),
)


def rapport_du_programme(ecran, debut):
    """What the program wrote since the offset given, when it holds a
    sanitizer's report: its first lines; otherwise None."""
    with open(os.path.join(ecran.dossier, "gravelune.log"), "rb") as f:
        f.seek(debut)
        ecrit = f.read().decode("utf-8", "replace")
    lignes = ecrit.splitlines()
    for i, ligne in enumerate(lignes):
        if any(r in ligne for r in RAPPORTS):
            return "\n".join(lignes[max(0, i - 2):i + 25])
    return None


def quitte(ecran):
    """Fichier > Quitter; "Non" to the save question if one comes; the
    program must end normally."""
    pf.quitte(ecran)
    limite = time.monotonic() + pf.ATTENTE
    while ecran.programme.poll() is None and time.monotonic() < limite:
        questions = [f for f in ecran.fenetres() if f[1].startswith("Confirmation")]
        if questions:
            pf.journal(f"question : « {ecran.texte(questions[0])} » : Non")
            ecran.clique(em.bouton(ecran, questions[0][2:6], "Non", "le bouton Non de la question"))
            ecran.attend_disparition(questions[0], "la question d'enregistrement")
        time.sleep(0.3)
    if ecran.attend_fin() != 0:
        raise pf.Echec("le programme ne s'est pas arrêté normalement")


def parcours(ecran, gravelune, cavtool):
    documents = os.path.join(ecran.dossier, "maison", "Documents")
    a = os.path.join(documents, "Olivier.cav")
    b = os.path.join(documents, "TestSections.cav")
    importe(cavtool, os.path.join(documents, "Olivier.tro"), a)
    importe(cavtool, os.path.join(documents, "TestSections.tro"), b)
    journal = os.path.join(ecran.dossier, "gravelune.log")
    for quoi, utilise in FENETRES:
        debut = os.path.getsize(journal) if os.path.exists(journal) else 0
        try:
            # 1. Document A; 2. the window on A.
            titre_a = ecran.lance(gravelune, a)[1]
            utilise(ecran)
            # 3. Document B in its place.
            pf.ouvre_fichier(ecran, b)
            titre_b = ecran.attend_fenetre(lambda n: n.startswith("Réseau") and n != titre_a,
                                           "le titre du document B", grande=True)[1]
            pf.journal(f"« {titre_a} » puis « {titre_b} »")
            # 4. The window on B; 5. quit.
            utilise(ecran)
            quitte(ecran)
        except pf.Echec as e:
            rapport = rapport_du_programme(ecran, debut)
            raise pf.Echec(f"{quoi} : {e}" + (f"\nrapport du programme :\n{rapport}" if rapport else ""))
        rapport = rapport_du_programme(ecran, debut)
        if rapport:
            raise pf.Echec(f"{quoi} ouvert sur A puis sur B : rapport du programme :\n{rapport}")
        pf.journal(f"{quoi} ouvert sur A puis sur B sans faute")


def main():
    return pf.session("deux-documents-fenetre-", {"Olivier.tro": pf.FIXTURE, "TestSections.tro": SECTIONS},
                      parcours)


if __name__ == "__main__":
    sys.exit(main())
