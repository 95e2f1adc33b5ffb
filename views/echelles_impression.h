#pragma once
// The print scales offered by the scale boxes of the drawing view in page
// mode and of the page-index sheet: the nine standard scales and those added
// during the run, kept as ten-character texts with leading zeros so that the
// order of the texts is the order of the numbers, shown without the zeros
// after "Nouvelle...".  Scales are 32-bit denominators: 1:100000 stays
// 1:100000.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace views {

inline constexpr std::array<int32_t, 9> EchellesStandard{100, 200, 500, 1000, 2000, 5000, 10000, 25000, 50000};
// The first item of a scale box, which asks for a new scale.
inline constexpr std::string_view TexteNouvelleEchelle = "Nouvelle...";

// "0000001737" for 1737.
std::string CleEchelle(int32_t echelle);
// A box text read as a scale after the number clean-up (blanks removed);
// false unless it is a positive 32-bit integer.
bool LitEchelle(std::string_view texte, int32_t& echelle);

class TListeEchelles {
 public:
  // The nine standard scales.
  TListeEchelles();

  // Adds a positive scale in its place; true when the list grew (a scale
  // already listed, or one that is not positive, changes nothing).
  bool Ajoute(int32_t echelle);
  // Adds the scales of a list of keys (CleEchelle); keys that do not read
  // as a positive scale are ignored.
  void AjouteCles(const std::vector<std::string>& cles);

  // The keys, in order.
  const std::vector<std::string>& Cles() const { return cles_; }
  int32_t Echelle(int i) const;
  int Nombre() const { return static_cast<int>(cles_.size()); }
  // "Nouvelle..." then every scale without its padding zeros.
  std::vector<std::string> TextesBox() const;
  // The box item of a scale (1 for the first scale); -1 when not listed.
  int IndiceBox(int32_t echelle) const;

 private:
  std::vector<std::string> cles_;
};

}  // namespace views
