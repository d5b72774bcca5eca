// The shipped test files that a plain backtracking search, as the starter's stubs
// describe it, takes too long on: trying every assignment or every choice of
// stockpiles there takes seconds to minutes. They are for timing a search that cuts
// off hopeless branches; --test-solvers leaves them out unless told --all, and the
// self-checks leave the same files out.
#pragma once

#include <string>
#include <vector>

// The files by name, as shippedTestFiles() lists them.
const std::vector<std::string>& testFilesTooSlowForPlainSearch();

// Whether `name` is one of them.
bool isTooSlowForPlainSearch(const std::string& name);
