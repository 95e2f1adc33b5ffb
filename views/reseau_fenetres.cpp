#include "views/reseau_fenetres.h"

#include <memory>

#include "platform/contextes.h"
#include "survey/reseau.h"
#include "views/contexte_views.h"

namespace views {

namespace {

survey::TReseauTenu& Donne() {
  static survey::TReseauTenu reseau;  // outside the contexts: its guard is entered with theirs, below
  return reseau;
}

// The handed-down network is put back after a test, as every process-wide
// value is.
class GardeReseauFenetres {
 public:
  GardeReseauFenetres() : sauve_(Donne()) {}
  ~GardeReseauFenetres() { Donne() = sauve_; }
  GardeReseauFenetres(const GardeReseauFenetres&) = delete;
  GardeReseauFenetres& operator=(const GardeReseauFenetres&) = delete;

 private:
  survey::TReseauTenu sauve_;
};

[[maybe_unused]] const bool inscrit =
    platform::InscritContexte([] { return std::make_shared<GardeReseauFenetres>(); });

}  // namespace

void DonneReseauFenetres(const survey::TReseauTenu& reseau) { Donne() = reseau; }

survey::TReseauTenu ReseauFenetres() { return Donne(); }

void DocumentCalcule(survey::TReseau& reseau) {
  if (const auto& calcule = ContexteViews().Ports.CalculeReseau)
    calcule(reseau);
  else
    reseau.CalculeReseau();
}

}  // namespace views
