/*
 * Hands the full-screen toggle to a function of the page.
 */
#include "app/web/PageFullScreen.h"

#include <emscripten.h>

namespace app {

void PageFullScreen::Toggle() {
    EM_ASM({ Module.prismToggleFullScreen(); });
}

} // namespace app
