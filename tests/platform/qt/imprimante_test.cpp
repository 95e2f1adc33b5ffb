// Printing on Qt: the built-in PDF printer's commands written by QPdfWriter,
// checked with poppler's pdfinfo, pdftotext and pdftoppm.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/contexte_platform.h"
#include "platform/printer.h"
#include "platform/qt/qt_canvas.h"
#include "platform/qt/qt_printer.h"
#include "platform/scripted_dialogs.h"
#include "tests/support/dossier_temp.h"

using namespace platform;

namespace {

std::string Sortie(const std::string& commande) {
  std::string r;
  FILE* f = ::popen(commande.c_str(), "r");
  if (!f) return r;
  char tampon[4096];
  size_t n;
  while ((n = std::fread(tampon, 1, sizeof tampon, f)) > 0) r.append(tampon, n);
  ::pclose(f);
  return r;
}

bool Installe(const char* programme) { return !Sortie(std::string("command -v ") + programme).empty(); }

// A grey image read from a binary PGM file (pdftoppm -gray).
struct Gris {
  int largeur = 0, hauteur = 0;
  std::vector<unsigned char> pixels;
  int At(int x, int y) const {
    if (x < 0 || y < 0 || x >= largeur || y >= hauteur) return -1;
    return pixels[static_cast<size_t>(y) * static_cast<size_t>(largeur) + static_cast<size_t>(x)];
  }
};

Gris LitPgm(const std::string& chemin) {
  std::ifstream f(chemin, std::ios::binary);
  std::string magie;
  int maxi = 0;
  Gris g;
  f >> magie >> g.largeur >> g.hauteur >> maxi;
  f.get();
  if (!f || magie != "P5") return {};
  g.pixels.resize(static_cast<size_t>(g.largeur) * static_cast<size_t>(g.hauteur));
  f.read(reinterpret_cast<char*>(g.pixels.data()), static_cast<std::streamsize>(g.pixels.size()));
  return g;
}

// Page n of a PDF at that resolution, in grey.
Gris Rendu(const std::string& pdf, int page, int dpi, const testsupport::DossierTemp& dossier) {
  const std::string base = dossier.Fichier("rendu" + std::to_string(page));
  Sortie("pdftoppm -r " + std::to_string(dpi) + " -gray -singlefile -f " + std::to_string(page) + " -l " +
         std::to_string(page) + " '" + pdf + "' '" + base + "'");
  return LitPgm(base + ".pgm");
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
  if (!Installe("pdfinfo") || !Installe("pdftoppm") || !Installe("pdftotext"))
    GTEST_SKIP() << "poppler-utils absent (pdfinfo, pdftoppm, pdftotext)";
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
  const std::string infos = Sortie("pdfinfo -f 1 -l 3 '" + fichier + "'");
  EXPECT_NE(infos.find("Pages:           3\n"), std::string::npos) << infos;
  EXPECT_NE(infos.find("Page    1 size:  595 x 842 pts (A4)"), std::string::npos) << infos;
  EXPECT_NE(infos.find("Page    2 size:  842 x 595 pts (A4)"), std::string::npos) << infos;
  EXPECT_NE(infos.find("Page    3 size:  595 x 842 pts (A4)"), std::string::npos) << infos;
  const std::string texte = Sortie("pdftotext -f 2 -l 2 '" + fichier + "' -");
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
