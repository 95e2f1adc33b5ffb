// One layout printed at 150, 300, 600 and 1200 dpi on the built-in PDF
// printer and exported as JPEG at the same resolutions, and shown in the
// layout editor: the layout of tests/views/mise_en_page_mesuree.h (frame,
// grid, header, footer, title block, scale bar, north arrow, legend) over a
// generated cave whose survey runs 100 m due south from E (1020, 2020) to
// B, with 10 m shots east and west at both ends.  Every item is found from
// the pixels (poppler's pdftoppm renders the PDF pages, Qt reads the JPEG
// files back, the editor's view is grabbed), inside the zone of the sheet
// where the test put it: every item within 0.5 mm of the 1200 dpi PDF on
// every output, the editor included; E to B measures 200 mm within 0.05 %.
// Each output's scale error and largest item offset are written out.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QImageReader>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "drawing/jeu_calques.h"
#include "foundation/contexte_foundation.h"
#include "foundation/contexte_impression.h"
#include "foundation/flux.h"
#include "platform/contexte_platform.h"
#include "platform/files.h"
#include "platform/printer.h"
#include "platform/qt/qt_canvas.h"
#include "platform/qt/qt_printer.h"
#include "tests/support/dossier_temp.h"
#include "tests/support/images_imprimees.h"
#include "tests/support/oracles.h"
#include "tests/support/vue_mep.h"
#include "tests/views/mesure_page.h"
#include "tests/views/mise_en_page_mesuree.h"
#include "tests/views/windows/outils_cavtool.h"
#include "tests/views/windows/outils_visu.h"
#include "views/contexte_views.h"
#include "views/format_papier.h"
#include "views/mise_en_page.h"
#include "views/mise_en_page_semis.h"
#include "views/windows/fiche_edit_mep.h"

namespace {

using namespace essaifenetres;
using testviews::ItemMesure;
using testviews::PageMm;
using testviews::ZoneMm;

constexpr int Resolutions[] = {150, 300, 600, 1200};
// The PDF pages are rendered at this resolution; the JPEG files are read at
// most at it (the decoder halves the larger ones).
constexpr int DpiMesure = 600;

// The built-in PDF printer at another resolution.
class PdfADpi : public platform::VirtualPdfPrinter {
 public:
  explicit PdfADpi(int32_t dpi) {
    dpi_ = dpi;
    name_ = "Gravelune PDF " + std::to_string(dpi) + " dpi";
  }
};

class PdfsADpi : public platform::PrinterService {
 public:
  PdfsADpi() {
    for (int d : Resolutions) imprimantes_.push_back(std::make_unique<PdfADpi>(d));
  }
  std::vector<platform::Printer*> InstalledPrinters() override {
    std::vector<platform::Printer*> l;
    for (auto& p : imprimantes_) l.push_back(p.get());
    return l;
  }

 private:
  std::vector<std::unique_ptr<PdfADpi>> imprimantes_;
};

// A picture in grey at the given pixels per millimetre.
PageMm Grise(const QImage& source, double pxParMm, double x0 = 0, double y0 = 0) {
  const QImage img = source.convertToFormat(QImage::Format_Grayscale8);
  PageMm p;
  p.Image.largeur = img.width();
  p.Image.hauteur = img.height();
  p.Image.pixels.resize(static_cast<size_t>(img.width()) * static_cast<size_t>(img.height()));
  for (int y = 0; y < img.height(); ++y)
    std::copy_n(img.constScanLine(y), img.width(), p.Image.pixels.begin() + static_cast<ptrdiff_t>(y) * img.width());
  p.PxParMm = pxParMm;
  p.X0 = x0, p.Y0 = y0;
  return p;
}

// A JPEG page of that resolution, read at most at DpiMesure.
PageMm LitJpeg(const std::string& chemin, int dpi) {
  // A page at 600 dpi is over Qt's default limit of 128 MB.
  QImageReader::setAllocationLimit(1024);
  QImageReader r(QString::fromStdString(chemin));
  const QSize taille = r.size();
  int diviseur = 1;
  while (dpi / diviseur > DpiMesure) diviseur *= 2;
  if (diviseur > 1) r.setScaledSize(taille / diviseur);
  const QImage img = r.read();
  if (img.isNull() || taille.width() <= 0) return {};
  PageMm p = Grise(img, dpi / 25.4 * img.width() / taille.width());
  p.Seuil = 128;
  return p;
}

// E to B on the page: the rows of the 10 m shots at both ends, west of the
// survey line.
std::optional<double> LongueurEB(const PageMm& p) {
  const auto e = testviews::Ligne(p, {87, 37, 100, 43}, true), b = testviews::Ligne(p, {87, 237, 100, 243}, true);
  if (!e || !b) return std::nullopt;
  return *b - *e;
}

struct Sortie {
  std::string nom;
  PageMm page;
};

// Each output against the reference (the PDF at the layouts' 1200 dpi, the
// last but one output): every item within 0.5 mm, E to B 200 mm within 0.05
// %; each output's scale error and largest offset written out.  The
// reference's items.
std::vector<std::optional<ZoneMm>> Compare(const std::vector<Sortie>& sorties) {
  std::vector<std::optional<ZoneMm>> attendu;
  if (sorties.size() < 2) return attendu;
  const PageMm& reference = sorties[sorties.size() - 2].page;
  for (const ItemMesure& i : testviews::ItemsMesures()) {
    attendu.push_back(testviews::MesureItem(reference, i));
    EXPECT_TRUE(attendu.back()) << i.Nom << " introuvable dans la zone " << testviews::Texte(i.Zone);
  }
  for (const Sortie& s : sorties) {
    SCOPED_TRACE(s.nom);
    double pire = 0;
    std::string lequel;
    for (size_t k = 0; k < testviews::ItemsMesures().size(); ++k) {
      const ItemMesure& i = testviews::ItemsMesures()[k];
      const std::optional<ZoneMm> m = testviews::MesureItem(s.page, i);
      EXPECT_TRUE(m) << i.Nom;
      if (!m || !attendu[k]) continue;
      const double e = testviews::Ecart(*m, *attendu[k]);
      EXPECT_LE(e, 0.5) << i.Nom << " : " << testviews::Texte(*m) << " au lieu de " << testviews::Texte(*attendu[k]);
      if (e > pire) pire = e, lequel = i.Nom;
    }
    const std::optional<double> eb = LongueurEB(s.page);
    EXPECT_TRUE(eb);
    if (!eb) continue;
    EXPECT_NEAR(*eb, 200, 200 * 0.0005);
    std::printf("%s : échelle %+.3f %%, plus grand écart d'un item %.2f mm (%s)\n", s.nom.c_str(),
                (*eb / 200 - 1) * 100, pire, lequel.c_str());
  }
  return attendu;
}

class PageImprimee : public Cavites {
 protected:
  PageImprimee() {
    // The generated cave.
    N.Surface("E", 1020, 2020, 500);
    survey::TCavite* c = N.Cavite("Générée");
    N.Visee(c, "E", "B", 180, 0, 100);
    N.Visee(c, "E", "E1", 90, 0, 10);
    N.Visee(c, "E", "E2", 270, 0, 10);
    N.Visee(c, "B", "B1", 90, 0, 10);
    N.Visee(c, "B", "B2", 270, 0, 10);
    N.Regenere();
    N.R().CalculeReseau();
  }

  // The formats of the printer of that resolution measured and made
  // current, A4 chosen, the print transform at that resolution.
  void ChoisitImprimante(int dpi) {
    views::ContexteFormats& formats = views::ContexteViews().Formats;
    views::TListeFormatsPapier* liste = nullptr;
    for (auto& l : formats.ListesFormatsImprimantes)
      if (l->Imprimante() != &platform::ContextePlatform().BuiltInPdfPrinter && l->Imprimante() &&
          l->Imprimante()->Resolution() == dpi)
        liste = l.get();
    ASSERT_NE(liste, nullptr);
    ASSERT_TRUE(testviews::A4Courant(*liste));
    foundation::ContexteFoundation().Impression.EchellePrn = testviews::EchelleMesuree;
  }

  PdfsADpi imprimantes_;
  platform::ScopedPrinterService service_{imprimantes_};
  platform::QtPdfOutput sortiePdf_;
  platform::ScopedPdfOutput gardePdf_{sortiePdf_};
  views::GardeFormats formats_;
  foundation::GardeImpression impression_;
};

TEST_F(PageImprimee, MemePageAChaqueResolutionEtDansLEditeur) {
  EXIGE_PROGRAMMES("pdftoppm");
  Visu vue(1200, 900);
  vue.Cree();
  ASSERT_TRUE(vue.FicheOuverte);
  views::InitialiseListesFormats();

  views::TMiseEnPageSemis jeu(nullptr, testviews::EchelleMesuree);
  for (int k = 0; k < drawing::NombreTypesObjetDessin; ++k)
    if (const auto t = static_cast<drawing::TypeObjetDessin>(k); drawing::TJeuCalques::EstNatureCalque(t))
      jeu.CalquesPrn[static_cast<size_t>(k)] = &vue.LeCalque(t);
  jeu.DefautMep->ObjetsImprimes = drawing::BitTypeObjet(drawing::TypeObjetDessin::odPtLever);
  std::vector<std::unique_ptr<drawing::TObjetTrait>> styles;
  ChoisitImprimante(1200);
  testviews::PlacePageMesuree(jeu);
  testviews::PlaceItemsMesures(*jeu.DefautMep, views::ContexteViews().Formats.ValFormatCourant.HautP, styles);

  testsupport::DossierTemp dossier;
  std::vector<Sortie> sorties;
  for (int dpi : Resolutions) {
    SCOPED_TRACE(std::to_string(dpi) + " dpi");
    ChoisitImprimante(dpi);
    testviews::PlacePageMesuree(jeu);
    const std::string pdf = dossier.Fichier("page-" + std::to_string(dpi) + ".pdf");
    scripte_.QueueFile(pdf);
    ASSERT_TRUE(jeu.ImprimePages(0, 0));
    testsupport::ImageGrise rendu = testsupport::RenduPdfGris(pdf, 1, DpiMesure, dossier);
    ASSERT_GT(rendu.largeur, 0) << pdf;
    sorties.push_back({"PDF " + std::to_string(dpi) + " dpi", PageMm{std::move(rendu), DpiMesure / 25.4}});
    const std::string base = dossier.Fichier("page-" + std::to_string(dpi));
    ASSERT_TRUE(jeu.ExportePagesJpeg(0, 0, base));
    sorties.push_back({"JPEG " + std::to_string(dpi) + " dpi", LitJpeg(base + ".jpg", dpi)});
    ASSERT_FALSE(sorties.back().page.Vide()) << base;
  }

  const std::vector<std::optional<ZoneMm>> attendu = Compare(sorties);

  // The layout editor on the same page, its preview made at 300 dpi: each
  // item it shows, looked at closely (the zone and 3 mm around it), where
  // the print has it.
  ChoisitImprimante(300);
  testviews::PlacePageMesuree(jeu);
  jeu.EditionMep = std::make_unique<views::TMiseEnPage>();
  views::CopieMiseEnPage(*jeu.DefautMep, *jeu.EditionMep, false);
  auto editeur = views::TFicheGraphique::Cree<views::TFicheEditMEP>(survey::ReseauDuDocument(), jeu);
  editeur->resize(1600, 1000);
  editeur->show();
  QApplication::processEvents();
  const foundation::ContexteVue& v = foundation::ContexteFoundation().Vue;
  // Five dots of 1200 dpi a screen pixel: the title block's 24 and 12
  // points in whole sizes on screen as on every printer.
  constexpr double EchelleEditeur = 0.2;
  double pire = 0;
  std::string lequel;
  for (size_t k = 0; k < testviews::ItemsMesures().size(); ++k) {
    const ItemMesure& i = testviews::ItemsMesures()[k];
    if (!i.DansEditeur || !attendu[k]) continue;
    const double x0 = testviews::Points1200(i.Zone.Gauche - 3), y0 = testviews::Points1200(i.Zone.Haut - 3);
    const double W = editeur->Noyau().BmpDessin->Width(), H = editeur->Noyau().BmpDessin->Height();
    ASSERT_GE(W / EchelleEditeur, testviews::Points1200(i.Zone.Largeur() + 6)) << i.Nom;
    ASSERT_GE(H / EchelleEditeur, testviews::Points1200(i.Zone.Hauteur() + 6)) << i.Nom;
    editeur->Noyau().FixeVue(views::TParamZoom{x0, v.HauteurRaster - y0, H / EchelleEditeur, W / EchelleEditeur});
    editeur->Noyau().AfficheVue(true);
    ASSERT_DOUBLE_EQ(v.EchelleVue, EchelleEditeur);
    const auto* image = dynamic_cast<const platform::QtCanvas*>(editeur->Noyau().BmpDessin.get());
    ASSERT_NE(image, nullptr);
    const PageMm page = Grise(image->Image(), v.EchelleVue * 1200 / 25.4, v.XDebVue * 25.4 / 1200,
                              (v.HauteurRaster - v.YDebVue) * 25.4 / 1200);
    const std::optional<ZoneMm> m = testviews::MesureItem(page, i);
    ASSERT_TRUE(m) << "éditeur : " << i.Nom;
    const double e = testviews::Ecart(*m, *attendu[k]);
    EXPECT_LE(e, 0.5) << "éditeur : " << i.Nom << " : " << testviews::Texte(*m) << " au lieu de "
                      << testviews::Texte(*attendu[k]);
    if (e > pire) pire = e, lequel = i.Nom;
  }
  std::printf("éditeur de mise en page (aperçu à 300 dpi) : plus grand écart d'un item %.2f mm (%s)\n", pire,
              lequel.c_str());
}

// cavtool imprime on the same layout kept in a document with the generated
// cave: the PDF file and the JPEG file at each resolution, measured as
// above against its own 1200 dpi PDF (the document's library has no line
// style: the legend keeps its title alone).
TEST_F(PageImprimee, CavtoolImprimeLaMemePage) {
  EXIGE_PROGRAMMES("pdftoppm");
  foundation::TListeFichierBase* plans = views::ContexteViews().MisesEnPage.ListesMisesEnPage[0];
  ASSERT_NE(plans, nullptr);
  views::TMiseEnPage* m = views::AjouteMiseEnPage(*plans, std::make_unique<views::TMiseEnPage>());
  std::vector<std::unique_ptr<drawing::TObjetTrait>> styles;
  constexpr int32_t LargA4 = 201, HautA4 = 287;  // the A4 of the PDF printer at any resolution
  testviews::PlaceItemsMesures(*m, HautA4, styles);
  m->MotifsMep->ListeMotifsMep.clear();
  m->ObjetsImprimes = drawing::BitTypeObjet(drawing::TypeObjetDessin::odPtLever);
  m->Imprimante = platform::VirtualPdfPrinter::kName;
  m->FormatPapier = "A4";
  m->CodeFormatP = 9;
  m->LargeurPapier = LargA4;
  m->HauteurPapier = HautA4;
  auto page = std::make_unique<views::TPageSemis>();
  page->PointHautReel = foundation::PtTopoXY(testviews::XHMesure, testviews::YHMesure);
  page->Vertical = true;
  m->ListePages.Add(std::move(page));
  testsupport::DossierTemp dossier;
  const std::string cav = dossier.Fichier("generee.cav");
  foundation::TFluxMemoire flux;
  ASSERT_TRUE(N.R().Ecrit(flux));
  ASSERT_TRUE(platform::WriteFileAtomic(cav, flux.Octets()));

  std::vector<Sortie> sorties;
  for (int dpi : Resolutions) {
    SCOPED_TRACE(std::to_string(dpi) + " dpi");
    const std::string base = dossier.Fichier("cavtool-" + std::to_string(dpi));
    for (const char* extension : {".pdf", ".jpg"}) {
      const Resultat r = Lance("imprime '" + cav + "' '" + base + extension + "' --dpi " + std::to_string(dpi), dossier);
      ASSERT_EQ(r.code, 0) << r.erreurs;
    }
    testsupport::ImageGrise rendu = testsupport::RenduPdfGris(base + ".pdf", 1, DpiMesure, dossier);
    ASSERT_GT(rendu.largeur, 0);
    sorties.push_back({"cavtool imprime, PDF " + std::to_string(dpi) + " dpi", PageMm{std::move(rendu), DpiMesure / 25.4}});
    sorties.push_back({"cavtool imprime, JPEG " + std::to_string(dpi) + " dpi", LitJpeg(base + ".jpg", dpi)});
    ASSERT_FALSE(sorties.back().page.Vide());
  }
  Compare(sorties);
}

}  // namespace
