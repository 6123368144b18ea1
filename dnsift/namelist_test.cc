#include "dnsift/namelist.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>

namespace dnsift {
namespace {

Entry named(const std::string& name, const std::string& ext = "") {
  Entry e;
  e.name = name;
  e.ext = ext;
  return e;
}

// A name is found only whole, whatever bytes it holds, and the first entry
// of a name stays the one found.
TEST(DnsiftNameList, FindsTheFirstEntryOfEachName) {
  std::deque<Entry> entries = {named("FOO", ".ZIP"), named("FOOD"), named("\x8F"),
                               named("FOO", ".ARC"), named("A"), named("\x8F", ".EXE")};
  NameList list;
  for (Entry& e : entries) list.insert(e);
  EXPECT_EQ(&entries[0], list.find("FOO"));
  EXPECT_EQ(&entries[1], list.find("FOOD"));
  EXPECT_EQ(&entries[2], list.find("\x8F"));
  EXPECT_EQ(&entries[4], list.find("A"));
  for (const char* n : {"", "FO", "FOOB", "FOO.ZIP", "a", "\x8E", "\x8F\x8F"})
    EXPECT_EQ(nullptr, list.find(n)) << n;
}

}  // namespace
}  // namespace dnsift
