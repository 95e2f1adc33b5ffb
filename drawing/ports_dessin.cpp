/*
 * Writes and reads the background-free configuration as two zero counts, and makes new
 * configurations through the installed port.
 */
#include "drawing/ports_dessin.h"
#include "drawing/contexte_drawing.h"

namespace drawing {

bool TConfigSansFond::EcritObjet(foundation::TFlux& f) { return f.EcritInteger(0) && f.EcritInteger(0); }

bool TConfigSansFond::LitObjet(foundation::TFlux& f) {
  int32_t images = -1, svg = -1;
  // A count above 0 means the record holds backgrounds, so the read fails.
  return f.LitInteger(images) && images <= 0 && f.LitInteger(svg) && svg <= 0;
}

std::unique_ptr<TConfigDessin> CreeConfigDessin() {
  // An installed port that returns null also falls back to the background-free configuration.
  if (ContexteDrawing().PortsDonnees.CreeConfig)
    if (auto c = ContexteDrawing().PortsDonnees.CreeConfig()) return c;
  return std::make_unique<TConfigSansFond>();
}

}  // namespace drawing
