#include "appboot.h"
#include "clipentry.h"
#include "part.h"

#include "base/configs.h"
#include "base/notes.h"
#include "base/notesmarkdown.h"
#include "app/win.h"
#include "library/snotes.h"
#include "library/wcourse.h"
#include "library/wmedia.h"
#include "library/wnote.h"
#include "library/wside.h"
#include "player/mnote.h"
#include "player/wfoot.h"
#include "player/wmain.h"
#include "ui/wdialog.h"
#include "widgets/bbutton.h"
#include "playback/playback.h"

#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

static const QByteArray kLid = QByteArray::fromHex("0a0b0c0d0e0f101112131415");
static const QByteArray kCid = QByteArray::fromHex("a0b0c0d0e0f0010203040506");

class TestNotesWindow : public QObject
{
    Q_OBJECT
    std::unique_ptr<AppBoot> boot;
    QTemporaryDir folder;
    std::unique_ptr<Win> win;

    // The open course: the committed two-second clip as its one media item.
    void OpenCourse()
    {
        const QJsonObject entry = ClipEntry(QDir(folder.path()));
        QVERIFY(!entry.isEmpty());
        win->Open()->SetKey(kLid, kCid);
        win->side->Course(win->Open()->Lid(), win->Open()->Cid(), QDir(folder.path()), QJsonObject{{"name", "Course"}}, QJsonArray{entry},
                          QJsonObject());
    }

    WMedia *Clip() const { return win->side->Media(QByteArray::fromHex(kClipId.toLatin1())); }

    // Plays the clip and pauses it once it is a second in.
    void PlayPaused()
    {
        win->Start(Clip());
        QTRY_VERIFY_WITH_TIMEOUT(win->Controller()->Playing(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(win->Controller()->Position() >= 1, 5000);
        win->Toggle();
    }

    // Types into the line of an editor and ends with a key.
    static void Type(QWidget *editor, const QString &text, Qt::Key end)
    {
        QLineEdit *field = Part<QLineEdit>(editor);
        QTest::keyClicks(field, text);
        QTest::keyClick(field, end);
    }

private slots:
    void initTestCase()
    {
        boot = std::make_unique<AppBoot>();
        CONFS->pcont = false;
    }

    void init()
    {
        QSqlQuery().exec("DELETE FROM notes");
        win = std::make_unique<Win>();
        win->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(win.get()));
        OpenCourse();
    }

    void cleanup() { win.reset(); }
    void cleanupTestCase() { boot.reset(); }

    // `b` opens the editor at the moment; Enter keeps the text, Escape a bare mark, and an
    // editor closed by a stop keeps what was typed. Keys typed into it never reach the player.
    void noteAtTheMoment()
    {
        PlayPaused();
        const int moment = win->Controller()->Position();
        QTest::keyClick(win.get(), Qt::Key_B);
        QVERIFY(win->main->EditingNote());
        Type(Part<MNote>(win.get()), "<b>not bold</b> **nor this** b l", Qt::Key_Return);
        QVERIFY(!win->main->EditingNote());
        QVERIFY(!win->Controller()->Playing());
        QTest::keyClick(win.get(), Qt::Key_B);
        Type(Part<MNote>(win.get()), "dropped", Qt::Key_Escape);
        Part<WFoot>(win.get())->noteButton->click();
        QVERIFY(win->main->EditingNote());
        QTest::keyClicks(Part<QLineEdit>(Part<MNote>(win.get())), "cut short");
        win->Stop(false, false);
        QVERIFY(!win->main->EditingNote());

        const QList<Note> notes = Notes::Course(kLid, kCid);
        QCOMPARE(notes.size(), 3);
        QStringList texts;
        for (const Note &note : notes) {
            QCOMPARE(note.seconds, moment);
            QCOMPARE(note.title, QString("Two seconds"));
            texts << note.text;
        }
        texts.sort();
        QCOMPARE(texts, QStringList({"", "<b>not bold</b> **nor this** b l", "cut short"}));
    }

    // The playing item's notes are ticks on the seek slider; the pane lists them, plays from
    // a note's moment, and its edits and deletions reach the ticks.
    void paneAndTicks()
    {
        Note note;
        note.item = QByteArray::fromHex(kClipId.toLatin1());
        note.number = 1;
        note.title = "Two seconds";
        note.seconds = 1;
        note.text = QString(10000, 'w');
        Notes::Add(kLid, kCid, note);
        Note gone = note;
        gone.item = QByteArray(12, 'g');
        gone.title = "An item removed since";
        Notes::Add(kLid, kCid, gone);

        win->side->ShowNotes();
        auto *pane = Part<SNotes>(win.get());
        QVERIFY(pane->isVisible());
        QList<WNote *> rows = pane->findChildren<WNote *>();
        QCOMPARE(rows.size(), 2);
        WNote *removed = rows[0]->present ? rows[1] : rows[0];
        WNote *present = rows[0]->present ? rows[0] : rows[1];
        QTest::mouseClick(removed, Qt::LeftButton);
        QVERIFY(!win->media);

        QTest::mouseClick(present, Qt::LeftButton);
        QCOMPARE(win->media, Clip());
        QTRY_VERIFY_WITH_TIMEOUT(win->Controller()->Playing(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(win->Controller()->Position() >= 1, 5000);
        QCOMPARE(Part<WFoot>(win.get())->seek->ticks.size(), 1);

        present->Edit();
        Type(present, "shorter", Qt::Key_Return);
        QCOMPARE(Notes::Course(kLid, kCid)[0].text, QString("shorter"));
        QTRY_VERIFY(Part<WFoot>(win.get())->seek->ticks.value(0).second.endsWith("shorter"));

        rows = pane->findChildren<WNote *>();
        for (WNote *row : rows)
            if (row->present)
                row->Delete();
        QCOMPARE(Notes::Course(kLid, kCid).size(), 1);
        QVERIFY(Part<WFoot>(win.get())->seek->ticks.isEmpty());
        win->Stop(false, false);
    }

    // A course of 10,000 notes: the pane builds the rows of about a screen, more as it is
    // scrolled down, and a note deleted fills it again without building every row.
    void manyNotesBuildTheRowsInSight()
    {
        const int count = 10000;
        QSqlDatabase::database().transaction();
        QSqlQuery insert;
        insert.prepare("INSERT INTO notes (lid, cid, mid, num, item, at, text) VALUES (?, ?, ?, ?, ?, ?, ?)");
        for (int i = 0; i < count; ++i) {
            for (const QVariant &value : {QVariant(kLid), QVariant(kCid), QVariant(QByteArray::fromHex(kClipId.toLatin1())),
                                          QVariant(1), QVariant("Two seconds"), QVariant(i), QVariant(QString("note %1").arg(i))})
                insert.addBindValue(value);
            QVERIFY(insert.exec());
        }
        QVERIFY(QSqlDatabase::database().commit());

        QElapsedTimer timer;
        timer.start();
        win->side->ShowNotes();
        auto *pane = Part<SNotes>(win.get());
        QVERIFY(pane->isVisible());
        qInfo("notes pane of %d notes shown in %lld ms", count, timer.elapsed());
        const int first = pane->findChildren<WNote *>().size();
        QVERIFY2(first > 0 && first < 200, qPrintable(QString::number(first)));

        // Scrolled to its end, the pane builds the rows that come in sight, in order.
        QScrollBar *bar = pane->scroll->verticalScrollBar();
        timer.restart();
        bar->setValue(bar->maximum());
        QTRY_VERIFY(pane->findChildren<WNote *>().size() > first);
        qInfo("scrolled to the end in %lld ms", timer.elapsed());
        const QList<WNote *> rows = pane->findChildren<WNote *>();
        for (int i = 0; i < rows.size(); ++i)
            QCOMPARE(rows[i]->note.seconds, i);
        QVERIFY(rows.size() < count / 10);

        timer.restart();
        rows.last()->Delete();
        qInfo("a note of %d deleted and the pane filled again in %lld ms", count, timer.elapsed());
        QCOMPARE(Notes::Course(kLid, kCid).size(), count - 1);
        QTRY_VERIFY(pane->findChildren<WNote *>().size() < count / 10);
    }

    // Export and copy from the course menu give the same Markdown; a folder that cannot take
    // the file is told and nothing is written.
    void exportAndCopy()
    {
        Note note;
        note.item = QByteArray::fromHex(kClipId.toLatin1());
        note.number = 1;
        note.title = "Two seconds";
        note.seconds = 1;
        note.text = "<i>plain</i>";
        Notes::Add(kLid, kCid, note);
        WCourse row(kLid, kCid, folder.path(), "{\"name\":\"Course\"}", win->side);
        const QString course = QString::fromLatin1("kaverlon:" + kLid.toHex() + "-" + kCid.toHex());
        const QString expected = "# Course\n\n" + QDate::currentDate().toString(Qt::ISODate)
            + QString(" ") + QChar(0x00B7) + " <" + course + ">\n\n## 1. Two seconds\n\n- [00:01](" + course
            + "?item=" + kClipId.toLower() + "&t=1) \\<i\\>plain\\</i\\>\n";
        QTemporaryDir out;
        QVERIFY(row.ExportNotes(out.filePath("notes.md")));
        QFile file(out.filePath("notes.md"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(file.readAll()), expected);
        row.CopyNotes();
        QCOMPARE(QGuiApplication::clipboard()->text(), expected);

        QVERIFY(!row.ExportNotes(out.filePath("missing/notes.md")));
        QVERIFY(!QFile::exists(out.filePath("missing/notes.md")));
        QTRY_VERIFY(row.findChild<WDialog *>());
        delete row.findChild<WDialog *>();
    }
};

QTEST_MAIN(TestNotesWindow)
#include "test_notes_window.moc"
