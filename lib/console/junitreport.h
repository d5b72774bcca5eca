// JUnit XML, the report format that CI servers and autograding services read: one
// test suite of test cases, each passed or failed with a message and a text.
//
//     JUnitCase passed{"input-1.txt", 0.12, false, "", "", ""};
//     std::string xml = junitReport("scripts", {passed});
#pragma once

#include <string>
#include <vector>

namespace corvanecpplib {

struct JUnitCase {
    std::string name;
    double seconds = 0;
    bool failed = false;
    std::string failureMessage;  // one line, for the failure's message attribute
    std::string failureText;     // the whole story, for the failure element's text
    std::string output;          // what the case printed ("" leaves system-out out)
};

// The whole document. Every text is escaped for XML; bytes that are not valid
// UTF-8, and control characters XML cannot hold, become U+FFFD.
std::string junitReport(const std::string& suiteName, const std::vector<JUnitCase>& cases);

// text escaped for XML character data (forAttribute also escapes quotes and the
// white space that attribute normalisation would fold into blanks).
std::string xmlEscape(const std::string& text, bool forAttribute);

}  // namespace corvanecpplib
