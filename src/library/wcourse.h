#pragma once

#include <QByteArray>
#include <QWidget>

struct CourseProgress;
class QLabel;
class QMenu;
class WSide;

// One course of the courses list: its title and description. A left click opens the course,
// a right click or a tap-and-hold opens its menu; a disabled row ignores all of them.
class WCourse : public QWidget
{
    Q_OBJECT
public:
    WCourse(const QByteArray &lid, const QByteArray &cid, const QString &path, const QString &info,
            WSide *side);

    // Shows how far the learner has got with the course under its description.
    void ShowProgress(const CourseProgress &progress);
    // Shows how many of the course's review cards are due today (nothing for none).
    void ShowDue(int cards);
    // Builds the course's menu (the caller runs it).
    QMenu *MakeMenu();
    void Menu(const QPoint &globalPos);

    // Menu actions.
    void SupportPage();
    void DownloadPage();
    // The Storage pane: what each course takes on disk.
    void StoragePane();
    void ShowStorage();
    void ChangeStorage();
    void AskDeleteFiles();
    void AskDeleteCourse();
    // Asks where to write the course's notes as Markdown, then writes them there.
    void AskExportNotes();
    // Writes the course's notes as Markdown to the file in one piece; a failure is told to the
    // learner and leaves any file already there as it was.
    bool ExportNotes(const QString &file);
signals:
    // The learner asks to open the course: a left click, or Enter on the focused row.
    void Clicked();

public:
    // Puts the course's notes as Markdown on the clipboard.
    void CopyNotes();
    // The course's notes as Markdown.
    QString NotesText() const;
    // Deletes what the course owns in its folder: its media files, the pictures its document
    // names, then "data" and the folder itself when they are left empty.
    void DeleteFiles();
    void DeleteCourse();

    WSide *side;
    QLabel *nameLabel;
    QLabel *progressLabel = nullptr; // when the course has media or exams
    int percent = 0;                 // of its media length watched
    QString title;
    QString name; // lower-cased
    QString desc; // lower-cased
    QString path;
    QByteArray lid;
    QByteArray cid;

protected:
    bool event(QEvent *event) override;
};
