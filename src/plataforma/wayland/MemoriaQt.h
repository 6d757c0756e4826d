#pragma once

// The two classes of Qt's Wayland client through which a program chooses how
// its windows hand their pixels to the compositor, declared as
// libQt6WaylandClient 6.4 defines them. Qt ships no header for them outside
// its own source tree, so they are declared here, member for member in the
// library's order: the build uses this file only against Qt 6.4 (see
// src/plataforma/CMakeLists.txt). Not for moc: their meta-objects live in the library.

#include <QObject>
#include <QString>
#include <QStringList>

class QPlatformOpenGLContext;
class QSurfaceFormat;
class QWindow;

namespace QtWaylandClient
{

class QWaylandDisplay;
class QWaylandWindow;

#define QWaylandClientBufferIntegrationFactoryInterface_iid \
    "org.qt-project.Qt.WaylandClient.QWaylandClientBufferIntegrationFactoryInterface.5.3"

class Q_DECL_IMPORT QWaylandClientBufferIntegration
{
public:
    QWaylandClientBufferIntegration();
    virtual ~QWaylandClientBufferIntegration();

    virtual void initialize(QWaylandDisplay *display) = 0;

    virtual bool isValid() const { return true; }

    virtual bool supportsThreadedOpenGL() const { return false; }
    virtual bool supportsWindowDecoration() const { return false; }

    virtual QWaylandWindow *createEglWindow(QWindow *window) = 0;
    virtual QPlatformOpenGLContext *createPlatformOpenGLContext(const QSurfaceFormat &glFormat,
                                                                QPlatformOpenGLContext *share) const = 0;

    enum NativeResource { EglDisplay, EglConfig, EglContext };
    virtual void *nativeResource(NativeResource) { return nullptr; }
    virtual void *nativeResourceForContext(NativeResource, QPlatformOpenGLContext *) { return nullptr; }
};

class Q_DECL_IMPORT QWaylandClientBufferIntegrationPlugin : public QObject
{
    Q_OBJECT

public:
    explicit QWaylandClientBufferIntegrationPlugin(QObject *parent = nullptr);
    ~QWaylandClientBufferIntegrationPlugin() override;

    virtual QWaylandClientBufferIntegration *create(const QString &key, const QStringList &paramList) = 0;
};

}
