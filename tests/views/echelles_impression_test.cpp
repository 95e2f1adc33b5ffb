// The print scales of the scale boxes: ten-character keys whose text order is
// the numeric order, the box texts without the padding zeros after
// "Nouvelle...", and the reading of a typed scale (32 bits, positive).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "views/echelles_impression.h"

using namespace views;

TEST(EchellesImpression, UneEchelleAjouteePrendSaPlaceNumerique) {
  // 750 sorts between 500 and 1000 although "750" > "1000" as plain text;
  // 100000 after 50000 although "100000" < "50000".
  TListeEchelles l;
  EXPECT_TRUE(l.Ajoute(750));
  EXPECT_EQ(l.TextesBox(), (std::vector<std::string>{"Nouvelle...", "100", "200", "500", "750", "1000", "2000", "5000",
                                                     "10000", "25000", "50000"}));
  EXPECT_EQ(l.IndiceBox(750), 4);
  EXPECT_TRUE(l.Ajoute(100000));
  EXPECT_EQ(l.TextesBox().back(), "100000");
  EXPECT_EQ(l.Echelle(l.Nombre() - 1), 100000);
  // Already listed, or no scale: the list does not grow.
  EXPECT_FALSE(l.Ajoute(750));
  EXPECT_FALSE(l.Ajoute(0));
  EXPECT_FALSE(l.Ajoute(-200));
  EXPECT_EQ(l.Nombre(), 11);
  EXPECT_EQ(l.IndiceBox(1737), -1);
}

TEST(EchellesImpression, ClesDeDixChiffres) {
  EXPECT_EQ(CleEchelle(1737), "0000001737");
  EXPECT_EQ(CleEchelle(2147483647), "2147483647");
  TListeEchelles l;
  l.AjouteCles({"0000003000", "0000000500", "abc", "0000000000"});
  EXPECT_EQ(l.IndiceBox(3000), 6);
  EXPECT_EQ(l.Nombre(), 10);
}

TEST(EchellesImpression, LectureDUnTexteTape) {
  struct Cas {
    const char* nom;
    const char* texte;
    bool lu;
    int32_t echelle;
  };
  const Cas cas[] = {
      {"nombre", "1737", true, 1737},
      {"six chiffres", "100000", true, 100000},
      {"blancs ôtés", " 2 500 ", true, 2500},
      {"zéros en tête", "0000001000", true, 1000},
      {"zéro", "0", false, 0},
      {"texte", "abc", false, 0},
      {"vide", "", false, 0},
      {"négatif", "-500", false, 0},
      {"décimal", "12.5", false, 0},
      {"au-delà de 32 bits", "2147483648", false, 0},
  };
  for (const Cas& c : cas) {
    int32_t e = 0;
    EXPECT_EQ(LitEchelle(c.texte, e), c.lu) << c.nom;
    EXPECT_EQ(e, c.echelle) << c.nom;
  }
}
