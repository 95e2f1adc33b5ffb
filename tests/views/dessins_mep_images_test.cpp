// The layout editor's raster image, legend and mask objects: their edge
// cases in one table (sizes, wheel, rotation, edge and whole drags, the
// legend's size rule in the editor and in print, a failing sample, the
// guards, an image that does not load, a path stored by Windows), and their
// pictures on the Qt image canvas probed where the model puts their frames.
//
// The view: one screen pixel per preview pixel, the screen's (0, 0) at layout
// (0, 1,000,000), so layout (x, y) is screen (x / 1000, 1000 - y / 1000).
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "drawing/contexte_drawing.h"
#include "drawing/fonte.h"
#include "drawing/objet_trait.h"
#include "drawing/svg/image_svg.h"
#include "foundation/arrondi.h"
#include "foundation/contexte_foundation.h"
#include "foundation/transformation_vue.h"
#include "platform/qt/qt_canvas.h"
#include "platform/qt/qt_raster.h"
#include "platform/raster.h"
#include "platform/scripted_dialogs.h"
#include "platform/svg_pictures.h"
#include "platform/text_log_canvas.h"
#include "tests/support/dossier_temp.h"
#include "tests/support/garde_contextes.h"
#include "views/contexte_views.h"
#include "views/dessins_mep_images.h"
#include "views/objets_mise_en_page.h"

using namespace views;
using foundation::Arrondi;

namespace {

// A line style with its name as designation.
std::unique_ptr<drawing::TObjetTrait> Style(const std::string& nom) {
  // The designation is the text the legend writes beside the sample, as the failing-sample case
  // checks with "Puits"; a pen width of 2 gives the outlines the two-pixel pens that Pres looks
  // for.
  auto s = std::make_unique<drawing::TObjetTrait>();
  s->DesignMotif = nom;
  s->EpaisseurPlume = 2;
  return s;
}

// A style whose sample fails: with a data condition (runtime_error, noted by
// the legend), or with a programming error (logic_error, which goes on).
class StyleEnPanne : public drawing::TObjetTrait {
 public:
  // Picks the exception TraceVisuMotif throws: false gives runtime_error, which the legend notes
  // and skips; true gives logic_error, which leaves the drawing.
  bool Programmation = false;
  // The legend-printing flag as the sample saw it.
  bool VuImpressionLegende = false;
  // Records the flag before throwing, so a test can tell whether the legend had raised
  // ImpressionLegende while this sample was drawn.
  void TraceVisuMotif(platform::Canvas&) override {
    VuImpressionLegende = drawing::ContexteDrawing().Dessin.Affichage.ImpressionLegende;
    if (Programmation) throw std::logic_error("faute");
    throw std::runtime_error("échantillon illisible");
  }
};

// A canvas whose text measure fails.
class CanvasEnPanne : public platform::TextLogCanvas {
 public:
  CanvasEnPanne() : TextLogCanvas(10, 10) {}
  // Throws on every measure, so CalculDimListeMotifs fails as soon as it measures a title; the
  // test then checks that the view scale was put back.
  int32_t TextHeight(std::string_view) const override { throw std::logic_error("mesure"); }
};

// Matches only at the start of a log line: rfind with position 0 looks for the prefix at index 0
// alone, so "Rectangle 10,20" matches "Rectangle 10,20,110,120" but not a line that merely
// contains it.
bool Contient(const std::vector<std::string>& log, const std::string& debut) {
  return std::any_of(log.begin(), log.end(), [&](const std::string& l) { return l.rfind(debut, 0) == 0; });
}

class ObjetsImagesMep : public ::testing::Test {
 protected:
  // With scale 1, XDebVue 0 and YDebVue 1000, layout (100'000, 200'000) maps to screen (100, 800).
  // Every expected pixel and corner below depends on these values.
  void SetUp() override {
    foundation::ContexteVue& v = foundation::ContexteFoundation().Vue;
    v.TypeDessinCourant = foundation::TTypeDeDessin::tddPlani;
    v.EchelleVue = 1;
    v.XDebVue = 0;
    v.YDebVue = 1000;
  }
  // Reads the current view context, so its result follows any EchelleVue a test sets before
  // calling it.
  static foundation::TPoint Ecran(int32_t x, int32_t y) { return foundation::XYDessinVersEcran(x, y); }
  template <class O>
  static void Place(O& o, const TObjetGraphique& item) {
    const foundation::TPoint e = Ecran(item.XOrig, item.YOrig);
    o.InitObjet(e.X, e.Y);
  }
  // Returns point i of the object's frame in layout units as "x,y". at() throws if the frame has
  // fewer points. Points 0 and 2 are compared as opposite corners.
  static std::string Coin(const drawing::TDessinBasique& o, int i) {
    const auto& p = o.PointsList.at(static_cast<size_t>(i));
    return std::to_string(p.XLoc) + "," + std::to_string(p.YLoc);
  }

  // Declared first, so it is built before the other members and destroyed after them.
  testsupport::GardeContextes garde_;
  // The measuring canvas for CalculDimListeMotifs. Tests read back the Font and CharHeight that
  // the legend set on it.
  platform::TextLogCanvas mesures_{10, 10};
  // Any bitmap the objects ask for becomes a TextLogCanvas of the requested size, so off-screen
  // drawing in CasLimites logs its calls instead of rendering.
  struct Usine : platform::CanvasFactory {
    std::unique_ptr<platform::Canvas> CreateBitmap(int32_t l, int32_t h) override {
      return std::make_unique<platform::TextLogCanvas>(l, h);
    }
  } usine_;
  // Declared after usine_, so it installs a factory that already exists and is destroyed before
  // it.
  platform::ScopedCanvasFactory fabrique_{usine_};
};

}  // namespace

TEST_F(ObjetsImagesMep, CasLimites) {
  // Only "carte.png" is known to this loader, with a 300 x 200, 24-bit header. Other names, such
  // as "absente.png" below, do not load.
  platform::ScriptedRasterLoader chargeur;
  chargeur.Files = {{"carte.png", {300, 200, 24}}};
  platform::ScopedRasterLoader gardeChargeur(chargeur);
  // The cases share these contexts. Each case that changes EchelleVue or EnImpression sets it
  // back, so later cases start at scale 1 and out of print.
  foundation::ContexteVue& vue = foundation::ContexteFoundation().Vue;
  foundation::ContexteImpression& prn = foundation::ContexteFoundation().Impression;

  // A mask at (100, 200) preview pixels, 40 x 20, placed.
  const auto masque = [&](TObjetGraphique& m, int32_t l = 40'000, int32_t h = 20'000) {
    // At scale 1 the default mask spans screen x 100 to 140 and y 780 to 800. Its origin is the
    // lower-left corner, at screen (100, 800), because layout y grows upward.
    m.XOrig = 100'000, m.YOrig = 200'000, m.Largeur = l, m.Hauteur = h;
    // The drawing keeps a pointer to m, so the caller must keep m alive for as long as the
    // returned object is used.
    auto o = std::make_unique<TDessinMasqueMep>(&m);
    Place(*o, m);
    return o;
  };
  // A legend of n styles with a title or none.
  std::vector<std::unique_ptr<drawing::TObjetTrait>> styles;
  // The legend stores raw pointers to these styles, so the vector must outlive every legend built
  // from it.
  for (const char* n : {"Galerie", "Puits", "Eau", "Glaise"}) styles.push_back(Style(n));
  const auto legende = [&](TMotifsMep& l, int n, const std::string& titre) {
    l.TitreListe = titre;
    // A zero size leaves the width and height to the legend's own measure. The origin is placed at
    // screen (50, 900).
    l.XOrig = 50'000, l.YOrig = 100'000, l.Largeur = l.Hauteur = 0;
    for (int i = 0; i < n; ++i) l.ListeMotifsMep.push_back(styles[static_cast<size_t>(i)].get());
  };

  struct Cas {
    const char* nom;
    // A case returns "" when right or a description of what is wrong. The loop below reports that
    // under the case's name, so a failing case does not stop the others.
    std::function<std::string()> verifie;  // "" when right, else what is wrong
  };
  const Cas cas[] = {
      {"a new raster takes its image's pixels x 1000",
       [&]() -> std::string {
         TRasterMep r;
         r.NomRaster = "carte.png";
         TDessinRasterMep o(&r);
         // With Largeur and Hauteur at 0, the raster takes the image's 300 x 200 pixels times
         // 1000, both in the item and in LargRaster/HautRaster.
         if (!o.ImageOk) return "not loaded";
         if (r.Largeur != 300'000 || r.Hauteur != 200'000 || o.LargRaster != 300'000 || o.HautRaster != 200'000)
           return "size " + std::to_string(r.Largeur) + " x " + std::to_string(r.Hauteur);
         return "";
       }},
      {"an existing raster keeps its stored size",
       [&]() -> std::string {
         TRasterMep r;
         r.NomRaster = "carte.png";
         // A non-zero stored size counts as an existing item, so the image's own size must not
         // replace it.
         r.Largeur = 50'000, r.Hauteur = 70'000;
         TDessinRasterMep o(&r);
         return o.ImageOk && r.Largeur == 50'000 && r.Hauteur == 70'000 && o.HautRaster == 70'000 ? "" : "resized";
       }},
      {"one wheel notch: a raster +10 %, then -10 %, into the item and the frame",
       [&]() -> std::string {
         TRasterMep r;
         r.NomRaster = "carte.png";
         // The raster's frame is centred on its origin. After growing to 330'000 x 220'000, the
         // corners are 400'000 ± 165'000 and 500'000 ± 110'000, which are the expected
         // 235000,390000 and 565000,610000.
         r.XOrig = 400'000, r.YOrig = 500'000;
         TDessinRasterMep o(&r);
         Place(o, r);
         o.Dimension(true);
         if (r.Largeur != 330'000 || r.Hauteur != 220'000) return "up " + std::to_string(r.Largeur);
         if (Coin(o, 0) != "235000,390000" || Coin(o, 2) != "565000,610000") return "frame " + Coin(o, 0);
         // Each notch is relative to the current size: 330'000 less 10 % gives 297'000, not the
         // original 300'000.
         o.Dimension(false);
         return r.Largeur == 297'000 && r.Hauteur == 198'000 ? "" : "down " + std::to_string(r.Largeur);
       }},
      {"one wheel notch: a legend's CoeffVisu x 1.05, then x 0.95, the frame measured again",
       [&]() -> std::string {
         TMotifsMep l;
         legende(l, 2, "");
         TDessinListeMotifs o(&l);
         Place(o, l);
         // With CoeffVisu 1.05, the default width T(100) x 10 becomes Arrondi(105.0) x 10. Going
         // down multiplies again, to 1.05 x 0.95 = 0.9975, not back to 1.
         o.Dimension(true);
         if (std::abs(l.CoeffVisu - 1.05) > 1e-12 || l.Largeur != Arrondi(105.0) * 10) return "up";
         o.Dimension(false);
         return std::abs(l.CoeffVisu - 1.05 * 0.95) < 1e-12 ? "" : "down";
       }},
      {"a 40 x 10 mask rotates to 10 x 40 on the same origin",
       [&]() -> std::string {
         TObjetGraphique m;
         // This mask is 40 x 10 layout units, not pixels. Rotating swaps the two sizes and keeps
         // corner 0 at the origin, so corner 2 moves to origin + (10, 40).
         auto o = masque(m, 40, 10);
         o->Tourne();
         if (m.Largeur != 10 || m.Hauteur != 40) return "size";
         return Coin(*o, 0) == "100000,200000" && Coin(*o, 2) == "100010,200040" ? "" : "corners " + Coin(*o, 2);
       }},
      {"the left edge dragged 5 px left: Largeur + 5000, XOrig at the new left edge",
       [&]() -> std::string {
         TObjetGraphique m;
         auto o = masque(m);
         // x 100 lies on the left edge and y 790 is halfway between 780 and 800, so only SegG may
         // be set.
         o->TesteCoteSousCurseur(100, 790);
         if (!o->SegG || o->SegH || o->SegD || o->SegB) return "edges";
         o->Capture(100, 790);
         // A 5-pixel drag to the left adds 5 x 1000 to the width and moves XOrig to the new left
         // edge, 95'000. The right edge stays at 140'000.
         o->Deplace(95, 790);
         o->FinCapture();
         if (m.Largeur != 45'000 || m.Hauteur != 20'000) return "size " + std::to_string(m.Largeur);
         return m.XOrig == 95'000 && m.YOrig == 200'000 && Coin(*o, 0) == "95000,200000" ? ""
                                                                                      : "origin " + Coin(*o, 0);
       }},
      {"the lower edge (0-1) dragged 3 px down: the origin goes down with it",
       [&]() -> std::string {
         TObjetGraphique m;
         auto o = masque(m);
         // Screen y 800 is the lower edge. Dragging it 3 pixels down lowers layout y by 3'000, so
         // the lower-left origin moves to 197'000 and the height becomes 23'000.
         o->TesteCoteSousCurseur(120, 800);
         o->Capture(120, 800);
         o->Deplace(120, 803);
         o->FinCapture();
         return m.Hauteur == 23'000 && m.YOrig == 197'000 && m.XOrig == 100'000 ? "" : std::to_string(m.YOrig);
       }},
      {"the right edge dragged: the origin stays",
       [&]() -> std::string {
         TObjetGraphique m;
         auto o = masque(m);
         // x 141 is one pixel right of the edge at 140 and still selects it. The 10-pixel drag
         // adds 10'000 to the width, and the origin on the left side stays put.
         o->TesteCoteSousCurseur(141, 790);
         o->Capture(141, 790);
         o->Deplace(151, 790);
         o->FinCapture();
         return m.Largeur == 50'000 && m.XOrig == 100'000 && m.YOrig == 200'000 ? "" : std::to_string(m.Largeur);
       }},
      {"an edge drag, then a whole drag: the stored origin is the corner shown, moved",
       [&]() -> std::string {
         TObjetGraphique m;
         auto o = masque(m);
         o->TesteCoteSousCurseur(100, 790);
         o->Capture(100, 790);
         // Two moves within one capture: the result counts from the capture point, a total of 5
         // pixels, not from the last move.
         o->Deplace(97, 790);
         o->Deplace(95, 790);
         o->FinCapture();
         // (120, 790) lies inside the mask, away from every edge, so no side flag is set and the
         // next capture moves the whole mask.
         o->TesteCoteSousCurseur(120, 790);
         if (o->SegG || o->SegH || o->SegD || o->SegB) return "edges inside";
         o->Capture(120, 790);
         // A move of +10 pixels in x and -10 in screen y is +10'000 in both layout axes. That
         // takes the origin from (95'000, 200'000) to (105'000, 210'000), with the edge-dragged
         // width kept.
         o->Deplace(130, 780);
         o->FinCapture();
         return m.XOrig == 105'000 && m.YOrig == 210'000 && m.Largeur == 45'000 && Coin(*o, 0) == "105000,210000"
                    ? ""
                    : "origin " + std::to_string(m.XOrig) + "," + std::to_string(m.YOrig);
       }},
      {"three entries without a title: 2 rows, T(110) x 2 + T(100) high, T(100) x 10 wide",
       [&]() -> std::string {
         TMotifsMep l;
         // The blank title counts as none. With CoeffVisu 1.5, T(110) = 165 and T(100) = 150, so
         // three entries in two rows give 165 x 2 + 150 = 480 high and 150 x 10 = 1500 wide.
         legende(l, 3, "  ");
         l.CoeffVisu = 1.5;
         TDessinListeMotifs o(&l);
         o.CalculDimListeMotifs(mesures_);
         if (o.TailleListe(110) != 165) return "TailleListe";
         return l.Hauteur == 165 * 2 + 150 && l.Largeur == 150 * 10 ? "" : std::to_string(l.Hauteur);
       }},
      {"a title adds T(150) and its height, measured in its font at T(size)",
       [&]() -> std::string {
         TMotifsMep l;
         // Four entries make two rows. The title adds T(150) plus the title font's CharHeight,
         // giving 110 x 2 + 150 + CharHeight + 100 at CoeffVisu 1. The measuring canvas must end
         // up with the title's font name and size.
         legende(l, 4, "Légende");
         TDessinListeMotifs o(&l);
         o.CalculDimListeMotifs(mesures_);
         const bool police =
             mesures_.Font.Name == l.FonteTitre->NomPolice && mesures_.Font.Size == l.FonteTitre->Taille;
         return police && l.Hauteur == 110 * 2 + 150 + mesures_.CharHeight + 100 ? "" : std::to_string(l.Hauteur);
       }},
      {"the legend is measured at view scale 1, the frame drawn at the view's, the scale put back",
       [&]() -> std::string {
         // At view scale 2 the legend still measures 110 x 2 + 100 = 320 high, as at scale 1. The
         // frame drawn from (100, 500) spans the width 1000 and height 320 doubled, to 2000 and
         // 640, upward on screen.
         vue.EchelleVue = 2;
         TMotifsMep l;
         legende(l, 3, "");
         TDessinListeMotifs o(&l);
         o.InitObjet(100, 500);
         const bool ok = l.Hauteur == 320 && vue.EchelleVue == 2 && o.PointsList[2].XVue == 100 + 2000 &&
                         o.PointsList[2].YVue == 500 - 640;
         // Reset before returning, so later cases run at scale 1 even when this one fails.
         vue.EchelleVue = 1;
         return ok ? "" : std::to_string(l.Hauteur) + " " + std::to_string(o.PointsList[2].XVue);
       }},
      {"in print, CoeffTailleFont = the printer's dots per dot of 1200 dpi, applied once: the size the editor "
       "shows at one pixel per such dot",
       [&]() -> std::string {
         prn.EnImpression = true;
         // A 300 dpi printer gives c = 300 / 1200 = 0.25 printer dots per 1200-dpi dot. Three
         // entries then measure Arrondi(25) x 10 = 250 wide, and T(110) x 2 + T(100) high with
         // each T scaled by c.
         prn.CoeffPrn = foundation::PointsParMetre(300);
         TMotifsMep l;
         legende(l, 3, "");
         TDessinListeMotifs o(&l);
         o.CalculDimListeMotifs(mesures_);
         // Left print mode before the checks, so an early return does not leave later cases
         // printing.
         prn.EnImpression = false;
         const double c = 300.0 / 1200;
         if (o.CoeffTailleFont != c) return "coeff";
         return l.Largeur == Arrondi(100 * c) * 10 && l.Hauteur == Arrondi(110 * c) * 2 + Arrondi(100 * c)
                    ? ""
                    : std::to_string(l.Largeur) + " " + std::to_string(l.Hauteur);
       }},
      {"an entry whose sample fails is skipped, the legend noted in error once, the next drawn",
       [&]() -> std::string {
         auto& erreurs = drawing::ContexteDrawing().Dessin.Affichage.ObjetsEnErreur;
         // The error list lives in the shared drawing context: cleared before, so only this
         // legend's note is counted, and cleared again after.
         erreurs.clear();
         StyleEnPanne panne;
         panne.DesignMotif = "En panne";
         TMotifsMep l;
         legende(l, 1, "");
         // The order is Galerie, the failing style, then Puits. The failing entry takes the
         // right-hand cell of the first row, and Puits starts the second row, 110 lower.
         l.ListeMotifsMep.push_back(&panne);
         l.ListeMotifsMep.push_back(styles[1].get());
         TDessinListeMotifs o(&l);
         platform::TextLogCanvas c(400, 400);
         // Drawn from (10, 20): the sample squares are 100 wide, at (10, 20) and (10, 130). The
         // failed entry draws no outline, so exactly two Rectangle lines are expected.
         o.DessineListeMotifs(c, 10, 20);
         // Squares at (10, 20) and, after the failed right one, (10, 130).
         const auto contours = std::count_if(c.Log.begin(), c.Log.end(),
                                             [](const std::string& s) { return s.rfind("Rectangle", 0) == 0; });
         if (contours != 2) return "outlines";
         if (!Contient(c.Log, "Rectangle 10,20,110,120") || !Contient(c.Log, "Rectangle 10,130,110,230"))
           return "squares";
         for (const std::string& s : c.Log)
           if (s.find("En panne") != std::string::npos) return "failed entry written";
         // Exactly one entry, this legend's NoObjet, means the legend was noted once, not once per
         // failure.
         const bool note = erreurs == std::vector<int32_t>{o.NoObjet};
         erreurs.clear();
         if (!note) return "not noted once";
         return Contient(c.Log, "TextOut 140,172 esc=0 \"Puits\"") ? "" : "next entry";
       }},
      {"the view scale and the legend-printing flag come back after an error",
       [&]() -> std::string {
         // Measuring a titled legend on CanvasEnPanne throws logic_error from TextHeight. The
         // legend measures at scale 1, so scale 3 must be back once the exception leaves.
         vue.EchelleVue = 3;
         TMotifsMep l;
         legende(l, 1, "Titre");
         TDessinListeMotifs o(&l);
         CanvasEnPanne panne;
         bool leve = false;
         try {
           o.CalculDimListeMotifs(panne);
         } catch (const std::logic_error&) {
           leve = true;
         }
         const bool echelle = vue.EchelleVue == 3;
         vue.EchelleVue = 1;
         StyleEnPanne faute;
         // A logic_error from a sample is not caught the way runtime_error is. The drawing must
         // still clear ImpressionLegende, which the sample saw raised, before the exception
         // leaves.
         faute.Programmation = true;
         l.ListeMotifsMep = {&faute};
         l.TitreListe.clear();
         prn.EnImpression = true;
         bool leveDessin = false;
         platform::TextLogCanvas c(200, 200);
         try {
           o.DessineListeMotifs(c, 0, 0);
         } catch (const std::logic_error&) {
           leveDessin = true;
         }
         prn.EnImpression = false;
         const bool drapeauApres = drawing::ContexteDrawing().Dessin.Affichage.ImpressionLegende;
         if (!faute.VuImpressionLegende) return "the sample did not see the legend printed";
         return leve && echelle && leveDessin && !drapeauApres ? "" : "not restored";
       }},
      {"an image that does not load: a frame of the stored size, nothing printed",
       [&]() -> std::string {
         TRasterMep r;
         r.NomRaster = "absente.png";
         // The stored 60'000 x 40'000 frame is kept. Centred on screen (200, 500), it gives the
         // closed polyline from x 170 to 230 and y 480 to 520.
         r.XOrig = 200'000, r.YOrig = 500'000, r.Largeur = 60'000, r.Hauteur = 40'000;
         TDessinRasterMep o(&r);
         if (o.ImageOk || r.Largeur != 60'000) return "loaded";
         Place(o, r);
         platform::TextLogCanvas c(400, 600);
         o.DessineCetObjet(c);
         if (!Contient(c.Log, "Polyline 170,520 170,480 230,480 230,520 170,520")) return "frame " + c.Log.back();
         c.Log.clear();
         prn.EnImpression = true;
         // PtCentre is set for the print path. The test expects that path to log nothing for an
         // image that did not load.
         o.PtCentre = foundation::PtTopoXY(200, 300);
         o.DessineCetObjet(c);
         prn.EnImpression = false;
         return c.Log.empty() ? "" : "printed " + c.Log.front();
       }},
      {"a path stored by Windows: the bare name beside the document, before the working folder",
       [&]() -> std::string {
         // Both folders hold a carte.jpg, so the first loaded path shows which folder is searched
         // first.
         testsupport::DossierTemp doc, travail;
         std::ofstream(doc.Fichier("carte.jpg")) << "x";
         std::ofstream(travail.Fichier("carte.jpg")) << "x";
         const std::filesystem::path avant = std::filesystem::current_path();
         std::filesystem::current_path(travail.Chemin());
         // The document sits in doc, so the bare name taken from the Windows path is looked up
         // beside it.
         ContexteViews().Ports.NomFichierDocument = [&] { return doc.Fichier("grotte.cav"); };
         platform::ScriptedRasterLoader disque;
         // Any file that exists loads with a 120 x 80 header, and Loads records each path tried.
         // The missing D: file below therefore fails.
         disque.AnyExistingFile = platform::RasterHeader{120, 80, 24};
         platform::ScopedRasterLoader g(disque);
         TRasterMep r;
         r.NomRaster = "C:\\Topo\\Cartes\\carte.jpg";
         TDessinRasterMep o(&r);
         // With the copy beside the document gone, the next load falls back to the bare name,
         // which resolves in the working folder.
         std::filesystem::remove(doc.Fichier("carte.jpg"));
         TDessinRasterMep o2(&r);
         ContexteViews().Ports.NomFichierDocument = [] { return std::string(); };
         TRasterMep r3;
         r3.NomRaster = "D:/ailleurs/autre.jpg";
         TDessinRasterMep o3(&r3);
         // The working folder is restored before any check, so an early return leaves the process
         // where it started.
         std::filesystem::current_path(avant);
         if (!o.ImageOk || disque.Loads.at(0) != doc.Fichier("carte.jpg"))
           return "document folder " + disque.Loads.at(0);
         if (!o2.ImageOk || disque.Loads.at(1) != "carte.jpg") return "working folder " + disque.Loads.at(1);
         if (o3.ImageOk || disque.Loads.at(2) != "D:/ailleurs/autre.jpg") return "missing file";
         // The raster's size comes from the first load: 120 pixels x 1000.
         return r.Largeur == 120'000 ? "" : "size";
       }},
  };
  for (const Cas& c : cas) {
    const std::string faute = c.verifie();
    EXPECT_EQ(faute, "") << c.nom;
  }
}

// --- Pictures on the Qt image canvas ---------------------------------------------------

namespace {

platform::Colour Couleur(const platform::Canvas& c, int32_t x, int32_t y) { return c.Pixel(x, y); }

// Whether a pixel within one of (x, y) has the colour (a two-pixel pen lies
// on either side of its line).
bool Pres(const platform::Canvas& c, int32_t x, int32_t y, platform::Colour couleur) {
  // Searches the 3 x 3 block around (x, y), because a two-pixel pen may land on either side of the
  // nominal line.
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (c.Pixel(x + dx, y + dy) == couleur) return true;
  return false;
}

}  // namespace

TEST_F(ObjetsImagesMep, ImagesSurLeCanvasQt) {
  // These Qt factory and loader guards stand in for the fixture's log canvas within this test, so
  // the pictures are real pixels.
  platform::QtCanvasFactory qt;
  platform::ScopedCanvasFactory fabrique(qt);
  platform::QtRasterLoader images;
  platform::ScopedRasterLoader gardeImages(images);
  testsupport::DossierTemp dossier;
  // A 30 x 20 red image with one blue pixel at (3, 4).
  QImage png(30, 20, QImage::Format_RGB32);
  png.fill(QColor(255, 0, 0));
  png.setPixelColor(3, 4, QColor(0, 0, 255));
  ASSERT_TRUE(png.save(QString::fromStdString(dossier.Fichier("rouge.png"))));

  // The raster fixed at (100, 100) on screen: the image in its frame, one
  // image pixel per screen pixel, with its black frame; dragged, a magenta
  // outline.
  TRasterMep r;
  // Centred on screen (100, 100), the 30 x 20 image spans x 85 to 114 and y 90 to 109. Image pixel
  // (3, 4) is screen (88, 94), and (84, 89) lies outside the frame.
  r.NomRaster = dossier.Fichier("rouge.png");
  r.XOrig = 100'000, r.YOrig = 900'000;
  r.Encadre = true;
  TDessinRasterMep raster(&r);
  ASSERT_TRUE(raster.ImageOk);
  Place(raster, r);
  {
    platform::QtCanvas c(300, 300);
    raster.DessineCetObjet(c);
    EXPECT_EQ(Couleur(c, 85 + 3, 90 + 4), 0xFF0000u);  // blue
    EXPECT_EQ(Couleur(c, 100, 100), 0x0000FFu);        // red
    EXPECT_EQ(Couleur(c, 85, 90), platform::kBlack);
    EXPECT_EQ(Couleur(c, 114, 109), platform::kBlack);
    EXPECT_EQ(Couleur(c, 84, 89), platform::kWhite);
  }
  // A drag of (+50, +20) pixels moves the centre to (150, 120). While captured only the magenta
  // outline, from 135 to 165 and 110 to 130, is drawn, so the centre stays white.
  raster.Capture(100, 100);
  raster.Deplace(150, 120);
  {
    platform::QtCanvas c(300, 300);
    raster.DessineCetObjet(c);
    for (const auto& [x, y] : {std::pair{135, 110}, std::pair{165, 110}, std::pair{165, 130}, std::pair{135, 130}})
      EXPECT_TRUE(Pres(c, x, y, CouleurMagentaMep)) << x << "," << y;
    EXPECT_EQ(Couleur(c, 150, 120), platform::kWhite);
  }
  raster.FinCapture();
  // Ending the drag stores the move: XOrig 100'000 + 50'000, and YOrig 900'000 - 20'000 because
  // screen y grows downward.
  EXPECT_EQ(r.XOrig, 150'000);
  EXPECT_EQ(r.YOrig, 880'000);

  // An image that does not load: a dashed lime frame, gaps included.
  TRasterMep absent;
  absent.NomRaster = dossier.Fichier("absente.png");
  // Centred on screen (200, 200), the 80 x 40 frame runs from x 160 to 240 with its top edge at y
  // 180. The scan along that edge from 161 to 238 must find both dash and gap pixels.
  absent.XOrig = 200'000, absent.YOrig = 800'000, absent.Largeur = 80'000, absent.Hauteur = 40'000;
  TDessinRasterMep sansImage(&absent);
  Place(sansImage, absent);
  {
    platform::QtCanvas c(300, 300);
    sansImage.DessineCetObjet(c);
    int citron = 0, blanc = 0;
    for (int x = 161; x < 239; ++x) (Couleur(c, x, 180) == CouleurCitronMep ? citron : blanc)++;
    EXPECT_GT(citron, 20);
    EXPECT_GT(blanc, 10);
    EXPECT_EQ(Couleur(c, 200, 200), platform::kWhite);
  }

  // Masks: lime for another mask, magenta for the current one, at the
  // corners of their frames.
  TObjetGraphique m;
  // The mask's origin is its lower-left corner, at screen (20, 300). Its 60 x 30 frame reaches
  // (80, 270), and (50, 285) is the untouched middle.
  m.XOrig = 20'000, m.YOrig = 700'000, m.Largeur = 60'000, m.Hauteur = 30'000;
  TDessinMasqueMep masque(&m);
  Place(masque, m);
  for (const bool actif : {false, true}) {
    masque.EstActif = actif;
    platform::QtCanvas c(400, 400);
    masque.DessineCetObjet(c);
    const platform::Colour attendu = actif ? CouleurMagentaMep : CouleurCitronMep;
    for (const auto& [x, y] : {std::pair{20, 300}, std::pair{80, 300}, std::pair{80, 270}, std::pair{20, 270}})
      EXPECT_TRUE(Pres(c, x, y, attendu)) << actif << " " << x << "," << y;
    EXPECT_EQ(Couleur(c, 50, 285), platform::kWhite);
  }

  // The legend fixed: its sample squares outlined in black at the places
  // of the two-column rule, from its upper left corner.
  std::vector<std::unique_ptr<drawing::TObjetTrait>> styles;
  TMotifsMep l;
  l.TitreListe = "";
  // The origin is the lower-left corner, at screen (10, 400). With Hauteur 320, the upper-left
  // corner used for the squares is y 400 - 320 = 80.
  l.XOrig = 10'000, l.YOrig = 600'000;
  for (const char* n : {"Galerie", "Puits", "Eau"}) {
    styles.push_back(Style(n));
    l.ListeMotifsMep.push_back(styles.back().get());
  }
  TDessinListeMotifs legende(&l);
  Place(legende, l);
  EXPECT_EQ(l.Hauteur, 320);
  platform::QtCanvas c(800, 800);
  legende.DessineCetObjet(c);
  const int32_t x0 = 10, y0 = 400 - 320;
  // CasesListe gives the sample squares, 100 wide and 110 apart for three entries. Each square is
  // checked on its left side halfway down and at its inner lower-right pixel.
  for (const platform::Rect& carre : CasesListe(x0, y0, 100, 110, 3)) {
    EXPECT_TRUE(Pres(c, carre.Left, carre.Top + 50, platform::kBlack)) << carre.Left << "," << carre.Top;
    EXPECT_TRUE(Pres(c, carre.Right - 1, carre.Bottom - 1, platform::kBlack)) << carre.Left << "," << carre.Top;
  }
  // (260, 330) lies right of both columns and below the last row, so it must stay background.
  EXPECT_EQ(Couleur(c, x0 + 250, y0 + 250), platform::kWhite);
}

// An SVG picture of 30 x 20 pixels placed in a frame ten times its size is
// drawn again at the frame's size, as sharp as drawn there (a bar of a
// tenth of a pixel's edges a pixel wide, never a stretched bitmap's ten);
// zoomed out by half it is drawn again at half that size, and a zoom that
// changes the size a little draws nothing again.  A PNG is never drawn
// again.
TEST_F(ObjetsImagesMep, SvgRedessineALaTailleDuCadre) {
  platform::QtCanvasFactory qt;
  platform::ScopedCanvasFactory fabrique(qt);
  platform::QtRasterLoader images;
  platform::ScopedRasterLoader gardeImages(images);
  const drawing::TPorteImagesSVG porte;
  platform::ScopedSvgGate gardePorte{porte};
  platform::ScriptedDialogs dialogues;
  platform::ScopedDialogs gardeDialogues(dialogues);
  testsupport::DossierTemp dossier;
  // The picture is 30 x 20 pixels over a 300 x 200 viewBox. The bar is 10 of 300 units wide, one
  // picture pixel, so it becomes 10 screen pixels when drawn 300 wide and 5 when drawn 150 wide.
  std::ofstream(dossier.Fichier("barre.svg"), std::ios::binary)
      << R"(<svg xmlns="http://www.w3.org/2000/svg" width="30" height="20" viewBox="0 0 300 200">)"
         R"(<rect x="145" y="0" width="10" height="200"/></svg>)";
  TRasterMep r;
  r.NomRaster = dossier.Fichier("barre.svg");
  // The 300 x 200 pixel frame at scale 1 is ten times the picture's 30 x 20.
  r.XOrig = 200'000, r.YOrig = 800'000, r.Largeur = 300'000, r.Hauteur = 200'000;
  TDessinRasterMep raster(&r);
  ASSERT_TRUE(raster.ImageOk);
  // UnRaster keeps the picture at its own 30-pixel width. RasterNet holds the copy drawn at the
  // frame's size.
  EXPECT_EQ(raster.UnRaster->Width(), 30);
  struct Cas {
    double Echelle;
    int32_t Largeur;  // of the picture drawn again; 0: none drawn again
  };
  int32_t avant = 0;
  // Scale 1.1 changes the size only a little, so RasterNet keeps its 300 width. The pixel checks
  // are then skipped because Largeur equals the previous case's.
  for (const Cas& k : {Cas{1, 300}, Cas{1.1, 300}, Cas{0.5, 150}}) {
    SCOPED_TRACE(k.Echelle);
    foundation::ContexteFoundation().Vue.EchelleVue = k.Echelle;
    Place(raster, r);
    platform::QtCanvas c(600, 600);
    raster.DessineCetObjet(c);
    // The streamed message is evaluated only on failure, when the list is non-empty, so front()
    // has an element to read.
    EXPECT_TRUE(dialogues.Messages().empty()) << dialogues.Messages().front();
    ASSERT_NE(raster.RasterNet, nullptr);
    EXPECT_NEAR(raster.RasterNet->Width(), k.Largeur, 1);
    if (k.Largeur == avant) continue;
    avant = k.Largeur;
    // Across the bar: black between two edges of a pixel or two.
    const foundation::TPoint centre = Ecran(r.XOrig, r.YOrig);
    int gris = 0, noirs = 0;
    // Along the row through the centre, red below 40 counts as black and 40 to 215 as grey. Four
    // grey pixels at most means sharp edges, and the black count is near Largeur / 30: 10 at 300,
    // 5 at 150.
    for (int32_t x = centre.X - 40; x <= centre.X + 40; ++x) {
      const int rouge = platform::RedOf(c.Pixel(x, centre.Y));
      noirs += rouge < 40;
      gris += rouge >= 40 && rouge <= 215;
    }
    EXPECT_LE(gris, 4);
    EXPECT_NEAR(noirs, k.Largeur / 30.0, 2);
  }

  // A PNG in the same frame stays the decoded image, stretched.
  QImage png(30, 20, QImage::Format_RGB32);
  png.fill(QColor(255, 0, 0));
  ASSERT_TRUE(png.save(QString::fromStdString(dossier.Fichier("rouge.png"))));
  // A copy of r keeps the same frame, so only the file type differs from the SVG case.
  TRasterMep p = r;
  p.NomRaster = dossier.Fichier("rouge.png");
  TDessinRasterMep image(&p);
  ASSERT_TRUE(image.ImageOk);
  Place(image, p);
  platform::QtCanvas c(600, 600);
  image.DessineCetObjet(c);
  EXPECT_EQ(image.RasterNet, nullptr);
}

// A layout's picture too big to hold is refused in the layout's words,
// which name the size and the bound (the header of a BMP file of
// 60,000 x 60,000 pixels); the picture stays unloaded.
TEST_F(ObjetsImagesMep, ImageTropGrandeRefuseeEnMotsDeMiseEnPage) {
  platform::ScriptedDialogs dialogues;
  platform::ScopedDialogs gardeDialogues(dialogues);
  platform::QtRasterLoader images;
  platform::ScopedRasterLoader gardeImages(images);
  testsupport::DossierTemp dossier;
  std::string bmp = "BM";
  const auto ajoute = [&bmp](uint32_t v, int octets) {
    // Appends v least significant byte first, octets bytes long. For example 58 in four bytes
    // becomes the byte 58 followed by three zero bytes, the order BMP headers use.
    for (int i = 0; i < octets; ++i) bmp += static_cast<char>(v >> (8 * i) & 0xFF);
  };
  // File size 58, reserved 0, pixel data at offset 54, a 40-byte info header, width and height
  // 60000, one plane, 24 bits per pixel.
  for (const auto& [v, n] : {std::pair{58u, 4}, {0u, 4}, {54u, 4}, {40u, 4}, {60000u, 4}, {60000u, 4}, {1u, 2}, {24u, 2}})
    ajoute(v, n);
  // 24 zero bytes finish the 40-byte info header, and 4 more stand for pixel data, making 58 bytes
  // in all.
  bmp += std::string(24 + 4, '\0');
  const std::string chemin = dossier.Fichier("grande.bmp");
  std::ofstream(chemin, std::ios::binary) << bmp;
  TRasterMep r;
  r.NomRaster = chemin;
  TDessinRasterMep raster(&r);
  // Refused before loading: no image, the refusal flagged, and one message naming 60000 x 60000
  // against the 16384 x 16384 bound.
  EXPECT_FALSE(raster.ImageOk);
  EXPECT_TRUE(raster.RefusSignale);
  EXPECT_EQ(dialogues.Messages(),
            std::vector<std::string>{"Le fichier " + chemin +
                                     " est trop important pour être placé dans la mise en page : 60000 x 60000 pixels, "
                                     "au-delà de la limite de 16384 x 16384 pixels"});
}
