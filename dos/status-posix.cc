/*
 * Builds failure values from a host error number and words them for people; error() settles the
 * fields that notfound() and message() later read.
 */
#include "dos/status.h"

#include <cerrno>
#include <cstring>

namespace dos {

namespace {

const char* verb(Op op) {
  switch (op) {
    case Op::none: break;
    case Op::open: return "open";
    case Op::read: return "read";
    case Op::write: return "write";
    case Op::seek: return "seek in";
    case Op::close: return "close";
    case Op::fsync: return "sync";
    case Op::rename: return "rename";
    case Op::replace: return "replace";
    case Op::remove: return "delete";
    case Op::mkdir: return "create folder";
    case Op::copy: return "copy";
    case Op::lock: return "lock";
    case Op::chdir: return "change to";
    case Op::start: return "start";
  }
  // message() returns before calling this for Op::none, so only a value outside the enumeration
  // ends here.
  return "use";
}

}  // namespace

Status Status::error(Op op, const std::string& dospath, int err) {
  Status s;
  // ok() looks at the operation alone, so a failure stored with Op::none would read as success.
  s.op_ = op == Op::none ? Op::open : op;
  s.path_ = dospath;
  s.errnum_ = err == 0 ? EIO : err;
  return s;
}

bool Status::notfound() const { return errnum_ == ENOENT || errnum_ == ENOTDIR; }

std::string Status::message() const {
  if (ok()) return "OK";
  return std::string("cannot ") + verb(op_) + " " + path_ + ": " + std::strerror(errnum_);
}

}  // namespace dos
