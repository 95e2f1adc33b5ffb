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

void TFeuilleStyleSVG::Ajoute(std::string_view brut) {
  const std::string texte = SansCommentaires(brut);
  std::string_view t = texte;
  while (!t.empty()) {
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
      continue;
    }
    std::string_view liste = selecteurs;
    while (!liste.empty()) {
      const size_t virgule = std::min(liste.find(','), liste.size());
      TSelecteurCSS s;
      if (LitSelecteur(liste.substr(0, virgule), s))
        regles_.push_back({std::move(s), std::string(bloc)});
      else
        SelecteursIgnores = true;
      liste.remove_prefix(std::min(virgule + 1, liste.size()));
    }
  }
}

bool TFeuilleStyleSVG::Valeur(XmlNode element, std::string_view propriete, std::string_view& valeur) const {
  int meilleure = -1;
  for (const TRegleCSS& r : regles_) {
    if (r.Selecteur.Specificite < meilleure) continue;
    std::string_view v;
    if (!ValeurStyle(r.Declarations, propriete, v) || !Correspond(r.Selecteur, element)) continue;
    // A later rule of the same specificity wins.
    meilleure = r.Selecteur.Specificite;
    valeur = v;
  }
  return meilleure >= 0;
}

}  // namespace drawing
