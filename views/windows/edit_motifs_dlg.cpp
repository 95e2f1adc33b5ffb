/*
 * Edits a layout legend (TMotifsMep): its title, the title's font and its list of patterns taken
 * from the library tListeMtf. The constructor copies the legend's font and pattern list into
 * fFonteTitre and ListeCourante, and the dialog edits only those copies. RempliListe rebuilds the
 * list widget from the library, filtered by the kind check boxes and the in-use radio button, and
 * checks the entries found in ListeCourante. Check changes go through MajListeCourante, which
 * rebuilds ListeCourante from the entries currently shown; remplissage_ suppresses that rebuild
 * while the dialog sets check states itself. done copies everything back only on OK with at least
 * one pattern.
 */
#include "views/windows/edit_motifs_dlg.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <unordered_set>

#include "platform/dialogs.h"
#include "platform/qt/conversions_qt.h"
#include "platform/qt/qt_canvas.h"

namespace views {

namespace {

using platform::qt::Q;

// Size in pixels of both the preview label and the canvas the pattern is drawn on.
constexpr int TailleVisu = 150;

}  // namespace

TEditMotifsDlg::TEditMotifsDlg(QWidget* owner, drawing::tListeMtf& vListeMtf, TMotifsMep& vMotifsMep)
    : QDialog(owner), fMotifsMep(&vMotifsMep), fListeMtf(&vListeMtf) {
  setObjectName("EditMotifsDlg");
  setWindowTitle(QStringLiteral("Edition de la liste des motifs"));

  EditTitre = new QLineEdit(this);
  EditTitre->setObjectName("EditTitre");
  FonteBtn = new QPushButton(QStringLiteral("Fonte..."), this);
  FonteBtn->setObjectName("FonteBtn");
  FonteBtn->setToolTip(QStringLiteral("Pour choisir la fonte du titre"));
  auto* titre = new QHBoxLayout;
  titre->addWidget(new QLabel(QStringLiteral("Titre : "), this));
  titre->addWidget(EditTitre, 1);
  titre->addWidget(FonteBtn);

  auto* choix = new QGroupBox(QStringLiteral("Choix du type de motifs"), this);
  choix->setObjectName("ChoixTypeGr");
  UtilisesRdg = new QGroupBox(choix);
  UtilisesRdg->setObjectName("UtilisesRdg");
  TousMotifsRadio = new QRadioButton(QStringLiteral("tous les motifs"), UtilisesRdg);
  TousMotifsRadio->setObjectName("TousMotifsRadio");
  MotifsUtilisesRadio = new QRadioButton(QStringLiteral("motifs utilisés"), UtilisesRdg);
  MotifsUtilisesRadio->setObjectName("MotifsUtilisesRadio");
  MotifsUtilisesRadio->setChecked(true);
  auto* radios = new QVBoxLayout(UtilisesRdg);
  radios->addWidget(TousMotifsRadio);
  radios->addWidget(MotifsUtilisesRadio);
  TraitsCkb = new QCheckBox(QStringLiteral("Traits"), choix);
  TraitsCkb->setObjectName("TraitsCkb");
  RemplisCkb = new QCheckBox(QStringLiteral("Remplissages"), choix);
  RemplisCkb->setObjectName("RemplisCkb");
  SymbsCkb = new QCheckBox(QStringLiteral("Symboles"), choix);
  SymbsCkb->setObjectName("SymbsCkb");
  for (QCheckBox* c : {TraitsCkb, RemplisCkb, SymbsCkb}) c->setChecked(true);
  auto* types = new QHBoxLayout(choix);
  types->addWidget(UtilisesRdg);
  auto* cases = new QVBoxLayout;
  cases->addWidget(TraitsCkb);
  cases->addWidget(RemplisCkb);
  cases->addWidget(SymbsCkb);
  types->addLayout(cases);

  MotifsListBox = new QListWidget(this);
  MotifsListBox->setObjectName("MotifsListBox");
  MotifsListBox->setUniformItemSizes(true);
  ImageMotif = new QLabel(this);
  ImageMotif->setObjectName("ImageMotif");
  ImageMotif->setFixedSize(TailleVisu, TailleVisu);
  TousBtn = new QPushButton(QStringLiteral("Tous"), this);
  TousBtn->setObjectName("TousBtn");
  AucunBtn = new QPushButton(QStringLiteral("Aucun"), this);
  AucunBtn->setObjectName("AucunBtn");
  ReinitBtn = new QPushButton(QStringLiteral("Reinit"), this);
  ReinitBtn->setObjectName("ReinitBtn");
  auto* droite = new QVBoxLayout;
  droite->addWidget(ImageMotif);
  droite->addWidget(TousBtn);
  droite->addWidget(AucunBtn);
  droite->addWidget(ReinitBtn);
  droite->addStretch();
  auto* liste = new QHBoxLayout;
  liste->addWidget(MotifsListBox, 1);
  liste->addLayout(droite);

  OKBtn = new QPushButton(QStringLiteral("OK"), this);
  OKBtn->setObjectName("OKBtn");
  OKBtn->setDefault(true);
  AnnulerBtn = new QPushButton(QStringLiteral("Annuler"), this);
  AnnulerBtn->setObjectName("AnnulerBtn");
  auto* bas = new QHBoxLayout;
  bas->addStretch();
  bas->addWidget(OKBtn);
  bas->addWidget(AnnulerBtn);

  auto* l = new QVBoxLayout(this);
  l->addLayout(titre);
  l->addWidget(choix);
  l->addLayout(liste, 1);
  l->addLayout(bas);

  // The font is a copy, so the font dialog changes nothing until OK. A legend without a font gets
  // one with an empty name and size 30.
  fFonteTitre = fMotifsMep->FonteTitre ? fMotifsMep->FonteTitre->CloneFonte() : drawing::CreeFonte("", 30);
  EditTitre->setText(Q(fMotifsMep->TitreListe));
  // Patterns hidden by the filters drop out of ListeCourante whenever MajListeCourante rebuilds it
  // from the entries shown.
  ListeCourante = fMotifsMep->ListeMotifsMep;

  // Checking "tous les motifs" unchecks this radio button, so one toggled connection covers both
  // choices.
  connect(MotifsUtilisesRadio, &QRadioButton::toggled, this, [this](bool oui) {
    fUtilises = oui;
    RempliListe();
  });
  for (QCheckBox* c : {TraitsCkb, RemplisCkb, SymbsCkb}) connect(c, &QCheckBox::toggled, this, [this] { RempliListe(); });
  connect(MotifsListBox, &QListWidget::currentRowChanged, this, [this] { DessineMotif(); });
  // itemChanged also fires while the dialog adds entries or sets their checks; the flag keeps
  // those changes from rebuilding ListeCourante.
  connect(MotifsListBox, &QListWidget::itemChanged, this, [this] {
    if (!remplissage_) MajListeCourante();
  });
  connect(TousBtn, &QPushButton::clicked, this, [this] { CocheTout(true); });
  connect(AucunBtn, &QPushButton::clicked, this, [this] { CocheTout(false); });
  connect(ReinitBtn, &QPushButton::clicked, this, &TEditMotifsDlg::Reinit);
  connect(FonteBtn, &QPushButton::clicked, this, &TEditMotifsDlg::FonteBtnClick);
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(AnnulerBtn, &QPushButton::clicked, this, &QDialog::reject);

  // The first fill uses fUtilises = true, which matches the radio button checked by default.
  RempliListe();
}

TEditMotifsDlg::~TEditMotifsDlg() = default;

drawing::TObjetMotifdeBase* TEditMotifsDlg::MotifDeLigne(int ligne) const {
  // A row of -1 or one past the end has no item and yields nullptr.
  const QListWidgetItem* item = MotifsListBox->item(ligne);
  return item ? static_cast<drawing::TObjetMotifdeBase*>(item->data(Qt::UserRole).value<void*>()) : nullptr;
}

void TEditMotifsDlg::RempliListe() {
  // The selected pattern is remembered so it can be reselected after the refill.
  drawing::TObjetMotifdeBase* avant = MotifDeLigne(MotifsListBox->currentRow());
  // A set is built so that checking each library pattern costs one lookup.
  const std::unordered_set<const drawing::TObjetMotifdeBase*> coches(ListeCourante.begin(), ListeCourante.end());
  remplissage_ = true;
  MotifsListBox->setUpdatesEnabled(false);
  MotifsListBox->clear();
  // Sorting stays off; the entries are sorted by hand just below.
  MotifsListBox->setSortingEnabled(false);
  const std::pair<QCheckBox*, drawing::TListeMotifsBase*> types[] = {
      {TraitsCkb, &fListeMtf->ListeTraits}, {RemplisCkb, &fListeMtf->ListeRemplis}, {SymbsCkb, &fListeMtf->ListeSymboles}};
  int selection = -1;
  std::vector<QListWidgetItem*> items;
  for (const auto& [boite, liste] : types) {
    if (!boite->isChecked()) continue;
    for (drawing::TObjetMotifdeBase* m : *liste) {
      // In "motifs utilisés" mode, only the library patterns whose lock is set are listed.
      if (fUtilises && !m->GetVerrou()) continue;
      auto* item = new QListWidgetItem(Q(m->DesignMotif));
      item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
      item->setCheckState(coches.count(m) != 0 ? Qt::Checked : Qt::Unchecked);
      item->setData(Qt::UserRole, QVariant::fromValue(static_cast<void*>(m)));
      items.push_back(item);
    }
  }
  // Line styles, fills and symbols are merged and sorted by name. The stable sort keeps library
  // order among equal names.
  std::stable_sort(items.begin(), items.end(), [](const QListWidgetItem* a, const QListWidgetItem* b) {
    return a->text() < b->text();
  });
  for (QListWidgetItem* item : items) {
    // count() before addItem is the row the item will take, so a previously selected pattern that
    // is still shown gets its row back.
    if (item->data(Qt::UserRole).value<void*>() == avant) selection = MotifsListBox->count();
    MotifsListBox->addItem(item);
  }
  MotifsListBox->setUpdatesEnabled(true);
  remplissage_ = false;
  // When the previous pattern is gone, row 0 is selected. On an empty list no row becomes current,
  // and DessineMotif clears the preview.
  MotifsListBox->setCurrentRow(selection >= 0 ? selection : 0);
  // The explicit call redraws even when the row number did not change but its pattern did.
  DessineMotif();
}

void TEditMotifsDlg::DessineMotif() {
  drawing::TObjetMotifdeBase* m = MotifDeLigne(MotifsListBox->currentRow());
  if (m == nullptr) {
    ImageMotif->clear();
    return;
  }
  // The pattern is drawn into an offscreen canvas whose image becomes the label's pixmap.
  platform::QtCanvas canvas(TailleVisu, TailleVisu);
  m->DessineVisuMotif(canvas, {0, 0, TailleVisu, TailleVisu});
  ImageMotif->setPixmap(QPixmap::fromImage(canvas.Image()));
}

void TEditMotifsDlg::MajListeCourante() {
  ListeCourante.clear();
  for (int i = 0; i < MotifsListBox->count(); ++i) {
    // The result follows the list's name order, not the legend's previous order.
    if (MotifsListBox->item(i)->checkState() == Qt::Checked) ListeCourante.push_back(MotifDeLigne(i));
  }
}

void TEditMotifsDlg::CocheTout(bool tous) {
  remplissage_ = true;
  // The flag keeps each of these changes from rebuilding the list; one rebuild follows.
  for (int i = 0; i < MotifsListBox->count(); ++i) MotifsListBox->item(i)->setCheckState(tous ? Qt::Checked : Qt::Unchecked);
  remplissage_ = false;
  MajListeCourante();
}

void TEditMotifsDlg::Reinit() {
  // The legend's own list stays unchanged until OK, so this restores the checks it had when the
  // dialog opened, for the entries shown.
  const std::unordered_set<const drawing::TObjetMotifdeBase*> propres(fMotifsMep->ListeMotifsMep.begin(),
                                                                       fMotifsMep->ListeMotifsMep.end());
  remplissage_ = true;
  for (int i = 0; i < MotifsListBox->count(); ++i) {
    MotifsListBox->item(i)->setCheckState(propres.count(MotifDeLigne(i)) != 0 ? Qt::Checked : Qt::Unchecked);
  }
  remplissage_ = false;
  MajListeCourante();
}

void TEditMotifsDlg::FonteBtnClick() {
  platform::FontChoice initial;
  initial.Name = fFonteTitre->NomPolice;
  initial.Size = fFonteTitre->Taille;
  // The style goes to the dialog as bits and comes back through FromBits.
  initial.Style = fFonteTitre->Style.Bits_();
  initial.Colour = fFonteTitre->Couleur;
  // A cancelled font dialog leaves the title font unchanged.
  if (const auto choix = platform::Dialogs::Current().ChooseFont(initial)) {
    fFonteTitre->NomPolice = choix->Name;
    fFonteTitre->Taille = choix->Size;
    fFonteTitre->Style = drawing::TStylesFonte::FromBits(choix->Style);
    fFonteTitre->Couleur = choix->Colour;
  }
}

void TEditMotifsDlg::done(int resultat) {
  // An OK with no pattern checked becomes a cancel after the message, and the legend keeps its
  // values.
  if (resultat == QDialog::Accepted && ListeCourante.empty()) {
    platform::Dialogs::Current().ShowMessage(platform::MessageKind::Information,
                                         "Il n'y a aucun motif sélectionné. La liste est abandonnée");
    resultat = QDialog::Rejected;
  }
  if (resultat == QDialog::Accepted) {
    fMotifsMep->TitreListe = platform::qt::VersStd(EditTitre->text());
    fMotifsMep->ListeMotifsMep = ListeCourante;
    // The legend gets its own clone, while the dialog's copy is freed with the dialog.
    fMotifsMep->FonteTitre = fFonteTitre->CloneFonte();
  }
  QDialog::done(resultat);
}

}  // namespace views
