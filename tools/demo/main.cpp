#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>

// Writes the demo project database into the folder given as argument.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: lumivex-demo <folder>\n");
        return 2;
    }
    QDir().mkpath(QString::fromLocal8Bit(argv[1]));
    QFile ini(QDir(QString::fromLocal8Bit(argv[1])).filePath(QStringLiteral("ZEK.ini")));
    if (!ini.open(QIODevice::WriteOnly)) return 1;
    return 0;
}
