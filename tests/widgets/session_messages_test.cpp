/*
 * Checks when a save report or a start check produces a box for the user, and when trouble already
 * told stays silent. Two helpers build reports that differ in one result, and the tests feed them
 * to the code under test along with a record of what was said. That record changes from call to
 * call, so the order of the steps in a test is part of what it checks. The test framework builds a
 * new fixture for each test, so nothing said in one carries into the next.
 */
#include "widgets/session_messages.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <memory>
#include <string>
#include <vector>

#include "files/system_error.h"

namespace bw {
namespace {

// Leaves the note fields at their defaults, so the history result alone sets the cases apart.
SaveReport History(WriteResult result, SaveFailure failure = {}) {
  SaveReport report;
  report.History = result;
  report.Failure = failure;
  return report;
}

// The history counts as written here, so a box can only come from the note.
SaveReport Note(WriteResult result, SaveFailure failure = {}) {
  SaveReport report;
  report.History = WriteResult::Written;
  report.Note = result;
  report.NoteFailure = failure;
  return report;
}

// Comparing the whole list checks the number of boxes and their text at once, with no index into a
// list that may be empty.
std::vector<std::string> FirstLines(const std::vector<BoxLines>& boxes) {
  std::vector<std::string> lines;
  for (const BoxLines& box : boxes) lines.push_back(box.First);
  return lines;
}

// A session with no save file: the names in the messages are empty, which
// does not matter to what is said when.
class SessionMessagesTest : public ::testing::Test {
protected:
  std::unique_ptr<Session> game = std::make_unique<Session>();
  SaidOnce said;
};

TEST_F(SessionMessagesTest, AFailedSaveIsToldOnceUntilASaveWorks) {
  const SaveFailure full{ReplaceFailure::Write, ENOSPC};
  // The reason comes from ErrorReason, so the test does not depend on how the platform words
  // ENOSPC.
  const std::string told = "Cannot write the save file: " + ErrorReason(ENOSPC);
  const std::vector<BoxLines> first = SaveReportLines(*game, History(WriteResult::Failed, full), said);
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].First, told);
  EXPECT_EQ(first[0].Second, kSaveRetriedHint);
  EXPECT_TRUE(SaveReportLines(*game, History(WriteResult::Failed, full), said).empty());
  // Unchanged does not count as a working save: the failure after it is still silent. Only
  // Written, two lines on, makes the same failure news again.
  EXPECT_TRUE(SaveReportLines(*game, History(WriteResult::Unchanged), said).empty());
  EXPECT_TRUE(SaveReportLines(*game, History(WriteResult::Failed, full), said).empty());
  EXPECT_TRUE(SaveReportLines(*game, History(WriteResult::Written), said).empty());
  EXPECT_EQ(FirstLines(SaveReportLines(*game, History(WriteResult::Failed, full), said)),
            std::vector<std::string>{told});
}

TEST_F(SessionMessagesTest, WritingInPlaceIsToldOnceARunAndSilencesTheNote) {
  const SaveFailure noRename{ReplaceFailure::None, EXDEV};
  const std::vector<BoxLines> first =
      SaveReportLines(*game, History(WriteResult::WrittenInPlace, noRename), said);
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].First, "The save file cannot be replaced: " + ErrorReason(EXDEV));
  EXPECT_EQ(first[0].Second, "It is written in place: this directory gives no atomic save.");
  EXPECT_TRUE(SaveReportLines(*game, History(WriteResult::WrittenInPlace, noRename), said).empty());
  // A folder that takes no new file cannot take the note either: said already.
  EXPECT_TRUE(SaveReportLines(*game, Note(WriteResult::Failed, {ReplaceFailure::Write, EACCES}),
                              said)
                  .empty());
}

TEST_F(SessionMessagesTest, AFailedNoteIsToldOnceUntilOneIsWritten) {
  const SaveReport failed = Note(WriteResult::Failed, {ReplaceFailure::IsTheSaveFile, 0});
  const std::vector<BoxLines> first = SaveReportLines(*game, failed, said);
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].Second, "The steps taken back are recorded again at the next start.");
  // Only the end of the name is checked, since the session has no save file to name.
  EXPECT_NE(first[0].First.find(".undone: "), std::string::npos) << first[0].First;
  EXPECT_TRUE(SaveReportLines(*game, failed, said).empty());
  // A written note gives no box itself but ends the silence, so the next failure is told.
  EXPECT_TRUE(SaveReportLines(*game, Note(WriteResult::Written), said).empty());
  // An old note that could not be removed still takes steps back: it is said.
  SaveReport stays = failed;
  // The count changes the second line: with 2 it tells of steps taken back, not of steps recorded
  // again.
  stays.NoteStillTakesBack = 2;
  const std::vector<BoxLines> again = SaveReportLines(*game, stays, said);
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(again[0].Second, "The next start takes back 2 steps, as the old note says.");
}

TEST_F(SessionMessagesTest, TheStartsSaveCheckCountsAsSaid) {
  StartNote impossible;
  impossible.Kind = StartNoteKind::SaveImpossible;
  impossible.Failure = {ReplaceFailure::Backup, EACCES};
  const BoxLines lines = StartNoteLines(*game, impossible, said);
  EXPECT_EQ(lines.First, "Cannot back up the save file: " + ErrorReason(EACCES));
  EXPECT_EQ(lines.Second, "The faulty save file will not be overwritten.");
  EXPECT_TRUE(SaveReportLines(*game, History(WriteResult::Failed, impossible.Failure), said).empty())
      << "the saves after each step fail without a box";

  StartNote inPlace;
  inPlace.Kind = StartNoteKind::SaveInPlace;
  inPlace.Failure = {ReplaceFailure::None, EXDEV};
  // The lines are not needed here; the call is made for the mark it leaves in `said`, which
  // silences the report below.
  StartNoteLines(*game, inPlace, said);
  EXPECT_TRUE(SaveReportLines(*game, History(WriteResult::WrittenInPlace, inPlace.Failure), said)
                  .empty());
}

}  // namespace
}  // namespace bw
