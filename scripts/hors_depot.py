#!/usr/bin/python3
"""Checks that nothing in the tree reads a file beside the repository.

    scripts/hors_depot.py [ROOT]

A clone alone builds and passes its tests: every file a test, benchmark,
fuzz seed or script reads is in the tree (the files other programs wrote are
in tests/fixtures/<format>/).  Every file of ROOT but the Markdown texts, the
build folders and this script is searched for a path that leaves the tree
for the folder beside it: the parent folder's "shared", written as one path
or joined from ".." and "shared",
an absolute /work/ path, or the old define of that folder.  Each hit is
printed as "file:line: text"; the exit code is 1 when there is one.
"""

import os
import re
import sys

MOTIFS = re.compile(r'\.\./shared\b|["\']\.\.["\']\s*,\s*(["\']\.\.["\']\s*,\s*)*["\']shared["\']'
                    r'|/work/|SHARED_DIR')
IGNORES = {".git", "__pycache__"}


def fichiers(racine):
    for dossier, sous, noms in os.walk(racine):
        sous[:] = sorted(d for d in sous if d not in IGNORES and not d.startswith("build"))
        for nom in sorted(noms):
            if nom not in IGNORES and not nom.endswith(".md"):
                yield os.path.join(dossier, nom)


def main():
    racine = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                             os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    moi = os.path.abspath(__file__)
    fautes = []
    for chemin in fichiers(racine):
        if os.path.abspath(chemin) == moi:
            continue
        try:
            with open(chemin, "rb") as f:
                octets = f.read()
        except OSError as e:
            fautes.append(f"{chemin}: illisible ({e})")
            continue
        if b"\0" in octets:
            continue
        for n, ligne in enumerate(octets.decode("utf-8", "replace").splitlines(), 1):
            if MOTIFS.search(ligne):
                fautes.append(f"{os.path.relpath(chemin, racine)}:{n}: {ligne.strip()}")
    for f in fautes:
        print(f)
    return 1 if fautes else 0


if __name__ == "__main__":
    sys.exit(main())
