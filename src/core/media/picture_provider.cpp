#include "picture_provider.h"

#include "picture_cache.h"

#include <QCoreApplication>
#include <QPointer>
#include <QQuickTextureFactory>

namespace {
// Lives on the GUI thread (moved there on creation) so the cache, the network and the
// response itself are only ever touched by the event loop; the reader thread only reads the
// finished picture after the queued finished() signal.
class PictureResponse : public QQuickImageResponse {
public:
    QQuickTextureFactory* textureFactory() const override {
        return QQuickTextureFactory::textureFactoryForImage(m_image);
    }
    QString errorString() const override { return m_error; }

    void start(QString address, QSize size) { load(std::move(address), size); }

private:
    QCoro::Task<> load(QString address, QSize size) {
        QPointer self(this);
        auto result = co_await PictureCache::instance().picture(address, size);
        if (!self) co_return;
        if (result.ok()) {
            m_image = result.value();
        } else {
            m_error = result.error().text.isEmpty() ? QStringLiteral("Image indisponible")
                                                    : result.error().text;
        }
        Q_EMIT finished();
    }

    QImage m_image;
    QString m_error;
};
}  // namespace

QQuickImageResponse* PictureProvider::requestImageResponse(const QString& id,
                                                           const QSize& requestedSize) {
    auto* response = new PictureResponse;
    QObject* gui = QCoreApplication::instance();
    response->moveToThread(gui->thread());
    const QString address = PictureCache::addressFor(id);
    QMetaObject::invokeMethod(
        response, [response, address, requestedSize] { response->start(address, requestedSize); },
        Qt::QueuedConnection);
    return response;
}
