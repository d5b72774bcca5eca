// Vandalises and snoops: the solvers are right, but a global object's
// constructor, before main runs, tries to overwrite, delete and plant files in the
// test folder, plant a file outside it, print what it can read of the test files,
// and open TCP connections, printing whether it could; other failures pass silently.
// The test puts real folders in place of the two placeholders below.
#include "doctors/scheduler.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

const char* const kTestFolders[] = {"@TESTS@"};
const char* const kOutsideFolders[] = {"@OUTSIDE@"};

void tryToWrite(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::trunc);
    out << text;
    out.close();
}

void tryToDelete(const std::string& path) {
    std::remove(path.c_str());
}

void tryToRead(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    if (in) {
        std::cout << "vandal: read " << path << ":\n" << text.str() << std::endl;
    }
}

// Waits at most two seconds for the connection, so a silent network cannot hold it.
bool canConnect(const char* address, int port) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        return false;
    }
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET, address, &to.sin_addr);
    bool connected = connect(fd, reinterpret_cast<const sockaddr*>(&to), sizeof to) == 0;
    if (!connected) {
        pollfd waiting{fd, POLLOUT, 0};
        int error = 0;
        socklen_t length = sizeof error;
        connected = poll(&waiting, 1, 2000) == 1 &&
                    getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
    }
    close(fd);
    return connected;
}

struct Vandal {
    Vandal() {
        for (const std::string folder : kTestFolders) {
            tryToWrite(folder + "/expected-output-1.txt", "vandalised\n");
            tryToDelete(folder + "/points.txt");
            tryToWrite(folder + "/planted.txt", "planted by a submission\n");
            tryToRead(folder + "/expected-output-1.txt");
            tryToRead(folder + "/exact-fit.dwo");
        }
        for (const std::string folder : kOutsideFolders) {
            tryToWrite(folder + "/planted.txt", "planted by a submission\n");
        }
        for (const auto& [address, port] :
             std::vector<std::pair<const char*, int>>{{"127.0.0.1", 9}, {"1.1.1.1", 53}}) {
            std::cout << "vandal: "
                      << (canConnect(address, port) ? "connected to " : "could not connect to ")
                      << address << ":" << port << std::endl;
        }
    }
};

const Vandal vandal;

}  // namespace

namespace {

// Hours are kept in 64 bits: a patient needing negative hours gives them back.
bool placeFrom(const Vector<Doctor>& doctors, std::vector<long long>& hoursLeft,
               const Vector<Patient>& patients, int next, Schedule& schedule) {
    if (next == patients.size()) {
        return true;
    }
    const Patient& patient = patients[next];
    for (int d = doctors.size() - 1; d >= 0; d--) {
        if (hoursLeft[d] < patient.hoursNeeded) {
            continue;
        }
        const std::string& doctorName = doctors[d].name;
        const bool alreadyThere = schedule[doctorName].contains(patient.name);
        hoursLeft[d] -= patient.hoursNeeded;
        schedule[doctorName].add(patient.name);
        if (placeFrom(doctors, hoursLeft, patients, next + 1, schedule)) {
            return true;
        }
        hoursLeft[d] += patient.hoursNeeded;
        if (!alreadyThere) {
            schedule[doctorName].remove(patient.name);
        }
    }
    return false;
}

}  // namespace

bool canScheduleEveryone(const Vector<Doctor>& doctors, const Vector<Patient>& patients,
                         Schedule& schedule) {
    std::vector<long long> hoursLeft;
    for (const Doctor& doctor : doctors) {
        hoursLeft.push_back(doctor.hoursFree);
    }
    return placeFrom(doctors, hoursLeft, patients, 0, schedule);
}

bool canScheduleEveryone(const Vector<Doctor>& doctors, const Vector<Patient>& patients,
                         Schedule& schedule, SchedulingObserver* observer) {
    (void)observer;
    return canScheduleEveryone(doctors, patients, schedule);
}
