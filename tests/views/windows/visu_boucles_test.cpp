// The loop-analysis window on Qt, offscreen: the misclosure list against
// the model's own figures formatted here, "Erreur" for a junction between
// caves, the chains and loops drawn in their colours and widths, the cuts
// and their removal, and the network left as it was when the window closes
// after two cuts, also when a computation fails.
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QToolButton>
#include <cmath>
#include <cstdio>

#include "drawing/dessin_ligne.h"
#include "survey/bouclage.h"
#include "tests/survey/edition_cavite_outils.h"
#include "tests/views/windows/clic_sol.h"
#include "tests/views/windows/outils_boucles.h"
#include "views/analyse_boucles.h"
#include "views/jonctions.h"
#include "views/windows/fiche_visu_boucles.h"

namespace {

using namespace essaifenetres;
using testsurvey::VerifieCoherence;
using views::TFicheVisuBoucles;

// The formats of the list, written here with the C library.
std::string F2(double v) {
  char t[64];
  std::snprintf(t, sizeof t, "%.2f", v);
  return t;
}
std::string F12(double v) {
  char t[64];
  std::snprintf(t, sizeof t, "%12.2f", v);
  return t;
}

struct LigneLue {
  std::string texte;
  int couleur;  // -1: the list's own colour
};

std::vector<LigneLue> LignesDe(QListWidget& l) {
  std::vector<LigneLue> r;
  for (int i = 0; i < l.count(); ++i) {
    const QListWidgetItem* item = l.item(i);
    const QBrush b = item->foreground();
    const QColor c = b.color();
    r.push_back({item->text().toStdString(),
                 b.style() == Qt::NoBrush ? -1 : c.red() | (c.green() << 8) | (c.blue() << 16)});
  }
  return r;
}

class AnalyseBoucles : public Boucles {};

TEST_F(AnalyseBoucles, ListeDesEcartsSelonLesChiffresDuModele) {
  survey::TCavite* c = AvecBoucles();
  auto f = Montre<TFicheVisuBoucles>();
  EXPECT_EQ(f->windowTitle(), QString::fromUtf8("Analyse des écarts de fermeture des boucles des cheminements"));
  EXPECT_EQ(f->iTypeFiche(), views::cfAnalyseBoucles);
  EXPECT_DOUBLE_EQ(f->Noyau().RayonAccroche(), 0.5);
  EXPECT_TRUE(f->Noyau().AxesSeuls);
  EXPECT_TRUE(f->Noyau().ObjetsSelectionnables[odVisHab]);
  auto* liste = Controle<QListWidget>(*f, "ListeEcarts");
  ASSERT_NE(liste, nullptr);
  std::vector<LigneLue> attendu{{"Compensations", -1}};
  ASSERT_EQ(N.R().Compensations.Count(), 2);
  for (const survey::TCompens* a : N.R().Compensations) {
    ASSERT_TRUE(a->PtDebut && a->PtFin && a->Valeur);
    attendu.push_back({"de " + a->PtDebut->DesignPTopo + " à " + a->PtFin->DesignPTopo + " dx = " + F2(a->EcartX) +
                           " dy = " + F2(a->EcartY) + " dz = " + F2(a->EcartZ) +
                           " dl = " + F2(std::sqrt(a->EcartX * a->EcartX + a->EcartY * a->EcartY)),
                       static_cast<int>(views::PaletteBoucles[static_cast<size_t>(a->Valeur->IndexCompens % 9)])});
  }
  attendu.push_back({"", -1});
  attendu.push_back({"EMQ sur les compensations : " + F12(std::sqrt(c->PrecisCav)), -1});
  attendu.push_back({"", -1});
  attendu.push_back({"Bouclages", -1});
  ASSERT_EQ(survey::ListeBouclages().Count(), 1);
  for (const auto& b : survey::ListeBouclages()) {
    ASSERT_TRUE(b->PtCommun);
    for (int i = 0; i + 1 < b->Count(); ++i) {
      const survey::TBrancheBouclage& br = *b->UneBranche(i);
      attendu.push_back({"de " + b->PtCommun->DesignPTopo + " à " + br.PtArrivee->DesignPTopo + " dx = " +
                             F2(br.EcartX) + " dy = " + F2(br.EcartY) + " dz = " + F2(br.EcartZ),
                         static_cast<int>(views::PaletteBoucles[static_cast<size_t>(b->IndexBoucle % 9)])});
    }
  }
  const std::vector<LigneLue> lu = LignesDe(*liste);
  ASSERT_EQ(lu.size(), attendu.size());
  for (size_t i = 0; i < lu.size(); ++i) {
    EXPECT_EQ(lu[i].texte, attendu[i].texte) << "ligne " << i;
    EXPECT_EQ(lu[i].couleur, attendu[i].couleur) << "ligne " << i << " " << attendu[i].texte;
  }
  // The figures are not all zero: the test would not tell a value from another.
  EXPECT_GT(std::fabs(N.R().Compensations.UnObjet(0)->EcartX), 0.1);
  EXPECT_GT(std::fabs(survey::ListeBouclages().UnBouclage(0)->UneBranche(0)->EcartY), 0.01);
}

TEST_F(AnalyseBoucles, JonctionEntreCavitesSansPointCommun) {
  N.Surface("E", 0, 0, 0);
  N.Surface("F", 40, 0, 0);
  survey::TCavite* a = N.Cavite("Amont");
  N.Visee(a, "E", "a1", 90, 0, 10);
  N.Visee(a, "a1", "a2", 90, 0, 10);
  survey::TCavite* b = N.Cavite("Aval");
  N.Visee(b, "F", "b1", 270, 0, 10);
  N.Visee(b, "b1", "b2", 270, 0, 9.7);
  N.Regenere();
  views::LieJonction(*N.Point(a, "a2"), *N.Point(b, "b2"));
  N.R().CalculeReseau();
  ASSERT_EQ(survey::ListeBouclages().Count(), 1);
  ASSERT_EQ(survey::ListeBouclages().UnBouclage(0)->PtCommun, nullptr);
  auto f = Montre<TFicheVisuBoucles>();
  const std::vector<LigneLue> lu = LignesDe(*Controle<QListWidget>(*f, "ListeEcarts"));
  ASSERT_EQ(lu.size(), 2u);
  EXPECT_EQ(lu[0].texte, "Bouclages");
  EXPECT_EQ(lu[1].texte, "Erreur");
}

TEST_F(AnalyseBoucles, ChainesEtBouclesDansLeursCouleurs) {
  survey::TCavite* c = AvecBoucles();
  auto f = Montre<TFicheVisuBoucles>();
  // Each segment of a polyline of the scratch layer, with its pen.
  struct Trait {
    uint32_t couleur;
    int32_t largeur;
  };
  std::map<std::array<int32_t, 4>, std::vector<Trait>> segments;
  const auto cleDe = [](const foundation::TPoint& a, const foundation::TPoint& b) { return std::array<int32_t, 4>{a.X, a.Y, b.X, b.Y}; };
  for (const auto& o : f->Noyau().LeCalque(odBrouillon).ObjetsDessines) {
    const auto* l = dynamic_cast<const drawing::TDessinLigne*>(o.get());
    ASSERT_NE(l, nullptr);
    for (size_t i = 1; i < l->PointsList.size(); ++i)
      segments[cleDe(l->PointsList[i - 1].PointLoc(), l->PointsList[i].PointLoc())].push_back(
          {l->ObjetMotif->CouleurPlume, l->ObjetMotif->EpaisseurPlume});
  }
  int chaines = 0, boucles = 0;
  for (const survey::TVisee* v : c->Visees) {
    const auto cle = cleDe(foundation::XYVersDessin(v->PtOrigCalc->X, v->PtOrigCalc->Y),
                           foundation::XYVersDessin(v->PtCalc->X, v->PtCalc->Y));
    const auto it = segments.find(cle);
    const std::vector<Trait> traits = it == segments.end() ? std::vector<Trait>{} : it->second;
    const auto a = [&](int numero, int32_t largeur) {
      for (const Trait& t : traits)
        if (t.largeur == largeur && t.couleur == views::CouleurBoucle(numero)) return true;
      return false;
    };
    const std::string nom = Nom(v);
    if (v->NumCompens >= 0) {
      EXPECT_TRUE(a(v->NumCompens, 12)) << nom;
      ++chaines;
    }
    if (v->NumBoucle >= 0) {
      EXPECT_TRUE(a(v->NumBoucle, 5)) << nom;
      ++boucles;
    }
    if (v->NumCompens < 0 && v->NumBoucle < 0) {
      EXPECT_TRUE(traits.empty()) << nom;
    }
  }
  EXPECT_GE(chaines, 10);
  EXPECT_GE(boucles, 3);
  // The palette is taken modulo 9.
  EXPECT_EQ(views::CouleurBoucle(9), views::CouleurBoucle(0));
  EXPECT_EQ(views::CouleurBoucle(10), 0x0000FFu);
}

TEST_F(AnalyseBoucles, CoupesPuisFermetureRendentLeReseau) {
  survey::TCavite* c = AvecBoucles();
  survey::ContexteSurvey().Document.DocumentModifie = false;
  const EtatReseau avant = Etat(N.R());
  auto f = Montre<TFicheVisuBoucles>();
  auto* boucle = Controle<QToolButton>(*f, "CoupeBoucleBtn");
  auto* compens = Controle<QToolButton>(*f, "CoupeCompensBtn");
  auto* suppr = Controle<QToolButton>(*f, "SupprCoupeBtn");
  // The loop cut on its closing shot: the loop opens.
  boucle->click();
  EXPECT_TRUE(boucle->isChecked());
  survey::TPointSpeleo* w2 = N.Point(c, "w2");
  survey::TPointSpeleo* quatre = N.Point(c, "4");
  CliqueAuSol(*f, (w2->X + quatre->X) / 2, (w2->Y + quatre->Y) / 2);
  ASSERT_EQ(f->ListeDuoPts.Coupes().size(), 1u);
  EXPECT_EQ(f->ListeDuoPts.Coupes()[0].PtReel, quatre);
  EXPECT_EQ(f->ListeDuoPts.Coupes()[0].PtVirtuel->DesignPTopo, "4 (Bis)");
  EXPECT_EQ(survey::ListeBouclages().Count(), 0);
  // The chain cut at a2: a2 keeps its arriving shot, the next one goes to a
  // substitute.
  compens->click();
  EXPECT_FALSE(boucle->isChecked());
  survey::TPointSpeleo* a2 = N.Point(c, "a2");
  CliqueAuSol(*f, a2->X, a2->Y);
  ASSERT_EQ(f->ListeDuoPts.Coupes().size(), 2u);
  EXPECT_EQ(f->ListeDuoPts.Coupes()[1].PtReel, a2);
  EXPECT_EQ(f->ListeDuoPts.Coupes()[1].ViseePoint->PointVise, N.Point(c, "a3"));
  EXPECT_NE(Positions(N.R()).at("Boucles/a1"), avant.Positions.at("Boucles/a1")) << "calcul sans la compensation";
  EXPECT_FALSE(survey::ContexteSurvey().Document.DocumentModifie);
  // A substitute never reaches a file.
  {
    foundation::TFluxMemoire flux;
    EXPECT_THROW(N.R().Ecrit(flux), std::logic_error);
  }
  // The removal takes the cut whose line is nearest: the loop is back.
  suppr->click();
  const survey::TPointSpeleo* bis = f->ListeDuoPts.Coupes()[0].PtVirtuel;
  CliqueAuSol(*f, (bis->X + quatre->X) / 2, (bis->Y + quatre->Y) / 2);
  ASSERT_EQ(f->ListeDuoPts.Coupes().size(), 1u);
  EXPECT_EQ(f->ListeDuoPts.Coupes()[0].PtReel, a2);
  EXPECT_EQ(survey::ListeBouclages().Count(), 1);
  // The loop cut again, then the window closed.
  boucle->click();
  CliqueAuSol(*f, (w2->X + quatre->X) / 2, (w2->Y + quatre->Y) / 2);
  ASSERT_EQ(f->ListeDuoPts.Coupes().size(), 2u);
  f->reject();
  EXPECT_TRUE(f->ListeDuoPts.Vide());
  f.reset();
  CompareEtats(avant, Etat(N.R()), "fermeture après deux coupes");
  VerifieCoherence(N.R(), "fermeture");
}

TEST_F(AnalyseBoucles, CoupeQuiLaisseLaViseeDeBouclageSeuleVersUnPoint) {
  survey::TCavite* c = AvecBoucles();
  survey::ContexteSurvey().Document.DocumentModifie = false;
  // w2-4 closes the loop on 4: the walk never follows it to a station not
  // yet reached.
  survey::TVisee* boucle = Visee(c, "w2-4");
  survey::TVisee* coupee = Visee(c, "w1-w2");
  ASSERT_TRUE(boucle && coupee);
  ASSERT_TRUE(boucle->EstViseeRattach());
  const EtatReseau avant = Etat(N.R());
  survey::TPointSpeleo* w2 = N.Point(c, "w2");
  {
    auto f = Montre<TFicheVisuBoucles>();
    // The chain cut at w1: w1-w2 leaves from a substitute, and w2 is reached
    // only through w2-4.
    f->CoupeCompens(*N.Point(c, "w1"));
    ASSERT_EQ(f->ListeDuoPts.Coupes().size(), 1u);
    EXPECT_EQ(f->ListeDuoPts.Coupes()[0].ViseePoint, coupee);
    // w2 stays a station of its shots, computed from 4.
    for (const survey::TVisee* v : c->Visees)
      for (const survey::TPointSpeleo* p : {v->PointStation, v->PointVise})
        EXPECT_NE(static_cast<int>(p->TypePoint), survey::PointJonctionVirtuel) << p->DesignPTopo;
    EXPECT_EQ(boucle->PointStation, w2);
    EXPECT_EQ(coupee->PointVise, w2);
    EXPECT_TRUE(c->ListePoints.Contient(w2));
    EXPECT_TRUE(w2->Marque);
    f->reject();
    EXPECT_TRUE(f->ListeDuoPts.Vide());
  }
  EXPECT_EQ(coupee->PointStation, N.Point(c, "w1"));
  EXPECT_EQ(coupee->PointVise, w2);
  EXPECT_EQ(boucle->PointStation, w2);
  EXPECT_TRUE(boucle->EstViseeRattach());
  CompareEtats(avant, Etat(N.R()), "fermeture après la coupe de w1");
  VerifieCoherence(N.R(), "fermeture après la coupe de w1");
}

TEST_F(AnalyseBoucles, CalculEnEchecPendantUneCoupeEtALaFermeture) {
  survey::TCavite* c = AvecBoucles();
  survey::ContexteSurvey().Document.DocumentModifie = true;
  const EtatReseau avant = Etat(N.R());
  struct Cas {
    const char* quoi;
    bool fermeture;  // the window closed while the computation fails (else destroyed: no computation)
  } cas[] = {{"fenêtre fermée", true}, {"fenêtre détruite", false}};
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.quoi);
    CompteurCalculs calculs;
    {
      auto f = Montre<TFicheVisuBoucles>();
      f->CoupeBoucle(*Visee(c, "w2-4"));
      ASSERT_EQ(f->ListeDuoPts.Coupes().size(), 1u);
      // The second cut's computation fails: the cut is held all the same.
      calculs.Echec = true;
      EXPECT_THROW(f->CoupeCompens(*N.Point(c, "a2")), std::runtime_error);
      ASSERT_EQ(f->ListeDuoPts.Coupes().size(), 2u);
      if (k.fermeture) {
        EXPECT_THROW(f->reject(), std::runtime_error);
      }
    }
    calculs.Echec = false;
    CompareEtats(avant, Etat(N.R()), k.quoi);
    VerifieCoherence(N.R(), k.quoi);
    N.R().CalculeReseau();
  }
}

}  // namespace
