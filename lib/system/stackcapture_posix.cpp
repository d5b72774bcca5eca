#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <link.h>
#include <signal.h>
#include <ucontext.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>

#include "system/executablepath.h"
#include "system/stackcapture.h"

namespace stacktrace {
namespace {

// Walking from inside a signal handler passes through the handler's own frames
// before it reaches the fault; this leaves room for them.
constexpr int kWalkLimit = 64;

FrameAddresses faultFrames;
volatile sig_atomic_t faultRecorded = 0;

std::uintptr_t instructionAddress(const void* machineContext) {
    const auto* context = static_cast<const ucontext_t*>(machineContext);
#if defined(__x86_64__)
    return static_cast<std::uintptr_t>(context->uc_mcontext.gregs[REG_RIP]);
#elif defined(__i386__)
    return static_cast<std::uintptr_t>(context->uc_mcontext.gregs[REG_EIP]);
#elif defined(__aarch64__)
    return static_cast<std::uintptr_t>(context->uc_mcontext.pc);
#else
    (void)context;
    return 0;
#endif
}

const std::string& executablePath() {
    static const std::string path = corvanecpplib::executablePath();
    return path;
}

}  // namespace

FrameAddresses captureCurrentStack() {
    void* raw[kMaxFrames + 1];
    const int taken = ::backtrace(raw, kMaxFrames + 1);
    FrameAddresses frames;
    // raw[0] is this function; the listing starts at its caller.
    for (int i = 1; i < taken; ++i) {
        frames.addresses[frames.count++] = reinterpret_cast<std::uintptr_t>(raw[i]);
    }
    return frames;
}

void prepareCapture() {
    // The first walk loads the unwinder library, which allocates.
    void* raw[2];
    ::backtrace(raw, 2);
}

void captureFaultStack(const void* machineContext, bool overflow, FrameAddresses& frames) {
    frames = FrameAddresses();
    const std::uintptr_t faultAddress =
        machineContext != nullptr ? instructionAddress(machineContext) : 0;
    if (faultAddress == 0) {
        return;
    }
    frames.firstIsFaultAddress = true;
    if (!overflow) {
        // The walk runs through the signal frame, where the unwinder reports the
        // interrupted instruction exactly; everything before it is the handler.
        void* raw[kWalkLimit];
        const int taken = ::backtrace(raw, kWalkLimit);
        for (int i = 0; i < taken; ++i) {
            if (reinterpret_cast<std::uintptr_t>(raw[i]) == faultAddress) {
                for (int j = i; j < taken && frames.count < kMaxFrames; ++j) {
                    frames.addresses[frames.count++] = reinterpret_cast<std::uintptr_t>(raw[j]);
                }
                return;
            }
        }
    }
    frames.addresses[0] = faultAddress;
    frames.count = 1;
    frames.partial = true;
}

const FrameAddresses* recordedFault() {
    return faultRecorded ? &faultFrames : nullptr;
}

void recordFault(const FrameAddresses& frames) {
    faultFrames = frames;
    faultRecorded = 1;
}

ModuleAddress locateModule(std::uintptr_t address) {
    Dl_info info{};
    link_map* module = nullptr;
    ModuleAddress result;
    if (::dladdr1(reinterpret_cast<void*>(address), &info, reinterpret_cast<void**>(&module),
                  RTLD_DL_LINKMAP) == 0 ||
        module == nullptr) {
        return result;
    }
    // The main program's entry carries no name; its load bias is still l_addr
    // (zero for a fixed-address executable).
    const std::string name = module->l_name != nullptr ? module->l_name : "";
    result.modulePath = name.empty() ? executablePath() : name;
    result.offset = address - static_cast<std::uintptr_t>(module->l_addr);
    if (result.modulePath.empty() || result.modulePath[0] != '/') {
        result.modulePath.clear();  // the kernel's virtual library has no file
    }
    return result;
}

bool isSystemModule(const std::string& modulePath) {
    for (const char* dir : {"/lib/", "/lib64/", "/usr/lib/", "/usr/lib64/"}) {
        if (modulePath.compare(0, std::string(dir).size(), dir) == 0) {
            return modulePath != executablePath();
        }
    }
    return false;
}

std::string dynamicSymbolName(std::uintptr_t address) {
    Dl_info info{};
    if (::dladdr(reinterpret_cast<void*>(address), &info) == 0 || info.dli_sname == nullptr) {
        return "";
    }
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status), &std::free);
    return status == 0 && demangled ? demangled.get() : info.dli_sname;
}

}  // namespace stacktrace
