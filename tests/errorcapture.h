// Runs a callable and gives back the message of the ErrorException it raised, or
// "<no error>" when it returned normally.
#pragma once

#include "system/error.h"

#include <string>

template <typename Fn>
std::string errorMessageOf(Fn&& fn) {
    try {
        fn();
    } catch (const ErrorException& ex) {
        return ex.what();
    }
    return "<no error>";
}

inline const std::string kModifiedMessage =
    "Collection modified during iteration. Iterator is now invalid.\n"
    "Do not modify a collection during a for-each loop or iterator traversal.";
