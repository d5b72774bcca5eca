// The call tree of a student's own recording (see watch/callrecording.h): a node per
// recorded call, labelled "name(arguments)" (the name left out when one function is
// recorded), its box showing the call in a few characters: the arguments that differ
// from its caller's ("2" for a call that only moves an index on), the first argument
// for an outermost call; its result once returned. A call that returned false, or threw, is a
// failure; any other return is a success; a call still open when the recording
// stopped never returned.
//
//     CallTree tree = callTreeOf(calls);
#pragma once

#include "watch/callrecording.h"
#include "watch/calltree.h"

namespace corvanecpplib {

CallTree callTreeOf(const CallRecording& calls);
// Adds the recording's calls to `builder`, their steps counted after `before` steps
// of the replay they are part of.
void addRecordedCalls(CallTreeBuilder& builder, const CallRecording& calls, std::size_t before);

}  // namespace corvanecpplib
