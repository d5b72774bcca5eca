/*
 * Turns push, place, take back and pop into nodes of a call tree, keeping one placement per open
 * call to label its children.
 */
#include "watch/placementcalls.h"

namespace {

using corvanecpplib::CallKind;

const char* const kPlacedThen = ">";
const char* const kCutLabel = "cut";
const char* const kDoneLabel = "done";
const char* const kTrue = "true";
const char* const kFalse = "false";

}  // namespace

std::string PlacementCalls::prefix() const {
    return placed_.empty() || placed_.back().empty() ? "" : placed_.back() + kPlacedThen;
}

void PlacementCalls::push(const std::string& item, std::size_t step) {
    // Labelled before the new entry is added, while prefix() still reads the caller's placement.
    builder_.open(prefix() + item, step);
    placed_.emplace_back();
}

void PlacementCalls::place(const std::string& choice) {
    if (!placed_.empty()) {
        placed_.back() = choice;
    }
}

void PlacementCalls::takeBack() {
    if (!placed_.empty()) {
        placed_.back().clear();
    }
}

void PlacementCalls::pop(bool afterPlacement, std::size_t step) {
    // Only the first such pop adds the leaf, dated to the placement: pop(true, 3) after placing
    // Kern gives "Kern>done" at step 2. succeeded_ is never reset, so calls closing afterwards
    // succeed too.
    if (!succeeded_ && afterPlacement) {
        succeeded_ = true;
        builder_.leaf(CallKind::Success, prefix() + kDoneLabel, kTrue, step - 1);
    }
    builder_.close(succeeded_ ? CallKind::Success : CallKind::Failure, succeeded_ ? kTrue : kFalse,
                   step);
    if (!placed_.empty()) {
        placed_.pop_back();
    }
}

void PlacementCalls::cut(const std::string& reason, std::size_t step) {
    builder_.leaf(CallKind::Cut, prefix() + kCutLabel, kFalse, step, reason);
}
