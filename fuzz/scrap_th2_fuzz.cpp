// The Therion scrap reader on arbitrary bytes read as a .th2 file, texts
// measured at a fixed advance.  Nothing may crash or hang; a reading either
// succeeds with finite points only, within the reader's bounds, fills
// bounded by lines of the drawing, its scraps' element ranges in order and
// the text scale given back (with at most its two notices), or fails with
// its one message and keeps nothing.  A drawing read is then placed on
// three survey stations (named 0, 1 and 2, its joined scraps brought
// together) and its points stay finite.
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "drawing/contexte_drawing.h"
#include "drawing/contexte_motifs.h"
#include "editor/therion/scrap_th2.h"
#include "foundation/contexte_foundation.h"
#include "foundation/transformation_vue.h"
#include "fuzz/dessin_fuzz.h"
#include "platform/files.h"
#include "platform/scripted_dialogs.h"
#include "survey/point_speleo.h"

using fuzzdessin::Mesure;
using fuzzdessin::VerifieFinis;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 18) return 0;
  static const std::string chemin = [] {
    drawing::InitialiseMotifs();
    drawing::ContexteDrawing().Ports.MesureTexte = Mesure;
    const std::string dossier = "/tmp/gravelune-scrap_th2-fuzz-" + std::to_string(::getpid());
    std::filesystem::create_directories(dossier);
    return dossier + "/s.th2";
  }();
  platform::WriteFileAtomic(chemin, std::string(reinterpret_cast<const char*>(data), size));
  platform::ScriptedDialogs dialogues;
  platform::ScopedDialogs garde(dialogues);
  foundation::ContexteFoundation().Vue.EchelleFontes = 500;
  editor::TListeDonneesTH2 d;
  // Half the inputs read as for a plan: the other projections left out.
  if (size > 0 && data[0] % 2 == 1) d.ProjectionRetenue = "plan";
  const bool lu = d.LisFichierTh2(chemin);
  if (foundation::ContexteFoundation().Vue.EchelleFontes != 500) std::abort();
  if (!lu) {
    if (dialogues.Messages().size() != 1 || d.NombreElements() != 0 || !d.ListeStations.empty()) std::abort();
    return 0;
  }
  // Only the two notices: the scraps left out, the types drawn with a
  // fallback; each scrap's elements start where the one before ends.
  if (dialogues.Messages().size() > 2 || d.Scraps.empty()) std::abort();
  for (const std::string& m : dialogues.Messages())
    if (m.rfind("Scraps d'une autre projection", 0) != 0 && m.rfind("Types Thérion sans motif", 0) != 0) std::abort();
  for (size_t i = 0; i < d.Scraps.size(); ++i) {
    const editor::TScrapTh& s = d.Scraps[i];
    if (s.PremiereLigne > static_cast<size_t>(d.LesMultiPoints.Count()) ||
        s.PremierSymbole > static_cast<size_t>(d.LesSymboles.Count()) ||
        s.PremierTexte > static_cast<size_t>(d.LesTextes.Count()) || s.PremiereStation > d.ListeStations.size())
      std::abort();
    if (i > 0 && (s.PremiereLigne < d.Scraps[i - 1].PremiereLigne || s.PremiereStation < d.Scraps[i - 1].PremiereStation))
      std::abort();
  }
  size_t points = d.ListeStations.size();
  for (const drawing::TObjetDonneesBasique* e : d.LesMultiPoints) {
    if (e->Points.Count() < 2) std::abort();
    points += static_cast<size_t>(e->Points.Count());
    VerifieFinis(*e);
  }
  for (const drawing::TObjetDonneesSymbole* e : d.LesSymboles) VerifieFinis(*e);
  for (const drawing::TObjetTexte* e : d.LesTextes) VerifieFinis(*e);
  for (const drawing::TObjetDonneesRemplir* r : d.LesRemplissages)
    for (const drawing::TObjetDonneesBasique* l : r->ListePoly)
      if (!l || l->ListeDonneesProprio != &d) std::abort();
  for (const editor::TStationTh& s : d.ListeStations)
    if (!std::isfinite(s.PtStation->Xhab) || !std::isfinite(s.PtStation->Yhab)) std::abort();
  if (points > editor::PointsMaxTh2) std::abort();
  if (d.Jonctions.size() > editor::JonctionsMax) std::abort();
  for (const editor::TScrapTh& s : d.Scraps)
    for (size_t k : s.Parois)
      if (k < s.PremiereLigne || k >= static_cast<size_t>(d.LesMultiPoints.Count())) std::abort();
  static const std::vector<std::unique_ptr<survey::TPointSpeleo>> sondage = [] {
    std::vector<std::unique_ptr<survey::TPointSpeleo>> r;
    for (int i = 0; i < 3; ++i) {
      r.push_back(std::make_unique<survey::TPointSpeleo>());
      r.back()->DesignPTopo = std::to_string(i);
      r.back()->X = 10.0 * i;
      r.back()->Y = 2.0 * (i % 2);
    }
    return r;
  }();
  std::vector<survey::TPointSpeleo*> liste;
  for (const auto& p : sondage) liste.push_back(p.get());
  foundation::THelmert h;
  if (editor::CaleScrapSurStations(d, liste, h)) {
    for (const drawing::TObjetDonneesBasique* e : d.LesMultiPoints) VerifieFinis(*e);
    for (const drawing::TObjetDonneesSymbole* e : d.LesSymboles) VerifieFinis(*e);
    for (const drawing::TObjetTexte* e : d.LesTextes) VerifieFinis(*e);
  }
  return 0;
}
