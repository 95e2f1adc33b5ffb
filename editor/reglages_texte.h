#pragma once
// The text settings of the drawing editor: what the text dialog gave for the
// text being placed, the defaults it opens with (the last new text
// validated), and the font of the text being placed.  Process-wide, in the
// editor's context (ContexteEditor().Texte).
#include <cstdint>

namespace drawing {
class TFontObjetType;
}

namespace editor {

struct TReglagesTexte {
  // The dialog's results.
  bool TexteSurCourbe = false;
  bool TexteHoriz = false;
  bool TexteAvecFleche = false;
  // Arrow tip: 0 none, 1 filled head, 2 open head, 3 dot.
  int32_t TypeFlecheTexte = 0;
  // 0 left, 1 centre, 2 right; -1 for a text of the single-line field.
  int32_t AlignementTexte = 0;
  // The last new text validated: the dialog's defaults.
  bool DerTexteSurCourbe = false;
  bool DerTexteHoriz = false;
  bool DerTexteAvecFleche = false;
  int32_t DerTypeFleche = 0;
  int32_t DerAlignement = 0;
  // The font of the text being placed, an entry of the document's library
  // (not owned); none until one is chosen.
  drawing::TFontObjetType* FonteSaisie = nullptr;
};

// Sets the text settings aside and puts them back on exit.
class GardeReglagesTexte {
 public:
  GardeReglagesTexte();
  ~GardeReglagesTexte();
  GardeReglagesTexte(const GardeReglagesTexte&) = delete;
  GardeReglagesTexte& operator=(const GardeReglagesTexte&) = delete;

 private:
  TReglagesTexte sauve_;
};

}  // namespace editor
