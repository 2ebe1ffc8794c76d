// The start of a fuzzer whose readers judge dates and that needs nothing else before its first input. Included by
// one source of that fuzzer only.
#pragma once

#include "Harness.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    pelrook::Fuzz::FixTheClock();
    return 0;
}
