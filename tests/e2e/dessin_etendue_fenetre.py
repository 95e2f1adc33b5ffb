#!/usr/bin/python3
"""A caver imports two Therion surveys thousands of kilometres apart into one
network and opens the plan drawing editor, through the real window.

The program (built with the address and undefined-behaviour checks, which
stop it at the first overflow) runs on its own X server (Xvfb), driven as in
import_therion_fenetre.py:

  1. starts with no document; Imports > "Fichier Carnet Electronique" with
     M1b.th (fixed in UTM zone 32: 5,026 km north of the equator), the
     gallery window, OK;
  2. the same with rabbit.th (Therion's sample, local coordinates about 0)
     into the same network;
  3. "Dessin plan": the network's extent is over what 32-bit drawing
     coordinates in millimetres hold: a warning says so ("L'étendue du
     réseau est supérieure à 2 147 483 m"), Return, and the editor does not
     open; the program is still running;
  4. "Plan": the plan view gives the same warning and stays closed.

Usage: dessin_etendue_fenetre.py GRAVELUNE CAVTOOL
Exits 77 (skipped; with CI=true, fails) when Xvfb, xdotool, xwininfo, ImageMagick's import or
tesseract with its French data is missing.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import dessin_plan_fenetre as dp  # noqa: E402
import chemins_fixtures  # noqa: E402
import import_therion_fenetre as it  # noqa: E402
import parcours_fenetre as pf  # noqa: E402

THERION = chemins_fixtures.fixture("therion")
M1B = chemins_fixtures.fixture("therion", "M1b.th")
RABBIT = os.path.join(THERION, "rabbit.th")


def importe(ecran, chemin):
    """A Therion file imported into the open network (or a new one): the
    gallery window answered with Return."""
    it.importe_carnet(ecran, chemin)
    galeries = ecran.attend_fenetre(lambda n: n.startswith("Nommer les galeries"), "la fenêtre des galeries")
    ecran.touches(galeries, "Return")
    ecran.attend_disparition(galeries, "la fenêtre des galeries")
    pf.journal(f"{os.path.basename(chemin)} importé")


def vivant(ecran, quoi):
    """The program still running once at rest (an ending has shown by then)."""
    ecran.au_repos(quoi)
    if ecran.programme.poll() is not None:
        with open(os.path.join(ecran.dossier, "gravelune.log"), errors="replace") as f:
            fin = f.read()[-3000:]
        raise pf.Echec(f"le programme s'est arrêté {quoi} (code {ecran.programme.returncode}) : {fin}")


def avertissement_etendue(ecran, quoi):
    """The warning on the network's extent, answered with Return; no window
    of the drawing opens."""
    message = ecran.attend_fenetre(lambda n: n.startswith("Avertissement"), f"l'avertissement {quoi}")
    texte = ecran.texte_attendu(message, lambda t: "2 147 483" in t or "2147483" in t, psm=6)
    if "etendue du reseau" not in pf.sans_accents(texte).lower():
        raise pf.Echec(f"l'avertissement {quoi} ne parle pas de l'étendue du réseau ; lu : {texte}")
    pf.journal(f"avertissement {quoi} : « {texte.strip()} »")
    ecran.touches(message, "Return")
    ecran.attend_disparition(message, f"l'avertissement {quoi}")
    vivant(ecran, f"après l'avertissement {quoi}")
    ouvertes = [f[1] for f in ecran.fenetres() if f[1].startswith(("Dessin du plan", "Plan"))]
    if ouvertes:
        raise pf.Echec(f"une fenêtre du dessin s'est ouverte {quoi} : {ouvertes}")


def parcours(ecran, gravelune, _cavtool):
    # 1. and 2. The two surveys in one network.
    ecran.lance(gravelune)
    importe(ecran, os.path.join(ecran.dossier, "maison", "Documents", "M1b.th"))
    ecran.attend_fenetre(lambda n: "M1b" in n, "le titre du réseau importé", grande=True)
    importe(ecran, os.path.join(ecran.dossier, "maison", "Documents", "rabbit.th"))
    vivant(ecran, "après les imports")

    # 3. "Dessin plan".
    ecran.clique(dp.bouton_dessin_plan(ecran))
    avertissement_etendue(ecran, "de l'éditeur")

    # 4. "Plan".
    ecran.clique(ecran.trouve(lambda: pf.barre(ecran), "Plan", "le bouton Plan"))
    avertissement_etendue(ecran, "de la vue en plan")


def main():
    return pf.session("dessin-etendue-fenetre-", {"M1b.th": M1B, "rabbit.th": RABBIT}, parcours)


if __name__ == "__main__":
    sys.exit(main())
