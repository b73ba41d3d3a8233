#pragma once
// Opening a web page in the player's browser.
#include <string_view>

namespace engine {

// True for an http:// or https:// address (scheme in any case) with a host, made only of
// printable ASCII without spaces, control characters or the characters a shell gives a meaning
// to ($ ` ; | & ' " \ < > ( ) { } * ! ^); any of those must come percent-encoded. The launcher
// is started without a shell all the same: this keeps a launcher that is itself a script from
// being led astray by an address.
bool IsOpenableWebAddress(std::string_view address);

// Hands an openable address to `launcher` (searched in PATH) as its only argument, started
// directly, without a shell. Returns false for an address that is not openable or when the
// launcher could not be started. Does not wait for the launcher; it is reaped when it ends.
bool OpenWebAddress(std::string_view address, const char* launcher = "xdg-open");

} // namespace engine
