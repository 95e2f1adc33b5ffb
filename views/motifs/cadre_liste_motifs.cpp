/*
 * Qt frames for managing the entries of one kind: a clickable preview, a list frame per category,
 * the category tabs, and a panel that replaces one entry by another everywhere. A list frame reads
 * the management page's active list, and each line carries a pointer to its entry. The remplit_
 * flag mutes the line handlers while the lines are refilled. Each button calls a library
 * operation, and MajVisu then rebuilds the lines from the list. The replacement panel belongs to
 * the management page, which is found up the parent chain; Ouvre fills it and ValiderClick asks,
 * replaces and refreshes the active frame.
 */
#include "views/motifs/cadre_liste_motifs.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "drawing/ports_motifs.h"
#include "foundation/catalogue.h"
#include "platform/dialogs.h"
#include "platform/qt/boutons_dialogue.h"
#include "platform/qt/conversions_qt.h"
#include "platform/qt/qt_canvas.h"
#include "views/gestion_motifs.h"
#include "views/motifs/form_motif_principal.h"
#include "views/motifs/import_motifs_dlg.h"

namespace views {

namespace {

using drawing::TObjetMotifdeBase;
using drawing::TTypeMotif;
using foundation::IdMsg;
using foundation::Msg;
using platform::qt::Q;
using platform::qt::SansRaccourci;

// Side of the previews, in pixels (a font's is twice as wide).
constexpr int TailleVisu = 160;

// Both word tables are indexed by the kind's enum value, so every kind needs a place in each of
// them.
const foundation::TStringMF& Singulier(TTypeMotif t) { return foundation::MotsSinguliers()[static_cast<size_t>(t)]; }
const foundation::TStringMF& Pluriel(TTypeMotif t) { return foundation::MotsPluriels()[static_cast<size_t>(t)]; }

// Only a Yes answer counts; any other answer is taken as a refusal.
bool Oui(const std::string& question) {
  return platform::Dialogs::Current().AskYesNo(question) == platform::Answer::Yes;
}

// autoDefault is off so that the button never becomes a dialog's default button when it takes the
// focus.
QPushButton* Bouton(QWidget* parent, const char* nom, const std::string& texte, const std::string& aide) {
  auto* b = new QPushButton(Q(texte), parent);
  b->setObjectName(QString::fromLatin1(nom));
  b->setToolTip(Q(aide));
  b->setAutoDefault(false);
  return b;
}

// Reads back the entry pointer stored in the item's UserRole. It is not owned, and a null item
// (such as item(-1)) gives null.
TObjetMotifdeBase* MotifDeItem(const QListWidgetItem* item) {
  return item ? static_cast<TObjetMotifdeBase*>(item->data(Qt::UserRole).value<void*>()) : nullptr;
}

// The re-categorise dialog of the application.
std::optional<int> ChoixCategorieQt(QWidget* parent, const std::vector<std::string>& noms) {
  // The modal dialog lives on the stack and its list on the dialog. Row 0 is preselected.
  QDialog d(parent);
  d.setObjectName("DeplacementCategorieDlg");
  d.setWindowTitle(Q(Msg(IdMsg::GestMotifsDeplacementTitre)));
  auto* liste = new QListWidget(&d);
  liste->setObjectName("ListeCategories");
  for (const std::string& n : noms) liste->addItem(Q(n));
  liste->setCurrentRow(0);
  QPushButton* ok = nullptr;
  auto* tout = new QVBoxLayout(&d);
  tout->addWidget(liste);
  tout->addLayout(platform::qt::BoutonsOKAnnuler(&d, ok));
  // Gives the row as an index into noms. Cancelling, or having no current row, gives nullopt.
  if (d.exec() != QDialog::Accepted || liste->currentRow() < 0) return std::nullopt;
  return liste->currentRow();
}

// The page of the kind that holds the frame.
TCadreGestionMotifs* Gestion(const QWidget* w) {
  // Walks up the parents to the first management page. Callers do nothing when there is none.
  for (QObject* p = w->parent(); p; p = p->parent())
    if (auto* g = qobject_cast<TCadreGestionMotifs*>(p)) return g;
  return nullptr;
}

}  // namespace

// ------------------------------------------------------------ preview

TImageMotif::TImageMotif(QWidget* parent) : QWidget(parent) {
  // The widget starts square. Montre widens it for fonts.
  setFixedSize(TailleVisu, TailleVisu);
  setCursor(Qt::PointingHandCursor);
}

void TImageMotif::Montre(TObjetMotifdeBase* m) {
  // A font gets a 320×160 preview, and any other entry 160×160. With a null entry the canvas is
  // left blank.
  const int largeur = m && m->TypeMotif == TTypeMotif::tmFonte ? 2 * TailleVisu : TailleVisu;
  setFixedWidth(largeur);
  platform::QtCanvas canvas(largeur, TailleVisu);
  if (m) m->DessineVisuMotif(canvas, {0, 0, largeur, TailleVisu});
  // The picture is kept for paintEvent, and update() only schedules the repaint.
  image_ = canvas.Image();
  update();
}

void TImageMotif::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (!image_.isNull()) p.drawImage(0, 0, image_);
  p.setPen(Qt::black);
  // A one-pixel frame inside the bounds, hence width()-1 and height()-1.
  p.drawRect(0, 0, width() - 1, height() - 1);
}

void TImageMotif::mouseReleaseEvent(QMouseEvent* e) {
  // Acts on the release of the left button, and only when OnClick is set.
  if (e->button() == Qt::LeftButton && OnClick) OnClick();
}

// ------------------------------------------------------------ list of a category

TCadreListeMotifs::TCadreListeMotifs(QWidget* parent, TCadreGestionMotifs& gestion,
                                     drawing::TCategorieMotifs* categorie)
    : QWidget(parent), ListeMotifActive(gestion.ListeActive), CategorieActive(categorie) {
  // ListeMotifActive is the management page's active list as it was when this frame was built.
  setObjectName("CadreListeMotifs");
  const TTypeMotif type = gestion.Type;
  ListeVisuMotifs = new QListWidget(this);
  ListeVisuMotifs->setObjectName("ListeVisuMotifs");
  // A double click or the edit key renames a line. The check box marks the entry for the grouped
  // actions.
  ListeVisuMotifs->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
  ImageMotif = new TImageMotif(this);
  ImageMotif->setObjectName("ImageMotif");
  ImageMotif->setToolTip(Q("Cliquer sur l'image pour rectifier " +
                           foundation::MessageGenre(foundation::PaireGenre::ElementAffiche, Singulier(type))));
  ImageMotif->OnClick = [this] { EditeMotifCourant(); };
  BtnCreer = Bouton(this, "BtnCreer", "Créer un nouvel élément",
                    foundation::MessageGenre(foundation::PaireGenre::Creer, Singulier(type)));
  BtnCopier = Bouton(this, "BtnCopier", foundation::MessageGenre(foundation::PaireGenre::CreerAPartirDe, Singulier(type)),
                     foundation::MessageGenre(foundation::PaireGenre::CreerAPartirDe, Singulier(type)));
  BtnSupprimer = Bouton(this, "BtnSupprimer", Msg(IdMsg::GestMotifsSupprimer),
                        "Supprimer les " + foundation::MessageGenre(foundation::PaireGenre::Selectionnes, Pluriel(type)));
  BtnCategorie = Bouton(this, "BtnCategorie", Msg(IdMsg::GestMotifsChangerCat), Msg(IdMsg::GestMotifsChangerCat));
  BtnImporter = Bouton(this, "BtnImporter", Msg(IdMsg::GestMotifsImporter), Msg(IdMsg::GestMotifsImporter));
  BtnRemplacer = Bouton(this, "BtnRemplacer",
                        foundation::MessageGenre(foundation::PaireGenre::Remplacer, Singulier(type)),
                        foundation::MessageGenre(foundation::PaireGenre::Remplacer, Singulier(type)));
  BtnTous = Bouton(this, "BtnTous", Msg(IdMsg::GestMotifsTous), Msg(IdMsg::GestMotifsTous));
  BtnAucun = Bouton(this, "BtnAucun", Msg(IdMsg::GestMotifsAucun), Msg(IdMsg::GestMotifsAucun));

  auto* droite = new QVBoxLayout;
  droite->addWidget(ImageMotif);
  for (QPushButton* b : {BtnCreer, BtnCopier, BtnSupprimer, BtnCategorie, BtnImporter, BtnRemplacer}) droite->addWidget(b);
  auto* coches = new QHBoxLayout;
  coches->addWidget(BtnTous);
  coches->addWidget(BtnAucun);
  droite->addLayout(coches);
  droite->addStretch();
  auto* tout = new QHBoxLayout(this);
  tout->addWidget(ListeVisuMotifs, 1);
  tout->addLayout(droite);

  // The category choice goes through a hook, which defaults to the Qt dialog above.
  ChoixCategorie = [this](const std::vector<std::string>& noms) { return ChoixCategorieQt(window(), noms); };
  // itemChanged fires for a change of check state and for a change of caption alike, so
  // LigneChangee handles both.
  connect(ListeVisuMotifs, &QListWidget::itemChanged, this, [this](QListWidgetItem* i) { LigneChangee(i); });
  connect(ListeVisuMotifs, &QListWidget::currentRowChanged, this, [this] { LigneCourante(); });
  connect(BtnCreer, &QPushButton::clicked, this, [this] { CreerClick(false); });
  connect(BtnCopier, &QPushButton::clicked, this, [this] { CreerClick(true); });
  connect(BtnSupprimer, &QPushButton::clicked, this, [this] { SupprimerClick(); });
  connect(BtnCategorie, &QPushButton::clicked, this, [this] { ChangerCategorieClick(); });
  connect(BtnImporter, &QPushButton::clicked, this, [this] { ImporterClick(); });
  connect(BtnRemplacer, &QPushButton::clicked, this, [this] { RemplacerClick(); });
  connect(BtnTous, &QPushButton::clicked, this, [this] { CocheTout(true); });
  connect(BtnAucun, &QPushButton::clicked, this, [this] { CocheTout(false); });
}

TCadreListeMotifs::~TCadreListeMotifs() {
  // Muted so that the signals from clear() do not reach the active list while the frame is being
  // destroyed.
  remplit_ = true;
  ListeVisuMotifs->clear();
}

TObjetMotifdeBase* TCadreListeMotifs::MotifDeLigne(int ligne) const { return MotifDeItem(ListeVisuMotifs->item(ligne)); }

TObjetMotifdeBase* TCadreListeMotifs::MotifCourant() const { return MotifDeLigne(ListeVisuMotifs->currentRow()); }

void TCadreListeMotifs::MajVisu() {
  // The replacement panel is hidden before the lines are rebuilt.
  if (TCadreGestionMotifs* g = Gestion(this)) g->CadreFusionMotifs->hide();
  ListeMotifActive->CreeListeCategories();
  // The filling is muted: the itemChanged and currentRowChanged handlers return at once until
  // remplit_ is cleared.
  remplit_ = true;
  ListeVisuMotifs->clear();
  const TObjetMotifdeBase* selecte = ListeMotifActive->MotifSelecte();
  int courante = -1;
  // The lock picture is the style's standard "No" icon.
  const QIcon verrou = style()->standardIcon(QStyle::SP_DialogNoButton);
  for (TObjetMotifdeBase* m : MotifsDeCategorie(*ListeMotifActive, CategorieActive)) {
    auto* ligne = new QListWidgetItem(Q(m->DesignMotif), ListeVisuMotifs);
    ligne->setFlags(ligne->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsEditable);
    ligne->setCheckState(m->SelectionConcepteur ? Qt::Checked : Qt::Unchecked);
    ligne->setData(Qt::UserRole, QVariant::fromValue(static_cast<void*>(m)));
    // The lock picture, and its state for whoever reads the line.
    ligne->setData(Qt::UserRole + 1, m->GetVerrou());
    if (m->GetVerrou()) ligne->setIcon(verrou);
    if (m == selecte) courante = ListeVisuMotifs->count() - 1;
  }
  // With no selected entry among the lines, the last one becomes current. For example, three lines
  // give row 2, and no line gives -1.
  if (courante < 0) courante = ListeVisuMotifs->count() - 1;
  ListeVisuMotifs->setCurrentRow(courante);
  remplit_ = false;
  // Run by hand because the row change happened while the handlers were muted.
  LigneCourante();
  MajBoutons();
}

// Shows the current entry and makes it the list's selected one. With no current row the preview is
// cleared, but the selection stays.
void TCadreListeMotifs::LigneCourante() {
  if (remplit_) return;
  TObjetMotifdeBase* m = MotifCourant();
  ImageMotif->Montre(m);
  if (m) ListeMotifActive->SetMotifSelecte(m);
}

// Copying needs a line. Deleting needs checked entries that SuppressionPossible accepts. Moving
// needs checked entries. Replacing needs no checked entry and at least two lines.
void TCadreListeMotifs::MajBoutons() {
  const int lignes = ListeVisuMotifs->count();
  std::vector<TObjetMotifdeBase*> motifs;
  for (int i = 0; i < lignes; ++i) motifs.push_back(MotifDeLigne(i));
  const std::vector<TObjetMotifdeBase*> coches = MotifsCoches(motifs);
  BtnCopier->setEnabled(lignes > 0);
  BtnSupprimer->setEnabled(!coches.empty() && SuppressionPossible(coches));
  BtnCategorie->setEnabled(!coches.empty());
  BtnRemplacer->setEnabled(coches.empty() && lignes >= 2);
}

void TCadreListeMotifs::LigneChangee(QListWidgetItem* item) {
  if (remplit_) return;
  TObjetMotifdeBase* m = MotifDeItem(item);
  if (!m) return;
  const bool coche = item->checkState() == Qt::Checked;
  // Ticking a box changes only SelectionConcepteur and the buttons; it does not mark the document
  // modified.
  if (coche != m->SelectionConcepteur) {
    m->SelectionConcepteur = coche;
    MajBoutons();
  }
  const std::string nom = item->text().toStdString();
  if (nom == m->DesignMotif) return;
  // An empty caption is refused. The old caption is written back with the handler muted, so that
  // the write does not come back here.
  if (nom.empty()) {
    // Refused: the old caption comes back.
    remplit_ = true;
    item->setText(Q(m->DesignMotif));
    remplit_ = false;
    return;
  }
  m->DesignMotif = nom;
  drawing::SignaleDocumentModifie();
}

void TCadreListeMotifs::CreerClick(bool cloner) {
  // When copying, the current line is made the selected entry first, so that AjoutMotif copies
  // that one.
  if (cloner && MotifCourant()) ListeMotifActive->SetMotifSelecte(MotifCourant());
  if (!ListeMotifActive->AjoutMotif(cloner)) return;
  // The new entry joins the category shown.
  if (TObjetMotifdeBase* m = ListeMotifActive->MotifSelecte()) m->UneCategorie = CategorieActive;
  MajVisu();
}

void TCadreListeMotifs::EditeMotifCourant() {
  TObjetMotifdeBase* m = MotifCourant();
  if (!m) return;
  // The editor works on a copy made by the list and attached to it. A false result from
  // DessineMotif (cancel) leaves the entry untouched.
  std::unique_ptr<TObjetMotifdeBase> copie = ListeMotifActive->CreeMotif();
  copie->CopieMotif(*m);
  copie->ListeProprio = ListeMotifActive;
  if (!copie->DessineMotif()) return;
  // Copied back into the same object, so the pointers held by the lines keep their target.
  m->CopieMotif(*copie);
  MajVisu();
  drawing::SignaleDocumentModifie();
}

void TCadreListeMotifs::SupprimerClick() {
  TCadreGestionMotifs* g = Gestion(this);
  if (!g) return;
  // The question names the kind; the checked entries are then removed from the library and the
  // active list.
  const std::string question =
      foundation::RemplaceMarques(Msg(IdMsg::GestMotifsQuestionSupprimer), {drawing::NomTypeMotif(g->Type)});
  if (!Oui(question)) return;
  SupprimeMotifsCoches(g->Bibliotheque(), *ListeMotifActive);
  MajVisu();
}

void TCadreListeMotifs::ChangerCategorieClick() {
  TCadreGestionMotifs* g = Gestion(this);
  if (!g) return;
  std::vector<drawing::TCategorieMotifs*> cibles;
  std::vector<std::string> noms;
  // The targets are "undefined" (null) only when a category is shown, then every category but the
  // shown one. cibles and noms stay parallel, for example, shown B among A, B, C gives [none, A,
  // C], and choice 2 moves the entries to C.
  if (CategorieActive) {
    cibles.push_back(nullptr);
    noms.push_back(Msg(IdMsg::CategorieNonDefinie));
  }
  for (const auto& c : ListeMotifActive->ListeCategories)
    if (c.get() != CategorieActive) {
      cibles.push_back(c.get());
      noms.push_back(c->UnNomCategorie);
    }
  if (cibles.empty() || !ChoixCategorie) return;
  const std::optional<int> choix = ChoixCategorie(noms);
  // The hook's answer is range checked before it indexes both vectors.
  if (!choix || *choix < 0 || *choix >= static_cast<int>(cibles.size())) return;
  const std::string question = foundation::RemplaceMarques(
      Msg(IdMsg::GestMotifsQuestionDeplacer), {drawing::NomTypeMotif(g->Type), noms[static_cast<size_t>(*choix)]});
  if (!Oui(question)) return;
  std::vector<TObjetMotifdeBase*> motifs;
  for (int i = 0; i < ListeVisuMotifs->count(); ++i) motifs.push_back(MotifDeLigne(i));
  // MotifsCoches keeps only the checked entries among the lines.
  ChangeCategorieMotifs(MotifsCoches(motifs), cibles[static_cast<size_t>(*choix)]);
  MajVisu();
}

// Each setCheckState fires itemChanged, so LigneChangee updates each entry's flag and the buttons.
void TCadreListeMotifs::CocheTout(bool coche) {
  for (int i = 0; i < ListeVisuMotifs->count(); ++i)
    ListeVisuMotifs->item(i)->setCheckState(coche ? Qt::Checked : Qt::Unchecked);
}

void TCadreListeMotifs::ImporterClick() {
  TCadreGestionMotifs* g = Gestion(this);
  if (!g) return;
  // The count taken before the import tells whether it added categories.
  const size_t categories = ListeMotifActive->ListeCategories.size();
  // Owned by the window: the import may rebuild the tabs, this frame with them.
  TImportMotifsDlg dlg(window(), g->Type, g->Bibliotheque());
  dlg.vCatCourante = CategorieActive;
  if (!dlg.InitListe() || dlg.exec() != QDialog::Accepted) return;
  drawing::SignaleDocumentModifie();
  // New categories mean the tabs must be rebuilt through ReinitCategories. Otherwise only this
  // frame's lines are refreshed.
  if (ListeMotifActive->ListeCategories.size() != categories)
    emit SignauxMotifs::Instance().ReinitCategories();
  else
    MajVisu();
}

void TCadreListeMotifs::RemplacerClick() {
  TCadreGestionMotifs* g = Gestion(this);
  if (!g) return;
  // The button toggles the panel: it hides the panel when shown, else opens it on the current
  // entry.
  if (!g->CadreFusionMotifs->isHidden()) {
    g->CadreFusionMotifs->hide();
    return;
  }
  if (TObjetMotifdeBase* m = MotifCourant()) g->CadreFusionMotifs->Ouvre(m);
}

// ------------------------------------------------------------ tabs

TCategorieSheet::TCategorieSheet(QWidget* parent, TCadreGestionMotifs& gestion, drawing::TCategorieMotifs* categorie)
    : QWidget(parent), CadreListe(new TCadreListeMotifs(this, gestion, categorie)) {
  setObjectName("CategorieSheet");
  auto* l = new QVBoxLayout(this);
  // A tab page with no margins around its single list frame.
  l->setContentsMargins(0, 0, 0, 0);
  l->addWidget(CadreListe);
}

TCadreListeFusion::TCadreListeFusion(QWidget* parent, const std::vector<TObjetMotifdeBase*>& candidats)
    : QWidget(parent) {
  setObjectName("CadreListeFusion");
  ListeFusion = new QListWidget(this);
  ListeFusion->setObjectName("ListeFusion");
  // The candidate lines are read only and carry their entry pointers like the category lines. The
  // first line is preselected.
  for (TObjetMotifdeBase* m : candidats) {
    auto* ligne = new QListWidgetItem(Q(m->DesignMotif), ListeFusion);
    ligne->setData(Qt::UserRole, QVariant::fromValue(static_cast<void*>(m)));
  }
  ListeFusion->setCurrentRow(0);
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  l->addWidget(ListeFusion);
}

// Null when the list has no current item.
TObjetMotifdeBase* TCadreListeFusion::MotifCourant() const { return MotifDeItem(ListeFusion->currentItem()); }

TCategorieFusionSheet::TCategorieFusionSheet(QWidget* parent, drawing::TCategorieMotifs* categorie,
                                             const std::vector<TObjetMotifdeBase*>& candidats)
    : QWidget(parent), Categorie(categorie), CadreListe(new TCadreListeFusion(this, candidats)) {
  setObjectName("CategorieFusionSheet");
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  l->addWidget(CadreListe);
}

// ------------------------------------------------------------ replacement

TCadreFusionMotifs::TCadreFusionMotifs(QWidget* parent, TCadreGestionMotifs& gestion)
    : QWidget(parent), gestion_(gestion) {
  setObjectName("CadreFusionMotifs");
  TexteChoix = new QLabel(Q(Msg(IdMsg::GestMotifsChoisirRemplacant)), this);
  TexteChoix->setWordWrap(true);
  PageControlFusion = new QTabWidget(this);
  PageControlFusion->setObjectName("PageControlFusion");
  ImageFusion = new TImageMotif(this);
  ImageFusion->setObjectName("ImageFusion");
  BtnValider = Bouton(this, "BtnValider", Msg(IdMsg::GestMotifsValider), Msg(IdMsg::GestMotifsValider));
  auto* l = new QVBoxLayout(this);
  l->addWidget(TexteChoix);
  l->addWidget(PageControlFusion, 1);
  l->addWidget(ImageFusion);
  l->addWidget(BtnValider);
  connect(PageControlFusion, &QTabWidget::currentChanged, this, [this] { MajChoix(); });
  connect(BtnValider, &QPushButton::clicked, this, [this] { ValiderClick(); });
  hide();
}

// Blocked so that the tabs destroyed with the panel do not call MajChoix on half-destroyed
// members.
TCadreFusionMotifs::~TCadreFusionMotifs() { PageControlFusion->blockSignals(true); }

void TCadreFusionMotifs::Ouvre(TObjetMotifdeBase* remplace) {
  drawing::TListeMotifsBase& liste = *gestion_.ListeActive;
  ListeMtfProprio = &gestion_.Bibliotheque();
  fMotifARemplacer = remplace;
  // The candidates come from CandidatsRemplacement over the whole active list, not just the shown
  // category.
  fListeFusion = CandidatsRemplacement(liste, *remplace);
  // The old tabs are deleted, and the new ones added, with signals blocked so that MajChoix never
  // runs on a half-built set.
  PageControlFusion->blockSignals(true);
  while (PageControlFusion->count() > 0) {
    QWidget* w = PageControlFusion->widget(0);
    PageControlFusion->removeTab(0);
    delete w;
  }
  int ouvert = 0;
  // Null comes first and stands for the entries without a category, shown under the "undefined"
  // name.
  std::vector<drawing::TCategorieMotifs*> categories{nullptr};
  for (const auto& c : liste.ListeCategories) categories.push_back(c.get());
  for (drawing::TCategorieMotifs* c : categories) {
    std::vector<TObjetMotifdeBase*> candidats;
    for (TObjetMotifdeBase* m : MotifsDeCategorie(liste, c))
      if (std::find(fListeFusion.begin(), fListeFusion.end(), m) != fListeFusion.end()) candidats.push_back(m);
    // A category with no candidate gets no tab.
    if (candidats.empty()) continue;
    auto* onglet = new TCategorieFusionSheet(PageControlFusion, c, candidats);
    connect(onglet->CadreListe->ListeFusion, &QListWidget::currentRowChanged, this, [this] { MajChoix(); });
    const int i =
        PageControlFusion->addTab(onglet, c ? SansRaccourci(c->UnNomCategorie) : Q(Msg(IdMsg::CategorieNonDefinie)));
    // Categories are compared through their index in the list. The tab opened is the one of the
    // replaced entry's category, or tab 0 when no tab matches.
    if (liste.IndexDeCategorie(c) == liste.IndexDeCategorie(remplace->UneCategorie)) ouvert = i;
  }
  PageControlFusion->setCurrentIndex(ouvert);
  PageControlFusion->blockSignals(false);
  // Run by hand because the tab change happened while the signals were blocked.
  MajChoix();
  show();
}

void TCadreFusionMotifs::MajChoix() {
  auto* onglet = qobject_cast<TCategorieFusionSheet*>(PageControlFusion->currentWidget());
  // The entry kept is the current line of the current tab. With no tab it is null, and Valider
  // stays disabled.
  MotifAGarder = onglet ? onglet->CadreListe->MotifCourant() : nullptr;
  ImageFusion->Montre(MotifAGarder);
  BtnValider->setEnabled(MotifAGarder != nullptr);
}

void TCadreFusionMotifs::ValiderClick() {
  // The choice is read again so that it matches what is on screen at the click.
  MajChoix();
  TObjetMotifdeBase* remplace = fMotifARemplacer;
  TObjetMotifdeBase* garde = MotifAGarder;
  hide();
  // The panel is hidden before the question, so a No also closes it.
  if (!remplace || !garde) return;
  const std::string question =
      foundation::RemplaceMarques(Msg(IdMsg::GestMotifsQuestionRemplacer), {remplace->DesignMotif, garde->DesignMotif});
  if (!Oui(question)) return;
  // The lines and tabs point at the entry: they are rebuilt after it is freed.
  fMotifARemplacer = MotifAGarder = nullptr;
  fListeFusion.clear();
  PageControlFusion->blockSignals(true);
  while (PageControlFusion->count() > 0) {
    QWidget* w = PageControlFusion->widget(0);
    PageControlFusion->removeTab(0);
    delete w;
  }
  PageControlFusion->blockSignals(false);
  // When the replacement fails, the panel stays hidden with no tab, and the lines and selection
  // are left as they are.
  if (!RemplaceMotifPartout(gestion_.Bibliotheque(), gestion_.Reseau(), garde, remplace)) return;
  // On success the entry kept becomes the selected one, and the active frame rebuilds its lines.
  gestion_.ListeActive->SetMotifSelecte(garde);
  if (TCadreListeMotifs* cadre = gestion_.CadreActif()) cadre->MajVisu();
}

}  // namespace views
