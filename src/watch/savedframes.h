// Which steps of a watched search `--save-maps` keeps as pictures, and their file names.
//
//   const std::vector<std::size_t> steps = chooseSavedSteps(50357, kMostSavedFrames);
//   // 300 steps: 1, 169, 337, ..., 50357
//   frameFileName("2016", 1, 169);  // "2016-watch-0169.png"
//   frameFileName("georgia-counties", 3, 7);  // "georgia-counties-3-watch-0007.png"
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// A search of 50,000 steps would otherwise write 14 GB of pictures.
constexpr std::size_t kMostSavedFrames = 300;

// The steps (1 to stepCount, increasing) whose pictures are saved: every one when there are
// at most `most`, otherwise `most` of them spread evenly, the first and the last among them.
std::vector<std::size_t> chooseSavedSteps(std::size_t stepCount, std::size_t most);

// The file of step `step` of the `search`-th watched search (counted from 1) of the map or
// year `name` in this run. A frame is named after its step; a later search of the same name
// takes that name's next number, as a map drawn again does, so that no frame is overwritten.
std::string frameFileName(const std::string& name, int search, std::size_t step);

// The start of the files of the `search`-th watched search of `name`: "2016" for the first,
// "georgia-counties-3" for the third. Its frames and its call tree's pictures share it.
std::string searchFileStem(const std::string& name, int search);

// The line printed when steps were left out, e.g. "Saved 300 of 50,357 steps of 2016 as
// pictures; 50,057 steps left out."; empty when every step was saved.
std::string leftOutLine(const std::string& name, std::size_t saved, std::size_t stepCount);
