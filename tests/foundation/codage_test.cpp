#include "foundation/codage.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "tests/support/oracles.h"
#include "tests/support/transcodage.h"

using namespace foundation;

TEST(Codage, Windows1252SansPerte) {
  std::string tous;
  for (int i = 0; i < 256; ++i) tous.push_back(static_cast<char>(i));
  const std::string utf8 = DepuisWindows1252(tous);
  EXPECT_EQ(VersWindows1252(utf8), tous);
  EXPECT_EQ(NombreCaracteres(utf8), 256u);
  // The undefined bytes keep their own code.
  EXPECT_EQ(DepuisWindows1252("\x81\x8D\x8F\x90\x9D"), "\u0081\u008D\u008F\u0090\u009D");
  EXPECT_EQ(DepuisWindows1252("\x80"), "€");
  EXPECT_EQ(VersWindows1252("日"), "?");
}

// A text appended after another: a non-ASCII character at every place of
// the runs of ASCII bytes that are copied eight at a time, and a malformed
// byte, each converted where it stands.
TEST(Codage, Windows1252AjouteAUnTexte) {
  const std::string ascii = "0123456789abcdefghijklmn";
  for (size_t i = 0; i <= ascii.size(); ++i) {
    std::string t = "avant:";
    AjouteWindows1252(t, ascii.substr(0, i) + "é" + ascii.substr(i));
    EXPECT_EQ(t, "avant:" + ascii.substr(0, i) + "\xE9" + ascii.substr(i)) << i;
    t = "\xE8";
    AjouteWindows1252(t, ascii.substr(0, i) + "\xC3" + ascii.substr(i) + "€");
    EXPECT_EQ(t, "\xE8" + ascii.substr(0, i) + "?" + ascii.substr(i) + "\x80") << i;
  }
}

TEST(Codage, AccordAvecIconv) {
  const std::string texte = "éèàçœ€";
  EXIGE_PROGRAMMES("iconv");
  FILE* p = ::popen("printf '%s' 'éèàçœ€' | iconv -f UTF-8 -t WINDOWS-1252 2>/dev/null", "r");
  ASSERT_NE(p, nullptr);
  std::string sortie;
  char tampon[64];
  size_t n;
  while ((n = std::fread(tampon, 1, sizeof tampon, p)) > 0) sortie.append(tampon, n);
  const int rc = ::pclose(p);
  ASSERT_TRUE(rc == 0 && !sortie.empty()) << "iconv sans WINDOWS-1252";
  // Oracle: iconv.
  EXPECT_EQ(VersWindows1252(texte), sortie);
  EXPECT_EQ(DepuisWindows1252(sortie), texte);
  EXPECT_EQ(sortie, "\xE9\xE8\xE0\xE7\x9C\x80");
}

// What Windows-1252 holds, character by character from U+0080 to U+2FFF,
// against iconv's table (the five bytes it leaves undefined aside: they
// map to the control characters of their code here).
TEST(Codage, HorsWindows1252SelonIconv) {
  EXIGE_PROGRAMMES("iconv");
  std::string lignes;
  std::vector<char32_t> caracteres;
  for (char32_t c = 0x80; c < 0x3000; ++c) {
    if (c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D) continue;
    caracteres.push_back(c);
    AjouteCaractere(lignes, c);
    lignes += '\n';
  }
  const std::string chemin = ::testing::TempDir() + "hors1252.txt";
  FILE* f = std::fopen(chemin.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fwrite(lignes.data(), 1, lignes.size(), f);
  std::fclose(f);
  FILE* p = ::popen(("iconv -c -f UTF-8 -t WINDOWS-1252 '" + chemin + "' 2>/dev/null").c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string sortie;
  char tampon[4096];
  size_t n;
  while ((n = std::fread(tampon, 1, sizeof tampon, p)) > 0) sortie.append(tampon, n);
  ::pclose(p);
  std::remove(chemin.c_str());
  ASSERT_FALSE(sortie.empty()) << "iconv sans WINDOWS-1252";
  std::cout << "[ oracle  ] iconv WINDOWS-1252\n";
  // One line per character: empty where iconv dropped it.
  size_t debut = 0;
  for (const char32_t c : caracteres) {
    const size_t fin = sortie.find('\n', debut);
    ASSERT_NE(fin, std::string::npos);
    const bool tenu = fin > debut;
    std::string t;
    AjouteCaractere(t, c);
    EXPECT_EQ(!PremierHorsWindows1252("a" + t + "b").has_value(), tenu) << std::hex << static_cast<uint32_t>(c);
    debut = fin + 1;
  }
  EXPECT_EQ(PremierHorsWindows1252("ab\xC3"), U'\xFFFD');  // malformed
  EXPECT_EQ(PremierHorsWindows1252("sans accent, é, €, œ"), std::nullopt);
  EXPECT_EQ(PremierHorsWindows1252("é1 Ω2 Δ3"), U'Ω');
}

TEST(Codage, TranslitteraWindows1252) {
  struct Cas {
    const char* avant;
    const char* apres;
  };
  const Cas cas[] = {
      {"Grotte de l'Œuf é€", "Grotte de l'Œuf é€"},  // held: unchanged
      {"Δ1", "D1"},
      {"Ω1", "O1"},
      {"Łukasz Gąsienica", "Lukasz Gasienica"},
      {"Jaskinia Wielka Śnieżna, Žiar", "Jaskinia Wielka Sniezna, Žiar"},  // Ž is Windows-1252's, ż is not
      {"Peștera Urșilor", "Pestera Ursilor"},
      {"Θέμα", "Thema"},
      {"Пещера Шульган-Таш", "Peshchera Shulgan-Tash"},
      {"Ёж", "Ezh"},
      {"10\u202Fm", "10 m"},            // narrow no-break space
      {"A\u2011B \u22122", "A-B -2"},  // non-breaking hyphen, minus
      {"Wu\u0308rzburg", "Würzburg"},    // a combining accent the code page composes
      {"Gus\u0301nice", "Gusnice"},      // one it does not: the letter alone
      {"\u0301a", "a"},
      {"洞1", "_1"},
      {"a\xC3", "a_"},  // malformed
  };
  for (const Cas& k : cas) {
    EXPECT_EQ(TranslitteraWindows1252(k.avant), k.apres) << k.avant;
    EXPECT_FALSE(PremierHorsWindows1252(TranslitteraWindows1252(k.avant))) << k.avant;
  }
  EXPECT_EQ(NomCaractere(U'Δ'), "« Δ » (U+0394)");
}

TEST(Codage, Utf8Malforme) {
  // A stray continuation byte and a truncated sequence each count as one character.
  const std::string s = "a\x80" "b\xC3";
  EXPECT_EQ(NombreCaracteres(s), 4u);
  EXPECT_EQ(VersWindows1252(s), "a?b?");
}

TEST(Codage, Casse) {
  EXPECT_EQ(EnMajuscules("éèàçœÿabc"), "ÉÈÀÇŒŸABC");
  EXPECT_EQ(EnMinuscules("ÉÈÀÇŒŸABC"), "éèàçœÿabc");
  EXPECT_EQ(EnMajuscules("×÷"), "×÷");
}

// Every byte of each other code page against the C library's iconv: the
// same character, or undefined in both.
TEST(Codage, PagesCommeIconv) {
  const std::pair<PageCode, const char*> pages[] = {
      {PageCode::Latin2, "ISO-8859-2"},    {PageCode::Cyrillique, "ISO-8859-5"}, {PageCode::Grec, "ISO-8859-7"},
      {PageCode::Windows1250, "CP1250"}, {PageCode::Windows1251, "CP1251"},  {PageCode::Windows1253, "CP1253"}};
  for (const auto& [page, nom] : pages) {
    for (int o = 0x80; o < 0x100; ++o) {
      const std::string octet(1, static_cast<char>(o));
      std::string attendu, lu;
      const bool defini = testsupport::Transcode(octet, nom, "UTF-8", attendu);
      EXPECT_EQ(DepuisPageCode(page, octet, lu), defini) << nom << " " << o;
      if (defini) EXPECT_EQ(lu, attendu) << nom << " " << o;
    }
    // ASCII as it is; a text with an undefined byte leaves the result alone.
    std::string texte = "avant";
    EXPECT_TRUE(DepuisPageCode(page, "Grotte 12", texte));
    EXPECT_EQ(texte, "Grotte 12");
  }
  std::string texte = "avant";
  EXPECT_FALSE(DepuisPageCode(PageCode::Grec, "a\xAE", texte));
  EXPECT_EQ(texte, "avant");
}
