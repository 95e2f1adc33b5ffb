/*
 * Builds and runs the dialog that types a drawing text. It offers a one-line field, or a
 * multi-line memo for horizontal texts, with both in one grid cell, plus font, curve, horizontal,
 * arrow and alignment settings and a preview. The settings start from the editor context's last
 * new text, or from an existing text through PrepareModification. TexteCourant carries the text
 * between the two fields: ChoixChamp swaps the visible field and copies the text across, and
 * DessineTexte renders the preview and calls ChoixChamp after each change. On OK, done writes the
 * settings back into the editor context.
 */
#include "editor/windows/texte_dessin_dlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPolygon>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "drawing/contexte_drawing.h"
#include "drawing/dessin_texte.h"
#include "drawing/fonte.h"
#include "drawing/liste_mtf.h"
#include "editor/contexte_editor.h"
#include "foundation/arrondi.h"
#include "foundation/texte_canvas.h"
#include "platform/qt/boutons_dialogue.h"
#include "platform/qt/conversions_qt.h"
#include "platform/qt/qt_canvas.h"
#include "platform/qt/windows1252_text.h"
#include "views/motifs/choix_motif_dlg.h"

namespace editor {

using platform::qt::Q;

namespace {

// Side in pixels of each arrow picture and of its label.
constexpr int TailleFleche = 50;

// The picture of an arrow tip: the leader from the right, its tip at the left.
QPixmap ImageFleche(int type) {
  QPixmap p(TailleFleche, TailleFleche);
  p.fill(Qt::white);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  g.setPen(QPen(Qt::black, 2));
  const int y = TailleFleche / 2;
  g.drawLine(8, y, TailleFleche - 6, y);
  const QPolygon pointe({QPoint(6, y), QPoint(22, y - 7), QPoint(22, y + 7)});
  // Type 0 draws the leader alone, 1 a filled tip, 2 an outlined tip and 3 a filled dot at the
  // leader's end; any other value also gives the leader alone.
  switch (type) {
    case 1:
      g.setBrush(Qt::black);
      g.drawPolygon(pointe);
      break;
    case 2:
      g.setBrush(Qt::white);
      g.drawPolygon(pointe);
      break;
    case 3:
      g.setBrush(Qt::black);
      g.drawEllipse(QPoint(8, y), 5, 5);
      break;
    default:
      break;
  }
  return p;
}

// Checkable and auto-exclusive, so the three alignment buttons sharing AlignBox act as one choice.
QToolButton* BoutonAlignement(const char* nom, const char* texte, QWidget* parent) {
  auto* b = new QToolButton(parent);
  b->setObjectName(nom);
  b->setText(Q(texte));
  b->setCheckable(true);
  b->setAutoExclusive(true);
  return b;
}

// The document's fonts, the survey-label fonts after the others while the
// chooser is open; back in their order afterwards, whatever happens.
class TriFontesInfo {
 public:
  explicit TriFontesInfo(drawing::TListeFontes& l) : liste_(l) { liste_.TrieFontesInfoTopo(); }
  ~TriFontesInfo() { liste_.TrieFontesNormal(); }
  TriFontesInfo(const TriFontesInfo&) = delete;
  TriFontesInfo& operator=(const TriFontesInfo&) = delete;

 private:
  drawing::TListeFontes& liste_;
};

}  // namespace

TTexteDessinDlg::TTexteDessinDlg(QWidget* parent)
    : QDialog(parent),
      EditTexte(new QLineEdit(this)),
      MemoTexte(new QPlainTextEdit(this)),
      editNomFonte(new QLineEdit(this)),
      CourbeBox(new QCheckBox(Q("Texte sur courbe"), this)),
      HorizBox(new QCheckBox(Q("Texte horizontal"), this)),
      FlecheCkB(new QCheckBox(Q("Texte avec flèche"), this)),
      TypeFlecheBox(new QComboBox(this)),
      AlignBox(new QGroupBox(Q("Alignement"), this)),
      GaucheBtn(BoutonAlignement("GaucheBtn", "Gauche", AlignBox)),
      CentreBtn(BoutonAlignement("CentreBtn", "Centre", AlignBox)),
      DroiteBtn(BoutonAlignement("DroiteBtn", "Droite", AlignBox)),
      VisuTexte(new QLabel(this)) {
  setObjectName("TexteDessinDlg");
  setWindowTitle(Q("Saisie du texte"));
  EditTexte->setObjectName("EditTexte");
  MemoTexte->setObjectName("MemoTexte");
  MemoTexte->setFixedHeight(90);
  platform::qt::KeepWindows1252(*EditTexte);
  platform::qt::KeepWindows1252(*MemoTexte);
  editNomFonte->setObjectName("editNomFonte");
  editNomFonte->setReadOnly(true);
  // The read-only font name acts as a button: the event filter turns a press on it into the font
  // chooser.
  editNomFonte->installEventFilter(this);
  CourbeBox->setObjectName("CourbeBox");
  HorizBox->setObjectName("HorizBox");
  FlecheCkB->setObjectName("FlecheCkB");
  TypeFlecheBox->setObjectName("TypeFlecheBox");
  for (const char* nom : NomsFleches) TypeFlecheBox->addItem(Q(nom));
  AlignBox->setObjectName("AlignBox");
  VisuTexte->setObjectName("VisuTexte");
  VisuTexte->setFixedSize(LargeurVisu, HauteurVisu);

  // The tip list, its pictures 40 pixels below its top, 32 from its left.
  auto* cadreFleche = new QWidget(this);
  TypeFlecheBox->setParent(cadreFleche);
  TypeFlecheBox->move(0, 0);
  TypeFlecheBox->adjustSize();
  // Four tip pictures, one per ImageFleche type, stacked at the same place; TypeFlecheBoxChange
  // shows only the chosen one.
  for (int i = 0; i < 4; ++i) {
    auto* l = new QLabel(cadreFleche);
    l->setObjectName(QString("VisuFleche%1").arg(i));
    l->setPixmap(ImageFleche(i));
    l->setGeometry(32, 40, TailleFleche, TailleFleche);
    VisuFleche[static_cast<size_t>(i)] = l;
  }
  // Wide enough for both the list and a picture, so a 100-pixel list gives max(100, 82) = 100, and
  // 90 pixels tall.
  cadreFleche->setFixedSize(std::max(TypeFlecheBox->width(), 32 + TailleFleche), 40 + TailleFleche);

  auto* boutons = new QHBoxLayout(AlignBox);
  for (QToolButton* b : {GaucheBtn, CentreBtn, DroiteBtn}) boutons->addWidget(b);
  GaucheBtn->setChecked(true);

  auto* principal = new QVBoxLayout(this);
  auto* champs = new QGridLayout;
  // The two text fields share one place; one of them is shown.
  champs->addWidget(EditTexte, 0, 0, 1, 2, Qt::AlignTop);
  champs->addWidget(MemoTexte, 0, 0, 1, 2);
  champs->addWidget(new QLabel(Q("Type d'écriture :"), this), 1, 0);
  champs->addWidget(editNomFonte, 1, 1);
  principal->addLayout(champs);
  auto* reglages = new QHBoxLayout;
  auto* cases = new QVBoxLayout;
  for (QWidget* w : std::initializer_list<QWidget*>{CourbeBox, HorizBox, FlecheCkB, cadreFleche}) cases->addWidget(w);
  reglages->addLayout(cases);
  reglages->addWidget(AlignBox, 0, Qt::AlignTop);
  reglages->addStretch(1);
  principal->addLayout(reglages);
  principal->addWidget(VisuTexte);
  principal->addLayout(platform::qt::BoutonsOKAnnuler(this, OKBtn, &AnnulerBtn));
  // The one-line field shows first; ChoixChamp then picks the field that the restored settings
  // call for.
  MemoTexte->hide();

  // The last new text's settings.
  const TReglagesTexte& r = ContexteEditor().Texte;
  PresseAlignement(r.DerAlignement);
  HorizBox->setChecked(r.DerTexteHoriz);
  FlecheCkB->setChecked(r.DerTexteAvecFleche);
  // The stored tip type is held to the four pictures, 0 to 3.
  TypeFlecheBox->setCurrentIndex(std::clamp(r.DerTypeFleche, 0, 3));
  TypeFlecheBox->setEnabled(FlecheCkB->isChecked());
  // Called by hand because the index changes above happen before the connection at the end.
  TypeFlecheBoxChange();
  CourbeBox->setChecked(r.DerTexteSurCourbe);
  FonteTmp = r.FonteSaisie;
  // A new text starts empty, and ChoixChamp fills the chosen field from it.
  TexteCourant.clear();
  ChoixChamp();
  DessineTexte();

  connect(EditTexte, &QLineEdit::textChanged, this, [this] { DessineTexte(); });
  connect(MemoTexte, &QPlainTextEdit::textChanged, this, [this] { DessineTexte(); });
  connect(CourbeBox, &QCheckBox::clicked, this, [this] { CourbeBoxClick(); });
  connect(HorizBox, &QCheckBox::clicked, this, [this] { HorizBoxClick(); });
  connect(FlecheCkB, &QCheckBox::clicked, this, [this] { FlecheCkBClick(); });
  connect(TypeFlecheBox, &QComboBox::currentIndexChanged, this, [this] { TypeFlecheBoxChange(); });
  for (QToolButton* b : {GaucheBtn, CentreBtn, DroiteBtn})
    connect(b, &QToolButton::clicked, this, [this] { DessineTexte(); });
}

// Loads an existing text; it must run before showing, because showEvent locks the settings only
// when Modifier is set. Alignment 2 is right, 1 centre, anything else left.
void TTexteDessinDlg::PrepareModification(const drawing::TDessinTexte& texte) {
  Modifier = true;
  alignementModifie_ = texte.tdAlignTexte;
  if (QToolButton* b = alignementModifie_ == 2 ? DroiteBtn : alignementModifie_ == 1 ? CentreBtn : GaucheBtn)
    b->setChecked(true);
  HorizBox->setChecked(texte.tdEstHoriz);
  // A text with more than two points is taken as one with an arrow.
  FlecheCkB->setChecked(texte.NombrePoints() > 2);
  FonteTmp = texte.tdFonte;
  TypeFlecheBox->setCurrentIndex(std::clamp(texte.tdTypeFleche, 0, 3));
  TypeFlecheBox->setEnabled(FlecheCkB->isChecked());
  CourbeBox->setChecked(texte.tdTypeInfo == -2);
  TexteCourant = texte.tdTexte;
  // A non-negative info type marks a survey label: its text and its horizontal setting cannot be
  // edited.
  info_ = texte.tdTypeInfo >= 0;
  if (info_) {
    HorizBox->setEnabled(false);
    EditTexte->setEnabled(false);
    MemoTexte->setEnabled(false);
  }
  // The field chosen now takes the text.
  champsFixes_ = false;
  ChoixChamp();
  DessineTexte();
}

// In modification the curve choice cannot change, and a curved text also loses the horizontal and
// arrow settings. Otherwise the saved alignment is applied again after ChoixChamp, because
// SetAlignement does nothing while AlignBox is hidden.
void TTexteDessinDlg::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (!Modifier) return;
  CourbeBox->setEnabled(false);
  if (CourbeBox->isChecked()) {
    HorizBox->setEnabled(false);
    FlecheCkB->setEnabled(false);
    TypeFlecheBox->setEnabled(false);
    ChoixChamp();
  } else {
    ChoixChamp();
    SetAlignement(alignementModifie_);
  }
}

bool TTexteDessinDlg::eventFilter(QObject* objet, QEvent* e) {
  if (objet == editNomFonte && e->type() == QEvent::MouseButtonPress) {
    editNomFonteClick();
    return true;
  }
  return QDialog::eventFilter(objet, e);
}

// The memo is used only for a horizontal text whose setting is editable; a survey label, with
// HorizBox disabled, always uses the one-line field.
bool TTexteDessinDlg::MemoChoisi() const { return HorizBox->isEnabled() && HorizBox->isChecked(); }

void TTexteDessinDlg::ChoixChamp() {
  // enChoix_ stops re-entry, because setting a field's text fires textChanged, which redraws and
  // calls ChoixChamp again.
  if (enChoix_) return;
  enChoix_ = true;
  const bool memo = MemoChoisi();
  // The fields are swapped only on the first call after construction or PrepareModification, or
  // when the memo choice changes; otherwise only the focus is set.
  if (!champsFixes_ || memo != memoVisible_) {
    // What was typed in the field shown until now goes to the other one.
    if (champsFixes_) TexteSaisi();
    memoVisible_ = memo;
    champsFixes_ = true;
    MemoTexte->setVisible(memo);
    EditTexte->setVisible(!memo);
    // Alignment is offered only with the memo, so GetAlignement gives -1 for a one-line text.
    AlignBox->setVisible(memo);
    if (memo)
      MemoTexte->setPlainText(Q(TexteCourant));
    else
      EditTexte->setText(Q(TexteCourant));
  }
  QWidget* champ = memo ? static_cast<QWidget*>(MemoTexte) : EditTexte;
  if (champ->isEnabled()) champ->setFocus();
  enChoix_ = false;
}

std::string TTexteDessinDlg::TexteSaisi() {
  // Reads the field shown now, so it must run before memoVisible_ changes.
  TexteCourant = (memoVisible_ ? MemoTexte->toPlainText() : EditTexte->text()).toStdString();
  return TexteCourant;
}

void TTexteDessinDlg::DessineTexte() {
  // Nothing is drawn until a font is set.
  if (!FonteTmp) return;
  // The memo's scroll bar shows from three lines on.
  MemoTexte->setVerticalScrollBarPolicy(MemoTexte->blockCount() < 3 ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn);
  editNomFonte->setText(Q(FonteTmp->DesignMotif));
  platform::QtCanvas canvas(LargeurVisu, HauteurVisu);
  canvas.Brush.Color = platform::kWhite;
  canvas.FillRect({0, 0, LargeurVisu, HauteurVisu});
  drawing::AppliqueFonte(canvas, *FonteTmp);
  // The text starts at the left edge on the vertical middle; a hidden alignment (-1) is drawn as
  // left.
  foundation::DessineTexteMultiLigne(canvas, TexteSaisi(), 0, foundation::Arrondi(HauteurVisu / 2.0), false, true,
                                     std::max(GetAlignement(), 0));
  VisuTexte->setPixmap(QPixmap::fromImage(canvas.Image()));
  // Each redraw re-runs the field choice, so a setting that swaps the fields takes effect after
  // every edit.
  ChoixChamp();
}

// -1 while the alignment box is hidden, as for a one-line text; otherwise 2 is right, 1 centre and
// 0 left.
int TTexteDessinDlg::GetAlignement() const {
  if (AlignBox->isHidden()) return -1;
  if (DroiteBtn->isChecked()) return 2;
  if (CentreBtn->isChecked()) return 1;
  return 0;
}

void TTexteDessinDlg::SetAlignement(int valeur) {
  if (AlignBox->isHidden()) return;
  PresseAlignement(valeur);
}

// Values outside 0 to 2 leave the buttons as they are.
void TTexteDessinDlg::PresseAlignement(int valeur) {
  switch (valeur) {
    case 0:
      GaucheBtn->setChecked(true);
      break;
    case 1:
      CentreBtn->setChecked(true);
      break;
    case 2:
      DroiteBtn->setChecked(true);
      break;
    default:
      break;
  }
}

// Checking the curve unchecks the horizontal setting and applies what follows from that;
// unchecking it changes nothing else.
void TTexteDessinDlg::CourbeBoxClick() {
  if (!CourbeBox->isChecked()) return;
  HorizBox->setChecked(false);
  HorizBoxClick();
}

// Horizontal and curve exclude each other, and a text that is not horizontal cannot have an arrow.
void TTexteDessinDlg::HorizBoxClick() {
  if (HorizBox->isChecked())
    CourbeBox->setChecked(false);
  else
    FlecheCkB->setChecked(false);
  TypeFlecheBox->setEnabled(FlecheCkB->isChecked());
  ChoixChamp();
  DessineTexte();
}

// An arrow needs a horizontal text that is not on a curve.
void TTexteDessinDlg::FlecheCkBClick() {
  if (FlecheCkB->isChecked()) {
    HorizBox->setChecked(true);
    CourbeBox->setChecked(false);
  }
  TypeFlecheBox->setEnabled(FlecheCkB->isChecked());
  ChoixChamp();
  DessineTexte();
}

void TTexteDessinDlg::TypeFlecheBoxChange() {
  const int choisie = TypeFlecheBox->currentIndex();
  for (int i = 0; i < 4; ++i) VisuFleche[static_cast<size_t>(i)]->setVisible(i == choisie);
}

void TTexteDessinDlg::editNomFonteClick() {
  // The chooser opens only when the network library exists and holds fonts; the current font is
  // preselected only when it is in the list.
  drawing::tListeMtf* bib = drawing::ContexteDrawing().Dessin.ListesMtfReseau;
  if (!bib || bib->ListeFontes.Count() == 0) return;
  drawing::TListeFontes& fontes = bib->ListeFontes;
  if (FonteTmp && fontes.IndexOf(FonteTmp) >= 0) fontes.SetMotifSelecte(FonteTmp);
  int resultat = views::TChoixMotifDlg::ResultatAnnuler;
  {
    TriFontesInfo tri(fontes);
    views::TChoixMotifDlg choix(this);
    choix.InitChoixMotif(fontes);
    resultat = choix.exec();
  }
  // Only OK or Oui keeps the choice, and a selected item that is not a font leaves FonteTmp
  // unchanged.
  if (resultat != views::TChoixMotifDlg::ResultatOK && resultat != views::TChoixMotifDlg::ResultatOui) return;
  if (auto* f = dynamic_cast<drawing::TFontObjetType*>(fontes.MotifSelecte())) FonteTmp = f;
  DessineTexte();
}

void TTexteDessinDlg::done(int resultat) {
  // The text goes back into TexteCourant on every close, Cancel included; only OK stores the
  // settings, with the alignment as -1 for a one-line text.
  TexteSaisi();
  if (resultat == QDialog::Accepted) {
    TReglagesTexte& r = ContexteEditor().Texte;
    r.FonteSaisie = FonteTmp;
    r.TexteSurCourbe = CourbeBox->isChecked();
    r.TexteHoriz = HorizBox->isChecked();
    r.TexteAvecFleche = FlecheCkB->isChecked();
    r.TypeFlecheTexte = TypeFlecheBox->currentIndex();
    r.AlignementTexte = GetAlignement();
  }
  QDialog::done(resultat);
}

}  // namespace editor
