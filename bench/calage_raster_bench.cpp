// The raster calibration's least-squares fit over 10, 1,000 and 100,000
// point pairs (a similarity with noise): the work is one pass for the means
// and one for the sums, so the time grows linearly with the pairs.
//
// And the first paint of the raster calibration window on a 20,000 x 20,000
// RGB TIFF (a black grid every 100 pixels on white, PackBits, one row a
// strip: about 20 MB on disk) written at run time into a temporary folder:
// the window built (the image decoded and copied into the window's scanned
// image), then shown at 1200 x 900 and painted once at fit-to-window.  The
// counters give both phases in milliseconds and the peak resident size over
// the whole opening (pic_Mo, from VmHWM reset before it), how far the peak
// rises over the resident size while the window closes (fermeture_pic_Mo)
// and the process's ru_maxrss (rss_max_Mo).
// QT_QPA_PLATFORM is set to "offscreen" when unset.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QApplication>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/application_bench.h"
#include "bench/memoire_bench.h"
#include "editor/calage_raster.h"
#include "editor/windows/fiche_cale_note.h"
#include "foundation/contexte_foundation.h"
#include "platform/contextes.h"
#include "platform/qt/qt_raster.h"
#include "platform/scripted_dialogs.h"

namespace {

void Remplit(editor::TCalageRaster& c, int n) {
  for (int i = 0; i < n; ++i) {
    const int x = static_cast<int>((int64_t{i} * 7919) % 20000), y = static_cast<int>((int64_t{i} * 104729) % 15000);
    c.AjoutePointImage({x, y});
    c.AjoutePointTerrain();
    foundation::TObjetTopo& t = *c.PointsTerrain.Last();
    t.Num = 1;
    t.SlH = 0;
    // 0.5 m a pixel turned 12°, a deterministic wobble of a few decimetres.
    t.X = 600000 + 0.4891 * x - 0.1040 * y + 0.3 * std::sin(i * 0.7);
    t.Y = 180000 + 0.1040 * x + 0.4891 * y + 0.3 * std::cos(i * 1.3);
  }
  c.PointDeux = {20000, 15000};
}

void BM_CalculeCalage(benchmark::State& state) {
  editor::TCalageRaster c;
  Remplit(c, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    c.CalculeCalage();
    benchmark::DoNotOptimize(c.ValeurPointDeux);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_CalculeCalage)->Arg(10)->Arg(1000)->Arg(100000)->Complexity(benchmark::oN);

// --- First paint of the calibration window ------------------------------------------------------

// PackBits (TIFF compression 32773): runs of two to 128 equal bytes as
// 1 - n and the byte, other bytes in literal groups of at most 128 as n - 1
// and the bytes.
void PackBits(const std::vector<uint8_t>& ligne, std::vector<uint8_t>& sortie) {
  const size_t n = ligne.size();
  size_t i = 0;
  while (i < n) {
    size_t r = 1;
    while (i + r < n && r < 128 && ligne[i + r] == ligne[i]) ++r;
    if (r >= 2) {
      sortie.push_back(static_cast<uint8_t>(257 - r));
      sortie.push_back(ligne[i]);
      i += r;
      continue;
    }
    size_t j = i + 1;
    while (j < n && j - i < 128 && !(j + 1 < n && ligne[j + 1] == ligne[j])) ++j;
    sortie.push_back(static_cast<uint8_t>(j - i - 1));
    sortie.insert(sortie.end(), ligne.begin() + static_cast<std::ptrdiff_t>(i),
                  ligne.begin() + static_cast<std::ptrdiff_t>(j));
    i = j;
  }
}

template <class T>
void Ecrit(std::vector<uint8_t>& o, T v) {
  for (size_t k = 0; k < sizeof(T); ++k) o.push_back(static_cast<uint8_t>(static_cast<uint64_t>(v) >> (8 * k)));
}

// A baseline little-endian RGB TIFF of that side: white, with black lines
// three pixels wide every 100 pixels both ways.  False when it cannot be
// written.
bool EcritGrilleTiff(const std::string& chemin, uint32_t cote) {
  std::vector<uint8_t> grille(size_t{cote} * 3, 0xFF), noire(size_t{cote} * 3, 0);
  for (uint32_t x = 0; x < cote; ++x)
    if (x % 100 < 3) std::fill_n(grille.begin() + static_cast<std::ptrdiff_t>(x) * 3, 3, 0);
  std::vector<uint8_t> pg, pn;
  PackBits(grille, pg);
  PackBits(noire, pn);
  std::vector<uint8_t> o;
  o.insert(o.end(), {'I', 'I'});
  Ecrit<uint16_t>(o, 42);
  Ecrit<uint32_t>(o, 0);  // the directory's offset, set at the end
  std::vector<uint32_t> debuts(cote), longueurs(cote);
  for (uint32_t y = 0; y < cote; ++y) {
    const std::vector<uint8_t>& l = y % 100 < 3 ? pn : pg;
    debuts[y] = static_cast<uint32_t>(o.size());
    longueurs[y] = static_cast<uint32_t>(l.size());
    o.insert(o.end(), l.begin(), l.end());
  }
  const auto tableau = [&](const std::vector<uint32_t>& t) {
    const auto debut = static_cast<uint32_t>(o.size());
    for (uint32_t v : t) Ecrit<uint32_t>(o, v);
    return debut;
  };
  const uint32_t oDebuts = tableau(debuts), oLongueurs = tableau(longueurs);
  const auto oBits = static_cast<uint32_t>(o.size());
  for (int k = 0; k < 3; ++k) Ecrit<uint16_t>(o, 8);
  if (o.size() % 2) o.push_back(0);
  const auto oRepertoire = static_cast<uint32_t>(o.size());
  for (int k = 0; k < 4; ++k) o[4 + static_cast<size_t>(k)] = static_cast<uint8_t>(oRepertoire >> (8 * k));
  struct Entree {
    uint16_t tag, type;
    uint32_t nombre, valeur;
  };
  constexpr uint16_t Court = 3, Long = 4;
  const Entree entrees[] = {
      {256, Long, 1, cote},         {257, Long, 1, cote},        {258, Court, 3, oBits},
      {259, Court, 1, 32773},       {262, Court, 1, 2},          {273, Long, cote, oDebuts},
      {277, Court, 1, 3},           {278, Long, 1, 1},           {279, Long, cote, oLongueurs},
      {284, Court, 1, 1},
  };
  Ecrit<uint16_t>(o, std::size(entrees));
  for (const Entree& e : entrees) {
    Ecrit<uint16_t>(o, e.tag);
    Ecrit<uint16_t>(o, e.type);
    Ecrit<uint32_t>(o, e.nombre);
    if (e.type == Court && e.nombre == 1) {
      Ecrit<uint16_t>(o, static_cast<uint16_t>(e.valeur));
      Ecrit<uint16_t>(o, 0);
    } else {
      Ecrit<uint32_t>(o, e.valeur);
    }
  }
  Ecrit<uint32_t>(o, 0);
  std::ofstream f(chemin, std::ios::binary);
  f.write(reinterpret_cast<const char*>(o.data()), static_cast<std::streamsize>(o.size()));
  return static_cast<bool>(f);
}

double Millisecondes(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

void PremierePeintureFicheCaleRaster(benchmark::State& state) {
  const auto cote = static_cast<uint32_t>(state.range(0));
  bench::ApplicationBench();
  std::string modele = (std::filesystem::temp_directory_path() / "gravelune_calage_XXXXXX").string();
  if (mkdtemp(modele.data()) == nullptr) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const std::filesystem::path dossier = modele;
  const std::string image = (dossier / "grille.tif").string();
  if (!EcritGrilleTiff(image, cote)) {
    std::filesystem::remove_all(dossier);
    state.SkipWithError("the TIFF could not be written");
    return;
  }
  const std::vector<std::shared_ptr<void>> contextes = platform::GardesTousContextes();
  platform::ScriptedDialogs dialogues;
  platform::ScopedDialogs gardeDialogues{dialogues};
  platform::QtRasterLoader chargeur;
  platform::ScopedRasterLoader gardeChargeur{chargeur};
  double construction = 0, peinture = 0, pic = 0, fermeture = 0;
  bool chargee = true;
  for (auto _ : state) {
    bench::RemetPicAZero();
    const int64_t avant = bench::StatutOctets("VmRSS");
    const auto t0 = std::chrono::steady_clock::now();
    auto f = views::TFicheGraphique::Cree<editor::TFicheCaleRaster>(survey::ReseauDuDocument(), nullptr, image);
    const auto t1 = std::chrono::steady_clock::now();
    f->resize(1200, 900);
    f->show();
    // The resize fits the view to the image and draws it; the paint copies it.
    QApplication::processEvents();
    f->BaseDessin->repaint();
    const auto t2 = std::chrono::steady_clock::now();
    chargee = f->Noyau().TiffValide;
    construction = Millisecondes(t1 - t0);
    peinture = Millisecondes(t2 - t1);
    pic = static_cast<double>(bench::StatutOctets("VmHWM") - avant) / (1 << 20);
    state.SetIterationTime(std::chrono::duration<double>(t2 - t0).count());
    // The window closed: how far the peak rises over what it held.
    bench::RemetPicAZero();
    const int64_t ouverte = bench::StatutOctets("VmRSS");
    f.reset();
    fermeture = static_cast<double>(bench::StatutOctets("VmHWM") - ouverte) / (1 << 20);
  }
  std::filesystem::remove_all(dossier);
  if (!chargee) {
    state.SkipWithError(dialogues.Messages().empty() ? "the image was not loaded" : dialogues.Messages()[0].c_str());
    return;
  }
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  state.counters["construction_ms"] = construction;
  state.counters["peinture_ms"] = peinture;
  state.counters["pic_Mo"] = pic;
  state.counters["fermeture_pic_Mo"] = fermeture;
  state.counters["rss_max_Mo"] = static_cast<double>(u.ru_maxrss) / 1024;  // kilobytes on Linux
}
BENCHMARK(PremierePeintureFicheCaleRaster)
    ->Arg(20000)
    ->ArgName("cote")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
