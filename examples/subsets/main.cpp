// Lists every subset of a set of words, the classic include-or-leave-out recursion.
// One line at the top of the recursive function lets it be watched: run the program
// with --watch to step through its calls once it has answered.
#include <iostream>
#include <sstream>
#include <string>

#include "collections/set.h"
#include "collections/vector.h"
#include "console/input.h"
#include "watch/watchcall.h"

namespace {

const char* const kPrompt = "Enter the elements, separated by blanks: ";

// The subsets without the first element, then each of them with it.
Vector<Set<std::string>> subsets(const Set<std::string>& elements) {
    WATCH_CALL(elements);
    if (elements.isEmpty()) {
        Vector<Set<std::string>> onlyTheEmptySet;
        onlyTheEmptySet.add({});
        return WATCH_RESULT(onlyTheEmptySet);
    }
    const std::string first = elements.first();
    Vector<Set<std::string>> result = subsets(elements - first);
    const int withoutFirst = result.size();
    for (int i = 0; i < withoutFirst; ++i) {
        result.add(result[i] + first);
    }
    return WATCH_RESULT(result);
}

}  // namespace

#include "console/console.h"

int main() {
    std::istringstream words(getLine(kPrompt));
    Set<std::string> elements;
    std::string word;
    while (words >> word) {
        elements.add(word);
    }
    const Vector<Set<std::string>> all = subsets(elements);
    std::cout << "The " << all.size() << (all.size() == 1 ? " subset of " : " subsets of ")
              << elements << ":" << std::endl;
    for (const Set<std::string>& subset : all) {
        std::cout << subset << std::endl;
    }
    return 0;
}
