// The elevation digitiser's edits without its window, on a small cave
// computed in its developed elevation: the station nearest in Slh, a
// station moved to a clicked altitude, stations inserted on a station's
// vertical and on a shot with their names, the one-step undo (the cave's
// record byte for byte), and the drawing direction reversed along a chain.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "editor/edition_alti.h"
#include "foundation/flux.h"
#include "survey/cavite.h"
#include "survey/galerie.h"
#include "survey/point_speleo.h"
#include "survey/visee.h"
#include "tests/support/garde_contextes.h"
#include "tests/support/reseau_calcul.h"

using namespace editor;
using foundation::TPointTopo;
using survey::TPointSpeleo;

namespace {

// The surface point E at altitude 95; 1 at 100 (E-1 climbs 5 m over 10 m);
// 1 ... 8 eastward shots of varied slopes; the side branches 2-2a1 and 1-1a1.
class EditionAlti : public ::testing::Test {
 protected:
  EditionAlti() {
    N.Surface("E", 0, 0, 95);
    cavite = N.Cavite("C");
    N.Visee(cavite, "E", "1", 90, 30, 10);
    const double pentes[] = {-10, 20, 5, -25, 15, 0, -5};
    for (int i = 1; i <= 7; ++i)
      N.Visee(cavite, std::to_string(i), std::to_string(i + 1), 90, pentes[i - 1], 4 + i % 3);
    N.Visee(cavite, "2", "2a1", 0, 0, 4);
    N.Visee(cavite, "1", "1a1", 180, 0, 3);
    N.Regenere();
    N.R().CalculeReseau();
  }
  TPointSpeleo* S(const std::string& nom) { return N.Station(cavite, nom); }
  static TPointTopo Alti(double slh, double z) {
    TPointTopo p;
    p.SlH = slh;
    p.Z = z;
    return p;
  }
  // The cave's record and its shots' records, as the document writes them.
  std::string Octets() {
    survey::NumeroteTousPoints(N.R().Cavites);
    foundation::TFluxMemoire f;
    EXPECT_TRUE(cavite->EcritObjet(f));
    for (survey::TVisee* v : cavite->Visees) EXPECT_TRUE(v->EcritObjet(f));
    return f.Octets();
  }
  testsupport::GardeContextes contextes_;
  testsurvey::ReseauCalcul N;
  survey::TCavite* cavite = nullptr;
};

}  // namespace

TEST_F(EditionAlti, PointLePlusProcheEnSlh) {
  struct Case {
    const char* nom;
    TPointTopo p;
    const char* attendu;
  };
  // Ties: 2a1 given the Slh of 2, 1a1 that of 1 and its Z.
  S("2a1")->Slh = S("2")->Slh;
  S("1a1")->Slh = S("1")->Slh;
  S("1a1")->Z = S("1")->Z;
  const Case cases[] = {
      {"la plus proche", Alti(S("5")->Slh + 0.3, 0), "5"},
      {"même Slh : la plus proche en Z", Alti(S("2")->Slh, S("2a1")->Z + 0.1), "2"},
      {"même Slh et même Z : la première", Alti(S("1")->Slh, S("1")->Z), "1"},
      {"au-delà de la dernière", Alti(1000, 0), "8"},
  };
  for (const Case& c : cases) {
    const TPointSpeleo* s = PointPlusProcheSlh(*cavite, c.p);
    EXPECT_EQ(s ? s->DesignPTopo : "(aucune)", c.attendu) << c.nom;
  }
}

TEST_F(EditionAlti, DeplacementEtAnnulation) {
  TPointSpeleo* s1 = S("1");
  ASSERT_NEAR(s1->Z, 100, 1e-9);
  survey::TVisee* v = s1->ViseeAvant;
  const std::string avant = Octets();
  const double z2 = S("2")->Z;
  TEditionAlti e;
  // Outside the snap radius nothing moves.
  EXPECT_FALSE(e.DeplaceAltitude(*s1, Alti(s1->Slh + 0.6, 102), 0.5));
  EXPECT_FALSE(e.DeplaceAltitude(*S("E"), Alti(S("E")->Slh, 102), 0.5)) << "no arriving shot";
  ASSERT_TRUE(e.DeplaceAltitude(*s1, Alti(s1->Slh + 0.2, 102), 0.5));
  EXPECT_EQ(v->Typesaisie, survey::SaisieDenivLongueurHoriz);
  EXPECT_NEAR(v->Deniv, 7, 1e-9);
  EXPECT_NEAR(v->LH, 10 * std::cos(std::numbers::pi / 6), 1e-9);
  EXPECT_TRUE(e.ModifAltiSeule);
  EXPECT_EQ(e.DernierPoint, s1);
  N.R().CalculeReseau();
  EXPECT_NEAR(s1->Z, 102, 1e-9);
  EXPECT_NEAR(S("2")->Z, z2 + 2, 1e-9);
  // Undone once: the readings and the input type as they were.
  ASSERT_TRUE(e.Annule(*cavite));
  EXPECT_EQ(v->Typesaisie, survey::SaisiePenteLongueur);
  EXPECT_EQ(v->pente, 30);
  EXPECT_EQ(v->Long, 10);
  EXPECT_FALSE(e.Annule(*cavite)) << "a second undo does nothing";
  N.R().CalculeReseau();
  EXPECT_EQ(Octets(), avant);
}

TEST_F(EditionAlti, InsertionSurUneStation) {
  TPointSpeleo* s7 = S("7");
  const double z6 = S("6")->Z, z7 = s7->Z;
  survey::TVisee* v67 = s7->ViseeAvant;
  TEditionAlti e;
  TPointSpeleo* n = e.AjoutePointAlti(*cavite, *s7, Alti(s7->Slh + 0.1, z7 + 2), 0.5);
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->DesignPTopo, "7-haut");
  EXPECT_EQ(n->GalduPt, s7->GalduPt);
  EXPECT_EQ(n->vPointOrigine, n);
  EXPECT_EQ(e.DernierPoint, n);
  ASSERT_NE(e.DerViseeCree, nullptr);
  const survey::TVisee* w = e.DerViseeCree;
  EXPECT_EQ(w->PointStation, n);
  EXPECT_EQ(w->PointVise, s7);
  EXPECT_EQ(w->Typesaisie, survey::SaisieDenivLongueurHoriz);
  EXPECT_NEAR(w->Deniv, -2, 1e-9);
  EXPECT_EQ(w->LH, 0);
  EXPECT_EQ(v67->PointVise, n);
  EXPECT_NEAR(v67->Deniv, z7 + 2 - z6, 1e-9);
  N.R().CalculeReseau();
  EXPECT_NEAR(n->Z, z7 + 2, 1e-9);
  EXPECT_NEAR(s7->Z, z7, 1e-9);
  // Below 7 the next one is named "-bas"; a second "-haut" takes a number.
  EXPECT_EQ(InsereSurStation(*cavite, *s7, Alti(s7->Slh, z7 - 1))->Nom, "7-bas");
  EXPECT_EQ(InsereSurStation(*cavite, *s7, Alti(s7->Slh, z7 + 1))->Nom, "7-haut1");
  // The entrance has no arriving shot; nor has the cave's first station
  // another way to go.
  EXPECT_FALSE(InsereSurStation(*cavite, *S("E"), Alti(0, 96)));
}

TEST_F(EditionAlti, InsertionSurUneVisee) {
  // A station named 3-1 exists already (a vertical side shot at 3, which
  // spans nothing).
  survey::TVisee* cote = N.Visee(cavite, "3", "3-1", 0, 90, 1);
  ASSERT_NE(cote, nullptr);
  N.Regenere();
  N.R().CalculeReseau();
  TPointSpeleo* s3 = S("3");
  TPointSpeleo* s4 = S("4");
  survey::TVisee* v34 = s4->ViseeAvant;
  ASSERT_EQ(v34->Typesaisie, survey::SaisiePenteLongueur);
  const double x4 = s4->X, y4 = s4->Y, z4 = s4->Z;
  const double slh = s3->Slh + 0.4 * (s4->Slh - s3->Slh);
  const TPointTopo p = Alti(slh, s3->Z + 1.7);
  const std::string avant = Octets();
  TEditionAlti e;
  TPointSpeleo* n = e.AjoutePointAlti(*cavite, *PointPlusProcheSlh(*cavite, p), p, 0.5);
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->DesignPTopo, "3-2");
  EXPECT_EQ(e.DerViseeModifiee, v34);
  EXPECT_EQ(e.DerPointVise, s4);
  N.R().CalculeReseau();
  // The new station where it was clicked, the end where it was.
  EXPECT_NEAR(n->Slh, p.SlH, 1e-6);
  EXPECT_NEAR(n->Z, p.Z, 1e-6);
  EXPECT_NEAR(s4->X, x4, 1e-9);
  EXPECT_NEAR(s4->Y, y4, 1e-9);
  EXPECT_NEAR(s4->Z, z4, 1e-9);
  EXPECT_EQ(v34->Typesaisie, survey::SaisieDenivLongueurHoriz);
  // The undo gives the cave's record back byte for byte.
  ASSERT_TRUE(e.Annule(*cavite));
  EXPECT_EQ(S("3-2"), nullptr);
  N.R().CalculeReseau();
  EXPECT_EQ(Octets(), avant);
  EXPECT_FALSE(e.Annule(*cavite));
  // A click that no shot spans makes nothing.
  EXPECT_FALSE(InsereSurVisee(*cavite, Alti(-50, 90)));
}

TEST_F(EditionAlti, InversionDuneChaine) {
  survey::TVisee* v45 = S("5")->ViseeAvant;
  S("6")->ViseeAvant->SensDessinCoupeOr = 2;
  EXPECT_EQ(InverseCoupe(*cavite, *v45), 4);
  for (const survey::TVisee* v : cavite->Visees) {
    const std::string nom = v->PointStation->DesignPTopo + "-" + v->PointVise->DesignPTopo;
    const bool suite = nom == "4-5" || nom == "5-6" || nom == "6-7" || nom == "7-8";
    const int attendu = nom == "5-6" ? -2 : (suite ? -1 : 1);
    EXPECT_EQ(v->SensDessinCoupeOr, attendu) << nom;
    EXPECT_FALSE(v->Marque) << nom;
  }
}
