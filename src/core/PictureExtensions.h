#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The decoders' format names in the imaging library's order (the program passes Qt's readers'
// and its own decoders', PictureDecoderFormats()). Each name stands for the pattern "*.name";
// a name may hold several, ";"-separated.
using TDecoderFormats = QList<QByteArray>;

// Fills list with the extensions the decoders read, each with its dot, lower case, sorted,
// without duplicates. Reporting operation.
void GetPictureExtensions(const TDecoderFormats& formats, QStringList& list);
// The decoders' patterns in their order, ";"-separated, lower case. Reporting operation.
QString GetPictureExtensionsAsFilter(const TDecoderFormats& formats);

// The picture extension list and file filter, built once from the decoders.
class TPictureExtensions {
public:
    TPictureExtensions() = default;
    explicit TPictureExtensions(const TDecoderFormats& formats);

    const QStringList& Extensions() const { return m_extensions; }
    const QString& Filter() const { return m_filter; }
    // True when the extension of path's file name is a picture extension (case ignored).
    bool IsPictureFile(const QString& path) const;

private:
    QStringList m_extensions;
    QString m_filter;
};

// The extension of the file name part of path, dot included; empty when it has none.
QString ExtractFileExtension(const QString& path);
