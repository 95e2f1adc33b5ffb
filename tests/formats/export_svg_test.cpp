// The SVG writer's pieces: its number formats at several scales, the
// escaping, the lines in their styles (fills, hatches, dashes, smoothing,
// patterns), the texts, symbols and cross-section frames, the grid, and the
// objects dialog's rules.
#include <gtest/gtest.h>

#include <regex>

#include "drawing/cree_dessin.h"
#include "drawing/deplacable.h"
#include "drawing/dessin_texte.h"
#include "drawing/jeu_calques.h"
#include "formats/export/echappe_xml.h"
#include "formats/export/svg/polyligne_svg.h"
#include "foundation/codage.h"
#include "tests/formats/outils_svg.h"
#include "drawing/contexte_drawing.h"
#include "formats/contexte_formats.h"
#include "foundation/contexte_foundation.h"

namespace {

using namespace testsvg;
using formats::TFichierSVG;
using formats::TSVGPolyligne;
using foundation::TPointTopo;

// The library's defaults, the view at 1:echelle in plan with its origin at 0.
struct Ecrivain {
  // Members are built in declaration order and destroyed in reverse, so contexte and garde exist
  // before the writer f is built and outlive it.
  testdessin::Contexte contexte;
  formats::GardeExportSVG garde;
  TFichierSVG f;
  // The font scale is written into the shared foundation context before FixeEchelle, so
  // FixeEchelle takes the scale from there. The cases in EchellesEtNombres show that 0 and -1 give
  // the same results as 1000.
  explicit Ecrivain(int32_t echelle = 1000) {
    foundation::ContexteFoundation().Vue.EchelleFontes = echelle;
    f.FixeEchelle();
    // Called after FixeEchelle. Writes land in f.Lignes because LignesCourantes points at it.
    f.PrepareBibliotheques();
    f.LignesCourantes = &f.Lignes;
    f.NBIndent = 2;
  }
  std::string Texte() const {
    // Each stored line goes through foundation::OteBlancs and gets one newline after it. This is
    // why the expected strings below put a "\n" between attributes.
    std::string r;
    for (const std::string& l : f.Lignes) r += foundation::OteBlancs(l) + "\n";
    return r;
  }
  std::string Defs() {
    // Clearing first means the result holds only the defs, with nothing that the test wrote
    // before.
    f.Lignes.clear();
    f.EcritDefs(f.EchelleTextesSVG);
    return Texte();
  }
};

int Compte(const std::string& texte, const std::string& motif) {
  int n = 0;
  // The next search starts at p + 1, so overlapping matches count: "aa" occurs twice in "aaa".
  for (size_t p = texte.find(motif); p != std::string::npos; p = texte.find(motif, p + 1)) ++n;
  return n;
}

TEST(FormatsSVG, EchellesEtNombres) {
  // Each case gives the scale and the strings expected at that scale. Halving the scale from 1000
  // to 500 halves every value, and doubling it to 2000 doubles them. The cases 0 and -1 give the
  // same values as 1000.
  struct Cas {
    int32_t echelle;
    const char* trait1;
    int32_t marge;
    const char* fonte10;
    const char* tirets;
  } cas[] = {
      {1000, "0.05000", 50, "3.52778", "2.00000,1.50000"},
      {-1, "0.05000", 50, "3.52778", "2.00000,1.50000"},
      {0, "0.05000", 50, "3.52778", "2.00000,1.50000"},
      {500, "0.02500", 25, "1.76389", "1.00000,0.75000"},
      {2000, "0.10000", 100, "7.05556", "4.00000,3.00000"},
  };
  for (const Cas& c : cas) {
    // A fresh writer for each case, since the scale is fixed only when it is built.
    Ecrivain e(c.echelle);
    EXPECT_EQ(e.f.MesuresStr(1), c.trait1) << c.echelle;
    EXPECT_EQ(e.f.MargeSVG, c.marge) << c.echelle;
    EXPECT_EQ(e.f.TailleFonteStr(10), c.fonte10) << c.echelle;
    // The dash table sits in the shared formats context, so building a writer at a new scale
    // rewrites it.
    EXPECT_EQ(formats::ContexteFormats().ExportSVG.TiretsSVG[1], c.tirets) << c.echelle;
    EXPECT_EQ(e.f.EchelleTextesSVG, c.echelle > 0 ? c.echelle : 1000) << c.echelle;
    // The arrow markers at the scale (4 and 2 paper millimetres).
    const std::string defs = e.Defs();
    // Integer division at paper scale 4/1000: 1000 gives 4, 500 gives 2 and 2000 gives 8, each
    // written with five decimals.
    const std::string l = std::to_string((c.echelle > 0 ? c.echelle : 1000) * 4 / 1000);
    EXPECT_NE(defs.find("markerWidth=\"" + l + ".00000\""), std::string::npos) << c.echelle << defs;
  }
  // Dashes never negative: the alternating hatched dash is "15,6".
  EXPECT_EQ(formats::ContexteFormats().ExportSVG.TiretsSVG[7], "15,6");
}

TEST(FormatsSVG, ChiffresCouleursEtPositions) {
  Ecrivain e;
  struct Chiffre {
    double v;
    const char* t;
  } chiffres[] = {{12.5, "12.500"}, {-3, "-3.000"}, {0.0004, "0.000"}, {-0.0004, "0.000"}, {2.0005, "2.001"}};
  // Three decimals, rounded: 2.0005 gives 2.001. Tiny negative values come out as "0.000" with no
  // minus sign.
  for (const Chiffre& c : chiffres) EXPECT_EQ(e.f.ChiffreSVG(c.v), c.t) << c.v;
  // 255 has only red set in its low byte, so the hex is written red, green, blue, as the second
  // case also shows.
  EXPECT_EQ(e.f.CouleurSVG(255), "#FF0000");
  EXPECT_EQ(e.f.CouleurSVG(RGB(0x12, 0xAB, 0xF0)), "#12ABF0");
  {
    // While the single-colour setting is on, every colour is written as CouleurFiligraneSVG, so
    // red comes out #00A000.
    GardeValeur<bool> unique(formats::ContexteFormats().ExportSVG.CouleurUnique, true);
    GardeValeur<uint32_t> couleur(formats::ContexteFormats().ExportSVG.CouleurFiligraneSVG, RGB(0, 160, 0));
    EXPECT_EQ(e.f.CouleurSVG(255), "#00A000");
  }
  // x = X - AbsMin + margin, y = margin + OrdMax - Y; SlH and Z in an
  // elevation.
  e.f.AbsMin = 1000;
  e.f.OrdMax = 2050;
  TPointTopo p;
  p.X = 1012.25;
  p.Y = 2010;
  p.SlH = 7;
  p.Z = 2049;
  EXPECT_EQ(e.f.PointPolyStr(p), "62.250,90.000");
  // In the elevation, x = SlH 7 - 1000 + 50 = -943 and y = 50 + 2050 - Z 2049 = 51.
  foundation::GardeTypeDessin alti(foundation::TTypeDeDessin::tddAltiDev);
  EXPECT_EQ(e.f.PointPolyStr(p), "-943.000,51.000");
}

TEST(FormatsSVG, EchappementEtCommentaire) {
  struct Cas {
    std::string texte, attendu;
  } cas[] = {
      {"R&D <1> \"x\" 'y'", "R&amp;D &lt;1&gt; &quot;x&quot; &apos;y&apos;"},
      {"Rivière €", "Rivière €"},
      {std::string("a\x01" "b\xFF" "c"), "abc"},
  };
  // The five XML specials become entities and UTF-8 letters pass unchanged. The control byte \x01
  // and the lone byte \xFF are dropped.
  for (const Cas& c : cas) EXPECT_EQ(formats::EchappeXml(c.texte), c.attendu) << c.texte;
}

// A line in a style, written alone.
std::string Ligne(Ecrivain& e, const TDefObjetTrait& t, bool fermee, std::vector<std::array<double, 2>> pts) {
  // Cleared so that the returned text holds only this one line.
  e.f.Lignes.clear();
  TSVGPolyligne l(e.f, t, fermee);
  for (const auto& p : pts) l.AjoutePtXY(p[0], p[1]);
  l.EcritFichier(e.f);
  return e.Texte();
}

// Open lines written one after the other by one writer change colour, pen
// width, dashes, the single-colour setting and the pen width scale, and come
// back to the first style: each is the line a new writer gives.
TEST(LignesSVG, LignesOuvertesSuiventChaqueChangementDeStyle) {
  // One writer is reused across every case, so any style it remembers from the previous line would
  // show up as a difference from a fresh writer.
  Ecrivain e;
  using drawing::MesPenStyle;
  struct Cas {
    const char* nom;
    uint32_t couleur;
    int32_t epaisseur;
    MesPenStyle style;
    bool unique;
    double coeff;
  } cas[] = {
      {"rouge", RGB(255, 0, 0), 1, MesPenStyle::mpsSolid, false, 1},
      {"bleue", RGB(0, 0, 255), 1, MesPenStyle::mpsSolid, false, 1},
      {"épaisse", RGB(0, 0, 255), 3, MesPenStyle::mpsSolid, false, 1},
      {"en tirets", RGB(0, 0, 255), 3, MesPenStyle::mpsDash, false, 1},
      {"d'une seule couleur", RGB(0, 0, 255), 3, MesPenStyle::mpsDash, true, 1},
      {"à une autre échelle des traits", RGB(0, 0, 255), 3, MesPenStyle::mpsDash, false, 2},
      {"rouge à nouveau", RGB(255, 0, 0), 1, MesPenStyle::mpsSolid, false, 1},
  };
  const std::vector<std::array<double, 2>> points{{0, 0}, {4, 0}, {4, 4}};
  for (const Cas& c : cas) {
    TObjetTrait t;
    t.CouleurPlume = c.couleur;
    t.EpaisseurPlume = c.epaisseur;
    t.StylePlume = c.style;
    GardeValeur<bool> unique(formats::ContexteFormats().ExportSVG.CouleurUnique, c.unique);
    // The same coefficient is given to the fresh writer below, so only carried-over state can make
    // the two outputs differ.
    e.f.CoeffTraits = c.coeff;
    const std::string suite = Ligne(e, t, false, points);
    // Built as Ecrivain builds its writer. It reads the font scale that e left at 1000 in the
    // shared context.
    TFichierSVG seul;
    seul.FixeEchelle();
    seul.PrepareBibliotheques();
    seul.LignesCourantes = &seul.Lignes;
    seul.NBIndent = 2;
    seul.CoeffTraits = c.coeff;
    TSVGPolyligne l(seul, t, false);
    for (const auto& p : points) l.AjoutePtXY(p[0], p[1]);
    l.EcritFichier(seul);
    std::string attendu;
    for (const std::string& ligne : seul.Lignes) attendu += foundation::OteBlancs(ligne) + "\n";
    EXPECT_EQ(suite, attendu) << c.nom;
    // An open line is never filled, whatever its style.
    EXPECT_EQ(suite.rfind("<polyline fill=\"none\" stroke=\"#", 0), 0u) << c.nom << suite;
  }
}

TEST(LignesSVG, RemplissagesEtHachures) {
  Ecrivain e;
  TListeMotifs& traits = e.contexte.bibliotheque.ListeTraits;
  // The library list takes ownership; the raw pointer stays valid while the list holds the style.
  const auto ajoute = [&](TStylePinceau pinceau, uint32_t couleur, int16_t motif) {
    auto t = std::make_unique<TObjetTrait>();
    t->NumMotif = motif;
    t->StylePinceau = pinceau;
    t->CouleurPinceau = couleur;
    return static_cast<TObjetTrait*>(traits.Add(std::move(t)));
  };
  TObjetTrait* plein = ajoute(TStylePinceau::bsSolid, RGB(255, 128, 0), 0);
  TObjetTrait* croix = ajoute(TStylePinceau::bsCross, RGB(0, 0, 255), 0);
  TObjetTrait* croix2 = ajoute(TStylePinceau::bsCross, RGB(0, 0, 255), 0);
  TObjetTrait* diag = ajoute(TStylePinceau::bsDiagCross, RGB(255, 0, 0), 0);
  TObjetTrait* vide = ajoute(TStylePinceau::bsClear, RGB(255, 0, 0), 0);
  // Called again once the styles are in the library, so the writer knows them and their
  // NomMotifSVG names, which are read below.
  e.f.PrepareBibliotheques();
  // A style of no library: no pattern can be written for it.
  TObjetTrait horsBibliotheque;
  // This style has a cross brush but is in no library, so it falls back to a plain fill in its
  // brush colour, #00FF00.
  horsBibliotheque.NumMotif = 0;
  horsBibliotheque.StylePinceau = TStylePinceau::bsCross;
  horsBibliotheque.CouleurPinceau = RGB(0, 255, 0);
  // Three points despite the name. With the origin at 0 they map to (50,50), (54,50) and (54,46),
  // since y = 50 + 0 - Y.
  const std::vector<std::array<double, 2>> carre{{0, 0}, {4, 0}, {4, 4}};
  struct Cas {
    const char* nom;
    const TObjetTrait* trait;
    bool fermee;
    std::string debut;
  } cas[] = {
      {"fermée pleine", plein, true, "<polygon fill=\"#FF8000\""},
      {"ouverte", plein, false, "<polyline fill=\"none\""},
      {"croisillons", croix, true, "<polygon fill=\"url(#" + croix->NomMotifSVG + ")\""},
      {"pinceau vide", vide, true, "<polygon fill=\"none\""},
      {"hors bibliothèque", &horsBibliotheque, true, "<polygon fill=\"#00FF00\""},
  };
  for (const Cas& c : cas) {
    const std::string t = Ligne(e, *c.trait, c.fermee, carre);
    EXPECT_EQ(t.rfind(c.debut, 0), 0u) << c.nom << "\n" << t;
    // The points are the same whatever the fill, so only the opening element and fill attribute
    // depend on the style.
    EXPECT_NE(t.find("points=\"50.000,50.000\n54.000,50.000\n54.000,46.000\" />"), std::string::npos) << c.nom << t;
  }
  // These are written only so that their patterns count as used when the defs are written.
  Ligne(e, *croix2, true, carre);
  Ligne(e, *diag, true, carre);
  const std::string defs = e.Defs();
  // One tile per name and colour, however many styles share it.
  const std::string bleu = std::to_string(RGB(0, 0, 255)), rouge = std::to_string(RGB(255, 0, 0));
  for (const std::string& nom : {"hachH" + bleu, "hachV" + bleu, "hachCr" + bleu, "hachFD" + rouge, "hachBD" + rouge,
                                 "hachDgCr" + rouge})
    EXPECT_EQ(Compte(defs, "pattern id=\"" + nom + "\""), 1) << nom << defs;
  // No blue diagonal style was written, so no blue diagonal tile exists.
  EXPECT_EQ(Compte(defs, "pattern id=\"hachFD" + bleu + "\""), 0);
  EXPECT_NE(defs.find("<rect width=\"50\" height=\"50\" fill=\"url(#hachH" + bleu + ")\" />"), std::string::npos);
  // Each used hatched style has its ten-metre pattern over the tile.
  for (const TObjetTrait* t : {croix, croix2, diag})
    EXPECT_EQ(Compte(defs, "pattern id=\"" + t->NomMotifSVG + "\""), 1) << t->NomMotifSVG;
  // A solid fill needs no pattern.
  EXPECT_EQ(Compte(defs, "pattern id=\"" + plein->NomMotifSVG + "\""), 0);
}

TEST(LignesSVG, TiretsLissageEtMotifs) {
  Ecrivain e;
  TObjetTrait t;
  t.CouleurPlume = 0;
  t.EpaisseurPlume = 1;
  // Dashed and solid pens.
  t.StylePlume = MesPenStyle::mpsDash;
  // The dash array is TiretsSVG[1] at 1:1000, as in EchellesEtNombres.
  EXPECT_NE(Ligne(e, t, false, {{0, 0}, {10, 0}}).find("stroke-dasharray=\"2.00000,1.50000\""), std::string::npos);
  t.StylePlume = MesPenStyle::mpsSolid;
  EXPECT_NE(Ligne(e, t, false, {{0, 0}, {10, 0}}).find("stroke-dasharray=\"none\""), std::string::npos);
  // A smoothed line of two points: its controls sit on its ends.
  t.TraitLisse = true;
  // Worked example: (1,2) maps to (51,48) and (5,3) to (55,47). The first control repeats the
  // start and the second repeats the end.
  std::string s = Ligne(e, t, false, {{1, 2}, {5, 3}});
  EXPECT_NE(s.find("<path\nd=\"M 51.000,48.000 C 51.000,48.000 55.000,47.000\n55.000,47.000 \"\nstyle=\"fill:none;"),
            std::string::npos)
      << s;
  // One point: a point; many points: no limit.
  EXPECT_EQ(Ligne(e, t, false, {{1, 2}}).rfind("<polyline", 0), 0u);
  std::vector<std::array<double, 2>> longue;
  for (int i = 0; i < 1500; ++i) longue.push_back({i * 0.5, std::sin(i * 0.1)});
  s = Ligne(e, t, false, longue);
  // "M P0 C P1 P2", 1498 lines of three points, the last anchor.
  EXPECT_EQ(Compte(s, "\n"), 1 + 1 + 1498 + 1 + 1) << s.substr(0, 300);
  // The whole curve is one cubic command whose later control triples follow without repeating " C
  // ".
  EXPECT_EQ(Compte(s, " C "), 1);
  // A patterned line: one path of dashes and ticks, each piece a sub-path.
  t.TraitLisse = false;
  t.StylePlume = MesPenStyle::mpsTiretHachure;
  s = Ligne(e, t, false, {{0, 0}, {20, 0}, {20, 10}});
  EXPECT_EQ(s.rfind("<path\nd=\"M ", 0), 0u) << s;
  EXPECT_GT(Compte(s, "\nM "), 5) << s;
  // The alternating hatched dash is TiretsSVG[7].
  EXPECT_NE(s.find("stroke-dasharray:15,6\""), std::string::npos);
  // Filled triangles are filled with the pen colour.
  t.StylePlume = MesPenStyle::mpsTrianglePlein;
  t.CouleurPlume = RGB(0, 128, 0);
  s = Ligne(e, t, false, {{0, 0}, {20, 0}});
  EXPECT_NE(s.find("style=\"fill:#008000;stroke:#008000;"), std::string::npos) << s;
  // Each triangle is a closed sub-path ending in " z", so a 20-unit line gives more than three.
  EXPECT_GT(Compte(s, " z"), 3) << s;
  // A smoothed patterned line follows the curve.
  t.TraitLisse = true;
  t.StylePlume = MesPenStyle::mpsHachure;
  s = Ligne(e, t, false, {{0, 0}, {10, 5}, {20, 0}});
  // The pieces follow the curve, so the count is of sub-paths and not of input segments.
  EXPECT_GT(Compte(s, "\nM "), 10) << s;
}

TEST(LignesSVG, UnMorceauRepeteEstEcritUneFois) {
  Ecrivain e;
  formats::CibleSVG cible(e.f);
  // A(0,0) maps to (50,50) and B(3,4) to (53,46) at the 1:1000 defaults.
  const TPointTopo A = foundation::PtTopoXY(0, 0), B = foundation::PtTopoXY(3, 4);
  cible.Trait(A, B);
  cible.Trait(A, B);
  cible.Trait(B, A);
  const std::array<TPointTopo, 3> tri{A, B, foundation::PtTopoXY(3, 0)};
  cible.Polygone(tri, true);
  cible.Polygone(tri, true);
  // The second A to B segment is dropped, but B to A is kept, so direction counts in the match.
  // The repeated triangle is written once.
  EXPECT_EQ(e.Texte(),
            "M 50.000,50.000 L 53.000,46.000\nM 53.000,46.000 L 50.000,50.000\n"
            "M 50.000,50.000 L 53.000,46.000 L 53.000,50.000 z\n");
}

// A text of points (x, y) in a layer, with its display object.
struct Texte {
  TObjetTexte t;
  // A text layer, needed to create the text's display object.
  TCalque calque{TOD::odTexte};
  Texte(Ecrivain& e, const std::string& s, std::vector<std::array<double, 2>> pts, bool horiz, int32_t fleche) {
    // The library's base font is set before the display object is created and measured.
    t.MotifDessin = e.contexte.bibliotheque.ListeFontes.LeMotifDeBase(0);
    t.UnTexte = s;
    t.Horiz = horiz;
    t.TypeFleche = fleche;
    for (const auto& p : pts) t.AjoutePointDessin(false, p[0], p[1]);
    // Placed as the drawing's display objects are.
    dynamic_cast<TDessinDeplacable&>(*t.CreeObjetDessin(ClasseTexte, calque)).InitDimensions();
  }
};

TEST(TextesSVG, DroitTourneEtFleche) {
  Ecrivain e;
  {
    // The anchor comes from the second point: (2,0) maps to (52,50). A horizontal text carries no
    // rotate.
    Texte t(e, "Salle & <Puits>", {{10, 0}, {2, 0}}, true, 0);
    e.f.Lignes.clear();
    e.f.EcritTexte(t.t);
    const std::string s = e.Texte();
    EXPECT_EQ(s.rfind("<text x=\"52.000\" y=\"50.000\" font-family=", 0), 0u) << s;
    EXPECT_NE(s.find("\nSalle &amp; &lt;Puits&gt;\n</text>\n"), std::string::npos) << s;
    EXPECT_EQ(s.find("rotate"), std::string::npos);
  }
  {
    // Turned by 30 degrees counter-clockwise: the document turns it back.
    Texte t(e, "Boyau", {{2 + 8 * std::cos(std::numbers::pi / 6), 8 * std::sin(std::numbers::pi / 6)}, {2, 0}},
            false, 0);
    e.f.Lignes.clear();
    e.f.EcritTexte(t.t);
    const std::string s = e.Texte();
    std::smatch m;
    ASSERT_TRUE(std::regex_search(s, m, std::regex("^<g transform=\"rotate\\(([-0-9.]+) 52.000 50.000\\)\">\n<text "))) << s;
    // The points are held to the drawing unit (a millimetre).
    EXPECT_NEAR(std::remainder(foundation::TexteEnReel(m[1].str()) + 30, 360), 0, 0.01) << s;
    EXPECT_NE(s.find("</text>\n</g>\n"), std::string::npos);
  }
  {
    // Three points and an open arrow: the leader from the end farther from
    // the tip, lowered by the text scale, to the tip.
    Texte t(e, "Entrée", {{10, 0}, {2, 0}, {12, 5}}, true, 2);
    e.f.Lignes.clear();
    e.f.EcritTexte(t.t);
    const std::string s = e.Texte();
    // Worked example: (2,0) and (10,0) map to y 50, which is lowered to 51. The tip (12,5) maps to
    // (62,45).
    EXPECT_NE(s.find("<polyline fill=\"none\" stroke=\"#000000\" stroke-width=\"0.10000\" "
                     "marker-end=\"url(#FlecheAjouree)\"\npoints=\"52.000,51.000\n60.000,51.000\n62.000,45.000\" />"),
              std::string::npos)
        << s;
  }
}

TEST(TextesSVG, SymboleAgrandi) {
  Ecrivain e;
  auto* s = dynamic_cast<TDefSymbole*>(e.contexte.bibliotheque.ListeSymboles.LeMotifDeBase(0));
  ASSERT_NE(s, nullptr);
  e.f.PrepareBibliotheques();
  TObjetDonneesSymbole o;
  o.MotifDessin = s;
  // The second point sits at twice the symbol's base-to-end vector in the same direction, so the
  // expected scale is 2 and the rotation 0.
  const TPointTopo B = s->PtBase, X = s->PtExtrem;
  o.AjoutePointDessin(false, 10, 20);
  o.AjoutePointDessin(false, 10 + 2 * (X.X - B.X), 20 + 2 * (X.Y - B.Y));
  e.f.EcritSymbole(o);
  // (10,20) maps to (60,30).
  EXPECT_EQ(e.Texte(), "<use xlink:href=\"#" + s->NomMotifSVG +
                           "\"\ntransform=\"translate(60.000,30.000) scale(2.000) rotate(0.000)\" />\n");
  // The symbol is defined, its elements unclipped.
  const std::string defs = e.Defs();
  // overflow="visible" keeps the symbol's elements from being clipped to its viewport.
  EXPECT_NE(defs.find("<symbol id=\"" + s->NomMotifSVG + "\" overflow=\"visible\">"), std::string::npos) << defs;
}

TEST(TextesSVG, CadreDeCoupe) {
  Ecrivain e;
  // Two pixels per character at 1:1000: 0.529 m.
  drawing::ContexteDrawing().Ports.MesureTexte = [](const TDefObjetFonte&, const std::string& t, double& l, double& h) {
    l = 2.0 * static_cast<double>(foundation::NombreCaracteres(t));
    h = 4;
    return true;
  };
  struct Cas {
    const char* legende;
    bool titre;
  } cas[] = {{"C1", true}, {"Galerie des Marmites", false}};
  for (const Cas& c : cas) {
    TDonneesCoupe coupe;
    coupe.LegendeCoupe = c.legende;
    TDessinCoupe cadre(&coupe);
    // Drawn points in order: the frame corners closed back to (0,0), one more (0,0), then (2,3)
    // and (8,3).
    for (const auto& [x, y] : {std::pair{0.0, 0.0}, {0.0, -6.0}, {10.0, -6.0}, {10.0, 0.0}, {0.0, 0.0}, {0.0, 0.0},
                               {2.0, 3.0}, {8.0, 3.0}})
      cadre.AjoutePointReel(x, y);
    cadre.LieDonnees(coupe.LeDessinCoupe);
    e.f.Lignes.clear();
    e.f.EcritCadreCoupe(coupe);
    const std::string s = e.Texte();
    // Captures the points attribute of the first polyline, which is the frame.
    const std::regex polyligne("<polyline[^>]*\npoints=\"([^\"]*)\" />");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(s, m, polyligne)) << s;
    const auto pts = Points(m[1].str());
    // A short legend gets a "Section" title. The frame then opens to leave room for it, giving six
    // points instead of the closed five.
    if (c.titre) {
      EXPECT_NE(s.find("Section C1"), std::string::npos) << s;
      // The gap on the edge from K3 to K0 is the title's width.
      ASSERT_EQ(pts.size(), 6u) << s;
      // The expected gap is twelve characters at 2 pixels each, taken at 96 pixels per inch and
      // converted with 0.0254 × 1000.
      EXPECT_NEAR(pts[5][0] - pts[0][0], 12 * 2 / 96.0 * 0.0254 * 1000, 0.002);
    } else {
      EXPECT_EQ(s.find("Section"), std::string::npos) << s;
      ASSERT_EQ(pts.size(), 5u) << s;
      EXPECT_EQ(pts.front(), pts.back());
    }
    // Both frames carry the PointeFleche marker.
    EXPECT_NE(s.find("marker-end=\"url(#PointeFleche)\""), std::string::npos);
  }
}

// What the drawing shows, where the written format would show otherwise: a
// circle is a circle, a station label keeps its kind, a symbol whose base
// and end points coincide keeps its size, the dot marker shows whole.
TEST(TextesSVG, CercleEtiquettesEtMarqueurs) {
  Ecrivain e;
  TObjetDonneesBasique cercle;
  cercle.MotifDessin = e.contexte.bibliotheque.ListeTraits.LeMotifDeBase(0);
  cercle.EstCercle = true;
  // The centre is (10,10) and the second point (12,10) sets a radius of 2. The centre maps to
  // (60,40).
  cercle.AjoutePointDessin(false, 10, 10);
  cercle.AjoutePointDessin(false, 12, 10);
  e.f.EcritObjetBasique(cercle);
  std::smatch m;
  const std::string c = e.Texte();
  ASSERT_TRUE(std::regex_search(c, m, std::regex("points=\"([^\"]*)\""))) << c;
  const auto pts = Points(m[1].str());
  // The circle is written as 73 points, each within 1e-3 of radius 2.
  ASSERT_EQ(pts.size(), 73u);
  for (const auto& p : pts) EXPECT_NEAR(std::hypot(p[0] - 60, p[1] - 40), 2, 1e-3);

  TPointSpeleo station;
  station.Z = 512.4;
  station.DzPt = 12.2;
  struct Cas {
    int32_t info;
    const char* texte;
  } cas[] = {{0, "+ 12 m"}, {1, "512 m"}};
  for (const Cas& k : cas) {
    TObjetTexte t;
    t.MotifDessin = e.contexte.bibliotheque.ListeFontes.LeMotifDeBase(0);
    t.TypeInfo = k.info;
    t.PointDeRef = &station;
    t.AjoutePointDessin(false, 3, 0);
    t.AjoutePointDessin(false, 0, 0);
    e.f.Lignes.clear();
    e.f.EcritTexte(t);
    EXPECT_NE(e.Texte().find("\n" + std::string(k.texte) + "\n</text>"), std::string::npos) << k.info << e.Texte();
  }

  // A new default symbol, for the case of a symbol whose base and end points coincide.
  e.contexte.bibliotheque.ListeSymboles.Add(std::make_unique<TSymbole>());
  auto* s = dynamic_cast<TDefSymbole*>(e.contexte.bibliotheque.ListeSymboles.Last());
  e.f.PrepareBibliotheques();
  TObjetDonneesSymbole o;
  o.MotifDessin = s;
  o.AjoutePointDessin(false, 0, 0);
  o.AjoutePointDessin(false, 3, 0);
  e.f.Lignes.clear();
  e.f.EcritSymbole(o);
  // Its drawn length of 3 units still gives scale 1.
  EXPECT_NE(e.Texte().find("scale(1.000)"), std::string::npos) << e.Texte();
  // The dot marker's view box is centred on 0 and reaches 5 each way, so the whole dot shows.
  EXPECT_NE(e.Defs().find("<marker id=\"FlechePoint\"\nviewBox=\"-5 -5 10 10\" refX=\"0\" refY=\"0\""),
            std::string::npos);
}

TEST(CarroyageSVG, ColonnesEtPas) {
  struct Cas {
    int32_t echelleTextes;
    double absMin, absMax, ordMin, ordMax;
    std::vector<double> colonnes;
  } cas[] = {
      {-1, 120, 480, 1000, 1150, {100, 200, 300, 400, 500}},
      {500, 120, 180, 1000, 1010, {100, 150, 200}},
      {5, 120.4, 122.6, 10, 11, {120, 121, 122, 123}},
  };
  for (const Cas& c : cas) {
    Ecrivain e;
    TCavite cavite;
    cavite.EchelleTextesDft = c.echelleTextes;
    e.f.CaviteSVG = &cavite;
    e.f.AbsMin = c.absMin;
    e.f.AbsMax = c.absMax;
    e.f.OrdMin = c.ordMin;
    e.f.OrdMax = c.ordMax;
    e.f.EcritCarroyage();
    std::vector<double> xs, ys;
    // Each grid cross starts with a horizontal stroke "M x,y l w 0". Its centre is x + w/2, which
    // is turned back into drawing coordinates below.
    const std::regex croix("M ([-0-9.]+),([-0-9.]+) l ([0-9.]+) 0");
    const std::string s = e.Texte();
    for (auto it = std::sregex_iterator(s.begin(), s.end(), croix); it != std::sregex_iterator(); ++it) {
      const double h = foundation::TexteEnReel((*it)[3].str()) / 2;
      const double x = foundation::TexteEnReel((*it)[1].str()) + h - e.f.MargeSVG + c.absMin;
      const double y = e.f.MargeSVG + c.ordMax - foundation::TexteEnReel((*it)[2].str());
      // A column is recorded only when x changes, and rows are gathered only while the first
      // column is being read.
      if (xs.empty() || std::abs(xs.back() - x) > 1e-6) xs.push_back(x);
      if (xs.size() == 1) ys.push_back(y);
    }
    ASSERT_EQ(xs.size(), c.colonnes.size()) << c.echelleTextes << "\n" << s.substr(0, 400);
    for (size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], c.colonnes[i], 1e-3) << c.echelleTextes;
    // The rows likewise go one step past the extent.
    ASSERT_GE(ys.size(), 2u);
    EXPECT_LE(ys.front(), c.ordMin);
    EXPECT_GT(ys.back(), c.ordMax);
    EXPECT_LE(ys[ys.size() - 2], c.ordMax);
  }
}

TEST(ObjetsSvgDlg, BoitesDependantes) {
  using D = formats::TObjetsSvgDlg;
  D d;
  d.Init(BitTypeObjet(TOD::odPtLever) | BitTypeObjet(TOD::odNumPt) | BitTypeObjet(TOD::odDessin) |
         BitTypeObjet(TOD::odCoupes));
  // Init checks and enables the boxes from the given bits. ChkbPtSurf stays disabled with this
  // set.
  EXPECT_TRUE(d[D::ChkbPoints].Coche && d[D::ChkbPoints].Actif);
  EXPECT_FALSE(d[D::ChkbVisHab].Coche);
  EXPECT_FALSE(d[D::ChkbPtSurf].Actif);
  // "Cheminement" unchecked: its two dependent boxes go disabled and
  // unchecked; checked again: they come back as they were.
  d[D::ChkbLevers].Coche = false;
  // ChkBoxClick applies the dependency rules after a box changes.
  d.ChkBoxClick();
  for (D::Boite b : {D::ChkbPoints, D::ChkbVisHab}) EXPECT_FALSE(d[b].Coche || d[b].Actif) << D::NomBoite(b);
  d[D::ChkbLevers].Coche = true;
  d.ChkBoxClick();
  EXPECT_TRUE(d[D::ChkbPoints].Coche && d[D::ChkbPoints].Actif);
  // VisHab comes back enabled but unchecked, as it was before.
  EXPECT_TRUE(!d[D::ChkbVisHab].Coche && d[D::ChkbVisHab].Actif);
  formats::TObjetsSVG objets = 0;
  std::vector<std::string> script;
  d.Transfere(objets, script);
  EXPECT_EQ(objets, BitTypeObjet(TOD::odPtLever) | BitTypeObjet(TOD::odNumPt) | BitTypeObjet(TOD::odDessin) |
                        BitTypeObjet(TOD::odCoupes));
  // Transfere returns the checked bits together with the pan-zoom script.
  EXPECT_EQ(script, formats::ScriptPanZoom());
  d.TousBtnClick();
  for (int i = 0; i < D::NombreBoites; ++i) EXPECT_TRUE(d[static_cast<D::Boite>(i)].Coche) << i;
  d.Transfere(objets, script);
  // Checking every box yields ObjetsSVGDefaut.
  EXPECT_EQ(objets, formats::ObjetsSVGDefaut);
  d.AucunBtnClick();
  for (int i = 0; i < D::NombreBoites; ++i) EXPECT_FALSE(d[static_cast<D::Boite>(i)].Coche) << i;
  d.Transfere(objets, script);
  // With every box unchecked, the transferred set is empty.
  EXPECT_EQ(objets, 0u);
}

}  // namespace
