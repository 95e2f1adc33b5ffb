// One document after another: what the editors and the views keep from one
// window to the next (the drawing editor's current patterns and fonts, the
// survey label's station, the layout editor's north arrow, the texture
// preview's style, the zoom dialog's cave, the altitude reference, the
// caves left out of the plan, the SVG list in use, the cave last computed)
// points into a document only while it is open.  A document opened in
// place of another leaves nothing pointing into the one that went, and the
// next editor takes the new document's patterns; a second document read
// beside the open one and let go leaves the open one's references alone.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "drawing/annexe_cavite.h"
#include "drawing/contexte_dessin.h"
#include "drawing/contexte_drawing.h"
#include "drawing/contexte_motifs.h"
#include "drawing/liste_donnees_dessin.h"
#include "drawing/liste_mtf.h"
#include "editor/config.h"
#include "editor/contexte_editor.h"
#include "editor/windows/contexte_editor_windows.h"
#include "editor/windows/fiche_dessin_general.h"
#include "platform/qt/qt_canvas.h"
#include "survey/reseau.h"
#include "tests/editor/windows/outils_editeur.h"
#include "views/contexte_views.h"

namespace {

using namespace essaifenetres;

// A process-wide reference into a document, read as an address.
struct Reference {
  const char* nom;
  std::function<const void*()> valeur;
};

std::vector<Reference> References() {
  const auto& r = []() -> const editor::TReglagesEditeur& { return editor::ContexteEditorWindows().Reglages; };
  return {
      {"TraitCourant", [r] { return static_cast<const void*>(r().TraitCourant); }},
      {"RempliCourant", [r] { return static_cast<const void*>(r().RempliCourant); }},
      {"SymboleCourant", [r] { return static_cast<const void*>(r().SymboleCourant); }},
      {"FonteCourante", [r] { return static_cast<const void*>(r().FonteCourante); }},
      {"FontesInfoTopo[1]", [r] { return static_cast<const void*>(r().FontesInfoTopo[1]); }},
      {"PointInfoTopo", [r] { return static_cast<const void*>(r().PointInfoTopo); }},
      {"FonteSaisie", [] { return static_cast<const void*>(editor::ContexteEditor().Texte.FonteSaisie); }},
      {"ListeSVGCourante", [] { return static_cast<const void*>(editor::ContexteEditor().Annexes.ListeSVGCourante); }},
      {"SymboleFleche", [] { return static_cast<const void*>(views::ContexteViews().EditeurMep.SymboleFleche); }},
      {"ChoixZoom.Cavite", [] { return static_cast<const void*>(views::ContexteViews().Visu.ChoixZoom.Cavite); }},
      {"EntreeRefAlti", [] { return static_cast<const void*>(views::ContexteViews().Visu.EntreeRefAlti); }},
      {"CavNonDessinee",
       [] {
         const auto& l = views::ContexteViews().Visu.MemoiresSansCavite.Memoires[5].CavNonDessinee;
         return static_cast<const void*>(l.empty() ? nullptr : l.front());
       }},
      {"TraitParoi.UneTexture", [] { return static_cast<const void*>(drawing::Motifs().TraitParoi.UneTexture); }},
      {"CaviteDessinCourante",
       [] { return static_cast<const void*>(drawing::ContexteDrawing().Dessin.CaviteDessinCourante); }},
  };
}

class DocumentsSuccessifs : public BaseEditeurs {
 protected:
  // The document's plan editor opened and closed, then every other window's
  // reference made as its window makes it, all into the document's cave and
  // library: the editor's text font, a survey label's station, the plan's
  // SVG list as reading the companion file leaves it, a north arrow of the
  // library chosen in the layout editor, a texture previewed in the pattern
  // manager, the zoom dialog confirmed on the cave, the altitude reference
  // of a drawing view, the cave left out of the plan, the cave computed.
  void PointeDans(survey::TReseau& reseau, survey::TCavite* cavite) {
    ASSERT_EQ(survey::ContexteSurvey().Document.ReseauCourant, &reseau);
    OuvreEditeur<editor::TFicheDessinGeneral>().reset();
    drawing::tListeMtf& bib = *drawing::ContexteDrawing().Dessin.ListesMtfReseau;
    editor::TReglagesEditeur& r = editor::ContexteEditorWindows().Reglages;
    ASSERT_TRUE(bib.Contient(r.TraitCourant));
    editor::ContexteEditor().Texte.FonteSaisie = dynamic_cast<drawing::TFontObjetType*>(r.FonteCourante);
    r.PointInfoTopo = cavite->LePoint(2);
    editor::TConfig* config =
        editor::AnnexesDe(drawing::AnnexeDessin(cavite)->LeDessinPlani->ListeDonneesDessin.LaConfig.get());
    ASSERT_NE(config, nullptr);
    editor::ContexteEditor().Annexes.ListeSVGCourante = &config->ListeSVG;
    views::ContexteViews().EditeurMep.SymboleFleche = static_cast<drawing::TSymbole*>(
        bib.ListeFlNord.AjouteMotif(drawing::Motifs().FlecheNordGeo->CloneSymbole()));
    platform::QtCanvas apercu(100, 100);
    bib.ListeTextures.LaTexture(2)->DessineVisuMotif(apercu, {10, 10, 90, 90});
    views::ContexteViews().Visu.ChoixZoom.Cavite = cavite;
    views::ContexteViews().Visu.EntreeRefAlti = cavite->LEntree();
    views::ContexteViews().Visu.MemoiresSansCavite.Memoires[5].CavNonDessinee = {cavite};
    drawing::AnnexeDessin(cavite)->CalculeDessinPlani();
    for (const Reference& ref : References()) ASSERT_NE(ref.valeur(), nullptr) << ref.nom;
  }
};

TEST_F(DocumentsSuccessifs, RienNePointeDansLeDocumentQuiSEnVaEtLEditeurPrendLesMotifsDuSuivant) {
  // B, the document opened second: the fixture's network.
  survey::TCavite* b = Petite();
  {
    // A, open first, with the same cave, its windows opened and closed.
    auto a = std::make_unique<testsurvey::ReseauCalcul>();
    ASSERT_NO_FATAL_FAILURE(PointeDans(a->R(), Petite(*a)));
    // B read whole takes A's place, as "Ouvrir" does it: B current, A freed.
    N.R().Active();
    a.reset();
    N.R().Active();
  }
  for (const Reference& ref : References()) EXPECT_EQ(ref.valeur(), nullptr) << ref.nom;

  // B's editor takes B's first entries and B's info fonts.
  drawing::tListeMtf& bib = *drawing::ContexteDrawing().Dessin.ListesMtfReseau;
  auto f = OuvreEditeur<editor::TFicheDessinGeneral>();
  EXPECT_EQ(f->LeDessinUtile, drawing::AnnexeDessin(b)->LeDessinPlani.get());
  const editor::TReglagesEditeur& r = editor::ContexteEditorWindows().Reglages;
  EXPECT_EQ(r.TraitCourant, bib.ListeTraits.UnObjet(0));
  EXPECT_EQ(r.RempliCourant, bib.ListeRemplis.UnObjet(0));
  EXPECT_EQ(r.SymboleCourant, bib.ListeSymboles.UnObjet(0));
  EXPECT_TRUE(bib.Contient(r.FonteCourante));
  EXPECT_TRUE(bib.Contient(r.FontesInfoTopo[1]));
  // The layout editor's arrow is the first built-in one again.
  EXPECT_EQ(views::SymboleFlecheCourant(), drawing::Motifs().FlecheNordGeo.get());
}

TEST_F(DocumentsSuccessifs, UnSecondDocumentLuPuisLacheLaisseLesReferencesDuDocumentOuvert) {
  survey::TCavite* b = Petite();
  ASSERT_NO_FATAL_FAILURE(PointeDans(N.R(), b));
  std::vector<const void*> avant;
  for (const Reference& ref : References()) avant.push_back(ref.valeur());
  {
    // Another document read beside the open one (an import from it), with
    // a cave of its own, then let go.
    auto second = std::make_unique<testsurvey::ReseauCalcul>();
    second->Cavite("Autre");
    second.reset();
    N.R().Active();
  }
  const std::vector<Reference> references = References();
  for (size_t i = 0; i < references.size(); ++i) EXPECT_EQ(references[i].valeur(), avant[i]) << references[i].nom;
}

}  // namespace
