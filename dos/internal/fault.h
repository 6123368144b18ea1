// Inside the host layer only: the fault seam, which makes one chosen host
// operation fail as the disk or the system would, so that tests can show
// what a program does on every failure it can meet.
//
// The seam is built only into builds with the tests (OMBRIX_TESTS, which
// defines OMBRIX_FAULT_SEAM); release packages are built without the tests,
// and so without the seam. Without it fault() is a constant 0 and none of
// the variables below is read.
//
// It is driven by two environment variables, read once when the program
// starts and then removed from its environment, so that programs it starts
// run without faults:
//
//   OMBRIX_FAULT=N:ERR  or  OMBRIX_FAULT=OP:N:ERR
//     The Nth counted host operation (from 1), or the Nth of kind OP, fails
//     with the error ERR, a number or a name such as EIO, ENOSPC, EACCES,
//     EROFS, EPERM, ENOENT, EEXIST, EINTR, EBADF, EDQUOT, ENOLCK (the list
//     is in fault-posix.cc). OP is one of open read write close fsync
//     rename replace remove mkdir copy lock.
//     Every later operation runs normally.
//   OMBRIX_FAULT_LOG=<host path>
//     When the program ends normally, one line is added to this file:
//     "<count> <verdict>", where count is how many operations were counted
//     (of kind OP when one is given) and verdict is "failed <op> <path>"
//     for the operation made to fail, or "unreached" when N was never
//     reached. A walk over every failure point runs N = 1, 2, 3 ... until a
//     run logs "unreached".
//
// Counted operations: each open(2), read(2), write(2) and close(2) of a
// file, each fsync(2) of a file or of the folder a rename went into, the
// renames of rename() and replace() and of a whole write, each unlink(2)
// of remove(), mkdir(2), the start of each copy() and each lock taken.
#ifndef OMBRIX_DOS_INTERNAL_FAULT_H_
#define OMBRIX_DOS_INTERNAL_FAULT_H_

#include <string>

#include "dos/status.h"

namespace dos {
namespace internal {

#ifdef OMBRIX_FAULT_SEAM

// Counts one operation |op| on |dospath|: the error number it must fail
// with, or 0 when it is to be done.
int fault(Op op, const std::string& dospath);

// For tests in the same process: arms the seam as OMBRIX_FAULT=|setting| would
// (an empty setting disarms it) and restarts the count. False for a setting that
// does not parse.
bool armfault(const std::string& setting);
// The operations counted since the seam was armed, and whether the chosen
// one was made to fail.
long faultcount();
bool faultfired();

constexpr bool kFaultSeam = true;

#else

inline int fault(Op, const std::string&) { return 0; }
inline bool armfault(const std::string&) { return false; }
inline long faultcount() { return 0; }
inline bool faultfired() { return false; }

constexpr bool kFaultSeam = false;

#endif

}  // namespace internal
}  // namespace dos

#endif  // OMBRIX_DOS_INTERNAL_FAULT_H_
