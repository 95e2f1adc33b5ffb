#!/usr/bin/python3
"""Only the SVG drawing engine links librsvg.

    librsvg_seul_moteur.py MOTEUR PROGRAMME... [--dossier DOSSIER]...

MOTEUR (gravelune-svg) must list librsvg among the libraries `ldd` finds
for it; each PROGRAMME (the window program, cavtool) must not, and neither
may any other program found under each DOSSIER (the test binaries and the
benchmarks of the build): whatever a picture makes librsvg do happens in
the engine's process, never in theirs.  Exit 1 naming each program at
fault.
"""

import os
import subprocess
import sys


def bibliotheques(programme):
    """The shared libraries ldd finds for the program, by file name."""
    sortie = subprocess.run(["ldd", programme], capture_output=True, text=True, timeout=120).stdout
    return {ligne.split()[0] for ligne in sortie.splitlines() if ligne.strip()}


def lie_librsvg(programme):
    return any(b.startswith("librsvg") for b in bibliotheques(programme))


def executables(dossier):
    """The ELF executables under the folder (not its libraries)."""
    for racine, _dossiers, fichiers in os.walk(dossier):
        for nom in sorted(fichiers):
            chemin = os.path.join(racine, nom)
            if nom.endswith((".so", ".a", ".o")) or not os.access(chemin, os.X_OK) or os.path.islink(chemin):
                continue
            try:
                with open(chemin, "rb") as f:
                    if f.read(4) == b"\x7fELF":
                        yield chemin
            except OSError:
                continue


def main(arguments):
    if len(arguments) < 2:
        print(__doc__)
        return 2
    moteur, reste = arguments[0], arguments[1:]
    programmes, dossiers = [], []
    while reste:
        if reste[0] == "--dossier" and len(reste) >= 2:
            dossiers.append(reste[1])
            reste = reste[2:]
        else:
            programmes.append(reste[0])
            reste = reste[1:]
    fautes = []
    if not lie_librsvg(moteur):
        fautes.append(f"{moteur} ne lie pas librsvg : la vérification ne vérifierait rien")
    vus = {os.path.realpath(moteur)}
    for dossier in dossiers:
        programmes.extend(executables(dossier))
    compte = 0
    for programme in programmes:
        if os.path.realpath(programme) in vus:
            continue
        vus.add(os.path.realpath(programme))
        compte += 1
        if lie_librsvg(programme):
            fautes.append(f"{programme} lie librsvg")
    for faute in fautes:
        print(faute)
    print(f"{compte} programmes sans librsvg vérifiés")
    return 1 if fautes else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
