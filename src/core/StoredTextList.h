#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class TOperation;

// A settings file of named sections holding key=value lines, kept wholly in memory between a
// load and a save. Its owner moves values in and out through the OnLoad and OnSave callbacks.
// Section names and keys are compared with letter case ignored and are never trimmed.
class TStoredTextList {
public:
    using TCallback = std::function<void(TStoredTextList& list, quint8 parameter)>;

    explicit TStoredTextList(QString path);

    // Reads the file anew (a missing file gives empty content) and calls OnLoad. A failure,
    // also an error thrown by OnLoad, stops the load there and is shown as "Failed to load
    // file."; values OnLoad already moved stay.
    bool Load(quint8 parameter = 0);
    bool LoadFrom(const QString& path, quint8 parameter = 0);
    // Calls OnSave and replaces the file atomically: a crash leaves the old or the new file.
    // With askOverwrite, an existing file is replaced only when the user agrees.
    bool Save(bool askOverwrite, quint8 parameter = 0);
    // Replaces the content with the file's as Load reads it, without OnLoad and without a
    // message (a failure is reported); a missing file gives empty content. The path stays.
    bool ReadContentOf(const QString& path);
    // Keeps the content and saves it under a new path.
    bool SaveAs(const QString& path, bool askOverwrite, quint8 parameter = 0);
    void Clear();
    bool IsLoading() const { return m_loading; }

    const QString& FilePath() const { return m_path; }

    // The value of the first line of the first section of that name whose text before its
    // first "=" equals key; false when there is none. Values are kept on one line by
    // StoredValueText.
    bool ReadValue(const QString& section, const QString& key, QString& value) const;
    QString ReadString(const QString& section, const QString& key,
                       const QString& defaultValue) const;
    // Replaces the key's line in place (taking the new key spelling) or appends it; a missing
    // section is appended at the end.
    void WriteString(const QString& section, const QString& key, const QString& value);

    // The content in the file format, every line ending with CR LF.
    QByteArray ToBytes() const;
    // Replaces the content with what the text holds.
    void FromBytes(const QByteArray& bytes);

    TCallback OnLoad;
    TCallback OnSave;
    // A file that exists but cannot be read (no permission, no regular file) is moved to the
    // first free name of path.bak, path.bak2, ... and named in the failure, so that the save
    // that follows replaces nothing unread.
    bool KeepsUnreadableFileAside = false;

private:
    // Lookups go through indexes keyed by the case-folded name, so that large files with many
    // sections or keys load and save in linear time.
    struct TSection {
        QString Name;
        QStringList Lines;
        QHash<QString, qsizetype> FirstLineOfKey;

        void AppendLine(const QString& line);
    };

    // Replaces the content with the file's; a failure is recorded on op.
    bool ReadFile(const QString& path, TOperation& op);
    void KeepAside(TOperation& op) const;
    // The index of the first section of that name, or -1.
    qsizetype FindSection(const QString& name) const;
    TSection& SectionForWriting(const QString& name);
    void AppendSection(const QString& name);

    QString m_path;
    bool m_loading = false;
    std::vector<TSection> m_sections;
    QHash<QString, qsizetype> m_firstSectionOfName;
};
