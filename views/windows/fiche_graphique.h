#pragma once
// The base of every 2D graphic window: a modal dialog showing the off-screen
// drawing of views::TNoyauGraphique in its paint box, turning the toolkit's
// mouse, wheel and key events into the handlers' documented order, and
// painting the overlays (zoom window, pan shift, ruler, snap circle, rubber
// frame, cursor overlay) over the cached drawing.  TFicheGraphique adds the
// zoom and tool panels and is built in two phases (Cree).
#include <QDialog>
#include <memory>
#include <utility>

#include "views/noyau_graphique.h"

class QBoxLayout;
class QFrame;
class QPushButton;
class QScrollArea;
class QSpacerItem;
class QToolButton;
class QWidget;

namespace platform {
class QtCanvas;
}

namespace views {
class TNoyauVisuGraphique;
}

namespace views {

class TBaseGraphGravelune;

// The paint box: it hands its events to its window.
class TBoiteDessin : public QWidget {
  Q_OBJECT
 public:
  explicit TBoiteDessin(TBaseGraphGravelune& fenetre, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;

 private:
  TBaseGraphGravelune& fenetre_;
};

// The window holds its view's model and is its host.
class TBaseGraphGravelune : public QDialog, public HoteVue {
  Q_OBJECT
 public:
  // The window with its own model.
  TBaseGraphGravelune(QWidget* parent, std::unique_ptr<TNoyauGraphique> noyau);
  // The window with a plain model of the network given.
  explicit TBaseGraphGravelune(survey::TReseauTenu reseau, QWidget* parent = nullptr);
  ~TBaseGraphGravelune() override;

  TNoyauGraphique& Noyau() const { return *noyau_; }

  // The paint box and the scroll area around it.
  TBoiteDessin* BaseDessin = nullptr;
  QScrollArea* ZoneDessin = nullptr;

  int32_t LargeurHote() const override;
  int32_t HauteurHote() const override;
  // The paint box within the scroll area's viewport.
  platform::Rect PartieVisible() const override;
  bool BoiteMontree() const override { return isVisible(); }
  void Peins() override;
  void PeinsZone(const platform::Rect& r) override;
  void MontreCurseur(Curseur c) override;
  Curseur CurseurMontre() const override { return curseur_; }
  // During the paint, the report waits for its end.
  bool DiffereErreurCalque() override;

  // The model's handlers of the paint box's and the window's events; a
  // window may take them over.
  virtual void BaseDessinMouseDown(Bouton b, EtatTouches t, int32_t x, int32_t y) {
    Noyau().BaseDessinMouseDown(b, t, x, y);
  }
  virtual void BaseDessinMouseMove(EtatTouches t, int32_t x, int32_t y) { Noyau().BaseDessinMouseMove(t, x, y); }
  virtual void BaseDessinMouseUp(Bouton b, EtatTouches t, int32_t x, int32_t y) {
    Noyau().BaseDessinMouseUp(b, t, x, y);
  }
  virtual void BaseDessinClick() { Noyau().BaseDessinClick(); }
  virtual void BaseDessinDblClick() { Noyau().BaseDessinDblClick(); }
  virtual bool FormKeyDown(int touche) { return Noyau().FormKeyDown(touche); }
  virtual void FormMouseWheel(bool enAvant, int32_t x, int32_t y) { Noyau().FormMouseWheel(enAvant, x, y); }
  virtual void FormClose() { Noyau().FormClose(); }

  // The toolkit's events in the order the system sends them: MouseDown, Click (left, on
  // release, before MouseUp), MouseUp; a double click gives MouseDown
  // flagged double, DblClick, then MouseUp on its release.
  void SourisAppuyee(QMouseEvent* e);
  void SourisRelachee(QMouseEvent* e);
  void SourisDouble(QMouseEvent* e);
  void SourisBougee(QMouseEvent* e);
  // A wheel turn at a position of the paint box: the angle is summed and
  // each 120 (one notch) zooms once about that position.
  void Molette(int angle, QPoint positionBoite);
  // Paints the cached drawing and the overlays.
  void PeintBoite(QPaintEvent* e);

  // The magnifier cursor of the zoom window.
  static QCursor CurseurLoupe();

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;

 private:
  void Construit();
  // The model the window made or was given.
  std::unique_ptr<TNoyauGraphique> noyau_;
  // The canvas of the shown frame (drawing plus overlays), reused.
  std::unique_ptr<platform::QtCanvas> cadre_;
  Curseur curseur_ = Curseur::Normal;
  bool enPeinture_ = false;
  bool clicGauche_ = false;
  int cumulMolette_ = 0;
};

class TFicheGraphique : public TBaseGraphGravelune {
  Q_OBJECT
 public:
  TFicheGraphique(QWidget* parent, std::unique_ptr<TNoyauGraphique> noyau);
  explicit TFicheGraphique(survey::TReseauTenu reseau, QWidget* parent = nullptr);
  ~TFicheGraphique() override;

  // Builds the window, then runs the derived window's creation (display
  // memory of its code, InitDessin) with its own virtual functions.  A
  // failure there destroys the window, which gives the transform back.  The
  // arguments are the window's: its network first (survey::TReseauTenu).
  template <class F, class... A>
  static std::unique_ptr<F> Cree(A&&... a) {
    auto f = std::make_unique<F>(std::forward<A>(a)...);
    f->Noyau().Cree();
    return f;
  }
  // The same for a view of the network's stations: the document computes
  // its network between the window's building and its creation
  // (TNoyauVisuGraphique::CreeCalculee).
  template <class F, class... A>
  static std::unique_ptr<F> CreeCalculee(A&&... a) {
    auto f = std::make_unique<F>(std::forward<A>(a)...);
    f->Noyau().CreeCalculee();
    return f;
  }

  // Shows the window maximised and modal.
  int Execute();
  // Settles the tool column's width before the window is first laid out.
  void setVisible(bool visible) override;

  QWidget* PanelZooms = nullptr;
  QToolButton* ButtonTotal = nullptr;
  QToolButton* ButtonPlus = nullptr;
  QToolButton* ButtonMoins = nullptr;
  QToolButton* ButtonPreced = nullptr;
  QToolButton* ChoixObjetsVisuBtn = nullptr;
  QWidget* PanelOutils = nullptr;
  QToolButton* RegleBtn = nullptr;
  QFrame* CadreDessin = nullptr;

  // Minimum paint box size kept when the window shrinks (-1 none): the
  // scroll bars show the rest.
  int32_t HorzTailleMin = -1;
  int32_t VertTailleMin = -1;
  // Height kept free under the paint frame (-1: the layout's own margin):
  // the paint box is the window's height less its top and this margin,
  // unless VertTailleMin is larger.  The tool column beside the frame
  // keeps the layout's own margin and uses the height under the frame.
  int32_t MargeDessinBas = -1;
  void FormCanResize();

  // Gives the keys back to the window after a button or a dialog.
  void DessinActif();
  // "Sélection des objets affichables": the components dialog; true when
  // confirmed (the view is then redrawn).
  bool ChoisitComposants();

 protected:
  void done(int r) override;
  void resizeEvent(QResizeEvent* e) override;
  bool event(QEvent* e) override;

 private:
  void Construit();
  // Keeps the tool column at one width, so that the panels a mode shows and
  // hides leave the paint box its size and the drawing its scale and place:
  // the width its shown panels ask for when the window opens, widened only
  // to the least width of a panel that would not fit.
  void FixeLargeurColonne();
  static constexpr const char* kTenuParColonne = "tenuParColonne";
  QBoxLayout* colonne_ = nullptr;
  int largeurColonne_ = 0;
  // The room under the paint frame beyond the layout's bottom margin.
  QSpacerItem* margeBas_ = nullptr;
  int margeLayout_ = 0;
};

// A window's model of kind N whose mouse handlers (press, move, release,
// click) are the window's own methods, which call N's own handlers
// qualified (`Noyau().TNoyauGraphique::BaseDessinClick()`).
template <class N, class F>
class ModeleSouris : public N {
 public:
  template <class... A>
  explicit ModeleSouris(F& f, A&&... a) : N(std::forward<A>(a)...), f_(f) {}
  void BaseDessinMouseDown(typename N::Bouton b, typename N::EtatTouches t, int32_t x, int32_t y) override {
    f_.BaseDessinMouseDown(b, t, x, y);
  }
  void BaseDessinMouseMove(typename N::EtatTouches t, int32_t x, int32_t y) override {
    f_.BaseDessinMouseMove(t, x, y);
  }
  void BaseDessinMouseUp(typename N::Bouton b, typename N::EtatTouches t, int32_t x, int32_t y) override {
    f_.BaseDessinMouseUp(b, t, x, y);
  }
  void BaseDessinClick() override { f_.BaseDessinClick(); }

 protected:
  F& f_;
};

}  // namespace views
