/*
 * Reads RTF text into formatted lines, then measures and draws them on a canvas. Lecteur walks the
 * source one character, symbol or control word at a time. It keeps the group state in Etat, saved
 * on a stack at each opening brace, and sends characters to the font table, the colour table, an
 * ignored destination or the text. In the text, runs of one format become the segments of the
 * current line. TVisuRTF computes tab stops, widths, heights and baselines in CalculeDimRTF,
 * cached by scale and print mode, then DessineTexte draws each line through TraceLigne.
 */
#include "views/visu_rtf.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "foundation/arrondi.h"
#include "foundation/codage.h"
#include "foundation/contexte_foundation.h"
#include "foundation/contexte_impression.h"

namespace views {

namespace {

// A control word's parameter is clamped to this magnitude while read.
constexpr int64_t ParametreMax = 1000000;
// Groups deeper than this are read as one level (their braces still count).
constexpr size_t ProfondeurMax = 256;
// The size factor of the layout editor's texts per pixel of its view: a
// point of the text is EchelleVue x 10 on screen, where EchelleVue is the
// screen pixels per dot of the layouts' resolution.
constexpr double FacteurTailleVue = 10;

// Destinations whose text is never shown.
constexpr std::array<std::string_view, 24> DestinationsIgnorees = {
    "stylesheet", "info",     "pict",      "object",    "header",    "footer",  "headerl",   "headerr",
    "headerf",    "footerl",  "footerr",   "footerf",   "footnote",  "listtext", "pntext",   "pntxta",
    "pntxtb",     "themedata", "datastore", "latentstyles", "xmlnstbl", "rsidtbl", "listtable", "revtbl"};

// Underline words that switch underlining on (their parameter 0 switches it off).
constexpr std::array<std::string_view, 10> Soulignes = {"ul",     "uld",    "uldb",   "ulw",    "ulth",
                                                        "ulwave", "uldash", "ulhwave", "ulldash", "ulthd"};

// Where the characters of the current group go.
enum class Destination : uint8_t { Texte, Ignoree, Polices, Couleurs };

// The state a group saves and restores.
struct Etat {
  Destination Dest = Destination::Texte;
  // Sizes stay in half-points while reading; DefDefautFormat halves them into points.
  int32_t Police = -1;  // font number; -1: the default font (\deff)
  int32_t Taille = 24;  // half-points
  platform::Colour Couleur = platform::kBlack;
  bool Gras = false, Italique = false, Souligne = false;
  int32_t Alignement = AlignGauche;
  // \fi, \li, \ri in twips, reset by \pard.
  int32_t RetraitPremiere = 0, RetraitGauche = 0, RetraitDroit = 0;
  int32_t Uc = 1;  // characters of the fallback after \u
};

class Lecteur {
 public:
  // src_ is a view: the source must outlive the reader, as the local string in LitTexteRTF does
  // through Lit.
  explicit Lecteur(std::string_view source) : src_(source) {}

  // Reading stops at the end of the source or at a closing brace with no group open.
  // FinLigne(false) then adds the last line only if something was written since the last break.
  TTexteRTF Lit() {
    while (i_ < src_.size() && !fin_) Pas();
    FinLigne(false);
    return std::move(texte_);
  }

 private:
  void Pas() {
    const char c = src_[i_];
    if (c == '{') {
      ++i_;
      // From depth 256 on, groups are not pushed; excedent_ counts them so their closing braces
      // pop nothing.
      if (pile_.size() >= ProfondeurMax) {
        ++excedent_;
      } else {
        pile_.push_back(e_);
      }
      return;
    }
    if (c == '}') {
      ++i_;
      FermeGroupe();
      return;
    }
    if (c == '\\') {
      ControleOuSymbole();
      return;
    }
    ++i_;
    // Raw line breaks and NUL bytes are not text: LitTexteRTF joins the lines with '\n', and lines
    // break only on \par, \line or an escaped line break.
    if (c == '\r' || c == '\n' || c == '\0') return;
    if (c == '\t') {
      Tab();
      return;
    }
    if (aSauter_ > 0) {
      --aSauter_;
      return;
    }
    // A plain byte goes into the text as it is; only \'xx escapes pass through DepuisWindows1252.
    Caractere(std::string_view(&src_[i_ - 1], 1));
  }

  void FermeGroupe() {
    if (excedent_ > 0) {
      --excedent_;
      return;
    }
    // A font table closed without a final ';' still keeps its last name.
    if (e_.Dest == Destination::Polices) FinPolice();
    if (pile_.empty()) {
      fin_ = true;  // an unbalanced brace ends the text
      return;
    }
    e_ = pile_.back();
    pile_.pop_back();
    // Pending fallback skips do not cross a group's end. The restored state may differ, so the
    // next character compares formats again.
    aSauter_ = 0;
    formatLu_ = false;
  }

  static bool Lettre(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
  static bool Chiffre(char c) { return c >= '0' && c <= '9'; }
  static int Hexa(char c) {
    if (Chiffre(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }

  void ControleOuSymbole() {
    ++i_;  // the backslash
    // A backslash at the very end of the source is dropped.
    if (i_ >= src_.size()) return;
    const char c = src_[i_];
    if (Lettre(c)) {
      MotDeControle();
      return;
    }
    // A non-letter after the backslash is a one-character control symbol and is consumed here.
    ++i_;
    switch (c) {
      case '\\':
      case '{':
      case '}': {
        // An escaped backslash or brace is written as a literal character.
        const char s[1] = {c};
        Caractere(std::string_view(s, 1));
        break;
      }
      case '\'':
        Echappement();
        break;
      case '*':
        // A destination this reader does not know: the whole group is skipped.
        e_.Dest = Destination::Ignoree;
        break;
      case '~':
        Caractere(" ");
        break;
      case '_':
        Caractere("-");
        break;
      case '\n':
      case '\r':
        // A backslash before a line break ends the paragraph, as \par does.
        FinLigne(true);
        break;
      default:
        break;  // \- and the other symbols show nothing
    }
  }

  // \'xx: the Windows-1252 character of that code; anything else than two
  // hexadecimal digits leaves the escape as written.
  void Echappement() {
    if (i_ + 1 < src_.size() && Hexa(src_[i_]) >= 0 && Hexa(src_[i_ + 1]) >= 0) {
      const char octet = static_cast<char>(Hexa(src_[i_]) * 16 + Hexa(src_[i_ + 1]));
      i_ += 2;
      if (aSauter_ > 0) {
        --aSauter_;
        return;
      }
      Caractere(foundation::DepuisWindows1252(std::string_view(&octet, 1)));
      return;
    }
    // Otherwise the backslash and quote are written literally and what follows is read as ordinary
    // text.
    Caractere("\\'");
  }

  void MotDeControle() {
    const size_t debut = i_;
    while (i_ < src_.size() && Lettre(src_[i_])) ++i_;
    const std::string_view mot = src_.substr(debut, i_ - debut);
    bool aParametre = false;
    int64_t n = 0;
    bool negatif = false;
    // A '-' is a sign only before a digit; \b- reads as \b followed by the text "-".
    if (i_ < src_.size() && src_[i_] == '-' && i_ + 1 < src_.size() && Chiffre(src_[i_ + 1])) {
      negatif = true;
      ++i_;
    }
    while (i_ < src_.size() && Chiffre(src_[i_])) {
      aParametre = true;
      // Capping at 1000000 while reading keeps n * 10 from overflowing: \fs99999999 reads 1000000,
      // and \fs then clamps it to TailleMaxDemiPoints.
      n = std::min<int64_t>(n * 10 + (src_[i_] - '0'), ParametreMax);
      ++i_;
    }
    if (negatif) n = -n;
    // One space after the word is its delimiter and is consumed.
    if (i_ < src_.size() && src_[i_] == ' ') ++i_;
    aSauter_ = 0;
    Applique(mot, aParametre, static_cast<int32_t>(n));
  }

  void Applique(std::string_view mot, bool aParametre, int32_t n) {
    // A toggle without parameter or with a non-zero one switches on: \b on, \b0 off.
    const bool active = !aParametre || n != 0;
    // An ignored group swallows every word, including nested tables, before any state is touched.
    if (e_.Dest == Destination::Ignoree) return;
    // Any control word may change the format, so the next character compares formats again.
    formatLu_ = false;
    if (e_.Dest == Destination::Polices) {
      if (mot == "f") {
        FinPolice();
        // \fN ends the previous entry and numbers the next one; entries without \f take
        // consecutive numbers from FinPolice.
        numPolice_ = n;
      }
      return;
    }
    if (e_.Dest == Destination::Couleurs) {
      const int composante = mot == "red" ? 0 : mot == "green" ? 1 : mot == "blue" ? 2 : -1;
      if (composante >= 0) {
        // Components are clamped to 0 to 255; one seen is enough for the entry to be read as RGB
        // at its ';'.
        composantes_[static_cast<size_t>(composante)] = std::clamp(n, 0, 255);
        aComposante_ = true;
      }
      return;
    }
    if (mot == "fonttbl") {
      e_.Dest = Destination::Polices;
      // Numbering starts at the current table size, so a second \fonttbl continues the first one's
      // numbers.
      numPolice_ = static_cast<int32_t>(texte_.TablePolices.size());
      nomPolice_.clear();
      return;
    }
    if (mot == "colortbl") {
      e_.Dest = Destination::Couleurs;
      return;
    }
    if (std::find(DestinationsIgnorees.begin(), DestinationsIgnorees.end(), mot) != DestinationsIgnorees.end()) {
      e_.Dest = Destination::Ignoree;
      return;
    }
    if (mot == "deff") {
      deff_ = n;
    } else if (mot == "par") {
      FinLigne(true);
    } else if (mot == "line") {
      FinLigne(true, true);
    } else if (mot == "tab") {
      Tab();
    } else if (mot == "pard") {
      e_.Alignement = AlignGauche;
      e_.RetraitPremiere = e_.RetraitGauche = e_.RetraitDroit = 0;
      elements_ |= efAlignement;
    } else if (mot == "fi") {
      e_.RetraitPremiere = n;
    } else if (mot == "li") {
      e_.RetraitGauche = n;
    } else if (mot == "ri") {
      e_.RetraitDroit = n;
    } else if (mot == "ql" || mot == "qj") {
      e_.Alignement = AlignGauche;
      elements_ |= efAlignement;
    } else if (mot == "qc") {
      e_.Alignement = AlignCentre;
      elements_ |= efAlignement;
    } else if (mot == "qr") {
      e_.Alignement = AlignDroite;
      elements_ |= efAlignement;
    } else if (mot == "cf") {
      // \cf0 gives black when no colour table was read; any other index outside the table leaves
      // the colour as it was.
      if (n == 0 && texte_.TableCouleurs.empty()) {
        e_.Couleur = platform::kBlack;
        elements_ |= efCouleur;
      } else if (n >= 0 && static_cast<size_t>(n) < texte_.TableCouleurs.size()) {
        e_.Couleur = texte_.TableCouleurs[static_cast<size_t>(n)];
        elements_ |= efCouleur;
      }
    } else if (mot == "fs") {
      // \fs without parameter goes back to 24 half-points, that is 12 points.
      e_.Taille = std::clamp(aParametre ? n : 24, 0, TailleMaxDemiPoints);
      elements_ |= efTaille;
    } else if (mot == "f") {
      // A number absent from the font table leaves the font as it was.
      if (texte_.TablePolices.count(n) != 0) {
        e_.Police = n;
        elements_ |= efPolice;
      }
    } else if (mot == "b") {
      e_.Gras = active;
      elements_ |= efGras;
    } else if (mot == "i") {
      e_.Italique = active;
      elements_ |= efItalique;
    } else if (mot == "ulnone") {
      e_.Souligne = false;
      elements_ |= efSouligne;
    } else if (std::find(Soulignes.begin(), Soulignes.end(), mot) != Soulignes.end()) {
      e_.Souligne = active;
      elements_ |= efSouligne;
    } else if (mot == "plain") {
      e_.Police = -1;
      e_.Taille = 24;
      e_.Couleur = platform::kBlack;
      e_.Gras = e_.Italique = e_.Souligne = false;
      elements_ |= efPolice | efTaille | efCouleur | efGras | efItalique | efSouligne;
    } else if (mot == "uc") {
      e_.Uc = std::clamp(n, 0, 16);
    } else if (mot == "u" && aParametre) {
      const int32_t code = n < 0 ? n + 65536 : n;
      std::string s;
      const bool valide = code > 0 && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
      foundation::AjouteCaractere(s, valide ? static_cast<char32_t>(code) : U'\uFFFD');
      Caractere(s);
      // The next Uc characters are the fallback for readers without Unicode and are skipped.
      aSauter_ = e_.Uc;
    }
    // Every other control word is skipped.
  }

  // Names are trimmed of surrounding spaces; an empty name uses no number.
  void FinPolice() {
    std::string nom = nomPolice_;
    nomPolice_.clear();
    while (!nom.empty() && nom.back() == ' ') nom.pop_back();
    while (!nom.empty() && nom.front() == ' ') nom.erase(nom.begin());
    if (nom.empty()) return;
    texte_.TablePolices.emplace(numPolice_, nom);
    ++numPolice_;
  }

  void Caractere(std::string_view s) {
    switch (e_.Dest) {
      case Destination::Ignoree:
        return;
      case Destination::Polices:
        if (s == ";") {
          FinPolice();
        } else if (nomPolice_.size() < 256) {
          nomPolice_ += s;
        }
        return;
      case Destination::Couleurs:
        if (s == ";") {
          const platform::Colour c = aComposante_
              ? platform::RgbColour(composantes_[0], composantes_[1], composantes_[2])
              : platform::kBlack;
          // The colour table keeps at most 65536 entries; a ';' always resets the components for
          // the next entry.
          if (texte_.TableCouleurs.size() < 65536) texte_.TableCouleurs.push_back(c);
          composantes_ = {0, 0, 0};
          aComposante_ = false;
        }
        return;
      case Destination::Texte:
        break;
    }
    Segment().Texte += s;
  }

  void Tab() {
    if (e_.Dest == Destination::Texte) Segment().Texte += '\t';
  }

  TFormat FormatCourant() const {
    TFormat f;
    f.UnAlignmt = e_.Alignement;
    // Police -1 takes the \deff font; a number absent from the table leaves the format's font
    // empty, and the canvas keeps its current one.
    const int32_t num = e_.Police >= 0 ? e_.Police : deff_;
    if (auto it = texte_.TablePolices.find(num); it != texte_.TablePolices.end()) f.Police = it->second;
    f.Couleur = e_.Couleur;
    f.Taille = e_.Taille;
    f.Italique = e_.Italique;
    f.Gras = e_.Gras;
    f.Souligne = e_.Souligne;
    return f;
  }

  static bool MemeFormat(const TFormat& a, const TFormat& b) {
    return a.UnAlignmt == b.UnAlignmt && a.Police == b.Police && a.Couleur == b.Couleur && a.Taille == b.Taille &&
           a.Italique == b.Italique && a.Gras == b.Gras && a.Souligne == b.Souligne;
  }

  // The segment the next character goes into: the last one when the format
  // has not changed since, else a new one.
  TTexteFormate& Segment() {
    if (!ligne_) ligne_ = std::make_unique<TLigneFormatee>();
    auto& liste = ligne_->ListeTextes;
    // No control word since the last lookup means the format cannot have changed.
    if (formatLu_ && !liste.empty()) return *liste.back();
    TFormat f = FormatCourant();
    formatLu_ = true;
    // elements_ gathers the kinds of format words read since the last new segment and goes to the
    // next new one; if the format turned out unchanged, the flags wait.
    if (liste.empty() || !MemeFormat(liste.back()->UnFormat, f)) {
      f.Elements = elements_;
      elements_ = 0;
      liste.push_back(std::make_unique<TTexteFormate>());
      liste.back()->UnFormat = f;
    }
    return *liste.back();
  }

  // Ends the line being read; a paragraph or a line break always gives a
  // line (an empty one keeps the height of its format), the end of the text
  // only when something was written since.
  void FinLigne(bool marque, bool parLigne = false) {
    // A paragraph mark inside a table or an ignored group breaks no line.
    if (marque && e_.Dest != Destination::Texte) return;
    // At the end of the text, no pending line means nothing to add, so text ending with \par gets
    // no extra empty line.
    if (!marque && !ligne_) return;
    if (!ligne_) ligne_ = std::make_unique<TLigneFormatee>();
    // An empty line gets one empty segment in the current format so that CalculeDimLignes gives it
    // a height.
    if (ligne_->ListeTextes.empty()) {
      ligne_->ListeTextes.push_back(std::make_unique<TTexteFormate>());
      ligne_->ListeTextes.back()->UnFormat = FormatCourant();
    }
    // Paragraph properties are read when the line ends, so a \qc anywhere in the paragraph centres
    // the whole line.
    ligne_->Alignmt = e_.Alignement;
    ligne_->RetraitPremiere = e_.RetraitPremiere;
    ligne_->RetraitGauche = e_.RetraitGauche;
    ligne_->RetraitDroit = e_.RetraitDroit;
    ligne_->FinParLigne = parLigne;
    texte_.Lignes.push_back(std::move(ligne_));
  }

  std::string_view src_;
  size_t i_ = 0;
  bool fin_ = false;
  Etat e_;
  std::vector<Etat> pile_;
  size_t excedent_ = 0;
  int32_t aSauter_ = 0;
  int32_t deff_ = 0;
  uint8_t elements_ = 0;
  // Number given to the next font-table name.
  int32_t numPolice_ = 0;
  std::string nomPolice_;
  std::array<int32_t, 3> composantes_ = {0, 0, 0};
  bool aComposante_ = false;
  // The last segment has the format of the group as it is now.
  bool formatLu_ = false;
  std::unique_ptr<TLigneFormatee> ligne_;
  TTexteRTF texte_;
};

// Empty lines and lines of only NUL, CR or LF bytes count as blank.
bool LigneVide(const std::string& l) {
  return std::all_of(l.begin(), l.end(), [](char c) { return c == '\0' || c == '\r' || c == '\n'; });
}

}  // namespace

TTexteRTF LitTexteRTF(const std::vector<std::string>& lignes) {
  size_t n = lignes.size();
  while (n > 0 && LigneVide(lignes[n - 1])) --n;
  std::string source;
  for (size_t k = 0; k < n; ++k) {
    source += lignes[k];
    source += '\n';
  }
  return Lecteur(source).Lit();
}

// The text is read once, at construction; drawing then works only on the parsed lines and tables.
TVisuRTF::TVisuRTF(const std::vector<std::string>& UnTexte, bool VPrnOn) : Lignes(UnTexte), PrnOff(!VPrnOn) {
  TTexteRTF t = LitTexteRTF(Lignes);
  TablePolices = std::move(t.TablePolices);
  TableCouleurs = std::move(t.TableCouleurs);
  LesLignesFormatees = std::move(t.Lignes);
}

int32_t TVisuRTF::TailleCanvas(int32_t points) const {
  // Printing scales by CoeffTailleFont, set by CalculeDimRTF; on screen, 12 points with EchelleVue
  // 0.5 give 12 x 0.5 x 10 = 60.
  if (foundation::ContexteFoundation().Impression.EnImpression) return foundation::Arrondi(points * CoeffTailleFont);
  return foundation::Arrondi(points * foundation::ContexteFoundation().Vue.EchelleVue * FacteurTailleVue);
}

// The baseline is measured by painting "L" at (25, 50) into a 500 x 500 bitmap. The scan climbs
// the letter's middle column from the cell's bottom row to the first pixel that differs from that
// row's. Results are cached per name, size and style; mesuresBase_ counts the real measurements.
int32_t TVisuRTF::BaseLettre(const platform::CanvasFont& fonte) {
  const auto cle = std::make_tuple(fonte.Name, fonte.Size, fonte.Style);
  if (auto it = basesLettre_.find(cle); it != basesLettre_.end()) return it->second;
  ++mesuresBase_;
  std::unique_ptr<platform::Canvas> b = platform::CanvasFactory::Current().CreateBitmap(500, 500);
  b->Font = fonte;
  b->Font.Color = platform::kBlack;
  b->Brush.Style = platform::BrushStyle::Clear;
  const int32_t h = b->TextHeight("L");
  // Without a row of ink under the cell's top (a canvas that paints nothing,
  // a letter taller than the bitmap), four fifths of the cell.
  int32_t base = (h * 4) / 5;
  // The scan runs only when the cell fits in the bitmap; a 20-pixel cell otherwise gets the
  // fallback 16.
  if (h > 0 && 50 + h <= b->Height()) {
    b->TextOut(25, 50, "L");
    const int32_t x = 25 + b->TextWidth("L") / 2;
    const int32_t bas = 50 + h - 1;
    const platform::Colour fond = b->Pixel(x, bas);
    for (int32_t y = bas; y >= 50; --y) {
      if (b->Pixel(x, y) != fond) {
        base = y - 50;
        break;
      }
    }
  }
  basesLettre_.emplace(cle, base);
  return base;
}

void TVisuRTF::DefDefautFormat(TTexteFormate& segment, Mode mode) {
  const TFormat& f = segment.UnFormat;
  DefautFormat = f;
  // Half-points become points by integer division: 25 gives 12.
  DefautFormat.Taille = f.Taille / 2;
  platform::Canvas& c = *UnCanvas;
  if (!DefautFormat.Police.empty()) c.Font.Name = DefautFormat.Police;
  c.Font.Color = DefautFormat.Couleur;
  c.Font.Height = 0;
  c.Font.Escapement = 0;
  c.Font.Style = static_cast<uint8_t>((DefautFormat.Gras ? platform::kFontBold : 0) |
                                      (DefautFormat.Italique ? platform::kFontItalic : 0) |
                                      (DefautFormat.Souligne ? platform::kFontUnderline : 0));
  // Tab-stop mode uses unscaled points and stops at multiples of UniteTab, the units in which
  // CalculValTab records its stop indices.
  if (mode == Mode::Tabulations) {
    c.Font.Size = DefautFormat.Taille;
    for (int i = 0; i < NombreArretsTab; ++i) ArretsTab[i] = (i + 1) * UniteTab;
    return;
  }
  const double facteur = foundation::ContexteFoundation().Impression.EnImpression
                             ? CoeffTailleFont
                             : foundation::ContexteFoundation().Vue.EchelleVue * FacteurTailleVue;
  c.Font.Size = TailleCanvas(DefautFormat.Taille);
  // On screen, a size that rounds to 0 marks the segment unshown and skips the baseline measure;
  // printed text never gets that mark.
  segment.TailleNulle = !foundation::ContexteFoundation().Impression.EnImpression && c.Font.Size == 0;
  for (int i = 0; i < NombreArretsTab; ++i) ArretsTab[i] = foundation::Arrondi((i + 1) * UniteTab * facteur);
  if (!segment.TailleNulle) segment.PosBaseLettre = BaseLettre(c.Font);
}

// x runs across all segments of the line. Each tab records the 1-based index of the first stop
// beyond x, so Avance can repeat the jump at display scale. With UniteTab 50 and x = 70, the stop
// is 2 and x becomes 100.
void TVisuRTF::CalculValTab(TLigneFormatee& ligne) {
  int32_t x = 0;
  for (auto& s : ligne.ListeTextes) {
    s->ArretsTab.clear();
    DefDefautFormat(*s, Mode::Tabulations);
    std::string_view reste = s->Texte;
    for (size_t t = reste.find('\t'); t != std::string_view::npos; t = reste.find('\t')) {
      x += UnCanvas->TextWidth(reste.substr(0, t));
      // The first stop beyond the position; past the last one, the last.
      int32_t k = NombreArretsTab;
      for (int i = 0; i < NombreArretsTab; ++i) {
        if (ArretsTab[i] > x) {
          k = i + 1;
          break;
        }
      }
      s->ArretsTab.push_back(k);
      x = ArretsTab[k - 1];
      reste.remove_prefix(t + 1);
    }
    x += UnCanvas->TextWidth(reste);
  }
}

// Each tab jumps to the recorded stop, or to the last one when none was recorded. When drawing,
// stops count from PosX, the line's left edge after alignment; when measuring, from 0. Returns the
// x after the segment.
int32_t TVisuRTF::Avance(const TTexteFormate& segment, int32_t x, int32_t y, bool draw) {
  std::string_view reste = segment.Texte;
  size_t tab = 0;
  for (size_t t = reste.find('\t'); t != std::string_view::npos; t = reste.find('\t')) {
    if (draw && t > 0) UnCanvas->TextOut(x, y, reste.substr(0, t));
    const int32_t k = tab < segment.ArretsTab.size() ? segment.ArretsTab[tab] : NombreArretsTab;
    x = (draw ? PosX : 0) + ArretsTab[k - 1];
    ++tab;
    reste.remove_prefix(t + 1);
  }
  if (!reste.empty()) {
    if (draw) UnCanvas->TextOut(x, y, reste);
    x += UnCanvas->TextWidth(reste);
  }
  return x;
}

// A zero-size segment sets NonAffiche and counts in neither width, height nor baseline;
// DessineTexte then draws nothing.
void TVisuRTF::CalculeDimLignes(TLigneFormatee& ligne) {
  ligne.Longueur = 0;
  ligne.Hauteur = 0;
  ligne.BaseLettreMax = 0;
  int32_t x = 0;
  for (auto& s : ligne.ListeTextes) {
    DefDefautFormat(*s, Mode::Affichage);
    if (s->TailleNulle) {
      NonAffiche = true;
      continue;
    }
    x = Avance(*s, x, 0, false);
    // The line height is the tallest "T" among the segments' fonts.
    ligne.Hauteur = std::max(ligne.Hauteur, UnCanvas->TextHeight("T"));
    ligne.BaseLettreMax = std::max(ligne.BaseLettreMax, s->PosBaseLettre);
  }
  ligne.Longueur = x;
}

// Returns false with no lines. When the scale and print mode match the last computation, the
// earlier measures stand and only the canvas is taken.
bool TVisuRTF::CalculeDimRTF(platform::Canvas& ACanvas) {
  if (LesLignesFormatees.empty()) return false;
  const auto& ctx = foundation::ContexteFoundation();
  const bool impression = ctx.Impression.EnImpression;
  // Printed, the text keeps on paper the size the layout editor shows.
  const double coeff = FacteurTailleVue * ctx.Impression.PointsParPointMep();
  const double echelle = impression ? coeff : ctx.Vue.EchelleVue * FacteurTailleVue;
  UnCanvas = &ACanvas;
  if (echelle == DerEchelleCalcul && impression == DerEnImpression) return true;
  NonAffiche = false;
  ACanvas.Brush.Style = platform::BrushStyle::Clear;
  HTexte = 0;
  LongMax = 0;
  CoeffTailleFont = coeff;
  // The tab unit is measured once, on "12345678" at 10 points, and kept at least 1 so the stops
  // never collapse to 0.
  if (UniteTab == 0) {
    std::unique_ptr<platform::Canvas> b = platform::CanvasFactory::Current().CreateBitmap(10, 10);
    b->Font.Name = "TimesNewRoman";
    b->Font.Size = 10;
    b->Font.Style = 0;
    UniteTab = std::max(1, b->TextWidth("12345678"));
  }
  // Tab indices must exist before the widths: CalculeDimLignes reads them through Avance.
  for (auto& l : LesLignesFormatees) CalculValTab(*l);
  for (auto& l : LesLignesFormatees) {
    CalculeDimLignes(*l);
    LongMax = std::max(LongMax, l->Longueur);
    HTexte += l->Hauteur;
  }
  DerEchelleCalcul = echelle;
  DerEnImpression = impression;
  return true;
}

void TVisuRTF::TraceLigne(TLigneFormatee& ligne) {
  PosX = PosX0;
  // Centring adds half the gap to the widest line: LongMax 200 and a line of 120 start 40 to the
  // right.
  if (ligne.Alignmt == AlignCentre) PosX += (LongMax - ligne.Longueur) / 2;
  if (ligne.Alignmt == AlignDroite) PosX += LongMax - ligne.Longueur;
  int32_t x = PosX;
  for (auto& s : ligne.ListeTextes) {
    DefDefautFormat(*s, Mode::Affichage);
    // Each segment moves down by the gap between its baseline and the line's deepest one, so all
    // baselines line up.
    x = Avance(*s, x, PosY + ligne.BaseLettreMax - s->PosBaseLettre, true);
  }
  PosY += ligne.Hauteur;
  XDroite = std::max(XDroite, x);
}

bool TVisuRTF::DessineTexte(platform::Canvas& ACanvas, int32_t Xi, int32_t Yi) {
  if (!CalculeDimRTF(ACanvas)) return false;
  ACanvas.Brush.Style = platform::BrushStyle::Clear;
  PosX0 = Xi;
  PosY0 = Yi;
  // Yi is the bottom of the text: lines run down from Yi - HTexte, and Ybas ends back at Yi.
  PosY = Yi - HTexte;
  XDroite = 0;
  if (!TablePolices.empty()) ACanvas.Font.Name = TablePolices.begin()->second;
  // A single zero-size segment stops the whole text from being drawn.
  if (NonAffiche) return false;
  for (auto& l : LesLignesFormatees) TraceLigne(*l);
  Ybas = PosY;
  return true;
}

}  // namespace views
