/*
 * Draws a style's preview into a rectangle of a canvas. The rectangle is filled white, then a
 * style with something to draw traces its sample into an off-screen bitmap 200 pixels high.
 * GardeVisuMotif fixes the view and the print flag during that trace and gives them back before
 * the bitmap is stretched onto the rectangle. Line styles trace a fixed six-point line, filled
 * when closed, and font styles a sample text.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "drawing/contexte_dessin.h"
#include "drawing/dessin_ferme.h"
#include "drawing/dessin_ligne.h"
#include "drawing/dessin_texte.h"
#include "drawing/fonte.h"
#include "drawing/objet_motif_de_base.h"
#include "drawing/objet_trait.h"
#include "foundation/arrondi.h"
#include "foundation/contexte_impression.h"
#include "foundation/transformation_vue.h"
#include "foundation/contexte_foundation.h"

namespace drawing {

namespace {

// The values a preview changes: the whole view transform (EchelleFontes
// with it) and the page flag; put back on exit, also on an exception.
class GardeVisuMotif {
 public:
  // transfo_ is declared first, so it is built before this body overwrites the view values, and it
  // is destroyed only after the destructor body has given back the print flag.
  GardeVisuMotif() : enImpression_(foundation::ContexteFoundation().Impression.EnImpression) {
    foundation::ContexteFoundation().Impression.EnImpression = false;
    foundation::ContexteFoundation().Vue.EchelleFontes = 10000;
    foundation::ContexteFoundation().Vue.XDebVue = -40;
    foundation::ContexteFoundation().Vue.YDebVue = 0;
    foundation::ContexteFoundation().Vue.EchelleVue = 1;
  }
  ~GardeVisuMotif() { foundation::ContexteFoundation().Impression.EnImpression = enImpression_; }
  GardeVisuMotif(const GardeVisuMotif&) = delete;
  GardeVisuMotif& operator=(const GardeVisuMotif&) = delete;

 private:
  foundation::GardeTransfo transfo_;
  bool enImpression_;
};

}  // namespace

// The style's name is handed back through nom before any drawing.
void TObjetMotifdeBase::DessineVisuMotif(platform::Canvas& canvas, const platform::Rect& rect, std::string& nom) {
  nom = DesignMotif;
  DessineVisuMotif(canvas, rect);
}

void TObjetMotifdeBase::DessineVisuMotif(platform::Canvas& canvas, const platform::Rect& rect) {
  const platform::CanvasBrush brosse = canvas.Brush;
  const platform::CopyMode mode = canvas.Copy;
  // The white fill uses its own brush, and the caller's brush goes back at once, so the early
  // return below leaves the canvas as it was.
  canvas.Brush = {platform::kWhite, platform::BrushStyle::Solid};
  canvas.FillRect(rect);
  canvas.Brush = brosse;
  if (!ADuDessin()) return;
  // A font preview is as wide as the rectangle times 170/64, never under 1, so a 64-pixel
  // rectangle gives 170; any other style takes 200. CopyRect then scales the bitmap into the
  // rectangle.
  const int32_t largeur =
      TypeMotif == TTypeMotif::tmFonte ? std::max(1, foundation::Arrondi(rect.Width() * 170.0 / 64.0)) : 200;
  std::unique_ptr<platform::Canvas> bmp = canvas.CreateBitmap(largeur, 200);
  {
    // The guard's scope ends before the copy, so the view is restored first.
    GardeVisuMotif garde;
    TraceVisuMotif(*bmp);
  }
  canvas.Copy = platform::CopyMode::SrcCopy;
  canvas.CopyRect(rect, *bmp, {0, 0, bmp->Width(), bmp->Height()});
  canvas.Copy = mode;
}

void TObjetTrait::TraceVisuMotif(platform::Canvas& bitmap) {
  static const foundation::TPoint points[6] = {{10, 10}, {100, 50}, {120, 90}, {90, 120}, {50, 105}, {20, 150}};
  // A closed style shows its fill: the brush, its hatches or its texture.
  std::unique_ptr<TDessinLigne> ligne;
  if (estFerme())
    ligne = std::make_unique<TDessinFerme>(this);
  else
    ligne = std::make_unique<TDessinLigne>(this);
  // Each point goes in scaled by 1000 with Y negated: (100, 50) becomes (100000, -50000).
  for (const foundation::TPoint& p : points) ligne->AjoutePointLoc(p.X * 1000, -p.Y * 1000);
  ligne->DessineVisuMotif(bitmap, this);
}

void TDefObjetFonte::TraceVisuMotif(platform::Canvas& bitmap) {
  const platform::CanvasFont avant = bitmap.Font;
  AppliqueFonte(bitmap, *this);
  bitmap.Font.Size = Taille * 4;
  const std::string texte = "AaBbCcDd 01234";
  const platform::BrushStyle brosse = bitmap.Brush.Style;
  // A clear brush leaves no box behind the text. The text is centred in 170 pixels, so a text
  // height of 40 puts it at 65.
  bitmap.Brush.Style = platform::BrushStyle::Clear;
  bitmap.TextOut(5, foundation::Arrondi((170 - bitmap.TextHeight(texte)) / 2.0), texte);
  bitmap.Brush.Style = brosse;
  bitmap.Font = avant;
}

}  // namespace drawing
