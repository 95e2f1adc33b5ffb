#pragma once
// The lines of a text file held in one buffer, each followed by CR LF as the
// file writes it, with the offset where each starts: a file of millions of
// lines costs its bytes and one offset per line instead of a string each,
// and the buffer is the file's text as it is saved.
#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace foundation {

class TLignesTexte {
 public:
  size_t size() const { return debuts_.size(); }
  bool empty() const { return debuts_.empty(); }
  void clear() {
    texte_.clear();
    debuts_.clear();
  }
  // Room for that many lines and bytes, so that a large file is not copied
  // at each doubling.
  void reserve(size_t lignes, size_t octets) {
    debuts_.reserve(lignes);
    texte_.reserve(octets);
  }

  // Line i without its end.
  std::string_view Ligne(size_t i) const {
    const size_t fin = i + 1 < debuts_.size() ? debuts_[i + 1] : texte_.size();
    return std::string_view(texte_).substr(debuts_[i], fin - 2 - debuts_[i]);
  }
  // A copy of line i, for a reader that keeps it.
  std::string operator[](size_t i) const { return std::string(Ligne(i)); }
  std::string back() const { return std::string(Ligne(size() - 1)); }

  void push_back(std::string_view ligne) {
    debuts_.push_back(texte_.size());
    texte_ += ligne;
    texte_ += "\r\n";
  }
  // A line made of pieces appended in place: Commence gives the buffer the
  // line is appended to, Termine ends it.
  std::string& Commence() {
    debuts_.push_back(texte_.size());
    return texte_;
  }
  void Termine() { texte_ += "\r\n"; }
  // Appends text to the last line.
  void AjouteALaDerniere(std::string_view t) {
    texte_.insert(texte_.size() - 2, t);
  }
  // The lines of another list from line premiere on.
  void Ajoute(const TLignesTexte& autre, size_t premiere = 0) {
    const size_t debut = autre.Debut(premiere);
    const size_t decalage = texte_.size() - debut;
    for (size_t i = premiere; i < autre.size(); ++i) debuts_.push_back(autre.debuts_[i] + decalage);
    texte_.append(autre.texte_, debut);
  }

  // The lines of another list before these: moved in place, without a
  // second copy of a large list when it has the room.
  void InsereAuDebut(const TLignesTexte& avant) {
    const size_t n = avant.texte_.size();
    texte_.insert(0, avant.texte_);
    for (size_t& d : debuts_) d += n;
    debuts_.insert(debuts_.begin(), avant.debuts_.begin(), avant.debuts_.end());
  }

  // The whole text, each line ended by CR LF.
  const std::string& Texte() const { return texte_; }
  // The offset of line i in Texte; size() gives the text's length.
  size_t Debut(size_t i) const { return i < debuts_.size() ? debuts_[i] : texte_.size(); }

  // The lines as copies, for the readers that walk them as strings.
  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = std::string;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = std::string;
    const_iterator(const TLignesTexte* l, size_t i) : l_(l), i_(i) {}
    std::string operator*() const { return (*l_)[i_]; }
    const_iterator& operator++() {
      ++i_;
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator r = *this;
      ++i_;
      return r;
    }
    bool operator==(const const_iterator& o) const { return i_ == o.i_; }

   private:
    const TLignesTexte* l_;
    size_t i_;
  };
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, size()}; }

 private:
  std::string texte_;
  std::vector<size_t> debuts_;
};

}  // namespace foundation
