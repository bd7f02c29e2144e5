/*
 * Turns the decoders' extension fields into a sorted list for testing file names and a ";"-joined
 * filter of star patterns. TPictureExtensions builds both once, from the same formats. A path is
 * tested by cutting out its extension, lowering its case and searching the list, so both sides
 * must keep one form: lower case with the leading dot.
 */
#include "PictureExtensions.h"

#include "Operation.h"

#include <algorithm>

namespace {
// A decoder's extension field: ";"-separated patterns, each a star, a dot and an extension.
QString DecoderPatterns(const QByteArray& format) {
    QStringList patterns;
    for (const QByteArray& part : format.split(';'))
        if (!part.isEmpty())
            patterns.append(QStringLiteral("*.") + QString::fromUtf8(part));
    return patterns.join(u';');
}
} // namespace

void GetPictureExtensions(const TDecoderFormats& formats, QStringList& list) {
    TOperation op(__FILE__, "GetPictureExtensions", __LINE__);
    op.Run(__LINE__, [&] {
        list.clear();
        for (const QByteArray& format : formats) {
            for (const QString& pattern : DecoderPatterns(format).split(u';', Qt::SkipEmptyParts)) {
                // Drops the star but keeps the dot, as ExtractFileExtension does: "*.JPG" becomes
                // ".jpg".
                const QString extension =
                    (pattern.startsWith(u'*') ? pattern.mid(1) : pattern).toLower();
                if (extension.isEmpty())
                    continue;
                // Inserting at the lower bound keeps the list sorted and free of duplicates; the
                // binary search in IsPictureFile needs that order.
                const auto at = std::lower_bound(list.begin(), list.end(), extension);
                if (at == list.end() || *at != extension)
                    list.insert(at, extension);
            }
        }
    });
    op.Report();
}

QString GetPictureExtensionsAsFilter(const TDecoderFormats& formats) {
    QString filter;
    TOperation op(__FILE__, "GetPictureExtensionsAsFilter", __LINE__);
    op.Run(__LINE__, [&] {
        for (const QByteArray& format : formats) {
            const QString patterns = DecoderPatterns(format);
            if (patterns.isEmpty())
                continue;
            if (!filter.isEmpty())
                filter += u';';
            // Unlike the list, the filter keeps the order of the formats and any repeated pattern.
            filter += patterns;
        }
        filter = filter.toLower();
    });
    op.Report();
    return filter;
}

TPictureExtensions::TPictureExtensions(const TDecoderFormats& formats)
    : m_filter(GetPictureExtensionsAsFilter(formats)) {
    GetPictureExtensions(formats, m_extensions);
}

bool TPictureExtensions::IsPictureFile(const QString& path) const {
    const QString extension = ExtractFileExtension(path).toLower();
    return !extension.isEmpty() &&
           std::binary_search(m_extensions.cbegin(), m_extensions.cend(), extension);
}

QString ExtractFileExtension(const QString& path) {
    const qsizetype slash = path.lastIndexOf(u'/');
    const qsizetype dot = path.lastIndexOf(u'.');
    // A dot in a folder's name does not count: "a.b/c" has its dot at 1 and its slash at 3, so the
    // result is empty. With neither, both are -1 and it is empty too.
    return dot > slash ? path.mid(dot) : QString();
}
