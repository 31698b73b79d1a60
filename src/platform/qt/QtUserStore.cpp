/*
 * Keeps string values in an ini file through QSettings, each under a path made of section and key.
 * Texts are converted on the way in and back on the way out, so callers deal only in byte strings.
 * QSettings may hold changes in memory for a while; sync() writes them out and tells whether that
 * went well.
 */
#include "platform/qt/QtUserStore.h"

#include <QSettings>

namespace tw {

namespace {
// Latin-1 keeps every byte as it is, whatever the value holds.
QString toQt(const std::string& s) {
    // The explicit size carries zero bytes inside the text across too.
    return QString::fromLatin1(s.data(), qsizetype(s.size()));
}
std::string fromQt(const QString& s) {
    return s.toLatin1().toStdString();
}
QString keyOf(const std::string& section, const std::string& key) {
    return toQt(section) + QLatin1Char('/') + toQt(key);
}
} // namespace

QtUserStore::QtUserStore()
    : settings_(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                            QStringLiteral("Tonewright"),
                                            QString::fromLatin1(applicationTitle))) {}

QtUserStore::QtUserStore(const std::filesystem::path& iniFile)
    : settings_(std::make_unique<QSettings>(QString::fromStdString(iniFile.string()),
                                            QSettings::IniFormat)) {}

QtUserStore::~QtUserStore() = default;

std::string QtUserStore::value(const std::string& section, const std::string& key,
                               const std::string& defaultValue) const {
    QVariant v = settings_->value(keyOf(section, key));
    // The default stands in for a missing key only; a stored empty text comes back empty.
    return v.isValid() ? fromQt(v.toString()) : defaultValue;
}

void QtUserStore::setValue(const std::string& section, const std::string& key,
                           const std::string& value) {
    settings_->setValue(keyOf(section, key), toQt(value));
}

void QtUserStore::remove(const std::string& section, const std::string& key) {
    // QSettings also removes what lies below the path: removing "a" takes "a/b" with it.
    settings_->remove(keyOf(section, key));
}

bool QtUserStore::sync() {
    settings_->sync();
    return settings_->status() == QSettings::NoError;
}

} // namespace tw
