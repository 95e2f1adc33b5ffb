#pragma once
// Printers driven by a script, for tests: fixed formats, resolution and
// offsets, a page size per paper code when wanted, and switches that make the
// driver fail.  Every call is logged; print jobs are recorded with their
// tiles (a copy of each tile's pixels) and marks.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/printer.h"

namespace platform {

// A page printed on a scripted printer.
struct RecordedJob {
  PageOrientation Orientation = PageOrientation::Portrait;
  struct Tile {
    Rect Where;
    std::unique_ptr<Canvas> Pixels;  // a copy of the tile
  };
  std::vector<Tile> Tiles;
  // "line x1 y1 x2 y2 w", "text x y Face h: text" ("text x y Face h bu: text"
  // for a bold underlined one: b, i, u), "clip l t r b", "clip none".
  std::vector<std::string> Marks;
  bool Ended = false;
  bool Aborted = false;
};

class ScriptedPrinter : public FixedPrinter {
 public:
  ScriptedPrinter(std::string name, std::vector<PaperFormat> formats, int32_t dpi, int32_t offsetX = 0,
                  int32_t offsetY = 0)
      : FixedPrinter(std::move(name), std::move(formats), dpi, offsetX, offsetY) {}

  std::optional<std::vector<PaperFormat>> PaperFormats() override;
  bool SetPaper(int32_t code) override;
  bool SetOrientation(PageOrientation orientation) override;
  std::optional<PageMetrics> Metrics() override;
  bool BeginCommand(const std::string& title, SpoolJobs jobs = SpoolJobs::OnePerCommand) override;
  std::unique_ptr<PrintJob> BeginJob(PageOrientation orientation) override;
  bool EndCommand(bool complete) override;

  // The printer cannot be opened: no format list.
  bool FailOpen = false;
  // Paper codes the driver refuses, and codes whose measure fails.
  std::vector<int32_t> RefusedPapers;
  std::vector<int32_t> FailedMeasures;
  // Portrait page size in dots for a paper code, instead of the sheet's.
  std::map<int32_t, std::pair<int32_t, int32_t>> PageSizes;
  // Failures on demand, counted from 1 over the printer's life: the n-th
  // command, job, tile (or mark) or job end fails; 0 never.
  int FailCommand = 0;
  int FailJob = 0;
  int FailTile = 0;
  int FailEnd = 0;
  // "formats", "paper 9", "orientation L", "metrics", "command <title>" (or
  // "command per page <title>" with a spool job per page), "job P",
  // "tile l t r b", "end", "abort", "end command complete|abandoned".
  std::vector<std::string> Log;
  std::vector<RecordedJob> Jobs;
  // The spool jobs asked by each command begun, in order.
  std::vector<SpoolJobs> Commands;

 private:
  friend class ScriptedJob;
  int commands_ = 0;
  int jobs_ = 0;
  int tiles_ = 0;
  int ends_ = 0;
};

class ScriptedPrinterService : public PrinterService {
 public:
  std::vector<Printer*> InstalledPrinters() override;
  ScriptedPrinter& Add(std::unique_ptr<ScriptedPrinter> p);

  std::vector<std::unique_ptr<ScriptedPrinter>> Printers;
};

}  // namespace platform
