// Survey files past the bounds of an import, through the whole import
// (ImporteFichierAutre) into a fresh network, each of its format:
// - BM_ImportTropGros: a file of 1 GB (its format's first line, then a
//   hole up to 1 GB: a file that size on disk, as a reader sees it), refused
//   from its size;
// - BM_ImportLigneTropLongue: a file of 60 MB, under the size bound, made of
//   its format's first line and one line of 60 MB of cells ("1;1;1;..."),
//   refused when the reading reaches the end of the line bound.
// - BM_SvgTropGros: an SVG file of 1 GB (a drawing's start, then a hole), as
//   an SVG background or drawing reads it (0) and as a sketch import (1),
//   refused from its size;
// - BM_ImportTexteTropGros, BM_OperateursTropGros: a text file of 1 GB (its
//   first line, then a hole) opened by "Import d'un fichier de lever" and
//   by the import of an operator list, refused from its size.
// Each reports its peak of resident memory over the process's (pic_Mo, 0
// where the system does not let the peak be reset) and the process's whole
// peak so far (VmHWM_Mo).
#include <benchmark/benchmark.h>

#include <QPushButton>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/echanges/import_texte_dlg.h"
#include "app/reseau/operateurs_dlg.h"
#include "bench/application_bench.h"
#include "bench/environnement_import_bench.h"
#include "bench/memoire_bench.h"
#include "drawing/contexte_drawing.h"
#include "drawing/liste_donnees_dessin.h"
#include "drawing/liste_mtf.h"
#include "drawing/svg/lecture_svg.h"
#include "formats/contexte_formats.h"
#include "formats/import/galeries_import.h"
#include "formats/import/import_fichier_autre.h"
#include "platform/files.h"
#include "platform/scripted_dialogs.h"
#include "survey/contexte_document.h"
#include "survey/contexte_reseau.h"
#include "survey/rapport_calcul.h"
#include "survey/lever.h"
#include "survey/reseau.h"

namespace {

struct Format {
  const char* nom;
  const char* entete;
  int type;
};

// The formats, by the benchmark's argument.
const Format Formats[] = {
    {"essai.tro", "Version 5.12\r\n", formats::TypeImportVTopo},
    {"essai.Tab", "-6\t1\tEssai\r\n", formats::TypeImportTopoRobot},
    {"essai.xtb", "-20\t13/08/2018\r\n", formats::TypeImportTopoRobot},
    {"essai.txt", "cavité\tEssai\n", formats::TypeImportTableTexte},
    {"essai.th", "encoding utf-8\n", formats::TypeImportTopoDroid},
    {"essai.top", "Top\x03", formats::TypeImportPocketTopo},
};

std::string Dossier() {
  const std::string d = std::filesystem::temp_directory_path().string() + "/gravelune-bornes-bench-" +
                        std::to_string(::getpid());
  std::filesystem::create_directories(d);
  return d;
}

void MesureRefus(benchmark::State& state, const std::string& chemin, int type) {
  bench::EnvironnementImport environnement(std::filesystem::path(chemin).parent_path().string());
  platform::ScriptedDialogs& dialogues = environnement.dialogues;
  bench::PicMemoire pic;
  for (auto _ : state) {
    state.PauseTiming();
    auto reseau = std::make_unique<survey::TReseau>();
    reseau->CreeCaviteSurface();
    dialogues.Clear();
    state.ResumeTiming();
    const bool ok = formats::ImporteFichierAutre(chemin, type, false, reseau.get());
    benchmark::DoNotOptimize(ok);
    pic.Note();
    state.PauseTiming();
    if (ok || dialogues.Messages().empty()) state.SkipWithError("fichier accepté");
    reseau.reset();
    state.ResumeTiming();
  }
  state.counters["pic_Mo"] = pic.Mo();
  // The process's own peak, whatever the system lets reset.
  state.counters["VmHWM_Mo"] = static_cast<double>(bench::StatutOctets("VmHWM")) / (1 << 20);
  state.SetLabel(std::filesystem::path(chemin).filename().string());
  std::filesystem::remove(chemin);
}

void BM_ImportTropGros(benchmark::State& state) {
  const Format& f = Formats[state.range(0)];
  const std::string chemin = Dossier() + "/" + f.nom;
  if (!platform::WriteFileAtomic(chemin, f.entete) || ::truncate(chemin.c_str(), off_t{1} << 30) != 0) {
    state.SkipWithError("fichier non écrit");
    return;
  }
  MesureRefus(state, chemin, f.type);
}
BENCHMARK(BM_ImportTropGros)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

void BM_ImportLigneTropLongue(benchmark::State& state) {
  const Format& f = Formats[state.range(0)];
  const std::string chemin = Dossier() + "/" + f.nom;
  std::string octets = f.entete;
  // The .top is binary: its lines are not bounded, only its size.
  if (f.type == formats::TypeImportPocketTopo) {
    state.SkipWithError("fichier binaire");
    return;
  }
  octets.reserve(60u << 20);
  while (octets.size() < (60u << 20)) octets += "1;";
  octets += "\n";
  if (!platform::WriteFileAtomic(chemin, octets)) {
    state.SkipWithError("fichier non écrit");
    return;
  }
  octets = std::string();
  MesureRefus(state, chemin, f.type);
}
BENCHMARK(BM_ImportLigneTropLongue)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

// A file of 1 GB at that name: its first bytes, then a hole; false, the
// benchmark skipped, when it cannot be written.
bool FichierDUnGo(benchmark::State& state, const std::string& chemin, const std::string& debut) {
  if (platform::WriteFileAtomic(chemin, debut) && ::truncate(chemin.c_str(), off_t{1} << 30) == 0) return true;
  state.SkipWithError("fichier non écrit");
  return false;
}

// The time and memory of `lit`, which must refuse the file with a message.
void MesureRefusDe(benchmark::State& state, const std::string& chemin, platform::ScriptedDialogs& dialogues,
                   const std::function<bool()>& lit) {
  bench::PicMemoire pic;
  for (auto _ : state) {
    state.PauseTiming();
    dialogues.Clear();
    state.ResumeTiming();
    const bool ok = lit();
    benchmark::DoNotOptimize(ok);
    pic.Note();
    state.PauseTiming();
    if (ok || dialogues.Messages().empty()) state.SkipWithError("fichier accepté");
    state.ResumeTiming();
  }
  state.counters["pic_Mo"] = pic.Mo();
  state.counters["VmHWM_Mo"] = static_cast<double>(bench::StatutOctets("VmHWM")) / (1 << 20);
  std::filesystem::remove(chemin);
}

void BM_SvgTropGros(benchmark::State& state) {
  const bool import = state.range(0) == 1;
  const std::string chemin = Dossier() + "/croquis-1p.svg";
  if (!FichierDUnGo(state, chemin, "<svg xmlns=\"http://www.w3.org/2000/svg\"><path d=\"M 0 0 L 1 1\"/>")) return;
  platform::ScriptedDialogs dialogues;
  platform::ScopedDialogs garde(dialogues);
  drawing::tListeMtf bibliotheque;
  drawing::ContexteDrawing().Dessin.ListesMtfReseau = &bibliotheque;
  drawing::TListeDonneesSVG dessin;
  MesureRefusDe(state, chemin, dialogues, [&] { return dessin.ChargeFichierSVG(chemin, import); });
  drawing::ContexteDrawing().Dessin.ListesMtfReseau = nullptr;
  state.SetLabel(import ? "import de croquis" : "fond ou dessin SVG");
}
BENCHMARK(BM_SvgTropGros)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

void BM_ImportTexteTropGros(benchmark::State& state) {
  bench::ApplicationBench();
  const std::string chemin = Dossier() + "/stations.txt";
  if (!FichierDUnGo(state, chemin, "A1;1;2;3;4\r\n")) return;
  bench::EnvironnementImport environnement;
  survey::TLeversList levers;
  app::TImportTexteDlg dlg;
  dlg.Init(levers);
  auto* bouton = dlg.findChild<QPushButton*>("FichierBtn");
  MesureRefusDe(state, chemin, environnement.dialogues, [&] {
    environnement.dialogues.QueueFile(chemin);
    bouton->click();
    return !dlg.PointsImportes.empty();
  });
}
BENCHMARK(BM_ImportTexteTropGros)->Unit(benchmark::kMillisecond);

void BM_OperateursTropGros(benchmark::State& state) {
  const std::string chemin = Dossier() + "/operateurs.txt";
  if (!FichierDUnGo(state, chemin, "Martin\r\n")) return;
  bench::EnvironnementImport environnement;
  survey::TReseau reseau;
  MesureRefusDe(state, chemin, environnement.dialogues, [&] {
    environnement.dialogues.QueueFile(chemin);
    return app::ImporteOperateurs(reseau);
  });
}
BENCHMARK(BM_OperateursTropGros)->Unit(benchmark::kMillisecond);

}  // namespace
