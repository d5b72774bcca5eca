#include "election/electionvisualizer.h"

// TEMPORARY: draws nothing until the graphics window is available on this branch.
void drawElectionMap(const ElectionData&, const Vector<State>&, int, int, int) {}
