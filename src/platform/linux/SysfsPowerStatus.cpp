#include "SysfsPowerStatus.h"

#include <QDir>
#include <QFile>

namespace {
QByteArray ReadValue(const QString& supply, const char* name) {
    QFile file(supply + QLatin1Char('/') + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArray();
}
} // namespace

std::unique_ptr<TPowerStatus> CreatePowerStatus() {
    return std::make_unique<TSysfsPowerStatus>();
}

TSysfsPowerStatus::TSysfsPowerStatus(QString root) : m_root(std::move(root)) {}

bool TSysfsPowerStatus::IsAcLineOnline() const {
    bool lineOffline = false;
    bool systemBattery = false;
    bool discharging = false;
    const QDir root(m_root);
    // Supplies are symbolic links to their devices.
    const QStringList supplies = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& name : supplies) {
        const QString supply = root.filePath(name);
        const QByteArray type = ReadValue(supply, "type");
        if (type == "Mains" || type.startsWith("USB")) {
            const QByteArray online = ReadValue(supply, "online");
            if (online == "1")
                return true;
            lineOffline = lineOffline || online == "0";
        } else if (type == "Battery" && ReadValue(supply, "scope") != "Device") {
            systemBattery = true;
            discharging = discharging || ReadValue(supply, "status") == "Discharging";
        }
    }
    return !(discharging || (systemBattery && lineOffline));
}
