// The title-block editor's conversions and the legend dialog's list: a
// 200-line title block loaded into a QTextDocument and written back as stored
// lines (and the same through the paragraph model alone); the legend list
// filled from a library of n line styles, then "Tous", for n up to 5,000
// (n log n at most).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPushButton>
#include <QTextDocument>
#include <memory>
#include <string>
#include <vector>

#include "drawing/liste_mtf.h"
#include "views/ecriture_rtf.h"
#include "views/objets_mise_en_page.h"
#include "views/windows/edit_motifs_dlg.h"
#include "views/windows/texte_rtf_qt.h"

namespace {

void Application() {
  static int argc = 1;
  static char nom[] = "edition_cartouche_bench";
  static char* argv[] = {nom, nullptr};
  static QApplication* app = [] {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QApplication(argc, argv);
  }();
  (void)app;
}

std::vector<std::string> Cartouche(int n) {
  std::vector<std::string> l = {
      "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1036",
      "{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}{\\f1\\fnil\\fcharset0 Times New Roman;}}",
      "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}",
      "\\viewkind4\\uc1\\pard\\qc\\b\\f0\\fs32 Gouffre de la Pierre Saint-Martin\\b0\\fs20\\par"};
  for (int i = 1; i < n; ++i) {
    const std::string k = std::to_string(i);
    l.push_back(std::string(i % 3 == 0 ? "\\pard\\qr" : "\\pard\\li567") + "\\f" + std::to_string(i % 2) + " Ligne " +
                k + "\\tab \\cf1 r\\'e9seau\\cf0\\tab \\i " + k + "00 m\\i0\\tab\\ul d\\'e9tail\\ulnone\\par");
  }
  l.push_back("}");
  l.push_back("");
  return l;
}

void CartoucheParLeDocumentQt(benchmark::State& state) {
  Application();
  const std::vector<std::string> lignes = Cartouche(200);
  for (auto _ : state) {
    QTextDocument document;
    views::ChargeTexteRTF(document, lignes);
    benchmark::DoNotOptimize(views::TexteRTFDuDocument(document));
  }
}
BENCHMARK(CartoucheParLeDocumentQt)->Unit(benchmark::kMillisecond);

void CartoucheParLeModele(benchmark::State& state) {
  const std::vector<std::string> lignes = Cartouche(200);
  for (auto _ : state) benchmark::DoNotOptimize(views::EcritTexteRTF(views::LitDocumentRTF(lignes)));
}
BENCHMARK(CartoucheParLeModele)->Unit(benchmark::kMillisecond);

void ListeDeLaLegende(benchmark::State& state) {
  Application();
  drawing::tListeMtf bibliotheque;
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    auto m = bibliotheque.ListeTraits.CreeMotif();
    // Names out of order, so that the sort works.
    m->DesignMotif = "Trait " + std::to_string((i * 7919) % n);
    m->VerrouPlan = true;
    bibliotheque.ListeTraits.AjouteMotif(std::move(m));
  }
  views::TMotifsMep legende;
  legende.ListeMotifsMep = {bibliotheque.ListeTraits.UnObjet(0)};
  for (auto _ : state) {
    views::TEditMotifsDlg d(nullptr, bibliotheque, legende);
    d.TousBtn->click();
    benchmark::DoNotOptimize(d.ListeCourante.size());
  }
  state.SetComplexityN(n);
}
BENCHMARK(ListeDeLaLegende)->RangeMultiplier(2)->Range(625, 5000)->Complexity(benchmark::oNLogN)->Unit(benchmark::kMillisecond);

}  // namespace
