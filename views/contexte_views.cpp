#include "views/contexte_views.h"

#include <memory>

#include "drawing/contexte_motifs.h"
#include "drawing/liste_mtf.h"
#include "drawing/symbole.h"
#include "platform/contextes.h"
#include "views/ports_vues.h"

namespace views {

TContexteViews& ContexteViews() {
  static TContexteViews contexte;
  return contexte;
}

drawing::TSymbole* SymboleFlecheCourant() {
  drawing::ContexteMotifs& m = drawing::Motifs();
  drawing::TSymbole*& s = ContexteViews().EditeurMep.SymboleFleche;
  if (s != nullptr && (s == m.FlecheNordGeo.get() || s == m.FlecheNordMag.get())) return s;
  if (s != nullptr)
    if (drawing::tListeMtf* bib = BibliothequeDocument())
      for (int i = 0; i < bib->ListeFlNord.Count(); ++i)
        if (bib->ListeFlNord.LeSymbole(i) == s) return s;
  s = m.FlecheNordGeo.get();
  return s;
}

namespace {
[[maybe_unused]] const bool inscrit =
    platform::InscritContexte([] { return std::make_shared<GardeContexteViews>(); });
}  // namespace

GardePortsVues::GardePortsVues() : sauve_(ContexteViews().Ports) {}
GardePortsVues::~GardePortsVues() { ContexteViews().Ports = sauve_; }

}  // namespace views
