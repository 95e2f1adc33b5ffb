// The SVG reader on what files written by other programs rely on: the
// cascade of styles (inheritance, style sheets, colours), the basic shapes,
// texts placed as SVG places them, the reasons of its refusals and its
// limits.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "drawing/svg/lecture_svg.h"
#include "tests/drawing/outils_lecture_svg.h"

using drawing::MesPenStyle;
using testsvg::Document;
using testsvg::Lecteur;
using testsvg::Lignes;
using testsvg::Nombre;
using testsvg::Rvb;

namespace {

// Builds a one-line summary of the style the reader computed for a line: pen colour, pen
// thickness, pattern number and brush colour, with ", tirets" added only when the pen style is
// mpsDash. Every expected string below follows this exact format, for example "plume #ff0000 1,
// motif -1 #000000", so a change here must be made to all of them.
std::string Style(const drawing::TTraitSVG& t) {
  const drawing::TypeTrait& v = t.ValeurImport;
  return "plume " + Rvb(v.CouleurPlume) + " " + std::to_string(v.EpaisseurPlume) + ", motif " +
         std::to_string(v.NumMotif) + " " + Rvb(v.CouleurPinceau) + (v.StylePlume == MesPenStyle::mpsDash ? ", tirets" : "");
}

// One summary per multi-point line of the drawing, taken in index order. The expected lists in
// each case are written in the order their elements stand in the body.
std::vector<std::string> Styles(const Lecteur& l) {
  std::vector<std::string> r;
  for (int i = 0; i < l.dessin.LesMultiPoints.Count(); ++i) r.push_back(Style(l.Ligne(i)));
  return r;
}

}  // namespace

// Each case is an SVG body that is wrapped by Document, read, and compared line by line with the
// expected summaries. This checks values after the whole cascade: selectors, !important, inline
// styles, inheritance, colour syntax and units.
TEST(LectureSVGCascade, ValeursCalculees) {
  struct Cas {
    const char* nom;
    std::string corps;
    std::vector<std::string> styles;
  };
  // Left open so that each case adds its own attributes and the closing "/>". It is a line from
  // the origin to x = 1, which gives exactly one drawn line per element.
  const std::string ligne = "<line x2=\"1\"";
  // Worked examples: class=" c  a " matches "line.a.c", which is more specific than ".a" or ".c",
  // so it gets #333333. In the @import case the data: sheet sets red with width 2, and the later
  // ".a" rule raises the width to 3 while red stays. Widths read 1mm as 4, 6pt as 8, 0.5cm as 19
  // and 0.05mm as 0. rgb(300,-4,12) is clamped to #ff000c, and an unknown colour word gives black.
  const Cas cas[] = {
      {"sélecteurs de type, classe, id : le plus spécifique, puis le dernier écrit",
       "<style>line { stroke: #0000ff } .a { stroke: red } #b { stroke: #00ff00 } .c { stroke: #111111 } "
       ".c { stroke: #222222 } line.a.c { stroke: #333333 }</style>" +
           ligne + "/>" + ligne + " class=\"a\"/>" + ligne + " class=\"a\" id=\"b\"/>" + ligne + " class=\"c\"/>" +
           ligne + " class=\" c  a \"/>",
       {"plume #0000ff 1, motif -1 #000000", "plume #ff0000 1, motif -1 #000000", "plume #00ff00 1, motif -1 #000000",
        "plume #222222 1, motif -1 #000000", "plume #333333 1, motif -1 #000000"}},
      {"une règle passe avant l'attribut, le style de l'élément avant la règle",
       "<style>.a { stroke: red !important }</style>" + ligne + " class=\"a\" stroke=\"blue\"/>" + ligne +
           " class=\"a\" style=\"stroke:blue\"/>",
       {"plume #ff0000 1, motif -1 #000000", "plume #0000ff 1, motif -1 #ffffff"}},
      {"feuille en CDATA, commentaires, plusieurs sélecteurs, sélecteur composé sans effet",
       "<style type=\"text/css\"><![CDATA[ /* calque */ .x, .y { stroke: #00ff00; stroke-width: 3 } g line { stroke: red } "
       "@media print { line { stroke: red } } ]]></style><g>" +
           ligne + " class=\"y\"/></g>",
       {"plume #00ff00 3, motif -1 #000000"}},
      {"feuille importée par @import url(data:…) là où elle est écrite, règles après un import de fichier",
       "<style>@import url(data:text/css,.a%7Bstroke:red;stroke-width:2%7D); .a { stroke-width: 3 } "
       "@import url(autre.css); .b { stroke: #00ff00 }</style>" +
           ligne + " class=\"a\"/>" + ligne + " class=\"b\"/>",
       {"plume #ff0000 3, motif -1 #000000", "plume #00ff00 1, motif -1 #000000"}},
      {"règle d'un groupe héritée par ses lignes",
       "<style>.calque { stroke: #ff00ff; stroke-dasharray: 2 1 }</style><g class=\"calque\"><g>" + ligne + "/></g></g>",
       {"plume #ff00ff 1, motif -1 #000000, tirets"}},
      {"inherit prend la valeur du parent (cartes de Therion)",
       "<g fill=\"#ff0000\"><path d=\"M0 0 H1 V1 Z\" fill=\"inherit\" stroke=\"inherit\"/></g>",
       {"plume #000000 0, motif 0 #ff0000"}},
      {"currentColor lit color, hérité", "<g color=\"#00ff00\"><g>" + ligne + " stroke=\"currentColor\"/></g></g>",
       {"plume #00ff00 1, motif -1 #000000"}},
      {"rgb(), rgba(), pourcentages, espaces",
       ligne + " stroke=\"rgb(255, 0, 0)\"/>" + ligne + " stroke=\" RGB(0%,100%, 50%) \"/>" + ligne +
           " stroke=\"rgba(0,0,255,0.5)\"/>" + ligne + " stroke=\"rgb(300,-4,12)\"/>",
       {"plume #ff0000 1, motif -1 #000000", "plume #00ff80 1, motif -1 #000000", "plume #0000ff 1, motif -1 #000000",
        "plume #ff000c 1, motif -1 #000000"}},
      {"mots de couleur au-delà des quelques usuels",
       ligne + " stroke=\"cornflowerblue\"/>" + ligne + " stroke=\"DarkSlateGrey\"/>" + ligne + " stroke=\"rebeccapurple\"/>",
       {"plume #6495ed 1, motif -1 #000000", "plume #2f4f4f 1, motif -1 #000000", "plume #000000 1, motif -1 #000000"}},
      {"épaisseur avec unité, en attribut, en style, par une règle",
       "<style>.m { stroke-width: 0.5cm }</style>" + ligne + " stroke-width=\"1mm\"/>" + ligne +
           " style=\"stroke-width:6pt\"/>" + ligne + " class=\"m\"/>" + ligne + " stroke-width=\"0.05mm\"/>",
       {"plume #000000 4, motif -1 #000000", "plume #000000 8, motif -1 #ffffff", "plume #000000 19, motif -1 #000000",
        "plume #000000 0, motif -1 #000000"}},
      {"url() : sa couleur de repli, sinon celle du groupe",
       "<g stroke=\"#ff0000\">" + ligne + " stroke=\"url(#d) #0000ff\"/>" + ligne + " stroke=\"url(#d)\"/></g>",
       {"plume #0000ff 1, motif -1 #000000", "plume #ff0000 1, motif -1 #000000"}},
  };
  // A fresh reader per case, so no styles or messages carry over from one case to the next. The
  // case name labels any failure.
  for (const Cas& c : cas) {
    Lecteur l;
    ASSERT_TRUE(l.Lit(Document(c.corps))) << c.nom;
    EXPECT_EQ(Styles(l), c.styles) << c.nom;
  }
}

// The sketch recognition reads the computed style: a sketch styled by
// classes is recognised as the same sketch styled by attributes.
TEST(LectureSVGCascade, ReconnaissanceParClassesCommeParAttributs) {
  // The same three rules, for a survey leg, a splay and a station label, are applied once through
  // classes and once as attributes on the elements themselves.
  const std::string feuille =
      "<style type=\"text/css\">\n.leg { stroke: #111111; stroke-width: 0.05mm; fill: none }\n"
      ".splay { stroke: #5674b9; stroke-width: 0.05mm; fill: none }\n.station { fill: #000000; font-size: .2mm }\n"
      "</style>";
  const std::string parClasses = feuille +
                                 "<g class=\"legs\"><path class=\"leg\" d=\"M0 0 L10 0\"/></g>"
                                 "<path class=\"splay\" d=\"M0 0 L0 5\"/><text class=\"station\" x=\"0\" y=\"0\">A1</text>";
  const std::string parAttributs =
      "<g><path fill=\"none\" stroke-width=\"0.05mm\" stroke=\"#111111\" d=\"M0 0 L10 0\"/></g>"
      "<path fill=\"none\" stroke-width=\"0.05mm\" stroke=\"#5674b9\" d=\"M0 0 L0 5\"/>"
      "<text fill=\"#000000\" font-size=\".2mm\" x=\"0\" y=\"0\">A1</text>";
  std::vector<std::string> lus;
  // Both bodies are read the same way, with true as the extra argument, and each is turned into
  // one string. That string holds the lines, whether each is a shot ("visée") or a splay
  // ("rayonnante"), its style, and each text with its station flag.
  for (const std::string& corps : {parClasses, parAttributs}) {
    Lecteur l;
    ASSERT_TRUE(l.Lit(Document(corps), true));
    std::string r = Lignes(l.dessin);
    for (int i = 0; i < l.dessin.LesMultiPoints.Count(); ++i)
      r += std::string(" | ") + (l.Ligne(i).EstCheminement ? "visée" : "-") + (l.Ligne(i).EstViseeHabi ? " rayonnante" : "") +
           " " + Style(l.Ligne(i));
    for (int i = 0; i < l.dessin.LesTextes.Count(); ++i)
      r += " | " + l.Texte(i).UnTexte + (l.Texte(i).EstNumTopo ? " station" : "");
    lus.push_back(r);
  }
  // The two readings must agree in full. The searches that follow check that recognition really
  // took place, so the test cannot pass on two identical results where nothing was recognised.
  EXPECT_EQ(lus[0], lus[1]);
  EXPECT_NE(lus[0].find("| visée plume #111111"), std::string::npos) << lus[0];
  EXPECT_NE(lus[0].find("| visée rayonnante plume #5674b9"), std::string::npos) << lus[0];
  EXPECT_NE(lus[0].find("A1 station"), std::string::npos) << lus[0];
}

// Lignes writes each point as "x,y" with y negated, since the drawing's y axis points up, and ends
// a closed line with "F". For example x=1 y=2 w=4 h=3 gives 1,-2 5,-2 5,-5 1,-5 and back to 1,-2.
// Through translate(10,0) and use x=1 y=1, the 2-by-1 rect starts at 11,-1.
TEST(LectureSVGFormes, RectanglesEtEllipses) {
  struct Cas {
    const char* nom;
    std::string corps;
    std::string lignes;
  };
  const Cas cas[] = {
      {"rectangle", "<rect x=\"1\" y=\"2\" width=\"4\" height=\"3\"/>", "1,-2 5,-2 5,-5 1,-5 1,-2 F"},
      {"rectangle sous une transformation et un use",
       "<defs><rect id=\"r\" width=\"2\" height=\"1\"/></defs><g transform=\"translate(10,0)\"><use xlink:href=\"#r\" "
       "x=\"1\" y=\"1\"/></g>",
       "11,-1 13,-1 13,-2 11,-2 11,-1 F"},
      {"rectangle vide ou de côté négatif : rien", "<rect width=\"0\" height=\"3\"/><rect width=\"-2\" height=\"3\"/>", ""},
      {"ellipse sans rayon : rien", "<ellipse cx=\"1\" cy=\"1\" rx=\"0\" ry=\"2\"/>", ""},
  };
  for (const Cas& c : cas) {
    Lecteur l;
    ASSERT_TRUE(l.Lit(Document(c.corps))) << c.nom;
    EXPECT_EQ(Lignes(l.dessin), c.lignes) << c.nom;
  }
  // Rounded corners (a missing radius takes the other, each at most half its
  // side) and an ellipse: closed outlines inside their box, touching each
  // side, without a zero-length segment before the closing one.
  struct Courbe {
    const char* nom;
    std::string corps;
    double xMin, xMax, yMin, yMax;
  };
  // Expected boxes are in the drawing's frame. A rect from y 0 to 6 spans -6 to 0. With ry=50 on a
  // 4-by-2 rect, the radius is cut to half a side, 1, so the box stays 0..4 by -2..0. The ellipse
  // at cx 10 with rx 4 and ry 2 spans 6..14 by -2..2.
  const Courbe courbes[] = {
      {"coins arrondis", "<rect x=\"0\" y=\"0\" width=\"10\" height=\"6\" rx=\"2\"/>", 0, 10, -6, 0},
      {"rayons réduits à la moitié des côtés", "<rect x=\"0\" y=\"0\" width=\"4\" height=\"2\" ry=\"50\"/>", 0, 4, -2, 0},
      {"ellipse", "<ellipse cx=\"10\" cy=\"0\" rx=\"4\" ry=\"2\"/>", 6, 14, -2, 2},
  };
  for (const Courbe& c : courbes) {
    Lecteur l;
    ASSERT_TRUE(l.Lit(Document(c.corps))) << c.nom;
    ASSERT_EQ(l.dessin.LesMultiPoints.Count(), 1) << c.nom;
    const drawing::TTraitSVG& t = l.Ligne(0);
    EXPECT_TRUE(t.LigneFermee) << c.nom;
    // More than 20 points shows that the arcs were flattened into many segments and not reduced to
    // their corner points.
    ASSERT_GT(t.Points.Count(), 20) << c.nom;
    // The extremes start far outside any expected box, so the first point visited sets all four.
    double xMin = 1e9, xMax = -1e9, yMin = 1e9, yMax = -1e9;
    const drawing::TPointDessin* avant = nullptr;
    // The last point is left out. The distance check therefore covers every segment up to the
    // closing one, which is where a repeated point would show up as a zero-length step.
    for (int i = 0; i + 1 < t.Points.Count(); ++i) {
      const drawing::TPointDessin* p = t.LePointDessin(i);
      xMin = std::min(xMin, p->Xhab), xMax = std::max(xMax, p->Xhab);
      yMin = std::min(yMin, p->Yhab), yMax = std::max(yMax, p->Yhab);
      if (avant) {
        EXPECT_GT(std::hypot(p->Xhab - avant->Xhab, p->Yhab - avant->Yhab), 1e-6) << c.nom;
      }
      avant = p;
    }
    EXPECT_NEAR(xMin, c.xMin, 1e-9) << c.nom;
    EXPECT_NEAR(xMax, c.xMax, 1e-9) << c.nom;
    EXPECT_NEAR(yMin, c.yMin, 1e-9) << c.nom;
    EXPECT_NEAR(yMax, c.yMax, 1e-9) << c.nom;
  }
}

// Six texts come out: the text and its two tspans, the rotated text, and the two anchored ones.
// Anchors are checked through Point1 in drawing coordinates, with y negated.
TEST(LectureSVG, TextesPlacesCommeSVGLesPlace) {
  Lecteur l;
  ASSERT_TRUE(l.Lit(Document(
      "<text x=\"10\" y=\"20\" font-size=\"5\">avant<tspan dy=\"6\">bas</tspan><tspan x=\"3\" dy=\"6\">plus bas</tspan>"
      "</text>"
      "<text x=\"0\" y=\"0\" transform=\"rotate(90)\">tourné</text>"
      "<g text-anchor=\"end\"><text x=\"50\" y=\"0\">fin</text><text x=\"50\" y=\"0\" text-anchor=\"middle\">milieu</text>"
      "</g>")));
  ASSERT_EQ(l.dessin.LesTextes.Count(), 6);
  // Formats a text's first point as "x,y". For example x=10 y=20 gives "10,-20".
  const auto ancre = [&](int i) { return Nombre(l.Texte(i).Point1()->Xhab) + "," + Nombre(l.Texte(i).Point1()->Yhab); };
  EXPECT_EQ(l.Texte(0).UnTexte, "avant");
  EXPECT_EQ(ancre(0), "10,-20");
  // A tspan with only dy follows the text, 6 below where it ends; the next
  // one at its own x, below again.
  EXPECT_EQ(l.Texte(1).UnTexte, "bas");
  // The first text must have a width, so that "bas" starting at its end point is a real advance
  // and not the start point again.
  EXPECT_GT(l.Texte(0).Point2()->Xhab, 10);
  // "bas" has only dy=6, so it starts where "avant" ends, at y 20+6 = 26, written -26. The next
  // tspan sets x=3 and moves down another 6, to y 32.
  EXPECT_EQ(ancre(1), Nombre(l.Texte(0).Point2()->Xhab) + ",-26");
  EXPECT_EQ(ancre(2), "3,-32");
  // Turned a quarter clockwise on the page: it runs downwards.
  const drawing::TTexteSVG& tourne = l.Texte(3);
  // rotate(90) turns clockwise on the SVG page, where y points down. In the drawing's upward y
  // frame the text keeps its x and its end lies below its start.
  EXPECT_FALSE(tourne.Horiz);
  EXPECT_NEAR(tourne.Point2()->Xhab - tourne.Point1()->Xhab, 0, 1e-9);
  EXPECT_LT(tourne.Point2()->Yhab - tourne.Point1()->Yhab, 0);
  // Anchored at their end and middle: the text ends at x = 50, or has its
  // middle there.
  const drawing::TTexteSVG& fin = l.Texte(4);
  EXPECT_NEAR(fin.Point2()->Xhab, 50, 1e-9);
  EXPECT_LT(fin.Point1()->Xhab, 50);
  const drawing::TTexteSVG& milieu = l.Texte(5);
  EXPECT_NEAR((milieu.Point1()->Xhab + milieu.Point2()->Xhab) / 2, 50, 1e-9);
}

// Each refused body must make reading fail with exactly one message: the file name, then the
// case's reason, then a full stop.
TEST(LectureSVG, RaisonsDesRefus) {
  // 300 nested groups, which is above the 256 levels named in the nesting message.
  std::string groupes;
  for (int i = 0; i < 300; ++i) groupes += "<g>";
  for (int i = 0; i < 300; ++i) groupes += "</g>";
  // A million selectors in one sheet, the next one in another.
  std::string selecteurs;
  // 999,999 ".a," selectors plus "g" make one million in the first sheet. The "b" of the second
  // sheet is one more, so the limit must count selectors across all sheets together.
  for (int i = 0; i < 999'999; ++i) selecteurs += ".a,";
  struct Cas {
    const char* nom;
    std::string contenu;
    std::string raison;
  };
  const Cas cas[] = {
      {"pas du XML", "encoding  utf-8\nscrap s1\n", "ce n'est pas un document XML bien formé (octet 24)"},
      {"tronqué", Document("<line x2=\"1\"/>").substr(0, 40), "ce n'est pas un document XML bien formé (octet 39)"},
      {"entité externe", "<?xml version=\"1.0\"?><!DOCTYPE svg [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>" +
                             Document("<text>&e;</text>"),
       "il déclare des entités externes ou faites d'autres entités, qui ne sont pas lues"},
      {"entité faite de balises",
       "<?xml version=\"1.0\"?><!DOCTYPE svg [<!ENTITY l \"<line x2='1'/>\">]>" + Document("<g>&l;</g>"),
       "il déclare des entités faites de balises (<…>), qui ne sont pas lues"},
      {"imbrication", Document(groupes), "ses éléments s'imbriquent sur plus de 256 niveaux"},
      {"use qui se désigne", Document("<defs><use id=\"u\" xlink:href=\"#u\"/></defs><use xlink:href=\"#u\"/>"),
       "un élément use s'y désigne lui-même ou un élément qui le contient"},
      // A use naming the group it stands in, or one it is read through.
      {"use qui désigne son ancêtre", Document("<g id=\"a\"><g><use xlink:href=\"#a\"/></g></g>"),
       "un élément use s'y désigne lui-même ou un élément qui le contient"},
      {"use qui désigne l'ancêtre d'un use",
       Document("<g id=\"x\"><use xlink:href=\"#d\"/></g><defs><g id=\"d\"><use xlink:href=\"#x\"/></g></defs>"),
       "un élément use s'y désigne lui-même ou un élément qui le contient"},
      {"uses multipliés", testsvg::UsesImbriques("<line id=\"n0\" x2=\"1\"/>", 4),
       "ses éléments use le multiplient plus de 100 fois"},
      {"sélecteurs de deux feuilles",
       Document("<style>" + selecteurs + "g{}</style><style>b{}</style><line x2=\"1\"/>"),
       "ses feuilles de style comptent plus de 1 000 000 de sélecteurs"},
      {"point infini", Document("<g transform=\"scale(1e300)\"><line x1=\"0\" x2=\"1e300\"/></g>"),
       "un de ses nombres ou de ses points sort des nombres représentables"},
      // A number no real holds, wherever it stands, named (its first 20
      // characters); the first one of the file.
      {"nombre hors limites dans un tracé", Document("<path d=\"M0 0 L5 -1e999\"/><line x2=\"1e400\"/>"),
       "un de ses nombres ou de ses points sort des nombres représentables (« -1e999 »)"},
      {"nombre hors limites dans un attribut", Document("<line x1=\"1\" x2=\"" + std::string(400, '9') + "\"/>"),
       "un de ses nombres ou de ses points sort des nombres représentables (« 99999999999999999999… »)"},
      {"nombre hors limites dans une transformation",
       Document("<g transform=\"translate(3 1e309)\"><line x2=\"1\"/></g>"),
       "un de ses nombres ou de ses points sort des nombres représentables (« 1e309 »)"},
  };
  // A fresh reader per case, so messages never pile up from earlier cases.
  for (const Cas& c : cas) {
    Lecteur l;
    EXPECT_FALSE(l.Lit(c.contenu)) << c.nom;
    EXPECT_EQ(l.dialogues.Messages(),
              std::vector<std::string>{"Impossible d'ouvrir le fichier " + l.Fichier() + " : " + c.raison + "."})
        << c.nom;
  }
  // Entities of plain text values, as some editors declare for their
  // namespaces, are no reason: their references stay as written.
  Lecteur l;
  // An entity whose value is plain text, with no tags and no external source, is accepted: reading
  // succeeds and no message is given.
  EXPECT_TRUE(l.Lit("<?xml version=\"1.0\"?><!DOCTYPE svg [<!ENTITY ns \"http://www.w3.org/2000/svg\">]>" +
                    Document("<text>&ns;</text>")));
  EXPECT_TRUE(l.dialogues.Messages().empty());
}

// The points of one path: read up to the limit, refused one point beyond,
// whether its points come from "L" pairs, a polyline or flattened curves.
TEST(LectureSVG, LimiteDePointsParTrace) {
  // The limit the reader enforces on points per path. The refusal message below states it as 200
  // 000.
  const int64_t max = drawing::MaxPointsCheminSVG;
  // "M0 0" followed by points-1 coordinate pairs, each taken by SVG as an implied lineto, so the
  // path has exactly `points` points. The pairs alternate between 1 1 and 0 0. About four
  // characters per point are reserved.
  const auto trace = [](int64_t points) {
    std::string d = "M0 0";
    d.reserve(static_cast<size_t>(points) * 4);
    for (int64_t i = 1; i < points; ++i) d += i % 2 ? " 1 1" : " 0 0";
    return Document("<path d=\"" + d + "\"/>");
  };
  // A polyline with exactly `points` coordinate pairs, alternating in the same way as the path.
  const auto polyligne = [](int64_t points) {
    std::string p;
    p.reserve(static_cast<size_t>(points) * 4);
    for (int64_t i = 0; i < points; ++i) p += i % 2 ? "1 1 " : "0 0 ";
    return Document("<polyline points=\"" + p + "\"/>");
  };
  struct Cas {
    const char* nom;
    std::string svg;
    bool lu;
  };
  const Cas cas[] = {
      {"tracé juste sous la limite", trace(max), true},
      {"tracé juste au-delà", trace(max + 1), false},
      {"polyligne juste sous la limite", polyligne(max), true},
      {"polyligne juste au-delà", polyligne(max + 1), false},
  };
  for (const Cas& c : cas) {
    Lecteur l;
    EXPECT_EQ(l.Lit(c.svg), c.lu) << c.nom;
    if (c.lu) {
      ASSERT_EQ(l.dessin.LesMultiPoints.Count(), 1) << c.nom;
      // At the limit, every point is kept in the single line that is read.
      EXPECT_EQ(l.Ligne(0).Points.Count(), max) << c.nom;
    } else {
      EXPECT_EQ(l.dialogues.Messages(),
                std::vector<std::string>{"Impossible d'ouvrir le fichier " + l.Fichier() +
                                         " : un de ses tracés compte plus de 200 000 points."})
          << c.nom;
    }
  }
}

TEST(LectureSVG, LimiteDElementsParFichier) {
  // Builds a file of exactly `elements` elements. The root and the final line count as two, so
  // elements-2 empty groups fill the rest. `autres` is put in front of them.
  const auto fichier = [](int64_t elements, const std::string& autres = "") {
    // The root and the line count among the elements.
    std::string s = autres;
    s.reserve(static_cast<size_t>(elements) * 5);
    for (int64_t i = 2; i < elements; ++i) s += "<g/>";
    return Document(s + "<line x2=\"1\"/>");
  };
  Lecteur sous;
  EXPECT_TRUE(sous.Lit(fichier(drawing::MaxElementsSVG)));
  EXPECT_EQ(sous.dessin.LesMultiPoints.Count(), 1);
  // Tags written in a comment, a CDATA section or a processing instruction
  // make no elements: the document at the bound (its text element counted)
  // is read.
  Lecteur caches;
  // One fewer element, plus the text element in `autres`, brings the file back to exactly
  // MaxElementsSVG. If the tags inside the comment, CDATA or processing instruction were counted,
  // the file would go over and be refused. The messages are printed if reading fails.
  EXPECT_TRUE(caches.Lit(fichier(drawing::MaxElementsSVG - 1,
                                 "<!-- <g/><g/> --><text><![CDATA[<g/><g/>]]></text><?note <g/> ?>")))
      << ::testing::PrintToString(caches.dialogues.Messages());
  Lecteur au_dela;
  // One element over the limit is refused with the element-count message.
  EXPECT_FALSE(au_dela.Lit(fichier(drawing::MaxElementsSVG + 1)));
  EXPECT_EQ(au_dela.dialogues.Messages(),
            std::vector<std::string>{"Impossible d'ouvrir le fichier " + au_dela.Fichier() +
                                     " : il compte plus de 1 000 000 d'éléments."});
}

// A filled subpath that the file leaves open is filled as SVG fills it, as
// if closed, and its stroke stays open (Therion's maps fill their scraps so).
TEST(LectureSVGFormes, SousCheminOuvertRempli) {
  // Each case gives the styles, whether each line is closed, and each line's point count. An open
  // filled subpath is closed only in its fill, with 4 points where the file gave 3, and its stroke
  // stays open with 3.
  struct Cas {
    const char* nom;
    std::string corps;
    std::vector<std::string> styles;
    std::vector<bool> fermees;
    std::vector<int> points;
  };
  // With both fill and stroke, two lines come out: first the closed fill, with pen width 0 and
  // pattern 0, then the open stroke. A subpath already closed with Z also gives 4 points.
  const Cas cas[] = {
      {"rempli sans plume : une ligne fermée",
       "<g fill=\"#ffffff\"><path fill=\"inherit\" stroke=\"none\" d=\"M0 0 L10 0 L10 10\"/></g>",
       {"plume #000000 0, motif 0 #ffffff"}, {true}, {4}},
      {"rempli et tracé : le remplissage fermé, puis le trait ouvert",
       "<path fill=\"#ff0000\" stroke=\"#0000ff\" stroke-width=\"2\" d=\"M0 0 L10 0 L10 10\"/>",
       {"plume #0000ff 0, motif 0 #ff0000", "plume #0000ff 2, motif -1 #ffffff"}, {true, false}, {4, 3}},
      {"un sous-chemin ouvert, un fermé",
       "<path fill=\"#00ff00\" stroke=\"none\" d=\"M0 0 L10 0 L10 10 M20 0 L30 0 L30 10 Z\"/>",
       {"plume #000000 0, motif 0 #00ff00", "plume #000000 0, motif 0 #00ff00"}, {true, true}, {4, 4}},
      {"sans remplissage : le trait seul, tel quel", "<path fill=\"none\" stroke=\"#0000ff\" d=\"M0 0 L10 0 L10 10\"/>",
       {"plume #0000ff 1, motif -1 #ffffff"}, {false}, {3}},
  };
  for (const Cas& c : cas) {
    Lecteur l;
    ASSERT_TRUE(l.Lit(Document(c.corps))) << c.nom;
    EXPECT_EQ(Styles(l), c.styles) << c.nom;
    std::vector<bool> fermees;
    std::vector<int> points;
    for (int i = 0; i < l.dessin.LesMultiPoints.Count(); ++i) {
      fermees.push_back(l.Ligne(i).LigneFermee);
      points.push_back(l.Ligne(i).Points.Count());
    }
    EXPECT_EQ(fermees, c.fermees) << c.nom;
    EXPECT_EQ(points, c.points) << c.nom;
  }
}

// Cubics whose control points lie on their anchors (this program's export
// of a smoothed two-point line) are the straight segments between them.
TEST(LectureSVGFormes, CubiqueAuxControlesSurSesAncres) {
  // Each cubic whose control points lie on its anchors gives one straight segment. Lignes
  // separates lines with "; ", so one cubic gives two points and the chain of two gives three.
  Lecteur l;
  ASSERT_TRUE(l.Lit(Document("<path d=\"M 0,0 C 0,0 10,10 10,10\" stroke=\"#800000\" fill=\"none\"/>"
                             "<path d=\"M 0,0 C 0,0 10,0 10,0 C 10,0 10,10 10,10\" fill=\"none\"/>")));
  EXPECT_EQ(Lignes(l.dessin), "0,0 10,-10; 0,0 10,0 10,-10");
}

// The unsupported features in use are listed together in one message, each kind named once, even
// though the body uses two filter ids and both url() fills and masks.
TEST(LectureSVG, CeQueLeDessinNeReproduitPasEstNommeUneFois) {
  Lecteur l;
  ASSERT_TRUE(l.Lit(Document(
      "<defs><linearGradient id=\"d\"/><filter id=\"f\"/><filter id=\"f2\"/><clipPath id=\"c\"/></defs>"
      "<style>g > line { stroke: red }</style>"
      "<line x2=\"1\" stroke=\"url(#d)\" filter=\"url(#f)\"/><line x2=\"1\" mask=\"url(#m)\"/><image width=\"1\"/>"
      // A clipping path or a mask outside the definitions (Therion writes
      // them in its groups) only serves its users: its shapes are not drawn.
      "<g><clipPath id=\"c2\"><path d=\"M0 0 H5 V5 Z\"/></clipPath><mask id=\"m\"><rect width=\"3\" height=\"3\"/>"
      "</mask></g>")));
  // Only the two line elements are drawn. The image adds no line, and the shapes inside the
  // clipPath and mask in the group are not drawn.
  EXPECT_EQ(l.dessin.LesMultiPoints.Count(), 2);
  EXPECT_EQ(l.dialogues.Messages(),
            std::vector<std::string>{"Le dessin ne reproduit pas tout le fichier " + l.Fichier() +
                                     " : filtres, masques, découpes (clip-path), dégradés et motifs de remplissage "
                                     "(url), images, règles de style à sélecteurs composés."});
  // Rects and ellipses are supported, so reading them produces no message.
  Lecteur simple;
  ASSERT_TRUE(simple.Lit(Document("<rect width=\"1\" height=\"1\"/><ellipse rx=\"1\" ry=\"1\"/>")));
  EXPECT_TRUE(simple.dialogues.Messages().empty());
  // A style sheet of another file is not read; one of a data: URL is.
  Lecteur importe;
  // The data: sheet is read and applied. The file named "calques.css" is not read, and only that
  // gives the message.
  ASSERT_TRUE(importe.Lit(Document("<style>@import url(data:text/css,line%7Bstroke:red%7D); @import \"calques.css\";"
                                   "</style><line x2=\"1\"/>")));
  EXPECT_EQ(importe.dialogues.Messages(),
            std::vector<std::string>{"Le dessin ne reproduit pas tout le fichier " + importe.Fichier() +
                                     " : feuilles de style importées non lues (@import)."});
}
