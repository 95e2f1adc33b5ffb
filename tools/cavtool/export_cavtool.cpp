/*
 * Exports one cave of a document as CSV or TRO text in Windows-1252. ExporteFichier parses "genre
 * IN OUT [options]", opens and computes the document, and makes the chosen cave active. It writes
 * the file and returns 2 for bad arguments; it returns 1 for an unreadable document, a missing
 * cave or a failed write.
 */
#include "tools/cavtool/export_cavtool.h"

#include <iostream>

#include "formats/export/export_vtopo.h"
#include "foundation/catalogue.h"
#include "survey/cavite.h"
#include "survey/export_csv.h"
#include "survey/reseau.h"
#include "survey/sauve_fich_txt.h"
#include "tools/cavtool/document_cavtool.h"

namespace cavtool {

int ExporteFichier(const std::vector<std::string>& a) {
  // a[0] is the kind, a[1] the input and a[2] the output.
  if (a.size() < 3) return 2;
  const std::string& genre = a[0];
  if (genre != "csv" && genre != "tro") return 2;
  std::string nomCavite;
  bool parNom = false, numerotation = false;
  for (size_t i = 3; i < a.size(); ++i) {
    // A trailing "--cavite" with no value falls through to the final branch and returns 2.
    if (a[i] == "--cavite" && i + 1 < a.size()) {
      nomCavite = a[++i];
      parNom = true;
    } else if (a[i] == "--numerotation-vtopo" && genre == "tro") {
      numerotation = true;
    } else {
      return 2;
    }
  }
  survey::TReseau* reseau = OuvreDocument(a[1]);
  if (!reseau) return 1;
  reseau->CalculeReseau();
  survey::TCavite* cavite = nullptr;
  // Without --cavite, the first cave that is not the surface is taken; with it, the first one
  // whose name matches exactly.
  for (survey::TCavite* c : reseau->Cavites)
    if (!c->EstSurface && (!parNom || c->NomCavite == nomCavite)) {
      cavite = c;
      break;
    }
  if (!cavite) {
    // Without --cavite, nomCavite is empty, so a document holding only the surface yields a
    // message naming an empty cave.
    std::cerr << "la cavité " << nomCavite << " n'existe pas dans " << a[1] << '\n';
    return 1;
  }
  reseau->LaCaviteActive = cavite;
  survey::TSauveFichTxt fichier;
  std::vector<formats::RenommageVTopo> renommes;
  bool ecrit = false;
  if (genre == "csv") {
    // Written while it is built: the text of a large cave is never whole.
    ecrit = fichier.EcritEnConstruisant(a[2], survey::Encodage::Windows1252,
                                        [&] { survey::EcritTexteCSV(*cavite, fichier); });
  } else {
    // renommes collects the stations renamed for VTopo, reported after the write.
    fichier.Lignes = formats::LignesFichierTRO(*cavite, !numerotation, &renommes);
    ecrit = fichier.EcritLignes(a[2], survey::Encodage::Windows1252);
  }
  if (!ecrit) {
    std::cerr << foundation::RemplaceMarques(foundation::Msg(foundation::IdMsg::ExportEchec), {a[2]}) << '\n';
    return 1;
  }
  // The stations VTopo could not hold under their own names, once.
  if (const std::string message = formats::MessageRenommagesVTopo(renommes); !message.empty())
    std::cerr << message << '\n';
  return 0;
}

}  // namespace cavtool
