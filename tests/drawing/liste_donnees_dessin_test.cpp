// The element list: its record (with the older five-list form), pruning and
// recomputation after survey corrections with fills kept consistent, copies
// and transfers, pattern locks, and sizes that no fixed buffer bounds.
#include <gtest/gtest.h>

#include <cmath>

#include "drawing/liste_donnees_dessin.h"
#include "survey/suppressions.h"
#include "tests/drawing/outils_motifs.h"
#include "tests/support/dossier_temp.h"
#include "tests/support/outils_dessin.h"
#include "drawing/contexte_drawing.h"

namespace {

using namespace testdessin;
using foundation::TFluxMemoire;

// Reads a fixture's bytes whole from the source tree's tests/drawing/fixtures folder, so the build
// must define GRAVELUNE_SOURCE_DIR.
std::string Fixture(const std::string& nom) {
  return testsupport::LitOctets(std::string(GRAVELUNE_SOURCE_DIR) + "/tests/drawing/fixtures/" + nom);
}

// A straight survey 1-2-3-4-5 along X, a shot per 10 m.
class ListeDessin : public ::testing::Test {
 protected:
  // Stations 1 to 5 sit at x = 0, 10, 20, 30 and 40 on y = 0, and v[0] to v[3] are the shots 1-2
  // to 4-5. The document is prepared first, and then the list is pointed at the cave's shots,
  // which every later ReferencePoints call needs.
  ListeDessin() {
    cave = reseau.Cavite("A");
    for (int i = 1; i <= 5; ++i) reseau.Station(cave, std::to_string(i), (i - 1) * 10.0, 0);
    for (int i = 1; i < 5; ++i) v[i - 1] = reseau.Visee(cave, std::to_string(i), std::to_string(i + 1));
    reseau.PrepareDocument();
    liste.LesViseesDessin = &cave->Visees;
  }

  // A line whose points sit 1 m north of the given survey abscissas.
  TObjetDonneesBasique* Ligne(std::initializer_list<double> xs) {
    // The list takes ownership of the new line and hands back the pointer it keeps.
    // ReferencePoints then ties each point to a shot, so LesViseesDessin must already be set.
    auto e = std::make_unique<TObjetDonneesBasique>();
    for (double x : xs) e->AjoutePointDessin(false, x, 1);
    TObjetDonneesBasique* l = liste.AjouteDonneesDessin(std::move(e));
    l->ReferencePoints();
    return l;
  }
  TObjetDonneesRemplir* Rempli(std::initializer_list<TObjetDonneesBasique*> lignes) {
    // The fill only points at lines the list already owns; the cast is needed because
    // AjouteDonneesDessin returns the base type.
    auto r = std::make_unique<TObjetDonneesRemplir>();
    r->ListePoly = lignes;
    return static_cast<TObjetDonneesRemplir*>(liste.AjouteDonneesDessin(std::move(r)));
  }

  // Members are built in declaration order and destroyed in reverse, so the list, declared last,
  // goes before the survey whose shots it points at, and the context outlives both.
  Contexte contexte;
  Reseau reseau;
  TCavite* cave = nullptr;
  TVisee* v[4] = {};
  TListeDonneesDessin liste;
};

TEST_F(ListeDessin, Level499ListHoldsFiveLists) {
  TFluxMemoire f(Fixture("liste_499.bin"));
  // The reading level has to be in place before LitObjet; at 499 the list is read in its older
  // form, and every byte must be used.
  testmotifs::Niveau n(499);
  ASSERT_TRUE(liste.LitObjet(f));
  EXPECT_EQ(f.Restant(), 0u);
  ASSERT_EQ(liste.LesMultiPoints.Count(), 1);
  ASSERT_EQ(liste.LesRemplissages.Count(), 1);
  ASSERT_EQ(liste.LesTextes.Count(), 1);
  ASSERT_EQ(liste.LesSymboles.Count(), 1);
  const TObjetDonneesRemplir* r = liste.LesRemplissages.First();
  ASSERT_EQ(r->ListePoly.size(), 1u);
  // The fill's line comes back as the very line object that was read.
  EXPECT_EQ(r->ListePoly[0], liste.LesMultiPoints.First());
  EXPECT_EQ(r->MotifDessin, contexte.bibliotheque.UnTrait(2));
  const TObjetTexte* t = liste.LesTextes.First();
  EXPECT_EQ(t->UnTexte, "Salle");
  EXPECT_EQ(t->UneFonte(), contexte.bibliotheque.UneFonte(6));
  EXPECT_EQ(t->CoeffTexte, 7);
  EXPECT_EQ(liste.LesSymboles.First()->MotifDessin, contexte.bibliotheque.UnSymbole(3));
  // Every element read, of each kind, names this list as its owner.
  liste.PourTousObjets([&](TObjetDonneesBasique& e) { EXPECT_EQ(e.ListeDonneesProprio, &liste); });
  // Its points are tied to the shots of the cave being read.
  EXPECT_EQ(liste.LesMultiPoints.First()->LePointDessin(0)->VisRefDessin, cave->LaVisee(1));
}

TEST_F(ListeDessin, PruningAfterShotsWereMarkedForDeletion) {
  // A point takes the shot with the nearest end, the first on a tie: 37 m
  // is on shot 3, 26 m on shot 2, below 10 m on shot 0.
  TObjetDonneesBasique* trois = Ligne({4, 15, 37});
  // This line loses its 37 m point on shot 3, and a single point left is not kept as a line, which
  // is why only three lines remain below.
  TObjetDonneesBasique* deux = Ligne({4, 37});
  TObjetDonneesBasique* autre = Ligne({4, 15});
  TObjetDonneesBasique* quatre = Ligne({5, 6});
  // Both of its points are on shot 3, so the whole line goes.
  TObjetDonneesBasique* cinq = Ligne({37, 38});
  TObjetDonneesRemplir* perdu = Rempli({deux, cinq, autre});     // loses two lines
  TObjetDonneesRemplir* garde = Rempli({autre, quatre, deux});   // loses one
  v[3]->AEffacer = true;
  // After shot 4-5 is flagged and the list is pruned, trois keeps its points at 4 and 15 m while
  // deux and cinq are deleted. Perdu is left with autre alone and is dropped, and garde keeps
  // autre and quatre in their order.
  liste.EffaceObjetsSansPoints();
  EXPECT_EQ(trois->Points.Count(), 2);
  ASSERT_EQ(liste.LesMultiPoints.Count(), 3);
  // The surviving lines keep their relative order.
  EXPECT_EQ(liste.LesMultiPoints.IndexOf(trois), 0);
  ASSERT_EQ(liste.LesRemplissages.Count(), 1);
  EXPECT_EQ(liste.LesRemplissages.First(), garde);
  EXPECT_EQ(garde->ListePoly, (std::vector<TObjetDonneesBasique*>{autre, quatre}));
  (void)perdu;
}

TEST_F(ListeDessin, RecomputationDeletesWhatCannotBePlacedAndDetachesItFromFills) {
  // Lines a and c lie wholly on shot 0. The middle line has its 26 m point on shot 2 and its 37 m
  // point on shot 3, so removing those shots leaves it with no point.
  TObjetDonneesBasique* a = Ligne({4, 15});
  Ligne({26, 37});
  TObjetDonneesBasique* c = Ligne({5, 6, 7});
  TObjetDonneesRemplir* r = Rempli({a, liste.LesMultiPoints.UnObjet(1), c});
  // Shot 2 and 3 were removed: the points tied to them are detached.
  survey::TSuppressions s;
  s.AjouteVisee(v[2]);
  s.AjouteVisee(v[3]);
  // Nettoie only detaches the points. The element itself is deleted by the CalculeDessin that
  // follows, which also takes it out of the fill.
  liste.Nettoie(s);
  liste.CalculeDessin();
  ASSERT_EQ(liste.LesMultiPoints.Count(), 2);
  EXPECT_EQ(liste.LesMultiPoints.UnObjet(0), a);
  EXPECT_EQ(liste.LesMultiPoints.UnObjet(1), c);
  EXPECT_EQ(r->ListePoly, (std::vector<TObjetDonneesBasique*>{a, c}));
  // The placed points follow the survey.
  reseau["2"]->Y = 10;
  Reseau::MajLongueurs(v[0]);
  Reseau::MajLongueurs(v[1]);
  liste.CalculeDessin();
  EXPECT_GT(a->LePointDessin(0)->Yhab, 1);
}

TEST_F(ListeDessin, LabelOnARemovedStationShowsErrUntilPruned) {
  auto t = std::make_unique<TObjetTexte>();
  // With TypeInfo 3 and a reference station, CalculePoints writes the station's name as the text,
  // here "3".
  t->TypeInfo = 3;
  t->PointDeRef = reseau["3"];
  t->AjoutePointDessin(false, 21, 1);
  t->AjoutePointDessin(false, 22, 1);
  auto* texte = static_cast<TObjetTexte*>(liste.AjouteDonneesDessin(std::move(t)));
  texte->ReferencePoints();
  texte->CalculePoints();
  EXPECT_EQ(texte->UnTexte, "3");
  survey::TSuppressions s;
  s.AjoutePoint(reseau["3"]);
  // Removing station 3 clears the label's reference, but the label is kept. It shows "Err" when
  // recomputed and goes away at the next CalculeDessin.
  liste.Nettoie(s);
  EXPECT_EQ(texte->PointDeRef, nullptr);
  texte->CalculePoints();
  EXPECT_EQ(texte->UnTexte, "Err");
  liste.CalculeDessin();
  EXPECT_TRUE(liste.LesTextes.Vide());
}

TEST_F(ListeDessin, CopiesBelongToTheirListAndFillsBoundTheCopiedLines) {
  TObjetDonneesBasique* a = Ligne({4, 15});
  a->EstCercle = true;
  TObjetDonneesBasique* b = Ligne({24, 33});
  // The list holds five elements in all: two lines, this fill, a text, and a symbol whose own text
  // must be copied with it.
  Rempli({a, b});
  auto t = std::make_unique<TObjetTexte>();
  t->UnTexte = "x";
  t->Alignement = 2;
  t->CoeffTexte = 3;
  t->AjoutePointDessin(false, 1, 1);
  t->AjoutePointDessin(false, 2, 1);
  liste.AjouteDonneesDessin(std::move(t))->ReferencePoints();
  auto s = std::make_unique<TObjetDonneesSymbole>();
  s->AjoutePointDessin(false, 1, 1);
  s->AjoutePointDessin(false, 2, 1);
  s->TexteSymb = std::make_unique<TObjetTexte>();
  s->TexteSymb->UnTexte = "S";
  liste.AjouteDonneesDessin(std::move(s))->ReferencePoints();

  TListeDonneesDessin copie;
  copie.LesViseesDessin = &cave->Visees;
  {
    // GardeValeur sets CopieMemeCavite for this block and puts the old value back at its end.
    // While it is on, copied points keep the original shots, as checked for v[0] below.
    GardeValeur<bool> meme(ContexteDrawing().Dessin.CopieMemeCavite, true);
    liste.CreeCopieDessin(copie);
  }
  ASSERT_EQ(copie.NombreElements(), 5);
  copie.PourTousObjets([&](TObjetDonneesBasique& e) { EXPECT_EQ(e.ListeDonneesProprio, &copie); });
  const TObjetDonneesRemplir* r = copie.LesRemplissages.First();
  EXPECT_EQ(r->ListePoly, (std::vector<TObjetDonneesBasique*>{copie.LesMultiPoints.UnObjet(0),
                                                              copie.LesMultiPoints.UnObjet(1)}));
  EXPECT_TRUE(copie.LesMultiPoints.First()->EstCercle);
  // Each original records its copy in EquivTransfert, and the copied fill lists those copies
  // rather than the original lines.
  EXPECT_EQ(a->EquivTransfert, copie.LesMultiPoints.First());
  EXPECT_EQ(copie.LesMultiPoints.First()->LePointDessin(0)->VisRefDessin, v[0]);
  const TObjetTexte* tc = copie.LesTextes.First();
  // A copied text comes out flagged EstAncien, while its Alignement and CoeffTexte are carried
  // over.
  EXPECT_TRUE(tc->EstAncien);
  EXPECT_EQ(tc->Alignement, 2);
  EXPECT_EQ(tc->CoeffTexte, 3);
  ASSERT_TRUE(copie.LesSymboles.First()->TexteSymb);
  EXPECT_EQ(copie.LesSymboles.First()->TexteSymb->UnTexte, "S");
  // A copied text can choose its shots again: it knows its list.
  EXPECT_EQ(copie.LesTextes.First()->CalculePoints(), 2);
}

TEST_F(ListeDessin, TransferMovesEverythingAndKeepsFillsOnTheirLines) {
  TObjetDonneesBasique* a = Ligne({4, 15});
  TObjetDonneesBasique* b = Ligne({24, 33});
  TObjetDonneesRemplir* r = Rempli({a, b});
  liste.AjouteDonneesDessin(std::make_unique<TObjetTexte>());
  TListeDonneesDessin destination;
  // The destination already owns a line, so transferred lines are appended after it and a ends at
  // index 1.
  destination.AjouteDonneesDessin(std::make_unique<TObjetDonneesBasique>());
  liste.Transfere(destination);
  EXPECT_EQ(liste.NombreElements(), 0);
  ASSERT_EQ(destination.LesMultiPoints.Count(), 3);
  EXPECT_EQ(destination.LesMultiPoints.UnObjet(1), a);
  EXPECT_EQ(destination.LesRemplissages.First(), r);
  // The fill is moved, not copied: the same object now names the destination as owner and still
  // points at a and b.
  EXPECT_EQ(r->ListeDonneesProprio, &destination);
  EXPECT_EQ(r->ListePoly, (std::vector<TObjetDonneesBasique*>{a, b}));
  // The line-removal routine takes a line out of the fills.
  EXPECT_TRUE(destination.SupprimeLigne(a));
  EXPECT_EQ(r->ListePoly, (std::vector<TObjetDonneesBasique*>{b}));
  destination.SupprimeLigne(b);
  // Once both lines are gone the fill is empty, and NettoieObjetsRemplis removes it.
  destination.NettoieObjetsRemplis();
  EXPECT_TRUE(destination.LesRemplissages.Vide());
}

TEST_F(ListeDessin, NoFixedLimitOnPoints) {
  // A line of 100,001 points is written and read whole.
  auto e = std::make_unique<TObjetDonneesBasique>();
  for (int i = 0; i < 100001; ++i) {
    TPointDessin* p = e->AjoutePointDessin(false, i * 0.0003, 1);
    // The points cycle through the four shots, so point 100000 gets v[100000 % 4], that is v[0].
    // Meanwhile x runs from 0 to 30 m in steps of 0.0003 m.
    p->VisRefDessin = v[i % 4];
    p->LHab = i;
  }
  liste.AjouteDonneesDessin(std::move(e));
  TFluxMemoire f;
  ASSERT_TRUE(liste.EcritObjet(f));
  f.PlaceA(0);
  TListeDonneesDessin lue;
  ASSERT_TRUE(lue.LitObjet(f));
  ASSERT_EQ(lue.LesMultiPoints.First()->Points.Count(), 100001);
  EXPECT_EQ(lue.LesMultiPoints.First()->LePointDessin(100000)->LHab, 100000);
  EXPECT_EQ(lue.LesMultiPoints.First()->LePointDessin(100000)->VisRefDessin, v[0]);
  // A Bézier path flattens into as many points as it needs.
  TObjetDonneesBasique courbe;
  // The 2101 points form 700 cubic segments. Every third point lies on y = 0, and the two control
  // points between them sit at -40 when i / 3 is even and at +40 when it is odd. So points 1 and 2
  // are at -40, and points 4 and 5 are at +40.
  for (int i = 0; i < 3 * 700 + 1; ++i)
    courbe.AjoutePointDessin(false, i, (i % 3 == 0) ? 0 : ((i / 3) % 2 ? 40 : -40));
  courbe.TransfoEnBezierGravelune();
  // Flattening yields more than 1001 points, each marked valid.
  EXPECT_GT(courbe.Points.Count(), 1001);
  for (const TPointDessin* p : courbe.Points) EXPECT_TRUE(p->PointOk);
}

TEST_F(ListeDessin, PatternLocksFollowTheDrawingKind) {
  TObjetTrait* style = static_cast<TObjetTrait*>(contexte.bibliotheque.UnTrait(3));
  TFontObjetType* fonte = contexte.bibliotheque.UneFonte(6);
  Ligne({1, 2})->MotifDessin = style;
  auto t = std::make_unique<TObjetTexte>();
  t->MotifDessin = fonte;
  liste.AjouteDonneesDessin(std::move(t));
  // Locks are cleared before each computation, so the result shows only what the current drawing
  // kind sets.
  style->SetVerrou(false);
  // A line uses this style, so the call reports it as used. In the default kind only the plan lock
  // is set; after switching to tddAltiDev only the altitude lock is.
  EXPECT_TRUE(liste.CalculVerrousMotifdeBase(style));
  EXPECT_TRUE(style->VerrouPlan);
  EXPECT_FALSE(style->VerrouAlti);
  style->SetVerrou(false);
  liste.TypeDeDessin = foundation::TTypeDeDessin::tddAltiDev;
  EXPECT_TRUE(liste.CalculVerrousMotifdeBase(style));
  EXPECT_FALSE(style->VerrouPlan);
  EXPECT_TRUE(style->VerrouAlti);
  fonte->SetVerrou(false);
  // A text uses this font, and the font gets both locks even in the tddAltiDev kind.
  EXPECT_TRUE(liste.CalculVerrousMotifdeBase(fonte));
  EXPECT_TRUE(fonte->VerrouPlan && fonte->VerrouAlti);
  // No element uses style 4, so nothing is locked and the call returns false.
  EXPECT_FALSE(liste.CalculVerrousMotifdeBase(contexte.bibliotheque.UnTrait(4)));
  // The first argument replaces the second in the elements, so the line that used style now uses
  // style 4.
  liste.FusionneMotifsdeBase(contexte.bibliotheque.UnTrait(4), style);
  EXPECT_EQ(liste.LesMultiPoints.First()->MotifDessin, contexte.bibliotheque.UnTrait(4));
}

TEST_F(ListeDessin, CalibrationCarriesTheDrawing) {
  TObjetDonneesBasique* l = Ligne({0, 10});
  // The coordinates are set by hand, so the result depends only on the calibration pairs.
  l->LePointDessin(0)->Xhab = 0;
  l->LePointDessin(0)->Yhab = 0;
  l->LePointDessin(1)->Xhab = 10;
  l->LePointDessin(1)->Yhab = 0;
  // Drawing (0,0)→(10,0) maps to ground (100,100)→(100,120). The 10 m vector along x becomes 20 m
  // along y, which is a quarter turn and a scale of 2, so the point at (10, 0) lands at (100,
  // 120).
  liste.PointsDessinCalage = {foundation::PtTopoXY(0, 0), foundation::PtTopoXY(10, 0)};
  liste.PointsTerrainCalage = {foundation::PtTopoXY(100, 100), foundation::PtTopoXY(100, 120)};
  liste.TransfoDessin();
  EXPECT_NEAR(l->LePointDessin(1)->Xhab, 100, 1e-9);
  EXPECT_NEAR(l->LePointDessin(1)->Yhab, 120, 1e-9);
  // Coincident calibration points leave it as it is.
  liste.PointsDessinCalage = {foundation::PtTopoXY(0, 0), foundation::PtTopoXY(0, 0)};
  liste.TransfoDessin();
  EXPECT_NEAR(l->LePointDessin(1)->Yhab, 120, 1e-9);
}

}  // namespace
