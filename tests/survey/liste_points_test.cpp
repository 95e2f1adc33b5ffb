// Station lists: ownership, main direction, and the surface points.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "survey/contexte_document.h"
#include "survey/liste_points.h"
#include "survey/ports_survey.h"
#include "survey/contexte_survey.h"

using namespace survey;
constexpr double Pi = std::numbers::pi;

namespace {
// Builds a station at (x, y) with the given name and hands its ownership to the list through Add;
// the tests read back only X, Y and the name.
void Ajoute(TListedePoints& l, double x, double y, const std::string& nom = "") {
  auto p = std::make_unique<TPointSpeleo>();
  p->X = x;
  p->Y = y;
  p->DesignPTopo = nom;
  l.Add(std::move(p));
}
}  // namespace

// Expected distances in the first and third cases are the diagonals of the points' bounding boxes
// (10 by 10 gives sqrt(200), 20 by 10 gives sqrt(500)). A level line and a lone point expect
// direction 0 and distance 0.
TEST(ListeDePoints, DirectionPrincipale) {
  struct Cas {
    const char* nom;
    std::vector<std::pair<double, double>> points;
    double direction;
    double distance;
  };
  const Cas cas[] = {
      {"du sud-ouest au nord-est, boîte carrée", {{0, 0}, {4, 4}, {10, 10}, {6, 5}}, Pi / 4, std::sqrt(200.0)},
      {"sur une ligne est-ouest", {{0, 5}, {3, 5}, {10, 5}}, 0, 0},
      {"du nord-ouest au sud-est", {{0, 10}, {5, 5}, {20, 0}}, Pi - std::atan2(20.0, 10.0), std::sqrt(500.0)},
      {"un seul point", {{3, 4}}, 0, 0},
  };
  for (const Cas& c : cas) {
    TListedePoints l;
    for (auto [x, y] : c.points) Ajoute(l, x, y);
    // DistListe is read only after CalculeDirection has run on the same list, so the direction
    // call is what sets it here.
    EXPECT_NEAR(l.CalculeDirection(), c.direction, 1e-12) << c.nom;
    EXPECT_NEAR(l.DistListe, c.distance, 1e-12) << c.nom;
  }
  TListedePoints vide;
  // An empty list gives a direction of 0 rather than failing.
  EXPECT_EQ(vide.CalculeDirection(), 0);
  TListedePoints l;
  Ajoute(l, 0, 0);
  Ajoute(l, 10, 20);
  // PtCentre is checked after CalculeDirection: the points (0,0) and (10,20) expect the centre
  // (5,10), halfway along each axis.
  l.CalculeDirection();
  EXPECT_DOUBLE_EQ(l.PtCentre.X, 5);
  EXPECT_DOUBLE_EQ(l.PtCentre.Y, 10);
}

TEST(ListeDePoints, ProprieteEtIndices) {
  TListedePoints proprietaire;
  Ajoute(proprietaire, 1, 1, "a");
  Ajoute(proprietaire, 2, 2, "b");
  Ajoute(proprietaire, 3, 3, "c");
  {
    // A list built with false holds the same pointers without owning them, so Delete and Clear on
    // it, and its end of scope, leave the three stations alive in the owning list.
    TListedePoints vue(false);
    for (TPointSpeleo* p : proprietaire) vue.Add(p);
    vue.Delete(0);
    vue.Clear();
  }
  EXPECT_EQ(proprietaire.Count(), 3) << "a list that does not own frees nothing";
  // The checked accessors throw std::out_of_range at an index equal to Count and on an empty list,
  // while Item returns nullptr for the same index.
  EXPECT_THROW(proprietaire.UnPoint(3), std::out_of_range);
  EXPECT_THROW(TListedePoints().DerPoint(), std::out_of_range);
  EXPECT_EQ(proprietaire.Item(3), nullptr);
  EXPECT_EQ(proprietaire.DerPoint()->DesignPTopo, "c");
  // The predicate returns true for every name but "b", and only "b" remains, so SupprimeSi removes
  // the points for which it returns true.
  proprietaire.SupprimeSi([](const TPointSpeleo* p) { return p->DesignPTopo != "b"; });
  ASSERT_EQ(proprietaire.Count(), 1);
  EXPECT_EQ(proprietaire.UnPoint(0)->DesignPTopo, "b");
}

TEST(PointsSurface, AjoutsTriEtLignes) {
  GardeDocument gardeDocument;
  GardePortsSurvey gardePorts;
  GardeAffichage gardeAffichage;
  TListedePoints liste;
  // The surface object works on liste by reference: points added through it are read back from
  // liste after sorting.
  TPointsSurface surface(liste);

  // Same system and zone: nothing to convert (no conversion installed).
  ContexteSurvey().Document.DocumentModifie = false;
  // DocumentModifie is cleared first so that the check below shows AjoutePointFichier sets it.
  TPointSpeleo* p = surface.AjoutePointFichier("E10", "doline", 512345.5, 6543210.25, 0, "LT 93", 0);
  EXPECT_EQ(p->TypePoint, PointSurface);
  EXPECT_DOUBLE_EQ(p->X, 512345.5);
  EXPECT_EQ(p->Commentaire, foundation::TMesStringList{"doline"});
  EXPECT_TRUE(ContexteSurvey().Document.DocumentModifie);
  std::string systemeVu;
  // The port records the system it receives and shifts X by 1000, so an import at X 10 must read
  // 1010 and must have passed "UTM".
  ContexteSurvey().Ports.TransformePointSurface = [&](TPointSpeleo& pt, const std::string& systeme, int32_t) {
    systemeVu = systeme;
    pt.X += 1000;
  };
  TPointSpeleo* q = surface.AjoutePointImport("e9", "", 10, 20, 30, "UTM", 31);
  EXPECT_EQ(q->TypePoint, PointSurfaceImporte);
  EXPECT_EQ(systemeVu, "UTM");
  EXPECT_DOUBLE_EQ(q->X, 1010);
  surface.AjoutePointFichier("2", "", 0, 0, 0, "", 0);
  // The sort expects "2", then "E10", then "e9".
  surface.TrieListe();
  EXPECT_EQ(liste.UnPoint(0)->DesignPTopo, "2");
  EXPECT_EQ(liste.UnPoint(1)->DesignPTopo, "E10");
  EXPECT_EQ(liste.UnPoint(2)->DesignPTopo, "e9");

  // Without a dialog nothing is added; with one, the new point gets TypePoint 1.
  EXPECT_EQ(surface.AjoutePoint(), nullptr);
  std::string titre;
  // The dialog port receives the station and a title; returning true accepts the point, and
  // RectifPoint reuses the same port with its own title.
  ContexteSurvey().Ports.DialogueCoordonnees = [&](TPointSpeleo& pt, const std::string& t) {
    titre = t;
    pt.DesignPTopo = "E11";
    return true;
  };
  TPointSpeleo* n = surface.AjoutePoint();
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(titre, "Saisie d'un point de surface");
  EXPECT_EQ(n->TypePoint, PointSurface);
  EXPECT_TRUE(surface.RectifPoint(*n));
  EXPECT_EQ(titre, "Rectification d'un point de surface");

  // A Z of 0 shows with the configured decimals (unlike the shot table).
  ContexteSurvey().Affichage.DecimalesCoord = 2;
  p->Commentaire = {"grande", "doline"};
  TLigneListe ligne;
  // X and Y take 12 characters and Z 9, all with 2 decimals; the fourth column is empty and the
  // comment lines are joined with a space.
  TPointsSurface::AffecteChaine(ligne, *p);
  EXPECT_EQ(ligne.Caption, "E10");
  const std::vector<std::string> attendu = {"   512345.50", "  6543210.25", "     0.00", "", "grande doline"};
  EXPECT_EQ(ligne.SousItems, attendu);
  EXPECT_EQ(ligne.Donnee, p);

  // The port negates both coordinates; after ChangeProjection, p expects -512345.5 for X and an
  // unchanged Z of 0.
  ContexteSurvey().Ports.ChangeProjectionPoint = [](double& x, double& y, const std::string&, int32_t, int32_t, const std::string&) {
    x = -x;
    y = -y;
  };
  surface.ChangeProjection("LT 93", 0, 31, "UTM");
  EXPECT_DOUBLE_EQ(p->X, -512345.5);
  EXPECT_DOUBLE_EQ(p->Z, 0);
}
