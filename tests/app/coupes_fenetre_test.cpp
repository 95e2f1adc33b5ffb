// The long sections in the main window, on Olivier.tro imported by the
// "Imports" menu, offscreen: ListeCoupesBox lists the active cave's
// sections in the order they start along the survey and chooses the one
// the commands work on; "DessinCoupeBtn" opens the chosen section's drawing
// editor (the oriented elevation's for an oriented section), then gives the
// plan's drawing kind back with no virtual point left in the cave.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QToolButton>

#include "app/commun/commande_connectee.h"
#include "app/table/zone_visees.h"
#include "drawing/annexe_cavite.h"
#include "drawing/donnees_coupe_long.h"
#include "editor/windows/fiche_dessin_alti_manu.h"
#include "foundation/contexte_foundation.h"
#include "survey/cavite.h"
#include "survey/point_speleo.h"
#include "survey/visee.h"
#include "tests/app/vues_essai.h"
#include "tests/document/paire_olivier.h"

using namespace essaivues;

namespace {

using foundation::TTypeDeDessin;

class CoupesFenetre : public ::testing::Test {
 protected:
  void SetUp() override {
    f.show();
    r = ImporteOlivier(f, env);
    ASSERT_NE(r, nullptr);
    c = r->LaCaviteActive;
    a = drawing::AnnexeDessin(c);
  }
  // A partial section of these shots, the list refreshed.
  drawing::TDonneesCoupeLong* Section(TTypeDeDessin t, const char* nom, std::initializer_list<const char*> visees) {
    drawing::TDonneesCoupeLong* s = a->LesCoupesLong.AjouteDonneeCoupe(t, drawing::TViseesDeRef(&c->Visees), true, nom);
    for (const char* v : visees) s->AjouteViseeCoupe(paireolivier::V(*c, v));
    s->MajListeViseesDeRef();
    f.Zone().MajMenuCoupes();
    return s;
  }
  std::vector<std::string> Liste() {
    std::vector<std::string> r;
    for (int i = 0; i < Boite()->count(); ++i) r.push_back(Boite()->itemText(i).toStdString());
    return r;
  }
  QComboBox* Boite() { return f.Zone().ListeCoupesBox(); }
  void Choisit(const char* nom) {
    const int i = Boite()->findText(QString::fromUtf8(nom));
    ASSERT_GE(i, 0) << nom;
    Boite()->setCurrentIndex(i);
    emit Boite()->activated(i);
  }

  Environnement env;
  TFichePrincipale f{FabriqueSurvey(), {}};
  survey::TReseau* r = nullptr;
  survey::TCavite* c = nullptr;
  drawing::TAnnexeDessinCavite* a = nullptr;
};

// The document lists its sections: the whole cave's first, then each
// partial one where it starts along the survey; the one chosen is the
// cave's current elevation.
TEST_F(CoupesFenetre, ListeDesCoupes) {
  EXPECT_EQ(Liste(), std::vector<std::string>{"Coupe développée globale"});
  Section(TTypeDeDessin::tddAltiProj, "Aval", {"OL11-OL12"});
  Section(TTypeDeDessin::tddAltiOr, "Amont", {"OL2-OL3", "OL3-OL4"});
  EXPECT_EQ(Liste(), (std::vector<std::string>{"Coupe développée globale", "Amont", "Aval"}));
  EXPECT_EQ(Boite()->currentText().toStdString(), "Coupe développée globale");
  EXPECT_EQ(a->LeDessinAlti, a->LeDessinAltiOr);
  Choisit("Aval");
  EXPECT_EQ(a->LeDessinAlti->DesignCoupe, "Aval");
  // The choice stays when the list is filled again.
  f.Zone().MajMenuCoupes();
  EXPECT_EQ(Boite()->currentText().toStdString(), "Aval");
}

// The editor of the section's kind; afterwards the plan's kind again and no
// virtual point in the cave.
TEST_F(CoupesFenetre, DessinCoupeBtnOuvreLEditeurDuGenre) {
  auto* bouton = Controle<QToolButton>(f, "DessinCoupeBtn");
  ASSERT_TRUE(AUnGestionnaire(bouton));
  ASSERT_TRUE(bouton->isEnabled());
  Section(TTypeDeDessin::tddAltiProj, "Projetée", {"OL11-OL12"});
  Section(TTypeDeDessin::tddAltiDev, "Développée", {"OL2-OL3"});
  const struct Cas {
    const char* coupe;
    bool orientee;
  } cas[] = {{"Coupe développée globale", true}, {"Projetée", false}, {"Développée", false}};
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.coupe);
    Choisit(k.coupe);
    bool vu = false;
    SurLaVue<editor::TFicheDessinAltiManu>(
        [&](editor::TFicheDessinAltiManu& e) {
          EXPECT_EQ(dynamic_cast<editor::TFicheDessinAltiOrManu*>(&e) != nullptr, k.orientee);
          EXPECT_EQ(e.Coupe(), a->LeDessinAlti);
          EXPECT_EQ(e.windowTitle().toStdString().rfind("Dessin de la coupe " + std::string(k.coupe) + " (", 0), 0u)
              << e.windowTitle().toStdString();
          EXPECT_EQ(foundation::ContexteFoundation().Vue.TypeDessinCourant, a->LeDessinAlti->TypeDeDessin());
        },
        vu);
    bouton->click();
    ASSERT_TRUE(vu);
    EXPECT_EQ(foundation::ContexteFoundation().Vue.TypeDessinCourant, TTypeDeDessin::tddPlani);
    for (const survey::TPointSpeleo* p : c->ListePoints)
      EXPECT_TRUE(p->TypePoint != survey::PointEntreeVirtuel && p->TypePoint != survey::PointJonctionVirtuel)
          << p->DesignPTopo;
  }
}

}  // namespace
