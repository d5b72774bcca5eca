// The coverage search recorded as a trace of steps, and the picture after any
// number of them: the covered stack and the stockpiles placed, recomputed from the
// start of the trace so that stepping back shows exactly what stepping forward did.
//
//   CoverageTrace trace;
//   canBeMadeDisasterReady(network, 3, found, &trace);
//   CoveragePicture picture = coverageAfter(trace, 12);
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "disaster/coverageobserver.h"
#include "watch/steplimit.h"
#include "watch/steplog.h"

struct CoverageStep {
    enum class Kind : std::uint8_t { Push, Place, TakeBack, Pop, Cut };
    Kind kind = Kind::Push;
    int city = -1;   // index into the trace's names; -1 for a cut
    int first = 0;   // Push: depth; Cut: stockpiles needed
    int second = 0;  // Push and Cut: stockpiles left
};

class CoverageTrace : public CoverageObserver {
  public:
    explicit CoverageTrace(std::size_t limit = kDefaultStepLimit) : log_(limit) {}

    void cityPushed(const std::string& city, int depth, int stockpilesLeft) override;
    void stockpilePlaced(const std::string& city) override;
    void stockpileTakenBack(const std::string& city) override;
    void cityPopped(const std::string& city) override;
    void branchCut(int needed, int left) override;

    std::size_t size() const { return log_.size(); }
    const CoverageStep& step(std::size_t k) const { return log_[k]; }
    const std::string& name(int city) const { return names_[city]; }
    int cityCount() const { return static_cast<int>(names_.size()); }
    // True when the search went on past the limit and its later steps are missing.
    bool truncated() const { return log_.truncated(); }
    // Bytes held by the steps and names.
    std::size_t memoryBytes() const;

  private:
    int indexOf(const std::string& city);

    StepLog<CoverageStep> log_;
    std::vector<std::string> names_;
    std::unordered_map<std::string, int> indexes_;
};

struct CoverageFrame {
    std::string city;
    int stockpilesLeft = 0;  // the call's own: those it may place, its try counted
    std::string trying;      // the stockpile placed for it now, "" while none is
};

struct CoveragePicture {
    std::vector<CoverageFrame> stack;     // bottom first
    std::vector<std::string> stockpiles;  // in the order placed
    std::string cutReason;                // the last step's, when it was a cut
    // Of those allowed at the start, once the stockpiles on the map are counted:
    // the same number as the innermost call's line gives.
    int stockpilesLeft = 0;
    // "step 812: a stockpile taken back from Kern that was never placed" when a step
    // could not be applied; the picture is the one before it.
    std::string fault;
};

// The picture once the first `steps` steps of `trace` have happened (0: none yet).
// Steps reported out of order never break it: the first that cannot be applied is
// named in `fault` and it and the steps after it are left out.
CoveragePicture coverageAfter(const CoverageTrace& trace, std::size_t steps);

// Why a branch was cut: "needs at least 2 more stockpiles, 1 left".
std::string coverageCutReason(int needed, int left);

// One line per call on the stack, innermost first: "cover Kern: 3 stockpiles left"
// and, while a stockpile is placed for it, "cover Kern: trying Inyo, 2 stockpiles left".
std::vector<std::string> coverageCallLines(const CoveragePicture& picture);

// "Step 5 of 9, depth 2, covering Kern, 1 stockpile left", and the cut's reason
// when the step was a cut, or the fault when a step could not be applied.
std::string coverageStatus(const CoverageTrace& trace, const CoveragePicture& picture,
                           std::size_t steps);
