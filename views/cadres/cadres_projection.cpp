/*
 * Builds the coordinate-system frames and the single-point entry frame, and converts angles
 * between decimal degrees and degree-minute-second text. The base frame fills its system list from
 * the projection catalogue and, when the chosen entry is a multi-zone system, a zone list whose
 * value lands in iFuseau (negated for "UTM S"). The derived frames add radio groups whose Click
 * reaches the virtual RdgTypeCoordClick, which sets ProjectActive from Rattache and IdReseau. The
 * WGS frame then runs SystemRdgClick, which shows either the metre panel or the angle panel of its
 * entry frame. While InitCadre runs, InitFiche is set so that the guarded handlers stay quiet.
 */
#include "views/cadres/cadres_projection.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>
#include <iterator>
#include <optional>

#include "foundation/catalogue.h"
#include "foundation/chaines.h"
#include "foundation/codage.h"
#include "projections/services.h"
#include "survey/point_speleo.h"
#include "survey/ports_survey.h"
#include "survey/contexte_survey.h"

namespace views {

using foundation::IdMsg;
using foundation::Msg;

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Removes spaces, tabs and underscores anywhere in the text, not only at the ends: "1 234_5"
// becomes "12345".
std::string SansBlancs(const std::string& s) {
  std::string r;
  for (char c : s)
    if (c != ' ' && c != '\t' && c != '_') r += c;
  return r;
}

// An empty field and a text LitReel rejects both read as 0, the same as a typed zero.
double LitChamp(const std::string& s) {
  const std::string t = SansBlancs(s);
  double v = 0;
  if (t.empty() || !foundation::LitReel(t, v)) return 0;
  return v;
}

// Trims spaces only (not tabs) at both ends; an empty or all-space text gives an empty string. It
// strips the padding of the fixed-width numbers written into the fields.
std::string Rogne(const std::string& s) {
  size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  size_t b = s.find_last_not_of(' ');
  return s.substr(a, b - a + 1);
}

}  // namespace

// --- Degrees, minutes, seconds -------------------------------------------------------------

std::string DegresVersTexteDMS(double x) {
  // Negative, infinite and NaN inputs are written as zero degrees.
  if (!std::isfinite(x) || x < 0) x = 0;
  // Whole ten-thousandths of a second, so that the seconds never show 60.
  const double n = std::nearbyint(x * 3600.0 * 10000.0);
  const double parDegre = 3600.0 * 10000.0, parMinute = 60.0 * 10000.0;
  // Example: x = 2.33722917 gives n = 84140250, so 2 degrees with 12140250 left, 20 minutes with
  // 140250 left, and 14.025 seconds. Rounding before splitting is what carries: 0.99999999 gives n
  // = 36000000, so 1° 0' 0".
  const double degres = std::floor(n / parDegre);
  const double reste = n - degres * parDegre;
  const double minutes = std::floor(reste / parMinute);
  const double secondes = (reste - minutes * parMinute) / 10000.0;
  return foundation::ReelEnTexteFixe(degres, 0) + "° " + foundation::ReelEnTexteFixe(minutes, 0) + "' " +
         foundation::ReelEnTexteFixe(secondes, 4) + "\"";
}

double TexteDMSVersDegres(const std::string& texte) {
  std::string reste = texte;
  // Takes the text before the first fin and drops it, with the marker, from reste. When fin is
  // absent, the whole remainder is the field and nothing is left for the later fields, so "12"
  // reads as 12 degrees.
  auto champ = [&](const std::string& fin) {
    const size_t p = reste.find(fin);
    std::string c = p == std::string::npos ? reste : reste.substr(0, p);
    reste = p == std::string::npos ? std::string() : reste.substr(p + fin.size());
    return LitChamp(c);
  };
  // The order matters, because each call consumes its part of reste. Example: "2° 20' 14.025\""
  // gives 2 + 20/60 + 14.025/3600 ≈ 2.33722917.
  const double d = champ("°");
  const double m = champ("'");
  const double s = champ("\"");
  return d + m / 60.0 + s / 3600.0;
}

// --- Radio group -------------------------------------------------------------------------------

TGroupeRadio::TGroupeRadio(const QString& titre, const std::vector<std::string>& items, int colonnes,
                           QWidget* parent)
    : QGroupBox(titre, parent) {
  auto* grille = new QGridLayout(this);
  auto* groupe = new QButtonGroup(this);
  // The buttons fill the grid column by column. With 5 items in 2 columns, lignes = 3: items 0 to
  // 2 go down column 0 and items 3 and 4 down column 1.
  const int lignes = (static_cast<int>(items.size()) + colonnes - 1) / std::max(colonnes, 1);
  for (size_t i = 0; i < items.size(); ++i) {
    auto* b = new QRadioButton(Q(items[i]), this);
    items_.push_back(b);
    // A button's id in the group is its position, the same index that ItemIndex returns.
    groupe->addButton(b, static_cast<int>(i));
    const int ligne = lignes ? static_cast<int>(i) % lignes : 0;
    const int colonne = lignes ? static_cast<int>(i) / lignes : 0;
    grille->addWidget(b, ligne, colonne);
    // Only clicked is forwarded. Qt emits it for a click, not for setChecked, which is how
    // FixeItemIndex selects an item without emitting Click.
    connect(b, &QRadioButton::clicked, this, [this] { emit Click(); });
  }
}

// Returns the position of the first checked button, or -1 when none is checked.
int TGroupeRadio::ItemIndex() const {
  for (size_t i = 0; i < items_.size(); ++i)
    if (items_[i]->isChecked()) return static_cast<int>(i);
  return -1;
}

void TGroupeRadio::FixeItemIndex(int i) {
  // Any index outside 0..Nombre()-1 asks for no selection. Each button is unchecked with its
  // auto-exclusivity lifted for the call and then restored.
  if (i < 0 || i >= Nombre()) {
    for (QRadioButton* b : items_) {
      b->setAutoExclusive(false);
      b->setChecked(false);
      b->setAutoExclusive(true);
    }
    return;
  }
  items_[static_cast<size_t>(i)]->setChecked(true);
}

// Names the group and each of its buttons as the group's name followed by the button's position,
// e.g. "RdgTypeCoord2" for the third item.
static void NommeGroupe(TGroupeRadio* g, const char* nom) {
  g->setObjectName(nom);
  for (int i = 0; i < g->Nombre(); ++i) g->Item(i)->setObjectName(QString(nom) + QString::number(i));
}

// --- Base frame ----------------------------------------------------------------------------------

TCadreProjectionBase::TCadreProjectionBase(QWidget* parent) : QWidget(parent) {
  layout_ = new QVBoxLayout(this);
  layout_->setContentsMargins(0, 0, 0, 0);
  // GeodPanel wraps the system box, so a derived frame can hide the whole system choice at once
  // and insert its own controls above the box through geodLayout_.
  GeodPanel = new QWidget(this);
  GeodPanel->setObjectName("GeodPanel");
  geodLayout_ = new QVBoxLayout(GeodPanel);
  geodLayout_->setContentsMargins(0, 0, 0, 0);
  GroupProject = new QGroupBox(Q(Msg(IdMsg::AppCadreProjectionUtilisee)), GeodPanel);
  GroupProject->setObjectName("GroupProject");
  auto* g = new QGridLayout(GroupProject);
  ListeProjectBox = new QComboBox(GroupProject);
  ListeProjectBox->setObjectName("ListeProjectBox");
  ListeProjectBox->setEditable(false);
  EditProject = new QLineEdit(GroupProject);
  EditProject->setObjectName("EditProject");
  EditProject->setReadOnly(true);
  ZoneTxt = new QLabel(Q(Msg(IdMsg::AppCadreFuseau)), GroupProject);
  ZoneTxt->setObjectName("ZoneTxt");
  ZoneBox = new QComboBox(GroupProject);
  ZoneBox->setObjectName("ZoneBox");
  g->addWidget(ListeProjectBox, 0, 0);
  g->addWidget(ZoneTxt, 0, 1);
  g->addWidget(ZoneBox, 0, 2);
  g->addWidget(EditProject, 1, 0, 1, 3);
  geodLayout_->addWidget(GroupProject);
  layout_->addWidget(GeodPanel);
  // activated fires only on a user choice. The InitFiche test also keeps the handlers from running
  // while InitCadre fills the frame.
  connect(ListeProjectBox, &QComboBox::activated, this, [this](int) {
    if (!InitFiche) ListeProjectBoxChange();
  });
  connect(ZoneBox, &QComboBox::activated, this, [this](int) {
    if (!InitFiche) ZoneBoxChange();
  });
}

// Remembers the network's system and zone, fills the list and selects vProjec. An empty vProjec
// leaves ProjectActive empty and iFuseau at 0. "WGS84" sets EstWGS, and this call then selects
// nothing in the list.
void TCadreProjectionBase::InitCadre(const std::string& vProjec, int vFuseau, const std::string& vProjecReseau,
                                     int vFuseauReseau) {
  InitFiche = true;
  ProjecReseau = vProjecReseau;
  FuseauReseau = vFuseauReseau;
  // Every projection, then every multi-zone system, each once whatever its
  // case, sorted.
  std::vector<std::string> noms;
  projections::ListeNomsProjections(noms);
  QStringList liste;
  for (const std::string& n : noms) {
    bool deja = false;
    // The scan of the names already kept ignores case, so "utm" after "UTM" is dropped, and the
    // first spelling met is the one shown.
    for (const QString& l : liste) deja = deja || l.compare(Q(n), Qt::CaseInsensitive) == 0;
    if (!deja) liste << Q(n);
  }
  liste.sort(Qt::CaseInsensitive);
  ListeProjectBox->clear();
  ListeProjectBox->addItems(liste);
  iFuseau = 0;
  ProjectActive.clear();
  EstWGS = vProjec == "WGS84";
  if (!vProjec.empty()) {
    ProjectActive = vProjec;
    iFuseau = vFuseau;
  }
  if (!EstWGS) {
    // With MatchFixedString, findText ignores case. A name absent from the list gives index -1, so
    // no entry is selected and ListeProjectBoxChange hides the zone controls.
    ListeProjectBox->setCurrentIndex(ListeProjectBox->findText(Q(vProjec), Qt::MatchFixedString));
    // Called directly because setCurrentIndex does not emit activated.
    ListeProjectBoxChange();
  }
  InitFiche = false;
}

// Puts the selected name into ProjectActive and asks the catalogue for its index and whether it is
// multi-zone. It then shows the description and, for a multi-zone system, rebuilds the zone list.
void TCadreProjectionBase::ListeProjectBoxChange() {
  EstUtmSud = false;
  ProjectActive = ListeProjectBox->currentIndex() >= 0 ? ListeProjectBox->currentText().toStdString() : std::string();
  int index = -1;
  bool multiple = false;
  std::string description;
  bool trouve = false;
  // ChercheProjection fills index and multiple. A description code of 0 means found; any other
  // code leaves the description box as it was.
  if (!ProjectActive.empty() && projections::ChercheProjection(ProjectActive, index, multiple)) {
    const int code = multiple ? projections::DescriptionMultiple(index, description)
                              : projections::DescriptionProjection(index, description);
    trouve = code == 0;
    if (trouve) EditProject->setText(Q(description));
  }
  EstMultiple = multiple;
  // A single-zone system, or one the catalogue does not describe, hides the zone controls and
  // clears EstMultiple, so ZoneActive returns -1.
  if (!EstMultiple || !trouve) {
    ZoneBox->hide();
    ZoneTxt->hide();
    EstMultiple = false;
    return;
  }
  // The name is compared after trimming spaces, so padding around a catalogue name does not stop
  // the match.
  const std::string nom = Rogne(ProjectActive);
  EstUtmSud = nom == "UTM S";
  // "UTM ED50" offers zones 29 to 38; every other multi-zone system offers 1 to 60.
  const int debut = nom == "UTM ED50" ? 29 : 1, fin = nom == "UTM ED50" ? 38 : 60;
  ZoneBox->clear();
  for (int z = debut; z <= fin; ++z) ZoneBox->addItem(QString::number(z));
  // The zone is compared by magnitude because southern zones are stored negative. A zone out of
  // range, including 0 after an empty InitCadre, falls back to 31. Example: iFuseau -33 stays and
  // is shown as 33.
  if (std::abs(iFuseau) < debut || std::abs(iFuseau) > fin) iFuseau = 31;
  ZoneBox->setCurrentIndex(ZoneBox->findText(QString::number(std::abs(iFuseau))));
  ZoneBox->show();
  ZoneTxt->show();
  // Reading the zone back through ZoneBoxChange gives iFuseau the sign of the current system:
  // going from "UTM S" to another multi-zone system turns -33 into 33.
  ZoneBoxChange();
}

void TCadreProjectionBase::ZoneBoxChange() {
  // An empty or non-numeric text gives 0 from toInt.
  iFuseau = ZoneBox->currentText().toInt();
  if (EstUtmSud) iFuseau = -iFuseau;
}

// Sets ProjectActive from the radio choice. It is cleared for independent coordinates, taken from
// the list (or set to "WGS84") when the coordinates are attached, and set to the network's system
// and zone when IdReseau holds. The system panel is visible only when the coordinates are
// attached.
void TCadreProjectionBase::RdgTypeCoordClick() {
  if (InitFiche) return;
  ProjectActive.clear();
  GeodPanel->setVisible(Rattache());
  if (Rattache()) {
    if (EstWGS)
      ProjectActive = "WGS84";
    else
      ListeProjectBoxChange();
  }
  // This comes after the Rattache branch so that the network's system overrides whatever that
  // branch set. In the base class both tests are false, so ProjectActive stays empty.
  if (IdReseau()) {
    ProjectActive = ProjecReseau;
    iFuseau = FuseauReseau;
    EstWGS = false;
  }
}

// --- Simple frame ----------------------------------------------------------------------------------

TCadreProjectionSimple::TCadreProjectionSimple(QWidget* parent) : TCadreProjectionBase(parent) {
  // Item 0 is independent coordinates and item 1 attached ones. The attached item is selected by
  // default, and the group sits above the system panel.
  SimpleCoordsRdg = new TGroupeRadio(Q(Msg(IdMsg::AppCadreCoordonnees)),
                                     {Msg(IdMsg::AppCadreIndependantes), Msg(IdMsg::AppCadreRattachees)}, 1, this);
  NommeGroupe(SimpleCoordsRdg, "SimpleCoordsRdg");
  SimpleCoordsRdg->FixeItemIndex(1);
  layout_->insertWidget(0, SimpleCoordsRdg);
  // The keyboard goes down the frame as it is shown: from the coordinate
  // choice to the system list and its zone, not past them.
  setTabOrder(SimpleCoordsRdg->Item(SimpleCoordsRdg->Nombre() - 1), ListeProjectBox);
  setTabOrder(ListeProjectBox, ZoneBox);
  setTabOrder(ZoneBox, EditProject);
  connect(SimpleCoordsRdg, &TGroupeRadio::Click, this, [this] { RdgTypeCoordClick(); });
}

void TCadreProjectionSimple::InitCadre(const std::string& vProjec, int vFuseau, const std::string& vProjecReseau,
                                       int vFuseauReseau) {
  // The base call leaves InitFiche false, so the RdgTypeCoordClick below is not skipped.
  TCadreProjectionBase::InitCadre(vProjec, vFuseau, vProjecReseau, vFuseauReseau);
  // An empty system means independent coordinates. RdgTypeCoordClick runs only when the selection
  // changes, because FixeItemIndex emits no Click.
  const int voulu = vProjec.empty() ? 0 : 1;
  if (SimpleCoordsRdg->ItemIndex() != voulu) {
    SimpleCoordsRdg->FixeItemIndex(voulu);
    RdgTypeCoordClick();
  }
}

bool TCadreProjectionSimple::Rattache() const { return SimpleCoordsRdg->ItemIndex() == 1; }

// --- WGS84 frame ------------------------------------------------------------------------------------

TCadreProjectionWGS::TCadreProjectionWGS(QWidget* parent) : TCadreProjectionBase(parent) {
  LabelIndication = new QLabel(this);
  LabelIndication->setObjectName("LabelIndication");
  QFont gras = LabelIndication->font();
  gras.setBold(true);
  LabelIndication->setFont(gras);
  // Item 0 is independent coordinates, item 1 the network's projection and item 2 another
  // projection; item 1 is the default.
  RdgTypeCoord = new TGroupeRadio(
      Q(Msg(IdMsg::AppCadreCoordonnees)),
      {Msg(IdMsg::AppCadreIndependantes), Msg(IdMsg::AppCadreProjReseau), Msg(IdMsg::AppCadreAutreProj)}, 1, this);
  NommeGroupe(RdgTypeCoord, "RdgTypeCoord");
  RdgTypeCoord->FixeItemIndex(1);
  // Item 0 is WGS84 and item 1 a projection, in two columns at the top of GeodPanel above the
  // system box.
  SystemRdg = new TGroupeRadio(QString(), {"WGS84", Msg(IdMsg::AppCadreProjection)}, 2, GeodPanel);
  NommeGroupe(SystemRdg, "SystemRdg");
  SystemRdg->FixeItemIndex(1);
  geodLayout_->insertWidget(0, SystemRdg);
  ProjReseauGroup = new QGroupBox(this);
  ProjReseauGroup->setObjectName("ProjReseauGroup");
  auto* f = new QFormLayout(ProjReseauGroup);
  ProjReseauEdit = new QLineEdit(ProjReseauGroup);
  ProjReseauEdit->setObjectName("ProjReseauEdit");
  ProjReseauEdit->setReadOnly(true);
  f->addRow(Q(Msg(IdMsg::AppCadreProjDuReseau)), ProjReseauEdit);
  // GeodPanel moves from the base frame's column to the right of the type choice and takes the
  // stretch. The frame then reads top to bottom: the indication, the network's system, and the
  // type choice beside the system panel.
  auto* haut = new QHBoxLayout;
  haut->addWidget(RdgTypeCoord);
  haut->addWidget(GeodPanel, 1);
  layout_->removeWidget(GeodPanel);
  layout_->addWidget(LabelIndication);
  layout_->addWidget(ProjReseauGroup);
  layout_->addLayout(haut);
  connect(RdgTypeCoord, &TGroupeRadio::Click, this, [this] { RdgTypeCoordClick(); });
  connect(SystemRdg, &TGroupeRadio::Click, this, [this] {
    if (!InitFiche) SystemRdgClick();
  });
}

// The entry frame is stored before the base InitCadre, so that SystemRdgClick can reach it.
void TCadreProjectionWGS::InitCadre(const std::string& vProjec, int vFuseau, const std::string& vProjecReseau,
                                    int vFuseauReseau, TCadreSaisieCoord* vCadreSaisieCoord,
                                    const std::string& vTypePointStr) {
  UnCadreSaisieCoord = vCadreSaisieCoord;
  TCadreProjectionBase::InitCadre(vProjec, vFuseau, vProjecReseau, vFuseauReseau);
  LabelIndication->setText(Q(Msg(IdMsg::AppCadreIndiquezSysteme) + vTypePointStr));
  std::string reseau = ProjecReseau;
  // EstMultiple is the value the base InitCadre just set for vProjec. Example: network "UTM S" in
  // zone -33 shows "UTM S / 33".
  if (EstMultiple && FuseauReseau != 0) reseau += " / " + std::to_string(std::abs(FuseauReseau));
  ProjReseauEdit->setText(Q(reseau));
  // An empty system selects independent coordinates. A system or zone that differs from the
  // network's selects "other projection"; otherwise the network's projection is selected.
  if (vProjec.empty())
    RdgTypeCoord->FixeItemIndex(0);
  else if (vProjec != vProjecReseau || vFuseau != vFuseauReseau)
    RdgTypeCoord->FixeItemIndex(2);
  else
    RdgTypeCoord->FixeItemIndex(1);
  SystemRdg->FixeItemIndex(EstWGS ? 0 : 1);
  // Called directly because FixeItemIndex emits nothing. InitFiche is already false here, so the
  // override goes on to SystemRdgClick.
  RdgTypeCoordClick();
}

// Item 0 makes both IdReseau and Rattache false, which means independent coordinates.
bool TCadreProjectionWGS::IdReseau() const { return RdgTypeCoord->ItemIndex() == 1; }
bool TCadreProjectionWGS::Rattache() const { return RdgTypeCoord->ItemIndex() == 2; }

void TCadreProjectionWGS::RdgTypeCoordClick() {
  // The base class runs first, so ProjectActive and EstWGS are settled before the panels are
  // switched.
  TCadreProjectionBase::RdgTypeCoordClick();
  if (!InitFiche) SystemRdgClick();
}

// Shows the system box only for the projection item. With an entry frame attached, it switches
// that frame's panels: the angle panel appears only when this frame and its system panel are not
// hidden and WGS84 applies; otherwise the metre panel appears.
void TCadreProjectionWGS::SystemRdgClick() {
  // Coordinates in the network's own system are not WGS84 whatever the
  // system choice left behind says.
  EstWGS = SystemRdg->ItemIndex() == 0 && !IdReseau();
  GroupProject->setVisible(SystemRdg->ItemIndex() == 1);
  // Re-reads the list so that ProjectActive and the zone follow the projection item. With WGS84
  // chosen, ProjectActive keeps what RdgTypeCoordClick set.
  if (SystemRdg->ItemIndex() == 1) ListeProjectBoxChange();
  if (UnCadreSaisieCoord) {
    // Visible here means not hidden explicitly: the dialog may not be shown yet.
    const bool angles = (isWindow() || !isHidden()) && !GeodPanel->isHidden() && EstWGS;
    UnCadreSaisieCoord->PanelAngles->setVisible(angles);
    UnCadreSaisieCoord->PanelMetres->setVisible(!angles);
  }
}

// --- Coordinate entry -----------------------------------------------------------------------------

TCadreSaisieCoord::TCadreSaisieCoord(QWidget* parent) : QWidget(parent) {
  auto* haut = new QVBoxLayout(this);
  haut->setContentsMargins(0, 0, 0, 0);
  PanelMetres = new QWidget(this);
  PanelMetres->setObjectName("PanelMetres");
  auto* lm = new QHBoxLayout(PanelMetres);
  auto* fm = new QFormLayout;
  // X and Y take 14 characters, Z and the WGS84 altitude 8, and latitude and longitude 24, room
  // enough for the degree-minute-second text.
  auto champ = [](QWidget* p, const char* nom, int largeur) {
    auto* e = new platform::qt::NumberEdit(p);
    e->setObjectName(nom);
    e->setMaxLength(largeur);
    return e;
  };
  EditX = champ(PanelMetres, "EditX", 14);
  EditY = champ(PanelMetres, "EditY", 14);
  EditZ = champ(PanelMetres, "EditZ", 8);
  fm->addRow("X : ", EditX);
  fm->addRow("Y : ", EditY);
  fm->addRow("Z : ", EditZ);
  lm->addLayout(fm);
  // Item 0 is kilometres and item 1 metres. Metres is the default, matching the initial
  // uniteChamps_.
  UniteGroup = new TGroupeRadio(Q(Msg(IdMsg::AppCadreUnites)), {"Km", "m"}, 1, PanelMetres);
  NommeGroupe(UniteGroup, "UniteGroup");
  UniteGroup->FixeItemIndex(1);
  lm->addWidget(UniteGroup);
  haut->addWidget(PanelMetres);

  PanelAngles = new QWidget(this);
  PanelAngles->setObjectName("PanelAngles");
  auto* la = new QHBoxLayout(PanelAngles);
  auto* fa = new QFormLayout;
  EditLat = champ(PanelAngles, "EditLat", 24);
  EditLong = champ(PanelAngles, "EditLong", 24);
  EditZWGS = champ(PanelAngles, "EditZWGS", 8);
  auto* ligneLat = new QHBoxLayout;
  // N is item 0 and S item 1; O is item 0 and E item 1. ValResultLat and ValResultLong read these
  // signs.
  NSRdg = new TGroupeRadio(QString(), {"N", "S"}, 2, PanelAngles);
  NommeGroupe(NSRdg, "NSRdg");
  NSRdg->FixeItemIndex(0);
  ligneLat->addWidget(EditLat);
  ligneLat->addWidget(NSRdg);
  auto* ligneLong = new QHBoxLayout;
  OERdg = new TGroupeRadio(QString(), {"O", "E"}, 2, PanelAngles);
  NommeGroupe(OERdg, "OERdg");
  OERdg->FixeItemIndex(1);
  ligneLong->addWidget(EditLong);
  ligneLong->addWidget(OERdg);
  fa->addRow("Lat : ", ligneLat);
  fa->addRow("Long : ", ligneLong);
  fa->addRow("Z : ", EditZWGS);
  la->addLayout(fa);
  // Item 0 is decimal degrees and item 1 degrees, minutes and seconds.
  FormatWGSRdg = new TGroupeRadio("Format WGS", {"Deg dec", "Deg mn sec"}, 1, PanelAngles);
  NommeGroupe(FormatWGSRdg, "FormatWGSRdg");
  FormatWGSRdg->FixeItemIndex(0);
  la->addWidget(FormatWGSRdg);
  haut->addWidget(PanelAngles);
  // The angle panel stays hidden until SystemRdgClick shows it.
  PanelAngles->hide();

  // textEdited fires only for typing, not for setText. So the rewrite done by FormatWGSRdgClick
  // does not re-read ValLat and ValLong from the rounded text.
  connect(EditLat, &QLineEdit::textEdited, this, [this] { EditLatKeyUp(); });
  connect(EditLong, &QLineEdit::textEdited, this, [this] { EditLongKeyUp(); });
  connect(FormatWGSRdg, &TGroupeRadio::Click, this, [this] { FormatWGSRdgClick(); });
  connect(UniteGroup, &TGroupeRadio::Click, this, [this] { UniteChange(); });
}

void TCadreSaisieCoord::FixeUnite(int unite) {
  // The figures already shown are taken to be in the new unit. The remembered conversions no
  // longer apply to them.
  UniteGroup->FixeItemIndex(unite);
  uniteChamps_ = unite;
  for (Converti& c : convertis_) c.valide = false;
}

void TCadreSaisieCoord::UniteChange() {
  const int unite = UniteGroup->ItemIndex();
  // Having no selection, or clicking the unit the fields already hold, changes nothing.
  if (unite < 0 || unite == uniteChamps_) return;
  // These are metres per unit of the displayed figure.
  const double avant = uniteChamps_ == 0 ? 1000 : 1;
  const double apres = unite == 0 ? 1000 : 1;
  // Kilometres get three more decimals to keep the same metre precision. Example: with 2 decimals,
  // 1234.56 m shows as 1.23456 km.
  const int d = survey::ContexteSurvey().Affichage.DecimalesCoord + (unite == 0 ? 3 : 0);
  platform::qt::NumberEdit* const champs[] = {EditX, EditY};
  for (size_t k = 0; k < std::size(champs); ++k) {
    platform::qt::NumberEdit* e = champs[k];
    Converti& c = convertis_[k];
    double metres = 0;
    // If Kept returns exactly the figure the last conversion showed, the exact metres remembered
    // for it are reused. Example: 1234.5678 m shown as 1.2345678 km comes back as 1234.5678 rather
    // than 1.2345678 × 1000 with its rounding.
    if (const std::optional<double> garde = e->Kept()) {
      metres = c.valide && c.montre == *garde ? c.metres : *garde * avant;
    } else {
      // A figure typed in the former unit; an empty field or a text that
      // does not read stays as it is.
      const std::string t = SansBlancs(e->text().toStdString());
      double v = 0;
      if (t.empty() || !foundation::LitReel(t, v)) {
        // The remembered conversion is dropped, so a later change of unit cannot reuse metres for
        // a figure the user replaced.
        c.valide = false;
        continue;
      }
      metres = v * avant;
    }
    const double montre = metres / apres;
    // ShowNumber receives both the full value and the rounded text, so the exact figure can come
    // back through Kept.
    e->ShowNumber(montre, Q(Rogne(foundation::ReelEnStrFixe(montre, 15, d))));
    c = {metres, montre, true};
  }
  uniteChamps_ = unite;
}

bool TCadreSaisieCoord::EstDeci() const { return FormatWGSRdg->ItemIndex() == 0; }

// O (item 0) makes the longitude negative and S (item 1) the latitude; ValLong and ValLat
// themselves stay as typed.
double TCadreSaisieCoord::ValResultLong() const { return OERdg->ItemIndex() == 0 ? -ValLong : ValLong; }
double TCadreSaisieCoord::ValResultLat() const { return NSRdg->ItemIndex() == 1 ? -ValLat : ValLat; }

double TCadreSaisieCoord::NombreDuChamp(const QLineEdit* e) {
  // FieldNumber receives LitChamp as its reader for typed text, so blanks are removed and an
  // unreadable text gives 0.
  return platform::qt::FieldNumber(e, [](const QString& t) { return LitChamp(t.toStdString()); });
}

// Reads the field in the current format. Decimal text goes through LitChamp; degree-minute-second
// text goes through TexteDMSVersDegres.
double TCadreSaisieCoord::LitAngle(const QLineEdit* e) const {
  const std::string t = e->text().toStdString();
  return EstDeci() ? LitChamp(t) : TexteDMSVersDegres(t);
}

void TCadreSaisieCoord::EditLatKeyUp() { ValLat = LitAngle(EditLat); }
void TCadreSaisieCoord::EditLongKeyUp() { ValLong = LitAngle(EditLong); }

// Rewrites both fields from ValLong and ValLat, not from their text. Switching formats back and
// forth therefore does not pile up rounding.
void TCadreSaisieCoord::FormatWGSRdgClick() {
  if (EstDeci()) {
    // Eight decimals whatever the number of degrees, so that the text shown
    // reads back as the value to 1e-8 degree.
    EditLong->setText(Q(foundation::ReelEnTexteFixe(ValLong, 8)));
    EditLat->setText(Q(foundation::ReelEnTexteFixe(ValLat, 8)));
  } else {
    EditLong->setText(Q(DegresVersTexteDMS(ValLong)));
    EditLat->setText(Q(DegresVersTexteDMS(ValLat)));
  }
}

// Latitude and longitude are left untouched. The remembered unit conversions are dropped because X
// and Y now hold new figures.
void TCadreSaisieCoord::AfficheCoordPt(const survey::TPointSpeleo& vPtSpel) {
  const int d = survey::ContexteSurvey().Affichage.DecimalesCoord;
  const auto montre = [d](platform::qt::NumberEdit* e, double v) {
    e->ShowNumber(v, Q(Rogne(foundation::ReelEnStrFixe(v, 15, d))));
  };
  montre(EditX, vPtSpel.X);
  montre(EditY, vPtSpel.Y);
  montre(EditZ, vPtSpel.Z);
  montre(EditZWGS, vPtSpel.Z);
  for (Converti& c : convertis_) c.valide = false;
}

}  // namespace views
