#pragma once

#include <QFile>
#include <QString>

// A file opened for reading only when it is a regular file, and without waiting on it: a FIFO
// or a device where a file is expected would hold the program in open() or read() until it is
// killed. fileName() stays the path, so that image readers still see its suffix.
class TRegularFile final : public QFile {
public:
    explicit TRegularFile(QString path);

    // False when the file cannot be opened or is no regular file; ErrorText() says why.
    bool OpenForReading();
    QString fileName() const override { return m_path; }
    QString ErrorText() const { return m_error.isEmpty() ? errorString() : m_error; }
    // The system's error code of the failed open; 0 for a file that is no regular file.
    int ErrorCode() const { return m_code; }

private:
    bool Refuse(const QString& reason, int code);

    QString m_path;
    QString m_error;
    int m_code = 0;
};
