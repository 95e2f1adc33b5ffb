#pragma once
// The printer port: the printers the program can print on, the paper formats
// each driver offers, and the page measures of the chosen paper (page size in
// dots, physical offsets, resolution).  The printer list always ends with a
// built-in virtual PDF printer that offers the ISO formats, so that page
// layouts can be made and measured on a machine with no printer.
//
// Printing is a print command (BeginCommand .. EndCommand) of pages, each a
// PrintJob object: begun in an orientation, given tiles (bitmaps drawn at a
// rectangle of the page, in dots) and vector marks (lines and texts, for the
// text pages), then ended or aborted.  The page's origin is the corner of the
// printable area.  A command is one job of the platform's spooler holding
// all its pages (one file on a PDF queue), unless it is begun with a spool
// job per page (the page set's print, each page in its own orientation).
//
// The application installs the platform's printers through PrinterService;
// tests install a ScriptedPrinterService (platform/scripted_printer.h).
// Driver failures come back as false, nullptr or nullopt, never as
// exceptions.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas.h"
#include "platform/scoped_port.h"

namespace platform {

// A paper format as the driver states it.  Sizes are those of the sheet in
// portrait, in tenths of a millimetre.
struct PaperFormat {
  std::string Name;
  int32_t Code = 0;  // the driver's paper code
  int32_t WidthTenthMm = 0;
  int32_t HeightTenthMm = 0;
};

enum class PageOrientation { Portrait, Landscape };

// Measures of the current paper in the current orientation.
struct PageMetrics {
  int32_t PageWidth = 0;  // physical page, dots
  int32_t PageHeight = 0;
  int32_t OffsetX = 0;  // physical offsets of the printable area, dots
  int32_t OffsetY = 0;
  int32_t DpiX = 0;  // resolution, dots per inch
  int32_t DpiY = 0;
};

// One page being printed.  Every call returns false when the driver failed;
// the caller then aborts the job.
class PrintJob {
 public:
  virtual ~PrintJob() = default;
  // The tile's pixels at the rectangle of the page (scaled when the sizes
  // differ).
  virtual bool DrawTile(const Canvas& tile, const Rect& where) = 0;
  // A line from a to b with the pen's colour and width.
  virtual bool DrawLine(Point a, Point b, const CanvasPen& pen) = 0;
  // A text whose cell's top-left corner is at the point, in the font (its
  // Height in dots of the page), on a transparent background.
  virtual bool DrawText(Point at, std::string_view text, const CanvasFont& font) = 0;
  // Marks are limited to the rectangle; none: the whole page.
  virtual bool SetClip(const std::optional<Rect>& clip) = 0;
  // The page is complete; false when the driver could not take it.
  virtual bool End() = 0;
  // The page is dropped.
  virtual void Abort() = 0;
};

// How a print command reaches the platform's spooler.
enum class SpoolJobs { OnePerCommand, OnePerPage };

class Printer {
 public:
  virtual ~Printer() = default;
  virtual std::string Name() const = 0;
  // The paper formats in the driver's order; nullopt when the printer cannot
  // be opened.
  virtual std::optional<std::vector<PaperFormat>> PaperFormats() = 0;
  // Makes the paper of that code current; false when the driver refuses.
  virtual bool SetPaper(int32_t code) = 0;
  // The code of the current paper; nullopt when the driver does not say.
  virtual std::optional<int32_t> PaperCode() { return std::nullopt; }
  virtual bool SetOrientation(PageOrientation orientation) = 0;
  // Measures of the current paper; nullopt on a driver error.
  virtual std::optional<PageMetrics> Metrics() = 0;
  // Horizontal resolution in dots per inch; nullopt on a driver error.
  virtual std::optional<int32_t> Resolution();

  // A print command named by the title, its pages one spool job or a job
  // each; false when it cannot start or was cancelled (the printer has said
  // why when it asked something).
  virtual bool BeginCommand(const std::string& title, SpoolJobs jobs = SpoolJobs::OnePerCommand);
  // A page in the orientation, on the current paper; nullptr when the driver
  // refuses it.
  virtual std::unique_ptr<PrintJob> BeginJob(PageOrientation orientation);
  // The command's pages are complete (abandoned: false); false when the
  // output failed.
  virtual bool EndCommand(bool complete);
};

// A printer whose formats, resolution and offsets are fixed values: the page
// is the whole sheet at the resolution, turned in landscape.
class FixedPrinter : public Printer {
 public:
  FixedPrinter(std::string name, std::vector<PaperFormat> formats, int32_t dpi, int32_t offsetX = 0,
               int32_t offsetY = 0);

  std::string Name() const override { return name_; }
  std::optional<std::vector<PaperFormat>> PaperFormats() override { return formats_; }
  bool SetPaper(int32_t code) override;
  std::optional<int32_t> PaperCode() override { return paper_; }
  bool SetOrientation(PageOrientation orientation) override;
  std::optional<PageMetrics> Metrics() override;

  int32_t CurrentPaper() const { return paper_; }
  PageOrientation Orientation() const { return orientation_; }

 protected:
  std::string name_;
  std::vector<PaperFormat> formats_;
  int32_t dpi_;
  int32_t offsetX_;
  int32_t offsetY_;
  int32_t paper_ = 0;
  PageOrientation orientation_ = PageOrientation::Portrait;
};

// Where the built-in PDF printer writes: one PDF document per print command,
// one page per job.  The platform's toolkit installs it (QtPorts); with none
// installed the PDF printer cannot print.
class PdfOutput {
 public:
  virtual ~PdfOutput() = default;
  // Asks for the file through the dialog port and starts the document; false
  // when cancelled or impossible.
  virtual bool BeginDocument(const std::string& title) = 0;
  // A page of those measures (orientation included); nullptr on failure.
  virtual std::unique_ptr<PrintJob> BeginPage(const PageMetrics& page) = 0;
  // Writes the file when complete, else drops it; false when it cannot be
  // written (said through the dialog port).
  virtual bool EndDocument(bool complete) = 0;

  static PdfOutput* Current();
  static PdfOutput* Install(PdfOutput* s);
};
using ScopedPdfOutput = ScopedPort<PdfOutput>;

// The built-in PDF printer: ISO A0 to A6, B4 and B5 at 1200 dots per inch,
// no unprintable margin.  A4 is current at first.  Its commands go to the
// installed PdfOutput.
class VirtualPdfPrinter : public FixedPrinter {
 public:
  VirtualPdfPrinter();
  static constexpr const char* kName = "Gravelune PDF";
  static constexpr int32_t kDpi = 1200;

  // One PDF document per command, whatever its spool jobs.
  bool BeginCommand(const std::string& title, SpoolJobs jobs = SpoolJobs::OnePerCommand) override;
  std::unique_ptr<PrintJob> BeginJob(PageOrientation orientation) override;
  bool EndCommand(bool complete) override;
};
// The ISO formats of the PDF printer with their paper codes (the usual driver
// codes for A2 to A6 and B4, B5; 280 and 281 for A0 and A1).
const std::vector<PaperFormat>& IsoPaperFormats();

// The port: the printers installed on the platform.
class PrinterService {
 public:
  virtual ~PrinterService() = default;
  // The installed printers in the platform's order; the service owns them.
  virtual std::vector<Printer*> InstalledPrinters() = 0;

  // The service in use; one with no printer stands in until one is installed.
  static PrinterService& Current();
  static PrinterService* Install(PrinterService* s);
};
using ScopedPrinterService = ScopedPort<PrinterService>;

// The printers the program offers: the installed ones, then the built-in PDF
// printer of the context (always present).
std::vector<Printer*> PrinterList();

}  // namespace platform
