// The drawing editor's imports and hidden tools: the strokes and texts of
// an SVG drawing, chosen and placed in the SVG drawing window, taken in as
// new elements; the elements of chosen patterns selected, the selected
// elements deleted, an object searched by its number.
#include <QBoxLayout>
#include <charconv>
#include <functional>
#include <string>
#include <variant>

#include "drawing/calque.h"
#include "drawing/contexte_drawing.h"
#include "drawing/dessin_ferme.h"
#include "drawing/dessin_ligne.h"
#include "drawing/dessin_remplissage.h"
#include "drawing/dessin_texte.h"
#include "drawing/objet_trait.h"
#include "drawing/types_objets_dessin.h"
#include "drawing/visees_dessin.h"
#include "editor/config.h"
#include "editor/contexte_editor.h"
#include "editor/ports_editeur.h"
#include "editor/windows/contexte_editor_windows.h"
#include "editor/windows/fiche_dessin_manu.h"
#include "editor/windows/fiche_dessin_svg.h"
#include "editor/windows/fiche_select_dessin.h"
#include "drawing/donnees_dessin_basique.h"
#include "foundation/contexte_foundation.h"
#include "foundation/transformation_vue.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "survey/contexte_survey.h"
#include "views/motifs/form_motif_principal.h"
#include "views/types_fiches.h"

namespace editor {

using enum drawing::TypeObjetDessin;
using T = TTypeDeSaisie;
using drawing::TypeObjetDessin;

namespace {

// TexteSVGEnCours while the SVG drawing's elements are taken in: they do
// not become the settings of the next texts.
class GardeTexteSVG {
 public:
  explicit GardeTexteSVG(TModeleEdition& m) : m_(m) { m_.TexteSVG(true); }
  ~GardeTexteSVG() { m_.TexteSVG(false); }
  GardeTexteSVG(const GardeTexteSVG&) = delete;
  GardeTexteSVG& operator=(const GardeTexteSVG&) = delete;

 private:
  // Held by reference, so the model must outlive the guard.
  TModeleEdition& m_;
};

}  // namespace

// Builds the import buttons and the hidden tools on the patterns and fonts panel, and wires each
// one to its handler.
void TFicheDessinManu::ConstruitImports() {
  SVGBtn = NouveauBouton(MotifsFontesPanel, "SVGBtn", "Pour importer un dessin SVG", "SVG", false);
  ImportDessinBtn = NouveauBouton(MotifsFontesPanel, "ImportDessinBtn",
                                  "Import du dessin à partir d'un autre fichier Gravelune", "Cav", false);
  // Without the program's reader of other documents there is nothing to
  // import from.
  ImportDessinBtn->setEnabled(static_cast<bool>(ContexteEditor().Ports.ImportDessinAutre));
  // The Therion scrap import, beside the SVG and document imports; it needs
  // the active cave, whose stations place the scrap.
  ImportTherionBtn = NouveauBouton(MotifsFontesPanel, "ImportTherionBtn", "Importer un dessin Thérion", "Th2", false);
  // The filter pairs a description and a pattern, separated by a bar.
  CavOpenDialog.Filter = "Fichiers Gravelune (*.cav)|*.cav";
  CavOpenDialog.Title = "Ouverture d'un fichier Gravelune pour importer un dessin";
  // The hidden tools: their buttons are never shown.
  ConcepteurBtn = NouveauBouton(MotifsFontesPanel, "ConcepteurBtn", "", "Cpt", false);
  RegenererBtn = NouveauBouton(MotifsFontesPanel, "RegenererBtn", "Régénère le dessin", "Rgn", false);
  BtnChercheNum = NouveauBouton(MotifsFontesPanel, "BtnChercheNum", "Cherche un objet par son numéro", "N°", false);
  Button1 = NouveauBouton(MotifsFontesPanel, "Button1", "", "Button1", false);
  // The four hidden tools are still built and connected, so their handlers stay reachable from the
  // code.
  for (QToolButton* b : {ConcepteurBtn, RegenererBtn, BtnChercheNum, Button1}) b->setVisible(false);
  // Each handler runs inside Protege, and DessinActif follows every click whatever the handler
  // did; the handler is captured by copy, so the temporary lambdas may go.
  const auto relie = [this](QToolButton* b, std::function<void()> f) {
    connect(b, &QToolButton::clicked, this, [this, f] {
      Protege(f);
      DessinActif();
    });
  };
  relie(SVGBtn, [this] { SVGBtnClick(); });
  relie(ImportDessinBtn, [this] { ImportDessinBtnClick(); });
  relie(ImportTherionBtn, [this] { ImportTherionBtnClick(); });
  // ConcepteurBtn leads to the pattern selection and RegenererBtn to the deletion of the selected
  // elements; BtnChercheNum and Button1 both lead to the search by number.
  relie(ConcepteurBtn, [this] { SelectionnerMotifsClick(); });
  relie(RegenererBtn, [this] { EffaceSelectionnesClick(); });
  relie(BtnChercheNum, [this] { ChercheParNumero(); });
  relie(Button1, [this] { ChercheParNumero(); });
}

// Returns the window's modal result; SVGBtnClick only takes elements in on mrYes.
int TFicheDessinManu::OuvreFicheSVG(TFicheDessinSVG& fiche) { return fiche.Execute(); }

void TFicheDessinManu::SVGBtnClick() {
  TermineEdition();
  // The active background is copied before the SVG window can change the list, so it can be
  // reselected afterwards. An index outside the list gives no background, and the list is
  // refreshed without one. For an SVG background, the SVG index is the active index less the
  // number of notes: with 3 notes, index 5 gives SVG 2.
  const std::optional<TFondDePlan> actif =
      ListeFDP && ListeFDP->iFDPActif >= 0 && ListeFDP->iFDPActif < ListeFDP->Count()
          ? std::optional<TFondDePlan>(ListeFDP->Fonds[static_cast<size_t>(ListeFDP->iFDPActif)])
          : std::nullopt;
  // The SVG window works on the annexes' SVG list and its active drawing.
  if (ListeFDP && ListeFDP->EstSVG(ListeFDP->iFDPActif) && UneConfig)
    ContexteEditor().Annexes.SVGActifCourant = ListeFDP->iFDPActif - UneConfig->ListeNotes.Count();
  {
    // The guard lives for the whole block: it is raised before the SVG window is built and lowered
    // before the background list is refreshed, including on an early exit by exception; its copies
    // are deleted so only one destructor lowers the flag.
    const GardeTexteSVG garde(Modele);
    auto fiche = views::TFicheGraphique::CreeCalculee<TFicheDessinSVG>(Noyau().ReseauVue(), this);
    // A window that did not open counts as mrNo, so nothing is taken in; its list changes are
    // still checked.
    const int resultat = fiche->Noyau().FicheOuverte ? OuvreFicheSVG(*fiche) : mrNo;
    // Drawings added, recalibrated or deleted change the document.
    if (fiche->ListeModifiee) SauveBtnOK();
    // Only mrYes takes the transferred elements in; any other answer only saves the list changes.
    if (resultat == mrYes) {
      TReglagesEditeur& r = ContexteEditorWindows().Reglages;
      bool ajoute = false;
      // The shots' ends indexed once for all the elements taken in.
      const drawing::GardeIndexVisees index;
      // Each transferred text or line is copied into a new element that the editor owns. Any other
      // kind is skipped, so it changes neither the layer nor TypeDeSaisie.
      for (drawing::TObjetDessin* o : fiche->ObjetsTransferes) {
        std::unique_ptr<drawing::TDessinBasique> copie;
        drawing::TypeObjetDessin calque = odDessin;
        // The text keeps its wording, direction, arrow, font, scale and points; its dimensions are
        // computed from these before it is added.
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
          // TypeDeSaisie follows the kind of the element being taken in, and is set before
          // ValideObjet runs.
          TypeDeSaisie = T::tsTexte;
        } else if (auto* l = dynamic_cast<drawing::TDessinLigne*>(o)) {
          // A line without a style becomes an open line on the drawing layer; a closed style gives
          // a closed shape, and a dressing style sends it to the dressing layer.
          const drawing::TDefObjetTrait* style = l->ObjetMotif;
          if (style && style->estFerme())
            copie = std::make_unique<drawing::TDessinFerme>(style);
          else
            copie = std::make_unique<drawing::TDessinLigne>(style);
          l->DupliquePoints(*copie);
          // The current stroke becomes this line's style. After the loop it is the style of the
          // last line taken in, possibly null.
          r.TraitCourant = const_cast<drawing::TDefObjetTrait*>(style);
          calque = style && style->estHabillage() ? odHabillage : odDessin;
          TypeDeSaisie = T::tsLigne;
        } else {
          continue;
        }
        // The model's layer is pointed at the target layer before the element is added and
        // validated on it.
        Modele.CalqueDessin = &Noyau().LeCalque(calque);
        // The layer takes the copy; its pointer is kept as the new object that ValideObjet
        // completes.
        NouvelObjetDessin = static_cast<drawing::TDessinBasique*>(Noyau().AjouteObjetDessin(calque, std::move(copie)));
        ValideObjet();
        ajoute = true;
      }
      // One save for all the elements taken in, and none if every one was skipped.
      if (ajoute) SauveBtnOK();
    }
  }
  // The list is refreshed with the remembered background, whichever kind it holds; without one it
  // is refreshed plainly.
  if (ListeFDP) {
    if (actif)
      std::visit([this](auto* f) { ListeFDP->MAJ(f); }, *actif);
    else
      ListeFDP->MAJ();
  }
  MajBoutonsNotes(true);
  // The entry mode goes back to none once the elements are in, whatever the last element set.
  TypeDeSaisie = T::tsAucun;
  TypeSaisieClick(this);
  ReGenereCompos(true);
}

// --- Drawing of another document ------------------------------------------------------------------

void TFicheDessinManu::ChoisitDessinImporte(TImportDessinAutre& import) {
  TFicheSelectDessin::Lance(import.ReseauSource(), import, foundation::ContexteFoundation().Vue.TypeDessinCourant,
                            drawing::ContexteDrawing().Dessin.ContexteCroquis, this);
}

void TFicheDessinManu::MajSensVisees() {}

// The document's modified flag is cleared for the length of the import, so only this import's
// changes decide the regeneration. It is then merged back with its earlier value.
void TFicheDessinManu::ImportDessinBtnClick() {
  TermineEdition();
  bool& modifie = survey::ContexteSurvey().Document.DocumentModifie;
  const bool avant = modifie;
  modifie = false;
  drawing::TDonneesDessinBasique* dessin = LeDessinUtile;
  // No drawing is marked by a scale of -1.
  const int32_t echelle = dessin ? dessin->EchelleDessin : -1;
  const auto choix = platform::Dialogs::Current().OpenFile(CavOpenDialog);
  // A chosen path that no longer exists gives an error message and nothing is imported.
  if (choix && !platform::FileExists(choix->Path)) {
    platform::Dialogs::Current().ShowMessage(platform::MessageKind::Error,
                                             "Le fichier " + choix->Path + " n'existe pas ou a été déplacé");
  } else if (choix && ContexteEditor().Ports.ImportDessinAutre) {
    // No importer, or a file that fails to load, leaves the document as it was.
    if (std::unique_ptr<TImportDessinAutre> import = ContexteEditor().Ports.ImportDessinAutre();
        import && import->Charge(choix->Path, false)) {
      ChoisitDessinImporte(*import);
      // The copy's result is added to the flag, and Termine is told whether anything changed.
      modifie = modifie || import->Copie();
      import->Termine(modifie);
    }
  }
  if (modifie) {
    // A drawing without a scale takes the imported drawing's.
    if (echelle < 0 && dessin) {
      foundation::ContexteFoundation().Vue.EchelleFontes = dessin->EchelleDessin;
      drawing::ContexteDrawing().Dessin.RecalculeTextes = true;
    }
    if (foundation::ContexteFoundation().Vue.TypeDessinCourant == foundation::TTypeDeDessin::tddAltiOr)
      MajSensVisees();
    // The drawing is regenerated and the save button updated only when the import changed
    // something.
    ReGenereDessin();
    GereSauveBtn();
  }
  modifie = avant || modifie;
}

// --- Hidden tools ---------------------------------------------------------------------------------------

void TFicheDessinManu::ChoisitMotifsConcepteur() {
  drawing::tListeMtf* bib = drawing::ContexteDrawing().Dessin.ListesMtfReseau;
  // Without a pattern library for the network there is nothing to choose from.
  if (!bib) return;
  views::TFormMotifPrincipal f(this, *bib, Noyau().Reseau());
  f.SelectMotifs();
}

void TFicheDessinManu::SelectionnerMotifsClick() {
  // No mode while the patterns are chosen.
  TypeSaisieClick(ConcepteurBtn);
  // The drawing objects are cleared before the choice.
  EffaceObjetsDessin();
  ChoisitMotifsConcepteur();
  // Every object on the three layers is selected exactly when the pattern of the element it shows
  // is flagged by the choice. Each object is removed from the selected list before it may be
  // added, so none appears twice. Objects on other layers keep their state.
  for (TypeObjetDessin k : {odDessin, odHabillage, odTexte})
    for (const auto& o : Noyau().LeCalque(k).ObjetsDessines) {
      const drawing::TObjetDonneesBasique* e = o->ElementMontre();
      o->Selecte = e && e->MotifDessin && e->MotifDessin->SelectionConcepteur;
      std::erase(Noyau().ListeObjetsSelectes, o.get());
      if (o->Selecte) Noyau().ListeObjetsSelectes.push_back(o.get());
    }
  Noyau().RedessineVue();
}

void TFicheDessinManu::EffaceSelectionnesClick() {
  TermineEdition();
  bool& modifie = survey::ContexteSurvey().Document.DocumentModifie;
  const bool avant = modifie;
  modifie = false;
  // The question is asked before the selection is gathered; the answer only decides whether it is
  // deleted or cleared.
  const bool oui = platform::Dialogs::Current().AskYesNo("supprimer les objets sélectionnés ?") == platform::Answer::Yes;
  std::vector<drawing::TObjetDessin*> selection;
  for (TypeObjetDessin k : {odDessin, odHabillage, odTexte})
    for (const auto& o : Noyau().LeCalque(k).ObjetsDessines)
      if (o->Selecte) selection.push_back(o.get());
  if (oui) {
    // Through the editor's own deletion: a fill's lines and the fills a
    // line bounds stay consistent.
    Noyau().ListeObjetsSelectes = selection;
    // The gathered selection replaces the selected list, then the editor's deletion and its end
    // run in that order.
    SupprimeSelection();
    FinSuppression();
  } else {
    // On refusal every gathered object is deselected, and the list is emptied.
    for (drawing::TObjetDessin* o : selection) o->Selecte = false;
    Noyau().ListeObjetsSelectes.clear();
  }
  Noyau().RedessineVue();
  // The flag keeps its earlier value or any change made by the deletion.
  modifie = avant || modifie;
  GereSauveBtn();
}

void TFicheDessinManu::ChercheParNumero() {
  TermineEdition();
  // The prompt starts at -1, and negative numbers parse.
  const auto reponse = platform::Dialogs::Current().Prompt("", "N° Objet à chercher ", "-1");
  if (!reponse) return;
  // Only a whole integer: anything else does nothing.
  int32_t numero = 0;
  const char* fin = reponse->data() + reponse->size();
  const auto [p, erreur] = std::from_chars(reponse->data(), fin, numero);
  // The whole answer must be an integer: "12" searches, while "12a", " 12" or an empty answer
  // return without change.
  if (erreur != std::errc() || p != fin) return;
  // Every layer kind from odCompos to odDessinSVG is searched in enum order, taking the first
  // match on each layer. A number found on several layers zooms and selects on each in turn, so
  // the last match decides the view.
  for (int k = static_cast<int>(odCompos); k <= static_cast<int>(odDessinSVG); ++k) {
    const auto nature = static_cast<TypeObjetDessin>(k);
    drawing::TObjetDessin* trouve = nullptr;
    for (const auto& o : Noyau().LeCalque(nature).ObjetsDessines)
      if (o->NoObjet == numero) {
        trouve = o.get();
        break;
      }
    if (!trouve) continue;
    const foundation::TRect r = trouve->EnvelVue();
    // The view zooms on the top-left corner of the object's envelope, converted from screen to
    // view coordinates, with a 100 by 100 extent.
    const foundation::TPoint coin = foundation::EcranVersVue({r.Left, r.Top});
    Noyau().ZoomeZoom(views::TParamZoom{static_cast<double>(coin.X), static_cast<double>(coin.Y), 100, 100});
    Modele.SelectParNum = true;
    // For a fill with boundary lines, its last line is selected in place of the fill.
    if (auto* rempli = dynamic_cast<drawing::TDessinRemplissage*>(trouve); rempli && !rempli->ListeLignes.empty())
      trouve = rempli->ListeLignes.back();
    // The search stands in for a click that hit the object at distance 0 on its layer, so
    // ClicSelection selects it as it would a clicked object.
    Noyau().ResultatProche.ObjetProche = trouve;
    Noyau().ResultatProche.NatureObjet = nature;
    Noyau().ResultatProche.D = 0;
    ClicSelection();
  }
  // The flag is lowered once the search has run over all the layers.
  Modele.SelectParNum = false;
}

}  // namespace editor
