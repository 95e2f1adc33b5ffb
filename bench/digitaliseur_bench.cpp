// The digitiser on a generated cave of 10,000 shots, at 1920 x 1080: its
// opening over a calibrated scan of 100 million pixels (10,000 x 10,000,
// calibrated by orientation and scale on a station) up to the first paint
// of the paint box, with the growth of the resident memory's peak; and the
// end of a splay digitising with 1,000 digitised points (the splays made,
// the station's widths, one network computation, the splays drawn again).
// The plan digitiser's saving of a 200-point line; the elevation
// digitiser's click (a station moved, the network computed and the survey
// drawn again); the end of an altitude adjustment over every shot (the
// cutting into runs is in ajustement_alti_bench.cpp).
// Runs offscreen (QT_QPA_PLATFORM is set to "offscreen" when unset).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <chrono>
#include <filesystem>
#include <memory>

#include "bench/application_bench.h"
#include "bench/cavite_generee_bench.h"
#include "bench/memoire_bench.h"
#include "drawing/contexte_drawing.h"
#include "editor/ajustement_alti.h"
#include "editor/digitalisation.h"
#include "editor/image_notes.h"
#include "editor/windows/fiche_digit_alti.h"
#include "editor/windows/fiche_digit_plani.h"
#include "editor/windows/fiche_digitaliser.h"
#include "foundation/contexte_foundation.h"
#include "foundation/contexte_impression.h"
#include "foundation/transformation_vue.h"
#include "platform/qt/qt_raster.h"
#include "survey/calage_digit.h"
#include "survey/cavite.h"
#include "survey/contexte_survey.h"
#include "survey/point_speleo.h"
#include "survey/visee.h"
#include "tests/support/reseau_aleatoire.h"

namespace {

constexpr int CoteScan = 10000;

// The generated cave, a white scan of 10,000 x 10,000 pixels beside the
// benchmark and the cave's plan calibration on it.
struct Digit {
  Digit() {
    c = bench::CaviteGeneree(reseau, 10000);
    reseau.R().CalculeReseau();
    scan = (std::filesystem::temp_directory_path() / "gravelune-digit-bench.png").string();
    {
      QImage image(CoteScan, CoteScan, QImage::Format_RGB32);
      image.fill(Qt::white);
      image.save(QString::fromStdString(scan));
    }
    survey::TCalageDigit& k = c->CalageDigitPlani;
    k.MethodeOrient = survey::CalageOrientationEchelle;
    k.NomImage = scan;
    k.Orientation = 0;
    k.LongueurEchelle = 500;  // 20 pixels a metre: the scan covers 500 m
    for (const foundation::TPoint p : {foundation::TPoint{5000, 5000}, foundation::TPoint{100, 100},
                                       foundation::TPoint{100, 9000}, foundation::TPoint{0, 50},
                                       foundation::TPoint{10000, 50}}) {
      auto o = std::make_unique<foundation::TObjetPoint>();
      o->X = p.X;
      o->Y = p.Y;
      k.PointsImageDigit.Add(std::move(o));
    }
    k.PointZero = k.LePointImage(0);
    k.PointZeroSpel = k.PointDeuxSpel = c->LePoint(c->IndexFinCavite() / 2);
    k.CalageOk = true;
    // The elevation's: the same scan, its vertical upward.
    survey::TCalageDigit& a = c->CalageDigitAlti;
    a.MethodeOrient = survey::CalageEchellesHV;
    a.NomImage = scan;
    a.Orientation = 0;
    a.LongueurEchelle = 500;
    for (int i = 0; i < k.PointsImageDigit.Count(); ++i) {
      auto o = std::make_unique<foundation::TObjetPoint>();
      o->X = k.PointsImageDigit.UnObjet(i)->X;
      o->Y = k.PointsImageDigit.UnObjet(i)->Y;
      a.PointsImageDigit.Add(std::move(o));
    }
    a.PointZero = a.LePointImage(0);
    a.PointZeroSpel = a.PointDeuxSpel = k.PointZeroSpel;
    a.CalageOk = true;
  }
  ~Digit() { std::filesystem::remove(scan); }
  template <class F = editor::TFicheDigitaliser>
  std::unique_ptr<F> Ouvre(bool alti = false) {
    auto f = std::make_unique<F>(survey::ReseauDuDocument(), nullptr, alti ? c->CalageDigitAlti : c->CalageDigitPlani);
    f->init();
    f->resize(1920, 1080);
    f->show();
    QApplication::processEvents();
    f->BaseDessin->repaint();
    return f;
  }
  testsurvey::ReseauCalcul reseau;
  survey::TCavite* c = nullptr;
  std::string scan;
  platform::QtRasterLoader chargeur;
  platform::ScopedRasterLoader gardeChargeur{chargeur};
};

Digit& LeDigit() {
  static Digit d;
  return d;
}

void BM_OuvertureSurScan100Mpx(benchmark::State& state) {
  Digit& d = LeDigit();
  int64_t pic = 0;
  bool image = false;
  for (auto _ : state) {
    const int64_t avant = bench::StatutOctets("VmRSS");
    bench::RemetPicAZero();
    auto f = d.Ouvre();
    pic = std::max(pic, bench::StatutOctets("VmHWM") - avant);
    image = f->Image()->FicheChargee;
    state.PauseTiming();
    f.reset();
    state.ResumeTiming();
  }
  state.counters["image"] = image;
  state.counters["pic_Mo"] = static_cast<double>(pic) / (1024 * 1024);
}
BENCHMARK(BM_OuvertureSurScan100Mpx)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// 1,000 points digitised around a station, then the splays made; they are
// taken out again between runs.
void BM_FinHabillage1000(benchmark::State& state) {
  Digit& d = LeDigit();
  auto f = d.Ouvre();
  survey::TPointSpeleo* s = d.c->LePoint(d.c->IndexFinCavite() / 3);
  double faites = 0;
  for (auto _ : state) {
    state.PauseTiming();
    f->PointDeRattach = s;
    f->DebutHabillage();
    for (int i = 0; i < 1000; ++i) {
      foundation::TPointTopo p = s->PtTopo();
      p.X += 0.5 + (i % 40) * 0.05;
      p.Y += (i / 40) * 0.05 - 0.6;
      f->PointsHabiDigit.AjoutePoint(p);
    }
    state.ResumeTiming();
    f->FinHabillage();
    state.PauseTiming();
    faites = static_cast<double>(s->LVHabi.size());
    if (survey::TVisee* v = editor::ViseeHabillage(*s)) v->ViseesHabi.Ecrit().Clear();
    state.ResumeTiming();
  }
  state.counters["habillages"] = faites;
}
BENCHMARK(BM_FinHabillage1000)->Unit(benchmark::kMillisecond);

// A line of 200 points clicked from a station of the plan digitiser turned
// into shots: the stations and shots made, the cave walked again and one
// network computation.  Each run adds its 200 shots to the cave.
void BM_SauveLigne200(benchmark::State& state) {
  Digit& d = LeDigit();
  auto f = d.Ouvre<editor::TFicheDigitPlani>();
  survey::TPointSpeleo* s = d.c->LePoint(d.c->IndexFinCavite() / 4);
  int faites = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const int avant = d.c->Visees.Count();
    f->TypeSaisieClick(f->NouvelleLigneBtn);
    f->PointDeRattach = s;
    f->DebutLigne();
    const foundation::TPoint depart = foundation::XYVersDessin(s->X, s->Y);
    for (int i = 1; i < 200; ++i) {
      f->Noyau().DerPointClique = foundation::TPoint{depart.X + 700 * i, depart.Y + 300 * (i % 5)};
      f->AjoutePointLigne();
    }
    state.ResumeTiming();
    f->SauveLigne();
    state.PauseTiming();
    faites = d.c->Visees.Count() - avant;
    state.ResumeTiming();
  }
  state.counters["visees"] = faites;
}
BENCHMARK(BM_SauveLigne200)->Unit(benchmark::kMillisecond)->Iterations(5);

// A click of the elevation digitiser's vertical tool on a station of the
// cave's middle: its arriving shot rewritten, the network computed, the
// survey's objects and the stations' vertical lines made again.  The clicks
// go 1 m up and down in turn.
void BM_ClicAlti(benchmark::State& state) {
  Digit& d = LeDigit();
  std::unique_ptr<editor::TFicheDigitAlti> f;
  {
    foundation::GardeTypeDessin type(foundation::TTypeDeDessin::tddAltiOr);
    f = d.Ouvre<editor::TFicheDigitAlti>(true);
    f->TypeSaisieClick(f->AjoutVerticalBtn);
    survey::TPointSpeleo* s = d.c->LePoint(d.c->IndexFinCavite() / 2 + 7);
    const double z = s->Z;
    int n = 0;
    for (auto _ : state) {
      state.PauseTiming();
      f->Noyau().DerPointClique = foundation::XYVersDessin(s->Slh, z + (n++ % 2 ? -1 : 1));
      state.ResumeTiming();
      f->CreePointDigitalise();
    }
    state.counters["modifie"] = s->ViseeAvant->Typesaisie == survey::SaisieDenivLongueurHoriz;
    f->TypeSaisieClick(nullptr);
    f.reset();
  }
  d.reseau.R().CalculeReseau();
}
BENCHMARK(BM_ClicAlti)->Unit(benchmark::kMillisecond)->Iterations(10);

// The end of an adjustment in which every station is levelled and every
// shot corrected: each shot written back as horizontal length and height
// difference, the levels cleared, one network computation.
void BM_FinAjustementToutesVisees(benchmark::State& state) {
  Digit& d = LeDigit();
  editor::TAjustementAlti a;
  int ecrites = 0;
  for (auto _ : state) {
    state.PauseTiming();
    a.DecoupeLignesAlti(*d.c);
    for (survey::TPointSpeleo* p : a.ListeLignesAlti.Stations()) p->NiveauAltiDigit = 1;
    for (survey::TVisee* v : d.c->Visees) v->AjustementZ = 0.001 * v->LCalc;
    a.ValNivDigAlt = 1;
    state.ResumeTiming();
    a.FinAjustement(*d.c);
    state.PauseTiming();
    ecrites = 0;
    for (const survey::TVisee* v : d.c->Visees) ecrites += v->Typesaisie == survey::SaisieDenivLongueurHoriz;
    state.ResumeTiming();
  }
  state.counters["ecrites"] = ecrites;
}
BENCHMARK(BM_FinAjustementToutesVisees)->Unit(benchmark::kMillisecond)->Iterations(5);

// What one network computation costs on the cave, beside the above.
void BM_CalculeReseau(benchmark::State& state) {
  Digit& d = LeDigit();
  for (auto _ : state) d.reseau.R().CalculeReseau();
}
BENCHMARK(BM_CalculeReseau)->Unit(benchmark::kMillisecond);

}  // namespace
