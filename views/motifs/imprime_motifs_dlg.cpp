/*
 * Builds the pattern-print dialog and runs its print command. The constructor creates one checkbox
 * per pattern kind, in kind order, plus the 'used only' and 'categories' options. LanceClick turns
 * the ticked kinds and the options into layout options. MiseEnPageCatalogue then cuts the library
 * into pages sized for the printer's portrait page. Each page in the requested range goes to its
 * own job: tiles drawn in one reused bitmap, then the texts. The layout is made for the first
 * listed printer and made again only when the print dialog returns another one.
 */
#include "views/motifs/imprime_motifs_dlg.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "foundation/catalogue.h"
#include "platform/dialogs.h"
#include "platform/printer.h"
#include "platform/qt/conversions_qt.h"
#include "platform/qt/qt_canvas.h"
#include "views/gestion_motifs.h"

namespace views {

namespace {

using drawing::TTypeMotif;
using foundation::IdMsg;
using foundation::Msg;
using platform::qt::Q;

// Texts measured on a canvas in the page's dots, as the page bitmaps would.
platform::Point Mesure(const std::string& texte, const platform::CanvasFont& police) {
  // A 1×1 canvas is enough: only its font metrics are read, never its pixels.
  platform::QtCanvas c(1, 1);
  c.Font = police;
  return {c.TextWidth(texte), c.TextHeight(texte)};
}

// The preview of a pattern with its frame, 3 dots wide, on the tile (resized
// to the rectangle).
void DessineCase(platform::Canvas& tuile, const CaseCatalogue& c) {
  // The tile takes the size of the case's rectangle, so one bitmap serves cases of any size; it is
  // filled white because it still holds the previous case.
  const int32_t l = c.Visu.Width(), h = c.Visu.Height();
  tuile.SetSize(l, h);
  tuile.ClearClipRect();
  tuile.Brush.Color = platform::kWhite;
  tuile.FillRect({0, 0, l, h});
  // The preview is inset by 3 dots on every side so the frame drawn next does not cover it.
  c.Motif->DessineVisuMotif(tuile, {3, 3, l - 3, h - 3});
  tuile.Brush.Color = platform::kBlack;
  // Three nested one-dot frames, i = 0, 1, 2, make the 3-dot border; for an 80×60 tile the
  // innermost is {2, 2, 78, 58}.
  for (int32_t i = 0; i < 3; ++i) tuile.FrameRect({i, i, l - i, h - i});
}

}  // namespace

// The checkboxes are created in kind order, so index k of CasesTypes is kind k, which Coche and
// TypesCoches both rely on.
TImprimeMotifsDlg::TImprimeMotifsDlg(QWidget* owner, drawing::tListeMtf& bibliotheque, TTypeMotif actif)
    : QDialog(owner), Bibliotheque(&bibliotheque), TypeActif(actif) {
  setObjectName("ImprimeMotifsDlg");
  setWindowTitle(Q(Msg(IdMsg::ImprMotifsTitre)));
  auto* groupe = new QGroupBox(Q(Msg(IdMsg::ImprMotifsElements)), this);
  groupe->setObjectName("ElementsBox");
  auto* cases = new QVBoxLayout(groupe);
  for (int k = 0; k < drawing::NombreTypesMotif; ++k) {
    auto* c = new QCheckBox(Q(drawing::NomTypesMotif(static_cast<TTypeMotif>(k))), groupe);
    c->setObjectName(QStringLiteral("CaseType%1").arg(k));
    cases->addWidget(c);
    CasesTypes[static_cast<size_t>(k)] = c;
  }
  TousBtn = new QPushButton(Q(Msg(IdMsg::GestMotifsTous)), this);
  TousBtn->setObjectName("TousBtn");
  RazBtn = new QPushButton(Q(Msg(IdMsg::ImprMotifsRaz)), this);
  RazBtn->setObjectName("RazBtn");
  UtilisesBox = new QCheckBox(Q(Msg(IdMsg::ImprMotifsUtilises)), this);
  UtilisesBox->setObjectName("UtilisesBox");
  CategoriesBox = new QCheckBox(Q(Msg(IdMsg::ImprMotifsCategories)), this);
  CategoriesBox->setObjectName("CategoriesBox");
  // Categories start ticked and 'used only' starts unticked.
  CategoriesBox->setChecked(true);
  LanceBtn = new QPushButton(Q(Msg(IdMsg::ImprMotifsLance)), this);
  LanceBtn->setObjectName("LanceBtn");

  auto* boutons = new QHBoxLayout;
  boutons->addWidget(TousBtn);
  boutons->addWidget(RazBtn);
  auto* tout = new QVBoxLayout(this);
  tout->addWidget(groupe);
  tout->addLayout(boutons);
  tout->addWidget(UtilisesBox);
  tout->addWidget(CategoriesBox);
  tout->addWidget(LanceBtn);
  // The dialog opens with only the active kind ticked.
  Coche(false);
  connect(TousBtn, &QPushButton::clicked, this, [this] { Coche(true); });
  connect(RazBtn, &QPushButton::clicked, this, [this] { Coche(false); });
  connect(LanceBtn, &QPushButton::clicked, this, [this] { LanceClick(); });
}

// With tous false only the box of TypeActif stays ticked, so the reset button keeps the active
// kind instead of clearing all.
void TImprimeMotifsDlg::Coche(bool tous) {
  for (int k = 0; k < drawing::NombreTypesMotif; ++k)
    CasesTypes[static_cast<size_t>(k)]->setChecked(tous || static_cast<TTypeMotif>(k) == TypeActif);
}

drawing::TGroupeMotifs TImprimeMotifsDlg::TypesCoches() const {
  drawing::TGroupeMotifs t;
  for (int k = 0; k < drawing::NombreTypesMotif; ++k)
    if (CasesTypes[static_cast<size_t>(k)]->isChecked()) t.Inclut(static_cast<TTypeMotif>(k));
  return t;
}

// Returns false with no message when nothing is ticked, no printer is listed, the layout yields no
// page or the dialog is cancelled; only a job failure shows the error message.
bool TImprimeMotifsDlg::LanceClick() {
  const drawing::TGroupeMotifs types = TypesCoches();
  if (types.Vide()) return false;
  const std::vector<platform::Printer*> imprimantes = platform::PrinterList();
  if (imprimantes.empty()) return false;
  // The first printer only gives the page count shown in the dialog; the user may pick another
  // there.
  platform::Printer* imprimante = imprimantes.front();
  // Lays out the catalogue for one printer's portrait page; nullopt when the printer gives no
  // metrics or a non-positive page size. The options are read at call time, so both layouts use
  // the same ticks.
  const auto metsEnPage = [&](platform::Printer& p) -> std::optional<std::vector<PageCatalogue>> {
    p.SetOrientation(platform::PageOrientation::Portrait);
    const std::optional<platform::PageMetrics> m = p.Metrics();
    if (!m || m->PageWidth <= 0 || m->PageHeight <= 0) return std::nullopt;
    OptionsCatalogue o;
    o.Types = types;
    o.UtilisesSeuls = UtilisesBox->isChecked();
    o.Categories = CategoriesBox->isChecked();
    o.LargeurPage = m->PageWidth;
    o.HauteurPage = m->PageHeight;
    return MiseEnPageCatalogue(*Bibliotheque, o, Mesure);
  };
  std::optional<std::vector<PageCatalogue>> pages = metsEnPage(*imprimante);
  if (!pages || pages->empty()) return false;
  const int total = static_cast<int>(pages->size());
  const std::optional<platform::qt::ChoixPages> choix = DialogueImpressionScripte
                                                            ? DialogueImpressionScripte(total, *imprimante)
                                                            : platform::qt::DialogueImpression(this, total, *imprimante);
  if (!choix) return false;
  // Another printer may have another page size, so the pages are laid out again and the range
  // below is bounded by the new count.
  if (choix->Imprimante && choix->Imprimante != imprimante) {
    imprimante = choix->Imprimante;
    pages = metsEnPage(*imprimante);
    if (!pages || pages->empty()) return false;
  }
  const int n = static_cast<int>(pages->size());
  int premiere = 1, derniere = n;
  // Zero in both bounds means every page. Otherwise each bound is brought within 1..n and a zero
  // last page means n: with n = 5, a choice of 2..0 prints 2..5 and 0..9 prints 1..5.
  if (choix->PremierePage > 0 || choix->DernierePage > 0) {
    premiere = std::max(1, choix->PremierePage);
    derniere = std::min(n, choix->DernierePage > 0 ? choix->DernierePage : n);
  }
  // An inverted range such as 4..2 prints nothing and opens no command.
  if (premiere > derniere || !imprimante->BeginCommand(windowTitle().toStdString())) return false;
  // One bitmap for every tile of the command.
  platform::QtCanvas tuile(catalogue::LargeurVisuFonte, catalogue::BasVisu - catalogue::HautVisu);
  bool reussi = true;
  // Each page is its own job inside the command; the loop stops at the first page that fails.
  for (int i = premiere; i <= derniere && reussi; ++i) {
    const PageCatalogue& page = (*pages)[static_cast<size_t>(i - 1)];
    std::unique_ptr<platform::PrintJob> travail = imprimante->BeginJob(platform::PageOrientation::Portrait);
    if (!travail) {
      reussi = false;
      break;
    }
    for (const CaseCatalogue& c : page.Cases) {
      DessineCase(tuile, c);
      // Once a draw fails, the && skips the page's remaining draws.
      reussi = reussi && travail->DrawTile(tuile, c.Visu);
    }
    for (const TexteCatalogue& t : page.Textes) {
      platform::CanvasFont police = t.Police;
      // The job gets a copy of the font whose Height is its pixel height; the page's stored font
      // keeps its own value.
      police.Height = police.PixelHeight();
      reussi = reussi && travail->DrawText(t.Position, t.Texte, police);
    }
    // A failed page is aborted, not ended; a good page's End result decides whether the next page
    // is printed.
    if (!reussi)
      travail->Abort();
    else
      reussi = travail->End();
  }
  if (!reussi) {
    // Any failure closes the command with false and shows a single error message.
    imprimante->EndCommand(false);
    platform::Dialogs::Current().ShowMessage(platform::MessageKind::Error, Msg(IdMsg::ImprMotifsErreur));
    return false;
  }
  // A file that cannot be written is reported by the printer.
  if (!imprimante->EndCommand(true)) return false;
  // The dialog closes only after the command has ended well.
  accept();
  return true;
}

}  // namespace views
