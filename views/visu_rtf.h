#pragma once
// The rich text of a title block (TCartouche::Lignes) read and drawn on any
// canvas: on screen scaled by the view scale, on a printed page by the printer
// resolution.  The reader is a tokenizer over the groups and control words of
// the rich text format; it honours paragraph alignment, bold, italic,
// underline, font, size and colour (with the font and colour tables), tabs,
// line breaks and the character escapes, and skips every other control word
// and destination as rich-text readers do (the paragraph indents are kept
// with each line but not drawn).  The writer is in views/ecriture_rtf.h.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/canvas.h"

namespace views {

// The bits of TFormat::Elements: the fields a segment's control words set.
enum TElementFormat : uint8_t {
  efAlignement = 1,
  efPolice = 2,
  efCouleur = 4,
  efTaille = 8,
  efItalique = 0x10,
  efGras = 0x20,
  efSouligne = 0x40,
};

// Paragraph alignment (UnAlignmt).
inline constexpr int32_t AlignGauche = -1;
inline constexpr int32_t AlignCentre = 0;
inline constexpr int32_t AlignDroite = 1;

// The format of a text segment.  The reader gives every segment its whole
// format (the state of its group when its text began); Elements tells which
// fields control words set since the segment before it.
struct TFormat {
  uint8_t Elements = 0;
  int32_t UnAlignmt = AlignGauche;
  // Font name; empty: the canvas keeps its face.
  std::string Police;
  platform::Colour Couleur = platform::kBlack;
  // Half-points as read; points in the running format (TVisuRTF::DefautFormat).
  int32_t Taille = 24;
  bool Italique = false;
  bool Gras = false;
  bool Souligne = false;
  friend bool operator==(const TFormat&, const TFormat&) = default;
};

// One text segment of a line.  A tab is kept in Texte as '\t'; measuring
// records, for each tab in order, the number of the stop (1..50) it reaches.
struct TTexteFormate {
  TFormat UnFormat;
  std::string Texte;  // UTF-8
  int32_t PosBaseLettre = 0;  // baseline of its font size, pixels below the cell top
  bool TailleNulle = false;  // its font size rounds to 0 on screen
  std::vector<int32_t> ArretsTab;
};

// One displayed line (a paragraph, or a part of one ended by \line).
struct TLigneFormatee {
  std::vector<std::unique_ptr<TTexteFormate>> ListeTextes;
  int32_t Hauteur = 0;
  int32_t Longueur = 0;  // pixels
  int32_t BaseLettreMax = 0;
  int32_t Alignmt = AlignGauche;
  // Paragraph indents in twips as \fi, \li and \ri gave them (the
  // viewer does not draw them; the editor reads them back).
  int32_t RetraitPremiere = 0, RetraitGauche = 0, RetraitDroit = 0;
  // Ended by \line inside a paragraph rather than by \par.
  bool FinParLigne = false;
};

// The number of tab stops; stop i lies at i tab units from the line's start.
inline constexpr int NombreArretsTab = 50;
// Font sizes in the rich text are clamped to this many half-points.
inline constexpr int32_t TailleMaxDemiPoints = 3276;

// What the reader makes of a whole text: the tables and the lines.
struct TTexteRTF {
  std::map<int32_t, std::string> TablePolices;  // by font number
  std::vector<platform::Colour> TableCouleurs;  // by colour number (0 the first entry)
  std::vector<std::unique_ptr<TLigneFormatee>> Lignes;
};

// Reads the stored lines of a title block (joined as the lines of one text).
// Lines that end the text empty or made of NUL characters carry nothing;
// unbalanced braces end the text without error.
TTexteRTF LitTexteRTF(const std::vector<std::string>& lignes);

class TVisuRTF {
 public:
  // Copies the lines and reads them.  VPrnOn: built for a printed page (the
  // page renderer); the size mode itself follows EnImpression.
  TVisuRTF(const std::vector<std::string>& UnTexte, bool VPrnOn);

  // At least one formatted line.
  bool ADesLignes() const { return !LesLignesFormatees.empty(); }

  // Measures the block on the canvas (LongMax, HTexte); again only when the
  // scale changed since the last measure.  False when there is no line.
  bool CalculeDimRTF(platform::Canvas& ACanvas);

  // Draws the block with its lower left corner at (Xi, Yi), text background
  // transparent.  False, and nothing drawn, when there is no line or when a
  // segment's size rounds to 0 on screen.
  bool DessineTexte(platform::Canvas& ACanvas, int32_t Xi, int32_t Yi);

  std::vector<std::string> Lignes;
  std::map<int32_t, std::string> TablePolices;
  std::vector<platform::Colour> TableCouleurs;
  std::vector<std::unique_ptr<TLigneFormatee>> LesLignesFormatees;
  int32_t PosX = 0, PosY = 0, PosX0 = 0, PosY0 = 0;
  bool PrnOff = true;
  int32_t LongMax = 0;  // block width, pixels
  int32_t HTexte = 0;  // block height, pixels
  double CoeffTailleFont = 1;
  // The running format (sizes in points).
  TFormat DefautFormat;
  // The size factor of the last measure (EchelleVue x 10 on screen,
  // CoeffTailleFont printed); -1 when never measured.
  double DerEchelleCalcul = -1;
  bool DerEnImpression = false;
  bool NonAffiche = false;
  int32_t XDroite = 0, Ybas = 0;
  // The width of "12345678" in "TimesNewRoman" 10 on a bitmap of the canvas
  // factory, measured at the first measure; 0 before.
  int32_t UniteTab = 0;
  // The 50 stops of the running format, pixels from the line's start.
  int32_t ArretsTab[NombreArretsTab] = {};

  // Screen pixels of a font size in points, print pixels while printing.
  int32_t TailleCanvas(int32_t points) const;
  // How many times a baseline was scanned on a scratch bitmap (the cache's
  // misses), for the tests and the benchmark.
  int32_t MesuresBase() const { return mesuresBase_; }

 private:
  enum class Mode { Tabulations, Affichage };
  // Copies the segment's format into the running format and sets the canvas
  // font, the stops and the segment's TailleNulle and PosBaseLettre.
  void DefDefautFormat(TTexteFormate& segment, Mode mode);
  int32_t BaseLettre(const platform::CanvasFont& fonte);
  void CalculValTab(TLigneFormatee& ligne);
  void CalculeDimLignes(TLigneFormatee& ligne);
  void TraceLigne(TLigneFormatee& ligne);
  // Advances x past the segment's text, its tabs jumping to their stops;
  // writes the pieces at height y when draw.
  int32_t Avance(const TTexteFormate& segment, int32_t x, int32_t y, bool draw);

  platform::Canvas* UnCanvas = nullptr;
  std::map<std::tuple<std::string, int32_t, uint8_t>, int32_t> basesLettre_;
  int32_t mesuresBase_ = 0;
};

}  // namespace views
