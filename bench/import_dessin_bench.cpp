// The drawing and layout imports from another document on large documents:
// two caves of 10,000 shots (the same Therion centreline, a branch every
// fiftieth station), the second with a plan drawing of 100,000 points
// (lines of ten points, 5,000 texts, 2,000 fills, 100 cross sections);
// loading and pairing, copying everything, a second validation that copies
// nothing; and 50 plan layouts of 20 pages imported across two UTM zones.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "bench/dialogues_silencieux.h"
#include "document/composition.h"
#include "drawing/annexe_cavite.h"
#include "drawing/contexte_drawing.h"
#include "drawing/donnees_coupe.h"
#include "drawing/donnees_dessin_basique.h"
#include "drawing/elements_dessin.h"
#include "drawing/liste_mtf.h"
#include "drawing/point_dessin.h"
#include "formats/contexte_formats.h"
#include "formats/import/autre_reseau/import_dessin.h"
#include "formats/import/import_fichier_autre.h"
#include "foundation/contexte_foundation.h"
#include "foundation/flux.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "survey/cavite.h"
#include "survey/contexte_reseau.h"
#include "survey/reseau.h"
#include "survey/visee.h"
#include "views/contexte_views.h"
#include "views/mise_en_page.h"
#include "views/page_semis.h"
#include "views/ports_vues.h"

using namespace survey;

namespace {

using Silence = bench::DialoguesOui;

// Scratch folder shared by the centreline file, the drawing and layout documents and, once
// Environnement runs, the import's gallery memory.
const std::string kDossier = "/tmp/gravelune_bench_import_dessin";
// Shots per cave, and the item count per iteration reported by BM_ChargeDessinAutreReseau.
constexpr int kVisees = 10000;

// The fixed seed makes every call give the same text, so both caves built from the written file
// have identical shots: lengths 1 to 10, compass 0 to 360, clino -30 to 30.
std::string Centreline(int n) {
  std::mt19937 alea(35);
  std::uniform_real_distribution<double> az(0, 360), cl(-30, 30), lg(1, 10);
  std::string t = "survey c\n  centerline\n    data normal from to length compass clino\n";
  char ligne[128];
  for (int i = 1; i <= n; ++i) {
    // A shot starts at the previous station, except every fiftieth, which starts 25 stations back:
    // i = 50 gives the shot "25 50", a branch, while i = 1 starts from station 0.
    const int de = i % 50 == 0 ? i - 25 : i - 1;
    std::snprintf(ligne, sizeof ligne, "    %d %d %.2f %.1f %.1f\n", de, i, lg(alea), az(alea), cl(alea));
    t += ligne;
  }
  return t + "  endcenterline\nendsurvey\n";
}

// Runs once per process. It installs the document layer, routes every dialog to Silence, creates
// the scratch folder and writes the centreline that Cave() imports.
struct Environnement {
  Environnement() {
    document::InstalleDocument();
    // Install receives the address of the member silence, which lives as long as the static
    // Environnement.
    platform::Dialogs::Install(&silence);
    std::filesystem::create_directories(kDossier);
    formats::ContexteFormats().Import.DossierMemoireGaleries = kDossier;
    th = kDossier + "/c.th";
    std::ofstream(th, std::ios::binary) << Centreline(kVisees);
  }
  Silence silence;
  std::string th;
};

// A function-local static, so the setup runs on the first call from any benchmark and later calls
// return the same object.
Environnement& Env() {
  static Environnement env;
  return env;
}

// Builds a network with a surface cave, imports the centreline file into it and makes the imported
// cave active. Returns nullptr when the import fails, so callers must check before dereferencing.
std::unique_ptr<TReseau> Cave() {
  auto r = std::make_unique<TReseau>();
  r->CreeCaviteSurface();
  if (!formats::ImporteFichierAutre(Env().th, formats::TypeImportTopoDroid, false, r.get())) return nullptr;
  // The imported cave must be active before CalculeReseau runs and before callers read
  // LaCaviteActive.
  r->LaCaviteActive = r->CaviteImportee;
  r->CalculeReseau();
  return r;
}

// Serialises into memory first; thanks to the short-circuit, nothing is written to disk when Ecrit
// fails.
bool Enregistre(TReseau& r, const std::string& chemin) {
  foundation::TFluxMemoire flux;
  return r.Ecrit(flux) && platform::WriteFileAtomic(chemin, flux.Octets());
}

// The second document with its drawing of 100,000 points, written once.
const std::string& DocumentDessin() {
  // The lambda runs once. If it fails, the empty path is cached, and every benchmark then sees it
  // and skips.
  static const std::string chemin = [] {
    GardeContexteReseau contexte;
    std::unique_ptr<TReseau> r = Cave();
    if (!r) return std::string();
    TCavite& c = *r->LaCaviteActive;
    drawing::tListeMtf& bib = *drawing::ContexteDrawing().Dessin.ListesMtfReseau;
    drawing::TDonneesDessinBasique& d = *drawing::AnnexeDessin(&c)->LeDessinPlani;
    drawing::TListeDonneesDessin& l = d.ListeDonneesDessin;
    std::mt19937 alea(7);
    // Draws uniformly over the valid shot indexes 0 to Count() - 1; this needs at least one shot.
    std::uniform_int_distribution<int> visee(0, c.Visees.Count() - 1);
    // Adds n points, each tied to a random shot, with LHab and AngleHab growing with the index:
    // point 3 gets 3.5 and 0.3.
    const auto points = [&](drawing::TObjetDonneesBasique& e, int n) {
      for (int i = 0; i < n; ++i) {
        drawing::TPointDessin* p = e.AjoutePointDessin(false, i, 0);
        p->VisRefDessin = c.Visees.UnObjet(visee(alea));
        p->LHab = 0.5 + i;
        p->AngleHab = 0.1 * i;
      }
    };
    std::vector<drawing::TObjetDonneesBasique*> lignes;
    // 8,950 lines of ten points give 89,500 points, and texts add 10,000, which brings the total
    // to about 100,000 with the sections.
    for (int i = 0; i < 8950; ++i) {
      auto e = std::make_unique<drawing::TObjetDonneesBasique>();
      e->MotifDessin = bib.ListeTraits.UnObjet(0);
      points(*e, 10);
      // The stored pointers are kept so the fills below can refer to lines; the fill loop reads
      // lignes[0..1999], so at least 2,000 lines are needed.
      lignes.push_back(l.AjouteDonneesDessin(std::move(e)));
    }
    for (int i = 0; i < 2000; ++i) {
      auto e = std::make_unique<drawing::TObjetDonneesRemplir>();
      e->MotifDessin = bib.ListeRemplis.UnObjet(0);
      // Each fill's outline is exactly one line, the i-th.
      e->ListePoly = {lignes[static_cast<size_t>(i)]};
      l.AjouteDonneesDessin(std::move(e));
    }
    for (int i = 0; i < 5000; ++i) {
      auto e = std::make_unique<drawing::TObjetTexte>();
      e->MotifDessin = bib.ListeFontes.UnObjet(0);
      e->UnTexte = "t" + std::to_string(i);
      points(*e, 2);
      l.AjouteDonneesDessin(std::move(e));
    }
    for (int i = 0; i < 100; ++i) {
      auto s = std::make_unique<drawing::TDonneesCoupe>();
      s->LegendeCoupe = "s" + std::to_string(i);
      s->PointDeCoupe = std::make_unique<drawing::TPointDessin>();
      s->PointDeCoupe->VisRefDessin = c.Visees.UnObjet(visee(alea));
      s->PointPosition = std::make_unique<drawing::TPointDessin>();
      // The position point uses the same shot as the cut point.
      s->PointPosition->VisRefDessin = s->PointDeCoupe->VisRefDessin;
      auto e = std::make_unique<drawing::TObjetDonneesBasique>();
      e->MotifDessin = bib.ListeTraits.UnObjet(0);
      e->AjoutePointDessin(false, 0, 0);
      e->AjoutePointDessin(false, 1, 1);
      // Every section owns its own two-point line, apart from the plan's list.
      s->AjouteDonneesDessin(std::move(e));
      d.ListeCoupes.Add(std::move(s));
    }
    const std::string f = kDossier + "/dessin.cav";
    // Returns an empty path, which means failure, when the document cannot be saved.
    return Enregistre(*r, f) ? f : std::string();
  }();
  return chemin;
}

// Selects every object and every cross section, so a following CopieDessinImporte takes all of
// them.
void SelectionneTout(drawing::TDonneesDessinBasique& d) {
  d.ListeDonneesDessin.SelecTousObjets();
  for (drawing::TDonneesCoupe* c : d.ListeCoupes) c->Selecte = true;
}

// Reading the second document, pairing the shots and building the lists,
// then ending without a copy.
void BM_ChargeDessinAutreReseau(benchmark::State& state) {
  // Env() must run first, so the centreline file exists before DocumentDessin and Cave read it.
  Env();
  const std::string& doc = DocumentDessin();
  GardeContexteReseau contexte;
  std::unique_ptr<TReseau> a = Cave();
  if (doc.empty() || !a) {
    state.SkipWithError("documents");
    return;
  }
  // Set to plan, the kind of drawing the second document holds.
  foundation::ContexteFoundation().Vue.TypeDessinCourant = foundation::TTypeDeDessin::tddPlani;
  for (auto _ : state) {
    formats::TImportDessin import;
    // SkipWithError does not end this iteration, so TermineImportDessin(false) still closes the
    // import without copying.
    if (!import.ChargeDessinAutreReseau(doc, false)) state.SkipWithError("chargement");
    import.TermineImportDessin(false);
  }
  // Throughput is counted in shots of the paired cave, 10,000 per iteration.
  state.SetItemsProcessed(state.iterations() * kVisees);
}
BENCHMARK(BM_ChargeDessinAutreReseau)->Unit(benchmark::kMillisecond)->Iterations(3);

// Copying every object, then a second validation of the same selection,
// which copies nothing (range 0: the first, 1: the second).
void BM_CopieDessinImporte(benchmark::State& state) {
  Env();
  const std::string& doc = DocumentDessin();
  GardeContexteReseau contexte;
  foundation::ContexteFoundation().Vue.TypeDessinCourant = foundation::TTypeDeDessin::tddPlani;
  const bool seconde = state.range(0) == 1;
  int64_t copies = 0;
  for (auto _ : state) {
    // Only the copy call is timed; building the cave, loading and selecting all run paused.
    state.PauseTiming();
    std::unique_ptr<TReseau> a = Cave();
    // break leaves the loop with the error recorded.
    if (doc.empty() || !a) {
      state.SkipWithError("documents");
      break;
    }
    drawing::TDonneesDessinBasique& dest = *drawing::AnnexeDessin(a->LaCaviteActive)->LeDessinPlani;
    {
      formats::TImportDessin import;
      if (!import.ChargeDessinAutreReseau(doc, false)) {
        state.SkipWithError("chargement");
        break;
      }
      SelectionneTout(*import.DessinSource());
      // With range 1, an untimed first copy runs and the same selection is set again, so the timed
      // call is the second validation; copies then stays near 0.
      if (seconde) {
        import.CopieDessinImporte();
        SelectionneTout(*import.DessinSource());
      }
      // The growth of the destination list across the timed call counts the objects actually
      // copied.
      const int avant = dest.ListeDonneesDessin.NombreElements();
      state.ResumeTiming();
      import.CopieDessinImporte();
      state.PauseTiming();
      copies += dest.ListeDonneesDessin.NombreElements() - avant;
      import.TermineImportDessin(import.Copie());
    }
    // Runs after the import's scope has closed, so the import is destroyed before the network it
    // copied into.
    a.reset();
    state.ResumeTiming();
  }
  // kAvgIterations divides by the iterations: 3 iterations copying N objects each report N.
  state.counters["objets_copies"] = benchmark::Counter(static_cast<double>(copies), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CopieDessinImporte)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// 50 plan layouts of 20 pages from a document in UTM zone 31 into one in
// zone 32.
void BM_ImporteMisesEnPage(benchmark::State& state) {
  Env();
  GardeContexteReseau contexte;
  const std::string doc = kDossier + "/mises_en_page.cav";
  {
    auto b = std::make_unique<TReseau>();
    b->CreeCaviteSurface();
    // The source document is in UTM zone 31; the imported network below is in zone 32.
    b->Projection = "UTM";
    b->NumFuseau = 31;
    // List 0 of the layout lists. If it is null, the loop never runs and the benchmark skips.
    foundation::TListeFichierBase* plans = views::ContexteViews().MisesEnPage.ListesMisesEnPage[0];
    for (int m = 0; m < 50 && plans; ++m) {
      auto mep = std::make_unique<views::TMiseEnPage>();
      mep->Design = "Plan " + std::to_string(m);
      for (int p = 0; p < 20; ++p) {
        auto page = std::make_unique<views::TPageSemis>();
        // Pages are 100 m wide, side by side from X 500000, 140 m tall, each layout 10 m further
        // north: page 2 of layout 3 spans X 500200 to 500300 and Y 4982030 down to 4981890.
        page->PointHautReel.X = 500000 + 100 * p;
        page->PointHautReel.Y = 4982000 + 10 * m;
        page->PointBasReel.X = page->PointHautReel.X + 100;
        page->PointBasReel.Y = page->PointHautReel.Y - 140;
        mep->ListePages.Add(std::move(page));
      }
      views::AjouteMiseEnPage(*plans, std::move(mep));
    }
    if (!plans || !Enregistre(*b, doc)) {
      state.SkipWithError("document");
      return;
    }
  }
  // Replaces the layout-choice dialog with one that ticks every layout and accepts, so all 50 are
  // imported.
  formats::ContexteFormats().FenetresAutreReseau.ChoisitMisesEnPage = [](std::vector<formats::TChoixMep>& choix, int) {
    for (formats::TChoixMep& c : choix) c.Coche = true;
    return true;
  };
  foundation::ContexteFoundation().Vue.TypeDessinCourant = foundation::TTypeDeDessin::tddPlani;
  for (auto _ : state) {
    state.PauseTiming();
    // A fresh zone-32 network is built and freed outside the timing on every iteration.
    auto a = std::make_unique<TReseau>();
    a->CreeCaviteSurface();
    a->Projection = "UTM";
    a->NumFuseau = 32;
    state.ResumeTiming();
    if (!views::ContexteViews().Ports.ImporteMisesEnPage(doc)) state.SkipWithError("import");
    state.PauseTiming();
    a.reset();
    state.ResumeTiming();
  }
  // 50 layouts of 20 pages make 1,000 pages per iteration.
  state.SetItemsProcessed(state.iterations() * 50 * 20);
}
BENCHMARK(BM_ImporteMisesEnPage)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
