// The Therion scrap reader on arbitrary bytes read as a .th2 file, texts
// measured at a fixed advance.  Nothing may crash or hang; a reading either
// succeeds with finite points only, within the reader's bounds, fills
// bounded by lines of the drawing and the text scale given back, or fails
// with its one message and keeps nothing.
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "drawing/contexte_drawing.h"
#include "drawing/contexte_motifs.h"
#include "editor/therion/scrap_th2.h"
#include "foundation/contexte_foundation.h"
#include "foundation/transformation_vue.h"
#include "fuzz/dessin_fuzz.h"
#include "platform/files.h"
#include "platform/scripted_dialogs.h"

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
  const bool lu = d.LisFichierTh2(chemin);
  if (foundation::ContexteFoundation().Vue.EchelleFontes != 500) std::abort();
  if (!lu) {
    if (dialogues.Messages().size() != 1 || d.NombreElements() != 0 || !d.ListeStations.empty()) std::abort();
    return 0;
  }
  if (!dialogues.Messages().empty()) std::abort();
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
  return 0;
}
