/*
 * Implements the memory and file streams and the text format over them. Both streams keep
 * octetsLus_, tailleLue_ and positionLue_ on the bytes they hold, so the base primitives read in
 * place and call Lit only when those bytes run short. The file stream's Lit refills its window
 * through Charge at Position(), and PlaceA either moves inside the window or empties it so that
 * the next read reloads there.
 */
#include "foundation/flux.h"

#include <algorithm>

#include "foundation/codage.h"
#include "platform/files.h"

namespace foundation {

size_t TFluxMemoire::Lit(void* dest, size_t n) {
  // Past the end the count is 0; positionLue_ never passes the size, because PlaceA and Montre
  // clamp it, so the subtraction does not wrap.
  const size_t k = std::min<uint64_t>(n, octets_.size() - positionLue_);
  if (k < n) NoteFinAtteinte();
  if (k > 0) std::memcpy(dest, octets_.data() + positionLue_, k);
  positionLue_ += k;
  return k;
}

size_t TFluxMemoire::Ecrit(const void* src, size_t n) {
  const size_t position = static_cast<size_t>(positionLue_);
  // With limite_ at 10 and the position at 8, a write of 5 bytes moves 2; at or past the limit
  // nothing moves.
  const size_t k = position >= limite_ ? 0 : std::min(n, limite_ - position);
  if (k == 0) return 0;
  if (position + k > octets_.size()) {
    octets_.resize(position + k);
    // The resize may move the buffer, so the pointer and size shown to the primitives are
    // refreshed; a write inside the current bytes changes neither.
    Montre();
  }
  std::memcpy(octets_.data() + position, src, k);
  positionLue_ += k;
  return k;
}

TFluxLecture::TFluxLecture(size_t fenetre) : tailleFenetre_(std::max<size_t>(fenetre, 1)) {
  octetsLus_ = fenetre_.data();
}

TFluxLecture::~TFluxLecture() = default;

bool TFluxLecture::Ouvre(const std::string& chemin) {
  fichier_ = std::make_unique<platform::FileReader>(chemin);
  debut_ = positionLue_ = tailleLue_ = 0;
  if (fichier_->Opened()) {
    taille_ = fichier_->Size();
    // The window is never larger than the file; tailleLue_ stays 0, so the first read calls Charge
    // at position 0.
    fenetre_.assign(static_cast<size_t>(std::min<uint64_t>(taille_, tailleFenetre_)), '\0');
    octetsLus_ = fenetre_.data();
    return true;
  }
  // A pipe or a device: its bytes whole, in one window.
  fichier_.reset();
  // Without a reader Charge always returns false, so reads end at these bytes, which the
  // primitives read in place.
  const bool lu = platform::ReadFile(chemin, fenetre_);
  if (!lu) fenetre_.clear();
  taille_ = tailleLue_ = fenetre_.size();
  octetsLus_ = fenetre_.data();
  return lu;
}

bool TFluxLecture::Charge(uint64_t position) {
  if (!fichier_ || position >= taille_) return false;
  const size_t n = static_cast<size_t>(std::min<uint64_t>(taille_ - position, fenetre_.size()));
  const int64_t lus = fichier_->ReadAt(position, fenetre_.data(), n);
  // The file ends (or fails) before the size it had: it ends there.
  if (lus < static_cast<int64_t>(n)) taille_ = position + static_cast<uint64_t>(std::max<int64_t>(lus, 0));
  debut_ = position;
  positionLue_ = 0;
  tailleLue_ = static_cast<uint64_t>(std::max<int64_t>(lus, 0));
  return tailleLue_ > 0;
}

size_t TFluxLecture::Lit(void* dest, size_t n) {
  auto* d = static_cast<char*>(dest);
  size_t lus = 0;
  while (lus < n) {
    if (positionLue_ < tailleLue_) {
      const size_t k = static_cast<size_t>(std::min<uint64_t>(n - lus, tailleLue_ - positionLue_));
      std::memcpy(d + lus, octetsLus_ + positionLue_, k);
      positionLue_ += k;
      lus += k;
    } else if (!Charge(Position())) {
      break;
    }
  }
  if (lus < n) NoteFinAtteinte();
  return lus;
}

void TFluxLecture::PlaceA(uint64_t position) {
  position = std::min(position, taille_);
  // The end of the window counts as inside, so seeking to where the reads stopped keeps the loaded
  // bytes.
  if (position >= debut_ && position - debut_ <= tailleLue_) {
    positionLue_ = position - debut_;
    return;
  }
  // Outside the window: the next read loads the piece there.
  debut_ = position;
  // With tailleLue_ at 0 the primitives fall back to Lit, whose Charge(Position()) loads from
  // debut_.
  positionLue_ = tailleLue_ = 0;
}

bool ChargeFlux(const std::string& chemin, TFluxMemoire& flux) {
  std::string octets;
  if (!platform::ReadFile(chemin, octets)) return false;
  // The move assignment also takes the fresh stream's read position and end flag, so reading
  // starts at the first byte.
  flux = TFluxMemoire(std::move(octets));
  return true;
}

bool EnregistreFlux(const std::string& chemin, const TFluxMemoire& flux) {
  return platform::WriteFileAtomic(chemin, flux.Octets());
}

bool EcritChaineA(TFlux& f, std::string_view texte) {
  std::string octets;
  if (EstAscii(texte) || !PremierHorsWindows1252(texte)) {
    octets = VersWindows1252(texte);
  } else {
    octets = VersWindows1252(TranslitteraWindows1252(texte));
    if (f.TextesTranslitteres) f.TextesTranslitteres->emplace_back(texte);
  }
  if (octets.size() > INT32_MAX) return false;
  if (!f.EcritInteger(static_cast<int32_t>(octets.size()))) return false;
  return octets.empty() || f.Ecrit(octets.data(), octets.size()) == octets.size();
}

bool LitChaineA(TFlux& f, std::string& texte) {
  int32_t n;
  if (!f.LitInteger(n)) return false;
  if (n <= 0) {
    texte.clear();
    return true;
  }
  if (!f.Contient(static_cast<uint64_t>(n))) return false;
  // In place when the stream holds its bytes.
  if (std::string_view vue; f.LitVue(static_cast<size_t>(n), vue)) {
    // Nearly every text of a document is ASCII: the same bytes in UTF-8.
    if (EstAscii(vue))
      texte.assign(vue);
    else
      texte = DepuisWindows1252(vue);
    return true;
  }
  std::string octets(static_cast<size_t>(n), '\0');
  if (f.Lit(octets.data(), octets.size()) != octets.size()) return false;
  texte = DepuisWindows1252(octets);
  return true;
}

bool EcritListeChaines(TFlux& f, const std::vector<std::string>& lignes) {
  if (lignes.size() > INT32_MAX || !f.EcritInteger(static_cast<int32_t>(lignes.size()))) return false;
  for (const std::string& l : lignes)
    if (!EcritChaineA(f, l)) return false;
  return true;
}

bool LitListeChaines(TFlux& f, std::vector<std::string>& lignes) {
  int32_t n;
  if (!f.LitInteger(n)) return false;
  // Each text takes at least its 4-byte count.
  if (n > 0 && !f.Contient(static_cast<uint64_t>(n), 4)) return false;
  for (int32_t i = 0; i < n; ++i) {
    std::string l;
    if (!LitChaineA(f, l)) return false;
    lignes.push_back(std::move(l));
  }
  return true;
}

}  // namespace foundation
