/*
 * Checks a request to open a file, turns the parameter text into an argument list and hands it to
 * a replaceable opener. A failure is recorded in the operation and reported after the lambda.
 */
#include "RunFile.h"

#include "Dialogs.h"
#include "Logging.h"
#include "Operation.h"

#include <QProcess>

#include <utility>

namespace {
TFileOpener& Opener() {
    static TFileOpener opener;
    return opener;
}
} // namespace

TFileOpener SetFileOpener(TFileOpener opener) {
    return std::exchange(Opener(), std::move(opener));
}

void RunFile(const QString& file, const QString& parameters, const QString& directory,
             bool minimized, bool quoteParameters) {
    TOperation op(__FILE__, "RunFile", __LINE__);
    op.Run(__LINE__, [&] {
        if (file.isEmpty()) {
            ShowErrorBox(QStringLiteral("The name of the file is empty."));
            return;
        }
        QStringList arguments;
        // The text "a b" is one argument when quoted, else the two "a" and "b"; an empty text
        // gives none.
        if (quoteParameters && !parameters.isEmpty())
            arguments.append(parameters);
        else if (!parameters.isEmpty())
            arguments = QProcess::splitCommand(parameters);
        QString reason;
        // With no opener set this fails too, with an empty reason.
        if (!Opener() || !Opener()(file, arguments, directory, minimized, reason)) {
            qCWarning(lcPlatform).noquote() << "Could not open" << file << reason;
            op.Fail(__LINE__, QStringLiteral("Failed to run file."), file, reason);
        }
    });
    op.Report();
}
