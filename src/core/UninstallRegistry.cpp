/*
 * Writes or removes the settings file of one installed program, with the work inside a
 * TOperation's Run and Report called last.
 */
#include "UninstallRegistry.h"

#include "Logging.h"
#include "Operation.h"

#include <QFile>
#include <QSettings>

void SetUninstallRegistry(const QString& keyName, const QString& displayName,
                          const QString& uninstallString) {
    TOperation op(__FILE__, "SetUninstallRegistry", __LINE__);
    op.Run(__LINE__, [&] {
        QSettings store(QSettings::NativeFormat, QSettings::SystemScope,
                        QStringLiteral("Uninstall"), keyName);
        store.setValue(QStringLiteral("DisplayName"), displayName);
        store.setValue(QStringLiteral("UninstallString"), uninstallString);
        // setValue only changes the copy in memory; sync writes the file, so status can tell of a
        // failed write only after it.
        store.sync();
        if (store.status() != QSettings::NoError) {
            qCInfo(lcInstall) << "No uninstall entry in" << store.fileName();
            op.Fail(__LINE__, QStringLiteral("Failed to write registry value."), store.fileName());
        }
    });
    op.Report();
}

void DeleteUninstallerRegistry(const QString& keyName) {
    TOperation op(__FILE__, "DeleteUninstallerRegistry", __LINE__);
    op.Run(__LINE__, [&] {
        QSettings store(QSettings::NativeFormat, QSettings::SystemScope,
                        QStringLiteral("Uninstall"), keyName);
        const QString file = store.fileName();
        // A missing file is no failure, so deleting an entry twice, or one never written, passes
        // quietly.
        if (QFile::exists(file) && !QFile::remove(file))
            op.Fail(__LINE__, QStringLiteral("Failed to delete registry key."), file);
    });
    op.Report();
}
