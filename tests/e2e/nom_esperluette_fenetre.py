#!/usr/bin/python3
"""A station whose name holds '&' in the shot dialog, through the real
window: the splay start shows the name as it stands, and Alt with the
letter after the '&' chooses nothing.

The document is built by this script from the documented record tables
(tests/survey/fixtures/document/genere_fixtures_document.py, through
edition_visees_fenetre.py), not by the program's writer: the surface point
E1 and the cave "Grotte", E1 -> 1 -> "Salle A&B" -> 3.  The program runs on
its own X server (Xvfb), driven as in nouveau_reseau_fenetre.py (the shot
table and the dialog read by OCR, words clicked, keys pressed):

  1. the row of the shot "Salle A&B" -> 3 clicked, "Visée +": the new
     shot follows it;
  2. "Habillage" clicked: the splay start offers the source shot's two
     stations, its target 3 chosen; the station is read "Salle A&B", its
     '&' shown (a caption read as a shortcut would show "Salle AB", the B
     underlined);
  3. Alt+B pressed: a caption read as a shortcut would choose "Salle A&B";
     "Habillage" clicked again (the focus back where it was), the readings
     typed, Return; the next dialog closed with Escape;
  4. Fichier > Enregistrer; Quitter asks nothing;
  5. cavtool visees: the new splay hangs on 3, with the readings typed.

Usage: nom_esperluette_fenetre.py GRAVELUNE CAVTOOL
Exits 77 (skipped; with CI=true, fails) when Xvfb, xdotool, xwininfo, ImageMagick or tesseract
with its French data is missing.
"""

import os
import sys
import time

ICI = os.path.dirname(os.path.abspath(__file__))
RACINE = os.path.normpath(os.path.join(ICI, "..", ".."))
sys.path.insert(0, ICI)
sys.path.insert(0, os.path.join(RACINE, "tests", "survey", "fixtures", "document"))
import edition_visees_fenetre as ev  # noqa: E402
import genere_fixtures_document as doc  # noqa: E402
import nouveau_reseau_fenetre as nr  # noqa: E402
import parcours_fenetre as pf  # noqa: E402

RESEAU = "Essai Esperluette"
SALLE = "Salle A&B"
# The shots: (station, target, azimuth, slope, length).  No length is a
# number another row shows (the rows are found by their digits).
NUMEROS = {"E1": 0, "1": 1, SALLE: 2, "3": 3}
VISEES = [("E1", "1", 0.0, -20.0, 10.0), ("1", SALLE, 90.0, 0.0, 8.25), (SALLE, "3", 45.0, -10.0, 6.75)]
SOURCE = "675"         # the digits of 6.75 m, the shot the splay follows
HABILLAGE = ("123", "-4", "2.5")


def document(chemin):
    stations = [doc.station(ev.L, 0, 0, NUMEROS[nom], -1, (0, 0, 0), 0.0, nom) for nom in ("1", SALLE, "3")]
    visees = [doc.visee(ev.L, NUMEROS[de], NUMEROS[a], doc.valeurs(ev.L, -1, az, p, l)) for de, a, az, p, l in VISEES]
    ev.reseau(chemin, RESEAU, stations, visees, [ev.coupe_long(ev.GLOBALE, False, [])])


def visees(cavtool, chemin):
    return [l.split(";") for l in ev.cavtool(cavtool, "visees", chemin).splitlines()]


def depart_lu(ecran, dlg):
    """The word after "Salle" in the dialog, read again until it shows."""
    limite = time.monotonic() + pf.ATTENTE
    while True:
        mots = nr.dans(ecran, dlg)()
        suivants = [mots[i + 1][0] for i, m in enumerate(mots[:-1]) if pf.sans_accents(m[0]) == "salle"]
        if suivants:
            return suivants[0]
        if time.monotonic() > limite:
            raise pf.Echec(f"« Salle » n'est pas dans le départ de l'habillage ; lu : {' '.join(m[0] for m in mots)}")
        time.sleep(0.5)


def parcours(ecran, gravelune, cavtool):
    documents = os.path.join(ecran.dossier, "maison", "Documents")
    cav = os.path.join(documents, "Grotte.cav")
    document(cav)
    avant = visees(cavtool, cav)
    if [(l[2], l[3]) for l in avant if len(l) > 3 and l[1] == "visee"] != [(de, a) for de, a, *_ in VISEES]:
        raise pf.Echec(f"les visées du document construit : {avant}")

    # 1. The shot "Salle A&B" -> 3 selected, a new shot after it.
    ecran.lance(gravelune, cav)
    lignes = nr.table_attendue(ecran, lambda ls: any(l.contient(SOURCE) for l in ls),
                               "la table ne montre pas la visée Salle A&B -> 3")
    nr.clique_mot(ecran, nr.ligne_de(lignes, "6.75").mots[0])
    nr.table_attendue(ecran, lambda ls: any(l.selection and l.contient(SOURCE) for l in ls),
                      "la ligne de la visée Salle A&B -> 3 n'est pas choisie")
    nr.bouton_barre(ecran, "Visée")
    dlg = ecran.attend_fenetre(lambda n: n.startswith(nr.TITRE_VISEE), "la saisie d'une visée")

    # 2. A splay: its start names the station as it stands.
    nr.clique_mot(ecran, nr.cherche(ecran, nr.dans(ecran, dlg), "Habillage", "le type Habillage"))
    # The splay's layout is smaller: the window as it is once laid out.
    ecran.au_repos("après le choix de l'habillage")
    dlg = ecran.attend_fenetre(lambda n: n.startswith(nr.TITRE_VISEE), "la saisie de l'habillage")
    nr.cherche(ecran, nr.dans(ecran, dlg), "départ", "le point de départ de l'habillage")
    lu = depart_lu(ecran, dlg)
    pf.journal(f"départ de l'habillage : « Salle {lu} »")
    if lu != "A&B":
        raise pf.Echec(f"le départ de l'habillage montre « Salle {lu} » au lieu de « {SALLE} »")

    # 3. Alt+B chooses nothing; the splay typed.
    ecran.touches(dlg, "alt+b")
    nr.clique_mot(ecran, nr.cherche(ecran, nr.dans(ecran, dlg), "Habillage", "le type Habillage"))
    ecran.touches(dlg, "Tab")
    nr.mesures(ecran, dlg, *HABILLAGE)
    suivante = nr.suivante(ecran, dlg, "la saisie après l'habillage")
    ecran.touches(suivante, "Escape")
    ecran.attend_disparition(suivante, "la saisie des visées")

    # 4. Saved.
    nr.enregistre(ecran, RESEAU)
    pf.quitte_sans_question(ecran, "après l'enregistrement")

    # 5. The splay on 3, its readings as typed.
    habillages = [l for l in visees(cavtool, cav) if len(l) > 7 and l[1] == "habillage"]
    pf.journal(f"habillages enregistrés : {habillages}")
    if len(habillages) != 1:
        raise pf.Echec(f"un habillage attendu : {habillages}")
    h = habillages[0]
    if h[2] == SALLE:
        raise pf.Echec(f"Alt+B a choisi « {SALLE} » comme départ de l'habillage")
    if h[2] != "3" or [float(v) for v in h[5:8]] != [float(v) for v in HABILLAGE]:
        raise pf.Echec(f"l'habillage enregistré n'est pas celui tapé depuis 3 : {h}")


def main():
    return pf.session("nom-esperluette-fenetre-", {}, parcours)


if __name__ == "__main__":
    sys.exit(main())
