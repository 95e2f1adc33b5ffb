/*
 * Turns a document of paragraphs and formatted runs into rich-text lines, and turns those lines
 * back into a document. Writing first collects the fonts, and the colours other than black, in
 * order of first use to build the two tables. It then writes each paragraph as one line through
 * Ligne, which escapes the text. Only the character-format words that differ from the previous run
 * are emitted, tracked in Courant across paragraphs. Reading takes the viewer's tokenized lines,
 * groups them into paragraphs and joins neighbouring runs of equal format.
 */
#include "views/ecriture_rtf.h"

#include <algorithm>

#include "foundation/codage.h"

namespace views {

namespace {

constexpr const char* PoliceParDefaut = "Times New Roman";
constexpr char Hexa[] = "0123456789abcdef";

// The characters of one line of text, with the control words written before
// them: a plain character after a word gets the blank that ends the word.
class Ligne {
 public:
  // A control word is written as given, and the flag makes the next plain character add the blank
  // that ends the word: "\b" then "A" gives "\b A".
  void Mot(const std::string& mot) {
    texte_ += mot;
    apresMot_ = true;
  }

  void Texte(std::string_view utf8) {
    size_t i = 0;
    while (i < utf8.size()) {
      const char32_t c = foundation::LitCaractere(utf8, i);
      if (c == U'\t') {
        Mot("\\tab");
      } else if (c == U'\n') {
        Mot("\\line");
      } else if (c == U'\\') {
        Symbole("\\\\");
      } else if (c == U'{' || c == U'}') {
        // Braces go out as hex escapes; these start with a backslash, so they need no separating
        // blank after a word.
        Octet(static_cast<uint8_t>(c));
      } else if (c < 0x20) {
        // Other control characters carry nothing in a title block.
      } else if (c < 0x7f) {
        if (apresMot_) texte_ += ' ';
        texte_ += static_cast<char>(c);
        apresMot_ = false;
      } else {
        std::string s;
        foundation::AjouteCaractere(s, c);
        const std::string octets = foundation::VersWindows1252(s);
        // A single byte is used unless the conversion gave '?' for a character that is not itself
        // '?', which marks a character Windows-1252 lacks.
        if (octets.size() == 1 && !(octets[0] == '?' && c != U'?')) {
          Octet(static_cast<uint8_t>(octets[0]));
        } else {
          if (apresMot_) texte_ += ' ';
          texte_ += '?';
          apresMot_ = false;
        }
      }
    }
  }

  // Moves the text out, so each Ligne yields its text once.
  std::string Fin() { return std::move(texte_); }

 private:
  void Symbole(const char* s) {
    texte_ += s;
    apresMot_ = false;
  }
  void Octet(uint8_t o) {
    texte_ += "\\'";
    texte_ += Hexa[o >> 4];
    texte_ += Hexa[o & 15];
    apresMot_ = false;
  }

  std::string texte_;
  bool apresMot_ = false;
};

// The character format written last; -1 before the first.
struct Courant {
  // The value -1 matches no font index or size, so the first run always writes \f and \fs. Colour
  // 0 and plain style match the rich-text defaults, so they are written only when a run differs.
  int32_t Police = -1;
  int32_t DemiPoints = -1;
  int32_t Couleur = 0;
  bool Gras = false, Italique = false, Souligne = false;
};

std::string Nombre(const char* mot, int64_t n) { return std::string(mot) + std::to_string(n); }

}  // namespace

std::vector<std::string> EcritTexteRTF(const TDocumentRTF& document) {
  const std::string defaut = document.PoliceDefaut.empty() ? PoliceParDefaut : document.PoliceDefaut;
  std::vector<std::string> polices;
  std::vector<platform::Colour> couleurs;
  // A run naming no font uses the table's first font, the one \deff0 names.
  auto policeDe = [&](const TSegmentRTF& s) -> const std::string& { return s.Police.empty() ? polices.front() : s.Police; };
  for (const auto& p : document.Paragraphes) {
    for (const auto& s : p.Segments) {
      // The first run decides font 0: its own font, or the default when it names none.
      if (polices.empty()) polices.push_back(s.Police.empty() ? defaut : s.Police);
      if (std::find(polices.begin(), polices.end(), policeDe(s)) == polices.end()) polices.push_back(s.Police);
      // Black is left out of the table because it is written as colour 0, the automatic entry.
      if (s.Couleur != platform::kBlack && std::find(couleurs.begin(), couleurs.end(), s.Couleur) == couleurs.end())
        couleurs.push_back(s.Couleur);
    }
  }
  // With no runs at all, the font table still holds the default font.
  if (polices.empty()) polices.push_back(defaut);

  std::vector<std::string> lignes;
  lignes.emplace_back("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1036");
  std::string table = "{\\fonttbl";
  for (size_t k = 0; k < polices.size(); ++k) {
    Ligne nom;
    nom.Texte(polices[k]);
    table += "{\\f" + std::to_string(k) + "\\fnil\\fcharset0 " + nom.Fin() + ";}";
  }
  lignes.push_back(table + "}");
  std::string tableCouleurs = "{\\colortbl ;";
  for (const platform::Colour c : couleurs) {
    // The colour holds red in its low byte, then green, then blue: 0x0000FF gives
    // \red255\green0\blue0.
    tableCouleurs += Nombre("\\red", c & 0xFF) + Nombre("\\green", (c >> 8) & 0xFF) + Nombre("\\blue", (c >> 16) & 0xFF) + ";";
  }
  lignes.push_back(tableCouleurs + "}");

  // Kept across paragraphs because \pard resets paragraph properties only, so the character format
  // carries on into the next paragraph.
  Courant courant;
  bool premiere = true;
  for (const auto& p : document.Paragraphes) {
    Ligne ligne;
    ligne.Mot(premiere ? "\\viewkind4\\uc1\\pard" : "\\pard");
    premiere = false;
    if (p.Alignement == AlignCentre) ligne.Mot("\\qc");
    if (p.Alignement == AlignDroite) ligne.Mot("\\qr");
    if (p.RetraitPremiere != 0) ligne.Mot(Nombre("\\fi", p.RetraitPremiere));
    if (p.RetraitGauche != 0) ligne.Mot(Nombre("\\li", p.RetraitGauche));
    if (p.RetraitDroit != 0) ligne.Mot(Nombre("\\ri", p.RetraitDroit));
    for (const auto& s : p.Segments) {
      const int32_t couleur = s.Couleur == platform::kBlack
          ? 0
          : static_cast<int32_t>(std::find(couleurs.begin(), couleurs.end(), s.Couleur) - couleurs.begin()) + 1;
      const int32_t police = static_cast<int32_t>(std::find(polices.begin(), polices.end(), policeDe(s)) - polices.begin());
      if (couleur != courant.Couleur) ligne.Mot(Nombre("\\cf", couleur));
      if (s.Gras != courant.Gras) ligne.Mot(s.Gras ? "\\b" : "\\b0");
      if (s.Italique != courant.Italique) ligne.Mot(s.Italique ? "\\i" : "\\i0");
      if (s.Souligne != courant.Souligne) ligne.Mot(s.Souligne ? "\\ul" : "\\ulnone");
      if (police != courant.Police) ligne.Mot(Nombre("\\f", police));
      if (s.DemiPoints != courant.DemiPoints) ligne.Mot(Nombre("\\fs", s.DemiPoints));
      courant = {police, s.DemiPoints, couleur, s.Gras, s.Italique, s.Souligne};
      ligne.Texte(s.Texte);
    }
    ligne.Mot("\\par");
    lignes.push_back(ligne.Fin());
  }
  if (document.Paragraphes.empty()) {
    // Font 0 here is the default font, the only entry of the table.
    lignes.push_back("\\viewkind4\\uc1\\pard\\f0" + Nombre("\\fs", document.DemiPointsDefaut));
  }
  lignes.emplace_back("}");
  // This empty string becomes the empty last line of the stored form.
  lignes.emplace_back();
  return lignes;
}

TDocumentRTF LitDocumentRTF(const std::vector<std::string>& lignes) {
  const TTexteRTF texte = LitTexteRTF(lignes);
  TDocumentRTF document;
  if (auto it = texte.TablePolices.find(0); it != texte.TablePolices.end()) document.PoliceDefaut = it->second;
  // True when the previous line ended in \line, so that the next line continues the same paragraph
  // instead of opening a new one.
  bool ouvert = false;
  for (const auto& ligne : texte.Lignes) {
    if (!ouvert) document.Paragraphes.emplace_back();
    ouvert = ligne->FinParLigne;
    TParagrapheRTF& p = document.Paragraphes.back();
    // Paragraph properties are taken from each of its lines, so the last line's values remain.
    p.Alignement = ligne->Alignmt;
    p.RetraitPremiere = ligne->RetraitPremiere;
    p.RetraitGauche = ligne->RetraitGauche;
    p.RetraitDroit = ligne->RetraitDroit;
    for (const auto& t : ligne->ListeTextes) {
      const TFormat& f = t->UnFormat;
      TSegmentRTF s{t->Texte, f.Police, f.Taille, f.Couleur, f.Gras, f.Italique, f.Souligne};
      // An empty run is kept only while it is the paragraph's sole run, carrying the format of an
      // empty paragraph. It is dropped as soon as another run arrives, and later empty runs are
      // skipped.
      if (!p.Segments.empty() && p.Segments.back().Texte.empty()) p.Segments.pop_back();
      if (!p.Segments.empty() && s.Texte.empty()) continue;
      // Giving the copy the previous run's text makes the equality test compare formats only. Runs
      // of equal format then merge: "Ab" and "c", both bold, become "Abc".
      TSegmentRTF precedent = s;
      if (!p.Segments.empty()) precedent.Texte = p.Segments.back().Texte;
      if (!p.Segments.empty() && precedent == p.Segments.back()) {
        p.Segments.back().Texte += s.Texte;
      } else {
        p.Segments.push_back(std::move(s));
      }
    }
    // The \line ending becomes a '\n' in the paragraph's last run.
    if (ligne->FinParLigne && !p.Segments.empty()) p.Segments.back().Texte += '\n';
  }
  return document;
}

void RetireGroupeGenerateur(std::vector<std::string>& lignes) {
  constexpr std::string_view Debut = "{\\*\\generator Riched";
  for (auto& ligne : lignes) {
    const size_t debut = ligne.find(Debut);
    if (debut == std::string::npos) continue;
    const size_t fin = ligne.find('}', debut);
    const std::string groupe = ligne.substr(debut, fin == std::string::npos ? std::string::npos : fin - debut + 1);
    // The group text starts at the first occurrence of Debut, so this find returns debut and
    // erases that very group.
    ligne.erase(ligne.find(groupe), groupe.size());
    // Stops after the first line that holds the group.
    return;
  }
}

}  // namespace views
