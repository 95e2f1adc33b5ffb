// The SVG reader on generated files of 100,000 paths (mixed commands, 1,000
// distinct styles, a quarter of the paths under transforms) of 10.5 and
// 11 MiB (the curves and arcs they hold flatten to some 1.5 million points
// at 11 MiB: a larger mix passes the reader's bound of 2,000,000 points and
// is refused): parse, walk and finalisation, each size read in a fresh child
// process whose resident memory is measured (its peak over the file's
// bytes, what the XML document alone adds to them, what the drawing keeps).
// Then the finalisation alone of the same drawing with every stroke
// identical, which must add one line style.
// BM_LectureSVGReglesDeStyle/r reads a document of 60,000 paths styled by
// a sheet of r rules (bench/regles_style_bench.h), in the benchmark's own
// process: its cost grows with the rules plus the elements, not with their
// product.
// BM_LectureSVGHostile/0 to /2 read the style files made to stall an index
// of bench/feuilles_hostiles_bench.h ("lu": read), each in the benchmark's
// own process, pic_Mo the peak of resident memory over what it held before.
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <cstdio>
#include <random>
#include <string>

#include "bench/feuilles_hostiles_bench.h"
#include "bench/memoire_bench.h"
#include "bench/regles_style_bench.h"
#include "drawing/contexte_drawing.h"
#include "drawing/liste_donnees_dessin.h"
#include "drawing/liste_mtf.h"
#include "drawing/svg/groupe_svg.h"
#include "drawing/svg/lecture_svg.h"
#include "platform/files.h"
#include "platform/scripted_dialogs.h"
#include "platform/xml_document.h"

namespace {

constexpr int NombreChemins = 100000;

// About `octets` bytes of SVG: each path a string of blocks of lines, H and
// V, a cubic, a quadratic and an arc, as many as fill its share; the style
// i mod 1000 (or always the first); every fourth path in a group turned and
// moved.
std::string Document(size_t octets, bool identiques) {
  std::mt19937 gen(11);
  std::uniform_real_distribution<double> r(0, 1000);
  const size_t parChemin = octets / NombreChemins;
  std::string s = "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1000\" height=\"1000\">\n";
  s.reserve(octets + 1000);
  char t[256];
  std::string d;
  int bloc = 0;
  for (int i = 0; i < NombreChemins; ++i) {
    std::snprintf(t, sizeof t, "M%.2f %.2f ", r(gen), r(gen));
    d = t;
    while (90 + d.size() < parChemin) {
      switch (bloc++ % 5) {
        case 0:
          std::snprintf(t, sizeof t, "L%.2f %.2f %.2f %.2f ", r(gen), r(gen), r(gen), r(gen));
          break;
        case 1:
          std::snprintf(t, sizeof t, "h%.1f v%.1f ", r(gen) / 50, r(gen) / 50);
          break;
        case 2:
          std::snprintf(t, sizeof t, "c4 6 9 6 %.1f 0 ", 10 + r(gen) / 100);
          break;
        case 3:
          std::snprintf(t, sizeof t, "q5 5 %.1f 0 ", 8 + r(gen) / 100);
          break;
        default:
          std::snprintf(t, sizeof t, "a12 8 30 0 1 %.1f 4 ", 6 + r(gen) / 200);
      }
      d += t;
    }
    const int style = identiques ? 0 : i % 1000;
    const bool tourne = i % 4 == 0;
    if (tourne) {
      std::snprintf(t, sizeof t, "<g transform=\"translate(%d 7) rotate(%d)\">", i % 50, i % 360);
      s += t;
    }
    std::snprintf(t, sizeof t, "<path style=\"fill:none;stroke:#%06x;stroke-width:%d\" d=\"", style * 16411 % 0xFFFFFF,
                  1 + style % 3);
    s += t;
    s += d;
    s += "\"/>";
    if (tourne) s += "</g>";
    s += "\n";
  }
  s += "</svg>\n";
  return s;
}

struct Lecture {
  platform::ScriptedDialogs dialogues;
  platform::ScopedDialogs garde{dialogues};
  drawing::tListeMtf bibliotheque;
  Lecture() { drawing::ContexteDrawing().Dessin.ListesMtfReseau = &bibliotheque; }
  ~Lecture() { drawing::ContexteDrawing().Dessin.ListesMtfReseau = nullptr; }
};

std::string Fichier(const char* nom) {
  return "/tmp/gravelune-lecture_svg-bench-" + std::to_string(::getpid()) + "-" + nom + ".svg";
}

// What a child process measured.
struct Mesure {
  double secondes = 0;
  double octetsFichier = 0;
  double domSeul = 0;   // the XML document's nodes over the bytes it holds
  double pic = 0;       // the reading's peak over the resident memory before it
  double dessin = 0;    // what stays after the reading
  double points = 0;
};

// Runs the measure in a child, so that each reading starts from a fresh heap.
Mesure DansUnEnfant(const std::string& nom, bool lectureComplete) {
  int tube[2];
  if (::pipe(tube) != 0) return {};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(tube[0]);
    Mesure m;
    Lecture l;
    if (!lectureComplete) {
      std::string contenu;
      platform::ReadFile(nom, contenu);
      m.octetsFichier = static_cast<double>(contenu.size());
      const double avant = static_cast<double>(bench::StatutOctets("VmRSS"));
      bench::RemetPicAZero();
      platform::XmlDocument doc;
      doc.Parse(std::move(contenu));
      m.domSeul = static_cast<double>(bench::StatutOctets("VmHWM")) - avant;
    } else {
      const double avant = static_cast<double>(bench::StatutOctets("VmRSS"));
      bench::RemetPicAZero();
      drawing::TListeDonneesSVG dessin;
      const auto t0 = std::chrono::steady_clock::now();
      if (dessin.ChargeFichierSVG(nom, false)) {
        m.secondes = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        m.pic = static_cast<double>(bench::StatutOctets("VmHWM")) - avant;
        m.dessin = static_cast<double>(bench::StatutOctets("VmRSS")) - avant;
        for (const drawing::TObjetDonneesBasique* t : dessin.LesMultiPoints) m.points += t->Points.Count();
      } else {
        // Why the reading was refused, for the benchmark's error.
        for (const std::string& message : l.dialogues.Messages()) std::fprintf(stderr, "%s\n", message.c_str());
      }
    }
    ::write(tube[1], &m, sizeof m);
    ::_exit(0);
  }
  ::close(tube[1]);
  Mesure m;
  if (::read(tube[0], &m, sizeof m) != static_cast<ssize_t>(sizeof m)) m = {};
  ::close(tube[0]);
  int statut = 0;
  ::waitpid(pid, &statut, 0);
  return m;
}

void BM_LectureSVG(benchmark::State& state) {
  const size_t octets = static_cast<size_t>(state.range(0)) << 19;  // half MiB
  const std::string nom = Fichier("melange");
  platform::WriteFileAtomic(nom, Document(octets, false));
  Mesure lecture, dom;
  for (auto _ : state) {
    dom = DansUnEnfant(nom, false);
    lecture = DansUnEnfant(nom, true);
    if (lecture.secondes <= 0) state.SkipWithError("lecture refusée");
    state.SetIterationTime(lecture.secondes);
  }
  constexpr double Mio = 1 << 20;
  state.counters["fichier_Mio"] = dom.octetsFichier / Mio;
  state.counters["points"] = lecture.points;
  state.counters["pic_Mio"] = lecture.pic / Mio;
  state.counters["dessin_Mio"] = lecture.dessin / Mio;
  state.counters["xml_sur_octets_Mio"] = dom.domSeul / Mio;
  state.counters["Mio_par_s"] = dom.octetsFichier / Mio / lecture.secondes;
  platform::RemoveFile(nom);
}
BENCHMARK(BM_LectureSVG)->Arg(21)->Arg(22)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

// The finalisation alone of 100,000 identical strokes: one style added.
void BM_FinalisationTraitsIdentiques(benchmark::State& state) {
  const std::string nom = Fichier("identiques");
  platform::WriteFileAtomic(nom, Document(size_t{22} << 19, true));
  for (auto _ : state) {
    state.PauseTiming();
    // Read once, then moved into a drawing whose reading state starts
    // before them, with a fresh library: only the finalisation is timed
    // (the drawings are made and freed outside it).
    auto l = std::make_unique<Lecture>();
    auto lu = std::make_unique<drawing::TListeDonneesSVG>();
    if (!lu->ChargeFichierSVG(nom, true)) {
      state.SkipWithError("lecture refusée");
      break;
    }
    auto autre = std::make_unique<Lecture>();
    auto dessin = std::make_unique<drawing::TListeDonneesSVG>();
    auto lecture = std::make_unique<drawing::TLectureSVG>(*dessin, autre->bibliotheque, true);
    lu->Transfere(*dessin);
    const int avant = autre->bibliotheque.MotifsDTT.Count();
    state.ResumeTiming();
    dessin->FinaliseDessinPktp(*lecture);
    state.PauseTiming();
    if (autre->bibliotheque.MotifsDTT.Count() != avant + 1) state.SkipWithError("plus d'un style ajouté");
    state.counters["traits"] = dessin->LesMultiPoints.Count();
    state.counters["styles_ajoutes"] = autre->bibliotheque.MotifsDTT.Count() - avant;
    lecture.reset();
    dessin.reset();
    autre.reset();
    lu.reset();
    l.reset();
    state.ResumeTiming();
  }
  platform::RemoveFile(nom);
}
BENCHMARK(BM_FinalisationTraitsIdentiques)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LectureSVGReglesDeStyle(benchmark::State& state) {
  const int regles = static_cast<int>(state.range(0));
  const std::string nom = Fichier("regles");
  platform::WriteFileAtomic(nom, bench::DocumentReglesDeStyle(regles, 60000));
  int64_t traits = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto l = std::make_unique<Lecture>();
    auto dessin = std::make_unique<drawing::TListeDonneesSVG>();
    state.ResumeTiming();
    if (!dessin->ChargeFichierSVG(nom, false)) {
      state.SkipWithError("lecture refusée");
      break;
    }
    state.PauseTiming();
    traits = dessin->LesMultiPoints.Count();
    dessin.reset();
    l.reset();
    state.ResumeTiming();
  }
  state.counters["regles"] = regles;
  state.counters["traits"] = static_cast<double>(traits);
  platform::RemoveFile(nom);
}
BENCHMARK(BM_LectureSVGReglesDeStyle)->Arg(0)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_LectureSVGHostile(benchmark::State& state) {
  const std::string nom = Fichier(("hostile" + std::to_string(state.range(0))).c_str());
  platform::WriteFileAtomic(nom, bench::FichierHostile(static_cast<int>(state.range(0))));
  int64_t traits = 0;
  bool lu = false;
  double pic = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto l = std::make_unique<Lecture>();
    auto dessin = std::make_unique<drawing::TListeDonneesSVG>();
    bench::PicMemoire memoire;
    state.ResumeTiming();
    lu = dessin->ChargeFichierSVG(nom, false);
    state.PauseTiming();
    memoire.Note();
    pic = memoire.Mo();
    traits = dessin->LesMultiPoints.Count();
    dessin.reset();
    l.reset();
    state.ResumeTiming();
  }
  state.counters["lu"] = lu;
  state.counters["traits"] = static_cast<double>(traits);
  state.counters["pic_Mo"] = pic;
  platform::RemoveFile(nom);
}
BENCHMARK(BM_LectureSVGHostile)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
