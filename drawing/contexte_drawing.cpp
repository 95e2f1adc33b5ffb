#include "drawing/contexte_drawing.h"

#include "platform/contextes.h"
#include "drawing/contexte_dessin.h"
#include "drawing/ports_dessin.h"
#include "drawing/ports_motifs.h"

namespace drawing {

TContexteDrawing& ContexteDrawing() {
  static TContexteDrawing contexte;
  return contexte;
}

ContexteMotifs& Motifs() {
  std::unique_ptr<ContexteMotifs>& m = ContexteDrawing().Motifs;
  if (!m) m = std::make_unique<ContexteMotifs>();
  return *m;
}

namespace {
[[maybe_unused]] const bool inscrit =
    platform::InscritContexte([] { return std::make_shared<GardeContexteDrawing>(); });
}  // namespace

GardeContexteDessin::GardeContexteDessin() : sauve_(ContexteDrawing().Dessin) {}
GardeContexteDessin::~GardeContexteDessin() { ContexteDrawing().Dessin = sauve_; }
GardeAffichage::GardeAffichage() : sauve_(ContexteDrawing().Dessin.Affichage) {}
GardeAffichage::~GardeAffichage() { ContexteDrawing().Dessin.Affichage = std::move(sauve_); }

GardePortsDonnees::GardePortsDonnees() : sauve_(ContexteDrawing().PortsDonnees) {}
GardePortsDonnees::~GardePortsDonnees() { ContexteDrawing().PortsDonnees = sauve_; }

GardePortsMotifs::GardePortsMotifs() : sauve_(ContexteDrawing().Ports) {}
GardePortsMotifs::~GardePortsMotifs() { ContexteDrawing().Ports = sauve_; }

}  // namespace drawing
