/*
 * Builds the pattern library manager: a dialog with one TCadreGestionMotifs page per pattern kind,
 * and a shared TCadreEditCat tool bar that acts on whichever page and tab are active. Each page
 * has one tab for the undefined category followed by one tab per category. Pages rebuild their
 * tabs from the library through InitGestionMotif; the tool bar and tab drags change the library's
 * categories, set the document-modified flag, then rebuild or relabel the tabs. InitGestion must
 * run before exec so locks, visible pages and the active kind are set; in file mode the dialog
 * reads into its own library and moves the pages onto it.
 */
#include "views/motifs/form_motif_principal.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <fstream>

#include "drawing/contexte_drawing.h"
#include "drawing/ports_motifs.h"
#include "foundation/catalogue.h"
#include "platform/dialogs.h"
#include "platform/qt/conversions_qt.h"
#include "survey/contexte_survey.h"
#include "views/gestion_motifs.h"
#include "views/motifs/cadre_liste_motifs.h"
#include "views/motifs/imprime_motifs_dlg.h"

namespace views {

namespace {

using drawing::TTypeMotif;
using foundation::IdMsg;
using foundation::Msg;
using platform::qt::Q;
using platform::qt::SansRaccourci;

// Auto-default is turned off so a button does not become the dialog's default when it takes focus,
// and Enter does not press it.
QPushButton* Bouton(QWidget* parent, const char* nom, const std::string& texte, const std::string& aide) {
  auto* b = new QPushButton(Q(texte), parent);
  b->setObjectName(QString::fromLatin1(nom));
  b->setToolTip(Q(aide));
  b->setAutoDefault(false);
  return b;
}

// The capitalised plural word of the kind: the page's title.
std::string TitrePage(TTypeMotif t) {
  std::string s = drawing::NomTypesMotif(t);
  // Only an ASCII lower-case first byte is raised; an empty name, or one starting with any other
  // byte, is kept as is.
  if (!s.empty() && s[0] >= 'a' && s[0] <= 'z') s[0] = static_cast<char>(s[0] - 'a' + 'A');
  return s;
}

bool Oui(const std::string& question) {
  return platform::Dialogs::Current().AskYesNo(question) == platform::Answer::Yes;
}

}  // namespace

SignauxMotifs& SignauxMotifs::Instance() {
  // Held by the application, made on first use.
  auto* s = qApp->findChild<SignauxMotifs*>(QStringLiteral("SignauxMotifs"), Qt::FindDirectChildrenOnly);
  if (!s) {
    s = new SignauxMotifs(qApp);
    s->setObjectName(QStringLiteral("SignauxMotifs"));
  }
  return *s;
}

// ------------------------------------------------------------ one kind

TCadreGestionMotifs::TCadreGestionMotifs(TFormMotifPrincipal& form, TTypeMotif type)
    : QWidget(form.PageControl),
      Type(type),
      ListeActive(form.ListesMtfPrincipale->ListeMotif[static_cast<size_t>(type)]),
      form_(form) {
  setObjectName(QStringLiteral("CadreGestionMotifs%1").arg(static_cast<int>(type)));
  PageControlCategories = new QTabWidget(this);
  PageControlCategories->setObjectName("PageControlCategories");
  // Each drag is passed to OngletDeplace, which moves the tab back when the library refuses the
  // category move.
  PageControlCategories->tabBar()->setMovable(true);
  CadreFusionMotifs = new TCadreFusionMotifs(this, *this);
  auto* l = new QHBoxLayout(this);
  l->addWidget(PageControlCategories, 1);
  l->addWidget(CadreFusionMotifs);
  connect(PageControlCategories, &QTabWidget::currentChanged, this, [this] { OngletChange(); });
  connect(PageControlCategories->tabBar(), &QTabBar::tabMoved, this,
          [this](int depart, int arrivee) { OngletDeplace(depart, arrivee); });
}

TCadreGestionMotifs::~TCadreGestionMotifs() {
  // Its tabs go with it: no tab change is to be handled on the way.
  PageControlCategories->blockSignals(true);
}

// Read through the form on each call, so a page follows the form when OuvreFichier swaps in
// another library.
drawing::tListeMtf& TCadreGestionMotifs::Bibliotheque() const { return *form_.ListesMtfPrincipale; }

survey::TReseau* TCadreGestionMotifs::Reseau() const { return form_.LeReseau; }

void TCadreGestionMotifs::InitGestionMotif(int keepTab) {
  // Re-read from the library because the form's library may have been replaced since construction.
  ListeActive = Bibliotheque().ListeMotif[static_cast<size_t>(Type)];
  CadreFusionMotifs->hide();
  // Signals are blocked while tabs are deleted and added so OngletChange does not run on a
  // half-built set; it is called once at the end instead.
  PageControlCategories->blockSignals(true);
  while (PageControlCategories->count() > 0) {
    QWidget* w = PageControlCategories->widget(0);
    PageControlCategories->removeTab(0);
    // removeTab does not delete the page widget, so it is deleted here.
    delete w;
  }
  ListeActive->CreeListeCategories();
  // Tab 0 always shows the undefined category (null category); tab k from 1 up shows
  // ListeCategories[k-1], the offset every tab-to-category lookup in this file uses.
  PageControlCategories->addTab(new TCategorieSheet(PageControlCategories, *this, nullptr),
                                Q(Msg(IdMsg::CategorieNonDefinie)));
  for (const auto& c : ListeActive->ListeCategories)
    PageControlCategories->addTab(new TCategorieSheet(PageControlCategories, *this, c.get()),
                                  SansRaccourci(c->UnNomCategorie));
  if (Type == TTypeMotif::tmTexture) Bibliotheque().CalculeVerrousTextures();
  // keepTab is used only when in range: with 4 tabs, keepTab 2 reopens tab 2, while -1 or 5 fall
  // back to the tab of the selected entry's category.
  const int ouvert =
      keepTab >= 0 && keepTab < PageControlCategories->count() ? keepTab : OngletMotifSelecte(*ListeActive);
  PageControlCategories->setCurrentIndex(ouvert);
  PageControlCategories->blockSignals(false);
  OngletChange();
}

TCadreListeMotifs* TCadreGestionMotifs::CadreActif() const {
  // Null when there is no current tab or its widget is not a TCategorieSheet.
  auto* onglet = qobject_cast<TCategorieSheet*>(PageControlCategories->currentWidget());
  return onglet ? onglet->CadreListe : nullptr;
}

void TCadreGestionMotifs::OngletChange() {
  if (Type == TTypeMotif::tmTexture) Bibliotheque().CalculeVerrousTextures();
  form_.MajCadreEditCat();
  TCadreListeMotifs* cadre = CadreActif();
  if (!cadre) return;
  // The category button shows only when at least one real category exists besides the undefined
  // tab.
  cadre->BtnCategorie->setVisible(PageControlCategories->count() >= 2);
  cadre->MajVisu();
}

bool TCadreGestionMotifs::DeplaceOnglet(int depart, int arrivee) {
  const int n = PageControlCategories->count();
  // Tab 0 may be neither source nor target; equal or out-of-range indices are refused too. With 4
  // tabs, (2,3) moves while (0,2) and (1,4) do not.
  if (depart < 1 || arrivee < 1 || depart >= n || arrivee >= n || depart == arrivee) return false;
  // moveTab emits tabMoved, so OngletDeplace then moves the category in the library.
  PageControlCategories->tabBar()->moveTab(depart, arrivee);
  return true;
}

void TCadreGestionMotifs::OngletDeplace(int depart, int arrivee) {
  // annule_ is true only while a refused move is being reversed below, so the tabMoved emitted by
  // that reverse move is ignored rather than handled again.
  if (annule_) return;
  CadreFusionMotifs->hide();
  if (!DeplaceCategorie(*ListeActive, depart, arrivee)) {
    // The undefined category's tab stays first.
    annule_ = true;
    PageControlCategories->tabBar()->moveTab(arrivee, depart);
    annule_ = false;
    return;
  }
  // The tool bar is refreshed because the current tab's index may have changed with the move.
  form_.MajCadreEditCat();
}

// ------------------------------------------------------------ category tool bar

TCadreEditCat::TCadreEditCat(TFormMotifPrincipal& form) : QWidget(&form), form_(form) {
  setObjectName("CadreEditCat");
  BtnAjoutCat = Bouton(this, "BtnAjoutCat", "Ajouter", Msg(IdMsg::GestMotifsNouvelleCat));
  BtnSupprimeCat = Bouton(this, "BtnSupprimeCat", "-", Msg(IdMsg::GestMotifsSupprimeCat));
  NomCategorie = new QLineEdit(this);
  NomCategorie->setObjectName("NomCategorie");
  NomCategorie->setReadOnly(true);
  NomCategorie->setToolTip(Q(Msg(IdMsg::GestMotifsRenommeCat)));
  // The name field is read-only; the event filter turns a click on it into a rename.
  NomCategorie->installEventFilter(this);
  BtnImprimer = Bouton(this, "BtnImprimer", "Imprimer", Msg(IdMsg::GestMotifsImprimer));
  auto* l = new QHBoxLayout(this);
  l->addWidget(BtnAjoutCat);
  l->addWidget(BtnSupprimeCat);
  l->addWidget(NomCategorie, 1);
  l->addWidget(BtnImprimer);
  connect(BtnAjoutCat, &QPushButton::clicked, this, [this] { AjoutCategorieClick(); });
  connect(BtnSupprimeCat, &QPushButton::clicked, this, [this] { SupprimeCategorieClick(); });
  connect(BtnImprimer, &QPushButton::clicked, this, [this] { form_.ImprimerClick(); });
}

bool TCadreEditCat::eventFilter(QObject* o, QEvent* e) {
  // Only a release over the enabled field renames; MajCadreEditCat disables it on the undefined
  // tab, so that tab cannot be renamed. Returning true consumes the event.
  if (o == NomCategorie && e->type() == QEvent::MouseButtonRelease && NomCategorie->isEnabled()) {
    RenommeCategorieClick();
    return true;
  }
  return QWidget::eventFilter(o, e);
}

void TCadreEditCat::AjoutCategorieClick() {
  TCadreGestionMotifs* page = form_.PageActive();
  if (!page) return;
  page->CadreFusionMotifs->hide();
  const std::optional<std::string> nom =
      platform::Dialogs::Current().Prompt(Msg(IdMsg::GestMotifsAjoutCatTitre), Msg(IdMsg::GestMotifsNomNouvelleCat), "");
  // A cancelled prompt or an empty name adds nothing.
  if (!nom || nom->empty()) return;
  page->ListeActive->AjouteCategorie(*nom);
  drawing::SignaleDocumentModifie();
  // Opens the last tab, whose index equals the new category count: two categories plus one gives
  // tab 3.
  page->InitGestionMotif(static_cast<int>(page->ListeActive->ListeCategories.size()));
}

void TCadreEditCat::RenommeCategorieClick() {
  TCadreGestionMotifs* page = form_.PageActive();
  if (!page) return;
  page->CadreFusionMotifs->hide();
  const int onglet = page->PageControlCategories->currentIndex();
  // On the undefined tab LaCategorie is called with -1; the check on onglet below rejects that
  // case whatever the call returns.
  drawing::TCategorieMotifs* c = page->ListeActive->LaCategorie(onglet - 1);
  if (onglet < 1 || !c) return;
  const std::optional<std::string> nom = platform::Dialogs::Current().Prompt(
      Msg(IdMsg::GestMotifsRenommeCatTitre), Msg(IdMsg::GestMotifsNouveauNomCat), c->UnNomCategorie);
  // A cancelled prompt or a refused rename leaves the tab caption untouched.
  if (!nom || !RenommeCategorie(*c, *nom)) return;
  // Only the caption changes, so no rebuild is needed; it goes through SansRaccourci as in
  // InitGestionMotif.
  page->PageControlCategories->setTabText(onglet, SansRaccourci(c->UnNomCategorie));
  form_.MajCadreEditCat();
}

void TCadreEditCat::SupprimeCategorieClick() {
  TCadreGestionMotifs* page = form_.PageActive();
  if (!page) return;
  page->CadreFusionMotifs->hide();
  const int onglet = page->PageControlCategories->currentIndex();
  drawing::TCategorieMotifs* c = page->ListeActive->LaCategorie(onglet - 1);
  if (onglet < 1 || !c) return;
  // The category name is put into the question's marker; answering no leaves the library
  // untouched.
  if (!Oui(foundation::RemplaceMarques(Msg(IdMsg::GestMotifsQuestionSupprimeCat), {c->UnNomCategorie}))) return;
  page->ListeActive->SupprimeCategorie(c);
  drawing::SignaleDocumentModifie();
  // Reopens the tab before the deleted one: the previous category, or the undefined tab when the
  // first category was deleted.
  page->InitGestionMotif(onglet - 1);
}

// ------------------------------------------------------------ the window

TFormMotifPrincipal::TFormMotifPrincipal(QWidget* owner, drawing::tListeMtf& bibliotheque, survey::TReseau* reseau)
    : QDialog(owner), ListesMtfPrincipale(&bibliotheque), LeReseau(reseau) {
  setObjectName("FormMotifPrincipal");
  setWindowTitle(Q(Msg(IdMsg::GestMotifsTitre)));
  PageControl = new QTabWidget(this);
  PageControl->setObjectName("PageControl");
  // Pages are added in kind order, so a PageControl tab index equals the kind's integer value; the
  // currentChanged handler and InitGestion rely on this.
  for (int k = 0; k < drawing::NombreTypesMotif; ++k) {
    Pages[static_cast<size_t>(k)] = new TCadreGestionMotifs(*this, static_cast<TTypeMotif>(k));
    PageControl->addTab(Pages[static_cast<size_t>(k)], Q(TitrePage(static_cast<TTypeMotif>(k))));
  }
  CadreEditCat = new TCadreEditCat(*this);
  BtnOuvre = Bouton(this, "BtnOuvre", "Ouvrir", Msg(IdMsg::GestMotifsOuvre));
  BtnEnregistre = Bouton(this, "BtnEnregistre", "Enregistrer", Msg(IdMsg::GestMotifsEnregistre));
  BtnRenommeEnregistre = Bouton(this, "BtnRenommeEnregistre", "Enregistrer sous", Msg(IdMsg::GestMotifsRenommeEnregistre));
  BtnDeveloppeur = Bouton(this, "BtnDeveloppeur", Msg(IdMsg::GestMotifsDeveloppeur), Msg(IdMsg::GestMotifsDeveloppeur));
  BtnAide = Bouton(this, "BtnAide", "Aide", "Aide");
  BtnFermer = Bouton(this, "BtnFermer", "Fermer", "Fermer");
  StatusBar = new QStatusBar(this);
  StatusBar->setObjectName("StatusBar");

  auto* fichiers = new QHBoxLayout;
  // These file buttons are hidden again by InitGestion; only Fermer stays in every mode.
  for (QPushButton* b : {BtnOuvre, BtnEnregistre, BtnRenommeEnregistre, BtnDeveloppeur, BtnAide}) fichiers->addWidget(b);
  fichiers->addStretch();
  fichiers->addWidget(BtnFermer);
  auto* tout = new QVBoxLayout(this);
  tout->addWidget(CadreEditCat);
  tout->addWidget(PageControl, 1);
  tout->addLayout(fichiers);
  tout->addWidget(StatusBar);
  resize(900, 600);

  connect(PageControl, &QTabWidget::currentChanged, this, [this](int i) {
    // QTabWidget reports -1 when no tab is current.
    if (i < 0) return;
    vTypeMotifActif = static_cast<TTypeMotif>(i);
    MajCadreEditCat();
  });
  // Closing accepts the dialog, which ends exec.
  connect(BtnFermer, &QPushButton::clicked, this, &QDialog::accept);
  connect(BtnOuvre, &QPushButton::clicked, this, [this] { OuvreClick(); });
  connect(BtnEnregistre, &QPushButton::clicked, this, [this] { EnregistreClick(false); });
  connect(BtnRenommeEnregistre, &QPushButton::clicked, this, [this] { EnregistreClick(true); });
  connect(BtnDeveloppeur, &QPushButton::clicked, this, [this] { DeveloppeurClick(); });
  // Only the active page is rebuilt, and it keeps its current tab.
  connect(&SignauxMotifs::Instance(), &SignauxMotifs::ReinitCategories, this, [this] {
    if (TCadreGestionMotifs* p = PageActive()) p->InitGestionMotif(p->PageControlCategories->currentIndex());
  });
}

TFormMotifPrincipal::~TFormMotifPrincipal() {
  // The pages' lines point into the library: they go before it, without
  // handling their tab changes on the way.
  PageControl->blockSignals(true);
  for (TCadreGestionMotifs* p : Pages) p->PageControlCategories->blockSignals(true);
  // Deleting PageControl here frees the pages while propre_ still exists; left to QDialog's
  // destructor, they would go after members such as propre_ have been destroyed.
  delete PageControl;
  PageControl = nullptr;
}

void TFormMotifPrincipal::InitGestion(drawing::TGroupeMotifs types, bool razVerrous) {
  const drawing::TGroupeMotifs affiches = TypesAffiches(types);
  for (int k = 0; k < drawing::NombreTypesMotif; ++k) {
    drawing::TListeMotifsBase* l = ListesMtfPrincipale->ListeMotif[static_cast<size_t>(k)];
    // With razVerrous every list's locks are cleared; otherwise the designer ticks are cleared
    // and, when a network is open, locks are recomputed for each kind from tmTrait on.
    if (razVerrous) {
      l->RazVerrou();
    } else {
      for (drawing::TObjetMotifdeBase* m : *l) m->SelectionConcepteur = false;
      if (LeReseau && k >= static_cast<int>(TTypeMotif::tmTrait))
        drawing::CalculeVerrousMtf(*LeReseau, *ListesMtfPrincipale, static_cast<TTypeMotif>(k));
    }
  }
  for (QPushButton* b : {BtnOuvre, BtnEnregistre, BtnRenommeEnregistre, BtnDeveloppeur, BtnAide}) b->setVisible(false);
  // Blocked while tabs are hidden and the page chosen, so vTypeMotifActif is set directly and
  // MajCadreEditCat runs once at the end.
  PageControl->blockSignals(true);
  for (int k = 0; k < drawing::NombreTypesMotif; ++k) {
    const bool montre = affiches.Contient(static_cast<TTypeMotif>(k));
    PageControl->setTabVisible(k, montre);
    // Only shown pages are rebuilt; hidden pages keep their tabs as they were.
    if (montre) Pages[static_cast<size_t>(k)]->InitGestionMotif();
  }
  vTypeMotifActif = TypeInitial(types);
  // Relies on a tab index equalling its kind's value.
  PageControl->setCurrentIndex(static_cast<int>(vTypeMotifActif));
  PageControl->blockSignals(false);
  CadreEditCat->BtnAjoutCat->setEnabled(true);
  CadreEditCat->BtnImprimer->setEnabled(true);
  MajCadreEditCat();
}

void TFormMotifPrincipal::GestionMotifsGravelune(drawing::TGroupeMotifs types) {
  InitGestion(types, false);
  exec();
}

void TFormMotifPrincipal::SelectMotifs() {
  // razVerrous is true, so locks are cleared rather than recomputed from a network.
  InitGestion(drawing::TGroupeMotifs::FromBits(0x7F), true);
  // The active kind becomes line styles whatever TypeInitial chose; signals are no longer blocked,
  // so the currentChanged handler runs too and sets the same kind.
  vTypeMotifActif = TTypeMotif::tmTrait;
  PageControl->setCurrentIndex(static_cast<int>(vTypeMotifActif));
  exec();
}

TCadreGestionMotifs* TFormMotifPrincipal::PageActive() const {
  // Null once the destructor has deleted PageControl.
  return PageControl ? qobject_cast<TCadreGestionMotifs*>(PageControl->currentWidget()) : nullptr;
}

void TFormMotifPrincipal::MajCadreEditCat() {
  TCadreGestionMotifs* page = PageActive();
  // No page counts as tab 0, which disables delete and rename.
  const int onglet = page ? page->PageControlCategories->currentIndex() : 0;
  CadreEditCat->BtnSupprimeCat->setEnabled(onglet > 0);
  CadreEditCat->NomCategorie->setEnabled(onglet > 0);
  // The name as it stands, not the tab's caption with its '&' doubled.
  const std::string nom = !page || onglet < 0 ? std::string()
                          : onglet == 0       ? Msg(IdMsg::CategorieNonDefinie)
                                              : page->ListeActive->NomCategorie(onglet - 1);
  CadreEditCat->NomCategorie->setText(Q(nom));
}

void TFormMotifPrincipal::ImprimerClick() {
  TImprimeMotifsDlg dlg(this, *ListesMtfPrincipale, vTypeMotifActif);
  dlg.exec();
}

void TFormMotifPrincipal::Reconstruit() {
  for (TCadreGestionMotifs* p : Pages)
    if (PageControl->isTabVisible(PageControl->indexOf(p))) p->InitGestionMotif();
}

bool TFormMotifPrincipal::OuvreFichier(const std::string& nom) {
  auto lue = std::make_unique<drawing::tListeMtf>(0);
  bool ok = false;
  // Only the spellings .cav and .CAV go through the port; .Cav and every other name are read as a
  // pattern file.
  if (nom.size() > 4 && (nom.substr(nom.size() - 4) == ".cav" || nom.substr(nom.size() - 4) == ".CAV")) {
    const drawing::tListeMtf vide(0);
    const auto& lecteur = drawing::ContexteDrawing().Ports.LitMotifsAutreReseau;
    // Without a reader in the port the open fails.
    ok = lecteur && lecteur(nom, vide, *lue);
  } else {
    ok = drawing::LitFichierMtf(nom, *lue);
  }
  // On failure the current library and the pages stay as they were.
  if (!ok) return false;
  // The pages drop their lines before the library they show goes.
  ListesMtfPrincipale = lue.get();
  Reconstruit();
  // propre_ takes ownership only after the pages are rebuilt, so a library read earlier is freed
  // only once nothing shows it.
  propre_ = std::move(lue);
  MotifsOuvert = true;
  NomFichierMotifs = nom;
  StatusBar->showMessage(Q(Msg(IdMsg::GestMotifsFichierEnCours) + nom));
  return true;
}

bool TFormMotifPrincipal::EnregistreFichier(const std::string& nom) {
  if (!drawing::EcritFichierMtf(nom, *ListesMtfPrincipale)) return false;
  // A successful write clears the document-modified flag; a failed one changes nothing.
  survey::ContexteSurvey().Document.DocumentModifie = false;
  NomFichierMotifs = nom;
  StatusBar->showMessage(Q(Msg(IdMsg::GestMotifsFichierEnCours) + nom));
  return true;
}

int TFormMotifPrincipal::RenommeDepuisTexte(const std::string& nom) {
  std::ifstream f(nom, std::ios::binary);
  // A file that cannot be opened renames nothing.
  if (!f) return 0;
  std::vector<std::string> lignes;
  for (std::string l; std::getline(f, l);) {
    // The trailing carriage return is dropped so CRLF files give the same names.
    if (!l.empty() && l.back() == '\r') l.pop_back();
    lignes.push_back(l);
  }
  size_t i = 0;
  // Lines are used in list order across every kind; the break ends only the inner loop, so later
  // lists are visited but renamed no further. Three lines over lists of 2 and 5 entries rename
  // both entries of the first and the first of the second.
  for (drawing::TListeMotifsBase* liste : ListesMtfPrincipale->ListeMotif)
    for (drawing::TObjetMotifdeBase* m : *liste) {
      if (i >= lignes.size()) break;
      m->DesignMotif = lignes[i++];
    }
  // When nothing was renamed, neither the modified flag nor the rebuild happens.
  if (i > 0) {
    drawing::SignaleDocumentModifie();
    Reconstruit();
  }
  return static_cast<int>(i);
}

void TFormMotifPrincipal::OuvreClick() {
  platform::FileDialogOptions o;
  o.Filter = Msg(IdMsg::ImportMotifsFiltre);
  const std::optional<platform::FileChoice> c = platform::Dialogs::Current().OpenFile(o);
  if (c) OuvreFichier(c->Path);
}

void TFormMotifPrincipal::EnregistreClick(bool renommer) {
  std::string nom = NomFichierMotifs;
  // A name ending in .cav or .CAV came from a document and is not written over: the save dialog
  // proposes the same name with .mtf, so plan.cav becomes plan.mtf.
  const bool document = nom.size() > 4 && (nom.substr(nom.size() - 4) == ".cav" || nom.substr(nom.size() - 4) == ".CAV");
  // The save dialog is also shown for save-as and when no file name is known yet.
  if (renommer || document || nom.empty()) {
    platform::FileDialogOptions o;
    o.Filter = Msg(IdMsg::GestMotifsFiltreMtf);
    o.DefaultExtension = "mtf";
    if (document) nom = nom.substr(0, nom.size() - 4) + ".mtf";
    o.FileName = nom;
    const std::optional<platform::FileChoice> c = platform::Dialogs::Current().SaveFile(o);
    if (!c) return;
    nom = c->Path;
  }
  // The save result is not checked; on failure the name and status bar keep their old values.
  EnregistreFichier(nom);
}

void TFormMotifPrincipal::DeveloppeurClick() {
  platform::FileDialogOptions o;
  // The text file supplies one new name per line for RenommeDepuisTexte; the count it returns is
  // not used.
  o.Filter = "txt|*.txt";
  const std::optional<platform::FileChoice> c = platform::Dialogs::Current().OpenFile(o);
  if (c) RenommeDepuisTexte(c->Path);
}

}  // namespace views
