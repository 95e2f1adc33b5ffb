#!/usr/bin/python3
"""A caver tidies the document's pattern library through the real window.

The program runs on its own X server (Xvfb), driven as in parcours_fenetre.py
(menus, tabs and buttons clicked by their captions found by OCR, names
typed, keys for the tick box, the dialogs, the question and closing):

  1. starts on a copy of a document whose library has the fills "Sable fin"
     (category "Sols") and "Glace", both within the built-in count and so
     locked;
  2. "Motifs / Fontes" > "Gérer les traits les symboles et les types
     d'écritures": on the fills page a category "Puits" is added with its
     name typed; on the "Sols" tab "Sable fin" is copied twice through the
     line-style dialog ("Sable fin-1", then "Sable fin-1-1", beyond the
     built-in count); the manager is closed and the document saved with the
     tool bar's "Enregistrer";
  3. the manager again: "Sable fin-1-1", used by nothing, is ticked and
     deleted after Oui; closed, saved; the program is still running and
     quits without a question;
  4. the document saved first holds the category and both copies; the one
     saved last lacks the deleted fill and keeps the others.

Usage: gestion_motifs_fenetre.py GRAVELUNE CAVTOOL
Exits 77 (skipped; with CI=true, fails) when Xvfb, xdotool, xwininfo, ImageMagick's import or
tesseract with its French data is missing.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import parcours_fenetre as pf  # noqa: E402

RACINE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
DOCUMENT = os.path.join(RACINE, "tests", "app", "fixtures", "motifs_511.cav")
CATEGORIE = "Puits"
COPIE = "Sable fin-1"
SUPPRIME = "Sable fin-1-1"


def contient(chemin, nom):
    with open(chemin, "rb") as f:
        return nom.encode("cp1252") in f.read()


def ouvre_gestion(ecran):
    """Motifs / Fontes > Gérer ...: the manager on its fills page; a reader of its words."""
    ecran.clique(ecran.trouve(lambda: pf.barre(ecran), "Motifs", "le menu Motifs / Fontes"))
    menu = ecran.attend_fenetre(lambda n: n == "Gravelune", "le menu Motifs / Fontes")
    ecran.clique(ecran.trouve(lambda: ecran.lit(*menu[2:6]), "Gérer", "l'entrée Gérer les traits"))
    gestion = ecran.attend_fenetre(lambda n: n.startswith("Gestion des motifs"), "le gestionnaire de motifs")
    lire = lambda: ecran.lit(*gestion[2:6])  # noqa: E731
    ecran.clique(ecran.trouve(lire, "Remplissages", "la page des remplissages"))
    return gestion, lire


def ferme_et_enregistre(ecran, gestion, lire):
    ecran.touches(gestion, "Escape")
    ecran.attend_disparition(gestion, "le gestionnaire de motifs")
    ecran.attend_fenetre(lambda n: "*" in n, "le titre du document modifié", grande=True)
    ecran.clique(ecran.trouve(lambda: pf.barre(ecran), "Enregistrer", "le bouton Enregistrer"))
    ecran.attend_fenetre(lambda n: "*" not in n and n.endswith("Gravelune"), "le titre du document enregistré",
                         grande=True)
    if ecran.programme.poll() is not None:
        raise pf.Echec("le programme s'est arrêté après l'enregistrement")


def copie(ecran, lire, mot):
    """The line of the word selected, then copied through the line-style dialog (OK)."""
    ecran.clique(ecran.trouve(lire, mot, f"la ligne {mot}"))
    ecran.clique(ecran.trouve(lire, "Crée", "le bouton de copie"))
    dialogue = ecran.attend_fenetre(lambda n: n.startswith("Gestion des types"), "la fenêtre du style")
    ecran.touches(dialogue, "Return")
    ecran.attend_disparition(dialogue, "la fenêtre du style")


def parcours(ecran, gravelune, cavtool):
    cav = os.path.join(ecran.dossier, "maison", "Documents", "Essai.cav")
    if not contient(cav, "Sable fin") or contient(cav, CATEGORIE) or contient(cav, COPIE):
        raise pf.Echec("la copie du document n'est pas celle attendue")

    # 1. The document open.
    titre = ecran.lance(gravelune, cav)[1]
    pf.journal(f"ouvert : « {titre} »")

    # 2. A category, two copies, saved.
    gestion, lire = ouvre_gestion(ecran)
    ecran.clique(ecran.trouve(lire, "Ajouter", "le bouton d'ajout de catégorie"))
    nom = ecran.attend_fenetre(lambda n: n.startswith("Ajout d"), "la demande du nom de la catégorie")
    ecran.tape(nom, CATEGORIE)
    ecran.touches(nom, "Return")
    ecran.attend_disparition(nom, "la demande du nom de la catégorie")
    ecran.trouve(lire, CATEGORIE, "l'onglet de la nouvelle catégorie")
    ecran.clique(ecran.trouve(lire, "Sols", "l'onglet Sols"))
    copie(ecran, lire, "Sable")
    copie(ecran, lire, "fin-1")
    ecran.trouve(lire, "fin-1-1", "la seconde copie")
    ferme_et_enregistre(ecran, gestion, lire)
    for n in (CATEGORIE, COPIE, SUPPRIME):
        if not contient(cav, n):
            raise pf.Echec(f"le document enregistré ne contient pas « {n} »")
    pf.journal(f"catégorie « {CATEGORIE} » et copies enregistrées")

    # 3. The second copy ticked and deleted, saved.
    gestion, lire = ouvre_gestion(ecran)
    ecran.clique(ecran.trouve(lire, "Sols", "l'onglet Sols"))
    ecran.clique(ecran.trouve(lire, "fin-1-1", f"la ligne {SUPPRIME}"))
    ecran.touches(gestion, "space")
    ecran.clique(ecran.trouve(lire, "Supprimer", "le bouton de suppression"))
    question = ecran.attend_fenetre(lambda n: n.startswith("Confirmation"), "la question de suppression")
    lu = ecran.texte_attendu(question, lambda t: "supprimer" in t.lower())
    if "supprimer" not in pf.sans_accents(lu).lower():
        raise pf.Echec(f"la question n'est pas celle de la suppression : « {lu} »")
    ecran.touches(question, "Return")
    ecran.attend_disparition(question, "la question de suppression")
    ferme_et_enregistre(ecran, gestion, lire)
    pf.journal(f"« {SUPPRIME} » supprimé, document enregistré")

    # 4. The saved document.
    if contient(cav, SUPPRIME):
        raise pf.Echec(f"le document enregistré contient encore « {SUPPRIME} »")
    for n in (CATEGORIE, COPIE, "Sable fin", "Glace"):
        if not contient(cav, n):
            raise pf.Echec(f"le document enregistré ne contient plus « {n} »")
    pf.quitte_sans_question(ecran, "après l'enregistrement")
    pf.journal("document enregistré avec la catégorie, sans le remplissage supprimé")


def main():
    return pf.session("gestion-motifs-fenetre-", {"Essai.cav": DOCUMENT}, parcours)


if __name__ == "__main__":
    sys.exit(main())
