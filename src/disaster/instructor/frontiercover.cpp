#include "disaster/instructor/frontiercover.h"

#include <algorithm>
#include <deque>

#include "disaster/instructor/plainsearchwalk.h"

namespace {

constexpr int kUnreachable = 1 << 29;

// A city's state while it is open, one base-3 digit of a table's state.
constexpr int kNotCovered = 0;
constexpr int kCovered = 1;    // covered by a stockpile in a neighbour
constexpr int kStockpile = 2;  // holds one

}  // namespace

// Why the tables are exact. Going through the cities in one order, a city's coverage
// is decided by its own turn and its neighbours' turns, and the last of those turns
// is where it closes. So the cities of the turns before t meet the rest only through
// the cities open there, and all that matters of them is each open city's state:
// whether it holds a stockpile (it covers neighbours still to come), is covered, or
// still needs covering by a neighbour still to come. forward_[t] keeps, per state of
// the open cities, the fewest stockpiles before t that leave every closed city
// covered; backward_[t], the fewest from turn t on that finish covering. A cover of
// the whole map passes through exactly one state at each turn, so the fewest over a
// turn's states of forward + backward is the fewest of all covers: no cover is lost
// (each of its turns is a move kept in the tables) and none is made up (each move
// keeps every city's state true to the stockpiles placed).
FrontierCover::FrontierCover(const CoverageMapIndex& index) : index_(index) {
    const int cities = static_cast<int>(index_.names.size());
    power_.assign(kMostOpen + 2, 1);
    for (std::size_t k = 1; k < power_.size(); ++k) {
        power_[k] = power_[k - 1] * 3;
    }
    forced_.assign(cities, 0);
    usable_ = planOrder();
}

// Tries the name order and breadth-first orders from a few cities, and keeps the one
// with the smallest tables.
bool FrontierCover::planOrder() {
    const int cities = static_cast<int>(index_.names.size());
    std::vector<int> best(cities);
    for (int city = 0; city < cities; ++city) {
        best[city] = city;
    }
    Width bestWidth = widthOf(best);
    std::vector<int> starts;
    if (cities > 0) {
        const auto fewestRoads =
            std::min_element(index_.candidates.begin(), index_.candidates.end(),
                             [](const std::vector<int>& a, const std::vector<int>& b) {
                                 return a.size() < b.size();
                             });
        starts = {0, static_cast<int>(fewestRoads - index_.candidates.begin())};
        // The far end of a breadth-first sweep: a long map's end.
        starts.push_back(orderFrom(starts.back()).back());
    }
    for (const int start : starts) {
        std::vector<int> order = orderFrom(start);
        const Width width = widthOf(order);
        if (width.states < bestWidth.states) {
            bestWidth = width;
            best = std::move(order);
        }
    }
    if (bestWidth.mostOpen > kMostOpen || bestWidth.states > kMostStates) {
        return false;
    }
    states_ = bestWidth.states;
    buildTurns(best);
    return true;
}

// Breadth first from `start`, neighbours by name; the cities it cannot reach follow,
// each part of the map from its first city by name.
std::vector<int> FrontierCover::orderFrom(int start) const {
    const int cities = static_cast<int>(index_.names.size());
    std::vector<int> order;
    std::vector<char> seen(cities, 0);
    std::deque<int> queue;
    for (int next = start, from = 0; static_cast<int>(order.size()) < cities;) {
        queue.push_back(next);
        seen[next] = 1;
        while (!queue.empty()) {
            const int city = queue.front();
            queue.pop_front();
            order.push_back(city);
            for (const int neighbour : index_.candidates[city]) {
                if (seen[neighbour] == 0) {
                    seen[neighbour] = 1;
                    queue.push_back(neighbour);
                }
            }
        }
        while (from < cities && seen[from] != 0) {
            ++from;
        }
        next = from;
    }
    return order;
}

FrontierCover::Width FrontierCover::widthOf(const std::vector<int>& order) const {
    const int cities = static_cast<int>(order.size());
    std::vector<int> turn(cities);
    for (int t = 0; t < cities; ++t) {
        turn[order[t]] = t;
    }
    // change[t]: cities that open at turn t (their own, with a neighbour still to
    // come), less the cities that close there (their last neighbour's turn).
    std::vector<int> change(cities + 1, 0);
    for (int city = 0; city < cities; ++city) {
        int last = turn[city];
        for (const int neighbour : index_.candidates[city]) {
            last = std::max(last, turn[neighbour]);
        }
        if (last > turn[city]) {
            ++change[turn[city]];
            --change[last];
        }
    }
    Width width;
    int open = 0;  // before turn t
    for (int t = 0; t < cities; ++t) {
        width.mostOpen = std::max(width.mostOpen, open);
        width.states += open > kMostOpen ? kMostStates + 1 : power_[open];
        open += change[t];
    }
    return width;
}

void FrontierCover::buildTurns(const std::vector<int>& order) {
    const int cities = static_cast<int>(order.size());
    turnOf_.assign(cities, 0);
    for (int t = 0; t < cities; ++t) {
        turnOf_[order[t]] = t;
    }
    std::vector<int> lastTurn(cities);
    for (int city = 0; city < cities; ++city) {
        lastTurn[city] = turnOf_[city];
        for (const int neighbour : index_.candidates[city]) {
            lastTurn[city] = std::max(lastTurn[city], turnOf_[neighbour]);
        }
    }
    turns_.assign(cities, Turn());
    std::vector<int> open;  // the open cities, in their places
    for (int t = 0; t < cities; ++t) {
        Turn& turn = turns_[t];
        turn.city = order[t];
        turn.before = static_cast<int>(open.size());
        std::vector<int> after;
        for (const int city : open) {
            const auto& reach = index_.candidates[turn.city];
            turn.touches.push_back(std::binary_search(reach.begin(), reach.end(), city) ? 1 : 0);
            const bool stays = lastTurn[city] > t;
            turn.moves.push_back(stays ? static_cast<int>(after.size()) : -1);
            if (stays) {
                after.push_back(city);
            }
        }
        if (lastTurn[turn.city] > t) {
            turn.cityPlace = static_cast<int>(after.size());
            after.push_back(turn.city);
        }
        turn.after = static_cast<int>(after.size());
        open = std::move(after);
    }
    forward_.assign(cities + 1, {});
    backward_.assign(cities + 1, {});
    forward_[0] = {0};
    backward_[cities] = {0};
    forwardValid_ = 0;
    backwardValid_ = cities;
}

// Calls visit(stockpile, next) for each move of `turn` from `state`: the turn's city
// gets a stockpile (1) or not (0), and `next` is the open cities' state after it. A
// move that leaves a closing city uncovered is no move.
template <typename Visit>
void FrontierCover::eachMove(const Turn& turn, int state, Visit visit) const {
    int digits[kMostOpen + 1];
    bool coveredByOpen = false;
    for (int place = 0, rest = state; place < turn.before; ++place, rest /= 3) {
        digits[place] = rest % 3;
        coveredByOpen = coveredByOpen || (turn.touches[place] != 0 && digits[place] == kStockpile);
    }
    for (int stockpile = forced_[turn.city] != 0 ? 1 : 0; stockpile <= 1; ++stockpile) {
        int next = 0;
        bool valid = true;
        for (int place = 0; place < turn.before && valid; ++place) {
            int digit = digits[place];
            if (stockpile == 1 && turn.touches[place] != 0 && digit == kNotCovered) {
                digit = kCovered;
            }
            if (turn.moves[place] < 0) {
                valid = digit != kNotCovered;  // closes now: nothing later can cover it
            } else {
                next += digit * power_[turn.moves[place]];
            }
        }
        const int own = stockpile == 1 ? kStockpile : (coveredByOpen ? kCovered : kNotCovered);
        if (turn.cityPlace < 0) {
            valid = valid && own != kNotCovered;
        } else {
            next += own * power_[turn.cityPlace];
        }
        if (valid) {
            visit(stockpile, next);
        }
    }
}

void FrontierCover::extendForward(int upTo) {
    for (; forwardValid_ < upTo && !stopped(); ++forwardValid_) {
        const Turn& turn = turns_[forwardValid_];
        const std::vector<int>& from = forward_[forwardValid_];
        std::vector<int>& to = forward_[forwardValid_ + 1];
        to.assign(power_[turn.after], kUnreachable);
        for (int state = 0; state < static_cast<int>(from.size()); ++state) {
            if (from[state] >= kUnreachable) {
                continue;
            }
            eachMove(turn, state, [&](int stockpile, int next) {
                to[next] = std::min(to[next], from[state] + stockpile);
            });
        }
    }
}

void FrontierCover::extendBackward(int downTo) {
    for (; backwardValid_ > downTo && !stopped(); --backwardValid_) {
        const int t = backwardValid_ - 1;
        const Turn& turn = turns_[t];
        const std::vector<int>& after = backward_[t + 1];
        std::vector<int>& here = backward_[t];
        here.assign(power_[turn.before], kUnreachable);
        for (int state = 0; state < static_cast<int>(here.size()); ++state) {
            eachMove(turn, state, [&](int stockpile, int next) {
                here[state] = std::min(here[state], after[next] + stockpile);
            });
        }
    }
}

int FrontierCover::fewest() {
    const int last = static_cast<int>(turns_.size());
    extendForward(last);
    return forwardValid_ == last ? forward_.back()[0] : kUnreachable;
}

// The fewest stockpiles of a cover holding every forced city and `city`.
int FrontierCover::cheapestWith(int city) {
    const int t = turnOf_[city];
    extendForward(t);
    extendBackward(t + 1);
    if (forwardValid_ < t || backwardValid_ > t + 1) {
        return kUnreachable;  // stopped before the tables were done
    }
    const Turn& turn = turns_[t];
    const std::vector<int>& before = forward_[t];
    const std::vector<int>& after = backward_[t + 1];
    int cheapest = kUnreachable;
    for (int state = 0; state < static_cast<int>(before.size()); ++state) {
        if (before[state] >= kUnreachable) {
            continue;
        }
        eachMove(turn, state, [&](int stockpile, int next) {
            if (stockpile == 1) {
                cheapest = std::min(cheapest, before[state] + 1 + after[next]);
            }
        });
    }
    return cheapest;
}

void FrontierCover::force(int city, bool on) {
    forced_[city] = on ? 1 : 0;
    // The tables of the turns before the city's own, forward, and of the turns after
    // it, backward, do not see it.
    const int t = turnOf_[city];
    forwardValid_ = std::min(forwardValid_, t);
    backwardValid_ = std::max(backwardValid_, t + 1);
}

// The plain search's set (see walkPlainSearch): a candidate is taken when some cover
// of at most `count` cities holds it and every city taken before it.
std::optional<Set<std::string>> FrontierCover::firstCover(int count,
                                                          const std::atomic<bool>* stop) {
    stop_ = stop;
    const int cities = static_cast<int>(index_.names.size());
    for (int city = 0; city < cities; ++city) {
        if (forced_[city] != 0) {
            force(city, false);
        }
    }
    if (fewest() > count || stopped()) {
        return std::nullopt;
    }
    return walkPlainSearch(index_, count, [this, count](int target, const std::vector<char>&) {
        if (stopped()) {
            return -1;
        }
        for (const int candidate : index_.candidates[target]) {
            if (cheapestWith(candidate) <= count) {
                force(candidate, true);
                return candidate;
            }
        }
        return -1;
    });
}
