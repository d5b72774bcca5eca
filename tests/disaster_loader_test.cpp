// Loading disaster maps: the line grammar, the two-way pass and every message.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "disaster/disastertest.h"
#include "system/error.h"

namespace {

// Lets the tests write a file as a string. Errors pass through to the caller, which loadError
// relies on.
DisasterTest load(const std::string& text) {
    std::istringstream in(text);
    return loadDisasterTest(in);
}

// The message of the ErrorException that loading raises, or a note when it loads.
std::string loadError(const std::string& text) {
    try {
        load(text);
    } catch (const ErrorException& ex) {
        return ex.getMessage();
    }
    // Differs from every expected message, so text that loads by mistake shows up as a plain
    // mismatch.
    return "(loaded without error)";
}

// Builds the expected neighbours of a city; as they form a set, the order of the arguments does
// not matter.
Set<std::string> names(std::initializer_list<std::string> list) {
    Set<std::string> result;
    for (const std::string& name : list) {
        result.add(name);
    }
    return result;
}

TEST(DisasterLoader, ReadsCitiesPositionsRoadsAndSolution) {
    // Covers comments, an empty line and one of blanks only, all of which are skipped. Gamma lists
    // no neighbours but ends up with Beta, because Beta lists Gamma.
    const DisasterTest test = load(
        "# three towns\n"
        "Alpha (1, 2): Beta\n"
        "\n"
        "   \t\n"
        "Beta (-3.25, 0.5): Alpha, Gamma\n"
        "Gamma (10,20):\n"
        "Solution: 1\n");
    EXPECT_EQ(test.solution, 1);
    EXPECT_EQ(test.network.size(), 3);
    EXPECT_EQ(test.network.get("Alpha"), names({"Beta"}));
    EXPECT_EQ(test.network.get("Beta"), names({"Alpha", "Gamma"}));
    EXPECT_EQ(test.network.get("Gamma"), names({"Beta"}));
    EXPECT_EQ(test.cityLocations.size(), 3);
    EXPECT_EQ(test.cityLocations.get("Alpha"), GPoint(1, 2));
    EXPECT_EQ(test.cityLocations.get("Beta"), GPoint(-3.25, 0.5));
    EXPECT_EQ(test.cityLocations.get("Gamma"), GPoint(10, 20));
}

TEST(DisasterLoader, EmptyMapNeedsOnlyASolution) {
    // The text has no newline at its end, so the last line must be read without one.
    const DisasterTest test = load("Solution: 0");
    EXPECT_TRUE(test.network.isEmpty());
    EXPECT_TRUE(test.cityLocations.isEmpty());
    EXPECT_EQ(test.solution, 0);
}

TEST(DisasterLoader, RoadsBecomeTwoWayWhateverTheOrderOfDeclaration) {
    // Listed only by a city declared later, listed by both, listed by one.
    const DisasterTest oneWay = load("Solution: 2\nA (0, 0):\nB (1, 0): A, C\nC (2, 0):\n");
    // In the first map B names C before C is declared, and A gets its road from a later line. The
    // return roads can therefore be completed only when all cities are known.
    const DisasterTest bothWays = load("A (0, 0): B\nB (1, 0): A, C\nC (2, 0): B\nSolution: 2\n");
    EXPECT_EQ(oneWay.network, bothWays.network);
    EXPECT_EQ(oneWay.network.get("A"), names({"B"}));
    EXPECT_EQ(oneWay.network.get("C"), names({"B"}));
    EXPECT_EQ(oneWay.solution, 2);
}

// A road from a city to itself is its own return road and appears once in the set.
TEST(DisasterLoader, ACityMayBeItsOwnNeighbour) {
    const DisasterTest test = load("Loop (0, 0): Loop, Other\nOther (1, 1):\nSolution: 1\n");
    EXPECT_EQ(test.network.get("Loop"), names({"Loop", "Other"}));
    EXPECT_EQ(test.network.get("Other"), names({"Loop"}));
}

TEST(DisasterLoader, NamesAreExactAndSortedByteByByte) {
    const DisasterTest test = load("apple (0, 0): Zebra\nZebra (1, 0):\nSolution: 1\n");
    std::string order;
    // Iteration goes in ascending key order, and capitals come before small letters by byte value,
    // so Zebra precedes apple.
    for (const std::string& city : test.network) {
        order += city + ";";
    }
    EXPECT_EQ(order, "Zebra;apple;");
    EXPECT_FALSE(test.network.containsKey("Apple"));
}

TEST(DisasterLoader, CityEntryLayoutVariantsThatParse) {
    struct Case {
        std::string line;
        std::string name;
        GPoint position;
    };
    // Blanks around the name are dropped but those within it are kept, so "Inner  Blanks" still
    // has two. Tabs may stand inside the parentheses and before the colon. A tab before the
    // opening parenthesis is refused, as the table of malformed files shows.
    const Case cases[] = {
        {"Mt. St.-Helens (1,2):", "Mt. St.-Helens", GPoint(1, 2)},
        {"  Inner  Blanks   ( 1 ,  2 ) :", "Inner  Blanks", GPoint(1, 2)},
        {"Tabs (\t-0.5\t,\t7.125\t)\t:", "Tabs", GPoint(-0.5, 7.125)},
        {"Ends Here (3, 4)   \t:", "Ends Here", GPoint(3, 4)},
        {"-.- (-10.75, -0.001):", "-.-", GPoint(-10.75, -0.001)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const DisasterTest test = load(c.line + "\nSolution: 1\n");
        ASSERT_TRUE(test.cityLocations.containsKey(c.name));
        EXPECT_EQ(test.cityLocations.get(c.name), c.position);
        // Nothing follows the colon, which means no neighbours and is not an error.
        EXPECT_TRUE(test.network.get(c.name).isEmpty());
    }
}

// One comma at the end adds no empty name, whereas a leading or doubled comma is an error.
TEST(DisasterLoader, TrailingCommaAndBlanksAroundNeighboursAreAccepted) {
    const DisasterTest test = load("A (0, 0):  B ,C,\nB (0, 1):\nC (1, 0):\nSolution: 1\n");
    EXPECT_EQ(test.network.get("A"), names({"B", "C"}));
}

TEST(DisasterLoader, RedeclarationReplacesPositionAndNeighbours) {
    const DisasterTest test = load(
        "A (0, 0): B\n"
        "B (1, 1):\n"
        "C (2, 2):\n"
        "A (5, 6): C\n"
        "Solution: 1\n");
    EXPECT_EQ(test.cityLocations.get("A"), GPoint(5, 6));
    EXPECT_EQ(test.network.get("A"), names({"C"}));
    // B was a neighbour only in the first line for A. It would still hold A if return roads were
    // added while reading, so they must be made from the final lists.
    EXPECT_TRUE(test.network.get("B").isEmpty());
    EXPECT_EQ(test.network.get("C"), names({"A"}));
}

// The number may have blanks around it and may be negative, and other lines may follow it.
TEST(DisasterLoader, SolutionLineMayStandAnywhere) {
    EXPECT_EQ(load("Solution:   7  \nA (0, 0):\n").solution, 7);
    EXPECT_EQ(load("A (0, 0):\nSolution: -2\n# end\n").solution, -2);
}

TEST(DisasterLoader, MalformedFilesRaiseExactlyTheirMessage) {
    struct Case {
        const char* what;
        std::string text;
        std::string message;
    };
    const std::string cantParse = "Can't parse this data; is it city info? ";
    const std::string oneColon = "Each data line should have exactly one colon on it.";
    const std::string blank = "Blank name in list of outgoing cities?";
    // A line that cannot be read is quoted up to its colon and untrimmed, as in "  (0, 0)". An
    // indented "#" starts no comment, and "Solution:3" lacks the blank after the colon, so both
    // are tried as cities. Blanks alone after the colon make one blank name, though nothing at all
    // is fine. A 1 with 400 zeros fits the grammar but exceeds the range of a double, about
    // 1.8e308, so it fails in the conversion.
    const Case cases[] = {
        {"second solution line", "Solution: 1\nA (0, 0):\nSolution: 1\n",
         "Multiple solutions found in this file."},
        {"no colon", "A (0, 0)\nSolution: 1\n", oneColon},
        {"two colons", "A (0, 0): B: C\nSolution: 1\n", oneColon},
        {"digit in name", "Route 66 (0, 0):\nSolution: 1\n", cantParse + "Route 66 (0, 0)"},
        {"apostrophe in name", "O'Brien (0, 0):\nSolution: 1\n", cantParse + "O'Brien (0, 0)"},
        {"plus sign", "A (+1, 0):\nSolution: 1\n", cantParse + "A (+1, 0)"},
        {"exponent", "A (1e3, 0):\nSolution: 1\n", cantParse + "A (1e3, 0)"},
        {"no digit before period", "A (.5, 0):\nSolution: 1\n", cantParse + "A (.5, 0)"},
        {"no digit after period", "A (0, 5.):\nSolution: 1\n", cantParse + "A (0, 5.)"},
        {"text after parenthesis", "A (0, 0) x:\nSolution: 1\n", cantParse + "A (0, 0) x"},
        {"missing coordinate", "A (0):\nSolution: 1\n", cantParse + "A (0)"},
        {"no name", "  (0, 0):\nSolution: 1\n", cantParse + "  (0, 0)"},
        {"tab before parenthesis", "A\t(0, 0):\nSolution: 1\n", cantParse + "A\t(0, 0)"},
        {"indented comment", "  # note: x\nSolution: 1\n", cantParse + "  # note"},
        {"solution without blank", "Solution:3\n", cantParse + "Solution"},
        {"lower-case solution", "solution: 3\n", cantParse + "solution"},
        {"doubled comma", "A (0, 0): B,,C\nB (0, 1):\nC (1, 0):\nSolution: 1\n", blank},
        {"leading comma", "A (0, 0): ,B\nB (0, 1):\nSolution: 1\n", blank},
        {"blanks after colon", "A (0, 0):   \nSolution: 1\n", blank},
        {"neighbour twice", "A (0, 0): B, C, B\nB (0, 1):\nC (1, 0):\nSolution: 1\n",
         "City appears twice in outgoing list?"},
        {"unknown neighbour", "A (0, 0): Nowhere\nSolution: 1\n",
         "Outgoing link found to nonexistent city 'Nowhere'"},
        {"no solution", "A (0, 0):\n", "No solution was found in this test file."},
        {"empty file", "", "No solution was found in this test file."},
        {"solution not a number", "Solution:  three \n",
         "stringToInteger: Illegal integer format: \"three\""},
        {"coordinate out of range", "A (1" + std::string(400, '0') + ", 0):\nSolution: 1\n",
         "stringToReal: Illegal floating-point format (1" + std::string(400, '0') + ")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(loadError(c.text), c.message);
    }
}

TEST(DisasterLoader, UnknownNeighbourIsReportedBeforeMissingSolution) {
    // Both faults are present, so the order of the two final checks decides which message appears.
    EXPECT_EQ(loadError("A (0, 0): Ghost\n"), "Outgoing link found to nonexistent city 'Ghost'");
}

TEST(DisasterLoader, FirstUnknownNeighbourInNameOrderIsReported) {
    // Listing cities in ascending order, then their neighbours in ascending order.
    const std::string text =
        "Zed (0, 0): Aaa\n"
        "Mid (0, 0): Zzz, Qqq, Known\n"
        "Known (1, 1):\n"
        "Solution: 1\n";
    // The cities are checked as Known, Mid, Zed, and the neighbours of Mid as Known, Qqq, Zzz. Qqq
    // is the first unknown one; Aaa sorts lower and stands in the first line, but Zed's turn comes
    // later.
    EXPECT_EQ(loadError(text), "Outgoing link found to nonexistent city 'Qqq'");
}

TEST(DisasterLoader, FirstBadLineWins) {
    // The error is raised while reading the first line, so the digit in the second is never
    // reached. B and C are undeclared too, but neighbours are looked up only after all lines are
    // read.
    EXPECT_EQ(loadError("A (0, 0): B,,C\nD 1 (0, 0):\n"), "Blank name in list of outgoing cities?");
    EXPECT_EQ(loadError("Solution: x\nSolution: 1\n"),
              "stringToInteger: Illegal integer format: \"x\"");
    // A second solution line is refused before its value is converted, so the x is not reported.
    EXPECT_EQ(loadError("Solution: 1\nSolution: x\n"), "Multiple solutions found in this file.");
}

TEST(DisasterLoader, LongLinesAreHandled) {
    // A name far longer than any real one, and a long run of blanks: no recursion
    // in the matcher, so neither blows the stack.
    const std::string name(200000, 'a');
    // The name alone has 200,000 characters, and a matcher that called itself once per character
    // would need as many stack frames.
    const DisasterTest test = load(name + " (1, 2):\nSolution: 1\n");
    EXPECT_TRUE(test.network.containsKey(name));
    // The line ends in "(" where ")" belongs, so it fails only after the long run of blanks has
    // been passed.
    const std::string spaced = "B (" + std::string(200000, ' ') + "1, 2(:";
    // The last character is the colon, which the message leaves out.
    EXPECT_EQ(loadError(spaced + "\nSolution: 1\n"),
              "Can't parse this data; is it city info? " + spaced.substr(0, spaced.size() - 1));
}

}  // namespace
