#pragma once
// One import of arbitrary bytes through the whole pipeline into a fresh
// network, headless: every question answered no, the gallery dialog accepted
// as proposed, its memory file in the target's temporary folder.  Whatever
// the import accepts must pass the readers' plausibility rule: a trip (its
// declination, its calibration), a shot, a splay, a passage dimension or a
// surface point (the entrance, the fixed stations) it refuses stops the
// target.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

#include "formats/import/galeries_import.h"
#include "formats/import/import_fichier_autre.h"
#include "formats/import/plausibilite.h"
#include "foundation/catalogue.h"
#include "platform/files.h"
#include "platform/scripted_dialogs.h"
#include "survey/contexte_document.h"
#include "survey/contexte_reseau.h"
#include "survey/liste_points.h"
#include "survey/point_speleo.h"
#include "survey/rapport_calcul.h"
#include "survey/reseau.h"
#include "formats/contexte_formats.h"

namespace fuzz {

// Every trip, shot, splay and station of the network's caves, and every
// surface point (where each cave's entrance and fixed stations stand), passes
// the rule of plausibilite.h; the process stops on the first that does not.
inline void VerifieLectures(const survey::TReseau& reseau) {
  // The refused reading is named on stderr before the stop, so that a crash
  // report says which reader let it through.
  const auto refuse = [](const char* quoi, formats::ChampLecture champ) {
    std::fprintf(stderr, "lecture impossible acceptee : %s, champ %d\n", quoi, static_cast<int>(champ));
    std::abort();
  };
  if (const survey::TListedePoints* surface = reseau.LesPointsSurface())
    for (const survey::TPointSpeleo* p : *surface)
      if (const auto champ = formats::PointImpossible(p->X, p->Y, p->Z); champ != formats::ChampLecture::Aucun)
        refuse("point de surface", champ);
  for (const survey::TCavite* c : reseau.Cavites) {
    if (c->EstSurface) continue;
    for (const survey::TLever* l : c->Levers)
      if (const auto champ = formats::LeverImpossible(*l); champ != formats::ChampLecture::Aucun) refuse("lever", champ);
    for (const survey::TVisee* v : c->Visees) {
      if (const auto champ = formats::LectureImpossible(*v); champ != formats::ChampLecture::Aucun)
        refuse("visee", champ);
      for (const survey::TViseeHabi* h : v->ViseesHabi)
        if (const auto champ = formats::LectureImpossible(*h); champ != formats::ChampLecture::Aucun)
          refuse("visee rayonnante", champ);
    }
    for (const survey::TGalerie* g : c->Galeries)
      for (const survey::TPointSpeleo* p : g->Points)
        for (double d : {p->LargeurDR, p->LargeurGA, p->HauteurSup, p->HauteurInf})
          if (!formats::MesurePossible(d)) refuse("dimension de station", formats::ChampLecture::DimGauche);
  }
}

// The file imported as the given file type into a fresh network, headless,
// the gallery memory in the file's folder; the first `oui` questions are
// answered yes.  apres(network, imported) runs before the network goes,
// then the readings are checked.
template <class Apres>
void ImporteFichier(const std::string& chemin, int type, int oui, Apres apres) {
  platform::ScriptedDialogs dialogues;
  for (int i = 0; i < oui; ++i) dialogues.QueueAnswer(platform::Answer::Yes);
  platform::ScopedDialogs garde(dialogues);
  survey::GardeDocument document;
  survey::GardeContexteReseau reseauGarde;
  survey::GardeContexteCalcul calcul;
  formats::GardeImport import;
  formats::ContexteFormats().Import.DossierMemoireGaleries = platform::FolderOf(chemin);
  survey::TReseau reseau;
  reseau.CreeCaviteSurface();
  const bool importe = formats::ImporteFichierAutre(chemin, type, false, &reseau);
  apres(reseau, importe);
  VerifieLectures(reseau);
}

// The target's own folder, /tmp/gravelune-<nom>-fuzz-<pid>: parallel workers
// of one target never read each other's files.
inline std::string DossierFuzz(const char* nom) {
  return std::string("/tmp/gravelune-") + nom + "-fuzz-" + std::to_string(::getpid());
}

// The bytes written as "entree" + extension in the target's folder, then
// imported as the given file type; the first `oui` questions are answered
// yes.  The gallery memory the previous input left is removed first, so that
// an input gives the same run whatever came before it.
inline void ImporteOctets(const char* nom, const uint8_t* data, size_t size, const std::string& extension,
                          int type, int oui = 0) {
  const std::string dossier = DossierFuzz(nom);
  std::filesystem::create_directories(dossier);
  std::error_code ignore;
  std::filesystem::remove(dossier + "/" + foundation::Msg(foundation::IdMsg::NommeGalFichierMemoire), ignore);
  const std::string chemin = dossier + "/entree" + extension;
  platform::WriteFileAtomic(chemin, std::string(reinterpret_cast<const char*>(data), size));
  ImporteFichier(chemin, type, oui, [](survey::TReseau&, bool) {});
}

}  // namespace fuzz
