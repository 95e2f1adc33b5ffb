#!/usr/bin/python3
"""A caver without a printer prints the listing and the statistics to the
built-in PDF printer, through the real window.

The program runs on its own X server (Xvfb), driven as in
impression_plan_fenetre.py, with no CUPS server to reach (CUPS_SERVER names
a socket that does not exist): the built-in PDF printer is the only one.

  1. starts on a survey document (Olivier.tro imported by cavtool);
  2. the plan view, "Impression": page mode measures the PDF printer's
     formats (A0 to B5, one after the other); the view closed;
  3. the tool bar's "Imprimer": the print dialog offers the PDF printer,
     Return; the PDF file's name typed, Return;
  4. every page of that file is A4 in landscape (pdfinfo: 841.9 x 595.3
     pts), the paper the user never changed, and the listing's widest
     table, 280.8 mm, fits its 297 mm: its last column's title
     "Commentaires" is on the page (pdftotext, which drops what lies
     beyond the page);
  5. "Stat.": the statistics window, its "Imprimer", Return, the file's
     name, Return: A4 in portrait (595.3 x 841.9 pts).

Usage: impression_sans_cups_fenetre.py GRAVELUNE CAVTOOL
Exits 77 (skipped; with CI=true, fails) when Xvfb, xdotool, xwininfo, ImageMagick's import,
tesseract with its French data, pdfinfo or pdftotext is missing.
"""

import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import edition_mise_en_page_fenetre as em  # noqa: E402
import export_partie_fenetre as ep  # noqa: E402
import impression_plan_fenetre as ip  # noqa: E402
import parcours_fenetre as pf  # noqa: E402
import statistiques_fenetre as st  # noqa: E402

A4 = (595.3, 841.9)


def tailles_des_pages(pdf):
    """(width, height) in points of every page, by pdfinfo."""
    info = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True, timeout=pf.OUTIL).stdout
    pages = int(re.search(r"^Pages:\s+(\d+)$", info, re.M).group(1))
    detail = subprocess.run(["pdfinfo", "-f", "1", "-l", str(pages), pdf], capture_output=True, text=True,
                            timeout=pf.OUTIL).stdout
    return [(float(m.group(1)), float(m.group(2)))
            for m in re.finditer(r"^Page\s+\d+ size:\s+([\d.]+) x ([\d.]+) pts", detail, re.M)]


def verifie_a4(pdf, paysage, quoi):
    tailles = tailles_des_pages(pdf)
    attendu = (A4[1], A4[0]) if paysage else A4
    if not tailles or any(abs(l - attendu[0]) > 1 or abs(h - attendu[1]) > 1 for l, h in tailles):
        raise pf.Echec(f"{quoi} : pages {tailles} au lieu de A4 {'paysage' if paysage else 'portrait'} {attendu}")
    pf.journal(f"{quoi} : {len(tailles)} page(s) A4 {'paysage' if paysage else 'portrait'}")
    return len(tailles)


def imprime_en_pdf(ecran, dialogue, pdf, delai=pf.ATTENTE):
    """The print dialog confirmed as it stands (the PDF printer, every page),
    the file's name typed; waits until the file is written."""
    pf.journal(f"boîte « {dialogue[1]} » : {ecran.texte(dialogue)}")
    ecran.touches(dialogue, "Return")
    ecran.attend_disparition(dialogue, "la boîte Impression")
    ip.nomme_pdf(ecran, pdf, delai)


def parcours(ecran, gravelune, cavtool):
    # No CUPS server: the built-in PDF printer is the only printer.
    ecran.env["CUPS_SERVER"] = os.path.join(ecran.dossier, "pas-de-cups.sock")

    # 1. The document open.
    cav, _source, _avant, titre = ep.ouvre_olivier(ecran, gravelune, cavtool)
    documents = os.path.dirname(cav)

    # 2. The plan view in page mode, which measures the printer's formats,
    # then closed.
    ecran.clique(ecran.trouve(lambda: pf.barre(ecran), "Plan", "le bouton Plan"))
    vue = ip.vue_plan(ecran)
    ecran.clique(ip.contenant(ecran, lambda: ip.haut_de_la_vue(ecran, vue), "mpression", "le bouton Impression"))
    ip.contenant(ecran, lambda: ip.haut_de_la_vue(ecran, vue), "mprimer", "le bouton Imprimer")
    em.ferme(ecran, vue)
    ecran.attend_disparition(vue, "la vue en plan")
    pf.journal("formats de l'imprimante PDF mesurés par la mise en page")

    # 3. The listing printed to a file.
    liste = os.path.join(documents, "Liste Olivier.pdf")
    ecran.clique(ecran.trouve(lambda: pf.barre(ecran), "Imprimer", "le bouton Imprimer"))
    dialogue = ecran.attend_fenetre(lambda n: n.startswith("Impression"), "la boîte Impression")
    imprime_en_pdf(ecran, dialogue, liste)

    # 4. A4 in landscape, the widest table whole.
    verifie_a4(liste, True, "liste des visées")
    texte = subprocess.run(["pdftotext", "-layout", liste, "-"], capture_output=True, text=True,
                           timeout=pf.OUTIL).stdout
    if "Commentaires" not in texte:
        raise pf.Echec(f"la dernière colonne « Commentaires » manque à la liste : {texte[:600]}")
    pf.journal("la colonne « Commentaires » est sur la page")

    # 5. The statistics printed to a file.
    stats = os.path.join(documents, "Stats Olivier.pdf")
    st.clique_stat(ecran)
    fenetre = ecran.attend_fenetre(lambda n: n.startswith("Statistiques de la cavit"), "la fenêtre des statistiques")
    ecran.clique(ecran.trouve(lambda: ecran.lit(*fenetre[2:6]), "Imprimer", "le bouton Imprimer des statistiques"))
    dialogue = ecran.attend_fenetre(lambda n: n.startswith("Impression"), "la boîte Impression des statistiques")
    imprime_en_pdf(ecran, dialogue, stats)
    verifie_a4(stats, False, "statistiques")
    ecran.touches(fenetre, "Escape")
    ecran.attend_disparition(fenetre, "la fenêtre des statistiques")


def main():
    if (code := pf.exige("pdfinfo", "pdftotext")) is not None:
        return code
    return pf.session("impression-sans-cups-fenetre-", {"Olivier.tro": pf.FIXTURE}, parcours)


if __name__ == "__main__":
    sys.exit(main())
