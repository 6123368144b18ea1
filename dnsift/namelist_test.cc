/*
 * Checks the name order, insertion, search and the choice of a walk's start. Built makes a list
 * from names in a given order and owns the entries, since the list only points at them. Its walk()
 * follows the chain from head to tail and tests the back links too, so comparing its result with a
 * sorted list covers both directions.
 */
#include "dnsift/namelist.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

namespace dnsift {
namespace {

// A list built from names in the order given.
struct Built {
  // A deque keeps its elements in place when it grows at the end, so the pointers held by the list
  // stay valid.
  std::deque<Entry> entries;
  NameList list;

  explicit Built(const std::vector<std::string>& names) {
    for (const std::string& n : names) add(n);
  }
  Entry& add(const std::string& name) {
    entries.push_back(Entry{});
    entries.back().name = name;
    // The first entry has to start the list, because an insertion needs walk positions to begin
    // from.
    if (list.empty()) list.start(entries.back());
    else list.insert(entries.back());
    return entries.back();
  }
  // The names from head to tail, checking the back links on the way.
  std::vector<std::string> walk() const {
    std::vector<std::string> names;
    const Entry* before = nullptr;
    for (const Entry* e = list.head; e; e = e->next) {
      EXPECT_EQ(before, e->prev);
      names.push_back(e->name);
      before = e;
    }
    // After the loop this is the last entry reached, or null for an empty list.
    EXPECT_EQ(before, list.tail);
    return names;
  }
  const Entry* find(const std::string& name) {
    Entry probe;
    probe.name = name;
    return list.find(probe);
  }
};

TEST(DnsiftCmpname, ComparesUnsignedBytesAndPrefixesLower) {
  EXPECT_LT(cmpname("FOO", "FOOD"), 0);
  EXPECT_GT(cmpname("\x80", "Z"), 0);
  EXPECT_LT(cmpname("", "A"), 0);
  EXPECT_EQ(0, cmpname("FOO", "FOO"));
}

TEST(DnsiftNameList, InsertsInOrderOnceEachFromAnyStart) {
  const std::vector<std::string> sorted = {"A", "ABC", "B", "FOO", "FOOD", "M",
                                           "Z", "\x8F", "\xE1X"};
  // The last two orders hold repeats, which must not show up in the walk.
  const std::vector<std::vector<std::string>> orders = {
      sorted,
      {"\xE1X", "\x8F", "Z", "M", "FOOD", "FOO", "B", "ABC", "A"},
      {"M", "A", "Z", "FOO", "\xE1X", "B", "FOOD", "ABC", "\x8F", "M", "A", "\xE1X"},
      {"FOO", "FOOD", "FOO", "A", "Z", "ABC", "Z", "B", "\x8F", "M", "B", "\xE1X"},
  };
  for (size_t k = 0; k < orders.size(); ++k) {
    SCOPED_TRACE(k);
    Built b(orders[k]);
    EXPECT_EQ(sorted, b.walk());
    EXPECT_EQ(&b.entries.front(), b.list.root);
    for (const std::string& n : sorted) {
      const Entry* hit = b.find(n);
      ASSERT_NE(nullptr, hit) << n;
      EXPECT_EQ(n, hit->name);
    }
    // These fall before, between and after the stored names; AB and FOOB differ from a stored name
    // only at or past its end.
    for (const char* n : {"", "0", "AB", "C", "FOOB", "N", "ZZ", "\x90", "\xFF"})
      EXPECT_EQ(nullptr, b.find(n)) << n;
  }
}

TEST(DnsiftNameList, ARepeatedNameIsLeftOut) {
  Built b({"B", "A", "C"});
  Entry& again = b.add("A");
  EXPECT_EQ(nullptr, again.prev);
  EXPECT_EQ(nullptr, again.next);
  EXPECT_EQ((std::vector<std::string>{"A", "B", "C"}), b.walk());
  // The search must still give the entry linked first, not the repeat.
  EXPECT_NE(&again, b.find("A"));
}

TEST(DnsiftPickstart, StartsAtTheLowestNameNotBelow) {
  Built b({"M", "C", "W"});
  Entry* c = b.list.head;
  Entry* m = b.list.root;
  Entry* w = b.list.tail;
  // D lies between C and M and so starts at M; 0xFF is above every name and falls back to the
  // tail.
  struct Case { const char* name; Entry* start; } cases[] = {
      {"M", m}, {"D", m}, {"A", c}, {"", c}, {"C", c}, {"MA", w}, {"W", w}, {"\xFF", w},
  };
  for (const Case& k : cases) {
    b.list.finger = c;
    Entry cur;
    cur.name = k.name;
    b.list.pickstart(cur);
    EXPECT_EQ(k.start, b.list.finger) << k.name;
    EXPECT_EQ(k.start, b.list.mate) << k.name;
  }
}

// Names that share their first letter, in order: every insertion ends
// within two steps of its start, however long the list.
TEST(DnsiftPickstart, AListInOrderCostsTwoStepsAName) {
  Built b({"A0"});
  // Sized once, so no entry moves after the list has linked it.
  std::vector<Entry> more(5000);
  for (size_t i = 0; i < more.size(); ++i) {
    more[i].name = "A" + std::to_string(100000 + i);
    b.list.pickstart(more[i]);
    // Counts the final call that returns 0 as well. Each name here is above all earlier ones, so
    // its walk starts at the tail and links behind it.
    int steps = 1;
    while (b.list.insertstep(more[i])) ++steps;
    ASSERT_LE(steps, 2) << more[i].name;
  }
  for (const Entry& e : more) ASSERT_EQ(&e, b.list.find(e));
}

}  // namespace
}  // namespace dnsift
