// The SVG drawing window and the plan editor taking its strokes in, on a
// generated cave of 10,000 shots.  An SVG drawing of 10,000 strokes of ten
// points (100,000 points) in four stroke colours, the strokes of one colour
// drawn with a smoothed style (a quarter of them), calibrated over the
// cave.  Figures, each at 2,500, 5,000 and 10,000 strokes (linear: the time
// doubles with the count):
// - the window's transfer: the strokes selected, "T" with the line style
//   chosen, the copies and their survey-point markers made;
// - the editor's incorporation once the window closes with Yes: every copy
//   validated as a new element, its points tied to the cave's shots, the
//   backgrounds and the snap points made again;
// and "M" over a drawing of 50,000 strokes in 50 colours (1,000 kept).
// Runs offscreen (QT_QPA_PLATFORM is set to "offscreen" when unset).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "bench/cavite_generee_bench.h"
#include "bench/dialogues_silencieux.h"
#include "drawing/annexe_cavite.h"
#include "drawing/calque.h"
#include "drawing/contexte_drawing.h"
#include "drawing/dessin_ligne.h"
#include "drawing/donnees_dessin_basique.h"
#include "drawing/liste_donnees_dessin.h"
#include "drawing/liste_mtf.h"
#include "drawing/objet_trait.h"
#include "editor/config.h"
#include "editor/contexte_editor.h"
#include "editor/dessin_svg.h"
#include "editor/windows/fiche_dessin_general.h"
#include "editor/windows/fiche_dessin_svg.h"
#include "editor/windows/transfert_svg_dlg.h"
#include "foundation/contexte_foundation.h"
#include "platform/scoped_port.h"
#include "survey/cavite.h"

namespace {

using drawing::TypeObjetDessin;
using editor::TFicheDessinSVG;

// Strokes of ten points in cells of 100 units, cote cells a row, each
// a zigzag inside its cell; colour i % couleurs.
std::string EcritSvg(const std::string& chemin, int traits, int cote, int couleurs) {
  std::string s = "<svg xmlns=\"http://www.w3.org/2000/svg\">\n";
  char bout[64];
  for (int i = 0; i < traits; ++i) {
    const int x = (i % cote) * 100, y = (i / cote) * 100;
    const int c = i % couleurs;
    s += "<polyline points=\"";
    for (int k = 0; k < 10; ++k) {
      std::snprintf(bout, sizeof bout, "%d,%d ", x + 9 * k, y + (k % 2) * 40 + k);
      s += bout;
    }
    std::snprintf(bout, sizeof bout, "\" stroke=\"#%02x%02x%02x\" fill=\"none\"/>\n", c * 5 % 256, c * 3 % 256, 17);
    s += bout;
  }
  s += "</svg>\n";
  FILE* f = std::fopen(chemin.c_str(), "wb");
  if (!f) return {};
  std::fwrite(s.data(), 1, s.size(), f);
  std::fclose(f);
  return chemin;
}

// The next transfer dialog accepted on its first line style.
void AccepteStyle() {
  QTimer::singleShot(0, [] {
    if (auto* d = qobject_cast<editor::TTransfertMotifsDlg*>(QApplication::activeModalWidget())) d->accept();
  });
}

// The n first strokes of the SVG layer selected.
void SelectionneTraits(TFicheDessinSVG& f, int n) {
  f.Noyau().DeSelectDessin();
  const drawing::TCalque& c = f.Noyau().LeCalque(TypeObjetDessin::odDessinSVG);
  for (int i = 0; i < n && i < c.NombreObjets(); ++i) {
    drawing::TObjetDessin* o = c.UnObjetDessin(i);
    o->Selecte = true;
    f.Noyau().ListeObjetsSelectes.push_back(o);
  }
}

// The strokes of the first colour smoothed.
void LisseUneCouleur(TFicheDessinSVG& f) {
  const drawing::TCalque& c = f.Noyau().LeCalque(TypeObjetDessin::odDessinSVG);
  if (c.NombreObjets() == 0) return;
  if (auto* l = dynamic_cast<drawing::TDessinLigne*>(c.UnObjetDessin(0)))
    if (l->ObjetMotif) const_cast<drawing::TDefObjetTrait*>(l->ObjetMotif)->TraitLisse = true;
}

// The plan editor whose SVG window selects the strokes and transfers them,
// then closes with Yes; the time from that close to the end of the
// incorporation is kept.
class EditeurBench : public editor::TFicheDessinGeneral {
 public:
  using editor::TFicheDessinGeneral::TFicheDessinGeneral;
  int Traits = 0;
  std::chrono::steady_clock::time_point Fermeture;
  int OuvreFicheSVG(TFicheDessinSVG& f) override {
    LisseUneCouleur(f);
    SelectionneTraits(f, Traits);
    AccepteStyle();
    f.TransfertBtnClick();
    Fermeture = std::chrono::steady_clock::now();
    return editor::mrYes;
  }
};

struct Banc {
  Banc() {
    c = bench::CaviteGeneree(reseau, 10000);
    drawing::TDonneesDessinBasique& plan = *drawing::AnnexeDessin(c)->LeDessinPlani;
    plan.DefViseesDeRef(&c->Visees);
    plan.EchelleDessin = 500;
    drawing::tListeMtf* bib = drawing::ContexteDrawing().Dessin.ListesMtfReseau;
    if (!bib) {
      drawing::ContexteDrawing().Dessin.ListesMtfReseau = &bibliotheque;
      bib = &bibliotheque;
    }
    auto paroi = std::make_unique<drawing::TObjetTrait>();
    paroi->DesignMotif = "Paroi";
    paroi->CoupePlan = 2;
    paroi->NumMotif = -1;
    bib->ListeTraits.AjouteMotif(std::move(paroi));
    dossier = std::filesystem::temp_directory_path() / ("gravelune-transfert-svg-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dossier);
    traits = EcritSvg((dossier / "traits.svg").string(), 10000, 100, 4);
    motifs = EcritSvg((dossier / "motifs.svg").string(), 50000, 250, 50);
    // The cave's extent, from an editor opened once.
    auto e = std::make_unique<EditeurBench>(survey::ReseauDuDocument());
    e->init();
    etendue = e->Noyau().ZoomGeneral;
  }
  ~Banc() { std::filesystem::remove_all(dossier); }
  // The drawing of that file over the cave's extent, the only one of the
  // annexes' list and active.
  void Active(const std::string& fichier, editor::TListeSVG& liste, double largeur) {
    auto d = std::make_unique<editor::TDessinSVG>();
    d->NomFichierSVG = fichier;
    d->PointsDessinCalage = {foundation::PtTopoXY(0, 0), foundation::PtTopoXY(largeur, 0)};
    d->PointsTerrainCalage = {foundation::PtTopoXY(etendue.XInf, etendue.YSup),
                              foundation::PtTopoXY(etendue.XSup, etendue.YSup)};
    liste.clear();
    liste.push_back(std::move(d));
    editor::ContexteEditor().Annexes.ListeSVGCourante = &liste;
    editor::ContexteEditor().Annexes.SVGActifCourant = 0;
  }

  testsurvey::ReseauCalcul reseau;
  survey::TCavite* c = nullptr;
  drawing::tListeMtf bibliotheque;
  bench::DialoguesOui silence;
  platform::ScopedDialogs dialogues{silence};
  std::filesystem::path dossier;
  std::string traits, motifs;
  views::TZoomCavite etendue;
  editor::TListeSVG liste;
};

// Never destroyed: the windows' toolkit is gone before function statics.
Banc& LeBanc() {
  static Banc* b = new Banc;
  return *b;
}

std::unique_ptr<TFicheDessinSVG> FicheSur(Banc& b, const std::string& fichier, double largeur) {
  b.Active(fichier, b.liste, largeur);
  foundation::ContexteFoundation().Vue.TypeDessinCourant = foundation::TTypeDeDessin::tddPlani;
  auto f = views::TFicheGraphique::Cree<TFicheDessinSVG>(survey::ReseauDuDocument(), nullptr);
  f->resize(1920, 1080);
  return f;
}

void BM_TransfertDeLaFenetre(benchmark::State& state) {
  Banc& b = LeBanc();
  const int n = static_cast<int>(state.range(0));
  size_t copies = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto f = FicheSur(b, b.traits, 10000);
    LisseUneCouleur(*f);
    SelectionneTraits(*f, n);
    AccepteStyle();
    state.ResumeTiming();
    f->TransfertBtnClick();
    state.PauseTiming();
    copies = f->ObjetsTransferes.size();
    f.reset();
    state.ResumeTiming();
  }
  if (copies != static_cast<size_t>(n)) state.SkipWithError("transfert incomplet");
  state.counters["traits"] = static_cast<double>(copies);
}
BENCHMARK(BM_TransfertDeLaFenetre)->Arg(2500)->Arg(5000)->Arg(10000)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_IncorporationParLEditeur(benchmark::State& state) {
  Banc& b = LeBanc();
  const int n = static_cast<int>(state.range(0));
  auto e = std::make_unique<EditeurBench>(survey::ReseauDuDocument());
  e->init();
  e->resize(1920, 1080);
  e->Traits = n;
  drawing::TListeDonneesDessin& liste = e->LeDessinUtile->ListeDonneesDessin;
  const int avant = liste.LesMultiPoints.Count();
  int ajoutes = 0;
  for (auto _ : state) {
    editor::TListeSVG& svg = e->UneConfig ? e->UneConfig->ListeSVG : b.liste;
    b.Active(b.traits, svg, 10000);
    e->SVGBtnClick();
    const auto fin = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(fin - e->Fermeture).count());
    ajoutes = liste.LesMultiPoints.Count() - avant;
    // The new lines taken out again.
    while (liste.LesMultiPoints.Count() > avant) {
      drawing::TObjetDonneesBasique* l = liste.LesMultiPoints.Last();
      if (drawing::TObjetDessin* o = l->LObjetDessin) o->CalqueObjet->SupprimeObjet(o);
      liste.LesMultiPoints.Extract(liste.LesMultiPoints.Count() - 1).reset();
    }
  }
  if (ajoutes != n) state.SkipWithError("incorporation incomplète");
  state.counters["elements"] = ajoutes;
}
BENCHMARK(BM_IncorporationParLEditeur)
    ->Arg(2500)
    ->Arg(5000)
    ->Arg(10000)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_SelectionMSur50000Traits(benchmark::State& state) {
  Banc& b = LeBanc();
  auto f = FicheSur(b, b.motifs, 25000);
  size_t gardes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    SelectionneTraits(*f, 1);
    state.ResumeTiming();
    f->SelectMotifBtnClick(f->SelectMotifBtn);
    gardes = f->Noyau().ListeObjetsSelectes.size();
  }
  state.counters["traits"] = f->Noyau().LeCalque(TypeObjetDessin::odDessinSVG).NombreObjets();
  state.counters["gardes"] = static_cast<double>(gardes);
}
BENCHMARK(BM_SelectionMSur50000Traits)->Unit(benchmark::kMillisecond);

}  // namespace
