#pragma once
// The rich text of a title block as paragraphs of formatted runs, written in
// the line shape the viewer (views/visu_rtf.h) reads and read back through the
// viewer's own tokenizer.  The title-block editor (windows/) converts its
// document to and from this form; nothing here knows Qt.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "views/visu_rtf.h"

namespace views {

// A run of text with one format.  '\t' is a tab, '\n' a line break inside the
// paragraph (\line).
struct TSegmentRTF {
  std::string Texte;  // UTF-8
  std::string Police;  // empty: the document's first font
  int32_t DemiPoints = 20;
  platform::Colour Couleur = platform::kBlack;
  bool Gras = false;
  bool Italique = false;
  bool Souligne = false;
  friend bool operator==(const TSegmentRTF&, const TSegmentRTF&) = default;
};

struct TParagrapheRTF {
  int32_t Alignement = AlignGauche;
  // Twips, as the rich text gives them: \fi (first line, from \li), \li, \ri.
  int32_t RetraitPremiere = 0;
  int32_t RetraitGauche = 0;
  int32_t RetraitDroit = 0;
  std::vector<TSegmentRTF> Segments;
  friend bool operator==(const TParagrapheRTF&, const TParagrapheRTF&) = default;
};

struct TDocumentRTF {
  std::vector<TParagrapheRTF> Paragraphes;
  // The font of a document without runs (the typing font); empty: "Times
  // New Roman".
  std::string PoliceDefaut;
  int32_t DemiPointsDefaut = 20;
};

// The stored lines: the header line, the font table of \fnil entries, the
// colour table (entry 0 the automatic colour), the first text line beginning
// \viewkind4\uc1\pard, one line per paragraph ending in \par, the closing
// "}" and an empty last line.  A document without paragraphs has no \par, so
// that the viewer finds no line.  Characters outside ASCII are written as
// Windows-1252 \'xx in lower case, "{" and "}" as \'7b and \'7d, "\" as \\,
// and a character Windows-1252 cannot hold as "?".
std::vector<std::string> EcritTexteRTF(const TDocumentRTF& document);

// The paragraphs of stored lines as the viewer reads them (LitTexteRTF): its
// lines ended by \line join the paragraph after them; unknown words and
// groups are skipped.  A segment's font is empty when the text names none.
TDocumentRTF LitDocumentRTF(const std::vector<std::string>& lignes);

// Removes the group "{\*\generator Riched..." from the first line holding it:
// from its start up to and including the next "}" (to the end of the line
// when there is none), first occurrence in that line.  Other lines are left.
void RetireGroupeGenerateur(std::vector<std::string>& lignes);

}  // namespace views
