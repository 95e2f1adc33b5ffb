// Raster files through QImageReader against Pillow's decoding of the same
// files (written by images_raster.py beside this test): the depth rules, the
// turn against Pillow's rotate, the constant opacity over white, reduced
// copies and the kept rectangle, files that cannot be read, and SVG
// documents bounded before Qt parses them and handed to the SVG picture
// reader.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "foundation/bornes_import.h"
#include "platform/qt/image_reading.h"
#include "platform/qt/qt_canvas.h"
#include "platform/qt/qt_pictures.h"
#include "platform/qt/qt_raster.h"
#include "platform/scripted_dialogs.h"
#include "platform/svg_pictures.h"
#include "tests/support/documents_svg.h"
#include "tests/support/dossier_temp.h"
#include "tests/support/oracles.h"
#include "tests/support/processus.h"

using namespace platform;

namespace {

const char* const kPython = "/usr/bin/python3";

// The fixtures written once for the whole test program.
class Fixtures : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dossier_ = new testsupport::DossierTemp();
    const std::string commande = std::string(kPython) + " " + GRAVELUNE_SOURCE_DIR +
                                 "/tests/platform/qt/images_raster.py " + dossier_->Chemin() + " >/dev/null 2>&1";
    ecrites_ = std::system(commande.c_str()) == 0;
  }
  static void TearDownTestSuite() {
    delete dossier_;
    dossier_ = nullptr;
  }
  void SetUp() override {
    EXIGE_MODULES_PYTHON("PIL");
    ASSERT_TRUE(ecrites_) << "images_raster.py did not write the fixtures";
  }
  static std::string Fichier(const std::string& nom) { return dossier_->Fichier(nom); }

  ScriptedDialogs dialogues;
  ScopedDialogs garde{dialogues};
  QtRasterLoader chargeur;
  ScopedRasterLoader gardeChargeur{chargeur};

 private:
  static inline testsupport::DossierTemp* dossier_ = nullptr;
  static inline bool ecrites_ = false;
};

// The raster painted whole at 1:1 onto a canvas of its size.
QtCanvas Peint(const Raster& r, uint8_t opacite = 255) {
  QtCanvas c(r.Width(), r.Height());
  c.Brush.Color = RgbColour(255, 0, 0);  // whatever is under is covered
  c.FillRect({0, 0, c.Width(), c.Height()});
  r.Paint(c, {0, 0, r.Width(), r.Height()}, RectF{0, 0, double(r.Width()), double(r.Height())}, opacite);
  return c;
}

const std::string kMessageProfondeur = "Only 1, 4, 8, 24 or 32 BitsPerPixel are supported in this demo !";

}  // namespace

using RasterQt = Fixtures;

TEST_F(RasterQt, ProfondeursContrePillow) {
  struct Cas {
    const char* fichier;
    int profondeur;
    size_t couleurs;  // entries of the colour table
    int ecart;        // levels allowed from Pillow's decoding
  };
  const Cas cas[] = {
      {"mono.png", 1, 2, 0},       {"mono.tif", 1, 2, 0},   {"palette4.png", 4, 16, 0}, {"gris8.png", 8, 256, 0},
      {"palette8.bmp", 8, 256, 0}, {"rgb24.png", 24, 0, 0}, {"rgb24.bmp", 24, 0, 0},    {"rgb24.tif", 24, 0, 0},
      {"rgba.png", 32, 0, 0},      {"photo.jpg", 24, 0, 2},
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.fichier);
    TChargeBitmap chargeur;
    ASSERT_TRUE(chargeur.OuvreFichier(Fichier(k.fichier)));
    const Raster& r = *chargeur.Image;
    EXPECT_EQ(r.Depth(), k.profondeur);
    const std::vector<Colour> table = r.ColourTable();
    EXPECT_EQ(table.size(), k.couleurs);
    if (k.profondeur == 1) EXPECT_EQ(table, (std::vector<Colour>{kBlack, kWhite}));
    if (k.profondeur == 8 && std::string(k.fichier) == "gris8.png")
      for (int i = 0; i < 256; ++i) EXPECT_EQ(table[static_cast<size_t>(i)], RgbColour(i, i, i));

    const std::string nom = std::string(k.fichier);
    const std::string attendu = testsupport::LitOctets(Fichier(nom.substr(0, nom.rfind('.')) + ".rgb"));
    ASSERT_EQ(attendu.size(), static_cast<size_t>(r.Width()) * r.Height() * 3);
    const QtCanvas c = Peint(r);
    int pire = 0;
    for (int y = 0; y < r.Height(); ++y)
      for (int x = 0; x < r.Width(); ++x) {
        const size_t i = (static_cast<size_t>(y) * r.Width() + x) * 3;
        const Colour p = c.Pixel(x, y);
        pire = std::max({pire, std::abs(RedOf(p) - static_cast<uint8_t>(attendu[i])),
                         std::abs(GreenOf(p) - static_cast<uint8_t>(attendu[i + 1])),
                         std::abs(BlueOf(p) - static_cast<uint8_t>(attendu[i + 2]))});
      }
    EXPECT_LE(pire, k.ecart);
    // The handle's own pixel read agrees with the paint.
    EXPECT_EQ(r.Pixel(r.Width() - 1, r.Height() - 1), c.Pixel(r.Width() - 1, r.Height() - 1));
  }
  EXPECT_TRUE(dialogues.Messages().empty());

  // Transparent pixels read white (checked above against the flattened
  // dump); one of them by itself.
  TChargeBitmap transparent;
  ASSERT_TRUE(transparent.OuvreFichier(Fichier("rgba.png")));
  EXPECT_EQ(transparent.Image->Pixel(4, 0), kWhite);
}

TEST_F(RasterQt, SeizeBitsRefuses) {
  for (const char* fichier : {"gris16.png", "rgb48.tif"}) {
    SCOPED_TRACE(fichier);
    dialogues.Clear();
    TChargeBitmap plain;
    EXPECT_FALSE(plain.OuvreFichier(Fichier(fichier)));
    EXPECT_EQ(plain.Image, nullptr);
    EXPECT_EQ(dialogues.Messages(), std::vector<std::string>{kMessageProfondeur});

    // The caller's bitmap is left as it was.
    dialogues.Clear();
    std::unique_ptr<Raster> bitmap = std::make_unique<ScriptedRaster>(3, 3);
    const Raster* avant = bitmap.get();
    EXPECT_FALSE(ChargeBitmapTourne(Fichier(fichier), bitmap, 30));
    EXPECT_EQ(bitmap.get(), avant);
    EXPECT_EQ(dialogues.Messages(), std::vector<std::string>{kMessageProfondeur});

    dialogues.Clear();
    EXPECT_EQ(chargeur.ReadHeader(Fichier(fichier)), std::nullopt);
    EXPECT_EQ(dialogues.Messages(), std::vector<std::string>{kMessageProfondeur});
  }
}

TEST_F(RasterQt, RotationContrePillow) {
  // Angle 0 does not turn.
  std::unique_ptr<Raster> droit;
  ASSERT_TRUE(ChargeBitmapTourne(Fichier("tourne.png"), droit, 0));
  EXPECT_EQ(droit->Width(), 200);
  EXPECT_EQ(droit->Height(), 120);
  EXPECT_EQ(droit->Pixel(150, 30), kBlack);
  EXPECT_EQ(droit->Pixel(147, 30), kWhite);

  std::ifstream attendus(Fichier("tourne.txt"));
  int n = 0;
  double angle = 0, xp = 0, yp = 0;
  int wp = 0, hp = 0;
  while (attendus >> angle >> wp >> hp >> xp >> yp) {
    SCOPED_TRACE(angle);
    ++n;
    std::unique_ptr<Raster> r;
    ASSERT_TRUE(ChargeBitmapTourne(Fichier("tourne.png"), r, angle));
    EXPECT_NEAR(r->Width(), wp, 1);
    EXPECT_NEAR(r->Height(), hp, 1);
    // The mark's centre, clockwise for a positive angle.
    const QtCanvas c = Peint(*r);
    double sx = 0, sy = 0;
    int noirs = 0;
    for (int y = 0; y < c.Height(); ++y)
      for (int x = 0; x < c.Width(); ++x)
        if (c.Pixel(x, y) == kBlack) {
          sx += x;
          sy += y;
          ++noirs;
        }
    ASSERT_GT(noirs, 15);
    EXPECT_NEAR(sx / noirs, xp, 1);
    EXPECT_NEAR(sy / noirs, yp, 1);
    // The uncovered corners are white.
    for (const auto& [x, y] : {std::pair{0, 0}, {r->Width() - 1, 0}, {0, r->Height() - 1}})
      if (angle != -90) EXPECT_EQ(c.Pixel(x, y), kWhite);
  }
  EXPECT_EQ(n, 3);
  EXPECT_TRUE(dialogues.Messages().empty());
}

TEST_F(RasterQt, OpaciteSurBlanc) {
  TChargeBitmap chargeur;
  ASSERT_TRUE(chargeur.OuvreFichier(Fichier("rgb24.png")));
  const Raster& r = *chargeur.Image;
  const QtCanvas plein = Peint(r, 255), rien = Peint(r, 0), moitie = Peint(r, 128);
  const std::string attendu = testsupport::LitOctets(Fichier("rgb24.rgb"));
  for (int y = 0; y < r.Height(); ++y)
    for (int x = 0; x < r.Width(); ++x) {
      const size_t i = (static_cast<size_t>(y) * r.Width() + x) * 3;
      const int rouge = static_cast<uint8_t>(attendu[i]);
      EXPECT_EQ(RedOf(plein.Pixel(x, y)), rouge);
      EXPECT_EQ(rien.Pixel(x, y), kWhite);
      EXPECT_NEAR(RedOf(moitie.Pixel(x, y)), (rouge * 128 + 255 * 127) / 255, 1);
    }
}

TEST_F(RasterQt, CopiesReduitesEtRectangleGarde) {
  TChargeBitmap chargeur;
  ASSERT_TRUE(chargeur.OuvreFichier(Fichier("photo.jpg")));
  auto& r = dynamic_cast<QtRaster&>(*chargeur.Image);
  QtCanvas c(40, 30);
  const RectF tout{0, 0, double(r.Width()), double(r.Height())};
  // 148 x 92 onto 37 x 23: a quarter, read from the second reduced copy.
  r.Paint(c, {0, 0, 37, 23}, tout, 255);
  EXPECT_EQ(r.ReductionCount(), 2u);
  EXPECT_EQ(r.CachedPaints(), 0);
  const Colour avant = c.Pixel(20, 10);
  c.Brush.Color = kBlack;
  c.FillRect({0, 0, 40, 30});
  r.Paint(c, {0, 0, 37, 23}, tout, 255);
  EXPECT_EQ(r.CachedPaints(), 1);
  EXPECT_EQ(c.Pixel(20, 10), avant);
  EXPECT_EQ(c.Pixel(38, 10), kBlack);  // outside the destination
  // Another opacity is rendered again.
  r.Paint(c, {0, 0, 37, 23}, tout, 128);
  EXPECT_EQ(r.CachedPaints(), 1);
  // Only the canvas's clip rectangle is touched.
  c.FillRect({0, 0, 40, 30});
  c.SetClipRect({10, 10, 20, 20});
  r.Paint(c, {0, 0, 37, 23}, tout, 255);
  EXPECT_EQ(c.Pixel(5, 5), kBlack);
  EXPECT_NE(c.Pixel(15, 15), kBlack);
}

// The whole image handed over as a bitmap against the same image painted
// whole onto a white one: the same pixels for every depth, turned and
// marked images included; an opaque 32-bit image gives its own pixels
// (no second copy), the others are converted or drawn once.
TEST_F(RasterQt, BitmapEntierCommeLaPeinture) {
  struct Cas {
    const char* fichier;
    double angle;
    bool marque;
  };
  const Cas cas[] = {
      {"mono.png", 0, false},     {"mono.tif", 0, false},  {"palette4.png", 0, false}, {"gris8.png", 0, false},
      {"palette8.bmp", 0, false}, {"rgb24.png", 0, false}, {"rgb24.bmp", 0, false},    {"rgb24.tif", 0, false},
      {"rgba.png", 0, false},     {"photo.jpg", 0, false}, {"tourne.png", 30, false},  {"rgb24.png", 0, true},
  };
  const QtCanvas modele(1, 1);
  for (const Cas& k : cas) {
    SCOPED_TRACE(std::string(k.fichier) + " " + std::to_string(k.angle) + (k.marque ? " marked" : ""));
    std::unique_ptr<Raster> peinte, donnee;
    ASSERT_TRUE(ChargeBitmapTourne(Fichier(k.fichier), peinte, k.angle));
    ASSERT_TRUE(ChargeBitmapTourne(Fichier(k.fichier), donnee, k.angle));
    if (k.marque) {
      peinte->AddMark({10, 10});
      donnee->AddMark({10, 10});
    }
    QtCanvas attendu(peinte->Width(), peinte->Height());
    peinte->Paint(attendu, {0, 0, peinte->Width(), peinte->Height()},
                  RectF{0, 0, double(peinte->Width()), double(peinte->Height())}, 255);
    const QImage& decodee = dynamic_cast<QtRaster&>(*donnee).Decoded();
    const bool partage = k.angle == 0 && !k.marque && decodee.format() == QImage::Format_RGB32;
    const uchar* const pixels = decodee.constBits();
    const std::unique_ptr<Canvas> b = std::move(*donnee).TakeFullBitmap(modele);
    const auto* q = dynamic_cast<const QtCanvas*>(b.get());
    ASSERT_NE(q, nullptr);
    ASSERT_EQ(q->Width(), attendu.Width());
    ASSERT_EQ(q->Height(), attendu.Height());
    int differents = 0;
    for (int y = 0; y < q->Height(); ++y)
      for (int x = 0; x < q->Width(); ++x) differents += q->Pixel(x, y) != attendu.Pixel(x, y);
    EXPECT_EQ(differents, 0);
    if (partage) EXPECT_EQ(q->Image().constBits(), pixels) << "the decoded pixels are the bitmap's";
  }
}

TEST_F(RasterQt, FichiersIllisibles) {
  const std::string png = testsupport::LitOctets(Fichier("rgb24.png"));
  testsupport::EcritOctets(Fichier("tronque.png"), png.substr(0, png.size() / 2));
  testsupport::EcritOctets(Fichier("texte.tif"), "ceci n'est pas une image\n");
  testsupport::EcritOctets(Fichier("vide.png"), "");
  for (const char* nom : {"tronque.png", "texte.tif", "vide.png", "absent.png"}) {
    SCOPED_TRACE(nom);
    dialogues.Clear();
    TChargeBitmap plain;
    EXPECT_FALSE(plain.OuvreFichier(Fichier(nom)));
    EXPECT_TRUE(dialogues.Messages().empty());  // the callers say it
    EXPECT_FALSE(plain.RefusSignale);
    std::unique_ptr<Raster> bitmap;
    EXPECT_FALSE(ChargeBitmapTourne(Fichier(nom), bitmap, 12));
    EXPECT_EQ(bitmap, nullptr);
    ASSERT_EQ(dialogues.Messages().size(), 1u);
    EXPECT_EQ(dialogues.Messages()[0].rfind("File not readable: ", 0), 0u) << dialogues.Messages()[0];
  }
}

TEST_F(RasterQt, TropGrandPourLaMemoire) {
  // The header is enough to refuse it: nothing is decoded.
  const std::string enorme = Fichier("enorme.png");
  const auto entete = chargeur.ReadHeader(enorme);
  ASSERT_TRUE(entete.has_value());
  EXPECT_EQ(entete->Width, 100000);
  TChargeBitmap plain;
  EXPECT_FALSE(plain.OuvreFichier(enorme));
  // Told by the loader: its caller adds nothing.
  EXPECT_TRUE(plain.RefusSignale);
  std::unique_ptr<Raster> bitmap;
  EXPECT_FALSE(ChargeBitmapTourne(enorme, bitmap, 37));
  EXPECT_EQ(dialogues.Messages(),
            (std::vector<std::string>(2, "Le fichier " + enorme +
                                             " est trop important pour pouvoir être calé : 100000 x 100000 pixels, "
                                             "au-delà de la limite de 16384 x 16384 pixels")));
}

// A real JPEG file of Qt's writer whose frame header is made to claim
// width x height: the header is whole, the scan data far too short.
std::string JpegAnnoncant(int largeur, int hauteur) {
  QImage petite(8, 8, QImage::Format_Grayscale8);
  petite.fill(128);
  QByteArray octets;
  QBuffer tampon(&octets);
  tampon.open(QIODevice::WriteOnly);
  EXPECT_TRUE(petite.save(&tampon, "JPEG"));
  std::string jpeg(octets.constData(), size_t(octets.size()));
  // The baseline frame marker, then length (2), precision (1), height, width.
  const size_t sof = jpeg.find("\xFF\xC0");
  EXPECT_NE(sof, std::string::npos);
  jpeg[sof + 5] = char(hauteur >> 8);
  jpeg[sof + 6] = char(hauteur & 0xFF);
  jpeg[sof + 7] = char(largeur >> 8);
  jpeg[sof + 8] = char(largeur & 0xFF);
  return jpeg;
}

TEST_F(RasterQt, PixelsParImageBornesAvantDecodage) {
  struct Cas {
    int largeur, hauteur;
    bool refusee;
  };
  const Cas cas[] = {
      {16384, 16384, false},  // exactly the limit
      {16383, 16385, false},  // just under
      {16384, 16385, true},   // just over
      {16385, 16384, true},
      {30000, 30000, true},  // the 4.4 GB grey picture of a forged header
      {65500, 4099, true},   // the JPEG reader's largest side
  };
  QtPictures images;
  for (const Cas& c : cas) {
    SCOPED_TRACE(std::to_string(c.largeur) + " x " + std::to_string(c.hauteur));
    const std::string nom = Fichier("annonce.jpg");
    testsupport::EcritOctets(nom, JpegAnnoncant(c.largeur, c.hauteur));
    // Qt reads the forged size from the header, and the limit judges it.
    QImageReader lecteur(QString::fromStdString(nom));
    ASSERT_EQ(lecteur.size(), QSize(c.largeur, c.hauteur));
    EXPECT_EQ(BeyondPixelLimit(lecteur.size()), c.refusee);
    if (!c.refusee) continue;  // decoding a grey gigabyte proves nothing more
    // Both readers refuse it with their size message, before decoding.
    dialogues.Clear();
    TChargeBitmap plain;
    EXPECT_FALSE(plain.OuvreFichier(nom));
    std::unique_ptr<Raster> bitmap;
    EXPECT_FALSE(ChargeBitmapTourne(nom, bitmap, 12));
    EXPECT_EQ(dialogues.Messages(),
              (std::vector<std::string>(2, "Le fichier " + nom + " est trop important pour pouvoir être calé : " +
                                               std::to_string(c.largeur) + " x " + std::to_string(c.hauteur) +
                                               " pixels, au-delà de la limite de 16384 x 16384 pixels")));
    std::string erreur;
    EXPECT_FALSE(images.DecodeFile(nom, erreur).has_value());
    EXPECT_EQ(erreur, "picture too large");
  }
  // A small file with the same header is read as before.
  const std::string nom = Fichier("petite.jpg");
  testsupport::EcritOctets(nom, JpegAnnoncant(8, 8));
  TChargeBitmap plain;
  EXPECT_TRUE(plain.OuvreFichier(nom));
}

TEST(RasterQtBudget, LimiteDuLecteurRelevee) {
  QtRasterLoader chargeur;
  EXPECT_GT(QtRasterLoader::MemoryBudget(), int64_t{256} << 20);
  EXPECT_EQ(static_cast<int64_t>(QImageReader::allocationLimit()), QtRasterLoader::MemoryBudget() >> 20);
}

// The SVG documents' tests: a folder of their own, the Qt raster loader
// and the pictures port, messages scripted.
class RasterQtSvg : public ::testing::Test {
 protected:
  testsupport::DossierTemp dossier;
  ScriptedDialogs dialogues;
  ScopedDialogs garde{dialogues};
  QtRasterLoader chargeur;
  ScopedRasterLoader gardeChargeur{chargeur};
  QtPictures images;
};

// What Qt's SVG plugin would read is measured before it reads it: the
// plugin takes a document by its first bytes, whatever the file's name, and
// any gzip stream as a compressed document.  A small bound keeps the files
// small; a bound of 0 would refuse the empty document itself.
TEST_F(RasterQtSvg, DocumentMesureAvantLecture) {
  const uint64_t borne = 4096;
  const std::string debut = testsupport::kDebutSvg;
  const std::string fin = "</svg>";
  const auto svg = [&](uint64_t taille) { return debut + std::string(taille - debut.size() - fin.size(), ' ') + fin; };
  QByteArray png;
  {
    QBuffer tampon(&png);
    tampon.open(QIODevice::WriteOnly);
    QImage(8, 8, QImage::Format_RGB32).save(&tampon, "PNG");
  }
  struct Cas {
    const char* nom;  // the file's name, as the caver gave it
    std::string octets;
    SvgDocument attendu;
  };
  const Cas cas[] = {
      {"borne.svg", svg(borne), SvgDocument::Within},
      {"au-dela.svg", svg(borne + 1), SvgDocument::TooBig},
      {"au-dela.png", svg(borne + 1), SvgDocument::TooBig},  // a renamed document
      {"au-dela", svg(borne + 1), SvgDocument::TooBig},
      {"borne.svgz", testsupport::SvgzGonflant(borne), SvgDocument::Within},
      {"gonfle.svgz", testsupport::SvgzGonflant(borne + 1), SvgDocument::TooBig},
      {"gonfle.jpg", testsupport::SvgzGonflant(borne + 1), SvgDocument::TooBig},
      // Members after the first one count: the plugin inflates them too.
      {"membres.svgz", testsupport::MembreGzip(debut) + testsupport::MembreGzip(std::string(borne, ' ')),
       SvgDocument::TooBig},
      // A damaged stream counts what it gives before its fault.
      {"abime.svgz", testsupport::SvgzGonflant(borne / 2) + "abîmé" + testsupport::SvgzGonflant(borne),
       SvgDocument::Within},
      {"image.png", std::string(png.constData(), size_t(png.size())), SvgDocument::NotSvg},
      {"image.svg", std::string(png.constData(), size_t(png.size())), SvgDocument::NotSvg},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    const std::string chemin = dossier.Fichier(c.nom);
    testsupport::EcritOctets(chemin, c.octets);
    QImageReader lecteur(QString::fromStdString(chemin));
    EXPECT_EQ(MeasureSvg(lecteur, borne), c.attendu);
  }
  // The reader reads on from where it was.
  testsupport::EcritOctets(dossier.Fichier("lu.svg"), svg(borne));
  QImageReader lecteur(QString::fromStdString(dossier.Fichier("lu.svg")));
  ASSERT_EQ(MeasureSvg(lecteur, borne), SvgDocument::Within);
  EXPECT_EQ(lecteur.size(), QSize(40, 30));
}

// An SVG document past the SVG reader's bound is refused by every loader
// with that reader's message, before Qt parses it: a sparse file of a
// gigabyte, one named as another format, and a compressed one of a few
// hundred kilobytes inflating past the bound.  A document within it is
// handed, inflated, to the installed SVG gate (never to Qt's plugin), then
// drawn by the renderer at the picture's size; the gate's refusal is told
// in its words, and the renderer never sees a refused document.
TEST_F(RasterQtSvg, DocumentTropGrosRefuse) {
  // A gate that admits every document but one holding "refuse".
  struct Porte final : SvgGate {
    mutable std::vector<std::string> Lus;
    bool Admits(const std::string& bytes, std::string& reason) const override {
      Lus.push_back(bytes);
      if (bytes.find("refuse") != std::string::npos) {
        reason = "il compte plus de 1 000 000 d'éléments";
        return false;
      }
      return true;
    }
  } lecteur;
  ScopedSvgGate gardeLecteur{lecteur};
  const uint64_t lectures = SvgDrawingsStarted();

  const std::string creux = dossier.Fichier("plan.svg"), renomme = dossier.Fichier("plan.png");
  testsupport::EcritSvgCreux(creux, uint64_t{1} << 30);
  testsupport::EcritSvgCreux(renomme, foundation::TailleMaxFichierSVG + 1);
  const std::string bombe = dossier.Fichier("plan.svgz");
  testsupport::EcritOctets(bombe, testsupport::SvgzGonflant(foundation::TailleMaxFichierSVG + 1));
  for (const std::string& chemin : {creux, renomme, bombe}) {
    SCOPED_TRACE(chemin);
    dialogues.Clear();
    EXPECT_EQ(chargeur.ReadHeader(chemin), std::nullopt);
    EXPECT_TRUE(chargeur.RefusSignale());
    TChargeBitmap plain;
    EXPECT_FALSE(plain.OuvreFichier(chemin));
    EXPECT_TRUE(plain.RefusSignale);
    std::unique_ptr<Raster> bitmap;
    EXPECT_FALSE(ChargeBitmapTourne(chemin, bitmap, 12));
    EXPECT_EQ(dialogues.Messages(),
              std::vector<std::string>(3, "Impossible d'ouvrir le fichier " + chemin +
                                              " : il fait plus de 128 Mo, la taille la plus grande qu'un fichier "
                                              "importé puisse avoir."));
    std::string erreur;
    EXPECT_FALSE(images.DecodeFile(chemin, erreur).has_value());
    EXPECT_EQ(erreur, "picture too large");
  }
  EXPECT_TRUE(lecteur.Lus.empty());
  EXPECT_EQ(SvgDrawingsStarted(), lectures);

  // A picture of 40 x 30 whose left half is red.
  const std::string document =
      std::string(testsupport::kDebutSvg) + "<rect width=\"20\" height=\"30\" fill=\"#ff0000\"/></svg>";
  testsupport::EcritOctets(dossier.Fichier("petit.svg"), document);
  testsupport::EcritOctets(dossier.Fichier("petit.svgz"), testsupport::MembreGzip(document));
  for (const char* nom : {"petit.svg", "petit.svgz"}) {
    SCOPED_TRACE(nom);
    dialogues.Clear();
    lecteur.Lus.clear();
    const auto entete = chargeur.ReadHeader(dossier.Fichier(nom));
    ASSERT_TRUE(entete.has_value());
    EXPECT_EQ(entete->Width, 40);
    TChargeBitmap plain;
    ASSERT_TRUE(plain.OuvreFichier(dossier.Fichier(nom)));
    EXPECT_EQ(plain.Image->Height(), 30);
    EXPECT_EQ(plain.Image->Pixel(5, 5), RgbColour(255, 0, 0));
    EXPECT_EQ(plain.Image->Pixel(30, 5), kWhite);
    std::string erreur;
    const auto image = images.DecodeFile(dossier.Fichier(nom), erreur);
    ASSERT_TRUE(image.has_value()) << erreur;
    EXPECT_EQ(image->Width, 40);
    EXPECT_TRUE(dialogues.Messages().empty());
    // The loader reads the file once for its header and its image; the
    // pictures port reads it again.
    EXPECT_EQ(lecteur.Lus, std::vector<std::string>(2, document));
  }
  // A file changed since it was kept is read again.
  ASSERT_TRUE(chargeur.ReadHeader(dossier.Fichier("petit.svg")).has_value());
  lecteur.Lus.clear();
  testsupport::EcritOctets(dossier.Fichier("petit.svg"), document + "\n");
  ASSERT_TRUE(chargeur.ReadHeader(dossier.Fichier("petit.svg")).has_value());
  EXPECT_EQ(lecteur.Lus, std::vector<std::string>{document + "\n"});

  const std::string refuse = dossier.Fichier("refuse.svg");
  testsupport::EcritOctets(refuse, std::string(testsupport::kDebutSvg) + "<!-- refuse --></svg>");
  dialogues.Clear();
  EXPECT_EQ(chargeur.ReadHeader(refuse), std::nullopt);
  TChargeBitmap plain;
  EXPECT_FALSE(plain.OuvreFichier(refuse));
  EXPECT_TRUE(plain.RefusSignale);
  EXPECT_EQ(dialogues.Messages(),
            std::vector<std::string>(2, "Impossible d'ouvrir le fichier " + refuse +
                                            " : il compte plus de 1 000 000 d'éléments."));
  std::string erreur;
  const uint64_t avant = SvgDrawingsStarted();
  EXPECT_FALSE(images.DecodeFile(refuse, erreur).has_value());
  EXPECT_EQ(erreur, "il compte plus de 1 000 000 d'éléments");
  EXPECT_EQ(SvgDrawingsStarted(), avant);
}

// A picture read for the windows is read off their thread: past half a
// second a wait window names the file, and its "Annuler" ends the load at
// once, refused without a message; the work stops at its next check (here
// the gate, held until the caver has cancelled), before the renderer.  The
// same file read again is drawn.
TEST_F(RasterQtSvg, LectureLongueAnnulable) {
  struct Porte final : SvgGate {
    mutable std::atomic<bool> Retenue{true}, Sortie{false};
    bool Admits(const std::string&, std::string&) const override {
      while (Retenue) std::this_thread::sleep_for(std::chrono::milliseconds(5));
      Sortie = true;
      return true;
    }
  } porte;
  ScopedSvgGate gardePorte{porte};
  const std::string chemin = dossier.Fichier("plan long.svg");
  testsupport::EcritOctets(chemin, std::string(testsupport::kDebutSvg) + "<rect width=\"20\" height=\"30\"/></svg>");
  const uint64_t lectures = SvgDrawingsStarted();
  QString texte;
  QTimer sonde;
  QObject::connect(&sonde, &QTimer::timeout, [&] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* attente = qobject_cast<QProgressDialog*>(w);
      if (!attente || !attente->isVisible()) continue;
      texte = attente->labelText();
      for (QPushButton* b : attente->findChildren<QPushButton*>())
        if (b->text() == "Annuler") b->click();
    }
  });
  sonde.start(10);
  TChargeBitmap plain;
  EXPECT_FALSE(plain.OuvreFichier(chemin));
  sonde.stop();
  EXPECT_TRUE(plain.RefusSignale);
  EXPECT_EQ(texte, QString::fromUtf8("Lecture du dessin SVG plan long.svg ..."));
  EXPECT_TRUE(dialogues.Messages().empty());
  porte.Retenue = false;
  while (!porte.Sortie) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(SvgDrawingsStarted(), lectures);

  TChargeBitmap encore;
  ASSERT_TRUE(encore.OuvreFichier(chemin));
  EXPECT_EQ(encore.Image->Pixel(5, 5), kBlack);
  EXPECT_EQ(encore.Image->Pixel(30, 5), kWhite);
}

// A long drawing (a turbulence of 100,000 octaves) read for the windows, by
// the raster loader and by the 3D textures' pictures port: the wait
// window's "Annuler", clicked once the drawing engine is at work, gives the
// windows back at once, nothing said; the engine is killed: no process left
// and no core busy a second later.
TEST_F(RasterQtSvg, AnnulerArreteLeMoteur) {
  struct Porte final : SvgGate {
    bool Admits(const std::string&, std::string&) const override { return true; }
  } porte;
  ScopedSvgGate gardePorte{porte};
  const std::string chemin = dossier.Fichier("turbulence.svg");
  testsupport::EcritOctets(chemin, R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="400" height="300">)svg"
                                   R"svg(<filter id="f"><feTurbulence baseFrequency="0.05" numOctaves="100000"/></filter>)svg"
                                   R"svg(<rect width="400" height="300" filter="url(#f)"/></svg>)svg");
  int pid = 0;
  QTimer sonde;
  QObject::connect(&sonde, &QTimer::timeout, [&] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* attente = qobject_cast<QProgressDialog*>(w);
      if (!attente || !attente->isVisible()) continue;
      for (int enfant : testsupport::ProcessusEnfants("gravelune-svg"))
        if (testsupport::TempsProcesseurDe(enfant) >= 0.3) pid = enfant;
      if (pid == 0) continue;
      for (QPushButton* b : attente->findChildren<QPushButton*>())
        if (b->text() == "Annuler") b->click();
    }
  });
  sonde.start(20);
  for (const bool port : {false, true}) {
    SCOPED_TRACE(port ? "port des images" : "chargeur");
    pid = 0;
    if (port) {
      std::string erreur;
      EXPECT_FALSE(images.DecodeFile(chemin, erreur).has_value());
      EXPECT_EQ(erreur, "cancelled");
    } else {
      TChargeBitmap plain;
      EXPECT_FALSE(plain.OuvreFichier(chemin));
      EXPECT_TRUE(plain.RefusSignale);
    }
    EXPECT_NE(pid, 0) << "le moteur n'a pas commencé à dessiner";
    EXPECT_TRUE(dialogues.Messages().empty());
    EXPECT_TRUE(testsupport::PlusAucunEnfant("gravelune-svg"));
    EXPECT_LT(testsupport::CalculParSeconde(0.3), 0.3) << "secondes de calcul par seconde après l'annulation";
  }
  sonde.stop();
}
