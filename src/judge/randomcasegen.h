// Generators of small random test cases, one kind per problem, with the reference
// answer of every case (and of every shrunk case) computed by the program's own
// solvers. Cases shrink towards fewer doctors, patients, cities, roads and states
// and towards smaller numbers.
//
//   doctors   1-4 doctors, 0-7 patients needing 1-6 hours; each patient is drawn
//             for a doctor, whose free hours are those of its patients, give or
//             take one, so that the search has to back out of its first choices
//   map       1-10 cities on a circle, any two joined by road with a chance of
//             one to four in ten
//   year      3-10 states with 1-9 electoral votes and 0-99 popular votes
//
// Names are unique and within every format's rules: doctors "Dr. Ash" ..., patients
// "Ann" ..., cities "Ashford" ... and states "Avalon" ... in ascending order, some
// with inner blanks.
#pragma once

#include <rapidcheck.h>

#include "answer/answerformat.h"
#include "judge/randomcase.h"

// The year every generated election file is named after.
constexpr int kRandomYear = 2001;

rc::Gen<RandomCase> randomCases(AnswerProblem problem);
