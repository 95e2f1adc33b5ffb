#pragma once
// The comment lines of a station or a shot.  Most stations and shots of a
// large network have none: the lines are held only once written (a
// TALaDemande), and an empty comment takes a pointer.  Reading gives the
// lines as a foundation::TMesStringList (an empty one when none were
// written).
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "foundation/catalogue.h"
#include "survey/a_la_demande.h"

namespace survey {

class TLignesCommentaire {
 public:
  using Lignes = foundation::TMesStringList;
  using value_type = std::string;
  using iterator = Lignes::const_iterator;
  using const_iterator = Lignes::const_iterator;

  TLignesCommentaire() = default;
  TLignesCommentaire(const TLignesCommentaire& autre) { *this = autre; }
  TLignesCommentaire& operator=(const TLignesCommentaire& autre) {
    if (this != &autre) *this = autre.Lues();
    return *this;
  }
  TLignesCommentaire& operator=(const std::vector<std::string>& lignes) {
    if (lignes.empty())
      lignes_.Libere();
    else
      Ecrit().assign(lignes.begin(), lignes.end());
    return *this;
  }

  // The lines as read.
  const Lignes& Lues() const { return *lignes_; }
  operator const Lignes&() const { return Lues(); }
  // The lines to change, made on first use.
  Lignes& Ecrit() { return lignes_.Ecrit(); }

  bool empty() const { return !lignes_.Fait() || lignes_->empty(); }
  size_t size() const { return lignes_.Fait() ? lignes_->size() : 0; }
  const_iterator begin() const { return Lues().begin(); }
  const_iterator end() const { return Lues().end(); }
  const std::string& operator[](size_t i) const { return Lues()[i]; }
  const std::string& front() const { return Lues().front(); }
  const std::string& back() const { return Lues().back(); }
  // Lines trimmed and joined as foundation::TMesStringList::Texte does.
  std::string Texte() const { return Lues().Texte(); }

  void clear() { lignes_.Libere(); }
  void push_back(std::string ligne) { Ecrit().push_back(std::move(ligne)); }

  friend bool operator==(const TLignesCommentaire& a, const TLignesCommentaire& b) { return a.Lues() == b.Lues(); }
  friend bool operator==(const TLignesCommentaire& a, const std::vector<std::string>& b) {
    return static_cast<const std::vector<std::string>&>(a.Lues()) == b;
  }

 private:
  TALaDemande<Lignes> lignes_;
};

// A comment that was never written is one pointer.
static_assert(sizeof(TLignesCommentaire) == sizeof(void*));

}  // namespace survey
