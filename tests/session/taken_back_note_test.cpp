#include "session/taken_back_note.h"

#include <gtest/gtest.h>

#include <string>

namespace bw {
namespace {

// The note names the text it was written with: any other text, or a note
// that is not one, says nothing was taken back.
TEST(TakenBackNote, SaysItsCountOnlyForItsOwnText) {
  const std::string saved = "0\r\nCer\r\nBro\r\nAlp\r\n";
  const std::string note = TakenBackNoteText(2, saved);
  const struct {
    std::string Note;
    std::string Saved;
    int Lines;
    int TakenBack;
  } cases[] = {
      {note, saved, 3, 2},
      {note.substr(0, note.size() - 2), saved, 3, 2},         // no line end
      {note.substr(0, note.size() - 2) + "\n", saved, 3, 2},  // a line feed alone
      {note, "0\r\nCer\r\nBro\r\nAlx\r\n", 3, 0},             // another text
      {note, saved, 1, 0},                                    // more than there are
      {TakenBackNoteText(0, saved), saved, 3, 0},
      {TakenBackNoteText(3, saved), saved, 3, 3},
      {"", saved, 3, 0},
      {" " + note, saved, 3, 0},
      {"-2" + note.substr(1), saved, 3, 0},
      {"99999999999999999999" + note.substr(1), saved, 3, 0},  // no overflow
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Note);
    EXPECT_EQ(TakenBackFromNote(c.Note, c.Saved, c.Lines), c.TakenBack);
  }
}

}  // namespace
}  // namespace bw
