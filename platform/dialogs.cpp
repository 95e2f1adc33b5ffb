/*
 * Supplies the dialog port's silent fallback, its install and lookup through the shared platform
 * context, the nesting busy-cursor count, the remembered file-dialog folder, and filter parsing
 * with glob matching. Dialogs::Current reads the context's installed pointer on each call, so
 * Install takes effect at once. BusyCursor calls Current when it is built and again when it is
 * destroyed, so a port installed in between receives the call that turns the cursor off.
 */
#include "platform/dialogs.h"

#include <cctype>

#include "platform/contexte_platform.h"
#include "platform/files.h"

namespace platform {
namespace {

// Fallback port used while none is installed: it shows nothing and declines or cancels every
// question, so model code keeps running without a user.
class SilentDialogs final : public Dialogs {
 public:
  void ShowMessage(MessageKind, const std::string&, const std::string&) override {}
  Answer AskYesNo(const std::string&, const std::string&) override { return Answer::No; }
  Answer AskYesNoCancel(const std::string&, const std::string&) override { return Answer::Cancel; }
  std::optional<std::string> Prompt(const std::string&, const std::string&, const std::string&) override {
    return std::nullopt;
  }
  std::optional<FileChoice> SaveFile(const FileDialogOptions&) override { return std::nullopt; }
  std::optional<FileChoice> OpenFile(const FileDialogOptions&) override { return std::nullopt; }
  void SetBusyCursor(bool) override {}
};

// Single instance returned by Current when the context holds no port; its static storage keeps the
// returned reference valid.
SilentDialogs silent;

// Backtracking matcher: on a mismatch after a '*', it restarts the pattern just past that star and
// lets the star swallow one more character. Example: "*.cfg" against "a.CFG" fails '.' against
// 'a', moves retry to ".CFG", then matches '.', 'c', 'f', 'g' without regard to case.
bool GlobMatch(const char* p, const char* s) {
  // Iterative '*' and '?' matching, case-insensitive for ASCII letters.
  const char* star = nullptr;
  // Position in s where the latest star's attempt began; each backtrack moves it one character
  // further.
  const char* retry = nullptr;
  while (*s) {
    if (*p == '*') {
      star = p++;
      retry = s;
    } else if (*p == '?' ||
               (*p && std::tolower(static_cast<unsigned char>(*p)) == std::tolower(static_cast<unsigned char>(*s)))) {
      ++p;
      ++s;
    } else if (star) {
      p = star + 1;
      s = ++retry;
    } else {
      return false;
    }
  }
  while (*p == '*') ++p;
  // Once the name is used up, only trailing stars may remain: "*.c*" matches "a.c".
  return *p == '\0';
}

}  // namespace

// DefaultFileFolder is a callable; when it is set, its result wins over the remembered folder even
// when it returns empty.
std::string FileDialogFolder(const FileDialogOptions& options) {
  if (!options.InitialFolder.empty()) return options.InitialFolder;
  const TContextePlatform& c = ContextePlatform();
  if (c.DefaultFileFolder) return c.DefaultFileFolder();
  return c.LastFileFolder;
}

// An empty folder from FolderOf leaves the remembered folder unchanged.
void RememberFileChoice(const std::string& path) {
  const std::string folder = FolderOf(path);
  if (!folder.empty()) ContextePlatform().LastFileFolder = folder;
}

std::optional<uint32_t> Dialogs::ChooseColour(uint32_t) { return std::nullopt; }

std::optional<FontChoice> Dialogs::ChooseFont(const FontChoice&) { return std::nullopt; }

// Looked up on every call rather than cached, so a later Install, or a reset with nullptr, is seen
// at once.
Dialogs& Dialogs::Current() {
  auto* installed = ContextePlatform().CurrentDialogs;
  return installed ? *installed : silent;
}

// Swaps the pointer only; the caller keeps ownership and restores the returned port itself, as
// ScopedDialogs does.
Dialogs* Dialogs::Install(Dialogs* d) {
  Dialogs* previous = ContextePlatform().CurrentDialogs;
  ContextePlatform().CurrentDialogs = d;
  return previous;
}

BusyCursor::BusyCursor() {
  // The depth in the shared context makes guards nest; the post-increment tests the old value, so
  // only the 0 to 1 step turns the cursor on.
  if (ContextePlatform().BusyDepth++ == 0) Dialogs::Current().SetBusyCursor(true);
}

BusyCursor::~BusyCursor() {
  // The pre-decrement means only the guard that brings the depth back to 0 turns the cursor off.
  if (--ContextePlatform().BusyDepth == 0) Dialogs::Current().SetBusyCursor(false);
}

// Splits on every '|' with no escaping, then pairs consecutive parts. Example: "Text|*.txt|All"
// gives three parts and one entry {Text, *.txt}.
std::vector<FilterEntry> ParseFilter(const std::string& filter) {
  std::vector<FilterEntry> out;
  std::vector<std::string> parts;
  std::string cur;
  for (char c : filter) {
    if (c == '|') {
      parts.push_back(cur);
      cur.clear();
    } else {
      cur.push_back(c);
    }
  }
  // Text after the last '|' is kept as a part even when empty, so an empty filter gives one part
  // and no entries.
  parts.push_back(cur);
  // The bound i + 1 < size drops an odd last part instead of reading past the end.
  for (size_t i = 0; i + 1 < parts.size(); i += 2) out.push_back({parts[i], parts[i + 1]});
  return out;
}

// Trims spaces at both ends of each ';' piece and skips empty ones, so "*.a; ;*.b" tests only
// "*.a" and "*.b".
bool MatchesFilter(const std::string& fileName, const std::string& patterns) {
  size_t start = 0;
  // Using <= lets the piece after a trailing ';' be visited; after the last piece start becomes
  // size + 1 and the loop ends.
  while (start <= patterns.size()) {
    size_t end = patterns.find(';', start);
    if (end == std::string::npos) end = patterns.size();
    std::string pat = patterns.substr(start, end - start);
    while (!pat.empty() && pat.front() == ' ') pat.erase(0, 1);
    while (!pat.empty() && pat.back() == ' ') pat.pop_back();
    if (!pat.empty() && GlobMatch(pat.c_str(), fileName.c_str())) return true;
    start = end + 1;
  }
  return false;
}

}  // namespace platform
