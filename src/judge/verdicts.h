// Judging one answer by its validity, never against a fixed transcript: any schedule
// that sees every patient within the doctors' hours, any set of at most the allowed
// cities that covers the map, and any states that carry the year at the fewest
// votes earn the points. Each returns "" for a right answer, else what is wrong in
// one line a student reads ("Bo is scheduled twice").
//
//     std::string wrong = doctorsVerdict(test, answer);
#pragma once

#include <string>

#include "answer/answerformat.h"
#include "collections/map.h"
#include "collections/set.h"
#include "doctors/doctortest.h"
#include "election/electiondata.h"

// The file's own answer says whether everyone can be seen; a yes must come with a
// schedule placing every patient exactly once and overloading no doctor.
std::string doctorsVerdict(const DoctorTest& test, const SolverAnswer& answer);

// Asked whether `answer.count` stockpiles can cover the map whose fewest is
// `fewest`: at or above it the answer is yes with a covering set of at most that
// many cities, below it the answer is no.
std::string coverVerdict(const Map<std::string, Set<std::string>>& network, int fewest,
                         const SolverAnswer& answer);

// The votes must be the fewest, and the states named must carry a strict majority
// of the year's electors at exactly those votes (half of each state's popular votes
// plus one). `fewest` is MinInfo::kImpossible when no choice of states wins.
std::string electionVerdict(const ElectionData& data, long long fewest, const SolverAnswer& answer);

// "{Beaver, Utah}": a set of names as a student reads it, the first `most` of them.
std::string namesInBraces(const std::vector<std::string>& names, std::size_t most = 8);
