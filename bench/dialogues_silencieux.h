// The dialog port of the benchmarks: shows nothing, answers Yes to every
// question and gives a fixed text (or nothing) to every prompt; file dialogs
// are cancelled.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "platform/dialogs.h"

namespace bench {

class DialoguesOui : public platform::Dialogs {
 public:
  explicit DialoguesOui(std::optional<std::string> reponse = std::nullopt) : reponse_(std::move(reponse)) {}
  void ShowMessage(platform::MessageKind, const std::string&, const std::string&) override {}
  platform::Answer AskYesNo(const std::string&, const std::string&) override { return platform::Answer::Yes; }
  platform::Answer AskYesNoCancel(const std::string&, const std::string&) override { return platform::Answer::Yes; }
  std::optional<std::string> Prompt(const std::string&, const std::string&, const std::string&) override {
    return reponse_;
  }
  std::optional<platform::FileChoice> SaveFile(const platform::FileDialogOptions&) override { return std::nullopt; }
  std::optional<platform::FileChoice> OpenFile(const platform::FileDialogOptions&) override { return std::nullopt; }
  void SetBusyCursor(bool) override {}

 private:
  std::optional<std::string> reponse_;
};

}  // namespace bench
