#!/usr/bin/python3
"""A caver prints a plan layout holding an image, a legend and a magnetic
north arrow, through the real window.

The document is built by this script from the documented record tables
(tests/survey/fixtures/document, tests/drawing/fixtures/fabrique_mtf.py,
tests/views/fixtures/fabrique_mises_en_page.py), not by the program's
writer: the network of the document fixtures with a pattern library of two
line styles and a north arrow whose text is "Nm __", and one plan layout
"Images et légende" on the built-in PDF printer's A4 at 1:500 whose sheet
holds
  - an image stored with a Windows path ("C:\\Cartes\\repere.png") whose
    file lies beside the document: 300 x 200 pixels of grey 96 with a black
    square of 40 pixels at (40, 40), centred at (5000, 3000) dots from the
    sheet's upper left corner;
  - a legend "Symboles du plan" of the two line styles;
  - the north arrow, year code 5 (2005), written "05" into its text.

The program runs on its own X server (Xvfb), driven as in
impression_plan_fenetre.py:

  1. starts on the document;
  2. "Plan" in the main window's tool bar: the plan view;
  3. "Impression" (MenPageBtn): page mode;
  4. "Charger" (ChargeMepBtn): the document's only layout loaded;
  5. the built-in PDF printer kept (chosen when the box shows another);
  6. "Imprimer" (PrnBtn): the page dialog, Return; the PDF file's name
     typed, Return;
  7. the page's texts hold the legend's title and "Nm " followed by two
     digits (pdftotext, or tesseract on the page rendered by pdftoppm when
     the page holds its text as pixels; the test says which); the image's
     black square lies where the renderer puts it (pdftoppm, +-2 pixels).

Usage: impression_images_legende_fenetre.py GRAVELUNE CAVTOOL
Exits 77 (skipped; with CI=true, fails) when Xvfb, xdotool, xwininfo, ImageMagick's import,
tesseract with its French data, pdfinfo, pdftotext or pdftoppm is missing.
"""

import os
import re
import struct
import subprocess
import sys
import zlib

ICI = os.path.dirname(os.path.abspath(__file__))
RACINE = os.path.normpath(os.path.join(ICI, "..", ".."))
sys.path.insert(0, ICI)
sys.path.insert(0, os.path.join(RACINE, "tests", "survey", "fixtures", "document"))
sys.path.insert(0, os.path.join(RACINE, "tests", "drawing", "fixtures"))
sys.path.insert(0, os.path.join(RACINE, "tests", "views", "fixtures"))
import fabrique_mises_en_page as mep  # noqa: E402
import fabrique_mtf as mtf  # noqa: E402
import genere_fixtures_document as doc  # noqa: E402
import impression_plan_fenetre as ip  # noqa: E402
import parcours_fenetre as pf  # noqa: E402

L = 511
DPI = 1200
TITRE = "Symboles du plan"
# The image: its centre in dots from the sheet's upper left corner, its
# size, its grey and its black square.
CENTRE = (5000, 3000)
IMAGE = (300, 200)
GRIS = 96
CARRE = (40, 40, 40)
# The arrow's foot in dots from the sheet's upper left corner, its length.
FLECHE = (7000, 6000)
LONGUEUR_FLECHE = 1500


def png(chemin):
    """A grey 8-bit PNG with the black square, written by hand."""
    largeur, hauteur = IMAGE
    x0, y0, cote = CARRE
    lignes = b""
    for y in range(hauteur):
        lignes += b"\x00" + bytes(0 if x0 <= x < x0 + cote and y0 <= y < y0 + cote else GRIS for x in range(largeur))

    def bloc(nom, donnees):
        return struct.pack(">I", len(donnees)) + nom + donnees + struct.pack(">I", zlib.crc32(nom + donnees))

    with open(chemin, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + bloc(b"IHDR", struct.pack(">IIBBBBB", largeur, hauteur, 8, 0, 0, 0, 0))
                + bloc(b"IDAT", zlib.compress(lignes)) + bloc(b"IEND", b""))


def bibliotheque(n):
    """Line styles "Paroi" and "Eau", a north arrow "Nord magnétique" whose
    text is "Nm __", the other lists empty; then the three sketch lists."""
    vide = mtf.liste(n, [], [])
    traits = mtf.liste(n, [], [
        mtf.entree_style(n, "Paroi", 0x000000, 4, 0, 3, 0xFFFFFF, 0, 0, False, -1, 2, 0),
        mtf.entree_style(n, "Eau", 0xFF0000, 4, 0, 2, 0xFFFFFF, 0, 0, False, -1, 2, 0)])
    fleche = mtf.element(n, "nord", mtf.NOIR_PLEIN, [(-2, 0), (2, 0), (0, 115), (-2, 0)], -1)
    # From its base (0, 0) to its tip (0, 115), the text box above the tip.
    # The text's baseline stored from right to left, as the built-in arrows
    # store theirs: it reads upright.
    nords = mtf.liste(n, [], [mtf.symbole(n, "Nord magnétique", (0, 0), (0, 115), [fleche], -1, True, True, "Nm __",
                                          ligne_texte=((4, 130), (-4, 130)))])
    return vide + traits + vide + vide + vide + nords + vide + b"".join(doc.liste_motifs_vide(n) for _ in range(3))


def hauteur_utile():
    """The page's printed height in dots, from which the renderer's Y upward
    starts, as the program measures the PDF printer's A4 (no margin, so the
    vertical offset is raised to 100 dots): its usable height in whole
    millimetres, then back to dots with the 6 mm margin and the offsets.
    Python's round is half to even, as the program's."""
    points_par_metre = DPI / 0.0254
    page = round(2970 / 254 * DPI)
    decal = 100
    haut_p = round(((page - 2 * decal) / points_par_metre - 0.006) * 1000)
    return round((haut_p + 6) * points_par_metre / 1000 + 2 * decal)


def mise_en_page(hauteur_page):
    """The plan layout (record of level 511, fields 1 to 25)."""
    i32, u8, u32, texte, item = mep.i32, mep.u8, mep.u32, mep.texte, mep.item
    b = texte("Images et légende") + texte("Gravelune PDF") + texte("A4")
    b += i32(190) + i32(277) + i32(500)
    b += item(FLECHE[0] * 1000, (hauteur_page - FLECHE[1]) * 1000, LONGUEUR_FLECHE, 5) + i32(1)  # library arrow 0
    b += item(0, 0, -1, -1)                                                 # no scale bar
    b += u32(0) + u8(0) + u8(0) + u8(0) + u8(0)                             # nothing else printed
    b += i32(0)                                                             # title blocks
    b += i32(0) + i32(0) + u8(0)                                            # vertical scales
    b += texte("") * 6                                                      # header, footer
    b += i32(1) + mep.point(L, 1, 950.0, 2050.0, 0, 0) + mep.point(L, 2, 1045.0, 1911.5, 0, 0) + u8(1)
    b += i32(0) + i32(9) + i32(-1) + u8(0)                                  # caves, paper, entrance, altitude
    b += i32(0) + u8(0) + i32(-1)                                           # elevation blocks
    b += i32(0) * 4                                                         # masked patterns
    b += texte("")                                                          # background map
    x, y = CENTRE
    b += i32(1) + item(x * 1000, (hauteur_page - y) * 1000, IMAGE[1] * 1000, IMAGE[0] * 1000)
    b += texte("C:\\Cartes\\repere.png") + u8(0)
    b += item(1000 * 1000, 1500 * 1000, 0, 0) + texte(TITRE) + mep.fonte(L, "titre", "Arial", 0, 30, 0)
    b += mep.f64(3.0) + i32(2) + u8(1) + i32(0) + u8(1) + i32(1)
    b += i32(0)                                                             # masks
    return b


def document(chemin, hauteur_page):
    # The document library is the first one written, the Therion set the
    # second (left empty).
    origine, appels = doc.bibliotheque_vide, []
    doc.bibliotheque_vide = lambda n: bibliotheque(n) if not appels.append(n) and len(appels) == 1 else origine(n)
    try:
        octets = doc.document(L)
    finally:
        doc.bibliotheque_vide = origine
    # The document ends with the plan layouts' count and the active cave.
    fin = struct.pack("<ii", 0, 2)
    if not octets.endswith(fin):
        raise pf.Echec("la fin du document des fixtures n'est pas celle attendue")
    with open(chemin, "wb") as f:
        f.write(octets[:-8] + struct.pack("<i", 1) + mise_en_page(hauteur_page) + struct.pack("<i", 2))


def ocr(ecran, pdf, nom, dpi, zone=None):
    """The words tesseract reads on the page rendered by pdftoppm, or on a
    zone of it (x, y, width, height in the rendering's pixels)."""
    image = os.path.join(ecran.dossier, nom)
    commande = ["pdftoppm", "-r", str(dpi), "-png", "-singlefile"]
    if zone:
        commande += ["-x", str(zone[0]), "-y", str(zone[1]), "-W", str(zone[2]), "-H", str(zone[3])]
    subprocess.run(commande + [pdf, image], check=True, timeout=pf.OUTIL)
    # One thread: on a busy machine tesseract's own threads only slow it.
    return subprocess.run(["tesseract", image + ".png", "-", "--psm", "11"], capture_output=True, text=True,
                          env=dict(os.environ, OMP_THREAD_LIMIT="1"), timeout=pf.OUTIL).stdout


def texte_de_la_page(ecran, pdf):
    texte = subprocess.run(["pdftotext", pdf, "-"], capture_output=True, text=True, timeout=pf.OUTIL).stdout
    if TITRE in texte:
        return texte, "pdftotext"
    # The page's text is pixels: the whole page at 300 dpi, and the arrow's
    # small text around its tip at the printer's resolution, upright.
    # The symbol's text lies 15 of its 115 units beyond its tip.
    x, y = FLECHE
    texte_y = y - LONGUEUR_FLECHE - LONGUEUR_FLECHE * 15 // 115
    zone = (x - 300, texte_y - 165, 600, 330)
    fleche = ocr(ecran, pdf, "fleche", DPI, zone)
    pf.journal(f"texte de la flèche : {fleche.strip()}")
    return ocr(ecran, pdf, "page", 300) + fleche, "OCR de la page rendue par pdftoppm"


def gris(pdf, dossier, dpi):
    """The page rendered in grey by pdftoppm: (width, height, pixels)."""
    base = os.path.join(dossier, "gris")
    subprocess.run(["pdftoppm", "-r", str(dpi), "-gray", "-singlefile", pdf, base], check=True, timeout=pf.OUTIL)
    with open(base + ".pgm", "rb") as f:
        donnees = f.read()
    entete = re.match(rb"P5\s+(\d+)\s+(\d+)\s+(\d+)\s", donnees)
    largeur, hauteur = int(entete.group(1)), int(entete.group(2))
    return largeur, hauteur, donnees[entete.end():]


def parcours(ecran, gravelune, _cavtool):
    documents = os.path.join(ecran.dossier, "maison", "Documents")
    hauteur_page = hauteur_utile()
    cav = os.path.join(documents, "Images.cav")
    document(cav, hauteur_page)
    png(os.path.join(documents, "repere.png"))
    # Typed by xdotool: ASCII only.
    pdf = os.path.join(documents, "Images et legende.pdf")
    titre = ecran.lance(gravelune, cav)[1]
    pf.journal(f"ouvert : « {titre} »")

    # 2, 3. The plan view, page mode.
    ecran.clique(ecran.trouve(lambda: pf.barre(ecran), "Plan", "le bouton Plan"))
    vue = ip.vue_plan(ecran)
    ecran.clique(ip.contenant(ecran, lambda: ip.haut_de_la_vue(ecran, vue), "mpression", "le bouton Impression"))
    imprimer = ip.contenant(ecran, lambda: ip.haut_de_la_vue(ecran, vue), "mprimer", "le bouton Imprimer")

    # 4. The layout.
    ecran.clique(ip.contenant(ecran, lambda: ip.haut_de_la_vue(ecran, vue), "harger", "le bouton Charger"))
    ecran.au_repos("après Charger")
    pf.journal("mise en page chargée")

    # 5. The built-in PDF printer.
    ip.choisit_imprimante_pdf(ecran, vue, imprimer)
    imprimer = ip.contenant(ecran, lambda: ip.haut_de_la_vue(ecran, vue), "mprimer", "le bouton Imprimer")

    # 6. Print.
    ip.imprime_dans_fichier(ecran, imprimer, pdf, 3 * pf.ATTENTE)

    # 7. The texts, then the image.
    texte, lu = texte_de_la_page(ecran, pdf)
    pf.journal(f"texte lu par {lu}")
    if "Symboles" not in texte:
        raise pf.Echec(f"le titre de la légende manque ({lu}) : {texte[:400]}")
    if not re.search(r"Nm\s?\d\d\b", texte):
        raise pf.Echec(f"« Nm » suivi de deux chiffres manque ({lu}) : {texte[:400]}")
    dpi = 300
    largeur, hauteur, pixels = gris(pdf, ecran.dossier, dpi)
    f = dpi / DPI
    cx, cy = CENTRE
    x0, y0, cote = CARRE
    # The square's centre in dots, then in the rendered page's pixels.
    attendu = ((cx - IMAGE[0] / 2 + x0 + cote / 2) * f, (cy - IMAGE[1] / 2 + y0 + cote / 2) * f)
    noirs = [(x, y) for y in range(int(attendu[1]) - 30, int(attendu[1]) + 30)
             for x in range(int(attendu[0]) - 30, int(attendu[0]) + 30)
             if 0 <= x < largeur and 0 <= y < hauteur and pixels[y * largeur + x] < 40]
    if not noirs:
        raise pf.Echec(f"pas de carré noir de l'image près de {attendu}")
    centre = (sum(p[0] for p in noirs) / len(noirs) + 0.5, sum(p[1] for p in noirs) / len(noirs) + 0.5)
    if abs(centre[0] - attendu[0]) > 2 or abs(centre[1] - attendu[1]) > 2:
        raise pf.Echec(f"le carré noir de l'image est en {centre}, attendu en {attendu}")
    pf.journal(f"carré de l'image en {centre[0]:.1f}, {centre[1]:.1f} (attendu {attendu[0]:.1f}, {attendu[1]:.1f})")
    ecran.touches(vue, "Escape")


def main():
    if (code := pf.exige("pdfinfo", "pdftotext", "pdftoppm")) is not None:
        return code
    return pf.session("impression-images-legende-", {}, parcours)


if __name__ == "__main__":
    sys.exit(main())
