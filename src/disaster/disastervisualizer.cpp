#include "disaster/disastervisualizer.h"

// TEMPORARY: draws nothing until the graphics window is available on this branch.
void drawDisasterMap(const DisasterTest&) {}
void markStockpiles(const Set<std::string>&, bool) {}
void setStockpileInCity(const std::string&, bool, bool) {}
void setTryingToCoverCity(const std::string&, bool, bool) {}
