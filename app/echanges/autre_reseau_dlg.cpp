/*
 * The Qt dialogs through which an import from another network asks the user questions: which caves
 * to import, which single cave to compare or import, which layouts to take and which long section
 * to use. A report dialog shows the comparison and can print it or show missing shots.
 * InstalleFenetresAutreReseau fills the formats context's PortsAutreReseau callbacks with lambdas.
 * Each lambda opens its dialog modally over the active window and copies the answers into the
 * caller's vectors or returns a pointer. A cancelled dialog gives false or nullptr. The cave lists
 * start at network position 1, so list row i is cave i+1.
 */
#include "app/echanges/autre_reseau_dlg.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include "app/commun/contexte_app.h"
#include "drawing/contexte_dessin.h"
#include "drawing/contexte_motifs.h"
#include "drawing/donnees_coupe_long.h"
#include "formats/contexte_formats.h"
#include "formats/import/autre_reseau/import_cavites.h"
#include "formats/import/autre_reseau/ports_autre_reseau.h"
#include "formats/import/points/selection_points_import.h"
#include "foundation/catalogue.h"
#include "platform/printer.h"
#include "platform/qt/boutons_dialogue.h"
#include "survey/cavite.h"
#include "survey/contexte_document.h"
#include "survey/point_speleo.h"
#include "survey/reseau.h"
#include "survey/visee.h"
#include "views/types_fiches.h"
#include "views/windows/fiche_select_transfert.h"
#include "survey/contexte_survey.h"

namespace app {

using foundation::IdMsg;
using foundation::Msg;

namespace {

// Converts std::string text for Qt widgets.
QString Q(const std::string& s) { return QString::fromStdString(s); }

// The pen of the shots that the other cave lacks: green.
constexpr uint32_t CouleurViseesManquantes = 0x00FF00;

}  // namespace

TImportCavitesDlg::TImportCavitesDlg(const survey::TReseau& reseau, QWidget* parent) : QDialog(parent) {
  setObjectName("ImportCavitesDlg");
  setWindowTitle(Q(Msg(IdMsg::AutreChoixCavitesImport)));
  auto* haut = new QVBoxLayout(this);
  CheckCavitesBox = new QListWidget(this);
  CheckCavitesBox->setObjectName("CheckCavitesBox");
  // Position 0 is left out, so row i stands for cave i+1, as Transfere assumes.
  for (int i = 1; i < reseau.NombreCavites(); ++i) {
    auto* item = new QListWidgetItem(Q(reseau.UneCavite(i)->NomCavite), CheckCavitesBox);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
  }
  haut->addWidget(CheckCavitesBox);
  QPushButton* ok = nullptr;
  haut->addLayout(platform::qt::BoutonsOKAnnuler(this, ok));
}

void TImportCavitesDlg::Transfere(std::vector<bool>& choix) const {
  // choix[0] is never written. Rows past the end of choix are dropped: with 3 rows and choix of
  // size 3, rows 0 and 1 set choix[1] and choix[2], and row 2 is ignored.
  for (int i = 0; i < CheckCavitesBox->count(); ++i)
    if (static_cast<size_t>(i) + 1 < choix.size())
      choix[static_cast<size_t>(i) + 1] = CheckCavitesBox->item(i)->checkState() == Qt::Checked;
}

TSelectCavDlg::TSelectCavDlg(const survey::TReseau& reseau, const std::string& libelle, QWidget* parent)
    : QDialog(parent), reseau_(reseau) {
  setObjectName("SelectCavDlg");
  // An empty libelle selects the comparison title and label; any other text means an import
  // choice.
  setWindowTitle(Q(Msg(libelle.empty() ? IdMsg::AutreChoixCaviteComparer : IdMsg::AutreChoixCaviteImporter)));
  auto* haut = new QVBoxLayout(this);
  Libelle = new QLabel(Q(libelle.empty() ? Msg(IdMsg::AutreLibelleCaviteComparaison) : libelle), this);
  Libelle->setObjectName("Libelle");
  haut->addWidget(Libelle);
  ListeCavites = new QListWidget(this);
  ListeCavites->setObjectName("ListeCavites");
  for (int i = 1; i < reseau.NombreCavites(); ++i) ListeCavites->addItem(Q(reseau.UneCavite(i)->NomCavite));
  // The last cave is preselected.
  ListeCavites->setCurrentRow(ListeCavites->count() - 1);
  haut->addWidget(ListeCavites);
  QPushButton* ok = nullptr;
  haut->addLayout(platform::qt::BoutonsOKAnnuler(this, ok));
}

survey::TCavite* TSelectCavDlg::CaviteChoisie() const {
  const int i = ListeCavites->currentRow();
  // Adds 1 to turn the row back into a network position. With no row selected (-1) the result is
  // nullptr.
  return i < 0 ? nullptr : reseau_.UneCavite(i + 1);
}

TRapportMajDlg::TRapportMajDlg(formats::TRapportMaj& rapport, QWidget* parent)
    : QDialog(parent), Sortie(this), rapport_(rapport) {
  setObjectName("RapportMajDlg");
  setWindowTitle(Q(Msg(IdMsg::AutreRapportTitre)));
  auto* haut = new QVBoxLayout(this);
  Rapport = new QTextEdit(this);
  Rapport->setObjectName("Rapport");
  Rapport->setReadOnly(true);
  Rapport->setLineWrapMode(QTextEdit::NoWrap);
  QString texte;
  for (const std::string& l : rapport.Lignes) texte += Q(l) + "\n";
  Rapport->setPlainText(texte);
  haut->addWidget(Rapport);
  auto* boutons = new QHBoxLayout;
  PrnBtn = new QPushButton(Q(Msg(IdMsg::AppImprimerRapport)), this);
  PrnBtn->setObjectName("PrnBtn");
  VisuCavit1Btn = new QPushButton(Q(Msg(IdMsg::AutreVoirCaviteEnCours)), this);
  VisuCavit1Btn->setObjectName("VisuCavit1Btn");
  VisuCavit2Btn = new QPushButton(Q(Msg(IdMsg::AutreVoirCaviteComparee)), this);
  VisuCavit2Btn->setObjectName("VisuCavit2Btn");
  // A cave can be shown only when the report carries the AvecDocument callback and that network
  // has an active cave that is not the surface one.
  const auto montrable = [&rapport](const survey::TReseau* r) {
    return rapport.AvecDocument && r && r->LaCaviteActive && !r->LaCaviteActive->EstSurface;
  };
  VisuCavit1Btn->setVisible(montrable(rapport.ReseauActif));
  VisuCavit2Btn->setVisible(montrable(rapport.ReseauCharge));
  OKBtn = new QPushButton(Q(Msg(IdMsg::AppCfgOK)), this);
  OKBtn->setObjectName("OKBtn");
  OKBtn->setDefault(true);
  boutons->addWidget(PrnBtn);
  boutons->addWidget(VisuCavit1Btn);
  boutons->addWidget(VisuCavit2Btn);
  boutons->addStretch();
  boutons->addWidget(OKBtn);
  haut->addLayout(boutons);
  connect(PrnBtn, &QPushButton::clicked, this, [this] { PrnBtnClick(); });
  connect(VisuCavit1Btn, &QPushButton::clicked, this, [this] { VisuCavitBtnClick(false); });
  connect(VisuCavit2Btn, &QPushButton::clicked, this, [this] { VisuCavitBtnClick(true); });
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  resize(760, 520);
}

TRapportMajDlg::~TRapportMajDlg() = default;

// Lays the report lines out on pages. The line height is at least 1 and the margin is at least two
// line heights. A new page starts when the next line would cross the bottom margin, but never on
// an empty page, so a page always holds a line. Example: HauteurLigne 20, Marge 10 and HauteurPage
// 200 give a margin of 40 and lines at y 40 to 140, which is 6 per page; at y 160, 160+20 is over
// 160.
std::vector<PageListe> PagesTexte(const std::vector<std::string>& lignes, const MesuresListe& mesures) {
  std::vector<PageListe> pages(1);
  const int32_t hauteur = std::max<int32_t>(1, mesures.HauteurLigne);
  const int32_t marge = std::max<int32_t>(mesures.Marge, hauteur * 2);
  int32_t y = marge;
  for (const std::string& l : lignes) {
    if (y + hauteur > mesures.HauteurPage - marge && !pages.back().Elements.empty()) {
      pages.emplace_back();
      y = marge;
    }
    // Tabs to every eighth column (the characters are counted as code points).
    std::string t;
    size_t colonne = 0;
    for (size_t i = 0; i < l.size(); ++i) {
      const unsigned char c = static_cast<unsigned char>(l[i]);
      if (c == '\t') {
        // A tab pads to the next multiple of 8. At column 3 it adds 5 spaces and moves to 8.
        const size_t n = 8 - colonne % 8;
        t.append(n, ' ');
        colonne += n;
        continue;
      }
      t += l[i];
      // UTF-8 continuation bytes (10xxxxxx) do not advance the column, so a multi-byte character
      // counts once.
      if ((c & 0xC0) != 0x80) ++colonne;
    }
    // An empty line adds no element but still takes its height.
    if (!t.empty()) pages.back().Elements.push_back(ElementPage{marge, y, t});
    y += hauteur;
  }
  return pages;
}

bool TRapportMajDlg::PrnBtnClick() {
  const std::vector<platform::Printer*> imprimantes = platform::PrinterList();
  if (imprimantes.empty()) return false;
  platform::Printer* choisie = imprimantes.front();
  // Each pass paginates with the chosen printer's metrics. If the user picks another printer in
  // the dialog, the pages are recomputed for it and the dialog comes back. Returns false when
  // there is no printer, no metrics or the dialog is cancelled.
  for (;;) {
    const std::optional<platform::PageMetrics> page = choisie->Metrics();
    if (!page) return false;
    const std::vector<PageListe> pages = PagesTexte(rapport_.Lignes, Sortie.Mesures(*page));
    const auto choix = Sortie.Dialogue(static_cast<int>(pages.size()), *choisie);
    if (!choix) return false;
    if (choix->Imprimante && choix->Imprimante != choisie) {
      choisie = choix->Imprimante;
      continue;
    }
    return Sortie.Imprime(*choix, pages, *page);
  }
}

void TRapportMajDlg::VisuCavitBtnClick(bool comparee) {
  // Nothing happens without the callback or without the network the button stands for.
  if (!rapport_.AvecDocument || !(comparee ? rapport_.ReseauCharge : rapport_.ReseauActif)) return;
  rapport_.AvecDocument(comparee, [this, comparee] {
    // The callback reads the current network and its active cave when it runs, not from rapport_.
    survey::TReseau* reseau = survey::ContexteSurvey().Document.ReseauCourant;
    survey::TCavite* cavite = reseau ? reseau->LaCaviteActive : nullptr;
    if (!cavite || cavite->EstSurface) return;
    // The cave keeps what it remembered of the selection windows.
    views::TCfAffichage& memoire = views::MemoiresCaviteActive(survey::ContexteSurvey().Document.ReseauCourant)[views::cfSelectionVisees];
    // Both guards live until the callback returns, so they cover the whole Execute. The selection
    // pen gets CouleurViseesManquantes while the window is open.
    drawing::GardeValeur<views::TCfAffichage> souvenir(memoire, views::TCfAffichage(memoire));
    drawing::GardeValeur<uint32_t> couleur(drawing::Motifs().TraitSelectionVisees.CouleurPlume,
                                           CouleurViseesManquantes);
    auto fenetre =
        views::TFicheGraphique::CreeCalculee<views::TFicheSelectTransfert>(survey::TReseauTenu(reseau), this);
    fenetre->setWindowTitle(Q(Msg(comparee ? IdMsg::AutreManquantesComparee : IdMsg::AutreManquantesEnCours)));
    fenetre->SelectViseeAutorise = false;
    // Selection is turned off and only station points are drawn, while the side panel and status
    // bar are hidden, which leaves a view-only window.
    fenetre->Noyau().SetSelectable(0);
    fenetre->Noyau().SetAffichable(views::EnsembleTypes({drawing::TypeObjetDessin::odPtLever}));
    fenetre->Panel1->hide();
    fenetre->StatusBar->hide();
    // The window's drawing left every shot unmarked.
    for (survey::TVisee* v : cavite->Visees) v->Marque = v->ViseeEquiv == nullptr;
    fenetre->Noyau().GenereLignesViseesSelectees(drawing::TypeObjetDessin::odPtLever);
    fenetre->Execute();
  });
}

TImportMepDlg::TImportMepDlg(const std::vector<formats::TChoixMep>& choix, int largeur, QWidget* parent)
    : QDialog(parent) {
  setObjectName("ImportMepDlg");
  setWindowTitle(Q(Msg(IdMsg::AutreSelectionMep)));
  auto* haut = new QVBoxLayout(this);
  ListeMep = new QListWidget(this);
  ListeMep->setObjectName("ListeMep");
  // The minimum width comes from the caller.
  ListeMep->setMinimumWidth(largeur);
  for (const formats::TChoixMep& c : choix) {
    auto* item = new QListWidgetItem(Q(c.Texte), ListeMep);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(c.Coche ? Qt::Checked : Qt::Unchecked);
  }
  haut->addWidget(ListeMep);
  OKBtn = nullptr;
  haut->addLayout(platform::qt::BoutonsOKAnnuler(this, OKBtn));
  // MajOK runs on every check change and once at the start, so OK stays disabled until at least
  // one layout is checked.
  connect(ListeMep, &QListWidget::itemChanged, this, [this] { MajOK(); });
  MajOK();
}

void TImportMepDlg::MajOK() {
  bool coche = false;
  // The scan stops at the first checked row.
  for (int i = 0; i < ListeMep->count() && !coche; ++i) coche = ListeMep->item(i)->checkState() == Qt::Checked;
  if (OKBtn) OKBtn->setEnabled(coche);
}

void TImportMepDlg::Transfere(std::vector<formats::TChoixMep>& choix) const {
  // Copies the check states up to the shorter of the list and choix.
  for (int i = 0; i < ListeMep->count() && static_cast<size_t>(i) < choix.size(); ++i)
    choix[static_cast<size_t>(i)].Coche = ListeMep->item(i)->checkState() == Qt::Checked;
}

TChoixCoupeImportDlg::TChoixCoupeImportDlg(const std::vector<drawing::TDonneesCoupeLong*>& coupes, QWidget* parent)
    : QDialog(parent), coupes_(coupes) {
  setObjectName("ChoixCoupeImportDlg");
  setWindowTitle(Q(Msg(IdMsg::AutreChoixCoupeTitre)));
  auto* haut = new QVBoxLayout(this);
  Libelle = new QLabel(Q(Msg(IdMsg::AutreChoixCoupeLibelle)), this);
  Libelle->setObjectName("Libelle");
  haut->addWidget(Libelle);
  ChoixCoupeBox = new QComboBox(this);
  ChoixCoupeBox->setObjectName("ChoixCoupeBox");
  for (const drawing::TDonneesCoupeLong* c : coupes_) ChoixCoupeBox->addItem(Q(c->DesignCoupe));
  // The first section is preselected; with no sections nothing is, and CoupeChoisie then returns
  // nullptr.
  ChoixCoupeBox->setCurrentIndex(coupes_.empty() ? -1 : 0);
  haut->addWidget(ChoixCoupeBox);
  QPushButton* ok = nullptr;
  haut->addLayout(platform::qt::BoutonsOKAnnuler(this, ok));
}

drawing::TDonneesCoupeLong* TChoixCoupeImportDlg::CoupeChoisie() const {
  const int i = ChoixCoupeBox->currentIndex();
  // Bounds-checked, so an index outside coupes_ gives nullptr.
  return i >= 0 && static_cast<size_t>(i) < coupes_.size() ? coupes_[static_cast<size_t>(i)] : nullptr;
}

drawing::TDonneesCoupeLong* ChoisitCoupeImport(const std::vector<drawing::TDonneesCoupeLong*>& coupes) {
  TChoixCoupeImportDlg dlg(coupes, QApplication::activeWindow());
  // Cancelling gives nullptr.
  if (dlg.exec() != QDialog::Accepted) return nullptr;
  return dlg.CoupeChoisie();
}

void InstalleFenetresAutreReseau() {
  formats::PortsAutreReseau& p = formats::ContexteFormats().FenetresAutreReseau;
  // On cancel the lambda returns false and choix is left as it was.
  p.ChoisitCavites = [](const survey::TReseau& reseau, std::vector<bool>& choix) {
    TImportCavitesDlg dlg(reseau, QApplication::activeWindow());
    if (dlg.exec() != QDialog::Accepted) return false;
    dlg.Transfere(choix);
    return true;
  };
  p.ChoisitCavite = [](const survey::TReseau& reseau, const std::string& libelle) -> survey::TCavite* {
    TSelectCavDlg dlg(reseau, libelle, QApplication::activeWindow());
    if (dlg.exec() != QDialog::Accepted) return nullptr;
    return dlg.CaviteChoisie();
  };
  // The surface points of the other document chosen in the point selection
  // window's marking mode.
  p.SelectionnePointsSurface = [](survey::TListedePoints& points) {
    formats::TSelectImportDlg dlg;
    dlg.Init(points);
    if (!dlg.Execute()) return false;
    std::size_t i = 0;
    for (survey::TPointSpeleo* point : points) {
      // Selecte is matched to the points by iteration order. Points past the end of Selecte are
      // deselected.
      point->Selecte = i < dlg.Selecte.size() && dlg.Selecte[i];
      ++i;
    }
    return true;
  };
  // The surface-point manager's import from another document.
  ContexteApp().PtsSurface.ImportDocument = [](const std::string& chemin) {
    return formats::ImportePointsSurfaceCav(chemin);
  };
  // The shot selection window over the other document's cave (its network
  // is the current one while the import asks); the marks are the shots to
  // copy.  A window refused at creation is not shown and counts as cancelled.
  p.MarqueViseesPartie = [](survey::TCavite& cavite) {
    survey::TReseau* reseau = survey::ContexteSurvey().Document.ReseauCourant;
    // Refused when there is no current network or when the cave belongs to another network. A cave
    // with no owner is accepted.
    if (!reseau || (cavite.ReseauProprio && cavite.ReseauProprio != reseau)) return false;
    // The given cave is the active one while the window runs, since the window is built on the
    // network's active cave.
    drawing::GardeValeur<survey::TCavite*> active(reseau->LaCaviteActive, &cavite);
    auto fenetre = views::TFicheGraphique::CreeCalculee<views::TFicheSelectTransfert>(survey::TReseauTenu(reseau),
                                                                                      QApplication::activeWindow());
    // True only when the window is accepted.
    return fenetre->Execute() == QDialog::Accepted;
  };
  p.ChoisitCoupeImport = ChoisitCoupeImport;
  p.ChoisitMisesEnPage = [](std::vector<formats::TChoixMep>& choix, int largeur) {
    TImportMepDlg dlg(choix, largeur, QApplication::activeWindow());
    if (dlg.exec() != QDialog::Accepted) return false;
    dlg.Transfere(choix);
    return true;
  };
  p.AfficheRapport = [](formats::TRapportMaj& rapport) {
    TRapportMajDlg dlg(rapport, QApplication::activeWindow());
    // The report is modal and its result is not used.
    dlg.exec();
  };
}

}  // namespace app
