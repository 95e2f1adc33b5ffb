/*
 * Parses the SVG attribute values that are not geometry: colours, "style" declarations, sizes and
 * text with entities. CouleurSVG tries a "#" hex form first, then "rgb("/"rgba(" notation, then a
 * case-insensitive scan of the keyword table. Every colour is packed with red in the low byte, and
 * any value it cannot read gives 0 (black). DeclarationSuivante consumes a style text one
 * ";"-separated declaration at a time. ValeurStyle walks all of them so that the last match wins,
 * and RemplissageStyle and TraitStyle build on it. NettoieTailleSVG and RemplaceEntites stand
 * apart and share only the case-insensitive comparison.
 */
#include "drawing/svg/couleurs_svg.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <utility>

#include "drawing/svg/chemin_svg.h"
#include "foundation/chaines.h"

namespace drawing {

namespace {

// 0xRRGGBB as written in the SVG 1.1 table, to red in the low byte.
constexpr uint32_t Rvb(uint32_t rrggbb) {
  // Swaps the outer bytes and leaves green in place: 0xFF0000 (red as written) becomes 0x0000FF,
  // and 0x0000FF becomes 0xFF0000.
  return ((rrggbb >> 16) & 0xFF) | (rrggbb & 0xFF00) | ((rrggbb & 0xFF) << 16);
}

// The cast to unsigned char keeps std::tolower defined for bytes above 0x7F, which a signed char
// would pass as negative.
char Minuscule(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

std::string_view Nettoie(std::string_view s) {
  // Only these five ASCII blanks are trimmed, at both ends; the middle of the text is left as it
  // is.
  const auto blanc = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; };
  while (!s.empty() && blanc(s.front())) s.remove_prefix(1);
  while (!s.empty() && blanc(s.back())) s.remove_suffix(1);
  return s;
}

// Gives 0-15 for a hex digit in either case, and -1 for any other character so that callers can
// reject the whole value.
int Hexa(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = Minuscule(c);
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The components of "rgb(" or "rgba(" after the parenthesis: three
// integers or three percentages, clamped to 0-255 (a percentage rounded half
// to even); the alpha is not kept.  Black when they cannot be read.
uint32_t CouleurFonctionnelle(std::string_view t) {
  // Everything after the first ")" is ignored; without a ")" the colour is black.
  const size_t fin = t.find(')');
  if (fin == std::string_view::npos) return 0;
  t = t.substr(0, fin);
  uint32_t composantes[3];
  for (int i = 0; i < 3; ++i) {
    // A component ends at the first comma, space or slash, or at the end when none is left. With
    // "255, 0, 0", the first pass takes "255" and leaves " 0, 0", which the next loop trims to "0,
    // 0".
    const size_t sep = std::min(t.find_first_of(", /"), t.size());
    std::string_view c = Nettoie(t.substr(0, sep));
    t.remove_prefix(std::min(sep + 1, t.size()));
    while (!t.empty() && (t.front() == ' ' || t.front() == ',')) t.remove_prefix(1);
    const bool pourcent = !c.empty() && c.back() == '%';
    if (pourcent) c.remove_suffix(1);
    double v = 0;
    // One unreadable or infinite component makes the whole colour black rather than a partial
    // colour.
    if (!foundation::LitReel(std::string(c), v) || !std::isfinite(v)) return 0;
    // A percentage is scaled to 0-255 and then rounded in the default mode, so "50%" gives 127.5,
    // which becomes 128.
    if (pourcent) v = v * 255 / 100;
    composantes[i] = static_cast<uint32_t>(std::nearbyint(std::clamp(v, 0.0, 255.0)));
  }
  return composantes[0] | (composantes[1] << 8) | (composantes[2] << 16);
}

}  // namespace

// Sizes are compared first, so std::equal never reads past the end of b.
bool EgalSansCasse(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return Minuscule(x) == Minuscule(y);
         });
}

// The count must match the extern declaration of 147. The lookup is linear and returns the first
// match; synonyms such as aqua and cyan carry the same value.
const TCouleurNommee CouleursSVG[147] = {
    {"aliceblue", Rvb(0xF0F8FF)},
    {"antiquewhite", Rvb(0xFAEBD7)},
    {"aqua", Rvb(0x00FFFF)},
    {"aquamarine", Rvb(0x7FFFD4)},
    {"azure", Rvb(0xF0FFFF)},
    {"beige", Rvb(0xF5F5DC)},
    {"bisque", Rvb(0xFFE4C4)},
    {"black", Rvb(0x000000)},
    {"blanchedalmond", Rvb(0xFFEBCD)},
    {"blue", Rvb(0x0000FF)},
    {"blueviolet", Rvb(0x8A2BE2)},
    {"brown", Rvb(0xA52A2A)},
    {"burlywood", Rvb(0xDEB887)},
    {"cadetblue", Rvb(0x5F9EA0)},
    {"chartreuse", Rvb(0x7FFF00)},
    {"chocolate", Rvb(0xD2691E)},
    {"coral", Rvb(0xFF7F50)},
    {"cornflowerblue", Rvb(0x6495ED)},
    {"cornsilk", Rvb(0xFFF8DC)},
    {"crimson", Rvb(0xDC143C)},
    {"cyan", Rvb(0x00FFFF)},
    {"darkblue", Rvb(0x00008B)},
    {"darkcyan", Rvb(0x008B8B)},
    {"darkgoldenrod", Rvb(0xB8860B)},
    {"darkgray", Rvb(0xA9A9A9)},
    {"darkgreen", Rvb(0x006400)},
    {"darkgrey", Rvb(0xA9A9A9)},
    {"darkkhaki", Rvb(0xBDB76B)},
    {"darkmagenta", Rvb(0x8B008B)},
    {"darkolivegreen", Rvb(0x556B2F)},
    {"darkorange", Rvb(0xFF8C00)},
    {"darkorchid", Rvb(0x9932CC)},
    {"darkred", Rvb(0x8B0000)},
    {"darksalmon", Rvb(0xE9967A)},
    {"darkseagreen", Rvb(0x8FBC8F)},
    {"darkslateblue", Rvb(0x483D8B)},
    {"darkslategray", Rvb(0x2F4F4F)},
    {"darkslategrey", Rvb(0x2F4F4F)},
    {"darkturquoise", Rvb(0x00CED1)},
    {"darkviolet", Rvb(0x9400D3)},
    {"deeppink", Rvb(0xFF1493)},
    {"deepskyblue", Rvb(0x00BFFF)},
    {"dimgray", Rvb(0x696969)},
    {"dimgrey", Rvb(0x696969)},
    {"dodgerblue", Rvb(0x1E90FF)},
    {"firebrick", Rvb(0xB22222)},
    {"floralwhite", Rvb(0xFFFAF0)},
    {"forestgreen", Rvb(0x228B22)},
    {"fuchsia", Rvb(0xFF00FF)},
    {"gainsboro", Rvb(0xDCDCDC)},
    {"ghostwhite", Rvb(0xF8F8FF)},
    {"gold", Rvb(0xFFD700)},
    {"goldenrod", Rvb(0xDAA520)},
    {"gray", Rvb(0x808080)},
    {"grey", Rvb(0x808080)},
    {"green", Rvb(0x008000)},
    {"greenyellow", Rvb(0xADFF2F)},
    {"honeydew", Rvb(0xF0FFF0)},
    {"hotpink", Rvb(0xFF69B4)},
    {"indianred", Rvb(0xCD5C5C)},
    {"indigo", Rvb(0x4B0082)},
    {"ivory", Rvb(0xFFFFF0)},
    {"khaki", Rvb(0xF0E68C)},
    {"lavender", Rvb(0xE6E6FA)},
    {"lavenderblush", Rvb(0xFFF0F5)},
    {"lawngreen", Rvb(0x7CFC00)},
    {"lemonchiffon", Rvb(0xFFFACD)},
    {"lightblue", Rvb(0xADD8E6)},
    {"lightcoral", Rvb(0xF08080)},
    {"lightcyan", Rvb(0xE0FFFF)},
    {"lightgoldenrodyellow", Rvb(0xFAFAD2)},
    {"lightgray", Rvb(0xD3D3D3)},
    {"lightgreen", Rvb(0x90EE90)},
    {"lightgrey", Rvb(0xD3D3D3)},
    {"lightpink", Rvb(0xFFB6C1)},
    {"lightsalmon", Rvb(0xFFA07A)},
    {"lightseagreen", Rvb(0x20B2AA)},
    {"lightskyblue", Rvb(0x87CEFA)},
    {"lightslategray", Rvb(0x778899)},
    {"lightslategrey", Rvb(0x778899)},
    {"lightsteelblue", Rvb(0xB0C4DE)},
    {"lightyellow", Rvb(0xFFFFE0)},
    {"lime", Rvb(0x00FF00)},
    {"limegreen", Rvb(0x32CD32)},
    {"linen", Rvb(0xFAF0E6)},
    {"magenta", Rvb(0xFF00FF)},
    {"maroon", Rvb(0x800000)},
    {"mediumaquamarine", Rvb(0x66CDAA)},
    {"mediumblue", Rvb(0x0000CD)},
    {"mediumorchid", Rvb(0xBA55D3)},
    {"mediumpurple", Rvb(0x9370DB)},
    {"mediumseagreen", Rvb(0x3CB371)},
    {"mediumslateblue", Rvb(0x7B68EE)},
    {"mediumspringgreen", Rvb(0x00FA9A)},
    {"mediumturquoise", Rvb(0x48D1CC)},
    {"mediumvioletred", Rvb(0xC71585)},
    {"midnightblue", Rvb(0x191970)},
    {"mintcream", Rvb(0xF5FFFA)},
    {"mistyrose", Rvb(0xFFE4E1)},
    {"moccasin", Rvb(0xFFE4B5)},
    {"navajowhite", Rvb(0xFFDEAD)},
    {"navy", Rvb(0x000080)},
    {"oldlace", Rvb(0xFDF5E6)},
    {"olive", Rvb(0x808000)},
    {"olivedrab", Rvb(0x6B8E23)},
    {"orange", Rvb(0xFFA500)},
    {"orangered", Rvb(0xFF4500)},
    {"orchid", Rvb(0xDA70D6)},
    {"palegoldenrod", Rvb(0xEEE8AA)},
    {"palegreen", Rvb(0x98FB98)},
    {"paleturquoise", Rvb(0xAFEEEE)},
    {"palevioletred", Rvb(0xDB7093)},
    {"papayawhip", Rvb(0xFFEFD5)},
    {"peachpuff", Rvb(0xFFDAB9)},
    {"peru", Rvb(0xCD853F)},
    {"pink", Rvb(0xFFC0CB)},
    {"plum", Rvb(0xDDA0DD)},
    {"powderblue", Rvb(0xB0E0E6)},
    {"purple", Rvb(0x800080)},
    {"red", Rvb(0xFF0000)},
    {"rosybrown", Rvb(0xBC8F8F)},
    {"royalblue", Rvb(0x4169E1)},
    {"saddlebrown", Rvb(0x8B4513)},
    {"salmon", Rvb(0xFA8072)},
    {"sandybrown", Rvb(0xF4A460)},
    {"seagreen", Rvb(0x2E8B57)},
    {"seashell", Rvb(0xFFF5EE)},
    {"sienna", Rvb(0xA0522D)},
    {"silver", Rvb(0xC0C0C0)},
    {"skyblue", Rvb(0x87CEEB)},
    {"slateblue", Rvb(0x6A5ACD)},
    {"slategray", Rvb(0x708090)},
    {"slategrey", Rvb(0x708090)},
    {"snow", Rvb(0xFFFAFA)},
    {"springgreen", Rvb(0x00FF7F)},
    {"steelblue", Rvb(0x4682B4)},
    {"tan", Rvb(0xD2B48C)},
    {"teal", Rvb(0x008080)},
    {"thistle", Rvb(0xD8BFD8)},
    {"tomato", Rvb(0xFF6347)},
    {"turquoise", Rvb(0x40E0D0)},
    {"violet", Rvb(0xEE82EE)},
    {"wheat", Rvb(0xF5DEB3)},
    {"white", Rvb(0xFFFFFF)},
    {"whitesmoke", Rvb(0xF5F5F5)},
    {"yellow", Rvb(0xFFFF00)},
    {"yellowgreen", Rvb(0x9ACD32)},
};

uint32_t CouleurSVG(std::string_view valeur) {
  valeur = Nettoie(valeur);
  // A "#" value needs exactly 3 or 6 hex digits; "#abcd" or one bad digit gives 0.
  if (!valeur.empty() && valeur[0] == '#') {
    const std::string_view h = valeur.substr(1);
    if (h.size() != 3 && h.size() != 6) return 0;
    int c[6];
    for (size_t i = 0; i < h.size(); ++i)
      if ((c[i] = Hexa(h[i])) < 0) return 0;
    uint32_t r, v, b;
    if (h.size() == 3) {
      // Multiplying by 17 repeats the nibble: "f" gives 15*17 = 255 (0xFF), and "8" gives 136
      // (0x88).
      r = static_cast<uint32_t>(c[0] * 17), v = static_cast<uint32_t>(c[1] * 17), b = static_cast<uint32_t>(c[2] * 17);
    } else {
      // Each pair is read as high and low nibble: "a0" gives 10*16+0 = 160.
      r = static_cast<uint32_t>(c[0] * 16 + c[1]), v = static_cast<uint32_t>(c[2] * 16 + c[3]),
      b = static_cast<uint32_t>(c[4] * 16 + c[5]);
    }
    return r | (v << 8) | (b << 16);
  }
  // The size test guarantees at least one character after "rgb(". The find locates the prefix's
  // own parenthesis, so both "rgb(" and "rgba(" hand on their components.
  if (valeur.size() > 4 && (EgalSansCasse(valeur.substr(0, 4), "rgb(") || EgalSansCasse(valeur.substr(0, 5), "rgba(")))
    return CouleurFonctionnelle(valeur.substr(valeur.find('(') + 1));
  // Keywords are matched whole and in any case after trimming; an unknown word or "url(...)" falls
  // through to 0.
  for (const TCouleurNommee& n : CouleursSVG)
    if (EgalSansCasse(n.Nom, valeur)) return n.Couleur;
  return 0;
}

// The style text is advanced past each declaration, and pieces without ":" are skipped, so "a;b:c"
// yields b and c. The views returned point into the caller's text, which must outlive them.
bool DeclarationSuivante(std::string_view& style, std::string_view& nom, std::string_view& valeur) {
  while (!style.empty()) {
    const size_t fin = std::min(style.find(';'), style.size());
    const std::string_view declaration = style.substr(0, fin);
    style.remove_prefix(std::min(fin + 1, style.size()));
    const size_t deux = declaration.find(':');
    if (deux == std::string_view::npos) continue;
    nom = Nettoie(declaration.substr(0, deux));
    valeur = Nettoie(declaration.substr(deux + 1));
    // A declaration marked important is read as any other.
    const size_t marque = valeur.rfind('!');
    // The mark is stripped only when "important" alone follows the last "!": "red ! important"
    // gives "red", but "a!b" stays as it is.
    if (marque != std::string_view::npos && EgalSansCasse(Nettoie(valeur.substr(marque + 1)), "important"))
      valeur = Nettoie(valeur.substr(0, marque));
    return true;
  }
  return false;
}

bool ValeurStyle(std::string_view style, std::string_view propriete, std::string_view& valeur) {
  bool trouvee = false;
  std::string_view nom, v;
  // The loop reads every declaration, so the last one wins: "fill:red;fill:blue" gives "blue".
  while (DeclarationSuivante(style, nom, v)) {
    if (!EgalSansCasse(nom, propriete)) continue;
    valeur = v;
    trouvee = true;
  }
  return trouvee;
}

uint32_t RemplissageStyle(std::string_view style, bool& aucun) {
  std::string_view v;
  // A fill that is absent or "none" sets aucun, and the value is not parsed; white 0xFFFFFF is
  // returned.
  aucun = !ValeurStyle(style, "fill", v) || EgalSansCasse(v, "none");
  return aucun ? 0xFFFFFF : CouleurSVG(v);
}

uint32_t TraitStyle(std::string_view style) {
  std::string_view v;
  // An undeclared stroke gives 0, the same as a declared one that CouleurSVG cannot read.
  return ValeurStyle(style, "stroke", v) ? CouleurSVG(v) : 0;
}

double NettoieTailleSVG(std::string_view valeur) {
  std::string s;
  for (char c : valeur) {
    // Units and letters are dropped, and a comma becomes a decimal point: "0.05mm" keeps "0.05",
    // and "1,5" becomes "1.5".
    if ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.') s += c;
    if (c == ',') s += '.';
  }
  double v = 0;
  if (!foundation::LitReel(s, v) || !std::isfinite(v)) return 0;
  return v;
}

std::string RemplaceEntites(std::string texte) {
  // "&amp;" comes after "&lt;" and "&gt;", so "&amp;lt;" decodes once to "&lt;" and is not turned
  // into "<" by the earlier pass.
  static constexpr std::pair<std::string_view, std::string_view> Entites[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}, {"&apos;", "'"}, {"&quot;", "\""}};
  for (const auto& [entite, caractere] : Entites) {
    // This test is case-sensitive, so the rebuild below runs only when the lower-case form occurs
    // somewhere in the text.
    if (texte.find(entite) == std::string::npos) continue;
    std::string r;
    size_t i = 0;
    while (i < texte.size()) {
      // Near the end, substr gives a shorter view, so the size check in EgalSansCasse fails and
      // the character is copied as it is.
      if (EgalSansCasse(std::string_view(texte).substr(i, entite.size()), entite)) {
        r += caractere;
        i += entite.size();
      } else {
        r += texte[i++];
      }
    }
    texte = std::move(r);
  }
  return texte;
}

}  // namespace drawing
