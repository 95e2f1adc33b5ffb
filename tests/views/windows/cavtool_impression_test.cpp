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
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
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
#include "tests/support/oracles.h"
#include "tests/views/windows/outils_cavtool.h"
#include "tests/views/windows/outils_visu.h"
#include "drawing/types_objets_dessin.h"
#include "tests/views/mesure_page.h"
#include "tests/views/mise_en_page_mesuree.h"
#include "views/contexte_views.h"
#include "views/mise_en_page.h"

namespace {

using namespace essaifenetres;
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
  EXIGE_PROGRAMMES("pdfinfo", "pdftoppm");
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

// A symbol's size and a line's width are lengths on paper at every
// resolution: the generated cave of a survey 100 m due south from the
// surface point E (1020, 2020), under the measured layout (a plan at 1:500,
// E at (105.83, 39.96) mm on the sheet, every kind printed), printed by
// cavtool at 150, 300, 600 and 1200 dpi.  Each PDF is rendered by
// pdftoppm at its own resolution (a pixel a dot) around E: the surface
// point's mark reaches its radius above E (the apex of its triangle, the
// top of its circle), 15 x 2 dots of 1200 dpi, and half its pen; the survey line E-B (the
// cave drawn at 1:2000: 8 dots of 1200 dpi) puts as much ink across the row
// at y 100 mm (its width times its colour's darkness).  Each within a dot of
// the 1200 dpi print.  (They once kept their 1200 dpi dots: the mark 2.5 mm high
// at 300 dpi, 0.64 mm at 1200.)
class CavtoolResolutions : public Cavites {
 protected:
  testsupport::DossierTemp d;
  std::vector<std::unique_ptr<drawing::TObjetTrait>> styles;

  std::string Document() {
    N.Surface("E", 1020, 2020, 500);
    survey::TCavite* c = N.Cavite("Générée");
    N.Visee(c, "E", "B", 180, 0, 100);
    N.Visee(c, "E", "E1", 90, 0, 10);
    N.Visee(c, "E", "E2", 270, 0, 10);
    N.Regenere();
    N.R().CalculeReseau();
    // Drawn at 1:2000: the survey line's style of one printed 2 x 2000 /
    // 500 = 8 dots of 1200 dpi wide.
    drawing::TAnnexeDessinCavite* annexe = drawing::AnnexeDessin(c);
    if (annexe == nullptr || !annexe->LeDessinPlani) return {};
    annexe->LeDessinPlani->EchelleDessin = 2000;
    foundation::TListeFichierBase* plans = views::ContexteViews().MisesEnPage.ListesMisesEnPage[0];
    if (plans == nullptr) return {};
    views::TMiseEnPage* m = views::AjouteMiseEnPage(*plans, std::make_unique<views::TMiseEnPage>());
    m->FormatPapier = "A4";
    m->CodeFormatP = 9;
    m->LargeurPapier = 201;
    m->HauteurPapier = 287;
    m->ObjetsImprimes = (uint32_t{1} << drawing::NombreTypesObjetDessin) - 1;
    testviews::PlaceItemsMesures(*m, 287, styles);
    auto page = std::make_unique<views::TPageSemis>();
    page->Vertical = true;
    page->PointHautReel = foundation::PtTopoXY(testviews::XHMesure, testviews::YHMesure);
    m->ListePages.Add(std::move(page));
    foundation::TFluxMemoire flux;
    if (!N.R().Ecrit(flux)) return {};
    const std::string cav = d.Fichier("generee.cav");
    return platform::WriteFileAtomic(cav, flux.Octets()) ? cav : std::string();
  }

  // The sheet's zone (millimetres) rendered at dpi, a pixel a dot, in grey.
  testviews::PageMm Zone(const std::string& pdf, int dpi, const testviews::ZoneMm& z) {
    const auto px = [&](double mm) { return std::to_string(static_cast<int>(std::floor(mm / 25.4 * dpi))); };
    const std::string base = d.Fichier("zone");
    const std::string commande = "pdftoppm -gray -r " + std::to_string(dpi) + " -x " + px(z.Gauche) + " -y " +
                                 px(z.Haut) + " -W " + px(z.Largeur()) + " -H " + px(z.Hauteur()) +
                                 " -singlefile '" + pdf + "' '" + base + "'";
    testviews::PageMm p;
    if (std::system(commande.c_str()) != 0) return p;
    p.Image = testsupport::LitPgm(base + ".pgm");
    p.PxParMm = dpi / 25.4;
    p.X0 = std::floor(z.Gauche / 25.4 * dpi) / p.PxParMm;
    p.Y0 = std::floor(z.Haut / 25.4 * dpi) / p.PxParMm;
    // The survey's pale colours are ink: every pixel but the paper's.
    p.Seuil = 250;
    return p;
  }
};

// The ink of a line crossing the row at y (millimetres) between x0 and x1:
// the row's darkness summed, in millimetres of black (a line's width times
// its colour's darkness, whatever the rendering spreads it over).
double EncreTrait(const testviews::PageMm& p, double y, double x0, double x1) {
  double encre = 0;
  const int py = p.Py(y);
  for (int x = std::max(0, p.Px(x0)); x < std::min(p.Image.largeur, p.Px(x1)); ++x)
    encre += (255 - p.Image.At(x, py)) / 255.0;
  return encre / p.PxParMm;
}

TEST_F(CavtoolResolutions, SymboleEtTraitEnMillimetresAChaqueResolution) {
  EXIGE_PROGRAMMES("pdftoppm");
  const std::string cav = Document();
  ASSERT_FALSE(cav.empty());
  constexpr double Ex = 105.83, Ey = 39.96;
  struct Mesures {
    int dpi;
    double rayon = 0, trait = 0;
  };
  std::vector<Mesures> mesures;
  for (int dpi : {1200, 600, 300, 150}) {
    SCOPED_TRACE(std::to_string(dpi) + " dpi");
    const std::string pdf = d.Fichier("page-" + std::to_string(dpi) + ".pdf");
    const Resultat r = Lance("imprime '" + cav + "' '" + pdf + "' --dpi " + std::to_string(dpi), d);
    ASSERT_EQ(r.code, 0) << r.erreurs;
    Mesures m{dpi};
    // The mark: the ink above E, on E's column (the side shots run along
    // E's row, the survey south of it).
    const testviews::PageMm autour = Zone(pdf, dpi, {Ex - 6, Ey - 6, Ex + 6, Ey + 6});
    ASSERT_FALSE(autour.Vide());
    const testviews::Mesure marque = testviews::BoiteEncre(autour, {Ex - 1.5, Ey - 5, Ex + 1.5, Ey - 0.25});
    ASSERT_TRUE(marque) << "pas de marque au-dessus de E";
    m.rayon = Ey - marque->Haut;
    const testviews::PageMm ligne = Zone(pdf, dpi, {Ex - 4, 99, Ex + 4, 101});
    m.trait = EncreTrait(ligne, 100, Ex - 4, Ex + 4);
    EXPECT_GT(m.trait, 0) << "pas de ligne E-B en y 100 mm";
    mesures.push_back(m);
  }
  const Mesures& reference = mesures.front();
  // The radius and half the mark's 8-dot pen.
  EXPECT_NEAR(reference.rayon, 34 * 25.4 / 1200, 3 * 25.4 / 1200);
  EXPECT_GT(reference.trait, 4 * 25.4 / 1200) << "a survey line of several dots";
  for (const Mesures& m : mesures) {
    const double point = 25.4 / m.dpi;
    std::printf("%d dpi : marque de %.3f mm, trait de %.3f mm d'encre\n", m.dpi, m.rayon, m.trait);
    EXPECT_NEAR(m.rayon, reference.rayon, point + 1e-9) << m.dpi << " dpi";
    EXPECT_NEAR(m.trait, reference.trait, point + 1e-9) << m.dpi << " dpi";
  }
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
