// The outcome of every host operation of the DOS layer that can fail.
//
// A Status is either success or one failure: the operation that failed, the
// DOS path it was working on (as the program named it) and the host's error
// number. Callers test ok(), ask notfound() when a missing file is an
// ordinary case, and turn the rest into their own messages; message() gives
// a one-line text for people ("cannot open CAT\NORDICST: Permission
// denied").
#ifndef OMBRIX_DOS_STATUS_H_
#define OMBRIX_DOS_STATUS_H_

#include <string>

namespace dos {

// What was being done. The names read as verbs in message().
enum class Op {
  none,     // success
  open,     // opening or creating a file
  read,
  write,
  seek,
  close,
  fsync,    // making written data durable
  rename,
  replace,  // putting a new file in the place of an old one
  remove,
  mkdir,
  copy,
  lock,
  chdir,    // making a folder or drive current
  start,    // starting a program
};

class Status {
 public:
  // Success.
  Status() = default;
  // The failure of |op| on |dospath| with the host error number |err|
  // (never 0: a failure without a number of its own is EIO).
  static Status error(Op op, const std::string& dospath, int err);

  bool ok() const { return op_ == Op::none; }
  // True when the failure is that the file, a folder on its path or its
  // drive does not exist (ENOENT, ENOTDIR).
  bool notfound() const;

  Op op() const { return op_; }
  const std::string& path() const { return path_; }
  int errnum() const { return errnum_; }  // 0 for success

  // "cannot <op> <path>: <host's text for the error>"; "OK" for success.
  std::string message() const;

 private:
  Op op_ = Op::none;
  std::string path_;
  int errnum_ = 0;
};

}  // namespace dos

#endif  // OMBRIX_DOS_STATUS_H_
