/*
 * Finds the network's texts that Windows-1252 cannot hold and gives each a form it holds, then
 * lists them to the user or asks before changing them. ParcourtTextes walks every text of the
 * survey model in one fixed order and hands each to a visitor, with its kind and, for a name, the
 * Espace of that kind. AdapteTextesWindows1252 makes two walks over one set of Espaces: the first
 * reserves the names already held, and the second builds new names that cannot take them. The
 * import, save and prompt entry points build their messages from the list it returns.
 */
#include "survey/textes_windows1252.h"

#include <functional>
#include <unordered_map>
#include <unordered_set>

#include "foundation/catalogue.h"
#include "foundation/codage.h"
#include "platform/dialogs.h"
#include "survey/cavite.h"
#include "survey/galerie.h"
#include "survey/instrument.h"
#include "survey/lever.h"
#include "survey/observation.h"
#include "survey/operateur.h"
#include "survey/point_speleo.h"
#include "survey/reseau.h"
#include "survey/visee.h"

namespace survey {

using foundation::IdMsg;
using foundation::Msg;
using foundation::RemplaceMarques;

namespace {

// True when Windows-1252 holds the text: it is plain ASCII, or no character outside the code page
// is found.
bool Tenu(const std::string& t) { return foundation::EstAscii(t) || !foundation::PremierHorsWindows1252(t); }

// The names of one kind, told apart: those held as they are, and the new
// name of each one adapted.
class Espace {
 public:
  void Prend(const std::string& nom) { pris_.insert(nom); }
  // Each old name maps to one new name, so every station of one name takes the same new name. The
  // base is the transliteration, or "_" when that gives nothing. A suffix numbered from 2 is added
  // until the name is free: base D1, with D1 and D1_2 taken, gives D1_3. The new name is then
  // reserved, so a later adapted name cannot take it.
  const std::string& Nouveau(const std::string& ancien) {
    if (const auto it = nouveaux_.find(ancien); it != nouveaux_.end()) return it->second;
    std::string base = foundation::TranslitteraWindows1252(ancien);
    if (base.empty()) base = "_";
    std::string nom = base;
    for (int k = 2; pris_.contains(nom); ++k) nom = base + "_" + std::to_string(k);
    pris_.insert(nom);
    return nouveaux_.emplace(ancien, nom).first->second;
  }

 private:
  // Every name of the kind that is taken, whether held as it is or made by Nouveau.
  std::unordered_set<std::string> pris_;
  // Old name to new name; the reference Nouveau returns points into this map, and an unordered_map
  // does not move its elements on insertion.
  std::unordered_map<std::string, std::string> nouveaux_;
};

// Names are told apart only within one kind: a new station name is checked only against station
// names.
struct Espaces {
  Espace Operateurs, Instruments, Cavites, Galeries, Stations;
};

// Each text of the survey model with its kind and, for a name, the names it
// must differ from.  f may change the text.
using Visite = std::function<void(IdMsg quoi, std::string& texte, Espace* espace)>;

// A plain list of lines: the visitor changes each line in place, with no Espace, since comment
// lines need not differ.
void Lignes(IdMsg quoi, std::vector<std::string>& lignes, const Visite& f) {
  for (std::string& l : lignes) f(quoi, l, nullptr);
}

// Comment lines held only once written: written only when one changes.
void Lignes(IdMsg quoi, TLignesCommentaire& lignes, const Visite& f) {
  // Lines already held are skipped before the visitor sees them; it works on a copy because a line
  // changes only through Ecrit().
  for (size_t i = 0; i < lignes.size(); ++i) {
    std::string t = lignes[i];
    if (Tenu(t)) continue;
    f(quoi, t, nullptr);
    if (t != lignes[i]) lignes.Ecrit()[i] = t;
  }
}

// Both passes of AdapteTextesWindows1252 rely on this one order: network name, operators,
// instruments and their brands, then for each cave its trips' comments, its galleries and their
// stations, and last its shots with their splays.
void ParcourtTextes(TReseau& r, Espaces& e, const Visite& f) {
  f(IdMsg::TexteQuoiReseau, r.Nom, nullptr);
  for (TOperateur* o : r.ListeOperateurs) f(IdMsg::TexteQuoiOperateur, o->DesignOpe, &e.Operateurs);
  for (TInstrument* i : r.ListeInstruments) {
    f(IdMsg::TexteQuoiInstrument, i->DesignInstr, &e.Instruments);
    f(IdMsg::TexteQuoiMarque, i->Marque, nullptr);
  }
  for (TCavite* c : r.Cavites) {
    f(IdMsg::TexteQuoiCavite, c->NomCavite, &e.Cavites);
    for (TLever* l : c->Levers) f(IdMsg::TexteQuoiCommentaireLever, l->Commentaires, nullptr);
    for (TGalerie* g : c->Galeries) {
      f(IdMsg::TexteQuoiGalerie, g->NomGalerie, &e.Galeries);
      for (TPointSpeleo* p : g->Points) {
        f(IdMsg::TexteQuoiStation, p->DesignPTopo, &e.Stations);
        Lignes(IdMsg::TexteQuoiCommentaireStation, p->Commentaire, f);
        // Only a station whose list of continuation notes was made has notes to walk.
        if (!p->SuiteObs.Fait()) continue;
        for (int k = 0; k < p->SuiteObs->Count(); ++k)
          Lignes(IdMsg::TexteQuoiNoteSuite, p->SuiteObs->UnTypeDObs(k)->Commentaires, f);
      }
    }
    for (TVisee* v : c->Visees) {
      Lignes(IdMsg::TexteQuoiCommentaireVisee, v->CommentVisee, f);
      // Only a shot whose splay list was made has splay comments.
      if (!v->ViseesHabi.Fait()) continue;
      for (int k = 0; k < v->ViseesHabi->Count(); ++k)
        Lignes(IdMsg::TexteQuoiCommentaireVisee, v->LaViseeHabi(k)->CommentVisee, f);
    }
  }
}

}  // namespace

std::vector<TTexteAdapte> AdapteTextesWindows1252(TReseau& r, bool applique) {
  Espaces e;
  // The names held as they are first: an adapted name must not take one.
  ParcourtTextes(r, e, [](IdMsg, std::string& t, Espace* espace) {
    if (espace && Tenu(t)) espace->Prend(t);
  });
  std::vector<TTexteAdapte> adaptes;
  std::unordered_set<std::string> dits;  // a station of many shots is said once
  // Second pass: a held text is left alone. A name takes its kind's new name, and any other text
  // its transliteration.
  ParcourtTextes(r, e, [&](IdMsg quoi, std::string& t, Espace* espace) {
    if (Tenu(t)) return;
    const std::string nouveau = espace ? espace->Nouveau(t) : foundation::TranslitteraWindows1252(t);
    // A name is listed once per kind and old text, because many stations can share one name; the
    // key joins the kind's number and the text with a separator character, so equal texts of
    // different kinds stay apart.
    if (!espace || dits.insert(std::to_string(static_cast<int>(quoi)) + '\x1f' + t).second)
      adaptes.push_back({Msg(quoi), t, nouveau});
    // The list is the same with or without applique, so the question shown before a save describes
    // what the applying call will do.
    if (applique) t = nouveau;
  });
  return adaptes;
}

std::string ListeTextesAdaptes(const std::vector<TTexteAdapte>& textes) {
  // 25 texts give 20 lines, then one line counting 5 others.
  constexpr size_t kMax = 20;
  std::string r;
  for (size_t i = 0; i < textes.size() && i < kMax; ++i) {
    if (i) r += '\n';
    r += RemplaceMarques(Msg(IdMsg::TexteDevient), {textes[i].Avant, textes[i].Apres, textes[i].Quoi});
  }
  if (textes.size() > kMax)
    r += '\n' + RemplaceMarques(Msg(IdMsg::TextesAutres), {std::to_string(textes.size() - kMax)});
  return r;
}

void AdapteTextesImportes(TReseau& r) {
  const std::vector<TTexteAdapte> adaptes = AdapteTextesWindows1252(r, true);
  // With nothing adapted, no message is shown.
  if (adaptes.empty()) return;
  platform::Dialogs::Current().ShowMessage(
      platform::MessageKind::Information,
      RemplaceMarques(Msg(IdMsg::TextesAdaptesImport), {ListeTextesAdaptes(adaptes)}));
}

bool AccepteTextesAdaptes(TReseau& r) {
  const std::vector<TTexteAdapte> adaptes = AdapteTextesWindows1252(r, false);
  if (adaptes.empty()) return true;
  const std::string question = RemplaceMarques(Msg(IdMsg::TextesAdaptesQuestion), {ListeTextesAdaptes(adaptes)});
  // Any answer other than Yes leaves the network unchanged and stops the write.
  if (platform::Dialogs::Current().AskYesNo(question) != platform::Answer::Yes) return false;
  // The texts are adapted again from fresh Espaces; the same walk over the same texts gives the
  // same names as the list the user saw.
  AdapteTextesWindows1252(r, true);
  return true;
}

bool TexteEnregistrable(const std::string& texte) {
  // Only the first character outside the code page is named in the warning.
  const std::optional<char32_t> c = foundation::PremierHorsWindows1252(texte);
  if (!c) return true;
  platform::Dialogs::Current().ShowMessage(platform::MessageKind::Warning,
                                           RemplaceMarques(Msg(IdMsg::TexteCaractereRefuse),
                                                           {foundation::NomCaractere(*c)}));
  return false;
}

std::optional<std::string> DemandeNom(const std::string& titre, const std::string& invite,
                                      const std::string& initial) {
  std::string propose = initial;
  // Loops until the user cancels or types a text the code page holds; each new prompt shows the
  // refused text, so the user can edit it.
  for (;;) {
    std::optional<std::string> nom = platform::Dialogs::Current().Prompt(titre, invite, propose);
    if (!nom || TexteEnregistrable(*nom)) return nom;
    propose = *nom;
  }
}

}  // namespace survey
