#pragma once
// The per-user settings store: values by section and key, read with a default
// and written one by one. Values are bytes (paths as the system gives them).

#include <string>

namespace tw {

class UserStore {
public:
    virtual ~UserStore() = default;
    virtual std::string value(const std::string& section, const std::string& key,
                              const std::string& defaultValue) const = 0;
    virtual void setValue(const std::string& section, const std::string& key,
                          const std::string& value) = 0;
    virtual void remove(const std::string& section, const std::string& key) = 0;
    // Writes pending changes out now; false when the store could not be written.
    virtual bool sync() = 0;
};

} // namespace tw
