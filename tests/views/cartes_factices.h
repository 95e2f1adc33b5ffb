#pragma once
// A scripted map list for the plan view's map panel: maps by name, the
// active index following deletions as the editor's list does, loads that
// may be refused, and a log of the modifications and added files.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "views/ports_vues.h"

namespace essaicartes {

class CartesFactices : public views::TCartesVues {
 public:
  struct Carte {
    std::string Nom;
    uint8_t Opacite = 255;
  };
  std::vector<Carte> Cartes;
  int NumActive = -1;
  bool Affiche = false;
  int Modifications = 0;
  int Activations = 0;
  // Files handed to AjouteCarte, and whether it adds them.
  std::vector<std::string> Ajouts;
  bool AccepteAjout = true;

  int Nombre() const override { return static_cast<int>(Cartes.size()); }
  int Active() const override { return NumActive; }
  std::string NomImage(int i) const override { return Cartes.at(static_cast<size_t>(i)).Nom; }
  bool ActiveCarte(int Num) override {
    ++Activations;
    if (Num == -1) Num = NumActive;
    if (Num != -1 && (Num < 0 || Num >= Nombre())) return false;
    NumActive = Num;
    return true;
  }
  bool AfficheCarte() const override { return Affiche; }
  void FixeAfficheCarte(bool a) override { Affiche = a; }
  uint8_t Opacite() const override { return NumActive >= 0 ? Cartes[static_cast<size_t>(NumActive)].Opacite : 255; }
  void FixeOpacite(uint8_t o) override {
    if (NumActive >= 0) Cartes[static_cast<size_t>(NumActive)].Opacite = o;
  }
  void Supprime(int i) override {
    Cartes.erase(Cartes.begin() + i);
    if (NumActive == i)
      NumActive = -1;
    else if (NumActive > i)
      --NumActive;
  }
  bool AjouteCarte(const std::string& fichier, const survey::TReseauTenu&) override {
    Ajouts.push_back(fichier);
    if (!AccepteAjout) return false;
    Cartes.push_back({fichier, 255});
    return true;
  }
  void SignaleModification() override { ++Modifications; }
};

}  // namespace essaicartes
