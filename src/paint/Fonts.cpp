/*
 * Lists the installed font families, matches names to them and measures font height. Resolving a
 * name goes through the plain family list, while the installed check asks Qt for the name as
 * given. Both keep their answers in one shared set of lookups, which is emptied when the
 * application's fonts change.
 */
#include "Fonts.h"

#include "Operation.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHash>

namespace {
// Each of these lookups runs the font configuration's substitution rules, and a calendar asks
// them for every text it paints. They only change when the installed fonts do.
struct TFontLookups {
    QHash<QString, bool> Installed;
    QHash<QString, QString> Resolved;
    bool Watching = false;
};

TFontLookups& Lookups() {
    static TFontLookups lookups;
    // The signal needs an application object, so watching starts with the first call made while
    // one exists, and only once.
    if (!lookups.Watching && qGuiApp) {
        lookups.Watching = true;
        QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, qGuiApp, [] {
            Lookups().Installed.clear();
            Lookups().Resolved.clear();
        });
    }
    return lookups;
}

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
    // Two foundries of one family leave the same name once their suffixes are cut.
    families.removeDuplicates();
    return families;
}

QString FamilyWithoutFoundry(const QString& name) {
    const qsizetype open = name.lastIndexOf(QStringLiteral(" ["));
    // The bracket must close at the very end and have a name before it. "Nimbus Sans [urw]" has "
    // [" at 11 and "]" at 16, its last character, so the first 11 characters are kept.
    if (open <= 0 || !name.endsWith(u']') || name.indexOf(u']', open) != name.size() - 1)
        return name;
    return name.left(open);
}

QString ResolveFontFamily(const QString& family) {
    TFontLookups& lookups = Lookups();
    const auto known = lookups.Resolved.constFind(family);
    if (known != lookups.Resolved.cend())
        return *known;
    const QStringList families = InstalledFontFamilies();
    QString resolved = FindFamily(families, FamilyWithoutFoundry(family));
    // QFontInfo tells which family Qt really matched for the name asked for. That one may carry a
    // foundry too, so it is cut before the search.
    if (resolved.isEmpty())
        resolved = FindFamily(families, FamilyWithoutFoundry(QFontInfo(QFont(family)).family()));
    if (resolved.isEmpty() && !families.isEmpty())
        resolved = families.front();
    // Stored under the name as asked, so another spelling of the same family gets its own entry.
    lookups.Resolved.insert(family, resolved);
    return resolved;
}

bool IsFontFamilyInstalled(const QString& family) {
    if (family.isEmpty())
        return false;
    TFontLookups& lookups = Lookups();
    const auto known = lookups.Installed.constFind(family);
    if (known != lookups.Installed.cend())
        return *known;
    const bool installed = QFontDatabase::hasFamily(family);
    lookups.Installed.insert(family, installed);
    return installed;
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
