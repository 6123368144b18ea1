#include "dnsift/namelist.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

namespace dnsift {
namespace {

// A list built from names in the order given.
struct Built {
  std::deque<Entry> entries;
  NameList list;

  explicit Built(const std::vector<std::string>& names) {
    for (const std::string& n : names) add(n);
  }
  Entry& add(const std::string& name) {
    entries.push_back(Entry{});
    entries.back().name = name;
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
  EXPECT_NE(&again, b.find("A"));
}

TEST(DnsiftPickstart, StartsNearestWithTiesToRootHeadTail) {
  // root M, head C, tail W.
  Built b({"M", "C", "W"});
  Entry* m = b.list.root;
  Entry* c = b.list.head;
  Entry* w = b.list.tail;
  ASSERT_EQ("C", c->name);
  ASSERT_EQ("W", w->name);
  struct Case { const char* name; Entry* finger; Entry* start; } cases[] = {
      {"M", w, m},   // nearest is root
      {"D", m, c},   // nearest is head
      {"V", m, w},   // nearest is tail
      {"H", w, m},   // root and head tie at 5: root
      {"A", m, c},   // head nearest
      {"\xFF", c, w},
      {"O", w, m},   // root 2, tail 8: root
  };
  for (const Case& k : cases) {
    b.list.finger = k.finger;
    Entry cur;
    cur.name = k.name;
    b.list.pickstart(cur);
    EXPECT_EQ(k.start, b.list.finger) << k.name;
    EXPECT_EQ(k.start, b.list.mate) << k.name;
  }
}

TEST(DnsiftPickstart, KeepsTheFingerOnlyWhenStrictlyNearer) {
  Built b({"M", "C", "W"});
  Entry& g = b.add("G");  // between C and M
  Entry cur;
  struct Case { const char* name; Entry* start; } cases[] = {
      {"G", &g},             // finger 0, others farther
      {"F", &g},             // finger 1, head 3, root 7
      {"E", b.list.head},    // finger 2, head 2: head wins the tie
  };
  for (const Case& k : cases) {
    b.list.finger = &g;
    cur.name = k.name;
    b.list.pickstart(cur);
    EXPECT_EQ(k.start, b.list.finger) << k.name;
  }
}

}  // namespace
}  // namespace dnsift
