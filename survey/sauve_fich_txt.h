#pragma once
// The writer behind every text export: a buffer of lines saved through a save
// dialog, with the question before replacing a file.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dialogs.h"

namespace platform {
class AtomicFileWriter;
}

namespace survey {

enum class Encodage { Windows1252, Utf8, Latin1 };

class TSauveFichTxt {
 public:
  TSauveFichTxt();
  virtual ~TSauveFichTxt() = default;

  void AjouteLigne(const std::string& ligne) { Lignes.push_back(ligne); }

  // Save dialog for a text file ("Fichiers texte|*.txt"), then the lines in
  // Windows-1252 and the message naming the file.
  bool EnregistreTxt(const std::string& nomPropose);
  // Save dialog with the filter "Fichiers <genre>|*.<extension>".
  bool EnregistreAutre(const std::string& nomPropose, const std::string& genre, Encodage encodage,
                       const std::string& extension);
  bool EnregistreAutre(const std::string& nomPropose, const std::string& genre, const std::string& extension);
  bool EnregistreCsv(const std::string& nomPropose);
  // The same dialog, then the file written while it is built: construit
  // appends to Texte and calls VideTexteSiPlein where a piece may end, so
  // that a large file never sits whole in memory; Lignes follow at the end.
  bool EnregistreEnConstruisant(const std::string& nomPropose, const std::string& genre, Encodage encodage,
                                const std::string& extension, const std::function<void()>& construit);
  // No dialog: saves in the working folder under the cleaned name, which nom
  // receives as a full path.  False when the file could not be written.
  bool EnregistreTmp(std::string& nom);

  // Writes Texte, then the lines (each ended by CR LF), in the given
  // encoding, through a temporary file.
  bool EcritLignes(const std::string& chemin, Encodage encodage) const;
  // No dialog: the file written while construit builds it (see
  // EnregistreEnConstruisant).  False when it could not be written.
  bool EcritEnConstruisant(const std::string& chemin, Encodage encodage, const std::function<void()>& construit);
  // During EcritEnConstruisant, Texte (whole characters) goes to the file
  // and is emptied once it holds a megabyte; otherwise nothing.
  void VideTexteSiPlein();
  // During EcritEnConstruisant, Texte then the given text (whole characters)
  // go to the file, without a copy of the text; otherwise the text is
  // appended to Texte.
  void EcritDansFichier(std::string_view texte);
  // During EcritEnConstruisant, the file is not saved: a piece of it could
  // not be made (the temporary file is removed, false is returned).
  void AbandonneFlux() {
    if (flux_) fluxEnEchec_ = true;
  }

  // Lines already joined (UTF-8, each ended by CR LF), for a writer that
  // builds a large file in one text; written before Lignes.
  std::string Texte;
  std::vector<std::string> Lignes;
  // The dialog's settings; FileName holds the chosen path after a save.
  platform::FileDialogOptions Options;
  std::string FileName;

 protected:
  // The dialog loop of the text writers: proposes the cleaned name without its
  // first dot and what follows, asks before replacing; false when cancelled.
  bool Dialogue(const std::string& nomPropose);
  bool Enregistre(const std::string& nomPropose, Encodage encodage);
  // The dialog, then ecrit (which writes FileName), then the saved or failed
  // message.
  bool Enregistre(const std::string& nomPropose, const std::function<bool()>& ecrit);

 private:
  bool EcritTexteEtLignes(platform::AtomicFileWriter& fichier, Encodage encodage, std::string& tampon) const;
  platform::AtomicFileWriter* flux_ = nullptr;
  Encodage encodageFlux_ = Encodage::Utf8;
  bool fluxEnEchec_ = false;
  std::string tamponFlux_;
};

// A save dialog with the given title, filter and default extension, proposing
// the cleaned name; asks before replacing; hands the chosen path to the save
// routine.  When that succeeds, nom becomes the path and, when asked, the saved
// message is shown.
bool EnregistreAvecDialogue(std::string& nom, const std::string& titre, const std::string& filtre,
                            bool afficheMessage, const std::function<bool(const std::string&)>& enregistre,
                            const std::string& extensionParDefaut);

}  // namespace survey
