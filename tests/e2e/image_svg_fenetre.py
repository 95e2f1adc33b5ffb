#!/usr/bin/python3
"""A caver opens SVG documents as the page to digitise, through the real
window: a hostile one is refused with its cause, without the window
freezing, and a small one is drawn as rsvg-convert draws it.

The program runs on its own X server (Xvfb), driven as in
digitaliseur_fenetre.py (captions found by OCR, clicks and keys with
xdotool):

  1. starts on a survey document (Olivier.tro imported by cavtool), beside
     it three SVG documents written by this script: "groupes.svg", 100,000
     groups one in the other (700 KB), and "feuille.svg", a 600 x 400 page
     framed in grey holding a red rectangle, a blue circle and a thick green
     line;
  2. Imports > "Numériser une topo image (Plani)": the digitiser;
  3. the load button ("Image"), groupes.svg typed into the open dialog,
     Return on the method dialog: the program's message comes within the
     usual wait, naming the cause ("ses éléments s'imbriquent sur plus de
     256 niveaux"); Return closes it and no calibration window opens; the
     same with "texte.svg", 116 bytes that pass every bound of the gate but
     make librsvg panic (a text 1e9 pixels high): the drawing engine stops,
     the program goes on and says "le moteur de dessin SVG s'est arrêté sur
     ce fichier" with the cause;
  4. "Image" again, feuille.svg: the calibration window shows the page,
     found on the screen by its grey frame; each shape's middle, taken from
     rsvg-convert's picture of the same file and carried onto the screen by
     the frame, has the shape's colour there, and each colour covers the
     share of the page that it covers in rsvg-convert's picture (within a
     fifth of it); the point between the shapes is white;
  5. the calibration window and the digitiser closed by their close
     buttons: the program quits without a question, the document as it was.

Usage: image_svg_fenetre.py GRAVELUNE CAVTOOL
Exits 77 (skipped; with CI=true, fails) when Xvfb, xdotool, xwininfo, ImageMagick's import,
tesseract with its French data, rsvg-convert or Pillow (python3-pil) is missing.
"""

import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import carte_calee_fenetre as cc  # noqa: E402
import digitaliseur_fenetre as dg  # noqa: E402
import export_partie_fenetre as ep  # noqa: E402
import parcours_fenetre as pf  # noqa: E402

try:
    from PIL import Image
except ImportError:
    Image = None

LARGEUR, HAUTEUR = 600, 400
FEUILLE = f"""<svg xmlns="http://www.w3.org/2000/svg" width="{LARGEUR}" height="{HAUTEUR}">
  <rect x="3" y="3" width="{LARGEUR - 6}" height="{HAUTEUR - 6}" fill="none" stroke="#808080" stroke-width="6"/>
  <rect x="80" y="60" width="160" height="110" fill="#e00000"/>
  <circle cx="430" cy="150" r="80" fill="#0000e0"/>
  <path d="M60 320 L540 320" stroke="#00a000" stroke-width="24" fill="none" stroke-linecap="square"/>
</svg>
"""
# The shapes' colours, and the point between them (image pixels).
COULEURS = {"rouge": (224, 0, 0), "bleu": (0, 0, 224), "vert": (0, 160, 0)}
BLANC_ENTRE = (300, 240)


def proche(c, couleur, ecart=60):
    return sum(abs(a - b) for a, b in zip(c, couleur)) < ecart


def parts_et_milieux(image, zone):
    """For each colour: its share of the zone's pixels and the middle of its
    pixels (in the zone's own pixels)."""
    p = image.load()
    x0, y0, x1, y1 = zone
    comptes = {nom: [0, 0.0, 0.0] for nom in COULEURS}
    for y in range(y0, y1):
        for x in range(x0, x1):
            for nom, couleur in COULEURS.items():
                if proche(p[x, y], couleur):
                    c = comptes[nom]
                    c[0] += 1
                    c[1] += x - x0 + 0.5
                    c[2] += y - y0 + 0.5
    total = (x1 - x0) * (y1 - y0)
    return {nom: (n / total, (sx / n, sy / n) if n else None) for nom, (n, sx, sy) in comptes.items()}


def charge(ecran, digit, chemin):
    """"Image", the file typed into the open dialog, Return on the method."""
    ecran.clique(ecran.trouve(lambda: dg.panneau(ecran, digit), "Image", "le bouton Image"))
    fichier = ecran.attend_fenetre(lambda n: n.startswith("Ouvrir"), "la boîte Ouvrir")
    ecran.tape(fichier, chemin)
    ecran.touches(fichier, "Return")
    choix = ecran.attend_fenetre(lambda n: n.startswith("Choix du type de calage"), "le choix du type de calage")
    ecran.touches(choix, "Return")


def parcours(ecran, gravelune, cavtool):
    # 1. The document and the two SVG documents beside it.
    cav, _stations, empreinte, _titre = ep.ouvre_olivier(ecran, gravelune, cavtool)
    documents = os.path.dirname(cav)
    groupes = os.path.join(documents, "groupes.svg")
    with open(groupes, "w", encoding="utf-8") as f:
        f.write('<svg xmlns="http://www.w3.org/2000/svg" width="40" height="30">' + "<g>" * 100000 +
                "</g>" * 100000 + "</svg>")
    texte_immense = os.path.join(documents, "texte.svg")
    with open(texte_immense, "w", encoding="utf-8") as f:
        f.write('<svg xmlns="http://www.w3.org/2000/svg" width="400" height="300"><text x="0" y="200" '
                'font-size="1e9">W</text></svg>\n')
    feuille = os.path.join(documents, "feuille.svg")
    with open(feuille, "w", encoding="utf-8") as f:
        f.write(FEUILLE)
    oracle = os.path.join(ecran.dossier, "feuille-rsvg.png")
    subprocess.run(["rsvg-convert", "-b", "white", "-o", oracle, feuille], check=True, timeout=pf.OUTIL)
    rsvg = Image.open(oracle).convert("RGB")
    if rsvg.size != (LARGEUR, HAUTEUR):
        raise pf.Echec(f"rsvg-convert dessine la feuille en {rsvg.size}")
    attendu = parts_et_milieux(rsvg, (0, 0, LARGEUR, HAUTEUR))

    # 2. Imports > "Numériser une topo image (Plani)".
    ecran.clique(ecran.trouve(lambda: pf.barre(ecran), "Imports", "le menu Imports"))
    menu = ecran.attend_fenetre(lambda n: n == "Gravelune", "le menu Imports")
    ecran.clique(dg.entree_menu(ecran, menu, "plani"))
    digit = ecran.attend_fenetre(lambda n: " - cavité : " in n, "le digitaliseur", grande=True)

    # 3. The hostile documents: the message within the usual wait, its cause.
    def refus(chemin, mots):
        charge(ecran, digit, chemin)
        message = ecran.attend_fenetre(lambda n: n.startswith("Erreur"), "le message de refus")
        texte = ecran.texte_attendu(message, lambda t: mots[-1] in " ".join(pf.sans_accents(t).split()))
        lu = " ".join(pf.sans_accents(texte).split())
        if any(m not in lu for m in [os.path.basename(chemin)] + mots):
            raise pf.Echec(f"le refus ne dit pas sa cause ; lu : {texte}")
        pf.journal(f"refus : « {' '.join(texte.split())} »")
        ecran.touches(message, "Return")
        ecran.attend_disparition(message, "le message de refus")
        if ecran.fenetre_eventuelle(lambda n: n.startswith("Calage d'une topo")):
            raise pf.Echec("la fenêtre de calage s'est ouverte sur un document refusé")

    refus(groupes, ["imbriquent", "256 niveaux"])
    refus(texte_immense, ["moteur de dessin svg", "arrete sur ce fichier"])

    # 4. The small document drawn in the calibration window.
    charge(ecran, digit, feuille)
    calage = ecran.attend_fenetre(lambda n: n.startswith("Calage d'une topo"), "la fenêtre de calage", grande=True)
    zone = (calage[2] + 150, calage[3], calage[2] + calage[4], calage[3] + calage[5] - 40)

    def mesure(capture):
        """The sheet's box and its colours' shares, once all of them show."""
        boite = dg.cadre_gris(capture, zone)
        vu = parts_et_milieux(capture, boite)
        return (boite, vu) if all(vu[nom][1] for nom in COULEURS) else None

    # Measured on a screenshot where the window has drawn the sheet whole.
    try:
        capture, (boite, vu) = ecran.releve("feuille", mesure, zone)
    except pf.Echec:
        raise pf.Echec("la feuille n'est pas dessinée dans la fenêtre de calage")
    sx = (boite[2] - boite[0]) / LARGEUR
    sy = (boite[3] - boite[1]) / HAUTEUR
    pf.journal(f"feuille à l'écran : {boite}, {sx:.3f} x {sy:.3f} pixel d'écran par pixel")
    p = capture.load()
    for nom, couleur in COULEURS.items():
        part, (mx, my) = attendu[nom]
        x, y = boite[0] + mx * sx, boite[1] + my * sy
        if not proche(p[int(x), int(y)], couleur):
            raise pf.Echec(f"{nom} : {p[int(x), int(y)]} au milieu que rsvg-convert lui donne ({x:.0f}, {y:.0f})")
        if abs(vu[nom][0] - part) > part / 5:
            raise pf.Echec(f"{nom} couvre {vu[nom][0]:.3%} de la feuille, {part:.3%} chez rsvg-convert")
        pf.journal(f"{nom} : {vu[nom][0]:.2%} de la feuille ({part:.2%} chez rsvg-convert)")
    bx, by = boite[0] + (BLANC_ENTRE[0] + 0.5) * sx, boite[1] + (BLANC_ENTRE[1] + 0.5) * sy
    if min(p[int(bx), int(by)]) < 240:
        raise pf.Echec(f"entre les formes : {p[int(bx), int(by)]}")

    # 5. The calibration cancelled, the digitiser closed, the document kept.
    cc.ferme(ecran, calage)
    ecran.attend_disparition(calage, "la fenêtre de calage")
    cc.ferme(ecran, digit)
    ecran.attend_disparition(digit, "le digitaliseur")
    pf.quitte_sans_question(ecran, "après l'annulation")
    if pf.empreinte(cav) != empreinte:
        raise pf.Echec("le document a changé")


def main():
    if (code := pf.exige("rsvg-convert", modules=("PIL",))) is not None:
        return code
    return pf.session("image-svg-fenetre-", {"Olivier.tro": pf.FIXTURE}, parcours)


if __name__ == "__main__":
    sys.exit(main())
