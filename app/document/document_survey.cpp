/*
 * Wraps one survey::TReseau, owned through reseau_, behind the DocumentReseau interface that the
 * document manager uses. Cave arguments are positions in the network's Cavites list, and each one
 * goes through UneCavite. The queries give 0, -1 or an empty list when a position yields no cave.
 * Import, save and shot deletion work through the shared survey context, so they call RendCourant
 * first to make this network the current one. SupprimeCavite clears every link the network keeps
 * to a cave before the network removes it.
 */
#include "app/document/document_survey.h"

#include "app/commun/config_generale.h"
#include "drawing/annexe_cavite.h"
#include "drawing/donnees_coupe_long.h"
#include "formats/import/import_fichier_autre.h"
#include "survey/cavite.h"
#include "survey/compens.h"
#include "survey/contexte_document.h"
#include "survey/fichier_reseau.h"
#include "survey/galerie.h"
#include "survey/point_speleo.h"
#include "survey/reseau.h"
#include "survey/visee.h"
#include "app/commun/contexte_app.h"
#include "formats/contexte_formats.h"
#include "survey/contexte_survey.h"

namespace app {

TDocumentSurvey::TDocumentSurvey() : reseau_(std::make_unique<survey::TReseau>()) {}
TDocumentSurvey::~TDocumentSurvey() = default;

std::string TDocumentSurvey::Nom() const { return reseau_->Nom; }
void TDocumentSurvey::FixeNom(const std::string& nom) { reseau_->Nom = nom; }

std::vector<std::string> TDocumentSurvey::NomsCavites() const {
  std::vector<std::string> r;
  r.reserve(static_cast<size_t>(reseau_->Cavites.Count()));
  // The names follow the order of Cavites, so index i here is the same position that CaviteActive
  // and UneCavite use.
  for (const survey::TCavite* c : reseau_->Cavites) r.push_back(c->NomCavite);
  return r;
}

int32_t TDocumentSurvey::CaviteActive() const {
  // -1 when no cave is active; otherwise the active cave's position in Cavites.
  return reseau_->LaCaviteActive ? reseau_->Cavites.IndexOf(reseau_->LaCaviteActive) : -1;
}

// The position goes unchecked to the network's UneCavite, and whatever that returns becomes the
// active cave.
void TDocumentSurvey::FixeCaviteActive(int32_t cavite) { reseau_->LaCaviteActive = reseau_->UneCavite(cavite); }

int32_t TDocumentSurvey::NombreVisees(int32_t cavite) const {
  const survey::TCavite* c = UneCavite(cavite);
  // A position with no cave reads as a cave with no shots.
  return c ? c->Visees.Count() : 0;
}

int32_t TDocumentSurvey::NombreEntrees(int32_t cavite) const {
  const survey::TCavite* c = UneCavite(cavite);
  return c ? c->ListeEntrees.Count() : 0;
}

int32_t TDocumentSurvey::NombrePointsSurface() const {
  const survey::TListedePoints* l = reseau_->LesPointsSurface();
  return l ? l->Count() : 0;
}

bool TDocumentSurvey::ACompensations() const { return !reseau_->Compensations.Vide(); }
void TDocumentSurvey::CalculeReseau() { reseau_->CalculeReseau(); }

bool TDocumentSurvey::CreeCavite() { return reseau_->CreeCavite(); }

void TDocumentSurvey::RendCourant() {
  // Active runs only when the shared context names another network as current, so repeated calls
  // on the current document do nothing.
  if (survey::ContexteSurvey().Document.ReseauCourant != reseau_.get()) reseau_->Active();
}

bool TDocumentSurvey::ImporteFichierAutre(const std::string& chemin, int type, bool partiel) {
  RendCourant();
  // The surface cave is made before the count, so avant already includes it. A cave the reader
  // appends then shows up as growth in the count.
  reseau_->CreeCaviteSurface();
  const int avant = reseau_->NombreCavites();
  // The trips a reader builds follow the setting of automatic declination.
  formats::ContexteFormats().Import.CalculDecliAuto = ContexteApp().Config.CalculDecliAuto;
  // On failure the active cave stays as it was.
  if (!formats::ImporteFichierAutre(chemin, type, partiel, reseau_.get())) return false;
  // The imported cave becomes the active one.
  survey::TCavite* importee = reseau_->CaviteImportee;
  // If the reader set no CaviteImportee, the last cave is taken, but only if the count grew. For
  // example, avant 3 and 4 after the import gives UneCavite(3).
  if (!importee && reseau_->NombreCavites() > avant) importee = reseau_->UneCavite(reseau_->NombreCavites() - 1);
  if (importee) reseau_->LaCaviteActive = importee;
  return true;
}

bool TDocumentSurvey::LitFichier(const std::string& chemin) {
  std::unique_ptr<survey::TReseau> lu = survey::OuvreReseau(chemin);
  // A failed read leaves the open network untouched; on success the assignment frees the old one.
  if (!lu) return false;
  // The network read is the current one; the fresh one goes.
  reseau_ = std::move(lu);
  return true;
}

bool TDocumentSurvey::LectureSeule() const { return reseau_->LectureSeule; }

bool TDocumentSurvey::EnregistreFichier(const std::string& chemin) {
  RendCourant();
  // The save functions take no network argument; they write the current one, hence RendCourant
  // first.
  return survey::EnregistreReseau(chemin);
}

bool TDocumentSurvey::EnregistreFichierSous() {
  RendCourant();
  return survey::EnregistreReseauSous();
}

// The lock lives inside the network, so this pointer dies when LitFichier replaces reseau_.
platform::FileLock* TDocumentSurvey::VerrouFichier() { return &reseau_->Verrou; }

bool TDocumentSurvey::LitFichierConfig() { return reseau_->LitFichierConfig(); }
bool TDocumentSurvey::EcritFichierConfig() { return reseau_->EcritFichierConfig(); }

survey::TCavite* TDocumentSurvey::UneCavite(int32_t cavite) const { return reseau_->UneCavite(cavite); }

std::vector<CoupeCavite> TDocumentSurvey::CoupesLongues(int32_t cavite) const {
  std::vector<CoupeCavite> r;
  const drawing::TAnnexeDessinCavite* annexe = drawing::AnnexeDessin(UneCavite(cavite));
  // A cave without a drawing annex gives an empty list.
  if (!annexe) return r;
  for (int i = 0; i < annexe->NombreCoupesLong(); ++i) {
    drawing::TDonneesCoupeLong* coupe = annexe->UneCoupeLong(i);
    CoupeCavite c;
    c.Designation = coupe->DesignCoupe;
    c.Position = i;
    // A whole section starts with its cave's first shot.
    const survey::TVisee* premiere = coupe->Partielle ? coupe->LaViseeCoupe(0) : coupe->ViseesDeRef().LaVisee(0);
    // SlhDebut keeps its default when there is no first shot or its origin has not been computed.
    if (premiere && premiere->PtOrigCalc) c.SlhDebut = premiere->PtOrigCalc->Slh;
    r.push_back(std::move(c));
  }
  return r;
}

int32_t TDocumentSurvey::DessinAlti(int32_t cavite) const {
  const drawing::TAnnexeDessinCavite* annexe = drawing::AnnexeDessin(UneCavite(cavite));
  // -1 when the cave has no annex.
  return annexe ? annexe->LesCoupesLong.IndexOf(annexe->LeDessinAlti) : -1;
}

void TDocumentSurvey::FixeDessinAlti(int32_t cavite, int32_t coupe) {
  drawing::TAnnexeDessinCavite* annexe = drawing::AnnexeDessin(UneCavite(cavite));
  // An out-of-range section is ignored. With 3 sections, coupe 3 changes nothing.
  if (annexe && coupe >= 0 && coupe < annexe->NombreCoupesLong()) annexe->LeDessinAlti = annexe->UneCoupeLong(coupe);
}

void TDocumentSurvey::CalculeLesLevers(int32_t cavite) {
  if (survey::TCavite* c = UneCavite(cavite)) c->CalculeLesLevers();
}

bool TDocumentSurvey::SupprimeCavite(int32_t cavite) {
  survey::TCavite* c = UneCavite(cavite);
  // A missing cave and the surface cave are refused.
  if (!c || c->EstSurface) return false;
  // Loop partners in other caves.
  for (survey::TGalerie* g : c->Galeries)
    for (survey::TPointSpeleo* p : g->Points) {
      survey::TPointSpeleo* partenaire = p->PtBoucleAsso;
      // Only partners outside the cave are cleared; partners inside it go with the cave.
      if (partenaire && survey::TCavite::CaviteDuPoint(partenaire) != c) {
        partenaire->IndPtBoucle = -1;
        partenaire->PtBoucleAsso = nullptr;
      }
    }
  // The cave's adjustments, from the last.
  for (int i = reseau_->Compensations.Count() - 1; i >= 0; --i)
    if (reseau_->Compensations.UnObjet(i)->TheCavite() == c) {
      reseau_->Compensations.Delete(i);
      if (i <= reseau_->DerCompens) --reseau_->DerCompens;
    }
  // These network pointers are cleared before RetireCavite, so none of them refers to the removed
  // cave afterwards.
  if (reseau_->LaCaviteActive == c) reseau_->LaCaviteActive = nullptr;
  if (reseau_->CaviteImportee == c) reseau_->CaviteImportee = nullptr;
  if (reseau_->EntreeImport && survey::TCavite::CaviteDuPoint(reseau_->EntreeImport) == c) reseau_->EntreeImport = nullptr;
  // Layout blocks and references hold caves by position in the network.
  reseau_->RetireCavite(c);
  // The shot list is rebuilt once the cave is gone.
  reseau_->CreeListeLevers();
  return true;
}

bool TDocumentSurvey::SupprimeVisee(survey::TVisee& visee) {
  RendCourant();
  // The deletion runs on the current network, hence RendCourant first.
  return reseau_->SupprimeVisee(&visee);
}

FabriqueDocument FabriqueSurvey() {
  // Each call of the factory makes a new network document, returned as its DocumentReseau base.
  return [] { return std::unique_ptr<DocumentReseau>(std::make_unique<TDocumentSurvey>()); };
}

}  // namespace app
