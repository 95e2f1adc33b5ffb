/*
 * Dialog for recording a point picked on a plan window as a new surface point of the current
 * network. The constructor proposes a name, shows the fixed X and Y, marks the point on the
 * window's points layer and places itself near it. RajouteClick builds the point, hands it to the
 * network's surface list and closes. The destructor hides the layer again if the constructor had
 * to show it, removes the marker and redraws.
 */
#include "app/saisie/enregistrer_point_dlg.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

#include "platform/qt/windows1252_text.h"
#include "app/commun/contexte_app.h"
#include "foundation/catalogue.h"
#include "foundation/chaines.h"
#include "survey/contexte_document.h"
#include "survey/liste_points.h"
#include "survey/point_speleo.h"
#include "survey/reseau.h"
#include "survey/contexte_survey.h"

namespace app {

using foundation::IdMsg;
using foundation::Msg;

namespace {

// Local conversion used for every text in this dialog.
QString Q(const std::string& s) { return QString::fromStdString(s); }

// The document a name was recorded in: its network and its path.
std::string IdentiteDocument() {
  const survey::ContexteDocument& d = survey::ContexteSurvey().Document;
  // The network's address plus the file path. A different network gives a different identity even
  // when the path is the same.
  return std::to_string(reinterpret_cast<uintptr_t>(d.ReseauCourant)) + "|" + d.NomFichierCourant;
}

}  // namespace

TDlgEnregistrerPoint::TDlgEnregistrerPoint(FenetrePlanPoints& fenetre, const foundation::TPointTopo& vPt,
                                           QWidget* parent)
    : QDialog(parent), fenetre_(fenetre), UnPt(vPt) {
  setObjectName("DlgEnregistrerPoint");
  setWindowTitle(Q(Msg(IdMsg::AppEnregPointTitre)));
  auto* haut = new QVBoxLayout(this);
  auto* f = new QFormLayout;
  auto champ = [this](const char* nom) {
    auto* e = new QLineEdit(this);
    e->setObjectName(nom);
    return e;
  };
  EditNom = champ("EditNom");
  platform::qt::KeepWindows1252(*EditNom);
  EditX = champ("EditX");
  EditY = champ("EditY");
  EditZ = champ("EditZ");
  // X and Y come from the picked point and cannot be edited; only the name and Z are typed.
  EditX->setReadOnly(true);
  EditY->setReadOnly(true);
  f->addRow(Q(Msg(IdMsg::AppCoordDesignation)), EditNom);
  f->addRow("X : ", EditX);
  f->addRow("Y : ", EditY);
  f->addRow("Z : ", EditZ);
  haut->addLayout(f);
  auto* boutons = new QHBoxLayout;
  RajouteBtn = new QPushButton(Q(Msg(IdMsg::AppEnregPointRajouter)), this);
  RajouteBtn->setObjectName("RajouteBtn");
  auto* fermer = new QPushButton(Q(Msg(IdMsg::AppCfgAnnuler)), this);
  fermer->setObjectName("AnnulerBtn");
  boutons->addWidget(RajouteBtn);
  boutons->addStretch();
  boutons->addWidget(fermer);
  haut->addLayout(boutons);
  connect(RajouteBtn, &QPushButton::clicked, this, [this] { RajouteClick(); });
  connect(fermer, &QPushButton::clicked, this, &QDialog::reject);

  // The name proposed: the next one after the last recorded in this
  // document, else one more than the number of surface points.
  const MemoireCoordonnees& m = ContexteApp().Coordonnees;
  const survey::TReseau* reseau = survey::ContexteSurvey().Document.ReseauCourant;
  const survey::TListedePoints* surface = reseau ? reseau->LesPointsSurface() : nullptr;
  // The last recorded name is incremented only when it was recorded in this same document.
  // Otherwise, with 4 surface points, the prefix followed by " 5" is proposed.
  if (!m.DernierPointEnregistre.empty() && m.DocumentDernierPoint == IdentiteDocument())
    EditNom->setText(Q(foundation::IncrementeNom(m.DernierPointEnregistre, true)));
  else
    EditNom->setText(Q(Msg(IdMsg::AppEnregPointPrefixe) + " " + std::to_string((surface ? surface->Count() : 0) + 1)));
  auto texte = [](double v) { return QString::fromStdString(foundation::ReelEnStrFixe(v, 20, 1)).trimmed(); };
  EditX->setText(texte(UnPt.X));
  EditY->setText(texte(UnPt.Y));

  // A hidden points layer is shown for the dialog's lifetime, and coucheCachee_ tells the
  // destructor to hide it again.
  coucheCachee_ = !fenetre_.CouchePointsVisible();
  if (coucheCachee_) fenetre_.MontreCouchePoints(true);
  // The marker's handle is kept so the destructor removes only this marker.
  marque_ = fenetre_.AjouteMarque(UnPt);
  fenetre_.Redessine();
  const QPoint ecran = fenetre_.PositionEcran(UnPt);
  // The size is computed first because the position depends on width and height.
  adjustSize();
  // The dialog is placed up and to the left of the point: a point at screen (300, 400) with a
  // 250×180 dialog gives (110, 290). An edge closer than 50 pixels moves it 100 pixels right of or
  // below the point instead: at x 100, left would be −90, so it becomes 200.
  int gauche = ecran.x() - width() + 60, dessus = ecran.y() - height() + 70;
  if (gauche < 50) gauche = ecran.x() + 100;
  if (dessus < 50) dessus = ecran.y() + 100;
  move(gauche, dessus);
}

TDlgEnregistrerPoint::~TDlgEnregistrerPoint() {
  if (coucheCachee_) fenetre_.MontreCouchePoints(false);
  // Only its own marker: what was added to the layer meanwhile stays.
  if (marque_ >= 0) fenetre_.RetireMarque(marque_);
  fenetre_.Redessine();
}

void TDlgEnregistrerPoint::RajouteClick() {
  survey::TReseau* reseau = survey::ContexteSurvey().Document.ReseauCourant;
  survey::TListedePoints* surface = reseau ? reseau->LesPointsSurface() : nullptr;
  // With no network or no surface list, the click does nothing and the dialog stays open.
  if (!surface) return;
  auto p = std::make_unique<survey::TPointSpeleo>();
  p->TypePoint = survey::PointSurface;
  p->DesignPTopo = EditNom->text().toStdString();
  p->X = UnPt.X;
  p->Y = UnPt.Y;
  double z = 0;
  // Spaces are removed before Z is read. An empty or unreadable Z leaves the new point's default
  // value.
  const std::string tz = EditZ->text().remove(' ').toStdString();
  if (!tz.empty() && foundation::LitReel(tz, z)) p->Z = z;
  MemoireCoordonnees& m = ContexteApp().Coordonnees;
  m.DernierPointEnregistre = p->DesignPTopo;
  // The name and document identity are remembered so the next dialog on this document proposes the
  // name after this one.
  m.DocumentDernierPoint = IdentiteDocument();
  // Ownership of the new point passes to the surface list.
  surface->Add(std::move(p));
  survey::ContexteSurvey().Document.DocumentModifie = true;
  // The button is disabled and SurfAjoute records that a point was added before the dialog closes
  // as accepted.
  RajouteBtn->setEnabled(false);
  SurfAjoute = true;
  accept();
}

}  // namespace app
