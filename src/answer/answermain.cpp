// The answering program: one test file in, the solver's answer out on the pipe at
// file descriptor 3 (answer/answerformat.h). It judges nothing: whoever reads the
// pipe decides whether the answer is right.
//
//     recursion-lab-answer FILE.dwo            can everyone be scheduled?
//     recursion-lab-answer FILE.dst COUNT      can COUNT stockpiles cover the map?
//     recursion-lab-answer YEAR.csv            the fewest votes that win the year
//     recursion-lab-answer --batch LIST        each line of LIST a FILE, or FILE TAB
//                                              COUNT: their answers, one after another
//
// The solver runs on a thread with the program thread's 256 MB stack
// (answer/solverthread.h). A stack overflow or an exception that escapes the solver
// is written as a failure line before the process ends, so the reader can say why
// no answer came.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fstream>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "answer/answerformat.h"
#include "answer/solverthread.h"
#include "disaster/disastersolver.h"
#include "disaster/disastertest.h"
#include "doctors/doctortestloader.h"
#include "doctors/scheduler.h"
#include "election/electiondata.h"
#include "election/minimumvotes.h"
#include "util/fileutils.h"
#include "util/stringutils.h"

namespace {

const int kAnswerFd = 3;

void writeAll(const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(kAnswerFd, text.data() + done, text.size() - done);
        if (n <= 0) {
            return;
        }
        done += static_cast<std::size_t>(n);
    }
}

struct Job {
    std::string path;
    std::string countText;
    std::string answer;  // what goes on the pipe
    int status = 0;
    // A batch: each file and count in turn, their answers added up in `answer`.
    std::vector<std::pair<std::string, std::string>> asks;
};

SolverAnswer answerDoctors(std::istream& in, const std::string& path) {
    const DoctorTest test = loadDoctorTest(in, path);
    Schedule schedule;
    SolverAnswer answer;
    answer.problem = AnswerProblem::Doctors;
    answer.yes = canScheduleEveryone(test.doctors, test.patients, schedule);
    for (const std::string& doctor : schedule) {
        std::vector<std::string> patients;
        for (const std::string& patient : schedule.get(doctor)) {
            patients.push_back(patient);
        }
        answer.schedule.emplace_back(doctor, patients);
    }
    return answer;
}

SolverAnswer answerDisaster(std::istream& in, const std::string& path, int count) {
    const DisasterTest test = loadDisasterTest(in, path);
    Set<std::string> stockpiles;
    SolverAnswer answer;
    answer.problem = AnswerProblem::Disaster;
    answer.count = count;
    answer.yes = canBeMadeDisasterReady(test.network, count, stockpiles);
    for (const std::string& city : stockpiles) {
        answer.cities.push_back(city);
    }
    return answer;
}

SolverAnswer answerElection(std::istream& in, const std::string& path, int year) {
    const ElectionData data = parseElectionData(in, year, false, path);
    const MinInfo result = minimumVotesToWin(data);
    SolverAnswer answer;
    answer.problem = AnswerProblem::Election;
    answer.impossible = result.popularVotesNeeded == MinInfo::kImpossible;
    answer.votes = answer.impossible ? 0 : result.popularVotesNeeded;
    for (const State& state : result.statesUsed) {
        answer.states.push_back(state.name);
    }
    return answer;
}

void solve(Job& job) {
    std::ifstream in(job.path, std::ios::binary);
    if (!in) {
        std::cerr << "recursion-lab-answer: cannot open " << job.path << std::endl;
        job.status = 2;
        return;
    }
    const std::string tail = getTail(job.path);
    if (endsWith(tail, ".dwo")) {
        job.answer = answerText(answerDoctors(in, job.path));
    } else if (endsWith(tail, ".dst")) {
        if (!stringIsInteger(job.countText)) {
            std::cerr << "recursion-lab-answer: a map needs the number of stockpiles" << std::endl;
            job.status = 2;
            return;
        }
        job.answer = answerText(answerDisaster(in, job.path, stringToInteger(job.countText)));
    } else if (endsWith(tail, ".csv") && stringIsInteger(getRoot(tail))) {
        job.answer = answerText(answerElection(in, job.path, stringToInteger(getRoot(tail))));
    } else {
        std::cerr << "recursion-lab-answer: not a test file: " << job.path << std::endl;
        job.status = 2;
    }
}

void runSolver(Job& job) {
    try {
        if (job.asks.empty()) {
            solve(job);
        }
        std::string answers;
        for (const auto& ask : job.asks) {
            job.path = ask.first;
            job.countText = ask.second;
            solve(job);
            if (job.status != 0) {
                break;
            }
            answers += job.answer;
        }
        if (!job.asks.empty()) {
            job.answer = answers;
        }
    } catch (const std::exception& ex) {
        writeAll(failureText("exception", ex.what()));
        job.status = 3;
    } catch (...) {
        writeAll(failureText("exception", "not a std::exception"));
        job.status = 3;
    }
}

// The lines of a batch's list: "FILE" or "FILE<TAB>COUNT".
bool readBatch(const std::string& list, Job& job) {
    std::ifstream in(list);
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t tab = line.find('\t');
        job.asks.emplace_back(line.substr(0, tab),
                              tab == std::string::npos ? "" : line.substr(tab + 1));
    }
    return static_cast<bool>(in.eof()) && !job.asks.empty();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: recursion-lab-answer FILE [COUNT] | --batch LIST   (the answers go "
                     "to fd 3)"
                  << std::endl;
        return 2;
    }
    if (::fcntl(kAnswerFd, F_GETFD) < 0) {
        std::cerr << "recursion-lab-answer: file descriptor 3 is not open for the answer"
                  << std::endl;
        return 2;
    }
    Job job;
    if (std::string(argv[1]) == "--batch") {
        if (argc != 3 || !readBatch(argv[2], job)) {
            std::cerr << "recursion-lab-answer: cannot read the batch's list" << std::endl;
            return 2;
        }
    } else {
        job.path = argv[1];
        job.countText = argc == 3 ? argv[2] : "";
    }
    if (!runOnSolverThread([&] { runSolver(job); }, kAnswerFd, failureText("stack-overflow"))) {
        std::cerr << "recursion-lab-answer: cannot start the solver's thread" << std::endl;
        return 2;
    }
    if (job.status == 0) {
        writeAll(job.answer);
    }
    return job.status;
}
