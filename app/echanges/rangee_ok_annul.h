#pragma once
// The "Ok" / "Annul" row that closes the export objects dialogs (KML, SVG).

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

#include "foundation/catalogue.h"
#include "platform/qt/conversions_qt.h"

namespace app {

// The row, right-aligned: "Ok" (OkBtn, the default button) accepts the
// dialog, "Annul" (AnnulBtn) rejects it (texts of the catalogue's KML entries).
inline QHBoxLayout* RangeeOkAnnul(QDialog* dialogue) {
  using foundation::IdMsg;
  using foundation::Msg;
  using platform::qt::Q;
  auto* boutons = new QHBoxLayout();
  boutons->addStretch();
  auto* ok = new QPushButton(Q(Msg(IdMsg::AppObjetsKmlOk)), dialogue);
  ok->setObjectName("OkBtn");
  ok->setDefault(true);
  auto* annul = new QPushButton(Q(Msg(IdMsg::AppObjetsKmlAnnul)), dialogue);
  annul->setObjectName("AnnulBtn");
  boutons->addWidget(ok);
  boutons->addWidget(annul);
  QObject::connect(ok, &QPushButton::clicked, dialogue, &QDialog::accept);
  QObject::connect(annul, &QPushButton::clicked, dialogue, &QDialog::reject);
  return boutons;
}

}  // namespace app
