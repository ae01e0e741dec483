#include "examrig.h"

#include "app/win.h"
#include "library/wexam.h"
#include "player/bload.h"
#include "player/mexam.h"
#include "player/wmain.h"
#include "player/wquestion.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QtTest>

ExamRig::ExamRig() : boot(std::make_unique<AppBoot>())
{
    win = std::make_unique<Win>();
    win->lid = QByteArray::fromHex("aaaaaaaaaaaaaaaaaaaaaaaa");
    win->cid = QByteArray::fromHex("cccccccccccccccccccccccc");
}

ExamRig::~ExamRig()
{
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
    for (int n = 1; n <= 4; ++n)
        items.append(Question(QString("%1").arg(n, 24, 10, QChar('0')),
                              {"right", "wrong a", "wrong b", "wrong c"}, QString("Q%1").arg(n)));
    return items;
}

WExam *ExamRig::Row(const QJsonObject &entry, WExam *gate)
{
    rows << new WExam(rows.size() + 1, entry, nullptr, gate);
    return rows.last();
}

void ExamRig::Open(WExam *row)
{
    win->Start(row);
    if (Runner()->isHidden() || Runner()->exam != row)
        Runner()->Show(row);
}

MExam *ExamRig::Runner() const { return win->main->exam; }

void ExamRig::Choose(int index, int option)
{
    // Through the window, as a real click arrives: the widget under the pointer takes it.
    QAbstractButton *button = Runner()->questions.at(index)->group->button(option);
    Runner()->ensureWidgetVisible(button);
    const QPoint at = button->mapTo(win.get(), QPoint(button->width() / 2, button->height() / 2));
    QTest::mouseClick(win->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
}

void ExamRig::ClickStart() { QTest::mouseClick(Runner()->start, Qt::LeftButton); }

void ExamRig::ClickEnd() { QTest::mouseClick(Runner()->end, Qt::LeftButton); }

void ExamRig::Pump(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}

qint64 ExamRig::StoredWait(const QByteArray &id)
{
    QSqlQuery query;
    query.prepare("SELECT num FROM metas WHERE id=? AND key=0");
    query.addBindValue(id);
    return query.exec() && query.next() ? query.value(0).toLongLong() : -1;
}
