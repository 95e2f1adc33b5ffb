/*
 * A dialog that edits the general settings kept in ContexteApp().Config, plus the coordinate
 * decimals kept in the survey context. The constructor builds every widget and then calls Init,
 * which copies the stored values into them. The user's choices stay in the widgets and in
 * positions_ until accept calls Transfere, which writes them back and then calls the optional
 * services. Each click in the input-order groups is passed to app::ResoutOrdreSaisie, and
 * AfficheOrdre redraws the groups from the result. Whether a pattern file is set is carried by the
 * visibility of the "no file" button: AfficheFichierMtf hides it for an empty name, and Transfere
 * reads that visibility back.
 */
#include "app/document/config_gene_dlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QVBoxLayout>

#include "drawing/objet_trait.h"
#include "foundation/catalogue.h"
#include "foundation/chaines.h"
#include "platform/dialogs.h"
#include "platform/qt/spin_box.h"
#include "survey/dossiers.h"
#include "survey/ports_survey.h"
#include "views/motifs/cadre_couleur.h"
#include "views/motifs/cadres_traits.h"
#include "app/commun/contexte_app.h"
#include "survey/contexte_survey.h"

namespace app {
namespace {

using foundation::IdMsg;
using views::TCadreCouleur;
using views::TCadreDefPtSurf;
using views::TCadreTraitsTopo;
// Turns a catalogue message into a QString for widget captions.
QString M(IdMsg id) { return QString::fromStdString(foundation::Msg(id)); }

// The frames edit a drawing style; the settings keep its pen colour, dash
// and width.  A dash number that no style has reads as solid.
void FixeTrait(drawing::TDefObjetTrait& t, const StyleTopo& s) {
  t.CouleurPlume = s.CouleurPlume;
  // A stored dash number outside 0..NombreMesPenStyle-1, such as -1 or 99, is shown as a solid pen
  // rather than cast to an invalid MesPenStyle.
  t.StylePlume = s.StylePlume >= 0 && s.StylePlume < drawing::NombreMesPenStyle
                     ? static_cast<drawing::MesPenStyle>(s.StylePlume)
                     : drawing::MesPenStyle::mpsSolid;
  t.EpaisseurPlume = s.EpaisseurPlume;
  t.CouleurPinceau = s.CouleurPinceau;
  t.CouleurFonte = s.CouleurFonte;
  t.NumMotif = static_cast<int16_t>(s.NumMotif);
}

// Builds a fresh trait from the stored style and hands it to the frame together with its title.
void ChargeCadre(TCadreTraitsTopo& cadre, const StyleTopo& s, const QString& titre) {
  drawing::TObjetTrait t;
  FixeTrait(t, s);
  cadre.Init(t, titre);
}

// The frame's style; a frame left as it was loaded keeps the stored values
// as they were.
StyleTopo LitCadre(const TCadreTraitsTopo& cadre, const StyleTopo& s) {
  drawing::TObjetTrait t;
  FixeTrait(t, s);
  // The frame is compared with the same converted trait it was loaded from. So an untouched frame
  // returns s unchanged, and a stored dash of 99 stays 99 instead of becoming the solid style it
  // was displayed as.
  if (cadre.EgalTrait(t)) return s;
  // Only the pen colour, dash and width are read back. The brush colour, font colour and pattern
  // number always keep the values from s.
  StyleTopo r = s;
  r.CouleurPlume = cadre.UnTrait->CouleurPlume;
  r.StylePlume = static_cast<int32_t>(cadre.UnTrait->StylePlume);
  r.EpaisseurPlume = cadre.UnTrait->EpaisseurPlume;
  return r;
}

// A caption without its closing colon, to name its field in a message.
std::string SansDeuxPoints(const std::string& libelle) {
  std::string t = foundation::OteBlancs(libelle);
  // The last character is dropped only when it is a colon, and OteBlancs then runs again on the
  // rest. An empty caption stays empty.
  if (!t.empty() && t.back() == ':') t = foundation::OteBlancs(t.substr(0, t.size() - 1));
  return t;
}

}  // namespace

// Every member widget is created with the dialog as parent, so Qt deletes them together with it.
// Init runs at the end because it needs all of them.
TConfigGeneDlg::TConfigGeneDlg(QWidget* parent)
    : QDialog(parent),
      topoFil_(new QCheckBox(M(IdMsg::AppCfgTopofil), this)),
      editFichierMtf_(new QLineEdit(this)),
      aucunFichier_(new QPushButton(M(IdMsg::AppCfgAucunFichier), this)),
      cadreAxe_(new TCadreTraitsTopo(this)),
      cadreViseeAnnexe_(new TCadreTraitsTopo(this)),
      cadreEnvelgal_(new TCadreTraitsTopo(this)),
      cadreDefPtSurf_(new TCadreDefPtSurf(this)),
      pourTous_(new QCheckBox(M(IdMsg::AppCfgPourTous), this)),
      couleurFiligr_(new TCadreCouleur(this)),
      continentBox_(new QComboBox(this)),
      udDeci_(new platform::qt::BoundedSpinBox(SansDeuxPoints(foundation::Msg(IdMsg::AppCfgDecimales)), this)),
      molette_(new QButtonGroup(this)),
      decliAuto_(new QCheckBox(M(IdMsg::AppCfgDecliAuto), this)) {
  setObjectName(QStringLiteral("ConfigGeneDlg"));
  setWindowTitle(M(IdMsg::AppCfgTitre));
  auto* principal = new QVBoxLayout(this);
  // The dialog takes the size of its contents and cannot be resized.
  principal->setSizeConstraint(QLayout::SetFixedSize);

  // Input order.
  auto* ordre = new QGroupBox(M(IdMsg::AppCfgOrdreSaisie), this);
  auto* ordreLayout = new QHBoxLayout(ordre);
  const IdMsg titres[3] = {IdMsg::AppCfgAzimut, IdMsg::AppCfgPente, IdMsg::AppCfgLongueur};
  const char* noms[3] = {"RdgAzim", "RdgPente", "RdgLong"};
  // Builds one group per measure m (0 azimuth, 1 slope, 2 length). Each group has three radio
  // buttons whose ids 0..2 are input positions and whose object names run from, for example,
  // RdgAzim0 to RdgAzim2.
  for (int m = 0; m < 3; ++m) {
    auto* g = new QGroupBox(M(titres[m]), ordre);
    g->setObjectName(QString::fromLatin1(noms[m]));
    auto* gl = new QHBoxLayout(g);
    auto* bg = new QButtonGroup(g);
    for (int p = 0; p < 3; ++p) {
      auto* r = new QRadioButton(QString::number(p + 1), g);
      r->setObjectName(QString::fromLatin1(noms[m]) + QString::number(p));
      bg->addButton(r, p);
      gl->addWidget(r);
    }
    // The lambda captures m, so a click passes both the measure and the chosen position.
    // ResoutOrdreSaisie can then reassign the other measures and redraw all three groups.
    connect(bg, &QButtonGroup::idClicked, this, [this, m](int p) { ResoutOrdreSaisie(m, p); });
    groupesOrdre_[static_cast<size_t>(m)] = g;
    boutonsOrdre_[static_cast<size_t>(m)] = bg;
    ordreLayout->addWidget(g);
  }
  topoFil_->setObjectName(QStringLiteral("TopoFilChk"));
  topoFil_->setToolTip(M(IdMsg::AppCfgTopofilAide));
  ordreLayout->addWidget(topoFil_);
  principal->addWidget(ordre);

  // Default pattern file.
  auto* mtf = new QGroupBox(M(IdMsg::AppCfgFichierMtf), this);
  auto* mtfLayout = new QHBoxLayout(mtf);
  editFichierMtf_->setObjectName(QStringLiteral("EditFichierMtf"));
  editFichierMtf_->setReadOnly(true);
  // The field is read-only; the event filter turns a mouse release on it into the file chooser.
  editFichierMtf_->installEventFilter(this);
  aucunFichier_->setObjectName(QStringLiteral("AucunFichBtn"));
  mtfLayout->addWidget(editFichierMtf_, 1);
  mtfLayout->addWidget(aucunFichier_);
  // Clearing the name hides this same button, and Transfere reads that hidden state as "no file".
  connect(aucunFichier_, &QPushButton::clicked, this, [this] { AfficheFichierMtf(""); });
  principal->addWidget(mtf);

  // Survey drawing styles.
  auto* trace = new QGroupBox(M(IdMsg::AppCfgTrace), this);
  auto* traceLayout = new QGridLayout(trace);
  cadreAxe_->setObjectName(QStringLiteral("CadreAxe"));
  cadreViseeAnnexe_->setObjectName(QStringLiteral("CadreViseeAnnexe"));
  cadreEnvelgal_->setObjectName(QStringLiteral("CadreEnvelgal"));
  cadreDefPtSurf_->setObjectName(QStringLiteral("CadreDefPtSurf"));
  pourTous_->setObjectName(QStringLiteral("PourTousChk"));
  pourTous_->setToolTip(M(IdMsg::AppCfgPourTousAide));
  traceLayout->addWidget(cadreAxe_, 0, 0);
  traceLayout->addWidget(cadreViseeAnnexe_, 0, 1);
  traceLayout->addWidget(cadreEnvelgal_, 1, 0);
  traceLayout->addWidget(cadreDefPtSurf_, 1, 1);
  traceLayout->addWidget(pourTous_, 2, 1);
  principal->addWidget(trace);

  // Watermark colour, projection lists, decimals.
  auto* ligne = new QHBoxLayout;
  auto* filigrane = new QGroupBox(M(IdMsg::AppCfgFiligrane), this);
  couleurFiligr_->setObjectName(QStringLiteral("CouleurFiligr"));
  (new QHBoxLayout(filigrane))->addWidget(couleurFiligr_);
  ligne->addWidget(filigrane);
  auto* projections = new QGroupBox(M(IdMsg::AppCfgProjections), this);
  continentBox_->setObjectName(QStringLiteral("ContinentBox"));
  (new QHBoxLayout(projections))->addWidget(continentBox_);
  ligne->addWidget(projections);
  auto* decimales = new QGroupBox(M(IdMsg::AppCfgDecimales), this);
  udDeci_->setObjectName(QStringLiteral("UDDeci"));
  // The number of coordinate decimals is bounded to 0..3.
  udDeci_->setRange(0, 3);
  (new QHBoxLayout(decimales))->addWidget(udDeci_);
  ligne->addWidget(decimales);
  principal->addLayout(ligne);

  // Mouse wheel and declination.
  auto* moletteBox = new QGroupBox(M(IdMsg::AppCfgMolette), this);
  moletteBox->setObjectName(QStringLiteral("MoletteRdg"));
  auto* moletteLayout = new QHBoxLayout(moletteBox);
  int i = 0;
  for (IdMsg id : {IdMsg::AppCfgDirect, IdMsg::AppCfgInverse}) {
    auto* r = new QRadioButton(M(id), moletteBox);
    r->setObjectName(QStringLiteral("MoletteRdg") + QString::number(i));
    // The ids are 0 for direct and 1 for inverse; Init and Transfere map SensMolette to id 1.
    molette_->addButton(r, i++);
    moletteLayout->addWidget(r);
  }
  principal->addWidget(moletteBox);
  decliAuto_->setObjectName(QStringLiteral("DecliAutoChk"));
  principal->addWidget(decliAuto_);

  auto* boutons = new QDialogButtonBox(this);
  QPushButton* ok = boutons->addButton(M(IdMsg::AppCfgOK), QDialogButtonBox::AcceptRole);
  QPushButton* annuler = boutons->addButton(M(IdMsg::AppCfgAnnuler), QDialogButtonBox::RejectRole);
  ok->setObjectName(QStringLiteral("OKBtn"));
  annuler->setObjectName(QStringLiteral("AnnulerBtn"));
  ok->setDefault(true);
  // accepted goes to the overridden accept, so the settings are transferred before the dialog
  // closes.
  connect(boutons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(boutons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  principal->addWidget(boutons);

  Init();
}

void TConfigGeneDlg::Init() {
  const ConfigGenerale& c = ContexteApp().Config;
  // The order of positions_ matches the group index m used by AfficheOrdre and by the click
  // handler.
  positions_ = {c.PosAzimut, c.PosPente, c.PosLongueur};
  AfficheOrdre();
  // The decimals come from the survey context, not from Config, and Transfere writes them back
  // there.
  udDeci_->setValue(survey::ContexteSurvey().Affichage.DecimalesCoord);
  decliAuto_->setChecked(c.CalculDecliAuto);
  topoFil_->setChecked(c.SaisieTopofil);
  AfficheFichierMtf(c.FichierMotifsDefaut);
  molette_->button(c.SensMolette ? 1 : 0)->setChecked(true);
  ChargeCadre(*cadreAxe_, c.TraitAxe, M(IdMsg::AppCfgAxe));
  ChargeCadre(*cadreViseeAnnexe_, c.TraitViseesAnnexes, M(IdMsg::AppCfgViseesAnnexes));
  ChargeCadre(*cadreEnvelgal_, c.TraitEnveloppe, M(IdMsg::AppCfgEnveloppe));
  ChargeCadre(*cadreDefPtSurf_, c.PointsSurface.Trait, M(IdMsg::AppCfgPointsSurface));
  // The surface-point frame also receives its circle option and size, which Transfere reads
  // directly from its widgets.
  cadreDefPtSurf_->FixeOptions(c.PointsSurface.TracerCercle, c.PointsSurface.TailleDesign);
  pourTous_->setChecked(c.PointsSurface.CouleurPourTous);
  couleurFiligr_->FixeCouleur(c.CouleurFiligrane);
  // A sorted list; the region is found back by its name.
  QStringList regions;
  for (const std::string& r : NomsRegions()) regions << QString::fromStdString(r);
  regions.sort(Qt::CaseInsensitive);
  continentBox_->clear();
  continentBox_->addItems(regions);
  // An out-of-range stored region falls back to 0. The name is then selected with setCurrentText,
  // because sorting the list makes combo indices differ from region numbers.
  const int32_t region = (c.RegionProjections >= 0 && c.RegionProjections < NombreRegions) ? c.RegionProjections : 0;
  continentBox_->setCurrentText(QString::fromStdString(NomsRegions()[static_cast<size_t>(region)]));
}

// Returns a copy, so callers cannot change the dialog's positions.
std::array<int32_t, 3> TConfigGeneDlg::Positions() const { return positions_; }

void TConfigGeneDlg::AfficheOrdre() {
  // button() returns null for a position outside 0..2, and that group's check is left as it was.
  for (size_t m = 0; m < 3; ++m)
    if (QAbstractButton* b = boutonsOrdre_[m]->button(positions_[m])) b->setChecked(true);
}

void TConfigGeneDlg::ResoutOrdreSaisie(int mesure, int position) {
  // The helper returns the whole new set of positions, so every group is redrawn, not only the one
  // that was clicked.
  positions_ = app::ResoutOrdreSaisie(positions_, mesure, position);
  AfficheOrdre();
}

void TConfigGeneDlg::AfficheFichierMtf(const std::string& nom) {
  // With an empty name the field shows the "no file used" message instead, and the clear button is
  // hidden.
  if (nom.empty()) {
    editFichierMtf_->setText(M(IdMsg::AppCfgAucunFichierUtilise));
    aucunFichier_->setVisible(false);
  } else {
    editFichierMtf_->setText(QString::fromStdString(nom));
    aucunFichier_->setVisible(true);
  }
}

void TConfigGeneDlg::EditFichierMtfClick() {
  platform::FileDialogOptions options;
  options.Filter = foundation::Msg(IdMsg::AppCfgFiltreMtf);
  options.InitialFolder = survey::DossierDeTravail();
  // If the chooser returns nothing (cancelled), the current name is left unchanged.
  if (const auto choix = platform::Dialogs::Current().OpenFile(options)) AfficheFichierMtf(choix->Path);
}

bool TConfigGeneDlg::eventFilter(QObject* objet, QEvent* evenement) {
  // Returning true consumes the release, so the line edit does not also handle it.
  if (objet == editFichierMtf_ && evenement->type() == QEvent::MouseButtonRelease) {
    EditFichierMtfClick();
    return true;
  }
  return QDialog::eventFilter(objet, evenement);
}

void TConfigGeneDlg::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (QScreen* s = QGuiApplication::primaryScreen()) {
    const QRect g = s->availableGeometry();
    // Centres the dialog on the primary screen's available area after the base class shows it. For
    // example, with an area at x 0 of width 1920 and a dialog of width 600, x = 0 + (1920 - 600) /
    // 2 = 660.
    move(g.x() + (g.width() - width()) / 2, g.y() + (g.height() - height()) / 2);
  }
}

void TConfigGeneDlg::Transfere() {
  ConfigGenerale& c = ContexteApp().Config;
  c.PosAzimut = positions_[0];
  c.PosPente = positions_[1];
  c.PosLongueur = positions_[2];
  // Called after the three positions are written to Config, so it sees the new order.
  MajOrdreSaisie();
  c.SaisieTopofil = topoFil_->isChecked();
  survey::ContexteSurvey().Affichage.DecimalesCoord = udDeci_->value();
  c.CalculDecliAuto = decliAuto_->isChecked();
  // The field's text is a file name only while the clear button is shown; otherwise it holds the
  // "no file used" message, which must not be stored. isVisibleTo(this) reads the button's own
  // state relative to the dialog.
  c.FichierMotifsDefaut = aucunFichier_->isVisibleTo(this) ? editFichierMtf_->text().toStdString() : std::string();
  // checkedId() is -1 when no button is checked, which also stores false.
  c.SensMolette = molette_->checkedId() == 1;
  c.TraitAxe = LitCadre(*cadreAxe_, c.TraitAxe);
  c.TraitViseesAnnexes = LitCadre(*cadreViseeAnnexe_, c.TraitViseesAnnexes);
  c.TraitEnveloppe = LitCadre(*cadreEnvelgal_, c.TraitEnveloppe);
  c.PointsSurface.Trait = LitCadre(*cadreDefPtSurf_, c.PointsSurface.Trait);
  c.PointsSurface.TracerCercle = cadreDefPtSurf_->CercleBox->isChecked();
  c.PointsSurface.TailleDesign = cadreDefPtSurf_->UpDown2->value();
  c.PointsSurface.CouleurPourTous = pourTous_->isChecked();
  c.CouleurFiligrane = couleurFiligr_->Couleur();
  // The region is found by the selected name. When IndexRegion gives -1, the stored region is left
  // unchanged and the projection list service is not called.
  const int region = IndexRegion(continentBox_->currentText().toStdString());
  if (region >= 0) {
    c.RegionProjections = region;
    if (ContexteApp().Services.ChangeListeProjections) ContexteApp().Services.ChangeListeProjections(region);
  }
  // Both services are optional and called only when set, ChangeStyles before AppliqueStyles, each
  // with the updated Config.
  if (ContexteApp().Services.ChangeStyles) ContexteApp().Services.ChangeStyles(c);
  if (ContexteApp().Services.AppliqueStyles) ContexteApp().Services.AppliqueStyles(c);
}

void TConfigGeneDlg::accept() {
  // Transfere runs before QDialog::accept, so the settings are already written when exec()
  // returns.
  Transfere();
  QDialog::accept();
}

}  // namespace app
