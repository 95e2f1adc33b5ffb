/*
 * Dialog for a custom paper format's name, width and height in millimetres, with the largest width
 * and height from the views' format settings shown beside the sizes. At OK, done reads both sizes
 * and keeps the dialog open unless both can be read and TailleFormatAcceptee accepts the pair.
 * CreeFormatPapier runs the dialog empty and adds the result through AjouteFormatPerso, extending
 * the combo box when the format is new. RectifieFormatPapier runs it filled from an existing
 * format and writes the answers back into that format.
 */
#include "views/windows/cree_format_dlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "foundation/chaines.h"
#include "platform/dialogs.h"
#include "views/choix_mise_en_page.h"
#include "views/contexte_views.h"
#include "views/format_papier.h"

namespace views {

namespace {

// This text is shared by the "Création" and "Rectification" captions.
const char* const Titre = "d'un format d'impression";

QString MaxTexte(int32_t mm) {
  // For example, a limit of 420 gives "mm (max = 420)".
  return QString::fromUtf8("mm (max = ") + QString::number(mm) + QStringLiteral(")");
}

}  // namespace

TCreeFormatDlg::TCreeFormatDlg(QWidget* parent) : QDialog(parent) {
  setObjectName("CreeFormatDlg");
  setWindowTitle(QString::fromUtf8("Création ") + QString::fromUtf8(Titre));
  // Only the size fields are limited, to seven digits or spaces such as "1 200"; the name accepts
  // any text. The validator is parented to its field, so it is destroyed with it.
  const auto edit = [this](QLineEdit*& e, const char* nom, bool taille) {
    e = new QLineEdit(this);
    e->setObjectName(nom);
    if (taille) {
      e->setMaxLength(7);
      e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9 ]{0,7}")), e));
    }
  };
  edit(EditNom, "EditNom", false);
  edit(EditLargeur, "EditLargeur", true);
  edit(EditHauteur, "EditHauteur", true);
  const ContexteFormats& f = ContexteViews().Formats;
  // The limits are read once, when the dialog is built.
  MaxLargeur = new QLabel(MaxTexte(f.LargMaxFormat), this);
  MaxLargeur->setObjectName("MaxLargeur");
  MaxHauteur = new QLabel(MaxTexte(f.HautMaxFormat), this);
  MaxHauteur->setObjectName("MaxHauteur");
  auto* grille = new QGridLayout;
  grille->addWidget(new QLabel(QString::fromUtf8("désignation :"), this), 0, 0);
  grille->addWidget(EditNom, 0, 1, 1, 2);
  grille->addWidget(new QLabel(QString::fromUtf8("largeur :"), this), 1, 0);
  grille->addWidget(EditLargeur, 1, 1);
  grille->addWidget(MaxLargeur, 1, 2);
  grille->addWidget(new QLabel(QString::fromUtf8("Hauteur :"), this), 2, 0);
  grille->addWidget(EditHauteur, 2, 1);
  grille->addWidget(MaxHauteur, 2, 2);
  auto* boutons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  boutons->button(QDialogButtonBox::Ok)->setObjectName("OKBtn");
  boutons->button(QDialogButtonBox::Cancel)->setObjectName("CancelBtn");
  boutons->button(QDialogButtonBox::Cancel)->setText(QString::fromUtf8("Annuler"));
  connect(boutons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(boutons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* tout = new QVBoxLayout(this);
  tout->addLayout(grille);
  tout->addWidget(boutons);
}

void TCreeFormatDlg::done(int resultat) {
  if (resultat == QDialog::Accepted) {
    // The values are read into locals so that a refused OK leaves lFormat and hFormat unchanged.
    int32_t l = 0, h = 0;
    const bool lu = LitTailleFormat(EditLargeur->text().toStdString(), l) &&
                    LitTailleFormat(EditHauteur->text().toStdString(), h);
    if (!lu || !TailleFormatAcceptee(l, h)) {
      platform::Dialogs::Current().ShowMessage(
          platform::MessageKind::Warning, "la largeur et la longueur doivent être supérieures ou égales à 10 mm -");
      // Returning without calling QDialog::done keeps the dialog open for correction.
      return;
    }
    lFormat = l;
    hFormat = h;
  }
  QDialog::done(resultat);
}

bool CreeFormatPapier(QComboBox& box, TListeFormatsPapier& formats, QWidget* parent) {
  TCreeFormatDlg dlg(parent);
  dlg.setWindowTitle(QString::fromUtf8("Création ") + QString::fromUtf8(Titre));
  if (dlg.exec() != QDialog::Accepted) return false;
  bool ajoute = false;
  // indice is the format's position in formats; ajoute tells whether the format was newly added.
  const int indice = AjouteFormatPerso(formats, dlg.EditNom->text().toStdString(), dlg.lFormat, dlg.hFormat, ajoute);
  // The format put in the box is taken from the process-wide list at that index. When that list is
  // missing, or the format was not new, the box keeps its entries.
  TListeFormatsPapier* global = ContexteViews().Formats.FormatsPapierCourants;
  TFormatPapier* format = global ? global->LeFormat(indice) : nullptr;
  if (ajoute && format)
    box.addItem(QString::fromStdString(format->DesignFormat()), QVariant::fromValue(static_cast<void*>(format)));
  // The box's rows are offset by one from the list, so, for example, index 3 selects row 4.
  box.setCurrentIndex(indice + 1);
  return true;
}

bool RectifieFormatPapier(TFormatPapier& format, QWidget* parent) {
  TCreeFormatDlg dlg(parent);
  dlg.setWindowTitle(QString::fromUtf8("Rectification ") + QString::fromUtf8(Titre));
  dlg.EditNom->setText(QString::fromStdString(format.NomFormat));
  dlg.EditLargeur->setText(QString::number(format.LargP));
  dlg.EditHauteur->setText(QString::number(format.HautP));
  if (dlg.exec() != QDialog::Accepted) return false;
  // The name is taken exactly as typed, even when it is empty.
  format.NomFormat = dlg.EditNom->text().toStdString();
  format.LargP = dlg.lFormat;
  format.HautP = dlg.hFormat;
  // A custom format's sheet is its usable size: its designation follows.
  if (!format.Materiel) format.LargBrut = format.HautBrut = 0;
  return true;
}

}  // namespace views
