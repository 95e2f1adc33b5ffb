// The network tools of the main window on a real survey (Olivier.tro
// imported by the "Imports" menu), offscreen: "JonctionBtn" (a junction
// made in its window: the document modified, the loop in the network),
// "VisuSuitesBtn" (a lead typed through the program's continuation dialog:
// the table filled again), "Individualiser des galeries" (a gallery made:
// the gallery selector lists it, the focused shot selected again) and the
// sections menu's "Créer une coupe", offered only with the cave-and-shot
// selection window, then opening the new section's drawing editor, and
// "Analyse des écarts de fermeture des boucles des cheminements" (the
// loop-analysis window on a cave with a loop: its cut undone on closing).
#include <gtest/gtest.h>

#include <QAction>
#include <QListWidget>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

#include "app/commun/commande_connectee.h"
#include "app/saisie/liste_suite_obs_dlg.h"
#include "app/saisie/saisie_suite_et_obs_dlg.h"
#include "app/table/zone_visees.h"
#include "drawing/annexe_cavite.h"
#include "drawing/donnees_coupe_long.h"
#include "editor/windows/contexte_editor_windows.h"
#include "editor/windows/creer_coupe_dlg.h"
#include "editor/windows/fiche_dessin_alti_manu.h"
#include "survey/bouclage.h"
#include "survey/galerie.h"
#include "tests/app/vues_essai.h"
#include "tests/views/windows/clic_sol.h"
#include "views/jonctions.h"
#include "views/windows/fiche_saisie_boucle.h"
#include "views/windows/fiche_select_gal.h"
#include "views/windows/fiche_visu_boucles.h"
#include "views/windows/fiche_visu_suites.h"

using namespace essaivues;

namespace {

// Two ends of branches of the cave that no shot joins.
std::pair<survey::TPointSpeleo*, survey::TPointSpeleo*> DeuxFinsDeBranches(survey::TCavite& c) {
  std::vector<survey::TPointSpeleo*> fins;
  for (survey::TPointSpeleo* p : c.ListePoints)
    if (p->TypePoint == survey::PointSouterrain && p->EstFinBranche() && !p->PtBoucleAsso) fins.push_back(p);
  for (size_t i = 0; i < fins.size(); ++i)
    for (size_t j = i + 1; j < fins.size(); ++j)
      if (views::SecondPointValide(*fins[i], *fins[j]) && std::hypot(fins[i]->X - fins[j]->X, fins[i]->Y - fins[j]->Y) > 5)
        return {fins[i], fins[j]};
  return {nullptr, nullptr};
}

TEST(OutilsReseau, JonctionDepuisLaFenetrePrincipale) {
  Environnement env;
  TFichePrincipale f(FabriqueSurvey(), {});
  f.show();
  survey::TReseau* r = ImporteOlivier(f, env);
  ASSERT_NE(r, nullptr);
  auto* bouton = Controle<QToolButton>(f, "JonctionBtn");
  ASSERT_TRUE(AUnGestionnaire(bouton));
  ASSERT_TRUE(bouton->isEnabled());
  survey::ContexteSurvey().Document.DocumentModifie = false;
  // Closed without a change: the document stays as it was.
  bool vu = false;
  SurLaVue<views::TFicheSaisieBoucle>([](views::TFicheSaisieBoucle&) {}, vu);
  bouton->click();
  ASSERT_TRUE(vu);
  EXPECT_FALSE(survey::ContexteSurvey().Document.DocumentModifie);
  // Two ends of branches clicked in creation mode.
  const auto [a, b] = DeuxFinsDeBranches(*r->LaCaviteActive);
  ASSERT_TRUE(a && b);
  vu = false;
  SurLaVue<views::TFicheSaisieBoucle>(
      [a = a, b = b](views::TFicheSaisieBoucle& v) {
        v.CreeBoucleBtn->click();
        essaifenetres::CliqueAuSol(v, a->X, a->Y);
        essaifenetres::CliqueAuSol(v, b->X, b->Y);
        EXPECT_TRUE(v.ModifBouclages);
      },
      vu);
  bouton->click();
  ASSERT_TRUE(vu);
  EXPECT_EQ(a->PtBoucleAsso, b);
  EXPECT_EQ(b->PtBoucleAsso, a);
  EXPECT_TRUE(survey::ContexteSurvey().Document.DocumentModifie);
  EXPECT_TRUE(f.windowTitle().endsWith(QStringLiteral(" *")));
  EXPECT_NE(views::BoucleDuPoint(a), nullptr);
}

TEST(OutilsReseau, SuiteSaisieDepuisLaFenetreDesSuites) {
  Environnement env;
  TFichePrincipale f(FabriqueSurvey(), {});
  f.show();
  survey::TReseau* r = ImporteOlivier(f, env);
  ASSERT_NE(r, nullptr);
  auto* bouton = Controle<QToolButton>(f, "VisuSuitesBtn");
  ASSERT_TRUE(AUnGestionnaire(bouton));
  ASSERT_TRUE(bouton->isEnabled());
  // A station no other one stands on in plan: a click on it finds it.
  r->CalculeReseau();
  survey::TCavite* c = r->LaCaviteActive;
  survey::TPointSpeleo* p = nullptr;
  for (survey::TPointSpeleo* s : c->ListePoints) {
    bool seule = s->TypePoint == survey::PointSouterrain;
    for (const survey::TPointSpeleo* t : c->ListePoints)
      seule = seule && (t == s || std::hypot(t->X - s->X, t->Y - s->Y) > 0.05);
    if (seule) p = s;
  }
  ASSERT_NE(p, nullptr);
  survey::ContexteSurvey().Document.DocumentModifie = false;
  // The program's own dialogs: the observation dialog opens at once (no
  // observation yet), then the list; both confirmed.
  bool vu = false;
  SurLaVue<views::TFicheVisuSuites>(
      [p](views::TFicheVisuSuites& v) {
        QTimer::singleShot(0, [] {
          auto* obs = qobject_cast<TSaisieSuiteEtObsDlg*>(QApplication::activeModalWidget());
          ASSERT_NE(obs, nullptr);
          QTimer::singleShot(0, [] {
            auto* liste = qobject_cast<TListeSuiteObsDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(liste, nullptr);
            liste->accept();
          });
          obs->accept();
        });
        EXPECT_TRUE(v.EditeSuite(p->PtTopo()));
        EXPECT_TRUE(v.SauveBtn->isEnabled());
      },
      vu);
  bouton->click();
  ASSERT_TRUE(vu);
  EXPECT_TRUE(p->SuiteRenseignee());
  EXPECT_TRUE(survey::ContexteSurvey().Document.DocumentModifie);
  EXPECT_TRUE(f.windowTitle().endsWith(QStringLiteral(" *")));
}

TEST(OutilsReseau, GalerieIndividualisee) {
  Environnement env;
  TFichePrincipale f(FabriqueSurvey(), {});
  f.show();
  survey::TReseau* r = ImporteOlivier(f, env);
  ASSERT_NE(r, nullptr);
  auto* action = Controle<QAction>(f, "Individualiser");
  ASSERT_TRUE(AUnGestionnaire(action));
  ASSERT_TRUE(action->isEnabled());
  survey::TCavite* c = r->LaCaviteActive;
  // A shot within its gallery (not its first), focused in the table.
  survey::TVisee* choisie = nullptr;
  for (survey::TVisee* v : c->Visees)
    if (!choisie && !v->EstDebutGal() && v->MemeGal() && v->ViseePreced() && v->ViseePreced()->GalDeLaVis() == v->GalDeLaVis())
      choisie = v;
  ASSERT_NE(choisie, nullptr);
  const int ligne = f.Zone().Table().LigneDe(choisie);
  ASSERT_GE(ligne, 0);
  f.Zone().SelectionneLigne(ligne);
  const int galeries = c->Galeries.Count();
  survey::ContexteSurvey().Document.DocumentModifie = false;
  env.Dialogues().QueuePrompt("Nouvelle galerie");
  bool vu = false;
  SurLaVue<views::TFicheSelectGal>(
      [choisie](views::TFicheSelectGal& v) {
        v.SelectionneVisee(*choisie);
        v.CreeGalBtn->click();
        EXPECT_TRUE(v.CaviteModifiee);
      },
      vu);
  action->trigger();
  ASSERT_TRUE(vu);
  EXPECT_EQ(c->Galeries.Count(), galeries + 1);
  EXPECT_TRUE(survey::ContexteSurvey().Document.DocumentModifie);
  EXPECT_GE(f.Zone().GaleriesBox()->findText(QStringLiteral("Nouvelle galerie")), 0);
  EXPECT_EQ(f.Zone().Table().ViseePrincipale(f.Zone().LigneFocus()), choisie);
}

TEST(OutilsReseau, CreerUneCoupeSeulementAvecLaFenetreDeSelection) {
  Environnement env;
  editor::GardeContexteEditorWindows contexteEditeur;
  {
    // Until the cave-and-shot selection window is installed the entry is there, disabled, without handler.
    TFichePrincipale f(FabriqueSurvey(), {});
    auto* creer = Controle<QAction>(f, "CreerCoupe");
    EXPECT_EQ(creer->text(), QString::fromUtf8("Créer une coupe"));
    EXPECT_FALSE(AUnGestionnaire(creer));
    EXPECT_FALSE(creer->isEnabled());
  }
  int selections = 0;
  editor::ContexteEditorWindows().SelectionCavitesCoupe = [&](const survey::TReseauTenu&, drawing::TDonneesCoupeLong& s,
                                                              QWidget*) {
    ++selections;
    return s.Partielle;
  };
  TFichePrincipale f(FabriqueSurvey(), {});
  f.show();
  survey::TReseau* r = ImporteOlivier(f, env);
  ASSERT_NE(r, nullptr);
  auto* creer = Controle<QAction>(f, "CreerCoupe");
  ASSERT_TRUE(AUnGestionnaire(creer));
  ASSERT_TRUE(creer->isEnabled());
  drawing::TAnnexeDessinCavite* a = drawing::AnnexeDessin(r->LaCaviteActive);
  const int coupes = a->NombreCoupesLong();
  survey::ContexteSurvey().Document.DocumentModifie = false;
  QTimer::singleShot(0, [] {
    auto* d = qobject_cast<editor::TCreerCoupeDlg*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    d->ProjeteeBtn->click();
    d->OKBtn->click();
  });
  // Then the new section's drawing editor, as from "DessinCoupeBtn".
  bool vu = false;
  SurLaVue<editor::TFicheDessinAltiManu>(
      [a](editor::TFicheDessinAltiManu& e) {
        EXPECT_EQ(e.Coupe(), a->LesCoupesLong.Last());
        EXPECT_EQ(dynamic_cast<editor::TFicheDessinAltiOrManu*>(&e), nullptr);
      },
      vu);
  creer->trigger();
  EXPECT_TRUE(vu);
  EXPECT_EQ(selections, 1);
  ASSERT_EQ(a->NombreCoupesLong(), coupes + 1);
  EXPECT_EQ(a->LeDessinAlti, a->LesCoupesLong.Last());
  EXPECT_EQ(a->LeDessinAlti->DesignCoupe, editor::DesignCoupePartielle(coupes, true));
  EXPECT_TRUE(survey::ContexteSurvey().Document.DocumentModifie);
}

// A square of four 30 m shots from A back to A, the last one 0.5 m long:
// one loop, closed on A.
const char* const TroBoucle =
    "Version 5.12\r\nVerification 1\r\n\r\nTrou Carre,600.5,180.25,1020,LT3\r\nEntree A\r\nCouleur 0,0,0\r\n\r\n"
    "Param Deca Degd Clino Degd 0.0000 Dir,Dir,Dir Arr Std 01/02/2003 A\r\n\r\n"
    "A B 30 90 0 0 0 0 0 N I * N\r\n"
    "B C 30 0 0 0 0 0 0 N I * N\r\n"
    "C D 30 270 0 0 0 0 0 N I * N\r\n"
    "D A 30.5 180 0 0 0 0 0 N I * N\r\n";

// The cut at C leaves the loop-closing shot D-A as the only way to D: D must
// survive the computation, and closing gives every shot its stations back.
TEST(OutilsReseau, AnalyseDesBouclesDepuisLeMenu) {
  Environnement env;
  const std::string tro = env.dossier.Fichier("Carre.tro");
  EcritOctets(tro, TroBoucle);
  TFichePrincipale f(FabriqueSurvey(), {});
  f.show();
  env.Dialogues().QueueFile(tro, 1);
  Controle<QAction>(f, "ImportVTopo")->trigger();
  survey::TReseau* r = ReseauDe(f);
  ASSERT_NE(r, nullptr);
  survey::TCavite* c = r->LaCaviteActive;
  ASSERT_NE(c, nullptr);
  auto* action = Controle<QAction>(f, "AnalyseBoucles");
  EXPECT_EQ(action->text(), QString::fromUtf8("Analyse des écarts de fermeture des boucles des cheminements"));
  ASSERT_TRUE(AUnGestionnaire(action));
  ASSERT_TRUE(action->isEnabled());
  // The stations are rebuilt: compared by name.
  std::vector<std::pair<std::string, std::string>> avant;
  for (const survey::TVisee* v : c->Visees) avant.emplace_back(v->PointStation->DesignPTopo, v->PointVise->DesignPTopo);
  survey::ContexteSurvey().Document.DocumentModifie = false;
  bool vu = false;
  SurLaVue<views::TFicheVisuBoucles>(
      [c](views::TFicheVisuBoucles& v) {
        EXPECT_EQ(survey::ContexteSurvey().Document.ReseauCourant->LaCaviteActive, c);
        QStringList lignes;
        for (int i = 0; i < v.ListeEcarts->count(); ++i) lignes << v.ListeEcarts->item(i)->text();
        EXPECT_TRUE(lignes.contains(QStringLiteral("Bouclages"))) << lignes.join('|').toStdString();
        // The chains cut at C: a shot there now ends on a substitute.
        survey::TPointSpeleo* station = nullptr;
        for (survey::TPointSpeleo* p : c->ListePoints)
          if (p->DesignPTopo == "C") station = p;
        ASSERT_NE(station, nullptr);
        v.CoupeCompens(*station);
        bool coupee = false;
        for (const survey::TVisee* s : c->Visees)
          for (const survey::TPointSpeleo* p : {s->PointStation, s->PointVise}) coupee = coupee || p->DesignPTopo == "C (Bis)";
        EXPECT_TRUE(coupee);
      },
      vu);
  action->trigger();
  ASSERT_TRUE(vu);
  // Closing gave every shot its stations back; the document is as it was.
  std::vector<std::pair<std::string, std::string>> apres;
  for (const survey::TVisee* v : c->Visees) apres.emplace_back(v->PointStation->DesignPTopo, v->PointVise->DesignPTopo);
  EXPECT_EQ(apres, avant);
  EXPECT_FALSE(survey::ContexteSurvey().Document.DocumentModifie);
  EXPECT_FALSE(f.windowTitle().endsWith(QStringLiteral(" *")));
}

}  // namespace
