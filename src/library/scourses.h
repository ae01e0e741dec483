#pragma once

#include "base/watched.h"
#include "library/courseprogress.h"
#include "panes/wspane.h"

#include <QHash>
#include <QTimer>
#include <QVector>

class QSqlError;
class QVBoxLayout;
class WCourse;
class WSide;

// The courses list, the side panel's home pane: one row per course in the library, most
// recently opened first, with the buttons to the download list, the settings and adding a
// course in its head. It reads every course's key, folder, name and description, but builds a
// course's row (and works out its progress from its document) only once the learner can see it.
class SCourses : public WSPane
{
    Q_OBJECT
public:
    explicit SCourses(WSide *side);

    // Rebuilds the rows from the database; false (the error shown) when the query fails.
    bool Fill();
    // Keeps the rows whose lower-cased name or description contains the text.
    void Search(const QString &text) override;
    // Asks for a course key (filled in with `key`) and opens the course it names.
    void AddCourse(const QString &key = QString());

    WSide *side;
    BButton *download;
    BButton *setting;
    BButton *add;
    QVBoxLayout *rows = nullptr;

signals:
    // The list could not be read from the database.
    void DbFailed(const QSqlError &error);
    // The learner asks to open a course: its row, or one just added.
    void CourseClicked(const QByteArray &lid, const QByteArray &cid);

private:
    struct Entry {
        QByteArray lid;
        QByteArray cid;
        QString path;
        QString info;
        QString name; // lower-cased
        QString desc; // lower-cased
        bool shown = true;
        WCourse *row = nullptr;
    };

    // Builds the rows kept by the search down to somewhat beyond the visible part.
    void Grow();
    // Builds an entry's row in its place among the rows built before it.
    void Build(int entry);

    QVector<Entry> entries;
    // Every watched record, read only when a course's figures must be worked out.
    QHash<QByteArray, Watched::Record> records;
    QHash<QByteArray, int> due; // review cards due today, by lid + cid
    QTimer growTimer; // builds what scrolling brought near, once per turn
};
