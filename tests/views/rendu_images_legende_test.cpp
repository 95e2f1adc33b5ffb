// The page renderer's raster images and legend: page 1 of a layout holding a
// marked raster image, a grey image half under the legend, and a legend of
// three styles with a title, printed to the built-in PDF printer (1200 dpi,
// no margin).  Oracles: poppler's pdftoppm (the image centred on its origin,
// the legend's white ground over the grey image, its sample squares where
// the two-column rule puts them) and pdftotext, or tesseract on the page
// rendered by pdftoppm when the page holds its text as pixels (the test says
// which).  Also: an image that does not load prints nothing, and the layout
// keeps the legend size the editor gave it.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "drawing/objet_trait.h"
#include "foundation/arrondi.h"
#include "foundation/contexte_foundation.h"
#include "foundation/contexte_impression.h"
#include "platform/contexte_platform.h"
#include "platform/printer.h"
#include "platform/qt/qt_canvas.h"
#include "platform/qt/qt_printer.h"
#include "platform/qt/qt_raster.h"
#include "platform/scripted_dialogs.h"
#include "platform/text_log_canvas.h"
#include "tests/support/dossier_temp.h"
#include "tests/support/garde_contextes.h"
#include "tests/support/images_imprimees.h"
#include "tests/support/oracles.h"
#include "tests/support/vue_mep.h"
#include "views/contexte_views.h"
#include "views/dessins_mep_images.h"
#include "views/format_papier.h"
#include "views/mise_en_page_semis.h"

using namespace views;
using foundation::Arrondi;

namespace {

std::unique_ptr<drawing::TObjetTrait> Style(const std::string& nom) {
  auto s = std::make_unique<drawing::TObjetTrait>();
  s->DesignMotif = nom;
  s->EpaisseurPlume = 3;
  return s;
}

// An image of one grey, with a black square of side `bloc` at (bx, by).
void EcritImage(const std::string& chemin, int l, int h, int gris, int bx = 0, int by = 0, int bloc = 0) {
  QImage img(l, h, QImage::Format_RGB32);
  img.fill(QColor(gris, gris, gris));
  for (int y = by; y < by + bloc; ++y)
    for (int x = bx; x < bx + bloc; ++x) img.setPixelColor(x, y, QColor(0, 0, 0));
  ASSERT_TRUE(img.save(QString::fromStdString(chemin)));
}

// The layout and the page: the built-in PDF printer's A4 made current, a
// plan at 1:1000 whose page 1 holds the items.
class RenduImagesLegende : public ::testing::Test {
 protected:
  void SetUp() override {
    InitialiseListesFormats();
    ContexteFormats& formats = ContexteViews().Formats;
    for (auto& l : formats.ListesFormatsImprimantes)
      if (l->Imprimante() == &platform::ContextePlatform().BuiltInPdfPrinter) liste = l.get();
    ASSERT_NE(liste, nullptr);
    ASSERT_TRUE(testviews::A4Courant(*liste));
    foundation::ContexteImpression& prn = foundation::ContexteFoundation().Impression;
    prn.DecalXPrn = prn.DecalYPrn = 0;
    foundation::ContexteVue& v = foundation::ContexteFoundation().Vue;
    v.TypeDessinCourant = foundation::TTypeDeDessin::tddPlani;
    v.EchelleVue = 1;

    jeu = std::make_unique<TMiseEnPageSemis>(nullptr, 1000);
    jeu->DefautMep->Design = "images-legende";
    page = jeu->LaPage(0);
    page->PointHautReel = foundation::PtTopoXY(0, 300);
    TMiseEnPageSemis::CalculeBasPage(*page);
    page->CalculeDimPrn();
    H = page->HauteurUtile;

    EcritImage(dossier.Fichier("repere.png"), 300, 200, 96, 40, 40, 40);
    EcritImage(dossier.Fichier("gris.png"), 400, 300, 128);
    TMiseEnPage& mep = *jeu->DefautMep;
    // The marked image centred at (6000, 3000) dots.
    TRasterMep* repere = mep.ListeRastersMep.Add(std::make_unique<TRasterMep>());
    repere->NomRaster = dossier.Fichier("repere.png");
    repere->XOrig = 6000 * 1000;
    repere->YOrig = (H - 3000) * 1000;
    repere->Largeur = 300'000, repere->Hauteur = 200'000;
    // The legend, its lower left corner 1000 dots from the left and from the
    // bottom; three styles, a title.
    TMotifsMep& l = *mep.MotifsMep;
    l.TitreListe = "Symboles du plan";
    l.CoeffVisu = 4;  // its names 2.2 mm high, as the editor shows them at 1200 dpi
    l.XOrig = 1000 * 1000;
    l.YOrig = 1000 * 1000;
    l.Largeur = 1234, l.Hauteur = 567;  // as the editor left them
    for (const char* n : {"Galerie", "Puits", "Riviere"}) {
      styles.push_back(Style(n));
      l.ListeMotifsMep.push_back(styles.back().get());
    }
    // The grey image across the legend's left edge, near its top.
    gris = mep.ListeRastersMep.Add(std::make_unique<TRasterMep>());
    gris->NomRaster = dossier.Fichier("gris.png");
    gris->Largeur = 400'000, gris->Hauteur = 300'000;
    gris->XOrig = 1000 * 1000;
  }

  // The legend measured in print on a canvas of the kind given: the dots of
  // its size and of its base units.
  struct Mesure {
    int32_t Largeur, Hauteur, t100, t110, t150, HTitre;
  };
  Mesure MesureLegende() {
    TMotifsMep& l = *jeu->DefautMep->MotifsMep;
    const int32_t larg = l.Largeur, haut = l.Hauteur;
    drawing::GardeValeur<bool> imp(foundation::ContexteFoundation().Impression.EnImpression, true);
    TDessinListeMotifs o(&l);
    std::unique_ptr<platform::Canvas> c = platform::CanvasFactory::Current().CreateBitmap(1, 1);
    o.CalculDimListeMotifs(*c);
    c->Font.Size = o.TailleListe(l.FonteTitre->Taille);
    Mesure m{l.Largeur, l.Hauteur, o.TailleListe(100), o.TailleListe(110), o.TailleListe(150),
             c->TextHeight(l.TitreListe)};
    l.Largeur = larg, l.Hauteur = haut;
    return m;
  }

  testsupport::GardeContextes contextes;
  platform::GardeContextePlatform gardePlatform;
  platform::QtCanvasFactory images;
  platform::ScopedCanvasFactory gardeImages{images};
  platform::QtRasterLoader rasters;
  platform::ScopedRasterLoader gardeRasters{rasters};
  platform::ScriptedDialogs dialogues;
  platform::ScopedDialogs gardeDialogues{dialogues};
  testsupport::DossierTemp dossier;
  TListeFormatsPapier* liste = nullptr;
  std::unique_ptr<TMiseEnPageSemis> jeu;
  TPageSemis* page = nullptr;
  TRasterMep* gris = nullptr;
  int32_t H = 0;
  std::vector<std::unique_ptr<drawing::TObjetTrait>> styles;
};

}  // namespace

TEST_F(RenduImagesLegende, ImageNonChargeeRienEtTailleDeLEditeurGardee) {
  // On the recording canvas, with an image that does not load beside the
  // grey one: the grey image is painted (a copy of its pixels at its
  // rectangle), the other one not at all; the legend's white ground at its
  // measure in dots; the legend item keeps its editor size.
  struct Fabrique : platform::CanvasFactory {
    std::unique_ptr<platform::Canvas> CreateBitmap(int32_t l, int32_t h) override {
      return std::make_unique<platform::TextLogCanvas>(l, h);
    }
  } fabrique;
  platform::ScopedCanvasFactory journal(fabrique);
  TMiseEnPage& mep = *jeu->DefautMep;
  gris->YOrig = (H - 2000) * 1000;
  TRasterMep* absent = mep.ListeRastersMep.Add(std::make_unique<TRasterMep>());
  absent->NomRaster = dossier.Fichier("absente.png");
  absent->XOrig = 500'000, absent->YOrig = (H - 500) * 1000, absent->Largeur = 100'000, absent->Hauteur = 100'000;
  platform::TextLogCanvas c(page->LargeurUtile, H);
  jeu->DessinePage(1, *page, c);
  const Mesure m = MesureLegende();
  const int32_t x = 1000, y = H - 1000;
  const std::string fond = "FillRect " + std::to_string(x) + "," + std::to_string(y - m.Hauteur) + "," +
                           std::to_string(x + m.Largeur) + "," + std::to_string(y);
  EXPECT_NE(std::find(c.Log.begin(), c.Log.end(), fond), c.Log.end()) << fond;
  const auto copies = [&](const std::string& debut) {
    return std::count_if(c.Log.begin(), c.Log.end(), [&](const std::string& l) { return l.rfind(debut, 0) == 0; });
  };
  EXPECT_EQ(copies("CopyRect 800,1850,1200,2150"), 1);
  EXPECT_EQ(copies("CopyRect 450,450,"), 0);
  EXPECT_EQ(copies("CopyRect 5850,2900,6150,3100"), 1);  // the marked image
  EXPECT_EQ(mep.MotifsMep->Largeur, 1234);
  EXPECT_EQ(mep.MotifsMep->Hauteur, 567);
}

TEST_F(RenduImagesLegende, ImprimeeSurLImprimantePdf) {
  EXIGE_PROGRAMMES("pdftoppm", "pdftotext");
  const Mesure m = MesureLegende();
  const int32_t xl = 1000, bas = H - 1000, haut = bas - m.Hauteur;
  gris->YOrig = (H - (haut + 190)) * 1000;

  platform::QtPdfOutput sortie;
  platform::ScopedPdfOutput gardeSortie(sortie);
  dialogues.QueueFile(dossier.Fichier("page"));
  ASSERT_TRUE(jeu->ImprimePages(0, 0));
  const std::string pdf = dossier.Fichier("page.pdf");
  constexpr int kDpi = 300;
  constexpr double f = kDpi / static_cast<double>(platform::VirtualPdfPrinter::kDpi);
  const testsupport::ImageGrise g = testsupport::RenduPdfGris(pdf, 1, kDpi, dossier);
  ASSERT_GT(g.largeur, 0);
  const auto P = [&](double points) { return static_cast<int>(points * f); };

  // The marked image: its box of grey pixels centred on (6000, 3000) dots,
  // its black square 40 image pixels in from its upper left corner.
  int gauche = g.largeur, droite = -1, dessus = g.hauteur, dessous = -1;
  for (int y = P(3000 - 400); y < P(3000 + 400); ++y)
    for (int x = P(6000 - 400); x < P(6000 + 400); ++x)
      if (g.At(x, y) < 160) {
        gauche = std::min(gauche, x), droite = std::max(droite, x);
        dessus = std::min(dessus, y), dessous = std::max(dessous, y);
      }
  ASSERT_GE(droite, 0) << "no image";
  EXPECT_NEAR((gauche + droite + 1) / 2.0, 6000 * f, 2);
  EXPECT_NEAR((dessus + dessous + 1) / 2.0, 3000 * f, 2);
  EXPECT_NEAR(droite - gauche + 1, 300 * f, 2);
  EXPECT_LT(g.At(P(6000 - 150 + 60), P(3000 - 100 + 60)), 40);
  EXPECT_GT(g.At(P(6000 - 150 + 20), P(3000 - 100 + 20)), 60);

  // The legend's white ground over the grey image: grey left of its edge,
  // white right of it.
  EXPECT_NEAR(g.At(P(xl - 100), P(haut + 190)), 128, 24);
  EXPECT_GT(g.At(P(xl + 100), P(haut + 190)), 240);
  // The sample squares: each outlined on its four sides.  Their two-dot pen
  // is half a pixel of the rendering, so every pixel that is not white
  // counts.
  const int32_t yEntrees = haut + m.t150 + m.HTitre;
  for (const platform::Rect& r : CasesListe(xl, yEntrees, m.t100, m.t110, 3)) {
    SCOPED_TRACE(std::to_string(r.Left) + "," + std::to_string(r.Top));
    const int milieuX = P((r.Left + r.Right) / 2.0), milieuY = P((r.Top + r.Bottom) / 2.0);
    EXPECT_LT(g.Min(P(r.Left), milieuY, 1), 224);
    EXPECT_LT(g.Min(P(r.Right), milieuY, 1), 224);
    EXPECT_LT(g.Min(milieuX, P(r.Top), 1), 224);
    EXPECT_LT(g.Min(milieuX, P(r.Bottom), 1), 224);
  }
  // Between the columns, under the title: white.
  EXPECT_GT(g.At(P(xl + m.t100 * 3), P(yEntrees + m.t100 / 2)), 240);

  // The texts.
  const auto extrait = testsupport::SortieOracle("pdftotext '" + pdf + "' - 2>/dev/null");
  ASSERT_TRUE(extrait);
  std::string texte = *extrait;
  std::string lu = "pdftotext";
  if (texte.find("Symboles") == std::string::npos) {
    EXIGE_PROGRAMMES("tesseract") << "la page tient ses textes en pixels";
    const std::string image = dossier.Fichier("ocr");
    ASSERT_TRUE(testsupport::SortieOracle("pdftoppm -r 300 -png -singlefile '" + pdf + "' '" + image + "' 2>&1"));
    texte = testsupport::SortieOracle("tesseract '" + image + ".png' - --psm 11 2>/dev/null").value_or("");
    // Each entry's name read alone, right of its square (the squares'
    // strokes beside the names mislead the reading of the whole page).
    for (const platform::Rect& r : CasesListe(xl, yEntrees, m.t100, m.t110, 3)) {
      const std::string nom = dossier.Fichier("nom");
      ASSERT_TRUE(testsupport::SortieOracle("pdftoppm -r 300 -png -singlefile -x " +
                                            std::to_string(P(r.Right + m.t100 / 10)) + " -y " + std::to_string(P(r.Top)) +
                                            " -W " + std::to_string(P(m.t100 * 3)) + " -H " +
                                            std::to_string(P(r.Bottom - r.Top)) + " '" + pdf + "' '" + nom + "' 2>&1"));
      texte += " " + testsupport::SortieOracle("tesseract '" + nom + ".png' - --psm 7 2>/dev/null").value_or("");
    }
    lu = "tesseract sur la page rendue par pdftoppm";
  }
  RecordProperty("oracle_textes", lu);
  for (const char* mot : {"Symboles", "plan", "Galerie", "Puits", "Riviere"})
    EXPECT_NE(texte.find(mot), std::string::npos) << mot << " (lu par " << lu << ") dans : " << texte;
}
