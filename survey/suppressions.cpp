#include "survey/suppressions.h"

#include "survey/contexte_survey.h"

#include <algorithm>
#include <utility>

namespace survey {

namespace {

using Abonne = AbonneNettoyage;



}  // namespace

TPointSpeleo* TSuppressions::Remplace(TPointSpeleo* p) const {
  // Bounded by the number of removed stations, so a cycle of replacements ends.
  for (size_t pas = 0; p && pas <= points_.size(); ++pas) {
    const auto it = points_.find(p);
    if (it == points_.end()) return p;
    p = it->second;
  }
  return points_.count(p) ? nullptr : p;
}

void TSuppressions::RetireDe(std::vector<TPointSpeleo*>& liste) const {
  if (points_.empty()) return;
  liste.erase(std::remove_if(liste.begin(), liste.end(), [&](TPointSpeleo* p) { return PointSupprime(p); }),
              liste.end());
}

AbonnementNettoyage::AbonnementNettoyage(TNettoyage routine) : id_(++ContexteSurvey().Nettoyages.DernierId) {
  ContexteSurvey().Nettoyages.Abonnes.push_back({id_, std::move(routine)});
}

AbonnementNettoyage::~AbonnementNettoyage() {
  auto& a = ContexteSurvey().Nettoyages.Abonnes;
  a.erase(std::remove_if(a.begin(), a.end(), [&](const Abonne& x) { return x.id == id_; }), a.end());
}

void AppliqueNettoyages(const TSuppressions& s) {
  if (s.Vide()) return;
  // A routine may register or unregister others: work on a copy.
  const std::vector<Abonne> abonnes = ContexteSurvey().Nettoyages.Abonnes;
  for (const Abonne& a : abonnes)
    if (a.routine) a.routine(s);
}

}  // namespace survey
