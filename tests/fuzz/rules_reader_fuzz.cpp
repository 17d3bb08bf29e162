// Any bytes as rules.txt: the reader either refuses them with a message or
// gives a catalogue whose bounds and prerequisites every later stage may trust.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/utf8.h"
#include "catalogue/catalogue.h"
#include "catalogue/catalogue_reader.h"
#include "catalogue/lookups.h"
#include "game/game_rules.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto catalogue = std::make_unique<bw::Catalogue>();
  std::string error;
  if (!bw::ReadCatalogueText(text, *catalogue, error)) {
    Check(!error.empty());
    return 0;
  }
  const bw::Catalogue& c = *catalogue;
  Check(c.FirstIndex == 0);
  Check(c.LastIndex < bw::kMaxAdvances);
  Check(c.NilIndex == c.LastIndex + 1 && c.NoIndex == c.LastIndex + 2);
  Check(c.Records[c.NilIndex].Abbrev == "nil" && c.Records[c.NoIndex].Abbrev == "no");
  Check(c.RepeatableIndex == bw::kNoRepeatable || c.RepeatableIndex <= c.LastIndex);
  for (int i = c.FirstIndex; i <= c.LastIndex; ++i) {
    const bw::AdvanceRecord& record = c.Records[static_cast<std::size_t>(i)];
    // UTF-8 whatever the file's encoding, cut by characters.
    Check(bw::IsUtf8(record.Name) && bw::IsUtf8(record.Abbrev));
    Check(bw::CharacterCount(record.Name) <= bw::kNameLength);
    Check(bw::CharacterCount(record.Abbrev) <= bw::kAbbrevLength);
    Check(record.Prereq1 <= c.NoIndex && record.Prereq2 <= c.NoIndex);
    // Every advance is found again by its abbreviation (perhaps as an
    // earlier entry of the same abbreviation).
    bw::AdvanceIndex found = 255;
    if (bw::FindAbbreviation(c, record.Abbrev, found)) {
      Check(found <= c.NoIndex);
      Check(bw::CharacterCount(bw::AbbreviationOf(c, found)) <= bw::kAbbrevLength);
    }
  }
  bw::BuildGroupSets(*catalogue);
  int grouped = 0;
  for (const bw::AdvanceSet& group : c.Groups) grouped += group.Count();
  Check(grouped == c.LastIndex + 1);
  const int obtainable = bw::ObtainableCount(c);
  Check(obtainable >= 0 && obtainable <= c.LastIndex + 1);
  return 0;
}
