#include "foundation/lignes_texte.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using foundation::TLignesTexte;

std::vector<std::string> Toutes(const TLignesTexte& l) {
  std::vector<std::string> r;
  for (const std::string& s : l) r.push_back(s);
  return r;
}

// Lines made every way (whole, in pieces, empty, one holding a line break
// of its own), then extended at the end and taken from another list: each
// reads back as written, and the text is the lines each ended by CR LF.
TEST(LignesTexte, LignesRelues) {
  TLignesTexte l;
  l.push_back("<svg>");
  std::string& t = l.Commence();
  t += "points=\"";
  t += "1,2";
  l.Termine();
  l.push_back("");
  l.push_back("a\r\nb");
  l.AjouteALaDerniere("\" />");
  EXPECT_EQ(Toutes(l), (std::vector<std::string>{"<svg>", "points=\"1,2", "", "a\r\nb\" />"}));
  EXPECT_EQ(l.Texte(), "<svg>\r\npoints=\"1,2\r\n\r\na\r\nb\" />\r\n");
  EXPECT_EQ(l.back(), "a\r\nb\" />");
  EXPECT_EQ(l.Ligne(2), "");

  TLignesTexte autre;
  autre.push_back("x");
  autre.push_back("y");
  autre.push_back("z");
  l.Ajoute(autre, 1);
  EXPECT_EQ(l.size(), 6u);
  EXPECT_EQ(l[4], "y");
  EXPECT_EQ(l.back(), "z");
  l.Ajoute(autre, 3);
  EXPECT_EQ(l.size(), 6u) << "nothing from the end";
}

// Lines put before others: both parts keep their lines, in order, and the
// text follows.
TEST(LignesTexte, InsereAuDebut) {
  TLignesTexte avant, apres;
  avant.push_back("<?xml?>");
  avant.push_back("<defs/>");
  apres.push_back("<g>");
  apres.push_back("</g>");
  apres.InsereAuDebut(avant);
  EXPECT_EQ(Toutes(apres), (std::vector<std::string>{"<?xml?>", "<defs/>", "<g>", "</g>"}));
  EXPECT_EQ(apres.Texte(), "<?xml?>\r\n<defs/>\r\n<g>\r\n</g>\r\n");
  TLignesTexte vide;
  vide.InsereAuDebut(avant);
  EXPECT_EQ(Toutes(vide), Toutes(avant));
  apres.clear();
  EXPECT_TRUE(apres.empty());
  EXPECT_EQ(apres.Texte(), "");
}

}  // namespace
