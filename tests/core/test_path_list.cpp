#include "PathList.h"

#include "PathBuffer.h"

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
    TPathBuffer buffer;
    for (const QString& path : paths)
        buffer.Append(path);
    TPathList list(buffer);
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
