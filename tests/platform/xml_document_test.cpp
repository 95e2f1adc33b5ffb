// XML documents: encodings, references decoded once, entities of a DOCTYPE
// left as they stand, names taken literally, text elements, refusals.
#include "platform/xml_document.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::XmlDocument;
using platform::XmlNode;

namespace {

// UTF-16 bytes of an ASCII or Latin-1 text, little or big endian, with a
// byte order mark.
std::string Utf16(std::u16string_view texte, bool grosBout) {
  // FE FF is the big-endian byte order mark and FF FE the little-endian one; the big-endian case
  // below relies on it alone, having no XML declaration.
  std::string r = grosBout ? std::string("\xFE\xFF", 2) : std::string("\xFF\xFE", 2);
  for (char16_t c : texte) {
    // Each code unit splits into two bytes: é (U+00E9) gives 00 E9 big endian and E9 00 little
    // endian. Only single code units are written, which is enough for ASCII and Latin-1.
    const char hi = static_cast<char>(c >> 8), lo = static_cast<char>(c & 0xFF);
    r += grosBout ? hi : lo;
    r += grosBout ? lo : hi;
  }
  return r;
}

// The text of the first element child of the document element.
std::string TextePremierFils(const std::string& octets) {
  XmlDocument d;
  // On a refused document the result is a marked string carrying the parser's message, so a
  // failing row shows why instead of reading from an absent element.
  if (!d.Parse(octets)) return "ÉCHEC " + d.Error();
  return std::string(d.DocumentElement().FirstChild().Text());
}

}  // namespace

TEST(DocumentXml, EncodagesEtReferences) {
  struct Cas {
    const char* nom;
    std::string octets;
    std::string texte;  // UTF-8
  };
  // Expected texts are UTF-8, so a declared Latin-1 byte E9 must come out as C3 A9. &amp;lt;
  // yields &lt; and not <, because a decoded ampersand doesn't start a new reference. An unknown
  // entity is kept as written and doesn't fail the parse.
  const Cas cas[] = {
      {"UTF-8", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><svg><text>caf\xC3\xA9</text></svg>", "caf\xC3\xA9"},
      {"Latin-1 déclaré ISO-8859-1", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><svg><text>caf\xE9</text></svg>",
       "caf\xC3\xA9"},
      {"Latin-1 déclaré latin1", "<?xml version='1.0' encoding='latin1'?><svg><text>\xC9t\xE9</text></svg>",
       "\xC3\x89t\xC3\xA9"},
      {"UTF-16 petit bout", Utf16(u"<?xml version=\"1.0\" encoding=\"UTF-16\"?><svg><text>\u00e9t\u00e9</text></svg>", false),
       "\xC3\xA9t\xC3\xA9"},
      {"UTF-16 gros bout", Utf16(u"<svg><text>\u00e9</text></svg>", true), "\xC3\xA9"},
      {"références prédéfinies et numériques", "<svg><text>&lt;a&gt; &amp; &apos;&quot; &#233;&#x41;</text></svg>",
       "<a> & '\" \xC3\xA9" "A"},
      {"décodées une seule fois", "<svg><text>&amp;lt;&amp;amp;</text></svg>", "&lt;&amp;"},
      {"section CDATA", "<svg><text><![CDATA[x < y & z]]></text></svg>", "x < y & z"},
      {"entité inconnue laissée telle quelle", "<svg><text>a &inconnue; b</text></svg>", "a &inconnue; b"},
  };
  for (const Cas& c : cas) EXPECT_EQ(TextePremierFils(c.octets), c.texte) << c.nom;
}

TEST(DocumentXml, DoctypeSauteSansEntitesDeveloppees) {
  // A billion laughs: the entities of the internal subset are never expanded.
  std::string rires = "<?xml version=\"1.0\"?>\n<!DOCTYPE svg [\n<!ENTITY lol \"lol\">\n";
  // lol1 holds ten references to lol, and each lolN holds ten to the one before it, so expanding
  // lol9 would produce 10^9 copies of lol.
  for (int i = 1; i <= 9; ++i) {
    rires += "<!ENTITY lol" + std::to_string(i) + " \"";
    for (int j = 0; j < 10; ++j) rires += "&lol" + (i > 1 ? std::to_string(i - 1) : std::string()) + ";";
    rires += "\">\n";
  }
  rires += "]>\n<svg><text>&lol9;</text><path d=\"&lol9;\"/></svg>";
  XmlDocument d;
  ASSERT_TRUE(d.Parse(rires)) << d.Error();
  const XmlNode texte = d.DocumentElement().FirstChild();
  // The reference stays literal both in element text and in an attribute value.
  EXPECT_EQ(texte.Text(), "&lol9;");
  EXPECT_EQ(texte.NextSibling().Attribute("d"), "&lol9;");
  // A DOCTYPE on the line of the root keeps the root.
  ASSERT_TRUE(d.Parse("<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" "
                      "\"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\"><svg width=\"1\"><g/></svg>"));
  EXPECT_EQ(d.DocumentElement().Name(), "svg");
  EXPECT_EQ(d.DocumentElement().Attribute("width"), "1");
}

TEST(DocumentXml, NomsLitterauxEnfantsEtTextes) {
  XmlDocument d;
  ASSERT_TRUE(d.Parse("<svg xmlns:xlink=\"http://www.w3.org/1999/xlink\">\n"
                      "  <use xlink:href=\"#a\" href=\"#b\"/>\n"
                      "  <svg:path d=\"M0 0\"/>\n"
                      "  <!-- commentaire --><text>  deux mots  </text>\n"
                      "  <text>a<tspan>b</tspan></text>\n"
                      "  <text>\n    <tspan>c</tspan>\n  </text>\n"
                      "  <text/>\n"
                      "</svg>"));
  std::vector<XmlNode> fils;
  // The comment and the blank text between elements aren't counted, which leaves six children.
  for (XmlNode c : d.DocumentElement().Children()) fils.push_back(c);
  ASSERT_EQ(fils.size(), 6u);
  EXPECT_EQ(fils[0].Name(), "use");
  // Prefixed names are matched as whole strings, so xlink:href and href are two separate
  // attributes.
  EXPECT_EQ(fils[0].Attribute("xlink:href"), "#a");
  EXPECT_EQ(fils[0].Attribute("href"), "#b");
  EXPECT_TRUE(fils[0].HasAttribute("xlink:href"));
  EXPECT_FALSE(fils[0].HasAttribute("x"));
  // An absent attribute reads as empty; only HasAttribute tells absent from empty.
  EXPECT_EQ(fils[0].Attribute("x"), "");
  EXPECT_EQ(fils[1].Name(), "svg:path");
  // Text elements: the only child, blank-only text dropped, is text.
  EXPECT_TRUE(fils[2].IsTextElement());
  EXPECT_EQ(fils[2].Text(), "  deux mots  ");
  EXPECT_FALSE(fils[3].IsTextElement());
  // With mixed content Text() is empty, even though the text a comes before the tspan.
  EXPECT_EQ(fils[3].Text(), "");
  EXPECT_EQ(fils[3].FirstChild().Name(), "tspan");
  EXPECT_EQ(fils[3].FirstChild().Text(), "b");
  // The blank text around the tspan is dropped, which leaves an element as the only child, so this
  // isn't a text element.
  EXPECT_FALSE(fils[4].IsTextElement());
  EXPECT_EQ(fils[4].FirstChild().Text(), "c");
  EXPECT_FALSE(fils[5].IsTextElement());
  // The way up stops at the document element.
  EXPECT_TRUE(fils[3].FirstChild().Parent() == fils[3]);
  EXPECT_FALSE(d.DocumentElement().Parent());
  // A default XmlNode is null: navigating from it gives null, and reading an attribute gives empty
  // rather than failing.
  EXPECT_FALSE(XmlNode().FirstChild());
  EXPECT_EQ(XmlNode().Attribute("x"), "");
}

TEST(DocumentXml, DocumentsRefuses) {
  // Each input must be refused, leave a non-empty error and have no document element. The length
  // given to the last case keeps the bytes past its embedded NUL.
  const std::pair<const char*, std::string> cas[] = {
      {"vide", ""},
      {"blancs seuls", "  \n "},
      {"tronqué", "<svg><g><path d=\"M0 0\"/></g>"},
      {"balises croisées", "<svg><g></svg></g>"},
      {"octets quelconques", std::string("\x01\x02\xFF\xFE\x00junk", 10)},
      {"attribut non fermé", "<svg a=\"1></svg>"},
  };
  for (const auto& [nom, octets] : cas) {
    XmlDocument d;
    EXPECT_FALSE(d.Parse(octets)) << nom;
    EXPECT_FALSE(d.Error().empty()) << nom;
    EXPECT_FALSE(d.DocumentElement()) << nom;
  }
  // A document read after a refusal is whole.
  XmlDocument d;
  EXPECT_FALSE(d.Parse("<a>"));
  ASSERT_TRUE(d.Parse("<b c=\"d\"/>"));
  EXPECT_EQ(d.DocumentElement().Attribute("c"), "d");
  // The successful parse also clears the error left by the refusal.
  EXPECT_TRUE(d.Error().empty());
}

TEST(DocumentXml, ImbricationProfondeSansRecursion) {
  std::string s;
  for (int i = 0; i < 100000; ++i) s += "<g>";
  s += "<path/>";
  for (int i = 0; i < 100000; ++i) s += "</g>";
  XmlDocument d;
  ASSERT_TRUE(d.Parse(std::move(s)));
  int profondeur = 0;
  XmlNode n = d.DocumentElement();
  while (n.FirstChild()) n = n.FirstChild(), ++profondeur;
  EXPECT_EQ(n.Name(), "path");
  // From the outer g, 99999 steps reach the innermost g and one more reaches path, 100000 in all.
  EXPECT_EQ(profondeur, 100000);
}
