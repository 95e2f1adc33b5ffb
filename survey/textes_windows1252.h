#pragma once
// The document's file holds its texts in Windows-1252 (the Windows
// program's format, kept): a character the code page does not have (Δ, Ł,
// 洞) cannot be stored.  Such a character is refused where the user types it
// (TexteEnregistrable, DemandeNom), and the texts that come in otherwise
// (an import, a paste) are given a form the file holds, said to the user:
// after an import, and before a save that would still meet one.
//
// The form is the text's close form (foundation::TranslitteraWindows1252:
// Δ1 becomes D1); a name that must be told apart from the others of its
// kind (stations, galleries, caves, operators, instruments of the network)
// and would then meet one is numbered ("D1_2"), and every station of one
// name takes the same new name, so that no two stations merge into one
// name and no loop can join them.
#include <optional>
#include <string>
#include <vector>

namespace survey {

class TReseau;

// A text of the document and the form it takes.
struct TTexteAdapte {
  std::string Quoi;  // "station", "cavité", "commentaire de visée"...
  std::string Avant;
  std::string Apres;
};

// The texts of the network's survey model (its name; caves, galleries,
// stations and their comments and continuation notes; shots' comments;
// trips' comments; operators; instruments) that Windows-1252 does not hold,
// each with its new form, in the document's order.  With applique, the
// texts take it.
std::vector<TTexteAdapte> AdapteTextesWindows1252(TReseau& r, bool applique);

// The lines listing the texts for a message: "« Δ1 » devient « D1 »
// (station)", at most 20, then how many others.
std::string ListeTextesAdaptes(const std::vector<TTexteAdapte>& textes);

// After an import: the texts adapted, in one message when there are any.
void AdapteTextesImportes(TReseau& r);

// Before the network is written: the texts it would have to adapt, asked
// about (Yes: adapted in the document, and written; No: nothing changes,
// false).  True when there is nothing to ask.
bool AccepteTextesAdaptes(TReseau& r);

// A text the user typed: true when Windows-1252 holds it; otherwise the
// message names the first character it cannot hold, and false.
bool TexteEnregistrable(const std::string& texte);

// The prompt of a name (Dialogs::Prompt), asked again with the typed text
// while that holds a character Windows-1252 does not; none when cancelled.
std::optional<std::string> DemandeNom(const std::string& titre, const std::string& invite,
                                      const std::string& initial);

}  // namespace survey
