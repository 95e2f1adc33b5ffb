#pragma once
// A generated SVG document styled by a large style sheet: `regles` rules
// (by class, by id, by type and class with two classes, by type) over
// `elements` small paths, each carrying an id and two classes, 500 to a
// row of a 500 x (elements / 500) document.  20,000 rules over 60,000
// paths make some 3.5 MB.
#include <cstdio>
#include <string>

namespace bench {

inline std::string DocumentReglesDeStyle(int regles, int elements) {
  std::string s = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"500\" height=\"" +
                  std::to_string(elements / 500 + 1) + "\"><style>\n";
  char t[160];
  for (int i = 0; i < regles; ++i) {
    switch (i % 4) {
      case 0:
        std::snprintf(t, sizeof t, ".c%d { fill: #%03x; stroke-width: %d }\n", i % 5000, i % 4096, i % 7);
        break;
      case 1:
        std::snprintf(t, sizeof t, "#e%d { stroke: #%03x }\n", i * 3, i % 4096);
        break;
      case 2:
        std::snprintf(t, sizeof t, "path.c%d.d%d { stroke-opacity: 0.5 }\n", i % 5000, i % 13);
        break;
      default:
        std::snprintf(t, sizeof t, "rect { fill-opacity: 0.%d }\n", i % 10);
    }
    s += t;
  }
  s += "</style>\n";
  for (int j = 0; j < elements; ++j) {
    std::snprintf(t, sizeof t, "<path id=\"e%d\" class=\"c%d d%d\" d=\"M%d %d h1 v1 z\"/>\n", j, j % 5000, j % 13,
                  j % 500, j / 500);
    s += t;
  }
  return s + "</svg>\n";
}

}  // namespace bench
