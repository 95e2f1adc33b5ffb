/*
 * Gives a function that converts one point's X and Y between two coordinate systems, built from
 * whichever conversion port is installed.
 */
#include "survey/ports_survey.h"
#include "survey/contexte_survey.h"

namespace survey {

std::function<void(double& x, double& y)> ConversionPoints(const std::string& ancienSysteme, int32_t ancienFuseau,
                                                          int32_t nouveauFuseau, const std::string& nouveauSysteme) {
  const PortsSurvey& p = ContexteSurvey().Ports;
  // The batch port is preferred because it resolves the systems once.
  if (p.ConversionProjection) return p.ConversionProjection(ancienSysteme, ancienFuseau, nouveauFuseau, nouveauSysteme);
  // An empty function means that no conversion is installed.
  if (!p.ChangeProjectionPoint) return {};
  // The names and zones are captured by value, so the function stays valid after the caller's
  // arguments are gone.
  return [f = p.ChangeProjectionPoint, ancienSysteme, ancienFuseau, nouveauFuseau, nouveauSysteme](double& x,
                                                                                                   double& y) {
    f(x, y, ancienSysteme, ancienFuseau, nouveauFuseau, nouveauSysteme);
  };
}

}  // namespace survey
