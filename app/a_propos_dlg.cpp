/*
 * Builds the about dialog as one vertical column: centred, word-wrapped catalogue labels, a
 * read-only line edit, another label, a read-only memo, then an OK button row. The dialog is then
 * fixed at 440 by 420 and moved to the middle of the primary screen's available area.
 */
#include "app/a_propos_dlg.h"

#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "foundation/catalogue.h"
#include "platform/qt/boutons_dialogue.h"
#include "platform/qt/conversions_qt.h"

namespace app {

namespace {

using foundation::IdMsg;
using foundation::Msg;

// A catalogue message converted to a QString.
QString M(IdMsg id) { return platform::qt::Q(Msg(id)); }

// The label belongs to parent, and its object name lets it be found with findChild. taille scales
// the inherited point size, so 2.0 on a 9-point font gives 18 points.
QLabel* Ligne(QWidget* parent, IdMsg texte, const char* nom, double taille = 1.0, bool gras = false) {
  auto* l = new QLabel(M(texte), parent);
  l->setObjectName(QString::fromLatin1(nom));
  l->setAlignment(Qt::AlignHCenter);
  l->setWordWrap(true);
  QFont f = l->font();
  f.setPointSizeF(f.pointSizeF() * taille);
  f.setBold(gras);
  l->setFont(f);
  return l;
}

}  // namespace

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("AboutBox"));
  setWindowTitle(M(IdMsg::AppAProposTitre));
  auto* haut = new QVBoxLayout(this);
  haut->addWidget(Ligne(this, IdMsg::AppAProposProduit, "ProductName", 2.0, true));
  haut->addWidget(Ligne(this, IdMsg::AppAProposLigne, "Comments", 1.1));
  haut->addWidget(Ligne(this, IdMsg::AppAProposVersion, "Version"));
  haut->addWidget(Ligne(this, IdMsg::AppAProposAuteurs, "Copyright"));
  haut->addWidget(Ligne(this, IdMsg::AppAProposContact, "Contact"));
  haut->addWidget(Ligne(this, IdMsg::AppAProposTelechargement, "Telechargement"));
  Adresse = new QLineEdit(M(IdMsg::AppAProposAdresse), this);
  Adresse->setObjectName(QStringLiteral("Adresse"));
  Adresse->setReadOnly(true);
  Adresse->setAlignment(Qt::AlignHCenter);
  haut->addWidget(Adresse);
  haut->addWidget(Ligne(this, IdMsg::AppAProposTraduction, "Traduction"));
  Conditions = new QPlainTextEdit(M(IdMsg::AppAProposConditions), this);
  Conditions->setObjectName(QStringLiteral("Conditions"));
  Conditions->setReadOnly(true);
  haut->addWidget(Conditions);
  QPushButton* ok = nullptr;
  haut->addLayout(platform::qt::BoutonOK(this, ok));
  // Fixed size, centred on the desktop.
  setFixedSize(440, 420);
  // Without a primary screen Qt places the dialog. With an available area at 0,0 of 1920 by 1080,
  // the dialog goes to (1920-440)/2=740, (1080-420)/2=330.
  if (QScreen* s = QGuiApplication::primaryScreen()) {
    const QRect g = s->availableGeometry();
    move(g.x() + (g.width() - width()) / 2, g.y() + (g.height() - height()) / 2);
  }
}

}  // namespace app
