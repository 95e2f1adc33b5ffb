// The drawing editor's imports: the strokes and texts of an SVG drawing,
// chosen and placed in the SVG drawing window, taken in as new elements.
#include <QBoxLayout>
#include <variant>

#include "drawing/calque.h"
#include "drawing/dessin_ferme.h"
#include "drawing/dessin_ligne.h"
#include "drawing/dessin_texte.h"
#include "drawing/objet_trait.h"
#include "drawing/types_objets_dessin.h"
#include "editor/config.h"
#include "editor/contexte_editor.h"
#include "editor/windows/contexte_editor_windows.h"
#include "editor/windows/fiche_dessin_manu.h"
#include "editor/windows/fiche_dessin_svg.h"

namespace editor {

using enum drawing::TypeObjetDessin;
using T = TTypeDeSaisie;

namespace {

// TexteSVGEnCours while the SVG drawing's elements are taken in: they do
// not become the settings of the next texts.
class GardeTexteSVG {
 public:
  GardeTexteSVG() { ContexteEditorWindows().Etats.TexteSVGEnCours = true; }
  ~GardeTexteSVG() { ContexteEditorWindows().Etats.TexteSVGEnCours = false; }
  GardeTexteSVG(const GardeTexteSVG&) = delete;
  GardeTexteSVG& operator=(const GardeTexteSVG&) = delete;
};

}  // namespace

void TFicheDessinManu::ConstruitImports() {
  SVGBtn = NouveauBouton(MotifsFontesPanel, "SVGBtn", "Pour importer un dessin SVG", "SVG", false);
  // The Therion scrap import has its own entry; its button stays hidden.
  ImportTherionBtn = NouveauBouton(MotifsFontesPanel, "ImportTherionBtn", "Importer un dessin Thérion", "Th2", false);
  ImportTherionBtn->setVisible(false);
  connect(SVGBtn, &QToolButton::clicked, this, [this] {
    Protege([this] { SVGBtnClick(); });
    DessinActif();
  });
}

int TFicheDessinManu::OuvreFicheSVG(TFicheDessinSVG& fiche) { return fiche.Execute(); }

void TFicheDessinManu::SVGBtnClick() {
  if (ObjetEnCours || RemplissageEnCours) AbandonneElement(false);
  const std::optional<TFondDePlan> actif =
      ListeFDP && ListeFDP->iFDPActif >= 0 && ListeFDP->iFDPActif < ListeFDP->Count()
          ? std::optional<TFondDePlan>(ListeFDP->Fonds[static_cast<size_t>(ListeFDP->iFDPActif)])
          : std::nullopt;
  // The SVG window works on the annexes' SVG list and its active drawing.
  if (ListeFDP && ListeFDP->EstSVG(ListeFDP->iFDPActif) && UneConfig)
    ContexteEditor().Annexes.SVGActifCourant = ListeFDP->iFDPActif - UneConfig->ListeNotes.Count();
  {
    const GardeTexteSVG garde;
    auto fiche = views::TFicheGraphique::Cree<TFicheDessinSVG>(this);
    if (fiche->FicheOuverte && OuvreFicheSVG(*fiche) == mrYes) {
      TReglagesEditeur& r = ContexteEditorWindows().Reglages;
      bool ajoute = false;
      for (drawing::TObjetDessin* o : fiche->ObjetsTransferes) {
        std::unique_ptr<drawing::TDessinBasique> copie;
        drawing::TypeObjetDessin calque = odDessin;
        if (auto* t = dynamic_cast<drawing::TDessinTexte*>(o)) {
          auto texte = std::make_unique<drawing::TDessinTexte>();
          texte->tdTexte = t->tdTexte;
          texte->tdEstHoriz = t->tdEstHoriz;
          texte->tdTypeFleche = t->tdTypeFleche;
          texte->tdFonte = t->tdFonte;
          texte->EchelleTexte = t->EchelleTexte;
          t->DupliquePoints(*texte);
          texte->InitDimensions();
          copie = std::move(texte);
          calque = odTexte;
          TypeDeSaisie = T::tsTexte;
        } else if (auto* l = dynamic_cast<drawing::TDessinLigne*>(o)) {
          const drawing::TDefObjetTrait* style = l->ObjetMotif;
          if (style && style->estFerme())
            copie = std::make_unique<drawing::TDessinFerme>(style);
          else
            copie = std::make_unique<drawing::TDessinLigne>(style);
          l->DupliquePoints(*copie);
          r.TraitCourant = const_cast<drawing::TDefObjetTrait*>(style);
          calque = style && style->estHabillage() ? odHabillage : odDessin;
          TypeDeSaisie = T::tsLigne;
        } else {
          continue;
        }
        CalqueDessin = &LeCalque(calque);
        NouvelObjetDessin = static_cast<drawing::TDessinBasique*>(AjouteObjetDessin(calque, std::move(copie)));
        ValideObjet();
        ajoute = true;
      }
      if (ajoute) SauveBtnOK();
    }
  }
  if (ListeFDP) {
    if (actif)
      std::visit([this](auto* f) { ListeFDP->MAJ(f); }, *actif);
    else
      ListeFDP->MAJ();
  }
  MajBoutonsNotes(true);
  TypeDeSaisie = T::tsAucun;
  TypeSaisieClick(this);
  ReGenereCompos(true);
}

}  // namespace editor
