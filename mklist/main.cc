#include "dos/console.h"
#include "mklist/run.h"

// Messages, the memory message included, go to standard error: standard
// output is the push list.
int main(int argc, char** argv) {
  return dos::guard(argc, argv, mklist::run, dos::Stream::err);
}
