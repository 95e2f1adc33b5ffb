#include "tests/support/documents_svg.h"

#include <unistd.h>
#include <zlib.h>

#include <cstring>
#include <stdexcept>

#include "tests/support/dossier_temp.h"

namespace testsupport {

void EcritSvgCreux(const std::string& chemin, uint64_t taille) {
  EcritOctets(chemin, kDebutSvg);
  if (::truncate(chemin.c_str(), static_cast<off_t>(taille)) != 0) throw std::runtime_error("truncate " + chemin);
}

std::string MembreGzip(const std::string& octets) {
  z_stream z{};
  if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, MAX_WBITS + 16, 9, Z_DEFAULT_STRATEGY) != Z_OK)
    throw std::runtime_error("deflateInit2");
  std::string sortie(deflateBound(&z, octets.size()), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(octets.data()));
  z.avail_in = static_cast<uInt>(octets.size());
  z.next_out = reinterpret_cast<Bytef*>(sortie.data());
  z.avail_out = static_cast<uInt>(sortie.size());
  const int r = deflate(&z, Z_FINISH);
  sortie.resize(z.total_out);
  deflateEnd(&z);
  if (r != Z_STREAM_END) throw std::runtime_error("deflate");
  return sortie;
}

std::string SvgzGonflant(uint64_t taille) {
  constexpr uint64_t kMebi = 1 << 20;
  const uint64_t debut = std::strlen(kDebutSvg);
  std::string r = MembreGzip(kDebutSvg);
  uint64_t reste = taille > debut ? taille - debut : 0;
  const std::string mebi = MembreGzip(std::string(kMebi, ' '));
  for (; reste >= kMebi; reste -= kMebi) r += mebi;
  if (reste > 0) r += MembreGzip(std::string(reste, ' '));
  return r;
}

}  // namespace testsupport
