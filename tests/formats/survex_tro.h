#pragma once
// The test side of the VTopo files: an independent reading of a .tro file's
// lines (for counts), its shots written as a Survex .svx file, and cavern run
// on it with the positions read back from dump3d, or with its loops and the
// traverses it moved read from its output and its .err file.
//
// The .svx carries every reading as the file gives it, with Survex's own
// units; the few conversions Survex has no words for (degrees.minutes, a
// thread counter, slopes from the zenith, back-sights) are made here.
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/chaines.h"
#include "tests/formats/noeuds_dump3d.h"
#include "tests/support/dossier_temp.h"
#include "tests/support/oracles.h"

namespace testformats {

struct BlocTro {
  bool topofil = false;
  double coef = 100;
  std::string az, pente, uniteP;  // the words of the "Param" line
  double decli = 0;
  bool invAz = false, invP = false;
};

struct LigneTro {
  std::string de, a;
  std::vector<std::string> champs;  // the numeric fields, as written
  bool exclue = false;
  bool habi = false;
  int bloc = -1;
};

struct FichierTro {
  std::string entree;
  double x = 0, y = 0, z = 0;
  bool aTrou = false;
  std::vector<BlocTro> blocs;
  std::vector<LigneTro> lignes;
};

inline std::vector<std::string> Mots(const std::string& s) {
  std::istringstream in(s);
  std::vector<std::string> r;
  std::string m;
  while (in >> m) r.push_back(m);
  return r;
}

inline double Num(const std::string& s) { return foundation::TexteEnReel(s); }

// A "Param" line's declination as VTopo writes it, read by the test on its
// own: degrees, minutes and seconds "D.MMSS" (-3.5937 is -3°59'37"), the sign
// for the whole angle; decimal degrees when its minutes or seconds reach 60.
inline double DeclinaisonTro(const std::string& s) {
  const bool negatif = !s.empty() && s[0] == '-';
  const std::string t = s.substr(!s.empty() && (s[0] == '-' || s[0] == '+') ? 1 : 0);
  const size_t point = t.find('.');
  std::string decimales = point == std::string::npos ? "" : t.substr(point + 1);
  while (decimales.size() < 4) decimales += '0';
  const double minutes = Num(decimales.substr(0, 2));
  const double secondes = Num(decimales.substr(2, 2) + "." + decimales.substr(4) + "0");
  if (minutes >= 60 || secondes >= 60) return Num(s);
  const double angle = Num(t.substr(0, point)) + minutes / 60 + secondes / 3600;
  return negatif ? -angle : angle;
}

inline FichierTro LitTro(const std::string& octets) {
  FichierTro f;
  std::string texte = octets;
  for (char& c : texte)
    if (c == '\r') c = '\n';
  std::istringstream in(texte);
  std::string ligne;
  bool corps = false;
  while (std::getline(in, ligne)) {
    if (ligne.rfind("[Configuration", 0) == 0) break;
    if (ligne.rfind("Trou ", 0) == 0) {
      std::vector<std::string> c;
      std::stringstream s(ligne.substr(5));
      std::string x;
      while (std::getline(s, x, ',')) c.push_back(x);
      if (c.size() >= 4) {
        f.x = Num(c[1]) * 1000;
        f.y = Num(c[2]) * 1000;
        f.z = Num(c[3]);
        f.aTrou = true;
      }
    } else if (ligne.rfind("Entree ", 0) == 0) {
      f.entree = Mots(ligne.substr(7)).at(0);
    } else if (ligne.rfind("Param ", 0) == 0) {
      corps = true;
      std::string p = ligne.substr(6);
      const size_t virgule = p.find(',');
      const std::vector<std::string> avant = Mots(p.substr(0, virgule));
      BlocTro b;
      size_t k = 0;
      b.topofil = avant.at(k++) == "Topof";
      if (b.topofil) b.coef = Num(avant.at(k++));
      b.az = avant.at(k++);
      b.pente = avant.at(k++);
      if (b.pente != "Deniv" && b.pente != "Prof") b.uniteP = avant.at(k++);
      b.decli = DeclinaisonTro(avant.at(k++));
      b.invAz = avant.at(k) == "Inv";
      std::stringstream s(p.substr(virgule + 1));
      std::string second;
      std::getline(s, second, ',');
      b.invP = Mots(second).size() == 1 && Mots(second)[0] == "Inv";
      f.blocs.push_back(b);
    } else if (corps && !Mots(ligne).empty()) {
      LigneTro l;
      const std::string avantCommentaire = ligne.substr(0, ligne.find(';'));
      const std::vector<std::string> m = Mots(avantCommentaire);
      l.de = m.at(0) == "*" && !f.lignes.empty() ? f.lignes.back().a : m.at(0);
      l.a = m.at(1);
      l.habi = l.a == "*";
      const size_t n = f.blocs.back().topofil ? 9 : 8;
      for (size_t i = 2; i < m.size() && i < 2 + n; ++i) l.champs.push_back(m[i]);
      for (size_t i = 2 + n; i < m.size(); ++i)
        if (m[i].find('E') != std::string::npos) l.exclue = true;
      l.bloc = static_cast<int>(f.blocs.size()) - 1;
      f.lignes.push_back(l);
    }
  }
  return f;
}

// Degrees.minutes to degrees, written independently of the program.
inline double DegresMinutes(double v) {
  const double s = v < 0 ? -1 : 1;
  v = std::fabs(v);
  const double d = std::floor(v + 1e-9);
  return s * (d + (v - d) * 100 / 60);
}

// The main, not excluded shots as .svx, the entrance fixed at the "Trou"
// point; nom gives each station's Survex name; convergence in degrees is
// taken off each block's declination.
inline std::string VersSvx(const FichierTro& f, const std::function<std::string(const std::string&)>& nom,
                           double convergence) {
  std::ostringstream o;
  o.precision(12);
  o << "*begin\n*fix " << nom(f.entree) << " " << f.x << " " << f.y << " " << f.z << "\n";
  int bloc = -1;
  double finPrecedente = 0;
  for (const LigneTro& l : f.lignes) {
    const BlocTro& b = f.blocs.at(static_cast<size_t>(l.bloc));
    size_t k = 0;
    double longueur = 0;
    if (b.topofil) {
      double deb;
      if (!foundation::LitReel(foundation::NettoieNombre(l.champs.at(k++)), deb)) deb = finPrecedente;
      const double fin = Num(l.champs.at(k++));
      finPrecedente = fin;
      longueur = std::fabs(fin - deb) * b.coef / 100;
    } else {
      longueur = Num(l.champs.at(k++));
    }
    double az = Num(l.champs.at(k++));
    double p = Num(l.champs.at(k++));
    if (l.habi || l.exclue || l.de == l.a) continue;
    if (l.bloc != bloc) {
      bloc = l.bloc;
      o << "*declination " << (b.decli - convergence) << " degrees\n";
      o << "*units compass " << (b.az == "Gra" ? "grads" : "degrees") << "\n";
      if (b.pente == "Deniv") {
        o << "*data diving from to tape compass depthchange\n";
      } else {
        o << "*units clino " << (b.uniteP == "Gra" ? "grads" : b.uniteP == "%" ? "percent" : "degrees") << "\n";
        o << "*data normal from to tape compass clino\n";
      }
    }
    if (b.az == "Deg") az = DegresMinutes(az);
    if (b.invAz) az += b.az == "Gra" ? 200 : 180;
    std::string mesure;
    if (b.pente == "Deniv") {
      mesure = foundation::ReelEnTexteExact(p);  // cavern takes a depth change upwards
    } else {
      if (b.uniteP == "Deg") p = DegresMinutes(p);
      if (b.pente == "Vulc") p = (b.uniteP == "Gra" ? 100 : 90) - p;
      if (b.invP) p = -p;
      mesure = foundation::ReelEnTexteExact(p);
    }
    o << nom(l.de) << " " << nom(l.a) << " " << foundation::ReelEnTexteExact(longueur) << " "
      << foundation::ReelEnTexteExact(az) << " " << mesure << "\n";
  }
  o << "*end\n";
  return o.str();
}

// cavern and dump3d are installed; when they are not, with CI=true, the test
// fails at the caller's line.
inline bool CavernPresent(const char* fichier = __builtin_FILE(), int ligne = __builtin_LINE()) {
  return testsupport::OraclesPresents({"cavern", "dump3d"}, fichier, ligne);
}

// cavern on the .svx; the positions (x, y, z) by station name, or the
// complaint in erreur.
inline std::map<std::string, std::array<double, 3>> PositionsSurvex(const std::string& svx, const std::string& dossier,
                                                                     std::string& erreur) {
  std::map<std::string, std::array<double, 3>> r;
  {
    std::ofstream o(dossier + "/tro.svx", std::ios::binary);
    o << svx;
  }
  auto lance = [](const std::string& commande, std::string& sortie) {
    sortie.clear();
    FILE* f = popen(commande.c_str(), "r");
    if (!f) return -1;
    char t[65536];
    size_t n;
    while ((n = fread(t, 1, sizeof t, f)) > 0) sortie.append(t, n);
    const int etat = pclose(f);
    return WIFEXITED(etat) ? WEXITSTATUS(etat) : -1;
  };
  std::string sortie;
  if (lance("cd '" + dossier + "' && cavern --quiet tro.svx 2>&1", sortie) != 0 ||
      lance("dump3d '" + dossier + "/tro.3d' 2>&1", sortie) != 0) {
    erreur = sortie;
    return r;
  }
  return NoeudsDump3d(sortie);
}

// The .svx with only the shots joined to the fixed entrance: cavern refuses
// a survey with parts attached to no fixed point, as "LA SALLE.tro" has.
inline std::string PartieDeLEntree(const std::string& svx) {
  std::vector<std::string> lignes;
  std::istringstream in(svx);
  for (std::string l; std::getline(in, l);) lignes.push_back(l);
  std::set<std::string> atteintes;
  for (const std::string& l : lignes)
    if (l.rfind("*fix ", 0) == 0) atteintes.insert(Mots(l).at(1));
  for (bool change = true; change;) {
    change = false;
    for (const std::string& l : lignes) {
      if (l.empty() || l[0] == '*') continue;
      const std::vector<std::string> m = Mots(l);
      if (atteintes.count(m[0]) != atteintes.count(m[1])) {
        atteintes.insert(m[0]);
        atteintes.insert(m[1]);
        change = true;
      }
    }
  }
  std::string r;
  for (const std::string& l : lignes)
    if (l.empty() || l[0] == '*' || atteintes.count(Mots(l).at(0))) r += l + "\n";
  return r;
}

// An "E" shot is left out of the lengths only: it still places its station.
inline FichierTro Calculees(FichierTro f) {
  for (LigneTro& l : f.lignes) l.exclue = false;
  return f;
}

// A traverse of cavern's .err file: its stations in order and how far
// cavern moved it (metres, as the file writes them, two decimals).
struct TraverseSurvex {
  std::vector<std::string> stations;
  double deplacement = 0;
};

// What cavern says of the loops of a .svx: its output, the number of loops
// it reports ("There is 1 loop." / "There are N loops."; -1 when it says
// nothing of them) and the traverses of its .err file.
struct BouclesSurvex {
  bool ok = false;
  std::string sortie, err;
  int boucles = -1;
  std::vector<TraverseSurvex> traverses;
};

inline BouclesSurvex LanceCavernBoucles(const std::string& svx, const std::string& dossier, const std::string& nom) {
  BouclesSurvex r;
  {
    std::ofstream o(dossier + "/" + nom + ".svx", std::ios::binary);
    o << svx;
  }
  FILE* f = popen(("cd '" + dossier + "' && cavern " + nom + ".svx 2>&1").c_str(), "r");
  if (!f) return r;
  char t[65536];
  size_t n;
  while ((n = fread(t, 1, sizeof t, f)) > 0) r.sortie.append(t, n);
  const int etat = pclose(f);
  if (!WIFEXITED(etat) || WEXITSTATUS(etat) != 0) return r;
  if (r.sortie.find("There is 1 loop.") != std::string::npos) r.boucles = 1;
  if (const size_t i = r.sortie.find("There are "); i != std::string::npos) {
    std::istringstream m(r.sortie.substr(i + 10));
    m >> r.boucles;
  }
  std::ifstream e(dossier + "/" + nom + ".err", std::ios::binary);
  r.err.assign(std::istreambuf_iterator<char>(e), std::istreambuf_iterator<char>());
  std::istringstream lignes(r.err);
  std::string stations, ligne;
  while (std::getline(lignes, ligne)) {
    const size_t i = ligne.find(", moved ");
    if (ligne.rfind("Original length", 0) == 0 && i != std::string::npos) {
      TraverseSurvex tr;
      std::istringstream noms(stations);
      for (std::string mot; noms >> mot;)
        if (mot != "-") tr.stations.push_back(mot);
      std::string valeur;
      std::istringstream(ligne.substr(i + 8)) >> valeur;
      if (!valeur.empty() && valeur.back() == 'm') valeur.pop_back();
      if (foundation::LitReel(valeur, tr.deplacement)) r.traverses.push_back(tr);
    }
    stations = ligne;
  }
  r.ok = true;
  return r;
}

}  // namespace testformats
