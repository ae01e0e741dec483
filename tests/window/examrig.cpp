/*
 * Runs the real window against a simulated course service and lets tests build exam rows, click
 * through an exam and read back what was stored or sent. The application is booted first, then the
 * exam texts are installed and the simulator started; hosts are redirected before the API and the
 * window are created. A test usually makes a row, opens it, chooses answers through Runner(), and
 * then looks at the database or at the simulator's lines.
 */
#include "examrig.h"

#include "base/configs.h"
#include "base/globals.h"
#include "app/win.h"
#include "library/wexam.h"
#include "widgets/bload.h"
#include "player/mexam.h"
#include "player/wmain.h"
#include "player/wquestion.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QtTest>

ExamRig::ExamTexts::ExamTexts()
{
    if (!load(QStringLiteral(":/qm/Farsi.qm")))
        qFatal("the Farsi catalogue is missing");
    QCoreApplication::installTranslator(this);
}

ExamRig::ExamTexts::~ExamTexts() { QCoreApplication::removeTranslator(this); }

QString ExamRig::ExamTexts::translate(const char *context, const char *source,
                                      const char *disambiguation, int n) const
{
    // A null string tells Qt to ask the next translator, so other contexts keep the language the
    // application was booted with.
    if (qstrcmp(context, "MExam") != 0)
        return QString();
    return QTranslator::translate(context, source, disambiguation, n);
}

ExamRig::ExamRig(const QStringList &simArgs) : boot(std::make_unique<AppBoot>()), sim(simArgs)
{
    if (!sim.start())
        qFatal("%s", qPrintable(sim.error()));
    sim.pointHosts();
    BuildApi();
    win = std::make_unique<Win>();
    if (!QTest::qWaitForWindowExposed(win.get()))
        qWarning("the exam window was not exposed");
    win->Open()->SetKey(QByteArray::fromHex("aaaaaaaaaaaaaaaaaaaaaaaa"), QByteArray::fromHex("cccccccccccccccccccccccc"));
}

ExamRig::~ExamRig()
{
    // Open() hands rows to the window, so the window is destroyed while they still exist.
    win.reset();
    qDeleteAll(rows);
}

QJsonObject ExamRig::Entry(const QString &id, const QJsonObject &settings, const QJsonArray &items,
                           const QString &name)
{
    return {{"_id", id}, {"type", "exm"}, {"name", name}, {"exam", settings}, {"items", items}};
}

QJsonObject ExamRig::Question(const QString &id, const QJsonArray &opts, const QString &desc)
{
    return {{"_id", id}, {"desc", desc}, {"opts", opts}};
}

QJsonArray ExamRig::FourQuestions()
{
    QJsonArray items;
    // The id is the number padded with zeros to 24 digits: for 1, 23 zeros and then a 1.
    for (int n = 1; n <= 4; ++n)
        items.append(Question(QString("%1").arg(n, 24, 10, QChar('0')),
                              {"right", "wrong a", "wrong b", "wrong c"}, QString("Q%1").arg(n)));
    return items;
}

WExam *ExamRig::Row(const QJsonObject &entry, WExam *gate)
{
    // Rows are numbered from 1 in the order they are made.
    rows << new WExam(rows.size() + 1, entry, nullptr, gate, QDir());
    return rows.last();
}

void ExamRig::Open(WExam *row) { win->Start(row); }

MExam *ExamRig::Runner() const { return win->main->exam; }

bool ExamRig::Choose(int index, int option)
{
    // Through the window, as a real click arrives: the widget under the pointer takes it. The
    // page may still be laying itself out after the questions were shown, or again when another
    // window on the display takes the activation, so the button is looked for before each click
    // and clicked until it holds the choice.
    QAbstractButton *button = Runner()->questions.at(index)->group->button(option);
    // At most 300 rounds with a 10 ms wait after each miss, so a button that never takes the
    // choice gives false after some three seconds.
    for (int tries = 0; tries < 300 && !button->isChecked(); ++tries) {
        QApplication::processEvents();
        Runner()->ensureWidgetVisible(button);
        QApplication::processEvents();
        const QPoint at = button->mapTo(win.get(), QPoint(button->width() / 2, button->height() / 2));
        // Clicks only when the button is the topmost widget at its centre; otherwise the click
        // would land on whatever covers it.
        if (win->childAt(at) == button) {
            QTest::mouseClick(win->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
            QApplication::processEvents();
        }
        if (!button->isChecked())
            QTest::qWait(10);
    }
    return button->isChecked();
}

void ExamRig::ClickStart() { QTest::mouseClick(Runner()->start, Qt::LeftButton); }

void ExamRig::ClickEnd() { QTest::mouseClick(Runner()->end, Qt::LeftButton); }

void ExamRig::Pump(int ms)
{
    QElapsedTimer clock;
    clock.start();
    // Keeps going for the full time even when no events are left; with 0 ms it processes none.
    while (clock.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}

qint64 ExamRig::StoredWait(const QByteArray &id)
{
    QSqlQuery query;
    query.prepare("SELECT num FROM metas WHERE id=? AND key=0");
    query.addBindValue(id);
    // A failed query gives -1 as well, just like a missing row.
    return query.exec() && query.next() ? query.value(0).toLongLong() : -1;
}

QList<QByteArray> ExamRig::Results()
{
    // Envelope before the payload: type, version, install token, lid, cid.
    const int head = 2 + CONFS->token.size() + 24;
    QList<QByteArray> out;
    for (const QString &line : sim.lines()) {
        const QStringList fields = line.split(' ');
        // Takes lines of exactly four fields whose second is kind=111. The last field holds the
        // record as hex after its "="; with a 16-byte token the first 2 + 16 + 24 = 42 bytes are
        // cut off.
        if (fields.size() == 4 && fields[0] == "record" && fields[1] == "kind=111")
            out << QByteArray::fromHex(fields[3].section('=', 1).toLatin1()).mid(head);
    }
    return out;
}

int ExamRig::Queued()
{
    QSqlQuery query("SELECT COUNT(*) FROM uploads");
    // COUNT gives a row even for an empty table, so -1 means that the query failed.
    return query.next() ? query.value(0).toInt() : -1;
}
