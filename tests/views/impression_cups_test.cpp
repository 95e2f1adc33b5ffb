// The working page set printed on the CUPS queue "gravelune-pdf" that
// scripts/file-cups-pdf.sh adds (test.sh calls it), reached through Qt Print
// Support: the paper formats measured from the driver follow the formula of
// the usable size with the page and printable area of the queue's PPD, and
// printing two pages makes two jobs, so two one-page A4 files in the queue's
// output folder whose frames lie at the printable area's corner plus the
// renderer's dots; the layout of tests/views/mise_en_page_mesuree.h prints
// on the queue as on the built-in PDF printer, every item within 0.5 mm.
// Oracles: the PPD, poppler's pdfinfo and pdftoppm.  Every test skips,
// saying why, without the queue.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "foundation/contexte_foundation.h"
#include "foundation/contexte_impression.h"
#include "platform/contexte_platform.h"
#include "platform/printer.h"
#include "platform/qt/qt_canvas.h"
#include "platform/qt/qt_printer.h"
#include "platform/scripted_dialogs.h"
#include "tests/support/commande.h"
#include "tests/support/dossier_temp.h"
#include "tests/support/garde_contextes.h"
#include "tests/support/images_imprimees.h"
#include "tests/support/oracles.h"
#include "tests/support/verrou_externe.h"
#include "tests/support/vue_mep.h"
#include "tests/views/mise_en_page_mesuree.h"
#include "views/contexte_views.h"
#include "views/format_papier.h"
#include "views/mise_en_page_semis.h"

using namespace views;
using testsupport::SortieCommande;

namespace {

constexpr const char* kFile = "gravelune-pdf";

// The numbers of the PPD's A4 line of that keyword (points).
std::vector<double> ValeursPpd(std::ifstream& ppd, const std::string& motCle) {
  return testsupport::ValeursPpdA4(ppd, motCle);
}

// The platform's printers, the format lists made for them and the print
// transform, all put back afterwards; the list of the queue made current.
class FileCups : public ::testing::Test {
 protected:
  void SetUp() override {
    if (testsupport::DossierFileCups(kFile).empty())
      MANQUE("la file CUPS gravelune-pdf (scripts/file-cups-pdf.sh, lancé par test.sh)");
    InitialiseListesFormats();
    const std::vector<platform::Printer*> imprimantes = platform::PrinterList();
    for (size_t i = 0; i < imprimantes.size(); ++i)
      if (imprimantes[i]->Name() == kFile) liste = ContexteViews().Formats.ListesFormatsImprimantes[i].get();
    if (!liste) MANQUE("la file gravelune-pdf dans la liste de QPrinterInfo (cupsd arrêté ?)");
    ContexteViews().Formats.FormatsPapierCourants = liste;
    imprimante = liste->Imprimante();
  }

  testsupport::GardeContextes contextes;
  platform::QtCanvasFactory images;
  platform::ScopedCanvasFactory gardeImages{images};
  platform::QtPrinterService service;
  platform::ScopedPrinterService gardeService{service};
  platform::ScriptedDialogs dialogues;
  platform::ScopedDialogs gardeDialogues{dialogues};
  TListeFormatsPapier* liste = nullptr;
  platform::Printer* imprimante = nullptr;
};

// Round half to even, as the paper measures do.
int32_t Arrondi(double v) { return static_cast<int32_t>(std::nearbyint(v)); }

}  // namespace

// A4 is listed with code 9; its LargP and HautP as the driver was measured
// equal the formula on the sheet of ISO A4 (210 x 297 mm, not the PPD's
// 595 x 842 points, a tenth of a millimetre narrower) and the PPD's
// printable area in dots: the sheet less twice the offset (raised to the
// paper of 200 and 100 dots at 1200 dpi), at the nominal dots per metre,
// less the 1 and 6 mm margins.  So the queue's A4 is the built-in printer's,
// 201 x 287 mm.
TEST_F(FileCups, LargeurEtHauteurUtilesDuPpd) {
  std::ifstream ppd(std::string("/etc/cups/ppd/") + kFile + ".ppd");
  if (!ppd) MANQUE("le PPD /etc/cups/ppd/gravelune-pdf.ppd lisible par cet utilisateur");
  const std::vector<double> papier = ValeursPpd(ppd, "PaperDimension"), zone = ValeursPpd(ppd, "ImageableArea");
  ASSERT_EQ(papier.size(), 2u);
  ASSERT_EQ(zone.size(), 4u);
  ASSERT_TRUE(liste->ChargeFormatsImprimante());
  const int a4 = liste->FormatParCode(9);
  ASSERT_GE(a4, 0);
  const auto dpi = imprimante->Resolution();
  ASSERT_TRUE(dpi && *dpi > 0);
  const double points = *dpi / 72.0, coeff = *dpi / 0.0254;
  const double decalX = std::max(Arrondi(zone[0] * points), Arrondi(200.0 * *dpi / 1200));
  const double decalY = std::max(Arrondi((papier[1] - zone[3]) * points), Arrondi(100.0 * *dpi / 1200));
  const int32_t largP = Arrondi(((Arrondi(210 / 25.4 * *dpi) - 2 * decalX) / coeff - 0.001) * 1000);
  const int32_t hautP = Arrondi(((Arrondi(297 / 25.4 * *dpi) - 2 * decalY) / coeff - 0.006) * 1000);
  EXPECT_EQ(liste->LeFormat(a4)->LargP, largP);
  EXPECT_EQ(liste->LeFormat(a4)->HautP, hautP);
  if (zone[0] == 0 && zone[1] == 0) {
    EXPECT_EQ(liste->LeFormat(a4)->LargP, 201);
    EXPECT_EQ(liste->LeFormat(a4)->HautP, 287);
  }
  EXPECT_EQ(foundation::ContexteFoundation().Impression.DecalXPrn, decalX);
  EXPECT_EQ(foundation::ContexteFoundation().Impression.DecalYPrn, decalY);
}

// Two portrait pages with their frames: two jobs, two one-page A4 files; on
// each the frame's corners at the printable area's offset plus the dots the
// renderer recorded.
TEST_F(FileCups, DeuxPagesDeuxFichiers) {
  EXIGE_PROGRAMMES("pdfinfo", "pdftoppm");
  ASSERT_TRUE(liste->ChargeFormatsImprimante());
  const int a4 = liste->FormatParCode(9);
  ASSERT_GE(a4, 0);
  ASSERT_TRUE(liste->ChangeFormat(*imprimante, a4));
  ASSERT_TRUE(imprimante->SetOrientation(platform::PageOrientation::Portrait));
  const auto m = imprimante->Metrics();
  ASSERT_TRUE(m);
  ContexteFormats& formats = ContexteViews().Formats;
  formats.IndiceFormatCourant = a4;
  formats.ValFormatCourant = liste->LeFormat(a4)->ValFormat();
  foundation::ContexteImpression& prn = foundation::ContexteFoundation().Impression;
  prn.ResolutionPrn = m->DpiX;
  prn.CoeffPrn = foundation::PointsParMetre(m->DpiX);

  TMiseEnPageSemis jeu(nullptr, 1000);
  const std::string titre = "gravelune-deux-pages-" + std::to_string(::getpid());
  jeu.DefautMep->Design = titre;
  jeu.DefautMep->prnCadre = true;
  jeu.LaPage(0)->PointHautReel = {0, 500, 0};
  jeu.CreePage();
  jeu.ChangeDimPages();

  namespace fs = std::filesystem;
  const fs::path dossier = testsupport::DossierFileCups(kFile);
  // The queue to this test alone from its jobs to their files (other tests
  // print on it too): the jobs after the last one are this test's, and only
  // their files are read and removed.
  testsupport::DossierTenu file(dossier.string());
  ASSERT_TRUE(file.Tient()) << "the queue's folder " << dossier << " stays held by another test";
  const int dernier = testsupport::DernierTravail(kFile);
  ASSERT_TRUE(jeu.ImprimePages(0, 1));
  // The files of the two jobs, in job order, waited for a bounded time.
  std::vector<fs::path> fichiers;
  for (const std::string& f : testsupport::FichiersDesTravaux(dossier.string(), kFile, dernier, 2))
    fichiers.push_back(f);
  file.Libere();
  ASSERT_EQ(fichiers.size(), 2u) << "in " << dossier;
  testsupport::DossierTemp rendus;
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(fichiers[i].string());
    const std::string infos = SortieCommande("pdfinfo '" + fichiers[i].string() + "'");
    EXPECT_NE(infos.find("Pages:           1\n"), std::string::npos) << infos;
    EXPECT_NE(infos.find("(A4)"), std::string::npos) << infos;
    // The queue writes its pages' images at its own resolution (cups-pdf:
    // 300 dpi), so a two-dot line of the printer's dots may come out as a
    // grey half pixel: the file is read at that resolution and every pixel
    // that is not white counts.
    constexpr int kDpiFile = 300;
    const testsupport::ImageGrise g = testsupport::RenduPdfGris(fichiers[i].string(), 1, kDpiFile, rendus);
    ASSERT_GT(g.largeur, 0);
    // The dark pixels' box is the frame.
    int gauche = g.largeur, haut = g.hauteur, droite = -1, bas = -1;
    for (int y = 0; y < g.hauteur; ++y)
      for (int x = 0; x < g.largeur; ++x)
        if (g.At(x, y) < 224) {
          gauche = std::min(gauche, x), haut = std::min(haut, y);
          droite = std::max(droite, x), bas = std::max(bas, y);
        }
    const TPageSemis& page = *jeu.LaPage(static_cast<int>(i));
    ASSERT_FALSE(page.SousPages.empty());
    // The corners were recorded in the dots of the last tile drawn.
    const int dx = page.SousPages.back().dxSp, dy = page.SousPages.back().dySp;
    // The frame's pen is 2 dots wide, centred on the corners; the printer's
    // dots brought to the file's pixels.
    const auto pixel = [&](int points) { return points * static_cast<double>(kDpiFile) / m->DpiX; };
    EXPECT_NEAR(gauche, pixel(m->OffsetX + page.PtBmpBasCadre.X + dx), 2);
    EXPECT_NEAR(bas, pixel(m->OffsetY + page.PtBmpBasCadre.Y + dy), 2);
    EXPECT_NEAR(droite, pixel(m->OffsetX + page.PtBmpHautCadre.X + dx), 2);
    EXPECT_NEAR(haut, pixel(m->OffsetY + page.PtBmpHautCadre.Y + dy), 2);
  }
  for (const fs::path& f : fichiers) fs::remove(f);
  EXPECT_TRUE(dialogues.Messages().empty());
}

// The measured layout printed through the queue and on the built-in PDF
// printer, each on its own A4: each item found from the pixels of both pages
// (pdftoppm at 600 dpi) in the zone the test put it in, within 0.5 mm of the
// other: the same frame, and the header's and footer's right sections in the
// same font (their widths; once the queue's page, cut in tiles of one size,
// wrote them in the serif font a grid label left on the reused bitmap, and
// its A4 was a millimetre narrower).
TEST_F(FileCups, MemePageQueLImprimantePdfIntegree) {
  EXIGE_PROGRAMMES("pdftoppm");
  ContexteFormats& formats = ContexteViews().Formats;
  foundation::ContexteImpression& prn = foundation::ContexteFoundation().Impression;
  // The A4 of a printer's list made current at the layout's scale.
  const auto choisit = [&](TListeFormatsPapier& l) {
    EXPECT_TRUE(testviews::A4Courant(l));
    prn.EchellePrn = testviews::EchelleMesuree;
  };
  TListeFormatsPapier* integree = nullptr;
  for (auto& l : formats.ListesFormatsImprimantes)
    if (l->Imprimante() == &platform::ContextePlatform().BuiltInPdfPrinter) integree = l.get();
  ASSERT_NE(integree, nullptr);

  choisit(*liste);
  TMiseEnPageSemis jeu(nullptr, testviews::EchelleMesuree);
  std::vector<std::unique_ptr<drawing::TObjetTrait>> styles;
  testviews::PlaceItemsMesures(*jeu.DefautMep, formats.ValFormatCourant.HautP, styles);
  jeu.DefautMep->Design = "gravelune-page-mesuree-" + std::to_string(::getpid());
  testviews::PlacePageMesuree(jeu);

  namespace fs = std::filesystem;
  const fs::path dossier = testsupport::DossierFileCups(kFile);
  testsupport::DossierTenu file(dossier.string());
  ASSERT_TRUE(file.Tient()) << "the queue's folder " << dossier << " stays held by another test";
  const int dernier = testsupport::DernierTravail(kFile);
  ASSERT_TRUE(jeu.ImprimePages(0, 0));
  const std::vector<std::string> fichiers = testsupport::FichiersDesTravaux(dossier.string(), kFile, dernier, 1);
  file.Libere();
  ASSERT_EQ(fichiers.size(), 1u) << "in " << dossier;

  // The built-in printer's own A4: the same usable size.
  const int32_t largFile = formats.FormatCourant()->LargP, hautFile = formats.FormatCourant()->HautP;
  choisit(*integree);
  EXPECT_EQ(formats.FormatCourant()->LargP, largFile);
  EXPECT_EQ(formats.FormatCourant()->HautP, hautFile);
  testviews::PlacePageMesuree(jeu);
  testsupport::DossierTemp rendus;
  const std::string pdf = rendus.Fichier("integree.pdf");
  platform::QtPdfOutput sortie;
  platform::ScopedPdfOutput gardeSortie(sortie);
  dialogues.QueueFile(pdf);
  ASSERT_TRUE(jeu.ImprimePages(0, 0));

  constexpr int kDpi = 600;
  const testviews::PageMm cups{testsupport::RenduPdfGris(fichiers[0], 1, kDpi, rendus), kDpi / 25.4};
  const testviews::PageMm reference{testsupport::RenduPdfGris(pdf, 1, kDpi, rendus), kDpi / 25.4};
  ASSERT_FALSE(cups.Vide());
  ASSERT_FALSE(reference.Vide());
  double pire = 0;
  for (const testviews::ItemMesure& i : testviews::ItemsMesures()) {
    const testviews::Mesure a = testviews::MesureItem(cups, i), b = testviews::MesureItem(reference, i);
    ASSERT_TRUE(a && b) << i.Nom << " dans la zone " << testviews::Texte(i.Zone);
    const double e = testviews::Ecart(*a, *b);
    pire = std::max(pire, e);
    EXPECT_LE(e, 0.5) << i.Nom << " : " << testviews::Texte(*a) << " par la file, " << testviews::Texte(*b)
                      << " sur l'imprimante PDF";
  }
  std::printf("file CUPS %s à %d dpi : plus grand écart d'un item avec l'imprimante PDF intégrée %.2f mm\n", kFile,
              static_cast<int>(liste->Imprimante()->Resolution().value_or(0)), pire);
  fs::remove(fichiers[0]);
}
