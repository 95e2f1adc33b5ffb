// A real survey printed from the plan view's page mode: Olivier.tro (VTopo)
// imported, the plan view opened on it, page mode at 1:500 on A4 of the
// built-in PDF printer, PrnBtn with the page choice and the file name
// scripted.  Oracles: poppler's pdfinfo (one A4 page) and pdftoppm (the page
// at the printer's 1200 dpi: each station's axis pixel within 2 dots of
// where the print transform puts the station's coordinates), and
// ImageMagick's compare (the render against the preview GenereApercu of the
// page, fuzz 10 %: under 0.5 % of the pixels differ).  The layout editor
// opened there and cancelled (a stand-in for it) leaves the document as it
// was written and its folder without new files.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QToolButton>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "drawing/dessin_axe_gal.h"
#include "foundation/contexte_foundation.h"
#include "foundation/flux.h"
#include "foundation/transformation_vue.h"
#include "platform/printer.h"
#include "platform/qt/qt_canvas.h"
#include "platform/qt/qt_printer.h"
#include "platform/scripted_printer.h"
#include "projections/contexte_projections.h"
#include "projections/regions.h"
#include "survey/cavite.h"
#include "survey/contexte_survey.h"
#include "survey/point_speleo.h"
#include "tests/formats/import_test_support.h"
#include "tests/support/commande.h"
#include "tests/support/images_imprimees.h"
#include "tests/support/fixtures.h"
#include "tests/support/oracles.h"
#include "tests/views/windows/outils_visu.h"
#include "views/contexte_views.h"
#include "views/mise_en_page_semis.h"
#include "views/page_semis.h"
#include "views/ports_vues.h"
#include "views/windows/fiche_visu_dessin.h"

namespace {

using namespace essaifenetres;

// A grey picture's rows [y0, y0 + h) as a binary PGM file.
void EcritPgm(const std::string& chemin, int largeur, int y0, int h, const auto& gris) {
  std::ofstream f(chemin, std::ios::binary);
  f << "P5\n" << largeur << " " << h << "\n255\n";
  std::string ligne(static_cast<size_t>(largeur), '\0');
  for (int y = y0; y < y0 + h; ++y) {
    for (int x = 0; x < largeur; ++x) ligne[static_cast<size_t>(x)] = static_cast<char>(gris(x, y));
    f.write(ligne.data(), static_cast<std::streamsize>(ligne.size()));
  }
}

// The pixels that compare -metric AE counts as different; -1 when it gave
// no number.
long long DifferencesImageMagick(const std::string& a, const std::string& b) {
  const std::string sortie =
      testsupport::SortieCommande("compare -metric AE -fuzz 10% '" + a + "' '" + b + "' null: 2>&1");
  long long n = -1;
  if (std::sscanf(sortie.c_str(), "%lld", &n) != 1) {
    ADD_FAILURE() << "compare: " << sortie;
    return -1;
  }
  return n;
}

class ImpressionOlivier : public Document {
 protected:
  // Olivier imported into r, the plan view opened on it in page mode.
  std::unique_ptr<views::TFicheVisuPlan> Ouvre(testformats::ReseauImport& r) {
    projections::ChargeListeProjections(projections::RegionAutres);
    EXPECT_TRUE(r.Importe(testsupport::Fixture("vtopo/Olivier.tro")));
    survey::TCavite* c = r.Cavite();
    if (!c) return nullptr;
    r.R().LaCaviteActive = c;
    survey::ContexteSurvey().Document.ReseauCourant = &r.R();
    auto f = views::TFicheGraphique::CreeCalculee<views::TFicheVisuPlan>(survey::ReseauDuDocument());
    f->resize(1400, 900);
    f->show();
    QApplication::processEvents();
    f->MenPageBtn->click();
    EXPECT_TRUE(f->ModePage->Actif());
    return f;
  }

  projections::GardeProjections catalogue_;
  platform::ScriptedPrinterService aucune_;
  platform::ScopedPrinterService service_{aucune_};
  platform::QtPdfOutput sortiePdf_;
  platform::ScopedPdfOutput gardePdf_{sortiePdf_};
};

TEST_F(ImpressionOlivier, EditeurAnnuleSansRienChanger) {
  testformats::ReseauImport r;
  auto f = Ouvre(r);
  ASSERT_TRUE(f);
  bool ouvert = false;
  views::ContexteViews().Ports.EditeurMiseEnPage = [&](const survey::TReseauTenu&, views::TMiseEnPageSemis&,
                                                       views::TMiseEnPage& mep) {
    ouvert = true;
    mep.Design = "changée puis abandonnée";
    return false;
  };
  const auto fichiers = [&] {
    std::set<std::string> s;
    for (const auto& e : std::filesystem::recursive_directory_iterator(r.Dossier.Chemin())) s.insert(e.path().string());
    return s;
  };
  const auto ecrit = [&] {
    foundation::TFluxMemoire flux;
    EXPECT_TRUE(r.R().Ecrit(flux));
    return flux.Octets();
  };
  const auto avant = ecrit();
  const auto dossierAvant = fichiers();
  const bool modifie = survey::ContexteSurvey().Document.DocumentModifie;
  f->MajModePage();
  f->EditMepBtn->click();
  EXPECT_TRUE(ouvert);
  EXPECT_EQ(ecrit(), avant);
  EXPECT_EQ(fichiers(), dossierAvant);
  EXPECT_EQ(survey::ContexteSurvey().Document.DocumentModifie, modifie);
  EXPECT_EQ(f->ModePage->MiseEnPage->DefautMep->Design, "");
}

TEST_F(ImpressionOlivier, PageImprimeeCommeSonApercuEtStationsALeurPlace) {
  EXIGE_PROGRAMMES("pdfinfo", "pdftoppm", "compare");
  testformats::ReseauImport r;
  views::ContexteViews().Ports.ChoixPagesImpression = [](int, const std::string&) {
    return std::optional<views::TChoixPagesImpression>(views::TChoixPagesImpression{1, 1, false});
  };

  auto f = Ouvre(r);
  ASSERT_TRUE(f);
  ASSERT_EQ(f->PrinterBox->currentText().toStdString(), platform::VirtualPdfPrinter::kName);
  ASSERT_TRUE(f->FormatBox->currentText().startsWith("A4")) << f->FormatBox->currentText().toStdString();
  f->EchelleBox->lineEdit()->setText("500");
  emit f->EchelleBox->lineEdit()->returnPressed();
  ASSERT_EQ(foundation::ContexteFoundation().Impression.EchellePrn, 500);

  testsupport::DossierTemp dossier;
  const std::string pdf = dossier.Fichier("olivier.pdf");
  // The import's dialog port is the one in use.
  r.Dialogues.QueueFile(pdf);
  f->PrnBtn->click();
  const std::string infos = testsupport::SortieCommande("pdfinfo '" + pdf + "'");
  const size_t pages = infos.find("Pages:");
  ASSERT_NE(pages, std::string::npos) << infos;
  EXPECT_EQ(std::atoi(infos.c_str() + pages + 6), 1) << infos;
  EXPECT_NE(infos.find("(A4)"), std::string::npos) << infos;

  // The preview of the page and its print transform (no sub-page offset).
  views::TMiseEnPageSemis& jeu = *f->ModePage->MiseEnPage;
  const std::unique_ptr<platform::Canvas> apercu = jeu.GenereApercu(0);
  ASSERT_NE(apercu, nullptr);
  const QImage image =
      dynamic_cast<const platform::QtCanvas&>(*apercu).Image().convertToFormat(QImage::Format_Grayscale8);
  foundation::TParamsImprimante params = foundation::ContexteFoundation().Impression.ParamsImprimante();
  params.DxSousPage = params.DySousPage = 0;
  const views::TPageSemis& page = *jeu.LaPage(0);

  const testsupport::ImageGrise rendu = testsupport::RenduPdfGris(pdf, 1, platform::VirtualPdfPrinter::kDpi, dossier);
  ASSERT_GT(rendu.largeur, 0);
  // The sheet and the page's usable dots agree within the rounding of
  // their millimetres (the usable width rounds up by up to half a
  // millimetre, 24 dots, into the page's blank right margin).
  EXPECT_LE(std::abs(rendu.largeur - image.width()), 30);
  EXPECT_LE(std::abs(rendu.hauteur - image.height()), 12);

  // Every station on the page: an axis pixel within 2 dots of its place.
  int stations = 0;
  for (const auto& o : f->Noyau().LeCalque(odPtLever).ObjetsDessines) {
    const auto* axe = dynamic_cast<const drawing::TDessinAxeGal*>(o.get());
    if (!axe) continue;
    for (const auto& p : axe->PointsAxe) {
      const survey::TPointSpeleo& s = *p->PointRef;
      const int x = foundation::XVersImprimante(s.X - page.PointHautReel.X, params);
      const int y = foundation::YVersImprimante(page.PointHautReel.Y - s.Y, params);
      if (x < 3 || y < 3 || x >= rendu.largeur - 3 || y >= rendu.hauteur - 3) continue;
      EXPECT_LT(rendu.Min(x, y, 2), 192) << s.DesignPTopo << " en " << x << ", " << y;
      ++stations;
    }
  }
  EXPECT_GT(stations, 10);

  // The render against the preview (the page's usable dots), in bands that
  // ImageMagick's memory limit takes.
  const int largeur = std::min(rendu.largeur, image.width()), hauteur = std::min(rendu.hauteur, image.height());
  const int bandes = 16, h = (hauteur + bandes - 1) / bandes;
  long long differents = 0;
  for (int b = 0; b < bandes; ++b) {
    const int y0 = b * h, hb = std::min(h, hauteur - y0);
    const std::string a = dossier.Fichier("pdf" + std::to_string(b) + ".pgm");
    const std::string v = dossier.Fichier("apercu" + std::to_string(b) + ".pgm");
    EcritPgm(a, largeur, y0, hb, [&](int x, int y) { return rendu.At(x, y); });
    EcritPgm(v, largeur, y0, hb, [&](int x, int y) { return qGray(image.pixel(x, y)); });
    const long long n = DifferencesImageMagick(a, v);
    ASSERT_GE(n, 0) << "compare n'a pas donné de nombre, bande " << b;
    differents += n;
  }
  const double part = static_cast<double>(differents) / (static_cast<double>(largeur) * hauteur);
  EXPECT_LT(part, 0.005) << differents << " pixels sur " << largeur << " x " << hauteur;
  std::printf("compare (ImageMagick, fuzz 10 %%) : %lld pixels différents sur %d x %d ; %d stations placées\n",
              differents, largeur, hauteur, stations);
  jeu.DefautMep->ModifMEP = false;
}

}  // namespace
