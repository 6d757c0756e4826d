#pragma once

#include "plataforma/wayland/MemoriaQt.h"

// How the game's windows reach a Wayland compositor: every one of them is
// drawn by Qt's raster engine into shared memory, so no OpenGL or EGL stack
// is loaded for them. Qt's Wayland client gives windows a title bar only
// through a buffer integration that says it can carry one, and otherwise
// loads its EGL integration to ask; this one says yes and makes no OpenGL
// surface or context.
class TIntegracionDeMemoria : public QtWaylandClient::QWaylandClientBufferIntegration
{
public:
    void initialize(QtWaylandClient::QWaylandDisplay *) override {}
    bool supportsWindowDecoration() const override { return true; }
    // The game has no OpenGL window: Qt reports the window it cannot make.
    QtWaylandClient::QWaylandWindow *createEglWindow(QWindow *) override { return nullptr; }
    QPlatformOpenGLContext *createPlatformOpenGLContext(const QSurfaceFormat &,
                                                        QPlatformOpenGLContext *) const override
    {
        return nullptr;
    }
};
