#include "election/mapprojection.h"

namespace {

const double kLongitudeShift = 180;  // moves longitude -180 to x = 0
const double kSpanOfLongitude = 115;
const double kSouthEdge = 17;  // latitude at y = the window's height
const double kSpanOfLatitude = 55;

}  // namespace

double electionMapX(double longitude) {
    // Multiply first, then divide: the order fixes the last bit of the result.
    return (longitude + kLongitudeShift) * kElectionMapWidth / kSpanOfLongitude;
}

double electionMapY(double latitude) {
    return (1 - (latitude - kSouthEdge) / kSpanOfLatitude) * kElectionMapHeight;
}
