// What the coverage search reports while it runs, for a window that shows it. The
// search calls these in order: a city is pushed on the covered stack when the search
// sets out to cover it, stockpiles are placed (and taken back when their branch
// fails) while it is on the stack, and it is popped when that level returns, found
// or not. A branch whose cities need more stockpiles than are left is cut before
// its city is pushed. Every member does nothing by default.
#pragma once

#include <string>

class CoverageObserver {
  public:
    virtual ~CoverageObserver() = default;

    // `depth` is the number of cities on the stack below `city`; `stockpilesLeft`
    // the stockpiles this level may still place.
    virtual void cityPushed(const std::string& /*city*/, int /*depth*/, int /*stockpilesLeft*/) {}
    virtual void stockpilePlaced(const std::string& /*city*/) {}
    virtual void stockpileTakenBack(const std::string& /*city*/) {}
    virtual void cityPopped(const std::string& /*city*/) {}
    // The cities still uncovered need at least `needed` more stockpiles and only
    // `left` remain.
    virtual void branchCut(int /*needed*/, int /*left*/) {}
};
