#pragma once
// The GPX export, a UTF-8 file: the bounds of the network, the surface
// points as waypoints when asked, and one track per cave with a segment for
// each entrance its survey is walked from, going from it out along every
// leg and back, in WGS84 latitude and longitude.  Names are written as they
// are (XML character data).
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "formats/export/echappe_xml.h"
#include "foundation/point_topo.h"
#include "survey/sauve_fich_txt.h"

namespace survey {
class TCavite;
class TPointSpeleo;
class TReseau;
}  // namespace survey

namespace formats {

// "<" nom ">" texte "</" nom ">".
std::string BaliseTexte(const std::string& nom, const std::string& texte);
// "<" nom texte "</" nom ">": the text starts with the attributes and the end
// of the start tag.
std::string BaliseAttributs(const std::string& nom, const std::string& texte);
// A real as the general conversion writes it (up to 15 significant digits,
// '.' whatever the locale), never in exponent form.
std::string ReelGpx(double x);

// The warning "<nombre> point(s) n'ont pu être convertis en WGS84 et ne
// figurent pas dans le fichier <format>."; nothing for none.
void AvertitNonConvertis(int nombre, const std::string& format);

// What a geographic export leaves out because nothing places it on the
// ground (the network computed): the caves whose entrance is not placed
// (TCavite::EntreePlacee) and every surface point at the grid's origin; Noms
// names them for the warning, caves first, a point that is the entrance of a
// cave left out going with its cave.
struct TNonPlaces {
  std::unordered_set<const survey::TCavite*> Cavites;
  std::unordered_set<const survey::TPointSpeleo*> Points;
  std::vector<std::string> Noms;
};
TNonPlaces NonPlaces(const survey::TReseau& reseau);
// One warning naming what was left out (nothing for nothing), then the
// warning of the points that could not be converted; then, when no point at
// all went into the file, the message that it is not written: false.
bool AvertitExportGeo(const TNonPlaces& nonPlaces, int nonConvertis, int convertis, const std::string& format);

// An XML text writer: an element stack, each line indented by two blanks per
// open element, up to ProfondeurIndentMax levels (deeper lines keep that
// indent, so that the size of the file stays linear in its lines).
class TFichierXml : public survey::TSauveFichTxt {
 public:
  static constexpr size_t ProfondeurIndentMax = 32;
  void DebutBalise(const std::string& nom);
  void FinBalise();
  // One line at the current depth.
  void TexteBalise(const std::string& texte);
  int NBIndent() const { return static_cast<int>(DerBalises.size()); }

  // Points written, with their coordinates converted.
  int Convertis = 0;

 protected:
  std::vector<std::string> DerBalises;
};

class TFichierGPX : public TFichierXml {
 public:
  explicit TFichierGPX(const survey::TReseau& reseau) : Reseau(reseau) {}
  // " lat=\"..\" lon=\"..\"><ele>Z</ele>"; empty when the conversion fails.
  std::string PointPolyStr(const survey::TPointSpeleo& point);
  // " <prefixe>lat=\"..\" <prefixe>lon=\"..\""; empty when the conversion fails.
  std::string ExtremStr(const std::string& prefixe, double X, double Y);
  // One waypoint line; nothing when the point cannot be converted.
  void EcritPointSurface(const survey::TPointSpeleo& point);
  // One track point line; nothing when the point cannot be converted.
  void EcritPointTrace(const survey::TPointSpeleo& point);

  // Points and bounds left out because their conversion failed.
  int NonConvertis = 0;
  // What nothing places, left out (filled by ConstruitGpx).
  TNonPlaces NonPlaces;

 private:
  const survey::TReseau& Reseau;
};

// A piece of a cave's track: a leg, its end then its origin (not owned), and
// the pieces of the legs that leave its end; a root holds no station, only
// the legs that leave a station the survey starts from.
struct TGPXPolyligne {
  std::vector<survey::TPointSpeleo*> Points;
  std::vector<TGPXPolyligne*> Filles;
};

// The pieces of a cave, one per shot the one walk of its shots draws (a
// shot that closes a loop, and the shot from the surface entrance,
// included), in computation order, and the
// roots, which the pieces also own: one per station that no shot of the
// cave reaches and that a shot leaves, in the order of the first shots.
// The pieces hang from the piece of the shot that reached their origin, the
// last computed first; a shot that closes a loop has no daughters.
std::vector<TGPXPolyligne*> CreePolylignesGpx(const survey::TCavite& cavite,
                                              std::vector<std::unique_ptr<TGPXPolyligne>>& polylignes);
// Writes the piece and everything hanging from it (iteratively): its stations
// from the last to the first, its daughters in order, its stations again from
// the first to the last.  A piece met twice is written once.
void EcritPolyligneGpx(TFichierGPX& fichier, const TGPXPolyligne& racine);
// The same walk, handing each station to the visitor.
void ParcourtPolylignesGpx(const TGPXPolyligne& racine, const std::function<void(const survey::TPointSpeleo&)>& visite);

// Builds the whole file's lines (computing the network).  What nothing
// places is left out (the bounds are then those of the caves placed, none
// without any).
void ConstruitGpx(survey::TReseau& reseau, bool pointsSurface, TFichierGPX& fichier);
// Builds the file and saves it through the save dialog; true when saved.
// The warnings of AvertitExportGeo; a file no point went into is not written
// (no dialog, false).
bool GenereFichierGpx(survey::TReseau& reseau, bool pointsSurface);

}  // namespace formats
