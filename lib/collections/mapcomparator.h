// The ordering object of a Map: an abstract less-than.
// TemplateComparator adapts any less-than function object (std::less<K> by default).
// A comparator never changes once made, so maps hold it as shared and const, and
// copying a map shares it instead of cloning it.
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
};

template <typename K, typename Less = std::less<K>>
class TemplateComparator : public MapComparator<K> {
  public:
    constexpr TemplateComparator() = default;
    explicit TemplateComparator(Less less) : less_(std::move(less)) {}

    bool lessThan(const K& a, const K& b) const override { return less_(a, b); }

  private:
    Less less_;
};

// The one comparator by the key type's own less-than, shared by every map made
// without an ordering of its own. It is built at compile time, so it is ready before
// any map of another static object is made, and never destroyed (the union's
// destructor leaves it alone), so such maps keep their ordering until the very end.
template <typename K>
union DefaultComparatorHolder {
    constexpr DefaultComparatorHolder() : comparator() {}
    ~DefaultComparatorHolder() {}
    TemplateComparator<K> comparator;
};

template <typename K>
inline const DefaultComparatorHolder<K> defaultComparatorHolder{};

// A pointer to that instance that owns nothing, so taking, copying and dropping it
// touches no reference count.
template <typename K>
std::shared_ptr<const MapComparator<K>> defaultComparator() {
    return std::shared_ptr<const MapComparator<K>>(std::shared_ptr<const MapComparator<K>>(),
                                                   &defaultComparatorHolder<K>.comparator);
}

}  // namespace collections
