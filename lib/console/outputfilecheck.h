// Whether the file that --save-output names can be written, asked before the run: the
// run may take the user's whole input, and a file refused after it loses that run.
#pragma once

#include <string>

namespace corvanecpplib {

// "" when FILE can be written, else cannotWriteText(FILE). Leaves no file behind that
// was not there: the line may still be refused for another reason.
std::string saveOutputFileProblem(const std::string& file);

// "cannot write FILE": the refusal, said after "--save-output: ".
std::string cannotWriteText(const std::string& file);

}  // namespace corvanecpplib
