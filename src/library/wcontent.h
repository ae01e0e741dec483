#pragma once

#include "library/wsearch.h"

#include <QByteArray>
#include <QDir>
#include <QJsonObject>

#include <functional>

class LRichText;
class QHBoxLayout;
class QLabel;
class WExam;
class WSegment;

// A content row of the course view: a media, text or exam item of the course document, shown
// as its number and name, its length and the icon of its kind, with the description below it
// while the row is the current one.
class WContent : public WSearch
{
    Q_OBJECT

public:
    enum TYPE { MEDIA = 0, TEXT = 1, EXAM = 2 };

    // Pictures of the description come from `data`, the course's "data" folder.
    WContent(int number, const QJsonObject &entry, WSegment *segment, WExam *gate, TYPE type,
             const QDir &data);

    // Length in seconds of an entry of the given kind (0: none shown).
    static int Seconds(const QJsonObject &entry, TYPE type);
    // A length as the row shows it: "0:45", "1:05", "10:00", "1:02:05"; empty from 24 hours.
    static QString Length(int seconds);
    // The text of a row's name label: the mark of the name's own direction, then the number
    // and the name, elided.
    static QString NameText(int number, const QString &name);
    // The nearest earlier prerequisite exam, found when it is first asked for; null when none.
    WExam *Gate();
    // The current-row look: highlighted, description shown, its segment held open.
    void Mark(bool on);

    // How far the learner has got with the item, shown at the row's end.
    enum Progress { NOT_STARTED, STARTED, DONE };
    // Shows the progress (`percent` watched while STARTED), or a lock while the item is gated.
    void ShowProgress(Progress progress, int percent, bool locked);

signals:
    // The learner asks to start the row's item: a left click, or Enter on the focused row.
    void Clicked();

public:

    TYPE type;
    int seconds;
    QByteArray id;             // the entry's "_id", decoded (12 bytes)
    WExam *gate;               // nearest earlier prerequisite exam, or null until Gate finds it
    std::function<WExam *()> findGate; // finds the gate of a row built before its gate's row
    int index = -1;            // place in the course view's items, when it built the row
    WSegment *segment;         // segment holding the row, or null
    LRichText *descLabel = nullptr; // description label, when the description has visible text
    int number;                // row number in the course
    QString name;              // the entry's name, as the course document writes it
    QLabel *nameLabel;
    Progress progress = NOT_STARTED;
    bool locked = false;
    QLabel *progressLabel = nullptr; // made when there is something to show

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QHBoxLayout *headerRow; // name, stretch, progress, length, kind
};
