#include "drawing/svg/styles_svg.h"

#include <algorithm>

#include "drawing/svg/couleurs_svg.h"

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

namespace {

char MinusculeAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The key of a list of the index: its sort, its name and the property.
std::string Cle(char sorte, std::string_view nom, std::string_view propriete, bool minuscules) {
  std::string cle;
  cle.reserve(nom.size() + propriete.size() + 2);
  cle += sorte;
  for (const char c : nom) cle += minuscules ? MinusculeAscii(c) : c;
  cle += '\0';
  for (const char c : propriete) cle += MinusculeAscii(c);
  return cle;
}

// The selectors an "@" block holds: each rule and each comma in it.
int64_t SelecteursDuBloc(std::string_view bloc) {
  return std::count(bloc.begin(), bloc.end(), '{') + std::count(bloc.begin(), bloc.end(), ',');
}

}  // namespace

void TFeuilleStyleSVG::Indexe(uint32_t regle) {
  const TRegleCSS& r = regles_[regle];
  const TSelecteurCSS& s = r.Selecteur;
  char sorte = '*';
  std::string_view nom;
  if (!s.Id.empty()) {
    sorte = '#';
    nom = s.Id;
  } else if (!s.Classes.empty()) {
    sorte = '.';
    nom = s.Classes.front();
  } else if (!s.Type.empty()) {
    sorte = 't';
    nom = s.Type;
  }
  // Each property once, with the value of its last declaration.
  std::vector<std::pair<std::string, TEntree>> valeurs;
  std::string_view reste = r.Declarations, propriete, v;
  while (DeclarationSuivante(reste, propriete, v)) {
    if (propriete.empty()) continue;
    if (v.find("url(") != std::string_view::npos) RenvoieUrl = true;
    valeurs.push_back({Cle(sorte, nom, propriete, sorte == 't'),
                       {s.Specificite, regle, static_cast<uint32_t>(v.data() - r.Declarations.data()),
                        static_cast<uint32_t>(v.size())}});
  }
  std::stable_sort(valeurs.begin(), valeurs.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (size_t i = 0; i < valeurs.size(); ++i)
    if (i + 1 == valeurs.size() || valeurs[i + 1].first != valeurs[i].first)
      index_[valeurs[i].first].push_back(valeurs[i].second);
  trie_ = false;
}

void TFeuilleStyleSVG::Trie() const {
  if (trie_) return;
  // From the rule that wins: the most specific, then the last written.
  for (auto& [cle, liste] : index_)
    std::sort(liste.begin(), liste.end(), [](const TEntree& a, const TEntree& b) {
      return a.Specificite != b.Specificite ? a.Specificite > b.Specificite : a.Regle > b.Regle;
    });
  trie_ = true;
}

const TFeuilleStyleSVG::TListe* TFeuilleStyleSVG::Liste(char sorte, std::string_view nom,
                                                        std::string_view propriete) const {
  const auto l = index_.find(Cle(sorte, nom, propriete, sorte == 't'));
  return l == index_.end() ? nullptr : &l->second;
}

void TFeuilleStyleSVG::Ajoute(std::string_view brut) {
  const std::string texte = SansCommentaires(brut);
  std::string_view t = texte;
  while (!t.empty() && !TropDeSelecteurs()) {
    const size_t ouvre = t.find('{');
    if (ouvre == std::string_view::npos) return;
    const std::string_view selecteurs = Nettoie(t.substr(0, ouvre));
    // The block, up to its matching brace.
    size_t fin = ouvre + 1;
    int niveau = 1;
    for (; fin < t.size(); ++fin) {
      if (t[fin] == '{') ++niveau;
      if (t[fin] == '}' && --niveau == 0) break;
    }
    const std::string_view bloc = t.substr(ouvre + 1, fin - ouvre - 1);
    t.remove_prefix(std::min(fin + 1, t.size()));
    if (!selecteurs.empty() && selecteurs.front() == '@') {
      BlocsIgnores = true;
      Selecteurs += SelecteursDuBloc(bloc);
      continue;
    }
    std::string_view liste = selecteurs;
    while (!liste.empty()) {
      const size_t virgule = std::min(liste.find(','), liste.size());
      if (++Selecteurs > MaxSelecteurs) return;
      TSelecteurCSS s;
      if (LitSelecteur(liste.substr(0, virgule), s)) {
        regles_.push_back({std::move(s), std::string(bloc)});
        Indexe(static_cast<uint32_t>(regles_.size() - 1));
      } else {
        SelecteursIgnores = true;
      }
      liste.remove_prefix(std::min(virgule + 1, liste.size()));
    }
  }
}

bool TFeuilleStyleSVG::Valeur(XmlNode element, std::string_view propriete, std::string_view& valeur) const {
  Trie();
  const TEntree* meilleure = nullptr;
  // The first rule of a list that matches the element is the list's best.
  const auto parcourt = [&](const TListe* liste) {
    if (!liste) return;
    for (const TEntree& e : *liste) {
      if (meilleure && (e.Specificite < meilleure->Specificite ||
                        (e.Specificite == meilleure->Specificite && e.Regle < meilleure->Regle)))
        return;
      if (Correspond(regles_[e.Regle].Selecteur, element)) {
        meilleure = &e;
        return;
      }
    }
  };
  if (const std::string_view id = element.Attribute("id"); !id.empty()) parcourt(Liste('#', id, propriete));
  const std::string_view classes = element.Attribute("class");
  for (size_t i = 0; i < classes.size();) {
    while (i < classes.size() && EstBlanc(classes[i])) ++i;
    size_t fin = i;
    while (fin < classes.size() && !EstBlanc(classes[fin])) ++fin;
    if (fin > i) parcourt(Liste('.', classes.substr(i, fin - i), propriete));
    i = fin;
  }
  parcourt(Liste('t', element.Name(), propriete));
  parcourt(Liste('*', {}, propriete));
  if (!meilleure) return false;
  valeur = std::string_view(regles_[meilleure->Regle].Declarations).substr(meilleure->Debut, meilleure->Longueur);
  return true;
}

}  // namespace drawing
