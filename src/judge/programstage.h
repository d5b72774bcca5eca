// The student's built programs, staged where the sandbox can see them: the
// answering program, the whole program and the data folders beside it, linked (or
// copied) into a folder of the judge's own that every user may read, since a run
// may be made as a user of its own who cannot reach the build cache.
#pragma once

#include <string>

struct StagedPrograms {
    std::string answerer;  // "" when the build folder has none
    std::string program;   // "" when the build folder has none
    std::string folder;    // the whole stage, to be bound read-only
};

// `built` is the student's build/src folder. Raises ErrorException when the stage
// cannot be written.
StagedPrograms stagePrograms(const std::string& built, const std::string& stage);
