/*
 * Builds text lines about one advance by scanning the catalogue afresh on each call; no state is
 * kept between calls. AdvanceFactLines gathers a list of names for each kind of fact and hands it
 * to AddListLines, which joins, wraps and appends it to the shared result. The order of those
 * calls is the order of the lines shown. AdvanceReport puts a heading above the same lines and
 * indents them. An index outside the catalogue's range gives an empty result from both.
 */
#include "planner/advance_facts.h"

#include <string_view>

#include "base/utf8.h"
#include "catalogue/thing_names.h"
#include "planner/plan_report.h"

namespace bw {
namespace {

constexpr std::string_view kGoOn = "  ";

// "Label: a, b, c", wrapped after a comma where it passes `width`; a name
// longer than a line is left whole.
void AddListLines(std::vector<std::string>& lines, std::string_view label,
                  const std::vector<std::string>& names, std::size_t width) {
  // An empty list adds no line, not even its label, so callers can pass every kind without
  // checking.
  if (names.empty()) return;
  std::string line = std::string(label) + ": ";
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string item = names[i] + (i + 1 < names.size() ? "," : "");
    const bool first = line.size() == label.size() + 2;
    // Widths count characters, not bytes, and the 1 is the joining space. At width 20, "Needs:
    // Alphabet," takes 16, so adding "Writing" would make 24 and it starts a new line.
    if (!first && CharacterCount(line) + 1 + CharacterCount(item) > width) {
      lines.push_back(line);
      line = std::string(kGoOn) + item;
    } else {
      line += (first ? "" : " ") + item;
    }
  }
  lines.push_back(line);
}

std::vector<std::string> ThingNames(const Catalogue& catalogue,
                                    const std::vector<ThingIndex>& things) {
  std::vector<std::string> names;
  for (ThingIndex t : things) names.push_back(catalogue.Things[t].Name);
  return names;
}

bool IsAdvance(const Catalogue& catalogue, AdvanceIndex index) {
  return index >= catalogue.FirstIndex && index <= catalogue.LastIndex;
}

}  // namespace

std::vector<std::string> AdvanceFactLines(const Catalogue& catalogue, AdvanceIndex advance,
                                          std::size_t width) {
  std::vector<std::string> lines;
  if (!IsAdvance(catalogue, advance)) return lines;
  const AdvanceRecord& record = catalogue.Records[advance];
  std::vector<std::string> needs;
  for (AdvanceIndex p : {record.Prereq1, record.Prereq2}) {
    // A prerequisite that is neither NoIndex nor in the catalogue's range adds no entry.
    if (p == catalogue.NoIndex) needs.emplace_back("never researched");
    if (IsAdvance(catalogue, p)) needs.push_back(DescribeAdvance(catalogue, p));
  }
  // Keeps the list from being empty, since AddListLines would then drop the "Needs" line.
  if (needs.empty()) needs.emplace_back("nothing");
  AddListLines(lines, "Needs", needs, width);
  std::vector<std::string> opens;
  for (int k = catalogue.FirstIndex; k <= catalogue.LastIndex; ++k) {
    const AdvanceRecord& other = catalogue.Records[static_cast<std::size_t>(k)];
    // One test covers both prerequisites, so an advance naming this one twice is listed once.
    if (k != advance && (other.Prereq1 == advance || other.Prereq2 == advance)) {
      opens.push_back(DescribeAdvance(catalogue, static_cast<AdvanceIndex>(k)));
    }
  }
  AddListLines(lines, "Opens", opens, width);
  AddListLines(lines, "Buildings",
               ThingNames(catalogue, ThingsAllowedBy(catalogue, advance, ThingKind::Building)),
               width);
  AddListLines(lines, "Wonders",
               ThingNames(catalogue, ThingsAllowedBy(catalogue, advance, ThingKind::Wonder)), width);
  AddListLines(lines, "Units",
               ThingNames(catalogue, ThingsAllowedBy(catalogue, advance, ThingKind::Unit)), width);
  AddListLines(lines, "Makes obsolete",
               ThingNames(catalogue, ThingsEndedBy(catalogue, advance, ThingKind::Unit)), width);
  AddListLines(lines, "Ends the wonders",
               ThingNames(catalogue, ThingsEndedBy(catalogue, advance, ThingKind::Wonder)), width);
  return lines;
}

std::vector<std::string> AdvanceReport(const Catalogue& catalogue, AdvanceIndex advance) {
  // The plan window's width less a column, so no line needs wrapping there.
  constexpr std::size_t kReportWidth = 79;
  // Checked here too, as the heading is built before AdvanceFactLines makes its own check.
  if (!IsAdvance(catalogue, advance)) return {};
  std::vector<std::string> lines = {"", "Under the cursor: " + DescribeAdvance(catalogue, advance)};
  for (std::string& line : AdvanceFactLines(catalogue, advance, kReportWidth)) {
    lines.push_back("  " + line);
  }
  return lines;
}

}  // namespace bw
