#include "judge/randomcheck.h"

#include <algorithm>
#include <map>

#include "judge/randomcasegen.h"

namespace {

const int kDrawsPerCase = 20;

// Remembers every verdict by the case's text: shrinking often reaches the same case
// along two paths, and a judge call is dear.
class CachedJudge {
  public:
    explicit CachedJudge(const JudgeCase& judge) : judge_(judge) {}

    bool knows(const RandomCase& randomCase) const { return verdicts_.count(randomCase.text) != 0; }

    const std::string& failureOf(const RandomCase& randomCase) {
        const auto found = verdicts_.find(randomCase.text);
        if (found != verdicts_.end()) {
            return found->second;
        }
        return verdicts_.emplace(randomCase.text, judge_(randomCase)).first->second;
    }

  private:
    const JudgeCase& judge_;
    std::map<std::string, std::string> verdicts_;
};

// Greedy descent: the first shrink that still fails becomes the case to shrink
// further, until none fails or the calls run out. Verdicts already known cost no
// call, so a spent budget still lets the descent follow them.
void shrink(rc::Shrinkable<RandomCase> failing, CachedJudge& judge, int maxCalls,
            RandomCheck& check) {
    int calls = 0;
    bool descended = true;
    while (descended) {
        descended = false;
        rc::Seq<rc::Shrinkable<RandomCase>> shrinks = failing.shrinks();
        while (rc::Maybe<rc::Shrinkable<RandomCase>> next = shrinks.next()) {
            const RandomCase candidate = next->value();
            if (candidate.text == check.smallest.text) {
                continue;
            }
            if (!judge.knows(candidate)) {
                if (calls == maxCalls) {
                    continue;
                }
                ++calls;
            }
            const std::string& failure = judge.failureOf(candidate);
            if (!failure.empty()) {
                check.smallest = candidate;
                check.failure = failure;
                failing = *next;
                descended = true;
                break;
            }
        }
    }
}

}  // namespace

RandomCheck checkRandomCases(AnswerProblem problem, std::uint64_t seed, int cases,
                             const JudgeCase& judge, const RandomLimits& limits) {
    RandomCheck check;
    check.seed = seed;
    check.problem = problem;
    const rc::Gen<RandomCase> generator = randomCases(problem);
    CachedJudge cached(judge);
    rc::Random random(seed);
    const int toRun = std::max(0, std::min(cases, limits.maxCases));
    for (int i = 0; i < toRun; ++i) {
        // Small cases repeat (one city has one map); a repeat is drawn again, a few
        // times, so that the cases run are mostly distinct.
        rc::Shrinkable<RandomCase> generated = generator(random.split(), rc::kNominalSize);
        RandomCase randomCase = generated.value();
        for (int draw = 1; draw < kDrawsPerCase && cached.knows(randomCase); ++draw) {
            generated = generator(random.split(), rc::kNominalSize);
            randomCase = generated.value();
        }
        ++check.casesRun;
        const std::string failure = cached.failureOf(randomCase);
        if (!failure.empty()) {
            check.passed = false;
            check.smallest = randomCase;
            check.failure = failure;
            shrink(generated, cached, std::max(0, limits.maxShrinkCalls), check);
            break;
        }
    }
    return check;
}
