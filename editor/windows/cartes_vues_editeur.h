#pragma once
// The network's background maps for the plan view's map panel
// (views::TCartesVues): the editor's CartesReseau, NumCarteActive and
// AfficheCarte, and the raster calibration window (TFicheCaleRaster) whose
// calibration a new map is loaded from (TImageNotes::ChargeCarte).
#include "views/ports_vues.h"

namespace editor {

class TCartesVuesEditeur : public views::TCartesVues {
 public:
  int Nombre() const override;
  int Active() const override;
  std::string NomImage(int i) const override;
  bool ActiveCarte(int Num) override;
  bool AfficheCarte() const override;
  void FixeAfficheCarte(bool affiche) override;
  uint8_t Opacite() const override;
  void FixeOpacite(uint8_t opacite) override;
  void Supprime(int i) override;
  // The image is shown in the calibration window (an image that cannot be
  // loaded is reported there and adds nothing); on its OK the calibrated
  // map is loaded and appended.
  bool AjouteCarte(const std::string& fichier, const survey::TReseauTenu& vue) override;
  void SignaleModification() override;
};

// Installs the maps of the views' panel (views::PortsVues::CartesVues).
void InstalleCartesDesVues();

}  // namespace editor
