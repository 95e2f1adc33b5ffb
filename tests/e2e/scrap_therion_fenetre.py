#!/usr/bin/python3
"""A caver draws a Therion scrap into the plan, through the real window.

The program runs on its own X server (Xvfb), driven with xdotool as a
person would:

  1. M1b.th (a TopoDroid survey of the Therion fixtures) imported by
     cavtool into M1b.cav, which the program opens;
  2. "Dessin plan" clicked: the plan editor; its "Th2" command is on the
     screen;
  3. "Ajout" (the notes group's button, under the drawing) pressed and the
     scrap M1b-plan.th2 typed in the Open box: one message names its
     entrances, the one type without a pattern of its own, then the preview
     "Import d'un dessin Thérion" comes up (not the SVG calibration window), its
     "Incorporer" pressed; Ctrl+S;
  4. the saved plan read back with cavtool: every point of its wall lines
     within 5 cm of the outline Therion itself draws for the same scrap
     (therion run on the same files, its DXF map export, brought onto our
     coordinates by the similarity between its stations and ours).

Usage: scrap_therion_fenetre.py GRAVELUNE CAVTOOL
Exits 77 (skipped; with CI=true, fails) when Xvfb, xdotool, xwininfo, ImageMagick's import or
tesseract with its French data is missing; the comparison with Therion is
skipped (said in the log) when therion or dump3d is missing.  With CI=true
they are required and their absence fails the test.
"""

import math
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import dessin_ligne_fenetre as dl  # noqa: E402
import chemins_fixtures  # noqa: E402
import dessin_plan_fenetre as dp  # noqa: E402
import export_partie_fenetre as ep  # noqa: E402
import parcours_fenetre as pf  # noqa: E402

THERION = chemins_fixtures.fixture("therion")
TITRE_APERCU = "Import d'un dessin Thérion"
TOLERANCE = 0.05


def contour_therion(dossier, th, th2, survey):
    """Therion's stations (dump3d of its model, by short name) and the edges
    of the scrap's HATCH outline in its DXF plan map."""
    with open(th2, encoding="utf-8", errors="surrogateescape") as f:
        scrap = f.read()
    # The scrap's stations are the centreline survey's.
    if "-station-names" not in scrap:
        k = scrap.find("\nscrap ")
        fin = scrap.find("\n", k + 1)
        scrap = scrap[:fin] + f' -station-names "" "@{survey}"' + scrap[fin:]
    with open(os.path.join(dossier, "scrap.th2"), "w", encoding="utf-8", errors="surrogateescape") as f:
        f.write(scrap)
    with open(os.path.join(dossier, "t.th"), "w") as f:
        f.write(f"survey t\n  input {th}\n  input scrap.th2\nendsurvey\n")
    with open(os.path.join(dossier, "thconfig"), "w") as f:
        f.write("source t.th\nexport map -proj plan -fmt dxf -o plan.dxf\nexport model -o m.3d\n")
    r = subprocess.run(["therion", "thconfig"], cwd=dossier, capture_output=True, text=True, timeout=pf.OUTIL)
    if r.returncode != 0:
        raise pf.Echec(f"therion : code {r.returncode}, {r.stdout[-300:]}")
    stations = {}
    noeuds = subprocess.run(["dump3d", os.path.join(dossier, "m.3d")], capture_output=True, text=True, timeout=pf.OUTIL)
    for ligne in noeuds.stdout.splitlines():
        mots = ligne.split()
        if len(mots) >= 5 and mots[0] == "NODE" and len(mots[4]) >= 3:
            nom = mots[4][1:-1]
            stations[nom[nom.rfind(".") + 1:]] = (float(mots[1]), float(mots[2]))
    with open(os.path.join(dossier, "plan.dxf")) as f:
        lignes = [x.strip() for x in f.read().splitlines()]
    codes = list(zip(lignes[0::2], lignes[1::2]))
    segments, hachure = [], False
    for i, (c, v) in enumerate(codes):
        if c == "0":
            hachure = v == "HATCH"
        if not hachure or c != "72" or v != "1" or i + 4 >= len(codes):
            continue
        s = {k: float(w) for k, w in codes[i + 1:i + 5]}
        segments.append((s["10"], s["20"], s["11"], s["21"]))
    return stations, segments


def similitude(paires):
    """The least-squares similarity taking the first points of the pairs
    onto the second, as a function of a point."""
    n = len(paires)
    mx = sum(a[0] for a, _ in paires) / n
    my = sum(a[1] for a, _ in paires) / n
    nx = sum(b[0] for _, b in paires) / n
    ny = sum(b[1] for _, b in paires) / n
    num = sum(complex(b[0] - nx, b[1] - ny) * complex(a[0] - mx, -(a[1] - my)) for a, b in paires)
    den = sum(abs(complex(a[0] - mx, a[1] - my)) ** 2 for a, _ in paires)
    k = num / den

    def f(x, y):
        z = complex(nx, ny) + k * complex(x - mx, y - my)
        return z.real, z.imag
    return f


def distance_segment(x, y, s):
    x1, y1, x2, y2 = s
    dx, dy = x2 - x1, y2 - y1
    l2 = dx * dx + dy * dy
    t = max(0.0, min(1.0, ((x - x1) * dx + (y - y1) * dy) / l2)) if l2 > 0 else 0.0
    return math.hypot(x - x1 - t * dx, y - y1 - t * dy)


def editeur_et_ajout(ecran, gravelune, cavtool, th, cav, rouge=True):
    """The survey th imported by cavtool into cav, opened; "Dessin plan"
    clicked (the survey seen in red when rouge), the editor's "Th2" command
    read on the screen; "Ajout" pressed: (stations, editor, Open box)."""
    importe = subprocess.run([cavtool, "import", th, cav], capture_output=True, text=True, timeout=pf.OUTIL)
    if importe.returncode != 0:
        raise pf.Echec(f"cavtool import : {importe.stderr[:300]}")
    stations = ep.stations(cavtool, cav)
    ecran.lance(gravelune, cav)
    ecran.clique(dp.bouton_dessin_plan(ecran))
    editeur = ecran.attend_fenetre(lambda n: n.startswith(dp.TITRE), "l'éditeur du plan", grande=True)
    if rouge:
        ep.attend_teinte(ecran, editeur, ep.rouge, 50, "l'éditeur ne montre pas le lever en rouge")
    _, _, x0, y0, w, h = editeur
    ecran.trouve(lambda: ecran.lit(x0, y0, w // 3, h, psm=11, seuil=60), "Th2", "le bouton Th2 de l'éditeur")
    ecran.clique(ecran.trouve(lambda: ecran.lit(x0 + 250, y0 + h - 150, w - 250, 150, psm=11, seuil=60), "Ajout",
                              "le bouton Ajout des notes"))
    fichier = ecran.attend_fenetre(lambda n: n.startswith("Ouvrir"), "la boîte Ouvrir")
    return stations, editeur, fichier


def apercu_apres_messages(ecran, fichier, th2):
    """th2 typed in the Open box and Return; each message that comes before
    the scrap's preview read and answered with Return: (preview, messages
    read)."""
    avant = {f[0] for f in ecran.fenetres()}
    ecran.tape(fichier, th2)
    ecran.touches(fichier, "Return")
    ecran.attend_disparition(fichier, "la boîte Ouvrir")
    messages, limite = [], time.monotonic() + pf.ATTENTE
    while True:
        if time.monotonic() > limite:
            raise pf.Echec(f"l'aperçu du scrap Thérion n'apparaît pas ; fenêtres : {[f[1] for f in ecran.fenetres()]}")
        for f in ecran.fenetres():
            if f[1].startswith(TITRE_APERCU):
                return ecran.fenetre_posee(f, "l'aperçu du scrap Thérion"), messages
            if f[0] not in avant and f[4] < 1000:
                # A message before the preview: read once drawn, then
                # answered.
                ecran.au_repos("sur un message avant l'aperçu")
                texte = ecran.texte(f, psm=6).strip()
                pf.journal(f"message : « {texte} »")
                ecran.touches(f, "Return")
                ecran.attend_disparition(f, "le message")
                messages.append(texte)
                break
        time.sleep(0.2)


def parcours(ecran, gravelune, cavtool):
    # 1-2. The survey imported by cavtool, opened; the plan editor, its
    # Therion command on the screen.
    documents = os.path.join(ecran.dossier, "maison", "Documents")
    th = os.path.join(documents, "M1b.th")
    th2 = os.path.join(documents, "M1b-plan.th2")
    cav = os.path.join(documents, "M1b.cav")
    # 3. "Ajout", the scrap, "Incorporer", Ctrl+S.
    stations, editeur, fichier = editeur_et_ajout(ecran, gravelune, cavtool, th, cav)
    # The entrances have no pattern of their own: one message names them
    # before the preview.
    apercu, messages = apercu_apres_messages(ecran, fichier, th2)
    if len(messages) != 1 or "entrance" not in messages[0]:
        raise pf.Echec(f"un message nommant les entrées était attendu avant l'aperçu : {messages}")
    time.sleep(1)
    ecran.clique(ecran.trouve(lambda: ecran.lit(*apercu[2:6], psm=11), "Incorporer", "le bouton Incorporer"))
    ecran.attend_disparition(apercu, "l'aperçu du scrap Thérion")
    time.sleep(1)
    dl.enregistre(ecran, editeur, cav)

    # 4. The saved walls against Therion's outline.
    elements = dl.dessin(cavtool, cav)
    murs = [p for e in elements if e[1] == "ligne" and e[2].startswith("wall") for p in e[3]]
    if not murs:
        raise pf.Echec(f"le plan enregistré ne tient pas les murs du scrap : {len(elements)} éléments")
    pf.journal(f"plan enregistré : {len(elements)} éléments, {len(murs)} points de murs")
    # Outside CI only (with CI=true they are required from the start).
    if absents := pf.oracles.programmes_absents("therion", "dump3d"):
        pf.journal(f"{pf.oracles.texte_manque(', '.join(absents))} : le placement n'est pas comparé à Therion")
        return
    oracle = os.path.join(ecran.dossier, "therion")
    os.makedirs(oracle, exist_ok=True)
    stations_th, contour = contour_therion(oracle, th, th2, "M1b")
    paires = [(xy, stations[n][:2]) for n, xy in stations_th.items() if n in stations]
    if len(paires) < 2 or not contour:
        raise pf.Echec(f"Therion : {len(paires)} stations communes, {len(contour)} segments de contour")
    vers_nous = similitude(paires)
    contour = [(*vers_nous(s[0], s[1]), *vers_nous(s[2], s[3])) for s in contour]
    pire = max(min(distance_segment(x, y, s) for s in contour) for x, y, _ in murs)
    pf.journal(f"écart le plus grand des murs au contour de Therion : {pire:.4f} m")
    if pire > TOLERANCE:
        raise pf.Echec(f"un point de mur est à {pire:.3f} m du contour de Therion (au plus {TOLERANCE} m)")


def main():
    if pf.oracles.en_integration_continue() and (code := pf.exige("therion", "dump3d")) is not None:
        return code
    return pf.session("scrap-therion-fenetre-", {"M1b.th": os.path.join(THERION, "M1b.th"),
                                                 "M1b-plan.th2": os.path.join(THERION, "M1b-plan.th2")}, parcours)


if __name__ == "__main__":
    sys.exit(main())
