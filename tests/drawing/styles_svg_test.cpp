// The style sheet of an SVG file: the value its rules give a property on an
// element, found through the rules' index, is the one the cascade gives
// when every rule is tried on every element.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/svg/couleurs_svg.h"
#include "drawing/svg/styles_svg.h"
#include "platform/xml_document.h"
#include "tests/support/dossier_temp.h"
#include "tests/support/oracles.h"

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

// A text written n times.
std::string Repete(std::string_view texte, int n) {
  std::string r;
  for (int i = 0; i < n; ++i) r += texte;
  return r;
}

// The cascade tried rule by rule: the sheet's rules written one per sheet,
// each tried on the element; the most specific wins, then the last one.
struct Modele {
  struct Regle {
    TFeuilleStyleSVG seule;
    int64_t specificite;
  };
  std::vector<Regle> regles;

  // Ids first, then classes, then the type.
  static int64_t Specificite(std::string_view s) {
    int64_t r = 0;
    if (!s.empty() && s[0] != '*' && s[0] != '.' && s[0] != '#') r += 1;
    for (const char c : s) r += c == '.' ? int64_t{1} << 20 : c == '#' ? int64_t{1} << 40 : 0;
    return r;
  }
  // Rules as "selectors { declarations }": each selector of a list makes a
  // rule of its own, in the order written.
  explicit Modele(const std::vector<std::string>& textes) {
    size_t n = 0;
    for (const std::string& t : textes) n += static_cast<size_t>(std::count(t.begin(), t.end(), ',')) + 1;
    regles = std::vector<Regle>(n);
    size_t i = 0;
    for (const std::string& t : textes) {
      const size_t accolade = t.find('{');
      std::string_view liste = std::string_view(t).substr(0, accolade);
      for (;;) {
        const size_t virgule = std::min(liste.find(','), liste.size());
        const std::string selecteur(liste.substr(0, virgule));
        regles[i].seule.Ajoute(selecteur + t.substr(accolade));
        regles[i++].specificite = Specificite(selecteur.substr(selecteur.find_first_not_of(' ')));
        if (virgule == liste.size()) break;
        liste.remove_prefix(virgule + 1);
      }
    }
  }
  bool Valeur(XmlNode e, std::string_view propriete, std::string_view& v) const {
    int64_t meilleure = -1;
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
      {"l'id passe avant cent classes et plus", "#i { fill: red } " + Repete(".a", 120) + " { fill: blue }",
       "id='i' class='a'", "fill", "red"},
      {"une classe répétée compte à chaque fois", ".a.a.a { fill: red } .a.b { fill: blue }", "class='a b'", "fill",
       "red"},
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
// by one give it.  Rules of several classes and of several selectors are
// indexed under one of their parts, chosen by how many elements carry it:
// a common class, a rare one, a class no element carries.
TEST(FeuilleStyleSVG, LIndexDonneCeQueDonneChaqueRegle) {
  std::vector<std::string> regles;
  const char* proprietes[] = {"fill", "stroke", "opacity"};
  for (int i = 0; i < 120; ++i) {
    const std::string p = proprietes[i % 3], v = std::to_string(i);
    const std::string a = std::to_string(i % 5), b = std::to_string(i % 7), c = std::to_string(i % 11);
    switch (i % 12) {
      case 0: regles.push_back(".c" + a + " { " + p + ": " + v + " }"); break;
      case 1: regles.push_back("#e" + b + " { " + p + ": " + v + " }"); break;
      case 2: regles.push_back("path { " + p + ": " + v + " }"); break;
      case 3: regles.push_back("* { " + p + ": " + v + " }"); break;
      case 4: regles.push_back(".c" + a + ".c" + b + " { " + p + ": " + v + "; fill: x" + v + " }"); break;
      case 5: regles.push_back("rect.c" + a + " { " + p + ": " + v + " }"); break;
      case 6: regles.push_back("path#e" + b + ".c" + a + " { " + p + ": " + v + " }"); break;
      case 7: regles.push_back("G { " + p + ": " + v + " }"); break;
      // The common class first, the rare one after, or the other way.
      case 8: regles.push_back(".tous.c" + c + " { " + p + ": " + v + " }"); break;
      case 9: regles.push_back(".c" + b + ".tous.c" + a + " { " + p + ": " + v + "; stroke: s" + v + " }"); break;
      // Several selectors sharing their declarations, one of a class no
      // element carries, one of another kind.
      case 10:
        regles.push_back(".absente, #e" + a + ", rect.c" + b + ", g > path, .tous { " + p + ": " + v + " }");
        break;
      default: regles.push_back("circle.tous, .c" + c + ".absente, .c" + a + " { " + p + ": " + v + "; " + p + ": y" + v + " }"); break;
    }
  }
  std::string corps;
  const char* types[] = {"path", "rect", "g", "circle"};
  for (int j = 0; j < 60; ++j)
    corps += std::string("<") + types[j % 4] + (j % 3 ? " id='e" + std::to_string(j % 9) + "'" : "") + " class='c" +
             std::to_string(j % 6) + (j % 2 ? " c" + std::to_string(j % 7) : "") + (j % 5 ? " tous" : "") +
             (j % 4 == 1 ? " c" + std::to_string(j % 11) + " c" + std::to_string(j % 6) : "") + "'/>";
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

// An "@import" is read where it stands when a renderer reads it: a "data:"
// URL of type text/css, percent-encoded or in base64, as url(…) or as a
// string, imports within it; not a file, another type, a fragment, a media
// condition, invalid base64 or UTF-8.  rsvg-convert, drawing a rectangle
// under the same sheet, says whether it read the import.
TEST(FeuilleStyleSVG, ImportsLusCommeLesLitUnRendu) {
  const struct {
    const char* import;
    bool lu;
  } cas[] = {
      {"url(data:text/css,rect{fill:red})", true},
      {"\"data:text/css,rect{fill:red}\"", true},
      {"url('data:text/css,rect{fill:red}')", true},
      {"URL( DATA:Text/CSS;charset=utf-8,rect%7Bfill%3Ared%7D )", true},
      {"url(data:text/css;base64,cmVjdHtmaWxsOnJlZH0=)", true},
      {"url(data:text/css;base64,cmVjdHtmaWxsOnJlZH0gIA==)", true},
      {"url(data:text/css;BASE64,cmVj%20dHtmaWxsOnJlZH0)", true},
      {"url(data:text/css,rect{fill:\\72 ed})", true},
      {"url(data:text/css,@import%20url%28data:text/css%2Crect%7Bfill:red%7D%29;)", true},
      {"url(data:text/css,rect{fill:red}?x)", true},
      {"url(data:,rect{fill:red})", false},
      {"url(data:text/plain,rect{fill:red})", false},
      {"url(data:text/cssx,rect{fill:red})", false},
      {"url(data:text/css,rect{fill:red}#x)", false},
      {"url(data:text/css;base64,cmVjdHtmaWxsOnJlZH0==)", false},
      {"url(data:text/css,%FFrect{fill:red})", false},
      {"url(data:text/css,rect{fill:red}) print", false},
      {"url(regles.css)", false},
  };
  testsupport::DossierTemp dossier;
  const bool oracle = testsupport::OraclesPresents({"rsvg-convert"});
  for (const auto& c : cas) {
    // The rule after the import is read whether the import is or not.
    const std::string feuille = "@import " + std::string(c.import) + ";\nrect { stroke: blue }";
    XmlDocument d;
    ASSERT_TRUE(d.Parse("<svg><rect/></svg>"));
    TFeuilleStyleSVG f;
    f.Ajoute(feuille);
    const XmlNode rect = d.DocumentElement().FirstChild();
    EXPECT_EQ(Lue(f, rect, "fill"), c.lu ? "red" : "-") << c.import;
    EXPECT_EQ(Lue(f, rect, "stroke"), "blue") << c.import;
    EXPECT_EQ(f.ImportsIgnores, !c.lu) << c.import;
    if (!oracle) continue;
    const std::string chemin = dossier.Fichier("import.svg");
    std::string echappee;
    for (const char k : feuille) echappee += k == '<' ? std::string("&lt;") : k == '&' ? std::string("&amp;") : std::string(1, k);
    testsupport::EcritOctets(chemin, "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\"><style>" +
                                         echappee + "</style><rect width=\"4\" height=\"4\"/></svg>");
    const std::optional<std::string> rendu = testsupport::SortieOracle("rsvg-convert -f svg '" + chemin + "'");
    ASSERT_TRUE(rendu.has_value());
    EXPECT_EQ(rendu->find("fill:rgb(100%,0%,0%)") != std::string::npos, c.lu) << c.import;
  }
  // Imports within imports past the bound of levels are not read: the
  // reader refuses the file.
  std::vector<std::string> niveaux{"rect{fill:red}"};
  for (int i = 0; i <= TFeuilleStyleSVG::MaxImbricationImports; ++i) {
    std::string encode;
    for (const char k : niveaux.back()) {
      char t[4];
      std::snprintf(t, sizeof t, "%%%02X", static_cast<unsigned char>(k));
      encode += std::isalnum(static_cast<unsigned char>(k)) ? std::string(1, k) : std::string(t);
    }
    niveaux.push_back("@import url(data:text/css," + encode + ");");
  }
  XmlDocument d;
  ASSERT_TRUE(d.Parse("<svg><rect/></svg>"));
  TFeuilleStyleSVG f;
  f.Ajoute(niveaux[TFeuilleStyleSVG::MaxImbricationImports]);
  EXPECT_FALSE(f.ImportsHorsBornes);
  EXPECT_EQ(Lue(f, d.DocumentElement().FirstChild(), "fill"), "red");
  TFeuilleStyleSVG g;
  g.Ajoute(niveaux[TFeuilleStyleSVG::MaxImbricationImports + 1]);
  EXPECT_TRUE(g.ImportsHorsBornes);
}

// Statements end at their semicolon ("@charset", "@import" of a file), so
// the rules after them are read and their selectors counted; a block's
// braces, a string or a URL holding a brace do not end the rule early.
TEST(FeuilleStyleSVG, InstructionsEtBlocsDecoupesCommeParUnRendu) {
  struct Cas {
    const char* feuille;
    const char* attendu;  // the fill of a rect of class "b"
    int64_t selecteurs;
  };
  const Cas cas[] = {
      {"@charset \"utf-8\"; .b { fill: red }", "red", 1},
      {"@import url(x.css); .b, .c { fill: red }", "red", 2},
      {"@import \"x.css\" ; .b { fill: red } @namespace svg url(http://www.w3.org/2000/svg);", "red", 1},
      {"@media print { .b { fill: blue } } .b { fill: red }", "red", 2},
      {".a { fill: url(data:x}) } .b { fill: red }", "red", 2},
      {".a { font-family: \"}\" } .b { fill: red }", "red", 2},
      {".a { fill: rgb(1, 2, 3 } .b { fill: red }", "-", 1},
      {".b { fill: red } } .b { fill: blue }", "red", 2},
  };
  for (const Cas& c : cas) {
    XmlDocument d;
    ASSERT_TRUE(d.Parse("<svg><rect class='b'/></svg>"));
    TFeuilleStyleSVG f;
    f.Ajoute(c.feuille);
    EXPECT_EQ(Lue(f, d.DocumentElement().FirstChild(), "fill"), c.attendu) << c.feuille;
    EXPECT_EQ(f.Selecteurs, c.selecteurs) << c.feuille;
  }
}

namespace {

// The values of the properties a renderer follows asked for every element
// of the document, as the gate and the reader ask them; the number of
// values given.
int64_t DemandeTout(const TFeuilleStyleSVG& f, const XmlDocument& d) {
  int64_t donnees = 0;
  for (const XmlNode e : Elements(d))
    for (const char* p : {"fill", "stroke", "clip-path", "mask", "filter", "marker-start", "marker-mid", "marker-end",
                          "marker", "stroke-width", "font-size"}) {
      std::string_view v;
      donnees += f.Valeur(e, p, v);
    }
  return donnees;
}

std::string Formes(int n, const std::string& classes) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "<rect class='" + classes + "'/>";
  return s;
}

}  // namespace

// Sheets made to stall a naive index, read in time linear in their size:
// the counts of declarations read and selectors tried do not grow with the
// product of rules and selectors or of rules and elements.  A map with a
// class per style gets each shape's style with one try per property.
TEST(FeuilleStyleSVG, FeuillesHostilesEnTempsLineaire) {
  // One rule of many selectors over a large block: read once.
  for (const int selecteurs : {30, 300}) {
    std::string feuille;
    for (int i = 0; i < selecteurs; ++i) feuille += ".s" + std::to_string(i) + ",";
    feuille.back() = '{';
    for (int i = 0; i < 20000; ++i) feuille += i % 2 ? "fill:red;" : "stroke:url(#m);";
    feuille += "}";
    TFeuilleStyleSVG f;
    f.Ajoute(feuille);
    XmlDocument d;
    ASSERT_TRUE(d.Parse("<svg>" + Formes(200, "s7") + Formes(200, "t") + "</svg>"));
    EXPECT_EQ(DemandeTout(f, d), 200 * 2);
    EXPECT_EQ(f.DeclarationsLues, 20000) << selecteurs;
    EXPECT_EQ(f.EssaisRates, 0) << selecteurs;
  }
  // Rules of two classes over shapes of the first one only: each rule sits
  // under its class that no shape carries, and is never tried, however
  // many the rules.
  const auto essais = [](const std::string& regle, int regles, const std::string& classes) {
    std::string feuille;
    for (int i = 0; i < regles; ++i) {
      std::string r = regle;
      for (size_t k = r.find('N'); k != std::string::npos; k = r.find('N')) r.replace(k, 1, std::to_string(i));
      feuille += r;
    }
    TFeuilleStyleSVG f;
    f.Ajoute(feuille);
    XmlDocument d;
    EXPECT_TRUE(d.Parse("<svg>" + Formes(400, classes) + "<rect class='a b7 b'/></svg>"));
    EXPECT_GT(DemandeTout(f, d), 0) << regle;
    return f.Essais;
  };
  for (const char* regle : {".a.bN{stroke:url(#m)}", ".bN.a{stroke:url(#m)}", "rect.a.bN{stroke:url(#m)}"}) {
    const int64_t peu = essais(regle, 500, "a"), beaucoup = essais(regle, 10000, "a");
    EXPECT_EQ(peu, beaucoup) << regle;
    EXPECT_LE(beaucoup, 11) << regle;
  }
  // The same rule written many times over shapes carrying one of its classes.
  EXPECT_LE(essais(".a.b{stroke:url(#m)}", 10000, "a"), 11);
  // A class per style: 800 rules over 8,000 shapes, each shape its class's.
  std::string feuille, corps;
  for (int k = 0; k < 800; ++k) feuille += ".st" + std::to_string(k) + "{fill:#" + std::to_string(100 + k) + "}";
  for (int k = 0; k < 8000; ++k) corps += "<rect class='st" + std::to_string(k % 800) + "'/>";
  TFeuilleStyleSVG f;
  f.Ajoute(feuille);
  XmlDocument d;
  ASSERT_TRUE(d.Parse("<svg>" + corps + "</svg>"));
  int k = 0;
  for (XmlNode e = d.DocumentElement().FirstChild(); e; e = e.NextSibling(), ++k)
    ASSERT_EQ(Lue(f, e, "fill"), "#" + std::to_string(100 + k % 800));
  EXPECT_EQ(f.Essais, 8000);
  EXPECT_EQ(f.EssaisRates, 0);
}

// Selectors tried in vain past the bound: no value is given any more, and
// the sheet says so (the reader and the gate then refuse the file).  Rules
// of three classes over shapes carrying two of them each.
TEST(FeuilleStyleSVG, EssaisEnVainBornes) {
  std::string feuille;
  for (int i = 0; i < 300; ++i) feuille += ".a.b.c{fill:url(#m" + std::to_string(i) + ")}";
  XmlDocument d;
  ASSERT_TRUE(d.Parse("<svg>" + Formes(100, "a b") + Formes(100, "b c") + Formes(100, "a c") + "</svg>"));
  TFeuilleStyleSVG f;
  f.Ajoute(feuille);
  f.MaxEssaisRates = 1000;
  EXPECT_EQ(DemandeTout(f, d), 0);
  EXPECT_TRUE(f.TropDEssais());
  EXPECT_LE(f.Essais, 1001);
  TFeuilleStyleSVG g;
  g.Ajoute(feuille);
  EXPECT_EQ(DemandeTout(g, d), 0);
  EXPECT_FALSE(g.TropDEssais());
  EXPECT_GT(g.EssaisRates, 1000);
}
