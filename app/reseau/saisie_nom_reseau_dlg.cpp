/*
 * Names a network and sets its coordinate system. Document.RectifEnCours, read once in the
 * constructor, selects the mode. When correcting, the active frame starts on the network's system,
 * and if one is set a button toggles a second frame for a new system to convert into. For a new
 * network the active frame starts empty. accept checks the name, then either converts the network
 * after confirmation or records the active frame's system, and for a new network also calls
 * CreeCaviteSurface.
 */
#include "app/reseau/saisie_nom_reseau_dlg.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/catalogue.h"
#include "foundation/chaines.h"
#include "platform/dialogs.h"
#include "platform/qt/boutons_dialogue.h"
#include "platform/qt/windows1252_text.h"
#include "survey/contexte_document.h"
#include "survey/reseau.h"
#include "views/cadres/cadres_projection.h"
#include "survey/contexte_survey.h"

namespace app {

using views::TGroupeRadio;
using views::TCadreProjectionSimple;

using foundation::IdMsg;
using foundation::Msg;

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }
QString M(IdMsg id) { return Q(Msg(id)); }

// A zone of 0 or less than 0 alike means none for a single-zone system; the
// frames give -1, older documents 0.
int32_t Zone(int32_t z) { return z == 0 ? -1 : z; }

// Compares names exactly and zones after Zone: a zone of 0 and a zone of -1 on the same name
// match, while zones 2 and 3 do not.
bool MemeSysteme(const std::string& a, int32_t za, const std::string& b, int32_t zb) {
  return a == b && Zone(za) == Zone(zb);
}

}  // namespace

// rectif_ is copied once here; later changes to RectifEnCours do not alter this dialog.
TSaisieNomReseauDlg::TSaisieNomReseauDlg(survey::TReseau& UnReseau, QWidget* parent)
    : QDialog(parent), LeReseau(&UnReseau), rectif_(survey::ContexteSurvey().Document.RectifEnCours) {
  setObjectName("SaisieNomReseauDlg");
  setWindowTitle(M(IdMsg::AppReseauTitre));
  auto* haut = new QVBoxLayout(this);
  auto* nom = new QFormLayout;
  EditNom = new QLineEdit(Q(LeReseau->Nom), this);
  platform::qt::KeepWindows1252(*EditNom);
  EditNom->setObjectName("EditNom");
  nom->addRow(M(IdMsg::AppReseauNom), EditNom);
  haut->addLayout(nom);

  CadreProjectionActive = new TCadreProjectionSimple(this);
  CadreProjectionActive->setObjectName("CadreProjectionActive");
  // When correcting, the frame shows the current system; a new network starts with none.
  if (rectif_)
    CadreProjectionActive->InitCadre(LeReseau->Projection, LeReseau->NumFuseau, LeReseau->Projection,
                                     LeReseau->NumFuseau);
  else
    CadreProjectionActive->InitCadre("", 0, "", 0);
  haut->addWidget(CadreProjectionActive);

  ChangeProjBtn = new QPushButton(M(IdMsg::AppReseauChangement) + M(IdMsg::AppReseauAvecRecalcul), this);
  ChangeProjBtn->setObjectName("ChangeProjBtn");
  ChangeProjBtn->setAutoDefault(false);
  // Shown only when correcting a network that already has a system, since a conversion needs a
  // source system.
  ChangeProjBtn->setVisible(rectif_ && !LeReseau->Projection.empty());
  haut->addWidget(ChangeProjBtn);

  CadreProjectionNouvelle = new TCadreProjectionSimple(this);
  CadreProjectionNouvelle->setObjectName("CadreProjectionNouvelle");
  CadreProjectionNouvelle->hide();
  haut->addWidget(CadreProjectionNouvelle);

  haut->addLayout(platform::qt::BoutonsOKAnnuler(this, OKBtn, &AnnulerBtn));
  haut->addStretch();

  connect(ChangeProjBtn, &QPushButton::clicked, this, [this] { ChangeProjBtnClick(); });
  // After the frame's own handling of the click.
  connect(CadreProjectionActive->SimpleCoordsRdg, &TGroupeRadio::Click, this, [this] { RdgTypeCoordClick(); });
  EditNom->setFocus();
}

void TSaisieNomReseauDlg::RdgTypeCoordClick() {
  // Also requires the active frame to be attached, re-evaluated after each click on the coordinate
  // type.
  ChangeProjBtn->setVisible(rectif_ && CadreProjectionActive->Rattache() && !LeReseau->Projection.empty());
}

void TSaisieNomReseauDlg::ChangeProjBtnClick() {
  // Each click toggles the mode. The new frame is reset to the current system every time, so an
  // earlier choice is discarded, and its coordinate type is locked. The active frame is disabled
  // while the new one is shown.
  RecalculProj = !RecalculProj;
  CadreProjectionNouvelle->InitCadre(LeReseau->Projection, LeReseau->NumFuseau, LeReseau->Projection,
                                     LeReseau->NumFuseau);
  CadreProjectionNouvelle->SimpleCoordsRdg->setEnabled(false);
  CadreProjectionNouvelle->GroupProject->setTitle(M(IdMsg::AppReseauNouvelleProjection));
  CadreProjectionActive->setEnabled(!RecalculProj);
  CadreProjectionNouvelle->setVisible(RecalculProj);
  ChangeProjBtn->setText(M(IdMsg::AppReseauChangement) +
                         M(RecalculProj ? IdMsg::AppReseauSansRecalcul : IdMsg::AppReseauAvecRecalcul));
}

void TSaisieNomReseauDlg::accept() {
  auto& dialogues = platform::Dialogs::Current();
  const std::string nom = EditNom->text().toStdString();
  // A name of blanks only is refused and the dialog stays open with the focus on the name.
  if (foundation::OteBlancs(nom).empty()) {
    dialogues.ShowMessage(platform::MessageKind::Warning, Msg(IdMsg::AppNomReseauVide));
    EditNom->setFocus();
    return;
  }
  survey::TReseau& r = *LeReseau;
  bool convertit = false;
  // Read in every case but only used when a conversion is requested.
  const std::string nouveau = CadreProjectionNouvelle->ProjectActive;
  const int32_t zoneNouvelle = CadreProjectionNouvelle->ZoneActive();
  if (rectif_ && RecalculProj) {
    // A change to the same system waits until the system differs or the
    // change is cancelled.
    if (MemeSysteme(nouveau, zoneNouvelle, r.Projection, r.NumFuseau)) return;
    // Yes converts, No keeps the coordinates and records the active frame's system in the branch
    // below, and any other answer returns with the dialog still open.
    switch (dialogues.AskYesNoCancel(Msg(IdMsg::AppReseauAppliquer))) {
      case platform::Answer::Yes: convertit = true; break;
      case platform::Answer::No: break;
      default: return;
    }
  }
  if (convertit) {
    // All or nothing: a failed change leaves the network and the dialog as they were.
    if (!r.ChangeProjection(r.Projection, r.NumFuseau, zoneNouvelle, nouveau)) return;
    r.Projection = nouveau;
    r.NumFuseau = zoneNouvelle;
    r.ChercheParamsProj();
  } else {
    // An unattached frame records an empty system. The fields are written only when the system
    // differs under MemeSysteme, so a stored zone 0 is not rewritten as -1.
    const std::string systeme = CadreProjectionActive->Rattache() ? CadreProjectionActive->ProjectActive : std::string();
    const int32_t zone = CadreProjectionActive->ZoneActive();
    if (!MemeSysteme(systeme, zone, r.Projection, r.NumFuseau)) {
      r.Projection = systeme;
      r.NumFuseau = zone;
    }
    r.ChercheParamsProj();
  }
  // The name and the modified flag are set only after the system is settled; a failed conversion
  // returns before this point.
  r.Nom = nom;
  survey::ContexteSurvey().Document.DocumentModifie = true;
  // Only a new network gets this call; a corrected one does not.
  if (!rectif_) r.CreeCaviteSurface();
  QDialog::accept();
}

}  // namespace app
