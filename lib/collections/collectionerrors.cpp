/*
 * Composes the text of each misuse report in full and hands it to error() as the last step. The
 * functions share no state, and being declared noreturn they depend on error() always throwing.
 */
#include "collections/collectionerrors.h"

#include "system/error.h"

#include <sstream>

namespace collections {

void reportIndexOutOfRange(const char* className, const char* label, long long index, int low,
                           int high, bool empty) {
    std::ostringstream out;
    out << className << "::" << label << ": index of " << index << " is outside of valid range ";
    if (empty) {
        out << " (empty vector)";
    } else {
        out << "[";
        // With low above high, such as 0 and -1, neither branch prints and the range reads "[]".
        if (low < high) {
            out << low << ".." << high;
        } else if (low == high) {
            out << low;
        }
        out << "]";
    }
    error(out.str());
}

void reportGridPosition(const char* className, const char* label, int row, int column, int rowCount,
                        int columnCount) {
    // A count of 0 gives -1 here, which matches neither branch below; 3 rows by 4 columns give
    // "(0, 0)..(2, 3)".
    const int lastRow = rowCount - 1;
    const int lastColumn = columnCount - 1;
    std::ostringstream out;
    out << className << "::" << label << ": (" << row << ", " << column << ")"
        << " is outside of valid range [";
    if (lastRow > 0 && lastColumn > 0) {
        out << "(0, 0)..(" << lastRow << ", " << lastColumn << ")";
    } else if (lastRow == 0 && lastColumn == 0) {
        out << "(0, 0)";
    }
    out << "]";
    error(out.str());
}

void reportModifiedDuringIteration(const std::string& prefix) {
    std::string message = prefix;
    // Without this test an empty prefix would leave the message starting with a stray ": ".
    if (!message.empty()) {
        message += ": ";
    }
    message +=
        "Collection modified during iteration. Iterator is now invalid.\n"
        "Do not modify a collection during a for-each loop or iterator traversal.";
    error(message);
}

}  // namespace collections
