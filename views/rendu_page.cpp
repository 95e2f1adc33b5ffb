// The page renderer: one page of the working page set drawn on a canvas in
// printer dots, and its preview bitmap.
//
// Every position goes through the print transform of the foundation's print
// context (XVersImprimante, YVersImprimante): a ground offset from the
// page's upper left corner, at the print scale, in dots of the printer, less
// the offsets of the tile being drawn.  The sheet items are placed in layout
// units (thousandths of a dot at the layouts' resolution, Y upward from the
// page's lower edge) and sized in the layouts' dots, both converted to this
// printer's dots, so that a layout gives the same page on every printer; so
// do the header, footer and grid texts and the grid's ticks.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "drawing/calque.h"
#include "drawing/contexte_dessin.h"
#include "drawing/contexte_drawing.h"
#include "drawing/contexte_motifs.h"
#include "drawing/def_symbole.h"
#include "drawing/objet_dessin.h"
#include "drawing/symbole.h"
#include "foundation/arrondi.h"
#include "foundation/contexte_foundation.h"
#include "foundation/texte_canvas.h"
#include "foundation/transformation_vue.h"
#include "platform/canvas.h"
#include "views/contexte_views.h"
#include "views/dessins_mep_images.h"
#include "views/dessin_page_semis.h"
#include "views/echelle_v_symb.h"
#include "views/mise_en_page_semis.h"
#include "views/objet_dessin_mep.h"
#include "views/ports_vues.h"
#include "views/visu_rtf.h"

namespace views {

using drawing::GardeValeur;
using drawing::TypeObjetDessin;
using foundation::Arrondi;
using foundation::Arrondi64;

namespace {

// Never printed, though the window draws them: the page frames and the
// draft; odNumPt and odNumSurf have no layer of the drawing order.  odQuadrill
// is skipped too: the grid comes from the layout's Carroyage.
constexpr bool JamaisImprime(TypeObjetDessin t) {
  return t == TypeObjetDessin::odDessinSVG || t == TypeObjetDessin::odBrouillon || t == TypeObjetDessin::odQuadrill;
}

// A grid with more lines than this across a page is not drawn (a page whose
// corners are not what CalculeBasPage makes of the paper and the scale).
constexpr double MaxLignesCarroyage = 10000;

// Tick length, label offset and half-size of the crosses of the grid, and
// the size of its labels, in dots of the layouts' resolution.
constexpr double TailleRepereCarroyage = 40;
// The size of the header and footer texts, points at 96 pixels per inch on a
// page of the layouts' resolution.
constexpr double TaillePoliceTetePied = 70;

// The page in dots and the sheet-item placement of one drawing of a page.
struct Repere {
  foundation::TParamsImprimante p;
  double XH = 0, YH = 0, XB = 0, YB = 0;
  int32_t HauteurUtile = 0;
  double Facteur = 1;  // printer dots per dot of the layouts' resolution

  int32_t X(double x) const { return foundation::XVersImprimante(x, p); }
  int32_t Y(double y) const { return foundation::YVersImprimante(y, p); }
  // The page rectangle: X(0), Y(0) to X(XB - XH), Y(YH - YB).
  int32_t Gauche() const { return X(0); }
  int32_t Haut() const { return Y(0); }
  int32_t Droite() const { return X(XB - XH); }
  int32_t Bas() const { return Y(YH - YB); }
  // A size in the layouts' dots to printer dots.
  double Points(double d) const { return d * Facteur; }
  // A sheet item's origin (layout units) to dots of the page, and of the tile.
  int32_t PointsMep(int64_t u) const { return Arrondi(Points(static_cast<double>(u) / 1000)); }
  int32_t px(int64_t x) const { return PointsMep(x) - p.DxSousPage; }
  int32_t py(int64_t y) const { return HauteurUtile - PointsMep(y) - p.DySousPage; }
  // A font height in pixels for a size given in points at 96 pixels per
  // inch on a page of the layouts' resolution.
  int32_t HauteurPolice(double taille) const { return std::max(1, Arrondi(Points(taille * 96 / 72))); }
};

// Whole metres (a step of at least 1 m) from the print scale: the grid lines
// 10 cm of paper apart.
int64_t PasCarroyage(int32_t echellePrn) { return std::max<int64_t>(1, Arrondi64(echellePrn / 10.0)); }

// The first multiple of the step the grid walk starts from: one step below
// the corner's truncated multiple, so that the walk's first line (one step
// on) is the first at or beyond the corner, whatever the sign.
double DebutCarroyage(double coin, int64_t pas) {
  return static_cast<double>(pas) * static_cast<double>(Arrondi64(coin) / pas - 1);
}

void DessineCarroyage(platform::Canvas& canvas, const Repere& r, int32_t echellePrn) {
  // The pen keeps the frame's width.
  canvas.Pen.Color = platform::kBlack;
  canvas.Pen.Style = platform::PenStyle::Solid;
  canvas.Pen.Mode = platform::PenMode::Copy;
  canvas.Font.Height = r.HauteurPolice(TailleRepereCarroyage);
  canvas.Font.Escapement = 0;
  const int64_t s = PasCarroyage(echellePrn);
  const double pas = static_cast<double>(s);
  if (!std::isfinite(r.XH) || !std::isfinite(r.XB) || !std::isfinite(r.YH) || !std::isfinite(r.YB)) return;
  if ((r.XB - r.XH) / pas > MaxLignesCarroyage || (r.YH - r.YB) / pas > MaxLignesCarroyage) return;
  const int32_t d = std::max(1, Arrondi(r.Points(TailleRepereCarroyage)));
  const int32_t bas = r.Bas(), gauche = r.Gauche();
  // Each label beside the end of its tick, clear of the tick's line; the
  // labels go last, on the paper's colour, so that no cross strikes them.
  const int32_t ecart = d / 4 + canvas.Pen.Width;
  const int32_t hauteur = canvas.TextHeight("T");
  std::vector<foundation::EtiquetteGrille> etiquettes;
  for (double v = DebutCarroyage(r.XH, s) + pas; v < r.XB; v += pas) {
    const int32_t x = r.X(v - r.XH);
    canvas.MoveTo(x, bas);
    canvas.LineTo(x, bas - d);
    // Turned a quarter turn counter-clockwise, it runs up with its cell on
    // the right of its corner: left of the line, above the tick's end.
    etiquettes.push_back({x - ecart - hauteur, bas - d - ecart, 900, std::to_string(Arrondi64(v))});
  }
  for (double w = DebutCarroyage(r.YB, s) + pas; w < r.YH; w += pas) {
    const int32_t y = r.Y(r.YH - w);
    canvas.MoveTo(gauche, y);
    canvas.LineTo(gauche + d, y);
    // Below the line, past the tick's end.
    etiquettes.push_back({gauche + d + ecart, y + ecart, 0, std::to_string(Arrondi64(w))});
  }
  for (double v = DebutCarroyage(r.XH, s) + pas; v < r.XB; v += pas)
    for (double w = DebutCarroyage(r.YB, s) + pas; w < r.YH; w += pas)
      foundation::DessineCroix(canvas, r.X(v - r.XH), r.Y(r.YH - w), d);
  foundation::DessineEtiquettesSurFond(canvas, etiquettes, platform::kWhite);
}

// The raster images of the sheet, each centred on its origin; an image that
// does not load prints nothing.
void DessineRastersMep(platform::Canvas& canvas, foundation::TListeFichier<TRasterMep>& rasters, const Repere& r) {
  for (TRasterMep* raster : rasters) {
    TDessinRasterMep objet(raster);
    if (!objet.ImageOk) continue;
    objet.PtCentre = foundation::PtTopoXY(r.px(raster->XOrig), r.py(raster->YOrig));
    objet.DessineCetObjet(canvas);
  }
}

// The legend of patterns on a white ground, its upper left corner a legend
// height above its origin, measured in dots on a scratch bitmap of the
// canvas's kind.  The item keeps the preview size the layout editor gave it.
void DessineLegendeMep(platform::Canvas& canvas, TMotifsMep* legende, const Repere& r) {
  if (legende == nullptr || legende->EstNul()) return;
  std::unique_ptr<platform::Canvas> brouillon = canvas.CreateBitmap(1, 1);
  if (brouillon == nullptr) return;
  GardeValeur<int32_t> largeur(legende->Largeur, legende->Largeur), hauteur(legende->Hauteur, legende->Hauteur);
  TDessinListeMotifs objet(legende);
  objet.CalculDimListeMotifs(*brouillon);
  const int32_t x = r.px(legende->XOrig), y = r.py(legende->YOrig);
  canvas.Brush = {platform::kWhite, platform::BrushStyle::Solid};
  canvas.FillRect({x, y - legende->Hauteur, x + legende->Largeur, y});
  objet.DessineListeMotifs(canvas, x, y - legende->Hauteur);
}

}  // namespace

void TMiseEnPageSemis::DessinePage(int NumPage, TPageSemis& Page, platform::Canvas& Canvas) {
  foundation::ContexteImpression& prn = foundation::ContexteFoundation().Impression;
  const TEtatVisu& visu = ContexteViews().Visu;
  const bool editeur = visu.EditeurMepOuvert;
  const TMiseEnPage& mep = *DefautMep;

  Canvas.Brush.Style = platform::BrushStyle::Clear;
  Canvas.Pen.Width = 1;
  prn.OriginePagePrn = foundation::PtTopoXY(Page.PointHautReel.X, Page.PointHautReel.Y);
  Repere r;
  r.p = prn.ParamsImprimante();
  r.XH = Page.PointHautReel.X;
  r.YH = Page.PointHautReel.Y;
  r.XB = Page.PointBasReel.X;
  r.YB = Page.PointBasReel.Y;
  r.HauteurUtile = Page.HauteurUtile;
  r.Facteur = prn.PointsParPointMep();
  Page.PtBmpBasCadre = {r.Gauche(), r.Bas()};
  Page.PtBmpHautCadre = {r.Droite(), r.Haut()};

  // Header, footer and frame, in the canvas's own font: not one a former
  // page or tile drawn on the same bitmap left (a grid label's serif, a
  // text of the drawing), so that every tile, page and printer writes them
  // alike.
  Canvas.Font = platform::CanvasFont{};
  Canvas.Font.Height = r.HauteurPolice(TaillePoliceTetePied);
  Canvas.Font.Style = 0;
  Canvas.Font.Escapement = 0;
  Canvas.Font.Color = platform::kBlack;
  if (!editeur) {
    if (mep.prnEnTete)
      mep.ImprimeTetePied(mep.EnTete, Canvas, NumPage, r.Droite(), r.Y(-prn.BandeEnTetePrn * prn.EchellePrn / 2),
                          r.Gauche());
    if (mep.prnPiedPage) mep.ImprimeTetePied(mep.PiedPage, Canvas, NumPage, r.Droite(), r.Bas(), r.Gauche());
  }
  // The frame's two dots are dots of the layouts' resolution: the same line
  // on paper at every resolution, never under a dot.
  Canvas.Pen = {platform::kBlack, std::max(1, Arrondi(r.Points(2))), platform::PenStyle::Solid,
                platform::PenMode::Copy};
  if (mep.prnCadre) {
    const platform::Point coins[] = {
        {r.Gauche(), r.Haut()}, {r.Droite(), r.Haut()}, {r.Droite(), r.Bas()}, {r.Gauche(), r.Bas()},
        {r.Gauche(), r.Haut()}};
    Canvas.Polyline(coins);
  } else if (editeur) {
    constexpr platform::Colour argent = 0xC0C0C0;
    Canvas.Pen = {argent, 1, platform::PenStyle::Dash, platform::PenMode::Copy};
    Canvas.Brush = {argent, platform::BrushStyle::BDiagonal};
    Canvas.Rectangle(r.Gauche() - 50, r.Haut() - 50, r.Droite() + 50, r.Bas() + 50);
    Canvas.Brush.Style = platform::BrushStyle::Clear;
    Canvas.Rectangle(r.Gauche(), r.Haut(), r.Droite(), r.Bas());
    Canvas.Pen.Color = platform::kBlack;
  }

  Canvas.SetClipRect({r.Gauche(), r.Haut(), r.Droite(), r.Bas()});
  if (mep.Carroyage) DessineCarroyage(Canvas, r, prn.EchellePrn);

  drawing::EtatAffichage& aff = drawing::ContexteDrawing().Dessin.Affichage;
  // The objects are culled against the page's ground rectangle while it is
  // drawn; the view's own rectangle comes back afterwards.
  const foundation::TPoint hautGauche = foundation::XYVersDessin(r.XH, r.YH);
  const foundation::TPoint basDroite = foundation::XYVersDessin(r.XB, r.YB);
  GardeValeur<foundation::TRect> visible(aff.RectVisibleDessin,
                                         foundation::TRect{hautGauche.X, hautGauche.Y, basDroite.X, basDroite.Y});
  // A layer only darkens what lies below it.
  Canvas.Pen.Width = 10;
  GardeValeur<platform::CopyMode> copie(Canvas.Copy, platform::CopyMode::SrcAnd);
  GardeValeur<bool> enImpression(prn.EnImpression, true);

  // The printed kinds in the window's drawing order.
  for (const TypeObjetDessin type : drawing::OrdreCalques) {
    if (type == TypeObjetDessin::odNotes) {
      if (drawing::TObjetDessin* carte = CarteReseauActive()) carte->DessineObjet(Canvas);
    }
    if (JamaisImprime(type) || (mep.ObjetsImprimes & drawing::BitTypeObjet(type)) == 0) continue;
    if (drawing::TCalque* calque = CalquesPrn[static_cast<size_t>(type)]) calque->DessineCalque(Canvas);
  }

  if (!editeur && NumPage == 1) {
    // The symbols of the sheet draw in the page's own frame: pixel X is the
    // symbol's X, pixel Y the page height less the symbol's Y.
    GardeValeur<int32_t> hauteurRepere(aff.HauteurRepereSymbole, Page.HauteurUtile);
    Canvas.Brush = {platform::kWhite, platform::BrushStyle::Solid};
    for (const TObjetGraphique* masque : mep.ListeMasquesMep) {
      if (masque->EstNul()) continue;
      const int32_t x1 = r.px(masque->XOrig), y1 = r.py(masque->YOrig);
      const int32_t x2 = r.px(int64_t{masque->XOrig} + masque->Largeur);
      const int32_t y2 = r.py(int64_t{masque->YOrig} + masque->Hauteur);
      Canvas.FillRect({std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)});
    }
    // The masks hide the drawing within the frame; the other items lie on
    // the sheet: one put on the frame or in the header band is drawn whole
    // over them, as the layout editor shows it.
    Canvas.ClearClipRect();
    for (const TCartouche* cartouche : mep.ListeCartouches) {
      if (cartouche->EstVide()) continue;
      TVisuRTF texte(cartouche->Lignes, true);
      std::unique_ptr<platform::Canvas> brouillon = Canvas.CreateBitmap(1, 1);
      if (brouillon == nullptr || !texte.CalculeDimRTF(*brouillon)) continue;
      const int32_t x = r.px(cartouche->XOrig), y = r.py(cartouche->YOrig);
      Canvas.Brush = {platform::kWhite, platform::BrushStyle::Solid};
      Canvas.FillRect({x, y - texte.HTexte, x + texte.LongMax, y});
      texte.DessineTexte(Canvas, x, y);
    }
    const TFlecheN* fleche = mep.FlecheN.get();
    if (fleche != nullptr && !fleche->EstNul() && fleche->FlecheSymb != nullptr) {
      drawing::TSymbole& symbole = *fleche->FlecheSymb;
      std::string sauve, texte;
      fleche->CreeTexteFlecheN(sauve, texte);
      GardeValeur<std::string> texteFleche(symbole.TexteSymbol, texte);
      const double x = r.px(fleche->XOrig);
      const double y = r.PointsMep(fleche->YOrig) + r.p.DySousPage;
      symbole.CalculeExtremites();
      symbole.DessineSymbole(foundation::PtTopoXY(x, y), foundation::PtTopoXY(x, y + r.Points(fleche->Hauteur)),
                             Canvas);
    }
    const TObjetGraphique* barre = mep.EchelleGraph.get();
    drawing::tnvEchelle* symboleEchelle = drawing::Motifs().SymboleEchelle.get();
    if (barre != nullptr && !barre->EstNul() && symboleEchelle != nullptr) {
      // The bar spans the dots of as many metres of the printed drawing.
      const TMesureBarreEchelle b = MesureBarreEchelle(barre->Largeur, prn.EchellePrn, prn.CoeffPrn);
      symboleEchelle->LongueurEchelle = b.LongueurEchelle;
      symboleEchelle->CoeffEchelle = b.CoeffEchelle;
      const int32_t x = r.px(barre->XOrig);
      const double y = Page.HauteurUtile - r.py(barre->YOrig);
      GardeValeur<bool> repere(aff.RepereSymbole, true);
      symboleEchelle->DessineSymbole(foundation::PtTopoXY(x, y), foundation::PtTopoXY(x + b.Points, y), Canvas);
    }
    if (mep.EchellesVert != nullptr) {
      for (TEchelleVert* echelle : *mep.EchellesVert) {
        tEchelleVSymb symbole(echelle);
        echelle->YHReel = r.YH;
        echelle->YBReel = r.YB;
        const int32_t x = r.px(echelle->XOrig), y = r.py(echelle->YOrig);
        symbole.DessineSymbole(foundation::PtTopoXY(x, y), foundation::PtTopoXY(x, y - r.Points(echelle->Longueur)),
                               Canvas);
      }
    }
    DessineRastersMep(Canvas, DefautMep->ListeRastersMep, r);
    DessineLegendeMep(Canvas, DefautMep->MotifsMep.get(), r);
    Canvas.SetClipRect({r.Gauche(), r.Haut(), r.Droite(), r.Bas()});
  }

  const TEtatTableauAssemblage& ta = ContexteViews().TableauAssemblage;
  if (ta.TaImpression && ta.MepTA != nullptr) {
    for (TPageSemis* page : ta.MepTA->ListePages) {
      TDessinPageSemis cadre(page);
      cadre.InitDimensions();
      cadre.CalculPointsVue();
      cadre.DessineObjet(Canvas);
    }
  }
}

std::unique_ptr<platform::Canvas> TMiseEnPageSemis::GenereApercu(int vNumPage) {
  TPageSemis* page = LaPage(vNumPage);
  if (page == nullptr) return nullptr;
  page->CalculeDimPrn();
  if (!foundation::BitmapCreable(page->LargeurUtile, page->HauteurUtile)) return nullptr;
  std::unique_ptr<platform::Canvas> bitmap =
      platform::CanvasFactory::Current().CreateBitmap(page->LargeurUtile, page->HauteurUtile);
  if (bitmap == nullptr) return nullptr;
  foundation::ContexteImpression& prn = foundation::ContexteFoundation().Impression;
  GardeValeur<bool> export_(prn.ExportBitmap, true);
  GardeValeur<int32_t> dx(prn.DxSousPage, 0), dy(prn.DySousPage, 0);
  DessinePage(vNumPage + 1, *page, *bitmap);
  return bitmap;
}

}  // namespace views
