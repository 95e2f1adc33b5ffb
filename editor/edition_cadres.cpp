/*
 * Saves and restores a section frame's values, and tracks the offset part under modification.
 * TCadreCoupeSauve captures the section point's shot, its place on it and the section's offsets
 * when a modification starts, and RendA writes them back only when something differs.
 * TEditionEcart compares its scratch settings with the part under modification to tell whether
 * validation would change it, and Oublie resets it.
 */
#include "editor/edition_cadres.h"

#include "drawing/donnees_coupe.h"
#include "drawing/donnees_dessin_basique.h"
#include "drawing/objet_trait.h"

namespace editor {

TCadreCoupeSauve TCadreCoupeSauve::De(const drawing::TDonneesCoupe& coupe) {
  // Dereferences PointDeCoupe, so it is only for a section that has its section point.
  const drawing::TPointDessin& p = *coupe.PointDeCoupe;
  return {p.VisRefDessin,       p.LHab,          p.AngleHab,      coupe.DecalLimGauche,
          coupe.DecalLimDroite, coupe.DecalDesX, coupe.DecalDesY, coupe.DecalAngle};
}

bool TCadreCoupeSauve::RendA(drawing::TDonneesCoupe& coupe) const {
  drawing::TPointDessin& p = *coupe.PointDeCoupe;
  // Each value is compared exactly: any difference writes all of them back and returns true.
  const bool change = p.VisRefDessin != Visee || p.LHab != LHab || p.AngleHab != AngleHab ||
                      coupe.DecalLimGauche != DecLimG || coupe.DecalLimDroite != DecLimD ||
                      coupe.DecalDesX != DecDesX || coupe.DecalDesY != DecDesY || coupe.DecalAngle != Angle;
  if (!change) return false;
  p.VisRefDessin = Visee;
  p.LHab = LHab;
  p.AngleHab = AngleHab;
  coupe.DecalLimGauche = DecLimG;
  coupe.DecalLimDroite = DecLimD;
  coupe.DecalDesX = DecDesX;
  coupe.DecalDesY = DecDesY;
  coupe.DecalAngle = Angle;
  return true;
}

TEditionEcart::TEditionEcart() : reglages_(std::make_unique<drawing::TDonneesEcart>()) {}
TEditionEcart::~TEditionEcart() = default;

bool TEditionEcart::Change() const {
  const drawing::TDonneesEcart* e = enCours_;
  if (!e) return false;
  const drawing::TDonneesEcart& r = *reglages_;
  // A changed set of shots alone is enough. The frame line is compared through TraitsEquivalents
  // rather than member by member.
  return modifAxe_ || r.CadreEcart != e->CadreEcart || r.CoeffDessinEcart != e->CoeffDessinEcart ||
         !drawing::TraitsEquivalents(r.TraitCadre, e->TraitCadre) || r.MargeCadre != e->MargeCadre;
}

void TEditionEcart::Oublie() {
  // With nothing to forget, the scratch settings are kept rather than rebuilt.
  if (!enCours_ && !rectifEnCours_ && !modifAxe_ && viseesRectif_.empty()) return;
  enCours_ = nullptr;
  rectifEnCours_ = modifAxe_ = false;
  viseesRectif_.clear();
  // The scratch settings are a part's of nothing: no frame, coefficient 1.
  reglages_ = std::make_unique<drawing::TDonneesEcart>();
}

}  // namespace editor
