// SVG documents opened as images (the map panel, the digitiser and the
// layout editor load them through the raster loader): read by the SVG
// reader within its bounds and drawn from what it read, and the refusals of
// SVG and raster files naming their cause.  The drawing is checked against
// rsvg-convert's picture of the same document.
#include <gtest/gtest.h>
#include <zlib.h>

#include <QImage>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "drawing/svg/image_svg.h"
#include "foundation/bornes_import.h"
#include "platform/qt/qt_raster.h"
#include "platform/raster.h"
#include "platform/scripted_dialogs.h"
#include "platform/svg_pictures.h"
#include "tests/support/commande.h"
#include "tests/support/documents_svg.h"
#include "tests/support/dossier_temp.h"
#include "tests/support/oracles.h"

namespace {

using platform::Colour;

// The raster loader of the program with the SVG reader installed, messages
// scripted.
struct Chargeurs {
  platform::ScriptedDialogs dialogues;
  platform::ScopedDialogs gardeDialogues{dialogues};
  drawing::TLecteurImagesSVG lecteur;
  platform::ScopedSvgPictureReader gardeLecteur{lecteur};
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

// An SVG document of `chemins` paths of `points` points each.
std::string Chemins(int chemins, int points) {
  std::string d = "M0 0";
  for (int i = 1; i < points; ++i) d += " L" + std::to_string(i % 40) + " " + std::to_string(i % 30);
  std::string s = testsupport::kDebutSvg;
  for (int i = 0; i < chemins; ++i) s += "<path fill=\"none\" stroke=\"black\" d=\"" + d + "\"/>";
  return s + "</svg>";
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
      {"trace.svg", Chemins(1, 200001), "un de ses tracés compte plus de 200 000 points.", true},
      {"elements.svg", testsupport::kDebutSvg + [] {
         std::string s;
         for (int i = 0; i <= 1'000'000; ++i) s += "<g/>";
         return s;
       }() + "</svg>",
       "il compte plus de 1 000 000 d'éléments.", true},
      // A small compressed document inflating to paths of more points than
      // a file may hold.
      {"points.svgz", testsupport::MembreGzip(Chemins(2001, 1000)), "il compte en tout plus de 2 000 000 points.", true,
       true},
      // A gzip bomb: refused once what it inflates to passes the bound.
      {"bombe.svgz", testsupport::SvgzGonflant(foundation::TailleMaxFichierSVG + 1),
       "il fait plus de 128 Mo, la taille la plus grande qu'un fichier importé puisse avoir.", true},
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

    c.dialogues.Clear();
    platform::TChargeBitmap calage;
    EXPECT_FALSE(calage.OuvreFichier(chemin));
    EXPECT_TRUE(calage.RefusSignale);
    if (k.uneEntree) {
      EXPECT_EQ(c.dialogues.Messages(), std::vector<std::string>{cale});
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
        {86, 20, Rouge},   // towards the arrow's point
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

// The symbols a picture draws through its uses are read under the reader's
// bounds: a symbol using itself, or uses multiplying the document past its
// bound, refuse it with their reason.
TEST(ImageSVG, SymbolesSousLesBornes) {
  const std::string debut =
      R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="10" height="10">)";
  // Ten symbols, each using the one before ten times: 10^10 elements.
  std::string bombe = debut + "<defs><symbol id=\"s0\"><rect width=\"1\" height=\"1\"/></symbol>";
  for (int i = 1; i < 10; ++i) {
    bombe += "<symbol id=\"s" + std::to_string(i) + "\">";
    for (int k = 0; k < 10; ++k) bombe += "<use xlink:href=\"#s" + std::to_string(i - 1) + "\"/>";
    bombe += "</symbol>";
  }
  bombe += "</defs><use xlink:href=\"#s9\"/></svg>";
  const struct {
    std::string svg, raison;
  } cas[] = {
      {debut + R"(<defs><symbol id="s"><g><use xlink:href="#s"/></g></symbol></defs><use xlink:href="#s"/></svg>)",
       "un élément use s'y désigne lui-même ou un élément qui le contient"},
      {debut + R"(<symbol id="s"><use xlink:href="#s"/></symbol><use xlink:href="#s"/></svg>)",
       "un élément use s'y désigne lui-même ou un élément qui le contient"},
      {bombe, "ses éléments use le multiplient plus de 100 fois"},
  };
  for (const auto& k : cas) {
    std::string raison;
    EXPECT_FALSE(drawing::LitImageSVG(k.svg, raison)) << k.svg;
    EXPECT_EQ(raison, k.raison);
  }
}

// Reading a picture adds nothing to a library: the reader's own lists.
TEST(ImageSVG, LectureSansEffetNiBornesDepassees) {
  std::string raison;
  auto image = drawing::LitImageSVG(
      R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 30 20"><line x1="0" y1="0" x2="30" y2="20" stroke="red"/></svg>)",
      raison);
  ASSERT_TRUE(image) << raison;
  // Without width and height the viewBox gives the size.
  EXPECT_EQ(image->Width(), 30);
  EXPECT_EQ(image->Height(), 20);
  ASSERT_EQ(image->Formes.size(), 1u);
  EXPECT_EQ(image->Formes[0].Plume, 0x0000FFu);
  // Neither a length nor a viewBox: the drawing's extent.
  image = drawing::LitImageSVG(R"(<svg xmlns="http://www.w3.org/2000/svg"><rect x="2" y="3" width="40" height="7"/></svg>)",
                               raison);
  ASSERT_TRUE(image) << raison;
  EXPECT_EQ(image->Width(), 42);
  EXPECT_EQ(image->Height(), 10);
  EXPECT_FALSE(drawing::LitImageSVG("<svg", raison));
  EXPECT_EQ(raison, "ce n'est pas un document XML bien formé (octet 3)");
}

}  // namespace
