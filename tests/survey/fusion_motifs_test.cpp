// The merge of two patterns of the document library reaches every page
// layout: the plan layouts and those of each long section.
#include <gtest/gtest.h>

#include <memory>

#include "document/liaisons_modele.h"
#include "drawing/annexe_cavite.h"
#include "drawing/liste_mtf.h"
#include "tests/survey/environnement_document.h"
#include "views/mise_en_page.h"
#include "views/objets_mise_en_page.h"
#include "document/contexte_composition.h"
#include "views/contexte_views.h"

namespace {

using namespace survey;
using testsurvey::EnvironnementDocument;

// FusionneMotifsDeBase(garde, fusionne) must replace the merged pattern with the kept one in every
// layout it reaches. The check covers two layouts: one hung on a long section of the cave's annex,
// and one in the views context's first layout list.
TEST(FusionMotifs, MisesEnPageDuPlanEtDesCoupes) {
  EnvironnementDocument env;
  TReseau r;
  r.CreeCaviteSurface();
  auto nouvelle = std::make_unique<TCavite>();
  nouvelle->NomCavite = "Grotte";
  TCavite* c = r.AjouteCavite(std::move(nouvelle));
  // The cast yields null unless the cave's annex is the drawing annex type, and the ASSERT then
  // stops the test before the annex is used.
  auto* annexe = dynamic_cast<drawing::TAnnexeDessinCavite*>(c->Annexe.get());
  ASSERT_TRUE(annexe);
  // At least one long section is needed because the section layout is attached to section 0.
  ASSERT_GT(annexe->NombreCoupesLong(), 0);
  drawing::tListeMtf* bibliotheque = document::ContexteComposition().BibliothequeCourante;
  ASSERT_TRUE(bibliotheque);
  // Entries 0 and 1 of the current library's font list act as the kept and merged patterns, so the
  // library must hold at least two.
  drawing::TObjetMotifdeBase* garde = bibliotheque->ListeFontes.UnObjet(0);
  drawing::TObjetMotifdeBase* fusionne = bibliotheque->ListeFontes.UnObjet(1);
  ASSERT_TRUE(garde && fusionne);

  // Each layout lists the merged pattern in its legend and its masked fonts.
  auto remplit = [&](views::TMiseEnPage& m) {
    m.MotifsMep->Hauteur = m.MotifsMep->Largeur = 1;
    m.MotifsMep->ListeMotifsMep = {fusionne};
    m.MotifsMasques(drawing::TTypeMotif::tmFonte)->assign({fusionne});
  };
  auto coupe = std::make_unique<views::TMiseEnPage>();
  remplit(*coupe);
  // The raw pointer is taken before ownership moves into the section's list, so the layout can
  // still be checked after the merge.
  views::TMiseEnPage* deCoupe = coupe.get();
  annexe->UneCoupeLong(0)->MisesEnPageCoupe.Add(std::move(coupe));
  auto plan = std::make_unique<views::TMiseEnPage>();
  remplit(*plan);
  views::TMiseEnPage* duPlan = plan.get();
  views::AjouteMiseEnPage(*views::ContexteViews().MisesEnPage.ListesMisesEnPage[0], std::move(plan));

  r.FusionneMotifsDeBase(garde, fusionne);
  for (views::TMiseEnPage* m : {deCoupe, duPlan}) {
    SCOPED_TRACE(m == deCoupe ? "long section" : "plan");
    // Equality with exactly {garde} shows that the merged pattern is replaced in place, not kept
    // or appended beside the kept one.
    EXPECT_EQ(m->MotifsMep->ListeMotifsMep, std::vector<drawing::TObjetMotifdeBase*>{garde});
    EXPECT_EQ(*m->MotifsMasques(drawing::TTypeMotif::tmFonte), views::TListeMotifsMasques{garde});
  }
}

}  // namespace
