// The junction window on Qt, offscreen, driven by objectName and by clicks
// at the ground positions of stations: the status texts of its modes, the
// second-station rules (a table), the loop a valid junction makes with its
// marker at the loop's mean point, the deletion of a junction after its
// question, and the rubber line painted from the first station.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QToolButton>
#include <vector>

#include "drawing/point_compo.h"
#include "survey/bouclage.h"
#include "tests/formats/import_test_support.h"
#include "tests/views/windows/clic_sol.h"
#include "tests/views/windows/outils_boucles.h"
#include "foundation/contexte_foundation.h"
#include "platform/scripted_dialogs.h"
#include "views/contexte_views.h"
#include "views/jonctions.h"
#include "views/ports_vues.h"
#include "views/windows/fiche_saisie_boucle.h"
#include "tests/support/fixtures.h"

namespace {

using namespace essaifenetres;
using views::TFicheSaisieBoucle;

class Jonctions : public Boucles {
 protected:
  // The loop markers of the window: their ground positions, and whether
  // each is marked for removal.
  static std::vector<std::pair<foundation::TPointTopo, bool>> MarquesBoucles(TFicheSaisieBoucle& f) {
    std::vector<std::pair<foundation::TPointTopo, bool>> r;
    for (const auto& o : f.Noyau().LeCalque(odCompos).ObjetsDessines)
      if (const auto* m = dynamic_cast<const drawing::TPointBoucle*>(o.get())) {
        foundation::TPointTopo p;
        foundation::DessinVersPtTopo(m->PtLoc(), p);
        r.emplace_back(p, m->Del);
      }
    return r;
  }
  void Clique(TFicheSaisieBoucle& f, const survey::TPointSpeleo* p) { CliqueAuSol(f, p->X, p->Y); }
};

TEST_F(Jonctions, ModesEtTextesDeLaBarre) {
  DeuxBranches();
  auto f = Montre<TFicheSaisieBoucle>();
  EXPECT_EQ(f->windowTitle(), QString::fromUtf8("Gestion des jonctions"));
  EXPECT_EQ(f->iTypeFiche(), views::cfSaisieJonction);
  auto* cree = Controle<QToolButton>(*f, "CreeBoucleBtn");
  auto* suppr = Controle<QToolButton>(*f, "SupprBoucleBtn");
  auto* barre = Controle<QLabel>(*f, "MessageBar");
  ASSERT_TRUE(cree && suppr && barre);
  EXPECT_EQ(cree->toolTip(), QString::fromUtf8("Cree une jonction"));
  EXPECT_EQ(suppr->toolTip(), QString::fromUtf8("Supprime une jonction"));
  EXPECT_TRUE(MarquesBoucles(*f).empty());
  // Each button toggles its mode and leaves the other's first.
  struct Cas {
    QToolButton* bouton;
    bool creation, suppression;
    const char* texte;
  } cas[] = {
      {cree, true, false, "indiquez le premier point de la jonction"},
      {suppr, false, true, "Sélectionnez la jonction à supprimer"},
      {cree, true, false, "indiquez le premier point de la jonction"},
      {cree, false, false, ""},
      {suppr, false, true, "Sélectionnez la jonction à supprimer"},
      {suppr, false, false, ""},
  };
  for (const Cas& k : cas) {
    k.bouton->click();
    EXPECT_EQ(f->CreationBoucle, k.creation) << k.texte;
    EXPECT_EQ(f->SupprimeBoucle, k.suppression) << k.texte;
    EXPECT_EQ(cree->isChecked(), k.creation) << k.texte;
    EXPECT_EQ(suppr->isChecked(), k.suppression) << k.texte;
    EXPECT_EQ(barre->text(), QString::fromUtf8(k.texte));
  }
  EXPECT_FALSE(f->ModifBouclages);
}

TEST_F(Jonctions, SecondPointRefuseOuAccepte) {
  survey::TCavite* c = DeuxBranches();
  struct Cas {
    const char* quoi;
    const char *premier, *second;
    bool lie;
  } cas[] = {
      {"le premier point lui-même", "2", "2", false},
      {"l'autre bout de sa visée d'arrivée", "2", "1", false},
      {"l'autre bout d'une visée qui en part", "1", "2", false},
      {"un point de la surface, qui n'est pas une station souterraine", "1", "E", false},
      {"deux extrémités de branches", "2", "B2", true},
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.quoi);
    for (survey::TGalerie* g : c->Galeries)
      for (survey::TPointSpeleo* p : g->Points) p->PtBoucleAsso = nullptr;
    N.R().CalculeReseau();
    const EtatReseau avant = Etat(N.R());
    auto f = Montre<TFicheSaisieBoucle>();
    CompteurCalculs calculs;
    survey::TPointSpeleo* a = N.Point(c, k.premier);
    survey::TPointSpeleo* b = N.Point(c, k.second);
    Controle<QToolButton>(*f, "CreeBoucleBtn")->click();
    Clique(*f, a);
    EXPECT_EQ(f->Point1, a);
    EXPECT_TRUE(f->UnSaisi);
    EXPECT_EQ(Controle<QLabel>(*f, "MessageBar")->text(), QString::fromUtf8("indiquez le deuxième point de la jonction"));
    Clique(*f, b);
    if (!k.lie) {
      // Nothing: no link, no computation, the first station still waiting.
      EXPECT_EQ(calculs.Passes, 0);
      EXPECT_TRUE(f->CreationBoucle);
      EXPECT_EQ(f->Point1, a);
      EXPECT_FALSE(f->ModifBouclages);
      CompareEtats(avant, Etat(N.R()), k.quoi);
      continue;
    }
    // Each station takes the other, the network is computed again, the
    // loop has its marker at its mean point.
    EXPECT_EQ(a->PtBoucleAsso, b);
    EXPECT_EQ(b->PtBoucleAsso, a);
    EXPECT_GT(calculs.Passes, 0);
    EXPECT_TRUE(f->ModifBouclages);
    EXPECT_FALSE(f->CreationBoucle);
    EXPECT_FALSE(Controle<QToolButton>(*f, "CreeBoucleBtn")->isChecked());
    ASSERT_EQ(survey::ListeBouclages().Count(), 1);
    const survey::TBouclage& boucle = *survey::ListeBouclages().UnBouclage(0);
    EXPECT_EQ(boucle.PtCommun, N.Point(c, "1"));
    const auto marques = MarquesBoucles(*f);
    ASSERT_EQ(marques.size(), 1u);
    EXPECT_NEAR(marques[0].first.X, boucle.PtMoyenne.X, 0.001);
    EXPECT_NEAR(marques[0].first.Y, boucle.PtMoyenne.Y, 0.001);
    EXPECT_FALSE(marques[0].second);
    // The junction closes: both ends at the mean point.
    EXPECT_NEAR(a->X, b->X, 1e-6);
    EXPECT_NEAR(a->Y, b->Y, 1e-6);
  }
}

// The computation after a junction is the document's: the window asks the
// views' port for the network it shows; without the document's links the
// network computes itself, to the same junction.
TEST_F(Jonctions, LeDocumentCalculeApresLaJonction) {
  survey::TCavite* c = DeuxBranches();
  survey::TPointSpeleo* deux = N.Point(c, "2");
  survey::TPointSpeleo* b2 = N.Point(c, "B2");
  views::GardePortsVues ports;
  for (const bool document : {true, false}) {
    SCOPED_TRACE(document ? "port du document" : "sans port");
    deux->PtBoucleAsso = b2->PtBoucleAsso = nullptr;
    N.R().CalculeReseau();
    std::vector<survey::TReseau*> demandes;
    auto& port = views::ContexteViews().Ports.CalculeReseau;
    port = nullptr;
    if (document)
      port = [&demandes](survey::TReseau& r) {
        demandes.push_back(&r);
        r.CalculeReseau();
      };
    auto f = Montre<TFicheSaisieBoucle>();
    CompteurCalculs calculs;
    Controle<QToolButton>(*f, "CreeBoucleBtn")->click();
    Clique(*f, deux);
    Clique(*f, b2);
    EXPECT_TRUE(f->ModifBouclages);
    EXPECT_GT(calculs.Passes, 0);
    EXPECT_EQ(demandes.empty(), !document);
    for (survey::TReseau* r : demandes) EXPECT_EQ(r, &N.R());
    EXPECT_NEAR(deux->X, b2->X, 1e-6);
    EXPECT_NEAR(deux->Y, b2->Y, 1e-6);
  }
}

TEST_F(Jonctions, SuppressionApresLaQuestion) {
  survey::TCavite* c = DeuxBranches();
  survey::TPointSpeleo* deux = N.Point(c, "2");
  survey::TPointSpeleo* b2 = N.Point(c, "B2");
  views::LieJonction(*deux, *b2);
  N.R().CalculeReseau();
  ASSERT_EQ(survey::ListeBouclages().Count(), 1);
  auto f = Montre<TFicheSaisieBoucle>();
  ASSERT_EQ(MarquesBoucles(*f).size(), 1u);
  Controle<QToolButton>(*f, "SupprBoucleBtn")->click();
  // A station without a junction is not picked: no question.
  Clique(*f, N.Point(c, "B1"));
  EXPECT_TRUE(scripte_.Log().empty());
  // "Non" takes the marker for removal away and changes nothing.
  scripte_.QueueAnswer(platform::Answer::No);
  Clique(*f, b2);
  ASSERT_EQ(scripte_.Log().size(), 1u);
  EXPECT_EQ(scripte_.Log()[0].text, "Voulez-vous supprimer la jonction sélectionnée ?");
  EXPECT_EQ(MarquesBoucles(*f).size(), 1u);
  EXPECT_EQ(deux->PtBoucleAsso, b2);
  EXPECT_FALSE(f->ModifBouclages);
  // "Oui": every branch end loses its link, the loop and its marker go.
  CompteurCalculs calculs;
  scripte_.QueueAnswer(platform::Answer::Yes);
  Clique(*f, deux);
  EXPECT_EQ(deux->PtBoucleAsso, nullptr);
  EXPECT_EQ(b2->PtBoucleAsso, nullptr);
  EXPECT_GT(calculs.Passes, 0);
  EXPECT_TRUE(f->ModifBouclages);
  EXPECT_EQ(survey::ListeBouclages().Count(), 0);
  EXPECT_TRUE(MarquesBoucles(*f).empty());
}

TEST_F(Jonctions, FilElastiqueDepuisLePremierPoint) {
  survey::TCavite* c = DeuxBranches();
  auto f = Montre<TFicheSaisieBoucle>();
  Controle<QToolButton>(*f, "CreeBoucleBtn")->click();
  const survey::TPointSpeleo* un = N.Point(c, "1");
  Clique(*f, un);
  ASSERT_EQ(f->Point1, un);
  // The mouse moves away, below the drawing: the line runs from the station's
  // pixel to the mouse, in the overlay only.
  const foundation::TPoint depart = foundation::PtTopoVersEcran(un->PtTopo());
  const QPoint souris(depart.X, depart.Y + 120);
  QMouseEvent m(QEvent::MouseMove, QPointF(souris), f->BaseDessin->mapToGlobal(QPointF(souris)), Qt::NoButton,
                Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(f->BaseDessin, &m);
  QApplication::processEvents();
  const QImage image = f->BaseDessin->grab().toImage();
  const auto fonce = [&](int y) {
    for (int dx = -1; dx <= 1; ++dx)
      if (qGray(image.pixel(depart.X + dx, y)) < 200) return true;
    return false;
  };
  EXPECT_TRUE(fonce(depart.Y + 60));
  EXPECT_TRUE(fonce(depart.Y + 100));
  // Leaving the mode takes it away.
  Controle<QToolButton>(*f, "CreeBoucleBtn")->click();
  QApplication::processEvents();
  const QImage sans = f->BaseDessin->grab().toImage();
  EXPECT_GT(qGray(sans.pixel(depart.X, depart.Y + 100)), 200);
}

// A large cave seen whole (LA SALLE, 2,044 shots, well over half a metre
// per pixel): a click 3 pixels from a station picks it although that is
// more than the window's metre on the ground; a click where no station lies
// within the radius says so in the status bar and keeps the mode waiting.
TEST_F(Jonctions, ClicAQuelquesPixelsSurUneGrandeCavite) {
  testformats::ReseauImport r;
  for (int i = 0; i < 4; ++i) r.Dialogues.QueueAnswer(platform::Answer::Yes);
  ASSERT_TRUE(r.Importe(testsupport::Fixture("vtopo/LA SALLE.tro")));
  survey::TCavite* c = r.Cavite();
  ASSERT_NE(c, nullptr);
  ASSERT_GT(c->Visees.Count(), 2000);
  r.R().LaCaviteActive = c;
  r.R().Active();
  r.R().CalculeReseau();
  platform::ScopedDialogs garde(scripte_);
  auto f = Montre<TFicheSaisieBoucle>();
  const double e = foundation::ContexteFoundation().Vue.EchelleVue;
  ASSERT_GT(e, 0);
  ASSERT_GT(1 / e, 0.5) << "mètres par pixel";
  std::vector<survey::TPointSpeleo*> stations;
  for (survey::TPointSpeleo* p : c->ListePoints)
    if (p->TypePoint == survey::PointSouterrain) stations.push_back(p);
  // In pixels, from a ground point to the nearest station but one.
  const auto plusProche = [&](double x, double y, const survey::TPointSpeleo* sauf) {
    double d = 1e300;
    for (const survey::TPointSpeleo* p : stations)
      if (p != sauf) d = std::min(d, std::hypot(p->X - x, p->Y - y) * e);
    return d;
  };
  // The station farthest from the others on screen: more than 6 pixels
  // from any, so that a click 3 pixels from it is nearer to it than to any
  // other.
  survey::TPointSpeleo* isolee = nullptr;
  double ecartMax = 0;
  for (survey::TPointSpeleo* p : stations)
    if (const double d = plusProche(p->X, p->Y, p); d > ecartMax) {
      ecartMax = d;
      isolee = p;
    }
  ASSERT_GT(ecartMax, 6.5);
  auto* barre = Controle<QLabel>(*f, "MessageBar");
  Controle<QToolButton>(*f, "CreeBoucleBtn")->click();

  // Nothing near: the status says so, no first station.
  const foundation::TPoint coin = foundation::EcranVersDessin(foundation::TPoint{0, 0});
  foundation::TPointTopo haut;
  foundation::DessinVersPtTopo(coin, haut);
  bool vide = false;
  for (int px = 20; px < f->BaseDessin->width() - 20 && !vide; px += 20)
    for (int py = 20; py < f->BaseDessin->height() - 20 && !vide; py += 20) {
      const double x = haut.X + px / e, y = haut.Y - py / e;
      if (plusProche(x, y, nullptr) < 20) continue;
      vide = true;
      CliqueAuSol(*f, x, y);
    }
  ASSERT_TRUE(vide) << "aucun endroit de la vue loin des stations";
  EXPECT_FALSE(f->UnSaisi);
  EXPECT_EQ(barre->text(), QString::fromUtf8("Aucune station à cet endroit : indiquez le premier point de la jonction"));

  // Three pixels east of the station: it is the first station.
  CliqueAuSol(*f, isolee->X + 3 / e, isolee->Y);
  EXPECT_EQ(f->Point1, isolee) << isolee->DesignPTopo;
  EXPECT_TRUE(f->UnSaisi);
  EXPECT_EQ(barre->text(), QString::fromUtf8("indiquez le deuxième point de la jonction"));
  // Then a click on nothing keeps it and tells why.
  CliqueAuSol(*f, isolee->X, isolee->Y + 40 / e);
  if (plusProche(isolee->X, isolee->Y + 40 / e, nullptr) > 2 * views::PixelsAccrocheJonction) {
    EXPECT_EQ(f->Point1, isolee);
    EXPECT_EQ(barre->text(), QString::fromUtf8("Aucune station à cet endroit : indiquez le deuxième point de la jonction"));
  }
}

}  // namespace
