/*
 * Builds the drawing window and its plan and elevation variants around a drawing kernel reached
 * through Noyau(). The constructor adds a folding top row whose two group boxes, the printing
 * tools and the layouts, stay hidden outside page mode, plus a status bar under the paint box.
 * Every page-mode widget forwards to ModePage, a TModePageDessin that AppliqueModele creates from
 * the kernel; until then ModePage is null and those handlers return at once. After an action,
 * MajModePage copies the model's state back into the widgets with their signals blocked, and
 * DessinActif follows. Mouse and key events reach page mode first and then the kernel's own
 * TNoyauVisuDessin handler.
 */
#include "views/windows/fiche_visu_dessin.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QMenu>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "foundation/catalogue.h"
#include "foundation/transformation_vue.h"
#include "survey/contexte_document.h"
#include "survey/reseau.h"
#include "survey/contexte_survey.h"
#include "views/contexte_views.h"
#include "views/mise_en_page.h"
#include "views/mise_en_page_semis.h"
#include "views/objets_mise_en_page.h"
#include "views/windows/choix_cav_dlg.h"
#include "views/windows/choix_options_mep.h"
#include "views/windows/couleur_cavite_dlg.h"
#include "views/windows/cree_format_dlg.h"
#include "views/windows/ech_prn_dlg.h"
#include "views/windows/fiche_apercu.h"
#include "views/windows/fiche_prn_ta.h"
#include "views/windows/panneau_cartes.h"
#include "views/windows/mep_coupe_dlg.h"
#include "views/windows/rangee_repliee.h"
#include "views/windows/renum_page_dlg.h"

namespace views {

using foundation::IdMsg;
using foundation::Msg;

namespace {

// With bascule the button becomes checkable and stays down until clicked again. NoFocus keeps
// keyboard focus where it was when the button is clicked.
QToolButton* BoutonOutil(QWidget* parent, const char* nom, IdMsg aide, const char* texte, bool bascule = false) {
  auto* b = new QToolButton(parent);
  b->setObjectName(nom);
  b->setToolTip(QString::fromStdString(Msg(aide)));
  b->setText(QString::fromUtf8(texte));
  b->setCheckable(bascule);
  b->setFocusPolicy(Qt::NoFocus);
  return b;
}

// A tool button placed in a panel's column, before its closing stretch.
void Range(QWidget* panel, QWidget* w) {
  // Nothing is placed when the panel's layout is not a QVBoxLayout. For example, a column holding
  // three buttons and a closing stretch has count 4. The last item is a spacer, so i becomes 3 and
  // the widget goes in just before the stretch.
  auto* l = qobject_cast<QVBoxLayout*>(panel->layout());
  if (!l) return;
  int i = l->count();
  if (i > 0 && l->itemAt(i - 1)->spacerItem()) --i;
  l->insertWidget(i, w);
}

}  // namespace

// --- Drawing view --------------------------------------------------------------------------------

TFicheVisuDessin::TFicheVisuDessin(QWidget* parent, std::unique_ptr<TNoyauVisuDessin> noyau)
    : TFicheVisuGraphique(parent, std::move(noyau)) {
  setObjectName("FicheVisuDessin");
  // The paint box keeps 600 pixels (scrolled below) and 80 pixels under it,
  // applied before the first show.
  VertTailleMin = 600;
  MargeDessinBas = 80;
  FormCanResize();
  PanelHaut = new QWidget(this);
  PanelHaut->setObjectName("PanelHaut");
  // The top row folds on to more lines when the window is too narrow for it.
  auto* haut = new TRangeeRepliee(PanelHaut, 8);
  MenPageBtn = BoutonOutil(PanelHaut, "MenPageBtn", IdMsg::VisuBtnMenPage, "Impression", true);
  CouleurCaviteBtn = BoutonOutil(PanelHaut, "CouleurCaviteBtn", IdMsg::VisuBtnCouleurCavite, "Traits");
  SVGBtn = BoutonOutil(PanelHaut, "SVGBtn", IdMsg::VisuBtnSVG, "SVG");
  RefAltiLabel = new QLabel(QString::fromStdString(Msg(IdMsg::VisuRefAlti)), PanelHaut);
  RefAltiLabel->setObjectName("RefAltiLabel");
  RefAltiText = new QLabel(PanelHaut);
  RefAltiText->setObjectName("RefAltiText");
  // Both stay hidden until MajModePage shows them in page mode.
  RefAltiLabel->setVisible(false);
  RefAltiText->setVisible(false);

  // The printing tools.
  ImpressionBox = new QGroupBox(PanelHaut);
  ImpressionBox->setObjectName("ImpressionBox");
  auto* imp = new TRangeeRepliee(ImpressionBox, 4);
  imp->setContentsMargins(2, 2, 2, 2);
  // NoInsert keeps a typed text out of the list. For EchelleBox, a typed scale reaches the model
  // only through the Return handler further down.
  const auto boite = [this](const char* nom, IdMsg aide, bool editable) {
    auto* c = new QComboBox(ImpressionBox);
    c->setObjectName(nom);
    c->setToolTip(QString::fromStdString(Msg(aide)));
    c->setEditable(editable);
    c->setInsertPolicy(QComboBox::NoInsert);
    return c;
  };
  // The tooltip repeats the box's label, so it shows the same catalogue message.
  const auto coche = [this](const char* nom, IdMsg aide) {
    auto* c = new QCheckBox(QString::fromStdString(Msg(aide)), ImpressionBox);
    c->setObjectName(nom);
    c->setToolTip(c->text());
    c->setFocusPolicy(Qt::NoFocus);
    return c;
  };
  EchelleBox = boite("EchelleBox", IdMsg::MepBtnEchelle, true);
  CarroyageBox = coche("CarroyageBox", IdMsg::MepBtnCarroyage);
  CadreBox = coche("CadreBox", IdMsg::MepBtnCadre);
  EnTeteBox = coche("EnTeteBox", IdMsg::MepBtnEnTete);
  PiedPageBox = coche("PiedPageBox", IdMsg::MepBtnPiedPage);
  OptionsMepBtn = BoutonOutil(ImpressionBox, "OptionsMepBtn", IdMsg::MepBtnOptions, "Options");
  AjoutCoupeBtn = BoutonOutil(ImpressionBox, "AjoutCoupeBtn", IdMsg::MepBtnAjoutCoupe, "Coupe");
  AjoutePageBtn = BoutonOutil(ImpressionBox, "AjoutePageBtn", IdMsg::MepBtnAjoutePage, "+");
  AnnulePageBtn = BoutonOutil(ImpressionBox, "AnnulePageBtn", IdMsg::MepBtnAnnulePage, "-");
  ApercuBtn = BoutonOutil(ImpressionBox, "ApercuBtn", IdMsg::MepBtnApercu, "Aperçu");
  PrnBtn = BoutonOutil(ImpressionBox, "PrnBtn", IdMsg::MepBtnPrn, "Imprimer");
  FormatBox = boite("FormatBox", IdMsg::MepBtnFormat, false);
  PrinterBox = boite("PrinterBox", IdMsg::MepBtnPrinter, false);
  // AdjustToContents widens the box to its longest printer name.
  PrinterBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  ImprimeTABtn = BoutonOutil(ImpressionBox, "ImprimeTABtn", IdMsg::MepBtnImprimeTA, "TA");
  // The order of addition is the order in the folding row, before it wraps.
  for (QWidget* w : std::initializer_list<QWidget*>{EchelleBox, CarroyageBox, CadreBox, EnTeteBox, PiedPageBox,
                                                    OptionsMepBtn, AjoutCoupeBtn, AjoutePageBtn, AnnulePageBtn,
                                                    ApercuBtn, PrnBtn, FormatBox, PrinterBox, ImprimeTABtn})
    imp->addWidget(w);

  // The layouts.
  BoxMep = new QGroupBox(QString::fromStdString(Msg(IdMsg::MepBoxMep)), PanelHaut);
  BoxMep->setObjectName("BoxMep");
  auto* mep = new TRangeeRepliee(BoxMep, 4);
  mep->setContentsMargins(2, 2, 2, 2);
  NouvelleMepBtn = BoutonOutil(BoxMep, "NouvelleMepBtn", IdMsg::MepBtnNouvelle, "Nouv.");
  ChargeMepBtn = BoutonOutil(BoxMep, "ChargeMepBtn", IdMsg::MepBtnCharge, "Charger");
  EditMepBtn = BoutonOutil(BoxMep, "EditMepBtn", IdMsg::MepBtnEdit, "Editer");
  SauveMepBtn = BoutonOutil(BoxMep, "SauveMepBtn", IdMsg::MepBtnSauve, "Enr.");
  SauveSousMepBtn = BoutonOutil(BoxMep, "SauveSousMepBtn", IdMsg::MepBtnSauveSous, "Enr. sous");
  ZoomMep = BoutonOutil(BoxMep, "ZoomMep", IdMsg::MepBtnZoom, "Zoom");
  ImportMepBtn = BoutonOutil(BoxMep, "ImportMepBtn", IdMsg::MepBtnImport, "Import.");
  EffaceMepBtn = BoutonOutil(BoxMep, "EffaceMepBtn", IdMsg::MepBtnEfface, "Suppr.");
  RecentreBtn = BoutonOutil(BoxMep, "RecentreBtn", IdMsg::MepBtnRecentre, "Centre");
  MepCBox = new QComboBox(BoxMep);
  MepCBox->setObjectName("MepCBox");
  MepCBox->setVisible(false);
  for (QWidget* w : std::initializer_list<QWidget*>{NouvelleMepBtn, ChargeMepBtn, EditMepBtn, SauveMepBtn,
                                                    SauveSousMepBtn, ZoomMep, ImportMepBtn, EffaceMepBtn,
                                                    RecentreBtn, MepCBox})
    mep->addWidget(w);
  // Offers the layout list in creation order or in alphabetical order. ChargeMepBtnClick pops this
  // menu up when the model answers Menu.
  MenuMisesEnPage = new QMenu(this);
  MenuMisesEnPage->setObjectName("MenuMisesEnPage");
  MenuMisesEnPage->addAction(QString::fromStdString(Msg(IdMsg::MepOrdreCreation)), this,
                             [this] { DerouleMepCBox(false); });
  MenuMisesEnPage->addAction(QString::fromStdString(Msg(IdMsg::MepOrdreAlphabetique)), this,
                             [this] { DerouleMepCBox(true); });

  // The printing tools at the left of CouleurCaviteBtn's place, the layouts
  // to their right.
  for (QWidget* w : std::initializer_list<QWidget*>{MenPageBtn, ImpressionBox, BoxMep, CouleurCaviteBtn, SVGBtn,
                                                    RefAltiLabel, RefAltiText})
    haut->addWidget(w);
  // Hidden until MajModePage finds page mode active.
  ImpressionBox->setVisible(false);
  BoxMep->setVisible(false);
  // The top panel goes above the paint box and the status bar below it, but only when the drawing
  // frame is laid out by a vertical box.
  if (auto* cadre = qobject_cast<QVBoxLayout*>(CadreDessin->layout())) {
    cadre->insertWidget(0, PanelHaut);
    MEPStatusBar = new QStatusBar(CadreDessin);
    MEPStatusBar->setObjectName("MEPStatusBar");
    MEPStatusBar->setSizeGripEnabled(false);
    MEPStatusTexte = new QLabel(MEPStatusBar);
    MEPStatusTexte->setObjectName("MEPStatusTexte");
    MEPStatusTexte->setAlignment(Qt::AlignCenter);
    // A stretch factor of 1 gives the centred label the whole width of the bar.
    MEPStatusBar->addWidget(MEPStatusTexte, 1);
    cadre->addWidget(MEPStatusBar);
  }

  // Page mode's widgets call its model, then show what it holds.
  const auto mode = [this](auto&& action) {
    return [this, action] {
      if (!ModePage) return;
      action(*ModePage);
      MajModePage();
      DessinActif();
    };
  };
  // The clicked signal carries the button's new checked state, which MenPageBtnClick reads as
  // enter or leave.
  connect(MenPageBtn, &QToolButton::clicked, this, [this](bool enfonce) {
    MenPageBtnClick(enfonce);
    DessinActif();
  });
  connect(PrinterBox, &QComboBox::activated, this, [this](int i) {
    if (!ModePage) return;
    ModePage->PrinterBoxChange(i);
    // After the printer changes, the format is selected again from the context's current format
    // value before the widgets are refreshed.
    ModePage->SelectFormat(ContexteViews().Formats.ValFormatCourant);
    MajModePage();
    DessinActif();
  });
  connect(FormatBox, &QComboBox::activated, this, [this](int i) {
    if (!ModePage) return;
    ModePage->FormatBoxChange(i);
    MajModePage();
    DessinActif();
  });
  connect(EchelleBox, &QComboBox::activated, this, [this](int i) {
    if (!ModePage) return;
    ModePage->EchelleBoxChange(i, EchelleBox->itemText(i).toStdString());
    MajModePage();
    DessinActif();
  });
  // A scale typed and confirmed with Return.
  connect(EchelleBox->lineEdit(), &QLineEdit::returnPressed, this, [this] {
    if (!ModePage) return;
    const std::string texte = EchelleBox->currentText().toStdString();
    const int item = EchelleBox->findText(EchelleBox->currentText());
    // findText gives the typed text's index in the list, or -1 when it is absent. Index 0 is also
    // sent as -1. For example, a text matching item 3 sends 3, while a text matching item 0 or no
    // item sends -1.
    ModePage->EchelleBoxChange(item == 0 ? -1 : item, texte);
    MajModePage();
    DessinActif();
  });
  // c numbers the boxes 0 to 3 in the order Carroyage, Cadre, EnTete, PiedPage, the same order
  // MajModePage reads back. Each lambda captures its own value. These handlers neither refresh the
  // widgets nor redraw.
  int c = 0;
  for (QCheckBox* b : {CarroyageBox, CadreBox, EnTeteBox, PiedPageBox}) {
    connect(b, &QCheckBox::clicked, this, [this, c](bool coche) {
      if (ModePage) ModePage->CaseCochee(c, coche);
    });
    ++c;
  }
  connect(OptionsMepBtn, &QToolButton::clicked, this, mode([](TModePageDessin& m) { m.OptionsMep(); }));
  connect(AjoutCoupeBtn, &QToolButton::clicked, this, mode([](TModePageDessin& m) { m.AjoutCoupe(); }));
  connect(AjoutePageBtn, &QToolButton::clicked, this, mode([](TModePageDessin& m) { m.AjoutePage(); }));
  connect(AnnulePageBtn, &QToolButton::clicked, this, mode([](TModePageDessin& m) { m.AnnulePage(); }));
  // The page is prepared for printing first. Printing happens only when a layout is loaded.
  connect(PrnBtn, &QToolButton::clicked, this, mode([](TModePageDessin& m) {
            m.PrepareImpression();
            if (m.MiseEnPage) m.MiseEnPage->Imprime();
          }));
  connect(ApercuBtn, &QToolButton::clicked, this, [this] { ApercuBtnClick(); });
  connect(ImprimeTABtn, &QToolButton::clicked, this, [this] { ImprimeTABtnClick(); });
  connect(NouvelleMepBtn, &QToolButton::clicked, this, mode([](TModePageDessin& m) { m.NouvelleMep(); }));
  connect(ChargeMepBtn, &QToolButton::clicked, this, [this] { ChargeMepBtnClick(); });
  connect(MepCBox, &QComboBox::activated, this, [this](int i) {
    MepCBox->setVisible(false);
    if (!ModePage) return;
    ModePage->MepCBoxClick(i);
    MajModePage();
    DessinActif();
  });
  connect(EditMepBtn, &QToolButton::clicked, this, mode([](TModePageDessin& m) { m.EditerMEP(); }));
  connect(SauveMepBtn, &QToolButton::clicked, this, mode([](TModePageDessin& m) { m.SauveMep(); }));
  connect(SauveSousMepBtn, &QToolButton::clicked, this, mode([](TModePageDessin& m) { m.SauveSousMep(); }));
  connect(ZoomMep, &QToolButton::clicked, this, mode([](TModePageDessin& m) { m.ZoomMep(); }));
  connect(ImportMepBtn, &QToolButton::clicked, this, mode([](TModePageDessin& m) { m.ImportMep(); }));
  connect(EffaceMepBtn, &QToolButton::clicked, this, mode([](TModePageDessin& m) { m.EffaceMep(); }));
  connect(RecentreBtn, &QToolButton::clicked, this, mode([](TModePageDessin& m) { m.Recentre(); }));
  // Stays disabled until AppliqueModele takes its state from the kernel's PkTpDisponible.
  PkTpBtn = BoutonOutil(PanelOutils, "PkTpBtn", IdMsg::VisuBtnPkTp, "CE", true);
  PkTpBtn->setEnabled(false);
  Range(PanelOutils, PkTpBtn);
  connect(SVGBtn, &QToolButton::clicked, this, [this] {
    Noyau().SVGBtnClick();
    DessinActif();
  });
  connect(PkTpBtn, &QToolButton::clicked, this, [this] {
    Noyau().PkTpBtnClick();
    DessinActif();
  });
  // The pens of the drawn cave (the active one when none): the view is
  // built again with them.
  connect(CouleurCaviteBtn, &QToolButton::clicked, this, [this] {
    TNoyauVisuDessin& n = Noyau();
    survey::TCavite* cavite = n.CaviteDessinee ? n.CaviteDessinee : n.CaviteActive();
    // When there is no cave, or the dialog returns false, nothing is rebuilt.
    if (!cavite || !TCouleurCaviteDlg::Execute(*cavite, this)) return;
    n.ReGenereDessin();
    DessinActif();
  });
}

TFicheVisuDessin::~TFicheVisuDessin() = default;

// Each call replaces any previous page model with a fresh one on the kernel. It then installs the
// callbacks through which the model asks the user, so it must run before any page-mode widget can
// act. A cancelled dialog is reported to the model as 0 or false.
void TFicheVisuDessin::AppliqueModele() {
  TNoyauVisuDessin& n = Noyau();
  setWindowTitle(QString::fromStdString(n.Titre));
  PkTpBtn->setEnabled(n.PkTpDisponible);
  PkTpBtn->setChecked(n.ObjetsAffichables.Types[static_cast<size_t>(drawing::TypeObjetDessin::odPkTp)]);
  ModePage = std::make_unique<TModePageDessin>(n);
  // The page mode's dialogs.
  TModePageDessin& m = *ModePage;
  m.DemandeEchelle = [this] { return TEchPrnDlg::Execute(this); };
  // Returns the new format's index in FormatBox, or 0 when there is no page mode or the format was
  // not created.
  m.CreeFormat = [this] {
    if (!ModePage || !CreeFormatPapier(*FormatBox, ModePage->ListeFormatsPerso, this)) return 0;
    return FormatBox->currentIndex();
  };
  m.RectifieFormat = [this](TFormatPapier& format) { return RectifieFormatPapier(format, this); };
  // Returns 0 when no layout is loaded.
  m.DemandeNumeroPage = [this]() -> int32_t {
    if (!ModePage || !ModePage->MiseEnPage) return 0;
    return TRenumPageDlg::Execute(*ModePage->MiseEnPage, this);
  };
  // The reference entry and its type, both passed by reference, change only when the options
  // dialog is accepted.
  m.ChoixOptions = [this](TMiseEnPage& mep, survey::TPointSpeleo*& entree, int& type) {
    TChoixOptionsMep dlg(this);
    dlg.init(mep, Noyau().CaviteActive());
    if (dlg.exec() != QDialog::Accepted) return false;
    dlg.MajRefAlti(entree, type);
    return true;
  };
  m.DemandeCoupe = [this](TMiseEnPage& mep, TCoupeAlti& bloc) {
    TMepAjoutCoupeDlg dlg(mep, Noyau().ReseauVue(), this);
    if (dlg.exec() != QDialog::Accepted) return false;
    dlg.MajNouvelleCoupe(bloc);
    return true;
  };
  m.RectifieCoupe = [this](TCoupeAlti& bloc) {
    TMepRectifCoupeDlg dlg(Noyau().ReseauVue(), this);
    dlg.init(bloc);
    if (dlg.exec() != QDialog::Accepted) return false;
    dlg.MajCoupeAlti(bloc);
    return true;
  };
  MajModePage();
}

// Pressing the button always enters page mode. On release, Quitte decides. When it refuses, the
// button is pushed back down with its signals blocked and the widgets are left as they were.
void TFicheVisuDessin::MenPageBtnClick(bool enfonce) {
  if (!ModePage) return;
  if (enfonce) {
    ModePage->Entre();
  } else if (!ModePage->Quitte()) {
    // The user kept the layout: page mode stays.
    const QSignalBlocker bloque(MenPageBtn);
    MenPageBtn->setChecked(true);
    return;
  }
  MajModePage();
}

// A one-way copy from the model into the widgets. Signals are blocked on each write so that
// filling the boxes does not run their handlers again. The combo lists and check boxes are
// refilled only in page mode.
void TFicheVisuDessin::MajModePage() {
  if (!ModePage) return;
  const TModePageDessin& m = *ModePage;
  const bool actif = m.Actif();
  {
    const QSignalBlocker bloque(MenPageBtn);
    MenPageBtn->setChecked(actif);
  }
  ImpressionBox->setVisible(actif);
  BoxMep->setVisible(actif);
  CouleurCaviteBtn->setVisible(!actif);
  SVGBtn->setVisible(!actif);
  RefAltiLabel->setVisible(actif);
  RefAltiText->setVisible(actif);
  RefAltiText->setText(QString::fromStdString(m.RefAltiTexte));
  // The elevation-cut button shows only in page mode and only when EstDessinAlti is false.
  AjoutCoupeBtn->setVisible(actif && !foundation::EstDessinAlti());
  MEPStatusTexte->setText(QString::fromStdString(actif ? m.Statut : std::string()));
  if (!actif) return;
  // Clears and refills the list. A choice of -1 leaves the box with no current item.
  const auto remplit = [](QComboBox* box, const std::vector<std::string>& items, int choisi) {
    const QSignalBlocker bloque(box);
    box->clear();
    for (const std::string& t : items) box->addItem(QString::fromStdString(t));
    box->setCurrentIndex(choisi);
  };
  remplit(PrinterBox, m.ItemsImprimantes, m.ImprimanteChoisie);
  remplit(FormatBox, m.ItemsFormats, m.FormatChoisi);
  remplit(EchelleBox, m.ItemsEchelles, m.EchelleChoisie);
  // Set after the list, so the model's scale text is shown even when it matches no item.
  EchelleBox->setEditText(QString::fromStdString(m.TexteEchelle));
  const bool cases[] = {m.Carroyage, m.Cadre, m.EnTete, m.PiedPage};
  int i = 0;
  for (QCheckBox* b : {CarroyageBox, CadreBox, EnTeteBox, PiedPageBox}) {
    const QSignalBlocker bloque(b);
    b->setChecked(cases[i++]);
  }
  AnnulePageBtn->setEnabled(m.AnnulePageActif);
  ChargeMepBtn->setEnabled(m.ChargeMepActif);
  SauveSousMepBtn->setEnabled(m.SauveSousMepActif);
  EffaceMepBtn->setEnabled(m.EffaceMepActif);
  RecentreBtn->setEnabled(m.RecentreActif);
  // These two buttons are enabled only when AppliqueModele installed the matching dialog callback.
  OptionsMepBtn->setEnabled(static_cast<bool>(m.ChoixOptions));
  AjoutCoupeBtn->setEnabled(static_cast<bool>(m.DemandeCoupe));
  // The layout editor and the import from another document are reached
  // through the views' ports.
  EditMepBtn->setEnabled(static_cast<bool>(ContexteViews().Ports.EditeurMiseEnPage));
  ImportMepBtn->setEnabled(static_cast<bool>(ContexteViews().Ports.ImporteMisesEnPage));
}

// The model either loads directly, asks for the list, or asks for the ordering menu. The menu
// opens 20 pixels right of BoxMep's left edge and 30 pixels below its bottom, mapped from window
// to screen coordinates.
void TFicheVisuDessin::ChargeMepBtnClick() {
  if (!ModePage) return;
  switch (ModePage->ChargeMep()) {
    case TModePageDessin::Chargement::Direct:
      break;
    case TModePageDessin::Chargement::Liste:
      DerouleMepCBox(false);
      break;
    case TModePageDessin::Chargement::Menu: {
      const QPoint p = BoxMep->mapTo(this, QPoint(20, BoxMep->height() + 30));
      MenuMisesEnPage->popup(mapToGlobal(p));
      break;
    }
  }
  MajModePage();
}

// Fills the hidden combo box with the model's layout names and makes it wide enough for the
// longest name plus 10 pixels. It then opens its list, and the box hides itself again when an item
// is chosen.
void TFicheVisuDessin::DerouleMepCBox(bool alphabetique) {
  if (!ModePage) return;
  ModePage->RempliListeMep(alphabetique);
  const QSignalBlocker bloque(MepCBox);
  MepCBox->clear();
  int large = 0;
  for (const std::string& t : ModePage->ItemsMep) {
    MepCBox->addItem(QString::fromStdString(t));
    large = std::max(large, MepCBox->fontMetrics().horizontalAdvance(QString::fromStdString(t)));
  }
  MepCBox->setMinimumWidth(large + 10);
  // At least 1 so the division below never divides by zero.
  const int hauteur = std::max(1, MepCBox->fontMetrics().height());
  // Limits the rows to what fits in the paint box, with at least one. For example, a 600-pixel box
  // with 15-pixel lines fits 40, so a list of 12 names shows all 12.
  MepCBox->setMaxVisibleItems(std::max(1, std::min(Noyau().HauteurBoite() / hauteur, MepCBox->count())));
  MepCBox->setCurrentIndex(0);
  MepCBox->setVisible(true);
  MepCBox->showPopup();
}

// Works only with a loaded layout. After the preview returns, the active page's bottom is computed
// again, the view is redrawn and the widgets refreshed.
void TFicheVisuDessin::ApercuBtnClick() {
  if (!ModePage || !ModePage->MiseEnPage) return;
  ModePage->PrepareImpression();
  {
    auto apercu = TFicheGraphique::Cree<TFicheApercu>(Noyau().ReseauVue(), *ModePage->MiseEnPage, this);
    apercu->Execute();
  }
  if (TPageSemis* p = ModePage->MiseEnPage->PageActive) TMiseEnPageSemis::CalculeBasPage(*p);
  Noyau().RedessineVue();
  MajModePage();
  DessinActif();
}

// The object types shown before the TA printing window are saved and restored after it, whatever
// that window changed. The view is then redrawn.
void TFicheVisuDessin::ImprimeTABtnClick() {
  if (!ModePage || !ModePage->MiseEnPage) return;
  TNoyauVisuDessin& n = Noyau();
  const TListeObjetDessin visibles = EnsembleDeTable(n.ObjetsAffichables);
  {
    auto ta = TFicheGraphique::Cree<TFichePrnTA>(n, *ModePage->MiseEnPage, this);
    ta->Execute();
  }
  n.SetAffichable(visibles);
  n.RedessineVue();
  MajModePage();
  DessinActif();
}

// Page mode sees the press first, then the kernel's own handler, called by qualified name so no
// override runs. The cut handling comes last, seeing the state the kernel left. Only the cut step
// makes the view active.
void TFicheVisuDessin::BaseDessinMouseDown(Bouton b, EtatTouches t, int32_t x, int32_t y) {
  if (ModePage && ModePage->SourisAppuyee(b, t, x, y)) MajModePage();
  Noyau().TNoyauVisuDessin::BaseDessinMouseDown(b, t, x, y);
  if (ModePage && ModePage->SourisAppuyeeCoupe(b, t, x, y)) {
    MajModePage();
    DessinActif();
  }
}

// A double click used by page mode's cuts never reaches the kernel.
void TFicheVisuDessin::BaseDessinDblClick() {
  if (ModePage && ModePage->DoubleClicCoupe()) {
    MajModePage();
    DessinActif();
    return;
  }
  Noyau().TNoyauVisuDessin::BaseDessinDblClick();
}

void TFicheVisuDessin::BaseDessinMouseMove(EtatTouches t, int32_t x, int32_t y) {
  if (ModePage) ModePage->SourisBougee(x, y);
  Noyau().TNoyauVisuDessin::BaseDessinMouseMove(t, x, y);
}

void TFicheVisuDessin::BaseDessinMouseUp(Bouton b, EtatTouches t, int32_t x, int32_t y) {
  if (ModePage) ModePage->SourisRelachee(x, y);
  Noyau().TNoyauVisuDessin::BaseDessinMouseUp(b, t, x, y);
}

// While page mode is recentring, the click is turned from screen to ground coordinates and given
// to page mode alone.
void TFicheVisuDessin::BaseDessinClick() {
  if (ModePage && ModePage->RecentreEnCours) {
    foundation::TPointTopo sol;
    foundation::EcranVersPtTopo({Noyau().XSourisVd, Noyau().YSourisVd}, sol);
    ModePage->RecentreClic(sol);
    MajModePage();
    return;
  }
  Noyau().TNoyauVisuDessin::BaseDessinClick();
}

// Escape cancels a recentring, but the key still goes on to the kernel.
bool TFicheVisuDessin::FormKeyDown(int touche) {
  if (touche == ToucheEchap && ModePage && ModePage->RecentreEnCours) {
    ModePage->AnnuleRecentre();
    MajModePage();
  }
  return Noyau().TNoyauVisuDessin::FormKeyDown(touche);
}

// In page mode, Ctrl without Shift gives S the next page, N the active page's renumbering and F
// the custom format's correction. Any other key, and every key outside page mode, goes to the base
// window.
void TFicheVisuDessin::keyPressEvent(QKeyEvent* e) {
  const bool ctrl = (e->modifiers() & Qt::ControlModifier) && !(e->modifiers() & Qt::ShiftModifier);
  if (ModePage && ModePage->Actif() && ctrl) {
    bool prise = true;
    switch (e->key()) {
      case Qt::Key_S:
        ModePage->PageSuivante();
        break;
      case Qt::Key_N:
        ModePage->RenumeroteActive();
        break;
      case Qt::Key_F:
        ModePage->RectifieFormatPerso();
        break;
      default:
        prise = false;
    }
    if (prise) {
      MajModePage();
      DessinActif();
      e->accept();
      return;
    }
  }
  TFicheVisuGraphique::keyPressEvent(e);
}

// The flag is set only on a change from hidden to shown. While the base class shows the window,
// BoiteDimensionnee answers false, and the flag is cleared again afterwards.
void TFicheVisuDessin::setVisible(bool visible) {
  // The paint box is first given the whole width, then narrowed by the
  // vertical scroll bar: no size it passes through frames the first view.
  reglageDefilement_ = visible && !isVisible();
  TFicheVisuGraphique::setVisible(visible);
  reglageDefilement_ = false;
}

// sendEvent delivers the layout request at once, so the scroll area lays out its contents before
// the first paint. The flag is cleared here as well.
void TFicheVisuDessin::showEvent(QShowEvent* e) {
  QEvent disposition(QEvent::LayoutRequest);
  QCoreApplication::sendEvent(ZoneDessin, &disposition);
  reglageDefilement_ = false;
  TFicheVisuGraphique::showEvent(e);
}

// False while the first show is under way. Otherwise, the kernel decides.
bool TFicheVisuDessin::BoiteDimensionnee() const {
  return !reglageDefilement_ && Noyau().TNoyauVisuGraphique::BoiteDimensionnee();
}

// Closing while page mode is active needs the model's confirmation. A refusal leaves the window
// open.
void TFicheVisuDessin::done(int r) {
  if (ModePage && ModePage->Actif() && !ModePage->ConfirmeAbandonMep()) return;
  TFicheVisuGraphique::done(r);
}

// --- Plan view ---------------------------------------------------------------------------------

TFicheVisuPlan::TFicheVisuPlan(survey::TReseauTenu reseau, QWidget* parent)
    : TFicheVisuDessin(parent, std::make_unique<Modele>(*this, std::move(reseau))) {
  setObjectName("FicheVisuPlan");
  // A checkable button whose toggles go to the kernel's planimetric grid.
  GrillePlaniBtn = BoutonOutil(PanelOutils, "GrillePlaniBtn", IdMsg::VisuBtnGrillePlani, "#", true);
  Range(PanelOutils, GrillePlaniBtn);
  // DessinCavBtn in a place of its own, 30 pixels high with the spacing
  // before it, so that hiding it moves what follows up by as much.
  PlaceDessinCav = new QWidget(PanelZooms);
  PlaceDessinCav->setObjectName("PlaceDessinCav");
  // A spacing of -1, meaning the style's default, is counted as 0. With a spacing of 6, the place
  // is 24 pixels high, and 30 with the spacing before it.
  const int espace = std::max(PanelZooms->layout()->spacing(), 0);
  PlaceDessinCav->setFixedHeight(30 - espace);
  auto* place = new QVBoxLayout(PlaceDessinCav);
  place->setContentsMargins(0, 0, 0, 0);
  DessinCavBtn = BoutonOutil(PlaceDessinCav, "DessinCavBtn", IdMsg::VisuBtnDessinCav, "Cav");
  place->addWidget(DessinCavBtn);
  PanelZooms->layout()->addWidget(PlaceDessinCav);
  // The caves drawn beside the active one: redrawn when the choice changed.
  connect(DessinCavBtn, &QToolButton::clicked, this, [this] {
    survey::TReseau* r = Noyau().Reseau();
    if (!r || !TChoixCavDlg::Execute(*r, this)) return;
    Noyau().RedessinCavitesDessinees();
    DessinActif();
  });
  // toggled also fires on a programmatic setChecked, so Initialise blocks it while matching the
  // button to the grid layer.
  connect(GrillePlaniBtn, &QToolButton::toggled, this, [this](bool enfonce) {
    Noyau().GrillePlaniBtnClick(enfonce);
    DessinActif();
  });
  // The map panel goes just after PanelOutils in the first layout found that holds it. When no
  // layout holds PanelOutils, the panel is not placed.
  PanelCartes = new TPanneauCartes(Noyau().ReseauVue(), this);
  PanelCartes->Redessine = [this] { Noyau().RedessineVue(); };
  PanelCartes->DessinActif = [this] { DessinActif(); };
  for (auto* l : findChildren<QBoxLayout*>()) {
    const int i = l->indexOf(PanelOutils);
    if (i < 0) continue;
    l->insertWidget(i + 1, PanelCartes);
    break;
  }
}

TFicheVisuPlan::~TFicheVisuPlan() = default;

// The kernel is set up first, so DessinCavBtnVisible is read after its own initialisation. The map
// panel is filled last, after map display is switched on.
void TFicheVisuPlan::InitDessin() {
  Noyau().TNoyauVisuPlan::InitDessin();
  PlaceDessinCav->setVisible(Noyau().DessinCavBtnVisible);
  // The layer odNotes shows the network's active map.
  Noyau().AffichageCartes = true;
  PanelCartes->InitCartes();
}

// The kernel is initialised before AppliqueModele, so the new page model is built on an
// initialised kernel. The grid button is matched to the odQuadrill layer without calling back into
// the kernel.
void TFicheVisuPlan::Initialise() {
  Noyau().TNoyauVisuDessin::Initialise();
  AppliqueModele();
  const QSignalBlocker bloque(GrillePlaniBtn);
  GrillePlaniBtn->setChecked(
      Noyau().ObjetsAffichables.Types[static_cast<size_t>(drawing::TypeObjetDessin::odQuadrill)]);
}

// --- Elevation view ------------------------------------------------------------------------------

TFicheVisuCoupe::TFicheVisuCoupe(survey::TReseauTenu reseau, QWidget* parent)
    : TFicheVisuDessin(parent, std::make_unique<Modele>(*this, std::move(reseau))) {
  setObjectName("FicheVisuCoupe");
  GrilleAbsBtn = BoutonOutil(PanelOutils, "GrilleAbsBtn", IdMsg::VisuBtnGrilleAbs, "Abs", true);
  GrilleRelBtn = BoutonOutil(PanelOutils, "GrilleRelBtn", IdMsg::VisuBtnGrilleRel, "Rel", true);
  Range(PanelOutils, GrilleAbsBtn);
  Range(PanelOutils, GrilleRelBtn);
  // One group where both may be up: the model says which is down.
  const auto clic = [this](bool absolu) {
    Noyau().GrilleBtnClick(absolu);
    const QSignalBlocker a(GrilleAbsBtn), r(GrilleRelBtn);
    GrilleAbsBtn->setChecked(Noyau().GrilleAbs);
    GrilleRelBtn->setChecked(Noyau().GrilleRel);
    DessinActif();
  };
  connect(GrilleAbsBtn, &QToolButton::clicked, this, [clic] { clic(true); });
  connect(GrilleRelBtn, &QToolButton::clicked, this, [clic] { clic(false); });
}

TFicheVisuCoupe::~TFicheVisuCoupe() = default;

// Same order as the plan view: the kernel's initialisation, then the page model and its widgets.
void TFicheVisuCoupe::Initialise() {
  Noyau().TNoyauVisuCoupe::Initialise();
  AppliqueModele();
}

}  // namespace views
