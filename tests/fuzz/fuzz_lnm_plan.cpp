// The plan import on any bytes, from seeds of one format: the Little Navmap flight plan (*.lnmpln).
// fuzz_plan.h says what is checked.
#include "fuzz_plan.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return rsbn::fuzz::FuzzPlan(data, size);
}
