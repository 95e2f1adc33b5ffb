// cavtool imprime, run as a program: Olivier.tro imported into a document
// given a plan layout of three pages (the second turned) with its frame and
// grid, printed through the built-in PDF printer and as JPEG files.  Oracles:
// poppler's pdfinfo and pdftoppm (the frame corners and the grid crosses
// where the renderer put them), Qt's JPEG reader.  Bad input: a French
// message, a non-zero status and no file.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QImage>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/flux.h"
#include "platform/files.h"
#include "survey/fichier_reseau.h"
#include "survey/reseau.h"
#include "tests/support/commande.h"
#include "tests/support/dossier_temp.h"
#include "tests/support/images_imprimees.h"
#include "tests/support/fixtures.h"
#include "tests/views/windows/outils_cavtool.h"
#include "tests/views/windows/outils_visu.h"
#include "views/contexte_views.h"
#include "views/mise_en_page.h"

namespace {

using namespace essaifenetres;
using testsupport::ProgrammeInstalle;
using testsupport::SortieCommande;

// "page N L H [cadre XB YB XH YH]" lines of cavtool imprime.
struct PageImprimee {
  int largeur = 0, hauteur = 0;
  bool cadre = false;
  int xb = 0, yb = 0, xh = 0, yh = 0;
};

std::vector<PageImprimee> LitPages(const std::string& sortie) {
  std::vector<PageImprimee> pages;
  std::istringstream lignes(sortie);
  std::string ligne;
  while (std::getline(lignes, ligne)) {
    std::istringstream l(ligne);
    std::string mot, cadre;
    int numero = 0;
    PageImprimee p;
    if (!(l >> mot >> numero >> p.largeur >> p.hauteur) || mot != "page" || numero != static_cast<int>(pages.size()) + 1)
      return {};
    p.cadre = static_cast<bool>(l >> cadre >> p.xb >> p.yb >> p.xh >> p.yh) && cadre == "cadre";
    pages.push_back(p);
  }
  return pages;
}

// A grey image read from a binary PGM file (pdftoppm -gray).
using Gris = testsupport::ImageGrise;

Gris Rendu(const std::string& pdf, int page, int dpi, const testsupport::DossierTemp& d) {
  return testsupport::RenduPdfGris(pdf, page, dpi, d);
}

// The size of page n in points, as pdfinfo gives it; (0, 0) when absent.
std::pair<double, double> TaillePdf(const std::string& infos, int n) {
  const std::string cle = "Page" + std::string(n < 10 ? "    " : "   ") + std::to_string(n) + " size:";
  const auto p = infos.find(cle);
  if (p == std::string::npos) return {0, 0};
  std::istringstream l(infos.substr(p + cle.size()));
  double w = 0, h = 0;
  std::string x;
  l >> w >> x >> h;
  return {w, h};
}

// The scale and the pages' upper left corners (ground metres) of the layout.
constexpr int32_t Echelle = 1000;
struct CoinPage {
  double x, y;
  bool vertical;
};
constexpr CoinPage Coins[] = {{1050, 2980, true}, {1210, 2960, false}, {1050, 2690, true}};
constexpr int Dpi = 150;

class CavtoolImpression : public Document {
 protected:
  testsupport::DossierTemp d;
  std::string tro = testsupport::Fixture("vtopo/Olivier.tro");
  std::string cav = d.Fichier("o.cav");

  // Olivier imported; with a layout, the three pages above, frame and grid
  // only (no drawn kind, no header or footer), on A4.
  void Prepare(bool avecMiseEnPage) {
    ASSERT_EQ(Lance("import --type 3 '" + tro + "' '" + cav + "'", d).code, 0);
    if (!avecMiseEnPage) return;
    std::unique_ptr<survey::TReseau> reseau = survey::OuvreReseau(cav);
    ASSERT_TRUE(reseau);
    foundation::TListeFichierBase* plans = views::ContexteViews().MisesEnPage.ListesMisesEnPage[0];
    ASSERT_NE(plans, nullptr);
    views::TMiseEnPage* m = views::AjouteMiseEnPage(*plans, std::make_unique<views::TMiseEnPage>());
    m->Design = "Trois pages";
    m->FormatPapier = "A4";
    m->CodeFormatP = 9;
    m->LargeurPapier = 190;
    m->HauteurPapier = 277;
    m->Echelle = Echelle;
    m->prnCadre = true;
    m->Carroyage = true;
    for (const CoinPage& c : Coins) {
      auto p = std::make_unique<views::TPageSemis>();
      p->PointHautReel.X = c.x;
      p->PointHautReel.Y = c.y;
      p->Vertical = c.vertical;
      m->ListePages.Add(std::move(p));
    }
    foundation::TFluxMemoire flux;
    ASSERT_TRUE(reseau->Ecrit(flux));
    ASSERT_TRUE(platform::WriteFileAtomic(cav, flux.Octets()));
  }
};

// Three pages in one PDF file, the second landscape; on each page the frame
// at the corners cavtool reports from the renderer, its origin at the
// printer's offset, and a cross at every 100 m grid node inside the page.
TEST_F(CavtoolImpression, TroisPagesDansUnPdf) {
  if (!ProgrammeInstalle("pdfinfo") || !ProgrammeInstalle("pdftoppm"))
    GTEST_SKIP() << "poppler-utils absent (pdfinfo, pdftoppm)";
  Prepare(true);
  const std::string pdf = d.Fichier("trois.pdf");
  const Resultat r = Lance("imprime '" + cav + "' '" + pdf + "' --dpi " + std::to_string(Dpi), d);
  ASSERT_EQ(r.code, 0) << r.erreurs;
  const std::vector<PageImprimee> pages = LitPages(r.sortie);
  ASSERT_EQ(pages.size(), 3u) << r.sortie;

  // Oracle: pdfinfo.
  const std::string infos = SortieCommande("pdfinfo -f 1 -l 3 '" + pdf + "'");
  EXPECT_NE(infos.find("Pages:           3\n"), std::string::npos) << infos;
  for (int n = 1; n <= 3; ++n) {
    const auto [w, h] = TaillePdf(infos, n);
    const bool portrait = Coins[n - 1].vertical;
    EXPECT_NEAR(w, portrait ? 595.3 : 841.9, 1) << "page " << n << "\n" << infos;
    EXPECT_NEAR(h, portrait ? 841.9 : 595.3, 1) << "page " << n << "\n" << infos;
  }

  // Oracle: pdftoppm at the printer's resolution, one pixel a dot.
  const double pointsParMetre = Dpi / 0.0254 / Echelle;  // dots per ground metre
  for (int n = 1; n <= 3; ++n) {
    SCOPED_TRACE("page " + std::to_string(n));
    const PageImprimee& p = pages[static_cast<size_t>(n - 1)];
    ASSERT_TRUE(p.cadre);
    const Gris g = Rendu(pdf, n, Dpi, d);
    // The sheet against the page's printed size (rounded apart; the usable
    // width rounds up to 201 mm from 200.5, so the page's blank margin on
    // the sheet's short side passes it by half a millimetre, 3 dots).
    ASSERT_NEAR(g.largeur, p.largeur, 3);
    ASSERT_NEAR(g.hauteur, p.hauteur, 3);
    // The page's left edge at the printer's offset, raised to the paper of
    // 200 dots at 1200 dpi: 25 dots at 150 dpi.
    EXPECT_EQ(p.xb, 25);
    EXPECT_GT(p.xh, p.xb + 500);
    EXPECT_GT(p.yb, p.yh + 500);
    // The frame lies on the printable area in both orientations: its lower
    // edge at least the least vertical offset (100 dots at 1200 dpi, 12.5
    // here) above the sheet's foot, its right edge the horizontal one (25)
    // inside the sheet's right side.  (A landscape page once took the
    // sheet's whole usable short side below the 10 mm header band: its
    // lower edge fell off the sheet.)
    EXPECT_LE(p.yb, g.hauteur - 12);
    EXPECT_LE(p.xh, g.largeur - 25);
    // The frame: dark at its four corners, white just inside and outside.
    for (auto [x, y, sx, sy] : {std::array{p.xb, p.yb, 1, -1}, {p.xh, p.yh, -1, 1}, {p.xb, p.yh, 1, 1},
                                {p.xh, p.yb, -1, -1}}) {
      EXPECT_LT(g.Min(x, y, 2), 96) << "corner " << x << "," << y;
      EXPECT_GT(g.Min(x + 12 * sx, y + 12 * sy, 2), 192) << "inside " << x << "," << y;
      EXPECT_GT(g.Min(x - 12 * sx, y - 12 * sy, 2), 192) << "outside " << x << "," << y;
    }
    // The grid: the 100 m nodes inside the page, away from the edges where
    // the ticks and labels are.
    const CoinPage& c = Coins[n - 1];
    int croix = 0;
    for (int v = 100 * static_cast<int>(std::ceil(c.x / 100)); v < c.x + 400; v += 100)
      for (int w = 100 * static_cast<int>(std::floor(c.y / 100)); w > c.y - 400; w -= 100) {
        const int x = p.xb + static_cast<int>(std::lround((v - c.x) * pointsParMetre));
        const int y = p.yh + static_cast<int>(std::lround((c.y - w) * pointsParMetre));
        if (x < p.xb + 150 || x > p.xh - 60 || y < p.yh + 60 || y > p.yb - 150) continue;
        ++croix;
        // The arms are 40 dots of 1200 dpi: 5 dots at 150 dpi.
        for (auto [dx, dy] : {std::pair{-4, 0}, {4, 0}, {0, -4}, {0, 4}, {0, 0}})
          EXPECT_LT(g.Min(x + dx, y + dy, 2), 96) << "cross " << v << "," << w << " arm " << dx << "," << dy;
        EXPECT_GT(g.Min(x + 25, y + 25, 2), 192) << "beside the cross " << v << "," << w;
      }
    EXPECT_GT(croix, 0) << "no grid node away from the edges";
  }
}

// The same layout as JPEG files, one a page with the page number; a document
// without layout prints its plan on one A4 portrait page, without suffix.
TEST_F(CavtoolImpression, JpegParPageEtPlanSansMiseEnPage) {
  Prepare(true);
  const Resultat r = Lance("imprime '" + cav + "' '" + d.Fichier("plan.jpg") + "' --mise-en-page 1 --dpi 100", d);
  ASSERT_EQ(r.code, 0) << r.erreurs;
  const std::vector<PageImprimee> pages = LitPages(r.sortie);
  ASSERT_EQ(pages.size(), 3u) << r.sortie;
  EXPECT_FALSE(platform::FileExists(d.Fichier("plan.jpg")));
  for (int n = 1; n <= 3; ++n) {
    const QImage image(QString::fromStdString(d.Fichier("plan-" + std::to_string(n) + ".jpg")));
    ASSERT_FALSE(image.isNull()) << "plan-" << n << ".jpg";
    EXPECT_EQ(image.width(), pages[static_cast<size_t>(n - 1)].largeur) << n;
    EXPECT_EQ(image.height(), pages[static_cast<size_t>(n - 1)].hauteur) << n;
    EXPECT_EQ(image.width() > image.height(), !Coins[n - 1].vertical) << n;
  }

  testsupport::DossierTemp autre;
  const std::string seul = autre.Fichier("o.cav");
  ASSERT_EQ(Lance("import --type 3 '" + tro + "' '" + seul + "'", autre).code, 0);
  const Resultat u = Lance("imprime '" + seul + "' '" + autre.Fichier("un.jpg") + "' --dpi 100", autre);
  ASSERT_EQ(u.code, 0) << u.erreurs;
  const std::vector<PageImprimee> une = LitPages(u.sortie);
  ASSERT_EQ(une.size(), 1u) << u.sortie;
  const QImage image(QString::fromStdString(autre.Fichier("un.jpg")));
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.size(), QSize(une[0].largeur, une[0].hauteur));
  EXPECT_LT(image.width(), image.height());
  // A4 portrait at 100 dpi: 827 x 1169 dots.
  EXPECT_NEAR(image.width(), 827, 2);
  EXPECT_NEAR(image.height(), 1169, 2);
  // The plan is drawn: not a blank page.
  int sombres = 0;
  for (int y = 0; y < image.height(); y += 2)
    for (int x = 0; x < image.width(); x += 2) sombres += qGray(image.pixel(x, y)) < 128;
  EXPECT_GT(sombres, 50);
}

// Bad input: a French message on standard error, a non-zero status, no file.
TEST_F(CavtoolImpression, MauvaisesEntrees) {
  Prepare(true);
  struct Cas {
    const char* nom;
    std::string arguments;
    std::string sortie;
    const char* message;
  };
  const std::string pdf = d.Fichier("x.pdf");
  const Cas cas[] = {
      {"document absent", "'" + d.Fichier("absent.cav") + "' '" + pdf + "'", pdf, ""},
      {"extension", "'" + cav + "' '" + d.Fichier("x.png") + "'", d.Fichier("x.png"), "doit finir par .pdf ou .jpg"},
      {"mise en page absente", "'" + cav + "' '" + pdf + "' --mise-en-page 2", pdf, "pas de mise en page 2"},
      {"mise en page 0", "'" + cav + "' '" + pdf + "' --mise-en-page 0", pdf, "valeur hors limites"},
      {"dpi trop petit", "'" + cav + "' '" + pdf + "' --dpi 10", pdf, "valeur hors limites pour --dpi"},
      {"dpi non numérique", "'" + cav + "' '" + pdf + "' --dpi haut", pdf, "un nombre entier est attendu"},
      {"option inconnue", "'" + cav + "' '" + pdf + "' --pages 2", pdf, "option inconnue : --pages"},
      {"valeur manquante", "'" + cav + "' '" + pdf + "' --dpi", pdf, "un nombre entier est attendu"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    const Resultat r = Lance("imprime " + c.arguments, d);
    EXPECT_NE(r.code, 0);
    EXPECT_FALSE(r.erreurs.empty());
    EXPECT_NE(r.erreurs.find(c.message), std::string::npos) << r.erreurs;
    EXPECT_FALSE(platform::FileExists(c.sortie));
    EXPECT_TRUE(r.sortie.empty()) << r.sortie;
  }
}

}  // namespace
