/*
 * Passes each address to OpenWebAddress with the launcher kept since construction.
 */
#include "engine/services/WebBrowser.h"

#include "engine/services/WebAddress.h"

namespace engine {

bool WebBrowser::Open(std::string_view address) {
    return OpenWebAddress(address, launcher_.c_str());
}

} // namespace engine
