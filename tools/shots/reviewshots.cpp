/*
 * Writes a course, two notes and a month of study into the library's tables, then saves the Review
 * pane before and after a card is revealed and the Study pane. The rows share the three ids below,
 * which tie the notes, the watched span and the study log to one item. Each pane is opened only
 * after its rows are stored, and Clear() removes them at the end.
 */
#include "reviewshots.h"
#include "settle.h"

#include "app/win.h"
#include "base/notes.h"
#include "base/wallclock.h"
#include "library/sreview.h"
#include "library/wcard.h"
#include "library/wside.h"
#include "review/studylog.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalBlocker>
#include <QSqlQuery>
#include <QVariant>

static const QByteArray kLid = QByteArray::fromHex("1a0b0c0d0e0f101112131415");
static const QByteArray kCid = QByteArray::fromHex("1b0b0c0d0e0f101112131415");
static const QByteArray kItem = QByteArray::fromHex("5f3a9c0e7b21d4486a1c0f92");

// REPLACE lets this run again over a row left under the same ids. The info and data columns hold
// compact JSON, and the path names no real folder.
static void StoreCourse(const QString &name, const QString &title)
{
    const QJsonArray data{QJsonObject{{"_id", QString(kItem.toHex())}, {"type", "vid"}, {"stat", 1}, {"name", title},
                                      {"time", 600000}, {"cdn", QJsonArray{1, 0}}, {"size", QJsonArray{1000000, 0}}}};
    QSqlQuery query;
    query.prepare("REPLACE INTO courses (lid, cid, info, data, path, sync, last) VALUES (?, ?, ?, ?, '/nonexistent', 0, 1)");
    query.addBindValue(kLid);
    query.addBindValue(kCid);
    query.addBindValue(QString::fromUtf8(QJsonDocument(QJsonObject{{"name", name}}).toJson(QJsonDocument::Compact)));
    query.addBindValue(QJsonDocument(data).toJson(QJsonDocument::Compact));
    query.exec();
    // Half of it watched.
    QSqlQuery watched;
    watched.prepare("REPLACE INTO watched (id, spans) VALUES (?, '0-300')");
    watched.addBindValue(kItem);
    watched.exec();
}

static void AddNote(int number, const QString &title, int seconds, const QString &text)
{
    Note note;
    note.item = kItem;
    note.number = number;
    note.title = title;
    note.seconds = seconds;
    note.text = text;
    Notes::Add(kLid, kCid, note);
}

// Thirty days of study: most days some minutes, a few days off, a streak up to today; answers
// of which four in five were recalled.
static void StoreStudy()
{
    const QDate today = WallClock::Now().date();
    for (int day = 0; day < 30; ++day) {
        // Days 8, 17 and 26 back are left out, so 27 days are logged and the streak up to today is
        // eight days long.
        if (day % 9 == 8)
            continue;
        // The remainder makes the days uneven, and the last five get 12 minutes more: today is 8 +
        // 0 + 12 = 20, yesterday 8 + 14 + 12 = 34, five days ago 8 + 1 = 9.
        const double minutes = 8 + (day * 37 % 23) + (day < 5 ? 12 : 0);
        StudyLog::Add({today.addDays(-day), kLid, kCid, kItem, minutes * 60, minutes * 60 * 1.4, minutes * 4});
    }
    QSqlQuery answer;
    for (int n = 0; n < 40; ++n)
        answer.exec(QString("INSERT INTO review_answers (note, day, rating, days) VALUES (0, %1, %2, 3)")
                        .arg(today.toJulianDay())
                        .arg(n % 5 == 0 ? 1 : 3));
}

// Five tables are emptied whole, whoever filled them; from the courses only this function's own
// row goes.
static void Clear()
{
    for (const char *table : {"notes", "review_cards", "review_answers", "study_log", "watched"})
        QSqlQuery().exec(QString("DELETE FROM %1").arg(table));
    QSqlQuery remove;
    remove.prepare("DELETE FROM courses WHERE lid = ? AND cid = ?");
    remove.addBindValue(kLid);
    remove.addBindValue(kCid);
    remove.exec();
}

void ReviewShots(Win &win, const QString &prefix, const std::function<void(const QString &, QWidget *)> &save)
{
    const bool ltr = !prefix.startsWith("rtl-");
    const QString title = ltr ? "Lesson 3: Shapes and colours" : "درس ۳: شکل‌ها و رنگ‌ها";
    StoreCourse(ltr ? "Drawing for beginners" : "طراحی برای تازه‌کارها", title);
    AddNote(3, title, 125, ltr ? "Mix the green from the two primaries, never from the tube."
                               : "سبز را از دو رنگ اصلی بساز، نه از تیوب.");
    AddNote(3, title, 410, ltr ? "Warm light, cool shadows." : "نور گرم، سایهٔ سرد.");
    // The shots show the pane; the window is not asked to play anything.
    const QSignalBlocker quiet(win.side);
    win.side->ShowReview();
    Settle();
    save(prefix + "review-card-hidden", &win);
    // Needs a current card, which comes from the notes added above.
    win.side->review->Current()->Reveal();
    Settle();
    save(prefix + "review-card-shown", &win);

    StoreStudy();
    win.side->ShowStudy();
    Settle(300);
    save(prefix + "study-30-days", &win);

    Clear();
    win.side->HidePanes();
    win.side->Home();
    Settle();
}
