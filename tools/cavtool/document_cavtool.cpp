#include "tools/cavtool/document_cavtool.h"

#include <vector>

#include "document/composition.h"
#include "survey/fichier_reseau.h"
#include "survey/reseau.h"

namespace cavtool {

namespace detail {

void Garde(std::shared_ptr<void> objet) {
  // Never freed: what it holds goes with the process.
  static auto* gardes = new std::vector<std::shared_ptr<void>>;  // outside the contexts: the ending process's
  gardes->push_back(std::move(objet));
}

}  // namespace detail

survey::TReseau* OuvreDocument(const std::string& chemin) {
  document::InstalleDocument();
  std::unique_ptr<survey::TReseau> reseau = survey::OuvreReseau(chemin);
  return reseau ? &GardeJusquALaFin(std::move(reseau)) : nullptr;
}

}  // namespace cavtool
