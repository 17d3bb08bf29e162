// The paths a player takes through the research steps, with the keys a
// player presses, checked on what the screen shows.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app_fixture.h"

namespace bw::test {
namespace {

// In the small game step 1 offers Alp, Cer and Mas; Bro, Hor and ... are hidden.

TEST(Choosing, EachEnterCommitsTheStepAndTheListFollows) {
  const HeadlessResult run = Play(Script({"ENTER", "ENTER"}));
  EXPECT_EQ(Labels(run.Screen), "=1  =2  =3");
  EXPECT_EQ(Listed(run.Screen), "Alp Bro");
  EXPECT_EQ(CursorText(run.Screen), "Cer");  // the current step's first offer
  // Committed blocks keep their choice in the cursor colour.
  EXPECT_EQ(TextAt(run.Screen, 5, 1, 3), "Alp");
  EXPECT_EQ(AttrAt(run.Screen, 5, 1), 79);
  EXPECT_EQ(TextAt(run.Screen, 5, 5, 3), "Bro");
  EXPECT_EQ(AttrAt(run.Screen, 5, 5), 79);
  // The step's own block shows what step 3 offers: Wri (group 3) is hidden.
  EXPECT_EQ(TextAt(run.Screen, 5, 9, 3), "Cer");
  EXPECT_EQ(TextAt(run.Screen, 6, 9, 3), "Hor");
  EXPECT_EQ(TextAt(run.Screen, 7, 9, 3), "Mas");
}

TEST(Choosing, TheStripScrollsToKeepTheCurrentStepInView) {
  // Step 1 of this game offers 25 advances (a block of 12 columns), every
  // later step 13 to 24 (8 columns).
  std::vector<KeyPress> keys;
  for (int i = 0; i < 8; ++i) Append(keys, {"ENTER"});
  HeadlessResult run = Play(keys, WideRules(36));
  EXPECT_EQ(Labels(run.Screen).substr(0, 2), "=1");
  EXPECT_EQ(TextAt(run.Screen, 2, 69, 2), "=9");

  // Step 10 does not fit: the strip moves 4 columns left, the new block ends
  // at column 80 and step 1 shows only its last 8 columns.
  Append(keys, {"ENTER"});
  run = Play(keys, WideRules(36));
  EXPECT_EQ(TextAt(run.Screen, 2, 1, 8), "        ");
  // The rule's first cell tells that older blocks lie to the left.
  EXPECT_EQ(TextAt(run.Screen, 4, 1, 2), "\xAE\xC4");
  EXPECT_EQ(AttrAt(run.Screen, 4, 1), kAttrLabel);
  EXPECT_EQ(TextAt(run.Screen, 2, 9, 2), "=2");
  EXPECT_EQ(TextAt(run.Screen, 2, 73, 3), "=10");
  EXPECT_EQ(run.Screen.At(4, 80).Char, U'─');

  // Taking the step back scrolls the strip back.
  Append(keys, {"BS"});
  run = Play(keys, WideRules(36));
  EXPECT_EQ(Labels(run.Screen).substr(0, 2), "=1");
  EXPECT_EQ(TextAt(run.Screen, 2, 69, 2), "=9");
}

TEST(UndoRedo, StepsGoBackAndForwardWithTheirBlocks) {
  // Undo: the step taken back is the current one again, its advance preselected.
  HeadlessResult run = Play(Script({"ENTER", "ENTER", "ENTER", "BS"}));
  EXPECT_EQ(Labels(run.Screen), "=1  =2  =3");
  EXPECT_EQ(Listed(run.Screen), "Alp Bro");
  EXPECT_EQ(CursorText(run.Screen), "Cer");

  run = Play(Script({"ENTER", "ENTER", "ENTER", "BS", "CTRL-RIGHT"}));
  EXPECT_EQ(Labels(run.Screen), "=1  =2  =3  =4");
  EXPECT_EQ(Listed(run.Screen), "Alp Bro Cer");

  // Two back, both redone in their order.
  run = Play(
      Script({"ENTER", "ENTER", "ENTER", "CTRL-LEFT", "CTRL-LEFT", "CTRL-RIGHT", "CTRL-RIGHT"}));
  EXPECT_EQ(Labels(run.Screen), "=1  =2  =3  =4");
  EXPECT_EQ(Listed(run.Screen), "Alp Bro Cer");
}

TEST(UndoRedo, ChoosingAnotherAdvanceForgetsWhatWasTakenBack) {
  // Back to step 2, then Wri instead of Bro: Cer and Bro cannot be redone.
  const std::vector<KeyPress> keys = Script({"ENTER", "ENTER", "ENTER", "BS", "BS", "DN", "ENTER"});
  const HeadlessResult chosen = Play(keys);
  EXPECT_EQ(Labels(chosen.Screen), "=1  =2  =3");
  EXPECT_EQ(Listed(chosen.Screen), "Alp Wri");
  const HeadlessResult redone = Play(keys + Script({"CTRL-RIGHT"}));
  EXPECT_EQ(Differences(chosen.Screen, redone.Screen), "");
}

TEST(UndoRedo, NothingToUndoOrRedoChangesNothing) {
  const HeadlessResult start = Play({});
  for (const char* key : {"BS", "CTRL-LEFT", "CTRL-RIGHT"}) {
    SCOPED_TRACE(key);
    const HeadlessResult run = Play(Script({key}));
    EXPECT_EQ(Differences(start.Screen, run.Screen), "");
  }
}

TEST(SwitchMode, BothWaysWithAdvancesWaitingToBeRedone) {
  // Four recorded, two taken back (Wri and Cer wait on the redo stack).
  const std::vector<KeyPress> keys = Script({"ENTER", "ENTER", "ENTER", "ENTER", "BS", "BS", "F5"});
  HeadlessResult run = Play(keys);
  // Full mode: the label after the rule column, three group columns a block.
  EXPECT_EQ(Labels(run.Screen), " =1           =2           =3");
  EXPECT_EQ(run.Screen.At(3, 1).Char, U'│');
  EXPECT_EQ(Listed(run.Screen), "Alp Bro");
  EXPECT_EQ(CursorText(run.Screen), "Cer*");  // the first advance, marked in full mode

  // The two taken back are still redoable, in their order, in full mode.
  run = Play(keys + Script({"CTRL-RIGHT", "CTRL-RIGHT"}));
  EXPECT_EQ(Listed(run.Screen), "Alp Bro Cer Wri");
  EXPECT_EQ(TextAt(run.Screen, 2, 41, 2), "=4");

  // And back to brief mode, every block rebuilt narrow again.
  run = Play(keys + Script({"CTRL-RIGHT", "CTRL-RIGHT", "F5"}));
  EXPECT_EQ(Labels(run.Screen), "=1  =2  =3  =4  =5");
  EXPECT_EQ(Listed(run.Screen), "Alp Bro Cer Wri");
}

TEST(SwitchMode, AHistoryTooWideForFullModeStopsOnceAndLosesNothing) {
  // 200 steps of one-column brief blocks fit; as full-mode blocks (three
  // columns and a rule each) they do not.
  std::string saved = "0\r\n";
  for (int i = 0; i < 200; ++i) saved += "C00\r\n";
  const auto run = [&saved](std::vector<KeyPress> keys) {
    HeadlessSetup setup = Game(ChainRules(2), {"g.sav"}, std::move(keys));
    setup.SaveText = saved;
    return RunHeadless(setup);
  };
  HeadlessResult full = run(Script({"F5"}));
  ASSERT_TRUE(full.KeysRanOut);
  EXPECT_NE(RowText(full.Screen, 12).find("Lack of memory"), std::string::npos);
  // Full mode filled the strip: the box says where there is room.
  EXPECT_EQ(TextAt(full.Screen, 13, 25, 30), "F5: brief mode needs less room");
  EXPECT_EQ(AttrAt(full.Screen, 13, 25), 79);
  // One key closes it and the switch does not try again: the step shows the
  // next advance waiting to be redone.
  full = run(Script({"F5", "x"}));
  EXPECT_EQ(full.KeysRead, 2u);
  EXPECT_EQ(RowText(full.Screen, 12).find("Lack of memory"), std::string::npos);
  const std::string labels = Labels(full.Screen);
  const int current = std::stoi(labels.substr(labels.rfind('=') + 1));
  EXPECT_GT(current, 100);
  EXPECT_LT(current, 201);
  EXPECT_EQ(CursorText(full.Screen), "C00");

  // Back to brief mode every step that did not fit in full mode is redone,
  // as before the first switch: step 201 is the current one again.
  const HeadlessResult brief = run(Script({"F5", "x", "F5"}));
  // (Three digits fill a one-column brief block: the label drops its "=".)
  EXPECT_EQ(Labels(brief.Screen).substr(Labels(brief.Screen).rfind(' ') + 1), "201");
  EXPECT_EQ(Labels(brief.Screen), Labels(run({}).Screen));
  // A step taken back by hand in full mode stays taken back.
  const HeadlessResult undone = run(Script({"F5", "x", "BS", "F5"}));
  const std::string undoneLabels = Labels(undone.Screen);
  EXPECT_EQ(std::stoi(undoneLabels.substr(undoneLabels.rfind(' ') + 1)), current - 1);

  // Back to brief mode and out: every saved step is still there, in its order.
  const HeadlessResult back = run(Script({"F5", "x", "F5", "F10", "WAIT", "y"}));
  EXPECT_FALSE(back.KeysRanOut);
  EXPECT_EQ(back.ExitCode, 0);
  EXPECT_EQ(back.SaveFile, saved);
}

TEST(FreeAdvances, PlusAndMinusAtTheStartNumberTheFirstSteps) {
  HeadlessResult run = Play(Script({"+", "+", "ENTER", "ENTER"}));
  EXPECT_EQ(Trimmed(run.Screen, 1), std::string(24, ' ') + " Number of free advances:  2");
  // The two free advances are steps -1 and 0; research starts at step 1.
  EXPECT_EQ(Labels(run.Screen), "=-1 =0  =1");

  run = Play(Script({"-", "-"}));
  EXPECT_EQ(Trimmed(run.Screen, 1), std::string(24, ' ') + " Number of free advances:  0");
  EXPECT_EQ(Labels(run.Screen), "=1");

  std::vector<KeyPress> keys;
  for (int i = 0; i < 121; ++i) Append(keys, {"+"});
  run = Play(keys);
  EXPECT_EQ(Trimmed(run.Screen, 1), std::string(24, ' ') + " Number of free advances:  120");
  // Four characters would fill a block of one column: it takes one column
  // more, so the number stays whole and apart from the next block's.
  EXPECT_EQ(Labels(run.Screen), "-119");
  // Down again: the trailing blanks wipe the third digit.
  run = Play(keys + Script({"-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-",
                            "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-"}));
  EXPECT_EQ(Trimmed(run.Screen, 1), std::string(24, ' ') + " Number of free advances:  95");
}

TEST(FreeAdvances, AChangeForgetsTheStepsTakenBack) {
  HeadlessResult run = Play(Script({"ENTER", "BS", "+", "WAIT", "y", "CTRL-RIGHT"}));
  EXPECT_EQ(Labels(run.Screen), "=0");
  EXPECT_EQ(Listed(run.Screen), "");
  // Also when the count cannot go lower.
  run = Play(Script({"ENTER", "BS", "-", "WAIT", "y", "CTRL-RIGHT"}));
  EXPECT_EQ(Labels(run.Screen), "=1");
  EXPECT_EQ(Listed(run.Screen), "");
}

TEST(FreeAdvances, StepsTakenBackAreForgottenOnlyWhenThePlayerSaysSo) {
  const std::vector<KeyPress> back = Script({"ENTER", "ENTER", "BS", "BS"});
  const HeadlessResult before = Play(back);
  for (const char* key : {"+", "-"}) {
    SCOPED_TRACE(key);
    HeadlessResult run = Play(back + Script({key}));
    EXPECT_EQ(TextAt(run.Screen, 12, 23, 36), "Discard the 2 steps taken back?  Y/N");
    EXPECT_EQ(AttrAt(run.Screen, 12, 23), 79);
    EXPECT_EQ(TextAt(run.Screen, 10, 20, 1), "\xC9");
    EXPECT_EQ(TextAt(run.Screen, 14, 61, 1), "\xBC");
    // N (or Esc) keeps everything: the two steps are still redone in order.
    for (const char* answer : {"n", "ESC"}) {
      run = Play(back + Script({key, "WAIT", answer}));
      EXPECT_EQ(Differences(before.Screen, run.Screen), "");
    }
    run = Play(back + Script({key, "WAIT", "n", "CTRL-RIGHT", "CTRL-RIGHT"}));
    EXPECT_EQ(Labels(run.Screen), "=1  =2  =3");
    // Y changes the count and forgets them.
    run = Play(back + Script({key, "WAIT", "y", "CTRL-RIGHT"}));
    EXPECT_EQ(Labels(run.Screen), std::string(key) == "+" ? "=0" : "=1");
    EXPECT_EQ(Listed(run.Screen), "");
  }
  const HeadlessResult one = Play(Script({"ENTER", "BS", "+"}));
  EXPECT_EQ(TextAt(one.Screen, 12, 24, 33), "Discard the step taken back?  Y/N");
}

TEST(FreeAdvances, AQuitKeyAnswersTheDiscardQuestionNoAndAsksToQuit) {
  const std::vector<KeyPress> back = Script({"ENTER", "ENTER", "BS", "BS"});
  for (const char* quit : {"F10", "CTRL-C", "CTRL-Q"}) {
    SCOPED_TRACE(quit);
    HeadlessResult run = Play(back + Script({"+", "WAIT", quit}));
    EXPECT_NE(RowText(run.Screen, 12).find("Exit?  Y/N"), std::string::npos);
    // N takes the exit back: the steps taken back are still there to redo.
    run = Play(back + Script({"+", "WAIT", quit, "WAIT", "n", "CTRL-RIGHT", "CTRL-RIGHT"}));
    EXPECT_EQ(Labels(run.Screen), "=1  =2  =3");
  }
}

TEST(FreeAdvances, RefusedOnceAnAdvanceIsRecorded) {
  const HeadlessResult before = Play(Script({"+", "ENTER"}));
  for (const char* key : {"+", "-"}) {
    SCOPED_TRACE(key);
    const HeadlessResult run = Play(Script({"+", "ENTER", key}));
    EXPECT_EQ(TextAt(run.Screen, 12, 18, 45), "If you want to change number of free advances");
    EXPECT_EQ(TextAt(run.Screen, 13, 25, 31), "then go back to the start first");
    EXPECT_EQ(AttrAt(run.Screen, 12, 18), 79);
    // Any key closes the box; the step goes on with nothing changed.
    const HeadlessResult after = Play(Script({"+", "ENTER", key, "x"}));
    EXPECT_EQ(Differences(before.Screen, after.Screen), "");
  }
  // After taking every step back the count can change again.
  const HeadlessResult run = Play(Script({"+", "ENTER", "BS", "+", "WAIT", "y"}));
  EXPECT_EQ(Trimmed(run.Screen, 1), std::string(24, ' ') + " Number of free advances:  2");
}

TEST(Prompt, ATypedAbbreviationRecordsAHiddenAdvance) {
  // Bro is hidden at step 1; typed, it is recorded there all the same and
  // its block shows it above the grid in the cursor colour.
  HeadlessResult run = Play(Script({"b", "r", "o", "ENTER"}));
  EXPECT_EQ(Labels(run.Screen), "=1  =2");
  EXPECT_EQ(Listed(run.Screen), "Bro");
  EXPECT_EQ(TextAt(run.Screen, 3, 1, 3), "Bro");
  EXPECT_EQ(AttrAt(run.Screen, 3, 1), 79);

  // Mistyped and mended with Backspace, in another case.
  run = Play(Script({"B", "x", "BS", "R", "o", "ENTER"}));
  EXPECT_EQ(Listed(run.Screen), "Bro");

  // An advance that needs "no" can only be typed.
  run = Play(Script({"S", "e", "c", "ENTER"}));
  EXPECT_EQ(Listed(run.Screen), "Sec");
}

TEST(Prompt, CancelledOrUnknownTextsLeaveTheStepAsItWas) {
  const HeadlessResult start = Play(Script({"DN"}));
  const std::vector<std::vector<KeyPress>> scripts = {
      Script({"DN", "b", "r", "ESC"}),
      // The prompt answers these and waits for a correction; Esc leaves.
      Script({"DN", "z", "z", "z", "ENTER", "ESC"}),
      Script({"DN", "n", "i", "l", "ENTER", "ESC"}),
      Script({"DN", "n", "o", "ENTER", "ESC"}),
  };
  for (const auto& keys : scripts) {
    const HeadlessResult run = Play(keys);
    EXPECT_EQ(Differences(start.Screen, run.Screen), "");
  }
  // While open, the prompt shows the letter typed.
  const HeadlessResult open = Play(Script({"DN", "b"}));
  EXPECT_EQ(TextAt(open.Screen, 12, 35, 14), "New advance: b");
}

TEST(SpaceBar, TheFullNameUntilTheNextKeyWhichThenCounts) {
  HeadlessResult run = Play(Script({"SPACE"}));
  EXPECT_EQ(TextAt(run.Screen, 5, 1, 10), "\"Alphabet\"");
  EXPECT_EQ(AttrAt(run.Screen, 5, 10), 79);

  const HeadlessResult down = Play(Script({"DN"}));
  run = Play(Script({"SPACE", "DN"}));
  EXPECT_EQ(Differences(down.Screen, run.Screen), "");

  run = Play(Script({"SPACE", "F10"}));
  EXPECT_EQ(TextAt(run.Screen, 12, 19, 10), "Exit?  Y/N");
  EXPECT_EQ(TextAt(run.Screen, 5, 1, 4), "Alp ");

  const HeadlessResult start = Play({});
  run = Play(Script({"SPACE", "SPACE"}));
  EXPECT_EQ(Differences(start.Screen, run.Screen), "");
}

TEST(Help, TwoPagesThenTheStepWithItsCursorWhereItWas) {
  const HeadlessResult down = Play(Script({"DN"}));
  HeadlessResult run = Play(Script({"DN", "F1"}));
  EXPECT_NE(RowText(run.Screen, 1).find("help: page 1/2"), std::string::npos);
  // A key without a name leaves the page up.
  run = Play(Script({"DN", "F1", "F4"}));
  EXPECT_NE(RowText(run.Screen, 1).find("help: page 1/2"), std::string::npos);
  run = Play(Script({"DN", "F1", "x"}));
  EXPECT_NE(RowText(run.Screen, 1).find("help: page 2/2"), std::string::npos);
  run = Play(Script({"DN", "F1", "x", "ENTER"}));
  EXPECT_EQ(Differences(down.Screen, run.Screen), "");
  EXPECT_EQ(CursorText(run.Screen), "Cer");
}

TEST(Keys, KeysWithoutAMeaningInAStepDoNothing) {
  const HeadlessResult start = Play(Script({"DN"}));
  const HeadlessResult run =
      Play(Script({"DN", "F4", "F8", "HOME", "END", "PGUP", "PGDN", "ESC", "SHIFT-TAB", "5", "0",
                   "9", "CTRL-ENTER", "CTRL-ESC", "CTRL-PGUP", "CTRL-PGDN", "CTRL-A", "INS"}));
  EXPECT_EQ(Differences(start.Screen, run.Screen), "");
}

TEST(Keys, EnterOnAnAdvanceAlreadyKnownIsAnsweredAsThePromptAnswers) {
  // The repeatable advance, once recorded, is offered again at step 2.
  std::vector<KeyPress> toIt = Script({"DN", "DN", "DN"});
  HeadlessSetup setup = Game(SmallRules(), {"g.sav"}, toIt);
  setup.SaveText = "0\r\n...\r\n";
  const HeadlessResult before = RunHeadless(setup);
  ASSERT_EQ(CursorText(before.Screen), "...");
  // In the prompt's box, on its answer line, in its words.
  setup.Keys = toIt + Script({"ENTER"});
  const HeadlessResult answered = RunHeadless(setup);
  EXPECT_TRUE(answered.KeysRanOut);
  EXPECT_EQ(TextAt(answered.Screen, 12, 35, 17), "Future Technology");
  EXPECT_EQ(TextAt(answered.Screen, 13, 35, 13), "Already known");
  EXPECT_EQ(AttrAt(answered.Screen, 13, 35), kAttrAlert);
  EXPECT_EQ(TextAt(answered.Screen, 10, 33, 1), std::string(1, '\xC9')) << "the prompt's frame";
  // The longest name keeps a blank before the right frame: the box grows a
  // column for it.
  EXPECT_EQ(TextAt(answered.Screen, 12, 52, 2), " \xBA") << DumpScreen(answered.Screen);
  const HeadlessResult typed = RunHeadless([&] {
    HeadlessSetup prompt = setup;
    prompt.Keys = Script({"a", "l", "p", "ENTER"});
    prompt.SaveText = "0\r\nAlp\r\n";
    return prompt;
  }());
  EXPECT_EQ(TextAt(typed.Screen, 13, 35, 13), "Already known") << "where the prompt says it";
  // Any key closes it; the step goes on as before, nothing recorded.
  setup.Keys = toIt + Script({"ENTER", "x"});
  const HeadlessResult after = RunHeadless(setup);
  EXPECT_TRUE(after.KeysRanOut);
  EXPECT_EQ(Differences(before.Screen, after.Screen), "");
  EXPECT_EQ(after.SaveFile, "0\r\n...\r\n");
}

TEST(Keys, WithNothingLeftToChooseTheStepStillAnswers) {
  // Both advances of the chain recorded: step 3 offers nothing.
  const HeadlessResult done = Play(Script({"ENTER", "ENTER"}), ChainRules(2));
  EXPECT_EQ(Labels(done.Screen), "=1  =2  =3");
  const HeadlessResult run =
      Play(Script({"ENTER", "ENTER", "ENTER", "SPACE", "DN", "LEFT", "UP", "RIGHT", "ENTER"}),
           ChainRules(2));
  EXPECT_EQ(Differences(done.Screen, run.Screen), "");
  // Undo still works from there.
  const HeadlessResult back = Play(Script({"ENTER", "ENTER", "ENTER", "BS"}), ChainRules(2));
  EXPECT_EQ(Labels(back.Screen), "=1  =2");
}

TEST(Exit, NoOrEscReturnsToTheSameStep) {
  const HeadlessResult start = Play(Script({"DN"}));
  for (const char* answer : {"n", "N", "ESC"}) {
    SCOPED_TRACE(answer);
    const HeadlessResult run = Play(Script({"DN", "F10", "WAIT", answer}));
    EXPECT_EQ(Differences(start.Screen, run.Screen), "");
  }
  // Keys typed before the question do not answer it.
  const HeadlessResult run = Play(Script({"DN", "F10", "y"}));
  EXPECT_EQ(TextAt(run.Screen, 12, 19, 10), "Exit?  Y/N");
}

TEST(Exit, CtrlCAndCtrlQAskAsF10Does) {
  const HeadlessResult f10 = Play(Script({"ENTER", "F10"}));
  for (const char* key : {"CTRL-C", "CTRL-Q"}) {
    SCOPED_TRACE(key);
    EXPECT_EQ(Differences(f10.Screen, Play(Script({"ENTER", key})).Screen), "");
    EXPECT_EQ(Differences(Play(Script({"ENTER"})).Screen,
                          Play(Script({"ENTER", key, "WAIT", "n"})).Screen),
              "");
    const HeadlessResult run =
        RunHeadless(Game(SmallRules(), {"g.sav"}, Script({"ENTER", key, "WAIT", "y"})));
    EXPECT_FALSE(run.KeysRanOut);
    EXPECT_EQ(run.ExitCode, 0);
    EXPECT_EQ(run.SaveFile, "0\r\nAlp\r\n");
  }
  // The other Ctrl+letter keys still do nothing.
  EXPECT_EQ(Differences(Play(Script({"ENTER"})).Screen,
                        Play(Script({"ENTER", "CTRL-A", "CTRL-X", "CTRL-Z"})).Screen),
            "");
}

// F10, Ctrl+C and Ctrl+Q wherever the step has a window open: the window
// closes as Esc (or any key) closes it and the exit question follows, over
// the step as it was; N goes back to the step, Y ends the run as in a step.
TEST(Exit, EveryWindowOfTheStepClosesAndAsks) {
  const struct {
    const char* Place;
    std::vector<KeyPress> Opens;
  } places[] = {
      {"the prompt", Script({"b", "r"})},
      {"the prompt after a refused text", Script({"x", "ENTER"})},
      {"the goal editor", Script({"F2", "c", "o"})},
      {"the first help page", Script({"F1"})},
      {"the second help page", Script({"F1", "a"})},
      {"the plan", Script({"F2", "c", "o", "l", "ENTER", "F3"})},
  };
  const ScreenModel asked = Play(Script({"ENTER", "F10"})).Screen;
  const ScreenModel step = Play(Script({"ENTER"})).Screen;
  for (const auto& place : places) {
    for (const char* key : {"F10", "CTRL-C", "CTRL-Q"}) {
      SCOPED_TRACE(std::string(place.Place) + ", " + key);
      const std::vector<KeyPress> opened = Script({"ENTER"}) + place.Opens;
      // The plan needs the goal, which the step then shows.
      const bool goal = place.Place == std::string("the plan");
      const ScreenModel expectAsked =
          goal ? Play(Script({"ENTER", "F2", "c", "o", "l", "ENTER", "F10"})).Screen : asked;
      const ScreenModel expectStep =
          goal ? Play(Script({"ENTER", "F2", "c", "o", "l", "ENTER"})).Screen : step;
      ASSERT_NE(Differences(expectStep, Play(opened).Screen), "") << "no window open";
      EXPECT_EQ(Differences(expectAsked, Play(opened + Script({key})).Screen), "");
      EXPECT_EQ(Differences(expectStep, Play(opened + Script({key, "WAIT", "n"})).Screen), "");
      const HeadlessResult run =
          RunHeadless(Game(SmallRules(), {"g.sav"}, opened + Script({key, "WAIT", "y"})));
      EXPECT_FALSE(run.KeysRanOut);
      EXPECT_EQ(run.ExitCode, 0);
      EXPECT_EQ(run.SaveFile, "0\r\nAlp\r\n");
    }
  }
}

TEST(Exit, WithoutASaveFileTheQuestionSaysTheHistoryIsNotKept) {
  const HeadlessResult none = Play(Script({"F10"}));
  EXPECT_EQ(TextAt(none.Screen, 10, 16, 1), "\xC9");
  EXPECT_EQ(TextAt(none.Screen, 12, 19, 10), "Exit?  Y/N");
  EXPECT_EQ(TextAt(none.Screen, 13, 19, 43), "No save file: the history will not be kept.");
  EXPECT_EQ(AttrAt(none.Screen, 13, 19), 79);
  EXPECT_EQ(TextAt(none.Screen, 15, 64, 1), "\xBC");
  // With a save file the box is the one-line question it always was.
  const HeadlessResult saved = Play(Script({"F10"}), SmallRules(), {"g.sav"});
  EXPECT_EQ(TextAt(saved.Screen, 10, 33, 1), "\xC9");
  EXPECT_EQ(TextAt(saved.Screen, 12, 33, 16), "\xBA  Exit?  Y/N  \xBA");
  EXPECT_EQ(TextAt(saved.Screen, 14, 48, 1), "\xBC");
  EXPECT_EQ(RowText(saved.Screen, 13).find("save file"), std::string::npos);
}

TEST(Exit, YesWritesTheSaveFileAndEndsWithZero) {
  HeadlessSetup setup =
      Game(SmallRules(), {"g.sav"}, Script({"ENTER", "ENTER", "ENTER", "BS", "F10", "WAIT", "y"}));
  HeadlessResult run = RunHeadless(setup);
  EXPECT_FALSE(run.KeysRanOut);
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_GE(run.Restores, 1);
  // Newest first, the step taken back before the recorded ones.
  EXPECT_EQ(run.SaveFile, "0\r\nCer\r\nBro\r\nAlp\r\n");
  EXPECT_EQ(run.Files.count("g.sav.bak"), 0u);

  setup.Params.clear();
  run = RunHeadless(setup);
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_EQ(run.Files.size(), 1u) << "only rules.txt";
}

}  // namespace
}  // namespace bw::test

namespace bw::test {
namespace {

// What a terminal's bracketed paste of `lines` gives: each line's characters
// and a line end, every key marked as pasted.
std::vector<KeyPress> PastedLines(std::initializer_list<std::string_view> lines) {
  std::vector<KeyPress> keys;
  for (const std::string_view line : lines) {
    for (KeyPress key : TypeKeys(line)) keys.push_back(key);
    keys.push_back(KeyFor("ENTER"));
  }
  for (KeyPress& key : keys) key.Pasted = true;
  return keys;
}

TEST(Paste, PastedLinesRecordNoStepAndTypeOnlyIntoAField) {
  const HeadlessResult start = Play({});
  // In the step a paste does nothing at all.
  HeadlessResult run = Play(PastedLines({"Cer", "Alp", "Warriors", "F10"}));
  EXPECT_EQ(Differences(start.Screen, run.Screen), "");
  EXPECT_EQ(Labels(run.Screen), "=1");
  // In the prompt its characters are typed and its line ends accept nothing:
  // the text waits for the player's own Enter.
  run = Play(Script({"B"}) + PastedLines({"ro"}));
  EXPECT_EQ(Labels(run.Screen), "=1");
  EXPECT_NE(RowText(run.Screen, 12).find("New advance: Bro"), std::string::npos);
  run = Play(Script({"B"}) + PastedLines({"ro"}) + Script({"ENTER"}));
  EXPECT_EQ(Labels(run.Screen), "=1  =2");
  EXPECT_EQ(Listed(run.Screen), "Bro");
  // A question is not answered by a paste.
  run = Play(Script({"F10", "WAIT"}) + PastedLines({"y"}));
  EXPECT_NE(RowText(run.Screen, 12).find("Exit?  Y/N"), std::string::npos);
  EXPECT_TRUE(run.KeysRanOut);
}

}  // namespace
}  // namespace bw::test
