#!/usr/bin/python3
"""Counts what a Therion scrap file (.th2) holds, line by line, apart from
the program's reader: the lines by type (at least two coordinate pairs,
"label" lines carrying a text counted as texts, invisible lines apart), the lines filled by an area
bounded by them alone, the areas bounded by several lines, the symbols by type, the
station names and the texts.  Prints one JSON object.

Usage: compte_th2.py FILE
"""

import json
import re
import sys

NOMBRE = re.compile(r"^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$")


def paires(ligne):
    mots = ligne.split()
    n = 0
    while n < len(mots) and NOMBRE.match(mots[n]):
        n += 1
    return n // 2


def citation(texte):
    m = re.search(r'"([^"]*)"', texte)
    if not m:
        return ""
    v = m.group(1)
    for balise in ("<center>", "<centre>", "<right>", "<br>"):
        v = v.replace(balise, " ")
    return v.strip()


def compte(octets):
    lignes = {}
    ids = {}
    areas = []
    symboles = {}
    stations = []
    textes = 0
    dans_scrap = False
    courante = None  # [type, points, id, texte]
    area = None
    for brute in octets.split(b"\n"):
        ligne = brute.decode("latin-1").rstrip("\r").strip()
        if not ligne:
            continue
        if ligne.startswith("scrap"):
            dans_scrap = True
        if ligne.startswith("endscrap"):
            dans_scrap, courante, area = False, None, None
            continue
        if ligne == "endline":
            if courante and courante[1] >= 2:
                if courante[3] is not None:
                    textes += 1 if courante[3] else 0
                else:
                    lignes[courante[0]] = lignes.get(courante[0], 0) + 1
                    if courante[2]:
                        ids.setdefault(courante[2], courante[0])
            courante = None
            continue
        if ligne == "endarea":
            area = None
            continue
        if courante is not None:
            courante[1] += paires(ligne)
            continue
        if area is not None:
            area.extend(ligne.split())
            continue
        if not dans_scrap:
            continue
        mots = ligne.split()
        if mots[0] == "line" and len(mots) > 1:
            # An invisible line is drawn with no style.
            type_ = "(invisible)" if "invisible" in ligne else mots[1].split(":")[0]
            m = re.search(r"-id\s+(\S+)", ligne)
            texte = citation(ligne) if mots[1] == "label" and "-text" in ligne else None
            courante = [type_, 0, m.group(1) if m else "", texte]
        elif mots[0] == "area":
            area = []
            areas.append(area)
        elif mots[0] == "point" and len(mots) > 3 and NOMBRE.match(mots[1]) and NOMBRE.match(mots[2]):
            type_ = mots[3]
            if type_ == "label":
                textes += 1 if citation(ligne) else 0
            elif type_ == "station":
                m = re.search(r"-name\s+(\S+)", ligne)
                if m:
                    stations.append(re.split("@", m.group(1))[0].replace('"', ""))
            else:
                t = type_.split(":")[0]
                symboles[t] = symboles.get(t, 0) + 1
    # An area bounded by one line fills that line.
    remplies = {}
    plusieurs = 0
    for a in areas:
        bords = [ids[i] for i in a if i in ids]
        if len(bords) == 1:
            remplies[bords[0]] = remplies.get(bords[0], 0) + 1
            lignes[bords[0]] -= 1
        elif len(bords) > 1:
            plusieurs += 1
    lignes = {t: n for t, n in lignes.items() if n}
    return {"lignes": lignes, "lignes_remplies": remplies, "areas_remplis": plusieurs,
            "symboles": symboles, "stations": stations, "textes": textes}


def main():
    with open(sys.argv[1], "rb") as f:
        print(json.dumps(compte(f.read()), sort_keys=True))


if __name__ == "__main__":
    main()
