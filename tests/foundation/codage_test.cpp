#include "foundation/codage.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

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
  FILE* p = ::popen("printf '%s' 'éèàçœ€' | iconv -f UTF-8 -t WINDOWS-1252 2>/dev/null", "r");
  if (!p) GTEST_SKIP() << "iconv absent";
  std::string sortie;
  char tampon[64];
  size_t n;
  while ((n = std::fread(tampon, 1, sizeof tampon, p)) > 0) sortie.append(tampon, n);
  const int rc = ::pclose(p);
  if (rc != 0 || sortie.empty()) GTEST_SKIP() << "iconv sans WINDOWS-1252";
  // Oracle: iconv.
  EXPECT_EQ(VersWindows1252(texte), sortie);
  EXPECT_EQ(DepuisWindows1252(sortie), texte);
  EXPECT_EQ(sortie, "\xE9\xE8\xE0\xE7\x9C\x80");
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
