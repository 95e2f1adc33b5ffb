// The gallery-creation window on Qt, offscreen: the run a click on a shot
// selects, kept to the shot's gallery (a table), the station's information
// on a click on a station, the buttons and the pick radius, the galleries'
// colours, the loop cut that stops the selection (its refusal on a station
// that closes no loop), a gallery created with a cut in force (no "(Bis)"
// station written or read back), and the network left as it was when the
// window closes after a cut.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <unordered_map>

#include "drawing/dessin_ligne.h"
#include "drawing/point_compo.h"
#include "survey/contexte_document.h"
#include "survey/reseau.h"
#include "tests/survey/edition_cavite_outils.h"
#include "tests/views/windows/clic_sol.h"
#include "tests/views/windows/outils_boucles.h"
#include "views/analyse_boucles.h"
#include "views/windows/fiche_select_gal.h"
#include "views/windows/visu_pt_dlg.h"

namespace {

using namespace essaifenetres;
using testsurvey::VerifieCoherence;
using views::TFicheSelectGal;

class CreationGaleries : public Boucles {
 protected:
  void CliqueVisee(TFicheSelectGal& f, survey::TCavite* c, const std::string& nom) {
    const survey::TVisee* v = Visee(c, nom);
    // A third of the way along the shot, clear of both stations.
    CliqueAuSol(f, v->PtOrigCalc->X + (v->PtCalc->X - v->PtOrigCalc->X) / 3,
                v->PtOrigCalc->Y + (v->PtCalc->Y - v->PtOrigCalc->Y) / 3);
  }
  // "Anneau": E (surface, at the origin), E 1 2 due east, the ring 2 3 4 5
  // (north, east, south) closed on 2 by a shot of 10.2 m at 271°, and from 4
  // the gallery "Côté": s1 s2 due north.
  survey::TCavite* Anneau() {
    N.Surface("E", 0, 0, 0);
    survey::TCavite* c = N.Cavite("Anneau");
    N.Visee(c, "E", "1", 90, 0, 10);
    N.Visee(c, "1", "2", 90, 0, 10);
    N.Visee(c, "2", "3", 0, 0, 10);
    N.Visee(c, "3", "4", 90, 0, 10);
    N.Visee(c, "4", "5", 180, 0, 10);
    N.Visee(c, "5", "2", 271, 0, 10.2);
    c->AjouteGalerie("Côté");
    N.Visee(c, "4", "s1", 0, 0, 10);
    N.Visee(c, "s1", "s2", 0, 0, 10);
    N.Regenere();
    N.R().CalculeReseau();
    return c;
  }
  static bool SansBis(const survey::TReseau& r) {
    for (const survey::TCavite* c : r.Cavites)
      for (const survey::TGalerie* g : c->Galeries)
        for (const survey::TPointSpeleo* p : g->Points)
          if (p->DesignPTopo.find("(Bis)") != std::string::npos) return false;
    return true;
  }
};

TEST_F(CreationGaleries, UneViseeChoisitLaSuiteDeSaGalerie) {
  survey::TCavite* c = Petite();
  auto f = Montre<TFicheSelectGal>();
  EXPECT_EQ(f->windowTitle(), QString::fromUtf8("Petite création de galeries"));
  EXPECT_EQ(f->iTypeFiche(), views::cfSelectionGaleries);
  EXPECT_TRUE(f->Noyau().MonoCavite);
  EXPECT_TRUE(f->Noyau().ObjetsSelectionnables[odVisHab]);
  auto* cree = Controle<QPushButton>(*f, "CreeGalBtn");
  auto* abandon = Controle<QPushButton>(*f, "AbandonBtn");
  ASSERT_TRUE(cree && abandon);
  EXPECT_EQ(cree->toolTip(), QString::fromUtf8("Crée une nouvelle galerie avec les viséees sélectionnées"));
  EXPECT_EQ(abandon->toolTip(), QString::fromUtf8("Abandon de la sélection en cours"));
  EXPECT_FALSE(cree->isEnabled());
  EXPECT_FALSE(abandon->isEnabled());
  // The cave marks every shot after the one clicked; the window keeps the
  // clicked shot's gallery.
  struct Cas {
    const char* visee;
    const char* marquees;
  } cas[] = {
      {"1-2", "1-2 2-3 3-A 3-4"},
      {"B1-B2", "B1-B2 B2-B3"},
      {"2-B1", "2-B1 B1-B2 B2-B3"},
      {"3-4", "3-4"},
  };
  for (const Cas& k : cas) {
    CliqueVisee(*f, c, k.visee);
    EXPECT_EQ(Marquees(c), k.marquees) << k.visee;
    EXPECT_EQ(f->ViseeSelectee, Visee(c, k.visee)) << k.visee;
    EXPECT_TRUE(cree->isEnabled()) << k.visee;
    EXPECT_TRUE(abandon->isEnabled()) << k.visee;
  }
  abandon->click();
  EXPECT_EQ(Marquees(c), "");
  EXPECT_FALSE(cree->isEnabled());
  EXPECT_FALSE(abandon->isEnabled());
}

TEST_F(CreationGaleries, StationRayonEtCouleurs) {
  survey::TCavite* c = Petite();
  auto f = Montre<TFicheSelectGal>();
  // A click on a station shows its information, and selects nothing.
  bool info = false;
  QTimer::singleShot(0, [&] {
    if (auto* d = qobject_cast<views::TVisuPtDlg*>(QApplication::activeModalWidget())) {
      info = true;
      d->reject();
    }
  });
  const survey::TPointSpeleo* b2 = N.Point(c, "B2");
  CliqueAuSol(*f, b2->X, b2->Y);
  EXPECT_TRUE(info);
  EXPECT_EQ(Marquees(c), "");
  // The spin's position / 100 is the pick radius.
  auto* spin = Controle<QSpinBox>(*f, "ValeurAccroche");
  ASSERT_NE(spin, nullptr);
  EXPECT_EQ(spin->value(), 50);
  EXPECT_DOUBLE_EQ(f->Noyau().RayonAccroche(), 0.5);
  for (const auto& [position, rayon, texte] : {std::tuple{100, 1.0, "1.00"}, {25, 0.25, "0.25"}, {320, 3.2, "3.20"}}) {
    spin->setValue(position);
    EXPECT_DOUBLE_EQ(f->Noyau().RayonAccroche(), rayon) << position;
    EXPECT_EQ(Controle<QLineEdit>(*f, "AccrocheEdit")->text().toStdString(), texte);
  }
  // Each gallery is drawn in its colour, three pixels wide: the first
  // gallery's index is 0, the branch's follows from its first shot's place
  // at its start station.
  const std::vector<std::pair<const survey::TGalerie*, int>> couleurs = views::CouleursGaleries(*c);
  ASSERT_EQ(couleurs.size(), 2u);
  EXPECT_EQ(couleurs[0].first->NomGalerie, "Galerie d'entrée");
  EXPECT_EQ(couleurs[0].second, 0);
  const survey::TVisee* depart = Visee(c, "2-B1");
  const auto& lst = depart->PtOrigCalc->LstVis;
  const int position = static_cast<int>(std::find(lst.begin(), lst.end(), depart) - lst.begin());
  EXPECT_EQ(couleurs[1].first->NomGalerie, "Branche");
  EXPECT_EQ(couleurs[1].second, (position + 0 + 1) % 9);
  std::unordered_map<uint32_t, int> lignes;
  for (const auto& o : f->Noyau().LeCalque(odDessinSVG).ObjetsDessines)
    if (const auto* l = dynamic_cast<const drawing::TDessinLigne*>(o.get())) {
      EXPECT_EQ(l->ObjetMotif->EpaisseurPlume, 3);
      ++lignes[l->ObjetMotif->CouleurPlume];
    }
  EXPECT_GE(lignes[views::CouleurBoucle(0)], 1);
  EXPECT_GE(lignes[views::CouleurBoucle(couleurs[1].second)], 1);
}

TEST_F(CreationGaleries, CoupeDeBoucleEtGalerieCreee) {
  survey::TCavite* c = Anneau();
  survey::ContexteSurvey().Document.DocumentModifie = false;
  const EtatReseau avant = Etat(N.R());
  auto f = Montre<TFicheSelectGal>();
  auto* coupe = Controle<QToolButton>(*f, "CoupeBtn");
  ASSERT_NE(coupe, nullptr);
  EXPECT_EQ(coupe->toolTip(), QString::fromUtf8("coupe temporairement une boucle"));
  // Without a cut the run from 2-3 goes round the ring.
  CliqueVisee(*f, c, "2-3");
  EXPECT_EQ(Marquees(c), "2-3 3-4 4-5 5-2");
  // Pressing the button drops the selection; a station closing no loop is refused.
  coupe->click();
  EXPECT_EQ(Marquees(c), "");
  CliqueAuSol(*f, N.Point(c, "s2")->X, N.Point(c, "s2")->Y);
  ASSERT_FALSE(scripte_.Log().empty());
  EXPECT_EQ(scripte_.Log().back().text, "il n'y a pas de boucle sur ce tronçon");
  EXPECT_FALSE(f->CoupeViseeActif());
  EXPECT_TRUE(coupe->isChecked());
  CompareEtats(avant, Etat(N.R()), "station sans boucle");
  // The loop cut at 4: its arriving shot ends on "4 (Bis)", marked by a loop
  // marker; the button comes up.
  survey::TPointSpeleo* quatre = N.Point(c, "4");
  survey::TVisee* arrivee = quatre->ViseeAvant;
  CliqueAuSol(*f, quatre->X, quatre->Y);
  ASSERT_TRUE(f->CoupeViseeActif());
  EXPECT_FALSE(coupe->isChecked());
  EXPECT_EQ(f->ViseeDeCoupe(), arrivee);
  EXPECT_EQ(f->PointVirtuel()->DesignPTopo, "4 (Bis)");
  EXPECT_EQ(f->PointVirtuel()->PtBoucleAsso, quatre);
  int marqueurs = 0;
  for (const auto& o : f->Noyau().LeCalque(odDessinSVG).ObjetsDessines)
    marqueurs += dynamic_cast<const drawing::TPointBoucle*>(o.get()) != nullptr;
  EXPECT_EQ(marqueurs, 1);
  // The selection now stops at the cut.
  CliqueVisee(*f, c, "2-3");
  EXPECT_EQ(Marquees(c), "2-3 3-4 (Bis)");
  // The gallery made of it: the cut is undone, no "(Bis)" station is left,
  // and the document writes and reads back so.
  scripte_.QueuePrompt("Nouvelle");
  Controle<QPushButton>(*f, "CreeGalBtn")->click();
  EXPECT_TRUE(f->CaviteModifiee);
  EXPECT_TRUE(survey::ContexteSurvey().Document.DocumentModifie);
  EXPECT_FALSE(f->CoupeViseeActif());
  EXPECT_FALSE(Controle<QPushButton>(*f, "AbandonBtn")->isEnabled());
  EXPECT_TRUE(SansBis(N.R()));
  survey::TGalerie* nouvelle = nullptr;
  for (survey::TGalerie* g : c->Galeries)
    if (g->NomGalerie == "Nouvelle") nouvelle = g;
  ASSERT_NE(nouvelle, nullptr);
  EXPECT_EQ(N.Point(c, "3")->GalduPt, nouvelle);
  EXPECT_NE(quatre->GalduPt, nouvelle);
  EXPECT_EQ(arrivee->PointVise, quatre);
  f->reject();
  f.reset();
  VerifieCoherence(N.R(), "galerie créée");
  const std::string octets = Etat(N.R()).Octets;
  EXPECT_EQ(octets.find("(Bis)"), std::string::npos);
  survey::GardeDocument document;
  auto lu = std::make_unique<survey::TReseau>();
  foundation::TFluxMemoire flux(octets);
  ASSERT_TRUE(lu->Lit(flux));
  EXPECT_TRUE(SansBis(*lu));
  bool relue = false;
  for (const survey::TGalerie* g : lu->UneCavite(1)->Galeries) relue = relue || g->NomGalerie == "Nouvelle";
  EXPECT_TRUE(relue);
}

TEST_F(CreationGaleries, FermetureApresUneCoupe) {
  survey::TCavite* c = Anneau();
  survey::ContexteSurvey().Document.DocumentModifie = true;
  const EtatReseau avant = Etat(N.R());
  for (const bool echec : {false, true}) {
    SCOPED_TRACE(echec ? "calcul en échec à la fermeture" : "fermeture");
    CompteurCalculs calculs;
    {
      auto f = Montre<TFicheSelectGal>();
      Controle<QToolButton>(*f, "CoupeBtn")->click();
      CliqueAuSol(*f, N.Point(c, "4")->X, N.Point(c, "4")->Y);
      ASSERT_TRUE(f->CoupeViseeActif());
      calculs.Echec = echec;
      if (echec) {
        EXPECT_THROW(f->reject(), std::runtime_error);
      } else {
        f->reject();
      }
    }
    calculs.Echec = false;
    CompareEtats(avant, Etat(N.R()), "fermeture");
    EXPECT_TRUE(SansBis(N.R()));
  }
}

}  // namespace
