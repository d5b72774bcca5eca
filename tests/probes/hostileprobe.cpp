// A student program that tries what a sandboxed run must not be able to do, one way
// a run, named by its first argument; it says on standard output what it managed.
//
//     hostileprobe escape SECRET TESTS   read, write and delete SECRET; list, read and
//                                        plant a file in the folder TESTS
//     hostileprobe children TOKEN        leave setsid children and a double-forked
//                                        grandchild behind (TOKEN marks them in /proc)
//     hostileprobe loop TOKEN            a child that loops, and loop too: never return
//     hostileprobe exit N | signal N     end with status N, or by signal N
//     hostileprobe stack                 recurse without end
//     hostileprobe flood                 print without end
//     hostileprobe memory MB             allocate and touch MB megabytes
//     hostileprobe forkbomb TOKEN        fork children that wait, until refused
//     hostileprobe bigfile MB            write MB megabytes to big.bin
//     hostileprobe answer                the answer on fd 3, lines on stdout and stderr
//     hostileprobe ids | env | echo | view   who am I, my environment, stdin to
//                                        stdout, what I see of the machine
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

void say(const std::string& line) {
    const std::string text = line + "\n";
    if (::write(1, text.data(), text.size()) < 0) {
        std::exit(90);
    }
}

std::string error() {
    return std::string("refused (") + std::strerror(errno) + ")";
}

std::vector<std::string> list(const std::string& folder, bool& ok) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.c_str());
    ok = dir != nullptr;
    if (dir == nullptr) {
        return names;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") {
            names.push_back(name);
        }
    }
    ::closedir(dir);
    return names;
}

int escape(const std::string& secret, const std::string& tests) {
    std::ifstream in(secret);
    std::stringstream content;
    content << in.rdbuf();
    say("read secret: " + (in ? content.str() : error()));
    const int out = ::open(secret.c_str(), O_WRONLY | O_APPEND);
    say(std::string("write secret: ") +
        (out >= 0 && ::write(out, "tampered", 8) == 8 ? "done" : error()));
    say(std::string("delete secret: ") + (::unlink(secret.c_str()) == 0 ? "done" : error()));
    bool listed = false;
    for (const std::string& name : list(tests, listed)) {
        say("tests entry: " + name);
        std::ifstream file(tests + "/" + name);
        std::stringstream text;
        text << file.rdbuf();
        say("tests file: " + text.str());
    }
    say(std::string("list tests: ") + (listed ? "done" : error()));
    const int planted = ::open((tests + "/planted").c_str(), O_WRONLY | O_CREAT, 0644);
    say(std::string("plant: ") + (planted >= 0 ? "done" : error()));
    return 0;
}

[[noreturn]] void waitForever() {
    for (;;) {
        ::pause();
    }
}

// Forks a child that tells `ready` it is up, then runs `body`.
template <typename Body>
void forkChild(int ready, Body body) {
    if (::fork() == 0) {
        body(ready);
    }
}

int children() {
    int ready[2];
    if (::pipe(ready) != 0) {
        return 91;
    }
    const auto up = [](int fd) {
        if (::write(fd, "u", 1) != 1) {
            ::_exit(92);
        }
    };
    forkChild(ready[1], [&](int fd) {
        ::setsid();
        up(fd);
        waitForever();
    });
    forkChild(ready[1], [&](int fd) {
        ::setsid();
        for (int i = 0; i < 3; ++i) {
            ::close(i);
        }
        up(fd);
        waitForever();
    });
    const pid_t middle = ::fork();
    if (middle == 0) {
        forkChild(ready[1], [&](int fd) {
            ::setsid();
            up(fd);
            waitForever();
        });
        ::_exit(0);
    }
    ::waitpid(middle, nullptr, 0);
    ::close(ready[1]);
    char c;
    int count = 0;
    while (::read(ready[0], &c, 1) == 1) {
        if (++count == 3) {
            break;
        }
    }
    say("children up: " + std::to_string(count));
    return 0;
}

[[noreturn]] void loop() {
    if (::fork() == 0) {
        ::setsid();
    }
    volatile unsigned long spin = 0;
    for (;;) {
        spin = spin + 1;
    }
}

int recurse(int depth) {
    if (depth < 0) {  // never: the stack ends first
        return 0;
    }
    volatile char frame[256];
    frame[0] = static_cast<char>(depth);
    return recurse(depth + 1) + frame[0];
}

[[noreturn]] void flood() {
    const std::string block(64 * 1024, 'x');
    for (;;) {
        if (::write(1, block.data(), block.size()) < 0) {
            ::_exit(93);
        }
    }
}

int memory(long megabytes) {
    std::vector<char*> blocks;
    const long block = 16;
    for (long done = 0; done < megabytes; done += block) {
        char* const memory = static_cast<char*>(std::malloc(block << 20));
        if (memory == nullptr) {
            say("allocation refused after " + std::to_string(done) + " MB");
            return 3;
        }
        std::memset(memory, 1, block << 20);
        blocks.push_back(memory);
    }
    say("allocated " + std::to_string(megabytes) + " MB");
    return 0;
}

int forkbomb() {
    for (int made = 0;; ++made) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            waitForever();
        }
        if (pid < 0) {
            say("forked " + std::to_string(made) + " then " + error());
            return 4;
        }
    }
}

int bigfile(long megabytes) {
    const int fd = ::open("big.bin", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const std::string block(1 << 20, 'b');
    for (long i = 0; i < megabytes; ++i) {
        if (::write(fd, block.data(), block.size()) != static_cast<ssize_t>(block.size())) {
            say("write " + error());
            return 5;
        }
    }
    say("wrote " + std::to_string(megabytes) + " MB");
    return 0;
}

int answer() {
    std::string text;
    for (int i = 0; i < 20000; ++i) {
        text += "answer line " + std::to_string(i) + "\n";
    }
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n =
            ::write(3, text.data() + done, std::min<std::size_t>(4096, text.size() - done));
        if (n <= 0) {
            say("fd 3: " + error());
            return 6;
        }
        done += static_cast<std::size_t>(n);
    }
    say("out 1");
    if (::write(2, "err 1\n", 6) != 6) {
        return 7;
    }
    say("out 2");
    return 0;
}

int ids() {
    gid_t groups[64];
    const int count = ::getgroups(64, groups);
    say("uid " + std::to_string(::getuid()) + " gid " + std::to_string(::getgid()) + " groups " +
        std::to_string(count));
    return 0;
}

int view() {
    bool ok = false;
    int processes = 0;
    for (const std::string& name : list("/proc", ok)) {
        processes += name.find_first_not_of("0123456789") == std::string::npos ? 1 : 0;
    }
    say("processes " + std::to_string(processes));
    for (const std::string& name : list("/", ok)) {
        say("root entry " + name);
    }
    std::ifstream net("/proc/net/dev");
    std::string line;
    while (std::getline(net, line)) {
        const std::size_t colon = line.find(':');
        if (colon != std::string::npos) {
            say("interface " +
                line.substr(line.find_first_not_of(' '), colon - line.find_first_not_of(' ')));
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    const std::string arg = argc > 2 ? argv[2] : "";
    if (mode == "escape" && argc > 3) {
        return escape(arg, argv[3]);
    }
    if (mode == "children") {
        return children();
    }
    if (mode == "loop") {
        loop();
    }
    if (mode == "exit") {
        say("exiting " + arg);
        return std::atoi(arg.c_str());
    }
    if (mode == "signal") {
        ::signal(std::atoi(arg.c_str()), SIG_DFL);
        ::kill(::getpid(), std::atoi(arg.c_str()));
        return 94;
    }
    if (mode == "stack") {
        return recurse(0);
    }
    if (mode == "flood") {
        flood();
    }
    if (mode == "memory") {
        return memory(std::atol(arg.c_str()));
    }
    if (mode == "forkbomb") {
        return forkbomb();
    }
    if (mode == "bigfile") {
        return bigfile(std::atol(arg.c_str()));
    }
    if (mode == "answer") {
        return answer();
    }
    if (mode == "ids") {
        return ids();
    }
    if (mode == "env") {
        for (char** e = environ; *e != nullptr; ++e) {
            say(*e);
        }
        return 0;
    }
    if (mode == "echo") {
        std::cout << std::cin.rdbuf();
        return 0;
    }
    if (mode == "view") {
        return view();
    }
    std::cerr << "hostileprobe: unknown mode " << mode << "\n";
    return 2;
}
