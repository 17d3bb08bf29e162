/*
 * Finds a building, wonder or unit by its typed name, and lists the things an advance allows or
 * ends. ResolveThingName compares folded names in a plain scan of catalogue.Things, once for each
 * reading of the text. The two listing functions share ThingsWhere and differ only in the field
 * they compare.
 */
#include "catalogue/thing_names.h"

#include "catalogue/lookups.h"
#include "catalogue/name_folding.h"

namespace bw {

ThingMatch ResolveThingName(const Catalogue& catalogue, std::string_view text) {
  ThingMatch match;
  if (text.empty() || catalogue.Things.empty()) return match;
  // The text as typed, in each reading a lookup gives it (lookups.h).
  for (const std::string& reading : ReadingsOf(catalogue, text)) {
    const std::u32string key = Folded(reading);
    std::vector<ThingIndex> starts;
    for (std::size_t i = 0; i < catalogue.Things.size(); ++i) {
      const std::u32string name = Folded(catalogue.Things[i].Name);
      if (name == key) {
        match = {true, true, static_cast<ThingIndex>(i), {}};
        return match;
      }
      // Only noted for now, as a later thing may still equal the key and win over every beginning.
      if (name.starts_with(key)) starts.push_back(static_cast<ThingIndex>(i));
    }
    if (starts.size() == 1) {
      match = {true, false, starts.front(), {}};
      return match;
    }
    // Here `starts` is empty or holds at least two. The first reading with several keeps its list,
    // while later readings may still find one thing.
    if (match.Candidates.empty()) match.Candidates = std::move(starts);
  }
  return match;
}

std::string_view ThingKindWord(ThingKind kind) {
  switch (kind) {
    case ThingKind::Building:
      return "building";
    case ThingKind::Wonder:
      return "wonder";
    case ThingKind::Unit:
      return "unit";
  }
  // For a value that no case names; running off the end here would be undefined behaviour.
  return "building";
}

namespace {

template <typename Advance>
std::vector<ThingIndex> ThingsWhere(const Catalogue& catalogue, ThingKind kind, Advance advance) {
  std::vector<ThingIndex> things;
  for (std::size_t i = 0; i < catalogue.Things.size(); ++i) {
    const ThingRecord& thing = catalogue.Things[i];
    if (thing.Kind == kind && advance(thing)) things.push_back(static_cast<ThingIndex>(i));
  }
  return things;
}

}  // namespace

std::vector<ThingIndex> ThingsAllowedBy(const Catalogue& catalogue, AdvanceIndex advance,
                                        ThingKind kind) {
  // A plain comparison, so catalogue.NilIndex as `advance` lists the things that need none.
  return ThingsWhere(catalogue, kind,
                     [&](const ThingRecord& thing) { return thing.AllowedBy == advance; });
}

std::vector<ThingIndex> ThingsEndedBy(const Catalogue& catalogue, AdvanceIndex advance,
                                      ThingKind kind) {
  return ThingsWhere(catalogue, kind,
                     [&](const ThingRecord& thing) { return thing.EndedBy == advance; });
}

}  // namespace bw
