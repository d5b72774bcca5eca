// Taking return addresses on Windows: RtlCaptureStackBackTrace for the running
// thread, StackWalk64 from a fault's CONTEXT, and dbghelp's symbol services
// (SymInitialize, SymFromAddr) for the names the symbol tool cannot give.
#include <windows.h>
// dbghelp.h needs windows.h first.
#include <dbghelp.h>

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>

#include "system/executablepath.h"
#include "system/stackcapture.h"

namespace stacktrace {
namespace {

// SYMOPT_CASE_INSENSITIVE | SYMOPT_DEFERRED_LOADS | SYMOPT_LOAD_LINES |
// SYMOPT_INCLUDE_32BIT_MODULES.
constexpr DWORD kSymbolOptions = 0x2015;
// Room for a symbol's name behind the SYMBOL_INFO header. dynamicSymbolName uses it for both the
// buffer size and the limit it gives to dbghelp; the limit must not exceed the room.
constexpr std::size_t kSymbolNameCapacity = 1020;

// The unhandled-exception filter collects frames in a local variable, so the record is a copy in
// static storage. Its content means something only once faultRecorded is set.
FrameAddresses faultFrames;
volatile LONG faultRecorded = 0;

// dbghelp is not safe for concurrent use.
std::mutex& symbolLock() {
    static std::mutex lock;
    return lock;
}

// Initialises dbghelp on the first call and remembers the outcome, a failure included: there is no
// second attempt. The TRUE argument makes dbghelp take in the modules already loaded in the
// process.
bool symbolsReady() {
    static const bool ready = [] {
        ::SymSetOptions(kSymbolOptions);
        return ::SymInitialize(::GetCurrentProcess(), nullptr, TRUE) != FALSE;
    }();
    return ready;
}

const std::string& programPath() {
    static const std::string path = corvanecpplib::executablePath();
    return path;
}

// Compares just the first prefix.size() characters. The size test comes first because
// CompareStringA is given that length for both strings and would otherwise read past a shorter
// text.
bool startsWithIgnoringCase(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() &&
           ::CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, text.c_str(),
                            static_cast<int>(prefix.size()), prefix.c_str(),
                            static_cast<int>(prefix.size())) == CSTR_EQUAL;
}

// The image base written in the module's file. The symbol tool reads addresses in
// that base; the loader may have placed the module elsewhere (address-space layout
// randomisation), so in-memory addresses are moved by the difference.
std::uintptr_t fileImageBase(const std::string& path) {
    // Follows the DOS header's e_lfanew to the NT headers and takes ImageBase from there. An
    // unreadable file, a short read or a wrong signature gives 0, which locateModule takes as
    // "base unknown".
    std::unique_ptr<FILE, decltype(&std::fclose)> file(std::fopen(path.c_str(), "rb"),
                                                       &std::fclose);
    IMAGE_DOS_HEADER dos{};
    if (!file || std::fread(&dos, sizeof dos, 1, file.get()) != 1 ||
        dos.e_magic != IMAGE_DOS_SIGNATURE || std::fseek(file.get(), dos.e_lfanew, SEEK_SET) != 0) {
        return 0;
    }
    IMAGE_NT_HEADERS headers{};
    if (std::fread(&headers, sizeof headers, 1, file.get()) != 1 ||
        headers.Signature != IMAGE_NT_SIGNATURE) {
        return 0;
    }
    return static_cast<std::uintptr_t>(headers.OptionalHeader.ImageBase);
}

}  // namespace

FrameAddresses captureCurrentStack() {
    void* raw[kMaxFrames];
    // Skip this function: the listing starts at its caller.
    const USHORT taken = ::RtlCaptureStackBackTrace(1, kMaxFrames, raw, nullptr);
    FrameAddresses frames;
    for (USHORT i = 0; i < taken; ++i) {
        frames.addresses[frames.count++] = reinterpret_cast<std::uintptr_t>(raw[i]);
    }
    return frames;
}

// Runs symbolsReady while the hooks are being installed, so that captureFaultStack later finds
// dbghelp already initialised instead of starting it in the middle of a fault.
void prepareCapture() {
    const std::lock_guard<std::mutex> guard(symbolLock());
    symbolsReady();
}

void captureFaultStack(const void* machineContext, bool overflow, FrameAddresses& frames) {
    // Both early returns below leave the list empty, and the filter records a fault only when
    // count is above 0.
    frames = FrameAddresses();
    if (machineContext == nullptr) {
        return;
    }
    // StackWalk64 moves the context along; it walks a copy.
    CONTEXT context = *static_cast<const CONTEXT*>(machineContext);
#if defined(_WIN64)
    const DWORD machine = IMAGE_FILE_MACHINE_AMD64;
    const DWORD64 pc = context.Rip;
    const DWORD64 sp = context.Rsp;
    const DWORD64 fp = context.Rbp;
#else
    const DWORD machine = IMAGE_FILE_MACHINE_I386;
    const DWORD64 pc = context.Eip;
    const DWORD64 sp = context.Esp;
    const DWORD64 fp = context.Ebp;
#endif
    if (pc == 0) {
        return;
    }
    frames.firstIsFaultAddress = true;
    // An exhausted stack is not walked: its only trustworthy frame is the fault's.
    if (!overflow && symbolsReady()) {
        // The walk starts from the registers at the fault, so the first step yields the faulting
        // instruction itself and its callers follow. That order is what firstIsFaultAddress tells
        // the reader of the list.
        STACKFRAME64 frame{};
        frame.AddrPC.Offset = pc;
        frame.AddrPC.Mode = AddrModeFlat;
        frame.AddrStack.Offset = sp;
        frame.AddrStack.Mode = AddrModeFlat;
        frame.AddrFrame.Offset = fp;
        frame.AddrFrame.Mode = AddrModeFlat;
        // The count is tested before the next step, so a full array ends the walk without a write
        // past its end. A zero program counter marks the outermost frame.
        while (frames.count < kMaxFrames &&
               ::StackWalk64(machine, ::GetCurrentProcess(), ::GetCurrentThread(), &frame, &context,
                             nullptr, ::SymFunctionTableAccess64, ::SymGetModuleBase64, nullptr) &&
               frame.AddrPC.Offset != 0) {
            frames.addresses[frames.count++] = static_cast<std::uintptr_t>(frame.AddrPC.Offset);
        }
        if (frames.count > 0) {
            return;
        }
    }
    // Reached for an overflow, for missing symbol services and for a walk that gave nothing: the
    // fault's own address is still listed, and partial says that its callers are missing.
    frames.addresses[0] = static_cast<std::uintptr_t>(pc);
    frames.count = 1;
    frames.partial = true;
}

const FrameAddresses* recordedFault() {
    return faultRecorded != 0 ? &faultFrames : nullptr;
}

void recordFault(const FrameAddresses& frames) {
    // The copy comes before the flag: recordedFault goes by the flag alone and would otherwise
    // offer unfilled frames.
    faultFrames = frames;
    faultRecorded = 1;
}

// The offset is expressed in the file's image base, not counted from zero. An address 0x1234 bytes
// into a module whose file says 0x140000000 becomes 0x140001234, wherever the loader put it. On
// failure modulePath stays empty.
ModuleAddress locateModule(std::uintptr_t address) {
    ModuleAddress result;
    HMODULE module = nullptr;
    // The module is looked up without raising its reference count, so there is no handle to
    // release afterwards.
    if (!::GetModuleHandleExA(
            GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
            reinterpret_cast<LPCSTR>(address), &module) ||
        module == nullptr) {
        return result;
    }
    char path[MAX_PATH * 4];
    const DWORD length = ::GetModuleFileNameA(module, path, sizeof path);
    // A length that fills the buffer means a truncated path, which would name the wrong file; it
    // is treated like a failure.
    if (length == 0 || length >= sizeof path) {
        return result;
    }
    result.modulePath.assign(path, length);
    const std::uintptr_t loadedAt = reinterpret_cast<std::uintptr_t>(module);
    const std::uintptr_t fileBase = fileImageBase(result.modulePath);
    // With no file base the two loadedAt terms cancel out and the in-memory address is returned
    // unchanged.
    result.offset = address - loadedAt + (fileBase != 0 ? fileBase : loadedAt);
    return result;
}

bool isSystemModule(const std::string& modulePath) {
    // The added backslash keeps a sibling folder such as C:\WindowsOld from matching C:\Windows.
    // If the folder cannot be determined, no module counts as a system module.
    static const std::string windowsFolder = [] {
        char buffer[MAX_PATH];
        const UINT length = ::GetWindowsDirectoryA(buffer, sizeof buffer);
        return length > 0 && length < sizeof buffer ? std::string(buffer, length) + "\\"
                                                    : std::string();
    }();
    // The program itself stays listed even when it runs from below the Windows folder.
    return !windowsFolder.empty() && startsWithIgnoringCase(modulePath, windowsFolder) &&
           modulePath != programPath();
}

std::string dynamicSymbolName(std::uintptr_t address) {
    // SYMBOL_INFO ends in a one-character Name array and dbghelp writes the rest of the name
    // behind the structure, hence one aligned buffer for both.
    alignas(SYMBOL_INFO) char storage[sizeof(SYMBOL_INFO) + kSymbolNameCapacity];
    auto* symbol = reinterpret_cast<SYMBOL_INFO*>(storage);
    symbol->SizeOfStruct = sizeof(SYMBOL_INFO);
    symbol->MaxNameLen = kSymbolNameCapacity;
    std::string name;
    {
        // The lock covers the dbghelp calls and the copy of the name; demangling needs neither and
        // happens after its release.
        const std::lock_guard<std::mutex> guard(symbolLock());
        DWORD64 displacement = 0;
        if (!symbolsReady() ||
            !::SymFromAddr(::GetCurrentProcess(), address, &displacement, symbol)) {
            return "";
        }
        // NameLen can exceed what was stored when a name was cut, so the copy is limited to the
        // buffer's capacity.
        name.assign(symbol->Name,
                    symbol->NameLen < kSymbolNameCapacity ? symbol->NameLen : kSymbolNameCapacity);
    }
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(name.c_str(), nullptr, nullptr, &status), &std::free);
    // A name that is not in the mangled form __cxa_demangle understands is returned as dbghelp
    // gave it.
    return status == 0 && demangled ? demangled.get() : name;
}

}  // namespace stacktrace
