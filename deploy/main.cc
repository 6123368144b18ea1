/*
 * Exits with whatever usage::start returns for deploy::run and its usage text.
 */
#include "deploy/deploy.h"
#include "shared/usage.h"

int main(int argc, char** argv) {
  return usage::start(argc, argv, {"deploy", deploy::usagetext}, deploy::run);
}
