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
// 50,000 states, more than the node budget.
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
      {{"A0", 33, 12},  {"A1", 13, 5},   {"A2", 22, 3},   {"A3", 4, -1},   {"A4", -1, -1},
       {"A5", 20, 26},  {"A6", 22, 16},  {"A7", 22, 19},  {"A8", -1, 5},   {"A9", 26, -1},
       {"A10", 17, 23}, {"A11", 30, 24}, {"A12", -1, 11}, {"A13", 15, 1},  {"A14", 18, 23},
       {"A15", 23, 34}, {"A16", 28, 6},  {"A17", 5, -1},  {"A18", -1, 1},  {"A19", -1, 8},
       {"A20", 12, -1}, {"A21", -1, 15}, {"A22", 0, 10},  {"A23", -1, 0},  {"A24", -1, -1},
       {"A25", 1, 8},   {"A26", 1, 11},  {"A27", 0, -1},  {"A28", -1, -1}, {"A29", -1, 15},
       {"A30", -1, 6},  {"A31", 34, 7},  {"A32", 14, -1}, {"A33", -1, 1},  {"A34", 13, 26}},
      {11, 15, 5, 8, 14, 12, 9, 1, 6, 0},
      6,
      {25, 16, 31},
  };
  return game;
}

}  // namespace bw::test
