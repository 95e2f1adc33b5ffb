// The SVG drawing engine in its own process, driven directly (no gate in
// front): pictures drawn at their natural size or at the size asked; the
// documents that make librsvg panic, run for ever or take gigabytes
// stopped by the engine's own bounds, each with its cause named, the test
// process alive and its memory unchanged; every fault of the engine's
// process or answer (exit code, signal, panic, lack of memory, a cut or
// malformed answer, no answer in time, no engine) a named refusal; a stop
// pulled, or the drawing destroyed, kills the engine at once, no process
// left and no core busy; the engine bounds itself before it reads.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "platform/contexte_platform.h"
#include "platform/svg_drawing.h"
#include "tests/support/documents_svg.h"
#include "tests/support/dossier_temp.h"
#include "tests/support/processus.h"

namespace {

using platform::SvgDrawingRequest;
using platform::SvgDrawingResult;
using Outcome = platform::SvgDrawingResult::Outcome;

constexpr const char* kMoteur = "gravelune-svg";
constexpr const char* kArrete = "le moteur de dessin SVG s'est arrêté sur ce fichier (";

// Pixels drawn into rows of their own, stride apart.
struct Image {
  int32_t Largeur = 0, Hauteur = 0;
  int64_t Pas = 0;
  int64_t Marge = 0;  // bytes past each row
  std::vector<uint8_t> Octets;
  int Appels = 0;
  platform::SvgPixelSink Puits() {
    return [this](int32_t w, int32_t h, int64_t& stride) -> uint8_t* {
      ++Appels;
      Largeur = w;
      Hauteur = h;
      Pas = stride = int64_t{w} * 4 + Marge;
      Octets.assign(static_cast<size_t>(Pas * h), 0xAB);
      return Octets.data();
    };
  }
  // (alpha, red, green, blue), premultiplied.
  std::array<int, 4> Pixel(int x, int y) const {
    const uint8_t* p = Octets.data() + y * Pas + x * 4;
    return {p[3], p[2], p[1], p[0]};
  }
};

const std::array<int, 4> kRouge = {255, 255, 0, 0}, kBlanc = {255, 255, 255, 255}, kVide = {0, 0, 0, 0};

// A picture of 40 x 30 whose left half is red.
const std::string kDocument = std::string(testsupport::kDebutSvg) + "<rect width=\"20\" height=\"30\" fill=\"#ff0000\"/></svg>";

// Waits (a bounded wait) until the engine's process has drawn for a while.
int MoteurAuTravail() {
  for (int essai = 0; essai < 600; ++essai) {
    for (int pid : testsupport::ProcessusEnfants(kMoteur))
      if (testsupport::TempsProcesseurDe(pid) >= 0.3) return pid;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return 0;
}

// No engine left, none of its process group either, and no core busy in
// this process a second later (tried again while the machine is slow).
void PlusRienNeTourne(int pid) {
  EXPECT_TRUE(testsupport::ProcessusEnfants(kMoteur).empty());
  struct stat s {};
  EXPECT_NE(stat(("/proc/" + std::to_string(pid)).c_str(), &s), 0) << "processus " << pid << " encore là";
  EXPECT_TRUE(testsupport::ProcessusDuGroupe(pid).empty());
  EXPECT_LT(testsupport::CalculParSeconde(0.3), 0.3) << "secondes de calcul par seconde après l'arrêt";
}

// The natural size, or W x H each side scaled on its own; over white or
// with transparency; the size alone; past a bound the size alone; rows of
// any stride; no room for the pixels; a document librsvg refuses.
TEST(MoteurSvg, DessineALaTailleDemandee) {
  struct Cas {
    const char* nom;
    int32_t largeur, hauteur;  // asked
    bool transparent;
    int32_t attenduL, attenduH;
    std::vector<std::pair<std::array<int, 2>, std::array<int, 4>>> sondes;
  };
  const Cas cas[] = {
      {"taille naturelle", 0, 0, false, 40, 30, {{{5, 5}, kRouge}, {{19, 29}, kRouge}, {{30, 5}, kBlanc}}},
      {"dix fois", 400, 300, false, 400, 300, {{{50, 50}, kRouge}, {{195, 295}, kRouge}, {{300, 50}, kBlanc}}},
      {"étiré en largeur", 80, 30, false, 80, 30, {{{38, 10}, kRouge}, {{42, 10}, kBlanc}}},
      {"transparent", 0, 0, true, 40, 30, {{{5, 5}, kRouge}, {{30, 5}, kVide}}},
      // Many times the pipe and a large page: the last rows come whole.
      {"plus grand que le tuyau", 2000, 1500, false, 2000, 1500,
       {{{995, 1499}, kRouge}, {{1005, 1499}, kBlanc}, {{1999, 1499}, kBlanc}}},
      {"plus grand que le tuyau, transparent", 2000, 1500, true, 2000, 1500,
       {{{995, 1499}, kRouge}, {{1005, 1499}, kVide}, {{1999, 1499}, kVide}}},
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.nom);
    Image image;
    image.Marge = 12;
    SvgDrawingRequest demande;
    demande.Width = k.largeur;
    demande.Height = k.hauteur;
    demande.Transparent = k.transparent;
    const SvgDrawingResult r = platform::DrawSvg(kDocument, demande, image.Puits());
    ASSERT_EQ(r.What, Outcome::Drawn) << r.Reason;
    EXPECT_EQ(r.NaturalWidth, 40);
    EXPECT_EQ(r.NaturalHeight, 30);
    EXPECT_EQ(r.Width, k.attenduL);
    EXPECT_EQ(r.Height, k.attenduH);
    ASSERT_EQ(image.Largeur, k.attenduL);
    for (const auto& [xy, couleur] : k.sondes) EXPECT_EQ(image.Pixel(xy[0], xy[1]), couleur) << xy[0] << "," << xy[1];
    // The bytes past each row are left alone.
    EXPECT_EQ(image.Octets[static_cast<size_t>(image.Pas - 1)], 0xAB);
  }

  Image image;
  SvgDrawingRequest taille;
  taille.SizeOnly = true;
  SvgDrawingResult r = platform::DrawSvg(kDocument, taille, image.Puits());
  EXPECT_EQ(r.What, Outcome::Sized);
  EXPECT_EQ(r.NaturalWidth, 40);
  EXPECT_EQ(r.NaturalHeight, 30);
  SvgDrawingRequest borne;
  borne.MaxSide = 39;
  r = platform::DrawSvg(kDocument, borne, image.Puits());
  EXPECT_EQ(r.What, Outcome::Sized);
  EXPECT_EQ(r.NaturalWidth, 40);
  borne = SvgDrawingRequest{};
  borne.Width = 1000;
  borne.Height = 1000;
  borne.MaxPixels = 999'999;
  EXPECT_EQ(platform::DrawSvg(kDocument, borne, image.Puits()).What, Outcome::Sized);
  EXPECT_EQ(image.Appels, 0);

  r = platform::DrawSvg(kDocument, SvgDrawingRequest{}, [](int32_t, int32_t, int64_t&) -> uint8_t* { return nullptr; });
  EXPECT_EQ(r.What, Outcome::NoMemory);
  r = platform::DrawSvg("<svg", SvgDrawingRequest{}, image.Puits());
  EXPECT_EQ(r.What, Outcome::Refused);
  EXPECT_EQ(r.Reason.rfind("le moteur de dessin SVG ne peut pas le dessiner (« ", 0), 0u) << r.Reason;
  EXPECT_TRUE(testsupport::ProcessusEnfants(kMoteur).empty());
}

// The engine, limited as it limits itself before it reads a document,
// tries what it must not do: it keeps nothing the program had open (here a
// file left open to the child), writes no file, opens no connection, makes
// no process, starts no program, signals no other process and opens no
// asynchronous input and output, and its core file, file size, memory
// and processor time are bounded; it can still read a file (its fonts).
TEST(MoteurSvg, SeBorneAvantDeLire) {
  const int ouvert = open("/proc/self/stat", O_RDONLY);  // inherited: no O_CLOEXEC
  ASSERT_GE(ouvert, 0);
  FILE* sortie = popen(("'" + platform::SvgEnginePath() + "' --verifie-confinement").c_str(), "r");
  ASSERT_NE(sortie, nullptr);
  std::string lu;
  char morceau[256];
  while (std::fgets(morceau, sizeof morceau, sortie)) lu += morceau;
  const int statut = pclose(sortie);
  close(ouvert);
  EXPECT_EQ(lu,
            "garder un descripteur hérité : impossible\n"
            "écrire un fichier : impossible\n"
            "lire un fichier : possible\n"
            "ouvrir une connexion : impossible\n"
            "créer un processus : impossible\n"
            "lancer un programme : impossible\n"
            "signaler un autre processus : impossible\n"
            "se signaler à lui-même : possible\n"
            "ouvrir une entrée-sortie asynchrone : impossible\n"
            "écrire un fichier core : impossible\n"
            "grandir un fichier : impossible\n"
            "prendre une mémoire sans borne : impossible\n"
            "calculer sans borne : impossible\n");
  EXPECT_TRUE(WIFEXITED(statut) && WEXITSTATUS(statut) == 0) << statut;
}

// Each hostile document, given to the engine without the gate, is drawn
// or stopped with its cause named, within its bounds (here 5 s of
// processor time), the test process alive and its resident memory
// unchanged beyond the pixels it keeps.
TEST(MoteurSvg, DocumentsHostilesArretes) {
  for (const testsupport::DocumentHostile& k : testsupport::DocumentsHostiles()) {
    SCOPED_TRACE(k.Nom);
    const int64_t avant = testsupport::MemoireResidente();
    const auto debut = std::chrono::steady_clock::now();
    Image image;
    SvgDrawingRequest demande;
    demande.CpuSeconds = 5;
    const SvgDrawingResult r = platform::DrawSvg(k.Octets, demande, image.Puits());
    const double secondes = std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
    EXPECT_LT(secondes, 60);
    if (k.Cause.empty()) {
      EXPECT_EQ(r.What, Outcome::Drawn) << r.Reason;
    } else {
      EXPECT_EQ(r.What, Outcome::Refused);
      EXPECT_TRUE(std::regex_match(r.Reason, std::regex(std::string("le moteur de dessin SVG s'est arrêté sur ce "
                                                                    "fichier \\(") + k.Cause + "\\)")))
          << r.Reason;
    }
    EXPECT_LT(testsupport::MemoireResidente() - avant, (int64_t{64} << 20) + static_cast<int64_t>(image.Octets.size()));
    EXPECT_TRUE(testsupport::ProcessusEnfants(kMoteur).empty());
  }
}

// Every way the engine's process may end badly, played by a script in its
// place: each a refusal naming its cause, nothing left running.
TEST(MoteurSvg, FautesDuMoteurNommees) {
  testsupport::DossierTemp dossier;
  platform::GardeContextePlatform garde;
  // The answer's header in printf's escapes: its magic, status, natural
  // size, size drawn and reason length, little-endian.
  const auto entete = [](int statut, int l, int h, int lt, int ht, int raison) {
    std::string s = "GRVSVG1\\000";
    for (int v : {statut, l, h, lt, ht, raison})
      for (int octet = 0; octet < 4; ++octet) {
        char t[8];
        std::snprintf(t, sizeof t, "\\%03o", (v >> (8 * octet)) & 0xFF);
        s += t;
      }
    return s;
  };
  struct Cas {
    const char* nom;
    std::string script;
    std::string raison;  // the whole reason; empty: drawn
    int32_t mur = 0;     // seconds of real time
  };
  const Cas cas[] = {
      {"code de sortie", "exit 3", std::string(kArrete) + "il a rendu le code de sortie 3)"},
      {"signal", "kill -SEGV $$",
       std::string(kArrete) + "il a été arrêté par le signal SIGSEGV, accès à une mémoire qui n'est pas la sienne)"},
      {"panique", "echo \"thread 'main' panicked at 'boum', src/a.rs:1:1\" >&2; kill -ABRT $$",
       std::string(kArrete) + "erreur interne : « boum »)"},
      {"panique de Rust 1.73", "printf \"thread 'main' panicked at src/a.rs:1:1:\\nboum\\n\" >&2; kill -ABRT $$",
       std::string(kArrete) + "erreur interne : « boum »)"},
      {"mémoire", "echo 'memory allocation of 1056 bytes failed' >&2; kill -ABRT $$",
       std::string(kArrete) + "il a dépassé la mémoire qui lui est permise)"},
      {"réponse coupée", "printf 'GRVSVG1\\000\\000\\000'", std::string(kArrete) + "sa réponse est incomplète)"},
      {"réponse illisible", "printf '%040d' 0", std::string(kArrete) + "sa réponse est mal formée)"},
      {"taille hors des bornes", "printf '" + entete(0, 10, 10, 100000, 1, 0) + "'",
       std::string(kArrete) + "sa réponse est mal formée)"},
      {"pixels manquants", "printf '" + entete(0, 2, 1, 2, 1, 0) + "\\377\\377\\377\\377'",
       std::string(kArrete) + "sa réponse est incomplète)"},
      {"octets en trop", "printf '" + entete(0, 1, 1, 1, 1, 0) + "\\377\\377\\377\\377\\000'",
       std::string(kArrete) + "sa réponse est mal formée)"},
      {"réponse juste", "printf '" + entete(0, 1, 1, 1, 1, 0) + "\\377\\000\\000\\377'", ""},
      {"sans réponse", "sleep 1000 & wait", std::string(kArrete) + "il n'a pas fini en 2 s)", 2},
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.nom);
    const std::string script = dossier.Fichier("moteur.sh");
    testsupport::EcritOctets(script, "#!/bin/sh\n" + k.script + "\n");
    ASSERT_EQ(chmod(script.c_str(), 0755), 0);
    platform::ContextePlatform().SvgEngine = script;
    Image image;
    SvgDrawingRequest demande;
    demande.WallSeconds = k.mur ? k.mur : 60;
    int pid = 0;
    platform::SvgDrawing dessin("<svg/>", demande, image.Puits());
    pid = dessin.Process();
    while (!dessin.Advance(1000)) {
    }
    const SvgDrawingResult& r = dessin.Result();
    if (k.raison.empty()) {
      ASSERT_EQ(r.What, Outcome::Drawn) << r.Reason;
      EXPECT_EQ(image.Pixel(0, 0), (std::array<int, 4>{255, 0, 0, 255}));
    } else {
      EXPECT_EQ(r.What, Outcome::Refused);
      EXPECT_EQ(r.Reason, k.raison);
    }
    EXPECT_TRUE(testsupport::ProcessusDuGroupe(pid).empty());
  }
  platform::ContextePlatform().SvgEngine = dossier.Fichier("absent");
  const SvgDrawingResult r = platform::DrawSvg("<svg/>", SvgDrawingRequest{}, nullptr);
  EXPECT_EQ(r.What, Outcome::Refused);
  EXPECT_EQ(r.Reason, "le moteur de dessin SVG ne peut pas être lancé (" + dossier.Fichier("absent") + " est introuvable)");
}

// A long drawing (a turbulence of 100,000 octaves) stopped once the engine
// is drawing: from another thread while the drawing is waited for, and by
// the drawing's destruction (its window closed).  It ends at once,
// cancelled, and nothing keeps drawing.
TEST(MoteurSvg, ArretTueLeMoteur) {
  const std::string long_ = std::string(testsupport::kDebutSvg) +
                            "<filter id=\"f\"><feTurbulence baseFrequency=\"0.05\" numOctaves=\"100000\"/></filter>"
                            "<rect width=\"40\" height=\"30\" filter=\"url(#f)\"/></svg>";
  SvgDrawingRequest demande;
  demande.Width = 400;
  demande.Height = 300;
  demande.CpuSeconds = 300;
  demande.WallSeconds = 300;
  {
    SCOPED_TRACE("arrêt tiré");
    platform::SvgStop arret;
    int pid = 0;
    std::thread tireur([&] {
      pid = MoteurAuTravail();
      arret.Pull();
    });
    const SvgDrawingResult r = platform::DrawSvg(long_, demande, nullptr, &arret);
    tireur.join();
    ASSERT_NE(pid, 0) << "le moteur n'a pas commencé à dessiner";
    EXPECT_EQ(r.What, Outcome::Cancelled);
    PlusRienNeTourne(pid);
  }
  {
    SCOPED_TRACE("dessin détruit");
    int pid = 0;
    {
      platform::SvgDrawing dessin(long_, demande, nullptr);
      pid = MoteurAuTravail();
      ASSERT_NE(pid, 0) << "le moteur n'a pas commencé à dessiner";
      EXPECT_FALSE(dessin.Advance(0));
    }
    PlusRienNeTourne(pid);
  }
}

}  // namespace
