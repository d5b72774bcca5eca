// recursion-lab-term --check: every numbered script of a folder run in a child
// process and compared, one verdict line each, a summary, an exit status, a JUnit
// report; runs that never end are ended with their children.
#include <gtest/gtest.h>

#include <QFile>
#include <QXmlStreamReader>
#include <fstream>
#include <string>
#include <vector>

#include "console/checkoption.h"
#include "console/junitreport.h"
#include "options/commandline.h"
#include "options/libraryoptions.h"
#include "system/error.h"
#include "testsupport.h"
#include "util/fileutils.h"

using testsupport::ChildResult;
using testsupport::ScratchDir;

namespace {

// The checks need the full path of the built program, so it is put together from the build's
// binary folder.
const std::string kTerm = std::string(CVL_BIN_DIR) + "/recursion-lab-term";

// The program's output for one menu choice of 7 (Quit), worked out from the menu.
const std::string kQuitAtOnce =
    "Enter your selection: \n"
    "  1: Test Doctors Without Orders\n"
    "  2: Test Disaster Preparation\n"
    "  3: Find Minimum Coverage for a Disaster\n"
    "  4: Test Winning the Election on Simplified Test Cases\n"
    "  5: Test Winning the Election on Historical Data\n"
    "  6: View Historical Election Patterns\n"
    "  7: Quit\n"
    "Enter your choice: 7\n"
    "Have a nice day!\n";

// The folder must exist already, since a file stream creates none; this is why a test makes its
// subfolders before writing into them.
void writeFile(const std::string& path, const std::string& text) {
    // The stream is a temporary, so the file is flushed and closed when this statement ends and a
    // child process started next reads the whole text.
    std::ofstream(path, std::ios::binary) << text;
}

// Works on its own copy of the text and changes the first match only. The searched words must
// occur in it: with no match, find gives npos and replace throws std::out_of_range.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
    return text;
}

// One testcase element as read back; without a failure element inside it, it stays not failed with
// an empty text.
struct JUnitCaseSeen {
    std::string name;
    bool failed = false;
    std::string failureText;
};

// What a parser makes of a report. The two counts stay text as the attributes hold them, so a
// missing attribute reads as "" and cannot pass for "0".
struct JUnitSeen {
    std::string tests;
    std::string failures;
    std::vector<JUnitCaseSeen> cases;
    bool wellFormed = false;
    std::string error;
};

// Reads the report with Qt's parser instead of searching its text, so a test sees names and
// failure texts with their escapes undone, as another reader of the report would.
JUnitSeen parseJUnit(const std::string& path) {
    QFile file(QString::fromStdString(path));
    JUnitSeen seen;
    if (!file.open(QIODevice::ReadOnly)) {
        // A file that cannot be opened comes back with wellFormed still false and no error text,
        // so the caller's check on wellFormed catches this too.
        return seen;
    }
    QXmlStreamReader xml(&file);
    // A parse error also makes atEnd() true, so a broken report ends the loop instead of spinning
    // in it.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) {
            continue;
        }
        if (xml.name() == QLatin1String("testsuite")) {
            seen.tests = xml.attributes().value("tests").toString().toStdString();
            seen.failures = xml.attributes().value("failures").toString().toStdString();
        } else if (xml.name() == QLatin1String("testcase")) {
            seen.cases.push_back(
                {xml.attributes().value("name").toString().toStdString(), false, ""});
        } else if (xml.name() == QLatin1String("failure") && !seen.cases.empty()) {
            // A failure stands inside its testcase, so it belongs to the case added last. The test
            // for an empty list above keeps back() off an empty vector.
            seen.cases.back().failed = true;
            // Reads on to the failure's end tag. An element nested in the text raises a parse
            // error here, which then shows in wellFormed.
            seen.cases.back().failureText = xml.readElementText().toStdString();
        }
    }
    // Asked only after the loop, since an error may come as late as the last closing tag.
    seen.wellFormed = !xml.hasError();
    seen.error = xml.errorString().toStdString();
    return seen;
}

// Whether a process still runs (a zombie waiting for its parent counts as gone).
bool processRuns(const std::string& pid) {
    // The stat line reads "PID (NAME) STATE ...", and the name may itself hold spaces and
    // brackets, so the state is looked for after the last ')'. In "12 (a) b) S 1" that is the one
    // before " S"; two characters further on stands the state.
    std::string stat;
    if (!readEntireFile("/proc/" + pid + "/stat", stat)) {
        return false;
    }
    const std::size_t afterName = stat.rfind(')');
    return afterName == std::string::npos || stat.substr(afterName + 2, 1) != "Z";
}

}  // namespace

// Five scripts: passing, differing, input ending before Quit, one found in ./input
// with its expected output in ./output, and one whose expected output is missing.
// Numbers are ordered as numbers (10 after 4).
TEST(ScriptCheck, VerdictPerScriptSummaryStatusAndJUnitReport) {
    ScratchDir folder("scriptcheck");
    const std::string dir = folder.path();
    // The fourth script and its expected output go in these two, apart from the others.
    createDirectory(dir + "/input");
    createDirectory(dir + "/output");
    writeFile(dir + "/input-1.txt", "7\n");
    writeFile(dir + "/expected-output-1.txt", kQuitAtOnce);
    writeFile(dir + "/input-2.txt", "7\n");
    writeFile(dir + "/expected-output-2.txt", replaced(kQuitAtOnce, "nice", "good"));
    // 8 is not on the menu, so the program asks again and finds no more input. The output differs
    // from the expected one as well, but the verdict gives the ended input as the reason.
    writeFile(dir + "/input-3.txt", "8\n");
    writeFile(dir + "/expected-output-3.txt", kQuitAtOnce);
    writeFile(dir + "/input/input-4.txt", "7\n");
    writeFile(dir + "/output/expected-output-4.txt", kQuitAtOnce);
    // Has no expected output on purpose. As text, "10" would sort before "2"; the verdicts below
    // want it last.
    writeFile(dir + "/input-10.txt", "7\n");
    writeFile(dir + "/notes.txt", "7\n");  // not a numbered script

    const std::string junit = dir + "/report.xml";
    const ChildResult run = testsupport::runProgram(kTerm, {"--check", dir, "--junit", junit});

    EXPECT_EQ(run.out,
              "input-1.txt: passed\n"
              "input-2.txt: FAILED: Line 10 does not match\n"
              "input-3.txt: FAILED: the input ended before the program quit\n"
              "input/input-4.txt: passed\n"
              "input-10.txt: FAILED: File not found: expected-output-10.txt\n"
              "2 passed, 3 failed\n");
    EXPECT_TRUE(run.exited);
    EXPECT_EQ(run.status, 1);

    const JUnitSeen report = parseJUnit(junit);
    // Stops the test here if the report is missing or broken, as the checks below would say
    // nothing useful about it.
    ASSERT_TRUE(report.wellFormed) << report.error;
    EXPECT_EQ(report.tests, "5");
    EXPECT_EQ(report.failures, "3");
    // Must be an ASSERT: the loop and the checks after it index cases up to 4.
    ASSERT_EQ(report.cases.size(), 5u);
    const std::vector<std::string> names = {"input-1.txt", "input-2.txt", "input-3.txt",
                                            "input/input-4.txt", "input-10.txt"};
    const std::vector<bool> failed = {false, true, true, false, true};
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(report.cases[i].name, names[i]);
        EXPECT_EQ(report.cases[i].failed, failed[i]) << names[i];
    }
    // The differences in full, with the lines on both sides.
    EXPECT_NE(report.cases[1].failureText.find("EXPECTED < Have a good day!"), std::string::npos)
        << report.cases[1].failureText;
    EXPECT_NE(report.cases[1].failureText.find("STUDENT  > Have a nice day!"), std::string::npos);
    // The end-of-input run: its report is part of what it printed.
    EXPECT_NE(report.cases[2].failureText.find("STUDENT  > Sorry, that choice was invalid."),
              std::string::npos)
        << report.cases[2].failureText;
    EXPECT_NE(report.cases[4].failureText.find("File not found: expected-output-10.txt"),
              std::string::npos);
}

// The first script shows that the probe passes when it quits, so the second one's failure comes
// from its loop. An expected file holds the lines read as well as the output: "hello" typed, "read
// hello" answered, "quit" typed, "bye" answered.
TEST(ScriptCheck, EndlessRunIsEndedWithItsChildAtTheTimeLimit) {
    ScratchDir folder("scriptcheck-loop");
    const std::string dir = folder.path();
    writeFile(dir + "/input-1.txt", "hello\nquit\n");
    writeFile(dir + "/expected-output-1.txt", "hello\nread hello\nquit\nbye\n");
    writeFile(dir + "/input-2.txt", "loop\n");
    writeFile(dir + "/expected-output-2.txt", "loop\n");

    // The limit has to leave the probe time to start its helper and write both process ids, or
    // there is no file to read below; a longer one only makes the test slower.
    const ChildResult run =
        testsupport::runProgram(CVL_LOOP_PROBE, {"--check", dir, "--timeout", "1.5"});

    EXPECT_EQ(run.out,
              "input-1.txt: passed\n"
              "input-2.txt: FAILED: still running after 1.5 seconds; ended\n"
              "1 passed, 1 failed\n");
    EXPECT_EQ(run.status, 1);
    std::string pids;
    // The probe writes this file in its working folder, so finding it here also shows that a
    // script runs inside the checked folder.
    ASSERT_TRUE(readEntireFile(dir + "/probe-pids.txt", pids));
    std::istringstream words(pids);
    std::string probe;
    std::string helper;
    // The probe's own id comes first, then its helper's; an empty second word means the file was
    // not written in full.
    words >> probe >> helper;
    ASSERT_FALSE(helper.empty()) << pids;
    // Looked at once, without waiting: the run itself must be gone by the time the checker has
    // ended.
    EXPECT_FALSE(processRuns(probe));
    // The helper is gone once whoever inherited it has collected it.
    EXPECT_TRUE(testsupport::waitUntil([&]() { return !processRuns(helper); }));
}

// Two ways to have no script: a folder whose only candidates are an expected output and an
// "input-x.txt" without a number, and a folder that does not exist. Status 2 keeps both apart from
// status 1, a script that failed.
TEST(ScriptCheck, NothingToCheckEndsWithStatusTwo) {
    ScratchDir folder("scriptcheck-empty");
    writeFile(folder.path() + "/expected-output-1.txt", "x\n");
    writeFile(folder.path() + "/input-x.txt", "7\n");
    const std::vector<std::vector<std::string>> commands = {
        {"--check", folder.path()},
        {"--check", folder.path() + "/missing"},
    };
    for (const std::vector<std::string>& command : commands) {
        const ChildResult run = testsupport::runProgram(kTerm, command);
        EXPECT_EQ(run.status, 2) << command[1];
        EXPECT_EQ(run.out, "") << command[1];
        EXPECT_NE(run.err, "") << command[1];
    }
}

// The check's settings as the library's rows read them from a program's line; a line
// they refuse gets the one line that says why.
TEST(ScriptCheck, OptionsReadAndRefused) {
    const std::string kRange = " is not a number of seconds from 0.1 to 86400";
    // For a refused line only args and error count; the loop moves on before it reads the other
    // fields, which are fillers there.
    struct Case {
        std::vector<std::string> args;
        std::string error;  // "" when the line is read
        bool check;
        std::string folder;
        double timeout;
        std::string junit;
    };
    const Case cases[] = {
        {{"--check"}, "", true, ".", 60, ""},
        {{"--check", "scripts"}, "", true, "scripts", 60, ""},
        {{"--check", "--timeout", "2.5"}, "", true, ".", 2.5, ""},
        {{"--junit", "r.xml", "--check", "d", "--timeout", "3"}, "", true, "d", 3, "r.xml"},
        // An argument that starts with "-" is never the folder; the program's own
        // arguments are left to it.
        {{"--check", "-d"}, "", true, ".", 60, ""},
        {{"--no-maps", "extra"}, "", false, ".", 60, ""},
        {{"--check", "--timeout"}, "--timeout: needs a number of seconds", false, "", 0, ""},
        {{"--check", "--timeout", "0"}, "--timeout: 0" + kRange, false, "", 0, ""},
        {{"--check", "--timeout", "-4"}, "--timeout: -4" + kRange, false, "", 0, ""},
        {{"--check", "--timeout", "soon"}, "--timeout: soon" + kRange, false, "", 0, ""},
        {{"--check", "--timeout", "inf"}, "--timeout: inf" + kRange, false, "", 0, ""},
        // From a tenth of a second to a day.
        {{"--check", "--timeout", "0.1"}, "", true, ".", 0.1, ""},
        {{"--check", "--timeout", "86400"}, "", true, ".", 86400, ""},
        {{"--check", "--timeout", "0.09"}, "--timeout: 0.09" + kRange, false, "", 0, ""},
        {{"--check", "--timeout", "1e-9"}, "--timeout: 1e-9" + kRange, false, "", 0, ""},
        {{"--check", "--timeout", "86400.5"}, "--timeout: 86400.5" + kRange, false, "", 0, ""},
        {{"--check", "--junit"}, "--junit: needs the name of a file to write", false, "", 0, ""},
        // The first value refused is told, even before a rule broken.
        {{"--timeout", "0", "--timeout", "x"}, "--timeout: 0" + kRange, false, "", 0, ""},
        {{"--timeout", "5"}, "--timeout goes with --check", false, "", 0, ""},
        {{"--junit", "r.xml"}, "--junit goes with --check", false, "", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        // With the other arguments left for the program, "-d" and "extra" in the cases above give
        // no error.
        const corvanecpplib::CommandLine line =
            corvanecpplib::parseCommandLine(c.args, corvanecpplib::libraryOptionRows(), false,
                                            corvanecpplib::OtherArguments::LeftForTheProgram);
        EXPECT_EQ(line.error, c.error);
        if (!c.error.empty()) {
            EXPECT_EQ(line.action, corvanecpplib::CommandLine::Action::Error);
            continue;
        }
        // Made anew for each case, so that no folder, limit or report name carries over from the
        // line before.
        corvanecpplib::CheckSettings settings;
        EXPECT_EQ(corvanecpplib::checkSettingsFrom(line, settings), c.check);
        EXPECT_EQ(settings.folder, c.folder);
        // Compared exactly: 0.1 read from the line must give the same double as the literal 0.1 in
        // the table.
        EXPECT_EQ(settings.timeoutSeconds, c.timeout);
        EXPECT_EQ(settings.junitFile, c.junit);
    }
}

TEST(JUnitReport, EscapesTextAndAttributes) {
    struct Case {
        std::string text;
        bool attribute;
        std::string escaped;
    };
    // In an attribute a parser turns a plain newline or tab into a space, so there they become
    // &#10; and &#9;, while in text they stay. A carriage return is written as &#13; even in text,
    // where a parser would make it a newline. XML 1.0 has no way to write a bell or a NUL, so each
    // becomes U+FFFD (EF BF BD), as do bytes that are not valid UTF-8, one for each byte: two for
    // C0 AF, three for ED A0 80. The NUL case gives its length, 3 + 1 + 3 = 7, or the string would
    // end at the NUL.
    const Case cases[] = {
        {"a < b && c > d", false, "a &lt; b &amp;&amp; c &gt; d"},
        {"say \"hi\" 'you'", false, "say \"hi\" 'you'"},
        {"say \"hi\" 'you'", true, "say &quot;hi&quot; &apos;you&apos;"},
        {"one\ntwo\tthree", false, "one\ntwo\tthree"},
        {"one\ntwo\tthree", true, "one&#10;two&#9;three"},
        {"cr\r", false, "cr&#13;"},
        {"bell\x07 nul", false, "bell\xEF\xBF\xBD nul"},
        {std::string("nul\0end", 7), false,
         "nul\xEF\xBF\xBD"
         "end"},
        {"caf\xC3\xA9 \xE2\x82\xAC", false, "caf\xC3\xA9 \xE2\x82\xAC"},
        {"bad \xFF byte", false, "bad \xEF\xBF\xBD byte"},
        {"cut \xC3", false, "cut \xEF\xBF\xBD"},
        {"overlong \xC0\xAF", false, "overlong \xEF\xBF\xBD\xEF\xBF\xBD"},
        {"surrogate \xED\xA0\x80", false, "surrogate \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(corvanecpplib::xmlEscape(c.text, c.attribute), c.escaped) << c.text;
    }
}

// The way back from the escaping above: what goes into a report must come out of a parser
// unchanged.
TEST(JUnitReport, NamesAndTextsSurviveAParser) {
    ScratchDir folder("junit");
    const std::string path = folder.path() + "/r.xml";
    // Holds what breaks a report when written raw: markup signs, and "]]>", which may not stand in
    // XML text. The newline must survive as well.
    const std::string nasty = "Line 1 <changed> & \"quoted\"\nEXPECTED < a]]>b";
    writeFile(path,
              corvanecpplib::junitReport(
                  "suite & co", {{"input-1.txt", 0.5, false, "", "", ""},
                                 {"in<put>-2.txt", 1.25, true, "first & line", nasty, "out"}}));
    const JUnitSeen report = parseJUnit(path);
    // Also covers "suite & co" and "first & line", which are not compared below: a bare "&" in
    // either would stop the parser.
    ASSERT_TRUE(report.wellFormed) << report.error;
    EXPECT_EQ(report.tests, "2");
    EXPECT_EQ(report.failures, "1");
    ASSERT_EQ(report.cases.size(), 2u);
    EXPECT_EQ(report.cases[1].name, "in<put>-2.txt");
    EXPECT_TRUE(report.cases[1].failed);
    EXPECT_EQ(report.cases[1].failureText, nasty);
}
