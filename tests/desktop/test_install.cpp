/*
 * Installs the finished build into a temporary folder and checks what lands there: the files'
 * places, the icons' pixels, the text of the desktop entry and the metainfo, and the verdict of
 * the validators. The install runs once, in initTestCase, and the other tests only read the folder
 * it filled. If that step fails, Qt Test runs none of them. The folder is removed when the test
 * object is destroyed.
 */
#include "testpaths.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

// What `cmake --install` lays out under a prefix, and what the desktop's own validators say.
class TestInstall : public QObject
{
    Q_OBJECT
    QTemporaryDir prefix;

    // Runs a program to its end and returns what it printed; the exit code goes to *code, with -1
    // standing for a crash.
    static QString Run(const QString &program, const QStringList &arguments, int *code)
    {
        QProcess process;
        // Errors join the normal output, so the text shown on a failure holds both in one piece.
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(program, arguments);
        process.waitForFinished(120000);
        *code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        return QString::fromUtf8(process.readAll());
    }

    QString Installed(const QString &relative) const { return prefix.filePath(relative); }

private slots:
    void initTestCase()
    {
        int code = 0;
        // --prefix overrides the configured install prefix, which keeps the test out of the
        // system's folders.
        const QString out = Run("cmake", {"--install", KAVERLON_BUILD_DIR, "--prefix", prefix.path()}, &code);
        QVERIFY2(code == 0, qPrintable(out));
    }

    void layout_data()
    {
        QTest::addColumn<QString>("path");
        for (const char *path : {"bin/kaverlon", "share/applications/org.kaverlon.Player.desktop",
                                 "share/metainfo/org.kaverlon.Player.metainfo.xml",
                                 "share/icons/hicolor/scalable/apps/org.kaverlon.Player.svg"})
            QTest::newRow(path) << QString(path);
    }

    void layout()
    {
        QFETCH(QString, path);
        QVERIFY2(QFile::exists(Installed(path)), qPrintable(path));
    }

    void bitmapIconsHaveTheirSize()
    {
        for (int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
            // One arg() fills both places: 16 gives hicolor/16x16/apps.
            const QImage icon(Installed(QString("share/icons/hicolor/%1x%1/apps/org.kaverlon.Player.png").arg(size)));
            // A missing or unreadable file loads as a null image of size 0x0 and fails here.
            QCOMPARE(icon.size(), QSize(size, size));
            QVERIFY(icon.hasAlphaChannel());
            QVERIFY(qAlpha(icon.pixel(size / 2, size / 2)) > 0);
        }
    }

    void desktopEntryCarriesLinksAndCategories()
    {
        QFile file(Installed("share/applications/org.kaverlon.Player.desktop"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QMap<QString, QString> entry;
        // The value runs from the first '=' to the line's end, so further '=' signs stay in it.
        // Groups are not told apart: a key that comes again replaces the earlier value.
        for (const QString &line : QString::fromUtf8(file.readAll()).split('\n'))
            entry.insert(line.section('=', 0, 0), line.section('=', 1));
        QCOMPARE(entry.value("Exec"), QString("kaverlon %u"));
        QCOMPARE(entry.value("MimeType"), QString("x-scheme-handler/kaverlon;"));
        // One main category, so that menus list the player once.
        QCOMPARE(entry.value("Categories"), QString("Education;"));
    }

    void metainfoNamesThisRelease()
    {
        QFile file(Installed("share/metainfo/org.kaverlon.Player.metainfo.xml"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        // The closing quote is part of the match, so 1.2 would not pass for 1.2.1.
        QVERIFY(text.contains("<release version=\"" KAVERLON_VERSION "\""));
        QVERIFY(text.contains("<launchable type=\"desktop-id\">org.kaverlon.Player.desktop</launchable>"));
    }

    // Debian 12's desktop-file-validate (0.26), as lintian runs it: no error and no hint.
    void desktopFileValidates()
    {
        if (QStandardPaths::findExecutable("desktop-file-validate").isEmpty())
            QSKIP("desktop-file-validate is missing (scripts/install-deps installs desktop-file-utils)");
        int code = 0;
        const QString out = Run("desktop-file-validate", {Installed("share/applications/org.kaverlon.Player.desktop")}, &code);
        QVERIFY2(code == 0 && out.trimmed().isEmpty(), qPrintable(out));
    }

    void metainfoValidates()
    {
        if (QStandardPaths::findExecutable("appstreamcli").isEmpty())
            QSKIP("appstreamcli is missing (scripts/install-deps installs appstream)");
        int code = 0;
        // --no-net keeps the result independent of a network connection.
        const QString out = Run("appstreamcli", {"validate", "--no-net", "--explain",
                                                 Installed("share/metainfo/org.kaverlon.Player.metainfo.xml")}, &code);
        QVERIFY2(code == 0, qPrintable(out));
    }
};

// QImage needs no GUI application, so this test runs without a display.
QTEST_GUILESS_MAIN(TestInstall)
#include "test_install.moc"
