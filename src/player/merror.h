#pragma once

#include <QFrame>
#include <QPixmap>
#include <QUrl>

class QLabel;
class QPushButton;

// Error overlay of the player area: an icon, the message of an error code and the actions that
// fit it, with a link to the matching help page.
class MError : public QFrame
{
    Q_OBJECT
public:
    // Action buttons selectable in the generic presentation.
    enum Buttons {
        SUPPORT = 0x02,
        RETRY = 0x04,
        REDOWNLOAD = 0x08,
        EXAM = 0x10,
        COURSE = 0x20,
    };

    explicit MError(QWidget *parent = nullptr);

    // Shows the message of an error code; code 0 hides the overlay.
    void Show(int code, int number, const QString &detail);
    // Generic presentation: message, action buttons by bit, help button with its caption.
    void Show(const QString &text, const QString &anchor, int buttons, const QString &helpCaption);
    // Update presentation: the message and the download link, no actions.
    void ShowUp(const QString &text);
    // Opens the help page of the message shown.
    void Link();
    // Address that Link opens.
    QUrl HelpUrl() const;

signals:
    void RetryClicked();
    void RedownloadClicked();
    void ExamClicked();
    void CourseRetryClicked();
    void SupportClicked();

public:

    QWidget *foot;
    QLabel *message;
    QLabel *icon;
    QPushButton *retry;
    QPushButton *courseRetry;
    QPushButton *redownload;
    QPushButton *exam;
    QPushButton *support;
    QPushButton *help;
    QString anchor;
    QPixmap red;
    QPixmap yellow;
    QPixmap lock; // an item behind an exam not passed yet

private:
    // Tells a screen reader the message: the overlay is an alert named after it, and its first
    // action takes the focus with the message as its description, giving it back on hiding.
    void Announce();
    void Actions(int buttons);
    void Direct(const QString &text, bool footShown, int buttons);
    bool Table(int code, int number, const QString &detail);
};
