// A scratch folder that is drive C: for the test process itself, with the
// current directory inside it; everything is put back afterwards, and the
// fault seam is disarmed.
#ifndef OMBRIX_TESTKIT_DOS_FIXTURE_H_
#define OMBRIX_TESTKIT_DOS_FIXTURE_H_

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "dos/file.h"
#include "dos/internal/fault.h"
#include "dos/path.h"
#include "testkit/testkit.h"

// The file opened, or none when the open failed.
inline std::unique_ptr<dos::File> openfile(const std::string& dospath, dos::Mode mode,
                                           bool text) {
  std::unique_ptr<dos::File> f;
  dos::File::open(dospath, mode, text, &f);
  return f;
}
// The host path of |dospath|, or "" when it has none.
inline std::string host(const std::string& dospath) {
  std::string h;
  return dos::hostpath(dospath, &h).ok() ? h : "";
}

class DosTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char buf[4096];
    olddir_ = ::getcwd(buf, sizeof buf) ? buf : "/";
    setenv("OMBRIX_DRIVE_C", s_.root().c_str(), 1);
    ASSERT_EQ(0, ::chdir(s_.root().c_str()));
  }
  void TearDown() override {
    dos::internal::armfault("");
    for (const std::string& v : vars_) unsetenv(v.c_str());
    unsetenv("OMBRIX_DRIVE_C");
    ASSERT_EQ(0, ::chdir(olddir_.c_str()));
  }
  // Sets an environment variable for this test only.
  void setvar(const std::string& name, const std::string& value) {
    setenv(name.c_str(), value.c_str(), 1);
    vars_.push_back(name);
  }
  void cd(const std::string& rel) { ASSERT_EQ(0, ::chdir(s_.path(rel).c_str())); }

  testkit::Scratch s_;

 private:
  std::string olddir_;
  std::vector<std::string> vars_;
};

#endif  // OMBRIX_TESTKIT_DOS_FIXTURE_H_
