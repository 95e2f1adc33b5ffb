/*
 * Builds EAssertionFailed, whose what() text joins the message, the file name without folders and
 * the line, and throws it from AssertionFailed.
 */
#include "gl/core/exceptions.h"

#include <string_view>

namespace gl {

namespace {

// Cuts after the last slash or backslash, so "src\gl/core/x.cpp" gives "x.cpp"; a null file gives
// an empty name.
std::string WithoutFolders(const char* file) {
  const std::string_view path = file ? file : "";
  const size_t slash = path.find_last_of("/\\");
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string MessageOrDefault(const char* message) {
  return message && *message ? message : AssertionFailedMessage;
}

}  // namespace

EAssertionFailed::EAssertionFailed(const char* message, const char* file, int line)
    : std::logic_error(MessageOrDefault(message) + " (" + WithoutFolders(file) + ", line " + std::to_string(line) +
                       ")"),
      message_(MessageOrDefault(message)),
      file_(WithoutFolders(file)),
      line_(line) {}

void AssertionFailed(const char* message, const char* file, int line) { throw EAssertionFailed(message, file, line); }

}  // namespace gl
