#pragma once
// The document a verb works on, kept until the process ends: freeing a large
// network object by object (hundreds of thousands of stations and shots) costs
// as much as a good part of its computation, for memory the system takes
// back at once when the process is gone.
#include <memory>
#include <string>

namespace survey {
class TReseau;
}

namespace cavtool {

// The document composition installed and the file read (OuvreReseau); none
// when it cannot be read (its message on standard error).  The network is
// never freed: it stays reachable until the process ends, so that the leak
// checker of the sanitised builds does not count it.
survey::TReseau* OuvreDocument(const std::string& chemin);

// Anything else that lives as long as the document and refers to it (a view
// built on it) is kept the same way.
template <class T>
T& GardeJusquALaFin(std::unique_ptr<T> objet);

namespace detail {
void Garde(std::shared_ptr<void> objet);
}

template <class T>
T& GardeJusquALaFin(std::unique_ptr<T> objet) {
  T& r = *objet;
  detail::Garde(std::shared_ptr<T>(std::move(objet)));
  return r;
}

}  // namespace cavtool
