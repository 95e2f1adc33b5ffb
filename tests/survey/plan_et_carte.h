#pragma once
// Gives the open document a plan page layout of two pages ("Plan au
// 1/1000", over the cave at that position) and an active background map
// ("carte IGN.jpg", half opaque): the parts a document file carries beside
// its survey.
#include <gtest/gtest.h>

#include <memory>

#include "editor/contexte_editor.h"
#include "editor/image_notes.h"
#include "views/contexte_views.h"
#include "views/mise_en_page.h"
#include "views/page_semis.h"

namespace testsurvey {

inline void AjoutePlanEtCarte(int cavite) {
  foundation::TListeFichierBase* plans = views::ContexteViews().MisesEnPage.ListesMisesEnPage[0];
  editor::TListeNotes* cartes = editor::ContexteEditor().Cartes.CartesReseau;
  ASSERT_TRUE(plans);
  ASSERT_TRUE(cartes);
  auto mep = std::make_unique<views::TMiseEnPage>();
  mep->Design = "Plan au 1/1000";
  mep->Echelle = 1000;
  mep->ListeCavites.push_back(cavite);
  for (int i = 0; i < 2; ++i) {
    auto page = std::make_unique<views::TPageSemis>();
    page->PointHautReel.X = 700000 + 500 * i;
    page->PointHautReel.Y = 6600000;
    page->PointBasReel.X = 700400 + 500 * i;
    page->PointBasReel.Y = 6599700;
    mep->ListePages.Add(std::move(page));
  }
  views::AjouteMiseEnPage(*plans, std::move(mep));
  auto carte = std::make_unique<editor::TImageNotes>();
  carte->NomImage = "carte IGN.jpg";
  carte->PointsImage[1].X = 2000;
  carte->PointsImage[1].Y = 1500;
  carte->PointsTerrain[0].X = 700000;
  carte->PointsTerrain[0].Y = 6600000;
  carte->PointsTerrain[1].X = 701000;
  carte->PointsTerrain[1].Y = 6599000;
  carte->Opacite = 128;
  cartes->Add(std::move(carte));
  cartes->NoteActive = 0;
}

}  // namespace testsurvey
