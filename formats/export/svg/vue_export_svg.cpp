/*
 * Builds the drawing layers for an SVG export of a survey network and hands them to the SVG
 * writer. A plan covers every valid cave marked Adessiner, while an elevation covers the active
 * cave (or the first valid one). The constructor recomputes the network and writes the drawing
 * type, font scale and extent into the shared view context. It then creates each cave's drawing
 * into Calques with that cave's drawing parameters installed, and checks the closure of fill
 * outlines. Exporte builds the SVG constants for the network and drawing type, and passes them
 * with the odAutreNiveau layer of Calques to ExporteSVG.
 */
#include "formats/export/svg/vue_export_svg.h"

#include <algorithm>

#include "drawing/annexe_cavite.h"
#include "drawing/contexte_dessin.h"
#include "drawing/cree_dessin.h"
#include "drawing/donnees_coupe_long.h"
#include "formats/export/svg/fichier_svg.h"
#include "foundation/utilitaires.h"
#include "survey/cavite.h"
#include "survey/point_speleo.h"
#include "survey/reseau.h"
#include "survey/visee.h"
#include "drawing/contexte_drawing.h"
#include "foundation/contexte_foundation.h"

namespace formats {

using foundation::TTypeDeDessin;

namespace {

// The active cave, or the first cave with shots.
survey::TCavite* CaviteActive(survey::TReseau& r) {
  if (r.LaCaviteActive && r.LaCaviteActive->CaviteValide()) return r.LaCaviteActive;
  for (int i = 1; i < r.NombreCavites(); ++i)
    if (survey::TCavite* c = r.UneCavite(i); c && c->CaviteValide()) return c;
  // When no cave qualifies, the active cave is returned as it is, even if it is invalid or null.
  return r.LaCaviteActive;
}

drawing::TDonneesCoupeLong* Elevation(survey::TCavite* c) {
  drawing::TAnnexeDessinCavite* a = drawing::AnnexeDessin(c);
  if (!a) return nullptr;
  // The LeDessinAlti elevation is preferred; LeDessinAltiOr is the fallback.
  return a->LeDessinAlti ? a->LeDessinAlti : a->LeDessinAltiOr;
}

TTypeDeDessin TypeElevation(survey::TReseau& r) {
  drawing::TDonneesCoupeLong* e = Elevation(CaviteActive(r));
  const TTypeDeDessin t = e ? e->TypeDeDessin() : TTypeDeDessin::tddAltiDev;
  // Without an elevation, or with one whose type is not an elevation type, the export uses
  // tddAltiDev.
  return foundation::EstDessinAlti(t) ? t : TTypeDeDessin::tddAltiDev;
}

// A box without width or height grows by 50 m on every side.
void ZoomGeneral(double& xMin, double& xMax, double& yMin, double& yMax) {
  // A degenerate axis grows both axes: xMin = xMax = 100 with y 0..20 becomes x 50..150 and y
  // -50..70.
  if (xMax == xMin || yMax == yMin) {
    xMin -= 50;
    xMax += 50;
    yMin -= 50;
    yMax += 50;
  }
}

int32_t EchelleDe(double dessin, int32_t courante, const survey::TCavite& c) {
  // The larger of the current and the drawing's scale is kept; only when both are negative does
  // the cave's default scale apply, e.g. courante -1 and dessin -1.
  int32_t e = std::max(courante, static_cast<int32_t>(dessin));
  if (e < 0) e = static_cast<int32_t>(c.EchelleParDefaut());
  return e;
}

// The fills' outlines, as the paint of their layers assembles them.
void TesteRemplissages(drawing::TJeuCalques& calques) {
  // Every object type is visited, but only those that are layer natures index Calques.
  for (int k = 0; k < drawing::NombreTypesObjetDessin; ++k) {
    const auto t = static_cast<drawing::TypeObjetDessin>(k);
    if (!drawing::TJeuCalques::EstNatureCalque(t)) continue;
    for (const auto& o : calques[t].ObjetsDessines)
      if (o && o->EstRemplissage()) o->TesteFermeture();
  }
}

}  // namespace

TVueExportSVG::TVueExportSVG(survey::TReseau& reseau, bool alti, int32_t echelle)
    : Reseau(reseau),
      TypeDessin(alti ? TypeElevation(reseau) : TTypeDeDessin::tddPlani),
      type_(TypeDessin) {
  // The network is computed before any bounds or drawings are read from it.
  reseau.CalculeReseau();
  foundation::ContexteVue& v = foundation::ContexteFoundation().Vue;
  v.TypeDessinCourant = TypeDessin;
  // -1 makes the first cave's scale win in EchelleDe, which keeps the maximum.
  v.EchelleFontes = -1;
  drawing::EtatAffichage& affichage = drawing::ContexteDrawing().Dessin.Affichage;
  if (!alti) {
    std::vector<survey::TCavite*> dessinees;
    for (int i = 1; i < reseau.NombreCavites(); ++i)
      if (survey::TCavite* c = reseau.UneCavite(i); c && c->CaviteValide() && c->Adessiner) dessinees.push_back(c);
    bool premiere = true;
    for (survey::TCavite* c : dessinees) {
      drawing::TAnnexeDessinCavite* a = drawing::AnnexeDessin(c);
      // A cave without an annex passes -1, so its scale comes from the other caves or its default.
      v.EchelleFontes = EchelleDe(a ? a->LeDessinPlani->EchelleDessin : -1, v.EchelleFontes, *c);
      c->CalculeDessinPlani();
      // The first drawn cave seeds the box and the later ones widen it; with no drawn cave the box
      // keeps its earlier values.
      v.Xmin = premiere ? c->XMinCav : std::min(v.Xmin, c->XMinCav);
      v.Xmax = premiere ? c->XMaxCav : std::max(v.Xmax, c->XMaxCav);
      v.Ymin = premiere ? c->YMinCav : std::min(v.Ymin, c->YMinCav);
      v.Ymax = premiere ? c->YMaxCav : std::max(v.Ymax, c->YMaxCav);
      premiere = false;
    }
    ZoomGeneral(v.Xmin, v.Xmax, v.Ymin, v.Ymax);
    // A positive scale given by the caller overrides the computed one.
    if (echelle > 0) v.EchelleFontes = echelle;
    for (survey::TCavite* c : dessinees) {
      drawing::TAnnexeDessinCavite* a = drawing::AnnexeDessin(c);
      if (!a) continue;
      // ParamCaviteCourant points at this cave's parameters while its drawing is created.
      drawing::GardeValeur<survey::TParamDessinCavite*> param(affichage.ParamCaviteCourant, &c->ParamDessinCavite);
      drawing::CreeDessinCavite(Calques, *a->LeDessinPlani);
    }
  } else {
    survey::TCavite* c = CaviteActive(reseau);
    drawing::TDonneesCoupeLong* e = Elevation(c);
    if (c && e) {
      // The cave found by CaviteActive becomes the network's active cave when none was set.
      if (!reseau.LaCaviteActive) reseau.LaCaviteActive = c;
      v.EchelleFontes = EchelleDe(e->EchelleDessin, v.EchelleFontes, *c);
      drawing::NettoieViseesCoupeLong(*e);
      drawing::CalculeDessinCoupeLong(*e);
      // The extent of the stations of the elevation's shots.
      double slMin = foundation::ValeurIndefiniePositive, slMax = foundation::ValeurIndefinie;
      double zMin = foundation::ValeurIndefiniePositive, zMax = foundation::ValeurIndefinie;
      const drawing::TViseesDeRef refs = e->ViseesDeRef();
      for (int i = 0; i < refs.Count(); ++i)
        if (const survey::TVisee* vis = refs.LaVisee(i))
          for (const survey::TPointSpeleo* p : {vis->PtOrigCalc, vis->PtCalc})
            if (p && !p->CoordonneesIndefinies()) {
              foundation::MajMinMax(slMin, slMax, p->Slh);
              foundation::MajMinMax(zMin, zMax, p->Z);
            }
      // The view's SL and Z extent is replaced only when the loop has found at least one defined
      // station.
      if (slMin <= slMax) {
        v.SLmin = slMin;
        v.SLmax = slMax;
        v.Zmin = zMin;
        v.Zmax = zMax;
      }
      ZoomGeneral(v.SLmin, v.SLmax, v.Zmin, v.Zmax);
      if (echelle > 0) v.EchelleFontes = echelle;
      drawing::GardeValeur<survey::TParamDessinCavite*> param(affichage.ParamCaviteCourant, &c->ParamDessinCavite);
      drawing::CreeDessinCavite(Calques, *e);
    } else if (echelle > 0) {
      v.EchelleFontes = echelle;
    }
  }
  // Fill outlines are checked once every cave's drawing is in the layers.
  TesteRemplissages(Calques);
}

TVueExportSVG::~TVueExportSVG() = default;

drawing::TConstantesSVG TVueExportSVG::Constantes() const { return drawing::InitConstSVG(Reseau, TypeDessin); }

bool TVueExportSVG::Exporte(bool sansFenetre) {
  return ExporteSVG(Reseau, Constantes(), &Calques[drawing::TypeObjetDessin::odAutreNiveau], sansFenetre);
}

}  // namespace formats
