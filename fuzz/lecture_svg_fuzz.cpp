// The SVG reader on arbitrary bytes read as a file, texts measured at a fixed
// advance.  Nothing may crash or hang; a reading either succeeds with finite
// points only (and at most one warning naming what it does not draw), or
// fails with its one message and leaves the drawing and the library as they
// were.  The gate of the SVG pictures on the same bytes admits them, or
// refuses them with a reason.
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "drawing/contexte_drawing.h"
#include "drawing/liste_donnees_dessin.h"
#include "drawing/liste_mtf.h"
#include "drawing/svg/lecture_svg.h"
#include "fuzz/dessin_fuzz.h"
#include "platform/files.h"
#include "platform/scripted_dialogs.h"

using fuzzdessin::Mesure;
using fuzzdessin::VerifieFinis;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 18) return 0;
  static const std::string chemin = [] {
    const std::string dossier = "/tmp/gravelune-lecture_svg-fuzz-" + std::to_string(::getpid());
    std::filesystem::create_directories(dossier);
    return dossier + "/entree.svg";
  }();
  platform::WriteFileAtomic(chemin, std::string(reinterpret_cast<const char*>(data), size));
  platform::ScriptedDialogs dialogues;
  platform::ScopedDialogs garde(dialogues);
  drawing::tListeMtf bibliotheque;
  drawing::GardeValeur<drawing::tListeMtf*> listes(drawing::ContexteDrawing().Dessin.ListesMtfReseau, &bibliotheque);
  drawing::ContexteDrawing().Ports.MesureTexte = Mesure;
  const auto motifs = [&] {
    return bibliotheque.MotifsSVG.Count() + bibliotheque.MotifsDTT.Count() + bibliotheque.SymbolesSVG.Count() +
           bibliotheque.SymbolesDTT.Count() + bibliotheque.FontesSVG.Count() + bibliotheque.FontesDTT.Count();
  };
  const int avant = motifs();
  drawing::TListeDonneesSVG dessin;
  const bool lu = dessin.ChargeFichierSVG(chemin, size % 2 == 1);
  if (lu) {
    // A reading that succeeds may only warn, once, of what it does not draw.
    const auto& vus = dialogues.Log();
    if (vus.size() > 1 || (vus.size() == 1 && vus[0].kind != platform::MessageKind::Warning)) std::abort();
    dessin.PourTousObjets(VerifieFinis);
  } else if (dialogues.Messages().size() != 1 || dessin.NombreElements() != 0 || motifs() != avant) {
    std::abort();
  }
  std::string raison;
  if (drawing::ControleDocumentSVG(std::string(reinterpret_cast<const char*>(data), size), raison) != raison.empty())
    std::abort();
  return 0;
}
