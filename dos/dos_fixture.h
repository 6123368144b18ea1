// A scratch folder that is drive C: for the test process itself, with the
// current directory inside it; everything is put back afterwards.
#ifndef OMBRIX_DOS_DOS_FIXTURE_H_
#define OMBRIX_DOS_DOS_FIXTURE_H_

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "testkit/testkit.h"

class DosTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char buf[4096];
    olddir_ = ::getcwd(buf, sizeof buf) ? buf : "/";
    setenv("OMBRIX_DRIVE_C", s_.root().c_str(), 1);
    ASSERT_EQ(0, ::chdir(s_.root().c_str()));
  }
  void TearDown() override {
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

#endif  // OMBRIX_DOS_DOS_FIXTURE_H_
