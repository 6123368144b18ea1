/*
 * Runs programs in scratch drives and compares status, output and files with what a table row
 * states, or with looser bounds for random input. Both kinds lay out the drive, take a snapshot,
 * run, and compare a second snapshot with the first. Failures are recorded without stopping, so
 * later rows and seeds still run.
 */
#include "testkit/table.h"

#include <gtest/gtest.h>

namespace testkit {

void check(const Table& table, const Row& row) {
  SCOPED_TRACE(row.what);
  Scratch s;
  s.lay(changed(table.files, row.setup));
  for (const auto& e : row.env) s.set(e.first, e.second);
  // Taken from the disk and not from the table, so that it includes the parent folders lay() made.
  Files before = s.snapshot();
  s.limitfilesize(row.fullat, false);
  Result r = s.run(program(table.program), row.args, table.cwd, row.input);
  EXPECT_EQ(r.status, row.status);
  EXPECT_EQ(r.out, row.out);
  EXPECT_EQ(r.err, row.err);
  EXPECT_EQ(difference(s.snapshot(), changed(before, row.changes)), "");
}

void check(const Table& table, const std::vector<Row>& rows) {
  for (const Row& row : rows) check(table, row);
}

void checknoise(const Table& table, unsigned seeds, const std::function<NoiseRun(unsigned)>& make,
                int most, const std::function<bool(const std::string& path)>& writable,
                const std::function<void(const Scratch&, const Result&)>& more) {
  for (unsigned seed = 1; seed <= seeds; ++seed) {
    SCOPED_TRACE(seed);
    NoiseRun run = make(seed);
    Scratch s;
    // The drive holds just what make() gave; the table's own files are not laid here.
    s.lay(run.files);
    Files before = s.snapshot();
    Result r = s.run(program(table.program), run.args, table.cwd, run.input);
    // Scratch::run() gives -1 for a child that a signal ended.
    EXPECT_GE(r.status, 0);
    EXPECT_LE(r.status, most);
    Files after = s.snapshot();
    // Drops writable paths from both sides, so that what remains must match exactly, new files
    // included. erase() gives the next position, which keeps the loop valid.
    for (auto* side : {&before, &after})
      for (auto f = side->begin(); f != side->end();)
        f = writable(f->first) ? side->erase(f) : std::next(f);
    EXPECT_EQ(difference(after, before), "");
    if (more) more(s, r);
  }
}

}  // namespace testkit
