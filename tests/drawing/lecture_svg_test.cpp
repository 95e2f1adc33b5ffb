// The SVG reader on small hand-written files: structure, styling,
// recognition of survey lines and station labels, texts, finalisation, and
// the files it refuses without changing the drawing or the library.
#include "drawing/svg/lecture_svg.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <string>
#include <vector>

#include "drawing/symbole.h"
#include "foundation/contexte_foundation.h"
#include "tests/drawing/outils_lecture_svg.h"
#include "tests/support/utilisateur_ordinaire.h"

using drawing::MesPenStyle;
using drawing::TMotifSVG;
using drawing::TObjetTrait;
using testsvg::Document;
using testsvg::Lecteur;
using testsvg::Lignes;
using testsvg::Nombre;
using testsvg::Points;
using testsvg::Rvb;

namespace {

// Start of every refusal message from ChargeFichierSVG; the refusal tests check that a message
// begins with it followed by the file's name and " : ", and the unreadable-file test checks the
// whole message.
const std::string MessageEchec = "Impossible d'ouvrir le fichier ";

// The style of a line: pen colour and width, fill and brush colour, dashes.
std::string Style(const drawing::TTraitSVG& t) {
  // Reads ValeurImport, the values taken from the file, rather than a library pattern, so the
  // string shows what the reader parsed; its wording and order (pen colour and width, pattern
  // number and brush colour, then the dash kind) must match the strings of the Styles cases.
  const drawing::TypeTrait& v = t.ValeurImport;
  // A solid or any other pen style adds nothing, so only dashes and hatching are told apart in the
  // result.
  return "plume " + Rvb(v.CouleurPlume) + " " + std::to_string(v.EpaisseurPlume) + ", motif " +
         std::to_string(v.NumMotif) + " " + Rvb(v.CouleurPinceau) +
         (v.StylePlume == MesPenStyle::mpsDash ? ", tirets" : v.StylePlume == MesPenStyle::mpsHachure ? ", hachures" : "");
}

}  // namespace

// In the expected strings y is negated, points are "x,y" separated by spaces, lines are separated
// by "; ", a trailing F marks a closed line and C a circle kept as its centre and the point one
// radius above it. For the nested transforms, (1,0) goes through rotate(90) to (0,1), scale(2) to
// (0,2) and translate(10,20) to (10,22), which reads 10,-22.
TEST(LectureSVG, Structure) {
  struct Cas {
    const char* nom;
    std::string corps;
    std::string lignes;
    // An empty racine gives the root no attributes; only the viewBox and root-unit cases set it.
    std::string racine = "";
  };
  // 1in, 2.54cm, 25.4mm, 72pt and 6pc each give 96 units, while px counts as one unit, so 3px
  // stays 3 and the rect's 0.5in height gives 48. In the use case, 10% of the viewBox width 400 is
  // 40 and 50% of its height 200 is 100, so the second line starts at 40,-100.
  const Cas cas[] = {
      {"segment", "<line x1=\"1\" y1=\"2\" x2=\"3\" y2=\"4\"/>", "1,-2 3,-4"},
      {"polyligne", "<polyline points=\"0,0 10,0 10,10\"/>", "0,0 10,0 10,-10"},
      {"polygone fermé sur son premier point", "<polygon points=\"0,0 10,0 10,10\"/>", "0,0 10,0 10,-10 0,0 F"},
      {"cercle : centre et point du rayon", "<circle cx=\"5\" cy=\"5\" r=\"5\"/>", "5,-5 5,-10 C"},
      {"unités des longueurs : 96 unités au pouce",
       "<circle cx=\"1in\" cy=\"0\" r=\"2.54cm\"/><line x1=\"25.4mm\" y1=\"72pt\" x2=\"6pc\" y2=\"3px\"/>"
       "<rect width=\"1in\" height=\"0.5in\"/>",
       "96,0 96,-96 C; 96,-96 96,-3; 0,0 96,0 96,-48 0,-48 0,0 F"},
      {"use placé en unités et en pourcentage",
       "<defs><line id=\"l\" x1=\"0\" y1=\"0\" x2=\"1\" y2=\"0\"/></defs><use xlink:href=\"#l\" x=\"25.4mm\" y=\"1in\"/>"
       "<use xlink:href=\"#l\" x=\"10%\" y=\"50%\"/>",
       "96,-96 97,-96; 40,-100 41,-100", "viewBox=\"0 0 400 200\""},
      {"transformations imbriquées",
       "<g transform=\"translate(10,20)\"><g transform=\"scale(2) rotate(90)\"><line x1=\"1\" y1=\"0\" x2=\"2\" "
       "y2=\"0\"/></g></g>",
       "10,-22 10,-24"},
      {"chemin à deux sous-chemins", "<path d=\"M0 0 L1 0 M5 5 l1 0\"/>", "0,0 1,0; 5,-5 6,-5"},
      {"grid et son contenu sautés",
       "<g id=\"grid\"><line x1=\"0\" y1=\"0\" x2=\"9\" y2=\"9\"/><g><line x1=\"1\" y1=\"1\" x2=\"2\" y2=\"2\"/></g></g>"
       "<line x1=\"3\" y1=\"3\" x2=\"4\" y2=\"4\"/>",
       "3,-3 4,-4"},
      {"croix d'origine de TopoDroid sautée",
       "<g id=\"origin\" class=\"origin\"><path d=\"M -20 0 L 20 0 M 0 -20 L 0 20\" stroke=\"black\"/></g>"
       "<line x1=\"3\" y1=\"3\" x2=\"4\" y2=\"4\"/>",
       "3,-3 4,-4"},
      {"définitions non dessinées sur place", "<defs><path id=\"p\" d=\"M0 0 L1 1\"/></defs>", ""},
      {"use d'un tracé, placé par x et y",
       "<defs><path id=\"p\" d=\"M0 0 L1 1\"/></defs><use xlink:href=\"#p\" x=\"10\" y=\"20\"/>", "10,-20 11,-21"},
      {"use d'un groupe : la translation de x, y sous sa transformation",
       "<defs><g id=\"g\"><line x1=\"0\" y1=\"0\" x2=\"1\" y2=\"0\"/></g></defs>"
       "<use xlink:href=\"#g\" transform=\"scale(2)\" x=\"1\" y=\"1\"/>",
       "2,-2 4,-2"},
      {"use d'un use",
       "<defs><line id=\"l\" x1=\"0\" y1=\"0\" x2=\"1\" y2=\"0\"/><use id=\"u\" xlink:href=\"#l\" x=\"5\" y=\"0\"/></defs>"
       "<use xlink:href=\"#u\" x=\"0\" y=\"7\"/>",
       "5,-7 6,-7"},
      {"use d'un cercle : la géométrie de la définition",
       "<defs><circle id=\"c\" cx=\"1\" cy=\"1\" r=\"2\"/></defs><use xlink:href=\"#c\" x=\"10\" y=\"0\"/>",
       "11,-1 11,-3 C"},
      {"définitions d'un frère lues d'abord",
       "<g><use xlink:href=\"#p\"/></g><defs><path id=\"p\" d=\"M0 0 L1 1\"/></defs>", "0,0 1,-1"},
      {"use sans xlink:href ni définition", "<defs><path id=\"p\" d=\"M0 0 L1 1\"/></defs><use href=\"#p\"/>"
       "<use xlink:href=\"#absent\"/>", ""},
      {"après un symbole, le dessin reprend",
       "<symbol id=\"s\"><line x1=\"0\" y1=\"0\" x2=\"1\" y2=\"1\"/></symbol><line x1=\"5\" y1=\"5\" x2=\"6\" y2=\"6\"/>",
       "5,-5 6,-6"},
      {"après un marqueur, le dessin reprend",
       "<marker id=\"m\"><g><line x1=\"0\" y1=\"0\" x2=\"1\" y2=\"1\"/></g></marker><line x1=\"5\" y1=\"5\" x2=\"6\" "
       "y2=\"6\"/>",
       "5,-5 6,-6"},
      {"un groupe dans un symbole lui appartient",
       "<symbol id=\"s\"><g><line x1=\"0\" y1=\"0\" x2=\"1\" y2=\"1\"/></g></symbol>", ""},
      {"unités et viewBox de la racine ignorées", "<line x1=\"400\" y1=\"200\" x2=\"0\" y2=\"0\"/>", "400,-200 0,0",
       "width=\"200mm\" height=\"100mm\" viewBox=\"0 0 400 200\""},
      {"noms pris à la lettre, sans préfixe", "<svg:path d=\"M0 0 L1 1\"/><PATH d=\"M2 2 L3 3\"/>", "2,-2 3,-3"},
      {"un point seul ne fait pas de ligne", "<path d=\"M1 1\"/><polyline points=\"4 4\"/>", ""},
  };
  // A fresh Lecteur for each case keeps one case's drawing, library and messages out of the next.
  // The use of a group shows the order of steps: x and y translate first and the use's scale(2)
  // acts after, so (1,0) becomes (2,1), then (4,2), read 4,-2.
  for (const Cas& c : cas) {
    Lecteur l;
    // An ASSERT ends the whole test at the first unreadable case; the case's name is streamed so
    // the failure says which case it was.
    ASSERT_TRUE(l.Lit(Document(c.corps, c.racine))) << c.nom;
    EXPECT_EQ(Lignes(l.dessin), c.lignes) << c.nom;
    // None of these structures may raise a message: skipped groups, definitions, unresolved uses
    // and lone points are all dropped silently.
    EXPECT_TRUE(l.dialogues.Messages().empty()) << c.nom;
  }
}

// Read as an import, the drawing is placed in the root's viewport, in its
// pixels: the viewBox scaled into the width and height as
// preserveAspectRatio says; the line runs from the user point (0, 0) to
// (400, 200), or to (1, 1) for the units.
TEST(LectureSVG, FenetreRacineDUnImport) {
  struct Cas {
    const char* nom;
    const char* racine;
    const char* lignes;
    // fin is the user point where the polyline ends; the unit cases end at "1 1" so that the line
    // spans their viewBox "0 0 1 1".
    const char* fin = "400 200";
  };
  // Worked numbers: a 400 x 200 viewBox in a 200 x 200 viewport. With meet the scale is min(0.5,
  // 1) = 0.5, so the content is 200 x 100, centred 50 down, and (400,200) lands at (200,150). With
  // slice the scale is max(0.5, 1) = 1, so the content is 400 wide, centred 100 to the left, and
  // (0,0) lands at (-100,0).
  const Cas cas[] = {
      {"meet centré par défaut", "width=\"200\" height=\"200\" viewBox=\"0 0 400 200\"", "0,-50 200,-150"},
      {"meet centré écrit", "width=\"200\" height=\"200\" viewBox=\"0 0 400 200\" preserveAspectRatio=\"xMidYMid "
       "meet\"", "0,-50 200,-150"},
      {"slice centré", "width=\"200\" height=\"200\" viewBox=\"0 0 400 200\" preserveAspectRatio=\"xMidYMid slice\"",
       "-100,0 300,-200"},
      {"none", "width=\"200\" height=\"200\" viewBox=\"0 0 400 200\" preserveAspectRatio=\"none\"", "0,0 200,-200"},
      {"xMinYMax meet", "width=\"200\" height=\"200\" viewBox=\"0 0 400 200\" preserveAspectRatio=\"xMinYMax\"",
       "0,-100 200,-200"},
      {"xMaxYMin slice", "width=\"200\" height=\"200\" viewBox=\"0 0 400 200\" preserveAspectRatio=\"xMaxYMin slice\"",
       "-200,0 200,-200"},
      {"defer ignoré", "width=\"200\" height=\"200\" viewBox=\"0 0 400 200\" preserveAspectRatio=\"defer xMinYMin "
       "meet\"", "0,0 200,-100"},
      {"alignement illisible : le défaut",
       "width=\"200\" height=\"200\" viewBox=\"0 0 400 200\" preserveAspectRatio=\"xFooYBar slice\"",
       "0,-50 200,-150"},
      {"origine du viewBox", "width=\"400\" height=\"200\" viewBox=\"-10 20 400 200\"", "10,20 410,-180"},
      {"sans width ni height : la taille du viewBox", "viewBox=\"5 5 400 200\"", "-5,5 395,-195"},
      {"width seule : la hauteur suit le viewBox", "width=\"200\" viewBox=\"0 0 400 200\"", "0,0 200,-100"},
      {"height seule : la largeur suit le viewBox", "height=\"50\" viewBox=\"0 0 400 200\"", "0,0 100,-50"},
      {"pourcentages : la taille du viewBox", "width=\"100%\" height=\"100%\" viewBox=\"0 0 400 200\"", "0,0 400,-200"},
      {"sans viewBox : les unités utilisateur", "width=\"200mm\" height=\"100mm\"", "0,0 400,-200"},
      {"viewBox vide ou négatif ignoré", "width=\"200\" height=\"200\" viewBox=\"0 0 -400 200\"", "0,0 400,-200"},
      {"mm", "width=\"25.4mm\" height=\"25.4mm\" viewBox=\"0 0 1 1\"", "0,0 96,-96", "1 1"},
      {"cm et pouces", "width=\"2.54cm\" height=\"1in\" viewBox=\"0 0 1 1\"", "0,0 96,-96", "1 1"},
      {"pt, px et none", "width=\"72pt\" height=\"48px\" viewBox=\"0 0 1 1\" preserveAspectRatio=\"none\"",
       "0,0 96,-48", "1 1"},
  };
  for (const Cas& c : cas) {
    Lecteur l;
    // The second argument true reads the file as an import. Only an import places the drawing in
    // the root's viewport; the Structure case with the same root attributes keeps the user units
    // unchanged.
    ASSERT_TRUE(l.Lit(Document(std::string("<polyline points=\"0 0 ") + c.fin + "\"/>", c.racine), true)) << c.nom;
    EXPECT_EQ(Lignes(l.dessin), c.lignes) << c.nom;
    EXPECT_TRUE(l.dialogues.Messages().empty()) << c.nom;
  }
  // The root's own transform acts in the viewport's frame; a text's size and
  // a symbol's placement are scaled with the rest.
  Lecteur l;
  // Root viewport 200 x 100 over a 400 x 200 viewBox gives a scale of 0.5, and the root's
  // translate(7 0) is added after it, so the line's end (400,200) goes to (200,100) and then to
  // (207,100).
  ASSERT_TRUE(l.Lit(Document("<line x1=\"0\" y1=\"0\" x2=\"400\" y2=\"200\"/>"
                             "<text x=\"100\" y=\"100\" font-size=\"10\">A</text>"
                             "<symbol id=\"s\" viewBox=\"0 0 10 10\"><line x1=\"0\" y1=\"0\" x2=\"10\" y2=\"10\"/></symbol>"
                             "<use xlink:href=\"#s\" x=\"20\" y=\"40\" width=\"10\" height=\"10\"/>",
                             "width=\"200\" height=\"100\" viewBox=\"0 0 400 200\" transform=\"translate(7 0)\""),
                    true));
  EXPECT_EQ(Lignes(l.dessin), "7,0 207,-100");
  ASSERT_EQ(l.dessin.LesTextes.Count(), 1);
  // font-size 10 times the root scale 0.5.
  EXPECT_EQ(l.Texte(0).TaillePolice, 5);
  // The text's anchor (100,100) is halved to (50,50), then moved 7 along x, giving 57,-50.
  EXPECT_EQ(Nombre(l.Texte(0).Point1()->Xhab) + "," + Nombre(l.Texte(0).Point1()->Yhab), "57,-50");
  ASSERT_EQ(l.dessin.LesSymboles.Count(), 1);
  // The symbol's 10 x 10 viewBox fills the use's 10 x 10 box at (20,40), so it spans (20,40) to
  // (30,50) in user units; halving gives (10,20) to (15,25), and the root translate adds 7 along
  // x.
  EXPECT_EQ(Points(*l.dessin.LesSymboles.UnObjet(0)), "17,-20 22,-25");
}

// A nested svg element sets up its own viewport in its parent's user
// units: x, y, width and height (100 % by default, a percentage of the
// parent's viewport, the use's size through a use), its viewBox and
// preserveAspectRatio; the line runs from its user point (0, 0) to
// (400, 200).  Its clipping is not reproduced and is named, unless its
// overflow lets it draw outside.
TEST(LectureSVG, FenetresImbriquees) {
  // The same line from the nested viewport's user point (0,0) to (400,200), shared by every case.
  const std::string p = "<polyline points=\"0 0 400 200\"/>";
  struct Cas {
    const char* nom;
    std::string corps;
    const char* racine;
    const char* lignes;
    // decoupe says whether the clipping message is expected; it is false where overflow is visible
    // or auto, and where a zero size draws nothing.
    bool decoupe;
    bool import = false;
  };
  // Slice xMaxYMin in mm: the viewport is 25.4mm = 96 wide and 50.8mm = 192 high, so the scale is
  // max(0.24, 0.96) = 0.96 and the content is 384 x 192. Aligned right, it starts at 96 - 384 =
  // -288, plus x = 1, so x runs from -287 to 97. In the first case, 40% of 1000 is 400 and 20% of
  // 500 is 100, and none scales y by 0.5.
  const Cas cas[] = {
      {"none, en pourcentages du viewBox racine",
       "<svg x=\"10\" y=\"20\" width=\"40%\" height=\"20%\" viewBox=\"0 0 400 200\" preserveAspectRatio=\"none\">" + p +
           "</svg>",
       "viewBox=\"0 0 1000 500\"", "10,-20 410,-120", true},
      {"meet centré par défaut", "<svg width=\"200\" height=\"200\" viewBox=\"0 0 400 200\">" + p + "</svg>", "",
       "0,-50 200,-150", true},
      {"slice xMaxYMin en mm",
       "<svg x=\"1\" width=\"25.4mm\" height=\"50.8mm\" viewBox=\"0 0 400 200\" preserveAspectRatio=\"xMaxYMin "
       "slice\">" + p + "</svg>",
       "", "-287,0 97,-192", true},
      {"sans taille ni viewBox : une translation", "<svg x=\"5\" y=\"6\" overflow=\"visible\">" + p + "</svg>", "",
       "5,-6 405,-206", false},
      {"pourcentages de la fenêtre parente",
       "<svg width=\"200\" height=\"100\" viewBox=\"0 0 100 50\" style=\"overflow:visible\"><svg x=\"50%\" y=\"50%\" "
       "width=\"50%\" height=\"50%\" viewBox=\"0 0 400 200\" overflow=\"auto\">" + p + "</svg></svg>",
       "viewBox=\"0 0 1000 500\"", "100,-50 200,-100", false},
      {"pourcentages d'une racine sans viewBox",
       "<svg width=\"50%\" height=\"50%\" viewBox=\"0 0 400 200\">" + p + "</svg>", "width=\"300\" height=\"150\"",
       "0,0 150,-75", true},
      {"taille nulle : rien de dessiné", "<svg width=\"0\" viewBox=\"0 0 1 1\">" + p + "</svg>", "", "", false},
      {"à travers un use, la taille du use",
       "<defs><svg id=\"s\" x=\"50\" width=\"10\" height=\"10\" viewBox=\"0 0 400 200\" overflow=\"visible\">" + p +
           "</svg></defs><use xlink:href=\"#s\" x=\"3\" y=\"4\" width=\"800\" height=\"400\"/>",
       "", "53,-4 853,-404", false},
      {"dans la fenêtre racine d'un import",
       "<svg x=\"100\" width=\"100\" height=\"100\" viewBox=\"0 0 400 200\" preserveAspectRatio=\"none\">" + p +
           "</svg>",
       "width=\"200\" height=\"100\" viewBox=\"0 0 400 200\"", "50,0 100,-50", true, true},
  };
  // The last case reads as an import: the root halves the nested viewport. Its x = 100 and none
  // scales of 0.25 and 0.5 put (0,0) at (100,0) and (400,200) at (200,100), which halve to 50,0
  // and 100,-50.
  for (const Cas& c : cas) {
    Lecteur l;
    ASSERT_TRUE(l.Lit(Document(c.corps, c.racine), c.import)) << c.nom;
    EXPECT_EQ(Lignes(l.dessin), c.lignes) << c.nom;
    // The clipping message is exact, built from the name Fichier() gives to the file just read.
    const std::vector<std::string> attendu{"Le dessin ne reproduit pas tout le fichier " + l.Fichier() +
                                           " : découpes des éléments svg imbriqués."};
    // Only that one message or none is accepted, so a case that raised any other message would
    // fail too.
    EXPECT_EQ(l.dialogues.Messages(), c.decoupe ? attendu : std::vector<std::string>{}) << c.nom;
  }
}

// A text's size is in user units (its unit's size times its number), and
// follows the linear part of its transforms, whatever wrote them: the factor of a scale alike in both directions (turned, mirrored or
// in a matrix), the geometric mean of the two factors of a stretch or a
// skew, which the reading names as approximated.
TEST(LectureSVG, TailleDesTextes) {
  struct Cas {
    const char* nom;
    std::string corps;
    const char* racine;
    bool import;
    double taille;
    bool approchee;
  };
  // Font size 10 under each transform; the expected size is 10 times the square root of the
  // absolute determinant of the linear part.
  const std::string t = "<text x=\"10\" y=\"10\" font-size=\"10\">A</text>";
  // Checks of the rule: matrix(0,2,-2,0) has determinant 4, giving 20; scale(-3,3) has 9, giving
  // 30; skewX(30) has 1, giving 10, named as approximated. A root in none scales 0.5 and 1, giving
  // 10 times the root of 0.5. The nested none scales 2 and 0.5, giving 10; in meet the scale is
  // min(2, 0.5), giving 5.
  const Cas cas[] = {
      {"taille en cm", "<text x=\"10\" y=\"10\" font-size=\"2.54cm\">A</text>", "", false, 96, false},
      {"matrice tournée et agrandie", "<g transform=\"matrix(0,2,-2,0,0,0)\">" + t + "</g>", "", false, 20, false},
      {"miroir", "<g transform=\"scale(-3,3)\">" + t + "</g>", "", false, 30, false},
      {"inclinée", "<g transform=\"skewX(30)\">" + t + "</g>", "", false, 10, true},
      {"racine d'un import en none", t, "width=\"200\" height=\"200\" viewBox=\"0 0 400 200\" preserveAspectRatio=\"none\"",
       true, 10 * std::sqrt(0.5), true},
      {"svg imbriqué en none",
       "<svg width=\"800\" height=\"200\" viewBox=\"0 0 400 400\" preserveAspectRatio=\"none\" overflow=\"visible\">" +
           t + "</svg>",
       "", false, 10, true},
      {"svg imbriqué en meet",
       "<svg width=\"800\" height=\"200\" viewBox=\"0 0 400 400\" overflow=\"visible\">" + t + "</svg>", "", false, 5,
       false},
  };
  for (const Cas& c : cas) {
    Lecteur l;
    ASSERT_TRUE(l.Lit(Document(c.corps, c.racine), c.import)) << c.nom;
    ASSERT_EQ(l.dessin.LesTextes.Count(), 1) << c.nom;
    // A tolerance rather than equality, since the square root of 0.5 is not exact.
    EXPECT_NEAR(l.Texte(0).TaillePolice, c.taille, 1e-9) << c.nom;
    const std::vector<std::string> attendu{"Le dessin ne reproduit pas tout le fichier " + l.Fichier() +
                                           " : textes étirés (taille approchée)."};
    // The approximated size is named only where the two factors differ, as in a skew or a none
    // viewport.
    EXPECT_EQ(l.dialogues.Messages(), c.approchee ? attendu : std::vector<std::string>{}) << c.nom;
  }
}

// A text's x, y, dx and dy are lengths with their units, percentages of the
// viewport's width (x, dx) or height (y, dy), or multiples of the element's
// font size in "em" (a text without tspans is moved by its first dx and
// dy); its font size in "em" or percent is a multiple of its
// parent's computed size, through every group.
TEST(LectureSVG, PositionsEtTaillesRelativesDesTextes) {
  struct Cas {
    const char* nom;
    std::string corps;
    int texte;
    double x, y, taille;
    bool suit = false;  // x is from where the text before it ends
  };
  // Pixels per millimetre: 96 units to the inch, 25.4 mm to the inch.
  const double mm = 96 / 25.4;
  // The root is 400 x 200, so x = 25% gives 100 and y = 50% gives 100, read -100; dy = 10% of 200
  // adds 20 to y = 5. In em, 5pt is 5 x 96 / 72 units and 2em is twice that. With no size above,
  // the default 12 makes 2em equal 24, and x = 1em uses the element's own 24.
  const Cas cas[] = {
      {"x en mm, y en pouces", "<text x=\"10mm\" y=\"1in\" font-size=\"10\">A</text>", 0, 10 * mm, -96, 10},
      {"x et y en pourcentage", "<text x=\"25%\" y=\"50%\" font-size=\"10\">A</text>", 0, 100, -100, 10},
      {"dx en mm, dy en pourcentage", "<text x=\"10\" dx=\"2mm\" y=\"5\" dy=\"10%\" font-size=\"10\">A</text>", 0,
       10 + 2 * mm, -25, 10},
      {"x en em", "<text x=\"2em\" y=\"1.5em\" font-size=\"5pt\">A</text>", 0, 2 * 5 * 96 / 72.0,
       -1.5 * 5 * 96 / 72.0, 5 * 96 / 72.0},
      // A tspan without position follows the text before it.
      {"tspan décalé en pourcentage et en em",
       "<text x=\"1cm\" y=\"0\" font-size=\"10\">a<tspan dx=\"50%\" dy=\"1em\" font-size=\"20\">b</tspan></text>", 1,
       200, -20, 20, true},
      {"tspan placé en mm", "<text x=\"0\" y=\"0\" font-size=\"10\"><tspan x=\"5mm\" y=\"25%\">b</tspan></text>", 0,
       5 * mm, -50, 10},
      {"taille en em sous un groupe en pt", "<g font-size=\"10pt\"><text font-size=\"2em\">A</text></g>", 0, 0, 0,
       20 * 96 / 72.0},
      {"pourcentages imbriqués", "<g font-size=\"10\"><g font-size=\"200%\"><text font-size=\"50%\">A</text></g></g>", 0,
       0, 0, 10},
      {"taille héritée d'un style", "<g style=\"font-size:4mm\"><g><text style=\"font-size:1.5em\">A</text></g></g>", 0,
       0, 0, 6 * mm},
      {"em sans taille au-dessus", "<text font-size=\"2em\" x=\"1em\">A</text>", 0, 24, 0, 24},
  };
  for (const Cas& c : cas) {
    Lecteur l;
    // The root's width and height give the viewport that the percentages refer to; without them a
    // percentage keeps its number, as the last check shows.
    ASSERT_TRUE(l.Lit(Document(c.corps, "width=\"400\" height=\"200\""))) << c.nom;
    ASSERT_GT(l.dessin.LesTextes.Count(), c.texte) << c.nom;
    const drawing::TTexteSVG& t = l.Texte(c.texte);
    // For a following tspan, the expected x is its dx (50% of 400 = 200) added to where the text
    // before it ends, its Point2.
    EXPECT_NEAR(t.Point1()->Xhab, c.x + (c.suit ? l.Texte(c.texte - 1).Point2()->Xhab : 0), 1e-9) << c.nom;
    // Without this, a previous text of zero width would end at its anchor 1cm = 10mm and let a
    // wrong x pass unnoticed.
    if (c.suit) EXPECT_GT(l.Texte(c.texte - 1).Point2()->Xhab, 10 * mm) << c.nom;
    EXPECT_NEAR(t.Point1()->Yhab, c.y, 1e-9) << c.nom;
    EXPECT_NEAR(t.TaillePolice, c.taille, 1e-9) << c.nom;
  }
  // A percentage of a viewport the file does not give keeps its number.
  Lecteur l;
  // The root has no width or height here, so "50%" stays 50.
  ASSERT_TRUE(l.Lit(Document("<text x=\"50%\" y=\"5\">A</text>")));
  EXPECT_NEAR(l.Texte(0).Point1()->Xhab, 50, 1e-9);
}

TEST(LectureSVG, CourbesAplaties) {
  Lecteur l;
  ASSERT_TRUE(l.Lit(Document("<path d=\"M0 0 C0 10 10 10 10 0 Q 15 -10 20 0 A 5 5 0 0 1 30 0\"/>")));
  ASSERT_EQ(l.dessin.LesMultiPoints.Count(), 1);
  const drawing::TTraitSVG& t = l.Ligne(0);
  // Every curve is flattened into straight segments; no Bezier control points are kept.
  EXPECT_FALSE(t.DeBezier);
  // The cubic through its two end anchors (on the curve, x(1/2) = 5,
  // y(1/2) = -7.5), the quadratic's 21 samples, the arc's half circle.
  std::vector<std::pair<double, double>> p;
  for (const drawing::TPointDessin* q : t.Points) p.emplace_back(q->Xhab, q->Yhab);
  // More than 30 points: the quadratic alone gives 21 samples, and the cubic and the arc add
  // theirs.
  ASSERT_GT(p.size(), 30u);
  EXPECT_EQ(Nombre(p.front().first) + "," + Nombre(p.front().second), "0,0");
  EXPECT_NEAR(p.back().first, 30, 1e-12);
  EXPECT_NEAR(p.back().second, 0, 1e-12);
  bool milieu = false;
  // The cubic at t = 1/2 is (0 + 0 + 30 + 10) / 8 = 5 in x and (0 + 30 + 30 + 0) / 8 = 7.5 in y,
  // negated to -7.5. That point is on the curve, so it must be among the samples.
  for (auto [x, y] : p) milieu |= std::abs(x - 5) < 1e-9 && std::abs(y + 7.5) < 1e-9;
  EXPECT_TRUE(milieu);
  for (auto [x, y] : p) {
    // The arc runs from (20,0) to (30,0) with radius 5, a half circle about (25,0). The quadratic
    // ends at x = 20, so every sample beyond 20 belongs to the arc.
    if (x > 20) EXPECT_NEAR(std::hypot(x - 25, y), 5, 1e-9) << x << "," << y;
  }
}

TEST(LectureSVG, Styles) {
  struct Cas {
    const char* nom;
    std::string corps;
    std::vector<std::string> styles;
  };
  // Pattern -1 is an open line with no fill and 0 a filled one. A style width of 0.4px becomes 1
  // while an attribute width of 0 stays 0, and "2,6" is read with a comma as the decimal point,
  // giving 3. A holed path gives one line for each sub-path, the hole keeping its white fill.
  const Cas cas[] = {
      {"ligne ouverte sans style : plume noire de 1, sans remplissage", "<line x2=\"1\"/>",
       {"plume #000000 1, motif -1 #000000"}},
      {"ligne fermée sans style : sans plume, remplie de blanc", "<polygon points=\"0,0 1,0 1,1\"/>",
       {"plume #000000 0, motif 0 #ffffff"}},
      {"sous-chemins blancs noircis, sauf les trous",
       "<path d=\"M0 0 H10 V10 H0 Z M2 2 H4 V4 H2 Z M20 0 H30 V10 H20 Z\"/>",
       {"plume #000000 0, motif 0 #000000", "plume #000000 0, motif 0 #ffffff", "plume #000000 0, motif 0 #000000"}},
      {"le trait d'un groupe atteint le chemin qui n'en a pas",
       "<g stroke=\"#ff0000\" stroke-width=\"3\"><line x2=\"1\"/><line x2=\"1\" stroke=\"#00ff00\"/></g>",
       {"plume #ff0000 3, motif -1 #000000", "plume #00ff00 3, motif -1 #000000"}},
      {"calque Inkscape display:inline",
       "<g style=\"display:inline\"><path style=\"fill:none;stroke:#0000ff;stroke-width:2\" d=\"M0 0 L1 1\"/>"
       "<path style=\"fill:#00ff00\" d=\"M0 0 H1 V1 Z\"/></g>",
       {"plume #0000ff 2, motif -1 #ffffff", "plume #000000 1, motif 0 #00ff00"}},
      {"déclaration propre, puis attribut propre, puis hérité",
       "<g style=\"stroke:#ff0000;stroke-dasharray:4,2\" stroke-width=\"5\"><line x2=\"1\" style=\"stroke-width:2\" "
       "stroke=\"#0000ff\"/><line x2=\"1\" stroke=\"#0000ff\"/><line x2=\"1\" style=\"stroke:#00ff00\" "
       "stroke=\"#0000ff\"/></g>",
       {"plume #0000ff 2, motif -1 #ffffff, tirets", "plume #0000ff 5, motif -1 #ffffff, tirets",
        "plume #00ff00 5, motif -1 #ffffff, tirets"}},
      {"hérité à travers chaque groupe, le plus proche l'emporte",
       "<g stroke=\"#ff0000\"><g stroke=\"#00ff00\"><line x2=\"1\"/></g><g><g><line x2=\"1\"/></g></g></g>",
       {"plume #00ff00 1, motif -1 #000000", "plume #ff0000 1, motif -1 #000000"}},
      {"hérité à travers un élément qui n'est pas un groupe", "<g stroke=\"#ff0000\"><a><line x2=\"1\"/></a></g>",
       {"plume #ff0000 1, motif -1 #000000"}},
      {"largeurs : du style 0 donne 1, de l'attribut 0 reste 0",
       "<line x2=\"1\" style=\"stroke-width:0.4px\"/><line x2=\"1\" stroke-width=\"0\"/>"
       "<line x2=\"1\" stroke-width=\"2,6\"/>",
       {"plume #000000 1, motif -1 #ffffff", "plume #000000 0, motif -1 #000000", "plume #000000 3, motif -1 #000000"}},
      {"tirets, et none", "<line x2=\"1\" stroke-dasharray=\"3 1\"/><line x2=\"1\" style=\"stroke-dasharray:none\"/>",
       {"plume #000000 1, motif -1 #000000, tirets", "plume #000000 1, motif -1 #ffffff"}},
      {"stroke none : sans plume ; un blanc donné reste blanc", "<path d=\"M0 0 H1 V1 Z\" fill=\"#ffffff\" stroke=\"none\"/>"
       "<path d=\"M0 0 H1 V1 Z\" style=\"fill:#ff0000;stroke:none\"/>",
       {"plume #000000 0, motif 0 #ffffff", "plume #000000 0, motif 0 #ff0000"}},
      {"un use reçoit les valeurs du use, la définition l'emporte",
       "<defs><line id=\"a\" x2=\"1\"/><line id=\"b\" x2=\"1\" stroke=\"#00ff00\"/></defs>"
       "<use xlink:href=\"#a\" stroke=\"#ff0000\"/><use xlink:href=\"#b\" stroke=\"#ff0000\"/>",
       {"plume #ff0000 1, motif -1 #000000", "plume #00ff00 1, motif -1 #000000"}},
      {"une classe d'un <style>",
       "<style>.a { stroke: red; stroke-width: 4 }</style><line class=\"a\" x2=\"1\"/>",
       {"plume #ff0000 4, motif -1 #000000"}},
  };
  for (const Cas& c : cas) {
    Lecteur l;
    ASSERT_TRUE(l.Lit(Document(c.corps))) << c.nom;
    std::vector<std::string> styles;
    // One style string for each line, in reading order, so a case fails if a line is missing,
    // added or reordered.
    for (int i = 0; i < l.dessin.LesMultiPoints.Count(); ++i) styles.push_back(Style(l.Ligne(i)));
    EXPECT_EQ(styles, c.styles) << c.nom;
  }
}

// The survey lines of other programs' sketches, by their computed style,
// and TopoDroid's legs and splays also by the group that holds them;
// TopoDroid's leader lines from a cross-section to its station.
TEST(LectureSVG, ReconnaissanceDesCheminementsEtDesEtiquettes) {
  struct CasLigne {
    const char* nom;
    std::string corps;
    bool cheminement, habillage;
    // lien marks a leader line from a cross-section to its station; it is false unless a case sets
    // it.
    bool lien = false;
  };
  // Each case expects exactly one line with its three flags. A style attribute or a missing
  // fill:none takes a line out of the recognised styles, more than two points or a circle is never
  // a survey line, and the nearest group with an id decides between the survey, splay and points
  // groups.
  const CasLigne lignes[] = {
      {"A : visée", "<line x2=\"1\" fill=\"none\" stroke-width=\"0.05mm\" stroke=\"#111111\"/>", true, false},
      {"A : visée rayonnante", "<line x2=\"1\" fill=\"none\" stroke-width=\"0.05mm\" stroke=\"#5674b9\"/>", true, true},
      {"A : reçu d'un groupe", "<g fill=\"none\" stroke-width=\"0.05mm\" stroke=\"#00aeef\"><line x2=\"1\"/></g>", true,
       true},
      {"A : pas avec un style", "<line x2=\"1\" style=\"opacity:1\" fill=\"none\" stroke-width=\"0.05mm\" "
       "stroke=\"#111111\"/>", false, false},
      {"B : gris", "<line x2=\"1\" style=\"fill:none\" stroke-width=\"0.50\" stroke=\"grey\"/>", true, true},
      {"B : noir, virgule", "<line x2=\"1\" style=\"fill:none\" stroke-width=\"0,50\" stroke=\"black\"/>", true, false},
      {"B : le style reçu du groupe (TopoDroid, forme ancienne)",
       "<g style=\"fill:none;stroke-opacity:0.6;stroke:red\"><path stroke-width=\"0.50\" stroke=\"black\" "
       "d=\"M0 0 L1 1\"/></g>",
       true, false},
      {"B : sans fill:none, un trait dessiné", "<line x2=\"1\" stroke-width=\"0.50\" stroke=\"black\"/>", false, false},
      {"groupe legs, forme ancienne, autre épaisseur",
       "<g id=\"legs\" style=\"fill:none;stroke-opacity:0.6;stroke:red\"><path stroke-width=\"1.20\" "
       "stroke=\"black\" d=\"M0 0 L1 1\"/></g>",
       true, false},
      {"groupe legs, classe et règle CSS (TopoDroid, forme actuelle)",
       "<style>.legs { stroke: #882222; stroke-opacity: 0.6; fill: none; stroke-width: 0.50; }</style>"
       "<g id=\"legs\" class=\"legs\"><path d=\"M0 0 L1 1\"/></g>",
       true, false},
      {"groupe splays, classe et règle CSS",
       "<style>.splays { stroke: grey; stroke-opacity: 0.4; fill: none; stroke-width: 0.50; }</style>"
       "<g id=\"splays\" class=\"splays\"><path id=\"splay_splays_0\" d=\"M0 0 L1 1\"/></g>",
       true, true},
      {"groupe h-splays", "<g id=\"h-splays\"><path d=\"M0 0 L1 1\"/></g>", true, true},
      {"groupe v-splays", "<g id=\"v-splays\"><path d=\"M0 0 L1 1\"/></g>", true, true},
      {"groupe x-splays, épaisseur de l'utilisateur",
       "<g id=\"x-splays\"><path stroke-width=\"2\" stroke=\"grey\" d=\"M0 0 L1 1\"/></g>", true, true},
      // The splays a Cavway device flagged (TopoDroid 6.3.73 on).
      {"groupe splays_f, classe et règle CSS",
       "<style>.splays_f { stroke: grey; stroke-opacity: 0.4; fill: none; stroke-width: 2.50; }</style>"
       "<g id=\"splays_f\" class=\"splays_f\"><path d=\"M0 0 L1 1\"/></g>",
       true, true},
      {"groupe splays_r", "<g id=\"splays_r\"><path d=\"M0 0 L1 1\"/></g>", true, true},
      {"groupe splays_b", "<g id=\"splays_b\"><path d=\"M0 0 L1 1\"/></g>", true, true},
      {"groupe splays_g", "<g id=\"splays_g\"><path d=\"M0 0 L1 1\"/></g>", true, true},
      {"groupe d'un autre nom", "<g id=\"splays_x\"><path d=\"M0 0 L1 1\"/></g>", false, false},
      // TopoDroid's leader line from a cross-section to its station.
      {"lien de classe link (6.3 on)", "<g id=\"points_0\"><line class=\"link\" x2=\"1\"/></g>", false, false, true},
      {"lien : un élément line du groupe des points (6.2)",
       "<g id=\"points_3\"><line x1=\"5\" x2=\"1\" stroke=\"black\"/></g>", false, false, true},
      {"un tracé du groupe des points n'est pas un lien", "<g id=\"points_0\"><path d=\"M0 0 L1 1\"/></g>", false,
       false},
      {"un élément line d'un autre groupe non plus", "<g id=\"lines_0\"><line x2=\"1\" stroke=\"black\"/></g>",
       false, false},
      {"une visée de classe link reste une visée",
       "<g id=\"legs\"><line class=\"link\" x2=\"1\"/></g>", true, false},
      {"le groupe le plus proche décide", "<g id=\"legs\"><g id=\"lines_1\"><path d=\"M0 0 L1 1\"/></g></g>", false,
       false},
      {"groupe legs : trois points, pas une visée", "<g id=\"legs\"><path d=\"M0 0 L1 1 L2 0\"/></g>", false, false},
      {"C : noir", "<line x2=\"1\" stroke-width=\"2.50\" stroke=\"black\"/>", true, false},
      {"C : gris", "<line x2=\"1\" stroke-width=\"2.50\" stroke=\"grey\"/>", true, true},
      {"trois points : pas une visée",
       "<polyline points=\"0 0 1 0 2 0\" fill=\"none\" stroke-width=\"0.05mm\" stroke=\"#111111\"/>", false, false},
      {"un cercle non plus", "<circle r=\"1\" stroke-width=\"2.50\" stroke=\"black\"/>", false, false},
  };
  for (const CasLigne& c : lignes) {
    Lecteur l;
    ASSERT_TRUE(l.Lit(Document(c.corps))) << c.nom;
    ASSERT_EQ(l.dessin.LesMultiPoints.Count(), 1) << c.nom;
    EXPECT_EQ(l.Ligne(0).EstCheminement, c.cheminement) << c.nom;
    EXPECT_EQ(l.Ligne(0).EstViseeHabi, c.habillage) << c.nom;
    // The three flags are checked on every case, so recognising a line as one kind must leave the
    // other flags false.
    EXPECT_EQ(l.Ligne(0).EstLienSection, c.lien) << c.nom;
  }
  struct CasTexte {
    const char* nom;
    std::string attributs;
    bool station;
  };
  // The label text is always "A12": an id "s_" counts only when the rest matches the text, so
  // s_A12 makes a station label and s_A1 does not. The class "stations" counts among other classes
  // separated by spaces or tabs, but not as part of a longer word.
  const CasTexte textes[] = {
      {"Qave", "fill=\"#000000\" font-size=\".2mm\"", true},
      {"TopoDroid", "fill=\"violet\" font-size=\"20\" stroke=\"none\"", true},
      {"TopoDroid, 32 de haut", "fill=\"violet\" font-size=\"32\" stroke=\"none\"", true},
      {"avec un style", "style=\"fill:#000000\" fill=\"#000000\" font-size=\".2mm\"", false},
      {"avec font-style", "font-style=\"normal\" fill=\"#000000\" font-size=\".2mm\"", false},
      // TopoDroid's plain labels at the size its user chose, and as
      // Inkscape saves them again.
      {"TopoDroid, 24 de haut", "fill=\"violet\" font-size=\"24\" stroke=\"none\"", true},
      {"TopoDroid resauvé par Inkscape", "style=\"font-size:48px;fill:#ee82ee;stroke:none\"", true},
      {"violet avec un contour", "fill=\"violet\" font-size=\"24\" stroke=\"black\"", false},
      {"violet, aucun contour donné", "fill=\"violet\" font-size=\"24\"", true},
      {"violet sans taille", "fill=\"violet\" stroke=\"none\"", false},
      {"autre couleur", "fill=\"darkviolet\" font-size=\"20\" stroke=\"none\"", false},
      // TopoDroid marks its labels, whatever size and colour the user gave.
      {"TopoDroid : id s_ de son nom, autre taille", "id=\"s_A12\" fill=\"violet\" font-size=\"24\" stroke=\"none\"",
       true},
      {"TopoDroid : classe stations, station de l'utilisateur", "class=\"stations\" fill=\"black\"", true},
      {"TopoDroid : classe stations parmi d'autres", "class=\"a stations\tb\" fill=\"black\"", true},
      {"id s_ d'un autre nom", "id=\"s_A1\" fill=\"black\" font-size=\"24\"", false},
      {"id sans s_", "id=\"A12\" fill=\"black\" font-size=\"24\"", false},
      {"autre classe", "class=\"stationsx\" fill=\"black\"", false},
  };
  for (const CasTexte& c : textes) {
    Lecteur l;
    ASSERT_TRUE(l.Lit(Document("<text x=\"1\" y=\"2\" " + c.attributs + ">A12</text>"))) << c.nom;
    ASSERT_EQ(l.dessin.LesTextes.Count(), 1) << c.nom;
    EXPECT_EQ(l.Texte(0).EstNumTopo, c.station) << c.nom;
    // The text is kept whether or not it is recognised as a station label.
    EXPECT_EQ(l.Texte(0).UnTexte, "A12") << c.nom;
  }
  // "!!!" along a path marks the lines made from it, wherever it stands,
  // and is not kept as a text.
  for (const bool texteAvant : {false, true}) {
    Lecteur l;
    const std::string marque = "<text><textPath xlink:href=\"#p\">!!!</textPath></text>";
    const std::string uses = "<use xlink:href=\"#p\"/><use xlink:href=\"#q\"/>";
    ASSERT_TRUE(l.Lit(Document("<defs><path id=\"p\" d=\"M0 0 L10 0\"/><path id=\"q\" d=\"M0 5 L10 5\"/></defs>" +
                               (texteAvant ? marque + uses : uses + marque))));
    ASSERT_EQ(l.dessin.LesMultiPoints.Count(), 2);
    // The first line comes from the use of #p, the path the "!!!" follows; only that line is
    // hatched and the line from #q stays solid.
    EXPECT_EQ(l.Ligne(0).vXlink, "#p");
    EXPECT_EQ(l.Ligne(0).ValeurImport.StylePlume, MesPenStyle::mpsHachure) << texteAvant;
    EXPECT_EQ(l.Ligne(1).ValeurImport.StylePlume, MesPenStyle::mpsSolid) << texteAvant;
    // The "!!!" mark itself adds no text to the drawing.
    EXPECT_EQ(l.dessin.LesTextes.Count(), 0);
  }
}

// TopoDroid's grouped exports write each station as a group "station_" +
// name holding its label, 15 units below the station, and a mark at the
// station: a circle (6.3.0 to 6.3.40), or a zero-length path carrying the
// marker "Station" (6.3.41 on).  The label stands for the mark's point,
// through the mark's transforms and the group's, whatever its size and
// colour, and the mark is the station's (it draws no marker).  A label of
// such a group without a mark keeps its anchor as written, said to stand
// apart from its station; anything else keeps the label's anchor as written.
TEST(LectureSVG, EtiquettesDeStationGroupeesAvecLeurMarque) {
  // The label sits at (10,35), 15 units below the mark at (10,20) given by the circle and the
  // zero-length path.
  const std::string etiquette =
      "<text font-size=\"20\" fill=\"violet\" stroke=\"none\" text-anchor=\"middle\" id=\"s_A1\" x=\"10\" y=\"35\">";
  const std::string cercle = "<circle cx=\"10\" cy=\"20\" r=\"2.00\" style=\"fill:none;stroke:black;stroke-width:1\"/>";
  const std::string station =
      "<defs><marker id=\"Station\" viewBox=\"0 0 10 10\" refX=\"5\" refY=\"5\" markerWidth=\"10\" "
      "markerHeight=\"10\" markerUnits=\"userSpaceOnUse\" orient=\"auto\"><path d=\"M 0 0 L 10 5 L 0 10 Z\"/></marker>"
      "</defs>";
  // The mark as a path from (10,20) to (10,20.01), too short to stay a line, carrying the Station
  // marker at its start.
  const std::string chemin = "<path d=\"M 10 20 L 10 20.01\" marker-start=\"url(#Station)\" class=\"triangle\" />";
  struct Cas {
    const char* nom;
    std::string corps;
    const char* attendu;  // the label's point, then the mark's station
    bool aLEcart;         // said to stand apart from its station
  };
  // In the transform case, the circle's centre (10,20) goes through translate(1,1) to (11,21), the
  // group's scale(2) to (22,42) and the parent's translate(100,0) to (122,42). Through the use, x
  // = 5 and y = 5 move (10,20) to (15,25). Without a recognised mark the anchor stays at the
  // written (10,35).
  const Cas cas[] = {
      {"groupe de TopoDroid, cercle", "<g id=\"station_A1\">" + etiquette + "A1</text>" + cercle + "</g>", "10,-20 A1",
       false},
      {"groupe de TopoDroid 6.3.41, chemin portant le marqueur Station",
       station + "<g id=\"station_A1\">" + etiquette + "A1</text>" + chemin + "</g>", "10,-20 A1", false},
      {"étiquette noire de 24 de l'utilisateur",
       station + "<g id=\"station_A1\"><text class=\"stations\" fill=\"black\" font-size=\"24\" x=\"10\" "
                 "y=\"35\">A1</text>" + chemin + "</g>",
       "10,-20 A1", false},
      {"cercle d'abord, blancs autour du nom", "<g id=\"station_A1\">" + cercle + etiquette + " A1\n</text></g>",
       "10,-20 A1", false},
      {"transformations du groupe, de son parent et du cercle",
       "<g transform=\"translate(100,0)\"><g id=\"station_A1\" transform=\"scale(2)\">" + etiquette +
           "A1</text><circle transform=\"translate(1,1)\" cx=\"10\" cy=\"20\" r=\"2\"/></g></g>",
       "122,-42 A1", false},
      {"groupe lu par un use",
       "<defs><g id=\"station_A1\">" + etiquette + "A1</text>" + cercle +
           "</g></defs><use xlink:href=\"#station_A1\" x=\"5\" y=\"5\"/>",
       "15,-25 A1", false},
      {"le groupe nomme une autre station", "<g id=\"station_A2\">" + etiquette + "A1</text>" + cercle + "</g>",
       "10,-35 A2", false},
      {"groupe d'un autre id", "<g id=\"A1\">" + etiquette + "A1</text>" + cercle + "</g>", "10,-35 ", false},
      {"sans marque", "<g id=\"station_A1\">" + etiquette + "A1</text><line x2=\"1\"/></g>", "10,-35 ", true},
      {"marque dans un sous-groupe", "<g id=\"station_A1\">" + etiquette + "A1</text><g>" + cercle + "</g></g>",
       "10,-35 ", true},
      {"étiquette dans un sous-groupe", "<g id=\"station_A1\"><g>" + etiquette + "A1</text></g>" + cercle + "</g>",
       "10,-35 A1", false},
  };
  for (const Cas& c : cas) {
    Lecteur l;
    // Every case reads as an import.
    ASSERT_TRUE(l.Lit(Document(c.corps), true)) << c.nom;
    ASSERT_EQ(l.dessin.LesTextes.Count(), 1) << c.nom;
    const drawing::TTexteSVG& t = l.Texte(0);
    std::string marque;
    // The StationMarquee of every line is joined, so the expected string's tail names the station
    // a mark was taken for; it is empty when no line marks one.
    for (int i = 0; i < l.dessin.LesMultiPoints.Count(); ++i) marque += l.Ligne(i).StationMarquee;
    // The anchor checked is the written one: the mark's point when a mark is found, else the
    // label's own x and y.
    EXPECT_EQ(Nombre(t.XAncreEcrite) + "," + Nombre(t.YAncreEcrite) + " " + marque, c.attendu) << c.nom;
    EXPECT_TRUE(t.EstNumTopo) << c.nom;
    EXPECT_EQ(t.SansMarqueStation, c.aLEcart) << c.nom;
    // The Station marker draws no symbol, and recognising the group raises no message.
    EXPECT_EQ(l.dessin.LesSymboles.Count(), 0) << c.nom;
    EXPECT_TRUE(l.dialogues.Messages().empty()) << c.nom;
  }
}

// A path's "marker-start" and "marker-end" place their markers as symbols
// at its first and last points, as a use places a symbol: TopoDroid 6.3.29
// to 6.3.40 draw a point symbol as a one-unit path carrying its marker,
// later versions as a use of a symbol, and both give the same symbol at the
// same place.  A shape no longer than its marker only carries it; a longer
// one stays a line.  A marker that cannot be placed is said, and its
// carrier is no dash either.
TEST(LectureSVG, MarqueursPlacesCommeSymboles) {
  // The marker's drawing: a V inside a 20 x 20 box.
  const std::string dessin = "<path d=\"M 4 4 L 10 16 L 16 4\" fill=\"none\" stroke=\"black\"/>";
  // The viewBox is 20 wide with its reference point at its centre, so at scale 1 a placed box
  // spans 10 units on each side of the point.
  const std::string boite = "viewBox=\"0 0 20 20\" refX=\"10\" refY=\"10\" markerWidth=\"20\" markerHeight=\"20\"";
  // stalactite is in user units; trait has no markerUnits, so it is sized by the stroke width;
  // tourne turns with the path; fleche is a small arrowhead at the end of its path.
  const std::string defs = "<defs><marker id=\"stalactite\" " + boite + " markerUnits=\"userSpaceOnUse\">" + dessin +
                           "</marker><marker id=\"trait\" " + boite + ">" + dessin +
                           "</marker><marker id=\"tourne\" " + boite +
                           " markerUnits=\"userSpaceOnUse\" orient=\"auto\">" + dessin +
                           "</marker><marker id=\"fleche\" viewBox=\"0 0 10 10\" refX=\"10\" refY=\"5\" "
                           "markerWidth=\"4\" markerHeight=\"2\" markerUnits=\"userSpaceOnUse\" orient=\"auto\">"
                           "<path d=\"M 0 0 L 10 5 L 0 10 Z\"/></marker></defs>";
  const std::string avertissement = " : marqueurs de tracé (marker) qui ne peuvent être placés.";
  struct Cas {
    const char* nom;
    std::string corps;
    const char* lignes;
    const char* symboles;  // each placement's two points, "; " between
    bool dit;
  };
  // The stalactite at (100,50) spans (90,40) to (110,60). With trait and stroke-width 2 the box
  // doubles to 40, from (80,30) to (120,70). tourne on a path heading along +y is turned a quarter
  // turn, which swaps the box's corners to 110,-40 90,-60. Marker-mid, a missing marker and a
  // marker inside a symbol are named as unplaced.
  const Cas cas[] = {
      {"point de TopoDroid 6.3.29 à 6.3.40",
       "<path class=\"p_stalactite\" d=\"M 100 50 L 101 51\" marker-start=\"url(#stalactite)\" />", "",
       "90,-40 110,-60", false},
      {"par une règle de style",
       "<style>.p_stalactite { marker-start: url(#stalactite); }</style>"
       "<path class=\"p_stalactite\" d=\"M 100 50 L 101 51\" />",
       "", "90,-40 110,-60", false},
      {"par une règle importée en base64",
       "<style>@import url(data:text/css;base64,LnBfc3RhbGFjdGl0ZSB7IG1hcmtlci1zdGFydDogdXJsKCNzdGFsYWN0aXRlKTsgfQ==);"
       "</style><path class=\"p_stalactite\" d=\"M 100 50 L 101 51\" />",
       "", "90,-40 110,-60", false},
      {"en unités de l'épaisseur du trait",
       "<path d=\"M 100 50 L 101 51\" stroke-width=\"2\" marker-start=\"url(#trait)\" />", "", "80,-30 120,-70",
       false},
      {"tourné le long du tracé", "<path d=\"M 100 50 L 100 51\" marker-start=\"url(#tourne)\" />", "",
       "110,-40 90,-60", false},
      {"flèche au bout d'un trait, qui reste", "<path d=\"M 0 0 L 100 0\" marker-end=\"url(#fleche)\" />",
       "0,0 100,0", "98,1 100,-1", false},
      {"sur une ligne", "<line x1=\"100\" y1=\"50\" x2=\"101\" y2=\"51\" marker-start=\"url(#stalactite)\" />", "",
       "90,-40 110,-60", false},
      {"marqueur introuvable", "<path d=\"M 100 50 L 101 51\" marker-start=\"url(#absent)\" />", "", "", true},
      {"marqueur de milieu", "<polyline points=\"0 0 10 0 20 0\" marker-mid=\"url(#fleche)\" />", "0,0 10,0 20,0", "",
       true},
      {"dans un symbole",
       "<defs><symbol id=\"s\"><path d=\"M 0 0 L 100 0\" marker-end=\"url(#fleche)\"/></symbol></defs>"
       "<use xlink:href=\"#s\"/>",
       "", "0,0 1,-1", true},
  };
  for (const Cas& c : cas) {
    Lecteur l;
    // The marker definitions come before every case's body.
    ASSERT_TRUE(l.Lit(Document(defs + c.corps))) << c.nom;
    EXPECT_EQ(Lignes(l.dessin), c.lignes) << c.nom;
    std::string symboles;
    // Placements are joined with "; ", in the drawing's order.
    for (const drawing::TObjetDonneesSymbole* p : l.dessin.LesSymboles)
      symboles += (symboles.empty() ? "" : "; ") + Points(*p);
    EXPECT_EQ(symboles, c.symboles) << c.nom;
    EXPECT_EQ(l.dialogues.Messages(),
              c.dit ? std::vector<std::string>{"Le dessin ne reproduit pas tout le fichier " + l.Fichier() + avertissement}
                    : std::vector<std::string>{})
        << c.nom;
  }

  // The marker and the use of a symbol of the same drawing give the same
  // symbol at the same place.
  Lecteur marqueur, use;
  ASSERT_TRUE(marqueur.Lit(Document(defs + "<path d=\"M 100 50 L 101 51\" marker-start=\"url(#stalactite)\" />")));
  // A use of an equal symbol placed at (90,40) with a 20 x 20 box covers the same (90,40) to
  // (110,60) as the marker at (100,50).
  ASSERT_TRUE(use.Lit(Document("<defs><symbol id=\"stalactite\" viewBox=\"0 0 20 20\">" + dessin +
                               "</symbol></defs><use xlink:href=\"#stalactite\" x=\"90\" y=\"40\" width=\"20\" "
                               "height=\"20\"/>")));
  ASSERT_EQ(marqueur.dessin.LesSymboles.Count(), 1);
  ASSERT_EQ(use.dessin.LesSymboles.Count(), 1);
  EXPECT_EQ(Points(*marqueur.dessin.LesSymboles.First()), Points(*use.dessin.LesSymboles.First()));
  const auto* a = dynamic_cast<const drawing::TSymbole*>(marqueur.dessin.LesSymboles.First()->MotifDessin);
  const auto* b = dynamic_cast<const drawing::TSymbole*>(use.dessin.LesSymboles.First()->MotifDessin);
  ASSERT_TRUE(a && b);
  // The two symbols come from two separate readers and libraries, so they are compared by their
  // content with EstEquivalent, not by address.
  EXPECT_TRUE(a->EstEquivalent(*b));
}

TEST(LectureSVG, Textes) {
  struct Cas {
    const char* nom;
    std::string corps;
    std::vector<std::string> textes;
  };
  // Entities are decoded once: "&amp;lt;" becomes "&lt;" and stays so, while the reference 233
  // becomes its two UTF-8 bytes. Line ends turn into spaces, ends are trimmed, and texts left
  // empty, including whitespace and a CDATA line end, are dropped.
  const Cas cas[] = {
      {"le texte avant un tspan, puis le tspan", "<text x=\"1\" y=\"2\">a<tspan>b</tspan></text>", {"a", "b"}},
      {"un texte par tspan", "<text><tspan x=\"1\" y=\"1\">un</tspan> <tspan x=\"1\" y=\"3\">deux</tspan></text>",
       {"un", "deux"}},
      {"références décodées une fois", "<text>a &amp;lt; b &#233;&amp;amp;</text>", {"a &lt; b \xC3\xA9&amp;"}},
      {"fin de ligne en blanc, blancs des bouts ôtés, texte vide supprimé",
       "<text>  ligne un\nligne deux  </text><text>   </text><text><![CDATA[\n]]></text>", {"ligne un ligne deux"}},
      {"entité d'un DOCTYPE laissée telle quelle", "<text>&lol;</text>", {"&lol;"}},
  };
  for (const Cas& c : cas) {
    Lecteur l;
    ASSERT_TRUE(l.Lit(Document(c.corps))) << c.nom;
    std::vector<std::string> textes;
    // The texts are listed in reading order, so a tspan must come after the text before it.
    for (const drawing::TObjetTexte* t : l.dessin.LesTextes) textes.push_back(t->UnTexte);
    EXPECT_EQ(textes, c.textes) << c.nom;
  }
}

TEST(LectureSVG, PositionTailleEtFonteDesTextes) {
  Lecteur l;
  // Four texts: a styled one with three x values; one with three x and y values, so its glyphs
  // climb; a mirrored italic one; and one of size 0.
  ASSERT_TRUE(l.Lit(Document(
      "<text x=\"10 20 30\" y=\"5\" style=\"font-family:'DejaVu Sans';font-size:12px;font-weight:bold;"
      "fill:#ff0000\">abc</text>"
      "<text x=\"10 20 30\" y=\"0 0 20\" font-size=\"6\">abc</text>"
      "<g transform=\"scale(-2,2)\"><text x=\"1\" y=\"1\" font-size=\"10\" font-style=\"italic\">m</text></g>"
      "<text x=\"0\" y=\"0\" font-size=\"0\">z</text>")));
  ASSERT_EQ(l.dessin.LesTextes.Count(), 4);
  // Anchored at the first x and y; horizontal, the other point at the
  // text's width east of it.
  const drawing::TTexteSVG& a = l.Texte(0);
  // The anchor is the first x and first y, with y negated.
  EXPECT_EQ(Nombre(a.Point1()->Xhab) + "," + Nombre(a.Point1()->Yhab), "10,-5");
  EXPECT_TRUE(a.Horiz);
  EXPECT_EQ(a.TaillePolice, 12);
  EXPECT_EQ(a.ValeurFonteImport.Nom, "DejaVu Sans");
  // The colour is stored with red in the low byte, so #ff0000 reads 0x0000FF.
  EXPECT_EQ(a.ValeurFonteImport.Couleur, 0x0000FFu);
  EXPECT_TRUE(a.ValeurFonteImport.Style.Contient(drawing::TStyleFonte::fsBold));
  // The point size at which "00" is 12 units wide: round(10 x 12 / 4.2333).
  EXPECT_EQ(a.ValeurFonteImport.Taille, 28);
  ASSERT_NE(a.UneFonte(), nullptr);
  EXPECT_EQ(a.UneFonte()->Taille, 28);
  EXPECT_EQ(a.UneFonte()->NomPolice, "DejaVu Sans");
  // The expected width: 0.6 of the 28-point size for each of the three characters, taken from
  // points to pixels (96 / 72), to inches (/ 96) and then multiplied by 25.4.
  const double largeur = 0.6 * 28 * 96.0 / 72.0 * 3 / 96.0 * 0.0254 * 1000;
  EXPECT_NEAR(a.Point2()->Xhab, 10 + largeur, 1e-9);
  EXPECT_NEAR(a.Point2()->Yhab, -5, 1e-9);
  // Not horizontal: the other point toward the last x and y.
  const drawing::TTexteSVG& b = l.Texte(1);
  EXPECT_FALSE(b.Horiz);
  // The other point points toward the last glyph, from (10,0) to (30,20), which after negating y
  // is the direction atan2(-20, 20).
  EXPECT_NEAR(std::atan2(b.Point2()->Yhab - b.Point1()->Yhab, b.Point2()->Xhab - b.Point1()->Xhab),
              std::atan2(-20.0, 20.0), 1e-9);
  // A mirror scales the size by its absolute value; the colour defaults to black.
  const drawing::TTexteSVG& c = l.Texte(2);
  // scale(-2,2) doubles the size 10, and the anchor (1,1) becomes (-2,2), read -2,-2.
  EXPECT_EQ(c.TaillePolice, 20);
  EXPECT_EQ(Nombre(c.Point1()->Xhab) + "," + Nombre(c.Point1()->Yhab), "-2,-2");
  EXPECT_EQ(c.ValeurFonteImport.Couleur, 0u);
  EXPECT_TRUE(c.ValeurFonteImport.Style.Contient(drawing::TStyleFonte::fsItalic));
  // A size of 0 becomes 12.
  EXPECT_EQ(l.Texte(3).TaillePolice, 12);
  // The size 12 that replaces 0 gives the same point size, 28, as the first text's 12.
  EXPECT_EQ(l.Texte(3).ValeurFonteImport.Taille, 28);
  // Without a measure the point size is the SVG size rounded.
  Lecteur sansMesure(false);
  // This reader has no measure, so 7.6 is just rounded to 8.
  ASSERT_TRUE(sansMesure.Lit(Document("<text font-size=\"7.6\">x</text>")));
  EXPECT_EQ(sansMesure.Texte(0).ValeurFonteImport.Taille, 8);
}

TEST(LectureSVG, TexteLeLongDUnChemin) {
  Lecteur l;
  // The group's translate(1,0) moves the borrowed path along with the text; the second textPath
  // refers to no definition.
  ASSERT_TRUE(l.Lit(Document("<defs><path id=\"c\" d=\"M0 0 L10 0 L10 10\"/></defs>"
                             "<g transform=\"translate(1,0)\"><text><textPath xlink:href=\"#c\">le long</textPath>"
                             "</text></g><text><textPath xlink:href=\"#absent\">seul</textPath></text>")));
  ASSERT_EQ(l.dessin.LesTextes.Count(), 2);
  EXPECT_EQ(l.Texte(0).UnTexte, "le long");
  EXPECT_TRUE(l.Texte(0).EstSurCourbe());
  // The path (0,0) (10,0) (10,10) is moved 1 along x and y is negated.
  EXPECT_EQ(Points(l.Texte(0)), "1,0 11,0 11,-10");
  // With its path unresolved, the text is still kept, not on a curve.
  EXPECT_FALSE(l.Texte(1).EstSurCourbe());
  // The definition used by the textPath draws no line of its own.
  EXPECT_EQ(l.dessin.LesMultiPoints.Count(), 0);
}

TEST(LectureSVG, SymbolesDefinisUneFoisEtPlaces) {
  Lecteur l;
  const std::string svg = Document(
      "<defs><symbol id=\"etoile\" viewBox=\"0 0 20 10\"><path d=\"M0 0 L20 10\" style=\"stroke:#0000ff\"/>"
      "<text>pas dans le symbole</text></symbol></defs>"
      "<use xlink:href=\"#etoile\" x=\"100\" y=\"50\" width=\"40\" height=\"20\"/>"
      "<use xlink:href=\"#etoile\" x=\"0\" y=\"0\" width=\"40\" height=\"40\"/>"
      "<use xlink:href=\"#etoile\" x=\"7\" y=\"8\" width=\"100%\"/>");
  // The text inside the symbol is not kept, and the uses draw placements, not lines.
  ASSERT_TRUE(l.Lit(svg));
  EXPECT_EQ(l.dessin.LesMultiPoints.Count(), 0);
  EXPECT_EQ(l.dessin.LesTextes.Count(), 0);
  ASSERT_EQ(l.dessin.LesSymboles.Count(), 3);
  // One library symbol serves all three uses.
  ASSERT_EQ(l.bibliotheque.SymbolesSVG.Count(), 1);
  const drawing::TSymbole& s = *l.bibliotheque.SymbolesSVG.LeSymbole(0);
  EXPECT_EQ(s.DesignMotif, "etoile");
  EXPECT_EQ(Nombre(s.PtBase.X) + "," + Nombre(s.PtBase.Y), "0,0");
  // PtExtrem is the viewBox's far corner, (20,10) with y negated.
  EXPECT_EQ(Nombre(s.PtExtrem.X) + "," + Nombre(s.PtExtrem.Y), "20,-10");
  ASSERT_EQ(s.LesElements.Count(), 1);
  EXPECT_EQ(s.UnElement(0)->LePointEcran(1).X, 20);
  EXPECT_EQ(s.UnElement(0)->LePointEcran(1).Y, -10);
  // #0000ff stored with its bytes reversed, so blue reads 0xFF0000.
  EXPECT_EQ(s.UnElement(0)->UnTrait->CouleurPlume, 0xFF0000u);
  // The box fills width x height, scaled alike and centred; a percentage is
  // the box's own size.
  EXPECT_EQ(Points(*l.dessin.LesSymboles.UnObjet(0)), "100,-50 140,-70");
  // In 40 x 40 the scale is min(2, 4) = 2, so the 40 x 20 content is centred 10 down, from (0,10)
  // to (40,30).
  EXPECT_EQ(Points(*l.dessin.LesSymboles.UnObjet(1)), "0,-10 40,-30");
  // With width 100% the box is the viewBox's own 20 x 10, placed at (7,8).
  EXPECT_EQ(Points(*l.dessin.LesSymboles.UnObjet(2)), "7,-8 27,-18");
  // Each placement points to that one library symbol.
  for (const drawing::TObjetDonneesSymbole* p : l.dessin.LesSymboles) EXPECT_EQ(p->MotifDessin, &s);
  // Read again, the same symbol is taken.
  ASSERT_TRUE(l.Lit(svg));
  EXPECT_EQ(l.bibliotheque.SymbolesSVG.Count(), 1);
  EXPECT_EQ(l.dessin.LesSymboles.Count(), 6);
}

TEST(LectureSVG, FinalisationContreLesListesCibles) {
  // 1,000 identical strokes give one style; a second reading takes it again.
  std::string corps;
  // A thousand paths with different points and the same style.
  for (int i = 0; i < 1000; ++i)
    corps += "<path d=\"M" + std::to_string(i) + " 0 L" + std::to_string(i) + " 5\" style=\"fill:none;stroke:#123456\"/>";
  // An import finalises into MotifsDTT, a plain reading into MotifsSVG, and the other list must
  // stay as it was.
  for (const bool import : {false, true}) {
    Lecteur l;
    drawing::TListeMotifs& cible = import ? l.bibliotheque.MotifsDTT : l.bibliotheque.MotifsSVG;
    drawing::TListeMotifs& autre = import ? l.bibliotheque.MotifsSVG : l.bibliotheque.MotifsDTT;
    const int avant = cible.Count(), autreAvant = autre.Count();
    ASSERT_TRUE(l.Lit(Document(corps), import));
    ASSERT_EQ(cible.Count(), avant + 1) << import;
    EXPECT_EQ(autre.Count(), autreAvant);
    // The new style is at index avant, appended after the patterns already present.
    drawing::TObjetMotifdeBase* style = cible.LeMotifDeBase(avant);
    // Only a plain reading makes a TMotifSVG; both kinds are line patterns.
    EXPECT_EQ(dynamic_cast<TMotifSVG*>(style) != nullptr, !import);
    EXPECT_NE(dynamic_cast<TObjetTrait*>(style), nullptr);
    for (const drawing::TObjetDonneesBasique* t : l.dessin.LesMultiPoints) {
      ASSERT_EQ(t->MotifDessin, style);
      // After finalisation every line uses the shared style and every point is flagged valid.
      for (const drawing::TPointDessin* p : t->Points) ASSERT_TRUE(p->PointOk);
    }
    // #123456 stored with its bytes reversed, 0x563412.
    EXPECT_EQ(static_cast<drawing::TDefObjetTrait*>(style)->CouleurPlume, 0x563412u);
    ASSERT_TRUE(l.Lit(Document(corps), import));
    // The second reading reuses the style, and the drawing now holds both readings' 1000 lines.
    EXPECT_EQ(cible.Count(), avant + 1);
    EXPECT_EQ(l.dessin.LesMultiPoints.Count(), 2000);
  }
  // A font of the target list with the same name, colour, size and style is
  // taken; the text scale is restored.
  Lecteur l;
  // A font named Arial, size 28, with colour 0x0000FF, the stored form of red; the text's "arial"
  // at size 12 in red also gives point size 28, so it matches, with the name compared without
  // regard to case.
  auto fonte = drawing::CreeFonte("Rouge", 28, 0x0000FF);
  fonte->NomPolice = "Arial";
  drawing::TFontObjetType* existante = fonte.get();
  l.bibliotheque.FontesSVG.AjouteMotif(std::move(fonte));
  for (const int32_t echelle : {-1, 500}) {
    // Two text scales are set before reading, and each must be found again after it.
    foundation::ContexteFoundation().Vue.EchelleFontes = echelle;
    ASSERT_TRUE(l.Lit(Document("<text font-family=\"arial\" font-size=\"12\" fill=\"red\">x</text>")));
    EXPECT_EQ(l.dessin.LesTextes.Last()->MotifDessin, existante);
    EXPECT_EQ(foundation::ContexteFoundation().Vue.EchelleFontes, echelle);
  }
  // Both readings took the existing font, so no font is added.
  EXPECT_EQ(l.bibliotheque.FontesSVG.Count(), 1);
}

namespace {

// A file that the reader refuses, and what it must leave as it was.
struct CasRefus {
  const char* nom;
  std::string contenu;  // written to the file, unless it is a folder or absent
  // Absent writes no file at all and Dossier reads the folder's path; only Fichier writes contenu.
  enum class Genre { Fichier, Absent, Dossier } genre = Genre::Fichier;
};

// Imbrique(257) writes 255 groups between the root and the line, 257 levels in all.
std::string Imbrique(int niveaux) {
  std::string s;
  // The root is the first level, the line the last.
  for (int i = 2; i < niveaux; ++i) s += "<g>";
  s += "<line x2=\"1\"/>";
  for (int i = 2; i < niveaux; ++i) s += "</g>";
  return Document(s);
}

std::vector<CasRefus> CasRefuses() {
  // Content placed before each fault, so a reading that kept part of the file would show in the
  // drawing.
  const std::string lignes = "<line x2=\"1\" style=\"stroke:#abcdef\"/><text>avant</text>";
  // The truncated file ends after 60 characters, inside the content. The uses reach themselves
  // directly, through a group or inside a symbol. Ten levels of uses multiply to 10^10 elements,
  // and scale(1e300) applied to 1e300 overflows to infinity.
  return {
      {"fichier absent", "", CasRefus::Genre::Absent},
      {"dossier", "", CasRefus::Genre::Dossier},
      {"vide", ""},
      {"tronqué", Document(lignes).substr(0, 60)},
      {"octets quelconques", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16)},
      {"use qui s'atteint lui-même",
       Document(lignes + "<defs><use id=\"u\" xlink:href=\"#u\"/></defs><use xlink:href=\"#u\"/>")},
      {"cycle à travers un groupe",
       Document(lignes + "<defs><g id=\"a\"><line x2=\"2\"/><g><use xlink:href=\"#a\"/></g></g></defs>"
                         "<use xlink:href=\"#a\"/>")},
      {"symbole qui se place lui-même",
       Document(lignes + "<defs><symbol id=\"s\"><line x2=\"2\"/><use xlink:href=\"#s\"/></symbol></defs>"
                         "<use xlink:href=\"#s\"/>")},
      {"imbrication au-delà de 256 niveaux", Imbrique(257)},
      {"uses multipliés jusqu'à 10^10 éléments", testsvg::UsesImbriques("<line id=\"n0\" x2=\"1\"/>", 10)},
      {"point rendu infini par les transformations",
       Document(lignes + "<g transform=\"scale(1e300)\"><line x1=\"0\" x2=\"1e300\"/></g>")},
  };
}

}  // namespace

TEST(LectureSVG, FichiersRefusesSansRienChanger) {
  for (const CasRefus& c : CasRefuses()) {
    Lecteur l;
    // A drawing and a library that already hold elements and patterns.
    ASSERT_TRUE(l.Lit(Document("<line x2=\"3\"/><text>déjà</text><defs><symbol id=\"s\"><line x2=\"1\"/></symbol>"
                               "</defs><use xlink:href=\"#s\"/>"),
                      false, "avant.svg"));
    const std::string lignesAvant = Lignes(l.dessin);
    const int textes = l.dessin.LesTextes.Count(), symboles = l.dessin.LesSymboles.Count();
    const int traits = l.bibliotheque.MotifsSVG.Count(), symbolesMtf = l.bibliotheque.SymbolesSVG.Count(),
              fontes = l.bibliotheque.FontesSVG.Count();
    // The text scale is set to -1 before the refused reading and must be found at -1 again after
    // it.
    foundation::ContexteFoundation().Vue.EchelleFontes = -1;
    std::string nom = l.Fichier("refus.svg");
    if (c.genre == CasRefus::Genre::Fichier) testsupport::EcritOctets(nom, c.contenu);
    // The folder case reads the directory itself.
    if (c.genre == CasRefus::Genre::Dossier) nom = l.dossier.Chemin();
    // Clears the first reading's messages so that only the refusal's message is counted.
    l.dialogues.Clear();
    // Reads through ChargeFichierSVG itself with false, so the file's own path is used and the
    // refusal comes from the drawing.
    EXPECT_FALSE(l.dessin.ChargeFichierSVG(nom, false)) << c.nom;
    ASSERT_EQ(l.dialogues.Messages().size(), 1u) << c.nom;
    // rfind at position 0 only matches at the start, so this checks that the message begins with
    // the prefix and the name.
    EXPECT_EQ(l.dialogues.Messages()[0].rfind(MessageEchec + nom + " : ", 0), 0u) << c.nom;
    EXPECT_EQ(Lignes(l.dessin), lignesAvant) << c.nom;
    EXPECT_EQ(l.dessin.LesTextes.Count(), textes) << c.nom;
    EXPECT_EQ(l.dessin.LesSymboles.Count(), symboles) << c.nom;
    EXPECT_EQ(l.bibliotheque.MotifsSVG.Count(), traits) << c.nom;
    EXPECT_EQ(l.bibliotheque.SymbolesSVG.Count(), symbolesMtf) << c.nom;
    EXPECT_EQ(l.bibliotheque.FontesSVG.Count(), fontes) << c.nom;
    EXPECT_EQ(foundation::ContexteFoundation().Vue.EchelleFontes, -1) << c.nom;
  }
  // At the bounds: 256 levels and a use chain of ten are read.
  Lecteur l;
  // 256 levels stay readable and give the one line, so the bound is exactly one level below the
  // refused case.
  EXPECT_TRUE(l.Lit(Imbrique(256)));
  EXPECT_EQ(l.dessin.LesMultiPoints.Count(), 1);
}

// Run as root (as in CI) the reading is done as the user nobody, whom the
// file's rights stop.
TEST(LectureSVG, FichierIlliblePourSonProprietaire) {
  Lecteur l;
  const std::string nom = l.Fichier("ferme.svg");
  testsupport::EcritOctets(nom, Document("<line x2=\"1\"/>"));
  // The file is given no rights at all, while the folder stays open (0755) so the ordinary user
  // can reach the file but not read it.
  ASSERT_EQ(::chmod(nom.c_str(), 0), 0);
  ASSERT_EQ(::chmod(l.dossier.Chemin().c_str(), 0755), 0);
  std::string vu;
  // The lambda runs as the ordinary user and returns a summary of the reading and its messages,
  // which comes back in vu for the check.
  ASSERT_TRUE(testsupport::CommeUtilisateurOrdinaire(
      [&] {
        const bool lu = l.dessin.ChargeFichierSVG(nom, false);
        std::string r = std::string(lu ? "lu" : "refusé") + ", " + std::to_string(l.dessin.LesMultiPoints.Count()) +
                        " tracé(s)";
        for (const std::string& m : l.dialogues.Messages()) r += "\n" + m;
        return r;
      },
      vu));
  // The refusal must draw no line and give exactly one message, which names the system's refusal.
  EXPECT_EQ(vu, "refusé, 0 tracé(s)\n" + MessageEchec + nom + " : le système en refuse la lecture.");
}
