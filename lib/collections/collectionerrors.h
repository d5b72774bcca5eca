// The misuse reports shared by the collection classes: positions outside the valid
// range and iterators that outlived a change to their collection. Each function
// raises ErrorException through error() and never returns.
#pragma once

#include <string>

namespace collections {

// "<className>::<label>: index of <index> is outside of valid range " followed by
// "[low..high]" (or "[low]", or "[]") when the collection holds elements, or by
// " (empty vector)" when it holds none.
[[noreturn]] void reportIndexOutOfRange(const char* className, const char* label, long long index,
                                        int low, int high, bool empty);

// "<className>::<label>: (<row>, <column>) is outside of valid range [<range>]" where the
// range is "(0, 0)..(lastRow, lastColumn)" when both last indices are positive, "(0, 0)"
// when both are 0, and empty otherwise.
[[noreturn]] void reportGridPosition(const char* className, const char* label, int row, int column,
                                     int rowCount, int columnCount);

// The two-line report of a for-each loop or iterator whose collection changed under it;
// a non-empty prefix is put in front with ": ".
[[noreturn]] void reportModifiedDuringIteration(const std::string& prefix = "");

// Raises the modification report when the counter remembered by an iterator no longer
// matches its collection's.
inline void checkUnmodified(int rememberedChangeCount, int currentChangeCount) {
    if (rememberedChangeCount != currentChangeCount) {
        reportModifiedDuringIteration();
    }
}

}  // namespace collections
