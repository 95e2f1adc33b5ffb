#include "drawing/contexte_drawing.h"

#include "platform/contextes.h"
#include "drawing/contexte_dessin.h"
#include "drawing/contexte_motifs.h"
#include "drawing/ports_dessin.h"
#include "drawing/ports_motifs.h"
#include "drawing/texture.h"
#include "survey/cavite.h"
#include "survey/reseau.h"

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

// A network that goes: the cave last computed and the drawing flags of the
// cave being drawn, when they are its own; the texture a preview left on
// "Paroi", when it is an entry of its library.
[[maybe_unused]] const bool oubli = survey::InscritOubliReseau([](const survey::TReseau& reseau) {
  ContexteDessin& d = ContexteDrawing().Dessin;
  if (reseau.DetientCavite(d.CaviteDessinCourante)) d.CaviteDessinCourante = nullptr;
  for (const survey::TCavite* c : reseau.Cavites)
    if (d.Affichage.ParamCaviteCourant == &c->ParamDessinCavite) d.Affichage.ParamCaviteCourant = nullptr;
  if (ContexteMotifs* m = ContexteDrawing().Motifs.get(); m && reseau.DetientMotif(m->TraitParoi.UneTexture)) {
    m->TraitParoi.UneTexture = nullptr;
    m->TraitParoi.NumMotif = -1;
  }
});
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
