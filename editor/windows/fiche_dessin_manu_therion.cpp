// The drawing editor's Therion scrap import: the scrap read with the active
// cave's shots, calibrated in its preview on the cave's stations, and its
// elements moved into the edited drawing on OK.
#include <memory>
#include <optional>
#include <string>

#include "drawing/liste_donnees_dessin.h"
#include "drawing/visees_dessin.h"
#include "editor/therion/scrap_th2.h"
#include "editor/windows/fiche_dessin_manu.h"
#include "editor/windows/fiche_import_dessin_th.h"
#include "foundation/catalogue.h"
#include "foundation/contexte_foundation.h"
#include "foundation/transformation_vue.h"
#include "platform/dialogs.h"
#include "survey/cavite.h"
#include "survey/point_speleo.h"
#include "survey/contexte_survey.h"
#include "survey/reseau.h"

namespace editor {

namespace {

// The filter of a file dialog swapped for one question and given back,
// whatever the answer.
class GardeFiltre {
 public:
  GardeFiltre(platform::FileDialogOptions& options, std::string filtre) : options_(options), sauve_(options.Filter) {
    options_.Filter = std::move(filtre);
  }
  ~GardeFiltre() { options_.Filter = sauve_; }
  GardeFiltre(const GardeFiltre&) = delete;
  GardeFiltre& operator=(const GardeFiltre&) = delete;

 private:
  platform::FileDialogOptions& options_;
  std::string sauve_;
};

}  // namespace

int TFicheDessinManu::OuvreFicheImportTh(TFicheImportDessinTh& fiche) { return fiche.Execute(); }

void TFicheDessinManu::ImportTherionBtnClick() {
  TermineEdition();
  std::optional<platform::FileChoice> choix;
  {
    const GardeFiltre filtre(CavOpenDialog, foundation::Msg(foundation::IdMsg::FiltreDessinTherion));
    choix = platform::Dialogs::Current().OpenFile(CavOpenDialog);
  }
  if (!choix) return;
  ImporteScrapTherion(choix->Path);
}

void TFicheDessinManu::ImporteScrapTherion(const std::string& chemin) {
  TermineEdition();
  survey::TReseau* reseau = Noyau().Reseau();
  survey::TCavite* cavite = reseau ? reseau->LaCaviteActive : nullptr;
  drawing::TListeDonneesDessin* dessin = LesDonneesDessin();
  if (!cavite || !dessin) return;
  auto scrap = std::make_unique<TListeDonneesTH2>();
  scrap->LesViseesDessin = drawing::TViseesDeRef(&cavite->Visees);
  // A plan takes the plan scraps only.
  if (foundation::ContexteFoundation().Vue.TypeDessinCourant == foundation::TTypeDeDessin::tddPlani)
    scrap->ProjectionRetenue = "plan";
  // The reader reports its own failures.
  if (!scrap->LisFichierTh2(chemin)) return;
  int resultat = 0;
  {
    auto fiche = views::TFicheGraphique::Cree<TFicheImportDessinTh>(Noyau().ReseauVue(), this, scrap.get());
    // The cave's stations, then its entrances (surface points, which its
    // station list leaves out, are named in scraps like any station).
    for (survey::TPointSpeleo* s : cavite->ListePoints) fiche->ListePointsTopo.push_back(s);
    for (survey::TPointSpeleo* s : cavite->ListeEntrees) fiche->ListePointsTopo.push_back(s);
    resultat = OuvreFicheImportTh(*fiche);
  }
  if (resultat != 1) return;
  scrap->Transfere(*dessin);
  dessin->ReferenceDessin();
  SauveBtnOK();
  ReGenereDessin();
}

}  // namespace editor
