// The state outlines shipped in Elections/Visualizer/us-borders.txt, and the map
// projection that places them in the window.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "election/mapprojection.h"
#include "testsupport.h"
#include "util/stringutils.h"

namespace {

struct Point {
    double x;
    double y;
};
using Polygon = std::vector<Point>;

// Window positions worked out by hand: x = 85 * 962 / 115 = 711.043478... for
// longitude -95, y = 32 / 55 * 700 = 407.272727... for latitude 40. Each is the exact
// quotient rounded once to the nearest double and compared exactly: rounding twice
// (dividing before multiplying) moves the last bit.
TEST(ElectionMapProjection, PlacesTheCornersAndInlandPoints) {
    struct Case {
        double longitude;
        double latitude;
        double x;
        double y;
    } cases[] = {
        {-180, 72, 0, 0},
        {-65, 17, 962, 700},
        {-95, 40, 711.0434782608696, 407.27272727272725},
        {-122.5, 44.5, 481, 350},
        // 90 * 962 / 115 = 752.869565217391304...; 47 / 55 * 700 = 598.181818...
        {-90, 25, 752.8695652173913, 598.1818181818181},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.x, electionMapX(c.longitude)) << c.longitude;
        EXPECT_EQ(c.y, electionMapY(c.latitude)) << c.latitude;
    }
    EXPECT_LT(electionMapY(45), electionMapY(30));  // north is up
}

// Reads the outline file the way the map does: a name line, a count line, and per
// polygon one skipped line and vertex lines up to an empty line or the end.
std::map<std::string, std::vector<Polygon>> readOutlines(const std::string& path) {
    std::ifstream in(path);
    EXPECT_TRUE(in.is_open()) << path;
    std::map<std::string, std::vector<Polygon>> outlines;
    std::string name;
    std::string count;
    while (std::getline(in, name) && std::getline(in, count)) {
        std::vector<Polygon> polygons;
        const int polygonCount = stringToInteger(count);
        for (int p = 0; p < polygonCount; ++p) {
            std::string line;
            std::getline(in, line);  // the polygon's own heading, not used
            Polygon polygon;
            while (std::getline(in, line) && !line.empty()) {
                const Vector<std::string> fields = stringSplit(line, " ");
                EXPECT_EQ(fields.size(), 2) << name << ": " << line;
                polygon.push_back(
                    {electionMapX(stringToReal(fields[0])), electionMapY(stringToReal(fields[1]))});
            }
            polygons.push_back(polygon);
        }
        outlines[name] = polygons;
    }
    return outlines;
}

bool insideWindow(const Polygon& polygon) {
    if (polygon.size() < 3) {
        return false;
    }
    for (const Point& p : polygon) {
        if (p.x < 0 || p.x > kElectionMapWidth || p.y < 0 || p.y > kElectionMapHeight) {
            return false;
        }
    }
    return true;
}

std::set<std::string> namesInDataFiles() {
    std::set<std::string> names;
    for (int year = 1828; year <= 2016; year += 4) {
        std::ifstream in(testsupport::resPath("Elections/Data/" + std::to_string(year) + ".csv"));
        EXPECT_TRUE(in.is_open()) << year;
        std::string line;
        std::getline(in, line);  // header
        while (std::getline(in, line)) {
            names.insert(stringSplit(line, ",")[0]);
        }
    }
    return names;
}

TEST(ElectionOutlines, EveryStateOfEveryYearHasAPolygonInTheWindow) {
    const auto outlines = readOutlines(testsupport::resPath("Elections/Visualizer/us-borders.txt"));
    const std::set<std::string> names = namesInDataFiles();
    EXPECT_EQ(names.size(), 51);  // fifty states and the District of Columbia
    for (const std::string& name : names) {
        const auto entry = outlines.find(name);
        ASSERT_NE(entry, outlines.end()) << name;
        bool drawable = false;
        for (const Polygon& polygon : entry->second) {
            drawable = drawable || insideWindow(polygon);
        }
        EXPECT_TRUE(drawable) << name << " has no polygon of three or more vertices in the window";
    }
}

}  // namespace
