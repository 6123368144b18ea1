// Inside the host layer only: the search for plain text lines in what a
// file has read ahead (see plainlines() in file.h), in a vector form where
// the machine has one and a plain form that every machine runs. Both give
// the same answer for every input.
#ifndef OMBRIX_DOS_INTERNAL_SCAN_H_
#define OMBRIX_DOS_INTERNAL_SCAN_H_

#include <cstddef>

namespace dos {
namespace internal {

// As plainlines() in file.h, on the |n| bytes at |p|.
size_t plainends(const char* p, size_t n, size_t limit, size_t* ends, size_t most);

// The same, without vector instructions.
size_t plainendsplain(const char* p, size_t n, size_t limit, size_t* ends, size_t most);

}  // namespace internal
}  // namespace dos

#endif  // OMBRIX_DOS_INTERNAL_SCAN_H_
