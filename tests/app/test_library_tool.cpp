// kaverlon-library run as a program in a home of its own: it adds course keys to the library
// through the code behind "Add Course", leaves courses already there as they are, and touches
// nothing else.

#include "base/coursekey.h"
#include "base/database.h"
#include "app/startup.h"
#include "testhome.h"
#include "testpaths.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSqlQuery>
#include <QtTest>

namespace {
const int kToolMs = 60000; // longest run of the tool
// The two forms of key given to the tool, bare hex and a link. The 24 digits after the dash, or in
// the last part of the path, are the cid that the database checks look for: kFirst has to turn up
// as 89abcdef0123456789abcdef.
const QString kFirst = QStringLiteral("0123456789abcdef01234567-89abcdef0123456789abcdef");
const QString kSecond = QStringLiteral("https://example.invalid/c/aaaaaaaaaaaaaaaaaaaaaaaa/bbbbbbbbbbbbbbbbbbbbbbbb");
}

// Both tests share one home, so the second starts from the database the first left behind. It
// therefore looks up its own cid instead of comparing the whole list.
class TestLibraryTool : public QObject
{
    Q_OBJECT

    TestHome home;

    // The code stays -1 unless the tool ended by itself in time, so a crash, a timeout or a failed
    // start cannot pass for one of the exit codes 0, 1 and 2 that the tests expect.
    struct Run {
        int code = -1;
        QString out;
        QString err;
    };

    // Runs the tool to its end and collects what it wrote. No environment is set on the process,
    // so it inherits the one of this test.
    static Run library(const QStringList &args)
    {
        QProcess process;
        process.start(QStringLiteral(KAVERLON_BUILD_DIR "/tools/library/kaverlon-library"), args);
        Run run;
        // waitForFinished() is also false when the program could not be started. After a timeout
        // the QProcess destructor kills the tool as this function returns.
        if (!process.waitForFinished(kToolMs) || process.exitStatus() != QProcess::NormalExit)
            return run;
        run.code = process.exitCode();
        run.out = QString::fromUtf8(process.readAllStandardOutput());
        run.err = QString::fromUtf8(process.readAllStandardError());
        return run;
    }

    // Rows of the library as "hex(cid) info", in cid order.
    static QStringList courses()
    {
        QStringList rows;
        QSqlQuery query("SELECT cid, info FROM courses ORDER BY cid");
        while (query.next())
            rows << QString::fromLatin1(query.value(0).toByteArray().toHex()) + " " + query.value(1).toString();
        return rows;
    }

private slots:
    void initTestCase() { Startup::Identity(); }

    void addsOnceAndLeavesEverythingElse()
    {
        QVERIFY(Database::Open());
        QCOMPARE(Database::Prepare(QDateTime::currentDateTime()), Database::Ready);
        QSqlQuery own;
        // A course and, below it, a setting that are not among the tool's arguments; both are
        // compared again after the runs.
        QVERIFY(own.exec("INSERT INTO courses (lid, cid, info, path, last) VALUES "
                         "(x'cccccccccccccccccccccccc', x'dddddddddddddddddddddddd', '{\"own\":1}', '/x', 5)"));
        QVERIFY(own.exec("REPLACE INTO configs (key, val) VALUES ('plang', 'Farsi')"));
        // The tool opens the same database from its own process, so this side closes its
        // connection before each run.
        Database::Close();

        Run first = library({"add", kFirst, kSecond});
        QCOMPARE(first.code, 0);
        QVERIFY2(first.out.contains(kFirst + ": added") && first.out.contains(kSecond + ": added"),
                 qPrintable(first.out + first.err));

        QVERIFY(Database::Open());
        // A course added by its key alone starts with the info {}. The rows come in cid order: 89,
        // then bb, then dd.
        QCOMPARE(courses(), QStringList({"89abcdef0123456789abcdef {}", "bbbbbbbbbbbbbbbbbbbbbbbb {}",
                                         "dddddddddddddddddddddddd {\"own\":1}"}));
        QSqlQuery folder("SELECT path FROM courses WHERE cid=x'89abcdef0123456789abcdef'");
        QVERIFY(folder.next());
        QCOMPARE(folder.value(0).toString(), CourseKey::DefaultFolder(QByteArray::fromHex("89abcdef0123456789abcdef")));
        QVERIFY(QDir(folder.value(0).toString()).exists());
        // What the player learnt of a course since must survive a second run.
        QVERIFY(own.exec("UPDATE courses SET info='{\"seen\":1}' WHERE cid=x'89abcdef0123456789abcdef'"));
        Database::Close();

        Run second = library({"add", kFirst, kSecond});
        // Adding a course that is already there does not count as a failure, so the code is 0
        // again.
        QCOMPARE(second.code, 0);
        QVERIFY(second.out.contains(kFirst + ": already in the library"));

        QVERIFY(Database::Open());
        QCOMPARE(courses(), QStringList({"89abcdef0123456789abcdef {\"seen\":1}", "bbbbbbbbbbbbbbbbbbbbbbbb {}",
                                         "dddddddddddddddddddddddd {\"own\":1}"}));
        QSqlQuery lang("SELECT val FROM configs WHERE key='plang'");
        QVERIFY(lang.next());
        QCOMPARE(lang.value(0).toString(), QStringLiteral("Farsi"));
        Database::Close();
    }

    // A course folder gives its key and the title and description the list shows before the
    // first opening; bad keys and folders are named and the rest still added.
    void foldersAndBadArguments()
    {
        QTemporaryDir built;
        QFile document(built.filePath("course.json"));
        QVERIFY(document.open(QIODevice::WriteOnly));
        document.write(R"({"lid": "eeeeeeeeeeeeeeeeeeeeeeee", "cid": "ffffffffffffffffffffffff",
                          "info": {"name": "Built", "desc": "<p>d</p>"}, "data": []})");
        document.close();
        QTemporaryDir empty;
        // The bad arguments stand before the good one, so the added folder shows that the tool
        // goes on after a failure, while exit code 1 still reports it.
        Run run = library({"add", "not-a-key", empty.path(), built.path()});
        QCOMPARE(run.code, 1);
        QVERIFY2(run.err.contains("kaverlon-library: not-a-key: ") &&
                     run.err.contains("kaverlon-library: " + empty.path() + ": "), qPrintable(run.err));
        QVERIFY(run.out.contains(built.path() + ": added"));
        QVERIFY(Database::Open());
        QSqlQuery info("SELECT info FROM courses WHERE cid=x'ffffffffffffffffffffffff'");
        QVERIFY(info.next());
        QCOMPARE(QJsonDocument::fromJson(info.value(0).toByteArray()).object().value("name").toString(), QString("Built"));
        Database::Close();
        // A call without arguments has a code of its own, apart from the 1 for arguments that
        // could not be added.
        QCOMPARE(library({}).code, 2);
    }
};

QTEST_GUILESS_MAIN(TestLibraryTool)
#include "test_library_tool.moc"
