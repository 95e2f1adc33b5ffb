#include <gtest/gtest.h>

#include <unistd.h>

#include <memory>

#include "foundation/flux.h"
#include "foundation/niveau_fichier.h"
#include "foundation/objet_de_liste.h"
#include "foundation/contexte_foundation.h"
#include "tests/support/dossier_temp.h"

using namespace foundation;

namespace {

std::string Hex(const std::string& s) {
  std::string r;
  char b[4];
  for (unsigned char c : s) {
    std::snprintf(b, sizeof b, "%02X ", c);
    r += b;
  }
  if (!r.empty()) r.pop_back();
  return r;
}

// A small record: an integer, a real and a text.
class TEssai : public TObjetDeListe {
 public:
  int32_t N = 0;
  double X = 0;
  std::string Nom;
  bool EcritObjet(TFlux& f) override {
    InitES(f);
    EcrisInteger(N);
    EcrisReal(X);
    return EcrisTexte(Nom);
  }
  bool LitObjet(TFlux& f) override {
    InitES(f);
    LisInteger(N);
    LisReal(X);
    return LisTexte(Nom);
  }
};

}  // namespace

TEST(Flux, Textes) {
  struct Case {
    std::string texte, octets;
  };
  const Case cases[] = {
      {"", "00 00 00 00"},
      {"abc", "03 00 00 00 61 62 63"},
      {"é", "01 00 00 00 E9"},
      {"€", "01 00 00 00 80"},
  };
  for (const Case& c : cases) {
    TFluxMemoire f;
    ASSERT_TRUE(EcritChaineA(f, c.texte));
    EXPECT_EQ(Hex(f.Octets()), c.octets) << c.texte;
    f.PlaceA(0);
    std::string lu = "x";
    ASSERT_TRUE(LitChaineA(f, lu));
    EXPECT_EQ(lu, c.texte);
  }
}

// A text holding characters outside Windows-1252 is written in its close
// form, never with "?", and named to the writer that asks.
TEST(Flux, TexteHorsWindows1252) {
  TFluxMemoire f;
  std::vector<std::string> translitteres;
  f.TextesTranslitteres = &translitteres;
  ASSERT_TRUE(EcritChaineA(f, "Δ1") && EcritChaineA(f, "é1") && EcritChaineA(f, "Ω1"));
  EXPECT_EQ(Hex(f.Octets()), "02 00 00 00 44 31 02 00 00 00 E9 31 02 00 00 00 4F 31");
  EXPECT_EQ(translitteres, (std::vector<std::string>{"Δ1", "Ω1"}));
}

// A memory stream's values are read in place: a stream copied, moved or
// grown by a write reads its own bytes from its position, and a read past
// the end fails and is noted as before.
TEST(Flux, LectureEnPlaceApresCopieDeplacementEtEcriture) {
  const auto source = [] {
    auto f = std::make_unique<TFluxMemoire>();
    EXPECT_TRUE(f->EcritInteger(7) && f->EcritReal(2.5) && EcritChaineA(*f, "abc"));
    f->PlaceA(4);
    return f;
  };
  // Each copy outlives the stream it was made from.
  TFluxMemoire copie(*source());
  TFluxMemoire deplace(std::move(*source()));
  TFluxMemoire affecte;
  affecte = *source();
  TFluxMemoire affecteDeplace;
  affecteDeplace = std::move(*source());
  for (TFluxMemoire* g : {&copie, &deplace, &affecte, &affecteDeplace}) {
    double x = 0;
    std::string t;
    ASSERT_TRUE(g->LitReal(x) && LitChaineA(*g, t));
    EXPECT_EQ(x, 2.5);
    EXPECT_EQ(t, "abc");
    EXPECT_EQ(g->Position(), g->Taille());
    int32_t n = 0;
    EXPECT_FALSE(g->LitInteger(n));
    EXPECT_TRUE(g->FinAtteinte());
  }
  // A stream small enough to hold its bytes within itself, moved from one
  // that goes.
  TFluxMemoire petit;
  {
    TFluxMemoire court;
    ASSERT_TRUE(court.EcritInteger(7) && court.EcritReal(2.5));
    court.PlaceA(4);
    petit = std::move(court);
  }
  double y = 0;
  EXPECT_TRUE(petit.LitReal(y));
  EXPECT_EQ(y, 2.5);
  // Bytes written past the end (the string grows and moves) are read back.
  TFluxMemoire h;
  for (int32_t i = 0; i < 10000; ++i) ASSERT_TRUE(h.EcritInteger(i));
  h.PlaceA(0);
  for (int32_t i = 0; i < 10000; ++i) {
    int32_t n = -1;
    ASSERT_TRUE(h.LitInteger(n));
    ASSERT_EQ(n, i);
  }
  // A text of 3 bytes with 2 left fails without reading.
  TFluxMemoire court(std::string("\x03\0\0\0ab", 6));
  std::string t = "x";
  EXPECT_FALSE(LitChaineA(court, t));
  EXPECT_EQ(t, "x");
}

TEST(Flux, TexteDeTailleNegativeOuTropGrande) {
  TFluxMemoire negatif(std::string("\xFB\xFF\xFF\xFF" "abc", 7));  // -5
  std::string t = "x";
  EXPECT_TRUE(LitChaineA(negatif, t));
  EXPECT_EQ(t, "");
  EXPECT_EQ(negatif.Position(), 4u);

  // 2 GiB announced, 3 bytes present: fails at once, without allocating.
  TFluxMemoire enorme(std::string("\xFF\xFF\xFF\x7F" "abc", 7));
  EXPECT_FALSE(LitChaineA(enorme, t));
  TFluxMemoire court(std::string("\x04\x00\x00\x00" "abc", 7));
  EXPECT_FALSE(LitChaineA(court, t));
  TFluxMemoire rien;
  EXPECT_FALSE(LitChaineA(rien, t));
}

TEST(Flux, ListesDeTextes) {
  TFluxMemoire f;
  ASSERT_TRUE(EcritListeChaines(f, {"un", "", "trois"}));
  f.PlaceA(0);
  std::vector<std::string> l = {"déjà"};
  ASSERT_TRUE(LitListeChaines(f, l));
  EXPECT_EQ(l, (std::vector<std::string>{"déjà", "un", "", "trois"}));
  TFluxMemoire faux(std::string("\x00\x00\x00\x10", 4));
  EXPECT_FALSE(LitListeChaines(faux, l));
}

TEST(ObjetDeListe, ChaineDeChamps) {
  TEssai e;
  e.N = 7;
  e.X = 1.5;
  e.Nom = "Grotte";
  TFluxMemoire f;
  ASSERT_TRUE(e.EcritObjet(f));
  EXPECT_EQ(f.Octets().size(), 4u + 8u + 4u + 6u);
  f.PlaceA(0);
  TEssai l;
  ASSERT_TRUE(l.LitObjet(f));
  EXPECT_EQ(l.N, 7);
  EXPECT_EQ(l.X, 1.5);
  EXPECT_EQ(l.Nom, "Grotte");

  // A short stream: the chain stops at the first failure and reads nothing more.
  TFluxMemoire court(f.Octets().substr(0, 6));
  TEssai m;
  EXPECT_FALSE(m.LitObjet(court));
  EXPECT_EQ(court.Position(), 6u);  // the real was cut short; the text was not tried
  EXPECT_FALSE(m.ResultObjet);

  // Once failed, the chain touches the stream no more; a seed restarts it.
  TFluxMemoire quatre(std::string("\x2A\x00\x00\x00", 4));
  m.FichierObjet = &quatre;
  EXPECT_FALSE(m.LisInteger(m.N));
  EXPECT_EQ(quatre.Position(), 0u);
  EXPECT_TRUE(m.LisInteger(m.N, true));
  EXPECT_EQ(m.N, 42);
  m.InitES(quatre);
  EXPECT_FALSE(m.LisInteger(m.N, false));
  EXPECT_EQ(quatre.Position(), 4u);
}

TEST(ObjetDeListe, EcritureQuiEchoue) {
  TEssai e;
  e.Nom = "long texte";
  TFluxMemoire f;
  f.FixeLimite(10);
  EXPECT_FALSE(e.EcritObjet(f));
  EXPECT_LE(f.Octets().size(), 10u);
}

TEST(ObjetDeListe, LisAncien) {
  GardeNiveauFichier garde;
  const std::string octets = "\x01\x02\x03\x04\x05";
  struct Case {
    int niveau;
    uint64_t consomme;
  };
  const Case cases[] = {{500, 0}, {511, 0}, {225, 4}, {21, 4}};
  for (const Case& c : cases) {
    ContexteFoundation().NiveauFichier.VersionFichierLue = c.niveau;
    TFluxMemoire f(octets);
    TEssai e;
    e.InitES(f);
    EXPECT_TRUE(e.LisAncien(4));
    EXPECT_EQ(f.Position(), c.consomme) << c.niveau;
  }
  // Level 226 is read as 500.
  ContexteFoundation().NiveauFichier.EnTeteFichier = "x/Version226";
  DecodeVersionFichier();
  TFluxMemoire f(octets);
  TEssai e;
  e.InitES(f);
  EXPECT_TRUE(e.LisAncien(4));
  EXPECT_EQ(f.Position(), 0u);
}

TEST(ListeFichier, EcritEtLit) {
  TListeFichier<TEssai> l;
  for (int i = 0; i < 3; ++i) {
    auto e = std::make_unique<TEssai>();
    e->N = i * 10;
    e->Nom = "n" + std::to_string(i);
    l.Add(std::move(e));
  }
  TFluxMemoire f;
  ASSERT_TRUE(l.EcritListe(f));
  EXPECT_EQ(l[2]->IndexFichier, 2);
  ASSERT_TRUE(l.EcritIndexObjet(f, l[1]));
  ASSERT_TRUE(l.EcritIndexObjet(f, nullptr));
  TEssai etranger;
  ASSERT_TRUE(l.EcritIndexObjet(f, &etranger));
  ASSERT_TRUE(f.EcritInteger(3));  // past the end

  f.PlaceA(0);
  TListeFichier<TEssai> m;
  m.Add(std::make_unique<TEssai>());  // cleared by the read
  ASSERT_TRUE(m.LitListe(f));
  ASSERT_EQ(m.Count(), 3);
  EXPECT_EQ(m[2]->N, 20);
  EXPECT_EQ(m[1]->Nom, "n1");
  TEssai* r = nullptr;
  ASSERT_TRUE(m.LitIndexObjet(f, r));
  EXPECT_EQ(r, m[1]);
  for (int k = 0; k < 3; ++k) {
    r = m[0];
    ASSERT_TRUE(m.LitIndexObjet(f, r));
    EXPECT_EQ(r, nullptr) << k;
  }
  EXPECT_FALSE(m.LitIndexObjet(f, r));  // short read
  int somme = 0;
  for (TEssai* e : m) somme += e->N;
  EXPECT_EQ(somme, 30);
}

TEST(ListeFichier, SecondElementEnEchec) {
  TListeFichier<TEssai> l;
  for (int i = 0; i < 3; ++i) l.Add(std::make_unique<TEssai>())->Nom = "abcdef";
  TFluxMemoire f;
  ASSERT_TRUE(l.EcritListe(f));
  // Cut the stream in the middle of the second item.
  const size_t taille = 4 + 22 + 10;
  TFluxMemoire court(f.Octets().substr(0, taille));
  TListeFichier<TEssai> m;
  EXPECT_FALSE(m.LitListe(court));
  EXPECT_EQ(m.Count(), 2);
}

TEST(ListeFichier, CompteIncoherent) {
  TListeFichier<TEssai> m;
  TFluxMemoire negatif(std::string("\xFF\xFF\xFF\xFF", 4));
  EXPECT_TRUE(m.LitListe(negatif));
  EXPECT_EQ(m.Count(), 0);
  TFluxMemoire enorme(std::string("\xFF\xFF\xFF\x7F" "abc", 7));
  EXPECT_FALSE(m.LitListe(enorme));
  EXPECT_EQ(m.Count(), 0);
  TFluxMemoire vide(std::string("\x00\x00\x00\x00", 4));
  m.Add(std::make_unique<TEssai>());
  EXPECT_TRUE(m.LitListe(vide));
  EXPECT_EQ(m.Count(), 0);
}

TEST(ListeFichier, MarquesEtOrdre) {
  TListeFichier<TEssai> l;
  for (int i = 0; i < 4; ++i) l.Add(std::make_unique<TEssai>())->N = i;
  l.SelectTous();
  l.MarqueTous();
  EXPECT_TRUE(l[3]->Selecte && l[3]->Marque);
  l.DeselectTous();
  l.DemarqueTous();
  EXPECT_FALSE(l[0]->Selecte || l[0]->Marque);
  l.Move(0, 3);
  EXPECT_EQ(l[3]->N, 0);
  EXPECT_TRUE(l.Remove(l[0]));
  EXPECT_EQ(l.Count(), 3);
  auto e = l.Extract(0);
  EXPECT_EQ(e->N, 2);
  EXPECT_EQ(l.IndexOf(e.get()), -1);
  EXPECT_EQ(l.UnObjet(-1), nullptr);
  EXPECT_EQ(l.UnObjet(2), nullptr);
}

TEST(ListeInteger, EcritEtLit) {
  TListeInteger l;
  l.Add(5);
  l.Add(-1);
  TFluxMemoire f;
  ASSERT_TRUE(l.EcritListe(f));
  EXPECT_EQ(Hex(f.Octets()), "02 00 00 00 05 00 00 00 FF FF FF FF");
  f.PlaceA(0);
  TListeInteger m;
  ASSERT_TRUE(m.LitListe(f));
  EXPECT_EQ(m.Valeurs(), (std::vector<int32_t>{5, -1}));
  TFluxMemoire court(f.Octets().substr(0, 10));
  TListeInteger n;
  EXPECT_FALSE(n.LitListe(court));
}

TEST(NiveauFichier, DecodeVersion) {
  GardeNiveauFichier garde;
  struct Case {
    const char* entete;
    int niveau;
    const char* logiciel;
  };
  const Case cases[] = {
      {"Version 1.0/Version511", 511, "Version 1.0"},
      {"Version212", 212, ""},
      {"x/Version226", 500, "x"},
      {"Version21", 21, ""},
  };
  for (const Case& c : cases) {
    ContexteFoundation().NiveauFichier.EnTeteFichier = c.entete;
    DecodeVersionFichier();
    EXPECT_EQ(ContexteFoundation().NiveauFichier.VersionFichierLue, c.niveau) << c.entete;
    EXPECT_EQ(ContexteFoundation().NiveauFichier.VersionLogicielFichier, c.logiciel) << c.entete;
  }
  for (const char* faux : {"Version", "VersionXYZ", "", "a/b"}) {
    ContexteFoundation().NiveauFichier.EnTeteFichier = faux;
    EXPECT_THROW(DecodeVersionFichier(), ErreurConversion) << faux;
  }
  EXPECT_EQ(EnTeteDocumentCourant(), "Version 1.0/Version511");
}

TEST(NiveauFichier, GardeRestaure) {
  ContexteFoundation().NiveauFichier.VersionFichierLue = 511;
  try {
    GardeNiveauFichier garde;
    ContexteFoundation().NiveauFichier.VersionFichierLue = 100;
    throw std::runtime_error("niveau interrompu");
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "niveau interrompu");
  }
  EXPECT_EQ(ContexteFoundation().NiveauFichier.VersionFichierLue, 511);
}

// --- Reading a file through a window ------------------------------------------------

namespace {

// Integers, reals, texts and bytes in turn: with windows of every small
// size, each value in turn straddles a window's end.
TFluxMemoire FluxDeValeurs() {
  TFluxMemoire f;
  for (int i = 0; i < 40; ++i) {
    f.EcritInteger(i * 7919 - 1000);
    f.EcritReal(i / 3.0);
    EcritChaineA(f, std::string(static_cast<size_t>(i % 9), static_cast<char>('a' + i % 26)) + "é");
    f.EcritOctet(static_cast<uint8_t>(i));
  }
  return f;
}

}  // namespace

TEST(FluxLecture, LitLesValeursDunFluxMemoireQuelleQueSoitLaFenetre) {
  testsupport::DossierTemp d;
  const TFluxMemoire source = FluxDeValeurs();
  const std::string chemin = d.Fichier("valeurs.bin");
  testsupport::EcritOctets(chemin, source.Octets());
  for (const size_t fenetre : {size_t{1}, size_t{3}, size_t{7}, size_t{64}, size_t{1} << 18}) {
    TFluxLecture f(fenetre);
    ASSERT_TRUE(f.Ouvre(chemin));
    TFluxMemoire m(source.Octets());
    EXPECT_EQ(f.Taille(), m.Taille());
    for (int i = 0; i < 40; ++i) {
      int32_t nf = 0, nm = 0;
      double xf = 0, xm = 0;
      std::string tf, tm;
      uint8_t of = 0, om = 0;
      ASSERT_TRUE(f.LitInteger(nf) && f.LitReal(xf) && LitChaineA(f, tf) && f.LitOctet(of)) << fenetre << " " << i;
      ASSERT_TRUE(m.LitInteger(nm) && m.LitReal(xm) && LitChaineA(m, tm) && m.LitOctet(om));
      EXPECT_EQ(nf, nm);
      EXPECT_EQ(xf, xm);
      EXPECT_EQ(tf, tm);
      EXPECT_EQ(of, om);
      EXPECT_EQ(f.Position(), m.Position());
    }
    EXPECT_EQ(f.Restant(), 0u);
    EXPECT_FALSE(f.FinAtteinte());
    uint8_t o = 0;
    EXPECT_FALSE(f.LitOctet(o));
    EXPECT_TRUE(f.FinAtteinte()) << fenetre;
  }
}

// Moving back and forth re-reads the file's bytes where the window no longer
// holds them; a count larger than what is left is refused at once.
TEST(FluxLecture, PlaceAEtContient) {
  testsupport::DossierTemp d;
  std::string octets;
  for (int i = 0; i < 200; ++i) octets += static_cast<char>(i);
  const std::string chemin = d.Fichier("octets.bin");
  testsupport::EcritOctets(chemin, octets);
  TFluxLecture f(16);
  ASSERT_TRUE(f.Ouvre(chemin));
  for (const uint64_t position : {150u, 3u, 17u, 16u, 199u, 0u, 100u}) {
    f.PlaceA(position);
    uint8_t o = 0;
    ASSERT_TRUE(f.LitOctet(o)) << position;
    EXPECT_EQ(o, position) << position;
    EXPECT_EQ(f.Position(), position + 1);
  }
  f.PlaceA(500);
  EXPECT_EQ(f.Position(), 200u);
  f.PlaceA(190);
  EXPECT_TRUE(f.Contient(10));
  EXPECT_FALSE(f.FinAtteinte());
  EXPECT_FALSE(f.Contient(11));
  EXPECT_TRUE(f.FinAtteinte());
}

// A file cut shorter while it is read ends where its bytes end; a missing
// file does not open; a pipe is read whole.
TEST(FluxLecture, FichierRaccourciAbsentOuTube) {
  testsupport::DossierTemp d;
  const std::string chemin = d.Fichier("coupe.bin");
  testsupport::EcritOctets(chemin, std::string(100, 'x'));
  TFluxLecture f(16);
  ASSERT_TRUE(f.Ouvre(chemin));
  ASSERT_EQ(::truncate(chemin.c_str(), 40), 0);
  std::string lus(100, '\0');
  EXPECT_EQ(f.Lit(lus.data(), lus.size()), 40u);
  EXPECT_TRUE(f.FinAtteinte());
  EXPECT_EQ(f.Taille(), 40u);
  EXPECT_EQ(lus.substr(0, 40), std::string(40, 'x'));

  TFluxLecture absent;
  EXPECT_FALSE(absent.Ouvre(d.Fichier("absent.bin")));
  EXPECT_FALSE(absent.Ouvre(d.Chemin()));

  int tube[2];
  ASSERT_EQ(::pipe(tube), 0);
  const std::string texte = "dans le tube";
  ASSERT_EQ(::write(tube[1], texte.data(), texte.size()), static_cast<ssize_t>(texte.size()));
  ::close(tube[1]);
  TFluxLecture t(4);
  ASSERT_TRUE(t.Ouvre("/dev/fd/" + std::to_string(tube[0])));
  ::close(tube[0]);
  std::string lu(texte.size(), '\0');
  EXPECT_EQ(t.Lit(lu.data(), lu.size()), texte.size());
  EXPECT_EQ(lu, texte);
  EXPECT_EQ(t.Restant(), 0u);
}
