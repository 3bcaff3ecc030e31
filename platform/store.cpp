/*
 * Stores settings as strings in QSettings, and lets a scope put another store in front of it
 * through one plain pointer.
 */
#include "platform/store.h"

#include <QSettings>

#include "platform/qtprivate.h"

namespace kurvelon {

namespace {

class QtStore : public SettingsStore {
public:
    std::optional<std::string> Get(const std::string& key) const override {
        const QVariant v = settings_.value(detail::ToQ(key));
        // An absent key gives nullopt rather than empty text.
        if (!v.isValid()) return std::nullopt;
        return detail::FromQ(v.toString());
    }
    void Set(const std::string& key, const std::string& value) override {
        settings_.setValue(detail::ToQ(key), detail::ToQ(value));
    }

private:
    mutable QSettings settings_{QStringLiteral("Kurvelon"), QStringLiteral("kurvelon")};
};

SettingsStore* g_store = nullptr;

}  // namespace

SettingsStore& GetStore() {
    if (g_store) return *g_store;
    static QtStore store;
    return store;
}

// Nested scopes must end in reverse order, since each puts back the pointer it found.
ScopedStore::ScopedStore(SettingsStore& store) : previous_(g_store) { g_store = &store; }
ScopedStore::~ScopedStore() { g_store = previous_; }

}  // namespace kurvelon
