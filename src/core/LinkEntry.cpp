/*
 * Turns a shortcut record into a desktop entry and back, without touching a file. Writing folds
 * reference path and arguments into one Exec line, with a helper word in front where one is
 * needed; reading splits that line and takes the helper off again. Both directions share the
 * helper words and the X- key names, so a change on one side needs its match on the other.
 * LinkFileToEntry reports no failure, so LinkFileFieldFailure has to pass the record before it is
 * converted for writing.
 */
#include "LinkEntry.h"

#include "ExecLine.h"
#include "LinkFile.h"

#include <limits>

namespace {
const QString Opener = QStringLiteral("xdg-open");
// GLib looks the first word of Exec up as a program before it turns "%%" back into "%", and
// refuses the entry when that finds nothing: a program whose path holds "%" is started
// through env, which takes an argument holding "=" for a variable instead.
const QString Starter = QStringLiteral("env");

// Reading asks this too, to tell an added env from one that is itself the reference.
// "/opt/50%/run" needs the starter; "/opt/a=5%/run" does not get it.
bool NeedsStarter(const QString& program) {
    return program.contains(u'%') && !program.contains(u'=');
}
const QString IconIndexKey = QStringLiteral("X-Tapestrymix-IconIndex");
const QString HotKeyKey = QStringLiteral("X-Tapestrymix-HotKey");
const QString ShowCommandKey = QStringLiteral("X-Tapestrymix-ShowCommand");

bool HasControlCharacter(const QString& text) {
    for (const QChar c : text)
        if ((c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') || c.unicode() == 0x7f)
            return true;
    return false;
}

// A number key: 0 when absent.
template <class Int> bool ReadNumber(const TDesktopEntry& entry, const QString& key, Int* value) {
    *value = 0;
    // A missing key is a success, because the writer leaves out numbers that are 0.
    if (!entry.Contains(key))
        return true;
    bool ok = false;
    const qlonglong n = entry.Value(key).trimmed().toLongLong(&ok);
    // The range is checked on the wide value, before the cast: 70000 for a 16-bit hot key is
    // refused here, where the cast would make it 4464.
    if (!ok || n < std::numeric_limits<Int>::min() || n > std::numeric_limits<Int>::max())
        return false;
    *value = static_cast<Int>(n);
    return true;
}

// The constant false lets a caller fill both texts and leave in one return statement.
bool Fail(QString* failure, QString* reason, const char* message, const QString& why) {
    *failure = QString::fromLatin1(message);
    *reason = why;
    return false;
}
} // namespace

TDesktopEntry LinkFileToEntry(const TLinkFile& record, const QString& name, TLinkTarget target,
                              bool atLogin) {
    QStringList command;
    if (target == TLinkTarget::Document)
        command.append(Opener);
    else if (NeedsStarter(record.ReferencePath))
        command.append(Starter);
    command.append(record.ReferencePath);
    QStringList arguments;
    // The result of the split is not looked at here: TLinkFile::Save has LinkFileFieldFailure try
    // the same split first and stops when it fails.
    SplitArgumentsText(record.Arguments, &arguments);
    command.append(arguments);

    TDesktopEntry entry;
    entry.Set(QStringLiteral("Type"), QStringLiteral("Application"));
    entry.Set(QStringLiteral("Name"), name);
    if (!record.Description.isEmpty())
        entry.Set(QStringLiteral("Comment"), record.Description);
    entry.Set(QStringLiteral("Exec"), JoinExecLine(command));
    // Menus and autostart skip the entry while the program is gone.
    if (target == TLinkTarget::Program)
        entry.Set(QStringLiteral("TryExec"), record.ReferencePath);
    if (!record.WorkingPath.isEmpty())
        entry.Set(QStringLiteral("Path"), record.WorkingPath);
    if (!record.IconPath.isEmpty())
        entry.Set(QStringLiteral("Icon"), record.IconPath);
    entry.Set(QStringLiteral("Terminal"), QStringLiteral("false"));
    if (!record.Categories.isEmpty())
        entry.Set(QStringLiteral("Categories"), record.Categories);
    if (!record.WindowClass.isEmpty())
        entry.Set(QStringLiteral("StartupWMClass"), record.WindowClass);
    // Zero stands for "not set" in the three numbers, and ReadNumber gives it back for the missing
    // key.
    if (record.IconIndex != 0)
        entry.Set(IconIndexKey, QString::number(record.IconIndex));
    if (record.HotKey != 0)
        entry.Set(HotKeyKey, QString::number(record.HotKey));
    if (record.ShowCommand != 0)
        entry.Set(ShowCommandKey, QString::number(record.ShowCommand));
    if (atLogin) {
        entry.Set(QStringLiteral("X-GNOME-Autostart-enabled"), QStringLiteral("true"));
        entry.Set(QStringLiteral("X-GNOME-Autostart-Delay"), QStringLiteral("2"));
        // A tray program starts once the panel holding the tray is there.
        entry.Set(QStringLiteral("X-KDE-autostart-after"), QStringLiteral("panel"));
        entry.Set(QStringLiteral("X-LXQt-Need-Tray"), QStringLiteral("true"));
    }
    return entry;
}

bool LinkFileFromEntry(const TDesktopEntry& entry, TLinkFile* record, QString* failure,
                       QString* reason) {
    // Later failures can leave the record partly filled, so a caller should use it only after
    // true.
    record->Clear();
    const QString type = entry.Value(QStringLiteral("Type"));
    if (type != QStringLiteral("Application"))
        return Fail(failure, reason, "Failed to load link file.",
                    type.isEmpty() ? QStringLiteral("no Type key")
                                   : QStringLiteral("Type is ") + type);
    if (entry.Value(QStringLiteral("Name")).isEmpty())
        return Fail(failure, reason, "Failed to load link file.", QStringLiteral("no Name key"));

    QStringList command;
    QString why;
    if (!entry.Contains(QStringLiteral("Exec")))
        return Fail(failure, reason, "Failed to get reference path.",
                    QStringLiteral("no Exec key"));
    if (!SplitExecLine(entry.Value(QStringLiteral("Exec")), &command, &why))
        return Fail(failure, reason, "Failed to get reference path.",
                    QStringLiteral("Exec: ") + why);
    // A helper is dropped only when something follows it: a lone "xdg-open" is itself the
    // reference. "env /opt/50%/run -x" yields "/opt/50%/run" with "-x", while "env A=1 tool" keeps
    // env as the reference, since NeedsStarter refuses "A=1".
    if (command.size() >= 2 &&
        (command.first() == Opener || (command.first() == Starter && NeedsStarter(command.at(1)))))
        command.removeFirst();
    // An empty command leaves the reference path empty and still succeeds here; TLinkFile::Load
    // turns that into its own failure.
    if (!command.isEmpty()) {
        record->ReferencePath = command.takeFirst();
        record->Arguments = JoinArgumentsText(command);
    }
    record->WorkingPath = entry.Value(QStringLiteral("Path"));
    record->Description = entry.Value(QStringLiteral("Comment"));
    record->IconPath = entry.Value(QStringLiteral("Icon"));
    record->Categories = entry.Value(QStringLiteral("Categories"));
    record->WindowClass = entry.Value(QStringLiteral("StartupWMClass"));
    if (!ReadNumber(entry, IconIndexKey, &record->IconIndex))
        return Fail(failure, reason, "Failed to get icon path.", IconIndexKey);
    if (!ReadNumber(entry, HotKeyKey, &record->HotKey))
        return Fail(failure, reason, "Failed to get hot key.", HotKeyKey);
    if (!ReadNumber(entry, ShowCommandKey, &record->ShowCommand))
        return Fail(failure, reason, "Failed to get show command.", ShowCommandKey);
    return true;
}

QString LinkFileFieldFailure(const TLinkFile& record) {
    // The rows hold references into the record, so nothing is copied. Their order decides which
    // message is given when several fields are bad.
    const struct {
        const QString& field;
        const char* failure;
    } fields[] = {
        {record.ReferencePath, "Failed to set reference path."},
        {record.WorkingPath, "Failed to set working path."},
        {record.Arguments, "Failed to set arguments."},
        {record.Description, "Failed to set description."},
        {record.IconPath, "Failed to set icon path."},
        {record.Categories, "Failed to set categories."},
        {record.WindowClass, "Failed to set window class."},
    };
    for (const auto& f : fields)
        if (HasControlCharacter(f.field))
            return QString::fromLatin1(f.failure);
    // Arguments that cannot be split are refused here, the last point at which the failure can
    // still be reported.
    QStringList arguments;
    if (!SplitArgumentsText(record.Arguments, &arguments))
        return QStringLiteral("Failed to set arguments.");
    return QString();
}
