#!/usr/bin/python3
"""The repository check on small trees of its own: each path that leaves the
tree is found, wherever the tree stands, and the paths that stay inside it or
name the system's programs are not."""

import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
import hors_depot  # noqa: E402


# One step up, joined into the cases' paths at run time: this file itself
# names no path that leaves the tree.
HAUT = ".." + "/"


def ecrit(racine, rel, texte):
    chemin = os.path.join(racine, rel)
    os.makedirs(os.path.dirname(chemin), exist_ok=True)
    with open(chemin, "w", encoding="utf-8") as f:
        f.write(texte + "\n")


def main():
    fautes = []
    with tempfile.TemporaryDirectory() as tmp:
        racine = os.path.join(tmp, "depot")
        voisin = os.path.join(tmp, "voisin", "donnees.txt")
        # (file, line, leaves the tree)
        cas = [
            ("tests/a/lit_test.cpp", f'const char* f = "{voisin}";', True),
            ("tests/a/racine_test.cpp", f'const char* f = "{racine}/tests/fixtures/x.th";', False),
            ("tests/a/systeme_test.cpp", 'run("/usr/bin/python3");', False),
            ("tests/CMakeLists.txt", 'set(F ${CMAKE_SOURCE_DIR}/' + HAUT + 'voisin/x)', True),
            ("tests/CMakeLists2.txt", 'set(F ${CMAKE_CURRENT_SOURCE_DIR}/../fixtures/x)', False),
            ("tests/a/source_test.cpp", 'std::string f = GRAVELUNE_SOURCE_DIR "/' + HAUT + 'voisin/x";', True),
            ("tests/a/source2_test.cpp", 'std::string f = GRAVELUNE_SOURCE_DIR "/tests/fixtures/x";', False),
            ("tests/a/relatif_test.cpp", 'open("' + HAUT * 3 + 'voisin/x");', True),
            ("tests/a/relatif2_test.cpp", 'open("../../fixtures/x");', False),
            ("scripts/lit.py", 'os.path.join(os.path.dirname(__file__), "..", "..", "voisin")', True),
            ("scripts/lit2.py", 'os.path.join(os.path.dirname(__file__), "..", "tests")', False),
            ("bench/lit.cpp", 'auto f = dossier / ".." / ".." / "voisin";', True),
            ("bench/lit2.cpp", 'auto f = dossier / ".." / "tests";', False),
        ]
        for rel, texte, _ in cas:
            ecrit(racine, rel, texte)
        # Markdown texts and build folders are not read.
        ecrit(racine, "README.md", f"Les données sont dans {voisin}.")
        ecrit(racine, "build/x.cmake", f'set(F "{voisin}")')
        trouves = {f.split(":")[0] for f in hors_depot.verifie(racine)}
        for rel, texte, sort in cas:
            if (rel in trouves) != sort:
                fautes.append(f"{rel}: {texte!r} {'non trouvé' if sort else 'trouvé à tort'}")
        for rel in trouves - {rel for rel, _, _ in cas}:
            fautes.append(f"{rel}: trouvé à tort")
    # A tree in the temporary folder itself: the tests' temporary files
    # beside it are theirs, a climb out of it is still found.
    racine = os.path.realpath(tempfile.mkdtemp(dir=tempfile.gettempdir()))
    try:
        ecrit(racine, "tests/a/temp_test.cpp", 'open("' + os.path.join(tempfile.gettempdir(), "x.pdf") + '");')
        ecrit(racine, "tests/a/monte_test.cpp", 'open("' + HAUT * 3 + 'voisin/x");')
        trouves = {f.split(":")[0] for f in hors_depot.verifie(racine)}
        if trouves != {"tests/a/monte_test.cpp"}:
            fautes.append(f"arbre dans le dossier temporaire : {sorted(trouves)}")
    finally:
        shutil.rmtree(racine)
    for f in fautes:
        print(f)
    return 1 if fautes else 0


if __name__ == "__main__":
    sys.exit(main())
