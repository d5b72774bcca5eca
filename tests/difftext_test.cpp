#include "util/difftext.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One row of a table; what is printed when the row fails, and result is the complete report,
// without a newline at its end.
struct Case {
    const char* what;
    const char* expected;
    const char* student;
    const char* result;
};

// Takes a pair of pointers so that tables of any length fit. The check is not fatal, so one
// failing row does not hide the rest.
void expectAll(const Case* begin, const Case* end) {
    for (const Case* c = begin; c != end; ++c) {
        EXPECT_EQ(diffText(c->expected, c->student), c->result) << c->what;
    }
}

}  // namespace

TEST(DiffText, ReportsEachKindOfBlock) {
    const Case cases[] = {
        {"a deleted line", "a\nb\nc\n", "a\nc\n",
         "Line 2 deleted near student line 1\nEXPECTED < b"},
        {"a line that does not match", "a\nb\n", "a\nx\n",
         "Line 2 does not match\nEXPECTED < b\nSTUDENT  > x"},
        {"a line changed to two", "a\nb\n", "a\nx\ny\n",
         "Line 2 changed to student line 2-3\nEXPECTED < b\nSTUDENT  > x\nSTUDENT  > y"},
        {"an added line: plural lead-in, count of expected lines consumed", "a\nb\n", "a\nx\nb\n",
         "Lines 1 added at student line 2\nSTUDENT  > x"},
        {"two lines that do not match", "a\nb\nc\n", "x\ny\nc\n",
         "Lines 1-2 do not match\nEXPECTED < a\nEXPECTED < b\nSTUDENT  > x\nSTUDENT  > y"},
        {"two expected lines changed to one", "a\nb\nc\nd\n", "x\nc\nb\nd\n",
         "Lines 1-2 changed to student line 1\nEXPECTED < a\nEXPECTED < b\nSTUDENT  > x\n"
         "\nLines 3 added at student line 3\nSTUDENT  > b"},
    };
    expectAll(std::begin(cases), std::end(cases));
}

// Lines of either file are shown with their control characters made visible, so an
// escape sequence in an expected-output file cannot act on the terminal; tabs and
// UTF-8 text are shown as they are.
TEST(DiffText, ShowsLinesWithTheirControlCharactersVisible) {
    const Case cases[] = {
        {"escapes on both sides", "a\nb\x1b[2J\n", "a\nx\x07\n",
         "Line 2 does not match\nEXPECTED < b\\x1b[2J\nSTUDENT  > x\\x07"},
        {"a deleted line with a NUL-free escape and a tab", "a\n\x1b]0;t\x07\tz\nc\n", "a\nc\n",
         "Line 2 deleted near student line 1\nEXPECTED < \\x1b]0;t\\x07\tz"},
        {"UTF-8 unchanged", "caf\xc3\xa9\n", "th\xc3\xa9\n",
         "Line 1 does not match\nEXPECTED < caf\xc3\xa9\nSTUDENT  > th\xc3\xa9"},
    };
    expectAll(std::begin(cases), std::end(cases));
}

TEST(DiffText, FindsNoDifferenceWhereOnlyLayoutDiffers) {
    // Blanks, tabs and carriage returns at line ends do not count, nor do empty lines at the end
    // of a text. Further student lines are ignored only once the whole expected text is matched;
    // expected lines the student lacks are reported, as the next test shows.
    const Case cases[] = {
        {"equal texts", "a\nb\n", "a\nb\n", "No differences found"},
        {"extra student lines at the end are not reported", "a\n", "a\nextra\n",
         "No differences found"},
        {"trailing blanks and a final newline", "a\nb  \n\n", "a\nb", "No differences found"},
        {"trailing blanks inside the text", "a \t\nb\n", "a\nb\n", "No differences found"},
        {"CR LF against LF", "a\r\nb\r\n", "a\nb\n", "No differences found"},
        {"both empty", "", "\n \n", "No differences found"},
    };
    expectAll(std::begin(cases), std::end(cases));
}

// Expected results worked out by hand from the resynchronisation rule: the cheapest
// target wins, an earlier look-ahead wins a tie, and at one look-ahead a student line
// found in the expected text wins over an expected line found in the student's text.
TEST(DiffText, ResynchronisesByCostWithItsTieRules) {
    const Case cases[] = {
        {"a swap at the very start: the student line found first wins the tie", "A\nB\nC\n",
         "B\nA\nC\n",
         "Line 1 deleted near student line 0\nEXPECTED < A\n"
         "\nLines 2 added at student line 2\nSTUDENT  > A"},
        {"a block at the very end", "a\nb\nc\n", "a\nb\n",
         "Line 3 deleted near student line 2\nEXPECTED < c"},
        {"the student's text ends early", "a\nb\nc\nd\n", "a\n",
         "Lines 2-4 deleted near student line 1\nEXPECTED < b\nEXPECTED < c\nEXPECTED < d"},
        {"nothing in common", "a\nb\n", "x\ny\nz\n",
         "Lines 1-2 changed to student line 1-3\nEXPECTED < a\nEXPECTED < b\n"
         "STUDENT  > x\nSTUDENT  > y\nSTUDENT  > z"},
        {"two separate blocks", "a\nb\nc\nd\ne\n", "a\nX\nc\nd\nY\n",
         "Line 2 does not match\nEXPECTED < b\nSTUDENT  > X\n"
         "\nLine 5 does not match\nEXPECTED < e\nSTUDENT  > Y"},
        // Look-ahead 0: C is expected line 4 (cost 3). Look-ahead 1: B is expected
        // line 3 (cost 2 + 1 = 3, a tie, so look-ahead 0 keeps it).
        {"an earlier look-ahead keeps a tie against a later one", "A\nA\nB\nC\n", "C\nB\nC\nA\n",
         "Lines 1-3 deleted near student line 0\nEXPECTED < A\nEXPECTED < A\nEXPECTED < B"},
        {"a repeated line resynchronises at its nearest later occurrence", "x\na\nb\na\n",
         "a\nb\na\n", "Line 1 deleted near student line 0\nEXPECTED < x"},
    };
    expectAll(std::begin(cases), std::end(cases));
}

TEST(DiffText, EmptyLinesCompareButNeverResynchronise) {
    // An empty expected text still counts as one empty line, so the third row reads "does not
    // match" and not "added". In that row the blank after "<" survives, because only the end of
    // the whole report is trimmed.
    const Case cases[] = {
        // The final trim takes the blank after "<" of the empty expected line.
        {"an empty line deleted", "a\n\nb\n", "a\nb\n",
         "Line 2 deleted near student line 1\nEXPECTED <"},
        {"empty lines match each other", "\nx\n", "\ny\n",
         "Line 2 does not match\nEXPECTED < x\nSTUDENT  > y"},
        {"an empty expected text against one line", "", "x",
         "Line 1 does not match\nEXPECTED < \nSTUDENT  > x"},
        {"an empty student line is not found ahead", "a\nb\n", "\n\nb\n",
         "Line 1 changed to student line 1-2\nEXPECTED < a\nSTUDENT  > \nSTUDENT  >"},
    };
    expectAll(std::begin(cases), std::end(cases));
}

TEST(DiffText, ComparesLargeTextsWithFewChanges) {
    std::string expected;
    std::string student;
    for (int i = 0; i < 100000; ++i) {
        const std::string line = "line " + std::to_string(i) + "\n";
        expected += line;
        student += (i == 50000) ? "changed\n" : line;
    }
    EXPECT_EQ(diffText(expected, student),
              "Line 50001 does not match\nEXPECTED < line 50000\nSTUDENT  > changed");
}

TEST(DiffText, ComparesLargeTextsWithNothingInCommon) {
    std::string expected;
    std::string student;
    // The prefixes e and s keep every line of one text out of the other, so no line offers a point
    // to resynchronise at, and all lines form a single block.
    for (int i = 0; i < 100000; ++i) {
        expected += "e" + std::to_string(i) + "\n";
        student += "s" + std::to_string(i) + "\n";
    }
    // The report has 200,001 lines, one headline and 100,000 for each side, so only its first and
    // last lines are checked.
    const std::string result = diffText(expected, student);
    // Equal ranges on both sides read "do not match".
    EXPECT_EQ(result.substr(0, result.find('\n')), "Lines 1-100000 do not match");
    // Works because the report does not end in a newline; otherwise this would be an empty string.
    EXPECT_EQ(result.substr(result.rfind('\n') + 1), "STUDENT  > s99999");
}
