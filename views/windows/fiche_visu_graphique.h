#pragma once
// The cave graphic window (TFicheVisuGraphique): the layered drawing window
// with the model of views/noyau_visu_graphique.h, the cave chooser "Zoom sur
// :" (BoxCavites, its drop-down as wide as its widest cave), the button of
// the zoom on a gallery or a point (TZoomGalPtsDlg) and the information of a
// clicked station (TVisuPtDlg, when AfficherPointEnable).  Made through TFicheGraphique::Cree with the concrete
// class; a window whose network is too wide to draw (FicheOuverte false) is
// never shown: exec answers Rejected at once and show does nothing.
#include "views/noyau_visu_graphique.h"
#include "views/windows/fiche_graphique.h"

class QComboBox;
class QLabel;

namespace views {

class TFicheVisuGraphique : public TFicheGraphique, public HoteVisu {
  Q_OBJECT
 public:
  TFicheVisuGraphique(QWidget* parent, std::unique_ptr<TNoyauVisuGraphique> noyau);
  // The window with a plain cave view of the network given.
  explicit TFicheVisuGraphique(survey::TReseauTenu reseau, QWidget* parent = nullptr);
  ~TFicheVisuGraphique() override;

  TNoyauVisuGraphique& Noyau() const { return static_cast<TNoyauVisuGraphique&>(TFicheGraphique::Noyau()); }

  QLabel* LabelZoomCavites = nullptr;
  QComboBox* BoxCavites = nullptr;
  QToolButton* ZoomGalPtsBtn = nullptr;

  // The model's list in the box: filled, shown and widened.
  void MontreListeCavites() override;
  // A clicked station's information: "Informations sur le point"
  // (TVisuPtDlg), modal, on this window.
  void MontreInfoPoint(survey::TPointSpeleo& point) override;
  // The zoom on a gallery or a point: "Choix de la zone sur laquelle
  // zoomer" (TZoomGalPtsDlg), modal; true with r set when OK found
  // something to frame.
  bool ZoneDemandable() const override { return true; }
  bool DemandeZone(survey::TCavite& cavite, TZoomCavite& r) override;

  int exec() override;
  void setVisible(bool visible) override;

 protected:
  // The zoom button follows what the window offers.
  void showEvent(QShowEvent* e) override;
  // The paint box's first size sets the view waiting for it.
  bool eventFilter(QObject* objet, QEvent* e) override;

 private:
  void Construit();
};

// The model of a network tool window (loops, galleries, leads): a cave view
// whose form kind, building, objects made again and click are the window's
// own methods, which call the model's own behaviour qualified.
template <class F>
class ModeleOutilReseau : public TNoyauVisuGraphique {
 public:
  ModeleOutilReseau(F& f, survey::TReseauTenu reseau) : TNoyauVisuGraphique(std::move(reseau)), f_(f) {}
  int iTypeFiche() override { return f_.iTypeFiche(); }
  void InitDessin() override { f_.InitDessin(); }
  void Initialise() override { f_.Initialise(); }
  void ReGenereDessin() override { f_.ReGenereDessin(); }
  void BaseDessinClick() override { f_.BaseDessinClick(); }

 protected:
  F& f_;
};

}  // namespace views
