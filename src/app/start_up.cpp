#include "app/start_up.h"

#include <ostream>

#include "base/fatal_error.h"
#include "catalogue/catalogue_reader.h"
#include "catalogue/lookups.h"
#include "files/find_rules_file.h"
#include "game/game_rules.h"
#include "terminal/cell.h"

namespace bw {

void StartUp(Program& program, const std::vector<std::string>& params, std::ostream& out,
             const std::filesystem::path& directory, const std::filesystem::path& rules) {
  // Flushed at once: the message of a stop below must come after it.
  out << kBannerLine << '\n' << std::flush;
  // Presence comes before the parameter count, so two parameters and no
  // rules file report the missing file.
  const auto rulesFile = LocateRulesFile(directory, rules);
  if (!rulesFile) FatalError("Error: file RULES.TXT is missing");
  if (params.size() > 1) FatalError("Error: too many parameters");
  std::string error;
  if (!ReadCatalogue(*rulesFile, program.Rules, error)) FatalError(error);
  BuildGroupSets(program.Rules);
  program.ObtainableCount = ObtainableCount(program.Rules);
  program.CellWidth = 4;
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

}  // namespace bw
