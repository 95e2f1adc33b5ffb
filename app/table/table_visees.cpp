/*
 * Keeps the shot table's rows as pointers to the cave's shots, each shot followed by its splays
 * when they are shown, builds each row's texts through a factory only when a cell is asked for and
 * caches them, and records the faulty rows already reported. Remplit rebuilds all rows; Insere and
 * Retire keep the cache and the reported set in step with single row changes; the Invalide
 * functions drop cached texts after value changes. Errors found while filling are returned at
 * once, errors found while drawing are queued by NoteErreurDessin and handed over by
 * ErreursARapporter, each row reported at most once through signalees_.
 */
#include "app/table/table_visees.h"

#include <algorithm>

#include "foundation/catalogue.h"
#include "survey/cavite.h"
#include "survey/point_speleo.h"
#include "survey/visee.h"

namespace app {

using survey::TValeurVisee;
using survey::TVisee;
using survey::TViseeHabi;

TTableVisees::TTableVisees(FabriqueTextes fabrique) : fabrique_(std::move(fabrique)) {
  // An empty factory falls back to TextesLigneTable.
  if (!fabrique_) fabrique_ = [](TValeurVisee& v, TextesLigne& l) { TextesLigneTable(v, l); };
}

TTableVisees::Remplissage TTableVisees::Remplit(survey::TCavite& cavite, bool afficheHabi) {
  Vide();
  Remplissage r;
  const int n = cavite.Visees.Count();
  size_t habi = 0;
  // Splays are counted whether shown or not, so ViseesHabExistent and HabiExistent tell whether
  // the cave has any.
  for (const TVisee* v : cavite.Visees) habi += static_cast<size_t>(v->ViseesHabi->Count());
  lignes_.reserve(static_cast<size_t>(n) + (afficheHabi ? habi : 0));
  cavite.Visees.ViseesHabExistent = habi > 0;
  r.HabiExistent = habi > 0;
  for (TVisee* v : cavite.Visees) {
    lignes_.push_back(v);
    if (afficheHabi)
      for (TViseeHabi* h : v->ViseesHabi) lignes_.push_back(h);
    std::string erreur = ErreurVisee(*v);
    // A shot reported here enters signalees_, so a later drawing error on it is not reported a
    // second time.
    if (!erreur.empty()) {
      signalees_.insert(v);
      r.Erreurs.push_back(std::move(erreur));
    }
  }
  return r;
}

void TTableVisees::Vide() {
  lignes_.clear();
  textes_.clear();
  signalees_.clear();
  aRapporter_.clear();
}

TValeurVisee* TTableVisees::Visee(int ligne) const {
  // Out-of-range rows, -1 included, give null; the other row accessors rely on it.
  return (ligne < 0 || ligne >= Nombre()) ? nullptr : lignes_[static_cast<size_t>(ligne)];
}

TVisee* TTableVisees::ViseePrincipale(int ligne) const {
  TValeurVisee* v = Visee(ligne);
  if (!v) return nullptr;
  // A splay row resolves to the shot it hangs on.
  return v->EstHabi ? static_cast<TViseeHabi*>(v)->ViseeDeRef : static_cast<TVisee*>(v);
}

bool TTableVisees::EstHabi(int ligne) const {
  const TValeurVisee* v = Visee(ligne);
  return v && v->EstHabi;
}

int TTableVisees::LigneDe(const TValeurVisee* visee) const {
  if (!visee) return -1;
  // Linear search; -1 for null or for a shot not in the table.
  const auto it = std::find(lignes_.begin(), lignes_.end(), visee);
  return it == lignes_.end() ? -1 : static_cast<int>(it - lignes_.begin());
}

void TTableVisees::Insere(int ligne, TValeurVisee* visee) {
  // The position is clamped into the table: -3 inserts first, a row past the end appends.
  ligne = std::clamp(ligne, 0, Nombre());
  // A new shot may take the address of one deleted earlier.
  textes_.erase(visee);
  signalees_.erase(visee);
  lignes_.insert(lignes_.begin() + ligne, visee);
}

void TTableVisees::Retire(int premier, int dernier) {
  premier = std::max(premier, 0);
  // The range is clamped: with 10 rows, Retire(-2, 100) removes rows 0..9; on an empty table the
  // last row is -1 and nothing happens.
  dernier = std::min(dernier, Nombre() - 1);
  if (premier > dernier) return;
  for (int i = premier; i <= dernier; ++i) {
    textes_.erase(lignes_[static_cast<size_t>(i)]);
    signalees_.erase(lignes_[static_cast<size_t>(i)]);
  }
  lignes_.erase(lignes_.begin() + premier, lignes_.begin() + dernier + 1);
}

// Detache leaves the table without rows and Rattache puts a list back; neither touches the text
// cache nor the reported set.
std::vector<TValeurVisee*> TTableVisees::Detache() {
  std::vector<TValeurVisee*> r;
  r.swap(lignes_);
  return r;
}

void TTableVisees::Rattache(std::vector<TValeurVisee*> lignes) { lignes_ = std::move(lignes); }

const std::string& TTableVisees::Texte(int ligne, int colonne) {
  // A static empty string, so invalid cells can still be answered with a reference.
  static const std::string vide;
  TValeurVisee* v = Visee(ligne);
  if (!v || colonne < 0 || colonne >= static_cast<int>(std::tuple_size_v<TextesLigne>)) return vide;
  auto it = textes_.find(v);
  if (it == textes_.end()) {
    // The cache holds the rows drawn lately; past its bound it starts again
    // (the rows on screen are made again at once).
    if (textes_.size() >= CacheMaxi) textes_.clear();
    TextesLigne t;
    fabrique_(*v, t);
    it = textes_.emplace(v, std::move(t)).first;
  }
  // The reference stays valid only until the cache next changes.
  return it->second[static_cast<size_t>(colonne)];
}

bool TTableVisees::TextesFaits(int ligne) const {
  const TValeurVisee* v = Visee(ligne);
  return v && textes_.count(v) > 0;
}

void TTableVisees::Invalide(int ligne) {
  if (const TValeurVisee* v = Visee(ligne)) textes_.erase(v);
}

void TTableVisees::InvalideDepuis(int ligne) {
  // The cache holds only rows drawn lately: when the rows to walk outnumber
  // it, it is cheaper to let every row be made again when next drawn.
  const size_t reste = ligne <= 0 ? lignes_.size() : lignes_.size() - static_cast<size_t>(std::min(ligne, Nombre()));
  if (ligne <= 0 || reste > 4 * textes_.size()) {
    textes_.clear();
    return;
  }
  for (int i = ligne; i < Nombre(); ++i) textes_.erase(lignes_[static_cast<size_t>(i)]);
}

void TTableVisees::InvalideTout() { textes_.clear(); }

std::string TTableVisees::ErreurVisee(const TValeurVisee& visee) {
  if (visee.EstHabi) return {};
  const auto& v = static_cast<const TVisee&>(visee);
  // Only a main shot without a computed origin is faulty; splays never are.
  if (v.PtOrigCalc) return {};
  const survey::TPointSpeleo* p = v.PtCalc ? v.PtCalc : v.PointVise;
  // The message names the computed station, else the aimed point, else nothing.
  return foundation::Msg(foundation::IdMsg::AppErreurSurVisee) + (p ? p->DesignPTopo : std::string());
}

bool TTableVisees::NoteErreurDessin(int ligne, const std::string& message) {
  const TValeurVisee* v = Visee(ligne);
  // False for an invalid row or a row already reported; otherwise the message is queued.
  if (!v || !signalees_.insert(v).second) return false;
  aRapporter_.push_back(message);
  return true;
}

std::vector<std::string> TTableVisees::ErreursARapporter() {
  std::vector<std::string> r;
  r.swap(aRapporter_);
  return r;
}

}  // namespace app
