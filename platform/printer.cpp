#include "platform/printer.h"

#include <cmath>

#include "platform/contexte_platform.h"

namespace platform {
namespace {

class NoPrinters : public PrinterService {
 public:
  std::vector<Printer*> InstalledPrinters() override { return {}; }
};

NoPrinters fallback;

// Tenths of a millimetre to dots, rounded half to even.
int32_t Dots(int32_t tenthMm, int32_t dpi) {
  // A4 at 1200 dpi: 2100 / 254 × 1200 = 9921.26, so 9921 dots wide; 2970 gives 14031.496, so 14031
  // dots high.
  return static_cast<int32_t>(std::nearbyint(static_cast<double>(tenthMm) / 254.0 * dpi));
}

}  // namespace

// Goes through Metrics, so a FixedPrinter whose current code matches no format reports nullopt
// here too.
std::optional<int32_t> Printer::Resolution() {
  const auto m = Metrics();
  if (!m) return std::nullopt;
  return m->DpiX;
}

// Defaults for a printer that does not print: commands always begin and end, and every page is
// refused.
bool Printer::BeginCommand(const std::string&, SpoolJobs) { return true; }

std::unique_ptr<PrintJob> Printer::BeginJob(PageOrientation) { return nullptr; }

bool Printer::EndCommand(bool) { return true; }

FixedPrinter::FixedPrinter(std::string name, std::vector<PaperFormat> formats, int32_t dpi, int32_t offsetX,
                           int32_t offsetY)
    : name_(std::move(name)), formats_(std::move(formats)), dpi_(dpi), offsetX_(offsetX), offsetY_(offsetY) {
  // With no formats paper_ stays 0, and Metrics then returns nullopt.
  if (!formats_.empty()) paper_ = formats_.front().Code;
}

// An unknown code leaves the current paper unchanged.
bool FixedPrinter::SetPaper(int32_t code) {
  for (const PaperFormat& f : formats_)
    if (f.Code == code) {
      paper_ = code;
      return true;
    }
  return false;
}

bool FixedPrinter::SetOrientation(PageOrientation orientation) {
  orientation_ = orientation;
  return true;
}

std::optional<PageMetrics> FixedPrinter::Metrics() {
  for (const PaperFormat& f : formats_) {
    if (f.Code != paper_) continue;
    PageMetrics m;
    m.PageWidth = Dots(f.WidthTenthMm, dpi_);
    m.PageHeight = Dots(f.HeightTenthMm, dpi_);
    m.OffsetX = offsetX_;
    m.OffsetY = offsetY_;
    // Landscape turns the sheet: A4 at 1200 dpi becomes 14031 × 9921 dots, with the offsets
    // swapped along with the sizes.
    if (orientation_ == PageOrientation::Landscape) {
      std::swap(m.PageWidth, m.PageHeight);
      std::swap(m.OffsetX, m.OffsetY);
    }
    m.DpiX = m.DpiY = dpi_;
    return m;
  }
  return std::nullopt;
}

const std::vector<PaperFormat>& IsoPaperFormats() {
  static const std::vector<PaperFormat> formats = {
      {"A0", 280, 8410, 11890}, {"A1", 281, 5940, 8410}, {"A2", 66, 4200, 5940}, {"A3", 8, 2970, 4200},
      {"A4", 9, 2100, 2970},    {"A5", 11, 1480, 2100},  {"A6", 70, 1050, 1480}, {"B4", 42, 2500, 3530},
      {"B5", 34, 1760, 2500},
  };
  return formats;
}

// Code 9 is A4 in IsoPaperFormats; it replaces the first format, A0, which the base constructor
// chose.
VirtualPdfPrinter::VirtualPdfPrinter() : FixedPrinter(kName, IsoPaperFormats(), kDpi) { paper_ = 9; }

bool VirtualPdfPrinter::BeginCommand(const std::string& title, SpoolJobs) {
  PdfOutput* out = PdfOutput::Current();
  return out && out->BeginDocument(title);
}

std::unique_ptr<PrintJob> VirtualPdfPrinter::BeginJob(PageOrientation orientation) {
  PdfOutput* out = PdfOutput::Current();
  // The orientation set here stays current for later Metrics calls; with no PdfOutput installed,
  // every page is refused.
  if (!out || !SetOrientation(orientation)) return nullptr;
  const std::optional<PageMetrics> page = Metrics();
  if (!page) return nullptr;
  return out->BeginPage(*page);
}

bool VirtualPdfPrinter::EndCommand(bool complete) {
  PdfOutput* out = PdfOutput::Current();
  return out && out->EndDocument(complete);
}

// Unlike the other ports there is no fallback here: nullptr when nothing is installed.
PdfOutput* PdfOutput::Current() { return ContextePlatform().CurrentPdfOutput; }

PdfOutput* PdfOutput::Install(PdfOutput* s) {
  PdfOutput* previous = ContextePlatform().CurrentPdfOutput;
  ContextePlatform().CurrentPdfOutput = s;
  return previous;
}

PrinterService& PrinterService::Current() {
  auto* installed = ContextePlatform().CurrentPrinters;
  return installed ? *installed : fallback;
}

PrinterService* PrinterService::Install(PrinterService* s) {
  PrinterService* previous = ContextePlatform().CurrentPrinters;
  ContextePlatform().CurrentPrinters = s;
  return previous;
}

std::vector<Printer*> PrinterList() {
  std::vector<Printer*> list = PrinterService::Current().InstalledPrinters();
  // Appended on every call, after the service's printers, so the PDF printer always comes last.
  list.push_back(&ContextePlatform().BuiltInPdfPrinter);
  return list;
}

}  // namespace platform
