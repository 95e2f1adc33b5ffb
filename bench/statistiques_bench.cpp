// The statistics of a large cave: the computation alone, and the dialog
// (computation, trip statistics, the four tabs and the five report files),
// on 10,000 and 100,000 shots in 1,000 galleries with 500 trips of 20
// operators; the cost must grow linearly.
//
// Runs offscreen (QT_QPA_PLATFORM is set to "offscreen" when unset).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "foundation/dates.h"
#include "platform/scripted_dialogs.h"
#include "survey/contexte_document.h"
#include "survey/contexte_survey.h"
#include "survey/operateur.h"
#include "survey/rapport_calcul.h"
#include "survey/statistiques.h"
#include "tests/support/reseau_calcul.h"
#include "views/windows/stat_dlg.h"

namespace {

QApplication& Application() {
  static int argc = 1;
  static char nom[] = "statistiques_bench";
  static char* argv[] = {nom, nullptr};
  // Never destroyed: at exit Qt's own globals are gone before function statics.
  static QApplication* app = [] {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QApplication(argc, argv);
  }();
  return *app;
}

// A computed cave of n shots: 1,000 galleries, each a passage hung on a
// station of an earlier one, the shots spread over 500 dated trips of three
// operators each among 20.
struct GrandeCavite {
  testsurvey::ReseauCalcul n;
  std::vector<std::unique_ptr<survey::TOperateur>> operateurs;
  survey::TCavite* c = nullptr;

  explicit GrandeCavite(int visees) {
    std::mt19937 g(17);
    for (int i = 0; i < 20; ++i) {
      operateurs.push_back(std::make_unique<survey::TOperateur>());
      operateurs.back()->DesignOpe = "Spéléo " + std::to_string(i);
    }
    n.Surface("E", 0, 0, 1000);
    c = n.Cavite("Grande");
    std::vector<survey::TLever*> levers;
    for (int i = 0; i < 500; ++i) {
      survey::TLever* l = n.Lever(c);
      foundation::EncodeDate(1970 + i % 50, 1 + i % 12, 1 + i % 28, l->LaDate);
      for (int k = 0; k < 3; ++k) l->Operateurs.push_back(operateurs[static_cast<size_t>(g() % 20)].get());
      levers.push_back(l);
    }
    const int parGalerie = visees / 1000;
    std::vector<std::string> stations{"E"};
    for (int k = 0; k < 1000; ++k) {
      if (k > 0) c->AjouteGalerie("Galerie " + std::to_string(k));
      std::string de = stations[g() % stations.size()];
      for (int i = 0; i < parGalerie; ++i) {
        std::string a = "s" + std::to_string(k) + "_" + std::to_string(i);
        survey::TVisee* v = n.Visee(c, de, a, static_cast<double>(g() % 360), static_cast<double>(g() % 90) - 45,
                                    1 + static_cast<double>(g() % 200) / 10,
                                    levers[static_cast<size_t>((k * parGalerie + i) * 500 / visees)]);
        v->Exclue = g() % 20 == 0 ? 1 : 0;
        stations.push_back(a);
        de = a;
      }
    }
    n.Regenere();
    n.R().CalculeReseau();
  }
};

void Statistiques(benchmark::State& state) {
  GrandeCavite cavite(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(survey::StatistiquesCavite(*cavite.c));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(Statistiques)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void DialogueEtFichiers(benchmark::State& state) {
  Application();
  GrandeCavite cavite(static_cast<int>(state.range(0)));
  platform::ScriptedDialogs dialogues;
  platform::ScopedDialogs garde(dialogues);
  char modele[] = "/tmp/gravelune_stats_XXXXXX";
  const char* dossier = ::mkdtemp(modele);
  if (!dossier) {
    state.SkipWithError("no temporary folder");
    return;
  }
  survey::ContexteSurvey().Document.NomFichierCourant = std::string(dossier) + "/grande.gtx";
  for (auto _ : state) {
    survey::ContexteSurvey().Calcul.ListeRapportCalcul.clear();
    views::TStatDlg d(nullptr, cavite.n.R());
    if (d.FichiersEcrits.size() != 5) state.SkipWithError("a report file was not written");
    benchmark::DoNotOptimize(d.EditCSV.size());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  std::system((std::string("rm -rf ") + dossier).c_str());
}
BENCHMARK(DialogueEtFichiers)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
