#!/usr/bin/python3
"""A caver turns a reversed shot into a splay and deletes the shot of a
partial long section, through the real window.

The document is built by this script from the documented record tables
(tests/survey/fixtures/document/genere_fixtures_document.py,
tests/views/fixtures/fabrique_mises_en_page.py), not by the program's
writer: the surface point E1 and the cave "Grotte" E1 1 2 3 4, a side
station 6 from 2, and the shot typed 7 -> 6 with "Visée inversée" (measured
from the new station 7 towards 6: azimuth 250, slope +15, 7.00 m); the
long sections "Coupe développée globale", "Amont" (partial, the shot 3 -> 4
alone) and "Aval" (partial, 1 -> 2 and 2 -> 3); one plan layout "Plan" with
a block on each section, each block's legend the name of its section.

The program runs on its own X server (Xvfb), driven as in
nouveau_reseau_fenetre.py (the shot table read by OCR, rows clicked and
right-clicked, keys pressed):

  1. cavtool computes the document: station 7's place;
  2. the program started on the document; a right click on the row of the
     7.00 m shot: "Transformer en visée d'habillage";
  3. a click on the row 3 -> 4, the Delete key: the question "Voulez-vous
     supprimer la visée 3 -> 4" answered Oui; the message that the section
     "Amont" is gone and its block taken from the layout "Plan" is read and
     closed; Fichier > Enregistrer; Quitter asks nothing;
  4. cavtool visees: the shot 7 -> 6 and the shot 3 -> 4 are gone, the
     splay hangs on 6 and its end, from its readings and back-sight flags
     (no declination, degrees), lies within 1 mm of station 7's old place;
  5. cavtool mise-en-page: two blocks left, each showing its own section
     (the one its legend names), none on "Amont".

Usage: edition_visees_fenetre.py GRAVELUNE CAVTOOL
Exits 77 (skipped; with CI=true, fails) when Xvfb, xdotool, xwininfo, ImageMagick or tesseract
with its French data is missing.
"""

import math
import os
import struct
import subprocess
import sys
import time

ICI = os.path.dirname(os.path.abspath(__file__))
RACINE = os.path.normpath(os.path.join(ICI, "..", ".."))
sys.path.insert(0, ICI)
sys.path.insert(0, os.path.join(RACINE, "tests", "survey", "fixtures", "document"))
sys.path.insert(0, os.path.join(RACINE, "tests", "views", "fixtures"))
import fabrique_mises_en_page as mep  # noqa: E402
import genere_fixtures_document as doc  # noqa: E402
import nouveau_reseau_fenetre as nr  # noqa: E402
import parcours_fenetre as pf  # noqa: E402

L = 511
RESEAU = "Essai Operations"
CAVITE = "Grotte"
GLOBALE = "Coupe développée globale"
# The shots: (station, target, azimuth, slope, length, reversed).  Network
# numbers: E1 0, then the cave's stations in gallery order.  No length,
# azimuth or computed value of one row is a number of another row's (the
# rows are found by their digits).
NUMEROS = {"E1": 0, "1": 1, "2": 2, "3": 3, "4": 4, "6": 5, "7": 6}
VISEES = [
    ("E1", "1", 0.0, -20.0, 10.0, False),
    ("1", "2", 90.0, 0.0, 8.0, False),
    ("2", "3", 45.0, -10.0, 11.5, False),
    ("3", "4", 130.0, 5.0, 6.0, False),
    ("2", "6", 200.0, 0.0, 5.0, False),
    ("7", "6", 250.0, 15.0, 7.0, True),
]
INVERSEE = "700"       # the digits of 7.00 m
SUPPRIMEE = "600"      # those of 6.00 m, the shot 3 -> 4
# Each section: its name, partial, its shots (positions in VISEES).
COUPES = [(GLOBALE, False, []), ("Amont", True, [3]), ("Aval", True, [1, 2])]


def valeurs(az, pente, longueur, inversee):
    """Measured values on the default trip (-1), slope and length entered,
    the back-sight flags clear, InvVisee as given."""
    return (doc.i32(-1) + doc.f64(az, pente, longueur, 0.0, 0.0) + doc.u8(0, 0) + doc.i32(0, 0)
            + doc.u8(0, 0, 1 if inversee else 0))


def coupe_long(nom, partielle, visees):
    b = doc.dessin_vide(L, 2, -1) + doc.u8(1 if partielle else 0) + doc.i32(len(visees))
    for v in visees:
        b += doc.i32(1, v) + struct.pack("<b", 1)
    return b + doc.texte(nom) + doc.i32(0)


def bloc(x, coupe, legende):
    """An elevation block of cave 1: item, legend lines, cave, section, no
    reference entrance, altitude kind 0."""
    return mep.item(x, 100000, 50000, 80000) + mep.chaines([legende]) + mep.i32(1) + mep.i32(coupe) + mep.i32(-1) + mep.u8(0)


def mise_en_page():
    """The plan layout "Plan" at level 511, empty but for its three blocks."""
    absent = mep.item(0, 0, -1, -1)
    b = mep.texte("Plan") + mep.texte("") + mep.texte("A4") + mep.i32(190) + mep.i32(277) + mep.i32(500)
    b += absent + mep.i32(-1) + absent
    b += mep.u32(0) + b"\x00" * 4
    b += mep.i32(0)                                   # title blocks
    b += mep.i32(0) + mep.i32(0) + mep.u8(0)          # vertical scales
    b += mep.texte("") * 6                            # header, footer
    b += mep.i32(0) + mep.i32(0)                      # pages, caves
    b += mep.i32(9) + mep.i32(-1) + mep.u8(0)         # paper, entrance, altitude kind
    blocs = [bloc(100000 * (i + 1), i, nom) for i, (nom, _, _) in enumerate(COUPES)]
    b += mep.i32(len(blocs)) + b"".join(blocs) + mep.u8(0) + mep.i32(-1)
    b += mep.i32(0) * 4                               # masked patterns
    b += mep.texte("")                                # background map
    b += mep.i32(0)                                   # rasters
    b += absent                                       # legend
    b += mep.i32(0)                                   # masks
    return b


def reseau(chemin, nom, stations, visees, coupes=(), mises_en_page=()):
    """A level-511 document written to chemin: the surface point E1 (network
    number 0, the surface's global long section) and one cave CAVITE, active,
    whose gallery "Principale" holds the stations (doc.station records), with
    its shots (doc.visee records) and long sections (coupe_long records); the
    plan layouts (their records)."""
    n = L
    surface = doc.cavite(n, "Surface", [], [doc.galerie(n, "Points de surface", [
        doc.station(n, 1, 0, 0, -1, (1000.0, 2000.0, 500.0), 0.0, "E1")], 0)], -1, 0)
    grotte = doc.cavite(n, CAVITE, [], [doc.galerie(n, "Principale", stations, 1)], 0, 2)
    b = doc.texte(f"Version 1.0/Version{n}") + doc.texte(nom) + doc.texte("") * 4 + doc.i32(-1)
    b += doc.i32(0) + doc.i32(0)                      # operators, instruments
    b += doc.bibliotheque_vide(n) + doc.bibliotheque_vide(n)
    b += doc.i32(0, -1)                               # maps
    b += doc.i32(2) + surface + grotte
    b += doc.liste_visees([]) + doc.liste_visees(visees)
    b += doc.autres_objets(n, [], [coupe_long(GLOBALE, False, [])], -1)
    b += doc.autres_objets(n, [], list(coupes), -1)
    b += doc.i32(0)                                   # adjustments
    b += doc.i32(len(mises_en_page)) + b"".join(mises_en_page)
    b += doc.i32(1)                                   # the active cave
    with open(chemin, "wb") as f:
        f.write(b)


def document(chemin):
    stations = [doc.station(L, 0, 1 if nom == "6" else 0, NUMEROS[nom], -1, (0, 0, 0), 0.0, nom)
                for nom in ("1", "2", "3", "4", "6", "7")]
    visees = [doc.visee(L, NUMEROS[de], NUMEROS[a], valeurs(az, p, l, inv)) for de, a, az, p, l, inv in VISEES]
    reseau(chemin, RESEAU, stations, visees, [coupe_long(*c) for c in COUPES], [mise_en_page()])


# --- cavtool -------------------------------------------------------------------------------

def cavtool(cavtool_, verbe, chemin):
    r = subprocess.run([cavtool_, verbe, chemin], capture_output=True, text=True, timeout=pf.OUTIL)
    if r.returncode != 0:
        raise pf.Echec(f"cavtool {verbe} {chemin} : code {r.returncode}, {r.stderr[:300]}")
    return r.stdout


def stations(cavtool_, chemin):
    lus = {}
    for ligne in cavtool(cavtool_, "compute", chemin).splitlines():
        c = ligne.split(";")
        if len(c) == 5 and c[0] == CAVITE:
            lus[c[1]] = tuple(float(v) for v in c[2:])
    return lus


def blocs(cavtool_, chemin):
    """The blocks of the first plan layout: (cave, section, legend)."""
    return [tuple(ligne.split(";")[1:]) for ligne in cavtool(cavtool_, "mise-en-page", chemin).splitlines()
            if ligne.startswith("bloc ")]


def fin_habillage(h, origine):
    """The end of a splay line of cavtool visees from its station: the
    readings in degrees on the default trip (no declination), each flag
    turning its reading round."""
    az, pente, longueur = (float(v) for v in h[5:8])
    inv_az, inv_p = h[10] == "1", h[11] == "1"
    a = math.radians(az + (180 if inv_az else 0))
    p = math.radians(-pente if inv_p else pente)
    return (origine[0] + longueur * math.cos(p) * math.sin(a), origine[1] + longueur * math.cos(p) * math.cos(a),
            origine[2] + longueur * math.sin(p))


# --- The steps -----------------------------------------------------------------------------

def en_habillage(ecran):
    lignes = nr.table_attendue(ecran, lambda ls: any(l.contient(INVERSEE) for l in ls) and any(
        l.contient(SUPPRIMEE) for l in ls), "la table ne montre pas les visées du document")
    nr.menu_de_ligne(ecran, nr.ligne_de(lignes, "7.00"), "Transformer en visée d'habillage")
    lignes = nr.table_attendue(ecran, lambda ls: any(l.habillage() and l.contient(INVERSEE) for l in ls) and not any(
        not l.habillage() and l.contient(INVERSEE) for l in ls), "la visée 7 -> 6 ne devient pas un habillage")
    pf.journal(f"« Transformer en visée d'habillage » ; table : {lignes}")


def supprime(ecran):
    lignes = nr.table_attendue(ecran, lambda ls: sum(l.contient(SUPPRIMEE) and not l.habillage() for l in ls) == 1,
                               "la table ne montre pas la visée 3 -> 4")
    ligne = nr.ligne_de(lignes, "6.00")
    nr.clique_mot(ecran, ligne.mots[0])
    time.sleep(0.5)
    ecran.touches(ecran.principale(), "Delete")
    question = ecran.attend_fenetre(lambda n: n.startswith("Confirmation"), "la question de suppression")
    texte = ecran.texte_attendu(question, lambda t: "supprimer la visee" in t)
    if "supprimer la visee 3" not in pf.sans_accents(texte):
        raise pf.Echec(f"la question ne nomme pas la visée 3 -> 4 ; lu : {texte}")
    pf.journal(f"question : « {texte} »")
    ecran.touches(question, "Return")
    ecran.attend_disparition(question, "la question de suppression")
    nr.ferme_message(ecran, "le message des blocs retirés", ("Amont", "Plan", "supprimee"))
    nr.table_attendue(ecran, lambda ls: ls and not any(l.contient(SUPPRIMEE) and not l.habillage() for l in ls),
                      "la visée 3 -> 4 reste dans la table")


def parcours(ecran, gravelune, cavtool_):
    documents = os.path.join(ecran.dossier, "maison", "Documents")
    cav = os.path.join(documents, "Grotte.cav")
    document(cav)

    # 1. The document as built.
    avant = stations(cavtool_, cav)
    if not {"6", "7"} <= set(avant):
        raise pf.Echec(f"cavtool ne calcule pas les stations du document : {sorted(avant)}")
    sept = avant["7"]
    six = avant["6"]
    if abs(math.dist(sept, six) - 7) > 0.0005:  # cavtool writes 4 decimals
        raise pf.Echec(f"7 à {math.dist(sept, six):.4f} m de 6 au lieu de 7 m")
    attendus = [(CAVITE, nom, nom) for nom, _, _ in COUPES]
    if blocs(cavtool_, cav) != attendus:
        raise pf.Echec(f"les blocs du document construit : {blocs(cavtool_, cav)}")
    pf.journal(f"document construit : 7 en {sept}, blocs {attendus}")

    # 2. The reversed shot turned into a splay.
    ecran.lance(gravelune, cav)
    en_habillage(ecran)

    # 3. The shot 3 -> 4 deleted with the Delete key; saved.
    supprime(ecran)
    nr.enregistre(ecran, RESEAU)
    pf.quitte_sans_question(ecran, "après l'enregistrement")

    # 4. The splay where station 7 was.
    lignes = [l.split(";") for l in cavtool(cavtool_, "visees", cav).splitlines()]
    principales = [(l[2], l[3]) for l in lignes if len(l) > 3 and l[1] == "visee"]
    if ("7", "6") in principales or ("3", "4") in principales:
        raise pf.Echec(f"visées enregistrées : {principales}")
    habillages = [l for l in lignes if len(l) == 12 and l[1] == "habillage"]
    if len(habillages) != 1 or habillages[0][2] != "6":
        raise pf.Echec(f"habillages enregistrés : {habillages}")
    apres = stations(cavtool_, cav)
    fin = fin_habillage(habillages[0], apres["6"])
    ecart = math.dist(fin, sept)
    pf.journal(f"habillage {';'.join(habillages[0][4:])} : fin {tuple(round(v, 4) for v in fin)}, "
               f"à {ecart * 1000:.3f} mm de l'ancienne station 7")
    if ecart > 0.001:
        raise pf.Echec(f"la fin de l'habillage est à {ecart:.4f} m de l'ancienne station 7 ({fin} au lieu de {sept})")

    # 5. Each block on its own section.
    restants = blocs(cavtool_, cav)
    pf.journal(f"blocs : {restants}")
    if restants != [(CAVITE, GLOBALE, GLOBALE), (CAVITE, "Aval", "Aval")]:
        raise pf.Echec(f"les blocs ne montrent plus leur coupe : {restants}")


def main():
    return pf.session("edition-visees-fenetre-", {}, parcours)


if __name__ == "__main__":
    sys.exit(main())
