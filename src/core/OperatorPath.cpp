/*
 * Finds the program's data folder and creates it on the way. The result is set as the last step of
 * the body, so a failure or an exception at an earlier step returns the empty text.
 */
#include "OperatorPath.h"

#include "Operation.h"
#include "XdgBaseDirectories.h"

#include <QDir>

#include <cerrno>

QString GetOperatorPath() {
    TOperation op(__FILE__, "GetOperatorPath", __LINE__);
    QString path;
    op.Run(__LINE__, [&] {
        const QString failure = QStringLiteral("Failed to get path.");
        const QString data = XdgDataHome();
        if (data.isEmpty()) {
            op.Fail(__LINE__, failure, QStringLiteral("XDG_DATA_HOME"));
            return;
        }
        const QString folder = data + QStringLiteral("/Tapestrymix/");
        errno = 0;
        if (!QDir().mkpath(folder)) {
            op.Fail(__LINE__, failure, folder, QString(), quint32(errno));
            return;
        }
        path = folder;
    });
    op.Report();
    return path;
}
