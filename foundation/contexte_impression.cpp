/*
 * Copies print values into printer parameters and tells whether a bitmap of a given size can be
 * made.
 */
#include "foundation/contexte_impression.h"

#include "platform/canvas.h"
#include "foundation/contexte_foundation.h"

namespace foundation {

TParamsImprimante ContexteImpression::ParamsImprimante() const {
  TParamsImprimante p;
  p.EchellePrn = EchellePrn;
  p.CoeffPrn = CoeffPrn;
  p.DecalXPrn = DecalXPrn;
  p.BandeEnTetePrn = BandeEnTetePrn;
  p.DxSousPage = DxSousPage;
  p.DySousPage = DySousPage;
  return p;
}

bool BitmapCreable(int32_t largeur, int32_t hauteur) {
  if (largeur <= 0 || hauteur <= 0) return false;
  if (ContexteFoundation().Impression.BitmapPossible) return ContexteFoundation().Impression.BitmapPossible(largeur, hauteur);
  // With no hook, a bitmap is actually created and its size checked, so a factory that fails or
  // returns another size gives false.
  const auto b = platform::CanvasFactory::Current().CreateBitmap(largeur, hauteur);
  return b && b->Width() == largeur && b->Height() == hauteur;
}

}  // namespace foundation
