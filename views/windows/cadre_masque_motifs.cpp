/*
 * Shows one list of patterns as check boxes, beside a fixed-size sample picture and two buttons
 * that check or uncheck every entry. Remplit stores each pattern pointer in its item's user data,
 * and Motif, Coches and DessineMotif read it back from there. Changing the current row redraws the
 * sample on a QtCanvas the size of the label. The pointers are used as stored, so the patterns
 * must stay alive while they are listed.
 */
#include "views/windows/cadre_masque_motifs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "drawing/objet_motif_de_base.h"
#include "platform/qt/qt_canvas.h"

namespace views {

namespace {
constexpr int LargeurImage = 120;
constexpr int HauteurImage = 60;
}  // namespace

TCadreMasqueMotifs::TCadreMasqueMotifs(QWidget* parent) : QFrame(parent) {
  MotifsListBox = new QListWidget(this);
  MotifsListBox->setObjectName("MotifsListBox");
  ImageMotif = new QLabel(this);
  ImageMotif->setObjectName("ImageMotif");
  ImageMotif->setFixedSize(LargeurImage, HauteurImage);
  ImageMotif->setFrameShape(QFrame::Box);
  TousBtn = new QPushButton(QString::fromUtf8("Tous"), this);
  TousBtn->setObjectName("TousBtn");
  AucunBtn = new QPushButton(QString::fromUtf8("Aucun"), this);
  AucunBtn->setObjectName("AucunBtn");
  auto* droite = new QVBoxLayout;
  droite->addWidget(ImageMotif);
  droite->addWidget(TousBtn);
  droite->addWidget(AucunBtn);
  droite->addStretch();
  auto* tout = new QHBoxLayout(this);
  tout->addWidget(MotifsListBox, 1);
  tout->addLayout(droite);
  connect(MotifsListBox, &QListWidget::currentRowChanged, this, [this] { DessineMotif(); });
  connect(TousBtn, &QPushButton::clicked, this, [this] { CocheTous(true); });
  connect(AucunBtn, &QPushButton::clicked, this, [this] { CocheTous(false); });
}

void TCadreMasqueMotifs::Remplit(const std::vector<drawing::TObjetMotifdeBase*>& motifs,
                                 const std::vector<drawing::TObjetMotifdeBase*>& masques) {
  // Clearing can change the current row; DessineMotif then gets null from Motif for row -1 and
  // clears the sample.
  MotifsListBox->clear();
  for (drawing::TObjetMotifdeBase* m : motifs) {
    auto* item = new QListWidgetItem(QString::fromStdString(m->DesignMotif));
    item->setData(Qt::UserRole, QVariant::fromValue(static_cast<void*>(m)));
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    // Membership is decided by pointer identity: an entry is checked only when that same object is
    // in masques.
    const bool masque = std::find(masques.begin(), masques.end(), m) != masques.end();
    item->setCheckState(masque ? Qt::Checked : Qt::Unchecked);
    MotifsListBox->addItem(item);
  }
  // Sorting by displayed name reorders the items, so row numbers no longer follow the order of
  // motifs; the stored pointer keeps each entry tied to its pattern.
  MotifsListBox->sortItems();
  // On an empty list this selects row -1. The explicit DessineMotif call below redraws even when
  // the row did not change and no signal fired.
  MotifsListBox->setCurrentRow(MotifsListBox->count() - 1);
  DessineMotif();
}

drawing::TObjetMotifdeBase* TCadreMasqueMotifs::Motif(int i) const {
  const QListWidgetItem* item = MotifsListBox->item(i);
  // item() gives null for an out-of-range row, such as -1 when nothing is selected, so the result
  // is null too.
  return item ? static_cast<drawing::TObjetMotifdeBase*>(item->data(Qt::UserRole).value<void*>()) : nullptr;
}

std::vector<drawing::TObjetMotifdeBase*> TCadreMasqueMotifs::Coches() const {
  std::vector<drawing::TObjetMotifdeBase*> r;
  for (int i = 0; i < MotifsListBox->count(); ++i)
    if (MotifsListBox->item(i)->checkState() == Qt::Checked) r.push_back(Motif(i));
  return r;
}

void TCadreMasqueMotifs::CocheTous(bool coche) {
  for (int i = 0; i < MotifsListBox->count(); ++i)
    MotifsListBox->item(i)->setCheckState(coche ? Qt::Checked : Qt::Unchecked);
}

void TCadreMasqueMotifs::DessineMotif() {
  drawing::TObjetMotifdeBase* m = Motif(MotifsListBox->currentRow());
  if (!m) {
    ImageMotif->clear();
    return;
  }
  platform::QtCanvas canvas(LargeurImage, HauteurImage);
  m->DessineVisuMotif(canvas, {0, 0, LargeurImage, HauteurImage});
  ImageMotif->setPixmap(QPixmap::fromImage(canvas.Image()));
}

}  // namespace views
