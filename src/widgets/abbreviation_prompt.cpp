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

}  // namespace

bool PromptAbbreviation(Screen& screen, const Catalogue& catalogue, std::string_view keyName,
                        AdvanceIndex& advance) {
  const int promptLength = static_cast<int>(kAbbreviationPromptText.size());
  const int middle = screen.Model.Rows / 2;
  Window prompt;
  if (!OpenWindow(screen, prompt,
                  {.Left = (kScreenColumns - promptLength) / 2,
                   .Top = middle - 2,
                   .Right = (kScreenColumns + promptLength) / 2 + 6,
                   .Bottom = middle + 2,
                   .Frame = FrameStyle::Double,
                   .Keep = true,
                   .WindowAttr = kAttrBackground,
                   .FrameAttr = kAttrBackground,
                   .HeaderAttr = kAttrBackground})) {
    FatalError(kDisplayError);
  }
  const ShownForScope shown(screen, prompt);
  if (!shown.Shown()) FatalError(kDisplayError);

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
