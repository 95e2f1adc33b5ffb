#!/usr/bin/python3
"""A caver types names the document's file cannot hold, through the real
window: the program refuses the character where it is typed, says which,
and the saved file holds exactly the names the caver kept.

The document's file holds Windows-1252 text, one byte a character: a
character such as ω or δ cannot be stored.  The program runs on its own X
server (Xvfb), driven as in nouveau_reseau_fenetre.py:

  1. starts on a survey document (Olivier.tro imported by cavtool);
  2. "Cavité +": "ω" typed in the cave's name (on a Greek keyboard layout):
     a message names the character (its code, U+03C9, read by OCR), the
     prompt comes back; "Gouffre Omega" typed instead, Return;
  3. back in Olivier's cave, "Visée +": the new shot's target field
     (Shift+Tab from the azimuth), "δ" typed: the field
     refuses it and a message names it (U+03B4); the target typed "Z9",
     the measures, Return, then Escape;
  4. Fichier > Enregistrer: no question (nothing to adapt);
  5. the saved file: "Gouffre Omega" in it, no "?" put for a character;
     cavtool computes the new station Z9 in Olivier's cave, and every
     station it computed before the session, none renamed.

Usage: noms_windows1252_fenetre.py GRAVELUNE CAVTOOL
Exits 77 (skipped; with CI=true, fails) when Xvfb, xdotool, xwininfo, ImageMagick, tesseract
with its French data or setxkbmap is missing.
"""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import export_partie_fenetre as ep  # noqa: E402
import nouveau_reseau_fenetre as nr  # noqa: E402
import parcours_fenetre as pf  # noqa: E402

CAVITE = "Gouffre Omega"


def tape_grec(ecran, fenetre, keysym):
    """A Greek letter typed as on a Greek keyboard: the X server's layout
    made Greek (setxkbmap) and the program at rest (it has read the new
    layout), the letter's key pressed and the program at rest again (it has
    read the key with that layout), the layout put back, read by the
    program.  (xdotool's own mapping of a key for a character the layout
    lacks races with the program's reading of the new mapping, and the
    character may be lost.)"""
    ecran.x("setxkbmap", "-layout", "gr")
    ecran.au_repos("après le passage au clavier grec")
    ecran.touches(fenetre, keysym)
    ecran.au_repos(f"après la touche {keysym}")
    ecran.x("setxkbmap", "-layout", "us")
    ecran.au_repos("après le retour au clavier us")


def refus(ecran, code, quoi):
    """The message that refuses a character: it names the character by its
    code (U+...); read, then closed with Return."""
    message = ecran.attend_fenetre(lambda n: n.startswith("Avertissement"), quoi)
    texte = ecran.texte_attendu(message, lambda t: code.lower() in t.replace(" ", ""))
    if code.lower() not in pf.sans_accents(texte).replace(" ", "") or "windows-1252" not in pf.sans_accents(texte):
        raise pf.Echec(f"{quoi} ne nomme pas le caractère {code} ; lu : {texte}")
    pf.journal(f"refus : « {' '.join(texte.split())} »")
    ecran.touches(message, "Return")
    ecran.attend_disparition(message, quoi)


def parcours(ecran, gravelune, cavtool):
    # 1. The document open.
    cav, source, _avant, titre = ep.ouvre_olivier(ecran, gravelune, cavtool)

    # 2. A cave named: "ω" refused, then a name the file holds.
    ecran.clique(ecran.trouve(lambda: pf.barre(ecran), "Cavité", "le bouton Cavité +"))
    invite = ecran.attend_fenetre(lambda n: n.startswith("Saisie du nom de la cavit"), "l'invite du nom de la cavité")
    tape_grec(ecran, invite, "Greek_omega")
    ecran.touches(invite, "Return")
    refus(ecran, "U+03C9", "le refus de ω dans le nom de la cavité")
    invite = nr.attend_nouvelle(ecran, lambda n: n.startswith("Saisie du nom de la cavit"),
                                "l'invite du nom de la cavité, de nouveau")
    ecran.touches(invite, "ctrl+a")
    ecran.tape(invite, CAVITE)
    ecran.touches(invite, "Return")
    ecran.attend_disparition(invite, "l'invite du nom de la cavité")
    pf.journal(f"cavité « {CAVITE} » ajoutée")

    # 3. Olivier's cave again, a shot whose target is first typed "δ".
    ecran.clique(ecran.trouve(lambda: pf.barre(ecran), "Gouffre", "la cavité choisie dans le sélecteur"))
    liste = ecran.attend_fenetre(lambda n: n == "Gravelune", "la liste des cavités")
    ecran.clique(ecran.trouve(lambda: ecran.lit(*liste[2:6], psm=6), "Grotte", "la grotte de l'Olivier"))
    ecran.attend_disparition(liste, "la liste des cavités")
    nr.bouton_barre(ecran, "Visée")
    dlg = ecran.attend_fenetre(lambda n: n.startswith(nr.TITRE_VISEE), "la saisie d'une visée")
    ecran.touches(dlg, "shift+Tab", "ctrl+a")
    tape_grec(ecran, dlg, "Greek_delta")
    refus(ecran, "U+03B4", "le refus de δ dans le point visé")
    ecran.touches(dlg, "ctrl+a")
    nr.tape(ecran, dlg, "Z9")
    ecran.touches(dlg, "Tab")
    nr.mesures(ecran, dlg, "10", "-5", "3.5")
    suivante = nr.attend_nouvelle(ecran, lambda n: n.startswith(nr.TITRE_VISEE), "la visée suivante", [dlg])
    ecran.touches(suivante, "Escape")
    ecran.attend_disparition(suivante, "la saisie des visées")

    # 4. Saved: nothing to adapt, no question.
    ecran.touches(ecran.principale(), "alt+f", "e")
    limite = time.monotonic() + pf.ATTENTE
    while "*" in ecran.principale()[1]:
        questions = [f for f in ecran.fenetres() if f[1].startswith("Confirmation")]
        if questions:
            raise pf.Echec(f"l'enregistrement pose une question : {ecran.texte(questions[0])}")
        if time.monotonic() > limite:
            raise pf.Echec(f"le document n'est pas enregistré : « {ecran.principale()[1]} »")
        time.sleep(0.3)

    # 5. The saved file.
    with open(cav, "rb") as f:
        octets = f.read()
    if CAVITE.encode("cp1252") not in octets:
        raise pf.Echec(f"« {CAVITE} » n'est pas dans {cav}")
    apres = ep.stations(cavtool, cav)
    if "Z9" not in apres:
        raise pf.Echec(f"cavtool ne calcule pas la station Z9 : {sorted(apres)[:20]}")
    manquantes = [n for n in source if n not in apres]
    if manquantes or any("?" in n for n in apres):
        raise pf.Echec(f"stations perdues ou renommées : {manquantes}, {[n for n in apres if '?' in n]}")
    pf.journal(f"enregistré : « {CAVITE} », {len(apres)} stations dont Z9, aucune renommée")
    pf.quitte_sans_question(ecran, "après l'enregistrement")


def main():
    if (code := pf.exige("setxkbmap")) is not None:
        return code
    return pf.session("noms-windows1252-fenetre-", {"Olivier.tro": pf.FIXTURE}, parcours)


if __name__ == "__main__":
    sys.exit(main())
