/*
 * This is the listing's print output, written as a PDF file. Mesures measures the listing font at
 * the page's resolution, and Dialogue asks for a printer and a page range, or defers to
 * DialogueScripte when that is set. Imprime asks for a file path and writes the chosen pages
 * through EcritPdf. The PDF is painted into a memory buffer and written to disk in one
 * WriteFileAtomic call only after painting ended, so an early failure writes no file. Page
 * elements are in printer dots, and the writer's resolution is the page's DpiX so they map one to
 * one.
 */
#include "app/table/impression_pdf.h"

#include <QBuffer>
#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QFont>
#include <QFontMetrics>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "foundation/arrondi.h"
#include "foundation/catalogue.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/printer.h"
#include "platform/qt/boutons_dialogue.h"
#include "platform/qt/conversions_qt.h"
#include "platform/qt/qt_canvas.h"

namespace app {

using foundation::IdMsg;
using foundation::Msg;

// Example ranges: 0 and 0 give 1 to nombrePages; 3 and 0 give 3 to the end; 2 and 9 with 5 pages
// give 2 to 5. A first page past the page count gives an empty list.
std::vector<int> PagesChoisies(const ChoixImpression& choix, int nombrePages) {
  int premiere = 1, derniere = nombrePages;
  if (choix.PremierePage > 0 || choix.DernierePage > 0) {
    premiere = std::max(1, choix.PremierePage);
    derniere = std::min(nombrePages, choix.DernierePage > 0 ? choix.DernierePage : nombrePages);
  }
  std::vector<int> r;
  for (int p = premiere; p <= derniere; ++p) r.push_back(p);
  return r;
}

namespace {

using platform::qt::Q;

// "Courier New" at 10 points on a page of that resolution.
QFont PoliceListe(const platform::PageMetrics& page) {
  QFont f(platform::FontFace("Courier New"));
  f.setStyleHint(QFont::TypeWriter);
  // The pixel size is 10 points times DpiY/72, rounded, and at least 1. Example: 600 dpi gives
  // 83.3, so 83 pixels. DpiY is clamped to 1 so a zero resolution still gives a font.
  f.setPixelSize(std::max(1, foundation::Arrondi(10.0 * std::max(page.DpiY, 1) / 72.0)));
  return f;
}

}  // namespace

MesuresListe TSortiePdf::Mesures(const platform::PageMetrics& page) {
  const QFontMetrics fm(PoliceListe(page));
  MesuresListe m;
  m.LargeurPage = page.PageWidth;
  m.HauteurPage = page.PageHeight;
  // The advance of "W" serves as the character width of this fixed-pitch font.
  m.LargeurCar = fm.horizontalAdvance(QStringLiteral("W"));
  m.HauteurLigne = fm.height();
  return m;
}

std::optional<ChoixImpression> TSortiePdf::Dialogue(int nombrePages, platform::Printer& imprimante) {
  // A scripted dialog replaces the whole widget dialog.
  if (DialogueScripte) return DialogueScripte(nombrePages, imprimante);
  QDialog dlg(parent_);
  dlg.setObjectName(QStringLiteral("DialogueImpression"));
  dlg.setWindowTitle(Q(Msg(IdMsg::AppImpressionTitre)));
  auto* v = new QVBoxLayout(&dlg);
  auto* form = new QFormLayout;
  auto* imprimantes = new QComboBox(&dlg);
  imprimantes->setObjectName(QStringLiteral("Imprimantes"));
  const std::vector<platform::Printer*> liste = platform::PrinterList();
  for (size_t i = 0; i < liste.size(); ++i) {
    imprimantes->addItem(Q(liste[i]->Name()));
    // Preselects the printer passed in when it is in the list.
    if (liste[i] == &imprimante) imprimantes->setCurrentIndex(static_cast<int>(i));
  }
  form->addRow(Q(Msg(IdMsg::AppImpressionImprimante)), imprimantes);
  v->addLayout(form);
  auto* toutes = new QRadioButton(Q(Msg(IdMsg::AppImpressionToutes)), &dlg);
  toutes->setObjectName(QStringLiteral("Toutes"));
  auto* intervalle = new QRadioButton(Q(Msg(IdMsg::AppImpressionPages)), &dlg);
  intervalle->setObjectName(QStringLiteral("Intervalle"));
  toutes->setChecked(true);
  auto* de = new QSpinBox(&dlg);
  auto* a = new QSpinBox(&dlg);
  de->setObjectName(QStringLiteral("De"));
  a->setObjectName(QStringLiteral("A"));
  // Both spin boxes run from 1 to the page count, and still from 1 to 1 when there are no pages.
  for (QSpinBox* s : {de, a}) s->setRange(1, std::max(1, nombrePages));
  a->setValue(std::max(1, nombrePages));
  v->addWidget(toutes);
  auto* h = new QHBoxLayout;
  h->addWidget(intervalle);
  h->addWidget(de);
  h->addWidget(new QLabel(Q(Msg(IdMsg::AppImpressionA)), &dlg));
  h->addWidget(a);
  v->addLayout(h);
  QPushButton* ok = nullptr;
  v->addLayout(platform::qt::BoutonsOKAnnuler(&dlg, ok));
  if (dlg.exec() != QDialog::Accepted) return std::nullopt;
  ChoixImpression c;
  const int i = imprimantes->currentIndex();
  // With no valid selection, the printer passed in is kept.
  c.Imprimante = (i >= 0 && static_cast<size_t>(i) < liste.size()) ? liste[static_cast<size_t>(i)] : &imprimante;
  if (intervalle->isChecked()) {
    c.PremierePage = de->value();
    // A reversed range shrinks to its first page: 5 to 3 gives 5 to 5. The "all pages" choice
    // leaves 1 and 0, which PagesChoisies reads as every page.
    c.DernierePage = std::max(de->value(), a->value());
  }
  return c;
}

void PreparePagePdf(QPdfWriter& pdf, const platform::PageMetrics& page) {
  pdf.setCreator(QStringLiteral("Gravelune"));
  pdf.setResolution(page.DpiX);
  // Converts the page size from dots to points as dots times 72/dpi. Example: 4960 dots at 600 dpi
  // gives 595.2 points.
  const double l = page.PageWidth * 72.0 / page.DpiX;
  const double h = page.PageHeight * 72.0 / page.DpiY;
  // The size is given short side first, and the orientation is set from which side is longer.
  pdf.setPageSize(QPageSize(QSizeF(std::min(l, h), std::max(l, h)), QPageSize::Point));
  pdf.setPageOrientation(l > h ? QPageLayout::Landscape : QPageLayout::Portrait);
  pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
}

bool TSortiePdf::EcritPdf(const std::string& chemin, const std::vector<int>& numeros, const std::vector<PageListe>& pages,
                          const platform::PageMetrics& page) {
  // Invalid measures return false before anything is written; PreparePagePdf would otherwise
  // divide by zero.
  if (page.DpiX <= 0 || page.DpiY <= 0 || page.PageWidth <= 0 || page.PageHeight <= 0) return false;
  QBuffer tampon;
  tampon.open(QIODevice::WriteOnly);
  {
    QPdfWriter pdf(&tampon);
    PreparePagePdf(pdf, page);
    QPainter p;
    // Returns before the buffer is written out, so no file is created.
    if (!p.begin(&pdf)) return false;
    const QFont police = PoliceListe(page);
    p.setFont(police);
    // An element's Y is the top of its line, so texts are drawn at Y plus the font's ascent, on
    // the baseline.
    const int montee = QFontMetrics(police, &pdf).ascent();
    // The pen width scales with resolution and is at least 1. Example: 600 dpi gives 4 dots.
    p.setPen(QPen(Qt::black, std::max(1, page.DpiX / 150)));
    bool premiere = true;
    for (int n : numeros) {
      // Numbers outside the pages are skipped. A new page is started only between two printed
      // pages.
      if (n < 1 || static_cast<size_t>(n) > pages.size()) continue;
      if (!premiere) pdf.newPage();
      premiere = false;
      for (const ElementPage& e : pages[static_cast<size_t>(n - 1)].Elements) {
        if (e.Trait)
          p.drawLine(e.X, e.Y, e.X2, e.Y2);
        else
          p.drawText(QPoint(e.X, e.Y + montee), QString::fromStdString(e.Texte));
      }
    }
    // The painter ends and the writer is destroyed before the buffer is read, so the PDF is
    // complete.
    p.end();
  }
  const QByteArray octets = tampon.data();
  return platform::WriteFileAtomic(chemin, std::string_view(octets.constData(), static_cast<size_t>(octets.size())));
}

bool TSortiePdf::Imprime(const ChoixImpression& choix, const std::vector<PageListe>& pages,
                         const platform::PageMetrics& page) {
  platform::FileDialogOptions options;
  options.Title = Msg(IdMsg::AppImpressionFichier);
  options.Filter = Msg(IdMsg::AppFiltrePdf);
  const auto fichier = platform::Dialogs::Current().SaveFile(options);
  if (!fichier) return false;
  std::string chemin = fichier->Path;
  // Appends ".pdf" to a path without an extension.
  if (platform::ExtensionOf(chemin).empty()) chemin += ".pdf";
  if (EcritPdf(chemin, PagesChoisies(choix, static_cast<int>(pages.size())), pages, page)) return true;
  // The error message carries the path that could not be written.
  platform::Dialogs::Current().ShowMessage(platform::MessageKind::Error,
                                           foundation::RemplaceMarques(Msg(IdMsg::AppFichierNonEnregistre), {chemin}));
  return false;
}

}  // namespace app
