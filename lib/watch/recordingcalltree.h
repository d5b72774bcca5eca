// The call tree of a student's own recording (see watch/callrecording.h): a node per
// recorded call, labelled "name(arguments)" (the name left out when one function is
// recorded), its result once returned. A call that returned false, or threw, is a
// failure; any other return is a success; a call still open when the recording
// stopped never returned.
//
//     CallTree tree = callTreeOf(calls);
#pragma once

#include "watch/callrecording.h"
#include "watch/calltree.h"

namespace corvanecpplib {

CallTree callTreeOf(const CallRecording& calls);

}  // namespace corvanecpplib
