#pragma once
// The network a view or an editor shows, handed to it when it is made: a
// handle that reads the network while it lives and nothing once it goes, so
// that no window keeps a network past its document.
#include <memory>

namespace survey {

class TCavite;
class TReseau;

class TReseauTenu {
 public:
  TReseauTenu() = default;
  explicit TReseauTenu(TReseau* reseau);
  // The network, or none once it went (or when none was given).
  TReseau* Reseau() const {
    std::shared_ptr<TReseau* const> p = jeton_.lock();
    return p ? *p : nullptr;
  }
  // The network's active cave, none without a network.
  TCavite* CaviteActive() const;

 private:
  std::weak_ptr<TReseau* const> jeton_;
};

// The open document's network, as the program hands it to the views and
// editors it makes (none while no document is open).
TReseauTenu ReseauDuDocument();

}  // namespace survey
