// The rules of the layout editor's item dialogs without their widgets: the
// scale-bar lengths offered for a scale, the vertical-scale step read back,
// and the code runs of a header text.  The dialogs themselves are driven in
// tests/views/windows/dialogues_items_mep_test.cpp.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "views/dialogues_mep.h"

namespace {

// Each list from 10 cm of page down to 5 cm; the three published cases, the
// rounded 10 cm off the step, the half-to-even roundings, the smallest
// scales (no bar of 0 m), the step boundaries at 250 and 500.
TEST(ReglesItemsMep, LongueursEchelle) {
  struct Cas {
    const char* nom;
    int32_t echelle;
    std::vector<int32_t> longueurs;
  };
  const Cas cas[] = {
      {"1/1000, steps of 10", 1000, {100, 90, 80, 70, 60, 50}},
      {"1/200, steps of 1", 200, {20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10}},
      {"1/350, 5 cm rounded to even", 350, {35, 30, 25, 20, 18}},
      {"1/260, 10 cm off the step listed first", 260, {26, 25, 20, 15, 13}},
      {"1/250, last scale with steps of 1, 12.5 rounds to 12", 250, {25, 24, 23, 22, 21, 20, 19, 18, 17, 16, 15, 14, 13, 12}},
      {"1/500, last scale with steps of 5", 500, {50, 45, 40, 35, 30, 25}},
      {"1/501, steps of 10 from 50", 501, {50, 40, 30, 25}},
      {"1/15, 1.5 m rounds to 2", 15, {2, 1}},
      {"1/10, 0.5 m rounds to 0, not offered", 10, {1}},
      {"1/4, nothing but 1 m", 4, {1}},
      {"1/0, nothing but 1 m", 0, {1}},
  };
  for (const Cas& c : cas) EXPECT_EQ(views::LongueursEchelle(c.echelle), c.longueurs) << c.nom;
}

// The step as the masked edit gives it: blanks and the unit dropped; 0, an
// empty step or anything not a whole number refused.
TEST(ReglesItemsMep, LitPasEchelle) {
  struct Cas {
    const char* texte;
    bool accepte;
    int32_t pas;
  };
  const Cas cas[] = {
      {"5 m", true, 5},   {"120 m", true, 120}, {"  7 m", true, 7},  {"050 m", true, 50}, {"999", true, 999},
      {" m", false, -1},  {"", false, -1},      {"0 m", false, -1}, {"000 m", false, -1}, {"-5 m", false, -1},
      {"1.5 m", false, -1}, {"m m", false, -1},
  };
  for (const Cas& c : cas) {
    int32_t pas = -1;
    EXPECT_EQ(views::LitPasEchelle(c.texte, pas), c.accepte) << '"' << c.texte << '"';
    EXPECT_EQ(pas, c.pas) << '"' << c.texte << '"';
  }
}

// CtrlTexte marks every occurrence of each code, adjacent ones included, and
// leaves a broken code and the other characters alone.
TEST(ReglesItemsMep, CtrlTexte) {
  const std::u16string s = u"é#Date&#Date&#Dat&#NbrePages&x";
  std::u16string attendu = s;
  for (size_t i : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 10u, 11u, 12u}) attendu[i] = views::CaractereCode;
  for (size_t i = 18; i < 29; ++i) attendu[i] = views::CaractereCode;
  EXPECT_EQ(views::CtrlTexte(s), attendu);
}

}  // namespace
