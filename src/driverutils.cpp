#include "driverutils.h"

#include <iostream>

#include "console/input.h"
#include "datafiles.h"
#include "util/fileutils.h"
#include "util/stringutils.h"

std::string promptForTestFile(std::ifstream& in, const std::string& prompt,
                              const std::string& folder) {
    while (true) {
        const std::string path = openDataFile(in, folder, getLine(prompt));
        if (!path.empty()) {
            return path;
        }
        std::cerr << "Sorry, I can't open that file." << std::endl;
    }
}

bool confirmSuffix(const std::string& path, const std::string& suffix) {
    if (endsWith(getTail(path), suffix)) {
        return true;
    }
    std::cerr << "Warning: This doesn't look like a test case for this part" << std::endl;
    std::cerr << "of the assignment. Test cases for this part of the assignment" << std::endl;
    std::cerr << "should have the " << suffix << " suffix." << std::endl;
    return getYesOrNo("Do you want to continue anyway? ", "", "");
}

std::string pluralize(int count, const std::string& singular) {
    return pluralize(count, singular, singular + "s");
}

std::string pluralize(int count, const std::string& singular, const std::string& plural) {
    return integerToString(count) + " " + (count == 1 ? singular : plural);
}
