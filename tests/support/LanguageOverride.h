#pragma once
// Sets LANGUAGE, which the system language is read from first, for one scope.
#include <cstdlib>
#include <optional>
#include <string>

namespace support {

class LanguageOverride {
public:
    explicit LanguageOverride(const char* locale) {
        if (const char* old = std::getenv("LANGUAGE")) saved_ = old;
        setenv("LANGUAGE", locale, 1);
    }
    ~LanguageOverride() {
        if (saved_)
            setenv("LANGUAGE", saved_->c_str(), 1);
        else
            unsetenv("LANGUAGE");
    }
    LanguageOverride(const LanguageOverride&) = delete;
    LanguageOverride& operator=(const LanguageOverride&) = delete;

private:
    std::optional<std::string> saved_;
};

} // namespace support
