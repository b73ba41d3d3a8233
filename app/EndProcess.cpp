#include "app/EndProcess.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace app {

void EndProcess(int code) {
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
#if defined(__SANITIZE_ADDRESS__)
    // The leak check runs at exit, which this skips: what the run still holds is not lost, but
    // anything it let go of without freeing is.
    __lsan_do_leak_check();
#endif
    std::_Exit(code);
}

} // namespace app
