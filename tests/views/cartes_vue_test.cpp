// The plan view's map panel apart from its controls: the opacity bar's
// positions, the buttons by map count, the toggle of two maps, deleting the
// active map or one before it, and the map a layout names.
#include <gtest/gtest.h>

#include "tests/views/cartes_factices.h"
#include "views/cartes_vue.h"

using essaicartes::CartesFactices;
using namespace views;

TEST(CartesVue, PositionsDeLOpacite) {
  EXPECT_EQ(PositionOpacite(128), 10) << "128 × 20 / 255 = 10.04";
  EXPECT_EQ(OpaciteDePosition(10), 128);
  const int attendus[] = {13, 26, 38, 51, 64, 76, 89, 102, 115, 128, 140, 153, 166, 178, 191, 204, 217, 230, 242, 255};
  for (int p = 1; p <= 20; ++p) {
    EXPECT_EQ(OpaciteDePosition(p), attendus[p - 1]) << "position " << p;
    EXPECT_EQ(PositionOpacite(OpaciteDePosition(p)), p) << "position " << p << " read back";
  }
  // Positions 2, 6, 10 and 14 fall on halves (25.5, 76.5, 127.5, 178.5),
  // rounded to the even byte above.  No byte falls between two positions
  // on a half; the bar never goes below 1.
  EXPECT_EQ(PositionOpacite(0), 1);
  EXPECT_EQ(PositionOpacite(255), 20);
  EXPECT_EQ(PositionOpacite(19), 1);
}

TEST(CartesVue, BoutonsEtBascule) {
  CartesFactices c;
  struct Cas {
    int n;
    bool choix, moins;
  };
  for (const Cas& k : {Cas{0, false, false}, Cas{1, false, true}, Cas{2, true, true}, Cas{3, true, true}}) {
    c.Cartes.assign(static_cast<size_t>(k.n), {"a.png", 255});
    const TBoutonsCartes b = BoutonsCartes(c);
    EXPECT_EQ(b.Choix, k.choix) << k.n << " maps";
    EXPECT_EQ(b.Moins, k.moins) << k.n << " maps";
  }
  c.Cartes.assign(2, {"a.png", 255});
  c.NumActive = 0;
  EXPECT_TRUE(BasculeCarte(c));
  EXPECT_EQ(c.NumActive, 1);
  EXPECT_TRUE(BasculeCarte(c));
  EXPECT_EQ(c.NumActive, 0);
  EXPECT_EQ(c.Modifications, 0) << "the toggle does not modify the document";
  c.Cartes.resize(1);
  EXPECT_FALSE(BasculeCarte(c));
}

TEST(CartesVue, Suppressions) {
  struct Cas {
    const char* nom;
    int active, supprimee;
    int activeApres;
    const char* imageActive;  // nullptr: none
    bool redessine;
  };
  const Cas cas[] = {
      {"the active first of three", 0, 0, 0, "b.png", true},
      {"the active middle one", 1, 1, 1, "c.png", true},
      {"the active last one", 2, 2, 1, "b.png", true},
      {"one before the active one", 2, 0, 1, "c.png", false},
      {"one after the active one", 0, 2, 0, "a.png", false},
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.nom);
    CartesFactices c;
    c.Cartes = {{"a.png"}, {"b.png"}, {"c.png"}};
    c.NumActive = k.active;
    EXPECT_EQ(SupprimeCarteVue(c, k.supprimee), k.redessine);
    EXPECT_EQ(c.Nombre(), 2);
    EXPECT_EQ(c.NumActive, k.activeApres);
    EXPECT_EQ(c.NomImage(c.NumActive), k.imageActive);
    EXPECT_EQ(c.Modifications, 1);
  }
  // The only map: none left, none active.
  CartesFactices seule;
  seule.Cartes = {{"a.png"}};
  seule.NumActive = 0;
  EXPECT_TRUE(SupprimeCarteVue(seule, 0));
  EXPECT_EQ(seule.NumActive, -1);
  EXPECT_TRUE(seule.Affiche);
}

TEST(CartesVue, CarteDeLaMiseEnPage) {
  CartesFactices c;
  c.Cartes = {{"/cartes/nord.png"}, {"/cartes/sud.png"}, {"/autres/sud.png"}};
  c.NumActive = 0;
  MajCarteMep(c, "/ailleurs/sud.png");
  EXPECT_EQ(c.NumActive, 1) << "the first map of that file name, in another folder";
  EXPECT_TRUE(c.Affiche);
  MajCarteMep(c, "");
  EXPECT_FALSE(c.Affiche) << "an empty name hides the maps";
  EXPECT_EQ(c.NumActive, 1);
  MajCarteMep(c, "Sud.png");
  EXPECT_FALSE(c.Affiche) << "the name is compared exactly";
  EXPECT_EQ(c.Modifications, 0);
}
