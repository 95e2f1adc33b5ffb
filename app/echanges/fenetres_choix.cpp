#include "app/echanges/fenetres_choix.h"

#include <QApplication>

#include "drawing/contexte_dessin.h"
#include "formats/export/ports_export.h"
#include "formats/import/galeries_import.h"
#include "platform/qt/conversions_qt.h"
#include "survey/cavite.h"
#include "survey/contexte_document.h"
#include "survey/reseau.h"
#include "views/windows/fiche_origine_import.h"
#include "views/windows/fiche_select_transfert.h"
#include "formats/contexte_formats.h"
#include "survey/contexte_survey.h"

namespace app {

void InstalleFenetresChoix() {
  // The shots of the active cave picked in the selection window over the
  // network exported (whichever network is open), left marked.  A window
  // refused at creation is not shown and counts as cancelled.
  formats::ContexteFormats().FenetresExport.ChoisitVisees = [](const formats::TDemandeChoixVisees& demande) {
    survey::TReseau* reseau = demande.Reseau;
    if (!reseau || !demande.Cavite) return false;
    drawing::GardeValeur<survey::TCavite*> active(reseau->LaCaviteActive, demande.Cavite);
    auto fenetre = views::TFicheGraphique::CreeCalculee<views::TFicheSelectTransfert>(survey::TReseauTenu(reseau),
                                                                                      QApplication::activeWindow());
    fenetre->Noyau().ComposCoupe = demande.ComposCoupe;
    fenetre->setWindowTitle(platform::qt::Q(demande.Titre));
    return fenetre->Execute() == QDialog::Accepted;
  };
  // The cave being imported is the network's active cave while the gallery
  // dialog shows the window; the station chosen stays in its PointImport.
  formats::ContexteFormats().FenetresImport.ChoisitOrigineImport = [](survey::TCavite& cavite) {
    survey::TReseau* reseau = survey::ContexteSurvey().Document.ReseauCourant;
    if (!reseau || reseau->LaCaviteActive != &cavite) return false;
    auto fenetre = views::TFicheGraphique::CreeCalculee<views::TFicheOrigineImport>(survey::TReseauTenu(reseau),
                                                                                    QApplication::activeWindow());
    return fenetre->Execute() == QDialog::Accepted;
  };
}

}  // namespace app
