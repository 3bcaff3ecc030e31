// SettingsStore: the few things the program remembers between runs (window
// geometry, recent files, whether to show an exercise at start-up), as
// string values under slash-separated keys. The program asks GetStore(); it
// is kept in the user's configuration (QSettings) unless a test installs
// another one with ScopedStore.
#pragma once
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

namespace kurvelon {

class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual std::optional<std::string> Get(const std::string& key) const = 0;
    virtual void Set(const std::string& key, const std::string& value) = 0;
};

SettingsStore& GetStore();

// The user's settings file: Kurvelon/kurvelon.conf in the configuration
// folder ($XDG_CONFIG_HOME, else ~/.config).
std::string SettingsFilePath();
// The store kept in the INI file at `path` (made when first written). A path
// that exists but is not a regular file (a pipe, a device, a folder) is
// never opened, since reading it could block: a warning goes to `warnings`
// and what the program remembers lasts for this run only.
std::unique_ptr<SettingsStore> OpenSettingsFile(const std::string& path, std::ostream& warnings);

// Installs `store` as the current one for its lifetime.
class ScopedStore {
public:
    explicit ScopedStore(SettingsStore& store);
    ~ScopedStore();
    ScopedStore(const ScopedStore&) = delete;
    ScopedStore& operator=(const ScopedStore&) = delete;

private:
    SettingsStore* previous_;
};

}  // namespace kurvelon
