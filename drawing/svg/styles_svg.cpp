#include "drawing/svg/styles_svg.h"

#include <algorithm>
#include <unordered_map>

#include "drawing/svg/couleurs_svg.h"
#include "foundation/codage.h"

namespace drawing {

using platform::XmlNode;

namespace {

bool EstBlanc(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

std::string_view Nettoie(std::string_view s) {
  while (!s.empty() && EstBlanc(s.front())) s.remove_prefix(1);
  while (!s.empty() && EstBlanc(s.back())) s.remove_suffix(1);
  return s;
}

// The text without its comments ("/* … */") and markup remnants ("<!--", "-->").
std::string SansCommentaires(std::string_view t) {
  std::string r;
  r.reserve(t.size());
  for (size_t i = 0; i < t.size();) {
    // Up to the next character that may begin a comment or a remnant.
    const size_t j = std::min(t.find_first_of("/<-", i), t.size());
    r.append(t.substr(i, j - i));
    i = j;
    if (i == t.size()) break;
    if (t.compare(i, 2, "/*") == 0) {
      const size_t fin = t.find("*/", i + 2);
      i = fin == std::string_view::npos ? t.size() : fin + 2;
      r += ' ';
    } else if (t.compare(i, 4, "<!--") == 0) {
      i += 4;
    } else if (t.compare(i, 3, "-->") == 0) {
      i += 3;
    } else {
      r += t[i++];
    }
  }
  return r;
}

bool EstCaractereNom(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
         static_cast<unsigned char>(c) >= 0x80;
}

char MinusculeAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

void AjouteMinuscules(std::string& s, std::string_view t) {
  for (const char c : t) s += MinusculeAscii(c);
}

// A compound selector as written: its type (empty: any element), its id,
// its specificity (its ids, then its classes, then its type, compared in
// that order: each count in 20 bits, at most 2^20 - 1) and its classes.
struct TSelecteurLu {
  std::string_view Type, Id;
  int64_t Specificite = 0;
};

constexpr int64_t kType = 1, kClasse = int64_t{1} << 20, kId = int64_t{1} << 40;

// The specificity with one more part of that weight, its count kept within
// its 20 bits.
int64_t PlusUn(int64_t specificite, int64_t poids) {
  return (specificite / poids) % kClasse == kClasse - 1 ? specificite : specificite + poids;
}

// A compound selector of a type (or "*"), ids and classes, each class given
// to classe; false for any other kind.
template <class F>
bool LitSelecteur(std::string_view s, TSelecteurLu& r, F&& classe) {
  s = Nettoie(s);
  if (s.empty()) return false;
  size_t i = 0;
  if (s[0] == '*') {
    i = 1;
  } else {
    while (i < s.size() && EstCaractereNom(s[i])) ++i;
    r.Type = s.substr(0, i);
    if (!r.Type.empty()) r.Specificite = PlusUn(r.Specificite, kType);
  }
  while (i < s.size()) {
    const char marque = s[i];
    if (marque != '.' && marque != '#') return false;
    const size_t debut = ++i;
    while (i < s.size() && EstCaractereNom(s[i])) ++i;
    if (i == debut) return false;
    const std::string_view nom = s.substr(debut, i - debut);
    if (marque == '.') {
      classe(nom);
      r.Specificite = PlusUn(r.Specificite, kClasse);
    } else {
      if (!r.Id.empty() && r.Id != nom) return false;
      r.Id = nom;
      r.Specificite = PlusUn(r.Specificite, kId);
    }
  }
  return true;
}

// Calls f on each selector of a comma-separated list.
template <class F>
void ChaqueSelecteur(std::string_view liste, F&& f) {
  while (!liste.empty()) {
    const size_t virgule = std::min(liste.find(','), liste.size());
    f(liste.substr(0, virgule));
    liste.remove_prefix(std::min(virgule + 1, liste.size()));
  }
}

// --- The text of a sheet as a renderer cuts it --------------------------------

// Past a string ("…" or '…', its backslash escapes, ending at its quote, a
// line feed or the end) or an unquoted URL ("url(" up to its ")") that
// begins at i; i + 1 for any other character.
size_t ApresJeton(std::string_view t, size_t i) {
  const char c = t[i];
  if (c == '"' || c == '\'') {
    for (++i; i < t.size(); ++i) {
      if (t[i] == '\\') {
        ++i;
      } else if (t[i] == c) {
        return i + 1;
      } else if (t[i] == '\n') {
        return i;
      }
    }
    return t.size();
  }
  if ((c == 'u' || c == 'U') && t.size() - i >= 4 && EgalSansCasse(t.substr(i, 4), "url(") &&
      (i == 0 || !EstCaractereNom(t[i - 1]))) {
    size_t j = i + 4;
    while (j < t.size() && EstBlanc(t[j])) ++j;
    if (j < t.size() && (t[j] == '"' || t[j] == '\'')) return i + 4;  // a function of a string
    for (; j < t.size(); ++j) {
      if (t[j] == '\\') {
        ++j;
      } else if (t[j] == ')') {
        return j + 1;
      }
    }
    return t.size();
  }
  return i + 1;
}

// The end of what begins at debut: with `bloc`, the brace that closes the
// block opened at debut; otherwise the first ';' (when `pointVirgule`) or
// '{' outside strings, URLs and brackets.  The text's size when there is
// none.
size_t Fin(std::string_view t, size_t debut, bool bloc, bool pointVirgule) {
  int crochets = 0, accolades = 0;
  for (size_t i = debut; i < t.size();) {
    const char c = t[i];
    if (c == '(' || c == '[') {
      ++crochets;
    } else if ((c == ')' || c == ']') && crochets > 0) {
      --crochets;
    } else if (crochets == 0 && bloc && c == '{') {
      ++accolades;
    } else if (crochets == 0 && bloc && c == '}') {
      if (--accolades == 0) return i;
    } else if (crochets == 0 && !bloc && (c == '{' || (pointVirgule && c == ';'))) {
      return i;
    }
    i = ApresJeton(t, i);
  }
  return t.size();
}

// The selectors an "@" block holds: each rule and each comma in it.
int64_t SelecteursDuBloc(std::string_view bloc) {
  return std::count(bloc.begin(), bloc.end(), '{') + std::count(bloc.begin(), bloc.end(), ',');
}

// --- The URL of an import -----------------------------------------------------

bool EstHexa(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
int Hexa(char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; }

// The escape after the backslash at i ("\72 " a character by its code,
// "\(" the character itself) appended to r, i past it.
void LitEchappement(std::string_view t, size_t& i, std::string& r) {
  ++i;
  if (i >= t.size()) return;
  if (!EstHexa(t[i])) {
    r += t[i++];
    return;
  }
  char32_t code = 0;
  for (int n = 0; n < 6 && i < t.size() && EstHexa(t[i]); ++n) code = code * 16 + static_cast<char32_t>(Hexa(t[i++]));
  if (i + 1 < t.size() && t[i] == '\r' && t[i + 1] == '\n')
    i += 2;
  else if (i < t.size() && EstBlanc(t[i]))
    ++i;
  if (code == 0 || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) code = 0xFFFD;
  foundation::AjouteCaractere(r, code);
}

// The string that begins at i (at its quote), its escapes decoded; false
// when a line feed ends it.
bool LitChaine(std::string_view t, size_t& i, std::string& r) {
  const char guillemet = t[i++];
  while (i < t.size() && t[i] != guillemet) {
    if (t[i] == '\n' || t[i] == '\r' || t[i] == '\f') return false;
    if (t[i] != '\\') {
      r += t[i++];
    } else if (i + 1 < t.size() && (t[i + 1] == '\n' || t[i + 1] == '\r' || t[i + 1] == '\f')) {
      i += t.compare(i + 1, 2, "\r\n") == 0 ? 3 : 2;  // a line continued
    } else {
      LitEchappement(t, i, r);
    }
  }
  if (i < t.size()) ++i;
  return true;
}

// The URL an "@import" names: "url(…)" of a string or of plain text, or a
// string, and nothing after it; false for any other prelude (a media
// condition after the URL, a malformed URL), which a renderer does not read.
bool UrlImport(std::string_view p, std::string& url) {
  size_t i = 0;
  const auto blancs = [&] {
    while (i < p.size() && EstBlanc(p[i])) ++i;
  };
  const auto finie = [&] {
    blancs();
    return i == p.size();
  };
  if (!p.empty() && (p[0] == '"' || p[0] == '\'')) return LitChaine(p, i, url) && finie();
  if (p.size() < 4 || !EgalSansCasse(p.substr(0, 4), "url(")) return false;
  i = 4;
  blancs();
  if (i < p.size() && (p[i] == '"' || p[i] == '\'')) {
    if (!LitChaine(p, i, url)) return false;
    blancs();
    if (i == p.size() || p[i] != ')') return false;
    ++i;
    return finie();
  }
  while (i < p.size() && p[i] != ')') {
    const unsigned char c = static_cast<unsigned char>(p[i]);
    if (EstBlanc(p[i])) {
      blancs();
      if (i == p.size() || p[i] != ')') return false;
      break;
    }
    if (c == '"' || c == '\'' || c == '(' || c < 0x09 || c == 0x0B || (c >= 0x0E && c < 0x20) || c == 0x7F)
      return false;
    if (c == '\\') {
      if (i + 1 >= p.size() || p[i + 1] == '\n' || p[i + 1] == '\r' || p[i + 1] == '\f') return false;
      LitEchappement(p, i, url);
    } else {
      url += p[i++];
    }
  }
  if (i == p.size()) return false;
  ++i;
  return finie();
}

// Base64 text into its bytes: blanks skipped, one or two "=" at the end of
// a length of four, no other character; false for anything else.
bool DecodeBase64(std::string& t) {
  std::string s;
  s.reserve(t.size());
  for (const char c : t)
    if (!EstBlanc(c)) s += c;
  if (s.size() % 4 == 0) {
    for (int k = 0; k < 2 && !s.empty() && s.back() == '='; ++k) s.pop_back();
  }
  if (s.size() % 4 == 1) return false;
  std::string r;
  r.reserve(s.size() / 4 * 3 + 2);
  uint32_t bits = 0;
  int n = 0;
  for (const char c : s) {
    int v;
    if (c >= 'A' && c <= 'Z') v = c - 'A';
    else if (c >= 'a' && c <= 'z') v = c - 'a' + 26;
    else if (c >= '0' && c <= '9') v = c - '0' + 52;
    else if (c == '+') v = 62;
    else if (c == '/') v = 63;
    else return false;
    bits = bits << 6 | static_cast<uint32_t>(v);
    n += 6;
    if (n >= 8) {
      n -= 8;
      r += static_cast<char>(bits >> n & 0xFF);
    }
  }
  t = std::move(r);
  return true;
}

// The style sheet a "data:" URL holds: its type text/css (parameters
// allowed), its text percent-encoded or, with ";base64" at the end of its
// type, in base64, and valid UTF-8; false for any other URL (a file, another
// type, a fragment after "#"), which a renderer does not read.
bool FeuilleDeDonnees(std::string_view brute, std::string& css) {
  std::string u;
  u.reserve(brute.size());
  for (const char c : brute)
    if (c != '\t' && c != '\n' && c != '\r') u += c;
  std::string_view v = u;
  while (!v.empty() && static_cast<unsigned char>(v.front()) <= ' ') v.remove_prefix(1);
  while (!v.empty() && static_cast<unsigned char>(v.back()) <= ' ') v.remove_suffix(1);
  if (v.size() < 5 || !EgalSansCasse(v.substr(0, 5), "data:") || v.find('#') != std::string_view::npos) return false;
  const size_t virgule = v.find(',');
  if (virgule == std::string_view::npos) return false;
  std::string_view type = v.substr(5, virgule - 5);
  const std::string_view corps = v.substr(virgule + 1);
  constexpr std::string_view Base64 = ";base64";
  const bool base64 = type.size() >= Base64.size() && EgalSansCasse(type.substr(type.size() - Base64.size()), Base64);
  if (base64) type.remove_suffix(Base64.size());
  if (!EgalSansCasse(Nettoie(type.substr(0, type.find(';'))), "text/css")) return false;
  css.clear();
  css.reserve(corps.size());
  for (size_t i = 0; i < corps.size(); ++i) {
    if (corps[i] == '%' && i + 2 < corps.size() && EstHexa(corps[i + 1]) && EstHexa(corps[i + 2])) {
      css += static_cast<char>(Hexa(corps[i + 1]) * 16 + Hexa(corps[i + 2]));
      i += 2;
    } else {
      css += corps[i];
    }
  }
  if (base64 && !DecodeBase64(css)) return false;
  return foundation::EstUtf8Valide(css);
}

// The classes of a "class" list, sorted, each once.
void Classes(std::string_view classes, std::vector<std::string_view>& r) {
  r.clear();
  for (size_t i = 0; i < classes.size();) {
    while (i < classes.size() && EstBlanc(classes[i])) ++i;
    size_t fin = i;
    while (fin < classes.size() && !EstBlanc(classes[fin])) ++fin;
    if (fin > i) r.push_back(classes.substr(i, fin - i));
    i = fin;
  }
  std::sort(r.begin(), r.end());
  r.erase(std::unique(r.begin(), r.end()), r.end());
}

}  // namespace

bool PorteClasse(XmlNode element, std::string_view classe) {
  const std::string_view classes = element.Attribute("class");
  for (size_t i = 0; i < classes.size();) {
    while (i < classes.size() && EstBlanc(classes[i])) ++i;
    size_t fin = i;
    while (fin < classes.size() && !EstBlanc(classes[fin])) ++fin;
    if (fin > i && classes.substr(i, fin - i) == classe) return true;
    i = fin;
  }
  return false;
}

// --- The index ------------------------------------------------------------------

struct TFeuilleStyleSVG::TIndex {
  // A selector kept: what an element must carry, in the sheet's texts.
  struct TSelecteur {
    std::string_view Type, Id;
    uint32_t Classes, NbClasses;  // in `classes`
    int64_t Specificite;
    uint32_t Ordre;  // the selectors' order as written
    uint32_t Bloc;
  };
  // A declaration of a block: its property and where its value lies in the
  // block's text.
  struct TDeclaration {
    uint32_t Propriete, Debut, Longueur;
  };
  // A rule's declarations, each property once with the value of its last
  // declaration, sorted by property, from Debut to Fin in `declarations`.
  struct TBloc {
    std::string_view Texte;
    uint32_t Debut, Fin;
  };

  std::vector<TSelecteur> selecteurs;
  std::vector<std::string_view> classes;
  std::vector<TBloc> blocs;
  std::vector<TDeclaration> declarations;
  // The properties declared, in lower case.
  std::unordered_map<std::string, uint32_t> proprietes;
  // The parts selectors are indexed under ('#' id, '.' class, 't' type in
  // lower case, '*' none, then its name), and the selectors of each, from
  // the one that wins: the most specific, then the last written.
  std::unordered_map<std::string, uint32_t> parties;
  std::vector<std::vector<uint32_t>> parPartie;
  // The selectors of a part that declare a property (part << 32 | property).
  std::unordered_map<uint64_t, std::vector<uint32_t>> listes;
  // Working texts and the classes of the element asked.
  std::string cle, nom;
  std::vector<std::string_view> classesElement;

  // Reads a rule's declarations into a block; its index.
  uint32_t LitBloc(std::string_view texte, int64_t& lues) {
    const auto debut = static_cast<uint32_t>(declarations.size());
    // A property declared again: found among the block's by a search, or a
    // table past a few.
    constexpr size_t Peu = 8;
    std::unordered_map<uint32_t, uint32_t> indices;
    std::string_view reste = texte, nomLu, v;
    while (DeclarationSuivante(reste, nomLu, v)) {
      ++lues;
      if (nomLu.empty()) continue;
      nom.clear();
      AjouteMinuscules(nom, nomLu);
      const uint32_t p = proprietes.try_emplace(nom, static_cast<uint32_t>(proprietes.size())).first->second;
      TDeclaration* d = nullptr;
      const size_t n = declarations.size() - debut;
      if (n <= Peu) {
        for (size_t k = debut; k < declarations.size(); ++k)
          if (declarations[k].Propriete == p) d = &declarations[k];
      } else {
        if (indices.empty())
          for (size_t k = debut; k < declarations.size(); ++k)
            indices.emplace(declarations[k].Propriete, static_cast<uint32_t>(k));
        if (const auto k = indices.find(p); k != indices.end()) d = &declarations[k->second];
      }
      if (!d) {
        if (!indices.empty()) indices.emplace(p, static_cast<uint32_t>(declarations.size()));
        d = &declarations.emplace_back();
        d->Propriete = p;
      }
      d->Debut = static_cast<uint32_t>(v.data() - texte.data());
      d->Longueur = static_cast<uint32_t>(v.size());
    }
    std::sort(declarations.begin() + debut, declarations.end(),
              [](const TDeclaration& a, const TDeclaration& b) { return a.Propriete < b.Propriete; });
    blocs.push_back({texte, debut, static_cast<uint32_t>(declarations.size())});
    return static_cast<uint32_t>(blocs.size() - 1);
  }

  const TDeclaration* Declaration(uint32_t bloc, uint32_t propriete) const {
    const TBloc& b = blocs[bloc];
    const auto fin = declarations.begin() + b.Fin;
    const auto d = std::lower_bound(declarations.begin() + b.Debut, fin, propriete,
                                    [](const TDeclaration& a, uint32_t p) { return a.Propriete < p; });
    return d != fin && d->Propriete == propriete ? &*d : nullptr;
  }

  // The selectors of a part that declare a property.
  const std::vector<uint32_t>& Liste(uint32_t partie, uint32_t propriete) {
    const uint64_t cleListe = uint64_t{partie} << 32 | propriete;
    if (const auto l = listes.find(cleListe); l != listes.end()) return l->second;
    std::vector<uint32_t> liste;
    for (const uint32_t i : parPartie[partie])
      if (Declaration(selecteurs[i].Bloc, propriete)) liste.push_back(i);
    return listes.emplace(cleListe, std::move(liste)).first->second;
  }
};

TFeuilleStyleSVG::TFeuilleStyleSVG() = default;
TFeuilleStyleSVG::~TFeuilleStyleSVG() = default;

void TFeuilleStyleSVG::Ajoute(std::string_view brut) {
  index_.reset();
  AjouteTexte(brut, 0);
}

void TFeuilleStyleSVG::AjouteTexte(std::string_view brut, int niveau) {
  textes_.push_back(std::make_unique<const std::string>(SansCommentaires(brut)));
  const auto indice = static_cast<uint32_t>(textes_.size() - 1);
  const std::string_view texte = *textes_.back();
  size_t i = 0;
  while (!TropDeSelecteurs() && !ImportsHorsBornes) {
    while (i < texte.size() && EstBlanc(texte[i])) ++i;
    const std::string_view t = texte.substr(i);
    if (t.empty()) return;
    if (t.front() == '@') {
      // A statement up to its semicolon, or a block.
      const size_t fin = Fin(t, 0, false, true);
      if (fin == t.size() || t[fin] == ';') {
        Importe(t.substr(0, fin), niveau);
        i += std::min(fin + 1, t.size());
        continue;
      }
      const size_t ferme = Fin(t, fin, true, false);
      BlocsIgnores = true;
      Selecteurs += SelecteursDuBloc(t.substr(fin + 1, ferme - fin - 1));
      i += std::min(ferme + 1, t.size());
      continue;
    }
    const size_t ouvre = Fin(t, 0, false, false);
    if (ouvre == t.size()) return;
    const size_t ferme = Fin(t, ouvre, true, false);
    bool lue = false;
    ChaqueSelecteur(Nettoie(t.substr(0, ouvre)), [&](std::string_view s) {
      ++Selecteurs;
      TSelecteurLu lu;
      if (LitSelecteur(s, lu, [](std::string_view) {})) {
        ++selecteursLus_;
        lue = true;
      } else {
        SelecteursIgnores = true;
      }
    });
    // The rule is kept with its text; its declarations are read if one of
    // its selectors is indexed.
    if (lue && !TropDeSelecteurs()) {
      regles_.push_back({indice, static_cast<uint32_t>(i), static_cast<uint32_t>(i + ouvre),
                         static_cast<uint32_t>(i + ferme)});
      const std::string_view bloc = t.substr(ouvre, ferme - ouvre);
      if (bloc.find("url(") != std::string_view::npos) RenvoieUrl = true;
      if (bloc.find("marker") != std::string_view::npos) NommeMarqueurs = true;
    }
    i += std::min(ferme + 1, t.size());
  }
}

void TFeuilleStyleSVG::Importe(std::string_view prelude, int niveau) {
  size_t i = 1;
  while (i < prelude.size() && EstCaractereNom(prelude[i])) ++i;
  if (!EgalSansCasse(prelude.substr(1, i - 1), "import")) return;
  std::string url, css;
  if (!UrlImport(Nettoie(prelude.substr(i)), url) || !FeuilleDeDonnees(url, css)) {
    ImportsIgnores = true;
    return;
  }
  if (niveau >= MaxImbricationImports || octetsImportes_ + static_cast<int64_t>(css.size()) > MaxOctetsImportes) {
    ImportsHorsBornes = true;
    return;
  }
  octetsImportes_ += static_cast<int64_t>(css.size());
  AjouteTexte(css, niveau + 1);
}

void TFeuilleStyleSVG::Indexe(XmlNode element) const {
  index_ = std::make_unique<TIndex>();
  TIndex& x = *index_;
  // How many elements of the document carry each id, class and type.
  XmlNode racine = element;
  while (racine.Parent()) racine = racine.Parent();
  std::unordered_map<std::string_view, int64_t> ids, classes;
  std::unordered_map<std::string, int64_t> types;
  int64_t elements = 0;
  ParcourtElements(racine, [&](XmlNode n) {
    ++elements;
    if (const std::string_view id = n.Attribute("id"); !id.empty()) ++ids[id];
    x.nom.clear();
    AjouteMinuscules(x.nom, n.Name());
    ++types[x.nom];
    Classes(n.Attribute("class"), x.classesElement);
    for (const std::string_view c : x.classesElement) ++classes[c];
  });
  const auto porteurs = [&](char sorte, std::string_view nom) -> int64_t {
    if (sorte == '*') return elements;
    if (sorte == 't') {
      x.nom.clear();
      AjouteMinuscules(x.nom, nom);
      const auto n = types.find(x.nom);
      return n == types.end() ? 0 : n->second;
    }
    const auto& table = sorte == '#' ? ids : classes;
    const auto n = table.find(nom);
    return n == table.end() ? 0 : n->second;
  };
  uint32_t ordre = 0;
  for (const TRegleLue& r : regles_) {
    const std::string_view texte = *textes_[r.Texte];
    uint32_t bloc = UINT32_MAX;
    ChaqueSelecteur(texte.substr(r.Debut, r.Accolade - r.Debut), [&](std::string_view s) {
      ++ordre;
      const auto debutClasses = static_cast<uint32_t>(x.classes.size());
      TSelecteurLu lu;
      const bool valide = LitSelecteur(s, lu, [&](std::string_view c) { x.classes.push_back(c); });
      // Each class once: an element carries it or not, however often the
      // selector repeats it.
      std::sort(x.classes.begin() + debutClasses, x.classes.end());
      x.classes.erase(std::unique(x.classes.begin() + debutClasses, x.classes.end()), x.classes.end());
      // The part the fewest elements carry, the first written of those.
      char sorte = 0;
      std::string_view partie;
      int64_t moins = 0;
      const auto candidate = [&](char k, std::string_view nom) {
        const int64_t n = porteurs(k, nom);
        if (sorte == 0 || n < moins) sorte = k, partie = nom, moins = n;
      };
      if (valide) {
        if (!lu.Id.empty()) candidate('#', lu.Id);
        for (size_t k = debutClasses; k < x.classes.size(); ++k) candidate('.', x.classes[k]);
        if (!lu.Type.empty()) candidate('t', lu.Type);
        if (sorte == 0) candidate('*', {});
      }
      if (!valide || moins == 0) {
        x.classes.resize(debutClasses);
        return;
      }
      if (bloc == UINT32_MAX) bloc = x.LitBloc(texte.substr(r.Accolade + 1, r.Fin - r.Accolade - 1), DeclarationsLues);
      x.cle.assign(1, sorte);
      if (sorte == 't')
        AjouteMinuscules(x.cle, partie);
      else
        x.cle.append(partie);
      const auto [p, nouvelle] = x.parties.try_emplace(x.cle, static_cast<uint32_t>(x.parPartie.size()));
      if (nouvelle) x.parPartie.emplace_back();
      x.parPartie[p->second].push_back(static_cast<uint32_t>(x.selecteurs.size()));
      x.selecteurs.push_back({lu.Type, lu.Id, debutClasses, static_cast<uint32_t>(x.classes.size() - debutClasses),
                              lu.Specificite, ordre, bloc});
    });
  }
  for (std::vector<uint32_t>& liste : x.parPartie)
    std::sort(liste.begin(), liste.end(), [&](uint32_t a, uint32_t b) {
      const TIndex::TSelecteur &sa = x.selecteurs[a], &sb = x.selecteurs[b];
      return sa.Specificite != sb.Specificite ? sa.Specificite > sb.Specificite : sa.Ordre > sb.Ordre;
    });
}

bool TFeuilleStyleSVG::Valeur(XmlNode element, std::string_view propriete, std::string_view& valeur) const {
  if (TropDEssais() || Vide()) return false;
  if (!index_) Indexe(element);
  TIndex& x = *index_;
  x.nom.clear();
  AjouteMinuscules(x.nom, propriete);
  const auto p = x.proprietes.find(x.nom);
  if (p == x.proprietes.end()) return false;  // no rule kept declares it
  const uint32_t prop = p->second;
  const std::string_view id = element.Attribute("id"), type = element.Name();
  Classes(element.Attribute("class"), x.classesElement);
  const auto correspond = [&](const TIndex::TSelecteur& s) {
    if (!s.Type.empty() && !EgalSansCasse(s.Type, type)) return false;
    if (!s.Id.empty() && s.Id != id) return false;
    for (uint32_t k = s.Classes; k < s.Classes + s.NbClasses; ++k)
      if (!std::binary_search(x.classesElement.begin(), x.classesElement.end(), x.classes[k])) return false;
    return true;
  };
  const TIndex::TSelecteur* meilleur = nullptr;
  // The first selector of a list that matches the element is the list's best.
  const auto parcourt = [&] {
    const auto partie = x.parties.find(x.cle);
    if (partie == x.parties.end()) return;
    for (const uint32_t i : x.Liste(partie->second, prop)) {
      const TIndex::TSelecteur& s = x.selecteurs[i];
      if (meilleur && (s.Specificite < meilleur->Specificite ||
                       (s.Specificite == meilleur->Specificite && s.Ordre < meilleur->Ordre)))
        return;
      ++Essais;
      if (correspond(s)) {
        meilleur = &s;
        return;
      }
      if (++EssaisRates > MaxEssaisRates) return;
    }
  };
  if (!id.empty()) {
    x.cle.assign(1, '#').append(id);
    parcourt();
  }
  for (size_t k = 0; k < x.classesElement.size(); ++k) {
    x.cle.assign(1, '.').append(x.classesElement[k]);
    parcourt();
  }
  x.cle.assign(1, 't');
  AjouteMinuscules(x.cle, type);
  parcourt();
  x.cle.assign(1, '*');
  parcourt();
  if (!meilleur || TropDEssais()) return false;
  const TIndex::TDeclaration* d = x.Declaration(meilleur->Bloc, prop);
  valeur = x.blocs[meilleur->Bloc].Texte.substr(d->Debut, d->Longueur);
  return true;
}

}  // namespace drawing
