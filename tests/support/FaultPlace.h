#pragma once
// Content readers lead each fault with its place, "FILE:LINE:COLUMN: ". Tests of what a fault
// says compare the rest; where it points is tested once for every file kind (JsonTextTest).
#include <cctype>
#include <string>
#include <string_view>

namespace support {

// `fault` without its place in `file`; "" when it does not begin with one.
inline std::string WithoutPlace(std::string_view fault, std::string_view file) {
    if (fault.substr(0, file.size()) != file) return "";
    std::size_t at = file.size();
    for (int number = 0; number < 2; ++number) {
        if (at >= fault.size() || fault[at] != ':') return "";
        const std::size_t digits = ++at;
        while (at < fault.size() && std::isdigit(static_cast<unsigned char>(fault[at])))
            ++at;
        if (at == digits) return "";
    }
    if (fault.substr(at, 2) != ": ") return "";
    return std::string(fault.substr(at + 2));
}

} // namespace support
