#!/usr/bin/python3
"""A caver reaches the main window's commands, through the real window.

The program runs on its own X server (Xvfb), driven as in parcours_fenetre.py
(menus and buttons clicked by their captions found by OCR, rows
right-clicked, keys pressed, names typed).  On a survey document (Olivier.tro
imported by cavtool):

  1. the windows of the commands, each reached as a person reaches it and
     closed again (Escape, or the close button of a graphic window): one
     table, COMMANDES, names each command, its gesture and the caption of
     the window that must appear; nothing confirmed, the document is still
     unmodified and the renames cancelled with Escape change nothing;
  2. the commands with an effect, each checked on what it gives: the cave
     and gallery renamed by Ctrl+Alt+C and Ctrl+Alt+G, the point file (read
     by the csv module: one row of 5 fields per station, X and Y as cavtool
     computes them), the pattern file beside the document, a long section
     copied, renamed, copied again and that copy deleted from the sections
     menu;
  3. Enregistrer: cavtool reads the cave's and the gallery's new names and
     the sections back; the program is still running, and quits without a
     question.

Usage: commandes_fenetre.py GRAVELUNE CAVTOOL
Exits 77 (skipped; with CI=true, fails) when Xvfb, xdotool, xwininfo, ImageMagick's import or
tesseract with its French data is missing.
"""

import csv
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import carte_calee_fenetre as cc  # noqa: E402
import coupe_orientee_fenetre as co  # noqa: E402
import export_partie_fenetre as ep  # noqa: E402
import parcours_fenetre as pf  # noqa: E402

CAVITE = "Grotte Renommee"
GALERIE = "Galerie Nommee"
COUPE = "Amont"


# --- gestures ---------------------------------------------------------------

def ligne_de_mots(ecran, fenetre, mots, quoi):
    """The first word of the line of the window that holds all the words
    (without accents, each the start of a word of the line), read again
    until it shows."""
    cibles = [pf.sans_accents(m) for m in mots]
    limite = time.monotonic() + pf.ATTENTE
    while True:
        lus = ecran.lit(*fenetre[2:6])
        lignes = []
        for m in sorted(lus, key=lambda m: (m[2], m[1])):
            if lignes and abs(lignes[-1][0][2] - m[2]) < 8:
                lignes[-1].append(m)
            else:
                lignes.append([m])
        for ligne in lignes:
            texte = [pf.sans_accents(m[0]) for m in sorted(ligne, key=lambda m: m[1])]
            if all(any(t.startswith(c) for t in texte) for c in cibles):
                return min(ligne, key=lambda m: m[1])
        if time.monotonic() > limite:
            raise pf.Echec(f"pas de ligne {quoi} ; lu : {' '.join(m[0] for m in lus)}")
        time.sleep(0.5)


def menu(nom, *mots):
    """The menu of the menu bar whose caption is nom, then its entry."""
    def geste(ecran):
        ecran.clique(ecran.trouve(lambda: pf.barre(ecran), nom, f"le menu {nom}"))
        ouvert = ecran.attend_menu(f"le menu {nom}")
        ecran.clique(ligne_de_mots(ecran, ouvert, mots, f"« {' '.join(mots)} » du menu {nom}"))
        # Gone before the window it opens is looked for: a dialog captioned
        # with the program's name, as the menu is, is not taken for it.
        ecran.attend_disparition(ouvert, f"le menu {nom}")
    return geste


def bouton(premier, second=None):
    """A button of the tool rows by its caption (one word, or two)."""
    def geste(ecran):
        if second:
            ecran.clique(co.bouton_rangee(ecran, pf.sans_accents(premier), pf.sans_accents(second),
                                          f"« {premier} {second} »"))
        else:
            ecran.clique(ecran.trouve(lambda: co.mots_rangee(ecran), premier, f"le bouton {premier}"))
    return geste


def coupes(*mots):
    """The "Coupes" button, then the entry of the sections menu."""
    def geste(ecran):
        ecran.clique(ecran.trouve(lambda: co.mots_rangee(ecran), "Coupes", "le bouton Coupes"))
        ouvert = ecran.attend_menu("le menu des coupes")
        ecran.clique(ligne_de_mots(ecran, ouvert, mots, f"« {' '.join(mots)} » du menu des coupes"))
        ecran.attend_disparition(ouvert, "le menu des coupes")
    return geste


def touches(*t):
    return lambda ecran: ecran.touches(ecran.principale(), *t)


def table(ecran):
    """A point of the shot table: below the tool rows, left of the middle."""
    p = ecran.principale()
    return p[2] + 200, p[3] + 200


def clic_droit_ligne(ecran):
    """A row chosen by a click, then right-clicked."""
    x, y = table(ecran)
    ecran.x("xdotool", "mousemove", str(x), str(y), "click", "1")
    time.sleep(0.5)  # a person's pace between the two clicks
    ecran.x("xdotool", "click", "3")


# --- closing ----------------------------------------------------------------

def echap(ecran, fenetre):
    ecran.touches(fenetre, "Escape")


def croix(ecran, fenetre):
    cc.ferme(ecran, fenetre)


# The commands whose window is only looked at: (command, gesture, the start
# of the window's caption, how it is closed[, words of one of its lines]).
# A graphic window has no Escape: its close button.
COMMANDES = [
    ("Plan", bouton("Plan"), "Plan du réseau : ", croix),
    ("Coupe", bouton("Coupe"), "Coupe de la cavité ", croix),
    ("Suites", bouton("Suites"), "Visualisation des suites possibles", croix),
    ("Jonctions", bouton("Jonctions"), "Gestion des jonctions", croix),
    ("Stat.", bouton("Stat."), "Statistiques de la cavité ", echap),
    ("Orient.", bouton("Orient."), "Répartition des orientations - ", echap),
    ("Dessin plan", bouton("Dessin", "plan"), "Dessin du plan - cavité : ", croix),
    ("Dessin coupe", bouton("Dessin", "coupe"), "Dessin de la coupe ", croix),
    ("Individualiser des galeries", menu("Gestion", "Individualiser"), "Grotte de l'Olivier création de galeries",
     croix),
    ("Impression arbre des galeries", menu("Gestion", "Impression", "arbre"), "Impression", echap),
    ("Fusion de cavités", menu("Gestion", "Fusion", "cavites"), "Gravelune", echap, ["fusion"]),
    ("Numériser une topo image (Plani)", menu("Imports", "Numeriser", "(Plani"),
     "Numérisation planimétrique d'une topo scannée - cavité : ", croix),
    ("Numériser une topo image (Alti)", menu("Imports", "Numeriser", "(Alti"),
     "Numérisation altimétrique d'une topo scannée - cavité : ", croix),
    ("Gérer les traits", menu("Motifs", "Gerer"), "Gestion des motifs, des symboles", echap),
    ("Voir le mode d'emploi", menu("Aide", "Voir"), "Avertissement", echap, ["supprime", "deplace"]),
    ("A propos", menu("Aide", "propos"), "A propos", echap, ["Version", "1.0"]),
    ("Configuration", menu("Fichier", "Configuration"), "Configuration du logiciel", echap),
    ("Créer une coupe", coupes("Creer"), "Création d'une coupe partielle", echap),
    ("Importer une coupe", coupes("Importer"), "Ouvrir", echap),
    ("Cavité (Ctrl+Alt+C), annulé", touches("ctrl+alt+c"), "Changement du nom de la cavité", echap),
    ("Galerie (Ctrl+Alt+G), annulé", touches("ctrl+alt+g"), "Nouveau nom de la galerie", echap),
    ("Désignation de la coupe, annulé", coupes("Modifier"), "Gravelune", echap, ["Nouvelle", "designation"]),
    ("Menu d'une ligne (clic droit)", clic_droit_ligne, "Gravelune", echap, ["Individualiser", "fin"]),
]


def ouvre_et_ferme(ecran, commande, geste, titre, ferme, mots=None):
    avant = ecran.fenetres()
    geste(ecran)
    nouvelle = None
    limite = time.monotonic() + pf.ATTENTE
    while not nouvelle:
        nouvelles = [f for f in ecran.fenetres() if f[0] not in {a[0] for a in avant}]
        nouvelle = next((f for f in nouvelles if f[1].startswith(titre)), None)
        if time.monotonic() > limite:
            raise pf.Echec(f"{commande} : pas de fenêtre « {titre}… » ; nouvelles : {[f[1] for f in nouvelles]}")
        if not nouvelle:
            time.sleep(0.3)
    # The caption as the window system has it.
    nom = ecran.x("xdotool", "getwindowname", str(int(nouvelle[0], 16))).strip()
    pf.journal(f"{commande} : « {nom} »")
    if not nom.startswith(titre):
        raise pf.Echec(f"{commande} : la fenêtre s'appelle « {nom} »")
    if mots:
        ligne_de_mots(ecran, nouvelle, mots, f"« {' '.join(mots)} » de {commande}")
    ferme(ecran, nouvelle)
    ecran.attend_disparition(nouvelle, f"la fenêtre de {commande}")
    return nom


# --- effects ----------------------------------------------------------------

def invite(ecran, geste, titre, texte):
    """A prompt of that caption: its field emptied, the text typed, Return."""
    geste(ecran)
    f = ecran.attend_fenetre(lambda n: n.startswith(titre), f"l'invite « {titre} »")
    ecran.touches(f, "ctrl+a")
    ecran.tape(f, texte)
    ecran.touches(f, "Return")
    ecran.attend_disparition(f, f"l'invite « {titre} »")


def fichier_de_points(ecran, cavtool, cav, chemin):
    menu("Exports", "Fichier", "points")(ecran)
    ep.enregistre_sous(ecran, chemin)
    ep.ferme_les_messages(ecran)
    with open(chemin, encoding="cp1252", newline="") as f:
        rangees = list(csv.reader(f, delimiter="\t"))
    # The file holds the cave's stations; cavtool also lists its entrance, a
    # surface point, first.
    calcul = ep.stations(cavtool, cav)
    del calcul[next(iter(calcul))]
    if len(rangees) != len(calcul) or any(len(r) != 5 for r in rangees):
        raise pf.Echec(f"{len(rangees)} rangées pour {len(calcul)} stations : {rangees[:3]}")
    for r in rangees:
        if r[0] not in calcul:
            raise pf.Echec(f"station inconnue dans le fichier de points : {r}")
        x, y, _z = calcul[r[0]]
        if abs(float(r[1]) - x) > 0.051 or abs(float(r[2]) - y) > 0.051:
            raise pf.Echec(f"{r} : cavtool calcule ({x}, {y})")
    pf.journal(f"fichier de points : {len(rangees)} stations de 5 champs")


def contenu(cavtool, cav):
    r = subprocess.run([cavtool, "contenu", cav], capture_output=True, text=True, timeout=pf.OUTIL)
    if r.returncode != 0:
        raise pf.Echec(f"cavtool contenu : code {r.returncode}, {r.stderr[:300]}")
    return [l.split(";") for l in r.stdout.splitlines()]


def parcours(ecran, gravelune, cavtool):
    cav, _source, avant_cav, titre = ep.ouvre_olivier(ecran, gravelune, cavtool)
    documents = os.path.dirname(cav)

    # 1. Every window reached, then closed.
    for commande, geste, attendu, ferme, *mots in COMMANDES:
        ouvre_et_ferme(ecran, commande, geste, attendu, ferme, *mots)
    ecran.au_repos("après les commandes")
    if ecran.principale()[1] != titre:
        raise pf.Echec(f"sans rien confirmer, le titre est devenu « {ecran.principale()[1]} »")
    if pf.empreinte(cav) != avant_cav:
        raise pf.Echec("le document a changé sans que rien soit confirmé")
    pf.journal("rien de confirmé : document inchangé")

    # 2. The effects.
    invite(ecran, touches("ctrl+alt+c"), "Changement du nom de la cavité", CAVITE)
    invite(ecran, touches("ctrl+alt+g"), "Nouveau nom de la galerie", GALERIE)
    ecran.trouve(lambda: pf.barre(ecran), "Renommee", "la cavité renommée dans le sélecteur")
    fichier_de_points(ecran, cavtool, cav, os.path.join(documents, "points.csv"))
    menu("Motifs", "Exporter")(ecran)
    mtf = os.path.join(documents, "Olivier.mtf")
    limite = time.monotonic() + pf.ATTENTE
    while not os.path.isfile(mtf):
        if time.monotonic() > limite:
            raise pf.Echec(f"{mtf} n'a pas été écrit ; le dossier a : {os.listdir(documents)}")
        time.sleep(0.3)
    ep.ferme_les_messages(ecran)
    with open(mtf, "rb") as f:
        # A length-prefixed header: "#MTF Version ...#".
        if b"#MTF Version" not in f.read(40):
            raise pf.Echec("le fichier de motifs n'a pas l'en-tête des motifs")
    pf.journal("motifs exportés")
    coupes("Copier")(ecran)
    invite(ecran, coupes("Modifier"), "Gravelune", COUPE)
    coupes("Copier")(ecran)
    coupes("Supprimer")(ecran)
    question = ecran.attend_fenetre(lambda n: n.startswith("Confirmation"), "la question de suppression")
    texte = ecran.texte_attendu(question, lambda t: "supprimer" in t and "copie" in t)
    if "copie" not in pf.sans_accents(texte):
        raise pf.Echec(f"la question ne nomme pas la copie ; lu : {texte}")
    ecran.touches(question, "Return")
    ecran.attend_disparition(question, "la question de suppression")

    # 3. Saved; what cavtool reads back.
    ecran.attend_fenetre(lambda n: "*" in n, "le titre du document modifié", grande=True)
    ecran.touches(ecran.principale(), "alt+f", "e")
    ecran.attend_fenetre(lambda n: n == titre, "le titre du document enregistré", grande=True)
    lignes = contenu(cavtool, cav)
    galeries = [l for l in lignes if l[0] == "galerie"]
    if not galeries or any(l[1] != CAVITE for l in galeries):
        raise pf.Echec(f"la cavité ne s'appelle pas {CAVITE} : {galeries[:2]}")
    if not any(l[2] == GALERIE for l in galeries):
        raise pf.Echec(f"aucune galerie {GALERIE} : {[l[2] for l in galeries]}")
    _sens, sections, _traits = co.coupes(cavtool, cav)
    noms = [s[0] for s in sections]
    if noms != [co.GLOBALE, COUPE]:
        raise pf.Echec(f"coupes enregistrées : {noms}")
    pf.journal(f"enregistré : {CAVITE}, {GALERIE}, coupes {noms}")
    if ecran.programme.poll() is not None:
        raise pf.Echec("le programme s'est arrêté")
    pf.quitte_sans_question(ecran, "après l'enregistrement")


def main():
    return pf.session("commandes-fenetre-", {"Olivier.tro": pf.FIXTURE}, parcours)


if __name__ == "__main__":
    sys.exit(main())
