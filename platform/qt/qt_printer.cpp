#include "platform/qt/qt_printer.h"

#include <QBuffer>
#include <QFontMetrics>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrinter>
#include <algorithm>
#include <cmath>

#include "foundation/catalogue.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/qt/qt_canvas.h"

namespace platform {

using foundation::IdMsg;
using foundation::Msg;

namespace {

QRect ToQRect(const Rect& r) { return QRect(r.Left, r.Top, r.Width(), r.Height()); }

QPageLayout::Orientation ToQOrientation(PageOrientation o) {
  return o == PageOrientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

}  // namespace

// ------------------------------------------------------------ painter job

bool PainterJob::DrawTile(const Canvas& tile, const Rect& where) {
  if (!painter_.isActive()) return false;
  if (const auto* q = dynamic_cast<const QtCanvas*>(&tile)) {
    painter_.drawImage(ToQRect(where), q->Image());
    return true;
  }
  // Another kind of canvas: its pixels through an image canvas.
  QtCanvas copy(tile.Width(), tile.Height());
  copy.CopyRect({0, 0, tile.Width(), tile.Height()}, tile, {0, 0, tile.Width(), tile.Height()});
  painter_.drawImage(ToQRect(where), copy.Image());
  return true;
}

bool PainterJob::DrawLine(Point a, Point b, const CanvasPen& pen) {
  if (!painter_.isActive()) return false;
  painter_.setPen(QPen(QColor::fromRgb(ToQRgb(pen.Color)), std::max(1, pen.Width), Qt::SolidLine, Qt::FlatCap));
  painter_.drawLine(a.X, a.Y, b.X, b.Y);
  return true;
}

bool PainterJob::DrawText(Point at, std::string_view text, const CanvasFont& font) {
  if (!painter_.isActive()) return false;
  const QFont f = ToQFont(font);
  painter_.setFont(f);
  painter_.setPen(QColor::fromRgb(ToQRgb(font.Color)));
  const int ascent = QFontMetrics(f, &device_).ascent();
  painter_.drawText(QPoint(at.X, at.Y + ascent), QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
  return true;
}

bool PainterJob::SetClip(const std::optional<Rect>& clip) {
  if (!painter_.isActive()) return false;
  if (clip)
    painter_.setClipRect(ToQRect(*clip));
  else
    painter_.setClipping(false);
  return true;
}

// ------------------------------------------------------------ printers

// A page of a printer: the painter session of the page, or a page of the
// command's session.
class PrinterJob : public PainterJob {
 public:
  PrinterJob(QtPrinter& owner, QPrinter& printer)
      : PainterJob(owner.painter_, printer), owner_(owner), printer_(printer) {}
  ~PrinterJob() override {
    if (!ended_ && painter_.isActive()) Abort();
  }
  // A page of its own session ends the spool job; a page of the command's
  // session waits for the next page or for the command's end.
  bool End() override {
    ended_ = true;
    if (owner_.jobs_ == SpoolJobs::OnePerPage) return painter_.end();
    return painter_.isActive();
  }
  void Abort() override {
    ended_ = true;
    owner_.aborted_ = true;
    printer_.abort();
    if (painter_.isActive()) painter_.end();
  }

 private:
  QtPrinter& owner_;
  QPrinter& printer_;
  bool ended_ = false;
};

namespace {

// Margins as small as the driver allows: the printable area is the one the
// driver states (its physical offsets), not Qt's default margins.
void NoMargins(QPrinter& p) { p.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point); }

}  // namespace

QtPrinter::QtPrinter(const QPrinterInfo& info) : info_(info) {}

QtPrinter::~QtPrinter() {
  if (painter_.isActive()) painter_.end();
}

QPrinter& QtPrinter::Device() {
  if (!printer_) {
    printer_ = std::make_unique<QPrinter>(info_, QPrinter::HighResolution);
    printer_->setFullPage(false);
    NoMargins(*printer_);
  }
  return *printer_;
}

std::string QtPrinter::Name() const { return info_.printerName().toStdString(); }

std::optional<std::vector<PaperFormat>> QtPrinter::PaperFormats() {
  if (info_.isNull()) return std::nullopt;
  std::vector<PaperFormat> formats;
  sizes_.clear();
  int rank = 0;
  for (const QPageSize& s : info_.supportedPageSizes()) {
    const QSizeF mm = s.size(QPageSize::Millimeter);
    PaperFormat f;
    f.Name = s.name().toStdString();
    f.Code = s.windowsId() > 0 ? s.windowsId() : kOwnPaperCodes + rank;
    ++rank;
    if (sizes_.count(f.Code)) continue;
    f.WidthTenthMm = static_cast<int32_t>(std::lround(std::min(mm.width(), mm.height()) * 10));
    f.HeightTenthMm = static_cast<int32_t>(std::lround(std::max(mm.width(), mm.height()) * 10));
    sizes_.emplace(f.Code, s);
    formats.push_back(std::move(f));
  }
  return formats;
}

bool QtPrinter::SetPaper(int32_t code) {
  if (sizes_.empty() && !PaperFormats()) return false;
  const auto it = sizes_.find(code);
  if (it == sizes_.end() || !Device().setPageSize(it->second)) return false;
  NoMargins(Device());
  return true;
}

std::optional<int32_t> QtPrinter::PaperCode() {
  if (sizes_.empty() && !PaperFormats()) return std::nullopt;
  const QPageSize courante = Device().pageLayout().pageSize();
  for (const auto& [code, taille] : sizes_)
    if (taille.isEquivalentTo(courante)) return code;
  return std::nullopt;
}

bool QtPrinter::SetOrientation(PageOrientation orientation) {
  return Device().setPageOrientation(ToQOrientation(orientation));
}

std::optional<PageMetrics> QtPrinter::Metrics() {
  QPrinter& p = Device();
  if (!p.isValid()) return std::nullopt;
  const QRectF paper = p.paperRect(QPrinter::DevicePixel);
  const QRectF page = p.pageRect(QPrinter::DevicePixel);
  PageMetrics m;
  m.DpiX = m.DpiY = p.resolution();
  // The sheet from its paper's own size (the millimetres of a standard
  // paper), not from the whole points a driver states it in (A4 as 595 x
  // 842 points is 209.9 mm wide): a paper measures the same on every
  // printer, the built-in PDF printer included, and so do the pages laid
  // on it.  Rounded half to even, as there.
  const QRectF mm = p.pageLayout().fullRect(QPageLayout::Millimeter);
  const auto points = [&](double millimetres, double pixels) {
    return static_cast<int32_t>(millimetres > 0 ? std::nearbyint(millimetres / 25.4 * m.DpiX) : std::lround(pixels));
  };
  m.PageWidth = points(mm.width(), paper.width());
  m.PageHeight = points(mm.height(), paper.height());
  m.OffsetX = static_cast<int32_t>(std::lround(page.left() - paper.left()));
  m.OffsetY = static_cast<int32_t>(std::lround(page.top() - paper.top()));
  if (m.PageWidth <= 0 || m.PageHeight <= 0 || m.DpiX <= 0) return std::nullopt;
  return m;
}

bool QtPrinter::BeginCommand(const std::string& title, SpoolJobs jobs) {
  QPrinter& p = Device();
  // A command left open is dropped rather than merged into this one.
  if (painter_.isActive()) {
    p.abort();
    painter_.end();
  }
  p.setDocName(QString::fromStdString(title));
  jobs_ = jobs;
  aborted_ = false;
  return p.isValid();
}

std::unique_ptr<PrintJob> QtPrinter::BeginJob(PageOrientation orientation) {
  QPrinter& p = Device();
  if (aborted_) return nullptr;
  const QPageLayout::Orientation sens = ToQOrientation(orientation);
  if (!painter_.isActive()) {
    if (!p.setPageOrientation(sens) || !painter_.begin(&p)) return nullptr;
  } else {
    // The next page of the command's spool job; a page of its own cannot
    // begin while the former one is open.
    if (jobs_ == SpoolJobs::OnePerPage) return nullptr;
    if (p.pageLayout().orientation() != sens && !p.setPageOrientation(sens)) return nullptr;
    if (!p.newPage()) return nullptr;
  }
  return std::make_unique<PrinterJob>(*this, p);
}

bool QtPrinter::EndCommand(bool complete) {
  if (!painter_.isActive()) return complete && !aborted_;
  if (!complete) {
    Device().abort();
    painter_.end();
    return false;
  }
  return painter_.end();
}

std::vector<Printer*> QtPrinterService::InstalledPrinters() {
  if (!listed_) {
    listed_ = true;
    for (const QPrinterInfo& info : QPrinterInfo::availablePrinters())
      printers_.push_back(std::make_unique<QtPrinter>(info));
  }
  std::vector<Printer*> list;
  for (auto& p : printers_) list.push_back(p.get());
  return list;
}

// ------------------------------------------------------------ PDF

void PreparePdfPage(QPdfWriter& pdf, const PageMetrics& page) {
  const double l = page.PageWidth * 72.0 / page.DpiX;
  const double h = page.PageHeight * 72.0 / page.DpiY;
  pdf.setPageSize(QPageSize(QSizeF(std::min(l, h), std::max(l, h)), QPageSize::Point));
  pdf.setPageOrientation(l > h ? QPageLayout::Landscape : QPageLayout::Portrait);
  pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
}

// A page of the document: ending keeps it, aborting spoils the document.
class PdfPageJob : public PainterJob {
 public:
  PdfPageJob(QtPdfOutput& out) : PainterJob(out.painter_, *out.writer_), out_(out) {}
  bool End() override { return !out_.failed_; }
  void Abort() override { out_.failed_ = true; }

 private:
  QtPdfOutput& out_;
};

QtPdfOutput::QtPdfOutput() = default;

QtPdfOutput::~QtPdfOutput() {
  if (painter_.isActive()) painter_.end();
}

bool QtPdfOutput::BeginDocument(const std::string& title) {
  EndDocument(false);
  FileDialogOptions options;
  options.Title = Msg(IdMsg::AppImpressionFichier);
  options.Filter = Msg(IdMsg::AppFiltrePdf);
  const auto fichier = Dialogs::Current().SaveFile(options);
  if (!fichier) return false;
  path_ = fichier->Path;
  if (ExtensionOf(path_).empty()) path_ += ".pdf";
  title_ = title;
  buffer_ = std::make_unique<QBuffer>();
  buffer_->open(QIODevice::WriteOnly);
  writer_ = std::make_unique<QPdfWriter>(buffer_.get());
  writer_->setCreator(QStringLiteral("Gravelune"));
  writer_->setTitle(QString::fromStdString(title));
  pages_ = 0;
  failed_ = false;
  return true;
}

std::unique_ptr<PrintJob> QtPdfOutput::BeginPage(const PageMetrics& page) {
  if (!writer_ || failed_ || page.DpiX <= 0 || page.DpiY <= 0 || page.PageWidth <= 0 || page.PageHeight <= 0)
    return nullptr;
  if (pages_ == 0) {
    writer_->setResolution(page.DpiX);
    PreparePdfPage(*writer_, page);
    if (!painter_.begin(writer_.get())) {
      failed_ = true;
      return nullptr;
    }
  } else {
    // The page's layout applies from the new page on.
    PreparePdfPage(*writer_, page);
    if (!writer_->newPage()) {
      failed_ = true;
      return nullptr;
    }
  }
  ++pages_;
  painter_.setClipping(false);
  return std::make_unique<PdfPageJob>(*this);
}

bool QtPdfOutput::EndDocument(bool complete) {
  if (!writer_) return false;
  if (painter_.isActive()) painter_.end();
  writer_.reset();
  const QByteArray bytes = buffer_->data();
  buffer_.reset();
  if (!complete || failed_ || pages_ == 0) return false;
  if (WriteFileAtomic(path_, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())))) return true;
  Dialogs::Current().ShowMessage(MessageKind::Error,
                                 foundation::RemplaceMarques(Msg(IdMsg::AppFichierNonEnregistre), {path_}));
  return false;
}

}  // namespace platform
