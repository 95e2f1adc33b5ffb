/*
 * Puts up the modal dialogs that survey code asks for about points: a surface point's coordinates,
 * which branch continues a gallery, a choice of attachment or surface point, and a point's
 * continuation observations. InstalleDialoguesPoints stores lambdas in
 * survey::ContexteSurvey().Ports, so survey code opens these dialogs with the active window as
 * parent and reads the result back. Two shared states shape them: ContexteApp().Coordonnees keeps
 * the unit, WGS format and projection last accepted.
 * survey::ContexteSurvey().Document.RectifEnCours, set during a correction, changes their initial
 * values.
 */
#include "app/dialogues_points.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <set>

#include "app/boutons_dialogue.h"
#include "app/cadre_saisie_date.h"
#include "app/cadre_saisie_ope.h"
#include "app/cadres_projection.h"
#include "app/contexte_app.h"
#include "drawing/objet_motif_de_base.h"
#include "foundation/catalogue.h"
#include "foundation/chaines.h"
#include "foundation/codage.h"
#include "foundation/dates.h"
#include "foundation/point_topo.h"
#include "foundation/utilitaires.h"
#include "platform/dialogs.h"
#include "platform/qt/qt_canvas.h"
#include "projections/services.h"
#include "survey/cavite.h"
#include "survey/contexte_document.h"
#include "survey/galerie.h"
#include "survey/lever.h"
#include "survey/liste_points.h"
#include "survey/parties_reseau.h"
#include "survey/point_speleo.h"
#include "survey/reseau.h"
#include "survey/contexte_survey.h"

namespace app {

namespace {
// Side of the symbol preview, in pixels.
constexpr int TailleVisuSymbole = 48;
}  // namespace

using foundation::IdMsg;
using foundation::Msg;
using survey::TPointSpeleo;

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Each string is followed by sep, the last too: {"a","b"} with "\n" gives "a\nb\n". Callers trim
// or chop the trailing separator.
std::string Lignes(const foundation::TMesStringList& l, const char* sep) {
  std::string t;
  for (const std::string& s : l) t += s + sep;
  return t;
}

}  // namespace

// --- Surface-point coordinates ------------------------------------------------------------------

TCoordDlg::TCoordDlg(QWidget* parent) : QDialog(parent) {
  setObjectName("CoordDlg");
  setWindowTitle(Q(Msg(IdMsg::AppCoordTitre)));
  MemoireCoordonnees& m = ContexteApp().Coordonnees;
  const survey::TReseau* reseau = survey::ContexteSurvey().Document.ReseauCourant;
  auto* haut = new QVBoxLayout(this);
  auto* f = new QFormLayout;
  EditNom = new QLineEdit(this);
  EditNom->setObjectName("EditNom");
  f->addRow(Q(Msg(IdMsg::AppCoordDesignation)), EditNom);
  NatureBox = new QComboBox(this);
  NatureBox->setObjectName("NatureBox");
  NatureBox->addItem(Q(Msg(IdMsg::AppCoordIndetermine)));
  // Combo index 0 is "undetermined". The symbol at combo index i + 1 is symboles_[i], and
  // DessineSymbole, InitRectif and Transfere all rely on that offset.
  if (reseau) {
    const survey::TPartieReseau& bib = reseau->Partie(survey::TGenrePartie::BibliothequeMotifs);
    // The library is read until SymboleSurface returns null.
    for (int i = 0;; ++i) {
      survey::TMotifDocument* s = bib.SymboleSurface(i);
      if (!s) break;
      symboles_.push_back(s);
      const auto& nom = survey::ContexteSurvey().Ports.NomCategorieSurface;
      // An item is added even when the name port is unset, so the combo rows stay aligned with
      // symboles_.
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
  // Draws the preview for index 0, which just clears it, because setting the index before the
  // connection emitted no signal.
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
  MemoCommentaire->setObjectName("MemoCommentaire");
  haut->addWidget(MemoCommentaire);
  haut->addLayout(BoutonsOKAnnuler(this, OKBtn));

  // The unit and WGS format start as last accepted in this run.
  CadreCoord->UniteGroup->FixeItemIndex(m.Unite);
  CadreCoord->FormatWGSRdg->FixeItemIndex(m.FormatWGS);
  const bool avecProjection = reseau && !reseau->Projection.empty();
  if (avecProjection) {
    // Only the first dialog of the run with a projected network copies that network's projection
    // into the memory. Later dialogs start from what accept last stored.
    if (!m.ProjectionPrise) {
      m.ProjectionPrise = true;
      m.Projection = reseau->Projection;
      m.Fuseau = reseau->NumFuseau;
    }
    const bool rectif = survey::ContexteSurvey().Document.RectifEnCours;
    // A correction starts from the document's own projection and zone, not the remembered ones.
    CadreProjection->InitCadre(rectif ? reseau->Projection : m.Projection, rectif ? reseau->NumFuseau : m.Fuseau,
                               reseau->Projection, reseau->NumFuseau, CadreCoord, Msg(IdMsg::AppCoordDuPointSaisi));
  } else {
    CadreProjection->hide();
  }
  // After any click on these radio groups, focus moves to the first field of whichever coordinate
  // panel is now shown.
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
  // Index 0, or a symbol that is not a TObjetMotifdeBase, leaves the preview empty.
  auto* motif = nature > 0 ? dynamic_cast<drawing::TObjetMotifdeBase*>(symboles_[static_cast<size_t>(nature - 1)])
                           : nullptr;
  if (!motif) {
    VisuSymbole->clear();
    return;
  }
  // The motif is drawn into an offscreen canvas of the label's size, and its image becomes the
  // pixmap.
  platform::QtCanvas canvas(TailleVisuSymbole, TailleVisuSymbole);
  motif->DessineVisuMotif(canvas, {0, 0, TailleVisuSymbole, TailleVisuSymbole});
  VisuSymbole->setPixmap(QPixmap::fromImage(canvas.Image()));
}

void TCoordDlg::InitRectif(const TPointSpeleo& PointTemp) {
  EditNom->setText(Q(PointTemp.DesignPTopo));
  // The last matching symbol wins. A category not in the list leaves -1, which selects index 0,
  // "undetermined".
  int position = -1;
  for (size_t i = 0; i < symboles_.size(); ++i)
    if (symboles_[i] == PointTemp.CategorieSurface) position = static_cast<int>(i);
  NatureBox->setCurrentIndex(position + 1);
  MemoCommentaire->setPlainText(Q(Lignes(PointTemp.Commentaire, "\n")).trimmed());
  CadreCoord->AfficheCoordPt(PointTemp);
  // Unit 1 is the one Transfere does not scale by 1000.
  CadreCoord->UniteGroup->FixeItemIndex(1);
}

bool TCoordDlg::Transfere(TPointSpeleo& PointTemp) {
  MemoireCoordonnees& m = ContexteApp().Coordonnees;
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
  // Latitude and longitude path, taken when both the projection frame and the angle panel are
  // shown. Degrees are converted to radians and projected from WGS84 into the document's
  // projection.
  if (!CadreProjection->isHidden() && !CadreCoord->PanelAngles->isHidden()) {
    z = TCadreSaisieCoord::NombreDuChamp(CadreCoord->EditZWGS);
    // The key-up handlers run, as typing would, before the results are read.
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
    // Unit 0 scales X and Y by 1000: 12.5 becomes 12500. Z is never scaled.
    if (CadreCoord->UniteGroup->ItemIndex() == 0) {
      x *= 1000;
      y *= 1000;
    }
    const std::string systeme = CadreProjection->ProjectActive;
    const int32_t zone = CadreProjection->ZoneActive();
    // Converts only when the frame is shown, attached, and both systems are named, and when the
    // entered system or zone differs from the document's.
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
  // Nothing is written to the point until every conversion has succeeded. A failure shows the
  // warning and returns false with the point untouched.
  PointTemp.TypePoint = survey::PointSurface;
  PointTemp.DesignPTopo = EditNom->text().toStdString();
  PointTemp.X = x;
  PointTemp.Y = y;
  PointTemp.Z = z;
  const int nature = NatureBox->currentIndex();
  PointTemp.CategorieSurface = nature > 0 ? symboles_[static_cast<size_t>(nature - 1)] : nullptr;
  // The category index is -1 for "undetermined".
  PointTemp.vCatPt = nature - 1;
  PointTemp.Commentaire.clear();
  const QString memo = MemoCommentaire->toPlainText();
  // The empty check avoids storing one empty comment line, which splitting an empty text would
  // give.
  if (!memo.isEmpty())
    for (const QString& l : memo.split('\n')) PointTemp.Commentaire.push_back(l.toStdString());
  survey::ContexteSurvey().Document.DocumentModifie = true;
  return true;
}

void TCoordDlg::accept() {
  // cible_ is set only inside Execute. A failed transfer returns before QDialog::accept, so the
  // dialog stays open for another try.
  if (cible_ && !Transfere(*cible_)) return;
  // The format and projection are remembered only outside a correction and when the frame was
  // shown.
  if (!survey::ContexteSurvey().Document.RectifEnCours && !CadreProjection->isHidden()) {
    MemoireCoordonnees& m = ContexteApp().Coordonnees;
    m.FormatWGS = CadreCoord->FormatWGSRdg->ItemIndex();
    m.Projection = CadreProjection->ProjectActive;
    m.Fuseau = CadreProjection->ZoneActive();
  }
  QDialog::accept();
}

bool TCoordDlg::Execute(TPointSpeleo& point) {
  // The target exists only during exec, so accept writes into this point and never into a stale
  // one.
  cible_ = &point;
  const bool ok = exec() == QDialog::Accepted;
  cible_ = nullptr;
  return ok;
}

// --- Gallery continuation choice --------------------------------------------------------------

TRattachDialog::TRattachDialog(QWidget* parent) : QDialog(parent) { setObjectName("RattachDialog"); }

void TRattachDialog::Init(const std::string& DesignGal, const std::string& DesignRattach,
                          const std::vector<TPointSpeleo*>& LPts) {
  // Radio item 0 means "none", and item i + 1 stands for LPts[i]; Choix and Transfere undo that
  // offset.
  PtsRattach = LPts;
  setWindowTitle(Q(Msg(IdMsg::AppRattachTitre) + DesignRattach));
  auto* haut = new QVBoxLayout(this);
  LabelGalerie = new QLabel(QString::fromStdString(DesignGal).trimmed(), this);
  LabelGalerie->setObjectName("LabelGalerie");
  const bool rectif = survey::ContexteSurvey().Document.RectifEnCours;
  LabelTexte = new QLabel(Q(Msg(rectif ? IdMsg::AppRattachRectif : IdMsg::AppRattachDejaUn)), this);
  LabelTexte->setObjectName("LabelTexte");
  std::vector<std::string> items{Msg(IdMsg::AppRattachAucun)};
  for (const TPointSpeleo* p : LPts) items.push_back(Msg(IdMsg::AppRattachPoint) + p->DesignPTopo);
  PointsRdg = new TGroupeRadio(Q(Msg(IdMsg::AppRattachIndiquer)), items, 1, this);
  PointsRdg->setObjectName("PointsRdg");
  for (int i = 0; i < PointsRdg->Nombre(); ++i) PointsRdg->Item(i)->setObjectName("PointsRdg" + QString::number(i));
  int choix = 0;
  // A correction preselects the last point that is not an annex; otherwise "none" is selected.
  if (rectif)
    for (size_t i = 0; i < LPts.size(); ++i)
      if (!LPts[i]->EstAnnexe()) choix = static_cast<int>(i) + 1;
  PointsRdg->FixeItemIndex(choix);
  haut->addWidget(LabelGalerie);
  haut->addWidget(LabelTexte);
  haut->addWidget(PointsRdg);
  QPushButton* ok = nullptr;
  haut->addLayout(BoutonsOKAnnuler(this, ok));
  // The height grows by 20 pixels for each point listed.
  resize(width(), sizeHint().height() + 20 * static_cast<int>(LPts.size()));
}

// -1 when "none" is chosen.
int TRattachDialog::Choix() const { return PointsRdg->ItemIndex() - 1; }

void TRattachDialog::Transfere() {
  const int c = Choix();
  // The chosen point gets Annexe 0 and every other point gets 1; with -1, all of them become
  // annexes.
  for (size_t i = 0; i < PtsRattach.size(); ++i) PtsRattach[i]->Annexe = static_cast<int>(i) == c ? 0 : 1;
}

// --- Attachment-point choice -------------------------------------------------------------------

TChoixRattachDlg::TChoixRattachDlg(survey::TCavite* ACavite, const std::string& MotifRattach, TPointSpeleo* vPtRat,
                                   bool SurfPossible, QWidget* parent)
    : QDialog(parent) {
  setObjectName("ChoixRattachDlg");
  setWindowTitle(Q(MotifRattach.empty() ? Msg(IdMsg::AppChoixRattachTitre) : MotifRattach));
  auto* haut = new QVBoxLayout(this);
  LabelNouveau = new QLabel(Q(Msg(IdMsg::AppChoixRattachNouveau)), this);
  LabelNouveau->setObjectName("LabelNouveau");
  LabelNouveau->setVisible(survey::ContexteSurvey().Document.RectifEnCours);
  haut->addWidget(LabelNouveau);
  ListePoints = new QListWidget(this);
  ListePoints->setObjectName("ListePoints");
  haut->addWidget(ListePoints);
  LabelGalerie = new QLabel(this);
  LabelGalerie->setObjectName("LabelGalerie");
  haut->addWidget(LabelGalerie);
  LabelCommentaire = new QLabel(this);
  LabelCommentaire->setObjectName("LabelCommentaire");
  haut->addWidget(LabelCommentaire);
  QPushButton* ok = nullptr;
  haut->addLayout(BoutonsOKAnnuler(this, ok));

  if (ACavite) {
    // All points of the cave are computed before its list is read.
    ACavite->CalculeTousPoints(true);
    std::set<const TPointSpeleo*> vus;
    // The set keeps the first occurrence of each point, so a point listed twice appears once and
    // in its first place.
    for (TPointSpeleo* p : ACavite->ListePoints)
      if (vus.insert(p).second) ListePtsCav.push_back(p);
    survey::TListedePoints* surface = ACavite->PointsSurfaceReseau();
    // Surface points are offered only when the caller allows them and the network has some.
    if (SurfPossible && surface && surface->Count() > 0)
      for (TPointSpeleo* p : *surface)
        if (vus.insert(p).second) ListePtsCav.push_back(p);
  }
  // The reference point itself is never offered.
  std::erase(ListePtsCav, vPtRat);
  if (vPtRat) {
    const foundation::TPointTopo ref = vPtRat->PtTopo();
    // dPt is the horizontal distance to the reference point, and it is set only when there is one.
    for (TPointSpeleo* p : ListePtsCav) p->dPt = foundation::DistanceXY(p->PtTopo(), ref);
  }
  // Nearest first. The stable sort keeps the gathering order between equal distances.
  std::stable_sort(ListePtsCav.begin(), ListePtsCav.end(),
                   [](const TPointSpeleo* a, const TPointSpeleo* b) { return a->dPt < b->dPt; });
  // Updates are suspended while the whole list is added in one call.
  ListePoints->setUpdatesEnabled(false);
  QStringList noms;
  noms.reserve(static_cast<int>(ListePtsCav.size()));
  for (const TPointSpeleo* p : ListePtsCav) noms << Q(p->DesignPTopo);
  ListePoints->addItems(noms);
  ListePoints->setUpdatesEnabled(true);
  connect(ListePoints, &QListWidget::currentRowChanged, this, [this](int) { Selection(); });
  // Selecting row 0 fires currentRowChanged, which fills the gallery and comment labels.
  if (!ListePtsCav.empty()) ListePoints->setCurrentRow(0);
}

TPointSpeleo* TChoixRattachDlg::PointSelectionne() const {
  const int r = ListePoints->currentRow();
  return r >= 0 && r < static_cast<int>(ListePtsCav.size()) ? ListePtsCav[static_cast<size_t>(r)] : nullptr;
}

void TChoixRattachDlg::Selection() {
  const TPointSpeleo* p = PointSelectionne();
  LabelGalerie->setText(Q(Msg(IdMsg::AppChoixRattachGalerie) + (p ? survey::NomGalerieDuPoint(p) : std::string())));
  LabelCommentaire->setText(p ? Q(p->Commentaire.Texte()) : QString());
}

TPointSpeleo* TChoixRattachDlg::Execute() {
  // With no candidate the dialog is never shown: a warning, then null.
  if (ListePtsCav.empty()) {
    platform::Dialogs::Current().ShowMessage(platform::MessageKind::Warning, Msg(IdMsg::AppChoixRattachAucun));
    return nullptr;
  }
  if (exec() != QDialog::Accepted) return nullptr;
  PointChoisi = PointSelectionne();
  return PointChoisi;
}

// --- Surface-point choice ------------------------------------------------------------------------

TChoixPtSurfaceDlg::TChoixPtSurfaceDlg(survey::TListedePoints& surface, TPointSpeleo* propose, QWidget* parent)
    : QDialog(parent), surface_(surface) {
  setObjectName("ChoixPtSurfaceDlg");
  setWindowTitle(Q(Msg(IdMsg::AppPtSurfaceTitre)));
  auto* haut = new QVBoxLayout(this);
  ListePoints = new QListWidget(this);
  ListePoints->setObjectName("ListePoints");
  haut->addWidget(ListePoints);
  LabelCommentaire = new QLabel(this);
  LabelCommentaire->setObjectName("LabelCommentaire");
  haut->addWidget(LabelCommentaire);
  NouveauBtn = new QPushButton(Q(Msg(IdMsg::AppPtSurfaceNouveau)), this);
  NouveauBtn->setObjectName("NouveauBtn");
  // Not auto-default, so Enter accepts the dialog instead of creating a point.
  NouveauBtn->setAutoDefault(false);
  QPushButton* ok = nullptr;
  QHBoxLayout* boutons = BoutonsOKAnnuler(this, ok);
  boutons->insertWidget(0, NouveauBtn);
  haut->addLayout(boutons);

  std::vector<std::pair<std::string, TPointSpeleo*>> cles;
  cles.reserve(static_cast<size_t>(surface.Count()));
  // Points are sorted by their upper-cased names, so letter case does not change the order;
  // points_ then follows the rows one for one.
  for (TPointSpeleo* p : surface) cles.emplace_back(foundation::EnMajuscules(p->DesignPTopo), p);
  std::stable_sort(cles.begin(), cles.end(),
                   [](const auto& a, const auto& b) { return foundation::CompareNomsPoints(a.first, b.first) < 0; });
  QStringList noms;
  for (const auto& [cle, p] : cles) {
    points_.push_back(p);
    noms << Q(p->DesignPTopo);
  }
  ListePoints->addItems(noms);
  connect(ListePoints, &QListWidget::currentRowChanged, this, [this](int) {
    const TPointSpeleo* p = PointSelectionne();
    LabelCommentaire->setText(p ? Q(p->Commentaire.Texte()) : QString());
  });
  const auto it = std::find(points_.begin(), points_.end(), propose);
  // The proposed point is selected when it is listed; otherwise the last row is. An empty list
  // gives -1, meaning no selection.
  ListePoints->setCurrentRow(propose && it != points_.end() ? static_cast<int>(it - points_.begin())
                                                            : static_cast<int>(points_.size()) - 1);
  connect(NouveauBtn, &QPushButton::clicked, this, [this] { NouveauPointClick(); });
  connect(this, &QDialog::accepted, this, [this] {
    // A point created by NouveauPointClick is kept; otherwise the selected row is returned.
    if (!PointChoisi) PointChoisi = PointSelectionne();
  });
}

TPointSpeleo* TChoixPtSurfaceDlg::PointSelectionne() const {
  const int r = ListePoints->currentRow();
  return r >= 0 && r < static_cast<int>(points_.size()) ? points_[static_cast<size_t>(r)] : nullptr;
}

void TChoixPtSurfaceDlg::NouveauPointClick() {
  TPointSpeleo* p = survey::TPointsSurface(surface_).AjoutePoint();
  // A null result leaves the dialog open.
  if (!p) return;
  PointChoisi = p;
  accept();
}

TPointSpeleo* ChoisitPointSurface(QWidget* owner, survey::TCavite& cavite, TPointSpeleo* propose) {
  survey::TListedePoints* surface = cavite.PointsSurfaceReseau();
  if (!surface) return nullptr;
  const int avant = surface->Count();
  TPointSpeleo* choisi = nullptr;
  // With no surface point yet, the list is skipped and a new point is created directly.
  if (avant == 0) {
    choisi = survey::TPointsSurface(*surface).AjoutePoint();
  } else {
    TChoixPtSurfaceDlg dlg(*surface, propose, owner);
    if (dlg.exec() == QDialog::Accepted) choisi = dlg.PointChoisi;
  }
  // When a point was added, by either path, the network's first cave rebuilds its point list.
  if (surface->Count() > avant && cavite.CavitesReseau && cavite.CavitesReseau->Count() > 0)
    cavite.CavitesReseau->First()->ReGenereListePoints(false);
  return choisi;
}

// --- Continuation observations ---------------------------------------------------------------------

TSaisieSuiteEtObsDlg::TSaisieSuiteEtObsDlg(const survey::TLever* vLever, QWidget* parent) : QDialog(parent) {
  setObjectName("SaisieSuiteEtObsDlg");
  setWindowTitle(Q(Msg(IdMsg::AppObsTitre)));
  auto* haut = new QVBoxLayout(this);
  auto* f = new QFormLayout;
  TypeSuiteBox = new QComboBox(this);
  TypeSuiteBox->setObjectName("TypeSuiteBox");
  // Combo indices match the enum values 0 to NombreSuitesPossibles - 1, and the casts in Suite and
  // Transfere rely on that.
  for (int i = 0; i < survey::NombreSuitesPossibles; ++i)
    TypeSuiteBox->addItem(Q(survey::TexteSuitePossible(static_cast<survey::TSuitePossible>(i))));
  TypeSuiteBox->setCurrentIndex(0);
  f->addRow(Q(Msg(IdMsg::AppObsTypeSuite)), TypeSuiteBox);
  EtatBox = new QComboBox(this);
  EtatBox->setObjectName("EtatBox");
  for (int i = 0; i < survey::NombreEtatsSuite; ++i)
    EtatBox->addItem(Q(survey::TexteEtatSuite(static_cast<survey::TEtatSuite>(i))));
  EtatBox->setCurrentIndex(0);
  f->addRow(Q(Msg(IdMsg::AppObsEtat)), EtatBox);
  haut->addLayout(f);
  CadreDate = new TCadreSaisieDate(this);
  CadreDate->setObjectName("CadreDate");
  haut->addWidget(CadreDate);
  CadreOpe = new TCadreSaisieOpe(this, ModeOperateurs::Observation);
  CadreOpe->setObjectName("CadreOpe");
  CadreOpe->Initialise();
  CadreOpe->FixeDesignPersonne(Msg(IdMsg::AppSuitesObservateurs));
  haut->addWidget(CadreOpe);
  MemoCommentaires = new QPlainTextEdit(this);
  MemoCommentaires->setObjectName("MemoCommentaires");
  haut->addWidget(MemoCommentaires);
  QPushButton* ok = nullptr;
  haut->addLayout(BoutonsOKAnnuler(this, ok));
  // Today is proposed during a correction, without a trip, or for the default trip. Otherwise the
  // trip's date and operators are used.
  if (survey::ContexteSurvey().Document.RectifEnCours || !vLever || vLever == survey::LeverParDefaut()) {
    CadreDate->FixeDateSaisie(foundation::Aujourdhui());
  } else {
    CadreDate->FixeDateSaisie(vLever->LaDate);
    CadreOpe->InitRectif(vLever->Operateurs);
  }
}

survey::TSuitePossible TSaisieSuiteEtObsDlg::Suite() const {
  // With no selection, -1 is clamped to the first kind.
  return static_cast<survey::TSuitePossible>(std::max(TypeSuiteBox->currentIndex(), 0));
}

void TSaisieSuiteEtObsDlg::InitRectif() {
  if (!UneObs) return;
  CadreDate->FixeDateSaisie(UneObs->LaDate);
  CadreOpe->InitRectif(UneObs->Observateurs);
  EtatBox->setCurrentIndex(static_cast<int>(UneObs->Observation.EtatSuite));
  // Drops the final newline that Lignes appends, if there are comments at all.
  MemoCommentaires->setPlainText(Q(Lignes(UneObs->Commentaires, "\n")).chopped(
      UneObs->Commentaires.empty() ? 0 : 1));
}

void TSaisieSuiteEtObsDlg::Transfere() {
  if (!UneObs) return;
  UneObs->LaDate = CadreDate->DateSaisie();
  CadreOpe->TransfereListe(UneObs->Observateurs);
  // The state is clamped to 0 when nothing is selected, like the kind.
  UneObs->Observation.EtatSuite = static_cast<survey::TEtatSuite>(std::max(EtatBox->currentIndex(), 0));
  UneObs->Commentaires.clear();
  const QString memo = MemoCommentaires->toPlainText();
  if (!memo.isEmpty())
    for (const QString& l : memo.split('\n')) UneObs->Commentaires.push_back(l.toStdString());
}

TListeSuiteObsDlg::TListeSuiteObsDlg(const survey::TLever* vLever, survey::TSuiteObs& vSuiteObs, TPointSpeleo* UnPoint,
                                     bool visuSeul, QWidget* parent)
    : QDialog(parent), VisuSeul(visuSeul), SuiteObsOrig(vSuiteObs), PointTmp(UnPoint),
      LeverSaisie(vLever ? vLever : survey::LeverParDefaut()) {
  setObjectName("ListeSuiteObsDlg");
  // The dialog edits a copy. The point's own list changes only in accept, so cancelling leaves it
  // as it was.
  vSuiteObs.CopieListeObs(SuiteObs);
  auto* haut = new QVBoxLayout(this);
  auto* f = new QFormLayout;
  NatureBox = new QComboBox(this);
  NatureBox->setObjectName("NatureBox");
  for (int i = 0; i < survey::NombreSuitesPossibles; ++i)
    NatureBox->addItem(Q(survey::TexteSuitePossible(static_cast<survey::TSuitePossible>(i))));
  NatureBox->setCurrentIndex(0);
  f->addRow(Q(Msg(IdMsg::AppSuitesNature)), NatureBox);
  haut->addLayout(f);
  ListeObs = new QTreeWidget(this);
  ListeObs->setObjectName("ListeObs");
  ListeObs->setRootIsDecorated(false);
  ListeObs->setHeaderLabels({Q(Msg(IdMsg::AppSuitesDate)), Q(Msg(IdMsg::AppSuitesEtat)),
                             Q(Msg(IdMsg::AppSuitesObservateurs)), Q(Msg(IdMsg::AppSuitesCommentaires))});
  haut->addWidget(ListeObs);
  LabelCommentaires = new QLabel(this);
  LabelCommentaires->setObjectName("LabelCommentaires");
  LabelCommentaires->setWordWrap(true);
  haut->addWidget(LabelCommentaires);
  haut->addLayout(BoutonsOKAnnuler(this, OKBtn));

  // Viewing names the point's own gallery. Entry uses the current gallery, and the point's gallery
  // only when that name is empty.
  if (VisuSeul) NomGal = survey::NomGalerieDuPoint(PointTmp);
  else NomGal = survey::ContexteSurvey().Document.NomGalerieCourante;
  if (NomGal.empty()) NomGal = survey::NomGalerieDuPoint(PointTmp);
  setWindowTitle(Q(Msg(VisuSeul ? IdMsg::AppSuitesVisualisation : IdMsg::AppSuitesSaisie) +
                   Msg(IdMsg::AppSuitesAuPoint) + (PointTmp ? PointTmp->DesignPTopo : std::string()) +
                   Msg(IdMsg::AppSuitesDeLaGalerie) + NomGal));
  // View-only mode has no OK button, no kind change, no context menu and no double-click editing.
  if (VisuSeul) {
    OKBtn->hide();
    NatureBox->setEnabled(false);
  } else {
    ListeObs->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ListeObs, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
      QMenu menu(this);
      menu.addAction(Q(Msg(IdMsg::AppSuitesAjouter)), this, [this] { AjouteLigne(); });
      if (ListeObs->currentItem())
        menu.addAction(Q(Msg(IdMsg::AppSuitesSupprimer)), this, [this] { SupprimeLigne(); });
      menu.exec(ListeObs->viewport()->mapToGlobal(pos));
    });
    connect(ListeObs, &QTreeWidget::itemDoubleClicked, this, [this] { EditeLigne(); });
  }
  // activated fires only on a user choice, so Affiche setting the index does not write back.
  connect(NatureBox, &QComboBox::activated, this,
          [this](int i) { SuiteObs.SuitePossible = static_cast<survey::TSuitePossible>(std::max(i, 0)); });
  connect(ListeObs, &QTreeWidget::currentItemChanged, this, [this] { MontreCommentaires(); });
  ListeObs->installEventFilter(this);
  ListeObs->viewport()->installEventFilter(this);
  // The list starts in "new" mode when it has no observation; the kind is then chosen with the
  // first one.
  Nouveau = SuiteObs.Count() == 0;
  // A replaceable runner for the entry dialog; by default it runs it modally.
  ExecuteObservation = [](TSaisieSuiteEtObsDlg& d) { return d.exec() == QDialog::Accepted; };
  Affiche();
}

bool TListeSuiteObsDlg::eventFilter(QObject* objet, QEvent* evenement) {
  const bool entree = objet == ListeObs && evenement->type() == QEvent::FocusIn;
  const bool clic = objet == ListeObs->viewport() && evenement->type() == QEvent::MouseButtonPress;
  // Focusing or clicking the list with nothing selected selects the last row, so the context menu
  // and double-click have a target.
  if ((entree || clic) && !ListeObs->currentItem() && ListeObs->topLevelItemCount() > 0)
    ListeObs->setCurrentItem(ListeObs->topLevelItem(ListeObs->topLevelItemCount() - 1));
  return QDialog::eventFilter(objet, evenement);
}

void TListeSuiteObsDlg::Demarre() {
  // A new continuation opens straight on the entry dialog, before the list is shown.
  if (Nouveau && !VisuSeul) AjouteLigne();
}

void TListeSuiteObsDlg::Affiche() {
  // Earlier first, equal dates in their order (insertion sort).
  for (int i = 1; i < SuiteObs.Count(); ++i) {
    const foundation::TDateTime d = SuiteObs.UnTypeDObs(i)->LaDate;
    int j = i;
    while (j > 0 && SuiteObs.UnTypeDObs(j - 1)->LaDate > d) --j;
    if (j != i) SuiteObs.Move(i, j);
  }
  ListeObs->clear();
  QTreeWidgetItem* courant = nullptr;
  for (int i = 0; i < SuiteObs.Count(); ++i) {
    survey::TTypeDObs* o = SuiteObs.UnTypeDObs(i);
    std::string observateurs;
    for (const survey::TOperateur* op : o->Observateurs)
      if (op) observateurs += op->DesignOpe + " ";
    // The unset-date marker is shown as the "not given" text, not as a date.
    const std::string date =
        o->LaDate == foundation::DateNonRenseignee ? Msg(IdMsg::AppSuitesNonRenseignee) : foundation::DateEnTexte(o->LaDate);
    auto* item = new QTreeWidgetItem(ListeObs, {Q(date), Q(survey::TexteEtatSuite(o->Observation.EtatSuite)),
                                                Q(observateurs), Q(Lignes(o->Commentaires, " "))});
    // The observation just added or edited becomes the current row after the rebuild.
    if (o == NouvelleObs) courant = item;
  }
  if (courant) ListeObs->setCurrentItem(courant);
  NatureBox->setCurrentIndex(static_cast<int>(SuiteObs.SuitePossible));
  ListeObs->setFocus();
}

void TListeSuiteObsDlg::MontreCommentaires() {
  // r is -1 when no row is current.
  const int r = ListeObs->currentItem() ? ListeObs->indexOfTopLevelItem(ListeObs->currentItem()) : -1;
  const survey::TTypeDObs* o = SuiteObs.UnTypeDObs(r);
  LabelCommentaires->setText(o ? Q(Lignes(o->Commentaires, "\n")).trimmed() : QString());
}

bool TListeSuiteObsDlg::EditeObservation(survey::TTypeDObs& obs, bool nouvelle) {
  TSaisieSuiteEtObsDlg dlg(LeverSaisie, this);
  dlg.UneObs = &obs;
  // Once the list has an observation the kind is fixed and greyed, so only the first observation
  // chooses it.
  if (!Nouveau) {
    dlg.TypeSuiteBox->setCurrentIndex(static_cast<int>(SuiteObs.SuitePossible));
    dlg.TypeSuiteBox->setEnabled(false);
    dlg.TypeSuiteBox->setStyleSheet("background-color: #C0C0C0;");
  }
  if (!nouvelle) dlg.InitRectif();
  // On cancel Transfere does not run, so obs keeps its values.
  if (!ExecuteObservation(dlg)) return false;
  dlg.Transfere();
  if (Nouveau) SuiteObs.SuitePossible = dlg.Suite();
  Nouveau = false;
  return true;
}

void TListeSuiteObsDlg::AjouteLigne() {
  // The new observation stays owned here until Add takes it; a cancelled entry is simply
  // destroyed.
  auto obs = std::make_unique<survey::TTypeDObs>();
  if (!EditeObservation(*obs, true)) {
    // Cancelling the first observation of an empty list rejects the whole dialog; EditeSuites then
    // returns false without showing the list.
    if (SuiteObs.Count() == 0) {
      Termine = true;
      reject();
    }
    return;
  }
  NouvelleObs = SuiteObs.Add(std::move(obs));
  Affiche();
}

void TListeSuiteObsDlg::EditeLigne() {
  if (VisuSeul || !ListeObs->currentItem()) return;
  survey::TTypeDObs* o = SuiteObs.UnTypeDObs(ListeObs->indexOfTopLevelItem(ListeObs->currentItem()));
  if (!o) return;
  // An edit changes the observation in place and appends nothing.
  if (EditeObservation(*o, false)) {
    NouvelleObs = o;
    Affiche();
  }
}

void TListeSuiteObsDlg::SupprimeLigne() {
  if (!ListeObs->currentItem()) return;
  const int r = ListeObs->indexOfTopLevelItem(ListeObs->currentItem());
  if (platform::Dialogs::Current().AskYesNo(Msg(IdMsg::AppSuitesConfirmeSuppr)) != platform::Answer::Yes) return;
  SuiteObs.Delete(r);
  // The row above the deleted one, or the first row, is selected next.
  NouvelleObs = SuiteObs.UnTypeDObs(std::max(r - 1, 0));
  // Deleting the last observation accepts at once, which copies the now empty list back to the
  // point.
  if (SuiteObs.Count() == 0) {
    accept();
    return;
  }
  Affiche();
}

void TListeSuiteObsDlg::accept() {
  // The only place the edited copy goes back to the point's list.
  SuiteObs.CopieListeObs(SuiteObsOrig);
  QDialog::accept();
}

bool EditeSuites(QWidget* owner, const survey::TLever* lever, TPointSpeleo& point) {
  TListeSuiteObsDlg dlg(lever, point.SuiteObs, &point, false, owner);
  // Demarre runs before exec, so a cancelled first entry ends everything without the list ever
  // appearing.
  dlg.Demarre();
  if (dlg.Termine) return false;
  return dlg.exec() == QDialog::Accepted;
}

// --- Installation -----------------------------------------------------------------------------------

void InstalleDialoguesPoints() {
  survey::PortsSurvey& ports = survey::ContexteSurvey().Ports;
  ports.DialogueCoordonnees = [](TPointSpeleo& p, const std::string& titre) {
    TCoordDlg dlg(QApplication::activeWindow());
    if (!titre.empty()) dlg.setWindowTitle(Q(titre));
    // Existing values are loaded during a correction, or when the point already has a name.
    if (survey::ContexteSurvey().Document.RectifEnCours || !p.DesignPTopo.empty()) dlg.InitRectif(p);
    return dlg.Execute(p);
  };
  ports.DialogueSuiteGalerie = [](const survey::TDemandeSuiteGalerie& d) -> std::optional<int> {
    TRattachDialog dlg(QApplication::activeWindow());
    bool& rectif = survey::ContexteSurvey().Document.RectifEnCours;
    const bool avant = rectif;
    // Init reads RectifEnCours, so the request's flag is set for that call only and the old value
    // is put back before the dialog runs.
    rectif = d.Rectification;
    dlg.Init(d.NomGalerie, std::string(), d.Points);
    rectif = avant;
    dlg.setWindowTitle(Q(d.Titre));
    if (dlg.exec() != QDialog::Accepted) return std::nullopt;
    // nullopt on cancel; -1 when "none" is chosen.
    return dlg.Choix();
  };
  ports.VoirSuites = [](TPointSpeleo& p) {
    // View only, without a trip: the point's list is shown and never changed.
    TListeSuiteObsDlg dlg(nullptr, p.SuiteObs, &p, true, QApplication::activeWindow());
    dlg.exec();
  };
  ports.ChoisitPointSurface = [](survey::TCavite& c, TPointSpeleo* propose) {
    return ChoisitPointSurface(QApplication::activeWindow(), c, propose);
  };
  ports.ChoisitPointRattachement = [](const survey::TDemandeRattachement& d) {
    TChoixRattachDlg dlg(d.Cavite, d.Titre, d.Point, d.PointsSurface, QApplication::activeWindow());
    return dlg.Execute();
  };
}

}  // namespace app
