#!/usr/bin/python3
"""Runs a cavtool on every document and importable survey of the fixtures and
writes the hash of everything it produced: the computed stations, the saved
document and its companion file, each export (CSV, VTopo, GPX, KML, DXF, SVG
of the plan and of the elevation), the imported documents with the exports
of each, the messages and the exit status of every run.  Two cavtools (the
tree before and after a change that must not alter any file) give the same
list, line for line:

    empreintes_sorties.py CAVTOOL DOSSIER [DOCUMENT.cav ...] > liste.txt

DOSSIER holds the files while they are made and hashed, and goes at the end;
the documents named after it (large generated networks, say) join those of
the fixtures."""
import hashlib
import os
import shutil
import subprocess
import sys

RACINE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FIXTURES_AUTRES = os.path.join(RACINE, "tests", "fixtures")
# The surveys of other programs that cavtool imports.
IMPORTABLES = (".tro", ".tab", ".xtb", ".txt", ".top", ".th")


def empreinte(chemin):
    h = hashlib.sha256()
    with open(chemin, "rb") as f:
        for bloc in iter(lambda: f.read(1 << 20), b""):
            h.update(bloc)
    return h.hexdigest()


class Releve:
    def __init__(self, cavtool, dossier):
        self.cavtool = cavtool
        self.dossier = dossier
        self.lignes = []

    def lance(self, nom, arguments, sorties=()):
        """Runs cavtool; notes its status, its output and every file it wrote."""
        r = subprocess.run([self.cavtool] + arguments, capture_output=True, cwd=self.dossier)
        sortie = hashlib.sha256(r.stdout).hexdigest()
        erreurs = hashlib.sha256(r.stderr).hexdigest()
        self.lignes.append(f"{nom} statut={r.returncode} sortie={sortie} messages={erreurs}")
        for chemin in sorties:
            chemin = os.path.join(self.dossier, chemin)
            if os.path.exists(chemin):
                self.lignes.append(f"{nom} {os.path.basename(chemin)} {empreinte(chemin)} {os.path.getsize(chemin)}")
                # Hashed, the file goes (the exports of a large network take
                # hundreds of megabytes); an imported document stays for its
                # exports.
                if not chemin.endswith(".cav") or chemin.endswith(".aller.cav"):
                    os.remove(chemin)
            else:
                self.lignes.append(f"{nom} {os.path.basename(chemin)} absent")
        return r.returncode

    def document(self, nom, cav):
        # Paths relative to the folder, where cavtool runs: the files do not
        # name the folder.
        base = nom
        self.lance(nom + " compute", ["compute", cav])
        self.lance(nom + " roundtrip", ["roundtrip", cav, base + ".aller.cav"],
                   [base + ".aller.cav", base + ".aller.CFG"])
        for genre in ("csv", "tro", "gpx", "kml", "dxf", "svg"):
            sortie = f"{base}.{genre}"
            self.lance(f"{nom} export {genre}", ["export", genre, cav, sortie], [sortie])
        sortie = base + ".alti.svg"
        self.lance(nom + " export svg --alti", ["export", "svg", cav, sortie, "--alti"], [sortie])


def nom_de(chemin):
    """A name that does not depend on where the tree lies."""
    for racine, prefixe in ((FIXTURES_AUTRES, "fixtures/"), (RACINE, "")):
        if chemin.startswith(racine + os.sep):
            return (prefixe + os.path.relpath(chemin, racine)).replace("/", "_").replace(" ", "_")
    return os.path.basename(chemin).replace(" ", "_")


def fixtures():
    documents, importables = [], []
    for racine in (os.path.join(RACINE, "tests"), FIXTURES_AUTRES):
        for dossier, _, fichiers in os.walk(racine):
            for f in sorted(fichiers):
                chemin = os.path.join(dossier, f)
                if f.lower().endswith(".cav"):
                    documents.append(chemin)
                elif racine == FIXTURES_AUTRES and f.lower().endswith(IMPORTABLES):
                    importables.append(chemin)
    return sorted(documents), sorted(importables)


def main():
    if len(sys.argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    cavtool = os.path.abspath(sys.argv[1])
    dossier = os.path.abspath(sys.argv[2])
    shutil.rmtree(dossier, ignore_errors=True)
    os.makedirs(dossier)
    releve = Releve(cavtool, dossier)
    documents, importables = fixtures()
    documents += [os.path.abspath(d) for d in sys.argv[3:]]
    for cav in documents:
        nom = nom_de(cav)
        # A copy of its own: a document opened is marked in its folder.
        shutil.copyfile(cav, os.path.join(dossier, nom))
        releve.document(nom, nom)
    for source in importables:
        nom = nom_de(source)
        cav = nom + ".cav"
        if releve.lance(nom + " import", ["import", source, cav], [cav]) == 0:
            releve.document(nom, cav)
    shutil.rmtree(dossier, ignore_errors=True)
    for l in releve.lignes:
        print(l)
    return 0


if __name__ == "__main__":
    sys.exit(main())
