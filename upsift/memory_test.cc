// A failed allocation while the push list is read ends the run with the
// memory message: an attached text is never dropped quietly. This binary
// replaces the global allocator so that a test can make it fail.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "dos/console.h"
#include "upsift/reader.h"

namespace {

bool starve = false;  // while set, every allocation fails

}  // namespace

// This new and delete are a malloc and free pair; GCC sees only the free.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n) {
  if (starve) throw std::bad_alloc();
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

namespace upsift {
namespace {

int classifystarved(const std::vector<std::string>&) {
  std::string line = "P:" + std::string(100, 'x');
  std::optional<std::string> held;
  starve = true;
  classify(line, held);
  starve = false;
  return held ? 1 : 0;
}

TEST(UpsiftMemory, NoMemoryForAnAttachedTextEndsTheRun) {
  char name[] = "upsift$";
  char* argv[] = {name, nullptr};
  int status = dos::guard(1, argv, classifystarved);
  starve = false;
  EXPECT_EQ(-1, status);
}

}  // namespace
}  // namespace upsift
