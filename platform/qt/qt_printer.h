#pragma once
// The printer port on Qt Print Support: the printers of QPrinterInfo, their
// formats (the page sizes the driver supports, the Windows paper code as the
// code), the measures of a QPrinter in high resolution whose origin is the
// printable area the driver states (margins at the driver's minimum), and print jobs that are one QPainter session each (one
// page, one job of the platform's spooler).  Tiles are drawn as images: the
// printer engine has no AND raster operation.
//
// The built-in PDF printer's output (QtPdfOutput) writes each command into
// one PDF file through QPdfWriter, one page per job.
#include <QPainter>
#include <QPrinterInfo>
#include <map>
#include <memory>
#include <vector>

#include "platform/printer.h"

class QBuffer;
class QPagedPaintDevice;
class QPdfWriter;
class QPrinter;

namespace platform {

// Codes given to the driver's sizes that have no Windows paper code: this
// base plus their rank in the driver's list.
constexpr int32_t kOwnPaperCodes = 1000;

// A print job painting on a paged device through a painter that the owner
// keeps; the owner says what ending and aborting do.
class PainterJob : public PrintJob {
 public:
  PainterJob(QPainter& painter, QPagedPaintDevice& device) : painter_(painter), device_(device) {}
  bool DrawTile(const Canvas& tile, const Rect& where) override;
  bool DrawLine(Point a, Point b, const CanvasPen& pen) override;
  bool DrawText(Point at, std::string_view text, const CanvasFont& font) override;
  bool SetClip(const std::optional<Rect>& clip) override;

 protected:
  QPainter& painter_;
  QPagedPaintDevice& device_;
};

class QtPrinter : public Printer {
 public:
  explicit QtPrinter(const QPrinterInfo& info);
  ~QtPrinter() override;

  std::string Name() const override;
  std::optional<std::vector<PaperFormat>> PaperFormats() override;
  bool SetPaper(int32_t code) override;
  // The code of the driver's size the printer is set to.
  std::optional<int32_t> PaperCode() override;
  bool SetOrientation(PageOrientation orientation) override;
  std::optional<PageMetrics> Metrics() override;
  bool BeginCommand(const std::string& title, SpoolJobs jobs = SpoolJobs::OnePerCommand) override;
  std::unique_ptr<PrintJob> BeginJob(PageOrientation orientation) override;
  // The spool job of a command of one job is sent (or, abandoned, dropped).
  bool EndCommand(bool complete) override;

 private:
  friend class PrinterJob;
  // The printer object, made on first use (opening a driver takes time).
  QPrinter& Device();
  QPrinterInfo info_;
  std::unique_ptr<QPrinter> printer_;
  QPainter painter_;
  std::map<int32_t, QPageSize> sizes_;
  SpoolJobs jobs_ = SpoolJobs::OnePerPage;
  // A page of the command was aborted: its spool job is dropped.
  bool aborted_ = false;
};

class QtPrinterService : public PrinterService {
 public:
  // The platform's printers, listed once.
  std::vector<Printer*> InstalledPrinters() override;

 private:
  bool listed_ = false;
  std::vector<std::unique_ptr<QtPrinter>> printers_;
};

class QtPdfOutput : public PdfOutput {
 public:
  QtPdfOutput();
  ~QtPdfOutput() override;
  bool BeginDocument(const std::string& title) override;
  std::unique_ptr<PrintJob> BeginPage(const PageMetrics& page) override;
  bool EndDocument(bool complete) override;

 private:
  friend class PdfPageJob;
  std::string path_;
  std::string title_;
  std::unique_ptr<QBuffer> buffer_;
  std::unique_ptr<QPdfWriter> writer_;
  QPainter painter_;
  int pages_ = 0;
  bool failed_ = false;
};

// Gives a PDF writer the size and orientation of the page at its resolution,
// without margins.
void PreparePdfPage(QPdfWriter& pdf, const PageMetrics& page);

}  // namespace platform
