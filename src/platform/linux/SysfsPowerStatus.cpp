/*
 * Tells whether the computer runs on line power from small text files in sysfs. IsAcLineOnline()
 * has ListSupplies() rebuild the cached list when there is none or it is 60 seconds old, then
 * reads one value file per supply until the answer is certain. The cache changes inside const
 * methods without a lock, so calls on one object must not overlap.
 */
#include "SysfsPowerStatus.h"

#include <QDir>
#include <QFile>

#include <cstring>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace {
constexpr std::chrono::seconds ListAgainAfter{60};

QByteArray ReadValue(const QString& supply, const char* name) {
    QFile file(supply + QLatin1Char('/') + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArray();
}

// The first line of a small attribute file into buffer; false when it cannot be read.
bool ReadLine(const QByteArray& path, char (&buffer)[32]) {
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // One byte is kept back for the terminator, so at most 31 are read.
    const ssize_t n = ::read(fd, buffer, sizeof buffer - 1);
    ::close(fd);
    if (n <= 0)
        return false;
    buffer[n] = '\0';
    buffer[std::strcspn(buffer, "\n")] = '\0';
    return true;
}
} // namespace

std::unique_ptr<TPowerStatus> CreatePowerStatus() {
    return std::make_unique<TSysfsPowerStatus>();
}

TSysfsPowerStatus::TSysfsPowerStatus(QString root) : m_root(std::move(root)) {}

void TSysfsPowerStatus::ListSupplies() const {
    m_supplies.clear();
    const QDir root(m_root);
    // Supplies are symbolic links to their devices.
    const QStringList names = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        const QString supply = root.filePath(name);
        // A missing file reads as empty: without a type the supply is ignored, and a battery
        // without a scope counts as the system's.
        const QByteArray type = ReadValue(supply, "type");
        if (type == "Mains" || type.startsWith("USB"))
            m_supplies.append({true, QFile::encodeName(supply + QStringLiteral("/online"))});
        else if (type == "Battery" && ReadValue(supply, "scope") != "Device")
            m_supplies.append({false, QFile::encodeName(supply + QStringLiteral("/status"))});
    }
}

bool TSysfsPowerStatus::IsAcLineOnline() const {
    const auto now = std::chrono::steady_clock::now();
    if (!m_listed || now - *m_listed >= ListAgainAfter) {
        ListSupplies();
        m_listed = now;
    }
    bool lineOffline = false;
    bool systemBattery = false;
    bool discharging = false;
    char value[32];
    for (const TSupply& supply : std::as_const(m_supplies)) {
        if (supply.IsLine) {
            if (!ReadLine(supply.ValueFile, value))
                continue;
            // One line that is on settles the answer, even beside a discharging battery.
            if (std::strcmp(value, "1") == 0)
                return true;
            lineOffline = lineOffline || std::strcmp(value, "0") == 0;
        } else {
            systemBattery = true;
            discharging = discharging || (ReadLine(supply.ValueFile, value) &&
                                          std::strcmp(value, "Discharging") == 0);
        }
    }
    // A line at 0 beside a "Full" battery gives false; the same line without a system battery
    // gives true.
    return !(discharging || (systemBattery && lineOffline));
}
