#include "PathList.h"

#include <gtest/gtest.h>

TEST(PathList, KeepsEveryPathAsGivenAndFindsItAgain) {
    const QStringList paths{
        QStringLiteral("/p/a.jpg"),
        QStringLiteral("/p/b.jpg"),
        QStringLiteral("/p/sub/a.jpg"),
        QStringLiteral("/p/c.jpg"), // its folder again, after another
        QStringLiteral("/root.jpg"),
        QStringLiteral("no-folder.jpg"),
        QStringLiteral("/p/") + QString(300, u'n') + QStringLiteral(".jpg"), // a long name
        QStringLiteral("/p/caf\u00e9 \U0001F600.jpg"),
        QStringLiteral("/p/a.jpg"), // a duplicate: the first is found
    };
    TPathList list;
    for (const QString& path : paths)
        list.Append(path);
    EXPECT_EQ(list.ToStringList(), paths);
    for (qsizetype i = 0; i + 1 < paths.size(); ++i)
        EXPECT_EQ(list.IndexOf(paths[i]), i) << paths[i].toStdString();
    EXPECT_EQ(list.IndexOf(paths.last()), 0);
    for (const char* missing : {"/p/d.jpg", "/q/a.jpg", "/p/sub", "", "/p/"})
        EXPECT_EQ(list.IndexOf(QLatin1String(missing)), -1) << missing;

    list.RemoveAt(1);
    list.Append(QStringLiteral("/p/sub/z.jpg"));
    EXPECT_EQ(list.Count(), paths.size());
    EXPECT_EQ(list.Text(1), paths[2]);
    EXPECT_EQ(list.IndexOf(paths[1]), -1);
    EXPECT_EQ(list.IndexOf(QStringLiteral("/p/sub/z.jpg")), list.Count() - 1);
    list.Clear();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.IndexOf(paths[0]), -1);
}

// Names fill blocks that never move: many names, and a name longer than a block, read back the
// same after the list grew, in a copy, and after it gave back its spare room.
TEST(PathList, NamesAcrossBlocksSurviveCopyAndSqueeze) {
    TPathList list;
    const auto path = [](int i) { return QStringLiteral("/f%1/IMG_%2.jpg").arg(i % 7).arg(i); };
    const QString huge = QStringLiteral("/big/") + QString(1'500'000, u'n');
    for (int i = 0; i < 150'000; ++i) {
        list.Append(path(i));
        if (i == 70'000)
            list.Append(huge);
    }
    const auto check = [&](const TPathList& l) {
        ASSERT_EQ(l.Count(), 150'001);
        for (int i : {0, 1, 69'999, 70'000, 120'000, 149'999})
            EXPECT_EQ(l.Text(i <= 70'000 ? i : i + 1), path(i)) << i;
        EXPECT_EQ(l.Text(70'001), huge);
        EXPECT_EQ(l.IndexOf(path(149'999)), 150'000);
    };
    check(list);
    const TPathList copy = list;
    list.Squeeze();
    check(list);
    check(copy);
    list.Append(QStringLiteral("/f0/after.jpg"));
    EXPECT_EQ(list.Text(list.Count() - 1), "/f0/after.jpg");
    EXPECT_EQ(list.Text(0), path(0));
}
