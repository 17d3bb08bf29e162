#pragma once
// Catalogues and sets built by hand, so the tests of the layers above the
// rules reader do not depend on it.
#include <initializer_list>
#include <string>
#include <vector>

#include "catalogue/advance_set.h"
#include "catalogue/catalogue.h"

namespace bw::test {

// The advances are 0..count-1 (their records are the caller's); the nil and
// the no entry follow them.
inline void PlaceNilAndNo(Catalogue& catalogue, int count) {
  catalogue.FirstIndex = 0;
  catalogue.LastIndex = static_cast<AdvanceIndex>(count - 1);
  catalogue.NilIndex = static_cast<AdvanceIndex>(count);
  catalogue.NoIndex = static_cast<AdvanceIndex>(count + 1);
  catalogue.Records[catalogue.NilIndex].Abbrev = "nil";
  catalogue.Records[catalogue.NoIndex].Abbrev = "no";
}

inline AdvanceSet SetOf(std::initializer_list<int> members) {
  AdvanceSet set;
  for (const int m : members) set.Insert(static_cast<AdvanceIndex>(m));
  return set;
}

struct HandAdvance {
  std::string Abbrev;
  int Prereq1 = -1;  // -1: none (the nil entry)
  int Prereq2 = -1;
};

inline constexpr int kNeedsNo = -2;  // the prerequisite is the "no" entry

// Advances 0..n-1 in the order given, then the nil and the no entry.
inline Catalogue MakeCatalogue(const std::vector<HandAdvance>& advances) {
  Catalogue catalogue;
  const auto count = static_cast<int>(advances.size());
  PlaceNilAndNo(catalogue, count);
  auto resolve = [&](int prereq) {
    if (prereq == -1) return catalogue.NilIndex;
    if (prereq == kNeedsNo) return catalogue.NoIndex;
    return static_cast<AdvanceIndex>(prereq);
  };
  for (int i = 0; i < count; ++i) {
    AdvanceRecord& record = catalogue.Records[static_cast<std::size_t>(i)];
    const HandAdvance& advance = advances[static_cast<std::size_t>(i)];
    record.Name = advance.Abbrev + " name";
    record.Abbrev = advance.Abbrev;
    record.Prereq1 = resolve(advance.Prereq1);
    record.Prereq2 = resolve(advance.Prereq2);
    if (advance.Abbrev == "...") catalogue.RepeatableIndex = static_cast<AdvanceIndex>(i);
  }
  return catalogue;
}

inline std::vector<int> MembersOf(const AdvanceSet& set) {
  std::vector<int> members;
  for (AdvanceIndex a : set) members.push_back(a);
  return members;
}

// A game found by climbing on the planner's node count (random changes to
// prerequisites, known advances and targets, kept when the count grew): 35
// advances where the bounds settle little, so a shortest plan takes some
// 110,000 states, more than the node budget.
struct HandGame {
  std::vector<HandAdvance> Advances;
  std::vector<int> Known;  // known out of prerequisite order
  int StepCount = 1;
  std::vector<int> Targets;

  AdvanceSet KnownSet() const { return SetOfAll(Known); }
  AdvanceSet TargetSet() const { return SetOfAll(Targets); }
  std::vector<AdvanceIndex> TargetList() const {
    std::vector<AdvanceIndex> targets;
    for (int t : Targets) targets.push_back(static_cast<AdvanceIndex>(t));
    return targets;
  }

private:
  static AdvanceSet SetOfAll(const std::vector<int>& members) {
    AdvanceSet set;
    for (int m : members) set.Insert(static_cast<AdvanceIndex>(m));
    return set;
  }
};

inline const HandGame& BoundDefeatingGame() {
  static const HandGame game = {
      {{"A0", 15, 11},  {"A1", -1, 18},  {"A2", -1, 6},   {"A3", -1, -1},  {"A4", -1, -1},
       {"A5", -1, 0},   {"A6", -1, 1},   {"A7", 22, -1},  {"A8", 29, -1},  {"A9", -1, -1},
       {"A10", 32, 9},  {"A11", 26, 14}, {"A12", 16, 25}, {"A13", 1, 15},  {"A14", 21, 19},
       {"A15", 19, 16}, {"A16", 1, 28},  {"A17", -1, -1}, {"A18", -1, 33}, {"A19", -1, -1},
       {"A20", 0, -1},  {"A21", 17, 23}, {"A22", 27, 10}, {"A23", -1, -1}, {"A24", 6, -1},
       {"A25", 6, -1},  {"A26", 9, 1},   {"A27", 7, 10},  {"A28", 7, -1},  {"A29", -1, 6},
       {"A30", 6, -1},  {"A31", 3, 34},  {"A32", 8, 11},  {"A33", -1, 0},  {"A34", 13, 28}},
      {0, 6, 27},
      3,
      {5, 25, 31},
  };
  return game;
}

}  // namespace bw::test
