#pragma once

#include <QIcon>
#include <QString>
#include <QWidget>

struct AVFrame;
class BButton;
class MError;
class MExam;
class MImage;
class MLoad;
class MText;
class MVideo;
class WFoot;
class WHead;
class WLogo;

// The player area: a widget without a layout in which every child is placed by hand. From
// bottom to top: the video surface, the image and text viewers, the exam runner, the loading
// overlay, the error overlay, the foot bar, and on top the start screen and the head bar.
class WMain : public QWidget
{
    Q_OBJECT
public:
    explicit WMain(QWidget *parent = nullptr);

    // Builds the overlays and bars, and lays them out once.
    void Init();
    // Puts every overlay down, hides the foot bar and clears the video surface.
    void HideAll();
    // Shows the controls on activity; without it, counts an idle tick and hides the controls
    // after the third one in a row.
    void Controls(bool show);
    // Slot for the engine's frames: the surface takes ownership.
    void Paint(AVFrame *frame);
    // Slot for the engine's waits: the loading overlay at fraction with the fetcher's status.
    void Loading(double fraction, const QString &text);
    // Makes the video surface for the current settings, or keeps the one that fits them.
    void Surface();
    // Sets the icon of both side-panel buttons from the panel's state and the window width.
    void SideIcons();
    // The surface as a widget (null before the first course).
    QWidget *SurfaceWidget() const;

    bool ready = false;
    bool narrow = false;
    bool sideOpen = true;
    bool surfaceGpu = false;
    bool surfaceHwd = false;
    bool active = false;
    int videoWidth = 1280;
    int videoHeight = 720;
    int surfaceQuality = 0;
    int idle = 0;
    QString cover;
    MVideo *surface = nullptr;
    MLoad *load = nullptr;
    MImage *image = nullptr;
    WHead *head;
    WFoot *foot = nullptr;
    MError *error = nullptr;
    MText *text = nullptr;
    MExam *exam = nullptr;
    WLogo *logo;
    BButton *side = nullptr;
    QIcon iconSide{":/img/side.svg"};
    QIcon iconSideOn{":/img/side_on.svg"};
    QIcon iconSideOnV{":/img/side_on_v.svg"};

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void PlaceSurface();
};
