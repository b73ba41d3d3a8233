#pragma once
// The player's web browser as a service of the world, so that tests can stand in for it.
#include <string>
#include <string_view>

namespace engine {

class WebBrowser {
public:
    explicit WebBrowser(std::string launcher = "xdg-open") : launcher_(std::move(launcher)) {}
    virtual ~WebBrowser() = default;
    // Opens an openable web address (see WebAddress.h) through the launcher; false when the
    // address was refused or the launcher could not be started.
    virtual bool Open(std::string_view address);

private:
    std::string launcher_;
};

} // namespace engine
