/*
 * Keeps settings as strings under string keys, in an INI file through QSettings or, when the path
 * names something other than a regular file, in a map that ends with the run. GetStore prefers the
 * store a ScopedStore has installed; without one it opens the settings file on the first such call
 * and keeps that store until the program exits.
 */
#include "platform/store.h"
#include "expr/tr.h"

#include <QSettings>
#include <QStandardPaths>
#include <filesystem>
#include <iostream>
#include <map>

#include "platform/qtprivate.h"

namespace kurvelon {

namespace {

class QtStore : public SettingsStore {
public:
    explicit QtStore(const std::string& path) : settings_(detail::ToQ(path), QSettings::IniFormat) {}
    std::optional<std::string> Get(const std::string& key) const override {
        // An invalid QVariant means the key is absent; a key stored with an empty string still
        // answers "", not nullopt.
        const QVariant v = settings_.value(detail::ToQ(key));
        if (!v.isValid()) return std::nullopt;
        return detail::FromQ(v.toString());
    }
    void Set(const std::string& key, const std::string& value) override {
        // QSettings holds the change in memory and writes the file later, from the event loop or
        // on destruction, so a failed write does not show here.
        settings_.setValue(detail::ToQ(key), detail::ToQ(value));
    }

private:
    mutable QSettings settings_;
};

// What is remembered when the settings file cannot be used: for this run only.
class RunStore : public SettingsStore {
public:
    std::optional<std::string> Get(const std::string& key) const override {
        const auto it = values_.find(key);
        if (it == values_.end()) return std::nullopt;
        return it->second;
    }
    void Set(const std::string& key, const std::string& value) override { values_[key] = value; }

private:
    std::map<std::string, std::string> values_;
};

const char* KindName(std::filesystem::file_type type) {
    switch (type) {
    case std::filesystem::file_type::directory: return Tr("folder");
    case std::filesystem::file_type::fifo: return Tr("pipe");
    case std::filesystem::file_type::socket: return Tr("socket");
    case std::filesystem::file_type::block:
    case std::filesystem::file_type::character: return Tr("device");
    default: return Tr("special file");
    }
}

// Not owned; null means that GetStore falls back to the settings file.
SettingsStore* g_store = nullptr;

}  // namespace

std::string SettingsFilePath() {
    // Where QSettings keeps the user's settings of organisation "Kurvelon",
    // application "kurvelon".
    return detail::FromQ(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)) +
           "/Kurvelon/kurvelon.conf";
}

// Both values enter the message through one arg call, so a "%2" inside the path is not replaced by
// the kind.
std::unique_ptr<SettingsStore> OpenSettingsFile(const std::string& path, std::ostream& warnings) {
    std::error_code ec;
    const std::filesystem::file_status st = std::filesystem::status(path, ec);
    // status follows symbolic links, so a link to a regular file passes. A path that does not
    // exist yet, or whose status cannot be read, also goes on to QSettings.
    if (!ec && std::filesystem::exists(st) && !std::filesystem::is_regular_file(st)) {
        // Reading a pipe or a device could wait for ever, before any window
        // shows; the program starts with its defaults instead.
        warnings << "kurvelon: "
                 << QString::fromUtf8(Tr("the settings file %1 is not a regular file (it is a %2); it is neither read "
                                         "nor written"))
                        .arg(QString::fromStdString(path), QString::fromUtf8(KindName(st.type())))
                        .toStdString()
                 << "\n";
        return std::make_unique<RunStore>();
    }
    return std::make_unique<QtStore>(path);
}

SettingsStore& GetStore() {
    if (g_store) return *g_store;
    // Initialised once, so the warning appears at most once, and not at all while an installed
    // store answers every call.
    static const std::unique_ptr<SettingsStore> store = OpenSettingsFile(SettingsFilePath(), std::cerr);
    return *store;
}

// Scopes nest by each remembering the store before it, so they must end in reverse order; `store`
// must outlive its scope.
ScopedStore::ScopedStore(SettingsStore& store) : previous_(g_store) { g_store = &store; }
ScopedStore::~ScopedStore() { g_store = previous_; }

}  // namespace kurvelon
