// The bytes of a frame, with codes that show what they stand for.
#include "terminal/frame_bytes.h"

#include <gtest/gtest.h>

#include "terminal/synchronised_update.h"

#include <string>
#include <vector>

namespace bw {
namespace {

constexpr std::uint8_t kPlain = 1, kRed = 2, kBold = 3, kBoldBlue = 4;

// Only absolute moves are given here. The relative moves and the erases stay at their defaults, so
// an expected string has a full "<line,column>" wherever the cursor jumps. Tests that need the
// shorter forms set them on top or use XtermCodes.
FrameCodes ReadableCodes() {
  FrameCodes codes;
  codes.MoveTo = [](int line, int column) {
    return "<" + std::to_string(line) + "," + std::to_string(column) + ">";
  };
  codes.Foreground = [](int colour) { return "<f" + std::to_string(colour) + ">"; };
  codes.Background = [](int colour) { return "<b" + std::to_string(colour) + ">"; };
  codes.Reset = "<0>";
  codes.Bold = "<B>";
  codes.Reverse = "<R>";
  codes.Underline = "<U>";
  codes.HideCursor = "<hide>";
  codes.ShowCursor = "<show>";
  codes.Clear = "<clear>";
  codes.AltCharsetOn = "<alt>";
  codes.AltCharsetOff = "</alt>";
  // The four styles are chosen as near neighbours: red differs from plain in the foreground alone,
  // bold in a flag alone, and bold blue from bold in the background alone. A step between two of
  // them therefore shows whether just the one code that is needed gets sent.
  codes.Styles[kPlain] = DrawStyle{.Foreground = 7, .Background = 0};
  codes.Styles[kRed] = DrawStyle{.Foreground = 1, .Background = 0};
  codes.Styles[kBold] = DrawStyle{.Bold = true, .Foreground = 7, .Background = 0};
  codes.Styles[kBoldBlue] = DrawStyle{.Bold = true, .Foreground = 7, .Background = 4};
  // Every byte stands for itself, so text in the expected strings reads as typed. The counter is
  // an int because an 8-bit one would wrap before it reached 256 and the loop would not end.
  for (int ch = 0; ch < 256; ++ch)
    codes.Glyphs[static_cast<std::size_t>(ch)] = GlyphBytes{std::string(1, static_cast<char>(ch))};
  codes.Glyphs['q'] = GlyphBytes{"-", true};  // a line glyph from the alternate set
  return codes;
}

// A frame of `model`, placed at (top, left) in a terminal of lines x columns.
FrameUpdate UpdateOf(const ScreenModel& model, int top, int left, int lines, int columns) {
  FrameUpdate update;
  // The update keeps a pointer, not a copy: the model must outlive it, and a later change to the
  // model is seen by the next FrameBytes call. The list of changes does not follow by itself and
  // has to be computed again when cells change.
  update.Model = &model;
  update.At = ScreenPlacement{true, top, left};
  update.Lines = lines;
  update.Columns = columns;
  return update;
}

// The filler is a dot and not a space, so that untouched cells are visible in the expected strings
// and cannot be replaced by an erase. The hidden cursor keeps a closing cursor move out of the
// tests that are not about it.
ScreenModel Blank() {
  ScreenModel model;
  for (Cell& cell : model.Cells) cell = Cell{'.', kPlain};
  model.CursorVisible = false;
  return model;
}

using CellsAt = std::vector<std::pair<std::pair<int, int>, Cell>>;  // (row, column), cell

// The bytes of a frame that puts `cells` on the blank screen.
std::string BytesOfChanges(const FrameCodes& codes, const CellsAt& cells, TerminalState& state) {
  // Both screens start equal, so the runs hold just the listed cells that differ from a plain dot.
  // The terminal has the size of the screen, which leaves no area around it.
  const ScreenModel shown = Blank();
  ScreenModel wanted = shown;
  for (const auto& [at, cell] : cells) wanted.At(at.first, at.second) = cell;
  FrameUpdate update = UpdateOf(wanted, 0, 0, kScreenRows, kScreenColumns);
  update.Changes = ChangedRuns(shown, wanted);
  return FrameBytes(codes, update, state);
}

TEST(FrameBytes, OnlyTheChangesWithTheShortestMovesAndStyleChanges) {
  struct Case {
    const char* What;
    std::vector<std::pair<std::pair<int, int>, Cell>> Cells;  // (row, column), cell
    // An int and not an attribute byte, because -1 stands for a style that is not known, from
    // which a frame has to begin with a reset.
    int StateAttr;
    std::string Bytes;
  };
  // The gap cases weigh bytes. One dot between x and y costs 1 byte against 6 for "<2,11>", so it
  // is sent again; nine dots cost more than the 6 of "<2,19>". A plain dot between two red cells
  // would need "<f7>.<f1>", 9 bytes, so the move wins. Where y is plain anyway, the change to
  // "<f7>" is due in any case and the dot goes along with it.
  const Case cases[] = {
      {"the style in effect is not sent again", {{{3, 10}, {'x', kPlain}}}, kPlain, "<2,9>x"},
      {"an unknown style starts from a reset", {{{3, 10}, {'x', kPlain}}}, -1, "<2,9><0><f7><b0>x"},
      {"a colour alone changes alone", {{{3, 10}, {'x', kRed}}}, kPlain, "<2,9><f1>x"},
      {"a flag turned off resets the rest", {{{3, 10}, {'x', kPlain}}}, kBold, "<2,9><0><f7><b0>x"},
      {"a flag turned on alone", {{{3, 10}, {'x', kBold}}}, kPlain, "<2,9><B>x"},
      {"a short gap is sent again instead of a move",
       {{{3, 10}, {'x', kPlain}}, {{3, 12}, {'y', kPlain}}},
       kPlain,
       "<2,9>x.y"},
      {"a gap in another style is moved over",
       {{{3, 10}, {'x', kRed}}, {{3, 12}, {'y', kRed}}},
       kPlain,
       "<2,9><f1>x<2,11>y"},
      {"the cells in the style in effect go first",
       {{{3, 10}, {'x', kPlain}}, {{5, 10}, {'y', kRed}}},
       kRed,
       "<4,9>y<2,9><f7>x"},
      {"a gap in the style the next run starts with is sent in it",
       {{{3, 10}, {'x', kRed}}, {{3, 12}, {'y', kPlain}}},
       kPlain,
       "<2,9><f1>x<f7>.y"},
      {"a long gap is moved over",
       {{{3, 10}, {'x', kPlain}}, {{3, 20}, {'y', kPlain}}},
       kPlain,
       "<2,9>x<2,19>y"},
      {"every row has its own move",
       {{{3, 80}, {'x', kPlain}}, {{4, 1}, {'y', kPlain}}},
       kPlain,
       "<2,79>x<3,0>y"},
      {"the alternate set is left at the frame's end",
       {{{5, 5}, {'q', kPlain}}, {{5, 6}, {'q', kPlain}}, {{5, 7}, {'z', kPlain}}},
       kPlain,
       "<4,4><alt>--</alt>z"},
      // A reset may leave the alternate set as well (sgr0 of xterm and tmux).
      {"a reset goes out of the alternate set first",
       {{{5, 5}, {'q', kBold}}, {{5, 6}, {'q', kPlain}}, {{5, 7}, {'z', kPlain}}},
       kBold,
       "<4,4><alt>-</alt><0><f7><b0><alt>-</alt>z"},
  };
  const FrameCodes codes = ReadableCodes();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    // The state gives no cursor position, so the first cell must be reached by a full address.
    TerminalState state{c.StateAttr, false};
    EXPECT_EQ(BytesOfChanges(codes, c.Cells, state), c.Bytes);
    // Text that follows a frame would come out as line glyphs if the alternate set were still on,
    // so each case has to end outside it, even when its last glyph came from there.
    EXPECT_FALSE(state.AltCharset);
  }
}

// A cell's character is sent as the terminal's glyph of its code page 437
// byte where the page has it (the line set of a terminal without UTF-8), any
// other as UTF-8, or as a question mark to a terminal without UTF-8. A
// look-alike of the page ("β" for "ß") is never sent in its place.
TEST(FrameBytes, CharactersBeyondTheDosPageGoAsUtf8OrAQuestionMark) {
  // The page is looked up before UTF-8 is considered: é goes out as "e'" in both halves of the
  // test although the first terminal could take it as UTF-8. Only И and β, which the page does not
  // have, change when UTF-8 is switched off.
  FrameCodes codes = ReadableCodes();
  codes.Glyphs[0xC9] = GlyphBytes{"+", true};  // ╔ from the line set
  codes.Glyphs[0x82] = GlyphBytes{"e'"};       // é as the terminal draws it
  const CellsAt cells = {{{3, 1}, {U'╔', kPlain}},
                         {{3, 2}, {U'И', kPlain}},
                         {{3, 3}, {U'é', kPlain}},
                         {{3, 4}, {U'β', kPlain}}};
  TerminalState state{kPlain, false};
  EXPECT_EQ(BytesOfChanges(codes, cells, state), "<2,0><alt>+</alt>\u0418e'\u03b2");
  codes.Utf8 = false;
  // The first frame moved the cursor and recorded it. A fresh state gives the second frame the
  // same start, so the two strings differ only by the characters.
  state = TerminalState{kPlain, false};
  EXPECT_EQ(BytesOfChanges(codes, cells, state), "<2,0><alt>+</alt>?e'?");
}

TEST(FrameBytes, TheCursorGoesLastAndIsShownOrHiddenOnlyOnAChange) {
  const FrameCodes codes = ReadableCodes();
  const ScreenModel shown = Blank();
  ScreenModel wanted = shown;
  wanted.At(2, 2) = Cell{'x', kPlain};
  wanted.CursorVisible = true;
  wanted.CursorRow = 10;
  wanted.CursorColumn = 5;
  FrameUpdate update = UpdateOf(wanted, 1, 2, 27, 84);
  update.Changes = ChangedRuns(shown, wanted);
  TerminalState state{kPlain, false};
  // The model's cursor is visible, yet no "<show>" is sent: CursorShown has not been set, which
  // means that visibility did not change since the last frame.
  EXPECT_EQ(FrameBytes(codes, update, state), "<2,3>x<10,6>");
  update.CursorShown = true;
  EXPECT_EQ(FrameBytes(codes, update, state), "<2,3>x<10,6><show>");
  // The update sees this through its pointer to the model. Hiding goes first, so the cursor is not
  // seen running over the cells being drawn, and a hidden cursor needs no closing move; showing
  // goes last, once it is in its place.
  wanted.CursorVisible = false;
  update.CursorShown = false;
  EXPECT_EQ(FrameBytes(codes, update, state), "<hide><2,3>x");
}

TEST(FrameBytes, AWholeFrameClearsAndBlanksAroundASmallerScreen) {
  FrameCodes codes = ReadableCodes();
  codes.Styles[kAttrBackground] = DrawStyle{.Foreground = 15, .Background = 7};
  ScreenModel model = Blank();
  model.Rows = kShortScreenRows;
  // One line and one column are left free on each side: 24 rows in 26 lines, 80 columns in 82. No
  // list of changes is given, since a whole frame draws from the model.
  FrameUpdate update = UpdateOf(model, 1, 1, 26, 82);
  update.Whole = true;
  // The style is known here, and still the frame must begin with "<0>": a whole frame does not
  // build on what the state says about the terminal.
  TerminalState state{kPlain, false};
  const std::string bytes = FrameBytes(codes, update, state);
  std::string row = std::string(kScreenColumns, '.');
  // The first line of the surround needs no move because the clear leaves the cursor at the top
  // left. It needs its own style after the clear, since these codes do not promise that an erase
  // takes the background.
  std::string expected = "<0><clear><0><f15><b7>" + std::string(82, ' ');
  for (int line = 1; line <= 24; ++line)
    expected += "<" + std::to_string(line) + ",0> <" + std::to_string(line) + ",81> ";
  expected += "<25,0>" + std::string(82, ' ');
  for (int line = 1; line <= 24; ++line)
    expected += "<" + std::to_string(line) + ",1>" + (line == 1 ? "<f7><b0>" : "") + row;
  EXPECT_EQ(bytes, expected);
  EXPECT_EQ(state.Attr, kPlain);
}

TEST(FrameBytes, TheLastCellIsLeftWhereWritingItWouldScroll) {
  FrameCodes codes = ReadableCodes();
  const ScreenModel shown = Blank();
  ScreenModel wanted = shown;
  wanted.At(25, 79) = Cell{'y', kPlain};
  wanted.At(25, 80) = Cell{'z', kPlain};
  // The screen fills the terminal exactly, which makes cell (25, 80) the terminal's last one. Only
  // that cell is dropped when LastCellSafe is off; its neighbour y is still drawn.
  FrameUpdate update = UpdateOf(wanted, 0, 0, 25, 80);
  update.Changes = ChangedRuns(shown, wanted);
  TerminalState state{kPlain, false};
  EXPECT_EQ(FrameBytes(codes, update, state), "<24,78>yz");
  codes.LastCellSafe = false;
  EXPECT_EQ(FrameBytes(codes, update, state), "<24,78>y");
}

TEST(FrameBytes, BlanksToTheLineEndAreErasedWhereTheEraseTakesTheirColours) {
  constexpr std::uint8_t kReverse = 5;
  FrameCodes codes = ReadableCodes();
  codes.ClearToEnd = "<el>";
  codes.EraseTakesBackground = true;
  codes.Styles[kReverse] = DrawStyle{.Reverse = true, .Foreground = 7, .Background = 0};
  struct Case {
    const char* What;
    std::uint8_t TailAttr;
    bool Bce;
    // These two decide whether the row ends at the terminal's edge. With Left 1 and 82 columns,
    // cell 80 is column 80 and column 81 lies beyond it, so an erase to the line's end would wipe
    // a cell outside the screen.
    int Left, Columns;
    std::string Bytes;
  };
  const std::string blanks(10, ' ');
  const Case cases[] = {
      {"erased in the background in effect", kRed, true, 0, 80, "<2,69>x<el>"},
      {"bold shows on no blank", kBold, true, 0, 80, "<2,69>x<el>"},
      {"reverse would not be erased", kReverse, true, 0, 80, "<2,69>x<R>" + blanks},
      {"an erase without the background", kRed, false, 0, 80, "<2,69>x<f1>" + blanks},
      {"the terminal goes on to the right", kRed, true, 1, 82, "<2,70>x<f1>" + blanks},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    // One table of codes serves all cases, so the flag is set anew on every pass. An erase is
    // right only if the blanks' background equals the one in effect: red and plain both have
    // background 0, so the foreground change can be left out as well.
    codes.EraseTakesBackground = c.Bce;
    const ScreenModel shown = Blank();
    ScreenModel wanted = shown;
    wanted.At(3, 70) = Cell{'x', kPlain};
    for (int column = 71; column <= 80; ++column) wanted.At(3, column) = Cell{' ', c.TailAttr};
    FrameUpdate update = UpdateOf(wanted, 0, c.Left, 25, c.Columns);
    update.Changes = ChangedRuns(shown, wanted);
    TerminalState state{kPlain, false};
    EXPECT_EQ(FrameBytes(codes, update, state), c.Bytes);
  }
}

// Letters that go from a row of blanks: the first one's erase to the line's
// end takes the rest with it, whatever style it must set first.
TEST(FrameBytes, AnEraseToTheLineEndTakesTheRowsLaterRunsWithIt) {
  constexpr std::uint8_t kOnBlue = 5;
  FrameCodes codes = ReadableCodes();
  codes.ClearToEnd = "<el>";
  codes.EraseTakesBackground = true;
  codes.Styles[kOnBlue] = DrawStyle{.Foreground = 7, .Background = 4};
  ScreenModel shown = Blank();
  for (int column = 60; column <= 80; ++column) shown.At(3, column) = Cell{' ', kOnBlue};
  // Written after the blanks, so the letters stand on top of them. Only these three cells change
  // back, which gives three runs of one cell with unchanged blanks between and after them.
  for (const int column : {65, 70, 75}) shown.At(3, column) = Cell{'a', kPlain};
  ScreenModel wanted = shown;
  for (const int column : {65, 70, 75}) wanted.At(3, column) = Cell{' ', kOnBlue};
  FrameUpdate update = UpdateOf(wanted, 0, 0, 25, 80);
  update.Changes = ChangedRuns(shown, wanted);
  TerminalState state{kPlain, false};
  // From cell 65 on, the wanted row is blank on one background up to the edge, so a single erase
  // there yields the right row. Plain and the blanks' style differ only in the background, hence
  // "<b4>" alone.
  EXPECT_EQ(FrameBytes(codes, update, state), "<2,64><b4><el>");
  state = TerminalState{kOnBlue, false};
  EXPECT_EQ(FrameBytes(codes, update, state), "<2,64><el>");
}

// xterm's own sequences, with bce, as its terminfo entry gives them.
FrameCodes XtermCodes() {
  FrameCodes codes = ReadableCodes();
  // The final letter is captured by value because the returned function lives on in the codes
  // after this call has ended.
  const auto csi = [](std::string final) {
    return [final](int n) { return "\x1b[" + std::to_string(n) + final; };
  };
  codes.MoveTo = [](int line, int column) {
    // FrameBytes counts lines and columns from zero, the terminal from one, so both are raised
    // here; ToColumn and ToLine below do the same.
    return "\x1b[" + std::to_string(line + 1) + ";" + std::to_string(column + 1) + "H";
  };
  codes.Home = "\x1b[H";
  codes.CarriageReturn = "\r";
  codes.Right1 = "\x1b[C";
  codes.Left1 = "\b";
  codes.Up1 = "\x1b[A";
  codes.Right = csi("C");
  codes.Left = csi("D");
  codes.Up = csi("A");
  codes.Down = csi("B");
  codes.ToColumn = [](int column) { return "\x1b[" + std::to_string(column + 1) + "G"; };
  codes.ToLine = [](int line) { return "\x1b[" + std::to_string(line + 1) + "d"; };
  codes.EraseCells = csi("X");
  codes.ClearToEnd = "\x1b[K";
  codes.EraseTakesBackground = true;
  // The colour is appended as one digit, so only 0 to 7 give a plain colour code: 8 would make 38,
  // which begins an extended colour.
  codes.Foreground = [](int colour) { return "\x1b[3" + std::to_string(colour) + "m"; };
  codes.Background = [](int colour) { return "\x1b[4" + std::to_string(colour) + "m"; };
  // This also selects the normal character set. A frame that starts outside the alternate set is
  // expected to send only the SGR part, joined with what follows: an unknown style to bold blue is
  // "\x1b[;1;37;44m", where the empty first number means reset.
  codes.Reset = "\x1b(B\x1b[m";
  codes.AltCharsetOn = "\x1b(0";
  codes.AltCharsetOff = "\x1b(B";
  codes.Bold = "\x1b[1m";
  codes.Clear = "\x1b[H\x1b[2J";
  return codes;
}

TEST(FrameBytes, MovesAndErasesAreTheShortestTheTerminalHas) {
  struct Case {
    const char* What;
    std::vector<std::pair<std::pair<int, int>, Cell>> Cells;  // (row, column), cell
    int StateAttr;
    std::string Bytes;
  };
  const std::string twelve(12, ' ');
  std::vector<std::pair<std::pair<int, int>, Cell>> erased{{{3, 10}, {'x', kPlain}}};
  // Twelve blanks are just enough to pay: "\x1b[12X" and the move over them, "\x1b[23G", take 5
  // bytes each, 10 together. The move is needed because erasing cells leaves the cursor where it
  // is.
  for (int column = 11; column <= 22; ++column) erased.push_back({{3, column}, {' ', kPlain}});
  erased.push_back({{3, 23}, {'y', kPlain}});
  std::vector<std::pair<std::pair<int, int>, Cell>> fewBlanks{{{3, 10}, {'x', kPlain}}};
  // Four blanks cost 4 bytes as they are, while an erase and a move would take 4 bytes each.
  for (int column = 11; column <= 14; ++column) fewBlanks.push_back({{3, column}, {' ', kPlain}});
  fewBlanks.push_back({{3, 15}, {'y', kPlain}});
  // The moves start from the cell after x, column 11. To column 20 that is "\x1b[9C" with 4 bytes,
  // against 5 for "\x1b[20G" and 9 for the dots. One line down at the same column, "\x1b[4d" is
  // enough, as it keeps the column.
  const Case cases[] = {
      {"right along the line", {{{3, 10}, {'x', kPlain}}, {{3, 20}, {'y', kPlain}}}, kPlain,
       "\x1b[3;10Hx\x1b[9Cy"},
      {"one line down to the same column", {{{3, 10}, {'x', kPlain}}, {{4, 11}, {'y', kPlain}}},
       kPlain, "\x1b[3;10Hx\x1b[4dy"},
      {"a return to the line's start", {{{3, 10}, {'x', kPlain}}, {{4, 1}, {'y', kPlain}}}, kPlain,
       "\x1b[3;10Hx\x1b[4d\ry"},
      {"back by one", {{{3, 10}, {'x', kPlain}}, {{4, 10}, {'y', kPlain}}}, kPlain,
       "\x1b[3;10Hx\x1b[4d\by"},
      {"an address where a move is longer", {{{3, 10}, {'x', kPlain}}, {{4, 9}, {'y', kPlain}}},
       kPlain, "\x1b[3;10Hx\x1b[4;9Hy"},
      {"blanks in a run erased, the cursor moved over them", erased, kPlain,
       "\x1b[3;10Hx\x1b[12X\x1b[23Gy"},
      {"a few blanks sent as they are", fewBlanks, kPlain, "\x1b[3;10Hx    y"},
      {"colours and flags in one SGR after a reset", {{{3, 10}, {'x', kBoldBlue}}}, -1,
       "\x1b[3;10H\x1b[;1;37;44mx"},
      {"only the colour that changes", {{{3, 10}, {'x', kBoldBlue}}}, kBold, "\x1b[3;10H\x1b[44mx"},
  };
  const FrameCodes codes = XtermCodes();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    TerminalState state{c.StateAttr, false};
    EXPECT_EQ(BytesOfChanges(codes, c.Cells, state), c.Bytes);
  }
}

// A column of separators in a style of their own, between letters: the
// letters first, the separators moved over, then the separators down the
// column in one style, instead of two style changes on every row.
TEST(FrameBytes, CellsOfAStyleThatAlternatesWithAnotherAreDrawnInAPassOfTheirOwn) {
  CellsAt cells;
  for (int row = 3; row <= 6; ++row) {
    cells.push_back({{row, 10}, {'a', kPlain}});
    cells.push_back({{row, 11}, {'b', kPlain}});
    cells.push_back({{row, 12}, {'|', kBold}});
    cells.push_back({{row, 13}, {'c', kPlain}});
    cells.push_back({{row, 14}, {'d', kPlain}});
  }
  TerminalState state{kPlain, false};
  std::string letters;
  // The separator is stepped over with the 3 bytes of "\x1b[C". A full address begins each row,
  // since going down and then back five columns would take one byte more.
  for (int line = 3; line <= 6; ++line) letters += "\x1b[" + std::to_string(line) + ";10Hab\x1b[Ccd";
  EXPECT_EQ(BytesOfChanges(XtermCodes(), cells, state),
            letters + "\x1b[3;12H\x1b[1m|\x1b[4d\b|\x1b[5d\b|\x1b[6d\b|");
  // The pass of separators comes last, so its style is the one the next frame starts from.
  EXPECT_EQ(state.Attr, kBold);
}

TEST(FrameBytes, TheCursorIsFollowedFromOneFrameToTheNext) {
  const FrameCodes codes = XtermCodes();
  ScreenModel shown = Blank();
  ScreenModel wanted = shown;
  wanted.At(3, 10) = Cell{'x', kPlain};
  wanted.CursorVisible = true;
  wanted.CursorRow = 3;
  wanted.CursorColumn = 10;
  FrameUpdate update = UpdateOf(wanted, 0, 0, kScreenRows, kScreenColumns);
  update.Changes = ChangedRuns(shown, wanted);
  TerminalState state{kPlain, false};
  // Drawing x leaves the cursor one column to its right, and the visible cursor belongs on x
  // itself, so a single backspace closes the frame.
  EXPECT_EQ(FrameBytes(codes, update, state), "\x1b[3;10Hx\b");
  EXPECT_EQ(state.Line, 2);
  EXPECT_EQ(state.Column, 9);
  shown = wanted;
  wanted.At(4, 10) = Cell{'y', kPlain};
  wanted.CursorRow = 4;
  wanted.CursorColumn = 11;
  update.Changes = ChangedRuns(shown, wanted);
  EXPECT_EQ(FrameBytes(codes, update, state), "\x1b[4dy") << "from where the last frame left it";
}

TEST(FrameBytes, AWholeFrameIsClearedInTheColourAroundTheScreen) {
  FrameCodes codes = XtermCodes();
  codes.Styles[kAttrBackground] = DrawStyle{.Foreground = 7, .Background = 4};
  const ScreenModel model = Blank();
  FrameUpdate update = UpdateOf(model, 2, 5, 30, 90);
  update.Whole = true;
  // A default state knows no style, so the first SGR must carry a reset. The colours go before the
  // clear because the clear fills the terminal with the background in effect at that moment.
  TerminalState state;
  // Nothing painted around the screen: the clear gave it.
  std::string expected = "\x1b[;37;44m\x1b[H\x1b[2J";
  for (int line = 2; line < 2 + kScreenRows; ++line) {
    // Both styles have foreground 7, so the first row changes only the background; the later rows
    // are in the same style and need just their address.
    expected += "\x1b[" + std::to_string(line + 1) + ";6H" + (line == 2 ? "\x1b[40m" : "");
    expected += std::string(kScreenColumns, '.');
  }
  EXPECT_EQ(FrameBytes(codes, update, state), expected);
  // Without bce the clear gives the terminal's own colours, and the area
  // around is painted.
  codes.EraseTakesBackground = false;
  state = TerminalState{};
  const std::string plain = FrameBytes(codes, update, state);
  // Only the opening is compared, as it holds the difference: a bare reset and the clear first,
  // then the surround's colours and a full line of 90 blanks.
  EXPECT_TRUE(plain.starts_with("\x1b[m\x1b[H\x1b[2J\x1b[;37;44m" + std::string(90, ' '))) << plain;
}

// A screen that fills the terminal is cleared in its first cell's colours;
// the blanks that then end a row in them are not sent, nor a blank row (the
// blank of another background last, in a pass of its own).
TEST(FrameBytes, AWholeFrameLeavesTheBlanksThatEndARowToTheClear) {
  const FrameCodes codes = XtermCodes();
  ScreenModel model = Blank();
  // From row 2 on, the right half is blank, and the last row is blank from its first column. All
  // these blanks share the background of the first cell, which is the colour of the clear.
  for (int row = 2; row <= kScreenRows; ++row)
    for (int column = row == kScreenRows ? 1 : 41; column <= kScreenColumns; ++column)
      model.At(row, column) = Cell{' ', kRed};  // its background is kPlain's
  // This breaks the tail of row 3: its blanks no longer reach the edge in one background, so
  // columns 41 to 79 are erased by count, the 39 of "\x1b[39X", while rows 2 and 4 simply stop
  // after their dots.
  model.At(3, 80) = Cell{' ', kBoldBlue};       // a blank of another background
  FrameUpdate update = UpdateOf(model, 0, 0, kScreenRows, kScreenColumns);
  update.Whole = true;
  TerminalState state;
  const std::string dots(40, '.');
  std::string expected =
      "\x1b[;37;40m\x1b[H\x1b[2J" + dots + dots + "\x1b[2;1H" + dots + "\x1b[3d\r" + dots + "\x1b[39X";
  for (int line = 4; line < kScreenRows; ++line)
    expected += (line < 10 ? "\x1b[" + std::to_string(line) + "d" : std::string("\x1b[1B")) + "\r" + dots;
  expected += "\x1b[3;80H\x1b[1;44m ";
  EXPECT_EQ(FrameBytes(codes, update, state), expected);
}

TEST(FrameBytes, AnEraseToTheLineEndLeavesTheRestOfTheRowAlone) {
  const FrameCodes codes = XtermCodes();
  ScreenModel shown = Blank();
  ScreenModel wanted = shown;
  wanted.At(3, 50) = Cell{'x', kPlain};
  for (int column = 51; column <= 80; ++column) wanted.At(3, column) = Cell{' ', kRed};
  shown.At(3, 70) = Cell{' ', kRed};  // unchanged: the run after it is one of its own
  FrameUpdate update = UpdateOf(wanted, 0, 0, kScreenRows, kScreenColumns);
  update.Changes = ChangedRuns(shown, wanted);
  // Guards the premise: the runs must be columns 50 to 69 and 71 to 80. With one run the final
  // comparison would not show that an erase in the first also settles the second.
  ASSERT_EQ(update.Changes.size(), 2U);
  TerminalState state{kPlain, false};
  EXPECT_EQ(FrameBytes(codes, update, state), "\x1b[3;50Hx\x1b[K");
}

TEST(FrameBytes, AFrameIsOneSynchronisedUpdateWhereTheTerminalHasThem) {
  FrameCodes codes = ReadableCodes();
  const ScreenModel shown = Blank();
  ScreenModel wanted = shown;
  wanted.At(3, 10) = Cell{'x', kRed};
  FrameUpdate update = UpdateOf(wanted, 0, 0, kScreenRows, kScreenColumns);
  update.Changes = ChangedRuns(shown, wanted);
  TerminalState state{kPlain, false};
  EXPECT_EQ(FrameBytes(codes, update, state), "<2,9><f1>x") << "nothing where it is not known";
  codes.BeginUpdate = "<sync>";
  codes.EndUpdate = "</sync>";
  // The first frame left red in effect, and with that state "<f1>" would be missing from the
  // second.
  state = TerminalState{kPlain, false};
  EXPECT_EQ(FrameBytes(codes, update, state), "<sync><2,9><f1>x</sync>");
}

// The terminal answered that it has the mode: each frame sets it before its
// first byte and resets it after its last, the cursor's last move included;
// before the answer, and for a terminal that has it not, nothing of it.
TEST(FrameBytes, TheUpdateModeBracketsEachFrameOnlyOnceTheTerminalHasIt) {
  ScreenModel shown = Blank();
  shown.CursorVisible = true;
  shown.CursorRow = 5;
  shown.CursorColumn = 5;
  ScreenModel wanted = shown;
  wanted.At(3, 10) = Cell{'x', kRed};
  wanted.CursorRow = 7;
  FrameUpdate update = UpdateOf(wanted, 0, 0, kScreenRows, kScreenColumns);
  update.Changes = ChangedRuns(shown, wanted);
  FrameCodes codes = ReadableCodes();
  TerminalState state{kPlain, false};
  EXPECT_EQ(FrameBytes(codes, update, state), "<2,9><f1>x<6,4>");

  struct Case {
    ModeReport Report;
    bool Has;
  };
  // Only settings 1 and 2 of mode 2026 count as having it. Settings 0, 3 and 4 do not, and neither
  // does a report about another mode, whatever its setting.
  const Case cases[] = {
      {{2026, 1}, true},  {{2026, 2}, true},  {{2026, 0}, false},
      {{2026, 3}, false}, {{2026, 4}, false}, {{2004, 1}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HasSynchronisedUpdates(c.Report), c.Has) << c.Report.Mode << ";" << c.Report.Setting;
  }
  UseSynchronisedUpdateMode(codes);
  state = TerminalState{kPlain, false};
  EXPECT_EQ(FrameBytes(codes, update, state), "\x1b[?2026h<2,9><f1>x<6,4>\x1b[?2026l");

  FrameUpdate whole = UpdateOf(wanted, 0, 0, kScreenRows, kScreenColumns);
  whole.Whole = true;
  // Makes the frame end with a "<show>", to check that this too falls inside the bracket and not
  // after it.
  whole.CursorShown = true;
  state = TerminalState{};
  const std::string bytes = FrameBytes(codes, whole, state);
  EXPECT_TRUE(bytes.starts_with("\x1b[?2026h<0><clear>")) << bytes.substr(0, 40);
  EXPECT_TRUE(bytes.ends_with("<6,4><show>\x1b[?2026l")) << bytes.substr(bytes.size() - 40);
}

TEST(FrameBytes, TheNoticeIsPlainTextCutToTheTerminal) {
  FrameCodes codes = ReadableCodes();
  codes.NoticeStyle = DrawStyle{.Foreground = 7, .Background = 0};
  // Starting in the alternate set shows the order needed: the set is left before the reset, and
  // the style is set before the clear.
  TerminalState state{kRed, true};
  // The terminal has 2 lines of 8 columns, so "Please enlarge" becomes "Please e", "F10: quit"
  // loses its last letter and the third text is dropped. The first line needs no move after the
  // clear.
  EXPECT_EQ(NoticeBytes(codes, {"Please enlarge", "F10: quit", "Exit?"}, 2, 8, state),
            "<hide></alt><0><f7><b0><clear>Please e<1,0>F10: qui");
  EXPECT_EQ(state.Attr, -1) << "the notice's style is no attribute's";
  EXPECT_FALSE(state.AltCharset);
}

}  // namespace
}  // namespace bw
