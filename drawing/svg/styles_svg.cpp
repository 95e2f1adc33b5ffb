#include "drawing/svg/styles_svg.h"

#include <algorithm>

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

// A compound selector of a type (or "*"), ids and classes; false for any
// other kind.
bool LitSelecteur(std::string_view s, TSelecteurCSS& r) {
  s = Nettoie(s);
  if (s.empty()) return false;
  size_t i = 0;
  if (s[0] == '*') {
    i = 1;
  } else {
    while (i < s.size() && EstCaractereNom(s[i])) ++i;
    r.Type = std::string(s.substr(0, i));
    if (!r.Type.empty()) r.Specificite += 1;
  }
  while (i < s.size()) {
    const char marque = s[i];
    if (marque != '.' && marque != '#') return false;
    const size_t debut = ++i;
    while (i < s.size() && EstCaractereNom(s[i])) ++i;
    if (i == debut) return false;
    const std::string nom(s.substr(debut, i - debut));
    if (marque == '.') {
      r.Classes.push_back(nom);
      r.Specificite += 100;
    } else {
      if (!r.Id.empty() && r.Id != nom) return false;
      r.Id = nom;
      r.Specificite += 10000;
    }
  }
  return true;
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

bool Correspond(const TSelecteurCSS& s, XmlNode element) {
  if (!s.Type.empty() && !EgalSansCasse(s.Type, element.Name())) return false;
  if (!s.Id.empty() && element.Attribute("id") != s.Id) return false;
  return std::all_of(s.Classes.begin(), s.Classes.end(),
                     [&](const std::string& c) { return PorteClasse(element, c); });
}

void TFeuilleStyleSVG::Ajoute(std::string_view brut) { AjouteTexte(brut, 0); }

void TFeuilleStyleSVG::AjouteTexte(std::string_view brut, int niveau) {
  const std::string texte = SansCommentaires(brut);
  std::string_view t = texte;
  while (!TropDeSelecteurs() && !ImportsHorsBornes) {
    while (!t.empty() && EstBlanc(t.front())) t.remove_prefix(1);
    if (t.empty()) return;
    if (t.front() == '@') {
      // A statement up to its semicolon, or a block.
      const size_t fin = Fin(t, 0, false, true);
      if (fin == t.size() || t[fin] == ';') {
        Importe(t.substr(0, fin), niveau);
        t.remove_prefix(std::min(fin + 1, t.size()));
        continue;
      }
      const size_t ferme = Fin(t, fin, true, false);
      BlocsIgnores = true;
      Selecteurs += SelecteursDuBloc(t.substr(fin + 1, ferme - fin - 1));
      t.remove_prefix(std::min(ferme + 1, t.size()));
      continue;
    }
    const size_t ouvre = Fin(t, 0, false, false);
    if (ouvre == t.size()) return;
    std::string_view liste = Nettoie(t.substr(0, ouvre));
    const size_t ferme = Fin(t, ouvre, true, false);
    const std::string_view bloc = t.substr(ouvre + 1, ferme - ouvre - 1);
    bool blocLu = false;
    while (!liste.empty()) {
      const size_t virgule = std::min(liste.find(','), liste.size());
      if (++Selecteurs > MaxSelecteurs) return;
      TSelecteurCSS s;
      if (LitSelecteur(liste.substr(0, virgule), s)) {
        // The declarations once, whatever the number of selectors.
        if (!blocLu) AjouteBloc(bloc);
        blocLu = true;
        regles_.push_back({std::move(s), static_cast<uint32_t>(blocs_.size() - 1)});
        indexe_ = false;
      } else {
        SelecteursIgnores = true;
      }
      liste.remove_prefix(std::min(virgule + 1, liste.size()));
    }
    t.remove_prefix(std::min(ferme + 1, t.size()));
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

void TFeuilleStyleSVG::AjouteBloc(std::string_view texte) {
  TBloc& b = blocs_.emplace_back();
  b.Texte = std::string(texte);
  std::vector<TDeclaration>& l = b.Declarations;
  // Each property once, with the value of its last declaration: found among
  // those of the block by a search, or a table past a few.
  constexpr size_t Peu = 8;
  std::unordered_map<std::string, uint32_t> indices;
  std::string nom;
  std::string_view reste = b.Texte, propriete, v;
  while (DeclarationSuivante(reste, propriete, v)) {
    ++DeclarationsLues;
    if (propriete.empty()) continue;
    if (v.find("url(") != std::string_view::npos) RenvoieUrl = true;
    nom.clear();
    AjouteMinuscules(nom, propriete);
    TDeclaration* d = nullptr;
    if (l.size() <= Peu) {
      for (TDeclaration& e : l)
        if (e.Propriete == nom) d = &e;
    } else {
      if (indices.empty())
        for (uint32_t k = 0; k < l.size(); ++k) indices.emplace(l[k].Propriete, k);
      if (const auto k = indices.find(nom); k != indices.end()) d = &l[k->second];
    }
    if (!d) {
      if (!indices.empty()) indices.emplace(nom, static_cast<uint32_t>(l.size()));
      d = &l.emplace_back();
      d->Propriete = nom;
    }
    d->Debut = static_cast<uint32_t>(v.data() - b.Texte.data());
    d->Longueur = static_cast<uint32_t>(v.size());
  }
  std::sort(l.begin(), l.end(), [](const TDeclaration& a, const TDeclaration& c) { return a.Propriete < c.Propriete; });
  l.shrink_to_fit();
}

const TFeuilleStyleSVG::TDeclaration* TFeuilleStyleSVG::Declaration(uint32_t bloc,
                                                                    std::string_view propriete) const {
  const std::vector<TDeclaration>& l = blocs_[bloc].Declarations;
  const auto d = std::lower_bound(l.begin(), l.end(), propriete,
                                  [](const TDeclaration& a, std::string_view p) { return a.Propriete < p; });
  return d != l.end() && d->Propriete == propriete ? &*d : nullptr;
}

void TFeuilleStyleSVG::Indexe(XmlNode element) const {
  parties_.clear();
  listes_.clear();
  // The parts a selector requires, each named by its sort and its name.
  const auto parties = [](const TSelecteurCSS& s, std::vector<std::string>& r) {
    r.clear();
    if (!s.Id.empty()) r.push_back("#" + s.Id);
    for (const std::string& c : s.Classes) r.push_back("." + c);
    if (!s.Type.empty()) {
      r.emplace_back("t");
      AjouteMinuscules(r.back(), s.Type);
    }
    if (r.empty()) r.emplace_back("*");
  };
  // How many elements of the document carry each part.
  std::unordered_map<std::string, int64_t> porteurs;
  std::vector<std::string> p;
  for (const TRegleCSS& r : regles_) {
    parties(r.Selecteur, p);
    for (std::string& c : p) porteurs.emplace(std::move(c), 0);
  }
  XmlNode racine = element;
  while (racine.Parent()) racine = racine.Parent();
  int64_t elements = 0;
  const auto compte = [&] {
    const auto c = porteurs.find(cle_);
    if (c != porteurs.end()) ++c->second;
  };
  ParcourtElements(racine, [&](XmlNode n) {
    ++elements;
    if (const std::string_view id = n.Attribute("id"); !id.empty()) {
      cle_.assign(1, '#').append(id);
      compte();
    }
    cle_.assign(1, 't');
    AjouteMinuscules(cle_, n.Name());
    compte();
    Classes(n.Attribute("class"), classes_);
    for (const std::string_view c : classes_) {
      cle_.assign(1, '.').append(c);
      compte();
    }
  });
  if (const auto tous = porteurs.find("*"); tous != porteurs.end()) tous->second = elements;
  // Each selector under its part the fewest elements carry (the first
  // written of those); none when no element carries it: the selector
  // matches no element of the document.
  for (uint32_t i = 0; i < regles_.size(); ++i) {
    parties(regles_[i].Selecteur, p);
    size_t choisie = 0;
    for (size_t k = 1; k < p.size(); ++k)
      if (porteurs[p[k]] < porteurs[p[choisie]]) choisie = k;
    if (porteurs[p[choisie]] > 0) parties_[p[choisie]].push_back(i);
  }
  // From the selector that wins: the most specific, then the last written.
  for (auto& [partie, liste] : parties_)
    std::sort(liste.begin(), liste.end(), [&](uint32_t a, uint32_t b) {
      const int sa = regles_[a].Selecteur.Specificite, sb = regles_[b].Selecteur.Specificite;
      return sa != sb ? sa > sb : a > b;
    });
  indexe_ = true;
}

const std::vector<uint32_t>* TFeuilleStyleSVG::Liste(std::string_view partie, std::string_view propriete) const {
  cle_.assign(partie);
  cle_ += '\0';
  AjouteMinuscules(cle_, propriete);
  if (const auto l = listes_.find(cle_); l != listes_.end()) return &l->second;
  const auto p = parties_.find(std::string(partie));
  if (p == parties_.end()) return nullptr;
  const std::string_view nom = std::string_view(cle_).substr(partie.size() + 1);
  std::vector<uint32_t> liste;
  for (const uint32_t i : p->second)
    if (Declaration(regles_[i].Bloc, nom)) liste.push_back(i);
  return &listes_.emplace(cle_, std::move(liste)).first->second;
}

bool TFeuilleStyleSVG::Valeur(XmlNode element, std::string_view propriete, std::string_view& valeur) const {
  if (TropDEssais() || regles_.empty()) return false;
  if (!indexe_) Indexe(element);
  const std::string_view id = element.Attribute("id"), type = element.Name();
  Classes(element.Attribute("class"), classes_);
  const auto correspond = [&](const TSelecteurCSS& s) {
    if (!s.Type.empty() && !EgalSansCasse(s.Type, type)) return false;
    if (!s.Id.empty() && s.Id != id) return false;
    return std::all_of(s.Classes.begin(), s.Classes.end(),
                       [&](const std::string& c) { return std::binary_search(classes_.begin(), classes_.end(), c); });
  };
  constexpr uint32_t Aucune = UINT32_MAX;
  uint32_t meilleure = Aucune;
  // The first selector of a list that matches the element is the list's best.
  const auto parcourt = [&](std::string_view partie) {
    const std::vector<uint32_t>* liste = Liste(partie, propriete);
    if (!liste) return;
    for (const uint32_t i : *liste) {
      const TSelecteurCSS& s = regles_[i].Selecteur;
      if (meilleure != Aucune) {
        const int m = regles_[meilleure].Selecteur.Specificite;
        if (s.Specificite < m || (s.Specificite == m && i < meilleure)) return;
      }
      ++Essais;
      if (correspond(s)) {
        meilleure = i;
        return;
      }
      if (++EssaisRates > MaxEssaisRates) return;
    }
  };
  std::string partie;
  if (!id.empty()) parcourt(partie.assign(1, '#').append(id));
  for (size_t k = 0; k < classes_.size(); ++k) parcourt(partie.assign(1, '.').append(classes_[k]));
  partie.assign(1, 't');
  AjouteMinuscules(partie, type);
  parcourt(partie);
  parcourt("*");
  if (meilleure == Aucune || TropDEssais()) return false;
  std::string nom;
  AjouteMinuscules(nom, propriete);
  const TDeclaration* d = Declaration(regles_[meilleure].Bloc, nom);
  valeur = std::string_view(blocs_[regles_[meilleure].Bloc].Texte).substr(d->Debut, d->Longueur);
  return true;
}

}  // namespace drawing
