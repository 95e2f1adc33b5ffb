#pragma once
// The engine's exceptions.  A failed internal consistency check raises
// EAssertionFailed, a programming error (std::logic_error), always on: the
// checks guard the engine's own invariants, never data read from a file.  The
// errors documented as raised (conversion, filer, texture and context errors)
// derive from std::runtime_error and are declared beside their raisers.
#include <stdexcept>
#include <string>

namespace gl {

// The message of a check that gives none.
inline constexpr const char* AssertionFailedMessage = "Echec de l'assertion";

class EAssertionFailed : public std::logic_error {
 public:
  // message: the check's English text (nullptr or empty: the default one);
  // file: the source file of the check, kept without its folders.
  EAssertionFailed(const char* message, const char* file, int line);

  const std::string& Message() const { return message_; }
  const std::string& File() const { return file_; }
  int Line() const { return line_; }

 private:
  std::string message_;
  std::string file_;
  int line_;
};

// Raises EAssertionFailed naming the caller's file and line.
[[noreturn]] void AssertionFailed(const char* message = nullptr, const char* file = __builtin_FILE(),
                                  int line = __builtin_LINE());

// The engine's assertion: raises EAssertionFailed with message (the default
// one when nullptr), the caller's file and line, when condition is false.
inline void Assert(bool condition, const char* message = nullptr, const char* file = __builtin_FILE(),
                   int line = __builtin_LINE()) {
  if (!condition) AssertionFailed(message, file, line);
}

}  // namespace gl
