/*
 * Sends the command line to run_headless when requested, otherwise to run_tarvo.
 */
#include "driver/headless.h"
#include "driver/run.h"

int main(int argc, char** argv) {
  if (tarvo::headless_requested(argc, argv)) return tarvo::run_headless(argc, argv);
  return tarvo::run_tarvo(argc, argv);
}
