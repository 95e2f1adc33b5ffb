#pragma once
// SVG documents made to stall a style index or a marker count, as the
// gate and the reader benchmarks read them (FichierHostile(cas)):
// - 0: one rule of 30 selectors over 466,000 declarations (4.2 MB), a
//   marker among them, over a shape of each selector's class;
// - 1: the same rule of 300 selectors;
// - 2: 999,000 rules of two classes (".a.bN", 22 MB) naming a marker,
//   over 400 shapes of class "a";
// - 3: a path of 100,001 vertices written "M0 0L.1.2.1.2…" (401 KB) under
//   a marker between vertices.
#include <string>

namespace bench {

inline const std::string DebutHostile =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\"><defs><marker id=\"m\"><path "
    "d=\"M0 0 L1 1\"/></marker></defs>";

inline std::string UneRegleHostile(int selecteurs) {
  std::string s = DebutHostile + "<style>";
  for (int i = 0; i < selecteurs; ++i) s += ".s" + std::to_string(i) + ",";
  s.back() = '{';
  for (int i = 0; i < 466000; ++i) s += i % 1000 ? "fill:red;" : "marker-end:url(#m);";
  s += "}</style>";
  for (int i = 0; i < selecteurs; ++i) s += "<path class=\"s" + std::to_string(i) + "\" d=\"M0 0 L5 5\"/>";
  return s + "</svg>";
}

inline std::string DeuxClassesHostiles() {
  std::string s = DebutHostile + "<style>";
  s.reserve(24 << 20);
  for (int i = 0; i < 999000; ++i) s += ".a.b" + std::to_string(i) + "{marker-mid:url(#m)}";
  s += "</style>";
  for (int i = 0; i < 400; ++i) s += "<path class=\"a\" d=\"M0 0 L1 1 L2 0\"/>";
  return s + "</svg>";
}

inline std::string SommetsHostiles() {
  std::string d = "M0 0L";
  for (int i = 0; i < 100000; ++i) d += ".1.2";
  return DebutHostile + "<path d=\"" + d + "\" marker-mid=\"url(#m)\"/></svg>";
}

inline std::string FichierHostile(int cas) {
  switch (cas) {
    case 0: return UneRegleHostile(30);
    case 1: return UneRegleHostile(300);
    case 2: return DeuxClassesHostiles();
    default: return SommetsHostiles();
  }
}

}  // namespace bench
