#include "gl/view/windows/messages_vue3d.h"

#include <optional>
#include <vector>

namespace gl {

namespace {

// An engine message and its French sentence.  In the message %d, %X and %s
// stand for the values it carries; in the sentence %1, %2 for the first
// and the second of them.  enFrancais: the value whose own text is an
// engine message, said in French too (0: none).
struct TTraduction {
  std::string_view anglais;
  std::string_view francais;
  int enFrancais = 0;
};

// The longer of two messages that start alike comes first.
constexpr TTraduction kTraductions[] = {
    {"Need at least OpenGL version 1.1", "le pilote OpenGL de cette machine ne donne pas la version 1.1 qu'il faut au moins"},
    {"Failed to create RenderingContext.", "le contexte de rendu OpenGL n'a pas pu être créé"},
    {"Context not created", "le contexte de rendu OpenGL n'existe pas"},
    {"Context already created", "le contexte de rendu OpenGL existe déjà"},
    {"Cannot alter an active context", "un contexte de rendu OpenGL en service ne peut pas être modifié"},
    {"Unbalanced context activations", "les activations du contexte de rendu OpenGL ne sont pas appariées"},
    {"Invalid context registration", "le contexte de rendu OpenGL est mal inscrit"},
    {"Incompatible contexts", "les contextes de rendu OpenGL sont incompatibles"},
    {"System Error.  Code: %d.\n%s", "le système de fenêtres OpenGL refuse l'opération (code %1 : %2)"},
    {"System Error.  %s", "la bibliothèque OpenGL ne peut pas être chargée (%1)"},
    {"Context activation failed: %X, %s", "le contexte de rendu OpenGL ne peut pas être activé (code %1 : %2)"},
    {"Unable to create legacy context\r\n%s: %s", "le contexte OpenGL d'essai n'a pas pu être créé : %2", 2},
    {"Format not supported for pbuffer operation.", "aucun format de pixels ne convient à l'image hors écran"},
    {"WGL_ARB_pbuffer support required.", "le pilote OpenGL ne sait pas dessiner d'image hors écran"},
    {"Unabled to create pbuffer.", "l'image hors écran n'a pas pu être créée"},
    {"Unabled to create pbuffer's DC.", "l'image hors écran n'a pas pu être créée"},
    {"Unabled to create pbuffer's RC.", "le contexte de rendu de l'image hors écran n'a pas pu être créé"},
    {"No OpenGL window system for the platform %s (the xcb platform is needed)",
     "pas de système de fenêtres OpenGL pour la plateforme « %1 » (il y faut la plateforme xcb)"},
};

bool EstValeur(std::string_view motif, size_t at) {
  return at + 1 < motif.size() && motif[at] == '%' &&
         (motif[at + 1] == 'd' || motif[at + 1] == 'X' || motif[at + 1] == 's');
}

// The values of message read by the motif, or nothing when it is not of
// that motif.  A value runs up to the first place where the motif's text
// after it follows; the last one to the end.
std::optional<std::vector<std::string>> Valeurs(std::string_view motif, std::string_view message) {
  std::vector<std::string> valeurs;
  size_t m = 0, t = 0;
  while (m < motif.size()) {
    if (!EstValeur(motif, m)) {
      if (t >= message.size() || message[t] != motif[m]) return std::nullopt;
      ++m, ++t;
      continue;
    }
    m += 2;
    size_t fin = m;
    while (fin < motif.size() && !EstValeur(motif, fin)) ++fin;
    const std::string_view suite = motif.substr(m, fin - m);
    const size_t a = suite.empty() ? message.size() : message.find(suite, t);
    if (a == std::string_view::npos) return std::nullopt;
    valeurs.emplace_back(message.substr(t, a - t));
    t = a;
  }
  if (t != message.size()) return std::nullopt;
  return valeurs;
}

}  // namespace

std::string TexteErreurMoteur(std::string_view message, bool erreurInterne) {
  if (erreurInterne) return "erreur interne du moteur 3D (" + std::string(message) + ")";
  for (const TTraduction& t : kTraductions) {
    std::optional<std::vector<std::string>> valeurs = Valeurs(t.anglais, message);
    if (!valeurs) continue;
    std::string texte;
    for (size_t i = 0; i < t.francais.size(); ++i) {
      const char c = t.francais[i];
      if (c == '%' && i + 1 < t.francais.size() && (t.francais[i + 1] == '1' || t.francais[i + 1] == '2')) {
        const int n = t.francais[i + 1] - '0';
        const std::string& v = (*valeurs)[size_t(n - 1)];
        texte += n == t.enFrancais ? TexteErreurMoteur(v) : v;
        ++i;
      } else {
        texte += c;
      }
    }
    return texte;
  }
  return "erreur du moteur 3D (" + std::string(message) + ")";
}

}  // namespace gl
