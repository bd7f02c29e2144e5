// Writes the program's icon as PNG files of the sizes given: paint_icon FOLDER SIZE...
// Each becomes FOLDER/SIZE.png.
#include "AppIcon.h"

#include <QString>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: paint_icon FOLDER SIZE...\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    for (int i = 2; i < argc; ++i) {
        const int size = QString::fromLatin1(argv[i]).toInt();
        if (size <= 0 || !PaintAppIcon(size).save(folder + u'/' + QString::number(size) +
                                                  QStringLiteral(".png"))) {
            std::fprintf(stderr, "paint_icon: cannot write the %s px icon\n", argv[i]);
            return 1;
        }
    }
    return 0;
}
