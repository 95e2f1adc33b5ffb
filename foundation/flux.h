#pragma once
// The byte stream under every stored file: little-endian primitives with no
// framing.  Files are read whole into memory and written whole through a
// temporary file, so a failed save never leaves a half-written document.
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class FileReader;
}

namespace foundation {

static_assert(std::endian::native == std::endian::little, "the stream layout assumes a little-endian machine");

class TFlux {
 public:
  virtual ~TFlux() = default;
  // Moves up to n bytes and returns how many were moved.
  virtual size_t Lit(void* dest, size_t n) = 0;
  virtual size_t Ecrit(const void* src, size_t n) = 0;
  virtual uint64_t Position() const = 0;
  virtual uint64_t Taille() const = 0;
  virtual void PlaceA(uint64_t position) = 0;
  // Bytes left to read.
  uint64_t Restant() const { return Taille() > Position() ? Taille() - Position() : 0; }
  // n items of at least `taille` bytes each fit in what is left.  When they
  // do not, the stream ends before the records it announces: that is noted
  // (FinAtteinte) for the message of a file that cannot be read.
  bool Contient(uint64_t n, uint64_t taille = 1) {
    if (taille == 0 || n <= Restant() / taille) return true;
    finAtteinte_ = true;
    return false;
  }
  // A read asked for more bytes than were left: the file ends before its
  // last record.
  bool FinAtteinte() const { return finAtteinte_; }

  // Primitives: each returns true when all its bytes were moved.
  bool EcritInteger(int32_t v) { return EcritBrut(v); }
  bool LitInteger(int32_t& v) { return LitBrut(v); }
  bool EcritReal(double v) { return EcritBrut(v); }
  bool LitReal(double& v) { return LitBrut(v); }
  bool EcritBoolean(bool v) { return EcritOctet(v ? 1 : 0); }
  bool LitBoolean(bool& v) {
    uint8_t o;
    if (!LitOctet(o)) return false;
    v = o != 0;
    return true;
  }
  bool EcritOctet(uint8_t v) { return Ecrit(&v, 1) == 1; }
  bool LitOctet(uint8_t& v) { return LitBrut(v); }
  bool EcritSingle(float v) { return EcritBrut(v); }
  bool LitSingle(float& v) { return LitBrut(v); }
  bool EcritInt16(int16_t v) { return EcritBrut(v); }
  bool LitInt16(int16_t& v) { return LitBrut(v); }

  // Texts are written in Windows-1252: one holding characters the code page
  // does not have is written in its close form (TranslitteraWindows1252),
  // and appended here when a writer wants to know which were.
  std::vector<std::string>* TextesTranslitteres = nullptr;

  // The next n bytes as they lie in memory, without a copy, when the stream
  // holds its bytes and n of them are left (the position moves past them);
  // false otherwise, nothing read.
  bool LitVue(size_t n, std::string_view& vue) {
    if (!octetsLus_ || n > tailleLue_ - positionLue_) return false;
    vue = std::string_view(octetsLus_ + positionLue_, n);
    positionLue_ += n;
    return true;
  }

 protected:
  void NoteFinAtteinte() { finAtteinte_ = true; }

  // A stream that holds its bytes in memory shows them here, with its read
  // position: the primitives then read them in place, without a call through
  // Lit for each value (a document of 100,000 shots reads millions).  The
  // stream keeps them current whenever its bytes move or change size.
  const char* octetsLus_ = nullptr;
  uint64_t tailleLue_ = 0;
  uint64_t positionLue_ = 0;

 private:
  template <class V>
  bool EcritBrut(V v) {
    return Ecrit(&v, sizeof v) == sizeof v;
  }
  template <class V>
  bool LitBrut(V& v) {
    if (octetsLus_ && sizeof(V) <= tailleLue_ - positionLue_) {
      std::memcpy(&v, octetsLus_ + positionLue_, sizeof(V));
      positionLue_ += sizeof(V);
      return true;
    }
    V t;
    if (Lit(&t, sizeof t) != sizeof t) return false;
    v = t;
    return true;
  }

  bool finAtteinte_ = false;
};

// A stream over bytes held in memory.  Reading starts at the beginning; writing
// replaces or extends from the current position.  A limit, when set, makes
// writes past it fail (a full disk, for the tests of failing writers).
class TFluxMemoire : public TFlux {
 public:
  TFluxMemoire() { Montre(); }
  explicit TFluxMemoire(std::string octets) : octets_(std::move(octets)) { Montre(); }
  TFluxMemoire(const TFluxMemoire& autre) : TFlux(autre), octets_(autre.octets_), limite_(autre.limite_) { Montre(); }
  TFluxMemoire(TFluxMemoire&& autre) noexcept
      : TFlux(autre), octets_(std::move(autre.octets_)), limite_(autre.limite_) {
    Montre();
    autre.Montre();
  }
  TFluxMemoire& operator=(const TFluxMemoire& autre) {
    TFlux::operator=(autre);
    octets_ = autre.octets_;
    limite_ = autre.limite_;
    Montre();
    return *this;
  }
  TFluxMemoire& operator=(TFluxMemoire&& autre) noexcept {
    TFlux::operator=(autre);
    octets_ = std::move(autre.octets_);
    limite_ = autre.limite_;
    Montre();
    autre.Montre();
    return *this;
  }

  size_t Lit(void* dest, size_t n) override;
  size_t Ecrit(const void* src, size_t n) override;
  uint64_t Position() const override { return positionLue_; }
  uint64_t Taille() const override { return octets_.size(); }
  void PlaceA(uint64_t position) override {
    positionLue_ = position > octets_.size() ? octets_.size() : position;
  }

  const std::string& Octets() const { return octets_; }
  void FixeLimite(size_t limite) { limite_ = limite; }

 private:
  // The bytes shown to the primitives (their place changes as they grow).
  void Montre() {
    octetsLus_ = octets_.data();
    tailleLue_ = octets_.size();
    if (positionLue_ > tailleLue_) positionLue_ = tailleLue_;
  }

  std::string octets_;
  size_t limite_ = SIZE_MAX;
};

// A stream that reads a file through a window of its bytes instead of
// holding the whole of it: reading a large document takes the memory of the
// window, not that of the file.  The primitives read the window in place; a
// read that goes past its end loads the next piece of the file.  The size is
// the file's when it was opened; a file that shrinks meanwhile ends where its
// bytes end.  Something else than a regular file (a pipe) is read whole.
// Writing moves nothing.
class TFluxLecture : public TFlux {
 public:
  explicit TFluxLecture(size_t fenetre = size_t{1} << 18);
  ~TFluxLecture() override;
  TFluxLecture(const TFluxLecture&) = delete;
  TFluxLecture& operator=(const TFluxLecture&) = delete;

  // False when the file cannot be opened (or, not a regular file, read).
  bool Ouvre(const std::string& chemin);

  size_t Lit(void* dest, size_t n) override;
  size_t Ecrit(const void*, size_t) override { return 0; }
  uint64_t Position() const override { return debut_ + positionLue_; }
  uint64_t Taille() const override { return taille_; }
  void PlaceA(uint64_t position) override;

 private:
  // Loads the window from that position of the file; false when nothing
  // more could be read.
  bool Charge(uint64_t position);

  std::unique_ptr<platform::FileReader> fichier_;
  std::string fenetre_;
  size_t tailleFenetre_;
  uint64_t debut_ = 0;  // position in the file of the window's first byte
  uint64_t taille_ = 0;
};

// Reads a whole file into a memory stream; false when it cannot be read.
bool ChargeFlux(const std::string& chemin, TFluxMemoire& flux);
// Writes the stream's bytes to the file through a temporary file and a rename.
bool EnregistreFlux(const std::string& chemin, const TFluxMemoire& flux);

// Texts: a 4-byte count, then the Windows-1252 bytes.  A count of 0 or less is
// the empty text.  Reading fails at once, allocating nothing, when the count
// exceeds what is left in the stream.
bool EcritChaineA(TFlux& f, std::string_view texte);
bool LitChaineA(TFlux& f, std::string& texte);
bool EcritListeChaines(TFlux& f, const std::vector<std::string>& lignes);
// Appends the texts read to the list.
bool LitListeChaines(TFlux& f, std::vector<std::string>& lignes);

}  // namespace foundation
