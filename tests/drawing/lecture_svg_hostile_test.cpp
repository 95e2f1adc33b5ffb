// The SVG reader on hostile files, each read in a child process that may use
// 512 MB of address space beyond what it starts with and 10 s of processor
// time: a case that overruns is killed and fails here instead of bringing
// the tests down.  Whenever the reading fails, the drawing and the pattern
// lists must be as they were.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "tests/drawing/outils_lecture_svg.h"

using testsvg::Document;
using testsvg::Lecteur;
using testsvg::Lignes;

namespace {

constexpr rlim_t MemoireEnfant = rlim_t{512} << 20;
constexpr rlim_t SecondesEnfant = 10;

struct Issue {
  bool termine = false;  // ended by itself with status 0
  int signal = 0;
  std::string rapport;
};

// The address space the process holds now (it is large under
// AddressSanitizer, whose shadow is reserved at start).
rlim_t EspaceActuel() {
  std::ifstream statm("/proc/self/statm");
  unsigned long pages = 0;
  statm >> pages;
  return static_cast<rlim_t>(pages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE));
}

// Runs f in a child process under the limits; its text comes back through
// a pipe.  A silent child writes nothing on the error output.
Issue DansUnEnfant(const std::function<std::string()>& f, bool silencieux = false) {
  int tube[2];
  if (::pipe(tube) != 0) return {};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(tube[0]);
    if (silencieux) {
      const int nul = ::open("/dev/null", O_WRONLY);
      ::dup2(nul, 2);
    }
    const rlimit espace{EspaceActuel() + MemoireEnfant, EspaceActuel() + MemoireEnfant};
    const rlimit temps{SecondesEnfant, SecondesEnfant};
    ::setrlimit(RLIMIT_AS, &espace);
    ::setrlimit(RLIMIT_CPU, &temps);
    const std::string r = f();
    size_t fait = 0;
    while (fait < r.size()) {
      const ssize_t n = ::write(tube[1], r.data() + fait, r.size() - fait);
      if (n <= 0) break;
      fait += static_cast<size_t>(n);
    }
    ::_exit(0);
  }
  ::close(tube[1]);
  Issue issue;
  char tampon[4096];
  for (;;) {
    const ssize_t n = ::read(tube[0], tampon, sizeof tampon);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    issue.rapport.append(tampon, static_cast<size_t>(n));
  }
  ::close(tube[0]);
  int statut = 0;
  while (::waitpid(pid, &statut, 0) < 0 && errno == EINTR) {
  }
  issue.termine = WIFEXITED(statut) && WEXITSTATUS(statut) == 0;
  issue.signal = WIFSIGNALED(statut) ? WTERMSIG(statut) : 0;
  return issue;
}

// Reads the file into a drawing and a library that already hold elements
// and patterns; reports the outcome, the messages, and whether anything
// changed on a refusal, then what was read on a success.
std::string Lit(const std::string& svg) {
  Lecteur l;
  if (!l.Lit(Document("<line x2=\"3\"/><text>déjà</text><defs><symbol id=\"s\"><line x2=\"1\"/></symbol></defs>"
                      "<use xlink:href=\"#s\"/>"),
             false, "avant.svg"))
    return "lecture préalable refusée";
  const auto etat = [&] {
    return Lignes(l.dessin) + " | " + std::to_string(l.dessin.LesTextes.Count()) + " " +
           std::to_string(l.dessin.LesSymboles.Count()) + " | " + std::to_string(l.bibliotheque.MotifsSVG.Count()) +
           " " + std::to_string(l.bibliotheque.SymbolesSVG.Count()) + " " +
           std::to_string(l.bibliotheque.FontesSVG.Count());
  };
  const std::string avant = etat();
  const int lignes = l.dessin.LesMultiPoints.Count(), textes = l.dessin.LesTextes.Count();
  l.dialogues.Clear();
  const std::string nom = l.Fichier("hostile.svg");
  testsupport::EcritOctets(nom, svg);
  if (!l.dessin.ChargeFichierSVG(nom, false)) {
    std::string r = "refusé";
    if (l.dialogues.Messages().size() != 1 ||
        l.dialogues.Messages()[0].rfind("Impossible d'ouvrir le fichier " + nom + " : ", 0) != 0)
      r += ", messages inattendus";
    if (etat() != avant) r += ", dessin ou bibliothèque changés";
    return r;
  }
  std::string r = "lu";
  if (!l.dialogues.Messages().empty()) r += ", avec un message";
  if (l.dessin.LesMultiPoints.Count() - lignes > 5)
    r += ", " + std::to_string(l.dessin.LesMultiPoints.Count() - lignes) + " lignes";
  else
    for (int i = lignes; i < l.dessin.LesMultiPoints.Count(); ++i) r += " [" + testsvg::Points(l.Ligne(i)) + "]";
  for (int i = textes; i < l.dessin.LesTextes.Count(); ++i) r += " «" + l.Texte(i).UnTexte + "»";
  return r;
}

std::string RiresEnChaine() {
  std::string s = "<?xml version=\"1.0\"?>\n<!DOCTYPE svg [\n<!ENTITY lol \"lol\">\n";
  for (int i = 1; i <= 9; ++i) {
    s += "<!ENTITY lol" + std::to_string(i) + " \"";
    for (int j = 0; j < 10; ++j) s += "&lol" + (i > 1 ? std::to_string(i - 1) : std::string()) + ";";
    s += "\">\n";
  }
  return s + "]>\n" + Document("<text>&lol9;</text><path d=\"&lol9;\"/><line x2=\"1\"/>");
}

std::string GroupesImbriques(int n) {
  std::string s;
  s.reserve(static_cast<size_t>(n) * 7);
  for (int i = 0; i < n; ++i) s += "<g>";
  for (int i = 0; i < n; ++i) s += "</g>";
  return Document(s);
}

// A path of 20 kB read a thousand times through three levels of uses.
std::string TraceRepris() {
  std::string d = "M0 0";
  while (d.size() < 20000) d += " L1 1";
  return testsvg::UsesImbriques("<path id=\"n0\" d=\"" + d + "\"/>", 3);
}

// One path of 30,000 closed subpaths side by side, none inside another.
std::string SousCheminsFermes() {
  std::string d;
  for (int i = 0; i < 30000; ++i) d += "M" + std::to_string(i * 2) + " 0h1v1z";
  return Document("<path d=\"" + d + "\"/>");
}

}  // namespace

TEST(LectureSVGHostile, DansUnProcessusLimite) {
  const std::string chiffres(10000, '7');
  struct Cas {
    const char* nom;
    std::string svg;
    std::string attendu;
  };
  const Cas cas[] = {
      {"milliard de rires : entités faites d'entités refusées", RiresEnChaine(), "refusé"},
      {"100 000 groupes imbriqués", GroupesImbriques(100000), "refusé"},
      {"use qui s'atteint lui-même", Document("<defs><use id=\"u\" xlink:href=\"#u\"/></defs><use xlink:href=\"#u\"/>"),
       "refusé"},
      {"cycle à travers un groupe",
       Document("<defs><g id=\"a\"><g><use xlink:href=\"#a\"/></g></g></defs><use xlink:href=\"#a\"/>"), "refusé"},
      {"uses multipliés jusqu'à 10^10 éléments", testsvg::UsesImbriques("<line id=\"n0\" x2=\"1\"/>", 10), "refusé"},
      {"tracé repris par les uses au-delà de 100 fois le fichier", TraceRepris(), "refusé"},
      {"30 000 sous-chemins fermés dans un chemin", SousCheminsFermes(), "lu, 30000 lignes"},
      // No real holds them: refused, not drawn at 0.
      {"nombre de 10 000 chiffres et 1e999",
       Document("<line x1=\"" + chiffres + "\" y1=\"1e999\" x2=\"5\" y2=\"0\"/><path d=\"M" + chiffres +
                " 1e999 L5 0\" transform=\"translate(1e999," + chiffres + ")\"/>"),
       "refusé"},
      {"fichier tronqué", Document("<line x2=\"1\"/><g><path d=\"M0 0 L1 1\"/>").substr(0, 120), "refusé"},
      {"octets quelconques", std::string("\x1F\x8B\x08\x00\xFF\xFE\x00<svg\x00\x01", 12), "refusé"},
      {"fichier vide", "", "refusé"},
  };
  // The limit holds: a child asking for 600 MB more does not end normally.
  const Issue gourmand = DansUnEnfant([] {
    std::vector<char> v(size_t{600} << 20, 1);
    return std::string(1, v[v.size() / 2]);
  }, true);
  EXPECT_FALSE(gourmand.termine && gourmand.rapport == "\x01");
  for (const Cas& c : cas) {
    const Issue issue = DansUnEnfant([&] { return Lit(c.svg); });
    EXPECT_TRUE(issue.termine) << c.nom << " : signal " << issue.signal << " (" << strsignal(issue.signal) << ")";
    EXPECT_EQ(issue.rapport, c.attendu) << c.nom;
  }
}
