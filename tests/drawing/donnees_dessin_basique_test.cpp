// Cave drawings and offset parts: merge, moves and copies between drawings,
// recomputation with cross sections and displaced parts, pruning, older
// records, the .CFG walk and mirroring.
#include <gtest/gtest.h>

#include <numbers>

#include "drawing/donnees_dessin_basique.h"
#include "drawing/ports_dessin.h"
#include "tests/drawing/outils_motifs.h"
#include "tests/support/dossier_temp.h"
#include "tests/support/outils_dessin.h"
#include "drawing/contexte_drawing.h"

namespace {

using namespace testdessin;
using foundation::TFluxMemoire;

constexpr double kPi = std::numbers::pi;

// Reads a fixture's bytes whole from the source tree, so the tests can feed them to an in-memory
// stream.
std::string Fixture(const std::string& nom) {
  return testsupport::LitOctets(std::string(GRAVELUNE_SOURCE_DIR) + "/tests/drawing/fixtures/" + nom);
}

// Shot 1-2 runs 10 m east from station 1 at (0, 10) to station 2 at (10, 10), and shot 2-3 goes
// north to (10, 25). Points such as (1, 11) or (6, 11) in the tests lie near shot 1-2, and the
// fixture's own check shows (6, 11) binds to it.
class DessinCavite : public ::testing::Test {
 protected:
  DessinCavite() {
    reseau.Station(reseau.Cavites.First(), "E1", 0, 0, 100);
    cave = reseau.Cavite("A");
    reseau.Station(cave, "1", 0, 10);
    reseau.Station(cave, "2", 10, 10);
    reseau.Station(cave, "3", 10, 25);
    v[0] = reseau.Visee(cave, "E1", "1");
    v[1] = reseau.Visee(cave, "1", "2");
    v[2] = reseau.Visee(cave, "2", "3");
    reseau.PrepareDocument();
    dessin.DefViseesDeRef(&cave->Visees);
    ContexteDrawing().Dessin.CaviteDessinCourante = cave;
  }

  // The line belongs to the drawing's element list; the raw pointer stays usable only while that
  // list holds it.
  TObjetDonneesBasique* LigneDe(TDonneesDessinBasique& d, std::initializer_list<std::pair<double, double>> pts) {
    return Ligne(d.ListeDonneesDessin, pts);
  }

  // Both the cut point and the position point of the section hang on the same shot, and the
  // position sits 5 m along it.
  std::unique_ptr<TDonneesCoupe> Coupe(TVisee* visee) {
    auto c = std::make_unique<TDonneesCoupe>();
    c->PointDeCoupe->VisRefDessin = visee;
    c->PointPosition->VisRefDessin = visee;
    c->PointPosition->LHab = 5;
    return c;
  }

  // Members are destroyed in reverse order, so dessin, which keeps a pointer to the cave's shot
  // list, goes before the network that owns those shots.
  Contexte contexte;
  Reseau reseau;
  TCavite* cave = nullptr;
  // Filled in the order the shots are made: E1-1, then 1-2, then 2-3.
  TVisee* v[3] = {};
  TDonneesDessinBasique dessin;
};

TEST_F(DessinCavite, MergeIntoAnotherCaveDrawing) {
  struct Case {
    const char* nom;
    bool coupesSource, coupesDest;
    int32_t echelleSource, echelleDest;
    double coeffAttendu;
    int32_t echelleAttendue;
  };
  // Traced rows: a source with sections and a destination without them hands over its 3.0. Every
  // other mix of sections leaves the destination's 2.0. The scale ends at 500 whenever either side
  // holds 500, and stays -1 only when both sides are -1.
  const Case cases[] = {
      {"no sections either side keeps the destination's coefficient", false, false, -1, -1, 2.0, -1},
      {"sections only in the source give theirs", true, false, -1, 500, 3.0, 500},
      {"sections on both sides keep the destination's", true, true, 500, -1, 2.0, 500},
      {"a set scale is kept", false, false, 250, 500, 2.0, 500},
  };
  for (const Case& c : cases) {
    TDonneesDessinBasique source, destination;
    source.CoeffDessinCoupes = 3.0;
    destination.CoeffDessinCoupes = 2.0;
    source.EchelleDessin = c.echelleSource;
    destination.EchelleDessin = c.echelleDest;
    if (c.coupesSource) source.ListeCoupes.Add(Coupe(v[1]));
    if (c.coupesDest) destination.ListeCoupes.Add(Coupe(v[1]));
    LigneDe(source, {{1, 11}, {5, 11}});
    source.ListeEcarts.Add(std::make_unique<TDonneesEcart>());
    // After the merge the source is empty, and the moved line and offset part name the
    // destination, or its element list, as their owner.
    source.AjouteDessinCavite(destination);
    EXPECT_EQ(destination.CoeffDessinCoupes, c.coeffAttendu) << c.nom;
    EXPECT_EQ(destination.EchelleDessin, c.echelleAttendue) << c.nom;
    EXPECT_TRUE(source.DessinVide()) << c.nom;
    EXPECT_EQ(destination.ListeDonneesDessin.LesMultiPoints.Count(), 1) << c.nom;
    EXPECT_EQ(destination.ListeDonneesDessin.LesMultiPoints.First()->ListeDonneesProprio,
              &destination.ListeDonneesDessin);
    ASSERT_EQ(destination.ListeEcarts.Count(), 1) << c.nom;
    EXPECT_EQ(destination.UnEcart(0)->Proprio, &destination);
  }
}

TEST_F(DessinCavite, RecomputationPlacesSectionsRelativelyAndOffsetPartsDisplaced) {
  LigneDe(dessin, {{1, 11}, {5, 11}});
  auto c = Coupe(v[1]);
  // An angle of 0 with LHab 5 puts the section's origin at (5, 10), halfway along shot 1-2.
  c->PointPosition->AngleHab = 0;  // 5 m along shot 1-2: (5, 10)
  auto e = std::make_unique<TObjetDonneesBasique>();
  e->AjoutePointDessin(false, 0, 0)->LHab = 0;
  TPointDessin* p = e->AjoutePointDessin(false, 0, 0);
  p->LHab = 1;
  p->AngleHab = kPi / 2;
  c->AjouteDonneesDessin(std::move(e));
  TDonneesCoupe* coupe = dessin.ListeCoupes.Add(std::move(c));
  auto partie = std::make_unique<TDonneesEcart>();
  partie->ViseesEcart.Add(v[1]);
  // The part is displaced by (100, -50), so its line point (2, 11) is expected at (102, -39).
  partie->PositX = 100;
  partie->PositY = -50;
  TObjetDonneesBasique* deplacee = LigneDe(*partie, {{2, 11}, {6, 11}});
  dessin.ListeEcarts.Add(std::move(partie));
  dessin.CoeffDessinCoupes = 2;
  {
    // The relative coefficient of 2 is set only for the block that holds the CalculeDessin call.
    GardeValeur<double> coeff(ContexteDrawing().Dessin.CoeffRelatif, 2.0);
    dessin.CalculeDessin();
  }
  // The section's second point lies 1 m from its first. With coefficient 2 it lands 2 m out, at (5
  // + 2, 10).
  EXPECT_EQ(coupe->LeCoeffDessinCoupe, 2);
  const TObjetDonneesBasique* l = coupe->LesMultiPoints.First();
  EXPECT_NEAR(l->LePointDessin(1)->Xhab, 5 + 2, 1e-9);
  EXPECT_NEAR(l->LePointDessin(1)->Yhab, 10, 1e-9);
  EXPECT_NEAR(deplacee->LePointDessin(0)->Xhab, 102, 1e-9);
  EXPECT_NEAR(deplacee->LePointDessin(0)->Yhab, -39, 1e-9);
  // After the computation, the context's horizontal offset and relative flag are back at rest, and
  // the main line keeps x = 1.
  EXPECT_EQ(ContexteDrawing().Dessin.DecalageDessinX, 0);
  EXPECT_NEAR(dessin.ListeDonneesDessin.LesMultiPoints.First()->LePointDessin(0)->Xhab, 1, 1e-9);
  EXPECT_FALSE(ContexteDrawing().Dessin.CalculRelatif);
}

TEST_F(DessinCavite, PruningDropsSectionsAndOffsetPartsWhoseShotsWentEvenWithElements) {
  dessin.ListeCoupes.Add(Coupe(v[2]));
  dessin.ListeCoupes.Add(Coupe(v[1]));
  auto partie = std::make_unique<TDonneesEcart>();
  partie->ViseesEcart.Add(v[2]);
  LigneDe(*partie, {{2, 11}, {6, 11}});
  dessin.ListeEcarts.Add(std::move(partie));
  auto autre = std::make_unique<TDonneesEcart>();
  autre->ViseesEcart.Add(v[1]);
  autre->ViseesEcart.Add(v[2]);
  LigneDe(*autre, {{2, 11}, {6, 11}});
  TDonneesEcart* reste = dessin.ListeEcarts.Add(std::move(autre));
  // Only shot 2-3 is marked. The section on it goes, and so does the part that held nothing but
  // that shot. The part that also holds shot 1-2 stays, with that shot alone.
  v[2]->AEffacer = true;
  dessin.EffaceObjetsSansPoints();
  ASSERT_EQ(dessin.ListeCoupes.Count(), 1);
  EXPECT_EQ(dessin.UneCoupe(0)->PointDeCoupe->VisRefDessin, v[1]);
  ASSERT_EQ(dessin.ListeEcarts.Count(), 1);
  EXPECT_EQ(dessin.UnEcart(0), reste);
  EXPECT_EQ(reste->ViseesEcart.Visees, std::vector<TVisee*>{v[1]});
}

TEST_F(DessinCavite, OffsetPartScalingAboutItsCentre) {
  TDonneesEcart partie;
  partie.CentreEcart = foundation::PtTopoXY(1000, 1000);
  // Scaling about (1000, 1000) by 0.5 gives 1000 + (3000 - 1000) × 0.5 = 2000 and 1000 + (-500 -
  // 1000) × 0.5 = 250. A coefficient of 1 leaves the point where it was.
  for (const auto& [coeff, x, y] : {std::tuple{1.0, 3000, -500}, std::tuple{0.5, 2000, 250}}) {
    partie.CoeffDessinEcart = coeff;
    foundation::TPoint p{3000, -500};
    partie.CalculePointsTransfo(p);
    EXPECT_EQ(p.X, x) << coeff;
    EXPECT_EQ(p.Y, y) << coeff;
  }
}

TEST_F(DessinCavite, Level205OffsetPartTakesTheConfiguredWatermarkColour) {
  // Set before the read, because the expected colour comes from this context value and not from
  // the record.
  ContexteDrawing().Dessin.CouleurFiligrane = 0x123456;
  TFluxMemoire f(Fixture("ecart_205.bin"));
  testmotifs::Niveau n(205);
  TDonneesEcart partie;
  ASSERT_TRUE(partie.LitObjet(f));
  // Zero bytes left means the level-205 read consumed the record exactly.
  EXPECT_EQ(f.Restant(), 0u);
  EXPECT_EQ(partie.CouleurFiligr, 0x123456u);
  EXPECT_EQ(partie.ViseesEcart.Visees, std::vector<TVisee*>{v[1]});
  EXPECT_EQ(partie.PositX, 5);
  EXPECT_EQ(partie.PositY, -3);
  EXPECT_EQ(partie.CoeffDessinEcart, 0.5);
  EXPECT_TRUE(partie.CadreEcart);
  EXPECT_EQ(partie.MargeCadre, 2);
  EXPECT_EQ(partie.TraitCadre.Design, "Cadre");
  EXPECT_EQ(partie.TraitCadre.CouleurPlume, 0xFFu);
  EXPECT_EQ(partie.TraitCadre.EpaisseurPlume, 2);
  EXPECT_EQ(partie.TraitCadre.StylePinceau, TStylePinceau::bsClear);
  EXPECT_TRUE(partie.EstEcart);
}

TEST_F(DessinCavite, Level206CrossSectionHasNoOffsets) {
  TFluxMemoire f(Fixture("coupe_206.bin"));
  testmotifs::Niveau n(206);
  TDonneesCoupe c;
  // Preset to 9 so the check of 0 below shows that the read itself clears the offset.
  c.DecalAngle = 9;
  ASSERT_TRUE(c.LitObjet(f));
  EXPECT_EQ(f.Restant(), 0u);
  EXPECT_EQ(c.LegendeCoupe, "C1");
  EXPECT_EQ(c.legTmp, "C1");
  EXPECT_TRUE(c.CoupeInversee);
  EXPECT_EQ(c.DecalLimGauche, 0);
  EXPECT_EQ(c.DecalAngle, 0);
  EXPECT_EQ(c.DecalDesX, 0);
  EXPECT_EQ(c.TypeDeDessin, foundation::TTypeDeDessin::tddCoupe);
  EXPECT_EQ(c.PointDeCoupe->VisRefDessin, v[1]);
  EXPECT_TRUE(c.ObjetValide());
}

TEST_F(DessinCavite, MovingASelectionIntoAnOffsetPart) {
  TObjetDonneesBasique* choisie = LigneDe(dessin, {{1, 11}, {5, 11}});
  TObjetDonneesBasique* restante = LigneDe(dessin, {{1, 12}, {5, 12}});
  TListeDonneesDessin& l = dessin.ListeDonneesDessin;
  // Each fill built here refers to both lines; only the selected fills should follow the selected
  // line.
  auto rempli = [&](bool selecte) {
    auto r = std::make_unique<TObjetDonneesRemplir>();
    r->ListePoly = {choisie, restante};
    r->Selecte = selecte;
    return static_cast<TObjetDonneesRemplir*>(l.AjouteDonneesDessin(std::move(r)));
  };
  TObjetDonneesRemplir* part1 = rempli(true);
  TObjetDonneesRemplir* part2 = rempli(true);
  TObjetDonneesRemplir* reste = rempli(false);
  choisie->Selecte = true;
  auto t = std::make_unique<TObjetTexte>();
  t->Selecte = true;
  l.AjouteDonneesDessin(std::move(t));
  TDonneesCoupe* coupe = dessin.ListeCoupes.Add(Coupe(v[1]));
  coupe->Selecte = true;

  TDonneesEcart partie;
  // With true the selection leaves dessin, as the checks on what stays below show. The text and
  // the section move along with the lines and fills.
  dessin.CopieDessinVersAutre(partie, true);
  EXPECT_FALSE(ContexteDrawing().Dessin.CopieMemeCavite);
  TListeDonneesDessin& d = partie.ListeDonneesDessin;
  // The chosen line moves; the line that stays is cloned once for the two
  // fills that go.
  ASSERT_EQ(d.LesMultiPoints.Count(), 2);
  EXPECT_EQ(d.LesMultiPoints.UnObjet(0), choisie);
  TObjetDonneesBasique* clone = d.LesMultiPoints.UnObjet(1);
  EXPECT_NE(clone, restante);
  EXPECT_EQ(clone->LePointDessin(0)->VisRefDessin, restante->LePointDessin(0)->VisRefDessin);
  ASSERT_EQ(d.LesRemplissages.Count(), 2);
  EXPECT_EQ(d.LesRemplissages.UnObjet(0), part1);
  // Both moved fills now point at the single clone, never at the line that stayed.
  EXPECT_EQ(part1->ListePoly, (std::vector<TObjetDonneesBasique*>{choisie, clone}));
  EXPECT_EQ(part2->ListePoly, (std::vector<TObjetDonneesBasique*>{choisie, clone}));
  // Every element that moved is re-parented to the part's list.
  d.PourTousObjets([&](TObjetDonneesBasique& e) { EXPECT_EQ(e.ListeDonneesProprio, &d); });
  EXPECT_EQ(d.LesTextes.Count(), 1);
  EXPECT_EQ(partie.ListeCoupes.First(), coupe);
  // What stays keeps only what it still holds.
  EXPECT_EQ(l.LesMultiPoints.Count(), 1);
  EXPECT_EQ(l.LesRemplissages.First(), reste);
  EXPECT_EQ(reste->ListePoly, std::vector<TObjetDonneesBasique*>{restante});
  EXPECT_TRUE(l.LesTextes.Vide());
  EXPECT_TRUE(dessin.ListeCoupes.Vide());
}

TEST_F(DessinCavite, CopyingIntoANewDrawing) {
  dessin.EchelleDessin = 250;
  LigneDe(dessin, {{1, 11}, {5, 11}});
  auto c = Coupe(v[1]);
  c->LegendeCoupe = "S";
  c->DecalAngle = 0.5;
  auto e = std::make_unique<TObjetDonneesBasique>();
  e->AjoutePointDessin(false, 0, 0)->LHab = 1;
  e->AjoutePointDessin(false, 0, 0)->LHab = 2;
  c->AjouteDonneesDessin(std::move(e));
  TDonneesCoupe* source = dessin.ListeCoupes.Add(std::move(c));
  auto partie = std::make_unique<TDonneesEcart>();
  partie->ViseesEcart.Add(v[1]);
  partie->PositX = 7;
  partie->CadreEcart = true;
  partie->TraitCadre.Design = "Cadre rouge";
  auto imbriquee = std::make_unique<TDonneesEcart>();
  partie->ListeEcarts.Add(std::move(imbriquee));
  LigneDe(*partie, {{2, 11}, {6, 11}});
  dessin.ListeEcarts.Add(std::move(partie));

  TDonneesDessinBasique nouveau;
  // Set before the copy, since the copied section and part are checked against shot 1-2 of this
  // same list.
  nouveau.DefViseesDeRef(&cave->Visees);
  dessin.CopieDessinVersNouveau(nouveau);
  EXPECT_FALSE(ContexteDrawing().Dessin.CopieMemeCavite);
  EXPECT_FALSE(ContexteDrawing().Dessin.CalculRelatif);
  EXPECT_EQ(nouveau.EchelleDessin, 250);
  EXPECT_EQ(nouveau.ListeDonneesDessin.LesMultiPoints.Count(), 1);
  ASSERT_EQ(nouveau.ListeCoupes.Count(), 1);
  const TDonneesCoupe* copie = nouveau.UneCoupe(0);
  // The source section keeps a pointer to its copy in EquivCoupe.
  EXPECT_EQ(source->EquivCoupe, copie);
  EXPECT_EQ(copie->LegendeCoupe, "S");
  EXPECT_EQ(copie->DecalAngle, 0.5);
  EXPECT_EQ(copie->PointDeCoupe->VisRefDessin, v[1]);
  ASSERT_EQ(copie->LesMultiPoints.Count(), 1);
  EXPECT_EQ(copie->LesMultiPoints.First()->Points.Count(), 2);
  ASSERT_EQ(nouveau.ListeEcarts.Count(), 1);
  const TDonneesEcart* p = nouveau.UnEcart(0);
  EXPECT_EQ(p->ViseesEcart.Visees, std::vector<TVisee*>{v[1]});
  EXPECT_EQ(p->PositX, 7);
  EXPECT_EQ(p->TraitCadre.Design, "Cadre rouge");
  EXPECT_EQ(p->ListeDonneesDessin.LesMultiPoints.Count(), 1);
  EXPECT_EQ(p->ListeDonneesDessin.LesMultiPoints.First()->ListeDonneesProprio, &p->ListeDonneesDessin);
  // A part nested inside the copied part is not carried into the new drawing, while the part's own
  // line, frame and position are.
  EXPECT_TRUE(p->ListeEcarts.Vide());
  EXPECT_EQ(p->Proprio, &nouveau);
}

// A display configuration that writes its number, or fails.
class ConfigNumerotee : public TConfigDessin {
 public:
  // echec_ is held by reference, so a test can pick the number that fails after the configs have
  // been created.
  ConfigNumerotee(int n, std::vector<int>& journal, const int& echec) : n_(n), journal_(journal), echec_(echec) {}
  // The number is logged before the failure check, so the journal also shows the call that failed.
  bool EcritObjet(foundation::TFlux& f) override {
    journal_.push_back(n_);
    return n_ != echec_ && f.EcritInteger(n_);
  }
  // Each config accepts only its own number, so reading succeeds only if the configs are read in
  // the same order they were written.
  bool LitObjet(foundation::TFlux& f) override {
    int32_t lu = -1;
    journal_.push_back(n_);
    return f.LitInteger(lu) && lu == n_;
  }
  void ChangeProjectionConfig(const std::string&, int32_t, const std::string&, int32_t) override {}

 private:
  int n_;
  std::vector<int>& journal_;
  const int& echec_;
};

TEST_F(DessinCavite, ConfigurationWalkOfTheDrawingAndItsOffsetParts) {
  std::vector<int> journal;
  int echec = -1, numero = 0;
  GardePortsDonnees ports;
  // Numbers are handed out in creation order, as the comments on the next lines record.
  ContexteDrawing().PortsDonnees.CreeConfig = [&] { return std::make_unique<ConfigNumerotee>(numero++, journal, echec); };
  TDonneesDessinBasique d;  // 0
  TDonneesEcart* p1 = d.ListeEcarts.Add(std::make_unique<TDonneesEcart>());  // 1 (its ConfigEcart 2)
  p1->ListeEcarts.Add(std::make_unique<TDonneesEcart>());                     // 3, 4
  d.ListeEcarts.Add(std::make_unique<TDonneesEcart>());                       // 5, 6
  TFluxMemoire f;
  ASSERT_TRUE(d.EcritConfig(f));
  // Only the first config made for each drawing or part writes; configs 2, 4 and 6 stay out of
  // this walk.
  EXPECT_EQ(journal, (std::vector<int>{0, 1, 3, 5}));
  journal.clear();
  // Rewound so that LitConfig reads the very bytes just written.
  f.PlaceA(0);
  ASSERT_TRUE(d.LitConfig(f));
  EXPECT_EQ(journal, (std::vector<int>{0, 1, 3, 5}));
  journal.clear();
  // With config 3 failing, the walk stops there: part 5 is never reached and the whole write
  // returns false.
  echec = 3;
  TFluxMemoire g;
  EXPECT_FALSE(d.EcritConfig(g));
  EXPECT_EQ(journal, (std::vector<int>{0, 1, 3}));
}

TEST_F(DessinCavite, MirroringAfterAnElevationReversalAndItsUndo) {
  TObjetDonneesBasique* l = LigneDe(dessin, {{6, 11}, {7, 11}});
  ASSERT_EQ(l->LePointDessin(0)->VisRefDessin, v[1]);
  TDonneesCoupe* c = dessin.ListeCoupes.Add(Coupe(v[1]));
  c->PointDeCoupe->AngleHab = 1;
  c->DecalAngle = 0.25;
  // Saved so the undo can be checked for an exact match, not just a close one.
  const double a0 = l->LePointDessin(0)->AngleHab;
  dessin.SauveAnglesDessinTout();
  v[1]->Modifiee = true;
  dessin.InverseDessinTout();
  EXPECT_NEAR(l->LePointDessin(0)->AngleHab, foundation::NormaliseAngle(-a0), 1e-12);
  // A cut angle of 1 mirrors to -1, which the expected value states in the range [0, 2π) as 2π -
  // 1.
  EXPECT_NEAR(c->PointDeCoupe->AngleHab, 2 * kPi - 1, 1e-12);
  EXPECT_EQ(c->DecalAngle, -0.25);
  EXPECT_TRUE(c->CoupeInversee);
  // The restore brings back the angles saved before the reversal exactly, and clears the section's
  // reversed flag.
  dessin.RestaureAnglesDessinTout();
  EXPECT_EQ(l->LePointDessin(0)->AngleHab, a0);
  EXPECT_EQ(c->PointDeCoupe->AngleHab, 1);
  EXPECT_FALSE(c->CoupeInversee);
}

TEST_F(DessinCavite, WatermarkColourChangeReachesOnlyDirectParts) {
  ContexteDrawing().Dessin.CouleurFiligrane = 0x00FF00;
  TDonneesEcart* p = dessin.ListeEcarts.Add(std::make_unique<TDonneesEcart>());
  TDonneesEcart* q = dessin.ListeEcarts.Add(std::make_unique<TDonneesEcart>());
  q->CouleurFiligr = 0x0000FF;
  TDonneesEcart* imbriquee = p->ListeEcarts.Add(std::make_unique<TDonneesEcart>());
  // Afterwards the two direct parts hold 0x00FF00 and their own 0x0000FF, while the nested part
  // holds the new 0xFFFFFF.
  dessin.ChangeCouleurFiligr(0xFFFFFF);
  EXPECT_EQ(p->CouleurFiligr, 0x00FF00u);
  EXPECT_EQ(q->CouleurFiligr, 0x0000FFu);
  EXPECT_EQ(imbriquee->CouleurFiligr, 0xFFFFFFu);
}

TEST_F(DessinCavite, DeeplyNestedOffsetPartsFailCleanly) {
  // Each level opens one more offset part; far past any real drawing.
  TFluxMemoire f;
  // Writes one empty drawing record as LitObjet reads it, with its count of offset parts last. A
  // count of 1 makes the reader expect another drawing right after it.
  auto dessinVide = [&](int32_t parties) {
    for (int i = 0; i < 4; ++i) f.EcritInteger(0);
    f.EcritOctet(0);
    f.EcritInteger(-1);
    f.EcritInteger(0);
    f.EcritReal(1);
    f.EcritOctet(1);
    f.EcritReal(-1000);
    f.EcritInteger(parties);
  };
  // 100000 chained records with no end; the read is expected to return false.
  for (int i = 0; i < 100000; ++i) dessinVide(1);
  f.PlaceA(0);
  TDonneesDessinBasique d;
  EXPECT_FALSE(d.LitObjet(f));
}

}  // namespace
