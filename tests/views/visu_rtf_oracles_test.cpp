// The title-block rich text read from fixtures of two writers: one shaped as
// the rich edit control writes it (written by hand from the published RTF
// 1.x format) and one written by LibreOffice (make_rtf_fixtures.sh).  Our
// reader is checked on its own against the documents' known content, then
// against two other readers of the same files: `unrtf --text` (the text
// lines) and `soffice --headless --convert-to html` (bold, italic, underline,
// alignment and colour of every character).  Each oracle test skips when its
// program is missing.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "foundation/codage.h"
#include "tests/support/commande.h"
#include "tests/support/dossier_temp.h"
#include "tests/support/oracles.h"
#include "views/visu_rtf.h"

namespace {

using views::TTexteRTF;

// Checks the title-block RTF reader against fixture files. LignesDuFichier splits each file into
// lines, and Lit passes them to LitTexteRTF. TexteLigne joins a line's segments into one string
// for comparing plain text. CaracteresLus and CaracteresHtml flatten our reading and LibreOffice's
// HTML into per-line lists of styled visible characters. Those lists are compared through Car's
// defaulted equality. Execute runs the external programs with their error output discarded.
const std::string Dossier = std::string(GRAVELUNE_SOURCE_DIR) + "/tests/views/fixtures/rtf/";
// Base names only: each one gives the .rtf input and the .html file that soffice writes.
const char* const Fixtures[] = {"cartouche_richedit", "cartouche_libreoffice"};

// Splits on '\n' and drops every '\r', so CRLF and LF files give the same lines. A last line
// without a newline is kept, and a final newline adds no empty line.
std::vector<std::string> LignesDuFichier(const std::string& chemin) {
  const std::string octets = testsupport::LitOctets(chemin);
  std::vector<std::string> lignes;
  std::string l;
  for (char c : octets) {
    if (c == '\n') {
      lignes.push_back(l);
      l.clear();
    } else if (c != '\r') {
      l += c;
    }
  }
  if (!l.empty()) lignes.push_back(l);
  return lignes;
}

TTexteRTF Lit(const std::string& fixture) { return views::LitTexteRTF(LignesDuFichier(Dossier + fixture + ".rtf")); }

// Segments are joined with no separator, so the runs of a styled line read back as one string.
std::string TexteLigne(const views::TLigneFormatee& l) {
  std::string t;
  for (const auto& s : l.ListeTextes) t += s->Texte;
  return t;
}

// The tests treat an empty result as a failed command.
std::optional<std::string> Execute(const std::string& commande) {
  return testsupport::SortieSiReussie(commande + " 2>/dev/null");
}

// One visible character with its style.
struct Car {
  // One character as UTF-8 bytes, so "é" is one entry of two bytes.
  std::string c;
  bool gras = false, italique = false, souligne = false;
  platform::Colour couleur = platform::kBlack;
  // The defaults match a fresh Car, which CaracteresHtml also uses at the start of each paragraph.
  int32_t alignement = views::AlignGauche;
  // Defaulted equality compares every field. EXPECT_EQ uses it, with operator<< printing the
  // colour in hex.
  friend bool operator==(const Car&, const Car&) = default;
};
std::ostream& operator<<(std::ostream& o, const Car& c) {
  return o << c.c << (c.gras ? " gras" : "") << (c.italique ? " italique" : "") << (c.souligne ? " souligné" : "")
           << " couleur " << std::hex << c.couleur << std::dec << " alignement " << c.alignement;
}

// Every non-blank character of each line, with the style of its segment.
std::vector<std::vector<Car>> CaracteresLus(const TTexteRTF& r) {
  std::vector<std::vector<Car>> lignes;
  for (const auto& l : r.Lignes) {
    auto& ligne = lignes.emplace_back();
    for (const auto& s : l->ListeTextes) {
      // Converting to UTF-32 makes each code point one Car, whatever its UTF-8 length.
      const std::u32string u = foundation::VersUtf32(s->Texte);
      for (char32_t c : u) {
        // Spaces, tabs and no-break spaces are skipped, as CaracteresHtml does, because the
        // writers lay out whitespace differently.
        if (c == U' ' || c == U'\t' || c == U'\u00A0') continue;
        Car car;
        foundation::AjouteCaractere(car.c, c);
        car.gras = s->UnFormat.Gras;
        car.italique = s->UnFormat.Italique;
        car.souligne = s->UnFormat.Souligne;
        car.couleur = s->UnFormat.Couleur;
        // Alignment comes from the line and style from the segment, so every character of a line
        // shares one alignment.
        car.alignement = l->Alignmt;
        ligne.push_back(car);
      }
    }
  }
  return lignes;
}

TEST(RTFAutresEcrivains, LibreOfficeRelu) {
  const TTexteRTF r = Lit("cartouche_libreoffice");
  std::vector<std::string> textes;
  for (const auto& l : r.Lignes) textes.push_back(TexteLigne(*l));
  const std::vector<std::string> attendus = {"Gouffre de la Pierre", "Topographie soulignée", "Un mot rouge ici",
                                             "Report\t2026",          "Échelle à 1:1000 éé",   "Cadre à droite"};
  // ASSERT stops the test before l[0] to l[5] are indexed if the line count differs.
  ASSERT_EQ(textes, attendus);
  const auto& l = r.Lignes;
  EXPECT_EQ(l[0]->Alignmt, views::AlignCentre);
  EXPECT_EQ(l[5]->Alignmt, views::AlignDroite);
  for (size_t i = 1; i < 5; ++i) EXPECT_EQ(l[i]->Alignmt, views::AlignGauche) << i;
  const auto& titre = l[0]->ListeTextes[0]->UnFormat;
  EXPECT_TRUE(titre.Gras);
  EXPECT_EQ(titre.Taille, 28);
  EXPECT_EQ(titre.Police, "Liberation Serif");
  const auto& topo = l[1]->ListeTextes[0]->UnFormat;
  EXPECT_TRUE(topo.Italique && topo.Souligne && !topo.Gras);
  ASSERT_EQ(l[2]->ListeTextes.size(), 3u);
  EXPECT_EQ(l[2]->ListeTextes[1]->Texte, "rouge");
  // Colour keeps red in the low byte, as CaracteresHtml's #RRGGBB conversion shows, so 0x0000FF is
  // pure red.
  EXPECT_EQ(l[2]->ListeTextes[1]->UnFormat.Couleur, 0x0000FFu);
  // After the red word, the colour of the last segment is back to black.
  EXPECT_EQ(l[2]->ListeTextes[2]->UnFormat.Couleur, platform::kBlack);
  EXPECT_EQ(l[4]->ListeTextes[0]->UnFormat.Police, "Liberation Mono");
  EXPECT_EQ(l[5]->ListeTextes[0]->UnFormat.Police, "Liberation Serif");
}

TEST(RTFAutresEcrivains, RichEditRelu) {
  const TTexteRTF r = Lit("cartouche_richedit");
  std::vector<std::string> textes;
  for (const auto& l : r.Lignes) textes.push_back(TexteLigne(*l));
  const std::vector<std::string> attendus = {"Plan du réseau", "Topographie 2026", "Un mot rouge et bleu",
                                             "Report\t12\tfin", "Cadre À droite {1}"};
  ASSERT_EQ(textes, attendus);
  EXPECT_EQ(r.Lignes[0]->Alignmt, views::AlignCentre);
  EXPECT_EQ(r.Lignes[4]->Alignmt, views::AlignDroite);
  EXPECT_EQ(r.Lignes[1]->ListeTextes[0]->UnFormat.Police, "Times New Roman");
  EXPECT_EQ(r.Lignes[0]->ListeTextes[0]->UnFormat.Police, "Arial");
}

// unrtf writes each \tab as the end of a line and the text in Latin-1; the
// lines are compared with ours split at the tabs, blanks trimmed.
TEST(RTFOracleUnrtf, MemesLignesDeTexte) {
  EXIGE_PROGRAMMES("unrtf");
  for (const char* f : Fixtures) {
    SCOPED_TRACE(f);
    // The path is single-quoted for the shell.
    const auto sortie = Execute("unrtf --text '" + Dossier + f + ".rtf'");
    ASSERT_TRUE(sortie.has_value());
    // The Latin-1 output is converted so it compares with our UTF-8 text.
    const std::string texte = foundation::DepuisLatin1(*sortie);
    // Splits at newlines and tabs and trims spaces at both ends. Because the loop runs while debut
    // <= size, a trailing separator or an empty string still adds one empty entry: "a\tb" gives
    // "a" and "b", and "" gives "".
    auto coupe = [](const std::string& t, std::vector<std::string>& lignes) {
      size_t debut = 0;
      while (debut <= t.size()) {
        size_t fin = t.find_first_of("\n\t", debut);
        if (fin == std::string::npos) fin = t.size();
        std::string l = t.substr(debut, fin - debut);
        while (!l.empty() && l.back() == ' ') l.pop_back();
        while (!l.empty() && l.front() == ' ') l.erase(l.begin());
        lignes.push_back(l);
        debut = fin + 1;
      }
    };
    // The text follows unrtf's line of dashes.
    const size_t trait = texte.find("-----------------\n");
    ASSERT_NE(trait, std::string::npos);
    std::vector<std::string> oracle;
    // 18 skips the 17 dashes and their newline.
    coupe(texte.substr(trait + 18), oracle);
    while (!oracle.empty() && oracle.back().empty()) oracle.pop_back();
    std::vector<std::string> nous;
    // Our lines are cut the same way, so a tab inside a line becomes a separate entry on both
    // sides.
    for (const auto& l : Lit(f).Lignes) coupe(TexteLigne(*l), nous);
    EXPECT_EQ(nous, oracle);
  }
}

// The HTML LibreOffice writes from the RTF, walked tag by tag: paragraphs
// with their alignment; <b>, <i>, <u>, <font color> and the span styles that
// switch them off.
std::vector<std::vector<Car>> CaracteresHtml(const std::string& html) {
  std::vector<std::vector<Car>> lignes;
  // Each open tag saves the style in force before it, so its closing tag can restore that style.
  struct Ouvert {
    std::string balise;
    Car avant;
  };
  std::vector<Ouvert> pile;
  Car etat;
  bool dansParagraphe = false;
  // Returns the text between the quotes after name=", or an empty string if the attribute is
  // absent.
  auto attribut = [](const std::string& balise, const std::string& nom) -> std::string {
    const size_t p = balise.find(nom + "=\"");
    if (p == std::string::npos) return "";
    const size_t d = p + nom.size() + 2;
    return balise.substr(d, balise.find('"', d) - d);
  };
  // Reading starts at <body, so nothing in the head is counted. If there is no body, i is npos and
  // no lines are returned.
  size_t i = html.find("<body");
  while (i < html.size()) {
    if (html[i] == '<') {
      const size_t fin = html.find('>', i);
      if (fin == std::string::npos) break;
      const std::string balise = html.substr(i + 1, fin - i - 1);
      i = fin + 1;
      if (balise.empty()) continue;
      // A closing tag pops entries up to and including the one with its name, restoring each saved
      // style. Inner tags left open are unwound along the way.
      if (balise[0] == '/') {
        const std::string nom = balise.substr(1);
        if (nom == "p") dansParagraphe = false;
        while (!pile.empty()) {
          const Ouvert o = pile.back();
          pile.pop_back();
          etat = o.avant;
          if (o.balise == nom) break;
        }
        continue;
      }
      const std::string nom = balise.substr(0, balise.find_first_of(" /"));
      if (nom != "p" && nom != "b" && nom != "i" && nom != "u" && nom != "font" && nom != "span") continue;
      pile.push_back({nom, etat});
      // Each paragraph starts a new line with default style, taking its alignment from align:
      // "center", "right", or left otherwise.
      if (nom == "p") {
        dansParagraphe = true;
        lignes.emplace_back();
        etat = Car{};
        const std::string a = attribut(balise, "align");
        etat.alignement = a == "center" ? views::AlignCentre : a == "right" ? views::AlignDroite : views::AlignGauche;
      }
      if (nom == "b") etat.gras = true;
      if (nom == "i") etat.italique = true;
      if (nom == "u") etat.souligne = true;
      const std::string couleur = attribut(balise, "color");
      // #RRGGBB is reordered so red lands in the low byte: #FF0000 becomes 0x0000FF.
      if (nom == "font" && couleur.size() == 7)
        etat.couleur = static_cast<platform::Colour>(std::stoul(couleur.substr(5, 2), nullptr, 16) << 16 |
                                                     std::stoul(couleur.substr(3, 2), nullptr, 16) << 8 |
                                                     std::stoul(couleur.substr(1, 2), nullptr, 16));
      // Span styles that switch bold, italic or underline off undo the effect of enclosing <b>,
      // <i> or <u> tags.
      const std::string style = attribut(balise, "style");
      if (style.find("font-weight: normal") != std::string::npos) etat.gras = false;
      if (style.find("font-style: normal") != std::string::npos) etat.italique = false;
      if (style.find("text-decoration: none") != std::string::npos) etat.souligne = false;
      continue;
    }
    std::string c;
    // Only &amp;, &lt;, &gt; and &quot; are decoded; any other entity becomes a space and is then
    // skipped.
    if (html[i] == '&') {
      const size_t fin = html.find(';', i);
      const std::string entite = html.substr(i, fin - i + 1);
      c = entite == "&amp;" ? "&" : entite == "&lt;" ? "<" : entite == "&gt;" ? ">" : entite == "&quot;" ? "\"" : " ";
      i = fin + 1;
    } else {
      size_t j = i;
      // LitCaractere moves j past one UTF-8 character, so multi-byte characters stay whole.
      foundation::LitCaractere(html, j);
      c = html.substr(i, j - i);
      i = j;
    }
    // Only text inside a paragraph counts, with the same whitespace skipped as in CaracteresLus.
    if (!dansParagraphe || c == " " || c == "\n" || c == "\t" || c == "\r" || c == "\u00A0") continue;
    Car car = etat;
    car.c = c;
    lignes.back().push_back(car);
  }
  return lignes;
}

TEST(RTFOracleLibreOffice, MemesStylesAlignementsEtCouleurs) {
  EXIGE_PROGRAMMES("soffice");
  // A temporary profile keeps soffice from using the user's own installation settings, and the
  // output goes to its own temporary folder.
  testsupport::DossierTemp profil;
  testsupport::DossierTemp sortie;
  std::string commande = "soffice -env:UserInstallation=file://" + profil.Chemin() +
                         " --headless --convert-to html --outdir '" + sortie.Chemin() + "'";
  // All fixtures are converted in a single soffice run.
  for (const char* f : Fixtures) commande += std::string(" '") + Dossier + f + ".rtf'";
  ASSERT_TRUE(Execute(commande + " >/dev/null").has_value());
  for (const char* f : Fixtures) {
    SCOPED_TRACE(f);
    const std::string html = testsupport::LitOctets(sortie.Fichier(std::string(f) + ".html"));
    ASSERT_FALSE(html.empty());
    const auto oracle = CaracteresHtml(html);
    const auto nous = CaracteresLus(Lit(f));
    // Line counts and then each line's length are checked with ASSERT, so the indexing below stays
    // in range.
    ASSERT_EQ(nous.size(), oracle.size());
    for (size_t l = 0; l < nous.size(); ++l) {
      ASSERT_EQ(nous[l].size(), oracle[l].size()) << "ligne " << l;
      for (size_t k = 0; k < nous[l].size(); ++k) EXPECT_EQ(nous[l][k], oracle[l][k]) << "ligne " << l << " car " << k;
    }
  }
}

}  // namespace
