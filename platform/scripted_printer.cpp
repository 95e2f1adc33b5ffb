/*
 * Implements the scripted printer and its service. Each driver call appends a line to Log and may
 * fail when a switch or counter says so; paper, orientation and metrics are then passed on to
 * FixedPrinter. BeginJob appends an empty RecordedJob and returns a ScriptedJob that holds the
 * printer and that record's index. The job's draws write tiles and marks into that record and
 * raise the printer's shared tiles_ and ends_ counters, so a scripted n-th failure counts across
 * all jobs. The service owns its printers and lists them as plain pointers.
 */
#include "platform/scripted_printer.h"

#include <algorithm>

namespace platform {

namespace {
// A linear search over the script's code lists.
bool Contains(const std::vector<int32_t>& v, int32_t x) { return std::find(v.begin(), v.end(), x) != v.end(); }

// Writes Left Top Right Bottom separated by spaces, so {1, 2, 30, 40} gives "1 2 30 40", as Log
// and Marks expect.
std::string RectText(const Rect& r) {
  return std::to_string(r.Left) + " " + std::to_string(r.Top) + " " + std::to_string(r.Right) + " " +
         std::to_string(r.Bottom);
}
}  // namespace

// Records into the printer's last job; the printer outlives its jobs.
class ScriptedJob : public PrintJob {
 public:
  // Holds an index rather than an element reference: Jobs is a vector that each BeginJob grows,
  // which can move its elements, while the index keeps naming the same record.
  ScriptedJob(ScriptedPrinter& p, size_t index) : p_(p), index_(index) {}

  // "tile" is logged before the failure check, so a failing tile shows in Log but adds nothing to
  // Tiles. Its pixels are copied into a fresh bitmap of the tile's size, so the record keeps them
  // whatever the caller later does with its tile.
  bool DrawTile(const Canvas& tile, const Rect& where) override {
    p_.Log.push_back("tile " + RectText(where));
    if (!Mark()) return false;
    auto copy = tile.CreateBitmap(tile.Width(), tile.Height());
    copy->CopyRect({0, 0, tile.Width(), tile.Height()}, tile, {0, 0, tile.Width(), tile.Height()});
    Job().Tiles.push_back({where, std::move(copy)});
    return true;
  }
  // Lines and texts raise the same counter as tiles, so FailTile 3 fails the third draw of any
  // kind; they are recorded in Marks only, never in Log.
  bool DrawLine(Point a, Point b, const CanvasPen& pen) override {
    if (!Mark()) return false;
    Job().Marks.push_back("line " + std::to_string(a.X) + " " + std::to_string(a.Y) + " " + std::to_string(b.X) +
                          " " + std::to_string(b.Y) + " " + std::to_string(pen.Width));
    return true;
  }
  bool DrawText(Point at, std::string_view text, const CanvasFont& font) override {
    if (!Mark()) return false;
    std::string style;
    // Letters go in the fixed order b, i, u, so a bold underlined font gives "bu".
    if (font.Style & kFontBold) style += 'b';
    if (font.Style & kFontItalic) style += 'i';
    if (font.Style & kFontUnderline) style += 'u';
    Job().Marks.push_back("text " + std::to_string(at.X) + " " + std::to_string(at.Y) + " " + font.Name + " " +
                          std::to_string(font.PixelHeight()) + (style.empty() ? "" : " " + style) + ": " +
                          std::string(text));
    return true;
  }
  // Clips are not counted and never fail.
  bool SetClip(const std::optional<Rect>& clip) override {
    Job().Marks.push_back(clip ? "clip " + RectText(*clip) : "clip none");
    return true;
  }
  bool End() override {
    p_.Log.push_back("end");
    // ends_ counts every End over the printer's life; with FailEnd 2 the second End returns false
    // after logging "end" and leaves its job not Ended.
    if (++p_.ends_ == p_.FailEnd) return false;
    Job().Ended = true;
    return true;
  }
  // Abort is not counted and leaves Ended as it was.
  void Abort() override {
    p_.Log.push_back("abort");
    Job().Aborted = true;
  }

 private:
  RecordedJob& Job() { return p_.Jobs[index_]; }
  // Pre-increments, so the first mark is number 1 and FailTile 0 never matches.
  bool Mark() { return ++p_.tiles_ != p_.FailTile; }
  ScriptedPrinter& p_;
  size_t index_;
};

std::optional<std::vector<PaperFormat>> ScriptedPrinter::PaperFormats() {
  Log.push_back("formats");
  if (FailOpen) return std::nullopt;
  return formats_;
}

bool ScriptedPrinter::SetPaper(int32_t code) {
  Log.push_back("paper " + std::to_string(code));
  if (Contains(RefusedPapers, code)) return false;
  // A refused code returns before FixedPrinter sees it, so the previous paper stays set.
  return FixedPrinter::SetPaper(code);
}

bool ScriptedPrinter::SetOrientation(PageOrientation orientation) {
  Log.push_back(orientation == PageOrientation::Portrait ? "orientation P" : "orientation L");
  return FixedPrinter::SetOrientation(orientation);
}

std::optional<PageMetrics> ScriptedPrinter::Metrics() {
  Log.push_back("metrics");
  // With a portrait size in PageSizes for the paper, it replaces the page size, swapped in
  // landscape: {5100, 6600} gives a width of 6600 and a height of 5100.
  if (FailOpen || Contains(FailedMeasures, paper_)) return std::nullopt;
  std::optional<PageMetrics> m = FixedPrinter::Metrics();
  if (!m) return m;
  const auto it = PageSizes.find(paper_);
  if (it != PageSizes.end()) {
    m->PageWidth = it->second.first;
    m->PageHeight = it->second.second;
    if (orientation_ == PageOrientation::Landscape) std::swap(m->PageWidth, m->PageHeight);
  }
  return m;
}

bool ScriptedPrinter::BeginCommand(const std::string& title, SpoolJobs jobs) {
  Log.push_back((jobs == SpoolJobs::OnePerPage ? "command per page " : "command ") + title);
  Commands.push_back(jobs);
  // The spool mode is recorded even for the command that fails; FailCommand 1 fails the first one.
  return ++commands_ != FailCommand;
}

std::unique_ptr<PrintJob> ScriptedPrinter::BeginJob(PageOrientation orientation) {
  Log.push_back(orientation == PageOrientation::Portrait ? "job P" : "job L");
  // The job counter rises even if the orientation is refused; a failed job adds no record.
  if (++jobs_ == FailJob || !FixedPrinter::SetOrientation(orientation)) return nullptr;
  Jobs.push_back({});
  Jobs.back().Orientation = orientation;
  return std::make_unique<ScriptedJob>(*this, Jobs.size() - 1);
}

// Only logged; it always succeeds.
bool ScriptedPrinter::EndCommand(bool complete) {
  Log.push_back(complete ? "end command complete" : "end command abandoned");
  return true;
}

std::vector<Printer*> ScriptedPrinterService::InstalledPrinters() {
  std::vector<Printer*> list;
  for (auto& p : Printers) list.push_back(p.get());
  return list;
}

// Returns the stored printer so a test can keep scripting it after giving up ownership; the
// reference stays good because the vector holds unique_ptrs.
ScriptedPrinter& ScriptedPrinterService::Add(std::unique_ptr<ScriptedPrinter> p) {
  Printers.push_back(std::move(p));
  return *Printers.back();
}

}  // namespace platform
