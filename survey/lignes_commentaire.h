#pragma once
// The comment lines of a station or a shot.  Most stations and shots of a
// large network have none: the lines are held only once written, and an
// empty comment takes a pointer.  Reading gives the lines as a
// foundation::TMesStringList (an empty one when none were written).
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "foundation/catalogue.h"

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
      lignes_.reset();
    else
      Ecrit().assign(lignes.begin(), lignes.end());
    return *this;
  }

  // The lines as read.
  const Lignes& Lues() const { return lignes_ ? *lignes_ : Aucune(); }
  operator const Lignes&() const { return Lues(); }
  // The lines to change, made on first use.
  Lignes& Ecrit() {
    if (!lignes_) lignes_ = std::make_unique<Lignes>();
    return *lignes_;
  }

  bool empty() const { return !lignes_ || lignes_->empty(); }
  size_t size() const { return lignes_ ? lignes_->size() : 0; }
  const_iterator begin() const { return Lues().begin(); }
  const_iterator end() const { return Lues().end(); }
  const std::string& operator[](size_t i) const { return (*lignes_)[i]; }
  const std::string& front() const { return lignes_->front(); }
  const std::string& back() const { return lignes_->back(); }
  // Lines trimmed and joined as foundation::TMesStringList::Texte does.
  std::string Texte() const { return Lues().Texte(); }

  void clear() { lignes_.reset(); }
  void push_back(std::string ligne) { Ecrit().push_back(std::move(ligne)); }

  friend bool operator==(const TLignesCommentaire& a, const TLignesCommentaire& b) { return a.Lues() == b.Lues(); }
  friend bool operator==(const TLignesCommentaire& a, const std::vector<std::string>& b) {
    return static_cast<const std::vector<std::string>&>(a.Lues()) == b;
  }

 private:
  static const Lignes& Aucune() {
    static const Lignes aucune;
    return aucune;
  }
  std::unique_ptr<Lignes> lignes_;
};

}  // namespace survey
