#!/usr/bin/python3
"""A caver opens a surface point's coordinates and closes them with OK
without touching anything, through the real window.

The program runs on its own X server (Xvfb), driven as in
nouveau_reseau_fenetre.py.  The session:

  1. a VisualTopo survey whose entrance lies in Lambert-93 at X 700025.66,
     Y 6599976.83, Z 488.93 is turned into a document by cavtool, which then
     computes its stations;
  2. the program started on the document; "Surface": the list shows the
     entrance with one decimal (700025.7); a double click on its row opens
     "Rectification d'un point de surface", which shows 700025.7,
     6599976.8 and 488.9; OK (Return); the list is closed;
  3. the caption does not say the document is modified;
  4. Fichier > Enregistrer sous, only a file name typed: the copy is
     written beside the document (the dialog opened in the document's
     folder, not in the program's working folder); cavtool computes every
     station of the copy as it did on the original, digit for digit;
  5. Quitter asks nothing.

Usage: point_surface_fenetre.py GRAVELUNE CAVTOOL
Exits 77 (skipped; with CI=true, fails) when Xvfb, xdotool, xwininfo, ImageMagick or tesseract
with its French data is missing.
"""

import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import nouveau_reseau_fenetre as nr  # noqa: E402
import parcours_fenetre as pf  # noqa: E402

# The survey: its entrance in kilometres, as VisualTopo writes Lambert
# coordinates; the document holds them in metres.
TRO = """Version 5.12
Verification 1

Trou Gouffre Essai,700.02566,6599.97683,488.93,LT93
Entree A0
Couleur 0,0,0

Param Deca Degd Clino Degd 0.0000 Dir,Dir,Dir Dep Std 18/01/2020 A

A0         A0                        0.00    0.00    0.00      *      *      *      * N I * N ;ENTREE;
A0         A1                       12.34   45.00  -10.00   1.00   1.00   1.00   1.00 N I * N
A1         A2                        8.76  120.00   -5.50   1.00   1.00   1.00   1.00 N I * N
A2         A3                        6.54  200.00    3.25   1.00   1.00   1.00   1.00 N I * N
"""
MONTRES = ("700025.7", "6599976.8", "488.9")


def calcule(cavtool, chemin):
    r = subprocess.run([cavtool, "compute", chemin], capture_output=True, text=True, timeout=pf.OUTIL)
    if r.returncode != 0 or ";A3;" not in r.stdout:
        raise pf.Echec(f"cavtool compute {chemin} : code {r.returncode}, {r.stdout[:300]} {r.stderr[:300]}")
    return r.stdout


def parcours(ecran, gravelune, cavtool):
    documents = os.path.join(ecran.dossier, "maison", "Documents")
    tro = os.path.join(documents, "essai.tro")
    cav = os.path.join(documents, "essai.cav")
    copie = os.path.join(documents, "copie.cav")
    with open(tro, "w", encoding="cp1252", newline="\r\n") as f:
        f.write(TRO)

    # 1. The document and its stations.
    r = subprocess.run([cavtool, "import", tro, cav], capture_output=True, text=True, timeout=pf.OUTIL)
    if r.returncode != 0:
        raise pf.Echec(f"cavtool import : code {r.returncode}, {r.stderr[:300]}")
    avant = calcule(cavtool, cav)
    empreinte = pf.empreinte(cav)
    pf.journal(f"stations calculées : {avant.count(chr(10))}")

    # 2. The surface point's dialog, opened from its list and closed with OK.
    p = ecran.lance(gravelune, cav)
    titre = p[1]
    if "*" in titre:
        raise pf.Echec(f"le document ouvert se dit modifié : « {titre} »")
    nr.bouton_barre(ecran, "Surface")
    points = ecran.attend_fenetre(lambda n: "Points de Surface" in n, "la liste des points de surface")
    x = nr.cherche(ecran, nr.dans(ecran, points), MONTRES[0], "l'entrée dans la liste des points")
    nr.clique_double(ecran, *nr.centre(x))
    saisie = ecran.attend_fenetre(lambda n: n.startswith("Rectification d'un point de surface"),
                                  "la rectification du point")
    texte = ecran.texte_attendu(saisie, lambda t: all(m in t for m in MONTRES))
    if not all(m in texte for m in MONTRES):
        raise pf.Echec(f"la rectification ne montre pas {' / '.join(MONTRES)} ; lu : {texte}")
    pf.journal(f"rectification : « {texte} »")
    ecran.touches(saisie, "Return")
    ecran.attend_disparition(saisie, "la rectification du point")
    ecran.touches(points, "Escape")
    ecran.attend_disparition(points, "la liste des points de surface")

    # 3. Nothing changed: the caption says so once the program is at rest.
    ecran.au_repos("après la rectification")
    apres = ecran.principale()[1]
    if apres != titre or "*" in apres:
        raise pf.Echec(f"OK sans rien changer a marqué le document : « {titre} » -> « {apres} »")
    pf.journal(f"titre inchangé : « {apres} »")

    # 4. Saved under a bare name: beside the document, the same stations.
    ecran.touches(ecran.principale(), "alt+f", "r")
    nom = ecran.attend_fenetre(lambda n: n.startswith("Enregistrer sous"), "la boîte Enregistrer sous")
    ecran.touches(nom, "ctrl+a")
    nr.tape(ecran, nom, os.path.basename(copie))
    ecran.touches(nom, "Return")
    ecran.attend_disparition(nom, "la boîte Enregistrer sous")
    nr.ferme_message(ecran, "le message d'enregistrement", ("enregistre",))
    if not os.path.isfile(copie):
        ailleurs = [os.path.join(d, f) for d, _, fs in os.walk(ecran.dossier) for f in fs if f == "copie.cav"]
        raise pf.Echec(f"la copie n'est pas à côté du document ; trouvée : {ailleurs}")
    if calcule(cavtool, copie) != avant:
        raise pf.Echec("les stations de la copie diffèrent de celles du document")
    if pf.empreinte(cav) != empreinte:
        raise pf.Echec(f"{cav} a changé alors qu'il n'a pas été enregistré")
    pf.journal("copie enregistrée à côté du document ; stations identiques")

    # 5. Nothing to save.
    pf.quitte_sans_question(ecran, "après une rectification sans changement")


def main():
    return pf.session("point-surface-fenetre-", {}, parcours)


if __name__ == "__main__":
    sys.exit(main())
