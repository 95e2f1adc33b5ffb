#include "views/windows/impression_lignes.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <memory>

#include "foundation/arrondi.h"
#include "platform/dialogs.h"
#include "platform/printer.h"
#include "platform/qt/conversions_qt.h"
#include "platform/qt/qt_canvas.h"

namespace views {

namespace {

// A text's pages on a printer: their number and how page n (from 1) is drawn.
struct PagesTexte {
  int Nombre = 0;
  std::function<bool(platform::PrintJob& travail, int n)> Dessine;
};
// The pages of the text on the printer's portrait page; none when the
// printer gives no page.
using MiseEnPages = std::function<std::optional<PagesTexte>(platform::Printer& imprimante)>;

std::optional<platform::PageMetrics> PagePortrait(platform::Printer& p) {
  p.SetOrientation(platform::PageOrientation::Portrait);
  std::optional<platform::PageMetrics> page = p.Metrics();
  if (!page || page->DpiX <= 0 || page->DpiY <= 0 || page->PageWidth <= 0 || page->PageHeight <= 0)
    return std::nullopt;
  return page;
}

// The print dialog, then the chosen pages in one command.
bool ImprimePages(QWidget* parent, const std::string& titre, platform::Printer*& imprimante,
                  const TDialogueImpressionScripte& scripte, const MiseEnPages& metsEnPages) {
  const std::vector<platform::Printer*> imprimantes = platform::PrinterList();
  if (imprimantes.empty()) return false;
  if (std::find(imprimantes.begin(), imprimantes.end(), imprimante) == imprimantes.end())
    imprimante = imprimantes.front();
  std::optional<PagesTexte> pages = metsEnPages(*imprimante);
  if (!pages || pages->Nombre <= 0) return false;
  const std::optional<platform::qt::ChoixPages> choix =
      scripte ? scripte(pages->Nombre, *imprimante) : platform::qt::DialogueImpression(parent, pages->Nombre, *imprimante);
  if (!choix) return false;
  if (choix->Imprimante && choix->Imprimante != imprimante) {
    imprimante = choix->Imprimante;
    pages = metsEnPages(*imprimante);
    if (!pages || pages->Nombre <= 0) return false;
  }
  int premiere = 1, derniere = pages->Nombre;
  if (choix->PremierePage > 0 || choix->DernierePage > 0) {
    premiere = std::max(1, choix->PremierePage);
    derniere = std::min(pages->Nombre, choix->DernierePage > 0 ? choix->DernierePage : pages->Nombre);
  }
  if (premiere > derniere || !imprimante->BeginCommand(titre)) return false;
  bool reussi = true;
  for (int n = premiere; n <= derniere && reussi; ++n) {
    std::unique_ptr<platform::PrintJob> travail = imprimante->BeginJob(platform::PageOrientation::Portrait);
    if (!travail) {
      reussi = false;
      break;
    }
    reussi = pages->Dessine(*travail, n);
    if (!reussi)
      travail->Abort();
    else
      reussi = travail->End();
  }
  if (!reussi) {
    imprimante->EndCommand(false);
    platform::Dialogs::Current().ShowMessage(platform::MessageKind::Error, "erreur d'impression");
    return false;
  }
  return imprimante->EndCommand(true);
}

// Tabs as the memo shows them: to the next multiple of 8 characters.
std::string TabulationsEnBlancs(const std::string& ligne) {
  std::string texte;
  size_t caracteres = 0;
  for (char ch : ligne) {
    if (ch != '\t') {
      texte += ch;
      if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80) ++caracteres;
      continue;
    }
    do {
      texte += ' ';
      ++caracteres;
    } while (caracteres % 8 != 0);
  }
  return texte;
}

// --- Rich text ------------------------------------------------------------------------------------

// The document laid out for one printer: a copy on a device of the
// printer's resolution, its runs in the faces the printer draws.
struct TexteMisEnPage {
  QImage Appareil{1, 1, QImage::Format_RGB32};
  std::unique_ptr<QTextDocument> Document;
  platform::PageMetrics Page;
  int32_t MargeX = 0, MargeY = 0;
  double HauteurPage = 1;
};

// A font's height in the printer's pixels: points at the printer's
// resolution, pixels of a 96-dpi screen scaled to it.
int32_t PixelsImprimes(const QFont& q, int32_t dpiY) {
  const double pixels = q.pointSizeF() > 0 ? q.pointSizeF() * dpiY / 72.0 : q.pixelSize() * dpiY / 96.0;
  return std::max(1, static_cast<int32_t>(foundation::Arrondi(pixels)));
}

// The runs of the copy in the faces and the whole-pixel heights the
// printer's texts take (a Windows face's stand-in), without kerning, as the
// printer draws them: the layout then measures what will be drawn, and no
// wrapped line runs past the margin once its height is rounded.
void FacesDImpression(QTextDocument& document, int32_t dpiY) {
  const QFont defaut = document.defaultFont();
  QFont police = defaut;
  police.setFamily(platform::FontFace(defaut.family().toStdString()));
  police.setKerning(false);
  police.setPixelSize(PixelsImprimes(defaut, dpiY));
  document.setDefaultFont(police);
  struct Morceau {
    int debut, fin;
    QTextCharFormat format;
  };
  std::vector<Morceau> morceaux;
  for (QTextBlock b = document.begin(); b.isValid(); b = b.next()) {
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment f = it.fragment();
      const QFont q = f.charFormat().font().resolve(defaut);
      QTextCharFormat format = f.charFormat();
      format.setFontFamilies({platform::FontFace(q.family().toStdString())});
      format.setFontKerning(false);
      format.clearProperty(QTextFormat::FontPointSize);
      format.clearProperty(QTextFormat::FontSizeAdjustment);
      format.setProperty(QTextFormat::FontPixelSize, PixelsImprimes(q, dpiY));
      morceaux.push_back({f.position(), f.position() + f.length(), format});
    }
  }
  // Set once the walk is over: a new format may split or join fragments.
  for (const Morceau& m : morceaux) {
    QTextCursor c(&document);
    c.setPosition(m.debut);
    c.setPosition(m.fin, QTextCursor::KeepAnchor);
    c.setCharFormat(m.format);
  }
}

// The canvas font of a run of the copy, whose height is already in the
// printer's pixels.
platform::CanvasFont PoliceImprimee(const QFont& q, const QTextCharFormat& format) {
  platform::CanvasFont f;
  f.Name = q.family().toStdString();
  f.Height = std::max(1, q.pixelSize());
  f.Style = static_cast<uint8_t>((q.bold() ? platform::kFontBold : 0) | (q.italic() ? platform::kFontItalic : 0) |
                                 (q.underline() ? platform::kFontUnderline : 0) |
                                 (q.strikeOut() ? platform::kFontStrikeOut : 0));
  if (format.hasProperty(QTextFormat::ForegroundBrush))
    f.Color = platform::qt::CouleurWindows(format.foreground().color());
  return f;
}

std::shared_ptr<TexteMisEnPage> MetEnPage(const QTextDocument& source, const platform::PageMetrics& page) {
  auto t = std::make_shared<TexteMisEnPage>();
  t->Page = page;
  t->Appareil.setDotsPerMeterX(static_cast<int>(std::lround(page.DpiX / 0.0254)));
  t->Appareil.setDotsPerMeterY(static_cast<int>(std::lround(page.DpiY / 0.0254)));
  t->Document.reset(source.clone());
  t->Document->setDefaultFont(source.defaultFont());
  FacesDImpression(*t->Document, page.DpiY);
  t->Document->documentLayout()->setPaintDevice(&t->Appareil);
  QTextFrameFormat cadre = t->Document->rootFrame()->frameFormat();
  cadre.setMargin(0);
  cadre.setPadding(0);
  t->Document->rootFrame()->setFrameFormat(cadre);
  // Half an inch all round.
  t->MargeX = page.DpiX / 2;
  t->MargeY = page.DpiY / 2;
  const double largeur = std::max(1, page.PageWidth - 2 * t->MargeX);
  t->HauteurPage = std::max(1, page.PageHeight - 2 * t->MargeY);
  t->Document->setPageSize(QSizeF(largeur, t->HauteurPage));
  return t;
}

// Page n's lines: each run of a line (cut at its tabs) written where the
// layout put it, on the line's baseline.
bool DessinePageTexte(const TexteMisEnPage& t, platform::PrintJob& travail, int n) {
  const double haut = (n - 1) * t.HauteurPage, bas = n * t.HauteurPage;
  for (QTextBlock b = t.Document->begin(); b.isValid(); b = b.next()) {
    const QTextLayout* l = b.layout();
    if (l == nullptr) continue;
    const QPointF origine = l->position();
    const QString texte = b.text();
    for (int i = 0; i < l->lineCount(); ++i) {
      const QTextLine ligne = l->lineAt(i);
      const double y = origine.y() + ligne.y();
      if (y < haut || y >= bas) continue;
      const double base = y + ligne.ascent();
      const int debutLigne = ligne.textStart(), finLigne = debutLigne + ligne.textLength();
      for (auto it = b.begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        const int debut = std::max(debutLigne, f.position() - b.position());
        const int fin = std::min(finLigne, f.position() - b.position() + f.length());
        if (debut >= fin) continue;
        const QFont q = f.charFormat().font().resolve(t.Document->defaultFont());
        const platform::CanvasFont police = PoliceImprimee(q, f.charFormat());
        const double ascent = QFontMetricsF(q, &t.Appareil).ascent();
        int k = debut;
        while (k < fin) {
          int e = k;
          while (e < fin && texte[e] != QChar('\t') && texte[e] != QChar::LineSeparator &&
                 texte[e] != QChar::ParagraphSeparator)
            ++e;
          // A wrapped line's last space hangs past the margin: it is not drawn.
          QString morceau = texte.mid(k, e - k);
          if (e >= finLigne)
            while (!morceau.isEmpty() && morceau.back().isSpace()) morceau.chop(1);
          if (!morceau.trimmed().isEmpty()) {
            const double x = origine.x() + ligne.cursorToX(k);
            const platform::Point a{t.MargeX + static_cast<int32_t>(std::lround(x)),
                                    t.MargeY + static_cast<int32_t>(std::lround(base - ascent - haut))};
            if (!travail.DrawText(a, morceau.toStdString(), police)) return false;
          }
          k = e + 1;
        }
      }
    }
  }
  return true;
}

}  // namespace

bool ImprimeLignes(QWidget* parent, const std::string& titre, const std::vector<std::string>& lignes,
                   platform::Printer*& imprimante, const TDialogueImpressionScripte& scripte) {
  if (lignes.empty()) return false;
  // "Courier New" at 10 points, the page's lines from a margin of one line.
  const MiseEnPages metsEnPages = [&lignes](platform::Printer& p) -> std::optional<PagesTexte> {
    const std::optional<platform::PageMetrics> page = PagePortrait(p);
    if (!page) return std::nullopt;
    platform::CanvasFont police;
    police.Name = "Courier New";
    police.Height = std::max(1, foundation::Arrondi(10.0 * page->DpiY / 72.0));
    const int hauteur = std::max(1, QFontMetrics(platform::ToQFont(police)).height());
    const size_t parPage = static_cast<size_t>(std::max(1, page->PageHeight / hauteur - 2));
    const int marge = page->DpiX / 2;
    PagesTexte r;
    r.Nombre = static_cast<int>((lignes.size() + parPage - 1) / parPage);
    r.Dessine = [&lignes, police, hauteur, parPage, marge](platform::PrintJob& travail, int n) {
      const size_t debut = static_cast<size_t>(n - 1) * parPage;
      const size_t fin = std::min(lignes.size(), debut + parPage);
      for (size_t i = debut; i < fin; ++i) {
        const std::string texte = TabulationsEnBlancs(lignes[i]);
        if (!texte.empty() &&
            !travail.DrawText({marge, hauteur * static_cast<int>(i - debut + 1)}, texte, police))
          return false;
      }
      return true;
    };
    return r;
  };
  return ImprimePages(parent, titre, imprimante, scripte, metsEnPages);
}

bool ImprimeTexteRiche(QWidget* parent, const std::string& titre, const QTextDocument& document,
                       platform::Printer*& imprimante, const TDialogueImpressionScripte& scripte) {
  if (document.isEmpty()) return false;
  const MiseEnPages metsEnPages = [&document](platform::Printer& p) -> std::optional<PagesTexte> {
    const std::optional<platform::PageMetrics> page = PagePortrait(p);
    if (!page) return std::nullopt;
    std::shared_ptr<TexteMisEnPage> t = MetEnPage(document, *page);
    PagesTexte r;
    r.Nombre = t->Document->pageCount();
    r.Dessine = [t](platform::PrintJob& travail, int n) { return DessinePageTexte(*t, travail, n); };
    return r;
  };
  return ImprimePages(parent, titre, imprimante, scripte, metsEnPages);
}

}  // namespace views
