// The pattern library manager and its printed catalogue on large libraries.
//
// Catalogue: 1,000 patterns spread over the seven kinds (textures, line
// styles, fills, symbols, north arrows, surface symbols, fonts), ten
// categories per kind, printed by "Impression des motifs" to the built-in
// PDF printer (1200 dpi) with the print dialog scripted; the PDF is held in
// memory then written to /tmp.  It runs on A5, A4, A2 and A0 paper: a page
// bitmap would grow with the paper (counter "page_Mo", 8.5 GB on A0) while
// the catalogue draws one preview at a time in one reused tile
// ("tuile_Mo"), so the rise of the peak resident memory during the print
// ("hausse_pic_Mo") must stay about the same on every paper; 250 and 500
// patterns on A4 show how it grows with the library.  The peak is reset
// before each print (/proc/self/clear_refs) when the system allows it;
// otherwise only the process's peak ("pic_Mo") is given.  The library's
// first print (untimed) is given apart: its rise ("hausse_premiere_Mo") and
// what stays resident after it ("reste_premiere_Mo"), mostly the pictures
// the textures keep once drawn ("images_textures_Mo").  Each case is best run
// alone (--benchmark_filter), since memory freed by one case is reused by
// the next.
//
// Manager: TFormMotifPrincipal opened on a 5,000-entry library (every kind
// shown, the line styles' page first): made, prepared by InitGestion, shown
// and painted once.
// QT_QPA_PLATFORM is set to "offscreen" when unset.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <array>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "bench/application_bench.h"
#include "bench/memoire_bench.h"
#include "drawing/contexte_drawing.h"
#include "drawing/liste_mtf.h"
#include "drawing/ports_motifs.h"
#include "drawing/texture.h"
#include "platform/contexte_platform.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/printer.h"
#include "platform/qt/qt_printer.h"
#include "platform/scripted_dialogs.h"
#include "views/gestion_motifs.h"
#include "views/motifs/form_motif_principal.h"
#include "views/motifs/imprime_motifs_dlg.h"

namespace {

using drawing::TObjetMotifdeBase;
using drawing::TTypeMotif;

// A field of /proc/self/status in megabytes; -1 when absent.
double StatusMo(const char* nom) {
  const int64_t octets = bench::StatutOctets(nom);
  return octets < 0 ? -1 : static_cast<double>(octets) / (1 << 20);
}

double PicProcessusMo() {
  rusage u{};
  ::getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_maxrss) / 1024.0;
}

// The library's default entries, then copies of them until it holds n
// entries spread evenly over the seven kinds, each kind in ten categories.
// North arrows are the built-in ones, surface symbols copies of the symbols
// (the default surface symbols have no drawing).
void Remplis(drawing::tListeMtf& b, int n) {
  b.InitDefaut();
  b.ListeFlNord.AjouteMotif(drawing::CreeFlecheNord(false));
  b.ListeFlNord.AjouteMotif(drawing::CreeFlecheNord(true));
  for (int k = 0; k < drawing::NombreTypesMotif; ++k) {
    drawing::TListeMotifsBase& l = *b.ListeMotif[static_cast<size_t>(k)];
    const auto type = static_cast<TTypeMotif>(k);
    const drawing::TListeMotifsBase& modeles = type == TTypeMotif::tmSurface ? b.ListeSymboles : l;
    const int voulus = n / drawing::NombreTypesMotif + (k < n % drawing::NombreTypesMotif ? 1 : 0);
    const int initiaux = l.Count(), nModeles = modeles.Count();
    std::array<drawing::TCategorieMotifs*, 10> categories{};
    for (size_t c = 0; c < categories.size(); ++c)
      categories[c] = l.AjouteCategorie("Catégorie " + std::to_string(k) + "." + std::to_string(c));
    for (int i = initiaux; i < voulus && nModeles > 0; ++i) {
      std::unique_ptr<TObjetMotifdeBase> m = l.CreeMotif();
      m->CopieMotif(*modeles.UnObjet(i % nModeles));
      m->TypeMotif = type;  // a surface symbol copied from a symbol
      m->DesignMotif = drawing::NomTypeMotif(type) + " " + std::to_string(i);
      l.AjouteMotif(std::move(m));
    }
    int i = 0;
    for (TObjetMotifdeBase* m : l) m->UneCategorie = categories[static_cast<size_t>(i++ % 10)];
    l.CreeListeCategories();
  }
}

// The pictures the textures keep once generated (TailleBmp square each).
double PicturesTexturesMo(const drawing::tListeMtf& b) {
  double octets = 0;
  for (TObjetMotifdeBase* m : b.ListeTextures) {
    auto* t = dynamic_cast<drawing::tDefTexture*>(m);
    if (t && !t->AGenerer()) octets += 4.0 * t->BmpTexture().Width() * t->BmpTexture().Height();
  }
  return octets / (1024.0 * 1024.0);
}

int Entrees(const drawing::tListeMtf& b) {
  int n = 0;
  for (const drawing::TListeMotifsBase* l : b.ListeMotif) n += l->Count();
  return n;
}

// What both benchmarks share: the application, the pattern ports, scripted
// dialogs and the PDF output.
struct Banc {
  Banc() {
    bench::ApplicationBench();
    drawing::ContexteDrawing().Ports = drawing::PortsMotifs();
  }
  drawing::GardePortsMotifs ports;
  platform::ScriptedDialogs dialogues;
  platform::ScopedDialogs gardeDialogues{dialogues};
  platform::QtPdfOutput sortie;
  platform::ScopedPdfOutput gardeSortie{sortie};
};

struct Papier {
  const char* nom;
  int32_t code;
};
constexpr Papier kPapiers[] = {{"A5", 11}, {"A4", 9}, {"A2", 66}, {"A0", 280}};

// Prints the catalogue of every kind to the PDF file; the number of pages.
int Imprime(Banc& banc, drawing::tListeMtf& bibliotheque, const std::string& fichier, bool& remis, double& rssAvant,
            double& pic) {
  views::TImprimeMotifsDlg d(nullptr, bibliotheque, TTypeMotif::tmTexture);
  for (QCheckBox* c : d.CasesTypes) c->setChecked(true);
  int pages = 0;
  d.DialogueImpressionScripte = [&](int n, platform::Printer& p) {
    pages = n;
    return std::optional<platform::qt::ChoixPages>(platform::qt::ChoixPages{&p, 0, 0});
  };
  banc.dialogues.QueueFile(fichier);
  remis = bench::RemetPicAZero();
  rssAvant = StatusMo("VmRSS");
  if (!d.LanceClick()) return 0;
  pic = remis ? StatusMo("VmHWM") : PicProcessusMo();
  return pages;
}

void CatalogueMotifs(benchmark::State& state) {
  Banc banc;
  drawing::tListeMtf bibliotheque{0};
  Remplis(bibliotheque, static_cast<int>(state.range(1)));
  const Papier& papier = kPapiers[state.range(0)];
  platform::VirtualPdfPrinter& pdf = platform::ContextePlatform().BuiltInPdfPrinter;
  const int32_t avant = pdf.CurrentPaper();
  if (!pdf.SetPaper(papier.code)) return state.SkipWithError("paper refused");
  const std::optional<platform::PageMetrics> m = pdf.Metrics();
  const std::string fichier = "/tmp/gravelune_gestion_motifs_bench_" + std::to_string(::getpid()) + ".pdf";
  int pages = 0;
  bool remis = false;
  double rssAvant = 0, pic = 0;
  // The first print of a library also draws the textures' pictures (and, in
  // the process, loads fonts and Qt's PDF engine): one untimed print first.
  {
    Imprime(banc, bibliotheque, fichier, remis, rssAvant, pic);
    if (remis) state.counters["hausse_premiere_Mo"] = pic - rssAvant;
    state.counters["reste_premiere_Mo"] = StatusMo("VmRSS") - rssAvant;
    state.counters["images_textures_Mo"] = PicturesTexturesMo(bibliotheque);
  }
  for (auto _ : state) {
    pages = Imprime(banc, bibliotheque, fichier, remis, rssAvant, pic);
    if (pages == 0) state.SkipWithError("the catalogue was not printed");
  }
  std::string octets;
  if (platform::ReadFile(fichier, octets)) state.counters["pdf_Mo"] = static_cast<double>(octets.size()) / 1e6;
  platform::RemoveFile(fichier);
  pdf.SetPaper(avant);
  state.SetLabel(papier.nom);
  state.counters["motifs"] = Entrees(bibliotheque);
  state.counters["pages"] = pages;
  if (m) state.counters["page_Mo"] = 4.0 * m->PageWidth * m->PageHeight / (1024.0 * 1024.0);
  state.counters["tuile_Mo"] =
      4.0 * views::catalogue::LargeurVisuFonte * (views::catalogue::BasVisu - views::catalogue::HautVisu) /
      (1024.0 * 1024.0);
  state.counters["pic_Mo"] = pic;
  if (remis) state.counters["hausse_pic_Mo"] = pic - rssAvant;
}
// 1,000 patterns on A5, A4, A2 and A0 (the page's size), then 250 and 500 on
// A4 (the number of patterns).
BENCHMARK(CatalogueMotifs)
    ->ArgNames({"papier", "motifs"})
    ->Args({0, 1000})
    ->Args({1, 1000})
    ->Args({2, 1000})
    ->Args({3, 1000})
    ->Args({1, 250})
    ->Args({1, 500})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void OuvertureGestionnaire(benchmark::State& state) {
  Banc banc;
  drawing::tListeMtf bibliotheque{0};
  Remplis(bibliotheque, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    views::TFormMotifPrincipal f(nullptr, bibliotheque, nullptr);
    f.InitGestion(drawing::TGroupeMotifs::FromBits(0x7F), false);
    f.resize(900, 700);
    f.show();
    QApplication::processEvents();
    benchmark::DoNotOptimize(f.PageActive());
  }
  state.counters["motifs"] = Entrees(bibliotheque);
}
BENCHMARK(OuvertureGestionnaire)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
