#pragma once
// The controls the cave windows add to the graphic window's frame: a tool
// button in the tool panel (under the ruler, before the panel's stretch), a
// status line under the drawing, and the connection of a button's click.
#include <functional>

class QAbstractButton;
class QLabel;
class QToolButton;

namespace views {

class TFicheGraphique;

// A tool button with its caption and hint, checkable unless said otherwise;
// it takes no focus (the keys stay with the drawing).
QToolButton* AjouteOutil(TFicheGraphique& f, const char* nom, const char* texte, const char* aide,
                         bool basculant = true);
// A framed, centred status line under the drawing.
QLabel* AjouteBarreMessage(TFicheGraphique& f, const char* nom);
// A click on the button runs the action, then gives the keys back to the
// drawing.
void RelieBouton(TFicheGraphique& f, QAbstractButton* bouton, std::function<void()> action);

}  // namespace views
