#include "disaster/settledcoverage.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <utility>

#include "disaster/instructor/coveragemapindex.h"
#include "disaster/instructor/coverageprogram.h"
#include "disaster/instructor/firstcoverbyprogram.h"
#include "disaster/instructor/frontiercover.h"
#include "disaster/searchinterrupt.h"

namespace {

using Network = SettledCoverage::Network;

// Frontier tables this small are settled in a millisecond or two: sooner than the
// integer program starts.
constexpr long long kQuickTableStates = 500'000;
// How long the integer program may try first where the tables would be larger.
constexpr int kProgramBeforeTablesMs = 50;

// The fewest stockpiles, exactly, by whichever of the frontier tables and the integer
// program settles the map sooner: small tables at once; on a map whose tables are
// large (a county map, whose cities meet in many places) the program first, as it is
// often done within milliseconds there, and the tables where it is not (narrow grids,
// where its branch and cut can take minutes); the program alone where no table fits.
std::optional<int> fewestStockpiles(const Network& network, const SolveLimit& limit) {
    CoverageMapIndex index;
    if (indexTwoWayMap(network, index)) {
        FrontierCover frontier(index);
        if (frontier.usable()) {
            if (frontier.states() > kQuickTableStates) {
                const int first = std::min(limit.milliseconds, kProgramBeforeTablesMs);
                if (const std::optional<int> fewest =
                        fewestStockpilesByProgram(network, {first, limit.stop})) {
                    return fewest;
                }
            }
            return frontier.fewest();
        }
    }
    return fewestStockpilesByProgram(network, limit);
}

// The plain search's set for `count` by the same two, or nothing.
std::optional<Set<std::string>> firstCover(const Network& network, int count,
                                           const SolveLimit& limit) {
    CoverageMapIndex index;
    if (indexTwoWayMap(network, index)) {
        FrontierCover frontier(index);
        if (frontier.usable()) {
            return frontier.firstCover(count, limit.stop);
        }
    }
    return firstCoverByProgram(network, count, limit);
}

}  // namespace

SettledCoverage::SettledCoverage(const Network& network, Search search, SetAtMinimum from,
                                 Race race)
    : network_(network), search_(std::move(search)), from_(from), race_(std::move(race)) {
    if (!race_.program) {
        race_.program = fewestStockpiles;
    }
    if (from_ == SetAtMinimum::BySearch) {
        // A watched run replays only searches, so the program has its time limit
        // and is done before the first of them.
        if (const std::optional<int> fewest = fewestStockpilesByProgram(network_)) {
            settle(*fewest);
        }
        return;
    }
    // The program works on its own copy of the map, as the searches may outlast it.
    programStart_ = std::chrono::steady_clock::now();
    program_ = std::make_unique<Program>(
        [copy = network, program = race_.program](const std::atomic<bool>& stop) {
            return program(copy, {INT_MAX, &stop});
        });
    if (program_->waitFor(race_.programFirst)) {
        takeProgramsAnswer();
    }
}

SettledCoverage::~SettledCoverage() = default;

void SettledCoverage::takeProgramsAnswer() {
    programTime_ = std::chrono::steady_clock::now() - programStart_;
    const std::optional<int> fewest = program_->result();
    program_.reset();
    if (fewest) {
        settle(*fewest);
    }
}

// Takes `minimum` as the fewest stockpiles, with the plain search's set for it, unless
// anything shows the program wrong: then every count gets its own search, as without
// the program.
void SettledCoverage::settle(int minimum) {
    if (!agreesWithSearches(minimum)) {
        return;
    }
    minimum_ = minimum;
    if (minimum >= network_.size()) {
        return;  // no count at or above the minimum is ever tried
    }
    const auto searched = enough_.find(minimum);
    if (searched != enough_.end()) {
        atMinimum_ = searched->second;  // the search's own set, found while the program ran
        return;
    }
    if (from_ == SetAtMinimum::ByProgram) {
        // The plain search's own set, as the search below would find it; its size is
        // the minimum, as no smaller cover exists.
        std::optional<Set<std::string>> set = quickSetAt(minimum);
        if (set && set->size() == minimum) {
            atMinimum_ = std::move(*set);
            return;
        }
    }
    // The search is complete, and a cover of `minimum` cities exists (the program's
    // own, checked on the map), so it succeeds here; as no smaller cover exists, its
    // set has exactly `minimum` cities. Anything else means the program was wrong.
    if (!search_(minimum, atMinimum_, nullptr) || atMinimum_.size() != minimum) {
        minimum_.reset();
        atMinimum_.clear();
    }
}

// Both are exact, so every count searched while the program ran must agree with it:
// enough exactly when at least the minimum.
bool SettledCoverage::agreesWithSearches(int minimum) const {
    const bool enoughBelow = !enough_.empty() && enough_.begin()->first < minimum;
    const bool tooFewAbove = std::any_of(tooFew_.begin(), tooFew_.end(),
                                         [minimum](int count) { return count >= minimum; });
    return !enoughBelow && !tooFewAbove;
}

// The plain search's set at `minimum`: from whichever is done first of the search
// and the program's walk (see walkPlainSearch for why the walk gives the same
// set). The walk starts once the search has had a head start: as long as the program
// took (its solves are about as quick), at most Race::searchFirst. Most maps' search
// is done by then, and the walk never starts. Nothing when neither gives the set.
std::optional<Set<std::string>> SettledCoverage::quickSetAt(int minimum) {
    const auto headStart = std::min<std::chrono::steady_clock::duration>(
        race_.searchFirst,
        std::max<std::chrono::steady_clock::duration>(programTime_, std::chrono::milliseconds(1)));
    using Walk = BackgroundSolve<std::optional<Set<std::string>>>;
    Walk walk(
        [copy = network_, minimum](const std::atomic<bool>& stop) {
            return firstCover(copy, minimum, {INT_MAX, &stop});
        },
        headStart);
    // A walk that gives no set (a limit, a failure) leaves the search to go on.
    SearchInterrupt walked([&walk] { return walk.done() && walk.result().has_value(); });
    try {
        Set<std::string> found;
        if (search_(minimum, found, &walked)) {
            return found;
        }
        return std::nullopt;
    } catch (const SearchInterrupted&) {
        return walk.result();
    }
}

bool SettledCoverage::search(int count, Set<std::string>& stockpiles) {
    if (program_ && program_->done()) {
        takeProgramsAnswer();
    }
    if (program_) {
        return searchBesideProgram(count, stockpiles);
    }
    if (!minimum_) {
        return search_(count, stockpiles, nullptr);
    }
    // Exact both ways: a count below the minimum cannot cover every city, as the
    // program proved; a count at or above it can, with the minimum's own set.
    if (count == *minimum_) {
        stockpiles = atMinimum_;
    }
    return count >= *minimum_;
}

// The search's own verdict for `count`, unless the program settles the minimum first:
// then the search is ended and the count answered from the program.
bool SettledCoverage::searchBesideProgram(int count, Set<std::string>& stockpiles) {
    Program& program = *program_;
    SearchInterrupt settledFirst([&program] { return program.done(); });
    try {
        Set<std::string> found;
        const bool enough = search_(count, found, &settledFirst);
        if (enough) {
            enough_[count] = found;
            stockpiles = std::move(found);
        } else {
            tooFew_.push_back(count);
        }
        return enough;
    } catch (const SearchInterrupted&) {
        takeProgramsAnswer();
        return search(count, stockpiles);
    }
}
