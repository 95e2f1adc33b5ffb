#!/usr/bin/python3
"""A caver reads the statistics of a survey, through the real window.

The program runs on its own X server (Xvfb), driven as in
export_partie_fenetre.py (controls found on screenshots by OCR, keys):

  1. starts on a survey document (Olivier.tro imported by cavtool);
  2. the tool bar's "Stat." clicked: the window "Statistiques de la cavité
     Grotte de l'Olivier dans le réseau ..." comes up;
  3. the five report files are beside the document: "Grotte de
     l'Olivier-Stats.RTF", "-Stats.csv", "-Calculs.rtf", and the network's
     "-Levers.csv" and "-Opérateurs.csv";
  4. the total row of "-Stats.csv" (tab-separated, Windows-1252, read by
     python3's csv) gives Survex cavern's total length of the survey legs
     within 0.05 m (the test writes the .svx from the .tro itself: lengths,
     directions, the excluded shot as a duplicate, splays left out);
  5. Escape closes the window.

Usage: statistiques_fenetre.py GRAVELUNE CAVTOOL
Exits 77 (skipped; with CI=true, fails) when Xvfb, xdotool, xwininfo, ImageMagick's import,
tesseract with its French data or cavern is missing.
"""

import csv
import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import export_partie_fenetre as ep  # noqa: E402
import parcours_fenetre as pf  # noqa: E402


def longueur_cavern(tro):
    """cavern's "Total length of survey legs" for the shots of a .tro file."""
    lignes = []
    noms = {}  # station names Survex may refuse ("OL4'") by number

    def nom(n):
        return noms.setdefault(n, f"s{len(noms)}")

    with open(tro, "rb") as f:
        for ligne in f.read().decode("cp1252").splitlines():
            champs = ligne.split()
            if len(champs) < 5 or ligne.startswith(("Param", "Trou", "Entree", "Version", "[")):
                continue
            de, a, longueur, az, pente = champs[:5]
            if a == "*" or de == a:
                continue  # a splay, or the entrance's own line
            exclue = len(champs) > 10 and champs[10] == "E"  # flags after from, to and seven measures
            lignes.append(("*flags duplicate\n" if exclue else "*flags not duplicate\n")
                          + f"{nom(de)} {nom(a)} {longueur} {az} {pente}\n")
    dossier = tempfile.mkdtemp(prefix="stat-svx-")
    try:
        svx = os.path.join(dossier, "olivier.svx")
        with open(svx, "w", encoding="ascii", errors="replace") as f:
            f.write("*begin\n*data normal from to tape compass clino\n" + "".join(lignes) + "*end\n")
        r = subprocess.run(["cavern", "olivier.svx"], cwd=dossier, capture_output=True, text=True, timeout=pf.OUTIL)
        m = re.search(r"Total length of survey legs =\s*([0-9.]+)m", r.stdout)
        if not m:
            raise pf.Echec(f"cavern : {r.stdout[-500:]} {r.stderr[-300:]}")
        return float(m.group(1))
    finally:
        shutil.rmtree(dossier, ignore_errors=True)


def clique_stat(ecran):
    """The tool bar's "Stat." button (its short caption), read by OCR."""
    limite = time.monotonic() + pf.ATTENTE
    while True:
        mots = pf.barre(ecran)
        for m in mots:
            if pf.sans_accents(m[0]).startswith("stat"):
                ecran.clique(m)
                return
        if time.monotonic() > limite:
            raise pf.Echec(f"le bouton Stat. n'est pas à l'écran ; lu : {' '.join(m[0] for m in mots)}")
        time.sleep(0.5)


def parcours(ecran, gravelune, cavtool):
    # 1. The document open.
    cav, _source, _avant, _titre = ep.ouvre_olivier(ecran, gravelune, cavtool)
    documents = os.path.dirname(cav)
    tro = os.path.join(documents, "Olivier.tro")

    # 2. Stat. clicked.
    clique_stat(ecran)
    fenetre = ecran.attend_fenetre(lambda n: n.startswith("Statistiques de la cavit"), "la fenêtre des statistiques")
    pf.journal(f"fenêtre : « {fenetre[1]} »")

    # 3. The five files, written once the program is at rest.
    ecran.au_repos("après Stat.")
    cavite = "Grotte de l'Olivier"
    attendus = [os.path.join(documents, cavite + s) for s in ("-Stats.RTF", "-Stats.csv", "-Calculs.rtf")]
    for chemin in attendus:
        if not os.path.isfile(chemin):
            raise pf.Echec(f"{os.path.basename(chemin)} absent ; le dossier a : {os.listdir(documents)}")
    for suffixe in ("-Levers.csv", "-Opérateurs.csv"):
        trouves = glob.glob(os.path.join(glob.escape(documents), "*" + suffixe))
        if len(trouves) != 1:
            raise pf.Echec(f"fichier *{suffixe} : {trouves} ; le dossier a : {os.listdir(documents)}")
    pf.journal("les cinq fichiers sont là")

    # 4. The total row against cavern.
    with open(os.path.join(documents, cavite + "-Stats.csv"), encoding="cp1252", newline="") as f:
        rangs = list(csv.reader(f, delimiter="\t", quoting=csv.QUOTE_NONE))
    total = rangs[-1]
    if len(total) != 13 or total[0] != "Total " + cavite:
        raise pf.Echec(f"rang total inattendu : {total}")
    oracle = longueur_cavern(tro)
    if abs(float(total[11]) - oracle) > 0.05:
        raise pf.Echec(f"longueur {total[11]} m, cavern {oracle} m")
    pf.journal(f"longueur totale {total[11]} m, cavern {oracle} m")

    # 5. Escape closes the window.
    ecran.touches(fenetre, "Escape")
    ecran.attend_disparition(fenetre, "la fenêtre des statistiques")
    pf.quitte_sans_question(ecran, "après les statistiques")


def main():
    if (code := pf.exige("cavern")) is not None:
        return code
    return pf.session("statistiques-fenetre-", {"Olivier.tro": pf.FIXTURE}, parcours)


if __name__ == "__main__":
    sys.exit(main())
