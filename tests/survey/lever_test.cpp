/*
 * Tests the survey trip record TLever: binary reading and writing at several file levels against
 * fixtures, the offsets of its leading 64-byte block, and the rejection of truncated or invalid
 * records. It also covers the declination text, the listing lines, trip comparison, unit
 * conversions and automatic declination. DocumentDeTest points the survey context at its own
 * operator and instrument lists, because a read resolves stored references against them. Tests set
 * the file level in the foundation context before each read, since the decoding differs by level.
 */
#include "survey/lever.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>

#include "foundation/flux.h"
#include "foundation/niveau_fichier.h"
#include "platform/scripted_dialogs.h"
#include "survey/declinaison.h"
#include "survey/listes_document.h"
#include "tests/support/dossier_temp.h"
#include "foundation/contexte_foundation.h"
#include "survey/contexte_survey.h"

using namespace survey;
using foundation::DateNonRenseignee;
using foundation::TFluxMemoire;

namespace {

// Reads a fixture from the source tree's survey fixture folder as raw bytes.
std::string Fixture(const std::string& nom) {
  return testsupport::LitOctets(std::string(GRAVELUNE_SOURCE_DIR) + "/tests/survey/fixtures/" + nom);
}

// If the date cannot be encoded, EXPECT reports the failure and the date returned is 0.
foundation::TDateTime Date(int a, int m, int j) {
  foundation::TDateTime d = 0;
  EXPECT_TRUE(foundation::EncodeDate(a, m, j, d));
  return d;
}

// A document with two operators and three instruments, installed for the life
// of the object.
struct DocumentDeTest {
  TListeOperateurs operateurs;
  TListeInstruments instruments;
  // Declared after the lists, the guards are destroyed before them.
  GardeListesDocument garde;
  foundation::GardeNiveauFichier niveau;
  DocumentDeTest() {
    for (const char* nom : {"Alice", "Bernard"}) {
      auto o = std::make_unique<TOperateur>();
      o->DesignOpe = nom;
      operateurs.Add(std::move(o));
    }
    for (const char* nom : {"Décamètre", "Clino", "Boussole"}) {
      auto i = std::make_unique<TInstrument>();
      i->DesignInstr = nom;
      instruments.Add(std::move(i));
    }
    // The context keeps plain pointers to these members, so any read that resolves references must
    // happen while this object lives.
    ContexteSurvey().ListesDocument.Operateurs = &operateurs;
    ContexteSurvey().ListesDocument.Instruments = &instruments;
  }
  // Static because the level lives in the foundation context, not in the object.
  static void Niveau(int n) { foundation::ContexteFoundation().NiveauFichier.VersionFichierLue = n; }
};

}  // namespace

TEST(Lever, LectureNiveau511EtReecritureIdentique) {
  DocumentDeTest doc;
  DocumentDeTest::Niveau(511);
  const std::string octets = Fixture("lever_511.bin");
  // 128 bytes is the whole record, as the Restant() check of 0 after the read confirms.
  ASSERT_EQ(octets.size(), 128u);
  TFluxMemoire f(octets);
  TLever l;
  ASSERT_TRUE(l.LitObjet(f));
  EXPECT_EQ(f.Restant(), 0u);

  EXPECT_EQ(l.LaDate, Date(2010, 7, 15));
  EXPECT_EQ(l.UniteAZ, 1);
  EXPECT_EQ(l.UniteP, 2);
  EXPECT_EQ(l.EtalonAZ, 0.5);
  EXPECT_EQ(l.EtalonL, 1.02);
  EXPECT_EQ(l.Declinaison, -1.5);
  EXPECT_EQ(l.UniteDeclin, 2);
  // The raw index fields keep their stored values, separate from the instrument pointers resolved
  // further down.
  EXPECT_EQ(l.indInstrumentAz, 7);
  EXPECT_EQ(l.indInstrumentL, 8);
  EXPECT_EQ(l.indInstrumentP, 9);
  EXPECT_TRUE(l.DoubleAZ);
  EXPECT_FALSE(l.DoubleP);
  EXPECT_TRUE(l.VsMire);
  EXPECT_EQ(l.Methode, "");
  // Operators come back in stored order, Bernard before Alice, as pointers into the document's
  // list.
  EXPECT_EQ(l.Operateurs, (TListeDOperateurs{doc.operateurs[1], doc.operateurs[0]}));
  EXPECT_EQ(l.InstrumentAz, doc.instruments[2]);
  EXPECT_EQ(l.InstrumentL, doc.instruments[0]);
  EXPECT_EQ(l.InstrumentP, nullptr);
  EXPECT_EQ(l.Precision, 5);
  EXPECT_EQ(l.Commentaires, "Été humide");
  EXPECT_EQ(l.ZeroPente, -1);
  EXPECT_TRUE(l.Topofil);
  EXPECT_EQ(l.CodeLever, 12.5);
  EXPECT_TRUE(l.AncienneDecli);
  EXPECT_TRUE(l.DecliAuto);

  TFluxMemoire sortie;
  ASSERT_TRUE(l.EcritObjet(sortie));
  // Byte equality with the fixture shows that the writer reproduces every field read at level 511.
  EXPECT_EQ(sortie.Octets(), octets);
}

TEST(Lever, NouveauLeverEtBlocDe64Octets) {
  DocumentDeTest doc;
  TLever l;
  EXPECT_EQ(l.LaDate, 0);
  EXPECT_EQ(l.EtalonL, 1.0);
  EXPECT_EQ(l.Precision, 3);
  EXPECT_EQ(l.UniteDeclin, 0);
  // Offsets of the block: each field set to a recognisable value.
  l.LaDate = 1.0;
  l.UniteAZ = 0x11;
  l.UniteP = 0x22;
  l.EtalonAZ = 2.0;
  l.EtalonL = 3.0;
  l.Declinaison = 4.0;
  l.UniteDeclin = 0x33;
  l.indInstrumentAz = 0x44;
  l.indInstrumentL = 0x55;
  l.indInstrumentP = 0x66;
  l.DoubleAZ = l.DoubleP = l.VsMire = true;
  TFluxMemoire f;
  ASSERT_TRUE(l.EcritObjet(f));
  const std::string& o = f.Octets();
  // Block, empty method, no operator, three instruments, precision, empty
  // comments, slope zero, thread counter, code, former convention, automatic flag.
  EXPECT_EQ(o.size(), 64u + 4 + 4 + 12 + 4 + 4 + 4 + 1 + 8 + 4 + 1);
  // memcpy reads unaligned values at a byte offset, in host byte order.
  auto reel = [&](size_t p) {
    double v;
    std::memcpy(&v, o.data() + p, 8);
    return v;
  };
  auto entier = [&](size_t p) {
    int32_t v;
    std::memcpy(&v, o.data() + p, 4);
    return v;
  };
  EXPECT_EQ(reel(0), 1.0);
  // UniteAZ and UniteP take one byte each, at 8 and 9, and six zero bytes fill the slot up to 16.
  EXPECT_EQ(o.substr(8, 8), std::string("\x11\x22\0\0\0\0\0\0", 8));
  EXPECT_EQ(reel(16), 2.0);
  EXPECT_EQ(reel(24), 3.0);
  EXPECT_EQ(reel(32), 4.0);
  // UniteDeclin is a single byte in a 4-byte slot at offset 40.
  EXPECT_EQ(o.substr(40, 4), std::string("\x33\0\0\0", 4));
  EXPECT_EQ(entier(44), 0x44);
  EXPECT_EQ(entier(48), 0x55);
  EXPECT_EQ(entier(52), 0x66);
  // The three flags take one byte each at 56 to 58, and the rest of the block is zero.
  EXPECT_EQ(o.substr(56, 8), std::string("\x01\x01\x01\0\0\0\0\0", 8));
  // Offset 72 is 64 for the block, 4 for the method and 4 for the operator count. The -1 comes
  // from the null InstrumentAz pointer, not from indInstrumentAz (0x44).
  EXPECT_EQ(entier(72), -1);  // no azimuth instrument
}

TEST(Lever, NiveauxAnciens) {
  DocumentDeTest doc;
  // Level 505: no automatic-declination byte; a year 95 is 1995, the time of
  // day is dropped; a stored former-convention value of 2 reads as false.
  DocumentDeTest::Niveau(505);
  TFluxMemoire f(Fixture("lever_505.bin"));
  TLever l;
  // Set beforehand, so the false read after shows that level 505 clears the flag rather than
  // leaving it alone.
  l.DecliAuto = true;
  ASSERT_TRUE(l.LitObjet(f));
  EXPECT_EQ(f.Restant(), 4u);
  EXPECT_FALSE(l.DecliAuto);
  EXPECT_EQ(l.LaDate, Date(1995, 3, 14));
  EXPECT_EQ(l.DateTexte(), "14/03/1995");
  EXPECT_FALSE(l.AncienneDecli);
  EXPECT_EQ(l.Methode, "Méthode");
  EXPECT_EQ(l.Operateurs, (TListeDOperateurs{doc.operateurs[0]}));
  EXPECT_EQ(l.InstrumentAz, nullptr);
  EXPECT_EQ(l.Declinaison, 2.25);

  // Date bytes all 0: no date below level 508, 30 December 1899 from 508 on.
  struct Cas {
    int niveau;
    foundation::TDateTime date;
    const char* texte;
  };
  // At 507 all-zero date bytes mean "no date". From 508 on they are a real date, day 0, shown as
  // 30/12/1899.
  const Cas cas[] = {{507, DateNonRenseignee, "non renseignée"}, {508, 0, "30/12/1899"}, {511, 0, "30/12/1899"}};
  for (const Cas& c : cas) {
    DocumentDeTest::Niveau(c.niveau);
    TFluxMemoire fz(Fixture("lever_date_zero.bin"));
    TLever z;
    ASSERT_TRUE(z.LitObjet(fz)) << c.niveau;
    EXPECT_EQ(fz.Restant(), 0u) << c.niveau;
    EXPECT_EQ(z.LaDate, c.date) << c.niveau;
    EXPECT_EQ(z.DateTexte(), c.texte) << c.niveau;
  }
}

TEST(Lever, EnregistrementsAbimes) {
  DocumentDeTest doc;
  DocumentDeTest::Niveau(511);
  const std::string octets = Fixture("lever_511.bin");
  // Every prefix shorter than the full record must fail, from zero bytes up to one byte short.
  for (size_t n = 0; n < octets.size(); ++n) {
    TFluxMemoire f(octets.substr(0, n));
    TLever l;
    EXPECT_FALSE(l.LitObjet(f)) << n;
  }
  // A date that is no date (NaN, or beyond year 9999) fails the read.
  for (double mauvaise : {std::nan(""), 1e10}) {
    std::string o = octets;
    // The date is the record's first 8 bytes.
    std::memcpy(o.data(), &mauvaise, 8);
    TFluxMemoire f(o);
    TLever l;
    EXPECT_FALSE(l.LitObjet(f)) << mauvaise;
  }
  // An operator count beyond the stream fails without reading further.
  std::string o = octets;
  const int32_t enorme = 0x10000000;
  // Offset 68 is the operator count, after the 64-byte block and the 4-byte method. 0x10000000
  // operators cannot fit in the bytes left.
  std::memcpy(o.data() + 68, &enorme, 4);
  TFluxMemoire f(o);
  TLever l;
  EXPECT_FALSE(l.LitObjet(f));
}

TEST(Lever, SansListesDeDocument) {
  GardeListesDocument garde;
  // With the lists emptied, the read still succeeds but resolves no operator or instrument.
  ContexteSurvey().ListesDocument = {};
  foundation::GardeNiveauFichier niveau;
  foundation::ContexteFoundation().NiveauFichier.VersionFichierLue = 511;
  TFluxMemoire f(Fixture("lever_511.bin"));
  TLever l;
  ASSERT_TRUE(l.LitObjet(f));
  EXPECT_TRUE(l.Operateurs.empty());
  EXPECT_EQ(l.InstrumentAz, nullptr);
  EXPECT_EQ(l.InstrumentL, nullptr);
}

TEST(Lever, TexteDeLaDeclinaison) {
  struct Cas {
    double valeur;
    uint8_t unite;
    const char* texte;
  };
  // Unit 0 prints decimal degrees and 1 prints grades, while 2 and 4 print degrees and minutes.
  // For example, 2.125 is 2° 7.5', printed as 8'. 1.9999 rounds to 60 minutes, which carry into
  // "2° 0'", and -0.5 keeps its sign as "-0°".
  const Cas cas[] = {
      {-1.5, 2, "-1° 30'"}, {2.25, 0, "2.25 °"},   {1.5, 1, "1.50 g"},
      {0.25, 4, "0° 15'"},  {-0.5, 2, "-0° 30'"},  {1.9999, 2, "2° 0'"},   {2.125, 2, "2° 8'"},
      {2.175, 2, "2° 10'"}, {12.0, 2, "12° 0'"},
  };
  for (const Cas& c : cas) {
    TLever l;
    l.Declinaison = c.valeur;
    l.UniteDeclin = c.unite;
    EXPECT_EQ(l.DeclinStr(), c.texte) << c.valeur << " unit " << int(c.unite);
  }
}

TEST(Lever, LeverParDefaut) {
  TLeversList l;
  l.Add(std::make_unique<TLever>());
  // Index -1 gives the shared default trip from LeverParDefaut(), not an element of the list.
  // Index 0 gives the first trip, and an index past the end gives null.
  const TLever* defaut = l.UnLever(-1);
  ASSERT_EQ(defaut, LeverParDefaut());
  EXPECT_EQ(defaut->UniteDeclin, UniteDeclinAucune);
  EXPECT_EQ(defaut->LaDate, DateNonRenseignee);
  EXPECT_EQ(defaut->DateTexte(), "non renseignée");
  EXPECT_EQ(defaut->EtalonL, 1.0);
  EXPECT_EQ(l.UnLever(0), l.First());
  EXPECT_EQ(l.UnLever(1), nullptr);
}

TEST(Lever, LignesDeListing) {
  DocumentDeTest doc;
  TLever l;
  l.LaDate = Date(2021, 4, 3);
  l.Declinaison = 1.25;
  l.UniteDeclin = 0;
  l.UniteAZ = 1;
  l.UniteP = 2;
  l.Operateurs = {doc.operateurs[0], doc.operateurs[1]};
  l.InstrumentL = doc.instruments[0];
  l.InstrumentAz = doc.instruments[2];
  std::vector<std::string> imprimees;
  l.AjouteLignesLever(imprimees);
  // In the printed form, further operators are aligned under the first with spaces. The file form
  // puts them on one tab-separated line.
  EXPECT_EQ(imprimees, (std::vector<std::string>{
                           "Date du lever : 03/04/2021 - Déclinaison = 1.25 °",
                           "Operateurs : Alice",
                           "             Bernard",
                           "mesures des longueurs : Décamètre",
                           "mesures des Azimuts : Boussole en grades",
                           "mesures des Pentes :  en pourcent",
                       }));
  std::vector<std::string> fichier{"avant"};
  l.FichierAjouteLignesLever(fichier);
  EXPECT_EQ(fichier, (std::vector<std::string>{
                         "avant",
                         "Date du lever : \t03/04/2021\tDéclinaison = \t1.25 °",
                         "Operateurs :\tAlice\tBernard",
                         "mesures des longueurs :\tDécamètre",
                         "mesures des Azimuts :\tBoussole\t en grades",
                         "mesures des Pentes :\t\t en pourcent",
                     }));

  // Without operators there is no operator line.
  TLever vide;
  // With unit 2, a zero declination prints as "0° 0'".
  vide.UniteDeclin = 2;
  vide.LaDate = DateNonRenseignee;
  std::vector<std::string> v;
  vide.AjouteLignesLever(v);
  EXPECT_EQ(v, (std::vector<std::string>{"Date du lever : non renseignée - Déclinaison = 0° 0'",
                                         "mesures des longueurs : ", "mesures des Azimuts :  en degrés",
                                         "mesures des Pentes :  en degrés"}));
}

// LeversIdentiques ignores the date, operators, declination unit, automatic flag and compass.
// Units, the length standard, topofil, declination, slope zero, comments and the length and slope
// instruments must all match. Each case is checked in both argument orders.
TEST(Lever, LeversIdentiques) {
  TInstrument i1, i2;
  TOperateur o;
  TLever base;
  base.InstrumentL = &i1;
  base.InstrumentP = &i1;
  base.Commentaires = "c";
  struct Cas {
    const char* nom;
    void (*change)(TLever&, TInstrument&, TOperateur&);
    bool identiques;
  };
  const Cas cas[] = {
      {"date", [](TLever& l, TInstrument&, TOperateur&) { l.LaDate = 5; }, true},
      {"opérateurs", [](TLever& l, TInstrument&, TOperateur& o) { l.Operateurs.push_back(&o); }, true},
      {"unité de déclinaison", [](TLever& l, TInstrument&, TOperateur&) { l.UniteDeclin = 1; }, true},
      {"déclinaison auto", [](TLever& l, TInstrument&, TOperateur&) { l.DecliAuto = true; }, true},
      {"boussole", [](TLever& l, TInstrument& i, TOperateur&) { l.InstrumentAz = &i; }, true},
      {"unité d'azimut", [](TLever& l, TInstrument&, TOperateur&) { l.UniteAZ = 1; }, false},
      {"unité de pente", [](TLever& l, TInstrument&, TOperateur&) { l.UniteP = 2; }, false},
      {"étalon", [](TLever& l, TInstrument&, TOperateur&) { l.EtalonL = 1.001; }, false},
      {"topofil", [](TLever& l, TInstrument&, TOperateur&) { l.Topofil = true; }, false},
      {"déclinaison", [](TLever& l, TInstrument&, TOperateur&) { l.Declinaison = 0.1; }, false},
      {"zéro", [](TLever& l, TInstrument&, TOperateur&) { l.ZeroPente = 1; }, false},
      {"commentaires", [](TLever& l, TInstrument&, TOperateur&) { l.Commentaires = "C"; }, false},
      {"longueurs", [](TLever& l, TInstrument& i, TOperateur&) { l.InstrumentL = &i; }, false},
      {"pentes", [](TLever& l, TInstrument& i, TOperateur&) { l.InstrumentP = &i; }, false},
  };
  for (const Cas& c : cas) {
    // Each case copies the base and changes one field, so only that field differs.
    TLever autre = base;
    c.change(autre, i2, o);
    EXPECT_EQ(LeversIdentiques(base, autre), c.identiques) << c.nom;
    EXPECT_EQ(LeversIdentiques(autre, base), c.identiques) << c.nom;
  }
}

TEST(Lever, UnitesEtValeursNegligeables) {
  TLever l;
  const double a = std::numbers::pi / 4;
  l.UniteP = 0;
  // pi/4 is 45 degrees, 50 grades and 100 percent, since tan 45° is 1.
  EXPECT_DOUBLE_EQ(l.RadEnP(a), 45.0);
  l.UniteP = 1;
  EXPECT_DOUBLE_EQ(l.RadEnP(a), 50.0);
  l.UniteP = 2;
  EXPECT_DOUBLE_EQ(l.RadEnP(a), 100.0);
  EXPECT_EQ(SuffixeUnite(0), " °");
  EXPECT_EQ(SuffixeUnite(2), " %");
  EXPECT_EQ(SuffixeUnite(3), "");
  EXPECT_EQ(NomUnite(1), "grades");
  EXPECT_EQ(NomUnite(-1), "");

  // Values under 0.001 in magnitude become 0; 0.001 itself is kept.
  EXPECT_EQ(ZeroSiNegligeable(0.000999), 0.0);
  EXPECT_EQ(ZeroSiNegligeable(-0.000999), 0.0);
  EXPECT_EQ(ZeroSiNegligeable(0.001), 0.001);
  EXPECT_EQ(ZeroSiNegligeable(-12.5), -12.5);
}

TEST(Lever, DeclinaisonAutomatique) {
  platform::ScriptedDialogs d;
  platform::ScopedDialogs port(d);
  const double lat = 45 * std::numbers::pi / 180, lon = 2 * std::numbers::pi / 180;
  // 15 July 2010 is day 196 of a 365-day year.
  const double attendue = CalculeDeclinaisonIGRF(2010 + 196.0 / 365.0, 45, 2, 500);
  // A value near zero would let the unit checks below pass trivially.
  ASSERT_GT(std::fabs(attendue), 1e-3);

  TLever l;
  l.LaDate = Date(2010, 7, 15);
  l.DecliAuto = true;
  l.CalculeDecliAuto(lat, lon, 500);
  EXPECT_DOUBLE_EQ(l.Declinaison, attendue * 180 / std::numbers::pi);
  l.UniteDeclin = UniteDeclinGrades;
  l.CalculeDecliAuto(lat, lon, 500);
  EXPECT_DOUBLE_EQ(l.Declinaison, attendue * 200 / std::numbers::pi);

  struct Cas {
    const char* nom;
    foundation::TDateTime date;
    bool automatique;
  };
  // None of these may change the stored 7.5: the automatic flag is off, there is no date, or the
  // year is 2030 or 1899.
  const Cas inchanges[] = {
      {"sans calcul automatique", Date(2010, 7, 15), false},
      {"sans date", DateNonRenseignee, true},
      {"2030", Date(2030, 6, 1), true},
      {"1899", Date(1899, 6, 1), true},
  };
  for (const Cas& c : inchanges) {
    TLever t;
    t.LaDate = c.date;
    t.DecliAuto = c.automatique;
    t.Declinaison = 7.5;
    t.CalculeDecliAuto(lat, lon, 500);
    EXPECT_EQ(t.Declinaison, 7.5) << c.nom;
  }
  // The scripted dialogs record no message for any of these cases.
  EXPECT_TRUE(d.Messages().empty());  // out-of-range years never reach the model
}
