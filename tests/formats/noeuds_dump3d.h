#pragma once
// The named stations of a Survex .3d file as dump3d lists them.
#include <array>
#include <map>
#include <sstream>
#include <string>

#include "foundation/chaines.h"

namespace testformats {

// The position of each named station of dump3d's output ("NODE x y z
// [name] ..."), by its full name; the anonymous ones (splays' ends) left out.
inline std::map<std::string, std::array<double, 3>> NoeudsDump3d(const std::string& sortie) {
  std::map<std::string, std::array<double, 3>> r;
  std::istringstream lignes(sortie);
  for (std::string ligne; std::getline(lignes, ligne);) {
    if (ligne.rfind("NODE ", 0) != 0) continue;
    std::istringstream m(ligne.substr(5));
    std::string x, y, z, n;
    m >> x >> y >> z >> n;
    if (n.size() < 3) continue;
    std::array<double, 3> p{};
    if (foundation::LitReel(x, p[0]) && foundation::LitReel(y, p[1]) && foundation::LitReel(z, p[2]))
      r[n.substr(1, n.size() - 2)] = p;
  }
  return r;
}

}  // namespace testformats
