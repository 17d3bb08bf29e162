#include "widgets/abbreviation_prompt.h"

#include <string>

#include "base/fatal_error.h"
#include "catalogue/lookups.h"
#include "terminal/cell.h"

namespace bw {
namespace {

constexpr std::string_view kDisplayError = "display window error";
constexpr int kFieldLength = 3;
constexpr std::uint8_t kPromptAttr = 7;  // light grey on black
constexpr std::uint8_t kFieldAttr = 15;  // bright white on black
constexpr std::uint8_t kControlAttr = kAttrLabel;

// Closes and frees the prompt however the call ends, so the window stack
// never keeps a window that no longer exists.
struct PromptWindowGuard {
  Screen& TheScreen;
  Window& TheWindow;
  bool Shown = false;
  ~PromptWindowGuard() {
    if (Shown) CloseTopWindow(TheScreen);
    FreeWindow(TheScreen, TheWindow);
  }
};

}  // namespace

bool PromptAbbreviation(Screen& screen, const Catalogue& catalogue, std::string_view keyName,
                        AdvanceIndex& advance) {
  const int promptLength = static_cast<int>(kAbbreviationPromptText.size());
  Window prompt;
  if (!OpenWindow(screen, prompt, (kScreenColumns - promptLength) / 2, kScreenRows / 2 - 2,
                  (kScreenColumns + promptLength) / 2 + 6, kScreenRows / 2 + 2, true, true, true,
                  kAttrBackground, kAttrBackground, kAttrBackground, "")) {
    FatalError(kDisplayError);
  }
  PromptWindowGuard guard{screen, prompt};
  if (!ShowWindow(screen, prompt)) FatalError(kDisplayError);
  guard.Shown = true;

  std::string text(keyName.substr(0, kFieldLength));
  bool escaped = false;
  EditLine(screen, kAbbreviationPromptText, 2, 2, true, kFieldLength, kPromptAttr, kFieldAttr,
           kControlAttr, false, escaped, text);
  if (escaped) return false;

  AdvanceIndex found = 0;
  if (!FindAbbreviation(catalogue, text, found)) return false;
  // "nil" and "no" name the catalogue's two pseudo-entries; only real
  // advances can be recorded.
  if (found < catalogue.FirstIndex || found > catalogue.LastIndex) return false;
  advance = found;
  return true;
}

}  // namespace bw
