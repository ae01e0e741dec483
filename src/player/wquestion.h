#pragma once

#include <QByteArray>
#include <QDir>
#include <QJsonObject>
#include <QVector>
#include <QWidget>

class LRichText;
class QButtonGroup;
class QLabel;

// One multiple-choice question of the exam runner: its text, an optional picture and its options
// laid out on a grid of two columns in a shuffled order. The button ids of the group are the
// indexes of the options in the question's "opts"; option 0 is the correct one.
class WQuestion : public QWidget
{
    Q_OBJECT
public:
    // Most options a question shows: the result record carries the chosen index in a signed
    // byte.
    static constexpr int kMaxOptions = 127;

    // Builds question number `number` from its object in the exam's "items"; pictures are read
    // from `folder`.
    WQuestion(const QJsonObject &item, int number, const QDir &folder, QWidget *parent = nullptr);

    // Grid cells of `options` options: a Fisher-Yates pass from the end over as many cells with
    // the global random generator, so that no cell is left empty between options. Option j sits
    // in cell [j].
    static QVector<int> Cells(int options);
    // Text of an option or question: a string is rich text, shown by a guarded label with the
    // course's pictures; a number or a boolean shows as written; anything else as nothing.
    static QString Text(const QJsonValue &value);
    // The direction of a question's or an option's own writing, whatever the interface's: the
    // question and each option's button and text are laid out in it.
    static Qt::LayoutDirection Direction(const QString &html);
    // The label of a question's or an option's text, in the direction of its own writing, with
    // `prefix` (the question's number) at the start of its first paragraph.
    static LRichText *Label(const QString &prefix, const QString &html, const QDir &folder);

    // Unchecks the chosen option, if any, and takes away the marks of the last attempt.
    void Clear();
    // Marks a chosen option that is not the right one ("wrong"); the right one is "answer".
    void MarkChoice();
    // Index of the chosen option, -1 when none is chosen.
    int Choice() const;
    // Whether the question has an option to choose.
    bool Answerable() const;

    QByteArray id; // the question's "_id", decoded (12 bytes)
    QButtonGroup *group;

protected:
    // A click on an option's text chooses that option.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Picture(const QString &name, const QDir &folder);
    // The text label of option `option`.
    QLabel *Label(int option) const;
    void Options(const QJsonArray &options, const QDir &folder, int number);
};
