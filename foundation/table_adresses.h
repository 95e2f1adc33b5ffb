// A table from object addresses to small integers, in one array: the
// computation walks networks of 100,000 stations several times, and a node
// per entry (std::unordered_map) costs an allocation and a free per station
// at each walk.  Open addressing with linear probing; the table doubles when
// half full.  The null address is never a key.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace foundation {

template <class T>
class TTableAdresses {
 public:
  TTableAdresses() = default;
  explicit TTableAdresses(size_t prevus) { Reserve(prevus); }

  // Room for `prevus` keys without growing; the table is emptied.
  void Reserve(size_t prevus) {
    size_t n = 16;
    while (n < 2 * prevus) n *= 2;
    Dimensionne(n);
  }

  // Gives p the value v when p is not a key yet; false when it already was
  // (its value stays) or p is null.
  bool Insere(const T* p, int32_t v = 0) {
    if (!p) return false;
    if (2 * (taille_ + 1) > cases_.size()) Agrandit();
    Case& c = cases_[Place(p)];
    if (c.cle) return false;
    c.cle = p;
    c.valeur = v;
    ++taille_;
    return true;
  }

  // The value of p, or null when p is not a key.
  const int32_t* Trouve(const T* p) const {
    if (!p || cases_.empty()) return nullptr;
    const Case& c = cases_[Place(p)];
    return c.cle ? &c.valeur : nullptr;
  }
  bool Contient(const T* p) const { return Trouve(p) != nullptr; }
  size_t Taille() const { return taille_; }

 private:
  struct Case {
    const T* cle = nullptr;
    int32_t valeur = 0;
  };

  // The slot holding p, or the empty slot where p would go.
  size_t Place(const T* p) const {
    const size_t masque = cases_.size() - 1;
    // Fibonacci hashing of the address: its high bits, spread.
    size_t i = static_cast<size_t>((reinterpret_cast<uintptr_t>(p) * UINT64_C(0x9E3779B97F4A7C15)) >> decalage_) & masque;
    while (cases_[i].cle && cases_[i].cle != p) i = (i + 1) & masque;
    return i;
  }

  void Dimensionne(size_t n) {
    cases_.assign(n, Case{});
    taille_ = 0;
    decalage_ = 64;
    for (size_t k = n; k > 1; k /= 2) --decalage_;
  }

  void Agrandit() {
    std::vector<Case> anciennes;
    anciennes.swap(cases_);
    Dimensionne(anciennes.empty() ? 16 : 2 * anciennes.size());
    for (const Case& c : anciennes)
      if (c.cle) {
        cases_[Place(c.cle)] = c;
        ++taille_;
      }
  }

  std::vector<Case> cases_;
  size_t taille_ = 0;
  unsigned decalage_ = 64;
};

}  // namespace foundation
