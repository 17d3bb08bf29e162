#include "app/start_up.h"

#include <ostream>

#include "base/fatal_error.h"
#include "catalogue/lookups.h"
#include "session/session_loading.h"
#include "terminal/cell.h"

namespace bw {

void StartUp(Program& program, const std::vector<std::string>& params, std::ostream& out,
             const std::filesystem::path& directory, const std::filesystem::path& rules,
             RulesEncoding encoding) {
  // Flushed at once: the message of a stop below must come after it.
  out << kBannerLine << '\n' << std::flush;
  // Presence comes before the parameter count, so two parameters and no
  // rules file report the missing file.
  std::string error;
  const auto rulesFile = FindRules({directory, rules}, error);
  if (!rulesFile) FatalErrorLines(error);
  if (params.size() > 1) FatalError("Error: too many parameters");
  if (!program.Game.ReadRules(*rulesFile, error, encoding)) FatalError(error);
  program.ObtainableCount = ObtainableCount(program.Game.Rules());
  DrawBackground(program.Display);
}

void DrawBackground(Screen& screen) {
  screen.CurrentAttr = kAttrBackground;
  BlankWindow(screen);
  HideCursor(screen);
  WriteOnScreen(screen, kHelpHint, screen.Model.Rows,
                kScreenColumns - static_cast<int>(kHelpHint.size()), kAttrLabel);
  WriteOnScreen(screen, RepeatChar(196, kScreenColumns), kRuleRow, 1, kAttrLabel);
}

void RedrawBackgroundBelowRule(Screen& screen) {
  for (int row = kRuleRow + 1; row <= screen.Model.Rows; ++row)
    WriteOnScreen(screen, std::string(kScreenColumns, ' '), row, 1, kAttrBackground);
  WriteOnScreen(screen, kHelpHint, screen.Model.Rows,
                kScreenColumns - static_cast<int>(kHelpHint.size()), kAttrLabel);
}

}  // namespace bw
