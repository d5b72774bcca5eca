// The ordering object a Map owns: an abstract less-than with a clone operation, so
// that copying a map copies its ordering too. TemplateComparator adapts any
// less-than function object (std::less<K> by default).
#pragma once

#include <functional>
#include <memory>
#include <utility>

namespace collections {

template <typename K>
class MapComparator {
  public:
    virtual ~MapComparator() = default;
    virtual bool lessThan(const K& a, const K& b) const = 0;
    virtual std::unique_ptr<MapComparator> clone() const = 0;
};

template <typename K, typename Less = std::less<K>>
class TemplateComparator : public MapComparator<K> {
  public:
    TemplateComparator() = default;
    explicit TemplateComparator(Less less) : less_(std::move(less)) {}

    bool lessThan(const K& a, const K& b) const override { return less_(a, b); }
    std::unique_ptr<MapComparator<K>> clone() const override {
        return std::make_unique<TemplateComparator>(less_);
    }

  private:
    Less less_;
};

}  // namespace collections
