/*
 * Holds the state of the surface-point selection dialog and applies its result. Init records the
 * mode, copies the current network's system and zone, and checks one row per point. The window
 * installed through ContexteFormats then edits the checks and the stated system, and Ferme applies
 * the choice on OK. Row texts read the points live from Points, so the checks are kept in step
 * with the list through Rafraichit, which Ferme calls first.
 */
#include "formats/import/points/selection_points_import.h"

#include <unordered_set>

#include "formats/import/galeries_import.h"
#include "foundation/catalogue.h"
#include "foundation/chaines.h"
#include "survey/contexte_document.h"
#include "survey/liste_points.h"
#include "survey/point_speleo.h"
#include "survey/ports_survey.h"
#include "survey/reseau.h"
#include "formats/contexte_formats.h"
#include "survey/contexte_survey.h"

namespace formats {

using foundation::IdMsg;
using foundation::Msg;

void TSelectImportDlg::InitCommun(survey::TListedePoints& points) {
  Points = &points;
  ProjecReseau.clear();
  FuseauReseau = 0;
  // With no current network, ProjecReseau stays empty, so PanneauTypeCoord() is false and the
  // frame is never offered.
  if (const survey::TReseau* r = survey::ContexteSurvey().Document.ReseauCourant) {
    ProjecReseau = r->Projection;
    FuseauReseau = r->NumFuseau;
  }
  TypeCoord = TypeCoordonnees::ProjectionReseau;
  Project = ProjecReseau;
  NFuseau = FuseauReseau;
  EstWGS = false;
  EnKm = false;
  Selecte.clear();
  // Every row starts checked, so a dialog accepted without a window keeps every point.
  coches_.assign(static_cast<size_t>(points.Count()), true);
}

void TSelectImportDlg::Init(survey::TListedePoints& points) {
  modeComplet_ = false;
  afficherTypeCoord_ = false;
  InitCommun(points);
}

void TSelectImportDlg::Init(survey::TListedePoints& points, bool afficherTypeCoord) {
  modeComplet_ = true;
  afficherTypeCoord_ = afficherTypeCoord;
  InitCommun(points);
}

bool TSelectImportDlg::Cochee(int ligne) const {
  // A row outside the list reads as unchecked instead of indexing past coches_.
  return ligne >= 0 && ligne < NombreLignes() && coches_[static_cast<size_t>(ligne)];
}

void TSelectImportDlg::Coche(int ligne, bool cochee) {
  if (ligne >= 0 && ligne < NombreLignes()) coches_[static_cast<size_t>(ligne)] = cochee;
}

void TSelectImportDlg::Tous() { coches_.assign(coches_.size(), true); }
void TSelectImportDlg::Aucun() { coches_.assign(coches_.size(), false); }

void TSelectImportDlg::Rafraichit() {
  // resize keeps each existing check by position, checks the added rows and drops rows past a
  // shorter list; for example, 3 rows and a list grown to 5 give rows 3 and 4 checked.
  if (Points) coches_.resize(static_cast<size_t>(Points->Count()), true);
}

int TSelectImportDlg::Decimales() const {
  // Geographic coordinates win over kilometres, and both count only while the frame is offered.
  if (PanneauTypeCoord() && EstWGS) return 8;
  if (PanneauTypeCoord() && EnKm) return 3;
  return survey::ContexteSurvey().Affichage.DecimalesCoord;
}

int TSelectImportDlg::DecimalesZ() const { return survey::ContexteSurvey().Affichage.DecimalesCoord; }

std::string TSelectImportDlg::TexteNom(int ligne) const {
  // A missing list or point gives an empty text.
  const survey::TPointSpeleo* p = Points ? Points->Item(ligne) : nullptr;
  return p ? p->DesignPTopo : std::string();
}

std::string TSelectImportDlg::TexteX(int ligne) const {
  const survey::TPointSpeleo* p = Points ? Points->Item(ligne) : nullptr;
  return p ? foundation::ReelEnStrFixe(p->X, 12, Decimales()) : std::string();
}

std::string TSelectImportDlg::TexteY(int ligne) const {
  const survey::TPointSpeleo* p = Points ? Points->Item(ligne) : nullptr;
  return p ? foundation::ReelEnStrFixe(p->Y, 12, Decimales()) : std::string();
}

std::string TSelectImportDlg::TexteZ(int ligne) const {
  const survey::TPointSpeleo* p = Points ? Points->Item(ligne) : nullptr;
  return p ? foundation::ReelEnStrFixe(p->Z, 9, DecimalesZ()) : std::string();
}

std::string TSelectImportDlg::TexteNotes(int ligne) const {
  const survey::TPointSpeleo* p = Points ? Points->Item(ligne) : nullptr;
  return p ? p->Commentaire.Texte() : std::string();
}

std::string TSelectImportDlg::TitreX() const {
  return Msg(PanneauTypeCoord() && EstWGS ? IdMsg::SelectImportTitreLat : IdMsg::SelectImportTitreX);
}

std::string TSelectImportDlg::TitreY() const {
  return Msg(PanneauTypeCoord() && EstWGS ? IdMsg::SelectImportTitreLong : IdMsg::SelectImportTitreY);
}

bool TSelectImportDlg::NotesVisibles() const {
  // Choosing AutreProjection with the network's own system and zone, not geographic, shows no
  // notes.
  return PanneauTypeCoord() && TypeCoord == TypeCoordonnees::AutreProjection &&
         (EstWGS || Project != ProjecReseau || NFuseau != FuseauReseau);
}

bool TSelectImportDlg::Ferme(bool ok) {
  if (!ok || !Points) return false;
  // coches_ must match Points->Count() before the loop below indexes both by row.
  Rafraichit();
  if (!PanneauTypeCoord()) {
    // Without the frame the points are stated in the network's own system.
    TypeCoord = TypeCoordonnees::ProjectionReseau;
    Project = ProjecReseau;
    NFuseau = FuseauReseau;
    EstWGS = false;
    EnKm = false;
  } else if (TypeCoord != TypeCoordonnees::AutreProjection) {
    // Independantes clears the system and zone, and ProjectionReseau restores the network's; EnKm
    // keeps the user's choice.
    Project = TypeCoord == TypeCoordonnees::Independantes ? std::string() : ProjecReseau;
    NFuseau = TypeCoord == TypeCoordonnees::Independantes ? 0 : FuseauReseau;
    EstWGS = false;
  }
  if (!modeComplet_) {
    Selecte = coches_;
    return true;
  }
  // The unchecked points go, in one pass.
  std::unordered_set<const survey::TPointSpeleo*> retires;
  // Points are collected first, because deleting by index inside the loop would shift the later
  // rows.
  for (int i = 0; i < NombreLignes(); ++i)
    if (!coches_[static_cast<size_t>(i)]) retires.insert(Points->Item(i));
  if (!retires.empty()) Points->SupprimeSi([&](const survey::TPointSpeleo* p) { return retires.count(p) > 0; });
  // Only the kept points remain, so the rows are rebuilt all checked.
  coches_.assign(static_cast<size_t>(Points->Count()), true);
  return true;
}

bool TSelectImportDlg::Execute() {
  const auto& fenetre = ContexteFormats().FenetresImport.AfficheSelectImport;
  // With no window installed, the dialog counts as accepted.
  const bool ok = fenetre ? fenetre(*this) : true;
  return Ferme(ok);
}

}  // namespace formats
