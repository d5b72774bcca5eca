/*
 * Decides how a call looks at a replay step. callShade compares the step with the call's first and
 * last step to choose a shade, and callShadeStyle turns the shade into colours and legend text, so
 * the tree and its legend agree.
 */
#include "watch/calltreestyle.h"

namespace corvanecpplib {

// The header's extern declarations give these constants external linkage; without that include,
// const would keep them local to this file.
const char* const kCallEdgeColor = "#7D8590";
const char* const kCallCurrentRing = "#FFFFFF";
const char* const kCallMarkColor = "#6E7681";
const char* const kCallFoldedText = "#C9D1D9";

// The styles are static, so the returned references stay valid after the call.
const CallShadeStyle& callShadeStyle(CallShade shade) {
    static const CallShadeStyle kPath{"#3B7DF0", "#FFFFFF", "on the current path"};
    static const CallShadeStyle kSuccess{"#2EA043", "#FFFFFF", "returned: success"};
    static const CallShadeStyle kFailure{"#C93C37", "#FFFFFF", "returned: failure"};
    static const CallShadeStyle kCut{"#E08A00", "#000000", "cut by a bound (hover: why)"};
    static const CallShadeStyle kMemo{"#9A5CE6", "#FFFFFF",
                                      "memo hit (dashed line: where it was computed)"};
    static const CallShadeStyle kUnfinished{"#8B949E", "#000000",
                                            "never returned: the recording stopped"};
    static const CallShadeStyle kNotYet{"#2D333B", "#8B949E", "not made yet"};
    switch (shade) {
        case CallShade::Path:
            return kPath;
        case CallShade::Success:
            return kSuccess;
        case CallShade::Failure:
            return kFailure;
        case CallShade::Cut:
            return kCut;
        case CallShade::MemoHit:
            return kMemo;
        case CallShade::Unfinished:
            return kUnfinished;
        case CallShade::NotYet:
            break;
    }
    return kNotYet;
}

const std::vector<CallShade>& legendShades() {
    static const std::vector<CallShade> kShades = {
        CallShade::Path,    CallShade::Success,    CallShade::Failure, CallShade::Cut,
        CallShade::MemoHit, CallShade::Unfinished, CallShade::NotYet};
    return kShades;
}

// The order of the tests matters. A successful call spanning steps 3 to 9 is NotYet at step 2,
// Path from 3 to 8 and Success from 9 on.
CallShade callShade(const CallTree& tree, std::uint32_t id, std::size_t step) {
    const CallNode& call = tree.node(id);
    if (call.firstStep > step) {
        return CallShade::NotYet;
    }
    // Handled before lastStep is looked at, since such a call has no return to compare with. It
    // counts as unfinished only at the recording's end and when a cut note exists; otherwise it is
    // still on the path.
    if (call.kind == CallKind::Unfinished) {
        return step >= tree.steps() && !tree.cutNote().empty() ? CallShade::Unfinished
                                                               : CallShade::Path;
    }
    if (step < call.lastStep) {
        return CallShade::Path;
    }
    switch (call.kind) {
        case CallKind::Success:
            return CallShade::Success;
        case CallKind::Failure:
            return CallShade::Failure;
        case CallKind::Cut:
            return CallShade::Cut;
        case CallKind::MemoHit:
            return CallShade::MemoHit;
        case CallKind::Unfinished:
            break;
    }
    return CallShade::Unfinished;
}

// The size counts the call itself, hence the 1 taken off: size 121 gives "+120".
std::string foldedCallsText(const CallTree& tree, std::uint32_t id) {
    return "+" + std::to_string(tree.node(id).size - 1);
}

}  // namespace corvanecpplib
