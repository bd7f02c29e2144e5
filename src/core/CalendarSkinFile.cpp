/*
 * Moves a calendar skin and its desktop placement between TCalendarSkin and a stored text list.
 * The skin half is driven by the CalendarSkinKeys table: the key's kind picks the reader, and its
 * member pointer tells which field to fill, so a new key needs a table entry and no code here. The
 * placement half names its few keys directly. Loading changes the passed skin in place, so a load
 * that throws leaves it partly updated.
 */
#include "CalendarSkinFile.h"

#include "CalendarSkin.h"
#include "CalendarSkinKeys.h"
#include "ColorText.h"
#include "Operation.h"
#include "StoredTextList.h"
#include "StoredValues.h"

#include <QRectF>

#include <optional>

namespace {
const QString CalendarSection = QStringLiteral("Calendar");

void ReadChoice(const TStoredTextList& list, const TSkinKey& key, TCalendarSkin& skin,
                const TFontResolver& resolveFont) {
    const QString name = QString::fromLatin1(key.Name);
    QString value;
    // The default goes through the same matching as a stored value, so a built-in value absent
    // from its item list would turn into the first item.
    if (!list.ReadValue(CalendarSkinSection, name, value) || value.isEmpty())
        value = SkinKeyText(TCalendarSkin(), key);
    // Fonts leave before the item lookup, because SkinChoiceItems has no list for them.
    if (key.Items == TSkinItems::Fonts) {
        skin.*key.Text = resolveFont ? resolveFont(value) : value;
        return;
    }
    const QStringList items = SkinChoiceItems(key.Items);
    // Starting at 0 makes the first item the answer when nothing matches: a stored thickness of 7
    // in a 1 to 5 list becomes 1.
    qsizetype index = 0;
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (items[i].compare(value, Qt::CaseInsensitive) == 0) {
            index = i;
            break;
        }
    }
    if (key.Text)
        skin.*key.Text = items[index];
    else
        skin.*key.Number = items[index].toInt();
}

void ReadColor(const TStoredTextList& list, const TSkinKey& key, TCalendarSkin& skin) {
    QString value;
    // ColorFromText can throw, in which case the assignment does not happen and the field keeps
    // its earlier value.
    if (list.ReadValue(CalendarSkinSection, QString::fromLatin1(key.Name), value))
        skin.*key.Number = ColorFromText(value);
    else
        skin.*key.Number = TCalendarSkin().*key.Number;
}
} // namespace

void LoadCalendarSkinSTL(const TStoredTextList& list, TCalendarSkin& skin, TSkinLoadMode mode,
                         const TFontResolver& resolveFont, TRejectedColor rejected) {
    std::optional<TException> firstRejected;
    for (const TSkinKey& key : CalendarSkinKeys) {
        switch (key.Kind) {
        case TSkinKeyKind::Choice:
            if (mode == TSkinLoadMode::Whole)
                ReadChoice(list, key, skin, resolveFont);
            break;
        case TSkinKeyKind::Check:
            if (mode == TSkinLoadMode::Whole)
                ReadBoolSTL(list, CalendarSkinSection, QString::fromLatin1(key.Name),
                            skin.*key.Flag);
            break;
        case TSkinKeyKind::Color:
            // Nothing is caught in this mode, so the exception leaves the loop at once. Colours
            // stand last in the table, so the choices and checks have been read by then.
            if (rejected == TRejectedColor::EndsTheLoad) {
                ReadColor(list, key, skin);
                break;
            }
            try {
                ReadColor(list, key, skin);
            } catch (const TException& e) {
                // Needed because the failed read left the previous colour in place.
                skin.*key.Number = TCalendarSkin().*key.Number;
                if (!firstRejected)
                    firstRejected = e;
            }
            break;
        }
    }
    // Thrown only after the loop, so the caller learns of the first bad colour with the skin
    // completely read.
    if (firstRejected)
        throw *firstRejected;
}

void SaveCalendarSkinSTL(TStoredTextList& list, const TCalendarSkin& skin) {
    for (const TSkinKey& key : CalendarSkinKeys)
        list.WriteString(CalendarSkinSection, QString::fromLatin1(key.Name),
                         SkinKeyText(skin, key));
}

void LoadCalendarPlacementSTL(const TStoredTextList& list, TCalendarSkin& skin) {
    ReadBoolSTL(list, CalendarSection, QStringLiteral("Show"), skin.Show);
    // Seeded with the skin's current rectangle, which is what the read starts from.
    QRectF rect(skin.RectLeft, skin.RectTop, skin.RectWidth, skin.RectHeight);
    ReadRectSTL(list, CalendarSection, QStringLiteral("RectLeft"), QStringLiteral("RectTop"),
                QStringLiteral("RectWidth"), QStringLiteral("RectHeight"), rect);
    skin.RectLeft = rect.left();
    skin.RectTop = rect.top();
    skin.RectWidth = rect.width();
    skin.RectHeight = rect.height();
}

void SaveCalendarPlacementSTL(TStoredTextList& list, const TCalendarSkin& skin) {
    WriteBoolSTL(list, CalendarSection, QStringLiteral("Show"), skin.Show);
    WriteRectSTL(list, CalendarSection, QStringLiteral("RectLeft"), QStringLiteral("RectTop"),
                 QStringLiteral("RectWidth"), QStringLiteral("RectHeight"),
                 QRectF(skin.RectLeft, skin.RectTop, skin.RectWidth, skin.RectHeight));
}
