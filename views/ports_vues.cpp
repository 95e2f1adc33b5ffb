/*
 * Each wrapper calls its callback from ContexteViews().Ports when one is installed. Otherwise it
 * answers as for a network without caves, stations or library: 0, false or null.
 */
#include "views/ports_vues.h"
#include "views/contexte_views.h"

namespace views {

int NombreCavites() { return ContexteViews().Ports.NombreCavites ? ContexteViews().Ports.NombreCavites() : 0; }

bool CaviteExiste(int cavite) { return cavite >= 0 && cavite < NombreCavites(); }

bool EstEntreeDeCavite(int cavite, int32_t pointReseau) {
  // A negative station number is refused before the callback is asked.
  return pointReseau >= 0 && ContexteViews().Ports.EstEntreeDeCavite && ContexteViews().Ports.EstEntreeDeCavite(cavite, pointReseau);
}

int32_t NombrePointsReseau() { return ContexteViews().Ports.NombrePointsReseau ? ContexteViews().Ports.NombrePointsReseau() : 0; }

bool CoupeLongValide(int cavite, int32_t coupe) {
  // The cave is checked first, so the section-count callback only ever sees an existing cave.
  return CaviteExiste(cavite) && coupe >= 0 && ContexteViews().Ports.NombreCoupesLong &&
         coupe < ContexteViews().Ports.NombreCoupesLong(cavite);
}

bool CoupesDecalees(int cavite) { return ContexteViews().Ports.CoupesDecalees && ContexteViews().Ports.CoupesDecalees(cavite); }

drawing::tListeMtf* BibliothequeDocument() {
  return ContexteViews().Ports.BibliothequeDocument ? ContexteViews().Ports.BibliothequeDocument() : nullptr;
}

drawing::TObjetDessin* CarteReseauActive() {
  return ContexteViews().Ports.CarteReseauActive ? ContexteViews().Ports.CarteReseauActive() : nullptr;
}

bool SensMolette() { return ContexteViews().Ports.SensMolette && ContexteViews().Ports.SensMolette(); }

}  // namespace views
