#pragma once
// A desktop of two screens for the tests of the second-monitor layouts: the
// offscreen platform configured with "one" (1280 x 800 at the origin, the
// primary) and "two" (1024 x 768 to its right). Call before the
// application exists: the platform reads its screens once.
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <QtGlobal>

namespace shell_test {

inline void useTwoOffscreenScreens() {
    static QTemporaryDir folder;
    static const QString config = [] {
        const QString path = folder.filePath(QStringLiteral("screens.json"));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(R"({"screens": [{"name": "one", "x": 0, "y": 0, "width": 1280, "height": 800},
                                        {"name": "two", "x": 1280, "y": 0, "width": 1024, "height": 768}]})");
        return path;
    }();
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toUtf8());
}

}  // namespace shell_test
