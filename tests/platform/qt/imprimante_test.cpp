// Printing on Qt: the built-in PDF printer's commands written by QPdfWriter,
// and a CUPS queue of cups-pdf reached through Qt Print Support, both
// checked with poppler's pdfinfo, pdftotext and pdftoppm (the oracles).
#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/contexte_platform.h"
#include "platform/printer.h"
#include "platform/qt/qt_canvas.h"
#include "platform/qt/qt_printer.h"
#include "platform/scripted_dialogs.h"
#include "tests/support/commande.h"
#include "tests/support/dossier_temp.h"
#include "tests/support/images_imprimees.h"
#include "tests/support/oracles.h"
#include "tests/support/verrou_externe.h"

using namespace platform;

namespace {

using testsupport::SortieCommande;

// A grey image read from a binary PGM file (pdftoppm -gray).
using Gris = testsupport::ImageGrise;

// Page n of a PDF at that resolution, in grey.
Gris Rendu(const std::string& pdf, int page, int dpi, const testsupport::DossierTemp& dossier) {
  return testsupport::RenduPdfGris(pdf, page, dpi, dossier);
}

// A black square of that side in dots, as a tile.
QtCanvas Carre(int cote) {
  QtCanvas c(cote, cote);
  c.Brush = {kBlack, BrushStyle::Solid};
  c.FillRect({0, 0, cote, cote});
  return c;
}

}  // namespace

// Three pages, the second turned: one file, each page in its orientation;
// a tile lands where it was put, a text mark is a text.
TEST(ImprimantePdf, TroisPagesUnFichier) {
  EXIGE_PROGRAMMES("pdfinfo", "pdftoppm", "pdftotext");
  GardeContextePlatform garde;
  QtPdfOutput sortie;
  ScopedPdfOutput gardeSortie(sortie);
  ScriptedDialogs dialogues;
  ScopedDialogs gardeDialogues(dialogues);
  testsupport::DossierTemp dossier;
  dialogues.QueueFile(dossier.Fichier("trois"));
  VirtualPdfPrinter& pdf = ContextePlatform().BuiltInPdfPrinter;
  ASSERT_TRUE(pdf.BeginCommand("Essai"));
  const QtCanvas carre = Carre(240);
  const PageOrientation sens[] = {PageOrientation::Portrait, PageOrientation::Landscape, PageOrientation::Portrait};
  for (int n = 0; n < 3; ++n) {
    auto job = pdf.BeginJob(sens[n]);
    ASSERT_TRUE(job);
    EXPECT_TRUE(job->DrawText({1200, 1200}, "Page" + std::to_string(n + 1), CanvasFont{.Name = "Arial", .Height = 200}));
    // 2 inches right, 1 inch down: at 100 dpi, 200..220 by 100..120.
    EXPECT_TRUE(job->DrawTile(carre, {2400, 1200, 2640, 1440}));
    EXPECT_TRUE(job->End());
  }
  ASSERT_TRUE(pdf.EndCommand(true));
  const std::string fichier = dossier.Fichier("trois.pdf");
  // Oracle: pdfinfo.
  const std::string infos = SortieCommande("pdfinfo -f 1 -l 3 '" + fichier + "'");
  EXPECT_NE(infos.find("Pages:           3\n"), std::string::npos) << infos;
  EXPECT_NE(infos.find("Page    1 size:  595 x 842 pts (A4)"), std::string::npos) << infos;
  EXPECT_NE(infos.find("Page    2 size:  842 x 595 pts (A4)"), std::string::npos) << infos;
  EXPECT_NE(infos.find("Page    3 size:  595 x 842 pts (A4)"), std::string::npos) << infos;
  const std::string texte = SortieCommande("pdftotext -f 2 -l 2 '" + fichier + "' -");
  EXPECT_NE(texte.find("Page2"), std::string::npos) << texte;
  // Oracle: pdftoppm, inside and around the tile of the turned page.
  const Gris g = Rendu(fichier, 2, 100, dossier);
  ASSERT_EQ(g.largeur, 1170);
  for (auto [x, y] : {std::pair{202, 102}, {217, 117}}) EXPECT_LT(g.At(x, y), 64) << x << "," << y;
  for (auto [x, y] : {std::pair{197, 110}, {223, 110}, {210, 97}, {210, 123}}) EXPECT_GT(g.At(x, y), 192) << x << "," << y;
}

// A cancelled file dialog starts no command; an aborted page or an abandoned
// command writes no file.
TEST(ImprimantePdf, AnnuleOuAbandonne) {
  GardeContextePlatform garde;
  QtPdfOutput sortie;
  ScopedPdfOutput gardeSortie(sortie);
  ScriptedDialogs dialogues;
  ScopedDialogs gardeDialogues(dialogues);
  testsupport::DossierTemp dossier;
  VirtualPdfPrinter& pdf = ContextePlatform().BuiltInPdfPrinter;
  dialogues.QueueFile(std::nullopt);
  EXPECT_FALSE(pdf.BeginCommand("x"));
  EXPECT_FALSE(pdf.BeginJob(PageOrientation::Portrait));

  dialogues.QueueFile(dossier.Fichier("abandon.pdf"));
  ASSERT_TRUE(pdf.BeginCommand("x"));
  auto job = pdf.BeginJob(PageOrientation::Portrait);
  ASSERT_TRUE(job);
  job->Abort();
  EXPECT_FALSE(pdf.BeginJob(PageOrientation::Portrait));
  EXPECT_FALSE(pdf.EndCommand(true));
  EXPECT_FALSE(std::ifstream(dossier.Fichier("abandon.pdf")).good());

  dialogues.QueueFile(dossier.Fichier("laisse.pdf"));
  ASSERT_TRUE(pdf.BeginCommand("x"));
  ASSERT_TRUE(pdf.BeginJob(PageOrientation::Portrait));
  EXPECT_FALSE(pdf.EndCommand(false));
  EXPECT_FALSE(std::ifstream(dossier.Fichier("laisse.pdf")).good());
  EXPECT_TRUE(dialogues.Messages().empty());
}

// ------------------------------------------------------------ CUPS
//
// The queue that scripts/file-cups-pdf.sh adds (test.sh calls it): a
// printer-driver-cups-pdf queue writing each job into a PDF file of its own.

namespace {

constexpr const char* kFileCups = "gravelune-pdf";

// Two numbers of a PPD line "*Keyword A4/A4: "a b ..."".
std::vector<double> ValeursPpd(const std::string& motCle) {
  std::ifstream f(std::string("/etc/cups/ppd/") + kFileCups + ".ppd");
  return testsupport::ValeursPpdA4(f, motCle);
}

// The queue among the platform's printers, else what is missing.
Printer* FileCups(QtPrinterService& service, std::string& manque) {
  if (testsupport::DossierFileCups(kFileCups).empty()) {
    manque = "la file CUPS gravelune-pdf (scripts/file-cups-pdf.sh, lancé par test.sh)";
    return nullptr;
  }
  for (Printer* p : service.InstalledPrinters())
    if (p->Name() == kFileCups) return p;
  manque = "la file gravelune-pdf dans la liste de QPrinterInfo (cupsd arrêté ?)";
  return nullptr;
}

// Round half to even, as the paper measures do.
int32_t Arrondi(double v) { return static_cast<int32_t>(std::nearbyint(v)); }

// The usable size in millimetres as the paper formats measure it: the page in
// dots less twice the offset (raised to the paper of 200 and 100 dots at
// 1200 dpi), in metres at the nominal dots per metre, less the margins of 1
// and 6 mm.
std::pair<int32_t, int32_t> LargHautP(const PageMetrics& m) {
  const double coeff = m.DpiX / 0.0254;
  const int32_t decalX = std::max(m.OffsetX, Arrondi(200.0 * m.DpiX / 1200));
  const int32_t decalY = std::max(m.OffsetY, Arrondi(100.0 * m.DpiX / 1200));
  return {Arrondi(((m.PageWidth - 2.0 * decalX) / coeff - 1 / 1000.0) * 1000),
          Arrondi(((m.PageHeight - 2.0 * decalY) / coeff - 6 / 1000.0) * 1000)};
}

}  // namespace

// QPrinterInfo lists the queue; its A4 has the Windows code 9; its sheet in
// dots is ISO A4's 210 x 297 mm (not the PPD's 595 x 842 points, a tenth
// of a millimetre narrower, which made its usable width a millimetre less
// than the built-in printer's), its offsets the PPD's printable area, and
// LargP and HautP follow.
TEST(ImprimanteCups, FormatsEtMesuresDuPpd) {
  QtPrinterService service;
  std::string manque;
  Printer* p = FileCups(service, manque);
  if (!p) MANQUE(manque);
  const auto formats = p->PaperFormats();
  ASSERT_TRUE(formats);
  const auto a4 = std::find_if(formats->begin(), formats->end(), [](const PaperFormat& f) { return f.Code == 9; });
  ASSERT_NE(a4, formats->end());
  EXPECT_EQ(a4->WidthTenthMm, 2100);
  EXPECT_EQ(a4->HeightTenthMm, 2970);
  for (const PaperFormat& f : *formats) EXPECT_GT(f.Code, 0) << f.Name;

  // Oracle: the PPD, in points.
  if (!std::ifstream(std::string("/etc/cups/ppd/") + kFileCups + ".ppd"))
    MANQUE("le PPD /etc/cups/ppd/gravelune-pdf.ppd lisible par cet utilisateur");
  const std::vector<double> papier = ValeursPpd("PaperDimension"), zone = ValeursPpd("ImageableArea");
  ASSERT_EQ(papier.size(), 2u);
  ASSERT_EQ(zone.size(), 4u);
  ASSERT_TRUE(p->SetPaper(9));
  ASSERT_TRUE(p->SetOrientation(PageOrientation::Portrait));
  const auto m = p->Metrics();
  ASSERT_TRUE(m);
  ASSERT_GT(m->DpiX, 0);
  const double points = m->DpiX / 72.0;
  PageMetrics ppd = *m;
  ppd.PageWidth = Arrondi(a4->WidthTenthMm / 254.0 * m->DpiX);
  ppd.PageHeight = Arrondi(a4->HeightTenthMm / 254.0 * m->DpiX);
  ppd.OffsetX = Arrondi(zone[0] * points);
  ppd.OffsetY = Arrondi((papier[1] - zone[3]) * points);
  EXPECT_EQ(m->PageWidth, ppd.PageWidth);
  EXPECT_EQ(m->PageHeight, ppd.PageHeight);
  EXPECT_NEAR(m->OffsetX, ppd.OffsetX, 1);
  EXPECT_NEAR(m->OffsetY, ppd.OffsetY, 1);
  const auto [largP, hautP] = LargHautP(*m);
  const auto [largPpd, hautPpd] = LargHautP(ppd);
  EXPECT_EQ(largP, largPpd);
  EXPECT_EQ(hautP, hautPpd);
  // About A4 less the offsets and margins.
  EXPECT_NEAR(largP, 210 - 1 - 2 * 200 / (m->DpiX / 25.4), 2);
}

// Two pages of a command begun with a spool job per page make two jobs, so
// two one-page A4 files; a tile lands at the printable area's corner plus the
// dots it was put at.
TEST(ImprimanteCups, DeuxPagesDeuxTravaux) {
  EXIGE_PROGRAMMES("pdfinfo", "pdftoppm");
  QtPrinterService service;
  std::string manque;
  Printer* p = FileCups(service, manque);
  if (!p) MANQUE(manque);
  ASSERT_TRUE(p->PaperFormats());
  ASSERT_TRUE(p->SetPaper(9));
  ASSERT_TRUE(p->SetOrientation(PageOrientation::Portrait));
  const PageMetrics m = *p->Metrics();
  const std::string titre = "gravelune-essai-" + std::to_string(::getpid());
  const int cote = m.DpiX / 5;  // a fifth of an inch
  const Point coins[] = {{m.DpiX, 2 * m.DpiX}, {3 * m.DpiX, m.DpiX}};
  const QtCanvas carre = Carre(cote);
  const std::string dossier = testsupport::DossierFileCups(kFileCups);
  // The queue to this test alone from its jobs to their files: the jobs
  // after the last one are this test's.
  testsupport::DossierTenu file(dossier);
  ASSERT_TRUE(file.Tient()) << "the queue's folder " << dossier << " stays held by another test";
  const int dernier = testsupport::DernierTravail(kFileCups);
  ASSERT_TRUE(p->BeginCommand(titre, SpoolJobs::OnePerPage));
  for (const Point& c : coins) {
    auto job = p->BeginJob(PageOrientation::Portrait);
    ASSERT_TRUE(job);
    EXPECT_TRUE(job->DrawTile(carre, {c.X, c.Y, c.X + cote, c.Y + cote}));
    EXPECT_TRUE(job->End());
  }
  EXPECT_TRUE(p->EndCommand(true));

  // The files of the two jobs.
  const std::vector<std::string> fichiers = testsupport::FichiersDesTravaux(dossier, kFileCups, dernier, 2);
  file.Libere();
  ASSERT_EQ(fichiers.size(), 2u) << "in " << dossier;
  testsupport::DossierTemp rendus;
  for (size_t i = 0; i < 2; ++i) {
    const std::string infos = SortieCommande("pdfinfo '" + fichiers[i] + "'");
    EXPECT_NE(infos.find("Pages:           1\n"), std::string::npos) << infos;
    EXPECT_NE(infos.find("(A4)"), std::string::npos) << infos;
    // Oracle: pdftoppm at the printer's resolution; the dark pixels' box.
    const Gris g = Rendu(fichiers[i], 1, m.DpiX, rendus);
    ASSERT_GT(g.largeur, 0);
    int gauche = g.largeur, haut = g.hauteur, droite = -1, bas = -1;
    for (int y = 0; y < g.hauteur; ++y)
      for (int x = 0; x < g.largeur; ++x)
        if (g.At(x, y) < 128) {
          gauche = std::min(gauche, x), haut = std::min(haut, y);
          droite = std::max(droite, x), bas = std::max(bas, y);
        }
    EXPECT_NEAR(gauche, m.OffsetX + coins[i].X, 2) << fichiers[i];
    EXPECT_NEAR(haut, m.OffsetY + coins[i].Y, 2) << fichiers[i];
    EXPECT_NEAR(droite, m.OffsetX + coins[i].X + cote - 1, 2) << fichiers[i];
    EXPECT_NEAR(bas, m.OffsetY + coins[i].Y + cote - 1, 2) << fichiers[i];
  }
  for (const std::string& f : fichiers) std::remove(f.c_str());
}
