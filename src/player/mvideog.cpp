/*
 * Draws YUV frames with OpenGL. Paint only stores the frame and asks for an update; paintGL later
 * uploads its three planes and draws one strip over the whole surface, while the fragment shader
 * does the colour conversion. initializeGL prepares the program, the vertex arrays and the
 * textures that paintGL relies on.
 */
#include "player/mvideog.h"

#include "base/configs.h"

#include <QOpenGLContext>

extern "C" {
#include <libavutil/frame.h>
}

// Vertex positions and texture coordinates of the full-surface triangle strip. The texture
// coordinates run downward so that a frame's first row is drawn at the top.
static const GLfloat kPositions[] = {-1, -1, 1, -1, -1, 1, 1, 1};
static const GLfloat kTexels[] = {0, 1, 1, 1, 0, 0, 1, 0};
// Attribute locations of the vertex shader's inputs.
static constexpr GLuint kPositionAttr = 0;
static constexpr GLuint kTexelAttr = 1;

static const char *kVertexShader = "attribute vec4 vIn;attribute vec2 tIn;varying vec2 tOut;"
                                   "void main(void) {gl_Position = vIn;tOut = tIn;}";

// GLSL fills a mat3 column by column, so red is 1.2 Y + 1.6 V, green 1.2 Y - 0.4 U - 0.8 V and
// blue 1.2 Y + 2 U, after the offsets are taken off. With all three samples at 0.5, U and V become
// 0 and each colour is 1.2 x 0.43 = 0.516, a grey.
static const char *kFragmentBody =
    "varying vec2 tOut;uniform sampler2D tY;uniform sampler2D tU;uniform sampler2D tV;"
    "void main(void) {vec3 yuv; vec3 rgb;yuv.x = texture2D(tY, tOut).r - 0.07;"
    "yuv.y = texture2D(tU, tOut).r - 0.5;yuv.z = texture2D(tV, tOut).r - 0.5;rgb = mat3("
    "1.2,\t1.2,\t1.2,\t0,\t-0.40,\t2.00,\t1.6,\t-0.80,\t0) * yuv;gl_FragColor = vec4(rgb, 1);}";

// Sampler uniforms of the Y, U and V planes, bound to texture units 0, 1 and 2.
static const char *const kSamplers[] = {"tY", "tU", "tV"};

MVideoG::MVideoG(QWidget *parent) : QOpenGLWidget(parent) {}

// Textures can be deleted only while their context is current, so they are released here by hand
// rather than left to the member destructors, which run after doneCurrent.
MVideoG::~MVideoG()
{
    makeCurrent();
    for (auto &texture : textures)
        texture.reset();
    doneCurrent();
}

// OpenGL ES has no default float precision in fragment shaders, so one is put in front there;
// desktop OpenGL takes the body as it is. Quality 3 gives lowp, 2 gives mediump, and other values
// or absent settings give highp.
QString MVideoG::FragmentShader()
{
    if (QOpenGLContext::openGLModuleType() == QOpenGLContext::LibGL)
        return kFragmentBody;
    const char *precision = CONFS && CONFS->vquality == 3   ? "lowp"
                            : CONFS && CONFS->vquality == 2 ? "mediump"
                                                            : "highp";
    return QString("precision %1 float;").arg(precision) + kFragmentBody;
}

void MVideoG::Paint(AVFrame *next)
{
    Keep(next);
    update();
}

void MVideoG::initializeGL()
{
    initializeOpenGLFunctions();
    glEnable(GL_DEPTH_TEST);
    program.addShaderFromSourceCode(QOpenGLShader::Vertex, kVertexShader);
    program.addShaderFromSourceCode(QOpenGLShader::Fragment, FragmentShader());
    // Attribute locations take effect at the next link, so they are bound before it.
    program.bindAttributeLocation("vIn", kPositionAttr);
    program.bindAttributeLocation("tIn", kTexelAttr);
    program.link();
    program.bind();
    // No buffer object is used: OpenGL keeps these pointers and reads the arrays at each draw,
    // which is why they have to be static.
    glVertexAttribPointer(kPositionAttr, 2, GL_FLOAT, GL_FALSE, 0, kPositions);
    glVertexAttribPointer(kTexelAttr, 2, GL_FLOAT, GL_FALSE, 0, kTexels);
    glEnableVertexAttribArray(kPositionAttr);
    glEnableVertexAttribArray(kTexelAttr);
    for (int i = 0; i < 3; ++i) {
        textures[i] = std::make_unique<QOpenGLTexture>(QOpenGLTexture::Target2D);
        textures[i]->create();
        glActiveTexture(GL_TEXTURE0 + i);
        textures[i]->bind();
        textures[i]->setMinMagFilters(QOpenGLTexture::Linear, QOpenGLTexture::Linear);
        textures[i]->setWrapMode(QOpenGLTexture::ClampToEdge);
        // Plane i stays on texture unit i, as Upload assumes. Setting a uniform needs the program
        // bound, as it is above.
        program.setUniformValue(kSamplers[i], i);
    }
    glClearColor(0, 0, 0, 0);
}

void MVideoG::resizeGL(int width, int height)
{
    glViewport(0, 0, width, height ? height : 1);
}

void MVideoG::Upload(int plane, int width, int height)
{
    glActiveTexture(GL_TEXTURE0 + plane);
    textures[plane]->bind();
    // The row length counts pixels, and a luminance pixel is one byte, so the line size in bytes
    // fits directly. A 1920 wide plane with a line size of 1984 has the 64 padding bytes of each
    // row skipped.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, frame->linesize[plane]);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE, width, height, 0, GL_LUMINANCE,
                 GL_UNSIGNED_BYTE, frame->data[plane]);
}

void MVideoG::paintGL()
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!frame) {
        glClearColor(0, 0, 0, 0);
        return;
    }
    program.bind();
    // The default alignment of 4 would round up the start of each row when the line size is no
    // multiple of 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    Upload(0, frame->width, frame->height);
    // The colour planes have half the size each way: 960 x 540 for a 1920 x 1080 frame.
    Upload(1, frame->width / 2, frame->height / 2);
    Upload(2, frame->width / 2, frame->height / 2);
    // Back to the default, so that a later upload in this context does not inherit this frame's
    // row length.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}
