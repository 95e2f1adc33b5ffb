#pragma once
// The hold on a document file seen from outside the program: util-linux's
// flock(1) takes the same advisory lock on the file itself, so it tells
// whether the file is held and can hold it as another instance would.  And
// a folder held by one test, as the printing tests hold a CUPS queue's.
#include <sys/types.h>

#include <cstdint>
#include <string>

namespace testsupport {

// Permission bits of a file (-1 when it does not exist).
int32_t Mode(const std::string& chemin);

// A lock is held on the file, as the kernel lists it in /proc/locks (an
// oracle outside the program that takes no lock itself).
bool TenuSelonFlock(const std::string& chemin);

// `flock --no-fork chemin sleep`: another process holding the file until Tue() or the
// end of the object, both a SIGKILL.
class DetenteurFlock {
 public:
  explicit DetenteurFlock(const std::string& chemin);
  ~DetenteurFlock() { Tue(); }
  DetenteurFlock(const DetenteurFlock&) = delete;
  DetenteurFlock& operator=(const DetenteurFlock&) = delete;
  // The lock was taken within a few seconds.
  bool Tient() const { return tient_; }
  void Tue();

 private:
  pid_t pid_ = -1;
  bool tient_ = false;
};

// A folder held by one test: an exclusive flock(2) on the folder itself,
// waited for at most `secondes`.  The printing tests hold a CUPS queue's
// output folder so around their jobs (the sessions of tests/e2e too): while
// one holds it, the queue's new jobs and the files they write are its own.
// Released by Libere() or at the end of the object.
class DossierTenu {
 public:
  explicit DossierTenu(const std::string& dossier, int secondes = 300);
  ~DossierTenu() { Libere(); }
  DossierTenu(const DossierTenu&) = delete;
  DossierTenu& operator=(const DossierTenu&) = delete;
  bool Tient() const { return fd_ >= 0; }
  void Libere();

 private:
  int fd_ = -1;
};

}  // namespace testsupport
