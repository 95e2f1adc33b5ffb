#!/usr/bin/python3
"""Two cavers share one installed program, through the real window.

The program is installed in a read-only folder with a site settings file
beside it (three decimals, and a recent list naming a document of whoever
wrote it).  It runs on its own X server (Xvfb), driven as in
parcours_fenetre.py, as two users, each with a home of his own:

  1. Anne opens Olivier.cav (given on the command line) and quits;
  2. Bruno opens Brume.cav and quits;
  3. each user's settings file, in the home's configuration folder, names
     his own document only, carries the site's three decimals and never
     the site's recent document; the program's folder holds what it held,
     byte for byte;
  4. Anne starts the program without a document: the File menu lists her
     document and neither Bruno's nor the site's; a click on its line
     opens it (the caption names the network), and she quits.

Usage: reglages_utilisateurs_fenetre.py GRAVELUNE CAVTOOL
Exits 77 (skipped; with CI=true, fails) when Xvfb, xdotool, xwininfo, ImageMagick's import or
tesseract with its French data is missing.
"""

import os
import shutil
import stat
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import parcours_fenetre as pf  # noqa: E402


def installe(dossier, gravelune, site_cav):
    """The program linked into a folder of its own, with the site's settings
    beside it, then the folder made read-only: (the program, the folder's
    contents as bytes by name)."""
    programme = os.path.join(dossier, "installe")
    os.makedirs(programme)
    cible = os.path.join(programme, "gravelune")
    try:
        os.link(gravelune, cible)
    except OSError:
        shutil.copy2(gravelune, cible)
    site = ("[Décimales coordonnées]\r\nDécimales=3\r\n"
            f"[Liste derniers fichiers]\r\ndernier fichier 0={site_cav}\r\n")
    with open(os.path.join(programme, "gravelune.ini"), "wb") as f:
        f.write(site.encode("cp1252"))
    os.chmod(programme, stat.S_IRUSR | stat.S_IXUSR | stat.S_IRGRP | stat.S_IXGRP | stat.S_IROTH | stat.S_IXOTH)
    return cible, contenu(programme)


def contenu(dossier):
    """The names of a folder with the bytes of its settings file."""
    noms = sorted(os.listdir(dossier))
    with open(os.path.join(dossier, "gravelune.ini"), "rb") as f:
        return noms, f.read()


def reglages(maison):
    """The text of a user's settings file."""
    chemin = os.path.join(maison, ".config", "gravelune", "gravelune.ini")
    if not os.path.isfile(chemin):
        raise pf.Echec(f"aucun fichier de réglages dans {os.path.dirname(chemin)}")
    with open(chemin, "rb") as f:
        return f.read().decode("cp1252")


def session_simple(ecran, programme, maison, document):
    """The program started as the user on the document, then quit."""
    titre = ecran.lance(programme, document, maison=maison)[1]
    pf.journal(f"{os.path.basename(maison)} : « {titre} »")
    pf.quitte_sans_question(ecran, f"à l'ouverture de {os.path.basename(document)}")
    return titre


def parcours(ecran, gravelune, cavtool):
    dossier = ecran.dossier
    anne = os.path.join(dossier, "maison")
    bruno = os.path.join(dossier, "bruno")
    for d in (os.path.join(bruno, ".config"), os.path.join(bruno, "Documents")):
        os.makedirs(d)
    olivier = os.path.join(anne, "Documents", "Olivier.cav")
    brume = os.path.join(bruno, "Documents", "Brume.cav")
    site_cav = os.path.join(dossier, "Sitecommun.cav")
    importe = subprocess.run([cavtool, "import", os.path.join(anne, "Documents", "Olivier.tro"), olivier],
                             capture_output=True, text=True, timeout=pf.OUTIL)
    if importe.returncode != 0:
        raise pf.Echec(f"cavtool import : {importe.stderr[:300]}")
    shutil.copyfile(olivier, brume)
    shutil.copyfile(olivier, site_cav)
    programme, installe_avant = installe(dossier, gravelune, site_cav)
    try:
        sessions(ecran, programme, installe_avant, anne, bruno, olivier, brume, site_cav)
    finally:
        # Writable again, so that the session's folder can be removed.
        os.chmod(os.path.dirname(programme), stat.S_IRWXU)


def sessions(ecran, programme, installe_avant, anne, bruno, olivier, brume, site_cav):
    # 1. and 2. One session each.
    titre = session_simple(ecran, programme, anne, olivier)
    session_simple(ecran, programme, bruno, brume)

    # 3. The settings files apart, the program's folder untouched.
    for maison, sien, autre in ((anne, olivier, brume), (bruno, brume, olivier)):
        texte = reglages(maison)
        qui = os.path.basename(maison)
        if f"dernier fichier 0={sien}" not in texte:
            raise pf.Echec(f"les réglages de {qui} ne nomment pas son document : {texte}")
        if autre in texte or site_cav in texte:
            raise pf.Echec(f"les réglages de {qui} nomment un document qui n'est pas le sien : {texte}")
        if "Décimales=3" not in texte:
            raise pf.Echec(f"les réglages de {qui} n'ont pas pris les décimales du site : {texte}")
    if contenu(os.path.dirname(programme)) != installe_avant:
        raise pf.Echec(f"le dossier du programme a changé : {os.listdir(os.path.dirname(programme))}")
    pf.journal("réglages séparés, dossier du programme intact")

    # 4. Anne's File menu, and her recent document opened from it.
    ecran.lance(programme, maison=anne)
    ecran.touches(ecran.principale(), "alt+f")
    menu = ecran.attend_menu("le menu Fichier")
    limite = time.monotonic() + pf.ATTENTE
    while True:
        mots = ecran.lit(*menu[2:6])
        ligne = [m for m in mots if "olivier" in pf.sans_accents(m[0])]
        if ligne or time.monotonic() > limite:
            break
        time.sleep(0.5)
    lu = " ".join(m[0] for m in mots)
    if not ligne:
        raise pf.Echec(f"le menu Fichier d'Anne ne montre pas son document ; lu : {lu}")
    if "brume" in pf.sans_accents(lu) or "sitecommun" in pf.sans_accents(lu):
        raise pf.Echec(f"le menu Fichier d'Anne montre un document qui n'est pas le sien : {lu}")
    pf.journal(f"menu Fichier : « {lu} »")
    ecran.clique(ligne[0])
    ouvert = ecran.attend_fenetre(lambda n: n == titre, f"la fenêtre « {titre} »", grande=True)
    pf.journal(f"ouvert depuis le menu : « {ouvert[1]} »")
    pf.quitte_sans_question(ecran, "après l'ouverture du document récent")


def main():
    return pf.session("reglages-fenetre-", {"Olivier.tro": pf.FIXTURE}, parcours)


if __name__ == "__main__":
    sys.exit(main())
