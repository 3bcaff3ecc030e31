// MemoryStore: a settings store that lives in memory, for tests, so that no
// test reads or writes the user's configuration.
#pragma once
#include <map>

#include "platform/store.h"

namespace kurvelon {

class MemoryStore : public SettingsStore {
public:
    std::optional<std::string> Get(const std::string& key) const override {
        auto it = values.find(key);
        if (it == values.end()) return std::nullopt;
        return it->second;
    }
    void Set(const std::string& key, const std::string& value) override { values[key] = value; }

    std::map<std::string, std::string> values;
};

}  // namespace kurvelon
