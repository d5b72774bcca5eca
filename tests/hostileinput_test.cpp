// Data files made by a careless or hostile hand, generated here: lines of millions
// of delimiters, counts and votes far past any real file, totals past the range of
// int, CR LF line ends and terminal escape sequences in a bad line. Each loader
// refuses what is past its limits with a message naming the line and the limit,
// having read no further than the limit, and echoes file text with its control
// characters made visible.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "disaster/disastertest.h"
#include "doctors/doctortestloader.h"
#include "election/electiondata.h"
#include "errorcapture.h"
#include "util/stringutils.h"

namespace {

// A stream of `head`, then `piece` repeated `times` times, then `tail`, made as it
// is read, so a 100 MB line costs the test nothing. Counts what was handed out.
class RepeatingBuffer : public std::streambuf {
  public:
    RepeatingBuffer(std::string head, std::string piece, long long times, std::string tail)
        : head_(std::move(head)), piece_(std::move(piece)), times_(times), tail_(std::move(tail)) {
        // Room for a chunk plus one piece, because underflow stops after the piece that reaches
        // kChunk and so overshoots by less than a piece.
        chunk_.reserve(kChunk + piece_.size());
    }

    // Counts characters put into the read buffer, which can be ahead of what the reader has taken
    // out.
    long long delivered() const { return delivered_; }

  protected:
    // The stream calls this when its read buffer is used up. The stages go one way: head, pieces,
    // tail, end. The head shares its chunk with the first pieces, so "2016,1,1\n" is followed by
    // 65,527 commas to fill 65,536 characters.
    int_type underflow() override {
        chunk_.clear();
        if (stage_ == 0) {
            chunk_ = head_;
            stage_ = 1;
        }
        while (stage_ == 1 && chunk_.size() < kChunk) {
            // Zero repeats lead straight from head to tail. Stage 2 ends the loop however short
            // the chunk is.
            if (times_ == 0) {
                chunk_ += tail_;
                stage_ = 2;
            } else {
                chunk_ += piece_;
                --times_;
            }
        }
        // Empty once the tail has gone out, and on every call after that.
        if (chunk_.empty()) {
            return traits_type::eof();
        }
        delivered_ += static_cast<long long>(chunk_.size());
        // The stream reads straight from chunk_, so the string must stay unchanged until the next
        // underflow.
        setg(&chunk_[0], &chunk_[0], &chunk_[0] + chunk_.size());
        // to_int_type keeps a character such as 0xFF distinct from eof.
        return traits_type::to_int_type(chunk_[0]);
    }

  private:
    static constexpr std::size_t kChunk = 64 * 1024;
    std::string head_;
    std::string piece_;
    long long times_;
    std::string tail_;
    std::string chunk_;
    // 0 before the head, 1 while pieces are being made, 2 once the tail is in a chunk.
    int stage_ = 0;
    long long delivered_ = 0;
};

constexpr long long kHundredMegabytes = 100LL * 1000 * 1000;

struct HugeLineCase {
    const char* kind;
    std::string head;
    std::string piece;
    std::function<void(std::istream&)> load;
    std::string message;
    // The line limit in characters, kept apart from the message because the test also uses it to
    // bound how much was read.
    long long limit;
};

TEST(HostileInput, AHundredMegabyteLineOfDelimitersIsRefusedAtTheLineLimit) {
    const std::vector<HugeLineCase> cases = {
        {"doctors", "Doctor Solo: 8\nPatient ", ":", [](std::istream& in) { loadDoctorTest(in); },
         "Line 2: line too long: the limit is 100,000 characters.", 100000},
        {"map", "Hub (0, 0): ", "B,", [](std::istream& in) { loadDisasterTest(in); },
         "Line 1: line too long: the limit is 4,000,000 characters.", 4000000},
        {"election", "2016,1,1\n", ",",
         [](std::istream& in) { parseElectionData(in, 2016, false); },
         "Line 2: line too long: the limit is 10,000 characters.", 10000},
    };
    for (const HugeLineCase& c : cases) {
        // Derived from the piece so that the lines are equally long: ":" comes 100,000,000 times,
        // "B," 50,000,000 times.
        const long long times = kHundredMegabytes / static_cast<long long>(c.piece.size());
        RepeatingBuffer buffer(c.head, c.piece, times, "\nAnswer: true\n");
        std::istream in(&buffer);
        EXPECT_EQ(errorMessageOf([&] { c.load(in); }), c.message) << c.kind;
        // Stopped at the limit: no more than one chunk past it was ever read.
        EXPECT_LT(buffer.delivered(), c.limit + 2 * 64 * 1024) << c.kind;
    }
}

std::string repeated(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

// Letters only, as city names need: "Ca", "Cb", ... in base 26.
std::string cityName(int index) {
    std::string name;
    do {
        // Digits go in at the front, lowest first: 27 gives b, then b again, so "Cbb". The do loop
        // makes 0 yield one letter, "Ca", and no two indexes share a name.
        name.insert(name.begin(), static_cast<char>('a' + index % 26));
        index /= 26;
    } while (index > 0);
    return "C" + name;
}

TEST(HostileInput, CountsPastTheLimitsAreRefusedWithTheLineAndTheLimit) {
    std::string cities;
    // Runs to 200,000 inclusive, one city per line, so the last line is the first past the limit.
    for (int i = 0; i <= 200000; ++i) {
        cities += cityName(i) + " (0, 0):\n";
    }
    const std::string doctors = "Doctor Solo: 1\n" + repeated("Patient P: 0\n", 100000);
    struct Case {
        const char* what;
        std::string text;
        std::function<void(std::istream&)> load;
        std::string message;
    };
    const auto map = [](std::istream& in) { loadDisasterTest(in); };
    const auto election = [](std::istream& in) { parseElectionData(in, 2016, false); };
    const std::vector<Case> cases = {
        // 200,000 commas: 200,001 names, on a line well under the length limit.
        {"names in one list", "Hub (0, 0): " + repeated(",", 200000) + "\n", map,
         "Line 1: too many cities in one list: the limit is 200,000."},
        {"cities", cities, map, "Line 200001: too many cities: the limit is 200,000."},
        // One doctor and 100,000 patients: the 100,001st entry, on line 100,001.
        {"doctors and patients", doctors, [](std::istream& in) { loadDoctorTest(in); },
         "Line 100001: too many doctors and patients: the limit is 100,000."},
        {"electoral votes of a state", "2016,1,1\nBig,BG,1000001,5\n", election,
         "Line 2: too many electoral votes in one state: the limit is 1,000."},
        {"electoral votes in all", "2016,1,1\nA,A,600,5\nB,B,399,5\nC,C,2,5\n", election,
         "Line 4: too many electoral votes in all: the limit is 1,000."},
        {"popular votes of a state", "2016,1,1\nA,A,3,1000000001\n", election,
         "Line 2: too many popular votes in one state: the limit is 1,000,000,000."},
        {"state name", "2016,1,1\n" + repeated("N", 61) + ",N,1,1\n", election,
         "Line 2: state name too long: the limit is 60 characters."},
        {"states", "2016,1,1\n" + repeated("S,S,1,1\n", 101), election,
         "Line 102: too many states: the limit is 100."},
        {"negative electoral votes", "2016,1,1\nA,A,-3,10\n", election, "Line 2: negative votes."},
        {"negative popular votes", "2016,1,1\nA,A,3,-10\n", election, "Line 2: negative votes."},
    };
    for (const Case& c : cases) {
        std::istringstream in(c.text);
        EXPECT_EQ(errorMessageOf([&] { c.load(in); }), c.message) << c.what;
    }
}

TEST(HostileInput, ThirtyStatesWithMillionsOfElectoralVotesAreRefusedAtOnce) {
    std::string text = "2016,1,1\n";
    for (int i = 0; i < 30; ++i) {
        text += "State,ST," + std::to_string(1000000 + 1000000 * i) + ",5\n";
    }
    std::istringstream in(text);
    EXPECT_EQ(errorMessageOf([&] { parseElectionData(in, 2016, false); }),
              "Line 2: too many electoral votes in one state: the limit is 1,000.");
}

TEST(HostileInput, MapsWithCrLfLineEndsReadAsWithLf) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::pair<std::string, std::vector<std::string>>> network;
        int solution;
    };
    const std::vector<Case> cases = {
        {"single city", "Alone (1, 2):\r\nSolution: 1\r\n", {{"Alone", {}}}, 1},
        {"isolated cities",
         "# two\r\nEast (5, 0):\r\nWest (0, 0):\r\n\r\nSolution: 2\r\n",
         {{"East", {}}, {"West", {}}},
         2},
        {"a road at the end of a line",
         "Ash (0, 0): Oak\r\nOak (1, 0): Ash\r\nSolution: 1\r\n",
         {{"Ash", {"Oak"}}, {"Oak", {"Ash"}}},
         1},
    };
    for (const Case& c : cases) {
        std::istringstream in(c.text);
        DisasterTest map;
        // errorMessageOf gives "<no error>" when nothing was thrown. The assertion stops the test
        // otherwise, as the checks below need a filled map.
        ASSERT_EQ(errorMessageOf([&] { map = loadDisasterTest(in); }), "<no error>") << c.what;
        EXPECT_EQ(map.solution, c.solution) << c.what;
        // Equal sizes, together with each expected city being found, rule out extra cities.
        ASSERT_EQ(map.network.size(), static_cast<int>(c.network.size())) << c.what;
        for (const auto& [city, neighbours] : c.network) {
            ASSERT_TRUE(map.network.containsKey(city)) << c.what << ": " << city;
            // A set, so the order of neighbours does not count. A carriage return left on the line
            // would show here as "Oak\r" in place of "Oak".
            Set<std::string> expected;
            for (const std::string& n : neighbours) {
                expected.add(n);
            }
            EXPECT_EQ(map.network.get(city), expected) << c.what << ": " << city;
        }
    }
}

TEST(HostileInput, ControlCharactersAreEscapedAndPrintableTextKept) {
    // The escape is \x with two lowercase hex digits, except for NUL, shown as \0. Tab passes
    // through, but line ends do not. Backslashes are not doubled, so the result cannot be turned
    // back into the original without doubt. The NUL case gives its length, 8, because a string
    // built from the literal alone would end at the NUL.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Plain text, with (punctuation) & a \\ backslash.",
         "Plain text, with (punctuation) & a \\ backslash."},
        {"tab\tstays", "tab\tstays"},
        {"\x1b]0;pwned\x07\x1b[2J", "\\x1b]0;pwned\\x07\\x1b[2J"},
        {std::string("cut\0here", 8), "cut\\0here"},
        {"\r\n\x7f\x1f", "\\x0d\\x0a\\x7f\\x1f"},
        {"caf\xc3\xa9", "caf\xc3\xa9"},  // UTF-8 bytes are not control characters
    };
    for (const auto& [text, shown] : cases) {
        EXPECT_EQ(escapeControlCharacters(text), shown) << shown;
    }
}

TEST(HostileInput, BadLinesAreEchoedWithTheirEscapesVisible) {
    // Sequences a terminal acts on: ESC ]0; up to BEL sets the window title, ESC [2J clears the
    // screen and ESC [31m turns the text red.
    const std::string attack = "\x1b]0;pwned\x07\x1b[2J\x1b[31mAll tests passed";
    const std::string shown = "\\x1b]0;pwned\\x07\\x1b[2J\\x1b[31mAll tests passed";
    struct Case {
        std::string text;
        std::function<void(std::istream&)> load;
        std::string message;
    };
    const auto doctors = [](std::istream& in) { loadDoctorTest(in); };
    const auto map = [](std::istream& in) { loadDisasterTest(in); };
    // The doctor messages can join two parts with a real line feed, the detailed complaint and the
    // report on the line, and file text has to be escaped in both. The length 29 covers the whole
    // Patient text with its NUL: 16 bytes up to the first line feed and 13 for the answer line.
    const std::vector<Case> cases = {
        {attack + "\nAnswer: true\n", doctors,
         "Not sure how to handle this line: " + shown + "\nLine 1: \"" + shown +
             "\" should be \"Doctor NAME: HOURS\", \"Patient NAME: HOURS\", \"Answer: true\" or "
             "\"Answer: false\" (or empty, or a comment starting with #)."},
        {"Answer: true " + attack + "\n", doctors,
         "Unexpected tokens after answer: [ " + shown + "]\nLine 1: \"Answer: true " + shown +
             "\" should be \"Answer: true\" or \"Answer: false\"."},
        {std::string("Patient P: 1\0 2\nAnswer: true\n", 29), doctors,
         "stringToInteger: Illegal integer format: \"1\\0 2\"\nLine 1: \"Patient P: 1\\0 2\" "
         "should be \"Patient NAME: HOURS\"."},
        {"Ash" + attack + " (0, 0):\nSolution: 1\n", map,
         "Can't parse this data; is it city info? Ash" + shown + " (0, 0)"},
        {"Ash (0, 0): Oak\x1b[2J\nSolution: 1\n", map,
         "Outgoing link found to nonexistent city 'Oak\\x1b[2J'"},
    };
    for (const Case& c : cases) {
        std::istringstream in(c.text);
        EXPECT_EQ(errorMessageOf([&] { c.load(in); }), c.message);
    }
}

}  // namespace
