/*
 * Runs one scheduling test after another: a file is chosen and loaded, its doctors and patients
 * are printed, the search runs, and its yes or no is compared with the answer stored in the file.
 * A yes also has its schedule checked, since the right answer can come with a faulty schedule.
 * Nothing is carried from one test to the next: stream, test and schedule are local to
 * runTestCase.
 */
#include "drivers/doctorsdriver.h"

#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "console/input.h"
#include "doctors/doctortestloader.h"
#include "doctors/schedulecheck.h"
#include "doctors/scheduler.h"
#include "driverutils.h"
#include "solvercheck/answercheck.h"
#include "util/fileutils.h"
#include "util/stringutils.h"
#include "watch/schedulewatch.h"

namespace {

const std::string kFolder = "DoctorsWithoutOrders";
const std::string kSuffix = ".dwo";
const std::string kFilePrompt = "Enter test file name: ";
const std::string kAnotherPrompt = "Another test case? ";

// Pictures of a watched search are named after the test file, without the folder
// and the suffix.
std::string pictureName(const std::string& path) {
    // DoctorsWithoutOrders/small.dwo gives small. A file named just .dwo keeps its name, because
    // cutting the suffix would leave nothing, and so does a file with another suffix that the user
    // accepted in confirmSuffix.
    const std::string file = getTail(path);
    return endsWith(file, kSuffix) && file.size() > kSuffix.size()
               ? file.substr(0, file.size() - kSuffix.size())
               : file;
}

// Returns the path of the file opened.
std::string openTestFile(std::ifstream& in) {
    // The stream of a declined file is replaced (and closed) by the next one opened.
    while (true) {
        const std::string path = promptForTestFile(in, kFilePrompt, kFolder, kSuffix);
        if (confirmSuffix(path, kSuffix)) {
            return path;
        }
    }
}

void printTest(const DoctorTest& test) {
    std::cout << "Here are the available doctors: " << std::endl;
    for (const Doctor& doctor : test.doctors) {
        std::cout << "   Doctor " << escapeControlCharacters(doctor.name) << " ("
                  << pluralize(doctor.hoursFree, "hour") << " free)" << std::endl;
    }
    std::cout << "Here are the patients that need to be seen: " << std::endl;
    for (const Patient& patient : test.patients) {
        std::cout << "  Patient " << escapeControlCharacters(patient.name) << " ("
                  << pluralize(patient.hoursNeeded, "hour") << " needed)" << std::endl;
    }
}

void runTestCase() {
    std::ifstream in;
    const std::string path = openTestFile(in);
    const DoctorTest test = loadDoctorTest(in, path);
    // The test is fully loaded by now, so the file is not held open during a search that may take
    // minutes.
    in.close();

    printTest(test);
    Schedule schedule;
    if (scheduleEveryoneWatched(test, schedule, pictureName(path))) {
        std::cout << "Good news! Everyone can indeed be seen." << std::endl;
        printAndCheckSchedule(test, schedule, std::cout, std::cerr);
        // A schedule with a fault is never confirmed, whatever the file's answer.
        const std::vector<std::string> problems = scheduleProblems(test, schedule);
        for (const std::string& problem : problems) {
            std::cerr << escapeControlCharacters(problem) << std::endl;
        }
        // This is tested before the problems, so a schedule that the file says cannot exist is
        // reported even when it has faults of its own.
        if (!test.answer) {
            std::cerr << "The test case reports that there should not be a way to schedule "
                         "everyone!"
                      << std::endl;
        } else if (problems.empty()) {
            // When the file expects a schedule but the list is not empty, neither verdict is
            // printed and the faults above stand as the result.
            std::cout << "The test case confirms your result that there should be a way to "
                         "schedule everyone."
                      << std::endl;
        }
    } else {
        std::cout << "Oh no! Not all patients can be seen." << std::endl;
        if (test.answer) {
            std::cerr << "The test case reports that a schedule should exist!" << std::endl;
        } else {
            std::cout << "The test case confirms your result that there should not be a way "
                         "to schedule everyone."
                      << std::endl;
        }
    }
}

}  // namespace

// An error raised while loading is not caught here, so it ends the loop as well as the current
// test.
void testDoctorsWithoutOrders() {
    do {
        runTestCase();
    } while (getYesOrNo(kAnotherPrompt, "", ""));
}
