/*
 * Keeps a settings file in memory as a list of sections, each a list of raw lines, and moves it
 * between disk, memory and the owner's callbacks. A load runs from ReadFile through FromBytes to
 * OnLoad; a save runs from OnSave through ToBytes to a replacing write. Sections and lines stay in
 * file order, while hash indexes point at the first section of a name and the first line of a key.
 * Each index must change together with the list it points into. File failures are gathered on a
 * TOperation, which each public entry point shows or reports once.
 */
#include "StoredTextList.h"

#include "Dialogs.h"
#include "Logging.h"
#include "Operation.h"
#include "RegularFile.h"
#include "StoredValueText.h"
#include "Utf8KeepingBytes.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>

namespace {
// The text before the first "=", case-folded; nothing trimmed. A line without "=" has no key.
bool FoldedKeyOf(const QString& line, QString& key) {
    // Only the first "=" separates, so "a=b=c" has the key "a", and "=x" has an empty key, which
    // still counts as one.
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    if (equals < 0)
        return false;
    // ReadValue and WriteString fold the key they look for in the same way; the index finds
    // nothing if the two differ.
    key = QStringView(line).left(equals).toString().toCaseFolded();
    return true;
}

// "[]" passes and names a section with an empty name.
bool IsSectionHeader(const QString& line) {
    return line.size() >= 2 && line.front() == QLatin1Char('[') && line.back() == QLatin1Char(']');
}

// Meaningful only when the caller set errno to 0 before the operation; otherwise a failure that
// sets no errno would show the code of some earlier call.
quint32 LastErrno() {
    return static_cast<quint32>(errno);
}
} // namespace

TStoredTextList::TStoredTextList(QString path) : m_path(std::move(path)) {}

// IsLoading stays true through the callback and the message. It is reset by a plain assignment,
// which relies on Run holding back whatever OnLoad throws.
bool TStoredTextList::Load(quint8 parameter) {
    TOperation op(__FILE__, "TStoredTextList::Load", __LINE__);
    m_loading = true;
    op.Run(__LINE__, [&] {
        // When reading fails, OnLoad is not called, so the owner keeps its present values. Only
        // this kind of failure moves the file aside, not an error from OnLoad.
        if (!ReadFile(m_path, op)) {
            if (KeepsUnreadableFileAside)
                KeepAside(op);
            return;
        }
        if (OnLoad)
            OnLoad(*this, parameter);
    });
    const bool loaded = !op.Failed();
    op.Show(__LINE__, QStringLiteral("Failed to load file."));
    m_loading = false;
    return loaded;
}

bool TStoredTextList::ReadFile(const QString& path, TOperation& op) {
    // Cleared before anything can fail, so after a failure the list is empty instead of holding
    // the previous file's content.
    Clear();
    if (!QFileInfo::exists(path))
        return true;
    TRegularFile file(path);
    if (!file.OpenForReading()) {
        op.Fail(__LINE__, QStringLiteral("Failed to open file."), path, file.ErrorText(),
                quint32(file.ErrorCode()));
        return false;
    }
    errno = 0;
    const QByteArray bytes = file.readAll();
    // readAll returns just bytes, so an empty result could be an empty file or an error; only
    // error() tells them apart.
    if (file.error() != QFileDevice::NoError) {
        op.Fail(__LINE__, QStringLiteral("Failed to read file."), path, file.errorString(),
                LastErrno());
        return false;
    }
    FromBytes(bytes);
    return true;
}

// Tries .bak, then .bak2 up to .bak99. If all are taken, or the one rename attempted fails, the
// file stays where it is and the failure gets no added note.
void TStoredTextList::KeepAside(TOperation& op) const {
    for (int n = 1; n <= 99; ++n) {
        const QString kept =
            m_path + QStringLiteral(".bak") + (n > 1 ? QString::number(n) : QString());
        const QFileInfo info(kept);
        // exists() follows links and is false for one whose target is gone, so links are tested
        // separately to count such a name as taken.
        if (info.exists() || info.isSymLink())
            continue;
        if (QFile::rename(m_path, kept)) {
            qCWarning(lcOptions).noquote() << "Kept the unreadable file" << m_path << "as" << kept;
            op.Local.Parameter2 += QStringLiteral(" The file is kept as \"%1\".").arg(kept);
        }
        return;
    }
}

// As m_path is unchanged, a later Save writes the content read here to the list's own file.
bool TStoredTextList::ReadContentOf(const QString& path) {
    TOperation op(__FILE__, "TStoredTextList::ReadContentOf", __LINE__);
    bool read = false;
    op.Run(__LINE__, [&] { read = ReadFile(path, op); });
    op.Report();
    return read;
}

bool TStoredTextList::LoadFrom(const QString& path, quint8 parameter) {
    // The new path stays even when the load fails, so the next Save goes there.
    m_path = path;
    return Load(parameter);
}

bool TStoredTextList::Save(bool askOverwrite, quint8 parameter) {
    TOperation op(__FILE__, "TStoredTextList::Save", __LINE__);
    bool saved = false;
    op.Run(__LINE__, [&] {
        // A refusal returns false without recording a failure, and before OnSave has changed
        // anything.
        if (askOverwrite && QFileInfo::exists(m_path) &&
            !AskYesNo(QStringLiteral("File \"") + m_path +
                      QStringLiteral("\"already exists.\nOverwrite it?")))
            return;
        // Must run before ToBytes below, or the values the owner puts in would miss this save.
        if (OnSave)
            OnSave(*this, parameter);

        // The new file takes the old one's permissions, so a read-only file is made writable
        // for its owner first, and an unreadable one readable, or the next load fails again.
        const QFileInfo info(m_path);
        const QFileDevice::Permissions ownerReadWrite =
            QFileDevice::ReadOwner | QFileDevice::WriteOwner;
        if (info.exists() && (info.permissions() & ownerReadWrite) != ownerReadWrite) {
            errno = 0;
            if (!QFile::setPermissions(m_path, info.permissions() | ownerReadWrite)) {
                op.Fail(__LINE__, QStringLiteral("Failed to make file writable."), m_path,
                        QString(), LastErrno());
                return;
            }
        }

        // Written beside the file and renamed over it: a crash leaves the old or the new file.
        QSaveFile file(m_path);
        // Opening creates a temporary file; the real one is untouched until commit. On each early
        // return QSaveFile discards the temporary file.
        errno = 0;
        if (!file.open(QIODevice::WriteOnly)) {
            op.Fail(__LINE__, QStringLiteral("Failed to create file."), m_path, file.errorString(),
                    LastErrno());
            return;
        }
        const QByteArray bytes = ToBytes();
        errno = 0;
        // Flushed and checked before commit: Qt renames even after a failed buffered write.
        if (file.write(bytes) != bytes.size() || !file.flush() ||
            file.error() != QFileDevice::NoError || !file.commit()) {
            op.Fail(__LINE__, QStringLiteral("Failed to write file."), m_path, file.errorString(),
                    LastErrno());
            return;
        }
        saved = true;
    });
    op.Show(__LINE__, QStringLiteral("Failed to save file."));
    return saved;
}

bool TStoredTextList::SaveAs(const QString& path, bool askOverwrite, quint8 parameter) {
    // The path changes before the question is asked, so it stays changed even when the user
    // declines.
    m_path = path;
    return Save(askOverwrite, parameter);
}

void TStoredTextList::Clear() {
    m_sections.clear();
    m_firstSectionOfName.clear();
}

void TStoredTextList::TSection::AppendLine(const QString& line) {
    QString key;
    if (FoldedKeyOf(line, key) && !FirstLineOfKey.contains(key))
        FirstLineOfKey.insert(key, Lines.size());
    Lines.append(line);
}

void TStoredTextList::AppendSection(const QString& name) {
    const QString folded = name.toCaseFolded();
    if (!m_firstSectionOfName.contains(folded))
        m_firstSectionOfName.insert(folded, static_cast<qsizetype>(m_sections.size()));
    m_sections.push_back({name, {}, {}});
}

qsizetype TStoredTextList::FindSection(const QString& name) const {
    return m_firstSectionOfName.value(name.toCaseFolded(), -1);
}

// The reference points into the vector, so it is good only until the next AppendSection or Clear.
TStoredTextList::TSection& TStoredTextList::SectionForWriting(const QString& name) {
    const qsizetype index = FindSection(name);
    if (index >= 0)
        return m_sections[static_cast<size_t>(index)];
    AppendSection(name);
    return m_sections.back();
}

// The value is written only on success. An indexed line surely contains "=", so the search for it
// below cannot miss.
bool TStoredTextList::ReadValue(const QString& section, const QString& key, QString& value) const {
    const qsizetype index = FindSection(section);
    if (index < 0)
        return false;
    const TSection& found = m_sections[static_cast<size_t>(index)];
    const auto line = found.FirstLineOfKey.constFind(key.toCaseFolded());
    if (line == found.FirstLineOfKey.constEnd())
        return false;
    const QString& text = found.Lines[*line];
    value = StoredValueFromText(text.mid(text.indexOf(QLatin1Char('=')) + 1));
    return true;
}

QString TStoredTextList::ReadString(const QString& section, const QString& key,
                                    const QString& defaultValue) const {
    QString value;
    return ReadValue(section, key, value) ? value : defaultValue;
}

// The key must hold no "=", since indexing stops at the first one, and must not start with ";",
// since FromBytes skips such lines. Replacing in place needs no index change, as the folded key is
// the same.
void TStoredTextList::WriteString(const QString& section, const QString& key,
                                  const QString& value) {
    TSection& target = SectionForWriting(section);
    const QString line = key + QLatin1Char('=') + StoredValueText(value);
    const auto existing = target.FirstLineOfKey.constFind(key.toCaseFolded());
    if (existing != target.FirstLineOfKey.constEnd())
        target.Lines[*existing] = line;
    else
        target.AppendLine(line);
}

QByteArray TStoredTextList::ToBytes() const {
    const QLatin1String lineEnd("\r\n");
    QString text;
    for (const TSection& section : m_sections) {
        text += QLatin1Char('[') + section.Name + QLatin1Char(']') + lineEnd;
        for (const QString& line : section.Lines)
            text += line + lineEnd;
        text += lineEnd;
    }
    return TextToUtf8KeepingBytes(text);
}

void TStoredTextList::FromBytes(const QByteArray& bytes) {
    Clear();
    // The content ends at the first NUL byte; anything after it is ignored.
    const qsizetype end = bytes.indexOf('\0');
    QByteArrayView data = end < 0 ? QByteArrayView(bytes) : QByteArrayView(bytes).first(end);
    // Some editors start UTF-8 files with a byte order mark; it would hide the first header.
    if (data.startsWith("\xEF\xBB\xBF"))
        data = data.sliced(3);
    const QString text = Utf8ToTextKeepingBytes(data);
    qsizetype start = 0;
    const qsizetype size = text.size();
    while (start < size) {
        qsizetype stop = start;
        while (stop < size && text[stop] != QLatin1Char('\r') && text[stop] != QLatin1Char('\n'))
            ++stop;
        const QString line = text.mid(start, stop - start);
        start = stop + 1;
        // CR LF is stepped over as one line end, while a lone CR or LF also ends a line.
        if (stop + 1 < size && text[stop] == QLatin1Char('\r') &&
            text[stop + 1] == QLatin1Char('\n'))
            ++start;

        // Blank lines and comments are not stored, so the next save drops them. Lines before the
        // first header are dropped as well, having no section to go to.
        if (line.isEmpty() || line.front() == QLatin1Char(';'))
            continue;
        if (IsSectionHeader(line))
            AppendSection(line.mid(1, line.size() - 2));
        else if (!m_sections.empty())
            m_sections.back().AppendLine(line);
    }
}
