/*
 * Saves text exports through a save dialog, or straight to a path, writing Texte and then Lignes
 * in Windows-1252, Latin-1 or UTF-8 through an AtomicFileWriter. The dialog loop adds the default
 * extension, asks before replacing an existing file, and leaves the chosen path in FileName for
 * the write that follows. In the streaming mode of EcritEnConstruisant, flux_ points at the open
 * writer while construit runs. During that time, VideTexteSiPlein and EcritDansFichier send text
 * to the file in pieces of about a megabyte instead of letting Texte grow. A failure during
 * construit only sets fluxEnEchec_, which later skips the remaining writes and the commit.
 */
#include "survey/sauve_fich_txt.h"

#include <algorithm>
#include <string_view>

#include "foundation/catalogue.h"
#include "foundation/codage.h"
#include "foundation/utilitaires.h"
#include "platform/files.h"
#include "survey/dossiers.h"

using foundation::IdMsg;
using foundation::Msg;

namespace survey {
namespace {

// Adds the default extension to a chosen name that has none.
std::string AvecExtension(const std::string& chemin, const std::string& extension) {
  // A path that already has an extension is kept as typed: with extension "txt", "plan" becomes
  // "plan.txt" but "plan.csv" stays unchanged.
  if (extension.empty() || !platform::ExtensionOf(chemin).empty()) return chemin;
  return chemin + "." + extension;
}

// Shows the dialog until the user cancels, or picks a name that does not exist
// yet, or agrees to replace the existing file.
std::optional<std::string> BoucleDialogue(platform::FileDialogOptions& options) {
  platform::Dialogs& d = platform::Dialogs::Current();
  for (;;) {
    const auto choix = d.SaveFile(options);
    if (!choix) return std::nullopt;
    // The user's filter choice is kept in options, so the dialog reopens on it and the next export
    // starts from it.
    options.FilterIndex = choix->FilterIndex;
    // The extension is added before the existence test, so the replace question concerns the file
    // that will actually be written.
    const std::string chemin = AvecExtension(choix->Path, options.DefaultExtension);
    if (!platform::FileExists(chemin)) return chemin;
    const std::string question = foundation::RemplaceMarques(Msg(IdMsg::FichierExisteRemplacer), {chemin});
    if (d.AskYesNo(question) == platform::Answer::Yes) return chemin;
    // After a refusal the dialog reopens proposing the same file name, without its folder.
    options.FileName = platform::FileNameOf(chemin);
  }
}

void MessageEnregistre(const std::string& chemin) {
  platform::Dialogs::Current().ShowMessage(platform::MessageKind::Information,
                                           Msg(IdMsg::FichierEnregistreSous) + chemin);
}

void MessageEchec(const std::string& chemin) {
  platform::Dialogs::Current().ShowMessage(platform::MessageKind::Error,
                                           foundation::RemplaceMarques(Msg(IdMsg::FichierNonEnregistre), {chemin}));
}

}  // namespace

TSauveFichTxt::TSauveFichTxt() { Options.InitialFolder = DossierDeTravail(); }

bool TSauveFichTxt::Dialogue(const std::string& nomPropose) {
  std::string nom = foundation::NettoieNomFichier(nomPropose);
  // Only the part before the first dot is proposed: "grotte.v2" becomes "grotte"; a name with no
  // dot gives npos and is kept whole.
  nom = nom.substr(0, nom.find('.'));
  Options.FileName = nom;
  const auto chemin = BoucleDialogue(Options);
  if (!chemin) return false;
  FileName = *chemin;
  return true;
}

bool TSauveFichTxt::Enregistre(const std::string& nomPropose, Encodage encodage) {
  // FileName is captured by reference and read only when ecrit runs, which is after Dialogue has
  // set it.
  return Enregistre(nomPropose, [&] { return EcritLignes(FileName, encodage); });
}

bool TSauveFichTxt::Enregistre(const std::string& nomPropose, const std::function<bool()>& ecrit) {
  if (!Dialogue(nomPropose)) return false;
  // ecrit runs only once a path was chosen; on failure the error names that path and nothing else
  // is shown.
  if (!ecrit()) {
    MessageEchec(FileName);
    return false;
  }
  MessageEnregistre(FileName);
  return true;
}

bool TSauveFichTxt::EnregistreTxt(const std::string& nomPropose) {
  Options.Filter = Msg(IdMsg::FiltreFichiersTexte);
  Options.DefaultExtension = "txt";
  return Enregistre(nomPropose, Encodage::Windows1252);
}

bool TSauveFichTxt::EnregistreAutre(const std::string& nomPropose, const std::string& genre, Encodage encodage,
                                    const std::string& extension) {
  // With genre "csv" and extension "csv", the filter is the translated prefix followed by
  // "csv|*.csv".
  Options.Filter = Msg(IdMsg::FiltreFichiers) + genre + "|*." + extension;
  Options.DefaultExtension = extension;
  return Enregistre(nomPropose, encodage);
}

bool TSauveFichTxt::EnregistreAutre(const std::string& nomPropose, const std::string& genre,
                                    const std::string& extension) {
  return EnregistreAutre(nomPropose, genre, Encodage::Windows1252, extension);
}

bool TSauveFichTxt::EnregistreEnConstruisant(const std::string& nomPropose, const std::string& genre,
                                             Encodage encodage, const std::string& extension,
                                             const std::function<void()>& construit) {
  Options.Filter = Msg(IdMsg::FiltreFichiers) + genre + "|*." + extension;
  Options.DefaultExtension = extension;
  return Enregistre(nomPropose, [&] { return EcritEnConstruisant(FileName, encodage, construit); });
}

bool TSauveFichTxt::EnregistreCsv(const std::string& nomPropose) {
  return EnregistreAutre(nomPropose, "csv", Encodage::Windows1252, "csv");
}

bool TSauveFichTxt::EnregistreTmp(std::string& nom) {
  // nom receives the full path before the write, so it holds the path even when the write fails.
  nom = DossierDeTravail() + foundation::NettoieNomFichier(nom);
  return EcritLignes(nom, Encodage::Windows1252);
}

namespace {

// The file's bytes go to the temporary file in pieces of about a megabyte,
// each line converted as it is appended: a file of 100 MB never needs a
// second copy of itself in memory.  No piece ends inside a character, and no
// line converts into another's bytes, a line end being ASCII.
constexpr size_t Morceau = size_t{1} << 20;

// The text is UTF-8: Utf8 appends it unchanged, while the two other encodings convert it as they
// append.
void AjouteEncode(std::string& texte, std::string_view t, Encodage encodage) {
  switch (encodage) {
    case Encodage::Windows1252: foundation::AjouteWindows1252(texte, t); break;
    case Encodage::Latin1: texte += foundation::VersLatin1(t); break;
    case Encodage::Utf8: texte += t; break;
  }
}

// The buffer is emptied even when the write fails, so a failed piece is dropped rather than
// retried.
bool Vide(platform::AtomicFileWriter& fichier, std::string& tampon) {
  const bool ok = fichier.Write(tampon);
  tampon.clear();
  return ok;
}

// Whole characters of UTF-8 text, converted piece by piece through tampon.
bool EcritTexteEncode(platform::AtomicFileWriter& fichier, std::string_view reste, Encodage encodage,
                      std::string& tampon) {
  while (!reste.empty()) {
    size_t n = std::min(reste.size(), Morceau);
    // Back to the first byte of a character.
    while (n < reste.size() && n > 0 && (static_cast<unsigned char>(reste[n]) & 0xC0) == 0x80) --n;
    // n reaches 0 only when no character starts in the first megabyte; the rest then goes as one
    // piece, so the loop always advances.
    if (n == 0) n = reste.size();
    // A piece of ASCII (nearly every piece of an export) is the same bytes in
    // every encoding: written as it is, without a copy.
    if (encodage == Encodage::Utf8 || (tampon.empty() && foundation::EstAscii(reste.substr(0, n)))) {
      if (!fichier.Write(reste.substr(0, n))) return false;
    } else {
      // The converted piece is written at once, so tampon never holds more than one converted
      // piece here.
      AjouteEncode(tampon, reste.substr(0, n), encodage);
      if (!Vide(fichier, tampon)) return false;
    }
    reste.remove_prefix(n);
  }
  return true;
}

}  // namespace

bool TSauveFichTxt::EcritTexteEtLignes(platform::AtomicFileWriter& fichier, Encodage encodage,
                                       std::string& tampon) const {
  // Texte always precedes Lignes in the file.
  if (!EcritTexteEncode(fichier, Texte, encodage, tampon)) return false;
  for (const std::string& l : Lignes) {
    AjouteEncode(tampon, l, encodage);
    // The CR LF is appended after conversion, because it is the same bytes in all three encodings.
    tampon += "\r\n";
    // The buffer is flushed at a megabyte, so memory holds at most one piece plus the last line.
    if (tampon.size() >= Morceau && !Vide(fichier, tampon)) return false;
  }
  // The final partial piece is written; an empty buffer needs no write.
  return tampon.empty() || Vide(fichier, tampon);
}

bool TSauveFichTxt::EcritLignes(const std::string& chemin, Encodage encodage) const {
  platform::AtomicFileWriter fichier(chemin);
  // If the file cannot be opened, nothing is written and false is returned.
  if (!fichier.Opened()) return false;
  std::string tampon;
  tampon.reserve(Morceau + 4096);
  // Commit runs only when every write succeeded.
  return EcritTexteEtLignes(fichier, encodage, tampon) && fichier.Commit();
}

bool TSauveFichTxt::EcritEnConstruisant(const std::string& chemin, Encodage encodage,
                                        const std::function<void()>& construit) {
  platform::AtomicFileWriter fichier(chemin);
  if (!fichier.Opened()) return false;
  // The guard sets flux_ so that calls made by construit write to this file. Its destructor clears
  // flux_ even if construit throws, and later calls then fall back to appending to Texte.
  struct Flux {
    TSauveFichTxt& t;
    Flux(TSauveFichTxt& s, platform::AtomicFileWriter& f, Encodage e) : t(s) {
      t.flux_ = &f;
      t.encodageFlux_ = e;
      // The failure flag is reset for each file, so an earlier abandoned export does not block
      // this one.
      t.fluxEnEchec_ = false;
      t.tamponFlux_.reserve(Morceau + 4096);
    }
    ~Flux() { t.flux_ = nullptr; }
  };
  {
    Flux flux(*this, fichier, encodage);
    construit();
  }
  // After construit, the Texte that is left and all of Lignes follow through the same buffer. A
  // failure or AbandonneFlux during construit skips these writes and the commit.
  const bool ok = !fluxEnEchec_ && EcritTexteEtLignes(fichier, encodage, tamponFlux_) && fichier.Commit();
  // The buffer is replaced rather than cleared, since clear keeps the reserved megabyte.
  tamponFlux_ = std::string();
  return ok;
}

void TSauveFichTxt::VideTexteSiPlein() {
  // Outside streaming, or below a megabyte, Texte stays as it is: 700 KB of Texte waits for the
  // next call.
  if (!flux_ || Texte.size() < Morceau) return;
  // After a failure Texte is still emptied, so memory stays bounded although nothing more is
  // written.
  if (!fluxEnEchec_ && !EcritTexteEncode(*flux_, Texte, encodageFlux_, tamponFlux_)) fluxEnEchec_ = true;
  Texte.clear();
}

void TSauveFichTxt::EcritDansFichier(std::string_view texte) {
  if (!flux_) {
    Texte += texte;
    return;
  }
  // Pending Texte goes first, so the file keeps the order in which the text was produced.
  if (!fluxEnEchec_ && !EcritTexteEncode(*flux_, Texte, encodageFlux_, tamponFlux_)) fluxEnEchec_ = true;
  Texte.clear();
  // The caller's text is written straight from its view, without being copied into Texte.
  if (!fluxEnEchec_ && !EcritTexteEncode(*flux_, texte, encodageFlux_, tamponFlux_)) fluxEnEchec_ = true;
}

bool EnregistreAvecDialogue(std::string& nom, const std::string& titre, const std::string& filtre,
                            bool afficheMessage, const std::function<bool(const std::string&)>& enregistre,
                            const std::string& extensionParDefaut) {
  // These options are local, so no TSauveFichTxt's Options are touched.
  platform::FileDialogOptions options;
  options.Title = titre;
  options.Filter = filtre;
  options.DefaultExtension = extensionParDefaut;
  options.InitialFolder = DossierDeTravail();
  // Only the file-name part of nom is proposed; the folder is the working folder.
  options.FileName = foundation::NettoieNomFichier(platform::FileNameOf(nom));
  const auto chemin = BoucleDialogue(options);
  // nom is left unchanged when the dialog is cancelled or the save routine fails.
  if (!chemin || !enregistre(*chemin)) return false;
  nom = *chemin;
  if (afficheMessage) MessageEnregistre(nom);
  return true;
}

}  // namespace survey
