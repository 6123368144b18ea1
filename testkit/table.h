// Tables of end-to-end cases: each row runs a program once in a scratch
// drive of its own and states all that the run must give and change.
#ifndef OMBRIX_TESTKIT_TABLE_H_
#define OMBRIX_TESTKIT_TABLE_H_

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "testkit/testkit.h"

namespace testkit {

// One run of a table.
struct Row {
  const char* what;
  Changes setup;  // applied to the table's files before the run
  std::vector<std::string> args;
  int status;
  std::string out;
  Changes changes;  // what the run changes; everything else stays
  std::string input = "";                       // standard input
  std::map<std::string, std::string> env = {};  // set for the run
  size_t fullat = 0;  // when set, a write that would grow a file past this
                      // many bytes fails
  std::string err = "";  // standard error
};

// |row| with |err| as what it must write to standard error.
inline Row saying(Row row, const std::string& err) {
  row.err = err;
  return row;
}

// Where and over what a table's rows run.
struct Table {
  std::string program;  // the program's name, as program() takes it
  Files files;          // the scratch drive of every row, before its setup
  std::string cwd;      // the folder every run starts in
};

// Runs |row| and checks its status, its output, its standard error, and
// that the files are those before the run with the row's changes.
void check(const Table& table, const Row& row);
void check(const Table& table, const std::vector<Row>& rows);

// One run over random input: the files of the whole drive, the command
// line and standard input.
struct NoiseRun {
  Files files;
  std::vector<std::string> args;
  std::string input = "";
};

// For each seed from 1 to |seeds|, runs the table's program in the table's
// folder over what |make| gives for the seed. Each run must end with a
// status from 0 to |most|, never a signal, and change no file that
// |writable| refuses. |more|, when given, checks the run further.
void checknoise(const Table& table, unsigned seeds, const std::function<NoiseRun(unsigned)>& make,
                int most, const std::function<bool(const std::string& path)>& writable,
                const std::function<void(const Scratch&, const Result&)>& more = nullptr);

}  // namespace testkit

#endif  // OMBRIX_TESTKIT_TABLE_H_
