#pragma once

#include <QtQml/qqmlregistration.h>
#include "picture_cache.h"

#include <QObject>
#include <QQuickAsyncImageProvider>

// "image://media/<id>": the one way a view shows a network picture. The id is the picture's
// address in base64url, so no character of a file name can be taken for URL syntax on the way.
class PictureProvider : public QQuickAsyncImageProvider {
public:
    static constexpr const char* kName = "media";
    QQuickImageResponse* requestImageResponse(const QString& id,
                                              const QSize& requestedSize) override;

    static QString sourceFor(const QString& address);
    static QString addressFor(const QString& id);
};

// Lets QML turn an address into a picture source.
class Pictures : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE static QString source(const QString& address) {
        return PictureCache::sourceFor(address);
    }
};
