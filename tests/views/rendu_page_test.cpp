// The page renderer on the recording canvas: header, footer and frame, the
// coordinate grid and its step, the printed layers in their order, the sheet
// items of page 1, the frames of the page-index sheet, the scale bar against
// the drawn shot on two printers, and the preview bitmap.  Positions are
// computed from the print transform of the model (XVersImprimante,
// YVersImprimante), never copied from a run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "drawing/calque.h"
#include "drawing/contexte_drawing.h"
#include "drawing/contexte_motifs.h"
#include "drawing/dessin_ligne.h"
#include "drawing/objet_dessin.h"
#include "foundation/contexte_foundation.h"
#include "foundation/contexte_impression.h"
#include "foundation/transformation_vue.h"
#include "platform/qt/qt_canvas.h"
#include "platform/text_log_canvas.h"
#include "tests/support/cellules_texte.h"
#include "tests/support/garde_contextes.h"
#include "views/contexte_views.h"
#include "views/mise_en_page_semis.h"

using namespace views;
using drawing::TypeObjetDessin;

namespace {

// A usable A4 of 190 x 277 mm.
constexpr int32_t LargA4 = 190, HautA4 = 277;

// One TextOut of the log.
struct Texte {
  int32_t X = 0, Y = 0, Esc = 0;
  std::string Chaine;
};

std::vector<Texte> Textes(const std::vector<std::string>& log) {
  std::vector<Texte> t;
  for (const std::string& l : log) {
    if (l.rfind("TextOut ", 0) != 0) continue;
    Texte x;
    char virgule = 0;
    std::istringstream in(l.substr(8));
    in >> x.X >> virgule >> x.Y;
    const size_t esc = l.find("esc=");
    x.Esc = std::stoi(l.substr(esc + 4));
    const size_t a = l.find('"'), b = l.rfind('"');
    x.Chaine = l.substr(a + 1, b - a - 1);
    t.push_back(x);
  }
  return t;
}

std::optional<Texte> TrouveTexte(const std::vector<std::string>& log, const std::string& chaine) {
  for (const Texte& t : Textes(log))
    if (t.Chaine == chaine) return t;
  return std::nullopt;
}

bool Contient(const std::vector<std::string>& log, const std::string& ligne) {
  return std::find(log.begin(), log.end(), ligne) != log.end();
}

size_t Compte(const std::vector<std::string>& log, const std::string& debut) {
  return static_cast<size_t>(
      std::count_if(log.begin(), log.end(), [&](const std::string& l) { return l.rfind(debut, 0) == 0; }));
}

std::string Pt(int32_t x, int32_t y) { return std::to_string(x) + "," + std::to_string(y); }

// A drawing object that notes its name, and whether the page was being
// printed, when it draws; one that raises a programming error instead.
class Trace : public drawing::TObjetDessin {
 public:
  Trace(std::string nom, std::vector<std::string>& journal) : nom_(std::move(nom)), journal_(journal) {
    TailleFixe = true;
  }
  bool Faute = false;
  bool TailleFixe;
  void CalculeEnveloppe() override { EnvelRect = {-100'000'000, 100'000'000, 100'000'000, -100'000'000}; }
  void DessineCetObjet(platform::Canvas&) override {
    if (Faute) throw std::logic_error("faute");
    const auto& imp = foundation::ContexteFoundation().Impression;
    journal_.push_back(nom_ + (imp.EnImpression ? "" : " hors impression") + (imp.ExportBitmap ? " image" : ""));
  }
  bool EstValidable() const override { return true; }
  bool TailleIndifferente() const override { return TailleFixe; }

 private:
  std::string nom_;
  std::vector<std::string>& journal_;
};

// The working page set of a plan at a print scale on a 600 dpi printer whose
// current paper is A4, drawing origin (0, 0); the set's page 1 moved to a
// given upper left corner.
class RenduPage : public ::testing::Test {
 protected:
  void Prepare(int32_t echelle, double dpi = 600) {
    jeu.reset();
    foundation::ContexteVue& v = foundation::ContexteFoundation().Vue;
    v.TypeDessinCourant = foundation::TTypeDeDessin::tddPlani;
    v.Xmin = v.Ymin = 0;
    v.EchelleVue = 1;
    v.EchelleFontes = 1000;
    auto* f = formats_.Add(std::make_unique<TFormatPapier>(true));
    f->NomFormat = "A4";
    f->LargP = LargA4;
    f->HautP = HautA4;
    ContexteFormats& cf = ContexteViews().Formats;
    cf.FormatsPapierCourants = &formats_;
    cf.IndiceFormatCourant = 0;
    cf.ValFormatCourant = f->ValFormat();
    foundation::ContexteImpression& imp = foundation::ContexteFoundation().Impression;
    imp.ResolutionPrn = dpi;
    imp.CoeffPrn = foundation::PointsParMetre(dpi);
    imp.DecalXPrn = imp.DecalYPrn = 0;
    imp.BandeEnTetePrn = 0.01;
    jeu = std::make_unique<TMiseEnPageSemis>(nullptr, echelle);
    jeu->DefautMep->Echelle = echelle;
  }

  TPageSemis& Place(int i, double xh, double yh, bool vertical = true) {
    TPageSemis& p = *jeu->LaPage(i);
    p.Vertical = vertical;
    p.PointHautReel = foundation::PtTopoXY(xh, yh);
    TMiseEnPageSemis::CalculeBasPage(p);
    p.CalculeDimPrn();
    return p;
  }

  std::vector<std::string> Dessine(int numPage, TPageSemis& page) {
    platform::TextLogCanvas c(page.LargeurUtile, page.HauteurUtile);
    jeu->DessinePage(numPage, page, c);
    return c.Log;
  }

  static foundation::TParamsImprimante P() { return foundation::ContexteFoundation().Impression.ParamsImprimante(); }
  static int32_t X(double x) { return foundation::XVersImprimante(x, P()); }
  static int32_t Y(double y) { return foundation::YVersImprimante(y, P()); }

  testsupport::GardeContextes garde_;
  TListeFormatsPapier formats_;
  std::unique_ptr<TMiseEnPageSemis> jeu;
};

}  // namespace

TEST_F(RenduPage, CarroyageAuPasDeLEchelle) {
  // The step is round(E / 10) metres (halves to even), at least 1 m; the
  // eastings start one step below the corner's truncated multiple, so the
  // first drawn may lie left of the page (the clipping removes it).
  struct Cas {
    const char* nom;
    int32_t echelle;
    double xh, yh;
    int64_t pas;
    int64_t premiereAbscisse, premiereOrdonnee;
  };
  const Cas cas[] = {
      {"1:1000, easting 150: from 0, first 100, left of the page", 1000, 150, 1000, 100, 100, 700},
      {"1:25000", 25000, 12345, 50000, 2500, 10000, 42500},
      {"negative corner", 1000, -150, -20, 100, -100, -200},
      {"1:5: round(0.5) = 0 becomes 1 m", 5, 0.3, 10, 1, 0, 9},
      {"1:15: 1.5 to even", 15, 3.5, 10, 2, 4, 6},
      {"1:25: 2.5 to even", 25, 3.5, 10, 2, 4, 2},
  };
  // Ticks, label offset and crosses: 40 dots of the layouts' 1200 dpi, 20
  // dots of this 600 dpi printer.
  constexpr int32_t d = 20;
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    Prepare(c.echelle);
    jeu->DefautMep->Carroyage = true;
    TPageSemis& page = Place(0, c.xh, c.yh);
    const std::vector<std::string> log = Dessine(1, page);
    const double XH = c.xh, YH = c.yh, XB = page.PointBasReel.X, YB = page.PointBasReel.Y;
    const int32_t gauche = X(0), haut = Y(0), droite = X(XB - XH), bas = Y(YH - YB);
    const std::string clip = "Clip " + Pt(gauche, haut) + "," + Pt(droite, bas);
    const auto posClip = std::find(log.begin(), log.end(), clip);
    ASSERT_NE(posClip, log.end()) << clip;
    // The eastings turned, their cells (16 dots high on this canvas) left of
    // their tick and above its end; the northings right of their tick's end
    // and below its line.
    std::vector<int64_t> abscisses, ordonnees;
    for (const Texte& t : Textes(log)) {
      if (t.Esc == 900) {
        abscisses.push_back(std::stoll(t.Chaine));
        const int32_t x = X(static_cast<double>(abscisses.back()) - XH);
        EXPECT_LT(t.X, x) << t.Chaine;
        EXPECT_LT(t.Y, bas - d) << t.Chaine;
      }
      if (t.Esc == 0 && t.X > gauche + d && t.X < gauche + 2 * d) {
        ordonnees.push_back(std::stoll(t.Chaine));
        EXPECT_GT(t.Y, Y(YH - static_cast<double>(ordonnees.back()))) << t.Chaine;
      }
    }
    ASSERT_FALSE(abscisses.empty());
    ASSERT_FALSE(ordonnees.empty());
    EXPECT_EQ(abscisses.front(), c.premiereAbscisse);
    EXPECT_EQ(ordonnees.front(), c.premiereOrdonnee);
    EXPECT_LT(abscisses.back(), XB);
    EXPECT_GE(abscisses.back() + c.pas, XB);
    EXPECT_LT(ordonnees.back(), YH);
    EXPECT_GE(ordonnees.back() + c.pas, YH);
    for (size_t i = 1; i < abscisses.size(); ++i) EXPECT_EQ(abscisses[i] - abscisses[i - 1], c.pas);
    for (size_t i = 1; i < ordonnees.size(); ++i) EXPECT_EQ(ordonnees[i] - ordonnees[i - 1], c.pas);
    // Each easting's tick rises from the lower edge, after the clipping;
    // each northing's runs in from the left edge.
    for (int64_t v : abscisses) {
      const int32_t x = X(static_cast<double>(v) - XH);
      const auto tick = std::find(log.begin(), log.end(), "LineTo " + Pt(x, bas) + " " + Pt(x, bas - d));
      EXPECT_NE(tick, log.end()) << v;
      EXPECT_LT(posClip, tick) << v;
    }
    for (int64_t w : ordonnees) {
      const int32_t y = Y(YH - static_cast<double>(w));
      EXPECT_TRUE(Contient(log, "LineTo " + Pt(gauche, y) + " " + Pt(gauche + d, y))) << w;
    }
    // A cross at every pair.
    for (int64_t v : abscisses)
      for (int64_t w : ordonnees) {
        const int32_t x = X(static_cast<double>(v) - XH), y = Y(YH - static_cast<double>(w));
        EXPECT_TRUE(Contient(log, "LineTo " + Pt(x - d, y) + " " + Pt(x + d, y))) << v << " " << w;
        EXPECT_TRUE(Contient(log, "LineTo " + Pt(x, y - d) + " " + Pt(x, y + d))) << v << " " << w;
      }
    if (c.premiereAbscisse < XH) EXPECT_LT(X(static_cast<double>(c.premiereAbscisse) - XH), gauche);
  }
}

// The grid printed (and previewed) on the Qt image canvas: no cross and no
// tick strikes a label (each written alone gives the same pixels in its
// cell), and each tick stays whole beside its label.
TEST_F(RenduPage, EtiquettesDuCarroyageHorsDesLignes) {
  Prepare(1000, 150);
  platform::QtCanvasFactory qt;
  platform::ScopedCanvasFactory fabrique(qt);
  jeu->DefautMep->prnCadre = true;
  jeu->DefautMep->Carroyage = true;
  TPageSemis& page = Place(0, 1050, 2050);
  platform::QtCanvas image(page.LargeurUtile, page.HauteurUtile);
  jeu->DessinePage(1, page, image);
  testsupport::TextesMesures textes(page.LargeurUtile, page.HauteurUtile);
  jeu->DessinePage(1, page, textes);
  size_t etiquettes = 0;
  for (const testsupport::TexteEcrit& t : textes.Textes) etiquettes += t.Chaine.find_first_not_of("0123456789-") == std::string::npos;
  EXPECT_GE(etiquettes, 4u);
  for (const std::string& f : testsupport::CellulesRayees(image, textes.Textes, platform::kWhite))
    ADD_FAILURE() << "label struck: " << f;
  // Every tick on the page whole: 40 dots from its lower or left edge.
  const int32_t gauche = X(0), bas = Y(2050 - page.PointBasReel.Y);
  for (const std::string& l : textes.Log) {
    int x1, y1, x2, y2;
    if (std::sscanf(l.c_str(), "LineTo %d,%d %d,%d", &x1, &y1, &x2, &y2) != 4) continue;
    if (x1 == x2 && x1 > gauche && y1 == bas && y2 == bas - 40) {
      for (int y = y2; y < y1; ++y) EXPECT_EQ(image.Pixel(x1, y), platform::kBlack) << l << " at " << y;
    }
    if (y1 == y2 && y1 < bas && x1 == gauche && x2 == gauche + 40) {
      for (int x = x1; x < x2; ++x) EXPECT_EQ(image.Pixel(x, y1), platform::kBlack) << l << " at " << x;
    }
  }
}

TEST_F(RenduPage, SansCarroyagePasDeGrille) {
  Prepare(1000);
  TPageSemis& page = Place(0, 150, 1000);
  for (const Texte& t : Textes(Dessine(1, page))) EXPECT_NE(t.Esc, 900) << t.Chaine;
}

TEST_F(RenduPage, CeQueChaquePageMontre) {
  // Page 1 carries the sheet items; other pages, and any page while the
  // layout editor is open, do not.  The editor also hides header and
  // footer, and outlines a page printed without a frame in silver.
  struct Cas {
    const char* nom;
    int numPage;
    bool editeur, prnCadre;
    bool tetePied, feuille, cadre, contour;
  };
  const Cas cas[] = {
      {"page 1", 1, false, true, true, true, true, false},
      {"page 2", 2, false, true, true, false, true, false},
      {"page 1 without frame: nothing in its place", 1, false, false, true, true, false, false},
      {"editor open, no frame: silver outline", 1, true, false, false, false, false, true},
      {"editor open with a frame", 1, true, true, false, false, true, false},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    Prepare(1000);
    TMiseEnPage& mep = *jeu->DefautMep;
    mep.prnCadre = c.prnCadre;
    mep.prnEnTete = mep.prnPiedPage = true;
    mep.Carroyage = true;
    mep.EnTete.SectionG = "Haut";
    mep.PiedPage.SectionD = "Bas";
    TObjetGraphique* masque = mep.ListeMasquesMep.Add(std::make_unique<TObjetGraphique>());
    masque->XOrig = 100'000;
    masque->YOrig = 200'000;
    masque->Largeur = 300'000;
    masque->Hauteur = 50'000;
    TCartouche* cartouche = mep.ListeCartouches.Add(std::make_unique<TCartouche>());
    cartouche->Lignes = {"{\\rtf1\\fs20 Cartouche\\par}"};
    cartouche->XOrig = 1'000'000;
    cartouche->YOrig = 1'000'000;
    mep.FlecheN->FlecheSymb = drawing::Motifs().FlecheNordGeo.get();
    mep.FlecheN->XOrig = 3'000'000;
    mep.FlecheN->YOrig = 3'000'000;
    mep.FlecheN->Hauteur = 1000;
    mep.FlecheN->Largeur = -2;
    mep.EchelleGraph->XOrig = 500'000;
    mep.EchelleGraph->YOrig = 500'000;
    mep.EchelleGraph->Hauteur = 0;
    mep.EchelleGraph->Largeur = -1;
    TEchelleVert* ev = mep.EchellesVert->AjouteEchelleV();
    ev->XOrig = 4'000'000;
    ev->YOrig = 2'000'000;
    std::optional<GardeEditeurMepOuvert> editeur;
    if (c.editeur) editeur.emplace();
    TPageSemis& page = Place(0, 150, 1000);
    const std::vector<std::string> log = Dessine(c.numPage, page);

    const int32_t g = X(0), h = Y(0), d = X(page.PointBasReel.X - 150), b = Y(1000 - page.PointBasReel.Y);
    const int32_t H = page.HauteurUtile;
    EXPECT_EQ(TrouveTexte(log, "Haut").has_value(), c.tetePied);
    EXPECT_EQ(TrouveTexte(log, "Bas").has_value(), c.tetePied);
    EXPECT_TRUE(Contient(log, "Clip " + Pt(g, h) + "," + Pt(d, b)));
    EXPECT_GT(Compte(log, "TextOut"), 0u);  // the grid's labels, on every page
    EXPECT_EQ(Contient(log, "Polyline " + Pt(g, h) + " " + Pt(d, h) + " " + Pt(d, b) + " " + Pt(g, b) + " " + Pt(g, h)),
              c.cadre);
    EXPECT_EQ(Contient(log, "Rectangle " + Pt(g - 50, h - 50) + "," + Pt(d + 50, b + 50)), c.contour);
    EXPECT_EQ(Contient(log, "Rectangle " + Pt(g, h) + "," + Pt(d, b)), c.contour);
    // The sheet items: the mask, the title block, the arrow's "N", the 12
    // cells of the scale bar and the arrow's filled head, the vertical
    // scale's line (2000 dots long).  Their positions and sizes are dots of
    // the layouts' 1200 dpi: half as many dots of this 600 dpi printer.
    EXPECT_EQ(Contient(log, "FillRect " + Pt(50, H - 125) + "," + Pt(200, H - 100)), c.feuille);
    EXPECT_EQ(TrouveTexte(log, "Cartouche").has_value(), c.feuille);
    EXPECT_EQ(TrouveTexte(log, "N").has_value(), c.feuille);
    EXPECT_EQ(Compte(log, "Polygon"), c.feuille ? 13u : 0u);
    EXPECT_EQ(Contient(log, "LineTo " + Pt(2000, H - 1000) + " " + Pt(2000, H - 2000)), c.feuille);
  }
}

TEST_F(RenduPage, EnTeteEtPiedDUneNouvelleMiseEnPage) {
  // The header and footer a new plan layout gets, on a one-page plan of
  // "Grotte de l'Olivier" at 1:500: the header half a band above the page,
  // the footer at its lower edge, right sections ending at the right edge.
  Prepare(500);
  PortsVues& ports = ContexteViews().Ports;
  ports.NomCaviteActive = [] { return std::string("Grotte de l'Olivier"); };
  ports.NomFichierDocument = [] { return std::string("/cavites/Olivier.cav"); };
  TMiseEnPage& mep = *jeu->DefautMep;
  mep.prnEnTete = mep.prnPiedPage = true;
  mep.EnTete.SectionG = "Plan de la cavité : #Cavite& (#Fichier&)";
  mep.EnTete.SectionD = "Echelle #Echelle&";
  mep.PiedPage.SectionD = "Page #NumPage&/#NbrePages&";
  TPageSemis& page = Place(0, 1000, 2000);
  const std::vector<std::string> log = Dessine(1, page);
  const int32_t g = X(0), d = X(page.PointBasReel.X - 1000), b = Y(2000 - page.PointBasReel.Y);
  const int32_t hautTete = Y(-0.01 * 500 / 2);
  const std::optional<Texte> titre = TrouveTexte(log, "Plan de la cavité : Grotte de l'Olivier (/cavites/Olivier.cav)");
  const std::optional<Texte> echelle = TrouveTexte(log, "Echelle 1/500");
  const std::optional<Texte> numero = TrouveTexte(log, "Page 1/1");
  ASSERT_TRUE(titre && echelle && numero);
  EXPECT_EQ(titre->X, g);
  EXPECT_EQ(titre->Y, hautTete);
  EXPECT_EQ(echelle->X + 7 * 13, d);  // 13 characters of the recording canvas
  EXPECT_EQ(echelle->Y, hautTete);
  EXPECT_EQ(numero->X + 7 * 8, d);
  EXPECT_EQ(numero->Y, b);
  EXPECT_GT(hautTete, 0);
  EXPECT_LT(hautTete, Y(0));
}

TEST_F(RenduPage, CalquesImprimesDansLOrdre) {
  // One layer per kind, each holding one object named after it; every kind
  // printed.  The printed kinds come in their fixed order, odQuadrill and the
  // four never-printed kinds never; the network's background map draws
  // itself just before the odNotes layer.
  Prepare(1000);
  std::vector<std::string> journal;
  std::vector<std::unique_ptr<drawing::TCalque>> calques;
  for (int k = 0; k < drawing::NombreTypesObjetDessin; ++k) {
    calques.push_back(std::make_unique<drawing::TCalque>(static_cast<TypeObjetDessin>(k)));
    calques.back()->AjouteObjet(std::make_unique<Trace>(std::to_string(k), journal));
    jeu->CalquesPrn[static_cast<size_t>(k)] = calques.back().get();
  }
  Trace carte("carte", journal);
  ContexteViews().Ports.CarteReseauActive = [&carte] { return &carte; };
  using T = TypeObjetDessin;
  const auto n = [](T t) { return std::to_string(static_cast<int>(t)); };
  const std::vector<std::string> attendu = {
      n(T::odCoupesVert), "carte", n(T::odNotes), n(T::odPkTp), n(T::odAutresCavites), n(T::odAutreNiveau),
      n(T::odGalerie), n(T::odPtLever), n(T::odVisHab), n(T::odCompos), n(T::odDessin), n(T::odHabillage),
      n(T::odTexte), n(T::odPtSurf), n(T::odCoupes), n(T::odCoupesLever), n(T::odCoupesDessin),
      n(T::odCoupesHabillage), n(T::odCoupesTexte), n(T::odEcarts), n(T::odEcartsLevers), n(T::odEcartsGaleries),
      n(T::odEcartsDessin), n(T::odEcartsHabillage), n(T::odEcartsTexte)};
  TPageSemis& page = Place(0, 0, 300);

  jeu->DefautMep->ObjetsImprimes = 0xFFFFFFFFu;
  Dessine(1, page);
  EXPECT_EQ(journal, attendu);

  // Only what the layout prints; the map all the same.
  journal.clear();
  jeu->DefautMep->ObjetsImprimes = drawing::BitTypeObjet(T::odDessin) | drawing::BitTypeObjet(T::odQuadrill);
  Dessine(2, page);
  EXPECT_EQ(journal, (std::vector<std::string>{"carte", n(T::odDessin)}));
  EXPECT_FALSE(foundation::ContexteFoundation().Impression.EnImpression);
}

TEST_F(RenduPage, LEtatDImpressionRevientMemeSurUneFaute) {
  // EnImpression and the visible rectangle come back after the page, also
  // when a drawing object fails with a programming error; the copy mode of
  // the canvas too.
  Prepare(1000);
  std::vector<std::string> journal;
  drawing::TCalque calque(TypeObjetDessin::odDessin);
  auto* faute = static_cast<Trace*>(calque.AjouteObjet(std::make_unique<Trace>("faute", journal)));
  faute->Faute = true;
  jeu->CalquesPrn[static_cast<size_t>(TypeObjetDessin::odDessin)] = &calque;
  jeu->DefautMep->ObjetsImprimes = drawing::BitTypeObjet(TypeObjetDessin::odDessin);
  auto& aff = drawing::ContexteDrawing().Dessin.Affichage;
  aff.RectVisibleDessin = {1, 2, 3, 4};
  TPageSemis& page = Place(0, 0, 300);
  platform::TextLogCanvas c(page.LargeurUtile, page.HauteurUtile);
  EXPECT_THROW(jeu->DessinePage(1, page, c), std::logic_error);
  EXPECT_FALSE(foundation::ContexteFoundation().Impression.EnImpression);
  EXPECT_EQ(aff.RectVisibleDessin, (foundation::TRect{1, 2, 3, 4}));
  EXPECT_EQ(c.Copy, platform::CopyMode::SrcCopy);
}

TEST_F(RenduPage, BarreDEchelleEtViseeDessineeMemesPoints) {
  // At 1:1000 the automatic bar is 100 m; on a 600 dpi and on a 300 dpi
  // printer it spans the dots of 100 m of shot drawn on the same page
  // (2362 and 1181 dots: 100 mm).  Its origin, 300 dots of the layouts'
  // 1200 dpi from the left, is 150 and 75 of the printer's dots.
  struct Cas {
    double dpi;
    int32_t environ;
  };
  for (const Cas& c : {Cas{600, 2362}, Cas{300, 1181}}) {
    SCOPED_TRACE(c.dpi);
    Prepare(1000, c.dpi);
    TMiseEnPage& mep = *jeu->DefautMep;
    mep.ObjetsImprimes = drawing::BitTypeObjet(TypeObjetDessin::odPtLever);
    mep.EchelleGraph->XOrig = 300'000;
    mep.EchelleGraph->YOrig = 300'000;
    mep.EchelleGraph->Hauteur = 0;
    mep.EchelleGraph->Largeur = -1;
    drawing::TCalque calque(TypeObjetDessin::odPtLever);
    auto* visee = static_cast<drawing::TDessinLigne*>(
        calque.AjouteObjet(std::make_unique<drawing::TDessinLigne>(&drawing::Motifs().TraitAxeTopo)));
    visee->AjoutePointLoc(20'000, 200'000);   // (20 m, 200 m)
    visee->AjoutePointLoc(120'000, 200'000);  // 100 m east
    jeu->CalquesPrn[static_cast<size_t>(TypeObjetDessin::odPtLever)] = &calque;
    TPageSemis& page = Place(0, 0, 300);
    const std::vector<std::string> log = Dessine(1, page);

    int32_t minVisee = INT32_MAX, maxVisee = INT32_MIN, minBarre = INT32_MAX, maxBarre = INT32_MIN;
    for (const std::string& l : log) {
      const bool barre = l.rfind("Polygon", 0) == 0;
      if (!barre && l.rfind("Polyline", 0) != 0 && l.rfind("LineTo", 0) != 0) continue;
      std::istringstream in(l.substr(l.find(' ')));
      int32_t x = 0, y = 0;
      char virgule = 0;
      while (in >> x >> virgule >> y) {
        (barre ? minBarre : minVisee) = std::min(barre ? minBarre : minVisee, x);
        (barre ? maxBarre : maxVisee) = std::max(barre ? maxBarre : maxVisee, x);
      }
    }
    ASSERT_NE(minVisee, INT32_MAX);
    ASSERT_NE(minBarre, INT32_MAX);
    EXPECT_NEAR(maxVisee - minVisee, c.environ, 1);
    EXPECT_NEAR(maxBarre - minBarre, maxVisee - minVisee, 1);
    EXPECT_EQ(minBarre, foundation::Arrondi(300 * c.dpi / 1200));
  }
}

TEST_F(RenduPage, CadresDeLaFeuilleDAssemblage) {
  // While the index sheet prints, the frame of every page of its layout is
  // drawn over the page, at the page's corners in dots.
  Prepare(1000);
  TPageSemis& page = Place(0, 0, 1000);
  TMiseEnPage ta;
  for (const auto& [x, y] : {std::pair{10.0, 900.0}, std::pair{100.0, 800.0}}) {
    TPageSemis* p = ta.ListePages.Add(std::make_unique<TPageSemis>());
    p->PointHautReel = foundation::PtTopoXY(x, y);
    TMiseEnPageSemis::CalculeBasPage(*p);
  }
  const auto cadres = [&] {
    std::vector<std::string> log = Dessine(1, page);
    std::vector<std::string> c;
    for (const std::string& l : log)
      if (l.rfind("Polyline", 0) == 0) c.push_back(l);
    return c;
  };
  EXPECT_TRUE(cadres().empty());
  TEtatTableauAssemblage& sheet = ContexteViews().TableauAssemblage;
  sheet.TaImpression = true;
  sheet.MepTA = &ta;
  const std::vector<std::string> c = cadres();
  ASSERT_EQ(c.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    const TPageSemis& p = *ta.UnePage(static_cast<int>(i));
    const int32_t g = X(p.PointHautReel.X), d = X(p.PointBasReel.X);
    const int32_t h = Y(1000 - p.PointHautReel.Y), b = Y(1000 - p.PointBasReel.Y);
    EXPECT_EQ(c[i], "Polyline " + Pt(g, b) + " " + Pt(g, h) + " " + Pt(d, h) + " " + Pt(d, b) + " " + Pt(g, b));
  }
}

TEST_F(RenduPage, ApercuALaTailleDeLaPage) {
  // The preview is a bitmap of the page's printer size, drawn as an image
  // (ExportBitmap raised, then lowered); none when that bitmap cannot be
  // made.
  Prepare(1000);
  std::vector<std::string> journal;
  drawing::TCalque calque(TypeObjetDessin::odDessin);
  calque.AjouteObjet(std::make_unique<Trace>("dessin", journal));
  jeu->CalquesPrn[static_cast<size_t>(TypeObjetDessin::odDessin)] = &calque;
  jeu->DefautMep->ObjetsImprimes = drawing::BitTypeObjet(TypeObjetDessin::odDessin);
  jeu->DefautMep->prnCadre = true;
  TPageSemis& page = Place(0, 0, 300, false);
  const double coeff = foundation::PointsParMetre(600);
  const int32_t haut = foundation::Arrondi((LargA4 + 1) * coeff / 1000), larg = foundation::Arrondi((HautA4 + 6) * coeff / 1000);
  std::unique_ptr<platform::Canvas> apercu = jeu->GenereApercu(0);
  ASSERT_NE(apercu, nullptr);
  EXPECT_EQ(apercu->Width(), larg);
  EXPECT_EQ(apercu->Height(), haut);
  EXPECT_EQ(journal, (std::vector<std::string>{"dessin image"}));
  EXPECT_FALSE(foundation::ContexteFoundation().Impression.ExportBitmap);
  auto* log = dynamic_cast<platform::TextLogCanvas*>(apercu.get());
  ASSERT_NE(log, nullptr);
  EXPECT_EQ(page.PtBmpHautCadre, (foundation::TPoint{X(page.PointBasReel.X), Y(0)}));
  EXPECT_TRUE(Contient(log->Log, "Polyline " + Pt(X(0), Y(0)) + " " + Pt(page.PtBmpHautCadre.X, Y(0)) + " " +
                                     Pt(page.PtBmpHautCadre.X, page.PtBmpBasCadre.Y) + " " +
                                     Pt(X(0), page.PtBmpBasCadre.Y) + " " + Pt(X(0), Y(0))));

  journal.clear();
  foundation::ContexteFoundation().Impression.BitmapPossible = [](int32_t, int32_t) { return false; };
  EXPECT_EQ(jeu->GenereApercu(0), nullptr);
  foundation::ContexteFoundation().Impression.BitmapPossible = nullptr;
  struct SansBitmap : platform::CanvasFactory {
    std::unique_ptr<platform::Canvas> CreateBitmap(int32_t, int32_t) override { return nullptr; }
  } sansBitmap;
  platform::ScopedCanvasFactory usine(sansBitmap);
  EXPECT_EQ(jeu->GenereApercu(0), nullptr);
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(jeu->GenereApercu(5), nullptr);  // no such page
}

TEST_F(RenduPage, ApercuSurLImageQt) {
  // The preview painted on the Qt image canvas at 150 dpi, probed where the
  // model puts things: the frame's four corners, and the centre of a grid
  // cross away from the labels, are black; a point inside a quarter of that
  // cross, and the page's middle between grid lines, stay white.
  Prepare(1000, 150);
  platform::QtCanvasFactory qt;
  platform::ScopedCanvasFactory fabrique(qt);
  TMiseEnPage& mep = *jeu->DefautMep;
  mep.prnCadre = true;
  mep.Carroyage = true;
  TPageSemis& page = Place(0, 1050, 2050);
  std::unique_ptr<platform::Canvas> apercu = jeu->GenereApercu(0);
  ASSERT_NE(apercu, nullptr);
  const foundation::TPoint bg = page.PtBmpBasCadre, hd = page.PtBmpHautCadre;
  EXPECT_EQ(bg, (foundation::TPoint{X(0), Y(2050 - page.PointBasReel.Y)}));
  EXPECT_EQ(hd, (foundation::TPoint{X(page.PointBasReel.X - 1050), Y(0)}));
  // The frame is clipped by nothing: its pen of 2 covers each corner.
  for (const auto& [x, y] : {std::pair{bg.X, hd.Y}, std::pair{hd.X, hd.Y}, std::pair{hd.X, bg.Y}, std::pair{bg.X, bg.Y}})
    EXPECT_EQ(apercu->Pixel(x, y), platform::kBlack) << x << "," << y;
  // The cross at (1100 E, 1900 N): 50 m in, 150 m down; its arms are 40
  // dots of the layouts' 1200 dpi, 5 dots at 150 dpi.
  const int32_t cx = X(1100 - 1050), cy = Y(2050 - 1900);
  EXPECT_EQ(apercu->Pixel(cx, cy), platform::kBlack);
  EXPECT_EQ(apercu->Pixel(cx + 4, cy), platform::kBlack);
  EXPECT_EQ(apercu->Pixel(cx, cy - 4), platform::kBlack);
  EXPECT_EQ(apercu->Pixel(cx + 8, cy), platform::kWhite);
  EXPECT_EQ(apercu->Pixel(cx + 20, cy + 20), platform::kWhite);
  EXPECT_EQ(apercu->Pixel(cx + 60, cy), platform::kWhite);
  EXPECT_EQ(apercu->Pixel(X(1150 - 1050), Y(2050 - 1950)), platform::kWhite);
}

TEST_F(RenduPage, FlecheSurLeCadreImprimeeEntiere) {
  // A north arrow 6 mm long whose foot stands 3 mm below the frame's top
  // line, on the Qt image canvas at 150 dpi: its tip and its "N" lie in the
  // header band, and print there, over the frame, as the layout editor shows
  // them (they were once clipped to the frame with the drawing: no letter on
  // paper).  No header, no grid: all the ink above the frame is the arrow's.
  Prepare(1000, 150);
  platform::QtCanvasFactory qt;
  platform::ScopedCanvasFactory fabrique(qt);
  TMiseEnPage& mep = *jeu->DefautMep;
  mep.prnCadre = true;
  mep.Carroyage = mep.prnEnTete = mep.prnPiedPage = false;
  TPageSemis& page = Place(0, 1050, 2050);
  const int32_t haut = Y(0), xPied = X(100);
  ASSERT_GT(haut, 40) << "a header band above the frame";
  // Layout units: thousandths of a dot of 1200 dpi, Y up from the page's
  // foot; 8 of them a dot of this printer.
  constexpr double mm1200 = 1200 / 25.4;
  const int32_t yPied = haut + foundation::Arrondi(3 * 150 / 25.4);
  const int32_t longueur = foundation::Arrondi(6 * mm1200);
  mep.FlecheN->FlecheSymb = drawing::Motifs().FlecheNordGeo.get();
  mep.FlecheN->XOrig = xPied * 8 * 1000;
  mep.FlecheN->YOrig = (page.HauteurUtile - yPied) * 8 * 1000;
  mep.FlecheN->Hauteur = longueur;
  mep.FlecheN->Largeur = -1;
  std::unique_ptr<platform::Canvas> apercu = jeu->GenereApercu(0);
  ASSERT_NE(apercu, nullptr);
  ASSERT_EQ(page.PtBmpHautCadre.Y, haut);
  const int32_t pointe = yPied - foundation::Arrondi(longueur / 8.0);
  // The ink around the arrow's axis, row by row.
  const auto encre = [&](int32_t y0, int32_t y1) {
    int n = 0;
    for (int32_t y = std::max(0, y0); y < y1; ++y)
      for (int32_t x = xPied - 30; x <= xPied + 30; ++x) n += apercu->Pixel(x, y) != platform::kWhite;
    return n;
  };
  EXPECT_GT(encre(haut + 2, yPied + 1), 0) << "the arrow's foot, inside the frame";
  EXPECT_GT(encre(pointe + 1, haut - 1), 0) << "the arrow's head, over the header band";
  EXPECT_GT(encre(0, pointe - 1), 0) << "the letter above the tip";
  EXPECT_EQ(encre(0, 1), 0) << "the letter whole on the sheet";
  // The frame's top line on both sides of the arrow.
  for (const int32_t x : {xPied - 100, xPied + 100}) EXPECT_EQ(apercu->Pixel(x, haut), platform::kBlack) << x;
}
