/*
 * Implements the part every pattern library entry shares: captions and SVG prefixes looked up by
 * kind, the base stream record, editing through the editor port, the equivalence key and the copy
 * of shared fields.
 */
#include "drawing/objet_motif_de_base.h"

#include "drawing/ports_motifs.h"
#include "foundation/catalogue.h"
#include "foundation/codage.h"
#include "drawing/contexte_drawing.h"

namespace drawing {

using foundation::TFlux;

// Both captions index the word tables by the kind's position in TTypeMotif.
const std::string& NomTypeMotif(TTypeMotif t) {
  return foundation::MotsSinguliers()[static_cast<size_t>(t)].Mots[0];
}

const std::string& NomTypesMotif(TTypeMotif t) {
  return foundation::MotsPluriels()[static_cast<size_t>(t)].Mots[0];
}

// The prefixes follow the enumeration's order, one per kind.
const char* PrefixeMotifSVG(TTypeMotif t) {
  static const char* const prefixes[NombreTypesMotif] = {"texture", "trait",   "rempli", "symbole",
                                                         "nord",    "surface", "fonte"};
  return prefixes[static_cast<size_t>(t)];
}

survey::TUsageMotif UsageReseau(TTypeMotif t) {
  switch (t) {
    case TTypeMotif::tmTrait:
    case TTypeMotif::tmRempli:
    case TTypeMotif::tmSymbole:
    case TTypeMotif::tmFonte:
      return survey::TUsageMotif::DessinsCavites;
    case TTypeMotif::tmNord:
      return survey::TUsageMotif::FlecheNord;
    case TTypeMotif::tmSurface:
      return survey::TUsageMotif::SymboleSurface;
    case TTypeMotif::tmTexture:
      break;
  }
  return survey::TUsageMotif::Aucun;
}

bool TObjetMotifdeBase::EcritObjet(TFlux& f) {
  InitES(f);
  EcrisTexte(DesignMotif);
  return EcrisInteger(IndexCategorie);
}

bool TObjetMotifdeBase::LitObjet(TFlux& f) {
  InitES(f);
  LisTexte(DesignMotif);
  // Files below level 226 carry no category index, so IndexCategorie keeps its value.
  if (NiveauLu() >= 226) LisInteger(IndexCategorie);
  return ResultObjet;
}

// Without an editor port set, nothing opens and the result is false.
bool TObjetMotifdeBase::DessineMotif() {
  return ContexteDrawing().Ports.EditeMotif ? ContexteDrawing().Ports.EditeMotif(*this) : false;
}

std::string TObjetMotifdeBase::CleEquivalence() const { return foundation::EnMajuscules(DesignMotif); }

// The owning list, origin code, category index, and the export and manager flags are not copied.
void TObjetMotifdeBase::CopieMotif(const TObjetMotifdeBase& source) {
  NomMotifSVG = source.NomMotifSVG;
  DesignMotif = source.DesignMotif;
  VerrouPlan = source.VerrouPlan;
  VerrouAlti = source.VerrouAlti;
  Selecte = source.Selecte;
  UneCategorie = source.UneCategorie;
  TypeMotif = source.TypeMotif;
}

}  // namespace drawing
