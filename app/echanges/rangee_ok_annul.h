#pragma once
// The "Ok" / "Annul" row that closes the export objects dialogs (KML, SVG).

#include <QDialog>
#include <QHBoxLayout>

#include "foundation/catalogue.h"
#include "platform/qt/boutons_dialogue.h"

namespace app {

// The row, right-aligned: "Ok" (OkBtn, the default button) accepts the
// dialog, "Annul" (AnnulBtn) rejects it; both dialogs show the catalogue's
// entries of the KML one, whose texts they share.
inline QHBoxLayout* RangeeOkAnnul(QDialog* dialogue) {
  using foundation::IdMsg;
  using foundation::Msg;
  return platform::qt::RangeeAccepteRejette(dialogue, {Msg(IdMsg::AppObjetsKmlOk), "OkBtn"},
                                            {Msg(IdMsg::AppObjetsKmlAnnul), "AnnulBtn"});
}

}  // namespace app
