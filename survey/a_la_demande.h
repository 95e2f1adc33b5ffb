#pragma once
// A part of a station or a shot that most of them leave empty (a splay list,
// continuation notes), made on first write: a large network's 100,000
// stations and shots then hold a pointer each instead of an empty list.
// Reading an absent part reads an empty one shared by all; writing goes
// through Ecrit, which makes it.
#include <memory>

namespace survey {

template <class T>
class TALaDemande {
 public:
  TALaDemande() = default;
  TALaDemande(const TALaDemande&) = delete;
  TALaDemande& operator=(const TALaDemande&) = delete;

  // The part as it reads: an empty one when it was never made.
  const T& operator*() const { return partie_ ? *partie_ : Vide(); }
  const T* operator->() const { return &**this; }
  auto begin() const { return (**this).begin(); }
  auto end() const { return (**this).end(); }

  // The part to change, made on first use.
  T& Ecrit() {
    if (!partie_) partie_ = std::make_unique<T>();
    return *partie_;
  }
  bool Fait() const { return partie_ != nullptr; }
  // Gives the part back (it reads empty again).
  void Libere() { partie_.reset(); }

 private:
  static const T& Vide() {
    static const T vide;
    return vide;
  }
  std::unique_ptr<T> partie_;
};

}  // namespace survey
