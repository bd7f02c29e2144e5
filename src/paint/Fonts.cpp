#include "Fonts.h"

#include "Operation.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>

namespace {
QString FindFamily(const QStringList& families, const QString& family) {
    for (const QString& installed : families) {
        if (installed.compare(family, Qt::CaseInsensitive) == 0)
            return installed;
    }
    return {};
}
} // namespace

QStringList InstalledFontFamilies() {
    QStringList families;
    for (const QString& name : QFontDatabase::families())
        families.append(FamilyWithoutFoundry(name));
    families.removeDuplicates();
    return families;
}

QString FamilyWithoutFoundry(const QString& name) {
    const qsizetype open = name.lastIndexOf(QStringLiteral(" ["));
    if (open <= 0 || !name.endsWith(u']') || name.indexOf(u']', open) != name.size() - 1)
        return name;
    return name.left(open);
}

QString ResolveFontFamily(const QString& family) {
    const QStringList families = InstalledFontFamilies();
    QString resolved = FindFamily(families, FamilyWithoutFoundry(family));
    if (resolved.isEmpty())
        resolved = FindFamily(families, FamilyWithoutFoundry(QFontInfo(QFont(family)).family()));
    if (resolved.isEmpty() && !families.isEmpty())
        resolved = families.front();
    return resolved;
}

bool IsFontFamilyInstalled(const QString& family) {
    return !family.isEmpty() && QFontDatabase::hasFamily(family);
}

int GetFontHeight(const QFont& font, const QPaintDevice* device) {
    TOperation op(__FILE__, "GetFontHeight", __LINE__);
    int height = 0;
    op.Run(__LINE__, [&] {
        height = device ? QFontMetrics(font, device).height() : QFontMetrics(font).height();
    });
    op.Report();
    return height;
}
