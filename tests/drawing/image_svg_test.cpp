// SVG documents opened as images (the map panel, the digitiser and the
// layout editor load them through the raster loader): checked by the SVG
// reader's bounds, then drawn by the renderer, and the refusals of SVG and
// raster files naming their cause.  The drawing is checked against
// rsvg-convert's picture of the same document.
#include <gtest/gtest.h>
#include <zlib.h>

#include <QImage>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdint>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "drawing/svg/image_svg.h"
#include "drawing/svg/styles_svg.h"
#include "foundation/bornes_import.h"
#include "platform/qt/qt_pictures.h"
#include "platform/qt/qt_raster.h"
#include "platform/svg_drawing.h"
#include "platform/raster.h"
#include "platform/scripted_dialogs.h"
#include "platform/svg_pictures.h"
#include "tests/support/commande.h"
#include "tests/support/documents_svg.h"
#include "tests/support/dossier_temp.h"
#include "tests/support/fixtures.h"
#include "tests/support/oracles.h"
#include "tests/support/processus.h"

namespace {

using platform::Colour;

// The raster loader of the program with the SVG gate installed, messages
// scripted.
struct Chargeurs {
  platform::ScriptedDialogs dialogues;
  platform::ScopedDialogs gardeDialogues{dialogues};
  drawing::TPorteImagesSVG porte;
  platform::ScopedSvgGate gardePorte{porte};
  platform::QtRasterLoader chargeur;
  platform::ScopedRasterLoader gardeChargeur{chargeur};
};

void Ajoute16(std::string& s, uint32_t v) {
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>(v >> 8 & 0xFF);
}
void Ajoute32(std::string& s, uint32_t v) {
  Ajoute16(s, v & 0xFFFF);
  Ajoute16(s, v >> 16);
}
void Ajoute32Gros(std::string& s, uint32_t v) {
  for (int d = 24; d >= 0; d -= 8) s += static_cast<char>(v >> d & 0xFF);
}

// A 24-bit BMP whose header tells that size, with one row of pixels.
std::string Bmp(uint32_t largeur, uint32_t hauteur) {
  std::string s = "BM";
  Ajoute32(s, 54 + 4);
  Ajoute32(s, 0);
  Ajoute32(s, 54);
  Ajoute32(s, 40);
  Ajoute32(s, largeur);
  Ajoute32(s, hauteur);
  Ajoute16(s, 1);
  Ajoute16(s, 24);
  for (int i = 0; i < 6; ++i) Ajoute32(s, 0);
  return s + std::string(4, '\0');
}

// A GIF of one white pixel on a logical screen of that size.
std::string Gif(uint32_t largeur, uint32_t hauteur) {
  std::string s = "GIF89a";
  Ajoute16(s, largeur);
  Ajoute16(s, hauteur);
  s += std::string("\x80\x00\x00", 3);          // a global table of two colours
  s += std::string("\xff\xff\xff\x00\x00\x00", 6);
  s += ',';
  for (int i = 0; i < 2; ++i) Ajoute16(s, 0);
  Ajoute16(s, 1);
  Ajoute16(s, 1);
  s += '\0';
  s += std::string("\x02\x02\x44\x01\x00", 5);  // LZW: clear, 0, end
  return s + ";";
}

std::string Morceau(const std::string& type, const std::string& donnees) {
  std::string s;
  Ajoute32Gros(s, static_cast<uint32_t>(donnees.size()));
  const std::string corps = type + donnees;
  s += corps;
  Ajoute32Gros(s, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(corps.data()), corps.size())));
  return s;
}

// A PNG whose header tells that size (8-bit grey), with a little data.
std::string Png(uint32_t largeur, uint32_t hauteur) {
  std::string entete;
  Ajoute32Gros(entete, largeur);
  Ajoute32Gros(entete, hauteur);
  entete += std::string("\x08\x00\x00\x00\x00", 5);
  const std::string donnees = testsupport::MembreGzip(std::string(64, '\0'));
  return std::string("\x89PNG\r\n\x1a\n", 8) + Morceau("IHDR", entete) + Morceau("IDAT", donnees) + Morceau("IEND", "");
}

// An SVG document whose content is that many groups, one in the other.
std::string GroupesImbriques(int n) {
  std::string s = testsupport::kDebutSvg;
  s.reserve(s.size() + 8 * static_cast<size_t>(n) + 10);
  for (int i = 0; i < n; ++i) s += "<g>";
  for (int i = 0; i < n; ++i) s += "</g>";
  return s + "</svg>";
}

// That many empty groups.
std::string Elements(int n) {
  std::string s;
  s.reserve(4 * static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) s += "<g/>";
  return s;
}

// Ten groups, each using the one before ten times: 10^10 elements, in SVG
// 2's "href".
std::string UsesMultiplies() {
  std::string s = std::string(testsupport::kDebutSvg) + "<defs><g id=\"s0\"><rect width=\"1\" height=\"1\"/></g>";
  for (int i = 1; i < 10; ++i) {
    s += "<g id=\"s" + std::to_string(i) + "\">";
    for (int k = 0; k < 10; ++k) s += "<use href=\"#s" + std::to_string(i - 1) + "\"/>";
    s += "</g>";
  }
  return s + "</defs><use href=\"#s9\"/></svg>";
}

// A pattern of 200 squares filled into 1,000 squares, the pattern named
// as `remplissage` writes it ("url(#p)" in its forms), after the style
// sheet `feuille`.
std::string MotifMultiplie(const std::string& remplissage, const std::string& feuille = "") {
  std::string s = std::string(testsupport::kDebutSvg) + feuille + "<defs><pattern id=\"p\" width=\"4\" height=\"4\">";
  for (int k = 0; k < 200; ++k) s += "<rect width=\"1\" height=\"1\"/>";
  s += "</pattern></defs>";
  for (int k = 0; k < 1000; ++k) s += "<rect width=\"9\" height=\"9\" " + remplissage + "/>";
  return s + "</svg>";
}

// Style rules as a renderer tries them: 20,000 selectors on 5,000 groups.
std::string ReglesSurElements() {
  std::string s = std::string(testsupport::kDebutSvg) + "<style>";
  for (int k = 0; k < 20000; ++k) s += ".a" + std::to_string(k) + ",";
  return s + "g { fill: red }</style>" + Elements(30000) + "</svg>";
}

// How a picture differs from rsvg-convert's of the same size: the pixels
// whose largest channel differs by more than 48, the sum of the largest
// channel differences, and whether it holds a pixel other than white.
struct Ecarts {
  int64_t Grands = 0, Somme = 0;
  bool Couleurs = false;
};
Ecarts Compare(const QImage& ici, const QImage& rsvg) {
  Ecarts e;
  for (int y = 0; y < ici.height(); ++y)
    for (int x = 0; x < ici.width(); ++x) {
      const QRgb p = ici.pixel(x, y), q = rsvg.pixel(x, y);
      const int d =
          std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
      e.Somme += d;
      if (d > 48) ++e.Grands;
      e.Couleurs = e.Couleurs || (p & 0xFFFFFF) != 0xFFFFFF;
    }
  return e;
}

// Each file refused names its cause, as the calibration windows (the map
// panel, the digitiser's page) and the layouts load it: the plain load in
// both uses and the turned load; the map panel reads the header first, and
// a header that tells the cause refuses there with the same words.
TEST(ImageSVG, RefusNommentLaCause) {
  testsupport::DossierTemp dossier;
  Chargeurs c;
  const std::string pixels = " pixels, au-delà de la limite de 16384 x 16384 pixels";
  struct Cas {
    const char* nom;
    std::string octets;
    std::string cause;  // after the file's name
    bool svg;
    // Read by the digitiser's plain load only: its reading is long under
    // the sanitizers, and the other entries give the same message.
    bool uneEntree = false;
  };
  const std::vector<Cas> cas = {
      {"carte.bmp", Bmp(60000, 60000), "60000 x 60000" + pixels, false},
      {"carte.gif", Gif(65535, 65535), "65535 x 65535" + pixels, false},
      {"carte.png", Png(200000000, 1), "200000000 x 1" + pixels, false},
      // Within the reader's bounds, but a picture too big to draw.
      {"immense.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="100000" height="100000"/>)",
       "100000 x 100000" + pixels, false},
      {"groupes.svg", GroupesImbriques(100000), "ses éléments s'imbriquent sur plus de 256 niveaux.", true},
      {"elements.svg", testsupport::kDebutSvg + Elements(1'000'001) + "</svg>", "il compte plus de 1 000 000 d'éléments.",
       true},
      // A document type whose internal subset closes with a blank before
      // its ">": the start tags after it are counted all the same, so that
      // the document is refused before its tree is built (it is not even
      // well-formed: its root is never closed, which the parser would say).
      {"doctype.svg", "<!DOCTYPE svg [ ] >" + std::string(testsupport::kDebutSvg) + Elements(1'000'001),
       "il compte plus de 1 000 000 d'éléments.", true},
      {"doctype-entite.svg",
       "<!DOCTYPE svg [ <!ENTITY e \"]x\"> ]\n>" + std::string(testsupport::kDebutSvg) + Elements(1'000'001),
       "il compte plus de 1 000 000 d'éléments.", true},
      // Uses multiplying a small document past a hundred times its elements.
      {"uses.svg", UsesMultiplies(), "ses éléments use le multiplient plus de 100 fois.", true},
      {"cycle.svg",
       std::string(testsupport::kDebutSvg) +
           R"(<g id="a"><g><use href="#a"/></g></g></svg>)",
       "un élément use s'y désigne lui-même ou un élément qui le contient.", true},
      // A heavy pattern filled into a thousand elements, and a sheet whose
      // selectors a renderer would try too many times on the elements.
      {"motif.svg", MotifMultiplie("fill=\"url(#p)\""),
       "ses renvois à des dégradés, motifs, découpes, masques, filtres ou marqueurs (url(#…), href) le multiplient "
       "plus de 100 fois.",
       true},
      {"regles.svg", ReglesSurElements(),
       "ses règles de style, essayées sur chacun de ses éléments, dépassent 500 000 000 essais.", true},
      // A gzip bomb: refused once what it inflates to passes the bound.
      {"bombe.svgz", testsupport::SvgzGonflant(foundation::TailleMaxFichierSVG + 1),
       "il fait plus de 128 Mo, la taille la plus grande qu'un fichier importé puisse avoir.", true},
      // A compressed document within the size bound inflating to more
      // elements than a document may hold.
      {"elements.svgz", testsupport::MembreGzip(testsupport::kDebutSvg + Elements(1'000'001) + "</svg>"),
       "il compte plus de 1 000 000 d'éléments.", true, true},
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.nom);
    const std::string chemin = dossier.Fichier(k.nom);
    testsupport::EcritOctets(chemin, k.octets);
    const auto message = [&](const char* place) {
      return k.svg ? "Impossible d'ouvrir le fichier " + chemin + " : " + k.cause
                   : "Le fichier " + chemin + " est trop important pour " + place + " : " + k.cause;
    };
    const std::string cale = message("pouvoir être calé"), placee = message("être placé dans la mise en page");

    // No SVG document refused reaches the renderer.
    const uint64_t lectures = platform::SvgDrawingsStarted();
    const auto aucuneLecture = [&] {
      if (k.svg) EXPECT_EQ(platform::SvgDrawingsStarted(), lectures);
    };
    c.dialogues.Clear();
    platform::TChargeBitmap calage;
    EXPECT_FALSE(calage.OuvreFichier(chemin));
    EXPECT_TRUE(calage.RefusSignale);
    if (k.uneEntree) {
      EXPECT_EQ(c.dialogues.Messages(), std::vector<std::string>{cale});
      aucuneLecture();
      continue;
    }
    platform::TChargeBitmap page;
    page.Usage = platform::RasterUse::Layout;
    EXPECT_FALSE(page.OuvreFichier(chemin));
    EXPECT_TRUE(page.RefusSignale);
    std::unique_ptr<platform::Raster> tourne;
    EXPECT_FALSE(platform::ChargeBitmapTourne(chemin, tourne, 10));
    EXPECT_EQ(c.dialogues.Messages(), (std::vector<std::string>{cale, placee, cale}));

    // The map panel: the header, then the turned load when it passed.
    c.dialogues.Clear();
    const auto entete = c.chargeur.ReadHeader(chemin);
    if (entete) EXPECT_FALSE(platform::ChargeBitmapTourne(chemin, tourne, 0));
    EXPECT_EQ(c.dialogues.Messages(), std::vector<std::string>{cale});
    aucuneLecture();
  }
}

// Small documents drawn as rsvg-convert draws them, their viewports twice
// their viewBoxes.  Every pixel whose neighbours all have rsvg's colour
// (away from edges, where antialiasing differs) has it here too, and a few
// pixels computed from the documents have their colour without the oracle.
TEST(ImageSVG, DessinCommeRsvg) {
  struct Sonde {
    int x, y, couleur;
  };
  struct Cas {
    const char* nom;
    const char* svg;
    std::vector<Sonde> sondes;
  };
  // The colours of the documents; anything else is an edge.
  const std::vector<Colour> couleurs = {0xFFFFFF, 0x0000FF, 0xFF0000, 0x00A000, 0x00FFFF, 0xFF00FF, 0xFFFF00};
  enum { Blanc, Rouge, Bleu, Vert, Jaune, Magenta, Cyan };
  const std::vector<Cas> cas = {
      // A filled rectangle, a circle, a stroked line (square ends, as the
      // canvas ends a line), a triangle under a translation and a square.
      {"formes.svg", R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="80" viewBox="0 0 60 40">
  <rect x="5" y="5" width="20" height="10" fill="#ff0000"/>
  <circle cx="40" cy="20" r="8" fill="#0000ff"/>
  <path d="M5 32 L55 32" stroke="#00a000" stroke-width="2" stroke-linecap="square" fill="none"/>
  <g transform="translate(30 2)"><polygon points="0,0 8,0 8,8" fill="#ffff00"/></g>
  <path d="M4 18 h14 v12 h-14 z" fill="#ff00ff"/>
</svg>)svg",
       {{30, 20, Rouge}, {80, 40, Bleu}, {60, 64, Vert}, {72, 8, Jaune}, {22, 48, Magenta}, {110, 75, Blanc}}},
      // Symbols placed by uses, their viewBoxes fitted into the uses' sizes
      // (one defined outside the definitions), and a group placed by a
      // use; rings of two subpaths: a hole under the even-odd rule, none
      // under the nonzero rule when both turn the same way, a hole when
      // the inner one turns back; a line whose width a scale widens.
      {"symboles_anneaux.svg", R"svg(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="120" height="80" viewBox="0 0 60 40">
  <defs>
    <symbol id="carre" viewBox="0 0 10 10"><rect width="10" height="10" fill="#ff0000"/></symbol>
    <g id="bloc"><rect width="6" height="6" fill="#0000ff"/></g>
  </defs>
  <use xlink:href="#carre" x="2" y="2" width="16" height="16"/>
  <use xlink:href="#bloc" x="22" y="2"/>
  <symbol id="bande" viewBox="0 0 4 2"><rect width="4" height="2" fill="#00a000"/></symbol>
  <use xlink:href="#bande" x="32" y="2" width="8" height="8"/>
  <path fill-rule="evenodd" fill="#ff00ff" d="M44 2 h14 v14 h-14 z M48 6 h6 v6 h-6 z"/>
  <path fill="#00ffff" d="M2 20 h12 v12 h-12 z M6 24 h4 v4 h-4 z"/>
  <path fill-rule="nonzero" fill="#ffff00" d="M20 20 h12 v12 h-12 z M24 24 v4 h4 v-4 z"/>
  <g transform="scale(4)"><path d="M-5 9 H40" stroke="#0000ff" stroke-width="1" fill="none"/></g>
</svg>)svg",
       {{20, 20, Rouge},
        {50, 10, Bleu},
        {72, 12, Vert},
        {72, 6, Blanc},  // above the band the box centres
        {90, 18, Magenta},
        {102, 18, Blanc},
        {16, 52, Cyan},
        {44, 46, Jaune},
        {52, 52, Blanc},
        {40, 72, Bleu},
        {40, 69, Bleu},  // 8 pixels wide
        {40, 66, Blanc}}},
      // Markers at a path's ends, their viewBox fitted into their box in
      // stroke widths, their reference point on the end, turned along the
      // path.
      {"marqueurs.svg", R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="80" viewBox="0 0 60 40">
  <defs>
    <marker id="fleche" viewBox="0 0 10 10" refX="5" refY="5" markerWidth="4" markerHeight="4" orient="auto">
      <path d="M0 0 L10 5 L0 10 z" fill="#ff0000"/>
    </marker>
  </defs>
  <path d="M10 10 L40 10" stroke="#0000ff" stroke-width="2" stroke-linecap="round" fill="none" marker-end="url(#fleche)"/>
  <path d="M10 16 L10 34" stroke="#00a000" stroke-width="2" fill="none" marker-start="url(#fleche)" marker-end="url(#fleche)"/>
</svg>)svg",
       {{40, 20, Bleu},
        {78, 20, Rouge},
        {84, 20, Rouge},   // towards the arrow's point
        {86, 15, Blanc},   // beside it
        {20, 32, Rouge},
        {20, 50, Vert},
        {20, 68, Rouge},
        {15, 72, Blanc}}},
  };
  testsupport::DossierTemp dossier;
  Chargeurs c;
  const bool oracle = testsupport::OraclesPresents({"rsvg-convert"});
  const auto classe = [&](int r, int g, int b) {
    for (size_t i = 0; i < couleurs.size(); ++i) {
      const Colour k = couleurs[i];
      if (std::abs(r - int(k & 0xFF)) < 24 && std::abs(g - int(k >> 8 & 0xFF)) < 24 &&
          std::abs(b - int(k >> 16 & 0xFF)) < 24)
        return int(i);
    }
    return -1;
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.nom);
    const std::string chemin = dossier.Fichier(k.nom);
    testsupport::EcritOctets(chemin, k.svg);
    c.dialogues.Clear();
    platform::TChargeBitmap bitmap;
    ASSERT_TRUE(bitmap.OuvreFichier(chemin));
    ASSERT_EQ(bitmap.Image->Width(), 120);
    ASSERT_EQ(bitmap.Image->Height(), 80);
    EXPECT_TRUE(c.dialogues.Messages().empty());
    const auto ici = [&](int x, int y) {
      const Colour p = bitmap.Image->Pixel(x, y);
      return classe(int(p & 0xFF), int(p >> 8 & 0xFF), int(p >> 16 & 0xFF));
    };
    for (const Sonde& s : k.sondes) EXPECT_EQ(ici(s.x, s.y), s.couleur) << s.x << "," << s.y;

    if (!oracle) continue;
    const std::string png = chemin + ".png";
    ASSERT_TRUE(testsupport::SortieSiReussie("rsvg-convert -b white -o '" + png + "' '" + chemin + "'"));
    const QImage rsvg = QImage(QString::fromStdString(png)).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(rsvg.size(), QSize(120, 80));
    const auto chez = [&](int x, int y) {
      const QRgb p = rsvg.pixel(x, y);
      return classe(qRed(p), qGreen(p), qBlue(p));
    };
    int sondes = 0;
    std::vector<std::string> ecarts;
    for (int y = 1; y < 79; ++y)
      for (int x = 1; x < 119; ++x) {
        const int r = chez(x, y);
        bool uni = r >= 0;
        for (int dy = -1; dy <= 1 && uni; ++dy)
          for (int dx = -1; dx <= 1 && uni; ++dx) uni = chez(x + dx, y + dy) == r;
        if (!uni) continue;
        ++sondes;
        if (ici(x, y) != r && ecarts.size() < 10)
          ecarts.push_back(std::to_string(x) + "," + std::to_string(y) + " : " + std::to_string(ici(x, y)) +
                           " au lieu de " + std::to_string(r));
      }
    EXPECT_GT(sondes, 7000);
    EXPECT_TRUE(ecarts.empty()) << ::testing::PrintToString(ecarts);
  }
}

// Real maps, as cavers open them as pictures (tests/fixtures/svg/cartes),
// each drawn by the three loaders (the digitiser's sheet, the layout's
// image, the map panel's header then its turned load) as rsvg-convert draws
// the same file at the same size: hidden layers left out, translucency,
// gradients, patterns, clipping, an embedded raster, style rules and text
// runs.  At most one pixel in a thousand may differ by more than 48 in a
// channel (antialiasing of a text), and the mean difference stays below 1.
TEST(ImageSVG, CartesCommeRsvg) {
  EXIGE_PROGRAMMES("rsvg-convert");
  const struct {
    std::string fichier;
    int largeur, hauteur;  // the size rsvg-convert gives the file
  } cas[] = {
      {testsupport::Fixture("svg/cartes/inkscape.svg"), 200, 150},
      {testsupport::Fixture("svg/cartes/therion.svg"), 366, 337},
      {testsupport::Fixture("svg/cartes/survex.svg"), 376, 566},
      {testsupport::Fixture("svg/cartes/qgis.svg"), 908, 681},
      {testsupport::Fixture("svg/cartes/classes.svg"), 300, 200},
      {testsupport::Fixture("svg/topodroid/6.5.0/aven-1p.svg"), 0, 0},
  };
  testsupport::DossierTemp dossier;
  Chargeurs c;
  for (const auto& k : cas) {
    SCOPED_TRACE(k.fichier);
    c.dialogues.Clear();
    platform::TChargeBitmap feuille;
    ASSERT_TRUE(feuille.OuvreFichier(k.fichier));
    platform::TChargeBitmap image;
    image.Usage = platform::RasterUse::Layout;
    ASSERT_TRUE(image.OuvreFichier(k.fichier));
    const auto entete = c.chargeur.ReadHeader(k.fichier);
    ASSERT_TRUE(entete.has_value());
    std::unique_ptr<platform::Raster> carte;
    ASSERT_TRUE(platform::ChargeBitmapTourne(k.fichier, carte, 0));
    EXPECT_TRUE(c.dialogues.Messages().empty());
    const int l = feuille.Image->Width(), h = feuille.Image->Height();
    if (k.largeur > 0) {
      EXPECT_EQ(l, k.largeur);
      EXPECT_EQ(h, k.hauteur);
    }
    EXPECT_EQ(entete->Width, l);
    EXPECT_EQ(entete->Height, h);

    const std::string png = dossier.Fichier("rsvg.png");
    ASSERT_TRUE(testsupport::SortieOracle("rsvg-convert -b white -w " + std::to_string(l) + " -h " + std::to_string(h) +
                                          " -o '" + png + "' '" + k.fichier + "'"));
    const QImage rsvg = QImage(QString::fromStdString(png)).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(rsvg.size(), QSize(l, h));
    const auto* qt = dynamic_cast<const platform::QtRaster*>(feuille.Image.get());
    ASSERT_NE(qt, nullptr);
    const Ecarts e = Compare(qt->Decoded(), rsvg);
    EXPECT_TRUE(e.Couleurs);  // the map is not blank
    EXPECT_LE(e.Grands * 1000, int64_t{l} * h) << e.Grands << " pixels";
    EXPECT_LT(static_cast<double>(e.Somme) / (int64_t{l} * h), 1.0);
    // The layout's image and the map panel's are the same picture (probed
    // on a grid of one pixel in 25).
    for (const platform::Raster* r : {image.Image.get(), carte.get()}) {
      ASSERT_EQ(r->Width(), l);
      ASSERT_EQ(r->Height(), h);
      int differents = 0;
      for (int y = 0; y < h; y += 5)
        for (int x = 0; x < l; x += 5) differents += r->Pixel(x, y) != feuille.Image->Pixel(x, y);
      EXPECT_EQ(differents, 0);
    }
  }
}

// The start of a document declaring the xlink prefix, and the reason of
// references past their bound.
const std::string DebutXlink =
    R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="10" height="10">)";
const std::string RaisonRenvois =
    "ses renvois à des dégradés, motifs, découpes, masques, filtres ou marqueurs (url(#…), href) le multiplient plus de "
    "100 fois";

// The documents that make librsvg panic, run for ever or take gigabytes,
// opened as the windows open a picture (the gate, then the drawing engine
// in its own process under its own bounds): each refused with its cause
// named (by the gate, which may see it first, or by the engine) or drawn,
// within its time, the test process alive and its resident memory
// unchanged beyond the pixels it keeps; and, amid them, real maps and
// documents only the gate refuses, drawn or refused as before.  The 3D
// textures' pictures port says the same.
TEST(ImageSVG, HostilesParLeChargeur) {
  testsupport::DossierTemp dossier;
  Chargeurs c;
  platform::QtPictures images;
  struct Cas {
    std::string nom, chemin;
    std::string cause;  // a regular expression over the engine's cause; empty: drawn
    bool tempsLong = false;  // stopped by the engine's time bound
  };
  std::vector<Cas> cas;
  for (const testsupport::DocumentHostile& h : testsupport::DocumentsHostiles()) {
    const std::string chemin = dossier.Fichier(h.Nom);
    testsupport::EcritOctets(chemin, h.Octets);
    cas.push_back({h.Nom, chemin, h.Cause, h.Cause.find("calcul") != std::string::npos});
  }
  for (const char* carte : {"svg/cartes/inkscape.svg", "svg/cartes/therion.svg", "svg/cartes/qgis.svg"})
    cas.push_back({carte, testsupport::Fixture(carte), ""});
  testsupport::EcritOctets(dossier.Fichier("uses.svg"), UsesMultiplies());
  // Refused by the gate alone: no cause of the engine matches.
  cas.push_back({"uses.svg", dossier.Fichier("uses.svg"), "la porte seule"});
  const std::string arrete = "le moteur de dessin SVG s'est arrêté sur ce fichier \\(";
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.nom);
    c.dialogues.Clear();
    const int64_t avant = testsupport::MemoireResidente();
    const uint64_t dessins = platform::SvgDrawingsStarted();
    const auto debut = std::chrono::steady_clock::now();
    platform::TChargeBitmap feuille;
    const bool charge = feuille.OuvreFichier(k.chemin);
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count(), 90);
    const std::string debutMessage = "Impossible d'ouvrir le fichier " + k.chemin + " : ";
    const std::vector<std::string>& messages = c.dialogues.Messages();
    std::string raison;
    if (k.cause.empty()) {
      EXPECT_TRUE(charge);
      EXPECT_TRUE(messages.empty()) << ::testing::PrintToString(messages);
    } else {
      EXPECT_FALSE(charge);
      EXPECT_TRUE(feuille.RefusSignale);
      ASSERT_EQ(messages.size(), 1u);
      ASSERT_EQ(messages[0].rfind(debutMessage, 0), 0u) << messages[0];
      raison = messages[0].substr(debutMessage.size(), messages[0].size() - debutMessage.size() - 1);
      if (raison.rfind("le moteur de dessin SVG", 0) == 0) {
        EXPECT_TRUE(std::regex_match(raison, std::regex(arrete + k.cause + "\\)"))) << raison;
      } else {
        // The gate saw it first: the engine never started.
        EXPECT_EQ(platform::SvgDrawingsStarted(), dessins) << raison;
      }
    }
    const int64_t pixels = charge && feuille.Image ? int64_t{feuille.Image->Width()} * feuille.Image->Height() * 4 : 0;
    EXPECT_LT(testsupport::MemoireResidente() - avant, (int64_t{256} << 20) + pixels);
    EXPECT_TRUE(testsupport::ProcessusEnfants("gravelune-svg").empty());

    // The pictures port of the 3D textures (the long ones once are enough).
    if (k.tempsLong) continue;
    std::string erreur;
    const auto image = images.DecodeFile(k.chemin, erreur);
    EXPECT_EQ(image.has_value(), k.cause.empty()) << erreur;
    if (!k.cause.empty()) EXPECT_EQ(erreur, raison);
  }
}

// A picture asked at another size than its own is drawn at that size by
// the engine, as rsvg-convert draws it with -w and -h: a map of tiny user
// units magnified, a large one reduced, and one stretched in width.  At
// most one pixel in a hundred may differ by more than 48 in a channel
// (antialiasing), and the mean difference stays below 2.
TEST(ImageSVG, DessinALaTailleDemandee) {
  EXIGE_PROGRAMMES("rsvg-convert");
  const struct {
    std::string fichier;
    int largeur, hauteur;
  } cas[] = {
      {testsupport::Fixture("svg/cartes/inkscape.svg"), 1000, 750},
      // Pixels of many times the pipe and a large page.
      {testsupport::Fixture("svg/cartes/inkscape.svg"), 2400, 1800},
      {testsupport::Fixture("svg/cartes/therion.svg"), 122, 112},
      {testsupport::Fixture("svg/cartes/survex.svg"), 600, 300},
  };
  testsupport::DossierTemp dossier;
  Chargeurs c;
  for (const auto& k : cas) {
    SCOPED_TRACE(k.fichier);
    c.dialogues.Clear();
    const std::unique_ptr<platform::Raster> image =
        c.chargeur.LoadAtSize(k.fichier, platform::RasterUse::Calibration, k.largeur, k.hauteur);
    ASSERT_NE(image, nullptr) << ::testing::PrintToString(c.dialogues.Messages());
    const auto* qt = dynamic_cast<const platform::QtRaster*>(image.get());
    ASSERT_NE(qt, nullptr);
    const QImage& ici = qt->Decoded();
    ASSERT_EQ(ici.size(), QSize(k.largeur, k.hauteur));
    const std::string png = dossier.Fichier("rsvg.png");
    ASSERT_TRUE(testsupport::SortieOracle("rsvg-convert -b white -w " + std::to_string(k.largeur) + " -h " +
                                          std::to_string(k.hauteur) + " -o '" + png + "' '" + k.fichier + "'"));
    const QImage rsvg = QImage(QString::fromStdString(png)).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(rsvg.size(), QSize(k.largeur, k.hauteur));
    const Ecarts e = Compare(ici, rsvg);
    EXPECT_TRUE(e.Couleurs);
    EXPECT_LE(e.Grands * 100, int64_t{k.largeur} * k.hauteur) << e.Grands << " pixels";
    EXPECT_LT(static_cast<double>(e.Somme) / (int64_t{k.largeur} * k.hauteur), 2.0);
  }
}

// The gate refuses a use that reaches itself or what holds it (through a
// symbol, or a group), and uses multiplying the document past its bound,
// whichever way they name their target; uses within the bound pass.
TEST(ImageSVG, UsesSousLesBornes) {
  // Ten symbols, each using the one before ten times: 10^10 elements.
  std::string bombe = DebutXlink + "<defs><symbol id=\"s0\"><rect width=\"1\" height=\"1\"/></symbol>";
  for (int i = 1; i < 10; ++i) {
    bombe += "<symbol id=\"s" + std::to_string(i) + "\">";
    for (int k = 0; k < 10; ++k) bombe += "<use xlink:href=\"#s" + std::to_string(i - 1) + "\"/>";
    bombe += "</symbol>";
  }
  bombe += "</defs><use xlink:href=\"#s9\"/></svg>";
  // One symbol used a thousand times: a thousand copies of two elements.
  std::string mille = DebutXlink + "<defs><symbol id=\"s\"><rect width=\"1\" height=\"1\"/></symbol></defs>";
  for (int k = 0; k < 1000; ++k) mille += "<use xlink:href=\"#s\"/>";
  mille += "</svg>";
  const std::string cycle = "un élément use s'y désigne lui-même ou un élément qui le contient";
  const struct {
    std::string svg, raison;  // no reason: admitted
  } cas[] = {
      {DebutXlink + R"(<defs><symbol id="s"><g><use xlink:href="#s"/></g></symbol></defs><use xlink:href="#s"/></svg>)",
       cycle},
      {DebutXlink + R"(<symbol id="s"><use xlink:href="#s"/></symbol><use xlink:href="#s"/></svg>)", cycle},
      {DebutXlink + R"(<g id="a"><use href=" #b"/></g><g id="b"><use xlink:href="#a"/></g></svg>)", cycle},
      {bombe, "ses éléments use le multiplient plus de 100 fois"},
      {mille, ""},
      // A use of nothing, or of another file, multiplies nothing.
      {DebutXlink + R"(<use href="#absent"/><use href="autre.svg#a"/></svg>)", ""},
  };
  for (const auto& k : cas) {
    std::string raison;
    EXPECT_EQ(drawing::ControleDocumentSVG(k.svg, raison), k.raison.empty()) << k.svg;
    EXPECT_EQ(raison, k.raison);
  }
}

// The gate counts every reference a renderer follows as a use of what it
// names: "url(#…)" in attributes, styles and style rules, and the "href" of
// gradients and patterns taking another's content; chains and heavy
// targets multiplied past the bound, and references reaching what holds
// them, are refused; an ordinary map's few gradients, clipping and markers
// pass.
TEST(ImageSVG, RenvoisSousLesBornes) {
  const std::string cycle = "un de ses renvois url(#…) ou href désigne l'élément qui le porte ou un élément qui le contient";
  // Ten patterns, each of ten squares filled by the one before: 10^10.
  std::string motifs = DebutXlink + "<defs><pattern id=\"p0\"><rect width=\"1\" height=\"1\"/></pattern>";
  for (int i = 1; i < 10; ++i) {
    motifs += "<pattern id=\"p" + std::to_string(i) + "\">";
    for (int k = 0; k < 10; ++k) motifs += "<rect width=\"1\" height=\"1\" fill=\"url(#p" + std::to_string(i - 1) + ")\"/>";
    motifs += "</pattern>";
  }
  motifs += "</defs><rect width=\"9\" height=\"9\" fill=\"url(#p9)\"/></svg>";
  std::string carres, sommets = "M0 0";
  for (int k = 0; k < 200; ++k) carres += "<rect width=\"1\" height=\"1\"/>";
  for (int k = 0; k < 2000; ++k) sommets += " L" + std::to_string(k % 10) + " " + std::to_string(k % 7);
  // 2,000 gradients, each taking the stops of the one before.
  std::string chaine = DebutXlink + "<defs><linearGradient id=\"g0\"><stop offset=\"0\"/></linearGradient>";
  for (int i = 1; i < 2000; ++i)
    chaine += "<linearGradient id=\"g" + std::to_string(i) + "\" xlink:href=\"#g" + std::to_string(i - 1) + "\"/>";
  chaine += "</defs><rect width=\"9\" height=\"9\" fill=\"url(#g1999)\"/></svg>";
  // An ordinary map: two gradients (one taking the other's stops), a
  // clipping path and a marker (at the end and between vertices), named by
  // a thousand elements.
  std::string carte = DebutXlink +
                      "<defs><linearGradient id=\"a\"><stop offset=\"0\"/><stop offset=\"1\"/></linearGradient>"
                      "<linearGradient id=\"b\" xlink:href=\"#a\" x2=\"0\"/><clipPath id=\"c\"><rect width=\"5\" "
                      "height=\"5\"/></clipPath><marker id=\"m\"><path d=\"M0 0 L1 1\"/></marker></defs>"
                      "<style>.r { stroke: url(#a) }</style>";
  for (int k = 0; k < 1000; ++k)
    carte += "<path class=\"r\" d=\"M0 0 L9 9 L1 2 L3 4\" fill=\"url(#b) red\" clip-path=\"url(#c)\" "
             "style=\"marker-end:url(#m)\" marker-mid=\"url(#m)\"/>";
  carte += "</svg>";
  // A map exported with a class per style: 800 rules over 100,000 shapes.
  std::string classes = DebutXlink + "<style>";
  for (int k = 0; k < 800; ++k) classes += ".st" + std::to_string(k) + "{fill:#" + std::to_string(100 + k % 900) + "}";
  classes += "</style>";
  for (int k = 0; k < 100000; ++k) classes += "<rect class=\"st" + std::to_string(k % 800) + "\" width=\"1\" height=\"1\"/>";
  classes += "</svg>";
  const struct {
    const char* nom;
    std::string svg, raison;  // no reason: admitted
  } cas[] = {
      {"motif en attribut", MotifMultiplie("fill=\"url(#p)\""), RaisonRenvois},
      {"motif entre guillemets, blancs", MotifMultiplie("stroke=\" url( '#p' ) \""), RaisonRenvois},
      {"motif en style", MotifMultiplie("style=\"fill:url(#p)\""), RaisonRenvois},
      {"motif par une règle", MotifMultiplie("class=\"f\"", "<style>.f { fill: url(#p) }</style>"), RaisonRenvois},
      {"motif en marqueur", MotifMultiplie("marker-mid=\"url(#p)\""), RaisonRenvois},
      {"motifs les uns dans les autres", motifs, RaisonRenvois},
      // A marker of 200 squares between the 2,000 vertices of one path.
      {"marqueur à chaque sommet",
       DebutXlink + "<defs><marker id=\"m\">" + carres + "</marker></defs><path d=\"" + sommets +
           "\" style=\"marker-mid: url(#m)\"/></svg>",
       RaisonRenvois},
      {"chaîne de dégradés", chaine, RaisonRenvois},
      {"motif rempli par lui-même",
       DebutXlink + R"svg(<pattern id="p"><rect width="1" height="1" fill="url(#p)"/></pattern></svg>)svg", cycle},
      {"dégradés se renvoyant l'un à l'autre",
       DebutXlink + R"(<linearGradient id="a" href="#b"/><linearGradient id="b" href="#a"/></svg>)", cycle},
      {"carte ordinaire", carte, ""},
      {"une classe par style", classes, ""},
      {"renvoi à rien", DebutXlink + R"svg(<rect fill="url(#absent)" stroke="url(autre.svg#a)"/></svg>)svg", ""},
  };
  for (const auto& k : cas) {
    std::string raison;
    EXPECT_EQ(drawing::ControleDocumentSVG(k.svg, raison), k.raison.empty()) << k.nom;
    EXPECT_EQ(raison, k.raison) << k.nom;
  }
}

namespace {

// A style sheet imported through "@import url(data:text/css,…)", its text
// percent-encoded or in base64.
std::string Importee(const std::string& css, bool base64) {
  std::string donnees;
  if (base64) {
    static constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (size_t i = 0; i < css.size(); i += 3) {
      uint32_t bloc = 0;
      for (size_t k = 0; k < 3; ++k) bloc = bloc << 8 | (i + k < css.size() ? static_cast<unsigned char>(css[i + k]) : 0u);
      for (size_t k = 0; k < 4; ++k) donnees += k * 6 < (css.size() - i) * 8 ? Alphabet[bloc >> (18 - 6 * k) & 63] : '=';
    }
  } else {
    char t[4];
    for (const char c : css) {
      std::snprintf(t, sizeof t, "%%%02X", static_cast<unsigned char>(c));
      donnees += std::isalnum(static_cast<unsigned char>(c)) || c == '.' ? std::string(1, c) : std::string(t);
    }
  }
  return "@import url(data:text/css" + std::string(base64 ? ";base64" : "") + "," + donnees + ");";
}

}  // namespace

// The gate's bounds on what a renderer would do that a naive reading of
// the file does not see, and their speed: style sheets made to stall an
// index (one rule of many selectors over a large block, rules of two
// classes over shapes of one), read and admitted; markers between the
// vertices of a path whose numbers are glued by their points; entities
// whose value holds markup, or declared after a comment or a value that
// holds "<svg", or in a document in UTF-16; the rules of style sheets
// imported through data: URLs, counted as the inline rules are, and the
// rules after an import of a file, which a renderer reads.
TEST(ImageSVG, FeuillesMarqueursEtEntitesSousLesBornes) {
  const std::string regles = "ses règles de style, essayées sur chacun de ses éléments, dépassent 500 000 000 essais";
  const std::string entites = "il déclare des entités externes ou faites d'autres entités, qui ne sont pas lues";
  const std::string balises = "il déclare des entités faites de balises (<…>), qui ne sont pas lues";
  // One rule of 300 selectors over 466,000 declarations (4.2 MB).
  std::string bloc = DebutXlink + "<defs><marker id=\"m\"><path d=\"M0 0 L1 1\"/></marker></defs><style>";
  for (int i = 0; i < 300; ++i) bloc += ".s" + std::to_string(i) + ",";
  bloc.back() = '{';
  for (int i = 0; i < 466000; ++i) bloc += i % 100 ? "fill:red;" : "marker-end:url(#m);";
  bloc += "}</style>";
  for (int i = 0; i < 300; ++i) bloc += "<path class=\"s" + std::to_string(i) + "\" d=\"M0 0 L5 5\"/>";
  bloc += "</svg>";
  // 100,000 rules of two classes over 4,000 shapes of the first.
  std::string deuxClasses = DebutXlink + "<defs><marker id=\"m\"><path d=\"M0 0 L1 1\"/></marker></defs><style>";
  for (int i = 0; i < 100000; ++i) deuxClasses += ".a.b" + std::to_string(i) + "{marker-mid:url(#m)}";
  deuxClasses += "</style>";
  for (int i = 0; i < 4000; ++i) deuxClasses += "<path class=\"a\" d=\"M0 0 L1 1 L2 0\"/>";
  deuxClasses += "</svg>";
  // A marker of ten shapes between the vertices of a path, of a polyline.
  std::string sommets = "M0 0L", points = "0,0";
  for (int i = 0; i < 100000; ++i) sommets += ".1.2", points += " .1.2";
  std::string dix;
  for (int i = 0; i < 10; ++i) dix += "<rect width=\"1\" height=\"1\"/>";
  // The rules a renderer would try too many times (20,000 selectors on
  // 30,000 groups), inline and imported.
  std::string selecteurs;
  for (int k = 0; k < 20000; ++k) selecteurs += ".a" + std::to_string(k) + ",";
  selecteurs += "g { fill: red }";
  std::string groupes;
  for (int k = 0; k < 30000; ++k) groupes += "<g/>";
  std::string imbriquee = "g{fill:red}";
  for (int i = 0; i < 17; ++i) imbriquee = Importee(imbriquee, i % 2);
  const std::string lol =
      "<!DOCTYPE svg [<!ENTITY lol \"lol\"><!ENTITY lol2 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">]>";
  std::string utf16le = "\xFF\xFE";
  for (const char c : lol + DebutXlink + "<text>&lol2;</text></svg>") utf16le += std::string(1, c) + '\0';
  const struct {
    const char* nom;
    std::string svg, raison;  // no reason: admitted
  } cas[] = {
      {"une règle de 300 sélecteurs sur 466 000 déclarations", bloc, ""},
      {"100 000 règles .a.bN sur 4 000 formes .a", deuxClasses, ""},
      {"marqueur entre les sommets d'un tracé L.1.2.1.2…",
       DebutXlink + "<defs><marker id=\"m\">" + dix + "</marker></defs><path d=\"" + sommets + "\" marker-mid=\"url(#m)\"/></svg>",
       RaisonRenvois},
      {"marqueur entre les sommets d'une polyligne .1.2 .1.2…",
       DebutXlink + "<defs><marker id=\"m\">" + dix + "</marker></defs><polyline points=\"" + points +
           "\" style=\"marker: url(#m)\"/></svg>",
       RaisonRenvois},
      {"entité faite de balises",
       "<!DOCTYPE svg [<!ENTITY g \"<g><g><g></g></g></g>\">]>" + DebutXlink + "&g;&g;</svg>", balises},
      {"entité qui contient <svg avant une entité externe",
       "<!DOCTYPE svg [<!ENTITY a \"<svg>\"><!ENTITY b SYSTEM \"file:///etc/passwd\">]>" + DebutXlink +
           "<text>&b;</text></svg>",
       balises},
      {"entité externe après un commentaire qui contient <svg",
       "<!DOCTYPE svg [<!-- <svg> --><?pi <svg ?><!ENTITY b SYSTEM \"file:///etc/passwd\">]>" + DebutXlink +
           "<text>&b;</text></svg>",
       entites},
      {"entité externe après une valeur qui contient ]>",
       "<!DOCTYPE svg [<!ENTITY a \"]>\"><!ENTITY b SYSTEM \"file:///etc/passwd\">]>" + DebutXlink + "<text>&b;</text></svg>",
       entites},
      {"entités faites d'entités, en UTF-16", utf16le, entites},
      {"entité de texte, entité externe en commentaire",
       "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" \"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\" [\n"
       "<!ENTITY ns_svg \"http://www.w3.org/2000/svg\"><!-- <!ENTITY x SYSTEM \"f\"> -->\n]>" +
           DebutXlink + "<text>&ns_svg;</text></svg>",
       ""},
      {"règles en ligne", DebutXlink + "<style>" + selecteurs + "</style>" + groupes + "</svg>", regles},
      {"règles importées, texte encodé", DebutXlink + "<style>" + Importee(selecteurs, false) + "</style>" + groupes + "</svg>",
       regles},
      {"règles importées, base64", DebutXlink + "<style>" + Importee(selecteurs, true) + "</style>" + groupes + "</svg>",
       regles},
      {"règles après l'import d'un fichier",
       DebutXlink + "<style>@import url(regles.css);" + selecteurs + "</style>" + groupes + "</svg>", regles},
      {"import d'un fichier, non lu", DebutXlink + "<style>@import url(regles.css);</style>" + groupes + "</svg>", ""},
      {"imports imbriqués sur 17 niveaux", DebutXlink + "<style>" + imbriquee + "</style><g/></svg>",
       "ses feuilles de style importées (@import) s'imbriquent sur plus de 16 niveaux ou passent 128 Mo"},
  };
  for (const auto& k : cas) {
    std::string raison;
    EXPECT_EQ(drawing::ControleDocumentSVG(k.svg, raison), k.raison.empty()) << k.nom;
    EXPECT_EQ(raison, k.raison) << k.nom;
  }
}

// The picture's size, as rsvg-convert sizes it: the root's width and
// height; without them the viewBox's size; with neither, the drawing's
// extent.  A document that is not XML is refused by the gate with the
// parser's place.
TEST(ImageSVG, TailleDeLImage) {
  testsupport::DossierTemp dossier;
  Chargeurs c;
  const struct {
    const char* svg;
    int largeur, hauteur;
  } cas[] = {
      {R"(<svg xmlns="http://www.w3.org/2000/svg" width="2cm" height="1in" viewBox="0 0 3 2"/>)", 76, 96},
      {R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 30 20"><line x1="0" y1="0" x2="30" y2="20" stroke="red"/></svg>)",
       30, 20},
      {R"(<svg xmlns="http://www.w3.org/2000/svg" width="100%" viewBox="0 0 30 20"/>)", 30, 20},
  };
  for (const auto& k : cas) {
    SCOPED_TRACE(k.svg);
    const std::string chemin = dossier.Fichier("taille.svg");
    testsupport::EcritOctets(chemin, k.svg);
    const auto entete = c.chargeur.ReadHeader(chemin);
    ASSERT_TRUE(entete.has_value());
    EXPECT_EQ(entete->Width, k.largeur);
    EXPECT_EQ(entete->Height, k.hauteur);
  }
  std::string raison;
  EXPECT_FALSE(drawing::ControleDocumentSVG("<svg", raison));
  EXPECT_EQ(raison, "ce n'est pas un document XML bien formé (octet 3)");
}

}  // namespace
