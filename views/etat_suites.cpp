/*
 * Builds the continuation marks and the continuation report from the network's caves, galleries
 * and stations. The first cave of the list is skipped, as is any cave flagged as surface. The
 * report is a list of lines whose copy in Fichier is refreshed after each cave with leads.
 * CheminEtatSuites and EcritEtatSuites then place and save such lines.
 */
#include "views/etat_suites.h"

#include "foundation/catalogue.h"
#include "foundation/utilitaires.h"
#include "platform/dialogs.h"
#include "survey/cavite.h"
#include "survey/dossiers.h"
#include "survey/galerie.h"
#include "survey/point_speleo.h"
#include "survey/reseau.h"
#include "survey/sauve_fich_txt.h"

namespace views {

using survey::TCavite;
using survey::TPointSpeleo;

namespace {

// The caves of the network but the surface cave.
std::vector<const TCavite*> CavitesSouterraines(const survey::TReseau& reseau) {
  std::vector<const TCavite*> r;
  // The loop starts at 1, so the cave at index 0 is never listed; caves flagged EstSurface are
  // left out as well.
  for (int i = 1; i < reseau.NombreCavites(); ++i)
    if (const TCavite* c = reseau.UneCavite(i); !c->EstSurface) r.push_back(c);
  return r;
}

// A heading and the empty line after it.
void Titre(std::vector<std::string>& lignes, const std::string& titre) {
  lignes.push_back(titre);
  lignes.emplace_back();
}

}  // namespace

std::vector<TMarqueSuite> MarquesSuites(const survey::TReseau& reseau, const TSuitesSelectes& selectes) {
  std::vector<TMarqueSuite> r;
  for (const TCavite* c : CavitesSouterraines(reseau))
    for (const survey::TGalerie* g : c->Galeries)
      for (const TPointSpeleo* p : g->Points) {
        if (!p->SuiteRenseignee()) continue;
        const auto genre = static_cast<size_t>(p->SuiteObs->SuitePossible);
        // Kinds beyond the selection array are never marked.
        if (genre < selectes.size() && selectes[genre]) r.push_back({p, p->SuitePossible()});
      }
  return r;
}

TEtatSuites EtatSuites(const survey::TReseau& reseau) {
  TEtatSuites e;
  std::vector<std::string>& l = e.Lignes;
  const std::vector<const TCavite*> cavites = CavitesSouterraines(reseau);
  const std::string systeme = " Système de coordonnées : " + reseau.ProjectStr();
  // The network headings appear only when there are several caves; with a single cave, the
  // coordinate system follows that cave's heading instead.
  if (cavites.size() > 1) {
    Titre(l, " Etat des continuations du réseau " + reseau.NomReseau());
    Titre(l, systeme);
  }
  for (const TCavite* c : cavites) {
    Titre(l, " Continuations possibles dans la cavité " + c->NomCavite);
    if (cavites.size() == 1) Titre(l, systeme);
    bool suites = false;
    for (const survey::TGalerie* g : c->Galeries) {
      bool galerie = false;
      for (const TPointSpeleo* p : g->Points) {
        if (!p->SuiteRenseignee()) continue;
        if (!galerie) {
          l.emplace_back();
          Titre(l, " Dans la galerie " + g->NomGalerie);
          galerie = true;
        }
        p->ImprimeSuites(l);
        suites = true;
      }
    }
    if (suites) {
      // Copies every line written so far, so Fichier ends with the last cave that has leads and
      // leaves out the "Aucune suite" lines of caves after it.
      e.Fichier = l;
    } else {
      l.emplace_back();
      l.push_back("Aucune suite recensée dans cette cavité.");
    }
  }
  return e;
}

std::string CheminEtatSuites(const survey::TReseau& reseau) {
  return survey::DossierDeTravail() + foundation::NettoieNomFichier(reseau.NomReseau() + "-Continuations.txt");
}

bool EcritEtatSuites(const std::string& chemin, const std::vector<std::string>& lignes) {
  survey::TSauveFichTxt f;
  f.Lignes = lignes;
  if (f.EcritLignes(chemin, survey::Encodage::Windows1252)) return true;
  // The file path fills the placeholder of the message.
  platform::Dialogs::Current().ShowMessage(
      platform::MessageKind::Error,
      foundation::RemplaceMarques(foundation::Msg(foundation::IdMsg::FichierNonEnregistre), {chemin}));
  return false;
}

}  // namespace views
