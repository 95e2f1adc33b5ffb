/*
 * Dialog for entering a surface point: its name, a symbol from the network's library with a
 * preview, a free comment, and coordinates typed either as X/Y/Z or as WGS84 latitude and
 * longitude. Unit, WGS format, projection and zone are remembered across uses in
 * ContexteApp().Coordonnees. InitRectif fills the fields from a point. On OK, accept calls
 * Transfere, which converts the coordinates into the network's projection and writes the point
 * only if something differs. Execute sets the target point only for the duration of exec.
 */
#include "app/saisie/coord_dlg.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "app/commun/contexte_app.h"
#include "app/saisie/lignes_texte.h"
#include "drawing/objet_motif_de_base.h"
#include "foundation/catalogue.h"
#include "foundation/chaines.h"
#include "foundation/point_topo.h"
#include "platform/dialogs.h"
#include "platform/qt/boutons_dialogue.h"
#include "platform/qt/conversions_qt.h"
#include "platform/qt/qt_canvas.h"
#include "platform/qt/windows1252_text.h"
#include "projections/services.h"
#include "survey/contexte_document.h"
#include "survey/point_speleo.h"
#include "survey/reseau.h"
#include "views/cadres/cadres_projection.h"
#include "survey/contexte_survey.h"

namespace app {

using views::TGroupeRadio;
using views::TCadreProjectionWGS;
using views::TCadreSaisieCoord;

using foundation::IdMsg;
using foundation::Msg;
using platform::qt::Q;
using survey::TPointSpeleo;

namespace {
// Side of the symbol preview, in pixels.
constexpr int TailleVisuSymbole = 48;
}  // namespace

TCoordDlg::TCoordDlg(QWidget* parent) : QDialog(parent) {
  setObjectName("CoordDlg");
  setWindowTitle(Q(Msg(IdMsg::AppCoordTitre)));
  MemoireCoordonnees& m = ContexteApp().Coordonnees;
  const survey::TReseau* reseau = survey::ContexteSurvey().Document.ReseauCourant;
  auto* haut = new QVBoxLayout(this);
  auto* f = new QFormLayout;
  EditNom = new QLineEdit(this);
  platform::qt::KeepWindows1252(*EditNom);
  EditNom->setObjectName("EditNom");
  f->addRow(Q(Msg(IdMsg::AppCoordDesignation)), EditNom);
  NatureBox = new QComboBox(this);
  NatureBox->setObjectName("NatureBox");
  // Row 0 is "indéterminé", and row i+1 stands for symboles_[i]. Every reader of NatureBox applies
  // this offset.
  NatureBox->addItem(Q(Msg(IdMsg::AppCoordIndetermine)));
  if (reseau) {
    const survey::TPartieReseau& bib = reseau->Partie(survey::TGenrePartie::BibliothequeMotifs);
    // Symbols are read by index until SymboleSurface returns null.
    for (int i = 0;; ++i) {
      survey::TMotifDocument* s = bib.SymboleSurface(i);
      if (!s) break;
      symboles_.push_back(s);
      const auto& nom = survey::ContexteSurvey().Ports.NomCategorieSurface;
      // Without a NomCategorieSurface port, the symbol's row is left blank.
      NatureBox->addItem(Q(nom ? nom(s) : std::string()));
    }
  }
  NatureBox->setCurrentIndex(0);
  VisuSymbole = new QLabel(this);
  VisuSymbole->setObjectName("VisuSymbole");
  VisuSymbole->setFixedSize(TailleVisuSymbole, TailleVisuSymbole);
  auto* nature = new QHBoxLayout;
  nature->addWidget(NatureBox, 1);
  nature->addWidget(VisuSymbole);
  f->addRow(Q(Msg(IdMsg::AppCoordNature)), nature);
  connect(NatureBox, &QComboBox::currentIndexChanged, this, [this] { DessineSymbole(); });
  DessineSymbole();
  haut->addLayout(f);
  CadreProjection = new TCadreProjectionWGS(this);
  CadreProjection->setObjectName("CadreProjection");
  haut->addWidget(CadreProjection);
  CadreCoord = new TCadreSaisieCoord(this);
  CadreCoord->setObjectName("CadreCoord");
  haut->addWidget(CadreCoord);
  haut->addWidget(new QLabel(Q(Msg(IdMsg::AppCoordCommentaire)), this));
  MemoCommentaire = new QPlainTextEdit(this);
  platform::qt::KeepWindows1252(*MemoCommentaire);
  MemoCommentaire->setObjectName("MemoCommentaire");
  haut->addWidget(MemoCommentaire);
  haut->addLayout(platform::qt::BoutonsOKAnnuler(this, OKBtn));

  // Unit and WGS format start from the remembered values.
  CadreCoord->FixeUnite(m.Unite);
  CadreCoord->FormatWGSRdg->FixeItemIndex(m.FormatWGS);
  const bool avecProjection = reseau && !reseau->Projection.empty();
  if (avecProjection) {
    // The first time a network with a projection is met, its projection and zone become the
    // remembered ones.
    if (!m.ProjectionPrise) {
      m.ProjectionPrise = true;
      m.Projection = reseau->Projection;
      m.Fuseau = reseau->NumFuseau;
    }
    const bool rectif = survey::ContexteSurvey().Document.RectifEnCours;
    // A correction starts from the network's own system, a new entry from the last system used.
    // The network's system is also passed as the target.
    CadreProjection->InitCadre(rectif ? reseau->Projection : m.Projection, rectif ? reseau->NumFuseau : m.Fuseau,
                               reseau->Projection, reseau->NumFuseau, CadreCoord, Msg(IdMsg::AppCoordDuPointSaisi));
  } else {
    // Without a network projection the frame is hidden. Transfere then skips conversion, and
    // accept remembers nothing.
    CadreProjection->hide();
  }
  for (TGroupeRadio* g : {CadreCoord->UniteGroup, CadreCoord->NSRdg, CadreCoord->OERdg, CadreProjection->RdgTypeCoord,
                          CadreProjection->SystemRdg})
    connect(g, &TGroupeRadio::Click, this, [this] { ReporteFocus(); });
  EditNom->setFocus();
}

void TCoordDlg::ReporteFocus() {
  if (!CadreCoord->PanelAngles->isHidden())
    CadreCoord->EditLat->setFocus();
  else
    CadreCoord->EditX->setFocus();
}

void TCoordDlg::DessineSymbole() {
  const int nature = NatureBox->currentIndex();
  // Row 0 maps to no symbol. A symbol that is not a TObjetMotifdeBase also leaves the preview
  // empty.
  auto* motif = nature > 0 ? dynamic_cast<drawing::TObjetMotifdeBase*>(symboles_[static_cast<size_t>(nature - 1)])
                           : nullptr;
  if (!motif) {
    VisuSymbole->clear();
    return;
  }
  // The symbol is drawn on an offscreen canvas the size of the preview, then shown as a pixmap.
  platform::QtCanvas canvas(TailleVisuSymbole, TailleVisuSymbole);
  motif->DessineVisuMotif(canvas, {0, 0, TailleVisuSymbole, TailleVisuSymbole});
  VisuSymbole->setPixmap(QPixmap::fromImage(canvas.Image()));
}

SaisiePointSurface::SaisiePointSurface(const TPointSpeleo& p)
    : Nom(p.DesignPTopo),
      X(p.X),
      Y(p.Y),
      Z(p.Z),
      Symbole(p.CategorieSurface),
      Commentaire(p.Commentaire.Lues()),
      Type(p.TypePoint) {}

void TCoordDlg::InitRectif(const TPointSpeleo& PointTemp) {
  EditNom->setText(Q(PointTemp.DesignPTopo));
  int position = -1;
  for (size_t i = 0; i < symboles_.size(); ++i)
    if (symboles_[i] == PointTemp.CategorieSurface) position = static_cast<int>(i);
  NatureBox->setCurrentIndex(position + 1);
  // The comment is shown trimmed of its outer blank lines, which Transfere takes into account when
  // comparing.
  MemoCommentaire->setPlainText(Q(Lignes(PointTemp.Commentaire, "\n")).trimmed());
  CadreCoord->AfficheCoordPt(PointTemp);
  // Unit 1 is the one Transfere does not multiply by 1000, so the point's stored values show as
  // they are.
  CadreCoord->FixeUnite(1);
}

bool TCoordDlg::Transfere(TPointSpeleo& PointTemp) {
  MemoireCoordonnees& m = ContexteApp().Coordonnees;
  // The unit is remembered first, even when the conversion below then fails.
  m.Unite = CadreCoord->UniteGroup->ItemIndex();
  const survey::TReseau* reseau = survey::ContexteSurvey().Document.ReseauCourant;
  const std::string projDoc = reseau ? reseau->Projection : std::string();
  const int32_t fuseauDoc = reseau ? reseau->NumFuseau : -1;
  double x = 0, y = 0, z = 0;
  auto echec = [&](const std::string& systeme) {
    platform::Dialogs::Current().ShowMessage(platform::MessageKind::Warning, 
        foundation::RemplaceMarques(Msg(IdMsg::AppCoordConversionImpossible), {systeme, projDoc}));
    return false;
  };
  // The angle path is taken only when both the projection frame and the angle panel are visible.
  // Degrees are turned into radians and projected from WGS84 into the document's system, with the
  // zone starting at the document's.
  if (!CadreProjection->isHidden() && !CadreCoord->PanelAngles->isHidden()) {
    z = TCadreSaisieCoord::NombreDuChamp(CadreCoord->EditZWGS);
    CadreCoord->EditLatKeyUp();
    CadreCoord->EditLongKeyUp();
    int32_t zone = fuseauDoc;
    const double lat = CadreCoord->ValResultLat() * M_PI / 180, lon = CadreCoord->ValResultLong() * M_PI / 180;
    if (projections::DatumVersGrille("WGS84", projDoc, lat, lon, x, y, zone) != projections::CodeFait)
      return echec("WGS84");
  } else {
    x = TCadreSaisieCoord::NombreDuChamp(CadreCoord->EditX);
    y = TCadreSaisieCoord::NombreDuChamp(CadreCoord->EditY);
    z = TCadreSaisieCoord::NombreDuChamp(CadreCoord->EditZ);
    // Unit 0 means kilometres, so 12.5 typed becomes 12500.
    if (CadreCoord->UniteGroup->ItemIndex() == 0) {
      x *= 1000;
      y *= 1000;
    }
    const std::string systeme = CadreProjection->ProjectActive;
    const int32_t zone = CadreProjection->ZoneActive();
    // Typed values are converted only when all of these hold: the frame is shown, Rattache holds,
    // both systems are named, and the system or zone differs from the document's. The same system
    // and zone are taken as typed.
    if (!CadreProjection->isHidden() && CadreProjection->Rattache() && !systeme.empty() && !projDoc.empty() &&
        !(systeme == projDoc && zone == fuseauDoc)) {
      foundation::TPointTopo p;
      p.X = x;
      p.Y = y;
      if (projections::ChangeProjectionPoint(projDoc, fuseauDoc, systeme, zone, p) != projections::CodeFait)
        return echec(systeme);
      x = p.X;
      y = p.Y;
    }
  }
  const int nature = NatureBox->currentIndex();
  std::vector<std::string> commentaire;
  const QString memo = MemoCommentaire->toPlainText();
  // An empty memo gives no lines rather than one empty line.
  if (!memo.isEmpty())
    for (const QString& l : memo.split('\n')) commentaire.push_back(l.toStdString());
  // The point's comment is shown trimmed: lines that only lose their outer
  // blank lines are the same comment.
  if (QString::fromStdString(Lignes(PointTemp.Commentaire, "\n")).trimmed() == memo.trimmed())
    commentaire = PointTemp.Commentaire.Lues();
  const SaisiePointSurface avant(PointTemp);
  SaisiePointSurface apres = avant;
  apres.Nom = EditNom->text().toStdString();
  apres.X = x;
  apres.Y = y;
  apres.Z = z;
  apres.Symbole = nature > 0 ? symboles_[static_cast<size_t>(nature - 1)] : nullptr;
  apres.Commentaire = commentaire;
  // A point that is not yet a surface point always counts as changed, since it becomes one.
  if (!PointTemp.EstPointSurface()) apres.Type = survey::PointSurface;
  // When nothing changed, the point and the document's modified flag are left alone.
  if (apres == avant) return true;
  PointTemp.TypePoint = survey::PointSurface;
  PointTemp.DesignPTopo = apres.Nom;
  PointTemp.X = x;
  PointTemp.Y = y;
  PointTemp.Z = z;
  PointTemp.CategorieSurface = nature > 0 ? symboles_[static_cast<size_t>(nature - 1)] : nullptr;
  // vCatPt is the symbol's index in symboles_, or -1 for "indéterminé".
  PointTemp.vCatPt = nature - 1;
  PointTemp.Commentaire = commentaire;
  survey::ContexteSurvey().Document.DocumentModifie = true;
  return true;
}

void TCoordDlg::accept() {
  // When the coordinates do not convert, returning before QDialog::accept keeps the dialog open.
  if (cible_ && !Transfere(*cible_)) return;
  // The WGS format, projection and zone are remembered only outside corrections and only when the
  // frame was shown.
  if (!survey::ContexteSurvey().Document.RectifEnCours && !CadreProjection->isHidden()) {
    MemoireCoordonnees& m = ContexteApp().Coordonnees;
    m.FormatWGS = CadreCoord->FormatWGSRdg->ItemIndex();
    m.Projection = CadreProjection->ProjectActive;
    m.Fuseau = CadreProjection->ZoneActive();
  }
  QDialog::accept();
}

bool TCoordDlg::Execute(TPointSpeleo& point) {
  // cible_ is set only during exec, so accept transfers only when run through Execute.
  cible_ = &point;
  const bool ok = exec() == QDialog::Accepted;
  cible_ = nullptr;
  return ok;
}

}  // namespace app
