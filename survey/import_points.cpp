// The cave's side of the two small station imports.
#include "foundation/catalogue.h"
#include "survey/cavite.h"
#include "survey/contexte_document.h"
#include "survey/galerie.h"
#include "survey/contexte_survey.h"

namespace survey {

using foundation::IdMsg;
using foundation::Msg;

namespace {

// Sets the station's gallery back-pointer before the list takes ownership, and returns the pointer
// the list keeps.
TPointSpeleo* AjouteStation(TGalerie& g, std::unique_ptr<TPointSpeleo> p) {
  p->GalduPt = &g;
  return g.Points.Add(std::move(p));
}

}  // namespace

// Returns false, with Index untouched, when no dialog port is set, the user cancels or no point
// comes back. Otherwise Index gets the IndexPtCav of the last station added.
bool TCavite::ImporteFichierTexte(int32_t& Index) {
  const auto& dialogue = ContexteSurvey().Ports.DialogueImportTexte;
  if (!dialogue) return false;
  const std::optional<TImportTexte> import = dialogue(*this);
  if (!import || import->Points.empty()) return false;
  TGalerie* g = LaGalerieActive;
  // A new gallery is made when none is active or when one is asked for. An empty name becomes the
  // main-gallery name only when no gallery was active.
  if (!g || import->NouvelleGalerie) {
    std::string nom = import->NomGalerie;
    if (nom.empty() && !LaGalerieActive) nom = Msg(IdMsg::CaviteGaleriePrincipale);
    g = AjouteGalerie(nom);
  }
  TPointSpeleo* derniere = nullptr;
  for (const TPointImporte& p : import->Points) {
    auto station = std::make_unique<TPointSpeleo>();
    station->DesignPTopo = p.Nom;
    station->Commentaire = p.Commentaire;
    station->LargeurGA = p.LargeurGA;
    station->LargeurDR = p.LargeurDR;
    station->HauteurSup = p.HauteurSup;
    station->HauteurInf = p.HauteurInf;
    derniere = AjouteStation(*g, std::move(station));
  }
  ContexteSurvey().Document.DocumentModifie = true;
  Index = derniere->IndexPtCav;
  return true;
}

TPointSpeleo* TCavite::ImportePointAncien(std::unique_ptr<TPointSpeleo> Point, const std::string& NomGal) {
  TGalerie* g = LaGalerieActive;
  // A given name always makes a new gallery.
  if (!NomGal.empty() || !g) g = AjouteGalerie(NomGal.empty() ? Msg(IdMsg::CaviteGaleriePrincipale) : NomGal);
  ContexteSurvey().Document.DocumentModifie = true;
  return AjouteStation(*g, std::move(Point));
}

}  // namespace survey
