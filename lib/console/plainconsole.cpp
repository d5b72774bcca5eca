/*
 * Switches echoing by exchanging the buffer of std::cin, with the earlier buffer remembered in one
 * static state. That earlier buffer must outlive the echoing, which reads through it.
 */
#include "console/plainconsole.h"

#include <iostream>
#include <memory>

#include "console/echoingstreambuf.h"

namespace plainconsole {
namespace {

struct EchoState {
    std::streambuf* earlier = nullptr;
    std::unique_ptr<EchoingStreambuf> echoing;
};

EchoState& echoState() {
    static EchoState state;
    return state;
}

}  // namespace

void setEchoInput(bool echo) {
    EchoState& state = echoState();
    if (echo && !state.echoing) {
        state.earlier = std::cin.rdbuf();
        state.echoing = std::make_unique<EchoingStreambuf>(state.earlier, std::cout);
        std::cin.rdbuf(state.echoing.get());
    } else if (!echo && state.echoing) {
        // Must come before the reset, or std::cin would point to a destroyed buffer.
        std::cin.rdbuf(state.earlier);
        state.echoing.reset();
        state.earlier = nullptr;
    }
}

}  // namespace plainconsole
