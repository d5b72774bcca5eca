// The steps a search reported, in order, up to a limit: the part the three traces share.
// Past the limit a step is dropped and the log says it was cut short.
//
//   StepLog<ScheduleStep> log(kDefaultStepLimit);
//   log.add({ScheduleStep::Kind::Push, 2});
//   if (log.truncated()) { /* the search went on past the limit */ }
#pragma once

#include <cstddef>
#include <vector>

template <typename Step>
class StepLog {
  public:
    explicit StepLog(std::size_t limit) : limit_(limit) {}

    void add(const Step& step) {
        if (steps_.size() >= limit_) {
            truncated_ = true;
            return;
        }
        steps_.push_back(step);
    }

    std::size_t size() const { return steps_.size(); }
    const Step& operator[](std::size_t k) const { return steps_[k]; }
    // True when the search went on past the limit and its later steps are missing.
    bool truncated() const { return truncated_; }
    // Bytes held by the steps.
    std::size_t memoryBytes() const { return steps_.capacity() * sizeof(Step); }

  private:
    std::size_t limit_;
    bool truncated_ = false;
    std::vector<Step> steps_;
};
