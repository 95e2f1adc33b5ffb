/*
 * Gives the projection tests one shared check of a nature's parameter table, run on the object the
 * factory builds and handed back so the caller can keep testing it.
 */
#pragma once
// The parameters a projection of a given nature declares: their counts and
// names, and the indexes past them refused (EHorsLimites) by the getters and
// by the setters, which leave the object invalid.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "projections/erreur_projection.h"
#include "projections/fabrique.h"

namespace essai {

// Returns the object even when expectations fail, and returns null only when the factory makes
// none.
inline std::unique_ptr<projections::TProjection> VerifieParametres(const char* nature,
                                                                   const std::vector<std::string>& reels,
                                                                   const std::vector<std::string>& angles) {
  using projections::EHorsLimites;
  auto p = projections::CreeProjection(nature);
  EXPECT_TRUE(p);
  if (!p) return p;
  EXPECT_EQ(p->Nature(), nature);
  EXPECT_EQ(p->Nb_ParamReal(), static_cast<int>(reels.size()));
  EXPECT_EQ(p->Nb_ParamAngle(), static_cast<int>(angles.size()));
  EXPECT_EQ(p->Nb_ParamInteger(), 0);
  EXPECT_EQ(p->Nb_ParamBoolean(), 0);
  // The checks stop here when the counts differ, because the name loops index by the expected
  // lists and could run past the declared parameters.
  if (p->Nb_ParamReal() != static_cast<int>(reels.size()) || p->Nb_ParamAngle() != static_cast<int>(angles.size()))
    return p;
  for (size_t i = 0; i < reels.size(); ++i) EXPECT_EQ(p->GetNom_ParamReal(static_cast<int>(i)), reels[i]);
  for (size_t i = 0; i < angles.size(); ++i) EXPECT_EQ(p->GetNom_ParamAngle(static_cast<int>(i)), angles[i]);
  // The index equal to a list's size is the first one past it. Integer and boolean lists are
  // empty, so index 0 is already out.
  EXPECT_THROW(p->GetNom_ParamAngle(static_cast<int>(angles.size())), EHorsLimites);
  EXPECT_THROW(p->GetParamReal(static_cast<int>(reels.size())), EHorsLimites);
  EXPECT_THROW(p->GetParamInteger(0), EHorsLimites);
  EXPECT_THROW(p->GetNom_ParamBoolean(0), EHorsLimites);
  // Validity is reset before each bad setter, so the next check shows that this call, not an
  // earlier one, cleared it.
  p->SetValid(true);
  EXPECT_THROW(p->SetParamReal(static_cast<int>(reels.size()), 1), EHorsLimites);
  EXPECT_FALSE(p->Valid());
  p->SetValid(true);
  EXPECT_THROW(p->SetParamAngle(static_cast<int>(angles.size()), "1°"), EHorsLimites);
  EXPECT_FALSE(p->Valid());
  return p;
}

}  // namespace essai
