// The call tree of a search that, call by call, covers one item by placing one choice
// for it and taking it back when the branch fails: the coverage search (a city covered
// by a stockpile) and the scheduler (a patient seated with a doctor). Each problem
// turns its steps into these calls; the labels, the success found at the deepest call
// and the cuts are decided here once.
//
//     PlacementCalls calls(builder);
//     calls.push("Inyo", 1);     // a call sets out to cover Inyo, labelled by its parent's choice
//     calls.place("Kern");       // ... and tries Kern
//     calls.pop(true, 3);        // a pop straight after a placement: everything is covered
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "watch/calltree.h"

class PlacementCalls {
  public:
    explicit PlacementCalls(corvanecpplib::CallTreeBuilder& builder) : builder_(builder) {}

    // A call opens at step `step` to cover `item`.
    void push(const std::string& item, std::size_t step);
    // The innermost open call places `choice`, or takes its placement back.
    void place(const std::string& choice);
    void takeBack();
    // The innermost call returns at step `step`; `afterPlacement` when the step before
    // placed a choice, which then covered the last item.
    void pop(bool afterPlacement, std::size_t step);
    // A branch of the innermost call is cut at step `step`.
    void cut(const std::string& reason, std::size_t step);

  private:
    // The choice the innermost call has placed, with the mark that leads to its child.
    std::string prefix() const;

    corvanecpplib::CallTreeBuilder& builder_;
    std::vector<std::string> placed_;  // per open call: its placement now, "" for none
    bool succeeded_ = false;           // the last placement covered everything
};
