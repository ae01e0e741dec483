#pragma once

#include "player/mvideo.h"

#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>
#include <QOpenGLTexture>
#include <QOpenGLWidget>
#include <memory>

// OpenGL surface: uploads the three planes of a YUV 4:2:0 frame as luminance textures and
// converts them to RGB in a fragment shader. Repaints are coalesced through update().
class MVideoG : public QOpenGLWidget, public MVideo, protected QOpenGLFunctions
{
    Q_OBJECT
public:
    explicit MVideoG(QWidget *parent = nullptr);
    ~MVideoG() override;

    void Paint(AVFrame *frame) override;

    // The fragment shader's text for the current OpenGL flavour and quality setting.
    static QString FragmentShader();

protected:
    void initializeGL() override;
    void resizeGL(int width, int height) override;
    void paintGL() override;

private:
    void Upload(int plane, int width, int height);

    QOpenGLShaderProgram program;
    std::unique_ptr<QOpenGLTexture> textures[3];
};
