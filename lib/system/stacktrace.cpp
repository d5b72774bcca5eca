/*
 * Turns captured code addresses into named frames with source positions and prints them as a
 * listing. Each constructor ends in resolve, which groups the addresses by module, asks the symbol
 * tool about each group and then fills entries_ in the original frame order. A recorded fault
 * takes precedence over the caller's own stack, both in the constructor that captures and in the
 * printStackTrace that takes just a stream. The other printing overloads meet in the last one,
 * which builds a call_stack and passes its entries to writeListing.
 */
#include "system/stacktrace.h"

#include <algorithm>
#include <iostream>
#include <map>
#include <vector>

#include "system/addr2line.h"
#include "system/faultlisting.h"
#include "system/stackcapture.h"

namespace stacktrace {
namespace {

// Copies the addresses from index skip on: with skip 2 and 5 frames, indices 2, 3 and 4 remain,
// and a skip of count or more leaves none. When skip is positive, partial and firstIsFaultAddress
// are not carried over.
FrameAddresses withoutInnermost(FrameAddresses frames, int skip) {
    if (skip <= 0) {
        return frames;
    }
    FrameAddresses kept;
    for (int i = skip; i < frames.count; ++i) {
        kept.addresses[kept.count++] = frames.addresses[i];
    }
    return kept;
}

}  // namespace

// A recorded fault is resolved whole; skip applies only to a fresh capture.
call_stack::call_stack(int skip) {
    const FrameAddresses* fault = recordedFault();
    resolve(fault != nullptr ? *fault : withoutInnermost(captureCurrentStack(), skip), std::cerr);
}

call_stack::call_stack(const FrameAddresses& frames) {
    resolve(frames, std::cerr);
}

call_stack::call_stack(const FrameAddresses& frames, std::ostream& diagnostics) {
    resolve(frames, diagnostics);
}

void call_stack::resolve(const FrameAddresses& frames, std::ostream& diagnostics) {
    partial_ = frames.partial;
    const int count = std::min(frames.count, kMaxFrames);
    // A return address points behind its call; one byte back lies inside the call,
    // which matters when the call is the last instruction of a function.
    std::vector<std::uintptr_t> lookups;
    std::vector<ModuleAddress> places;
    // Holds frame indices, which lead back into places, lookups and toolLines.
    std::map<std::string, std::vector<int>> byModule;
    // The map sorts by path; this list keeps the order in which the frames first reach each
    // module.
    std::vector<std::string> moduleOrder;
    for (int i = 0; i < count; ++i) {
        // A fault address is the faulting instruction itself and is looked up unchanged, while a
        // return address 0x1005 is looked up as 0x1004.
        const bool exact = i == 0 && frames.firstIsFaultAddress;
        lookups.push_back(frames.addresses[i] - (exact ? 0 : 1));
        places.push_back(locateModule(lookups.back()));
        const std::string& path = places.back().modulePath;
        // Frames in system modules or in no known module bypass the tool and depend on the
        // loader's symbol below.
        if (!path.empty() && !isSystemModule(path)) {
            if (byModule.find(path) == byModule.end()) {
                moduleOrder.push_back(path);
            }
            byModule[path].push_back(i);
        }
    }
    // The tool runs once per module, over all of that module's addresses.
    std::vector<std::vector<std::string>> toolLines(static_cast<std::size_t>(count));
    for (const std::string& path : moduleOrder) {
        const std::vector<int>& indices = byModule[path];
        std::vector<std::uintptr_t> offsets;
        for (int index : indices) {
            offsets.push_back(places[static_cast<std::size_t>(index)].offset);
        }
        std::string output;
        // On failure this module's frames keep empty toolLines and fall back to the loader; the
        // other modules are still tried.
        if (addr2line(path, offsets, output, diagnostics) != 0) {
            continue;
        }
        const std::vector<std::vector<std::string>> groups = splitToolOutput(output);
        // Group k answers offset k. Both sizes bound the loop, so short output leaves the
        // remaining frames without tool lines.
        for (std::size_t k = 0; k < indices.size() && k < groups.size(); ++k) {
            toolLines[static_cast<std::size_t>(indices[k])] = groups[k];
        }
    }
    for (int i = 0; i < count; ++i) {
        std::vector<std::string> lines = toolLines[static_cast<std::size_t>(i)];
        // One empty line makes the loop below run once, which gives the loader's symbol its
        // chance.
        if (lines.empty()) {
            lines.push_back("");
        }
        // A group of three lines can give three entries with one address: two inlined calls, then
        // the function that contains them.
        for (std::size_t j = 0; j < lines.size(); ++j) {
            entry frame;
            frame.address = frames.addresses[i];
            parseToolLine(lines[j], frame);
            // The tool's name comes from the debug information and also names
            // inlined calls; the loader's symbol is the fallback for the frame
            // itself.
            if (j + 1 == lines.size() && (frame.function.empty() || frame.function == "??")) {
                const std::string symbol = dynamicSymbolName(lookups[static_cast<std::size_t>(i)]);
                if (!symbol.empty()) {
                    frame.function = symbol;
                }
            }
            if (!frame.function.empty() || frame.line != 0) {
                entries_.add(frame);
            }
        }
    }
}

}  // namespace stacktrace

void printStackTrace(std::ostream& out) {
    if (const stacktrace::FrameAddresses* fault = stacktrace::recordedFault()) {
        stacktrace::printFaultStackTrace(out, *fault);
        return;
    }
    printStackTrace(out, stacktrace::captureCurrentStack());
}

void printStackTrace(std::ostream& out, const stacktrace::FrameAddresses& frames) {
    printStackTrace(out, frames, std::cerr);
}

void printStackTrace(std::ostream& out, const stacktrace::FrameAddresses& frames,
                     std::ostream& diagnostics) {
    const stacktrace::call_stack stack(frames, diagnostics);
    // writeListing cleans the names in place, so it gets a copy and the const stack stays as
    // resolved.
    Vector<stacktrace::entry> entries = stack.getEntries();
    stacktrace::writeListing(out, entries, stack.isPartial());
    out.flush();
}
