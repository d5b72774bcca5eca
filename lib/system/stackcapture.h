// Taking return addresses from the running thread or from a fault's machine
// context, and finding which loaded module an address belongs to.
//
//   stacktrace::FrameAddresses frames = stacktrace::captureCurrentStack();
//   stacktrace::ModuleAddress where = stacktrace::locateModule(frames.addresses[0]);
#pragma once

#include <cstdint>
#include <string>

#include "system/frameaddresses.h"

namespace stacktrace {

// Up to kMaxFrames return addresses of the calling thread, the caller's own first.
FrameAddresses captureCurrentStack();

// Loads the unwinder once, so that later captures inside a signal handler need
// no allocation. Called when the signal hooks are installed.
void prepareCapture();

// Fills `frames` from the machine context of a fault (a ucontext_t*). With
// `overflow` set only the faulting instruction is taken: an exhausted stack is not
// walked. Otherwise the stack is walked from the fault outwards; when the walk
// cannot find the faulting instruction, only that one frame is taken. Performs no
// allocation; safe inside a signal handler once prepareCapture has run.
void captureFaultStack(const void* machineContext, bool overflow, FrameAddresses& frames);

// The fault recorded by the signal handler, or null when there was none.
const FrameAddresses* recordedFault();
// Records (a copy of) frames as the fault to list. Allocation free.
void recordFault(const FrameAddresses& frames);

// An address as the symbol tool understands it: the module's file and the offset
// from the module's load base.
struct ModuleAddress {
    std::string modulePath;  // empty when no module holds the address
    std::uintptr_t offset = 0;
};

ModuleAddress locateModule(std::uintptr_t address);

// Whether a module is part of the system (the C and C++ runtimes, Qt, ...) rather
// than of the program: its frames are never listed, so they are not looked up.
bool isSystemModule(const std::string& modulePath);

// The symbol that the dynamic loader knows for an address, demangled; empty when
// it knows none.
std::string dynamicSymbolName(std::uintptr_t address);

}  // namespace stacktrace
