// The JPEG writer on Qt image bands: the file read back by ImageMagick's
// identify (size, density, quality) and decoded by libjpeg-turbo's djpeg
// (the colours of the drawing), the same bytes whatever the band height,
// and the refusals (a side too long, a band that cannot be made, a folder
// that cannot be written, a drawer that stops) leaving no file behind.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/jpeg_writer.h"
#include "platform/qt/qt_canvas.h"
#include "platform/scripted_dialogs.h"
#include "platform/text_log_canvas.h"
#include "tests/support/commande.h"
#include "tests/support/dossier_temp.h"
#include "tests/support/oracles.h"
#include "tests/support/serveur_x.h"

using namespace platform;
using testsupport::DossierTemp;
using testsupport::Executable;
using testsupport::LitOctets;

namespace {

constexpr Colour kRouge = RgbColour(255, 0, 0);
constexpr Colour kBleu = RgbColour(0, 0, 255);

// A page of w x h pixels: a red block in the upper left quarter, a blue one
// in the lower right, a hatched rectangle and lines across everything
// (dense: most of its pixels are edges),
// drawn with the page's row `top` at the band's row 0.
void DessinePage(Canvas& c, int32_t w, int32_t h, int32_t top) {
  c.Brush = {kRouge, BrushStyle::Solid};
  c.FillRect({0, -top, w / 2, h / 2 - top});
  c.Brush = {kBleu, BrushStyle::Solid};
  c.FillRect({w / 2, h / 2 - top, w, h - top});
  c.Pen = {kBlack, 3, PenStyle::Solid, PenMode::Copy};
  c.Brush = {RgbColour(0, 160, 0), BrushStyle::DiagCross};
  c.Rectangle(w / 8, h / 8 - top, 7 * w / 8, 7 * h / 8 - top);
  c.Pen.Width = 1;
  for (int32_t x = 0; x < w; x += 23) {
    c.MoveTo(x, -top);
    c.LineTo(w - x, h - top);
  }
}

JpegBandDrawer Dessinateur(int32_t w, int32_t h, std::vector<int32_t>* hauts = nullptr) {
  return [=](Canvas& band, int32_t top) {
    if (hauts) hauts->push_back(top);
    DessinePage(band, w, h, top);
    return true;
  };
}

// The standard output of a command, "" when it fails.
std::string Sortie(const std::string& commande) {
  return testsupport::SortieSiReussie(commande + " 2>/dev/null").value_or("");
}

// A binary PPM (P6, maxval 255) as Windows colours, row by row.
bool LitPpm(const std::string& octets, int32_t& w, int32_t& h, std::vector<Colour>& pixels) {
  int maxval = 0, lus = 0;
  if (std::sscanf(octets.c_str(), "P6 %d %d %d%n", &w, &h, &maxval, &lus) != 3 || maxval != 255) return false;
  const size_t debut = static_cast<size_t>(lus) + 1;
  if (octets.size() < debut + size_t(w) * h * 3) return false;
  pixels.resize(size_t(w) * h);
  for (size_t i = 0; i < pixels.size(); ++i) {
    const auto* p = reinterpret_cast<const unsigned char*>(octets.data() + debut + 3 * i);
    pixels[i] = RgbColour(p[0], p[1], p[2]);
  }
  return true;
}

// The files left in the folder.
std::vector<std::string> Restes(const DossierTemp& d) { return FileNamesIn(d.Chemin()); }

}  // namespace

TEST(JpegWriter, IdentifyLitTailleDensiteEtQualite) {
  EXIGE_PROGRAMMES("identify");
  const std::string identify = Executable("identify");
  QtCanvasFactory usine;
  ScopedCanvasFactory gu(usine);
  DossierTemp d;
  struct Cas {
    const char* nom;
    int32_t w, h, dpi, bande;
    const char* attendu;
  };
  const Cas cas[] = {
      {"portrait 300 dpi par bandes", 210, 297, 300, 40, "210 297 300 300 20"},
      {"paysage 600 dpi d'un bloc", 297, 210, 600, 0, "297 210 600 600 20"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    const std::string f = d.Fichier("page.jpg");
    ASSERT_TRUE(WriteJpeg(f, c.w, c.h, c.dpi, Dessinateur(c.w, c.h), c.bande));
    EXPECT_EQ(Sortie(identify + " -format \"%w %h %x %y %Q\" " + f), c.attendu) << "oracle: identify";
    EXPECT_EQ(Restes(d), std::vector<std::string>{"page.jpg"});
  }
}

TEST(JpegWriter, DjpegDecodeLeDessin) {
  EXIGE_PROGRAMMES("djpeg");
  const std::string djpeg = Executable("djpeg");
  QtCanvasFactory usine;
  ScopedCanvasFactory gu(usine);
  DossierTemp d;
  const int32_t w = 320, h = 240;
  const std::string f = d.Fichier("page.jpg");
  // Blocks and a few lines, as a plan page is mostly white and plain.
  const auto page = [&](Canvas& c, int32_t top) {
    c.Brush = {kRouge, BrushStyle::Solid};
    c.FillRect({0, -top, w / 2, h / 2 - top});
    c.Brush = {kBleu, BrushStyle::Solid};
    c.FillRect({w / 2, h / 2 - top, w, h - top});
    c.Pen = {kBlack, 2, PenStyle::Solid, PenMode::Copy};
    for (int32_t x = 0; x < w; x += 64) {
      c.MoveTo(x, -top);
      c.LineTo(w - x, h - top);
    }
    return true;
  };
  ASSERT_TRUE(WriteJpeg(f, w, h, 300, page, 50));
  int32_t lw = 0, lh = 0;
  std::vector<Colour> lus;
  ASSERT_TRUE(LitPpm(Sortie(djpeg + " -pnm " + f), lw, lh, lus)) << "oracle: djpeg";
  ASSERT_EQ(lw, w);
  ASSERT_EQ(lh, h);
  // Against the page drawn whole in memory: the mean difference is small at
  // quality 20, and the blocks keep their colours (red is not read as blue).
  QtCanvas entiere(w, h);
  page(entiere, 0);
  double somme = 0;
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      const Colour a = entiere.Pixel(x, y), b = lus[size_t(y) * w + x];
      somme += std::abs(RedOf(a) - RedOf(b)) + std::abs(GreenOf(a) - GreenOf(b)) + std::abs(BlueOf(a) - BlueOf(b));
    }
  EXPECT_LT(somme / (3.0 * w * h), 10.0);
  const Colour rouge = lus[size_t(10) * w + 60], bleu = lus[size_t(h - 10) * w + w - 60];
  EXPECT_GT(RedOf(rouge), 200);
  EXPECT_LT(BlueOf(rouge), 60);
  EXPECT_GT(BlueOf(bleu), 200);
  EXPECT_LT(RedOf(bleu), 60);
  // The widest side the encoder takes (ImageMagick's own policy may refuse
  // it, djpeg does not).
  ASSERT_TRUE(WriteJpeg(f, kJpegMaxSide, 2, 72, Dessinateur(kJpegMaxSide, 2)));
  ASSERT_TRUE(LitPpm(Sortie(djpeg + " -pnm " + f), lw, lh, lus)) << "oracle: djpeg";
  EXPECT_EQ(lw, kJpegMaxSide);
  EXPECT_EQ(lh, 2);
}

TEST(JpegWriter, MemesOctetsQuelleQueSoitLaBande) {
  QtCanvasFactory usine;
  ScopedCanvasFactory gu(usine);
  DossierTemp d;
  const int32_t w = 203, h = 157;
  ASSERT_TRUE(WriteJpeg(d.Fichier("entiere.jpg"), w, h, 300, Dessinateur(w, h), h));
  const std::string entiere = LitOctets(d.Fichier("entiere.jpg"));
  ASSERT_FALSE(entiere.empty());
  // Band heights that divide the page or not, one row, one MCU row.
  for (const int32_t bande : {1, 7, 16, 40, 156, 0}) {
    SCOPED_TRACE("bande " + std::to_string(bande));
    std::vector<int32_t> hauts;
    ASSERT_TRUE(WriteJpeg(d.Fichier("bandes.jpg"), w, h, 300, Dessinateur(w, h, &hauts), bande));
    EXPECT_EQ(LitOctets(d.Fichier("bandes.jpg")), entiere);
    const int32_t pas = bande > 0 ? bande : h;
    ASSERT_EQ(hauts.size(), size_t((h + pas - 1) / pas));
    for (size_t k = 0; k < hauts.size(); ++k) EXPECT_EQ(hauts[k], int32_t(k) * pas);
  }
  // The band comes white, with its brush origin on the page's.
  bool blanche = true;
  std::vector<Point> origines;
  ASSERT_TRUE(WriteJpeg(d.Fichier("bandes.jpg"), 16, 30, 300,
                        [&](Canvas& band, int32_t) {
                          for (int32_t y = 0; y < band.Height(); ++y)
                            for (int32_t x = 0; x < band.Width(); ++x) blanche &= band.Pixel(x, y) == kWhite;
                          origines.push_back(band.BrushOrigin());
                          band.Brush = {kBlack, BrushStyle::Solid};
                          band.FillRect({0, 0, 16, 12});
                          return true;
                        },
                        12));
  EXPECT_TRUE(blanche);
  EXPECT_EQ(origines, (std::vector<Point>{{0, 0}, {0, -12}, {0, -24}}));
}

TEST(JpegWriter, RefusSansFichier) {
  QtCanvasFactory usine;
  ScopedCanvasFactory gu(usine);
  ScriptedDialogs dialogues;
  ScopedDialogs gd(dialogues);
  DossierTemp d;
  const std::string f = d.Fichier("page.jpg");
  // A side over the encoder's limit, either way.
  for (const auto& [w, h] : {std::pair{kJpegMaxSide + 1, 10}, std::pair{10, kJpegMaxSide + 1}}) {
    dialogues.Clear();
    EXPECT_FALSE(WriteJpeg(f, w, h, 600, Dessinateur(w, h)));
    EXPECT_EQ(dialogues.Messages(), std::vector<std::string>{kJpegTooLarge}) << w << "x" << h;
    EXPECT_TRUE(Restes(d).empty());
  }
  // A band that cannot be made.
  struct UsineVide final : CanvasFactory {
    std::unique_ptr<Canvas> CreateBitmap(int32_t, int32_t) override { return std::make_unique<TextLogCanvas>(0, 0); }
  } vide;
  {
    ScopedCanvasFactory gv(vide);
    dialogues.Clear();
    EXPECT_FALSE(WriteJpeg(f, 100, 100, 600, Dessinateur(100, 100)));
    EXPECT_EQ(dialogues.Messages(), std::vector<std::string>{kJpegTooLarge});
    EXPECT_TRUE(Restes(d).empty());
  }
  // A folder that does not exist: nothing can be written.
  dialogues.Clear();
  EXPECT_FALSE(WriteJpeg(d.Fichier("absent/page.jpg"), 100, 100, 600, Dessinateur(100, 100)));
  EXPECT_EQ(dialogues.Messages(), std::vector<std::string>{kJpegWriteError});
  EXPECT_FALSE(FileExists(d.Fichier("absent/page.jpg")));
  // A drawer that stops on its second band: no file and no message here,
  // and a file already there is kept as it was.
  testsupport::EcritOctets(f, "avant");
  dialogues.Clear();
  int bandes = 0;
  EXPECT_FALSE(WriteJpeg(f, 100, 100, 600, [&](Canvas&, int32_t) { return ++bandes < 2; }, 30));
  EXPECT_EQ(bandes, 2);
  EXPECT_TRUE(dialogues.Messages().empty());
  EXPECT_EQ(Restes(d), std::vector<std::string>{"page.jpg"});
  EXPECT_EQ(LitOctets(f), "avant");
  // No side: nothing to write.
  EXPECT_FALSE(WriteJpeg(f, 0, 100, 600, Dessinateur(0, 100)));
  EXPECT_TRUE(dialogues.Messages().empty());
  // A successful writing replaces it.
  EXPECT_TRUE(WriteJpeg(f, 100, 100, 600, Dessinateur(100, 100)));
  EXPECT_EQ(LitOctets(f).substr(0, 2), "\xFF\xD8");
  EXPECT_EQ(Restes(d), std::vector<std::string>{"page.jpg"});
}
