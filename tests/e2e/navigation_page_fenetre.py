#!/usr/bin/python3
"""A caver looks at the page of a layout in the layout editor and in the
print preview, zooms in and comes back to the whole page, through the real
window.

The program runs on its own X server (Xvfb), driven as in
edition_mise_en_page_fenetre.py (controls found on screenshots by OCR,
clicks and keys):

  1. starts on a survey document (Olivier.tro imported by cavtool);
  2. "Plan" in the main window's tool bar: the plan view; "Impression"
     (MenPageBtn): page mode; "Zoom" (ZoomMep) frames the layout's page: the
     page's frame (green, the active page) is centred on the cave's survey
     (its red shots inside it);
  3. "Editer" (EditMepBtn): the layout editor "Edition d'une Mise en Page";
     then, 4., "Aperçu" (ApercuBtn): the preview "Aperçu avant impression";
     in each window, with the mouse out of the paint box:
       - the page fills the paint box (found inside the grey frame around
         it): the sheet is the part of the box that is not the grey drawn
         around it, centred, 20 pixels from the box on its tighter side
         (+-3), at least that on the other;
       - "+" (ButtonPlus, its caption read in the zoom column): the page
         grows by half about the box's middle, which shows the sheet, not the
         grey;
       - "[ ]" (ButtonTotal, the column's first button, just above "+"):
         the page comes back where it was, within a pixel;
     the editor closed with "Annuler", the preview by its window's close;
  5. "Cadre" ticked in the page tools, which changes the pages set out
     while the status says "Aucune mise en page utilisée": the view closed
     by its window's close asks nothing (only a layout in use is asked
     about), the program quit (no question).

Usage: navigation_page_fenetre.py GRAVELUNE CAVTOOL
Exits 77 (skipped; with CI=true, fails) when Xvfb, xdotool, xwininfo, ImageMagick's import or
tesseract with its French data is missing.
"""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import edition_mise_en_page_fenetre as em  # noqa: E402
import export_partie_fenetre as ep  # noqa: E402
import impression_plan_fenetre as ip  # noqa: E402
import parcours_fenetre as pf  # noqa: E402

# The grey the page windows draw around the sheet, and the room they keep
# around the fitted page.
GRIS = (128, 128, 128)
MARGE = 20
# The page's preview is made at the printer's resolution.
OUVERTURE = 4 * pf.ATTENTE


def page_a_l_ecran(image, boite):
    """The sheet in the paint box: (left, top, right, bottom) of what is not
    the grey around it, along a few rows and columns through the box's
    middle (a drawing may have grey of its own inside the sheet, never at
    its edge)."""
    p = image.load()
    bx, by, bw, bh = boite
    xs, ys = [], []
    for k in (-2, -1, 0, 1, 2):
        y = by + bh // 2 + k * bh // 8
        xs += [x for x in range(bx, bx + bw) if p[x, y] != GRIS]
        x = bx + bw // 2 + k * bw // 8
        ys += [y for y in range(by, by + bh) if p[x, y] != GRIS]
    if not xs or not ys:
        raise pf.Echec(f"pas de page dans la boîte de dessin {boite}")
    return min(xs), min(ys), max(xs) + 1, max(ys) + 1


def boite_de_dessin(image, fenetre):
    """The paint box (left, top, width, height) inside the light grey frame
    drawn around it (a line of one pixel, then two pixels of margin), found
    from the window's edges in: the first light grey pixel of each side that
    continues a straight line (the preview has no field above its frame)."""
    p = image.load()
    x0, y0, w, h = fenetre[2:6]

    def gris(x, y):
        c = p[x, y]
        return 150 <= c[0] <= 230 and c[0] == c[1] == c[2]

    mx, my = x0 + w // 2, y0 + h // 2
    try:
        gauche = next(x for x in range(x0 + 1, mx) if all(gris(x, my + k) for k in range(-20, 21)))
        droite = next(x for x in range(x0 + w - 2, mx, -1) if all(gris(x, my + k) for k in range(-20, 21)))
        colonne = gauche + 25
        haut = next(y for y in range(y0 + 1, my) if all(gris(colonne + k, y) for k in range(-20, 21)))
        bas = next(y for y in range(y0 + h - 2, my, -1) if all(gris(colonne + k, y) for k in range(-20, 21)))
    except StopIteration:
        raise pf.Echec("pas de cadre autour de la boîte de dessin")
    return gauche + 3, haut + 3, droite - gauche - 5, bas - haut - 5


def zoom_de_la_fenetre(ecran, fenetre):
    """The zoom column's "+" by its caption, and "[ ]", the column's first
    button, just above it (one button's pitch, that of "+" to the next one
    down, "-")."""
    # The buttons' strip alone (the paint box's grey beside it would read as ink).
    colonne = (fenetre[2], fenetre[3], 60, 160)
    plus = em.bouton(ecran, colonne, "+", "le bouton + du zoom")
    mots = ecran.lit(*colonne, psm=6, loupe=4, seuil=50)
    moins = [m for m in mots if m[0] in ("-", "—", "–", "_") and 10 < m[2] - plus[2] < 60 and abs(m[1] - plus[1]) < 15]
    pas = moins[0][2] - plus[2] if moins else 30
    return ("[ ]", plus[1], plus[2] - pas), plus


def souris_hors_de(ecran, fenetre):
    """The mouse put on the window's bottom left corner, out of the paint box
    (the editor draws its snap circle where the mouse is)."""
    ecran.x("xdotool", "mousemove", str(fenetre[2] + 5), str(fenetre[3] + fenetre[5] - 5))
    time.sleep(0.3)


def verifie_navigation(ecran, fenetre, nom):
    """The page fitted in the window's paint box, "+" about the box's middle,
    "[ ]" back to the fitted page (step 3 or 4)."""
    total, plus = zoom_de_la_fenetre(ecran, fenetre)
    souris_hors_de(ecran, fenetre)
    zone = (fenetre[2] + 120, fenetre[3] + 40, fenetre[2] + fenetre[4] - 10, fenetre[3] + fenetre[5] - 10)
    # The window has drawn the page it opened on.
    ecran.au_repos(f"{nom} ouvert")
    image = ecran.image_stable(f"{nom}-ouvert", zone)
    boite = boite_de_dessin(image, fenetre)
    bx, by, bw, bh = boite
    page = page_a_l_ecran(image, boite)
    g, h, d, b = page[0] - bx, page[1] - by, bx + bw - page[2], by + bh - page[3]
    pf.journal(f"{nom} : boîte {boite}, page {page}, marges gauche {g}, haut {h}, droite {d}, bas {b}")
    if abs(g - d) > 2 or abs(h - b) > 2:
        raise pf.Echec(f"{nom} : la page n'est pas au milieu de la boîte (marges {g}, {h}, {d}, {b})")
    if abs(min(g, h) - MARGE) > 3 or min(g, h, d, b) < MARGE - 3:
        raise pf.Echec(f"{nom} : la page ne remplit pas la boîte à {MARGE} pixels près (marges {g}, {h}, {d}, {b})")

    # "+": half as large again about the middle, the sheet under the middle.
    ecran.clique(plus)
    souris_hors_de(ecran, fenetre)
    zoomee = ecran.image_stable(f"{nom}-plus", zone, ecran.differente(image, zone))
    apres = page_a_l_ecran(zoomee, boite)
    milieu = (bx + bw / 2, by + bh / 2)
    centre = ((apres[0] + apres[2]) / 2, (apres[1] + apres[3]) / 2)
    pf.journal(f"{nom} après + : page {apres}")
    p = zoomee.load()
    if p[round(milieu[0]), round(milieu[1])] == GRIS:
        raise pf.Echec(f"{nom} : après « + » le milieu de la boîte n'est plus sur la page ({apres})")
    # The page may now pass the box: what shows of it is clipped there.
    if apres[0] > bx and apres[2] < bx + bw and abs(centre[0] - milieu[0]) > 3:
        raise pf.Echec(f"{nom} : « + » n'a pas zoomé autour du milieu ({centre} pour {milieu})")
    if min(apres[2], bx + bw) - max(apres[0], bx) < min(bw, 1.4 * (page[2] - page[0])) - 3:
        raise pf.Echec(f"{nom} : « + » n'a pas agrandi la page ({page} puis {apres})")

    # "[ ]": the fitted page again.
    ecran.clique(total)
    souris_hors_de(ecran, fenetre)
    retour = ecran.image_stable(f"{nom}-tout", zone, ecran.differente(zoomee, zone))
    encore = page_a_l_ecran(retour, boite)
    pf.journal(f"{nom} après [ ] : page {encore}")
    if any(abs(u - v) > 1 for u, v in zip(encore, page)):
        raise pf.Echec(f"{nom} : « [ ] » ne rend pas la page ajustée ({page} au départ, {encore} après)")


def verifie_page_sur_la_cavite(ecran, vue):
    """Step 2: "Zoom" frames the page; its green frame centred on the cave's
    survey (its red shots)."""
    ecran.clique(ip.contenant(ecran, lambda: ip.haut_de_la_vue(ecran, vue), "zoom", "le bouton Zoom"))
    souris_hors_de(ecran, vue)
    zone = (vue[2] + 120, vue[3] + 150, vue[2] + vue[4] - 10, vue[3] + vue[5] - 100)
    # The view has answered "Zoom".
    ecran.au_repos("après Zoom")
    image = ecran.image_stable("page-sur-la-cavite", zone)
    p = image.load()
    x0, y0, x1, y1 = zone
    vert, dessin = [], []
    for y in range(y0, y1, 2):
        for x in range(x0, x1, 2):
            r, v, b = p[x, y]
            if v > 200 and r < 60 and b < 60:
                vert.append((x, y))
            elif r > 200 and v < 80 and b < 80:
                dessin.append((x, y))
    if len(vert) < 100:
        raise pf.Echec(f"le cadre vert de la page n'est pas à l'écran ({len(vert)} points)")
    cadre = (min(x for x, _ in vert), min(y for _, y in vert), max(x for x, _ in vert), max(y for _, y in vert))
    dedans = [(x, y) for x, y in dessin if cadre[0] + 5 < x < cadre[2] - 5 and cadre[1] + 5 < y < cadre[3] - 5]
    if len(dedans) < 50:
        raise pf.Echec(f"les visées de la cavité ne sont pas dans la page {cadre} ({len(dedans)} points)")
    cx = (min(x for x, _ in dedans) + max(x for x, _ in dedans)) / 2
    cy = (min(y for _, y in dedans) + max(y for _, y in dedans)) / 2
    mx, my = (cadre[0] + cadre[2]) / 2, (cadre[1] + cadre[3]) / 2
    pf.journal(f"page {cadre}, milieu {mx:.0f}, {my:.0f} ; visées de la cavité au milieu {cx:.0f}, {cy:.0f}")
    # The shots drawn and the ground extent the page is centred on ("Zoom
    # général": the stations, the splays' ends) differ by the splays: a
    # twentieth of the page.
    if abs(cx - mx) > (cadre[2] - cadre[0]) / 20 or abs(cy - my) > (cadre[3] - cadre[1]) / 20:
        raise pf.Echec(f"la première page n'est pas centrée sur la cavité : page au milieu {mx}, {my}, "
                       f"visées au milieu {cx}, {cy}")


def parcours(ecran, gravelune, cavtool):
    # 1. The document open.
    ep.ouvre_olivier(ecran, gravelune, cavtool)

    # 2. The plan view, page mode, the page framed.
    ecran.clique(ecran.trouve(lambda: pf.barre(ecran), "Plan", "le bouton Plan"))
    vue = ip.vue_plan(ecran)
    ecran.clique(ip.contenant(ecran, lambda: ip.haut_de_la_vue(ecran, vue), "mpression", "le bouton Impression"))
    verifie_page_sur_la_cavite(ecran, vue)
    pf.journal("première page centrée sur la cavité")

    # 3. The layout editor.
    ecran.clique(ip.contenant(ecran, lambda: ip.haut_de_la_vue(ecran, vue), "diter", "le bouton Editer"))
    editeur = ecran.attend_fenetre(lambda n: n.startswith("Edition d'une Mise en Page"), "l'éditeur de mise en page",
                                   delai=OUVERTURE, grande=True)
    verifie_navigation(ecran, editeur, "éditeur")
    ecran.clique(em.bouton(ecran, em.bas_de_fenetre(editeur), "Annuler", "le bouton Annuler de l'éditeur"))
    ecran.attend_disparition(editeur, "l'éditeur de mise en page")
    pf.journal("éditeur : page ajustée, + puis [ ] la rend")

    # 4. The preview.
    ecran.clique(ip.contenant(ecran, lambda: ip.haut_de_la_vue(ecran, vue), "apercu", "le bouton Aperçu"))
    apercu = ecran.attend_fenetre(lambda n: n.startswith("Aperçu avant impression"), "l'aperçu", delai=OUVERTURE,
                                  grande=True)
    verifie_navigation(ecran, apercu, "aperçu")
    em.ferme(ecran, apercu)
    ecran.attend_disparition(apercu, "l'aperçu")
    pf.journal("aperçu : page ajustée, + puis [ ] la rend")

    # 5. The pages changed with no layout in use: the view closes without a
    # question, then the program.
    ecran.clique(ip.contenant(ecran, lambda: ip.haut_de_la_vue(ecran, vue), "cadre", "la case Cadre"))
    time.sleep(0.5)
    em.ferme(ecran, vue)
    limite = time.monotonic() + pf.ATTENTE
    while any(f[0] == vue[0] for f in ecran.fenetres()):
        questions = [f for f in ecran.fenetres() if f[1].startswith("Confirmation")]
        if questions:
            raise pf.Echec(f"fermer la vue sans mise en page utilisée montre « {questions[0][1]} » : "
                           f"{ecran.texte(questions[0])}")
        if time.monotonic() > limite:
            raise pf.Echec("la vue en plan reste affichée")
        time.sleep(0.2)
    pf.quitte_sans_question(ecran, "après l'éditeur et l'aperçu")


def main():
    return pf.session("navigation-page-fenetre-", {"Olivier.tro": pf.FIXTURE}, parcours)


if __name__ == "__main__":
    sys.exit(main())
