#!/usr/bin/python3
"""Checks that nothing in the tree reads a file beside the repository.

    scripts/hors_depot.py [ROOT]

A clone alone builds and passes its tests: every file a test, benchmark,
fuzz seed or script reads is in the tree (the files other programs wrote are
in tests/fixtures/<format>/).  Every file of ROOT but the Markdown texts, the
build folders and this script is searched for a path that leaves the tree,
judged from where the tree stands, not from a list of folders:

- an absolute path inside the folder that holds ROOT but not inside ROOT
  (a file beside the tree, whatever its name); a tree that stands in the
  system's temporary folder itself (a clone made for a check) has the
  tests' own temporary files beside it, and there only the relative paths
  below are checked;
- a relative path whose ".." steps climb above ROOT, counted from the folder
  the path is taken from: ROOT for a path after the source-root variables of
  CMake and the build (CMAKE_SOURCE_DIR, PROJECT_SOURCE_DIR,
  GRAVELUNE_SOURCE_DIR), else the folder of the file that holds it; the
  steps are counted written as one path ("../../x") or joined one by one
  (os.path.join(..., "..", "..", "x"), dir / ".." / "x").

Each hit is printed as "file:line: text"; the exit code is 1 when there is
one.
"""

import os
import re
import sys
import tempfile

IGNORES = {".git", "__pycache__"}

# A path written in one piece: "/a/b" (absolute) or "../../a" with what
# stands before it.
ABSOLU = re.compile(r'(?<![\w.}$)\]\-])/(?:[\w.\-]+/)*[\w.\-]+')
RELATIF = re.compile(r'(\$\{?(\w+)\}?/|(\w+)\)?\s*\+?\s*"/|)((?:\.\./)+)')
# The ".." steps joined one by one: ".." then separators and ".." again.
JOINT = re.compile(r'["\']\.\.["\'](?:\s*[,/+]\s*["\']\.\.["\'])*')
# The variables that stand for the tree's root.
RACINES = {"CMAKE_SOURCE_DIR", "PROJECT_SOURCE_DIR", "GRAVELUNE_SOURCE_DIR"}


def fichiers(racine):
    for dossier, sous, noms in os.walk(racine):
        sous[:] = sorted(d for d in sous if d not in IGNORES and not d.startswith("build"))
        for nom in sorted(noms):
            if nom not in IGNORES and not nom.endswith(".md"):
                yield os.path.join(dossier, nom)


def profondeur(dossier, racine):
    """How many folders DOSSIER stands below RACINE."""
    rel = os.path.relpath(dossier, racine)
    return 0 if rel == "." else len(rel.split(os.sep))


def sort_du_depot(ligne, racine, dossier):
    """Whether LIGNE, a line of a file of DOSSIER, names a path outside RACINE."""
    parent = os.path.dirname(racine)
    if parent not in (os.sep, os.path.realpath(tempfile.gettempdir())):
        for m in ABSOLU.finditer(ligne):
            chemin = os.path.normpath(m.group(0))
            dedans = chemin == racine or chemin.startswith(racine + os.sep)
            if (chemin == parent or chemin.startswith(parent + os.sep)) and not dedans:
                return True
    ici = profondeur(dossier, racine)
    for m in RELATIF.finditer(ligne):
        variable = m.group(2) or m.group(3)
        base = 0 if variable in RACINES else ici
        if m.group(4).count("..") > base:
            return True
    for m in JOINT.finditer(ligne):
        if m.group(0).count("..") > ici:
            return True
    return False


def verifie(racine, moi=None):
    """The "file:line: text" of every path that leaves RACINE."""
    fautes = []
    for chemin in fichiers(racine):
        if moi and os.path.abspath(chemin) == moi:
            continue
        try:
            with open(chemin, "rb") as f:
                octets = f.read()
        except OSError as e:
            fautes.append(f"{chemin}: illisible ({e})")
            continue
        if b"\0" in octets:
            continue
        dossier = os.path.dirname(os.path.abspath(chemin))
        for n, ligne in enumerate(octets.decode("utf-8", "replace").splitlines(), 1):
            if sort_du_depot(ligne, racine, dossier):
                fautes.append(f"{os.path.relpath(chemin, racine)}:{n}: {ligne.strip()}")
    return fautes


def main():
    racine = os.path.realpath(sys.argv[1] if len(sys.argv) > 1 else
                              os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    fautes = verifie(racine, os.path.abspath(__file__))
    for f in fautes:
        print(f)
    return 1 if fautes else 0


if __name__ == "__main__":
    sys.exit(main())
