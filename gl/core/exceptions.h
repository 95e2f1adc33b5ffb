#pragma once
// The engine's exceptions.  A failed internal consistency check raises
// EAssertionFailed, a programming error (std::logic_error), always on: the
// checks guard the engine's own invariants, never data read from a file.  The
// errors documented as raised (conversion, stream, filer, texture and context
// errors) derive from Exception, the general error, a std::runtime_error.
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

// A call of a method that the object's class leaves abstract: a programming
// error, "Abstract Error".
class EAbstractError : public std::logic_error {
 public:
  EAbstractError() : std::logic_error("Abstract Error") {}
};

// The general error of the engine, with a message only.
class Exception : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An assignment between unrelated classes: "Cannot assign a X to a Y".
class EConvertError : public Exception {
 public:
  using Exception::Exception;
};

// An index outside a list: "Invalid list index".
class EListError : public Exception {
 public:
  using Exception::Exception;
};

// A stream that cannot be read as asked: a read past its end ("Stream read
// error"), a value of another type than the one asked for ("T3DBinaryReader,
// read type error") or a corrupt length.
class EReadError : public Exception {
 public:
  using Exception::Exception;
};

// A stream that does not take all the bytes written: "Stream write error".
class EWriteError : public Exception {
 public:
  using Exception::Exception;
};

// A file that cannot be created ("Cannot create file ...") or opened
// ("Cannot open file ...").
class EFCreateError : public Exception {
 public:
  using Exception::Exception;
};
class EFOpenError : public Exception {
 public:
  using Exception::Exception;
};

// An archive of a version the reader does not know: the class name
// followed by "Unknown archive version: " and the version.
class EFilerException : public Exception {
 public:
  using Exception::Exception;
};

// A file whose first bytes are not the class's signature.
class EInvalidFileSignature : public Exception {
 public:
  using Exception::Exception;
};

// A class name the class registry does not hold: "Class X not found".
class EClassNotFound : public Exception {
 public:
  using Exception::Exception;
};

}  // namespace gl
