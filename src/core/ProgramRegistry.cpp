/*
 * Reads and writes single text values in the user's settings store. Each call opens the store anew
 * and keeps nothing afterwards, and both build the key in the same way, so a value is found again
 * under the subkey and name it was written with.
 */
#include "ProgramRegistry.h"

#include "Logging.h"
#include "Operation.h"

#include <QSettings>

namespace {
const QString ProgramKey = QStringLiteral("Tapestrymix");

// Subkey "A" and name "B" give "A/B"; without a subkey the name stands alone, with no leading
// slash.
QString ValueKey(const QString& subkey, const QString& valueName) {
    return subkey.isEmpty() ? valueName : subkey + u'/' + valueName;
}
} // namespace

QString GetProgramRegistryText(const QString& subkey, const QString& valueName) {
    QString text;
    TOperation op(__FILE__, "GetRegistryText", __LINE__);
    op.Run(__LINE__, [&] {
        const QSettings store(QSettings::NativeFormat, QSettings::UserScope, ProgramKey);
        text = store.value(ValueKey(subkey, valueName)).toString();
    });
    op.Report();
    return text;
}

void SetProgramRegistryText(const QString& subkey, const QString& valueName, const QString& text) {
    TOperation op(__FILE__, "SetRegistryText", __LINE__);
    op.Run(__LINE__, [&] {
        QSettings store(QSettings::NativeFormat, QSettings::UserScope, ProgramKey);
        store.setValue(ValueKey(subkey, valueName), text);
        // setValue by itself may leave the change in memory. Writing it out now lets status tell
        // whether that failed.
        store.sync();
        if (store.status() != QSettings::NoError) {
            qCWarning(lcSchedule).noquote()
                << "Could not write" << valueName << "to" << store.fileName();
            op.Fail(__LINE__, QStringLiteral("Failed to write registry value."), store.fileName(),
                    valueName);
        }
    });
    op.Report();
}
