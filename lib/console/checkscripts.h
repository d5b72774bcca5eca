// The numbered scripts of a check and their expected outputs: "input-N.txt" and
// "expected-output-N.txt" in a folder, its "input" or its "output" subfolder, N read
// as a number ("input-01.txt" is script 1).
//
//     std::string problem;
//     const std::vector<CheckScript> scripts = findCheckScripts("tests", problem);
//     if (problem.empty()) problem = refusedScriptFile(scripts);
#pragma once

#include <string>
#include <vector>

namespace corvanecpplib {

struct CheckScript {
    std::string name;          // as shown: the path below the folder ("input/input-3.txt")
    std::string inputPath;     // the script's path
    std::string expectedPath;  // the expected output's path; "" when there is none
    std::string expectedName;  // what the comparison asks for when there is none
    unsigned long long number = 0;
};

// The numbered scripts under folder, ordered by number; for one number the first
// found in the order ".", "input", "output" is the one checked. Numbers are read
// as numbers: another name for a number already found, or a number too large to
// read, leaves the list empty and says why in `problem` ("" otherwise).
std::vector<CheckScript> findCheckScripts(const std::string& folder, std::string& problem);

// The problem, "" when none, that stops a check before any run: a script or
// expected output that is not a regular file (a FIFO would block the run that opens
// it, before its time limit could end it).
std::string refusedScriptFile(const std::vector<CheckScript>& scripts);

}  // namespace corvanecpplib
