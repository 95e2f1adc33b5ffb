// The SVG reader on generated files of 100,000 paths (mixed commands, 1,000
// distinct styles, a quarter of the paths under transforms) of 12.5, 25 and
// 50 MB: parse, walk and finalisation, with the resident memory it takes
// (its peak, what the XML document alone adds to the file's bytes, and what
// the drawing keeps).  Then the finalisation alone of the same drawing with
// every stroke identical, which must add one line style.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <string>

#include "bench/memoire_bench.h"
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

// About `octets` bytes of SVG: each path an arc, a cubic, a quadratic, H and
// V, and as many lines as fill its share; the style i mod 1000 (or always the
// first); every fourth path in a group turned and moved.
std::string Document(size_t octets, bool identiques) {
  std::mt19937 gen(11);
  std::uniform_real_distribution<double> r(0, 1000);
  const size_t parChemin = octets / NombreChemins;
  std::string s = "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1000\" height=\"1000\">\n";
  s.reserve(octets + 1000);
  char t[256];
  std::string d;
  for (int i = 0; i < NombreChemins; ++i) {
    d.clear();
    std::snprintf(t, sizeof t, "M%.2f %.2f a12 8 30 0 1 9 4 c4 6 9 6 12 0 q5 5 9 0 h7 v5 ", r(gen), r(gen));
    d += t;
    const size_t entete = 90 + d.size();
    while (entete + d.size() < parChemin) {
      std::snprintf(t, sizeof t, "L%.2f %.2f ", r(gen), r(gen));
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

std::string Fichier(const char* nom) { return "/tmp/gravelune-lecture_svg-bench-" + std::string(nom) + ".svg"; }

void BM_LectureSVG(benchmark::State& state) {
  const size_t octets = static_cast<size_t>(state.range(0)) * 1024 * 1024 / 2;
  const std::string nom = Fichier("melange");
  {
    const std::string svg = Document(octets, false);
    platform::WriteFileAtomic(nom, svg);
  }
  double pic = 0, dom = 0, garde = 0, points = 0;
  for (auto _ : state) {
    Lecture l;
    // The XML document alone: the bytes and its nodes.
    {
      std::string contenu;
      platform::ReadFile(nom, contenu);
      const double avant = static_cast<double>(bench::StatutOctets("VmRSS"));
      bench::RemetPicAZero();
      platform::XmlDocument doc;
      doc.Parse(std::move(contenu));
      dom = static_cast<double>(bench::StatutOctets("VmHWM")) - avant - static_cast<double>(octets);
    }
    const double avant = static_cast<double>(bench::StatutOctets("VmRSS"));
    bench::RemetPicAZero();
    drawing::TListeDonneesSVG dessin;
    if (!dessin.ChargeFichierSVG(nom, false)) state.SkipWithError("lecture refusée");
    pic = static_cast<double>(bench::StatutOctets("VmHWM")) - avant;
    garde = static_cast<double>(bench::StatutOctets("VmRSS")) - avant;
    points = 0;
    for (const drawing::TObjetDonneesBasique* t : dessin.LesMultiPoints) points += t->Points.Count();
    state.PauseTiming();
    dessin.LesMultiPoints.Clear();
    state.ResumeTiming();
  }
  state.counters["Mo"] = static_cast<double>(octets) / 1e6;
  state.counters["pic_Mo"] = pic / 1e6;
  state.counters["dom_sans_octets_Mo"] = dom / 1e6;
  state.counters["dessin_Mo"] = garde / 1e6;
  state.counters["points"] = points;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(octets));
  platform::RemoveFile(nom);
}
BENCHMARK(BM_LectureSVG)->Arg(25)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1);

// The finalisation alone of 100,000 identical strokes: one style added.
void BM_FinalisationTraitsIdentiques(benchmark::State& state) {
  const std::string nom = Fichier("identiques");
  platform::WriteFileAtomic(nom, Document(size_t{25} << 20 >> 1, true));
  for (auto _ : state) {
    state.PauseTiming();
    Lecture l;
    drawing::TListeDonneesSVG lu;
    if (!lu.ChargeFichierSVG(nom, true)) state.SkipWithError("lecture refusée");
    Lecture autre;
    drawing::TListeDonneesSVG dessin;
    drawing::TLectureSVG lecture(dessin, autre.bibliotheque, true);
    lu.Transfere(dessin);
    const int avant = autre.bibliotheque.MotifsDTT.Count();
    state.ResumeTiming();
    dessin.FinaliseDessinPktp(lecture);
    state.PauseTiming();
    if (autre.bibliotheque.MotifsDTT.Count() != avant + 1) state.SkipWithError("plus d'un style ajouté");
    state.counters["traits"] = dessin.LesMultiPoints.Count();
    state.counters["styles_ajoutes"] = autre.bibliotheque.MotifsDTT.Count() - avant;
    state.ResumeTiming();
  }
  platform::RemoveFile(nom);
}
BENCHMARK(BM_FinalisationTraitsIdentiques)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
