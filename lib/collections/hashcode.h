// hashValue: the hash codes HashMap uses to pick a bucket. Every result is
// non-negative (masked with 0x7FFFFFFF). Strings and the bytes of other plain values
// are hashed from the seed 5381 with the multiplier 33, in wrapping 32-bit arithmetic.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

namespace collections {

constexpr int kHashSeed = 5381;
constexpr int kHashMultiplier = 33;
constexpr int kHashMask = 0x7FFFFFFF;

// hash * 33 + addend, wrapping like 32-bit int arithmetic instead of overflowing.
inline int hashStep(int hash, int addend) {
    return static_cast<int>(static_cast<std::uint32_t>(hash) * kHashMultiplier +
                            static_cast<std::uint32_t>(addend));
}

// The seeded hash of a run of bytes, each taken as a signed char.
inline int hashBytes(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const signed char*>(data);
    int hash = kHashSeed;
    for (std::size_t i = 0; i < size; ++i) {
        hash = hashStep(hash, bytes[i]);
    }
    return hash & kHashMask;
}

}  // namespace collections

inline int hashValue(const std::string& text) {
    return collections::hashBytes(text.data(), text.size());
}

inline int hashValue(const char* text) {
    return hashValue(std::string(text));
}

inline int hashValue(int value) {
    return value & collections::kHashMask;
}

inline int hashValue(short value) {
    return value & collections::kHashMask;
}

inline int hashValue(signed char value) {
    return value & collections::kHashMask;
}

inline int hashValue(unsigned char value) {
    return value;
}

inline int hashValue(unsigned short value) {
    return value;
}

// Any other plain value (char, long, double, bool, enums, pointers ...) hashes its
// bytes: a plain char is not one of the integer types above, so 'a' hashes like "a".
template <typename T,
          typename = std::enable_if_t<std::is_trivially_copyable<T>::value &&
                                      !std::is_class<T>::value && !std::is_array<T>::value>>
int hashValue(const T& value) {
    return collections::hashBytes(&value, sizeof value);
}
