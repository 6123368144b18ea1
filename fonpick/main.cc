/*
 * Hands the picker's usage text and its run to the shared program start.
 */
#include "fonpick/run.h"
#include "shared/usage.h"

int main(int argc, char** argv) {
  return usage::start(argc, argv, {"fonpick$", fonpick::usagetext}, fonpick::run);
}
