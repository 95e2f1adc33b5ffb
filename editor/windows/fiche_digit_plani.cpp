/*
 * Runs the plan digitiser: a line of clicks from an existing station becomes new shots, vertical
 * shots are added at the ends of existing shots, and digitised lines are levelled from known
 * altitudes. The base window sends each click to SelectStation or CreePointDigitalise by mode.
 * Every mode change goes through TypeSaisieClick, whose AbandonActionsEnCours commits the work
 * left open: SauveLigne for a line, FinVerticales for queued vertical shots, FinAjustement for an
 * adjustment. A line is a TDessinLigne in odPtLever plus one TPointDesign marker per point in
 * odCompos counted from DebDesign, and NomsLigne reads the names back from those markers.
 * LigneSauvee, NouvelleLigneDigit and NumPtTmp carry the open line between clicks, and
 * ValNivDigAlt at -1 means no level has been taken.
 */
#include "editor/windows/fiche_digit_plani.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <optional>

#include "drawing/contexte_motifs.h"
#include "drawing/dessin_ligne.h"
#include "drawing/point_compo.h"
#include "editor/digitalisation.h"
#include "editor/windows/saisie_hauteur_dlg.h"
#include "foundation/chaines.h"
#include "foundation/contexte_foundation.h"
#include "foundation/transformation_vue.h"
#include "platform/dialogs.h"
#include "platform/qt/conversions_qt.h"
#include "survey/calage_digit.h"
#include "survey/cavite.h"
#include "survey/contexte_survey.h"
#include "survey/galerie.h"
#include "survey/lever.h"
#include "survey/point_speleo.h"
#include "survey/reseau.h"
#include "survey/visee.h"
#include "views/calcul_document.h"

namespace editor {

using enum drawing::TypeObjetDessin;
using platform::qt::Q;
using T = TTypeDeSaisieDigit;

namespace {

}  // namespace

// The buttons made here come after the base's in PanelCommandes, because NouveauBouton appends
// each one to that layout in the order of creation.
TFicheDigitPlani::TFicheDigitPlani(survey::TReseauTenu reseau, QWidget* parent, survey::TCalageDigit& VCalageDigit)
    : TFicheDigitaliser(std::move(reseau), parent, VCalageDigit) {
  setObjectName("FicheDigitPlani");
  setWindowTitle(Q("Numérisation planimétrique d'une topo scannée"));
  CreeGalBtn = NouveauBouton("CreeGalBtn", "Créer une nouvelle galerie", "G", false);
  auto* labelNum = new QLabel(Q("N° Suivant :"), PanelCommandes);
  PanelCommandes->layout()->addWidget(labelNum);
  NumSuivantEdit = new QLineEdit(PanelCommandes);
  NumSuivantEdit->setObjectName("NumSuivantEdit");
  // The number field is never typed in: a mouse press is caught by eventFilter and opens the
  // number prompt instead.
  NumSuivantEdit->setReadOnly(true);
  NumSuivantEdit->setFocusPolicy(Qt::NoFocus);
  NumSuivantEdit->installEventFilter(this);
  labelNum->setBuddy(NumSuivantEdit);
  PanelCommandes->layout()->addWidget(NumSuivantEdit);
  NouvelleLigneBtn = NouveauBouton("NouvelleLigneBtn", "créer une nouvelle ligne", "Ligne", true);
  LabelGal = new QLabel(PanelCommandes);
  LabelGal->setObjectName("LabelGal");
  PanelCommandes->layout()->addWidget(LabelGal);
  AjusteZaBtn = NouveauBouton("AjusteZaBtn", "Ajustement altimétrique (altitudes absolues)", "Za", true);
  AjusteZrBtn = NouveauBouton("AjusteZrBtn", "Ajustement altimétrique (altitudes relatives)", "Zr", true);
  // Each mode goes through TypeSaisieClick inside Protege, so a runtime_error becomes an error
  // message; DessinActif runs afterwards whether or not the mode change succeeded.
  for (QToolButton* b : {NouvelleLigneBtn, AjusteZaBtn, AjusteZrBtn})
    connect(b, &QToolButton::clicked, this, [this, b] {
      Protege([this, b] { TypeSaisieClick(b); });
      DessinActif();
    });
  // CreeGalBtn is not registered as a mode: it asks for a name and then presses the new-line mode
  // itself.
  connect(CreeGalBtn, &QToolButton::clicked, this, [this] {
    Protege([this] { CreeGalBtnClick(); });
    DessinActif();
  });
}

TFicheDigitPlani::~TFicheDigitPlani() = default;

bool TFicheDigitPlani::eventFilter(QObject* objet, QEvent* e) {
  // Returning true consumes the press, so the read-only field does nothing else with it.
  if (objet == NumSuivantEdit && e->type() == QEvent::MouseButtonPress) {
    Protege([this] { NumSuivantEditClick(); });
    return true;
  }
  return TFicheDigitaliser::eventFilter(objet, e);
}

void TFicheDigitPlani::FormCreate() {
  // The plan drawing kind is set before the base FormCreate builds the image and the buttons.
  foundation::ContexteFoundation().Vue.TypeDessinCourant = foundation::TTypeDeDessin::tddPlani;
  // Registered before the image is placed: the new-line mode is pressed then.
  AjouteBtnDigit(NouvelleLigneBtn, T::tsdDebutLigne, "digitalisez le point initial de la nouvelle polyligne");
  AjouteBtnDigit(AjoutVerticalBtn, T::tsdAjoutVertical, "Indiquez la visée dont un des points doit être abaissé ou élevé");
  AjouteBtnDigit(AjusteZaBtn, T::tsdSelectAjustZA, "Indiquez le point de référence de l'ajustement altimétrique");
  AjouteBtnDigit(AjusteZrBtn, T::tsdSelectAjustZR, "Indiquez le point de référence de l'ajustement altimétrique");
  // No line is open, no new gallery has been asked for, and the level is -1, the value
  // FinAjustement also leaves.
  LigneSauvee = true;
  NouvelleGalCree = false;
  Ajustement.ValNivDigAlt = -1;
  TFicheDigitaliser::FormCreate();
  majBoutons();
}

// Called by CreeImageDigit once calibration ends; TypeSaisieClick first abandons whatever mode was
// running.
void TFicheDigitPlani::InitFicheDigit() { TypeSaisieClick(NouvelleLigneBtn); }

void TFicheDigitPlani::majBoutons() {
  TFicheDigitaliser::majBoutons();
  const survey::TCavite* c = Noyau().CaviteActive();
  const bool cale = ImageCalee();
  // The vertical, Za and Zr modes act on existing shots, so they need at least one shot in the
  // active cave on top of a calibrated image.
  const bool visees = cale && c && c->Visees.Count() > 0;
  NouvelleLigneBtn->setEnabled(cale);
  CreeGalBtn->setEnabled(cale);
  for (QToolButton* b : {AjoutVerticalBtn, AjusteZaBtn, AjusteZrBtn}) b->setEnabled(visees);
}

void TFicheDigitPlani::SelectStation() {
  // The base search sets PointDeRattach and ClickOk before any mode here is looked at.
  TFicheDigitaliser::SelectStation();
  // The vertical mode does not need a station under the click, because it looks for the nearest
  // shot itself.
  if (TypeDeSaisieDigit == T::tsdAjoutVertical) {
    AjoutPointVertical();
    return;
  }
  if (!ClickOk) return;
  switch (TypeDeSaisieDigit) {
    case T::tsdDebutLigne: DebutLigne(); break;
    case T::tsdSelectAjustZA:
    case T::tsdSelectAjustZR: DebutAjustement(); break;
    case T::tsdAjustZ: AjusteAltitude(); break;
    default: break;
  }
}

void TFicheDigitPlani::CreePointDigitalise() {
  // The base CreePointDigitalise acts only in tsdCreeHabi, so at most one of the two calls adds a
  // point.
  if (TypeDeSaisieDigit == T::tsdCreePoint) AjoutePointLigne();
  TFicheDigitaliser::CreePointDigitalise();
}

void TFicheDigitPlani::CreeGalBtnClick() {
  const std::optional<std::string> nom =
      platform::Dialogs::Current().Prompt("Saisie du nom de la galerie", "Nom de la galerie : ", NomGalerieTmp);
  // Cancelling the prompt leaves the gallery name and the current mode unchanged.
  if (!nom) return;
  NomGalerieTmp = *nom;
  // The flag is set after TypeSaisieClick, because its AbandonActionsEnCours clears
  // NouvelleGalCree when it saves an open line.
  TypeSaisieClick(NouvelleLigneBtn);
  NouvelleGalCree = true;
}

void TFicheDigitPlani::NumSuivantEditClick() {
  const std::optional<std::string> numero =
      platform::Dialogs::Current().Prompt("Saisie du Numéro", "Nouveau numéro : ", NumPtTmp);
  if (!numero) return;
  // A name another station bears would make one station of two.
  const survey::TCavite* c = Noyau().CaviteActive();
  // NomLibre is also given the names already placed on the open line, so the next station cannot
  // repeat one of them.
  NumPtTmp = c ? NomLibre(*c, *numero, NomsLigne()) : *numero;
  NumSuivantEdit->setText(QString::fromStdString(NumPtTmp));
}

void TFicheDigitPlani::AbandonActionsEnCours() {
  // NouvelleGalCree is cleared only when an open line was saved, so a request made before any line
  // began survives the mode change that starts one.
  if (!LigneSauvee) {
    SauveLigne();
    NouvelleGalCree = false;
  }
  if (TypeDeSaisieDigit == T::tsdAjoutVertical) FinVerticales();
  // Leaving an adjustment shows the station names and survey points again and hides the level
  // lines drawn in odCoupes.
  if (TypeDeSaisieDigit == T::tsdAjustZ) {
    FinAjustement();
    Noyau().RendAffichable(views::EnsembleTypes({odNumPt, odPtLever}));
    Noyau().RendNonAffiche(views::EnsembleTypes({odCoupes}));
    Noyau().RedessineVue();
  }
  TFicheDigitaliser::AbandonActionsEnCours();
}

void TFicheDigitPlani::SupprDerPtBtnClick() {
  // Level 0, the reference, is never undone here; the early return keeps the base from removing an
  // odCompos object the adjustment did not add.
  if (TypeDeSaisieDigit == T::tsdAjustZ && Ajustement.ValNivDigAlt > 0) {
    if (survey::TCavite* c = Noyau().CaviteActive()) Ajustement.AnnuleNiveau(*c);
    DessineLignesAlti();
    SupprDerPtBtn->setEnabled(Ajustement.ValNivDigAlt > 0);
    return;
  }
  // The dropped vertical shot's marker is the last odCompos object, which the base call then
  // removes.
  if (TypeDeSaisieDigit == T::tsdAjoutVertical && !ListeViseesVerti.empty()) {
    ListeViseesVerti.pop_back();
    SupprDerPtBtn->setEnabled(!ListeViseesVerti.empty());
  }
  // More than one point is required so the line's first point on its station is kept; the rubber
  // band then restarts from the new last point.
  if (TypeDeSaisieDigit == T::tsdCreePoint && NouvelleLigneDigit && NouvelleLigneDigit->NombrePoints() > 1) {
    NouvelleLigneDigit->PointsList.pop_back();
    const drawing::TPointDeBase& dernier = NouvelleLigneDigit->PointsList.back();
    Noyau().InitFilAlaPatte(dernier.XLoc, dernier.YLoc);
    SupprDerPtBtn->setEnabled(NouvelleLigneDigit->NombrePoints() > 1);
  }
  // In every case that reaches here the base removes the last odCompos marker.
  TFicheDigitaliser::SupprDerPtBtnClick();
}

void TFicheDigitPlani::FormClose() {
  SauveLigne();
  FinVerticales();
  FinAjustement();
  TFicheDigitaliser::FormClose();
}

// --- Lines ------------------------------------------------------------------------------------------

void TFicheDigitPlani::DebutLigne() {
  survey::TPointSpeleo* S = PointDeRattach;
  // A click that found no station starts nothing.
  if (!S) return;
  // Every button released: an open line is saved first.
  TypeSaisieClick(nullptr);
  // The click position is replaced by the station's, so the line's first point lies exactly on S.
  Noyau().DerPointClique = foundation::XYVersDessin(S->X, S->Y);
  // S is the line's data object; SauveLigne reads it back as the departure station.
  auto ligne = std::make_unique<drawing::TDessinLigne>(&drawing::Motifs().TraitDigitGris, S);
  ligne->CreationEnCours = true;
  ligne->CodeAffichage = odPtLever;
  // The layer owns the line; NouvelleLigneDigit only points to it until SauveLigne clears it.
  NouvelleLigneDigit = static_cast<drawing::TDessinLigne*>(Noyau().AjouteObjetDessin(odPtLever, std::move(ligne)));
  Noyau().ObjetEnCours = true;
  Noyau().TraceEnCours = true;
  LigneSauvee = false;
  LeverEnCours = survey::LeverParDefaut();
  // DebDesign is the marker count before this line. With 5 objects already there, the first marker
  // is at index 5 with an empty name and NomsLigne starts reading at 6.
  DebDesign = Noyau().LeCalque(odCompos).NombreObjets();
  NumPtTmp = NumeroDebutLigne(*S);
  // With an arriving shot the line continues S's gallery, and it takes that gallery's name unless
  // a new gallery was asked for.
  if (S->ViseeAvant) {
    if (survey::TCavite* c = Noyau().CaviteActive(); c && S->GalduPt) c->LaGalerieActive = S->GalduPt;
    if (!NouvelleGalCree && S->GalduPt) NomGalerieTmp = S->GalduPt->NomGalerie;
  } else {
    // Without an arriving shot the line starts twice on S: its first new
    // station lies on S, tied by a shot of no length.
    AjoutePointLigne();
  }
  // The mode changes before the first point is added, so later clicks reach AjoutePointLigne
  // through CreePointDigitalise.
  TypeDeSaisieDigit = T::tsdCreePoint;
  AjoutePointLigne();
}

void TFicheDigitPlani::AjoutePointLigne() {
  if (!NouvelleLigneDigit) return;
  const foundation::TPoint p = Noyau().DerPointClique;
  NouvelleLigneDigit->AjoutePoint(p);
  Noyau().InitFilAlaPatte(p.X, p.Y);
  foundation::TPointTopo sol;
  // The marker is placed in ground coordinates converted from the drawing position.
  foundation::DessinVersPtTopo(p, sol);
  const bool premier = NouvelleLigneDigit->NombrePoints() == 1;
  if (premier) LabelGal->setText(QString::fromStdString(NomGalerieTmp));
  // Only the first point's marker has no name; NomsLigne skips it by starting after DebDesign.
  Noyau().AjouteObjetDessin(odCompos, std::make_unique<drawing::TPointDesign>(sol.X, sol.Y, premier ? "" : NumPtTmp));
  // NumPtTmp is stepped on every point, the first included.
  NumPtTmp = foundation::IncrementeNom(NumPtTmp, true);
  // The next name is one no station bears yet, in the cave or on the line.
  if (const survey::TCavite* c = Noyau().CaviteActive()) NumPtTmp = NomLibre(*c, NumPtTmp, NomsLigne());
  Noyau().RedessineVue();
  NumSuivantEdit->setText(QString::fromStdString(NumPtTmp));
  SupprDerPtBtn->setEnabled(NouvelleLigneDigit->NombrePoints() > 1);
}

void TFicheDigitPlani::SauveLigne() {
  if (LigneSauvee) return;
  // The markers' names, read while the line is still open.
  std::vector<std::string> noms = NomsLigne();
  // The open-line state is cleared before any early return, so the window leaves line drawing even
  // when no shot is made.
  drawing::TDessinLigne* ligne = NouvelleLigneDigit;
  NouvelleLigneDigit = nullptr;
  Noyau().ObjetEnCours = false;
  Noyau().TraceEnCours = false;
  Noyau().FilAlaPatteOff();
  LigneSauvee = true;
  NumSuivantEdit->clear();
  SupprDerPtBtn->setEnabled(false);
  if (!ligne) return;
  ligne->CreationEnCours = false;
  survey::TCavite* c = Noyau().CaviteActive();
  survey::TReseau* r = Noyau().Reseau();
  auto* S = static_cast<survey::TPointSpeleo*>(ligne->ObjetDonnees);
  // A line of fewer than two points makes no shot, and its new-gallery request is dropped.
  if (!c || !r || !S || ligne->NombrePoints() < 2) {
    NouvelleGalCree = false;
    return;
  }
  TLigneDigit l;
  l.Depart = S;
  for (const drawing::TPointDeBase& p : ligne->PointsList) l.Points.push_back(p.PointLoc());
  l.Noms = std::move(noms);
  // CreeViseesLigne gets the points, the marker names, the gallery name, the new-gallery flag and
  // the default survey.
  CreeViseesLigne(*c, l, NomGalerieTmp, NouvelleGalCree, LeverEnCours);
  NouvelleGalCree = false;
  survey::ContexteSurvey().Document.DocumentModifie = true;
  // The view does not move: its extents are kept over the computation.
  auto& v = foundation::ContexteFoundation().Vue;
  const double xmax = v.Xmax, ymax = v.Ymax, xmin = v.Xmin, ymin = v.Ymin;
  // The cave's point list is rebuilt before the network is computed, so the new stations are
  // included.
  c->ReGenereListePoints(false);
  views::DocumentCalcule(*r);
  v.Xmax = xmax;
  v.Ymax = ymax;
  v.Xmin = xmin;
  v.Ymin = ymin;
}

std::vector<std::string> TFicheDigitPlani::NomsLigne() {
  std::vector<std::string> noms;
  // Once the line is saved there are no names to read; SauveLigne reads them before it sets
  // LigneSauvee.
  if (LigneSauvee) return noms;
  const drawing::TCalque& compos = Noyau().LeCalque(odCompos);
  for (int i = DebDesign + 1; i < compos.NombreObjets(); ++i)
    if (const auto* d = dynamic_cast<const drawing::TPointDesign*>(compos.UnObjetDessin(i))) noms.push_back(d->design);
  return noms;
}

// --- Vertical shots ---------------------------------------------------------------------------------

void TFicheDigitPlani::AjoutPointVertical() {
  survey::TVisee* v = Noyau().ChercheViseeProche();
  // Both ends of the shot must have computed positions, because the dialog shows their names and
  // the new point is derived from them.
  if (!v || !v->PtOrigCalc || !v->PtCalc) return;
  TSaisieHauteurDlg d(this, v->PtOrigCalc->DesignPTopo, v->PtCalc->DesignPTopo);
  if (d.exec() != QDialog::Accepted) return;
  TViseeVerti e{v, d.Avant, d.Hauteur};
  ListeViseesVerti.push_back(e);
  // The marker stands at the new station's position, named as the station will be named when
  // FinVerticales creates it.
  const foundation::TPointTopo p = e.PointNouveau();
  Noyau().AjouteObjetDessin(odCompos, std::make_unique<drawing::TPointDesign>(p.X, p.Y, e.DesignNouveau()));
  Noyau().RedessineVue();
  SupprDerPtBtn->setEnabled(true);
}

void TFicheDigitPlani::FinVerticales() {
  // The network is computed only when at least one shot was created; the list is emptied either
  // way, so no shot is made twice.
  if (!ListeViseesVerti.empty()) {
    survey::TCavite* c = Noyau().CaviteActive();
    survey::TReseau* r = Noyau().Reseau();
    if (c && CreeViseesVerticales(*c, ListeViseesVerti) > 0) {
      c->ReGenereListePoints(false);
      if (r) views::DocumentCalcule(*r);
      survey::ContexteSurvey().Document.DocumentModifie = true;
    }
    ListeViseesVerti.clear();
  }
  SupprDerPtBtn->setEnabled(false);
}

// --- Altitude adjustment ----------------------------------------------------------------------------

void TFicheDigitPlani::DebutAjustement() {
  survey::TCavite* c = Noyau().CaviteActive();
  survey::TPointSpeleo* S = PointDeRattach;
  if (!c || !S) return;
  // The kind is read before TypeSaisieClick resets TypeDeSaisieDigit to tsdAucun.
  const bool absolue = TypeDeSaisieDigit == T::tsdSelectAjustZA;
  // TypeSaisieClick releases every button and abandons the previous mode, so the chosen button is
  // pressed again by hand afterwards.
  TypeSaisieClick(nullptr);
  Ajustement.vAjustZA = absolue;
  // The button stays down while its adjustment lasts.
  (absolue ? AjusteZaBtn : AjusteZrBtn)->setChecked(true);
  Noyau().RendNonAffiche(views::EnsembleTypes({odNumPt, odPtLever}));
  Ajustement.DecoupeLignesAlti(*c);
  TypeDeSaisieDigit = T::tsdAjustZ;
  // The station clicked at the prompt for the reference is the reference.
  PointDeRattach = S;
  // While no adjustment is under way, this call takes S as the reference at level 0.
  AjusteAltitude();
  FixeStatut("Indiquez le point à ajuster");
}

void TFicheDigitPlani::AjusteAltitude() {
  survey::TCavite* c = Noyau().CaviteActive();
  survey::TPointSpeleo* S = PointDeRattach;
  if (!c || !S) return;
  if (!Ajustement.EnCours()) {
    // The reference takes level 0 and needs no altitude.
    Ajustement.ValNivDigAlt = 0;
    Ajustement.MarqueNiveau(*S, 0);
    DessineLignesAlti();
    return;
  }
  // A station that already has a level (0 or more) is ignored.
  if (S->NiveauAltiDigit >= 0) return;
  // No length to spread the error over: nothing is levelled.
  if (!(Ajustement.LongueurRetour(*S) > 0)) {
    platform::Dialogs::Current().ShowMessage(platform::MessageKind::Warning, MessageAjustementSansLongueur);
    return;
  }
  double altitude = 0;
  // A cancelled altitude prompt takes no level.
  if (!foundation::DemandeReel("Altitude de ce point : ", altitude)) return;
  // Each levelled station takes the next number, so the reference is 0 and later stations are 1, 2
  // and so on; SupprDerPtBtnClick undoes them while the number is above 0.
  ++Ajustement.ValNivDigAlt;
  Ajustement.MarqueNiveau(*S, Ajustement.ValNivDigAlt);
  Ajustement.RepartitAjustement(*c, *S, altitude);
  DessineLignesAlti();
  SupprDerPtBtn->setEnabled(true);
}

void TFicheDigitPlani::DessineLignesAlti() {
  // The layer is cleared and every run drawn again, so each call shows all the levels so far.
  Noyau().EffaceCalque(odCoupes);
  const drawing::ContexteMotifs& m = drawing::Motifs();
  for (const TTronconAlti& t : Ajustement.TronconsAlti()) {
    const drawing::TObjetTrait* style = t.Etat == TEtatTroncon::Gris   ? &m.TraitDigitGris
                                        : t.Etat == TEtatTroncon::Vert ? &m.TraitDigitVert
                                                                       : &m.TraitDigitRouge;
    auto ligne = std::make_unique<drawing::TDessinLignePlani>(style);
    for (survey::TPointSpeleo* p : t.Stations) {
      // Zajuste is set before the point is added: the absolute Z for Za, DzPt for Zr.
      p->Zajuste = Ajustement.vAjustZA ? p->Z : p->DzPt;
      ligne->AjoutePoint(*p);
    }
    ligne->CodeAffichage = odCoupes;
    Noyau().AjouteObjetDessin(odCoupes, std::move(ligne));
  }
  Noyau().RendAffichable(views::EnsembleTypes({odCoupes}));
  Noyau().RedessineVue();
}

void TFicheDigitPlani::FinAjustement() {
  // The document is marked modified only when the adjustment reports that it wrote shots.
  if (survey::TCavite* c = Noyau().CaviteActive(); c && Ajustement.FinAjustement(*c))
    survey::ContexteSurvey().Document.DocumentModifie = true;
  Ajustement.ValNivDigAlt = -1;
  SupprDerPtBtn->setEnabled(false);
}

}  // namespace editor
