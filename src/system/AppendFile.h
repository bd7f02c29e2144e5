#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// A file opened for appending, created when missing and closed when the object goes. Only a
// regular file opens, and never through a symbolic link. Every call leaves the system's error
// code (errno) as the system set it, for callers that judge by it.
class TAppendFile {
public:
    explicit TAppendFile(const QString& path);
    ~TAppendFile();
    TAppendFile(const TAppendFile&) = delete;
    TAppendFile& operator=(const TAppendFile&) = delete;

    bool IsOpen() const { return m_handle >= 0; }
    qint64 Size() const; // -1 on failure
    bool Truncate();     // empties the file
    // One write for the whole data; a short or interrupted write goes on with the rest.
    bool WriteAll(const QByteArray& data);
    bool Close();

private:
    qintptr m_handle = -1;
};
