// The printer port: the printer list always ends with the built-in PDF
// printer; page measures of fixed printers; scripted driver failures.
#include <gtest/gtest.h>

#include "platform/scripted_printer.h"
#include "platform/contexte_platform.h"
#include "platform/text_log_canvas.h"

using namespace platform;

// With no service installed the list holds only the PDF printer; once a scripted service is
// installed its printers come first and the PDF printer stays last.
TEST(Printers, PdfPrinterAlwaysListed) {
  ASSERT_EQ(PrinterList().size(), 1u);
  EXPECT_EQ(PrinterList()[0]->Name(), VirtualPdfPrinter::kName);
  ScriptedPrinterService service;
  ScopedPrinterService guard(service);
  service.Add(std::make_unique<ScriptedPrinter>("Laser", std::vector<PaperFormat>{{"A4", 9, 2100, 2970}}, 300));
  const auto list = PrinterList();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0]->Name(), "Laser");
  // This compares pointers, so the last entry must be the platform's own PDF printer instance, not
  // another object with the same name.
  EXPECT_EQ(list[1], &ContextePlatform().BuiltInPdfPrinter);
}

TEST(Printers, PdfPrinterMeasures) {
  VirtualPdfPrinter pdf;
  const auto formats = pdf.PaperFormats();
  ASSERT_TRUE(formats);
  EXPECT_EQ(formats->size(), IsoPaperFormats().size());
  EXPECT_EQ(pdf.CurrentPaper(), 9);  // A4
  auto m = pdf.Metrics();
  ASSERT_TRUE(m);
  EXPECT_EQ(m->PageWidth, 9921);   // 210 mm at 1200 dpi
  // 297 mm at 1200 dpi gives 297 * 1200 / 25.4 = 14031.5, which is kept as 14031.
  EXPECT_EQ(m->PageHeight, 14031);
  EXPECT_EQ(m->DpiX, 1200);
  EXPECT_EQ(pdf.Resolution(), 1200);
  // Landscape swaps the two page measures and keeps the resolution.
  ASSERT_TRUE(pdf.SetOrientation(PageOrientation::Landscape));
  m = pdf.Metrics();
  EXPECT_EQ(m->PageWidth, 14031);
  EXPECT_EQ(m->PageHeight, 9921);
  // An unknown paper number is refused, and the current paper stays as it was.
  EXPECT_FALSE(pdf.SetPaper(12345));
  EXPECT_EQ(pdf.CurrentPaper(), 9);
  ASSERT_TRUE(pdf.SetPaper(280));  // A0
  pdf.SetOrientation(PageOrientation::Portrait);
  // A0 is 1189 mm high, so 1189 * 1200 / 25.4 = 56173.2, which becomes 56173.
  EXPECT_EQ(pdf.Metrics()->PageHeight, 56173);
}

TEST(Printers, ScriptedFailures) {
  // The last two numbers come back as OffsetX: 40 in portrait and 20 in landscape.
  ScriptedPrinter p("P", {{"A4", 9, 2100, 2970}, {"A3", 8, 2970, 4200}}, 600, 40, 20);
  // RefusedPapers makes SetPaper fail for paper 8. PageSizes replaces the measures of paper 9 with
  // 4800 x 6800, instead of the measures derived from 2100 x 2970.
  p.RefusedPapers = {8};
  p.PageSizes[9] = {4800, 6800};
  EXPECT_FALSE(p.SetPaper(8));
  ASSERT_TRUE(p.SetPaper(9));
  auto m = p.Metrics();
  ASSERT_TRUE(m);
  EXPECT_EQ(m->PageWidth, 4800);
  EXPECT_EQ(m->OffsetX, 40);
  p.SetOrientation(PageOrientation::Landscape);
  EXPECT_EQ(p.Metrics()->PageWidth, 6800);
  EXPECT_EQ(p.Metrics()->OffsetX, 20);
  // FailedMeasures makes both Metrics and Resolution fail while paper 9 is current.
  p.FailedMeasures = {9};
  EXPECT_FALSE(p.Metrics());
  EXPECT_FALSE(p.Resolution());
  p.FailOpen = true;
  EXPECT_FALSE(p.PaperFormats());
  // The refused SetPaper(8) call is still logged, and it is the first entry.
  EXPECT_EQ(p.Log.front(), "paper 8");
}

// A command of three pages, then the failures a test can ask for: each one
// makes exactly its call fail and leaves the others working.
TEST(Printers, ScriptedJobs) {
  ScriptedPrinter p("P", {{"A4", 9, 2100, 2970}}, 300);
  TextLogCanvas tile(20, 10);
  ASSERT_TRUE(p.BeginCommand("Plan"));
  for (PageOrientation o : {PageOrientation::Portrait, PageOrientation::Landscape}) {
    auto job = p.BeginJob(o);
    ASSERT_TRUE(job);
    EXPECT_TRUE(job->DrawTile(tile, {0, 0, 20, 10}));
    EXPECT_TRUE(job->DrawTile(tile, {20, 0, 40, 10}));
    EXPECT_TRUE(job->SetClip(Rect{0, 0, 5, 5}));
    EXPECT_TRUE(job->DrawText({1, 2}, "Page 1", CanvasFont{.Name = "Arial", .Height = 40}));
    EXPECT_TRUE(job->DrawLine({0, 0}, {9, 0}, CanvasPen{.Width = 3}));
    EXPECT_TRUE(job->End());
  }
  EXPECT_TRUE(p.EndCommand(true));
  ASSERT_EQ(p.Jobs.size(), 2u);
  EXPECT_EQ(p.Jobs[1].Orientation, PageOrientation::Landscape);
  ASSERT_EQ(p.Jobs[1].Tiles.size(), 2u);
  EXPECT_EQ(p.Jobs[1].Tiles[1].Where, (Rect{20, 0, 40, 10}));
  EXPECT_EQ(p.Jobs[1].Tiles[1].Pixels->Width(), 20);
  // Each mark is kept as text: the clip corners; the text position, font name, height and string;
  // and the line ends with the pen width.
  EXPECT_EQ(p.Jobs[0].Marks,
            (std::vector<std::string>{"clip 0 0 5 5", "text 1 2 Arial 40: Page 1", "line 0 0 9 0 3"}));
  EXPECT_TRUE(p.Jobs[0].Ended && !p.Jobs[0].Aborted);
  EXPECT_EQ(p.Orientation(), PageOrientation::Landscape);
  EXPECT_EQ(p.Log.back(), "end command complete");

  struct Case {
    const char* name;
    int ScriptedPrinter::*failure;
    // The call that fails: 0 command, 1 job, 2 second tile, 3 end.
    int step;
  };
  const Case cases[] = {
      {"command", &ScriptedPrinter::FailCommand, 0},
      {"job", &ScriptedPrinter::FailJob, 1},
      {"second tile", &ScriptedPrinter::FailTile, 2},
      {"end", &ScriptedPrinter::FailEnd, 3},
  };
  for (const Case& c : cases) {
    ScriptedPrinter q("Q", {{"A4", 9, 2100, 2970}}, 300);
    // FailTile gets 2 so that the second DrawTile fails, as step 2 says. The other failures get 1.
    q.*c.failure = c.step == 2 ? 2 : 1;
    const bool command = q.BeginCommand("x");
    EXPECT_EQ(command, c.step != 0) << c.name;
    auto job = q.BeginJob(PageOrientation::Portrait);
    EXPECT_EQ(job != nullptr, c.step != 1) << c.name;
    if (!job) continue;
    // The && stops at the first tile that fails, so a failing second tile leaves exactly one
    // recorded tile.
    const bool tiles = job->DrawTile(tile, {0, 0, 20, 10}) && job->DrawTile(tile, {0, 10, 20, 20});
    EXPECT_EQ(tiles, c.step != 2) << c.name;
    if (tiles) {
      EXPECT_EQ(job->End(), c.step != 3) << c.name;
    } else {
      // A failed tile does not end the job, so it is aborted here.
      job->Abort();
      EXPECT_TRUE(q.Jobs.back().Aborted) << c.name;
      EXPECT_EQ(q.Jobs.back().Tiles.size(), 1u) << c.name;
    }
    // Only step 0 reaches End with no failure set, because a failed command does not stop the job.
    // Step 3's failing End and step 2's abort both leave Ended false.
    EXPECT_EQ(q.Jobs.back().Ended, c.step < 2) << c.name;
    // The next one works again.
    EXPECT_TRUE(q.BeginJob(PageOrientation::Portrait)) << c.name;
  }
}

// The built-in PDF printer prints only through an installed PDF output.
TEST(Printers, PdfPrinterNeedsItsOutput) {
  // This printer has no PDF output installed, so the command, the job and the end of the command
  // all fail.
  VirtualPdfPrinter pdf;
  EXPECT_FALSE(pdf.BeginCommand("x"));
  EXPECT_FALSE(pdf.BeginJob(PageOrientation::Portrait));
  EXPECT_FALSE(pdf.EndCommand(true));
}
