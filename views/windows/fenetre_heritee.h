#pragma once
// A window that is still its own view model: it derives from its window
// base and from its model, hands itself to the base as the model it shows
// (without giving it), and takes the event handlers that both sides declare
// as the model's.  The model is a virtual base, built before the window
// base, so the reference is valid from the start.
#include <cstdint>
#include <utility>

#include <QWidget>

#include "views/noyau_graphique.h"

namespace views {

template <class N, class F>
class TFenetreHeritee : public F, public virtual N {
 public:
  explicit TFenetreHeritee(QWidget* parent = nullptr) : F(parent, static_cast<N&>(*this)) {}
  // A model made with arguments: the most derived window builds it (the
  // arguments here only let the template compile).
  template <class... A>
  TFenetreHeritee(QWidget* parent, A&&... a) : N(std::forward<A>(a)...), F(parent, static_cast<N&>(*this)) {}

  // The window base's two-phase makers, not the model's second phase.
  using F::Cree;
  using F::CreeCalculee;
  // The window base's typed model (this window itself).
  using F::Noyau;

  using typename N::Bouton;
  using typename N::Curseur;
  using typename N::EtatTouches;

  void BaseDessinMouseDown(Bouton b, EtatTouches t, int32_t x, int32_t y) override {
    N::BaseDessinMouseDown(b, t, x, y);
  }
  void BaseDessinMouseMove(EtatTouches t, int32_t x, int32_t y) override { N::BaseDessinMouseMove(t, x, y); }
  void BaseDessinMouseUp(Bouton b, EtatTouches t, int32_t x, int32_t y) override { N::BaseDessinMouseUp(b, t, x, y); }
  void BaseDessinClick() override { N::BaseDessinClick(); }
  void BaseDessinDblClick() override { N::BaseDessinDblClick(); }
  bool FormKeyDown(int touche) override { return N::FormKeyDown(touche); }
  void FormMouseWheel(bool enAvant, int32_t x, int32_t y) override { N::FormMouseWheel(enAvant, x, y); }
  void FormClose() override { N::FormClose(); }
};

}  // namespace views
