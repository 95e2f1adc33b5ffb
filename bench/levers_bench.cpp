// The survey-trip dialogs on large documents, time to show: the trip choice
// on 5,000 trips, the trip dialog (operator and instrument choices filled,
// a trip with 20 operators shown for correction) on 10,000 operators and
// 1,000 instruments.
//
// Runs offscreen (QT_QPA_PLATFORM is set to "offscreen" when unset).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>
#include <random>
#include <string>

#include "app/saisie/choix_lever_dlg.h"
#include "app/saisie/levers_dlg.h"
#include "foundation/dates.h"
#include "platform/scripted_dialogs.h"
#include "survey/contexte_document.h"
#include "survey/lever.h"
#include "survey/listes_document.h"
#include "survey/contexte_survey.h"

using namespace survey;

namespace {

// Builds the application on first call and returns it on every later call; argc and argv are
// statics because QApplication keeps references to them for its whole lifetime.
QApplication& Application() {
  static int argc = 1;
  static char nom[] = "levers_bench";
  static char* argv[] = {nom, nullptr};
  // Never destroyed: at exit Qt's own globals are gone before function statics.
  static QApplication* app = [] {
    // Set before the QApplication is constructed, since that is when the platform is chosen; a
    // value already in the environment is left as it is.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QApplication(argc, argv);
  }();
  return *app;
}

// A document of generated operators, instruments and trips from a fixed seed, so every run shows
// the same names and dates; gardeDialogues is declared after dialogues because it is built from
// it.
struct DocumentEssai {
  TListeOperateurs operateurs;
  TListeInstruments instruments;
  TLeversList levers;
  GardeListesDocument garde;
  platform::ScriptedDialogs dialogues;
  platform::ScopedDialogs gardeDialogues{dialogues};

  DocumentEssai(int nbOperateurs, int nbInstruments, int nbLevers) {
    std::mt19937 g(7);
    for (int i = 0; i < nbOperateurs; ++i) {
      auto o = std::make_unique<TOperateur>();
      // Names come from g() % 1000000, so two operators may share one.
      o->DesignOpe = "Spéléo " + std::to_string(g() % 1000000);
      operateurs.Add(std::move(o));
    }
    const TTypeInst types[] = {TTypeInst::tiDist, TTypeInst::tiAzim, TTypeInst::tiPente, TTypeInst::tiIndet};
    for (int i = 0; i < nbInstruments; ++i) {
      auto t = std::make_unique<TInstrument>();
      t->DesignInstr = "Instrument " + std::to_string(g() % 100000);
      // Types cycle every four instruments: instrument 5 gets tiAzim.
      t->TypeInstr = types[i % 4];
      instruments.Add(std::move(t));
    }
    for (int i = 0; i < nbLevers; ++i) {
      auto l = std::make_unique<TLever>();
      foundation::TDateTime d = 0;
      foundation::EncodeDate(1950 + static_cast<int>(g() % 70), 1 + static_cast<int>(g() % 12),
                             1 + static_cast<int>(g() % 28), d);
      // Trips 0, 50, 100 and so on stay undated; the others fall between 1950 and 2019, with days
      // capped at 28 so every month is valid.
      l->LaDate = i % 50 == 0 ? foundation::DateNonRenseignee : d;
      // The count check avoids a modulo by zero when there are no operators; the three picks may
      // repeat.
      for (int k = 0; k < 3 && operateurs.Count() > 0; ++k)
        l->Operateurs.push_back(
            operateurs.UnOperateur(static_cast<int>(g() % static_cast<unsigned>(operateurs.Count()))));
      levers.Add(std::move(l));
    }
    // These pointers go to this object's members, so the object must outlive every dialog that
    // reads them.
    ContexteSurvey().ListesDocument = {&operateurs, &instruments};
  }
};

void ChoixDUnLever(benchmark::State& state) {
  Application();
  DocumentEssai doc(200, 10, 5000);
  GardeDocument garde;
  survey::ContexteSurvey().Document.LeverCourant = doc.levers.UnLever(2500);
  for (auto _ : state) {
    // Created inside the loop, so each iteration times construction, filling, showing and one
    // event pass.
    app::TChoixLeverDlg d;
    d.InitDlg(doc.levers);
    d.show();
    QApplication::processEvents();
    benchmark::DoNotOptimize(d.LeverChoisi());
  }
}
BENCHMARK(ChoixDUnLever)->Unit(benchmark::kMillisecond)->Iterations(5);

void DialogueDeLever(benchmark::State& state) {
  Application();
  DocumentEssai doc(10000, 1000, 1);
  TLever* lever = doc.levers.First();
  // Operators at 0, 400, … 7600, spread across the list of 10,000.
  for (int k = 0; k < 20; ++k) lever->Operateurs.push_back(doc.operateurs.UnOperateur(k * 400));
  lever->InstrumentL = doc.instruments.UnInstrument(0);
  for (auto _ : state) {
    app::TLeversDlg d(nullptr, app::UsageLever::Rectification);
    d.Init(*lever);
    d.show();
    QApplication::processEvents();
    benchmark::DoNotOptimize(d.DeclinTmp);
  }
}
BENCHMARK(DialogueDeLever)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
