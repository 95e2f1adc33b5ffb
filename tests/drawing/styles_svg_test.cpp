// The style sheet of an SVG file: the value its rules give a property on an
// element, found through the rules' index, is the one the cascade gives
// when every rule is tried on every element.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "drawing/svg/couleurs_svg.h"
#include "drawing/svg/styles_svg.h"
#include "platform/xml_document.h"

using drawing::TFeuilleStyleSVG;
using platform::XmlDocument;
using platform::XmlNode;

namespace {

// The elements of the document in order, the root first.
std::vector<XmlNode> Elements(const XmlDocument& d) {
  std::vector<XmlNode> r;
  std::vector<XmlNode> pile{d.DocumentElement()};
  while (!pile.empty()) {
    const XmlNode n = pile.back();
    pile.pop_back();
    r.push_back(n);
    std::vector<XmlNode> fils;
    for (const XmlNode f : n.Children()) fils.push_back(f);
    pile.insert(pile.end(), fils.rbegin(), fils.rend());
  }
  return r;
}

// The cascade tried rule by rule: the sheet's rules written one per sheet,
// each tried on the element; the most specific wins, then the last one.
struct Modele {
  struct Regle {
    TFeuilleStyleSVG seule;
    int specificite;
  };
  std::vector<Regle> regles;

  static int Specificite(std::string_view s) {
    int r = 0;
    if (!s.empty() && s[0] != '*' && s[0] != '.' && s[0] != '#') r += 1;
    for (const char c : s) r += c == '.' ? 100 : c == '#' ? 10000 : 0;
    return r;
  }
  // Rules as "selector { declarations }", one selector each.
  explicit Modele(const std::vector<std::string>& textes) : regles(textes.size()) {
    for (size_t i = 0; i < textes.size(); ++i) {
      regles[i].seule.Ajoute(textes[i]);
      regles[i].specificite = Specificite(textes[i].substr(0, textes[i].find('{')));
    }
  }
  bool Valeur(XmlNode e, std::string_view propriete, std::string_view& v) const {
    int meilleure = -1;
    for (const Regle& r : regles) {
      std::string_view w;
      if (r.specificite < meilleure || !r.seule.Valeur(e, propriete, w)) continue;
      meilleure = r.specificite;
      v = w;
    }
    return meilleure >= 0;
  }
};

std::string Lue(const TFeuilleStyleSVG& f, XmlNode e, std::string_view propriete) {
  std::string_view v;
  return f.Valeur(e, propriete, v) ? std::string(v) : "-";
}

}  // namespace

TEST(FeuilleStyleSVG, LaRegleQuiGagne) {
  struct Cas {
    const char* nom;
    std::string feuille;
    std::string element;  // the attributes of a "path"
    const char* propriete;
    const char* attendu;  // "-": no rule gives it
  };
  const Cas cas[] = {
      {"le type seul", "path { fill: red }", "", "fill", "red"},
      {"le type en toutes casses", "PATH { fill: red }", "", "fill", "red"},
      {"la propriété en toutes casses", "path { FILL: red }", "", "Fill", "red"},
      {"un autre type", "rect { fill: red }", "", "fill", "-"},
      {"l'universel", "* { fill: red }", "", "fill", "red"},
      {"la classe passe avant le type écrit après", ".a { fill: red } path { fill: blue }", "class='a'", "fill", "red"},
      {"l'id passe avant plusieurs classes", "#i { fill: red } .a.b.c { fill: blue }", "id='i' class='a b c'", "fill",
       "red"},
      {"à égalité, la dernière règle", ".a { fill: red } .b { fill: blue }", "class='b a'", "fill", "blue"},
      {"à égalité, la dernière même d'une autre classe", ".b { fill: blue } .a { fill: red }", "class='b a'", "fill",
       "red"},
      {"deux classes exigées, une seule portée", ".a.b { fill: red } path { fill: blue }", "class='a'", "fill", "blue"},
      {"deux classes portées dans l'autre ordre", ".a.b { fill: red } .a { fill: blue }", "class='b a'", "fill", "red"},
      {"type et classe", "rect.a { fill: red } path.a { fill: green } .a { fill: blue }", "class='a'", "fill", "green"},
      {"type, classe et id", "path#i.a { fill: red } #i { fill: blue }", "id='i' class='a'", "fill", "red"},
      {"l'id d'un autre élément", "#j { fill: red }", "id='i'", "fill", "-"},
      {"l'id est sensible à la casse", "#I { fill: red }", "id='i'", "fill", "-"},
      {"la classe est sensible à la casse", ".A { fill: red }", "class='a'", "fill", "-"},
      {"la règle la plus spécifique ne déclare pas la propriété", "#i { stroke: red } .a { fill: blue }",
       "id='i' class='a'", "fill", "blue"},
      {"la dernière déclaration d'une règle", ".a { fill: red; stroke: none; fill: blue }", "class='a'", "fill",
       "blue"},
      {"important lu comme une autre déclaration", ".a { fill: red !important } .a { fill: blue }", "class='a'", "fill",
       "blue"},
      {"plusieurs sélecteurs d'une règle", ".x, path, #y { fill: red }", "", "fill", "red"},
      {"classe répétée sur l'élément", ".a { fill: red } path { fill: blue }", "class='a a'", "fill", "red"},
      {"blancs autour des classes", ".a { fill: red }", "class='\t a \n'", "fill", "red"},
      {"sélecteur d'une autre sorte sans effet", "g path { fill: red }", "", "fill", "-"},
      {"bloc @ sans effet", "@media print { path { fill: red } }", "", "fill", "-"},
      {"deux feuilles : la seconde après la première", ".a { fill: red }|.a { fill: blue }", "class='a'", "fill",
       "blue"},
  };
  for (const Cas& c : cas) {
    XmlDocument d;
    ASSERT_TRUE(d.Parse("<svg><path " + c.element + "/></svg>")) << c.nom;
    TFeuilleStyleSVG f;
    std::string_view feuilles = c.feuille;
    for (size_t barre = feuilles.find('|');; barre = feuilles.find('|')) {
      f.Ajoute(feuilles.substr(0, barre));
      if (barre == std::string_view::npos) break;
      feuilles.remove_prefix(barre + 1);
    }
    EXPECT_EQ(Lue(f, d.DocumentElement().FirstChild(), c.propriete), c.attendu) << c.nom;
  }
}

// A sheet mixing every sort of selector over elements of every sort: each
// element and property gets from the indexed sheet what the rules tried one
// by one give it.
TEST(FeuilleStyleSVG, LIndexDonneCeQueDonneChaqueRegle) {
  std::vector<std::string> regles;
  const char* proprietes[] = {"fill", "stroke", "opacity"};
  for (int i = 0; i < 60; ++i) {
    const std::string p = proprietes[i % 3], v = std::to_string(i);
    const std::string a = std::to_string(i % 5), b = std::to_string(i % 7);
    switch (i % 8) {
      case 0: regles.push_back(".c" + a + " { " + p + ": " + v + " }"); break;
      case 1: regles.push_back("#e" + b + " { " + p + ": " + v + " }"); break;
      case 2: regles.push_back("path { " + p + ": " + v + " }"); break;
      case 3: regles.push_back("* { " + p + ": " + v + " }"); break;
      case 4: regles.push_back(".c" + a + ".c" + b + " { " + p + ": " + v + "; fill: x" + v + " }"); break;
      case 5: regles.push_back("rect.c" + a + " { " + p + ": " + v + " }"); break;
      case 6: regles.push_back("path#e" + b + ".c" + a + " { " + p + ": " + v + " }"); break;
      default: regles.push_back("G { " + p + ": " + v + " }"); break;
    }
  }
  std::string corps;
  const char* types[] = {"path", "rect", "g", "circle"};
  for (int j = 0; j < 40; ++j)
    corps += std::string("<") + types[j % 4] + (j % 3 ? " id='e" + std::to_string(j % 9) + "'" : "") + " class='c" +
             std::to_string(j % 6) + (j % 2 ? " c" + std::to_string(j % 7) : "") + "'/>";
  XmlDocument d;
  ASSERT_TRUE(d.Parse("<svg>" + corps + "</svg>"));
  std::string feuille;
  for (const std::string& r : regles) feuille += r + "\n";
  TFeuilleStyleSVG f;
  f.Ajoute(feuille);
  const Modele modele(regles);
  int donnees = 0;
  for (const XmlNode e : Elements(d)) {
    for (const char* p : proprietes) {
      std::string_view attendu;
      const bool a = modele.Valeur(e, p, attendu);
      const std::string lu = Lue(f, e, p);
      EXPECT_EQ(lu, a ? std::string(attendu) : "-") << e.Attribute("id") << " " << e.Attribute("class") << " " << p;
      donnees += a;
    }
  }
  EXPECT_GT(donnees, 0);
}

TEST(FeuilleStyleSVG, SelecteursComptesPourLaPorte) {
  TFeuilleStyleSVG f;
  f.Ajoute(".a, g > path, #b { fill: red } @media print { .c { fill: red } .d, .e { fill: red } } path { fill: url(#p) }");
  EXPECT_EQ(f.Selecteurs, 3 + 3 + 1);
  EXPECT_TRUE(f.RenvoieUrl);
  TFeuilleStyleSVG g;
  g.Ajoute(".a { fill: red }");
  EXPECT_FALSE(g.RenvoieUrl);
}
