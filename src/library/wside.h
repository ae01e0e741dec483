#pragma once

#include <QFrame>

class QVBoxLayout;
class SCourse;
class SCourses;
class SDownloads;
class SSettings;

// The side panel: one pane at a time out of the courses list (home), the download list, the
// settings and the open course.
class WSide : public QFrame
{
    Q_OBJECT
public:
    explicit WSide(QWidget *parent = nullptr);

    // Builds the download list, the settings and the course view, and connects the head buttons.
    void Init();
    // Shows the courses list, rebuilt from the database.
    void Home();
    // Shows the download list or the settings over an idle player area.
    void Download();
    void Setting();
    // The course view's way back: closes the open course and shows the courses list.
    void Leave();
    // Hides every pane.
    void HidePanes();

    QVBoxLayout *layout;
    SCourses *courses;
    SDownloads *downloads = nullptr;
    SSettings *settings = nullptr;
    SCourse *course = nullptr;
};
