#pragma once
// The shot selection window (TFicheSelectTransfert): a modal plan view of the
// active cave alone in which a click selects shots (the nearest within
// 0.5 m and those that follow it, by the cave's shot selection); "Tout"
// selects every shot, "Désélectionne tout" none; OK is possible once a shot
// is selected.  After OK the caller reads the chosen shots as the marked
// shots (Marque) of the active cave; it may change the caption first.  The
// window shows the plan whatever the current drawing kind, which comes back
// when it closes.  Form-type code 16.  Derived windows clear
// SelectViseeAutorise to use the clicks for other picks.  The window holds
// its model (Modele), whose hooks are the window's, so that a derived window
// takes them over by overriding the window's.
#include <optional>

#include "foundation/transformation_vue.h"
#include "views/windows/fiche_visu_graphique.h"

class QLabel;
class QPushButton;

namespace views {

class TFicheSelectTransfert : public TFicheVisuGraphique {
  Q_OBJECT
 public:
  // The window's model: the cave view whose hooks and handlers are the
  // window's.
  class Modele : public ModeleSouris<TNoyauVisuGraphique, TFicheSelectTransfert> {
   public:
    using ModeleSouris::ModeleSouris;
    int iTypeFiche() override { return f_.iTypeFiche(); }
    void Initialise() override { f_.Initialise(); }
    void InitDessin() override { f_.InitDessin(); }
    void ReGenereDessin() override { f_.ReGenereDessin(); }
    void InitBoxCavites() override { f_.InitBoxCavites(); }
  };

  explicit TFicheSelectTransfert(survey::TReseauTenu reseau, QWidget* parent = nullptr);
  ~TFicheSelectTransfert() override;

  // The window's model, typed.
  Modele& Noyau() const { return static_cast<Modele&>(TFicheVisuGraphique::Noyau()); }

  QLabel* StatusBar = nullptr;
  QWidget* Panel1 = nullptr;
  QPushButton* ValidBtn = nullptr;
  QPushButton* AnnuleBtn = nullptr;
  QPushButton* EffaceBtn = nullptr;
  QPushButton* ToutBtn = nullptr;
  bool SelectViseeAutorise = false;

  // The model's hooks, which a derived window takes over; each, unless
  // said, is the model's own.
  virtual int iTypeFiche();
  virtual void Initialise();
  // The plan, the active cave alone, only the survey selectable, the snap
  // circle on at 0.5 m; then the cave window's own.
  virtual void InitDessin();
  virtual void ReGenereDessin();
  virtual void InitBoxCavites();
  void BaseDessinMouseDown(Bouton b, EtatTouches t, int32_t x, int32_t y) override;
  void BaseDessinMouseMove(EtatTouches t, int32_t x, int32_t y) override;
  void BaseDessinMouseUp(Bouton b, EtatTouches t, int32_t x, int32_t y) override;
  // The click, then the shot selection when allowed; OK and "Désélectionne
  // tout" follow whether a shot is selected.
  void BaseDessinClick() override;

  void ValidBtnClick();
  void AnnuleBtnClick();
  void EffaceBtnClick();
  void ToutBtnClick();

 protected:
  // The drawing kind the window shows for its life: the plan; the drawing
  // import's selection shows the kind of the drawing it imports into.
  virtual foundation::TTypeDeDessin TypeDessinFenetre() const { return foundation::TTypeDeDessin::tddPlani; }

 private:
  void MajBoutons();
  std::optional<foundation::GardeTypeDessin> typeDessin_;
};

}  // namespace views
