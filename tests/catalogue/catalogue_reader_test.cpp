/*
 * Drives the reader of the @CIVILIZE section at three depths: one advance line parsed into a
 * record, a whole text in memory, and a file on disk. Many cases are table rows that pair a text
 * with the Outcome it must give, either the abbreviations in order or the exact message; Read()
 * makes such an Outcome through a fresh catalogue. The tests of files come last: they compare a
 * file with the same text, or check the reason given for a refusal.
 */
#include "catalogue/catalogue_reader.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

#include <string>
#include <vector>

#include "files/system_error.h"
#include "support/platform.h"
#include "support/rules_text.h"
#include "support/temp_directory.h"
#include "support/unprivileged_child.h"

namespace bw {
namespace {

using test::AdvanceLine;
using test::NumberedAdvances;
using test::Section;

// Messages are compared whole, so a change of wording in the reader must be made here too.
// kNotFound also serves as the head of the message for a file that cannot be read, with the reason
// put after it.
const std::string kNotFound = "text \"@CIVILIZE\" in rules.txt not found";
const std::string kTooMany = "Too many of advances in rules.txt";
const std::string kNoAdvances = "Error in rules.txt: no advances after @CIVILIZE";

std::string Missing(const std::string& abbrev) {
  return "Error in rules.txt: prerequisite " + abbrev + " does not exist";
}

const std::string kAlp = AdvanceLine("Alphabet", "nil", "nil", "Alp");
// Its prerequisite is kAlp, so a text that yields kCol without kAlp would end in the message for a
// missing prerequisite, not in a list of advances.
const std::string kCol = AdvanceLine("Code of Laws", "Alp", "nil", "CoL");

// A line of exactly `length` characters that is otherwise a good advance line.
std::string LineOfLength(std::size_t length, const std::string& abbrev) {
  // The line has 34 characters with a three-letter abbreviation, so a length of 40 puts six blanks
  // before the semicolon, where they change no field. The length must not be less than the line's
  // own: the difference is unsigned and would wrap to a huge count.
  std::string line = "Padded, 1, 1, nil, nil, 0, 0 ; " + abbrev;
  line.insert(line.find(';'), length - line.size(), ' ');
  return line;
}

// What a read gives, in a form a table can state: the abbreviations of the
// advances read, or the message it stopped with.
struct Outcome {
  std::vector<std::string> abbrevs;
  std::string error;
  // Compares both members, so an unexpected message fails a case just as a wrong, missing or
  // reordered abbreviation does.
  friend bool operator==(const Outcome&, const Outcome&) = default;
  // GoogleTest prints the two sides of a failed comparison with this. The brackets make an empty
  // abbreviation or a stray blank visible.
  friend std::ostream& operator<<(std::ostream& out, const Outcome& o) {
    if (!o.error.empty()) return out << "error: " << o.error;
    out << "advances:";
    for (const auto& a : o.abbrevs) out << " [" << a << "]";
    return out;
  }
};

Outcome Advances(std::vector<std::string> abbrevs) { return {std::move(abbrevs), {}}; }
Outcome Fails(std::string error) { return {{}, std::move(error)}; }

// Each call starts from an empty catalogue, so nothing of an earlier text can show in the result.
// A failed read gives the message alone.
Outcome Read(const std::string& text) {
  Catalogue catalogue;
  std::string error;
  if (!ReadCatalogueText(text, catalogue, error)) return Fails(error);
  Outcome outcome;
  // LastIndex is the last advance itself, hence <=. The nil and no entries lie behind it and stay
  // out of the list.
  for (int i = catalogue.FirstIndex; i <= catalogue.LastIndex; ++i) {
    outcome.abbrevs.push_back(catalogue.Records[static_cast<std::size_t>(i)].Abbrev);
  }
  return outcome;
}

struct ReadCase {
  const char* label;
  std::string text;
  Outcome expected;
};

// EXPECT rather than ASSERT lets the remaining rows run after one fails, and the label tells which
// row it was.
void RunTable(const std::vector<ReadCase>& cases) {
  for (const ReadCase& c : cases) {
    EXPECT_EQ(Read(c.text), c.expected) << c.label;
  }
}

// The tag counts only at the very start of a line and in capitals, but what follows it on that
// line is free, so @CIVILIZE2 passes too. Something must come after the tag line: with the tag on
// the last line, or Ctrl-Z right behind its line end, the text counts as having no tag. Ctrl-Z
// ends the text, so a tag after it is not seen.
TEST(ReadCatalogue, FindsTheTagLine) {
  RunTable({
      {"tag alone", "@CIVILIZE\r\n" + kAlp + "\r\n", Advances({"Alp"})},
      {"text after the tag", "@CIVILIZE  advances\r\n" + kAlp + "\r\n", Advances({"Alp"})},
      {"longer word", "@CIVILIZE2\r\n" + kAlp + "\r\n", Advances({"Alp"})},
      {"after other sections", ";x\r\n@COSMIC\r\n" + kCol + "\r\n@CIVILIZE\r\n" + kAlp,
       Advances({"Alp"})},
      {"first tag wins", "@CIVILIZE\r\n" + kAlp + "\r\n;\r\n@CIVILIZE\r\n" + kCol,
       Advances({"Alp"})},
      {"blank before the tag", " @CIVILIZE\r\n" + kAlp + "\r\n", Fails(kNotFound)},
      {"lower case", "@civilize\r\n" + kAlp + "\r\n", Fails(kNotFound)},
      {"tag cut short", "@CIVILIZ\r\n" + kAlp + "\r\n", Fails(kNotFound)},
      {"no tag", kAlp + "\r\n" + kCol + "\r\n", Fails(kNotFound)},
      {"empty text", "", Fails(kNotFound)},
      {"tag on the last line", kAlp + "\r\n@CIVILIZE", Fails(kNotFound)},
      {"tag on the last line with its end", kAlp + "\r\n@CIVILIZE\r\n", Fails(kNotFound)},
      {"Ctrl-Z right after the tag", "@CIVILIZE\r\n\x1a" + kAlp, Fails(kNotFound)},
      {"tag after Ctrl-Z", kAlp + "\r\n\x1a@CIVILIZE\r\n" + kAlp, Fails(kNotFound)},
  });
}

TEST(ReadCatalogue, EndsTheSectionAtTheFirstLineThatIsNoAdvance) {
  const std::string head = "@CIVILIZE\r\n" + kAlp + "\r\n";
  // The tail begins with a line end, which closes the line under test; head and tail joined
  // directly therefore hold an empty line. Its kCol is the probe: CoL in the result means that
  // reading went on past the tested line, Alp alone that the section ended there.
  const std::string tail = "\r\n" + kCol + "\r\n";
  // Guards the helper: the two length cases prove nothing if the padding is off.
  ASSERT_EQ(LineOfLength(40, "F40").size(), 40u);
  RunTable({
      // The fields make an advance line, not its length.
      {"40 characters", head + LineOfLength(40, "F40") + tail, Advances({"Alp", "F40", "CoL"})},
      {"41 characters", head + LineOfLength(41, "F41") + tail, Advances({"Alp", "F41", "CoL"})},
      {"comment", head + ";" + kCol + tail, Advances({"Alp"})},
      {"next section", head + "@" + kCol + tail, Advances({"Alp"})},
      {"empty line", head + tail, Advances({"Alp"})},
      {"leading blank is fine", head + " " + kCol + "\r\n", Advances({"Alp", "CoL"})},
      {"end of file without line end", "@CIVILIZE\r\n" + kAlp, Advances({"Alp"})},
      {"end of file after line end", head, Advances({"Alp"})},
      {"Ctrl-Z", head + "\x1a" + kCol + "\r\n", Advances({"Alp"})},
      {"Ctrl-Z ends a line", head + kCol + "\x1a" + kCol, Advances({"Alp", "CoL"})},
      {"LF only", "@CIVILIZE\n" + kAlp + "\n" + kCol + "\n", Advances({"Alp", "CoL"})},
      {"CR only", "@CIVILIZE\r" + kAlp + "\r" + kCol + "\r", Advances({"Alp", "CoL"})},
      {"LF CR is an empty line", "@CIVILIZE\n\r" + kAlp + "\n" + kCol, Fails(kNoAdvances)},
      {"LF CR inside the section", head.substr(0, head.size() - 2) + "\n\r" + kCol,
       Advances({"Alp"})},
      {"nothing after the tag line", "@CIVILIZE\r\n;\r\n" + kAlp, Fails(kNoAdvances)},
      {"text without fields after the tag", "@CIVILIZE\r\nEnd\r\n" + kAlp, Fails(kNoAdvances)},
      {"text without fields", head + "The advances end here" + tail, Advances({"Alp"})},
      {"blanks and tabs only", head + "  \t  " + tail, Advances({"Alp"})},
  });
}

TEST(ReadCatalogue, LongLineIsCutBeforeItIsParsed) {
  // The comment lies past character 255, so the abbreviation comes from what
  // is left of field 7.
  const std::string line = "Long, 1, 1, nil, nil, 0, Q7" + std::string(240, ' ') + "; Abc";
  // Q7 ends at character 27 and 240 blanks follow, which puts the semicolon at character 268. The
  // cut at 255 leaves no comment, and field 7 stands in for it. Parsed before the cut, the line
  // would give Abc.
  EXPECT_EQ(Read("@CIVILIZE\r\n" + line + "\r\n"), Advances({"Q7"}));
}

TEST(ReadCatalogue, Stops120thAdvanceLine) {
  // 119 advances are the most a section may hold. The next row has one more and gives no partial
  // list, only the message.
  EXPECT_EQ(Read(Section(NumberedAdvances(119))).abbrevs.size(), 119u);
  EXPECT_EQ(Read(Section(NumberedAdvances(120))), Fails(kTooMany));
  // The 120th line is already too many, whether or not the section ends after it.
  std::string text = "@CIVILIZE\r\n";
  for (const auto& line : NumberedAdvances(120)) text += line + "\r\n";
  EXPECT_EQ(Read(text), Fails(kTooMany));
  // Drops the last CR LF, so the 120th line now ends with the text itself. The check after it puts
  // the line end back and adds a 121st line.
  text.resize(text.size() - 2);
  EXPECT_EQ(Read(text), Fails(kTooMany));
  EXPECT_EQ(Read(text + "\r\n" + kAlp), Fails(kTooMany));
}

// The two extra entries follow the last advance directly: with 119 lines at 0 to 118, nil is 119
// and no is 120. At this largest size they must still fit, and the record behind them stays blank.
TEST(ReadCatalogue, SetsTheBoundsAndTheTwoExtraEntries) {
  Catalogue catalogue;
  std::string error;
  ASSERT_TRUE(ReadCatalogueText(Section(NumberedAdvances(119)), catalogue, error)) << error;
  EXPECT_EQ(catalogue.FirstIndex, 0);
  EXPECT_EQ(catalogue.LastIndex, 118);
  EXPECT_EQ(catalogue.NilIndex, 119);
  EXPECT_EQ(catalogue.NoIndex, 120);
  EXPECT_EQ(catalogue.Records[119].Abbrev, "nil");
  EXPECT_EQ(catalogue.Records[120].Abbrev, "no");
  EXPECT_EQ(catalogue.Records[118].Name, "Advance 118");
  EXPECT_EQ(catalogue.Records[121].Abbrev, "");
  EXPECT_EQ(catalogue.RepeatableIndex, kNoRepeatable);
}

// Joins both indexes, so one comparison checks them and a failure shows the pair.
std::pair<int, int> Prereqs(const AdvanceRecord& record) {
  return {record.Prereq1, record.Prereq2};
}

// Abbreviations can be turned into indexes only once the whole section is read, as Writing names
// Alphabet one line before it appears. Five advances put nil at 5 and no at 6, so Writing's "ALP"
// and "nil" become 1 and 5. Case does not matter in the search, nor for the words nil and no.
TEST(ReadCatalogue, ResolvesPrerequisites) {
  Catalogue catalogue;
  std::string error;
  const std::string text = Section({
      AdvanceLine("Writing", "ALP", "nil", "Wri"),  // names a later line, other case
      AdvanceLine("Alphabet", "NIL", "Nil", "Alp"),
      AdvanceLine("Code of Laws", "alp", "Wri", "CoL"),
      AdvanceLine("User Def Tech A", "no", "NO", "U1"),
      AdvanceLine("Future Technology", "CoL", "U1", "..."),
  });
  ASSERT_TRUE(ReadCatalogueText(text, catalogue, error)) << error;
  const auto& r = catalogue.Records;
  EXPECT_EQ(catalogue.NilIndex, 5);
  EXPECT_EQ(catalogue.NoIndex, 6);
  EXPECT_EQ(Prereqs(r[0]), (std::pair{1, 5}));
  EXPECT_EQ(Prereqs(r[1]), (std::pair{5, 5}));
  EXPECT_EQ(Prereqs(r[2]), (std::pair{1, 0}));
  EXPECT_EQ(Prereqs(r[3]), (std::pair{6, 6}));
  EXPECT_EQ(Prereqs(r[4]), (std::pair{2, 3}));
  // The file's spelling is kept for the messages.
  EXPECT_EQ(r[0].Prereq1Abbrev, "ALP");
  EXPECT_EQ(catalogue.RepeatableIndex, 4);
}

// The search goes line by line and takes a line's first prerequisite before its second: with Ba2
// missing on line One and Ba3 on line Two, Ba2 is told. In the last row the advance's own
// abbreviation Abcd is kept as Abc, so its prerequisite Abc finds the advance itself.
TEST(ReadCatalogue, ReportsTheFirstMissingPrerequisiteAsWritten) {
  RunTable({
      {"unknown", Section({AdvanceLine("Writing", "Xyz", "nil", "Wri")}), Fails(Missing("Xyz"))},
      {"spelling as written", Section({AdvanceLine("Writing", "aLP", "nil", "Wri"), kCol}),
       Fails(Missing("aLP"))},
      {"two letters", Section({AdvanceLine("Writing", "Qx", "nil", "Wri")}), Fails(Missing("Qx"))},
      {"first before second", Section({AdvanceLine("One", "Ba1", "Ba2", "One")}),
       Fails(Missing("Ba1"))},
      {"lower line first",
       Section({AdvanceLine("One", "nil", "Ba2", "One"), AdvanceLine("Two", "Ba3", "nil", "Two")}),
       Fails(Missing("Ba2"))},
      {"the nil and no entries only by their words",
       Section({AdvanceLine("One", "ni", "nil", "One")}), Fails(Missing("ni"))},
      {"own abbreviation cut to three", Section({AdvanceLine("One", "Abc", "nil", "Abcd")}),
       Advances({"Abc"})},
  });
}

TEST(ReadCatalogue, LeavesTheCatalogueAsItWasOnFailure) {
  Catalogue catalogue;
  std::string error;
  // The state that must survive: Alphabet 0, Code of Laws 1, nil 2, no 3 and no repeatable
  // advance.
  ASSERT_TRUE(ReadCatalogueText(Section({kAlp, kCol}), catalogue, error));
  // The texts fail at different points: no tag, too many lines, a missing prerequisite, no
  // advances. The third has three dots on its first line, so a reader that wrote straight into the
  // caller's catalogue would leave RepeatableIndex at 0 when Zzz then fails.
  const std::vector<std::string> failing = {
      "", Section(NumberedAdvances(120)),
      Section({AdvanceLine("Long Name", "nil", "nil", "..."), AdvanceLine("W", "Zzz", "nil", "W")}),
      "@CIVILIZE\r\n;\r\n"};
  for (const std::string& text : failing) {
    // Emptied each time, so that a message left from the round before cannot pass for a new one.
    error.clear();
    EXPECT_FALSE(ReadCatalogueText(text, catalogue, error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(catalogue.LastIndex, 1);
    EXPECT_EQ(catalogue.NoIndex, 3);
    EXPECT_EQ(catalogue.Records[0].Name, "Alphabet");
    EXPECT_EQ(catalogue.Records[1].Prereq1, 0);
    EXPECT_EQ(catalogue.Records[2].Abbrev, "nil");
    EXPECT_EQ(catalogue.RepeatableIndex, kNoRepeatable);
  }
}

// ---- one advance line ----

struct FieldCase {
  const char* label;
  std::string line;
  std::string name, prereq1, prereq2, abbrev;
};

// A prerequisite is the last three characters before its comma, less the first of them if that is
// no letter. So " abcElc" gives Elc, "1Ab" gives Ab, and "  b" loses one blank only and stays "
// b". The name is trimmed of blanks before it is cut to 20 characters. A line with too few commas
// is no error at this level: its missing fields stay empty, and refusing it is left to the reading
// of the section.
TEST(ParseAdvanceLine, TakesTheFieldsByTheirRules) {
  const std::vector<FieldCase> cases = {
      {"game line", "Advanced Flight,     4,-2, Rad, MT,  3, 4    ; AFl", "Advanced Flight", "Rad",
       "MT", "AFl"},
      {"blanks round the name", "   Alphabet   , 5, 1, nil, nil, 0, 3 ; Alp", "Alphabet", "nil",
       "nil", "Alp"},
      {"tabs are not blanks", "\tAlphabet\t , 5, 1, nil, nil, 0, 3 ; Alp", "\tAlphabet\t", "nil",
       "nil", "Alp"},
      {"name cut after trimming", "  ABCDEFGHIJKLMNOPQRSTUVWXY, 1, 1, nil, nil, 0, 0 ; Abc",
       "ABCDEFGHIJKLMNOPQRST", "nil", "nil", "Abc"},
      {"blank inside the cut name", "ABCDEFGHIJKLMNOPQRS TUV, 1, 1, nil, nil, 0, 0 ; Abc",
       "ABCDEFGHIJKLMNOPQRS ", "nil", "nil", "Abc"},
      {"no comma at all", "nothing here to split up at all ; Abc", "", "", "", "Abc"},
      {"three letters straight after the comma", "N,1,1,Rad,Elc,0,0;Abc", "N", "Rad", "Elc", "Abc"},
      {"only the last three before the comma", "N, 1, 1, xRad, abcElc, 0, 0 ; Abc", "N", "Rad",
       "Elc", "Abc"},
      {"non-letter dropped", "N, 1, 1, 1Ab, #Cd, 0, 0 ; Abc", "N", "Ab", "Cd", "Abc"},
      {"signs between Z and a are letters here", "N, 1, 1, [Ab, _cd, 0, 0 ; Abc", "N", "[Ab", "_cd",
       "Abc"},
      {"z kept, { dropped", "N, 1, 1, zAb, {cd, 0, 0 ; Abc", "N", "zAb", "cd", "Abc"},
      {"blanks after two letters left off", "N, 1, 1, Ab , Cd\t, 0, 0 ; Abc", "N", "Ab", "Cd",
       "Abc"},
      {"case kept", "N, 1, 1, rAD, eLC, 0, 0 ; Abc", "N", "rAD", "eLC", "Abc"},
      {"one letter", "N, 1, 1,a, b, 0, 0 ; Abc", "N", "a", "b", "Abc"},
      {"only one character dropped", "N, 1, 1, nil,  b, 0, 0 ; Abc", "N", "nil", " b", "Abc"},
      // An empty field: the text from the start of the rest is taken, its comma
      // dropped as a non-letter, so the next field's text is read instead.
      {"empty field reads the next one", "N, 1, 1,,Bro, 0, 0 ; Abc", "N", "Bro", "Bro", "Abc"},
      {"too few commas", "N, 1, 2 ; Abc", "N", "", "", "Abc"},
      {"no comma after field 5", "N, 1, 1, nil, nil ; Abc", "N", "nil", "", "Abc"},
      {"two letters and a note", "N, 1, 1, nil, nil, 0, 0 ;   Ab cd", "N", "nil", "nil", "Ab"},
      {"a scenario's note", "Wraith Biology, 4,0, RR, nil, 2, 4 ; U3 <-- Unlocked with event",
       "Wraith Biology", "RR", "nil", "U3"},
      {"the later edition's tab and index",
       "Capitalization, 5, 1, Ban, Gun, 2, 1 ; CA\t13\t(Laboratory)", "Capitalization", "Ban",
       "Gun", "CA"},
      {"three letters and the index", "Automobile, 5, 1, Cmb, Stl, 3, 1 ; Aut\t0\t(Bridges)",
       "Automobile", "Cmb", "Stl", "Aut"},
      {"a tab before the abbreviation", "N, 1, 1, nil, nil, 0, 0 ;\tAb", "N", "nil", "nil", "Ab"},
      {"a compact line", "Alphabet,5,1,nil,nil,0,3;Alp", "Alphabet", "nil", "nil", "Alp"},
      {"first three of the comment", "N, 1, 1, nil, nil, 0, 0 ;Abcdef", "N", "nil", "nil", "Abc"},
      {"trailing blanks of the comment", "N, 1, 1, nil, nil, 0, 0 ; Ab   ", "N", "nil", "nil",
       "Ab"},
      {"empty comment", "N, 1, 1, nil, nil, 0, 0 ;   ", "N", "nil", "nil", ""},
      {"first semicolon of the rest", "N, 1, 1, nil, nil, 0, 0 ; A;B", "N", "nil", "nil", "A;B"},
      {"semicolon before the sixth comma ignored", "N, ;1, 1, nil, nil, 0, 0 ; Abc", "N", "nil",
       "nil", "Abc"},
      {"no semicolon", "N, 1, 1, nil, nil, 0,  Four  ", "N", "nil", "nil", "Fou"},
  };
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(c.label);
    Catalogue catalogue;
    // The index is the caller's choice and the record lands exactly there, with no need for the
    // places before it to be filled.
    ParseAdvanceLine(catalogue, 7, c.line);
    const AdvanceRecord& r = catalogue.Records[7];
    EXPECT_EQ(r.Name, c.name);
    EXPECT_EQ(r.Prereq1Abbrev, c.prereq1);
    EXPECT_EQ(r.Prereq2Abbrev, c.prereq2);
    EXPECT_EQ(r.Abbrev, c.abbrev);
    // No row has three dots as its abbreviation, so parsing must leave the repeatable advance
    // unset.
    EXPECT_EQ(catalogue.RepeatableIndex, kNoRepeatable);
  }
}

TEST(ParseAdvanceLine, ThreeDotsMarkTheRepeatableAdvanceLastOneWins) {
  Catalogue catalogue;
  ParseAdvanceLine(catalogue, 3, "Future Technology, 1, 0, nil, nil, 3, 3 ; ...");
  EXPECT_EQ(catalogue.RepeatableIndex, 3);
  // Two dots are an ordinary abbreviation and leave the mark at 3.
  ParseAdvanceLine(catalogue, 5, "Other, 1, 0, nil, nil, 3, 3 ; ..");
  EXPECT_EQ(catalogue.RepeatableIndex, 3);
  // Blanks before the dots are skipped and four dots are cut to three, so this line counts and
  // replaces index 3.
  ParseAdvanceLine(catalogue, 9, "More, 1, 0, nil, nil, 3, 3 ;   .... ");
  EXPECT_EQ(catalogue.RepeatableIndex, 9);

  Catalogue read;
  std::string error;
  ASSERT_TRUE(ReadCatalogueText(Section({AdvanceLine("A", "nil", "nil", "..."), kAlp,
                                         AdvanceLine("B", "nil", "nil", "..."), kCol}),
                                read, error));
  // The dots stand at index 0 and again at 2. The later one wins, and the plain line after it does
  // not clear the mark.
  EXPECT_EQ(read.RepeatableIndex, 2);
}

// Files the game reads that were refused or cut short before: a scenario's
// note after a two-letter abbreviation, the later edition's tab and index,
// compact lines of 40 characters or fewer.
TEST(ReadCatalogue, ReadsTheLayoutsOfScenariosAndLaterEditions) {
  // Several rows name the odd abbreviation as a prerequisite: Ghost Ships needs U3, Economics
  // needs CA. They succeed only if the note or the tab and index were cut off before the search,
  // so a wrong cut shows as a missing prerequisite as well as in the list.
  RunTable({
      {"a note after two letters",
       Section({AdvanceLine("Wraith Biology", "nil", "nil", "U3 <-- Unlocked with event"),
                AdvanceLine("Ghost Ships", "U3", "nil", "GS")}),
       Advances({"U3", "GS"})},
      {"tab and index",
       Section({AdvanceLine("Banking", "nil", "nil", "Ban\t4\t(Bank)"),
                AdvanceLine("Capitalization", "Ban", "nil", "CA\t13\t(Laboratory)"),
                AdvanceLine("Economics", "CA", "Ban", "Eco\t0\t(Stock Exchange)")}),
       Advances({"Ban", "CA", "Eco"})},
      {"compact lines", Section({"Alphabet,5,1,nil,nil,0,3;Alp", "Writing,7,1,Alp,nil,0,3;Wri"}),
       Advances({"Alp", "Wri"})},
      {"a compact line among long ones", Section({kAlp, "Writing,7,1,Alp,nil,0,3;Wri", kCol}),
       Advances({"Alp", "Wri", "CoL"})},
      {"the repeatable advance with a note",
       Section({kAlp, AdvanceLine("Future", "Alp", "nil", "... x")}), Advances({"Alp", "..."})},
  });
}

// A line of the section that is not a comment, not the next section and not
// empty, yet lacks an advance's fields, stops the start with where it is;
// its advances and those after it are never lost without a word.
TEST(ReadCatalogue, AnAdvanceLineWithoutItsFieldsStopsWithItsLineNumber) {
  // Section() puts four lines before the first advance.
  const auto missing = [](int line, int fields) {
    return "Error in rules.txt: line " + std::to_string(line) + " is not an advance: it has " +
           std::to_string(fields) + " fields parted by commas where an advance has 7 and a comment";
  };
  RunTable({
      {"five fields", Section({kAlp, "Code of Laws, 5, 1, Alp, nil ; CoL", kCol}),
       Fails(missing(6, 5))},
      {"two fields, short", Section({"Alphabet, 5", kAlp}), Fails(missing(5, 2))},
      {"the first fault is told", Section({kAlp, "a,b", "c,d,e"}), Fails(missing(6, 2))},
  });
}

// The encoding of each kind of file the game was sold or shared with, and
// names that read as the letters they are (UTF-8 inside the program).
TEST(ReadCatalogue, ReadsNamesInTheirOwnEncoding) {
  // With Guess as `given` the reader must find the encoding itself, and `read` is what it should
  // settle on. With a named one no guess is made, and both are the same.
  struct Case {
    const char* label;
    std::vector<std::string> names;  // as the file holds them
    RulesEncoding given;
    RulesEncoding read;
    std::vector<std::string> expected;
  };
  using enum RulesEncoding;
  // Text that is valid UTF-8 beyond ASCII is taken as UTF-8. Otherwise the page is sought in which
  // the high bytes of the names are letters: 0x82 is one only in the DOS page, 0xDF and 0xE9 only
  // in the Windows page. 0xB0 is a letter in neither, so "Box\xb0" rules out the Windows page even
  // though 0xE9 speaks for it. The DOS page is the answer when both fit, when neither does, and
  // for plain ASCII.
  const std::vector<Case> cases = {
      {"DOS code page",
       {"Schie\xe1pulver", "Th\x82ologie"},
       Guess,
       Dos437,
       {"Schießpulver", "Théologie"}},
      {"Windows code page",
       {"Schie\xdfpulver", "Th\xe9ologie",
        "Mar\xe9"
        "chal"},
       Guess,
       Windows1252,
       {"Schießpulver", "Théologie", "Maréchal"}},
      // 0xE1 is a letter in both pages: the DOS page wins, as in the game's files.
      {"fits both", {"Schie\xe1pulver", "Plain"}, Guess, Dos437, {"Schießpulver", "Plain"}},
      {"fits neither: the DOS page",
       {"Box\xb0", "Th\xe9ologie"},
       Guess,
       Dos437,
       {"Box░", "ThΘologie"}},
      {"UTF-8",
       {"Th\xc3\xa9ologie", "\xd0\x98\xd0\xb3\xd1\x80\xd0\xb0"},
       Guess,
       Utf8,
       {"Théologie", "Игра"}},
      {"ASCII", {"Alphabet"}, Guess, Dos437, {"Alphabet"}},
      {"named: Windows", {"Th\x82ologie"}, Windows1252, Windows1252, {"Th‚ologie"}},
      {"named: DOS", {"Th\xe9ologie"}, Dos437, Dos437, {"ThΘologie"}},
      {"named: UTF-8 over bytes that are not", {"Th\xe9ologie"}, Utf8, Utf8, {"Th\uFFFDologie"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < c.names.size(); ++i) {
      lines.push_back(AdvanceLine(c.names[i], "nil", "nil", "A" + std::to_string(i)));
    }
    Catalogue catalogue;
    std::string error;
    // Stops the test on failure, since the checks below would otherwise look at records that were
    // not filled.
    ASSERT_TRUE(ReadCatalogueText(Section(lines), catalogue, error, c.given)) << error;
    EXPECT_EQ(catalogue.Encoding, c.read);
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
      EXPECT_EQ(catalogue.Records[i].Name, c.expected[i]);
    }
  }
}

TEST(ReadCatalogue, CountsCharactersNotBytes) {
  // Twenty letters of two bytes each stay whole; an abbreviation of three
  // accented letters too.
  const std::string name = "ÉéÉéÉéÉéÉéÉéÉéÉéÉéÉéXY";
  const std::string line = name + ", 1, 1, nil, nil, 0, 0 ; Thé";
  Catalogue catalogue;
  ParseAdvanceLine(catalogue, 0, line);
  // The name has 22 characters in 42 bytes, and the limit of 20 takes off only the X and Y. A
  // limit in bytes would leave ten letters.
  EXPECT_EQ(catalogue.Records[0].Name, "ÉéÉéÉéÉéÉéÉéÉéÉéÉéÉé");
  EXPECT_EQ(catalogue.Records[0].Abbrev, "Thé");
  // A line is cut at 255 characters, however many bytes they take.
  std::string accents;
  for (int i = 0; i < 150; ++i) accents += "é";
  const std::string wide = "Long, 1, 1, nil, nil, 0, " + accents + " ; Abc";
  // The line has 181 characters but 331 bytes. A cut at 255 bytes would lose the comment, and the
  // abbreviation would then come from the accents of field 7.
  ASSERT_GT(wide.size(), 255u);
  EXPECT_EQ(Read("@CIVILIZE\r\n" + wide + "\r\n"), Advances({"Abc"}));
  // A prerequisite is the three characters before its comma.
  Catalogue read;
  std::string error;
  ASSERT_TRUE(ReadCatalogueText(Section({AdvanceLine("Théologie", "nil", "nil", "Thé"),
                                         AdvanceLine("Église", "Thé", "nil", "Égl")}),
                                read, error))
      << error;
  // "Thé" takes four bytes; the last three before the comma would be "hé", which no advance has.
  EXPECT_EQ(read.Records[1].Prereq1, 0);
}

// A byte-order mark before the first line, as Windows editors write one, is
// passed over (the tag may then stand on the first line).
TEST(ReadCatalogue, PassesOverAByteOrderMark) {
  // The tag must open its line, so a mark left in place would hide it here and give the message
  // that it was not found.
  EXPECT_EQ(Read("\xEF\xBB\xBF@CIVILIZE\r\n" + kAlp + "\r\n"), Advances({"Alp"}));
  Catalogue catalogue;
  std::string error;
  ASSERT_TRUE(ReadCatalogueText(
      "\xEF\xBB\xBF" + Section({AdvanceLine("Théologie", "nil", "nil", "Thé")}), catalogue, error));
  EXPECT_EQ(catalogue.Encoding, RulesEncoding::Utf8);
  EXPECT_EQ(catalogue.Records[0].Name, "Théologie");
}

// An unknown or empty name gives no value instead of falling back to Guess, so a caller can tell a
// mistyped name.
TEST(RulesEncodingNamed, TakesTheThreeNamesInAnyCase) {
  EXPECT_EQ(RulesEncodingNamed("cp437"), RulesEncoding::Dos437);
  EXPECT_EQ(RulesEncodingNamed("CP1252"), RulesEncoding::Windows1252);
  EXPECT_EQ(RulesEncodingNamed("utf-8"), RulesEncoding::Utf8);
  EXPECT_EQ(RulesEncodingNamed("UTF8"), RulesEncoding::Utf8);
  EXPECT_EQ(RulesEncodingNamed("latin1"), std::nullopt);
  EXPECT_EQ(RulesEncodingNamed(""), std::nullopt);
}

// ---- from a file ----

TEST(ReadCatalogue, ReadsAFileLikeTheSameText) {
  test::TempDirectory dir;
  // Bare CR line ends check that reading from disk splits lines as reading from memory does.
  const std::string text = Section({kAlp, kCol}, "\r");
  const auto path = dir.Write("rules.txt", text);
  Catalogue fromFile;
  Catalogue fromText;
  std::string error;
  ASSERT_TRUE(ReadCatalogue(path, fromFile, error)) << error;
  ASSERT_TRUE(ReadCatalogueText(text, fromText, error)) << error;
  EXPECT_EQ(fromFile.LastIndex, 1);
  // Indexes 0 and 1 are the advances, 2 and 3 the nil and no entries behind them.
  for (int i = 0; i <= 3; ++i) {
    const auto& a = fromFile.Records[static_cast<std::size_t>(i)];
    const auto& b = fromText.Records[static_cast<std::size_t>(i)];
    EXPECT_EQ(std::tie(a.Name, a.Abbrev, a.Prereq1, a.Prereq2),
              std::tie(b.Name, b.Abbrev, b.Prereq1, b.Prereq2));
  }
}

// The first message, then why: the system's reason, or the device.
TEST(ReadCatalogue, FileThatCannotBeReadGivesTheFirstMessageAndWhy) {
  test::TempDirectory dir;
  Catalogue catalogue;
  std::string error;
  // Builds the expected message from the same head as for a missing tag, so only the part after
  // the colon tells an unreadable file from one without the section.
  const auto because = [](const std::string& reason) { return kNotFound + (": " + reason); };
  EXPECT_FALSE(ReadCatalogue(dir.Path() / "absent.txt", catalogue, error));
  EXPECT_EQ(error, because(ErrorReason(ENOENT)));
  error.clear();
  EXPECT_FALSE(ReadCatalogue(dir.Path(), catalogue, error));
  EXPECT_EQ(error, because(ErrorReason(test::kErrorIsADirectory)));
  // A terminal would wait for lines typed at it; an endless device never ends.
  for (const char* device : {"/dev/tty", "/dev/zero", "/dev/urandom"}) {
    // These device paths exist on POSIX systems only.
    if (test::kWindows) break;
    SCOPED_TRACE(device);
    EXPECT_FALSE(ReadCatalogue(device, catalogue, error));
    EXPECT_EQ(error, because("a terminal or device, not a file"));
  }
  // Root reads any file, so the read is tried as a user the bits bind.
  const auto path = dir.Write("rules.txt", Section({kAlp}));
  // Takes away the permission bits for the owner too, so an ordinary user must get EACCES.
  ASSERT_EQ(::chmod(path.string().c_str(), 0), 0);
  // The callback gives its verdict as a number: 0 for a refusal with the right reason, other
  // values for what went wrong. It uses its own catalogue and message, apart from those of the
  // checks above.
  const int result = test::RunUnprivileged(dir.Path(), [&] {
    Catalogue unread;
    std::string message;
    if (ReadCatalogue(path, unread, message)) return 1;
    return message == because(ErrorReason(EACCES)) ? 0 : 2;
  });
  // Tested before the verdict, so that a machine without such a user skips the test instead of
  // failing it.
  if (result == test::kNoUnprivilegedUser) GTEST_SKIP() << "no user here is bound by permissions";
  EXPECT_EQ(result, 0) << "1: the file was read; 2: another message";
}

#ifndef _WIN32  // POSIX pipes
// A pipe named rules.txt is refused, never read: neither a pipe with nobody
// at the other end nor one whose writer holds it open and writes nothing,
// which would hold up the start for as long as the writer likes, nor one
// with text waiting in it.
TEST(ReadCatalogue, APipeIsRefusedAtOnceWhateverWaitsInIt) {
  test::TempDirectory dir;
  const auto pipe = dir.Path() / "rules.txt";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const std::string refused = std::string(kNotFound) + ": a pipe or socket, not a file";
  ::alarm(20);  // a wait that never ends stops the test run instead of hanging it
  Catalogue catalogue;
  std::string error;
  // Nobody has the pipe open for writing yet. A plain blocking open for reading would wait here
  // until somebody did.
  EXPECT_FALSE(ReadCatalogue(pipe, catalogue, error));
  EXPECT_EQ(error, refused);

  // A silent writer holding it open, then text waiting.
  const int writer = ::open(pipe.c_str(), O_RDWR);
  // Opened for reading and writing because a blocking open for writing alone would wait for a
  // reader; on Linux this one returns at once.
  ASSERT_GE(writer, 0);
  error.clear();
  // While the writer is open there is no end of file, so a blocking read of the empty pipe would
  // wait.
  EXPECT_FALSE(ReadCatalogue(pipe, catalogue, error));
  EXPECT_EQ(error, refused);
  const std::string text = Section({kAlp, kCol});
  // A good section, short enough for the pipe's buffer to take without a reader. The refusal that
  // follows therefore rests on the kind of file, not on what it holds.
  ASSERT_EQ(::write(writer, text.data(), text.size()), static_cast<ssize_t>(text.size()));
  error.clear();
  EXPECT_FALSE(ReadCatalogue(pipe, catalogue, error));
  EXPECT_EQ(error, refused);
  ::close(writer);
  ::alarm(0);
}

#endif

}  // namespace
}  // namespace bw
