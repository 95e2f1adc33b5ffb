#pragma once
// The process's resident memory as the benchmarks report it: a field of
// /proc/self/status and the reset of its peak.
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>

namespace bench {

// A field of /proc/self/status ("VmHWM", "VmRSS") in bytes; -1 when absent.
inline int64_t StatutOctets(const std::string& champ) {
  std::ifstream f("/proc/self/status");
  std::string ligne;
  const std::string cle = champ + ":";
  while (std::getline(f, ligne))
    if (ligne.compare(0, cle.size(), cle) == 0) return std::stoll(ligne.substr(cle.size())) * 1024;
  return -1;
}

// Brings the resident memory's peak (VmHWM) down to the present resident
// memory; false when the system does not allow it.
inline bool RemetPicAZero() {
  std::ofstream f("/proc/self/clear_refs");
  f << "5";
  f.flush();
  return static_cast<bool>(f);
}

// The growth of the resident memory's peak over what the process held when
// the measure began (the highest over the notes taken), in MB; 0 when the
// system does not let the peak be reset.
class PicMemoire {
 public:
  PicMemoire() : remis_(RemetPicAZero()), depart_(StatutOctets("VmRSS")) {}
  void Note() {
    if (remis_) pic_ = std::max(pic_, static_cast<double>(StatutOctets("VmHWM") - depart_) / (1 << 20));
  }
  double Mo() const { return pic_; }

 private:
  bool remis_;
  int64_t depart_;
  double pic_ = 0;
};

}  // namespace bench
