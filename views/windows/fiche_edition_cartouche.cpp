/*
 * A modal rich-text editor for the lines of a title block, plus a checklist dialog for choosing
 * surveyors. The constructor builds the toolbar, the ruler with its three indent markers, the
 * editor and the status bar, then calls FormCreate to set the typing font and FormShow to load the
 * caller's lines once. SelectionChange copies the caret's format into the toolbar and the markers
 * under the FUpdating guard, and the toolbar handlers merge formats back into the text. Marker
 * drags pass through eventFilter to FixeRetraits. OK stores the caret's font as the remembered
 * one, and done then replaces the caller's lines with the document as RTF; Cancel leaves them as
 * they were.
 */
#include "views/windows/fiche_edition_cartouche.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "platform/dialogs.h"
#include "platform/qt/conversions_qt.h"
#include "survey/operateur.h"
#include "views/contexte_views.h"
#include "views/windows/texte_rtf_qt.h"

namespace views {

namespace {

using platform::qt::Q;
using platform::qt::SansRaccourci;
using platform::qt::VersStd;

// Prefix of the context-menu value that opens the surveyor checklist; SelectListeTopo also writes
// it at the head of the inserted lines.
const std::string Topographes = "Topographes : ";

// Document pixels of a length in points, and back (4/3: 96 pixels to 72 points).
// Marker positions are truncated; a stored indent, which
// was whole points, is rounded back.
double Pixels(int points) { return points * 4.0 / 3.0; }
// Truncates, so a marker is read as whole points; for example 10 pixels (7.5 points) gives 7.
int Points(double pixels) { return static_cast<int>(pixels * 3.0 / 4.0); }
// Rounds to the nearest point, so 10 pixels gives 8; a stored indent converted to pixels and back
// keeps its value.
int PointsStockes(double pixels) { return static_cast<int>(std::lround(pixels * 3.0 / 4.0)); }

// The ruler: a tick at every tab of the editor's default tab stop.
class Regle : public QFrame {
 public:
  using QFrame::QFrame;

 protected:
  // The frame is drawn first, so the ticks stay on top of it.
  void paintEvent(QPaintEvent* e) override {
    QFrame::paintEvent(e);
    QPainter p(this);
    p.setPen(palette().color(QPalette::WindowText));
    // Ticks start 6 pixels in, the same offset the marker handlers subtract, and repeat every 40
    // pixels along the bottom edge.
    for (int x = 6; x < width(); x += 40) p.drawLine(x, height() - 6, x, height() - 2);
  }
};

// A draggable 11 by 10 glyph parked at x = 2; the +2 in SelectionChange keeps its later positions
// on that same origin. The constructor places the first-line marker at y = 1, above the other two
// at y = 14.
QLabel* Marqueur(QWidget* regle, const char* nom, const QString& glyphe, int y) {
  auto* l = new QLabel(glyphe, regle);
  l->setObjectName(nom);
  l->setFixedSize(11, 10);
  l->setAlignment(Qt::AlignCenter);
  l->move(2, y);
  l->setCursor(Qt::SizeHorCursor);
  return l;
}

// The remembered font is installed: a family of the font database, or a name
// fontconfig resolves to another face than an unknown name gets ("Arial" to
// Liberation Sans).
bool PoliceInstallee(const std::string& nom) {
  // An empty name never counts as installed, so the application font is used instead.
  if (nom.empty()) return false;
  // A case-insensitive match against the font database's families is accepted without resolving.
  if (QFontDatabase::families().contains(Q(nom), Qt::CaseInsensitive)) return true;
  const QString resolue = QFontInfo(QFont(Q(nom))).family();
  const QString inconnue = QFontInfo(QFont(QStringLiteral("Police inconnue de Gravelune"))).family();
  return resolue != inconnue;
}

// The first family the format names; a format with no families set falls back to its font's
// family.
QString Famille(const QTextCharFormat& f) {
  const QStringList familles = f.fontFamilies().toStringList();
  return familles.isEmpty() ? f.font().family() : familles.front();
}

}  // namespace

// ---------------------------------------------------------------------------

TChkTopoListDlg::TChkTopoListDlg(QWidget* owner, survey::TListeOperateurs& operateurs)
    : QDialog(owner), operateurs_(operateurs) {
  // Object names let the widgets be found by name.
  setObjectName("ChkTopoListDlg");
  setWindowTitle(QStringLiteral("Choix des noms des topographes"));
  ListeToposChk = new QListWidget(this);
  ListeToposChk->setObjectName("ListeToposChk");
  TousBtn = new QPushButton(QStringLiteral("Tous"), this);
  TousBtn->setObjectName("TousBtn");
  AucunBtn = new QPushButton(QStringLiteral("Aucun"), this);
  AucunBtn->setObjectName("AucunBtn");
  OKBtn = new QPushButton(QStringLiteral("OK"), this);
  OKBtn->setObjectName("OKBtn");
  OKBtn->setDefault(true);
  AnnulerBtn = new QPushButton(QStringLiteral("Annuler"), this);
  AnnulerBtn->setObjectName("AnnulerBtn");
  auto* boutons = new QHBoxLayout;
  boutons->addWidget(TousBtn);
  boutons->addWidget(AucunBtn);
  boutons->addStretch();
  boutons->addWidget(OKBtn);
  boutons->addWidget(AnnulerBtn);
  auto* l = new QVBoxLayout(this);
  l->addWidget(ListeToposChk);
  l->addLayout(boutons);

  // Listed by name; each entry keeps its operator's position.
  std::vector<int> ordre;
  // Every operator starts unselected, so only the entries checked here count once the dialog
  // closes.
  for (int i = 0; i < operateurs_.Count(); ++i) {
    operateurs_.UnOperateur(i)->Selection = false;
    ordre.push_back(i);
  }
  // stable_sort keeps operators that share a name in their list order.
  std::stable_sort(ordre.begin(), ordre.end(), [this](int a, int b) {
    return operateurs_.UnOperateur(a)->DesignOpe < operateurs_.UnOperateur(b)->DesignOpe;
  });
  for (const int i : ordre) {
    auto* item = new QListWidgetItem(Q(operateurs_.UnOperateur(i)->DesignOpe), ListeToposChk);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
    // Each entry stores its operator's position, so the check state maps back to the operator
    // whatever the display order.
    item->setData(Qt::UserRole, i);
  }
  connect(TousBtn, &QPushButton::clicked, this, [this] { TousBtnClick(true); });
  connect(AucunBtn, &QPushButton::clicked, this, [this] { TousBtnClick(false); });
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(AnnulerBtn, &QPushButton::clicked, this, &QDialog::reject);
}

// Keeps each check mark and its operator's Selection in step.
void TChkTopoListDlg::TousBtnClick(bool tous) {
  for (int k = 0; k < ListeToposChk->count(); ++k) {
    QListWidgetItem* item = ListeToposChk->item(k);
    item->setCheckState(tous ? Qt::Checked : Qt::Unchecked);
    operateurs_.UnOperateur(item->data(Qt::UserRole).toInt())->Selection = tous;
  }
}

// Copies every check state back to Selection whatever the result; SelectListeTopo only reads them
// after Accepted.
void TChkTopoListDlg::done(int resultat) {
  for (int k = 0; k < ListeToposChk->count(); ++k) {
    const QListWidgetItem* item = ListeToposChk->item(k);
    operateurs_.UnOperateur(item->data(Qt::UserRole).toInt())->Selection = item->checkState() == Qt::Checked;
  }
  QDialog::done(resultat);
}

// ---------------------------------------------------------------------------

TFicheEditionCartouche::TFicheEditionCartouche(QWidget* owner, std::vector<std::string>& UnTexte,
                                               survey::TListeOperateurs* operateurs)
    : QDialog(owner), LeTexte(&UnTexte), operateurs_(operateurs) {
  // LeTexte points at the caller's vector, which must outlive the dialog, since done writes into
  // it.
  setObjectName("FicheEditionCartouche");
  setWindowTitle(QStringLiteral("Edition d'un cartouche"));

  auto* barre = new QToolBar(this);
  barre->setObjectName("ToolBar");
  OKBtn = new QPushButton(QStringLiteral("OK"), barre);
  OKBtn->setObjectName("OKBtn");
  barre->addWidget(OKBtn);
  barre->addSeparator();
  // Toolbar actions carry the platform's standard shortcuts.
  auto action = [&](const char* nom, const QString& indice, const QKeySequence& touche) {
    auto* a = new QAction(indice, this);
    a->setObjectName(nom);
    a->setToolTip(indice);
    a->setShortcut(touche);
    barre->addAction(a);
    return a;
  };
  EditCutCmd = action("EditCutCmd", QStringLiteral("efface la sélection"), QKeySequence::Cut);
  EditCopyCmd = action("EditCopyCmd", QStringLiteral("copie la sélection"), QKeySequence::Copy);
  EditPasteCmd = action("EditPasteCmd", QStringLiteral("colle la sélection"), QKeySequence::Paste);
  EditUndoCmd = action("EditUndoCmd", QStringLiteral("Défaire"), QKeySequence::Undo);
  barre->addSeparator();
  FontName = new QComboBox(barre);
  FontName->setObjectName("FontName");
  FontName->setToolTip(QStringLiteral("Choix de la fonte"));
  FontName->setEditable(true);
  FontName->setInsertPolicy(QComboBox::NoInsert);
  FontName->setMinimumContentsLength(18);
  barre->addWidget(FontName);
  FontSize = new QSpinBox(barre);
  FontSize->setObjectName("FontSize");
  FontSize->setToolTip(QStringLiteral("taille de la fonte"));
  // The spin box caps the size at 1638 points; its value changes pass through Applique.
  FontSize->setRange(1, 1638);
  barre->addWidget(FontSize);
  auto bouton = [&](const char* nom, const QString& texte, const QString& indice) {
    auto* b = new QToolButton(barre);
    b->setObjectName(nom);
    b->setText(texte);
    b->setToolTip(indice);
    b->setCheckable(true);
    barre->addWidget(b);
    return b;
  };
  // The font button opens a dialog rather than toggling a state, so it is made non-checkable
  // again.
  FontBtn = bouton("FontBtn", QStringLiteral("F"), QStringLiteral("Choix de la fonte"));
  FontBtn->setCheckable(false);
  BoldButton = bouton("BoldButton", QStringLiteral("G"), QStringLiteral("Gras"));
  ItalicButton = bouton("ItalicButton", QStringLiteral("I"), QStringLiteral("Italique"));
  UnderlineButton = bouton("UnderlineButton", QStringLiteral("S"), QStringLiteral("Souligné"));
  barre->addSeparator();
  LeftAlign = bouton("LeftAlign", QStringLiteral("⇤"), QStringLiteral("Alignement à gauche"));
  CenterAlign = bouton("CenterAlign", QStringLiteral("↔"), QStringLiteral("Centré"));
  RightAlign = bouton("RightAlign", QStringLiteral("⇥"), QStringLiteral("Alignement à droite"));
  // Button ids are 0 left, 1 right, 2 centre; AlignButtonClick decodes them with the same numbers.
  Alignements = new QButtonGroup(this);
  Alignements->setExclusive(true);
  Alignements->addButton(LeftAlign, 0);
  Alignements->addButton(RightAlign, 1);
  Alignements->addButton(CenterAlign, 2);

  Ruler = new Regle(this);
  Ruler->setObjectName("Ruler");
  Ruler->setFixedHeight(26);
  Ruler->setFrameShape(QFrame::Panel);
  Ruler->setFrameShadow(QFrame::Sunken);
  RulerLine = new QFrame(Ruler);
  RulerLine->setObjectName("RulerLine");
  RulerLine->setFrameShape(QFrame::HLine);
  FirstInd = Marqueur(Ruler, "FirstInd", QStringLiteral("▼"), 1);
  LeftInd = Marqueur(Ruler, "LeftInd", QStringLiteral("▲"), 14);
  RightInd = Marqueur(Ruler, "RightInd", QStringLiteral("▲"), 14);
  // Mouse events on the markers are handled in eventFilter.
  for (QLabel* m : {FirstInd, LeftInd, RightInd}) m->installEventFilter(this);

  Editor = new QTextEdit(this);
  Editor->setObjectName("Editor");
  Editor->setAcceptRichText(true);
  Editor->setLineWrapMode(QTextEdit::WidgetWidth);
  Editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Editor->document()->setDocumentMargin(6);
  // Right-clicking opens the menu of remembered values instead of the usual edit menu.
  Editor->setContextMenuPolicy(Qt::CustomContextMenu);
  PopupValTopo = new QMenu(this);
  PopupValTopo->setObjectName("PopupValTopo");
  const auto& valeurs = ContexteViews().Cartouche.ListeValeursTopo;
  for (size_t k = 0; k < valeurs.size(); ++k) {
    QAction* a = PopupValTopo->addAction(SansRaccourci(valeurs[k]));
    // The index is captured, so a click inserts the value at that position in ListeValeursTopo.
    connect(a, &QAction::triggered, this, [this, k] { PopupValTopoClick(static_cast<int>(k)); });
  }
  connect(Editor, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { PopupValTopo->popup(Editor->viewport()->mapToGlobal(p)); });

  ChkTopoList = new QListWidget(this);
  ChkTopoList->setObjectName("ChkTopoList");
  ChkTopoList->hide();

  StatusBar = new QStatusBar(this);
  StatusBar->setObjectName("StatusBar");
  StatusBar->setSizeGripEnabled(false);
  StatusPanel = new QLabel(StatusBar);
  StatusPanel->setObjectName("StatusPanel");
  StatusBar->addWidget(StatusPanel, 1);

  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  l->setSpacing(0);
  l->addWidget(barre);
  l->addWidget(Ruler);
  l->addWidget(Editor, 1);
  l->addWidget(StatusBar);
  resize(640, 420);

  connect(OKBtn, &QPushButton::clicked, this, &TFicheEditionCartouche::OKBtnClick);
  connect(EditCutCmd, &QAction::triggered, Editor, &QTextEdit::cut);
  connect(EditCopyCmd, &QAction::triggered, Editor, &QTextEdit::copy);
  connect(EditPasteCmd, &QAction::triggered, Editor, &QTextEdit::paste);
  connect(EditUndoCmd, &QAction::triggered, Editor, &QTextEdit::undo);
  // Cut, copy, undo and paste are enabled again whenever a selection, the undo stack or the
  // clipboard changes.
  connect(Editor, &QTextEdit::copyAvailable, this, [this] { ActionList2Update(); });
  connect(Editor, &QTextEdit::undoAvailable, this, [this] { ActionList2Update(); });
  connect(QApplication::clipboard(), &QClipboard::dataChanged, this, [this] { ActionList2Update(); });
  connect(Editor, &QTextEdit::cursorPositionChanged, this, &TFicheEditionCartouche::SelectionChange);
  connect(Editor, &QTextEdit::currentCharFormatChanged, this, &TFicheEditionCartouche::SelectionChange);
  connect(FontBtn, &QToolButton::clicked, this, &TFicheEditionCartouche::SelectFont);
  // The format handlers set a single property and merge it, so the other attributes of the text
  // stay as they were.
  connect(BoldButton, &QToolButton::clicked, this, [this](bool gras) {
    QTextCharFormat f;
    f.setFontWeight(gras ? QFont::Bold : QFont::Normal);
    Applique(f);
  });
  connect(ItalicButton, &QToolButton::clicked, this, [this](bool oui) {
    QTextCharFormat f;
    f.setFontItalic(oui);
    Applique(f);
  });
  connect(UnderlineButton, &QToolButton::clicked, this, [this](bool oui) {
    QTextCharFormat f;
    f.setFontUnderline(oui);
    Applique(f);
  });
  // SelectionChange sets this spin box too; the FUpdating check in Applique keeps that from
  // writing a format back into the text.
  connect(FontSize, &QSpinBox::valueChanged, this, [this](int taille) {
    QTextCharFormat f;
    f.setFontPointSize(taille);
    Applique(f);
  });
  connect(FontName, &QComboBox::textActivated, this, [this](const QString& nom) {
    QTextCharFormat f;
    f.setFontFamilies({nom});
    Applique(f);
  });
  connect(Alignements, &QButtonGroup::idClicked, this, &TFicheEditionCartouche::AlignButtonClick);

  // Both run at construction, so the dialog holds its text and font before exec.
  FormCreate();
  FormShow();
}

void TFicheEditionCartouche::FormCreate() {
  // The combo lists the installed families sorted; NoInsert keeps typed names out of the list.
  QStringList familles = QFontDatabase::families();
  familles.sort();
  FontName->addItems(familles);
  // The typing font: the remembered one when installed.
  const drawing::TFontType& fonte = ContexteViews().Cartouche.FonteCartouche;
  QTextCharFormat f;
  if (PoliceInstallee(fonte.Nom)) {
    f.setFontFamilies({Q(fonte.Nom)});
    // A remembered size of zero or less falls back to 10 points, as does an application font with
    // no point size.
    f.setFontPointSize(fonte.Taille > 0 ? fonte.Taille : 10);
  } else {
    const QFont defaut = QApplication::font();
    f.setFontFamilies({defaut.family()});
    f.setFontPointSize(defaut.pointSize() > 0 ? defaut.pointSize() : 10);
  }
  // Setting the default font and the current format makes text typed into a new block use this
  // font.
  Editor->document()->setDefaultFont(f.font());
  Editor->setCurrentCharFormat(f);
  SelectionChange();
  ActionList2Update();
}

// Loaded when the window is built rather than when it is first shown, so that
// the window holds its text however it is driven.
void TFicheEditionCartouche::FormShow() {
  // The typing format is taken before loading, because loading text can move the caret into
  // another format.
  const QTextCharFormat typage = Editor->currentCharFormat();
  // FInit makes the caller's lines load only once; clearing the undo stack keeps Undo from
  // removing the loaded text.
  if (FInit) {
    if (!LeTexte->empty()) {
      ChargeTexteRTF(*Editor->document(), *LeTexte);
      Editor->document()->clearUndoRedoStacks();
    }
    FInit = false;
  }
  Editor->moveCursor(QTextCursor::Start);
  // An empty text types in the remembered font.
  if (Editor->document()->isEmpty()) {
    // A document left empty gets the typing font on its one block as well as at the caret.
    QTextCursor(Editor->document()).setBlockCharFormat(typage);
    Editor->setCurrentCharFormat(typage);
  }
  SelectionChange();
  Editor->setFocus();
}

// Ignored while SelectionChange fills the widgets from the caret, so the toolbar and the text do
// not feed back into each other.
void TFicheEditionCartouche::Applique(const QTextCharFormat& format) {
  if (FUpdating) return;
  Editor->mergeCurrentCharFormat(format);
  Editor->setFocus();
}

void TFicheEditionCartouche::AlignButtonClick(int tag) {
  if (FUpdating) return;
  const Qt::Alignment a = tag == 2 ? Qt::AlignHCenter : tag == 1 ? Qt::AlignRight : Qt::AlignLeft;
  // AlignAbsolute keeps left and right from being swapped in a right-to-left layout.
  Editor->setAlignment(a | Qt::AlignAbsolute);
  Editor->setFocus();
}

// The first line's position from the margin: the left margin plus the (negative) text indent. For
// example, 24 px and -8 px give 16 px, which is 12 points.
int TFicheEditionCartouche::PremierRetrait() const {
  const QTextBlockFormat b = Editor->textCursor().blockFormat();
  return PointsStockes(b.leftMargin() + b.textIndent());
}

// The other lines measured from the first line, that is, the negated text indent.
int TFicheEditionCartouche::RetraitGauche() const { return PointsStockes(-Editor->textCursor().blockFormat().textIndent()); }

int TFicheEditionCartouche::RetraitDroit() const { return PointsStockes(Editor->textCursor().blockFormat().rightMargin()); }

void TFicheEditionCartouche::SelectionChange() {
  // FUpdating holds back the handlers that the widget updates below would trigger.
  FUpdating = true;
  const int largeur = Ruler->contentsRect().width();
  const int premier = PremierRetrait();
  // A first indent of 12 points sits at 16 + 2 = 18 px, and a left indent of 6 more sits at 24 + 2
  // = 26 px.
  FirstInd->move(static_cast<int>(Pixels(premier)) + 2, FirstInd->y());
  LeftInd->move(static_cast<int>(Pixels(RetraitGauche() + premier)) + 2, LeftInd->y());
  // The right marker is measured from the ruler's right edge: with no right indent on a 600 px
  // ruler it sits at 588.
  RightInd->move(largeur - (static_cast<int>(Pixels(RetraitDroit())) + 6) - 6, RightInd->y());
  const QTextCharFormat f = Editor->currentCharFormat();
  BoldButton->setChecked(f.fontWeight() >= QFont::Bold);
  ItalicButton->setChecked(f.fontItalic());
  UnderlineButton->setChecked(f.fontUnderline());
  // A format with no point size of its own reports the size of its font; the value is rounded to
  // whole points.
  const double points = f.fontPointSize() > 0 ? f.fontPointSize() : f.font().pointSizeF();
  FontSize->setValue(static_cast<int>(points + 0.5));
  FontName->setCurrentText(Famille(f));
  const Qt::Alignment a = Editor->alignment() & Qt::AlignHorizontal_Mask;
  (a & Qt::AlignHCenter ? CenterAlign : a & Qt::AlignRight ? RightAlign : LeftAlign)->setChecked(true);
  const QTextCursor c = Editor->textCursor();
  // Line and column are shown 1-based.
  StatusPanel->setText(QString::asprintf("Ligne: %3d   Col: %3d", c.blockNumber() + 1, c.positionInBlock() + 1));
  FUpdating = false;
}

void TFicheEditionCartouche::SelectFont() {
  const QTextCharFormat f = Editor->currentCharFormat();
  platform::FontChoice initial;
  initial.Name = VersStd(Famille(f));
  initial.Size = FontSize->value();
  // Style bits: 1 bold, 2 italic, 4 underline, 8 strike-out; the chosen style is decoded with the
  // same bits.
  initial.Style = static_cast<uint8_t>((f.fontWeight() >= QFont::Bold ? 1 : 0) | (f.fontItalic() ? 2 : 0) |
                                       (f.fontUnderline() ? 4 : 0) | (f.fontStrikeOut() ? 8 : 0));
  // A format with no foreground colour of its own passes 0 as the colour.
  initial.Colour = f.hasProperty(QTextFormat::ForegroundBrush) ? platform::qt::CouleurWindows(f.foreground().color()) : 0;
  if (const auto choix = platform::Dialogs::Current().ChooseFont(initial)) {
    QTextCharFormat n;
    n.setFontFamilies({Q(choix->Name)});
    // A chosen size of zero or less falls back to 10 points.
    n.setFontPointSize(choix->Size > 0 ? choix->Size : 10);
    n.setFontWeight(choix->Style & 1 ? QFont::Bold : QFont::Normal);
    n.setFontItalic(choix->Style & 2);
    n.setFontUnderline(choix->Style & 4);
    n.setFontStrikeOut(choix->Style & 8);
    n.setForeground(platform::qt::CouleurQt(choix->Colour));
    Editor->mergeCurrentCharFormat(n);
  }
  // Runs on Cancel too, so the toolbar goes back to the caret's actual format.
  SelectionChange();
  Editor->setFocus();
}

void TFicheEditionCartouche::ActionList2Update() {
  // Cut and copy need a selection; paste follows what the editor can accept from the clipboard.
  const bool selection = Editor->textCursor().hasSelection();
  EditCutCmd->setEnabled(selection);
  EditCopyCmd->setEnabled(selection);
  EditUndoCmd->setEnabled(Editor->document()->isUndoAvailable());
  EditPasteCmd->setEnabled(Editor->canPaste());
}

void TFicheEditionCartouche::PopupValTopoClick(int index) {
  const auto& valeurs = ContexteViews().Cartouche.ListeValeursTopo;
  // An index outside the remembered values does nothing.
  if (index < 0 || static_cast<size_t>(index) >= valeurs.size()) return;
  const std::string& valeur = valeurs[static_cast<size_t>(index)];
  // A prefix test: a value starting with the prefix opens the checklist only when more than one
  // surveyor exists; otherwise the value is typed as it is.
  if (valeur.rfind(Topographes, 0) == 0 && operateurs_ != nullptr && operateurs_->Count() > 1) {
    SelectListeTopo();
    return;
  }
  // Typed at the caret: the clipboard keeps what the user copied.
  Editor->textCursor().insertText(Q(valeur));
}

void TFicheEditionCartouche::SelectListeTopo() {
  // Does nothing without a surveyor list or when the checklist is cancelled.
  if (operateurs_ == nullptr) return;
  TChkTopoListDlg dlg(this, *operateurs_);
  if (dlg.exec() != QDialog::Accepted) return;
  QTextCursor c = Editor->textCursor();
  // One edit block, so a single Undo removes everything inserted.
  c.beginEditBlock();
  // The prefix goes at the start of the caret's line, ahead of that line's text.
  c.movePosition(QTextCursor::StartOfBlock);
  c.insertText(Q(Topographes));
  // Names follow the operator list order, not the sorted display order, each on its own line after
  // a tab.
  for (int i = 0; i < operateurs_->Count(); ++i) {
    const survey::TOperateur* o = operateurs_->UnOperateur(i);
    if (!o->Selection) continue;
    c.insertBlock();
    c.insertText(QStringLiteral("\t") + Q(o->DesignOpe));
  }
  // The caret's line follows the inserted ones.
  c.insertBlock();
  c.endEditBlock();
  Editor->setTextCursor(c);
}

void TFicheEditionCartouche::OKBtnClick() {
  // The caret's font becomes the remembered one, with its size rounded to whole points, before
  // accept reaches done, which encodes with it.
  const QTextCharFormat f = Editor->currentCharFormat();
  auto& fonte = ContexteViews().Cartouche.FonteCartouche;
  fonte.Nom = VersStd(Famille(f));
  const double points = f.fontPointSize() > 0 ? f.fontPointSize() : f.font().pointSizeF();
  fonte.Taille = static_cast<int32_t>(points + 0.5);
  accept();
}

void TFicheEditionCartouche::done(int resultat) {
  // Only an accepted dialog writes back. The RTF is given twice the remembered point size, or
  // twice 10 when that size is not positive.
  if (resultat == QDialog::Accepted) {
    const auto& fonte = ContexteViews().Cartouche.FonteCartouche;
    *LeTexte = TexteRTFDuDocument(*Editor->document(), fonte.Nom, (fonte.Taille > 0 ? fonte.Taille : 10) * 2);
  }
  QDialog::done(resultat);
}

// ---------------------------------------------------------------------------
// The ruler's markers.

bool TFicheEditionCartouche::eventFilter(QObject* objet, QEvent* evenement) {
  // Only the three markers are handled here; all other objects and events go on to the base class.
  auto* marqueur = qobject_cast<QLabel*>(objet);
  if (marqueur == nullptr || (marqueur != FirstInd && marqueur != LeftInd && marqueur != RightInd))
    return QDialog::eventFilter(objet, evenement);
  switch (evenement->type()) {
    case QEvent::MouseButtonPress:
      RulerItemMouseDown(marqueur);
      return true;
    case QEvent::MouseMove:
      if (FDragging) {
        // The position is in the marker's own coordinates, so the shift keeps the point under the
        // mouse FDragOfs pixels into the marker.
        const int x = static_cast<int>(static_cast<QMouseEvent*>(evenement)->position().x());
        marqueur->move(marqueur->x() + x - FDragOfs, marqueur->y());
      }
      // Returning true keeps the label from seeing the events as well.
      return true;
    case QEvent::MouseButtonRelease:
      // A release with no drag in progress changes nothing.
      if (!FDragging) return true;
      FDragging = false;
      if (marqueur == FirstInd) FirstIndMouseUp();
      if (marqueur == LeftInd) LeftIndMouseUp();
      if (marqueur == RightInd) RightIndMouseUp();
      return true;
    default:
      return QDialog::eventFilter(objet, evenement);
  }
}

void TFicheEditionCartouche::RulerItemMouseDown(QLabel* marqueur) {
  // Half the marker's width: 5 for the 11-pixel markers.
  FDragOfs = marqueur->width() / 2;
  FDragging = true;
}

void TFicheEditionCartouche::FirstIndMouseUp() {
  // Reads back the marker's centre minus the ruler offset. For example, x = 18 gives 18 + 5 - 6 =
  // 17 px, truncated to 12 points.
  const int premier = Points(FirstInd->x() + FDragOfs - 6);
  FixeRetraits(premier, RetraitGauche(), RetraitDroit());
  // The left marker is then re-read, so the other lines stay where the left marker shows them
  // rather than moving with the first line.
  LeftIndMouseUp();
}

void TFicheEditionCartouche::LeftIndMouseUp() {
  const int premier = PremierRetrait();
  // The other lines are stored relative to the first. For example, x = 26 with a first indent of
  // 12 gives Points(25) = 18, minus 12 = 6.
  FixeRetraits(premier, Points(LeftInd->x() + FDragOfs - 6) - premier, RetraitDroit());
  SelectionChange();
}

void TFicheEditionCartouche::RightIndMouseUp() {
  // Measured from the ruler's right edge, mirroring the placement in SelectionChange.
  const int droit = Points(Ruler->contentsRect().width() + FDragOfs - RightInd->x() - 2) - 12;
  FixeRetraits(PremierRetrait(), RetraitGauche(), droit);
  SelectionChange();
}

// Points as the ruler gives them: the first line from the margin, the other
// lines from the first; the document keeps the left margin of the other
// lines and the first line's offset from it.
void TFicheEditionCartouche::FixeRetraits(int premier, int gauche, int droit) {
  // Only the three margins are set, so merging keeps the block's other properties. For example,
  // first 12 and left 6 give a left margin of 24 px and a text indent of -8 px.
  QTextBlockFormat b;
  b.setLeftMargin(Pixels(premier + gauche));
  b.setTextIndent(-Pixels(gauche));
  b.setRightMargin(Pixels(droit));
  // Applies to the blocks the caret or selection touches.
  Editor->textCursor().mergeBlockFormat(b);
}

void TFicheEditionCartouche::RulerResize() {
  // A one-pixel line across the middle of the ruler, resized with it.
  RulerLine->setGeometry(0, Ruler->height() / 2, Ruler->width(), 1);
}

void TFicheEditionCartouche::resizeEvent(QResizeEvent* evenement) {
  QDialog::resizeEvent(evenement);
  RulerResize();
  // The right marker depends on the ruler's width, so the markers are placed again after every
  // resize.
  SelectionChange();
}

// Modal; the lines are replaced only when it returns true.
bool EditeCartouche(QWidget* owner, std::vector<std::string>& lignes, survey::TListeOperateurs* operateurs) {
  TFicheEditionCartouche fiche(owner, lignes, operateurs);
  return fiche.exec() == QDialog::Accepted;
}

}  // namespace views
