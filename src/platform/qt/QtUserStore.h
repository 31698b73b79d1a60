#pragma once
// The per-user store over QSettings, under the application title "Tonewright 2004".

#include "platform/UserStore.h"

#include <filesystem>
#include <memory>

class QSettings;

namespace tw {

inline constexpr const char* applicationTitle = "Tonewright 2004";

class QtUserStore : public UserStore {
public:
    // The user's own store.
    QtUserStore();
    // A store kept in this ini file instead (tests point it at a temporary folder).
    explicit QtUserStore(const std::filesystem::path& iniFile);
    ~QtUserStore() override;

    std::string value(const std::string& section, const std::string& key,
                      const std::string& defaultValue) const override;
    void setValue(const std::string& section, const std::string& key,
                  const std::string& value) override;
    void remove(const std::string& section, const std::string& key) override;
    bool sync() override;

private:
    std::unique_ptr<QSettings> settings_;
};

} // namespace tw
