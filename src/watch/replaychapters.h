// Several recorded searches replayed as one, a chapter each: the binary search over
// counts of stockpiles tries one count after another, and a person follows them in
// one replay rather than one per count.
//
// Chapter c shows its own steps 0 .. size(c), one after another on one step
// counter: with chapters of 3 and 2 steps the replay has 3 + 1 + 2 = 6 steps, step
// 4 being chapter 1's step 0. One chapter replays exactly as its search alone.
//
//   ReplayChapters chapters;
//   chapters.add("Trying 4 stockpiles", trace.size());
//   const ChapterStep at = chapters.at(step);   // chapter and its own step
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct ChapterStep {
    std::size_t chapter = 0;
    std::size_t step = 0;  // within the chapter: 0 .. its size
};

class ReplayChapters {
  public:
    void add(const std::string& title, std::size_t steps);

    std::size_t count() const { return chapters_.size(); }
    const std::string& title(std::size_t chapter) const { return chapters_[chapter].title; }
    // The steps of the whole replay (its last step's number); 0 with no chapter.
    std::size_t totalSteps() const;
    // Where step `step` of the whole replay falls; past the end, the last chapter's
    // last step. Not to be asked with no chapter.
    ChapterStep at(std::size_t step) const;

  private:
    struct Chapter {
        std::string title;
        std::size_t steps;
    };
    std::vector<Chapter> chapters_;
};

// "Trying 4 stockpiles": the title of the chapter of a search for `count`.
std::string stockpileChapterTitle(int count);
