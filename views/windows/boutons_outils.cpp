/*
 * Adds controls to a graphic window's frame: tool buttons go into the tool panel's vertical
 * layout, a status label into the drawing frame's layout, and a click handler runs its action and
 * then calls DessinActif.
 */
#include "views/windows/boutons_outils.h"

#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "views/windows/fiche_graphique.h"

namespace views {

QToolButton* AjouteOutil(TFicheGraphique& f, const char* nom, const char* texte, const char* aide, bool basculant) {
  auto* b = new QToolButton(f.PanelOutils);
  b->setObjectName(nom);
  b->setText(QString::fromUtf8(texte));
  b->setToolTip(QString::fromUtf8(aide));
  b->setCheckable(basculant);
  b->setFocusPolicy(Qt::NoFocus);
  b->setToolButtonStyle(Qt::ToolButtonTextOnly);
  auto* outils = static_cast<QVBoxLayout*>(f.PanelOutils->layout());
  // Inserting at count() - 1 places the button before the layout's last item, so each new button
  // follows the earlier ones and stays above the trailing stretch.
  outils->insertWidget(outils->count() - 1, b);
  return b;
}

QLabel* AjouteBarreMessage(TFicheGraphique& f, const char* nom) {
  auto* l = new QLabel(&f);
  l->setObjectName(nom);
  l->setAlignment(Qt::AlignCenter);
  l->setFrameShape(QFrame::StyledPanel);
  if (auto* cadre = qobject_cast<QVBoxLayout*>(f.CadreDessin->layout())) cadre->addWidget(l);
  return l;
}

void RelieBouton(TFicheGraphique& f, QAbstractButton* bouton, std::function<void()> action) {
  // The action is moved into the lambda, and the window is the connection's context object.
  QObject::connect(bouton, &QAbstractButton::clicked, &f, [&f, action = std::move(action)] {
    action();
    f.DessinActif();
  });
}

}  // namespace views
