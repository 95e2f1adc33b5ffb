/*
 * Lets the user pick which of several stations a gallery is attached to, or none. Init builds the
 * whole content: a radio group whose first choice is none, followed by one choice per station.
 * Choix reads the choice shifted down by one, and Transfere writes it back into the stations'
 * Annexe flags.
 */
#include "app/saisie/rattach_dialog.h"

#include <QLabel>
#include <QRadioButton>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/catalogue.h"
#include "platform/qt/boutons_dialogue.h"
#include "platform/qt/conversions_qt.h"
#include "survey/contexte_document.h"
#include "survey/galerie.h"
#include "survey/point_speleo.h"
#include "views/cadres/cadres_projection.h"
#include "survey/contexte_survey.h"

namespace app {

using views::TGroupeRadio;

using foundation::IdMsg;
using foundation::Msg;
using platform::qt::Q;
using platform::qt::SansRaccourci;
using platform::qt::VersStd;
using survey::TPointSpeleo;

TRattachDialog::TRattachDialog(QWidget* parent) : QDialog(parent) { setObjectName("RattachDialog"); }

void TRattachDialog::Init(const std::string& DesignGal, const std::string& DesignRattach,
                          const std::vector<TPointSpeleo*>& LPts) {
  PtsRattach = LPts;
  setWindowTitle(Q(Msg(IdMsg::AppRattachTitre) + DesignRattach));
  auto* haut = new QVBoxLayout(this);
  LabelGalerie = new QLabel(QString::fromStdString(DesignGal).trimmed(), this);
  LabelGalerie->setObjectName("LabelGalerie");
  // A rectification under way changes both the explanation shown and the preselected choice.
  const bool rectif = survey::ContexteSurvey().Document.RectifEnCours;
  LabelTexte = new QLabel(Q(Msg(rectif ? IdMsg::AppRattachRectif : IdMsg::AppRattachDejaUn)), this);
  LabelTexte->setObjectName("LabelTexte");
  std::vector<std::string> items{Msg(IdMsg::AppRattachAucun)};
  for (const TPointSpeleo* p : LPts)
    items.push_back(Msg(IdMsg::AppRattachPoint) + VersStd(SansRaccourci(p->DesignPTopo)));
  PointsRdg = new TGroupeRadio(Q(Msg(IdMsg::AppRattachIndiquer)), items, 1, this);
  PointsRdg->setObjectName("PointsRdg");
  for (int i = 0; i < PointsRdg->Nombre(); ++i) PointsRdg->Item(i)->setObjectName("PointsRdg" + QString::number(i));
  int choix = 0;
  // The loop keeps the last non-annex station, so with several the last one is preselected;
  // otherwise choice 0, none, stays.
  if (rectif)
    for (size_t i = 0; i < LPts.size(); ++i)
      if (!LPts[i]->EstAnnexe()) choix = static_cast<int>(i) + 1;
  PointsRdg->FixeItemIndex(choix);
  haut->addWidget(LabelGalerie);
  haut->addWidget(LabelTexte);
  haut->addWidget(PointsRdg);
  QPushButton* ok = nullptr;
  haut->addLayout(platform::qt::BoutonsOKAnnuler(this, ok));
  // The dialog grows by 20 pixels of height for each station listed.
  resize(width(), sizeHint().height() + 20 * static_cast<int>(LPts.size()));
}

// Radio index 0 is "none" and gives -1; index k gives the station at k-1 in the list passed to
// Init.
int TRattachDialog::Choix() const { return PointsRdg->ItemIndex() - 1; }

void TRattachDialog::Transfere() {
  const int c = Choix();
  // Only the chosen station gets Annexe 0 and every other station gets 1; with none chosen (-1),
  // all of them become annexes.
  for (size_t i = 0; i < PtsRattach.size(); ++i) PtsRattach[i]->Annexe = static_cast<int>(i) == c ? 0 : 1;
}

}  // namespace app
