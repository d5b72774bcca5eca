// Reading doctor-scheduling test files. The format, one entry per line:
//   Doctor <name>: <hours free>
//   Patient <name>: <hours needed>
//   Answer: true|false          (exactly one per file, anywhere)
// Blank lines and lines whose first character is '#' are skipped.
#pragma once

#include <istream>
#include <string>

#include "doctors/doctortest.h"

// Reads the stream to its end. Raises ErrorException for the first malformed line
// and when the file records no answer; nothing partial is returned. Given the name
// of the file read, the error's message ends with a line naming the file and line.
DoctorTest loadDoctorTest(std::istream& in, const std::string& fileName = "");
