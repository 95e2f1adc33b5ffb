#!/usr/bin/python3
"""The user manual, as written and as shipped beside the program.

  - every page is well formed (each element closed, in order), French, UTF-8;
  - every link leads to a page of the manual, and to an anchor that page has;
    nothing points outside the manual (it is read without a network);
  - every picture is a PNG of the manual whose size is the one the page
    gives, with a text for who cannot see it; no picture is shipped unshown;
  - the pictures are the ones the screenshot script takes
    (scripts/captures_mode_emploi.py), so that running it renews them all;
  - every caption of the program the manual names (class "ihm") is a text of
    the program's sources: a renamed menu or button fails here;
  - the folder beside the built program holds the same files, byte for byte;
  - the checks find the faults of a small broken manual.

Usage: mode_emploi_test.py SOURCE [SHIPPED]
  SOURCE   the source tree, whose mode-emploi/ is the manual;
  SHIPPED  the manual's folder beside the built program (bin/mode-emploi).
"""

import ast
import os
import re
import struct
import sys
import tempfile
import unittest
from html.parser import HTMLParser
from urllib.parse import unquote, urlsplit

SOURCE = None
LIVRE = None

VIDES = {"area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "source", "track", "wbr"}
# Files of the manual (the folder's README.md is for the developers).
PIECES = (".html", ".css", ".png")


class Page(HTMLParser):
    """What a page holds: its faults of structure, its links, pictures,
    anchors and the captions it names."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.pile = []
        self.fautes = []
        self.liens = []
        self.images = []
        self.ancres = set()
        self.libelles = []
        self.langue = None
        self.jeu = None
        self.titre = ""
        self._libelle = None  # the depth of an open caption, and its text
        self._dans_titre = False

    def handle_starttag(self, balise, attributs):
        a = dict(attributs)
        ligne = self.getpos()[0]
        if "id" in a:
            if a["id"] in self.ancres:
                self.fautes.append(f"ligne {ligne} : ancre {a['id']} en double")
            self.ancres.add(a["id"])
        if balise == "html":
            self.langue = a.get("lang")
        elif balise == "meta" and "charset" in a:
            self.jeu = a["charset"].lower()
        elif balise == "a" and "href" in a:
            self.liens.append((ligne, a["href"]))
        elif balise == "link" and "href" in a:
            self.liens.append((ligne, a["href"]))
        elif balise == "img":
            self.images.append((ligne, a))
        elif balise == "title":
            self._dans_titre = True
        if "ihm" in (a.get("class") or "").split():
            if self._libelle is not None:
                self.fautes.append(f"ligne {ligne} : libellé dans un libellé")
            self._libelle = [len(self.pile), ""]
        if balise not in VIDES:
            self.pile.append((balise, ligne))

    def handle_startendtag(self, balise, attributs):
        self.handle_starttag(balise, attributs)
        if balise not in VIDES:
            self.pile.pop()

    def handle_endtag(self, balise):
        ligne = self.getpos()[0]
        if balise in VIDES:
            return
        if not self.pile or self.pile[-1][0] != balise:
            ouverte = self.pile[-1] if self.pile else ("rien", 0)
            self.fautes.append(f"ligne {ligne} : </{balise}> ferme <{ouverte[0]}> de la ligne {ouverte[1]}")
            # Back to the element it closes, when it is open at all.
            if any(b == balise for b, _ in self.pile):
                while self.pile and self.pile.pop()[0] != balise:
                    pass
            return
        self.pile.pop()
        if balise == "title":
            self._dans_titre = False
        if self._libelle is not None and len(self.pile) == self._libelle[0]:
            self.libelles.append((ligne, " ".join(self._libelle[1].split())))
            self._libelle = None

    def handle_data(self, texte):
        if self._libelle is not None:
            self._libelle[1] += texte
        if self._dans_titre:
            self.titre += texte


def lit_page(chemin):
    p = Page()
    with open(chemin, encoding="utf-8") as f:
        p.feed(f.read())
    p.close()
    for balise, ligne in p.pile:
        p.fautes.append(f"<{balise}> de la ligne {ligne} n'est jamais fermée")
    return p


def taille_png(chemin):
    """(width, height) of a PNG file, None when it is not one."""
    with open(chemin, "rb") as f:
        tete = f.read(24)
    if len(tete) < 24 or tete[:8] != b"\x89PNG\r\n\x1a\n" or tete[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", tete[16:24])


def pieces(dossier):
    """The manual's files below the folder, as paths relative to it."""
    trouves = []
    for racine, _dossiers, fichiers in os.walk(dossier):
        for nom in fichiers:
            if nom.endswith(PIECES):
                trouves.append(os.path.relpath(os.path.join(racine, nom), dossier))
    return sorted(trouves)


def fautes_du_manuel(dossier):
    """Every fault of the manual in the folder: structure, links, pictures."""
    fautes = []
    pages = {p: lit_page(os.path.join(dossier, p)) for p in pieces(dossier) if p.endswith(".html")}
    if "index.html" not in pages:
        return [f"{dossier} n'a pas de page index.html"]
    montrees = set()
    for nom, page in pages.items():
        fautes += [f"{nom} : {f}" for f in page.fautes]
        if page.langue != "fr":
            fautes.append(f"{nom} : la page ne se dit pas en français (lang={page.langue})")
        if page.jeu != "utf-8":
            fautes.append(f"{nom} : la page ne se dit pas en UTF-8 (charset={page.jeu})")
        if not page.titre.strip():
            fautes.append(f"{nom} : la page n'a pas de titre")
        ici = os.path.dirname(nom)
        for ligne, cible in page.liens:
            parties = urlsplit(cible)
            if parties.scheme or parties.netloc:
                fautes.append(f"{nom}:{ligne} : {cible} mène hors du manuel")
                continue
            vers = os.path.normpath(os.path.join(ici, unquote(parties.path))) if parties.path else nom
            if vers.startswith(".."):
                fautes.append(f"{nom}:{ligne} : {cible} sort du dossier du manuel")
            elif not os.path.isfile(os.path.join(dossier, vers)):
                fautes.append(f"{nom}:{ligne} : {cible} ne mène à aucun fichier")
            elif parties.fragment:
                cible_page = pages.get(vers)
                if cible_page is None or parties.fragment not in cible_page.ancres:
                    fautes.append(f"{nom}:{ligne} : l'ancre #{parties.fragment} n'est pas dans {vers}")
        for ligne, a in page.images:
            src = a.get("src", "")
            parties = urlsplit(src)
            if parties.scheme or parties.netloc or not parties.path:
                fautes.append(f"{nom}:{ligne} : l'image {src!r} n'est pas un fichier du manuel")
                continue
            vers = os.path.normpath(os.path.join(ici, unquote(parties.path)))
            chemin = os.path.join(dossier, vers)
            montrees.add(vers)
            if not a.get("alt", "").strip():
                fautes.append(f"{nom}:{ligne} : l'image {src} n'a pas de texte (alt)")
            if vers.startswith("..") or not os.path.isfile(chemin):
                fautes.append(f"{nom}:{ligne} : l'image {src} n'existe pas")
                continue
            taille = taille_png(chemin)
            if taille is None:
                fautes.append(f"{nom}:{ligne} : l'image {src} n'est pas un PNG")
            elif (a.get("width"), a.get("height")) != (str(taille[0]), str(taille[1])):
                fautes.append(f"{nom}:{ligne} : l'image {src} fait {taille[0]}x{taille[1]}, "
                              f"la page lui donne {a.get('width')}x{a.get('height')}")
    for p in pieces(dossier):
        if p.endswith(".png") and p not in montrees:
            fautes.append(f"{p} n'est montrée par aucune page")
    return fautes


def textes_du_programme(racine):
    """The string literals of the program's sources (the message catalogue
    and the code; not the tests), as the program shows them."""
    litteral = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
    textes = set()
    for dossier, dossiers, fichiers in os.walk(racine):
        rel = os.path.relpath(dossier, racine)
        dossiers[:] = [d for d in dossiers
                       if not d.startswith(".") and not (rel == "." and (d.startswith("build") or d == "tests"))]
        for nom in fichiers:
            if nom.endswith((".cpp", ".h", ".def")):
                with open(os.path.join(dossier, nom), encoding="utf-8", errors="replace") as f:
                    for m in litteral.finditer(f.read()):
                        # Without the escapes and the menus' accelerator marks ("&Fichier").
                        texte = re.sub(r"\\(.)", r"\1", m.group(1))
                        textes.add(re.sub(r"&(&?)", r"\1", texte))
    return textes


def libelles_inconnus(pages, textes):
    """The captions named by the pages that no text of the program holds."""
    inconnus = []
    for nom, page in pages.items():
        for ligne, libelle in page.libelles:
            if not libelle or not any(libelle in t for t in textes):
                inconnus.append(f"{nom}:{ligne} : « {libelle} »")
    return inconnus


def captures_du_script(racine):
    """The pictures the screenshot script takes: the keys of its CAPTURES."""
    chemin = os.path.join(racine, "scripts", "captures_mode_emploi.py")
    with open(chemin, encoding="utf-8") as f:
        arbre = ast.parse(f.read())
    for noeud in arbre.body:
        if isinstance(noeud, ast.Assign) and any(getattr(c, "id", None) == "CAPTURES" for c in noeud.targets):
            return set(ast.literal_eval(noeud.value))
    raise AssertionError(f"{chemin} ne déclare pas CAPTURES")


class ManuelSource(unittest.TestCase):
    def setUp(self):
        self.dossier = os.path.join(SOURCE, "mode-emploi")

    def test_pages_liens_et_images(self):
        self.assertEqual(fautes_du_manuel(self.dossier), [])

    def test_les_images_sont_celles_du_script(self):
        montrees = {os.path.basename(p) for p in pieces(self.dossier) if p.endswith(".png")}
        self.assertEqual(montrees, captures_du_script(SOURCE))

    def test_les_libelles_sont_ceux_du_programme(self):
        pages = {p: lit_page(os.path.join(self.dossier, p)) for p in pieces(self.dossier) if p.endswith(".html")}
        self.assertTrue(any(page.libelles for page in pages.values()), "aucun libellé marqué « ihm »")
        self.assertEqual(libelles_inconnus(pages, textes_du_programme(SOURCE)), [])


class ManuelLivre(unittest.TestCase):
    def test_la_copie_livree_est_celle_des_sources(self):
        if not LIVRE:
            self.skipTest("pas de dossier du programme construit")
        source = os.path.join(SOURCE, "mode-emploi")
        self.assertTrue(os.path.isdir(LIVRE), f"{LIVRE} n'existe pas : la construction ne l'a pas copié")
        for p in pieces(source):
            with self.subTest(fichier=p):
                chemin = os.path.join(LIVRE, p)
                self.assertTrue(os.path.isfile(chemin), f"{chemin} manque")
                with open(os.path.join(source, p), "rb") as a, open(chemin, "rb") as b:
                    self.assertEqual(a.read(), b.read(), f"{chemin} diffère de sa source")
        self.assertEqual(fautes_du_manuel(LIVRE), [])


class Verificateur(unittest.TestCase):
    """The checks on a small manual holding one fault of each kind."""

    def test_un_manuel_fautif(self):
        with tempfile.TemporaryDirectory() as d:
            os.makedirs(os.path.join(d, "images"))
            png = b"\x89PNG\r\n\x1a\n" + struct.pack(">I", 13) + b"IHDR" + struct.pack(">II", 40, 30) + bytes(9)
            for nom in ("vue.png", "orpheline.png"):
                with open(os.path.join(d, "images", nom), "wb") as f:
                    f.write(png)
            with open(os.path.join(d, "index.html"), "w", encoding="utf-8") as f:
                f.write('<!DOCTYPE html>\n<html lang="fr"><head><meta charset="utf-8"><title>M</title></head>\n'
                        '<body><h1 id="haut">M</h1>\n'
                        '<p><a href="#haut">ok</a> <a href="#nulle-part">ancre</a></p>\n'
                        '<p><a href="absente.html">page</a> <a href="https://exemple.org/">toile</a></p>\n'
                        '<img src="images/vue.png" alt="vue" width="40" height="30">\n'
                        '<img src="images/vue.png" alt="" width="40" height="30">\n'
                        '<img src="images/vue.png" alt="vue" width="80" height="60">\n'
                        '<img src="images/manque.png" alt="manque" width="1" height="1">\n'
                        '<p><span class="ihm">Voir le mode d\'emploi</span> <span class="ihm">Menu inventé</span>'
                        '<div></p>\n</body></html>\n')
            fautes = "\n".join(fautes_du_manuel(d))
            for attendu in ("#nulle-part", "absente.html ne mène", "https://exemple.org/ mène hors",
                            "images/vue.png n'a pas de texte", "fait 40x30, la page lui donne 80x60",
                            "images/manque.png n'existe pas", "orpheline.png n'est montrée", "</p> ferme <div>"):
                self.assertIn(attendu, fautes)
            self.assertNotIn("#haut", fautes)
            self.assertEqual(len(re.findall(r"images/vue\.png", fautes)), 2, fautes)
            page = lit_page(os.path.join(d, "index.html"))
            inconnus = libelles_inconnus({"index.html": page}, {"Voir le mode d'emploi", "Aide"})
            self.assertEqual(inconnus, ["index.html:10 : « Menu inventé »"])


if __name__ == "__main__":
    if len(sys.argv) < 2:
        print(__doc__)
        sys.exit(2)
    SOURCE = os.path.abspath(sys.argv[1])
    LIVRE = os.path.abspath(sys.argv[2]) if len(sys.argv) > 2 else None
    unittest.main(argv=[sys.argv[0]], verbosity=2)
