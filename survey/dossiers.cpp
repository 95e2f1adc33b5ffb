/*
 * Picks the folders the program works in by trying candidates in turn. A folder counts as valid
 * only if it can really be made current. Start-up switches to the working folder and exit returns
 * to the folder remembered then.
 */
#include "survey/dossiers.h"

#include <cstdlib>

#include "platform/contexte_platform.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "survey/contexte_document.h"
#include "survey/contexte_survey.h"

namespace survey {
namespace {
}  // namespace

std::string DossierSpecial(int numero) {
  if (numero == 5) return platform::DocumentsFolder();
  // An unset HOME falls back to the documents folder.
  const char* h = std::getenv("HOME");
  return h ? std::string(h) : platform::DocumentsFolder();
}

bool DossierValide(const std::string& dossier) {
  const std::string actuel = platform::CurrentFolder();
  const bool ok = platform::SetCurrentFolder(dossier);
  // The previous folder is put back whether or not the switch succeeded.
  platform::SetCurrentFolder(actuel);
  return ok;
}

std::string DossierDeTravail() {
  std::string d;
  if (!ContexteSurvey().Document.NomFichierCourant.empty())
    d = platform::FolderOf(ContexteSurvey().Document.NomFichierCourant);
  // Each fallback is used when the previous candidate is empty or cannot be made current.
  if (d.empty() || !DossierValide(d)) d = platform::ContextePlatform().LastFileFolder;
  if (d.empty() || !DossierValide(d)) d = ContexteSurvey().Document.RepertoireReseau;
  if (d.empty() || !DossierValide(d)) d = DossierSpecial(5);
  // For example, "/home/u/grottes" becomes "/home/u/grottes/". An empty result stays empty.
  if (!d.empty() && d.back() != '/') d += '/';
  return d;
}

std::string DossierGravelune() { return DossierSpecial(5) + "/Gravelune/"; }

const std::string& DossierExecutable() {
  // Computed once, on the first call.
  static const std::string d = platform::ExecutableFolder();
  return d;
}

void InitialiseSurvey() {
  ContexteSurvey().DossierDeDepart = platform::CurrentFolder();
  platform::SetCurrentFolder(DossierGravelune());
}

void TermineSurvey() {
  // Nothing is restored when no start-up folder was recorded.
  if (!ContexteSurvey().DossierDeDepart.empty()) platform::SetCurrentFolder(ContexteSurvey().DossierDeDepart);
}

void CurseurAttente() { platform::Dialogs::Current().SetBusyCursor(true); }
void CurseurNormal() { platform::Dialogs::Current().SetBusyCursor(false); }

}  // namespace survey
