// Where a point of longitude and latitude (degrees) lands on the election map, a
// window of 962 by 700 pixels: longitude -180 at x = 0, latitude 72 at y = 0, with
// latitude growing upward. Plain linear formulas, no cartographic projection.
#pragma once

constexpr double kElectionMapWidth = 962;
constexpr double kElectionMapHeight = 700;

double electionMapX(double longitude);
double electionMapY(double latitude);
