#include "editor/edition_cadres.h"

#include "drawing/donnees_coupe.h"
#include "drawing/donnees_dessin_basique.h"

namespace editor {

TCadreCoupeSauve TCadreCoupeSauve::De(const drawing::TDonneesCoupe& coupe) {
  const drawing::TPointDessin& p = *coupe.PointDeCoupe;
  return {p.VisRefDessin,       p.LHab,          p.AngleHab,      coupe.DecalLimGauche,
          coupe.DecalLimDroite, coupe.DecalDesX, coupe.DecalDesY, coupe.DecalAngle};
}

bool TCadreCoupeSauve::RendA(drawing::TDonneesCoupe& coupe) const {
  drawing::TPointDessin& p = *coupe.PointDeCoupe;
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

TEditionEcart::TEditionEcart() = default;
TEditionEcart::~TEditionEcart() = default;

}  // namespace editor
