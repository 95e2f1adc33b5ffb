// The title block's rich text written for the viewer: the stored line shape,
// each formatting written then read by TVisuRTF and drawn on a recording
// canvas with its font, size and colour, the hand-made old blocks read and
// saved again to the same formatted lines, the generator group removed, and
// a block with indents printed to PDF with no control word in its text
// (pdftotext as the oracle).
#include "views/ecriture_rtf.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/codage.h"
#include "foundation/contexte_foundation.h"
#include "platform/contexte_platform.h"
#include "platform/printer.h"
#include "platform/qt/qt_printer.h"
#include "platform/scoped_port.h"
#include "platform/scripted_dialogs.h"
#include "platform/text_log_canvas.h"
#include "tests/support/commande.h"
#include "tests/support/dossier_temp.h"
#include "tests/support/oracles.h"
#include "tests/views/caracteres_rtf.h"
#include "views/visu_rtf.h"

namespace {

using views::TDocumentRTF;
using views::TParagrapheRTF;
using views::TSegmentRTF;
using views::TVisuRTF;

// Built from the source-tree root macro, so the fixtures are found wherever the build directory
// lies; the file name and ".rtf" are appended by the test that reads them.
const std::string Dossier = std::string(GRAVELUNE_SOURCE_DIR) + "/tests/views/fixtures/rtf/";

using testsupport::LignesDuFichier;

// Each line is followed by "\n", so {"a", "b"} gives "a\nb\n"; an expected fragment can then be
// searched across the whole output, and the same text is printed when an expectation fails.
std::string Joint(const std::vector<std::string>& lignes) {
  std::string t;
  for (const auto& l : lignes) t += l + "\n";
  return t;
}

// Wraps one segment into a one-paragraph document, left-aligned unless told otherwise; the segment
// is moved in, so the case table builds its documents without copies.
TDocumentRTF UnParagraphe(TSegmentRTF s, int32_t alignement = views::AlignGauche) {
  TDocumentRTF d;
  d.Paragraphes.push_back(TParagrapheRTF{.Alignement = alignement, .Segments = {std::move(s)}});
  return d;
}

// Records the canvas font of every text drawn.
class CanvasPolices : public platform::TextLogCanvas {
 public:
  using TextLogCanvas::TextLogCanvas;
  // The base call runs first so the canvas's own log is kept; the font is then copied into the
  // pair at the moment of drawing, so a later font change does not alter earlier entries.
  void TextOut(int32_t x, int32_t y, std::string_view text) override {
    TextLogCanvas::TextOut(x, y, text);
    Polices.emplace_back(std::string(text), Font);
  }
  // One entry per TextOut call, in drawing order; the round-trip test looks entries up by their
  // exact text.
  std::vector<std::pair<std::string, platform::CanvasFont>> Polices;
};

class EcritureRTF : public ::testing::Test {
 protected:
  // garde_ is constructed before this body runs, since members are initialised first; view scale
  // and print mode are then set for every test of the fixture.
  EcritureRTF() {
    foundation::ContexteFoundation().Vue.EchelleVue = 0.1;  // sizes drawn in points
    foundation::ContexteFoundation().Impression.EnImpression = false;
  }
  foundation::GardeContexteFoundation garde_;
};

// Two paragraphs that differ in alignment, weight, font and colour, to fix the exact text of every
// stored line.
TEST_F(EcritureRTF, FormeDesLignesStockees) {
  TDocumentRTF d;
  d.Paragraphes.push_back({.Alignement = views::AlignCentre,
                           .Segments = {{.Texte = "Titre", .Police = "Arial", .DemiPoints = 28, .Gras = true}}});
  d.Paragraphes.push_back(
      {.Segments = {{.Texte = "Un ", .Police = "Arial"},
                    {.Texte = "mot", .Police = "Times New Roman", .Couleur = platform::RgbColour(255, 0, 0)}}});
  // Only changes are written: the second paragraph turns bold off with \b0 and falls back to \fs20
  // because its segments set no size, and "mot" adds just \cf1 and \f1. Red is colour 1 because
  // the table starts with an empty entry before the first ";". The final "" is an empty last line.
  const std::vector<std::string> attendu = {
      "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1036",
      "{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}{\\f1\\fnil\\fcharset0 Times New Roman;}}",
      "{\\colortbl ;\\red255\\green0\\blue0;}",
      "\\viewkind4\\uc1\\pard\\qc\\b\\f0\\fs28 Titre\\par",
      "\\pard\\b0\\fs20 Un \\cf1\\f1 mot\\par",
      "}",
      ""};
  EXPECT_EQ(views::EcritTexteRTF(d), attendu);
}

// An empty document keeps the line shape but holds no paragraph: the viewer
// finds no line, so the layout editor does not add the block.
TEST_F(EcritureRTF, DocumentVideSansLigne) {
  // Default font and size set on a document with no paragraph, to see them still reach the header
  // lines.
  TDocumentRTF vide;
  vide.PoliceDefaut = "Arial";
  vide.DemiPointsDefaut = 28;
  const std::vector<std::string> lignes = views::EcritTexteRTF(vide);
  ASSERT_EQ(lignes.size(), 6u);
  EXPECT_EQ(lignes[1], "{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}}");
  EXPECT_EQ(lignes[3], "\\viewkind4\\uc1\\pard\\f0\\fs28");
  EXPECT_EQ(lignes[4], "}");
  EXPECT_EQ(lignes[5], "");
  // Both readers must agree that the block is empty: the viewer finds no line and the reader gives
  // no paragraph.
  EXPECT_FALSE(TVisuRTF(lignes, false).ADesLignes());
  EXPECT_TRUE(views::LitDocumentRTF(lignes).Paragraphes.empty());
}

// Each formatting written, read by the viewer and drawn: the segment of the
// text has that format and is drawn with that font, size and colour.
TEST_F(EcritureRTF, AllerRetourParLeVisualiseur) {
  const platform::Colour rouge = platform::RgbColour(255, 0, 0);
  struct Cas {
    const char* nom;
    TDocumentRTF document;
    std::string ecrit;                  // in the stored lines
    std::vector<std::string> lignes;    // the viewer's lines
    std::string segment;                // the text of the segment checked
    // Taille is in half-points, as the drawn size checked below is Taille / 2; a segment with no
    // font or size is read as Times New Roman, 20.
    views::TFormat format;              // its format (Elements not compared)
  };
  // The last two cases show escaping: braces become \'7b and \'7d, a backslash is doubled, and a
  // character outside Windows-1252 is written as "?", which is what the viewer then shows.
  const Cas cas[] = {
      {"centré gras", UnParagraphe({.Texte = "Titre", .Gras = true}, views::AlignCentre), "\\qc\\b\\f0\\fs20 Titre\\par",
       {"Titre"}, "Titre", {.UnAlignmt = views::AlignCentre, .Police = "Times New Roman", .Taille = 20, .Gras = true}},
      {"à droite italique", UnParagraphe({.Texte = "Droite", .Italique = true}, views::AlignDroite), "\\qr\\i\\f0",
       {"Droite"}, "Droite", {.UnAlignmt = views::AlignDroite, .Police = "Times New Roman", .Taille = 20, .Italique = true}},
      {"souligné", UnParagraphe({.Texte = "Sous", .Souligne = true}), "\\ul\\f0", {"Sous"}, "Sous",
       {.Police = "Times New Roman", .Taille = 20, .Souligne = true}},
      {"Arial 14", UnParagraphe({.Texte = "Grand", .Police = "Arial", .DemiPoints = 28}), "\\f0\\fs28 Grand", {"Grand"},
       "Grand", {.Police = "Arial", .Taille = 28}},
      {"rouge", UnParagraphe({.Texte = "Rouge", .Couleur = rouge}), "\\cf1\\f0\\fs20 Rouge", {"Rouge"}, "Rouge",
       {.Police = "Times New Roman", .Couleur = rouge, .Taille = 20}},
      {"tabulation", UnParagraphe({.Texte = "A\tB"}), "A\\tab B\\par", {"A\tB"}, "A\tB",
       {.Police = "Times New Roman", .Taille = 20}},
      {"saut de ligne", UnParagraphe({.Texte = "Un\nDeux"}), "Un\\line Deux\\par", {"Un", "Deux"}, "Deux",
       {.Police = "Times New Roman", .Taille = 20}},
      {"accent", UnParagraphe({.Texte = "Développement : 1234.5 m"}), "D\\'e9veloppement : 1234.5 m\\par",
       {"Développement : 1234.5 m"}, "Développement : 1234.5 m", {.Police = "Times New Roman", .Taille = 20}},
      {"accolades et barre", UnParagraphe({.Texte = "{a}\\b"}), "\\fs20\\'7ba\\'7d\\\\b\\par", {"{a}\\b"}, "{a}\\b",
       {.Police = "Times New Roman", .Taille = 20}},
      {"hors de Windows-1252", UnParagraphe({.Texte = "€ 日"}), "\\'80 ?\\par", {"€ ?"}, "€ ?",
       {.Police = "Times New Roman", .Taille = 20}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    const std::vector<std::string> lignes = views::EcritTexteRTF(c.document);
    // A substring search, so each case pins only the fragment that shows its formatting; the full
    // output is printed on failure.
    EXPECT_NE(Joint(lignes).find(c.ecrit), std::string::npos) << Joint(lignes);
    EXPECT_TRUE(lignes.back().empty());
    // The viewer is built from the written lines exactly as they would be stored.
    TVisuRTF visu(lignes, false);
    std::vector<std::string> textes;
    const views::TTexteFormate* segment = nullptr;
    // Each formatted line's text is rebuilt by joining its segments; the segment whose text equals
    // the checked one is remembered, and if several match, the last one is kept.
    for (const auto& l : visu.LesLignesFormatees) {
      std::string t;
      for (const auto& s : l->ListeTextes) {
        t += s->Texte;
        if (s->Texte == c.segment) segment = s.get();
      }
      textes.push_back(t);
    }
    // A \line starts a new viewer line, so "Un\nDeux" gives the two lines "Un" and "Deux", while a
    // tab stays inside one line.
    EXPECT_EQ(textes, c.lignes);
    ASSERT_NE(segment, nullptr);
    views::TFormat lu = segment->UnFormat;
    // Elements is cleared on the copy so that only alignment, font, size, colour and styles take
    // part in the comparison.
    lu.Elements = 0;
    EXPECT_EQ(lu, c.format);

    CanvasPolices canvas(600, 300);
    ASSERT_TRUE(visu.DessineTexte(canvas, 10, 200));
    // A text holding a tab is drawn in pieces, so only the part before the first tab is looked
    // for: "A\tB" gives "A". With no tab, find_first_of gives npos and substr keeps the whole
    // text.
    const std::string premier = c.segment.substr(0, c.segment.find_first_of("\t"));
    bool vu = false;
    // Every draw of that text is checked, not only the first. The style bits are read as 1 bold, 2
    // italic, 4 underline.
    for (const auto& [texte, police] : canvas.Polices) {
      if (texte != premier) continue;
      vu = true;
      EXPECT_EQ(police.Name, c.format.Police);
      EXPECT_EQ(police.Size, c.format.Taille / 2);
      EXPECT_EQ(police.Color, c.format.Couleur);
      EXPECT_EQ((police.Style & 1) != 0, c.format.Gras);
      EXPECT_EQ((police.Style & 2) != 0, c.format.Italique);
      EXPECT_EQ((police.Style & 4) != 0, c.format.Souligne);
    }
    // Fails if the text was never drawn, which the loop above would otherwise pass silently.
    EXPECT_TRUE(vu) << premier;
  }
}

// One helper is applied to both the original and the rewritten lines, so the two sides are reduced
// to the same form before comparison.
const auto Caracteres = testsupport::CaracteresRTF;

// The hand-made block of the rich edit's shape and LibreOffice's: read, then
// written again, they give the viewer the same formatted characters.
TEST_F(EcritureRTF, AnciensCartouchesRelusALIdentique) {
  for (const char* fixture : {"cartouche_richedit", "cartouche_libreoffice"}) {
    SCOPED_TRACE(fixture);
    // Lines of a fixture written by hand in another editor's shape, not by EcritTexteRTF.
    const std::vector<std::string> origine = LignesDuFichier(Dossier + fixture + ".rtf");
    const TDocumentRTF d = views::LitDocumentRTF(origine);
    // Without this check, an unreadable fixture would give an empty document, and the comparison
    // below could pass on empty output.
    ASSERT_FALSE(d.Paragraphes.empty());
    const std::vector<std::string> ecrit = views::EcritTexteRTF(d);
    EXPECT_EQ(Caracteres(ecrit), Caracteres(origine)) << Joint(ecrit);
  }
  // The rich edit block's alignment, styles and fonts as the document holds them.
  const TDocumentRTF d = views::LitDocumentRTF(LignesDuFichier(Dossier + "cartouche_richedit.rtf"));
  // Field-by-field checks on the rich edit fixture, so a reader that drops formatting is caught
  // even when both sides of the character comparison lose it alike.
  ASSERT_EQ(d.Paragraphes.size(), 5u);
  EXPECT_EQ(d.Paragraphes[0].Alignement, views::AlignCentre);
  EXPECT_EQ(d.Paragraphes[0].Segments[0],
            (TSegmentRTF{.Texte = "Plan du réseau", .Police = "Arial", .DemiPoints = 28, .Gras = true}));
  EXPECT_EQ(d.Paragraphes[1].Segments[0].Police, "Times New Roman");
  EXPECT_TRUE(d.Paragraphes[1].Segments[0].Italique && d.Paragraphes[1].Segments[0].Souligne);
  EXPECT_EQ(d.Paragraphes[4].Alignement, views::AlignDroite);
  // The accent and the braces survive as plain characters in the segment text.
  EXPECT_EQ(d.Paragraphes[4].Segments[0].Texte, "Cadre À droite {1}");
}

TEST_F(EcritureRTF, RetraitsEtSautsDeLigneRelus) {
  // RTF indents are in twips; \fi-283 is a hanging first line, and \line splits the paragraph
  // without ending it.
  const std::vector<std::string> lignes = {"{\\rtf1{\\fonttbl{\\f0\\fnil Arial;}}",
                                           "\\pard\\fi-283\\li567\\ri120 Un\\line Deux\\par",
                                           "\\pard Trois\\par", "}"};
  const TDocumentRTF d = views::LitDocumentRTF(lignes);
  ASSERT_EQ(d.Paragraphes.size(), 2u);
  EXPECT_EQ(d.Paragraphes[0].RetraitPremiere, -283);
  EXPECT_EQ(d.Paragraphes[0].RetraitGauche, 567);
  EXPECT_EQ(d.Paragraphes[0].RetraitDroit, 120);
  ASSERT_EQ(d.Paragraphes[0].Segments.size(), 1u);
  // The \line is read as "\n" inside one segment, not as a new paragraph.
  EXPECT_EQ(d.Paragraphes[0].Segments[0].Texte, "Un\nDeux");
  // The second \pard resets the indents, so they do not carry over from the first paragraph.
  EXPECT_EQ(d.Paragraphes[1].RetraitGauche, 0);
  const std::string ecrit = Joint(views::EcritTexteRTF(d));
  // The indents are written back with the same numbers; \fs24 appears because a segment with no
  // \fs is read as 24 half-points.
  EXPECT_NE(ecrit.find("\\pard\\fi-283\\li567\\ri120\\f0\\fs24 Un\\line Deux\\par"), std::string::npos) << ecrit;
}

TEST(GroupeGenerateur, RetireDeLaPremiereLigneQuiLeContient) {
  struct Cas {
    const char* nom;
    std::vector<std::string> avant, apres;
  };
  // The group is removed only from the first line that holds it. An unclosed group loses the rest
  // of its line, while the next line is kept. A generator of another name is left in place.
  const Cas cas[] = {
      {"groupe fermé", {"{\\rtf1{\\*\\generator Riched20 10.0.19041;}\\viewkind4", "x"}, {"{\\rtf1\\viewkind4", "x"}},
      {"sans accolade fermante", {"a{\\*\\generator Riched20 5.0", "b}"}, {"a", "b}"}},
      {"seule la première ligne", {"{\\*\\generator Riched1;}", "{\\*\\generator Riched2;}"}, {"", "{\\*\\generator Riched2;}"}},
      {"autre générateur laissé", {"{\\*\\generator Msftedit 5.41;}"}, {"{\\*\\generator Msftedit 5.41;}"}},
      {"sans groupe", {"{\\rtf1", "\\par", ""}, {"{\\rtf1", "\\par", ""}},
  };
  for (const Cas& c : cas) {
    std::vector<std::string> l = c.avant;
    views::RetireGroupeGenerateur(l);
    EXPECT_EQ(l, c.apres) << c.nom;
  }
}

// The viewer drops \fi, \li and \ri with their numbers: a block with indents
// printed to PDF shows its words and no backslash (pdftotext).
TEST_F(EcritureRTF, RetraitsNImprimentAucunMotDeControle) {
  // Depends on the external pdftotext program, which serves as the oracle for the printed text.
  EXIGE_PROGRAMMES("pdftotext");
  TDocumentRTF d;
  d.Paragraphes.push_back({.RetraitPremiere = -283, .RetraitGauche = 567, .RetraitDroit = 120,
                           .Segments = {{.Texte = "Retrait gauche", .Police = "Arial", .DemiPoints = 24}}});
  d.Paragraphes.push_back({.RetraitPremiere = 400, .Segments = {{.Texte = "Premier retrait", .Police = "Arial"}}});
  const std::vector<std::string> lignes = views::EcritTexteRTF(d);
  // Confirms that the writer really emitted the indent words, so the PDF check below exercises the
  // viewer's dropping of them.
  ASSERT_NE(Joint(lignes).find("\\li567"), std::string::npos);

  // Platform context, PDF output and dialogs are each swapped for the test's own objects for the
  // scope of the test.
  platform::GardeContextePlatform garde;
  platform::QtPdfOutput sortie;
  platform::ScopedPdfOutput gardeSortie(sortie);
  platform::ScriptedDialogs dialogues;
  platform::ScopedDialogs gardeDialogues(dialogues);
  testsupport::DossierTemp dossier;
  // The save dialog the PDF printer opens is answered with this path; the file is read back below
  // as "retraits.pdf".
  dialogues.QueueFile(dossier.Fichier("retraits"));
  platform::VirtualPdfPrinter& pdf = platform::ContextePlatform().BuiltInPdfPrinter;
  ASSERT_TRUE(pdf.BeginCommand("Cartouche"));
  auto job = pdf.BeginJob(platform::PageOrientation::Portrait);
  ASSERT_TRUE(job);
  // Each text the viewer draws becomes a text of the page.
  class CanvasPage : public platform::TextLogCanvas {
   public:
    CanvasPage(platform::PrintJob& j) : TextLogCanvas(4000, 4000), job_(j) {}
    void TextOut(int32_t x, int32_t y, std::string_view text) override {
      platform::CanvasFont f = Font;
      f.Height = 100;
      job_.DrawText({x * 10, y * 10}, text, f);
    }
    platform::PrintJob& job_;
  } canvas(*job);
  TVisuRTF visu(lignes, false);
  // Drawn on the page canvas, so any control word the viewer failed to drop would reach the PDF
  // text.
  ASSERT_TRUE(visu.DessineTexte(canvas, 100, 300));
  EXPECT_TRUE(job->End());
  ASSERT_TRUE(pdf.EndCommand(true));
  // The trailing "-" makes pdftotext write to standard output, which is captured here.
  const std::string texte = testsupport::SortieCommande("pdftotext '" + dossier.Fichier("retraits.pdf") + "' -");
  EXPECT_NE(texte.find("Retrait gauche"), std::string::npos) << texte;
  EXPECT_NE(texte.find("Premier retrait"), std::string::npos) << texte;
  // No backslash and no "li567" anywhere on the page, while both paragraphs' words are present.
  EXPECT_EQ(texte.find('\\'), std::string::npos) << texte;
  EXPECT_EQ(texte.find("li567"), std::string::npos) << texte;
}

}  // namespace
