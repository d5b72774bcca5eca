// A program on the library's entry (without the console window) for the tests of
// checking scripts: it echoes the lines it reads until "quit", and on "loop" starts
// a child of its own (this program with --idle), writes both process ids to
// "probe-pids.txt" in its working folder and never ends, like a recursion that
// never reaches its base case; on "spew" it prints without end.
#include <QCoreApplication>
#include <QProcess>
#include <QStringList>
#include <fstream>
#include <iostream>
#include <string>

#include "console/console.h"
#include "system/gthread.h"

namespace {

[[noreturn]] void runForever() {
    while (true) {
        GThread::sleep(50);
    }
}

}  // namespace

int main() {
    if (QCoreApplication::arguments().contains("--idle")) {
        runForever();
    }
    std::string line;
    while (std::getline(std::cin, line)) {
        if (line == "quit") {
            std::cout << "bye" << std::endl;
            return 0;
        }
        if (line == "spew") {
            while (true) {
                std::cout << "and again\n";
            }
        }
        if (line == "loop") {
            QProcess helper;
            helper.start(QCoreApplication::applicationFilePath(), {"--idle"});
            helper.waitForStarted();
            std::ofstream("probe-pids.txt")
                << QCoreApplication::applicationPid() << " " << helper.processId() << std::endl;
            runForever();
        }
        std::cout << "read " << line << std::endl;
    }
    return 0;
}
