#pragma once
// The "Ok" / "Annul" row that closes the export objects dialogs (KML, SVG).

#include <QDialog>
#include <QHBoxLayout>

#include "foundation/catalogue.h"
#include "platform/qt/boutons_dialogue.h"

namespace app {

// The row, right-aligned: "Ok" (OkBtn, the default button) accepts the
// dialog, "Annul" (AnnulBtn) rejects it; each dialog gives its own
// catalogue entries for the two captions.
inline QHBoxLayout* RangeeOkAnnul(QDialog* dialogue, foundation::IdMsg ok, foundation::IdMsg annul) {
  return platform::qt::RangeeAccepteRejette(dialogue, {foundation::Msg(ok), "OkBtn"},
                                            {foundation::Msg(annul), "AnnulBtn"});
}

}  // namespace app
