#pragma once
// What the loop windows show without their widgets: the colours of the
// adjustment chains, loops and galleries, the runs of shots drawn in those
// colours, and the rows of the misclosure list.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace survey {
class TCavite;
class TGalerie;
class TListeDeVisees;
class TPointSpeleo;
class TReseau;
class TVisee;
}  // namespace survey

namespace views {

// The ten pens of the loop windows (red in the low byte): green, red, lime,
// grey, aqua, silver, maroon, navy, purple, olive.  They are taken modulo 9:
// the tenth is never used.
inline constexpr std::array<uint32_t, 10> PaletteBoucles{0x008000, 0x0000FF, 0x00FF00, 0x808080, 0xFFFF00,
                                                         0xC0C0C0, 0x000080, 0x800000, 0x800080, 0x008080};
// The pen of number n (a chain, a loop or a gallery's colour index), n
// modulo 9 (a negative n as its positive residue).
uint32_t CouleurBoucle(int n);

// A polyline of stations drawn in the colour of Numero.
struct TTronconColore {
  int Numero = 0;
  std::vector<const survey::TPointSpeleo*> Points;
};

// The shots in their order (the cave's survey order), each run of
// consecutive shots of one number that continue from the previous shot's end
// as one polyline; a shot that starts a gallery, ends on a side station or
// does not start where the previous one ended starts a new polyline.  A shot
// whose number is negative is not drawn.
std::vector<TTronconColore> TronconsColores(const survey::TListeDeVisees& visees,
                                            const std::function<int(const survey::TVisee&)>& numero);

// Each gallery's colour index: (the position of its first shot in the shot
// list of its start station + the colour index of that station's gallery +
// 1) modulo 9; the first gallery, and a gallery starting from a station of
// no gallery coloured before it (a surface point), take 0.  Galleries
// without shots are not listed.
std::vector<std::pair<const survey::TGalerie*, int>> CouleursGaleries(const survey::TCavite& c);

// A row of the misclosure list: its text, in its chain's or loop's colour
// (none: the list's own colour).
struct TLigneEcart {
  std::string Texte;
  std::optional<uint32_t> Couleur;
  friend bool operator==(const TLigneEcart&, const TLigneEcart&) = default;
};

// The rows: when the network has adjustments, "Compensations", one row per
// adjustment "de " start " à " end " dx = " dx " dy = " dy " dz = " dz
// " dl = " the horizontal misclosure, an empty row, "EMQ sur les
// compensations : " + √PrecisCav of the active cave 12 wide, an empty row;
// then, when loops exist, "Bouclages" and per loop and per branch but the
// last "de " common station " à " the branch's arrival " dx = " " dy = "
// " dz = ", or "Erreur" for a loop without common station.  Values have two
// decimals and no blanks.
std::vector<TLigneEcart> LignesEcarts(const survey::TReseau& reseau, const survey::TCavite* active);

// A real with two decimals, without blanks ("-0.25").
std::string EcartTexte(double v);

}  // namespace views
