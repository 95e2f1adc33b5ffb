#!/usr/bin/python3
"""A caver prints the shot listing on a CUPS printer, through the real window.

The program runs on its own X server (Xvfb), driven as in
export_partie_fenetre.py (controls found on screenshots by OCR, keys):

  1. starts on a survey document: Olivier.tro under a name of this run's own
     (its "Trou" line renamed), imported by cavtool;
  2. the tool bar's "Imprimer" clicked: the print dialog "Impression" comes
     up; its printer list opened with a click and the CUPS queue
     "gravelune-pdf" clicked in it; "Pages de" clicked, Tab to "à", 1 typed
     (the listing has a page per gallery); Return (OK);
  3. printing did not mark the document modified: Quitter asks nothing;
  4. the queue (printer-driver-cups-pdf, set up by scripts/file-cups-pdf.sh)
     has written one PDF file for the session's job, of one page: the
     listing's header with the run's name, the column titles, then the first
     shot of the survey file as the first row (stations, azimuth, slope,
     length), and the footer "Page 1".  The text is read by pdftotext, or
     from the rendered sheet by OCR when the CUPS filters have dropped the
     characters of the fonts (the test says which).  From the print to its
     job's end the session holds the queue for itself (a lock on its output
     folder, which every printing test takes): the new job is the
     session's, and its file is known by its number.

Usage: impression_liste_fenetre.py GRAVELUNE CAVTOOL
Exits 77 (skipped; with CI=true, fails) when Xvfb, xdotool, xwininfo, ImageMagick's import,
tesseract with its French data, lpstat or poppler-utils is missing, or when
the CUPS queue gravelune-pdf is not there (cupsd stopped, the script not
run).
"""

import contextlib
import fcntl
import os
import re
import secrets
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import export_partie_fenetre as ep  # noqa: E402
import parcours_fenetre as pf  # noqa: E402

FILE = "gravelune-pdf"
REGLAGES_FILE = f"/etc/cups/cups-pdf-{FILE}.conf"
# The network's name in this run's copy of the survey: it is printed in the
# listing's header, which tells this run's file from any other job's.  Drawn
# from letters and digits that OCR does not take for one another (no O and 0,
# no I, l and 1, no S and 5).
NOM = "Essai " + "".join(secrets.choice("ACEFHKMPRTWXY234679") for _ in range(10))


def dossier_file():
    """The queue's output folder, from the settings the script writes; None without them."""
    try:
        with open(REGLAGES_FILE, encoding="utf-8") as f:
            for ligne in f:
                if ligne.startswith("Out "):
                    return ligne[4:].strip()
    except OSError:
        pass
    return None


def file_absente():
    """What the CUPS queue's printing misses (the programs, the queue), or
    None when it can be used."""
    manque = pf.oracles.programmes_absents("lpstat", "pdfinfo", "pdftotext", "pdftoppm")
    if manque:
        return ", ".join(manque)
    if not dossier_file():
        return f"la file CUPS {FILE} ({REGLAGES_FILE} absent ; scripts/file-cups-pdf.sh, lancé par test.sh)"
    etat = subprocess.run(["lpstat", "-p", FILE], capture_output=True, text=True, timeout=pf.OUTIL,
                          env=dict(os.environ, LANG="C", LC_ALL="C"))
    if etat.returncode != 0 or "enabled" not in etat.stdout:
        return f"la file CUPS {FILE} en service (cupsd arrêté ?) : {(etat.stdout + etat.stderr).strip()}"
    return None


def copie_renommee(chemin):
    """The VTopo file rewritten with its cave named NOM (the "Trou" line's
    first field); returns its first shot (from, to, length, azimuth, slope):
    the first shot line whose stations differ (from = to marks the entrance,
    which the shot table does not list)."""
    with open(chemin, "rb") as f:
        texte = f.read().decode("cp1252")
    texte, n = re.subn(r"^Trou [^,\r\n]*", "Trou " + NOM, texte, count=1, flags=re.M)
    if n != 1:
        raise pf.Echec(f"pas de ligne Trou dans {chemin}")
    with open(chemin, "wb") as f:
        f.write(texte.encode("cp1252"))
    for ligne in texte.splitlines():
        champs = ligne.split()
        if len(champs) >= 5 and re.fullmatch(r"-?\d+\.\d+", champs[2]) and champs[0] != champs[1]:
            return champs[0], champs[1], float(champs[2]), float(champs[3]), float(champs[4])
    raise pf.Echec(f"pas de visée dans {chemin}")


def texte_pdf(ecran, chemin):
    """The text of a PDF file and the oracle that read it.  pdftotext first;
    the CUPS filters turn the program's embedded fonts into Type 3 glyphs
    without their characters (pdftotext then gives symbols), and the page
    is then read as a person reads the sheet: rendered by pdftoppm at 300
    dpi, its grid's rules erased, read by tesseract, turned a quarter when
    the landscape listing lies across the portrait sheet."""
    texte = subprocess.run(["pdftotext", "-layout", chemin, "-"], capture_output=True, text=True,
                           timeout=pf.OUTIL).stdout
    if re.search(r"Station", texte):
        return texte, "pdftotext"
    base = os.path.join(ecran.dossier, "feuille")
    # Another test's file that the queue is still writing cannot be read:
    # it is not this session's sheet.
    if subprocess.run(["pdftoppm", "-r", "300", "-gray", "-png", "-f", "1", "-l", "1", "-singlefile", chemin, base],
                      capture_output=True, timeout=pf.OUTIL).returncode != 0:
        return "", "illisible"
    # The grid's rules erased first (the lines, horizontal or vertical,
    # longer than any character: what a closing by a long thin rectangle
    # keeps), since tesseract misreads a cell's text close to its edge.
    subprocess.run(["convert", base + ".png", "(", "-clone", "0", "-morphology", "Close", "rectangle:61x1", ")",
                    "(", "-clone", "0", "-morphology", "Close", "rectangle:1x61", ")",
                    "(", "-clone", "1", "-clone", "2", "-compose", "darken", "-composite", "-negate", ")",
                    "-delete", "1,2", "-compose", "lighten", "-composite", base + "-sans-traits.png"],
                   capture_output=True, timeout=pf.OUTIL, check=True)
    for angle in (90, 0, 270):
        image = f"{base}-{angle}.png"
        subprocess.run(["convert", base + "-sans-traits.png", "-rotate", str(angle), image], capture_output=True,
                       timeout=pf.OUTIL, check=True)
        texte = subprocess.run(["tesseract", image, "-", "-l", "fra", "--psm", "6"], capture_output=True,
                               text=True, timeout=pf.OUTIL, env=dict(os.environ, OMP_THREAD_LIMIT="1")).stdout
        if "Station" in texte:
            return texte, f"pdftoppm et tesseract (rotation {angle}°)"
    return texte, "pdftoppm et tesseract"


def meme_station(lu, attendu):
    """A station name read by OCR: the letter O and the digit 0, l, I and 1 look alike in the listing's font."""
    def forme(n):
        return n.upper().replace("0", "O").replace("1", "I").replace("L", "I")
    return forme(lu) == forme(attendu)


def nomme_la_session(texte, oracle):
    """The run's name is in the text: as it stands, or, when OCR read the
    sheet, with at most one character taken for another, added or dropped
    (the file is this session's by its job's number; the name checks the
    header)."""
    if NOM in texte:
        return True
    if oracle == "pdftotext":
        return False
    code = NOM.split()[1]
    return any(a_une_erreur_pres(m.group(1)[:len(code) + 1], code) or a_une_erreur_pres(m.group(1)[:len(code)], code)
               for m in re.finditer(r"Essai\s*(\S+)", texte))


def a_une_erreur_pres(lu, attendu):
    """At most one character changed, added or dropped between two texts."""
    if abs(len(lu) - len(attendu)) > 1:
        return False
    precedente = list(range(len(attendu) + 1))
    for i, c in enumerate(lu, 1):
        courante = [i]
        for j, d in enumerate(attendu, 1):
            courante.append(min(precedente[j] + 1, courante[j - 1] + 1, precedente[j - 1] + (c != d)))
        precedente = courante
    return precedente[-1] <= 1


def verifie_premiere_ligne(texte, visee, oracle):
    """The listing's header names the run, then the column titles, then the
    first row: the shot's stations, azimuth, slope and length as the file
    gives them (to the listing's decimals)."""
    depart, arrivee, longueur, azimut, pente = visee
    if "Impression du r" not in texte or not nomme_la_session(texte, oracle):
        raise pf.Echec(f"l'en-tête « Impression du réseau {NOM} » n'est pas sur la feuille : {texte[:500]}")
    lignes = [l for l in texte.splitlines() if l.strip()]
    titres = next((i for i, l in enumerate(lignes) if "Station" in l), None)
    if titres is None or titres + 1 >= len(lignes):
        raise pf.Echec(f"pas de ligne de titres « Station » sur la feuille : {texte[:800]}")
    ligne = lignes[titres + 1]
    mots = re.findall(r"[A-Za-z0-9']+", ligne)
    nombres = [float(n.replace(",", ".")) for n in re.findall(r"-?\d+[.,]\d+", ligne)]
    attendus = [(azimut, 0.05), (pente, 0.05), (longueur, 0.005)]
    stations = len(mots) >= 2 and meme_station(mots[0], depart) and any(meme_station(m, arrivee) for m in mots[1:3])
    valeurs = len(nombres) >= 3 and all(abs(n - v) <= e for n, (v, e) in zip(nombres, attendus))
    if not stations or not valeurs:
        raise pf.Echec(f"première ligne « {ligne.strip()} » au lieu de {depart} {arrivee} AZ {azimut} "
                       f"pente {pente} L {longueur}")
    return ligne.strip()


def travaux(quels):
    """The numbers of the queue's jobs that lpstat lists (-W completed, all or not-completed)."""
    sortie = subprocess.run(["lpstat", "-W", quels, "-o", FILE], capture_output=True, text=True,
                            timeout=pf.OUTIL).stdout
    return {int(m) for m in re.findall(rf"^{re.escape(FILE)}-(\d+)\s", sortie, re.M)}


@contextlib.contextmanager
def file_pour_soi(dossier, delai=10 * pf.ATTENTE):
    """The queue held for this session's jobs: an exclusive lock (flock) on
    its output folder, which every test printing on the queue takes around
    its jobs (the C++ tests through tests/support/verrou_externe.h), waited
    for at most delai seconds.  While it is held, the queue's new jobs, and
    the files they write, are this session's only."""
    fd = os.open(dossier, os.O_RDONLY | os.O_DIRECTORY)
    try:
        limite = time.monotonic() + delai
        while True:
            try:
                fcntl.flock(fd, fcntl.LOCK_EX | fcntl.LOCK_NB)
                break
            except BlockingIOError:
                if time.monotonic() > limite:
                    raise pf.Echec(f"la file {FILE} ({dossier}) reste prise par un autre test après {delai} s")
                time.sleep(0.5)
        yield
    finally:
        os.close(fd)


def travaux_apres(dernier, nombre, delai=4 * pf.ATTENTE):
    """The queue's jobs numbered after dernier, once there are at least
    nombre of them and none is pending any more (their files are then
    whole); a job left stuck before the test does not count."""
    limite = time.monotonic() + delai
    while True:
        nouveaux = {n for n in travaux("all") if n > dernier}
        restants = sorted(n for n in travaux("not-completed") if n > dernier)
        if len(nouveaux) >= nombre and not restants:
            return nouveaux
        if time.monotonic() > limite:
            raise pf.Echec(f"travaux de la file {FILE} après le n° {dernier} : {sorted(nouveaux)}, "
                           f"en attente {restants}, après {delai} s")
        time.sleep(0.5)


def fichiers_des_travaux(dossier, numeros):
    """The queue's files of those jobs: cups-pdf names each file after its
    job's title and number ("...-job_N.pdf"); waited for until each job has
    its file, written whole."""
    def lus():
        fichiers = []
        for nom in os.listdir(dossier):
            m = re.search(r"job_(\d+)", nom)
            if m and int(m.group(1)) in numeros:
                fichiers.append(os.path.join(dossier, nom))
        return sorted(fichiers) if len(fichiers) >= len(numeros) else None
    fichiers = pf.attend(lus, f"les travaux {sorted(numeros)} n'ont pas leur fichier dans {dossier}")
    for fichier in fichiers:
        pf.fichier_ecrit(fichier, pf.pdf_complet)
    return fichiers


def choisit_la_file(ecran, dialogue):
    """In the print dialog, the printer list opened with a click on it (the
    control right of "Imprimante :"), the queue clicked in the list; the
    list then shows it."""
    etiquette = ecran.trouve(lambda: ecran.lit(*dialogue[2:6]), "Imprimante", "l'étiquette Imprimante")
    mots = []

    def a_droite():
        mots[:] = ecran.lit(*dialogue[2:6])
        return [m for m in mots if abs(m[2] - etiquette[2]) < 8 and m[1] > etiquette[1] + 50]
    liste = pf.attend(a_droite, lambda _: f"pas de liste à droite de « Imprimante » ; lu : "
                      f"{' '.join(m[0] for m in mots)}")
    ecran.clique(liste[0])
    liste = ecran.attend_fenetre(lambda n: n == "Gravelune", "la liste des imprimantes")
    ecran.clique(ecran.trouve(lambda: ecran.lit(*liste[2:6]), FILE, f"la file {FILE} dans la liste"))
    ecran.attend_disparition(liste, "la liste des imprimantes")
    ecran.trouve(lambda: ecran.lit(*dialogue[2:6]), FILE, "la file choisie dans la boîte")


def parcours(ecran, gravelune, cavtool):
    # 1. The document, named for this run.
    documents = os.path.join(ecran.dossier, "maison", "Documents")
    visee = copie_renommee(os.path.join(documents, "Olivier.tro"))
    cav, _, avant_cav, titre = ep.ouvre_olivier(ecran, gravelune, cavtool)

    # 2. Imprimer, the queue, page 1 only (the listing has a page per
    # gallery), Return.
    ecran.clique(ecran.trouve(lambda: pf.barre(ecran), "Imprimer", "le bouton Imprimer"))
    dialogue = ecran.attend_fenetre(lambda n: n.startswith("Impression"), "la boîte Impression")
    choisit_la_file(ecran, dialogue)
    # "Pages" with its capital: not the "pages" of "Toutes les pages".
    ecran.clique(ecran.trouve(lambda: [m for m in ecran.lit(*dialogue[2:6]) if m[0] == "Pages"], "Pages",
                              "le choix « Pages de »"))
    # From the choice, Tab reaches "de" then "à"; a spin box reached by Tab has its text selected.
    ecran.touches(dialogue, "Tab", "Tab")
    ecran.tape(dialogue, "1")
    dossier = dossier_file()
    with file_pour_soi(dossier):
        dernier = max(travaux("all"), default=0)
        ecran.touches(dialogue, "Return")
        ecran.attend_disparition(dialogue, "la boîte Impression")
        pf.journal(f"page 1 envoyée à {FILE} ({dossier})")

        # 3. Not modified: Quitter asks nothing; once the program has ended,
        # its jobs are all in the queue.
        ep.document_intact(ecran, titre, cav, avant_cav)

        # 4. The queue's file of this session's job, once it is done.
        miens = travaux_apres(dernier, 1)
    fichiers = fichiers_des_travaux(dossier, miens)
    if len(miens) != 1 or len(fichiers) != 1:
        raise pf.Echec(f"travaux {sorted(miens)} et fichiers {fichiers} au lieu d'un de chaque")
    fichier = fichiers[0]
    texte, oracle = texte_pdf(ecran, fichier)
    infos = subprocess.run(["pdfinfo", fichier], capture_output=True, text=True, timeout=pf.OUTIL).stdout
    if not re.search(r"^Pages:\s+1$", infos, re.M):
        raise pf.Echec(f"{fichier} n'a pas une seule page : {infos}")
    if not re.search(r"Page\s*1\b", texte) or re.search(r"Page\s*[2-9]\b", texte):
        raise pf.Echec(f"la feuille n'est pas la page 1 de la liste : {texte[-300:]}")
    ligne = verifie_premiere_ligne(texte, visee, oracle)
    pf.journal(f"{os.path.basename(fichier)} lu par {oracle} : première ligne « {ligne} »")
    os.remove(fichier)


def main():
    pourquoi = file_absente()
    if pourquoi and len(sys.argv) == 3:
        return pf.oracles.manque(pourquoi)
    return pf.session("impression-liste-fenetre-", {"Olivier.tro": pf.FIXTURE}, parcours)


if __name__ == "__main__":
    sys.exit(main())
