// Placing a disaster map on the map window: the scaling box, and the labels drawn
// on the cities; every shipped map checked for cities inside the margins and
// labels that do not cover each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "disaster/citylabel.h"
#include "disaster/disastertest.h"
#include "disaster/mapscaling.h"
#include "testsupport.h"

namespace {

const double kWidth = 962;
const double kHeight = 700;

Map<std::string, GPoint> locations(const std::vector<std::pair<std::string, GPoint>>& cities) {
    Map<std::string, GPoint> result;
    for (const auto& [name, point] : cities) {
        result.put(name, point);
    }
    return result;
}

struct ScalingCase {
    const char* what;
    std::vector<std::pair<std::string, GPoint>> cities;
    std::string probe;
    double x;  // where the probed city lands
    double y;
};

TEST(MapScalingTest, PlacesCitiesInsideTheMarginsKeepingProportions) {
    const std::vector<ScalingCase> cases = {
        // One city: both extents are widened alike, so it lands mid drawing area.
        {"single city", {{"Lone", GPoint(5, 5)}}, "Lone", 481, 350},
        // A square map is as tall as the area and centred across: 842 - 580 = 262.
        {"square, top left", {{"A", GPoint(0, 0)}, {"B", GPoint(10, 10)}}, "A", 191, 60},
        {"square, bottom right", {{"A", GPoint(0, 0)}, {"B", GPoint(10, 10)}}, "B", 771, 640},
        // A row of cities spans the width on the window's vertical centre line.
        {"row, west end", {{"A", GPoint(0, 3)}, {"C", GPoint(2, 3)}}, "A", 60, 350},
        {"row, east end", {{"A", GPoint(0, 3)}, {"C", GPoint(2, 3)}}, "C", 902, 350},
        // y grows down the window as it grows in the file: no flip.
        {"column, lower end", {{"N", GPoint(1, -4)}, {"S", GPoint(1, 4)}}, "S", 481, 640},
        // A wide map: 842 wide, 842 / 4 = 210.5 tall, centred vertically.
        {"wide map", {{"W", GPoint(-2, 0)}, {"E", GPoint(2, 1)}}, "E", 902, 350 + 105.25},
    };
    for (const ScalingCase& c : cases) {
        const Map<std::string, GPoint> where = locations(c.cities);
        const MapScaling scaling = MapScaling::fit(where, kWidth, kHeight);
        const GPoint p = scaling.toWindowPoint(where.get(c.probe));
        EXPECT_NEAR(p.getX(), c.x, 1e-3) << c.what;
        EXPECT_NEAR(p.getY(), c.y, 1e-3) << c.what;
    }
}

TEST(CityLabelTest, TakesThreeLettersOrUpToThreeInitials) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Tucson", "Tuc"},
        {"Al", "Al"},
        {"San Luis Obispo", "SLO"},
        {"A B C D", "ABC"},
        {"New  York", "NY"},
        {"La Paz", "LP"},
        {" Leading", "L"},
        {"", ""},
        {"District of Columbia", "DoC"},
    };
    for (const auto& [name, label] : cases) {
        EXPECT_EQ(cityLabel(name), label) << "[" << name << "]";
    }
}

// Each row: the cities of one map, and the label each gets, worked out by hand.
TEST(CityLabelTest, LabelsThatWouldRepeatOnAMapGrowApart) {
    using Labels = std::vector<std::pair<std::string, std::string>>;
    const std::vector<Labels> maps = {
        // No clash: the short labels stay.
        {{"Tucson", "Tuc"}, {"Pima", "Pim"}, {"Santa Cruz", "SC"}},
        // Georgia: "Bar" twice; one more letter tells them apart.
        {{"Bartow", "Bart"}, {"Barrow", "Barr"}, {"Cobb", "Cob"}},
        // Utah: "Was" twice.
        {{"Wasatch", "Wasa"}, {"Washington", "Wash"}, {"Salt Lake", "SL"}},
        // "Wash" is shared too: five letters.
        {{"Washington", "Washi"}, {"Washoe", "Washo"}},
        // Three alike: each one letter past what it shares with the nearest.
        {{"Carroll", "Carr"}, {"Carson", "Cars"}, {"Carter", "Cart"}},
        // Initials alike: the names' beginnings without blanks.
        {{"Saint Johns", "Sai"}, {"San Juan", "San"}},
        // "San" then meets Sanpete's label and both grow again.
        {{"Saint Johns", "Sai"}, {"San Juan", "SanJ"}, {"Sanpete", "Sanp"}},
        // A name that is the beginning of another keeps itself whole.
        {{"Barr", "Barr"}, {"Barrow", "Barro"}, {"Bartow", "Bart"}},
        {{"Bar", "Bar"}, {"Barb", "Barb"}},
        // Nothing shorter than the whole names tells these apart; blanks kept.
        {{"A B C D", "A B C D"}, {"A B C E", "A B C E"}},
        {},
    };
    for (const Labels& expected : maps) {
        std::vector<std::string> names;
        std::string row;
        for (const auto& [name, label] : expected) {
            names.push_back(name);
            row += "[" + name + "] ";
        }
        const Map<std::string, std::string> labels = uniqueCityLabels(names);
        EXPECT_EQ(labels.size(), static_cast<int>(expected.size())) << row;
        for (const auto& [name, label] : expected) {
            const std::string* got = labels.find(name);
            ASSERT_NE(got, nullptr) << row << name;
            EXPECT_EQ(*got, label) << row << name;
        }
    }
}

std::vector<std::string> shippedMaps() {
    std::vector<std::string> files;
    const std::string folder = testsupport::resPath("DisasterPlanning");
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() == ".dst") {
            files.push_back(entry.path().string());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

// A three-letter label in the program's label font is about 30 by 19 pixels.
const double kLabelBoxWidth = 36;
const double kLabelBoxHeight = 20;

TEST(MapScalingTest, EveryShippedMapFitsWithReadableLabels) {
    const std::vector<std::string> files = shippedMaps();
    ASSERT_FALSE(files.empty());
    for (const std::string& file : files) {
        std::ifstream in(file);
        const DisasterTest map = loadDisasterTest(in);
        const MapScaling scaling = MapScaling::fit(map.cityLocations, kWidth, kHeight);
        std::vector<std::pair<std::string, GPoint>> placed;
        for (const std::string& city : map.network) {
            const GPoint p = scaling.toWindowPoint(map.cityLocations.get(city));
            EXPECT_TRUE(p.getX() >= 60 - 1e-6 && p.getX() <= kWidth - 60 + 1e-6 &&
                        p.getY() >= 60 - 1e-6 && p.getY() <= kHeight - 60 + 1e-6)
                << file << ": " << city << " at " << p;
            for (const auto& [other, q] : placed) {
                EXPECT_TRUE(std::abs(p.getX() - q.getX()) >= kLabelBoxWidth ||
                            std::abs(p.getY() - q.getY()) >= kLabelBoxHeight)
                    << file << ": labels of " << city << " " << p << " and " << other << " " << q
                    << " overlap";
            }
            placed.emplace_back(city, p);
        }
    }
}

TEST(CityLabelTest, NoShippedMapRepeatsALabel) {
    const std::vector<std::string> files = shippedMaps();
    ASSERT_FALSE(files.empty());
    for (const std::string& file : files) {
        std::ifstream in(file);
        const DisasterTest map = loadDisasterTest(in);
        std::vector<std::string> names;
        for (const std::string& city : map.network) {
            names.push_back(city);
        }
        const Map<std::string, std::string> labels = uniqueCityLabels(names);
        Map<std::string, std::string> cityOfLabel;
        for (const std::string& city : names) {
            const std::string& label = *labels.find(city);
            EXPECT_FALSE(cityOfLabel.containsKey(label))
                << file << ": \"" << label << "\" on " << cityOfLabel.get(label) << " and " << city;
            cityOfLabel.put(label, city);
        }
    }
}

}  // namespace
