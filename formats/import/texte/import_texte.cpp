/*
 * Turns the lines of a station file into imported stations: LitLigneStation reads one line's name
 * and four dimensions, and LitStationsTexte keeps each readable line whose name is new.
 */
#include "formats/import/texte/import_texte.h"

#include <unordered_set>

#include "formats/import/plausibilite.h"
#include "foundation/chaines.h"

namespace formats {

std::optional<survey::TPointImporte> LitLigneStation(std::string_view ligne) {
  std::string reste(ligne);
  survey::TPointImporte p;
  p.Nom = foundation::OteBlancs(foundation::ExtraitChamp(reste, ';'));
  double* valeurs[] = {&p.LargeurGA, &p.LargeurDR, &p.HauteurSup, &p.HauteurInf};
  // Each value a passage dimension of the readers' rule; an empty field is
  // none given (0).
  for (double* v : valeurs)
    if (LitLecture(foundation::ExtraitChamp(reste, ';'), *v, {""}) == TexteLecture::Illisible || !MesurePossible(*v))
      return std::nullopt;
  return p;
}

std::vector<survey::TPointImporte> LitStationsTexte(const std::vector<std::string>& lignes) {
  std::vector<survey::TPointImporte> r;
  std::unordered_set<std::string> noms;
  for (const std::string& l : lignes) {
    std::optional<survey::TPointImporte> p = LitLigneStation(l);
    // insert fails for a name already kept, so the first readable line of each name wins; a line
    // that does not read is skipped without reserving its name for later lines.
    if (p && noms.insert(p->Nom).second) r.push_back(std::move(*p));
  }
  return r;
}

}  // namespace formats
