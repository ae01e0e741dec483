#include "accessbus.h"
#include "appboot.h"
#include "enginerig.h"

#include "app/win.h"
#include "base/configs.h"
#include "base/globals.h"
#include "base/hosts.h"
#include "library/scourse.h"
#include "library/scourses.h"
#include "library/wexam.h"
#include "library/wside.h"
#include "player/mexam.h"
#include "player/wmain.h"
#include "player/wrate.h"
#include "playback/playback.h"
#include "settings/ssettings.h"
#include "widgets/wslider.h"

#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlQuery>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {
QString Id(int n) { return QString("%1").arg(n, 24, 16, QChar('0')); }

QJsonObject Question(int n)
{
    return {{"_id", Id(100 + n)}, {"desc", QString("Colour %1").arg(n)}, {"opts", QJsonArray{"right", "wrong", "other"}}};
}

// A segment with a video, a page and the prerequisite exam, and a page behind the exam.
QJsonArray Document(qint64 clipBytes)
{
    return {
        QJsonObject{{"type", "seg"}, {"name", "First steps"}, {"stat", 1}},
        QJsonObject{{"type", "vid"}, {"_id", Id(1)}, {"name", "Colour bars"}, {"stat", 1}, {"time", 20000},
                    {"cdn", QJsonArray{1, 1}}, {"size", QJsonArray{clipBytes, 0}}},
        QJsonObject{{"type", "txt"}, {"_id", Id(2)}, {"name", "Welcome"}, {"stat", 1}, {"text", "<p>Hello</p>"}},
        QJsonObject{{"type", "exm"}, {"_id", Id(3)}, {"name", "Entry check"}, {"stat", 1},
                    {"exam", QJsonObject{{"preq", 1}, {"mark", 100}}}, {"items", QJsonArray{Question(1), Question(2)}}},
        QJsonObject{{"type", "txt"}, {"_id", Id(4)}, {"name", "Beyond the check"}, {"stat", 1}, {"text", "<p>Bonus</p>"}},
    };
}

// A loopback port that nothing answers on: the course's refresh fails at once and the stored
// document opens.
QString ClosedOrigin()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return QString("http://127.0.0.1:%1").arg(probe.serverPort());
}
}

// The player taken end to end with the keyboard alone (keys typed through the X server), while
// what a screen reader hears is read from the accessibility bus: every control the walk focuses
// has a name, rows read their kind and mark, the exam's options their question.
class TestKeyboardWalk : public QObject
{
    Q_OBJECT
    std::unique_ptr<AppBoot> boot;
    std::unique_ptr<AccessBus> bus;
    std::unique_ptr<FocusReader> reader;
    std::unique_ptr<Win> win;
    QTemporaryDir folder;
    int seen = 0; // serial of the last focus checked
    QStringList unnamed;

    // Presses `keys` and waits until the screen reader hears a focus that `holds` accepts.
    template <class F> QJsonObject Step(const QStringList &keys, F holds)
    {
        if (!XKeys::Press(keys))
            return {};
        const QJsonObject focus = reader->WaitFor(seen, holds);
        seen = std::max(seen, focus.value("serial").toInt());
        qInfo("%s -> [%s] %s \"%s\" (%s)", qPrintable(keys.join(' ')),
              QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "-", qPrintable(focus.value("role").toString()),
              qPrintable(focus.value("name").toString()), qPrintable(focus.value("description").toString()));
        return focus;
    }

    // Presses `key` until the focus reaches what `holds` accepts, each stop named.
    template <class F> QJsonObject TabTo(const QString &key, F holds, int most = 40)
    {
        for (int i = 0; i < most; ++i) {
            const QJsonObject focus = Step({key}, [](const QJsonObject &) { return true; });
            if (focus.value("name").toString().trimmed().isEmpty())
                unnamed << focus.value("role").toString();
            if (holds(focus))
                return focus;
        }
        return {};
    }

    static auto Named(const QString &text)
    {
        return [text](const QJsonObject &focus) { return focus.value("name").toString().contains(text); };
    }

    void Walk(const QString &language);

private slots:
    void walkEnglish() { Walk("English"); }
    void walkFarsi() { Walk("Farsi"); }
};

void TestKeyboardWalk::Walk(const QString &language)
{
    boot = std::make_unique<AppBoot>(language);
    bus = std::make_unique<AccessBus>();
    QString why;
    QVERIFY2(bus->Up(why), qPrintable(why));
    Hosts::apiOrigin = ClosedOrigin();
    BuildApi();
    const QString clip = Media::Clip(20, 320, 180);
    QVERIFY(!clip.isEmpty());
    QVERIFY(QFile::copy(clip, QDir(folder.path()).filePath(QString(QByteArray::fromHex(Id(1).toLatin1()).toHex()) + ".qiro")));
    QSqlQuery add;
    add.prepare("REPLACE INTO courses (lid, cid, info, data, path, last) VALUES (?, ?, ?, ?, ?, ?)");
    add.addBindValue(QByteArray::fromHex(Id(7).toLatin1()));
    add.addBindValue(QByteArray::fromHex(Id(8).toLatin1()));
    add.addBindValue(QJsonDocument(QJsonObject{{"name", "A Tour of the Player"}}).toJson(QJsonDocument::Compact));
    add.addBindValue(QJsonDocument(Document(QFileInfo(clip).size())).toJson(QJsonDocument::Compact));
    add.addBindValue(folder.path());
    add.addBindValue(100);
    QVERIFY(add.exec());

    win = std::make_unique<Win>();
    QVERIFY(QTest::qWaitForWindowExposed(win.get()));
    reader = std::make_unique<FocusReader>();
    QVERIFY2(reader->Start(why), qPrintable(why));
    QVERIFY(XKeys::FocusWindow(win->winId()));
    const auto tr = [](const char *context, const char *text) { return QCoreApplication::translate(context, text); };

    // From the player area through the head bar and the side panel's head to the course's row.
    QJsonObject focus = TabTo("Tab", Named("A Tour of the Player"));
    QCOMPARE(focus.value("role").toString(), QString("list item"));
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(", ")));

    // Enter opens the course; its view takes the focus to its first control below the head, and
    // Tab goes on to the segment's heading.
    focus = Step({"Return"}, [](const QJsonObject &) { return true; });
    QVERIFY2(!focus.value("name").toString().isEmpty(), qPrintable(focus.value("role").toString()));
    if (!focus.value("name").toString().contains("First steps"))
        focus = TabTo("Tab", Named("First steps"), 12);
    QCOMPARE(focus.value("role").toString(), QString("heading"));
    const auto expanded = [](const QJsonObject &f) { return f.value("states").toArray().contains("expanded"); };
    if (!expanded(focus)) {
        QVERIFY(XKeys::Press({"Return"}));
        focus = reader->WaitFor(seen - 1, expanded);
    }
    QVERIFY(expanded(focus));

    // The video's row reads its number, title, kind and length; Enter plays it.
    focus = Step({"Down"}, Named("1. Colour bars"));
    QVERIFY2(focus.value("name").toString().contains(tr("RowAccessible", "video")), qPrintable(focus.value("name").toString()));
    QVERIFY(focus.value("name").toString().contains("0:20"));
    QVERIFY(XKeys::Press({"Return"}));
    Playback *playback = win->Controller();
    QTRY_VERIFY_WITH_TIMEOUT(playback->Playing() && playback->Position() >= 0, 20000);
    // The row keeps the focus; the keys it does not take are the window's: seek and rate.
    const int before = playback->Position();
    QVERIFY(XKeys::Press({"Right"}));
    QTRY_VERIFY_WITH_TIMEOUT(playback->Position() >= before + 8, 10000);
    const int rate = win->findChild<WRate *>()->slider->value();
    // The first rate above normal asks to be understood: the dialog's button has the focus,
    // Enter closes it and the focus is back on the row.
    focus = Step({"bracketright"}, Named(tr("Win", "Understand")));
    QCOMPARE(focus.value("role").toString(), QString("push button"));
    QTRY_COMPARE(win->findChild<WRate *>()->slider->value(), rate + 1);
    QVERIFY(XKeys::Press({"Return"}));
    // A desktop's window manager hands the activation back to the window; the display here has
    // none.
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QVERIFY(XKeys::FocusWindow(win->winId()));
    focus = reader->WaitFor(seen, Named("1. Colour bars"));
    seen = focus.value("serial").toInt();
    QCOMPARE(focus.value("role").toString(), QString("list item"));

    // A note: b opens the editor, Enter keeps the line typed.
    focus = Step({"b"}, [](const QJsonObject &f) { return f.value("role").toString() == "text"; });
    QVERIFY(XKeys::Type("keyboard note"));
    QVERIFY(XKeys::Press({"Return"}));
    QTRY_VERIFY_WITH_TIMEOUT(QSqlQuery("SELECT text FROM notes").next(), 10000);
    QSqlQuery note("SELECT text FROM notes");
    QVERIFY(note.next());
    QCOMPARE(note.value(0).toString(), QString("keyboard note"));

    // The focus went back to the row; the item behind the exam says what locks it.
    focus = TabTo("Down", Named("4. Beyond the check"), 6);
    const QString locked = tr("RowAccessible", "locked until the exam %1 is passed").arg("Entry check");
    QVERIFY2(focus.value("name").toString().contains(locked), qPrintable(focus.value("name").toString()));

    // The exam: its page takes the focus to Start, then to the first question's options, which
    // read their question; the arrows choose, Tab goes on, Enter on End hands it in.
    focus = Step({"Up"}, Named("3. Entry check"));
    focus = Step({"Return"}, [](const QJsonObject &f) { return f.value("role").toString() == "push button"; });
    QVERIFY(win->findChild<MExam *>()->isVisible());
    focus = Step({"Return"}, [](const QJsonObject &f) { return f.value("role").toString() == "radio button"; });
    for (int question = 1; question <= 2; ++question) {
        const QString number = tr("WQuestion", "Question %1").arg(question);
        QVERIFY2(focus.value("description").toString() == number, qPrintable(focus.value("description").toString()));
        for (int i = 0; i < 3 && focus.value("name").toString() != "right"; ++i)
            focus = Step({"Down"}, [](const QJsonObject &) { return true; });
        QCOMPARE(focus.value("name").toString(), QString("right"));
        XKeys::Press({"space"});
        QTRY_VERIFY(focus.value("states").toArray().contains("checked") || reader->Focus().value("states").toArray().contains("checked"));
        focus = TabTo("Tab", [&](const QJsonObject &f) {
            return question == 1 ? f.value("role").toString() == "radio button" : f.value("role").toString() == "push button";
        }, 6);
    }
    QVERIFY(XKeys::Press({"Return"}));
    QTRY_VERIFY_WITH_TIMEOUT(win->findChild<SCourse *>()->findChild<WExam *>()->passed, 10000);

    // Back to the courses list by the course view's back button, then the settings from the
    // list's head: the pane takes the focus to its first field; the night window's first hour
    // moves with the arrows.
    focus = TabTo("Tab", Named(tr("WPane", "Back to Courses")), 80);
    QVERIFY2(!focus.isEmpty(), "the course view's back button was not reached");
    focus = Step({"Return"}, [](const QJsonObject &) { return true; });
    QTRY_VERIFY(win->findChild<SCourses *>()->isVisible());
    focus = TabTo("Tab", Named(tr("SCourses", "Settings")), 20);
    QCOMPARE(focus.value("role").toString(), QString("push button"));
    SSettings *settings = win->findChild<SSettings *>();
    focus = Step({"Return"}, [](const QJsonObject &f) { return f.value("role").toString() == "combo box"; });
    QVERIFY(settings->isVisible());
    // A combo box reads its value; its label comes as the label's relation.
    focus = TabTo("Tab", [&](const QJsonObject &) { return QApplication::focusWidget() == settings->fromBox; }, 20);
    QCOMPARE(focus.value("role").toString(), QString("combo box"));
    const int from = settings->fromBox->currentIndex();
    QVERIFY(XKeys::Press({"Down"}));
    QTRY_COMPARE(settings->fromBox->currentIndex(), from + 1);

    // Every stop of the walk was named.
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(", ")));
    win.reset();
    reader.reset();
    bus.reset();
    boot.reset();
}

QTEST_MAIN(TestKeyboardWalk)
#include "test_keyboard_walk.moc"
