// The TopoDroid sketch import on arbitrary bytes: a fixed Therion centreline
// of four legs and eight splays ("c.th", drawn by the tests' generator) with
// the bytes as its SVG plan "c-1p.svg" and, after a first NUL byte, as its
// elevation "c-1s.svg"; every question answered yes.  An import that succeeds
// holds finite sketch points only; one that fails leaves the network without
// a new cave and the library's sketch lists as they were.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "document/composition.h"
#include "drawing/annexe_cavite.h"
#include "drawing/contexte_drawing.h"
#include "drawing/croquis.h"
#include "drawing/liste_mtf.h"
#include "formats/import/import_autres.h"
#include "fuzz/import_fuzz.h"
#include "platform/files.h"
#include "survey/reseau.h"

namespace {

const char* kCentreline =
    "survey c -title \"c\"\n  centerline\n    date 2023.10.03\n    units length meters\n"
    "    units compass clino degrees\n    data normal from to length compass clino\n"
    "    extend right\n    0 1 7.14 19.8 -16.5\n    extend right\n    1 2 2.29 13.7 6.0\n"
    "    extend right\n    2 3 3.85 358.2 12.7\n    extend right\n    3 4 2.92 335.9 -7.9\n"
    "    0 . 3.34 9.5 10.1\n    0 . 3.65 184.6 -4.3\n    1 . 1.08 15.6 -38.4\n    1 . 3.15 187.0 5.9\n"
    "    2 . 1.15 18.6 -14.6\n    2 . 2.09 198.8 7.7\n    3 . 1.63 4.6 32.9\n    4 . 3.01 12.6 4.4\n"
    "  endcenterline\nendsurvey\n";

void VerifieFinis(drawing::TObjetDonneesBasique& e) {
  for (const drawing::TPointDessin* p : e.Points)
    if (!std::isfinite(p->Xhab) || !std::isfinite(p->Yhab) || !std::isfinite(p->LHab) || !std::isfinite(p->AngleHab))
      std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 18) return 0;
  static const std::string dossier = [] {
    document::InstalleDocument();
    const std::string d = fuzz::DossierFuzz("croquis_svg") + "/";
    std::filesystem::create_directories(d);
    platform::WriteFileAtomic(d + "c.th", kCentreline);
    return d;
  }();
  const std::string octets(reinterpret_cast<const char*>(data), size);
  const size_t nul = octets.find('\0');
  platform::WriteFileAtomic(dossier + "c-1p.svg", octets.substr(0, nul));
  std::filesystem::remove(dossier + "c-1s.svg");
  if (nul != std::string::npos) platform::WriteFileAtomic(dossier + "c-1s.svg", octets.substr(nul + 1));

  // The library is the network's: what the import added is read before it goes.
  fuzz::ImporteFichier(dossier + "c.th", formats::TypeImportTopoDroid, 4, [](survey::TReseau& reseau, bool importe) {
    const drawing::tListeMtf& b = *drawing::ContexteDrawing().Dessin.ListesMtfReseau;
    const int croquis = b.MotifsDTT.Count() + b.SymbolesDTT.Count() + b.FontesDTT.Count();
    if (importe) {
      for (drawing::TDessinPkTp* s : drawing::AnnexeDessin(reseau.CaviteImportee)->DessinsPkTp) {
        s->pktpDessinPlani.PourTousObjets(VerifieFinis);
        s->pktpDessinAltiOr.PourTousObjets(VerifieFinis);
      }
    } else if (reseau.NombreCavites() != 1 || croquis != 0) {
      std::abort();
    }
  });
  return 0;
}
