/*
 * Picks the reader for a file type and runs the import with it, in one or two passes.
 * CreeLecteurImport maps a type to a reader, and TypeImportSelonExtension maps an extension to a
 * type. ImporteFichierAutre clears the shared import context and runs the reader's pipeline. When
 * a pass ends because the user moved the origin (RelanceImport), it runs the same reader again as
 * a second pass. On every exit the context is put back to first-pass state.
 */
#include "formats/import/import_fichier_autre.h"

#include "formats/import/pockettopo/lecteur_pockettopo.h"
#include "formats/import/texte/import_tab_txt.h"
#include "formats/import/therion/lecteur_therion.h"
#include "formats/import/toporobot/lecteur_toporobot.h"
#include "formats/import/vtopo/lecteur_vtopo.h"
#include "foundation/catalogue.h"
#include "foundation/chaines.h"
#include "foundation/codage.h"
#include "platform/files.h"
#include "survey/contexte_document.h"
#include "formats/contexte_formats.h"
#include "survey/contexte_survey.h"
#include "survey/textes_windows1252.h"

namespace formats {

using foundation::IdMsg;
using foundation::Msg;

std::unique_ptr<tImportAutres> CreeLecteurImport(const std::string& chemin, int type, survey::TReseau* reseau) {
  switch (type) {
    case TypeImportTopoRobot: return std::make_unique<tImportTopoRobot>(reseau);
    case TypeImportVTopo: return std::make_unique<tImportVTopo>(reseau);
    case TypeImportTableTexte: return std::make_unique<tImportTabTxt>(reseau);
    case TypeImportPocketTopo: return std::make_unique<TImportFichierTop>(reseau);
    // Type 6 is read by the Therion reader; the pipeline then loads its drawing through
    // ChargeDessinAuriga.
    case TypeImportAuriga: return std::make_unique<tImportTherion>(reseau);
    case TypeImportTopoDroid:
      // The extension is lowercased first, so ".TH" also picks the Therion reader.
      if (foundation::EnMinuscules(platform::ExtensionOf(chemin)) == ".th") return std::make_unique<tImportTherion>(reseau);
      return std::make_unique<TImportFichierTop>(reseau);
    default: return nullptr;  // the other formats bring their own readers
  }
}

bool LecteurImportDisponible(int type) {
  return type == TypeImportTopoRobot || type == TypeImportVTopo || type == TypeImportTableTexte ||
         type == TypeImportPocketTopo || type == TypeImportAuriga ||
         type == TypeImportTopoDroid;
}

int TypeImportSelonExtension(const std::string& chemin) {
  const std::string e = foundation::EnMinuscules(platform::ExtensionOf(chemin));
  if (e == ".tab" || e == ".xtb") return TypeImportTopoRobot;
  if (e == ".tro") return TypeImportVTopo;
  if (e == ".txt") return TypeImportTableTexte;
  if (e == ".top") return TypeImportPocketTopo;
  // ".th" gives type 7, which CreeLecteurImport sends to the Therion reader; no extension gives
  // type 6.
  if (e == ".th") return TypeImportTopoDroid;
  return 0;
}

bool ImporteFichierAutre(const std::string& chemin, int type, bool partiel, survey::TReseau* reseau) {
  if (!reseau) reseau = survey::ContexteSurvey().Document.ReseauCourant;
  if (!reseau) return false;
  ContexteImport& ctx = ContexteFormats().Import;
  ctx.SecondPassageImport = false;
  ctx.OrigineImportChoisie = false;
  ctx.RelanceImport = false;
  ctx.RaisonAbandon.clear();
  ctx.AbandonChoisi = false;
  // A reader run on its own afterwards (the update of a cave) starts with a
  // first pass, also after a programming error went through the import.
  struct PremierPassage {
    ContexteImport& ctx;
    ~PremierPassage() {
      ctx.SecondPassageImport = false;
      ctx.RelanceImport = false;
    }
  } premierPassage{ctx};
  std::unique_ptr<tImportAutres> lecteur;
  bool ok = false;
  do {
    ctx.RelanceImport = false;
    if (!lecteur) {
      // A second pass must reuse the first pass's reader, because ImporterFichier then rebuilds
      // the cave with TransfereTopo from what that reader staged.
      if (ctx.SecondPassageImport) break;
      lecteur = CreeLecteurImport(chemin, type, reseau);
      if (!lecteur) {
        // No message was shown, so the reason is left here for the window's abandon message.
        ctx.RaisonAbandon = Msg(IdMsg::ImportRaisonSansLecteur);
        return false;
      }
      lecteur->EstPartiel = partiel;
      lecteur->TypeAppli = type;
    }
    ok = lecteur->ImporterFichier(chemin);
    if (!ctx.RelanceImport) lecteur.reset();
    // A pass that ends for a relaunch returns false (ok = !RelanceImport), so ok is forced true to
    // keep the loop going.
    if (ctx.RelanceImport) ok = true;
    // Set after every pass, so the next call of ImporterFichier takes the second-pass branch.
    ctx.SecondPassageImport = true;
  } while (ok && ctx.RelanceImport);
  // The document's file is Windows-1252: what the file brought that it
  // cannot hold is adapted now, and said, rather than at the first save.
  if (ok) survey::AdapteTextesImportes(*reseau);
  return ok;
}

}  // namespace formats
