/*
 * Implements the export commands of the main window over the network held in the survey document
 * context. Each command first fetches that network and returns silently when none is open. The
 * helpers in the anonymous namespace add the other preconditions: a coordinate system for the
 * geographic formats, and an active non-surface cave for the partial exports. Several commands
 * compute the network, or set the current drawing type to plan, before handing the network or its
 * active cave to the writers in formats/ or to the cave's own file methods.
 */
#include "app/echanges/commandes_export.h"

#include "formats/export/dxf/export_dxf.h"
#include "formats/export/export_vtopo.h"
#include "formats/export/gpx/export_gpx.h"
#include "formats/export/kml/export_kml.h"
#include "formats/export/partie/export_partie_cavite.h"
#include "formats/export/qave/export_qave.h"
#include "foundation/catalogue.h"
#include "foundation/transformation_vue.h"
#include "platform/dialogs.h"
#include "survey/cavite.h"
#include "survey/contexte_document.h"
#include "survey/reseau.h"
#include "survey/sauve_fich_txt.h"
#include "foundation/contexte_foundation.h"
#include "survey/contexte_survey.h"

namespace app {

namespace {

using foundation::IdMsg;
using foundation::Msg;

survey::TReseau* Reseau() { return survey::ContexteSurvey().Document.ReseauCourant; }

// The network attached to a coordinate system, else none after the message.
survey::TReseau* ReseauRattache() {
  survey::TReseau* r = Reseau();
  if (!r) return nullptr;
  // An empty Projection means the network is not attached to a coordinate system; the warning is
  // shown here, so callers only need to return on null.
  if (r->Projection.empty()) {
    platform::Dialogs::Current().ShowMessage(platform::MessageKind::Warning, Msg(IdMsg::AppExportSansSysteme));
    return nullptr;
  }
  return r;
}

// The network when one of its caves is active.
survey::TReseau* ReseauCaviteActive() {
  survey::TReseau* r = Reseau();
  // A surface cave does not count as active: when the active cave has EstSurface set, the result
  // is null and the command does nothing, with no message.
  return r && r->LaCaviteActive && !r->LaCaviteActive->EstSurface ? r : nullptr;
}

// True when at least one cave returned by UneCavite is non-null and not surface; a network holding
// only surface caves gives false.
bool ADesCavites(const survey::TReseau& r) {
  for (int i = 0; i < r.NombreCavites(); ++i)
    if (const survey::TCavite* c = r.UneCavite(i); c && !c->EstSurface) return true;
  return false;
}

}  // namespace

void ExporteCSV() {
  survey::TReseau* r = Reseau();
  if (!r) return;
  r->CalculeReseau();
  // The network is computed before the checks here; with fewer than two caves, or no active
  // underground cave, an information message ends the command.
  if (r->NombreCavites() < 2 || !r->LaCaviteActive || r->LaCaviteActive->EstSurface) {
    platform::Dialogs::Current().ShowMessage(platform::MessageKind::Information, Msg(IdMsg::AppExportAucuneCavite));
    return;
  }
  r->LaCaviteActive->GenereFichierCSV();
}

void ExporteFichierPoints() {
  // The drawing type is set to plan before the network check, so it changes even when no network
  // is open.
  foundation::ContexteFoundation().Vue.TypeDessinCourant = foundation::TTypeDeDessin::tddPlani;
  survey::TReseau* r = Reseau();
  if (!r) return;
  if (r->NombreCavites() < 2 || !r->LaCaviteActive || r->LaCaviteActive->EstSurface) {
    platform::Dialogs::Current().ShowMessage(platform::MessageKind::Information, Msg(IdMsg::AppExportAucuneCavite));
    return;
  }
  r->CalculeReseau();
  survey::TSauveFichTxt fichier;
  fichier.Texte = r->LaCaviteActive->TexteFichierPoints();
  // The file is named from the cave name followed by the catalogue suffix.
  fichier.EnregistreCsv(r->LaCaviteActive->NomCavite + Msg(IdMsg::AppPointsSuffixe));
}

void ExporteVTopo() {
  survey::TReseau* r = Reseau();
  // Same conditions as the CSV export, but any failure returns without a message.
  if (!r || r->NombreCavites() < 2 || !r->LaCaviteActive || r->LaCaviteActive->EstSurface) return;
  r->CalculeReseau();
  formats::GenereFichierTRO(*r->LaCaviteActive);
}

void ExporteDxf() {
  survey::TReseau* r = Reseau();
  if (!r) return;
  foundation::ContexteFoundation().Vue.TypeDessinCourant = foundation::TTypeDeDessin::tddPlani;
  formats::GenereFichierDxf(*r);
}

void ExporteKml() {
  survey::TReseau* r = ReseauRattache();
  if (!r) return;
  foundation::ContexteFoundation().Vue.TypeDessinCourant = foundation::TTypeDeDessin::tddPlani;
  formats::GenereFichierKml(*r);
}

void ExporteGpx() {
  survey::TReseau* r = ReseauRattache();
  if (!r) return;
  bool pointsSurface = true;
  // The surface-points question is asked only when an underground cave exists; with surface caves
  // only, surface points are exported without asking.
  if (ADesCavites(*r))
    pointsSurface =
        platform::Dialogs::Current().AskYesNo(Msg(IdMsg::AppExportPointsSurface)) == platform::Answer::Yes;
  formats::GenereFichierGpx(*r, pointsSurface);
}

void VisualiseGoogleEarth() {
  survey::TReseau* r = ReseauRattache();
  if (!r) return;
  foundation::ContexteFoundation().Vue.TypeDessinCourant = foundation::TTypeDeDessin::tddPlani;
  formats::VisualiseKml(*r);
}

void ExportePartie() {
  if (survey::TReseau* r = ReseauCaviteActive()) formats::ExportePartieCavite(*r);
}

void ExporteFichierQave() {
  if (survey::TReseau* r = ReseauCaviteActive()) formats::ExporteQave(*r);
}

}  // namespace app
