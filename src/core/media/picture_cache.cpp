/*
 * Serves decoded pictures from three levels: an in-memory map keyed by address and requested size,
 * a disk folder holding each decoded picture under a hash of that key, and a network fetch. A
 * fetched picture is decoded straight to the size its view needs, then kept in memory and written
 * to disk. Later requests for the same key skip both the download and the decode. Memory is
 * bounded by a count and a byte total; when over either bound, the entry with the oldest stamp
 * from one shared counter is evicted first.
 */
#include "picture_cache.h"

#include "../constants/api_constants.h"
#include "../network/api_client.h"

#include <qcoronetworkreply.h>
#include <QBuffer>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QSaveFile>
#include <QStandardPaths>

namespace {
// Largest side decoded when a view asks for no size: a bound, so nothing is ever decoded at
// the size of a huge source picture.
constexpr int kUnsizedLimit = 1024;
}  // namespace

PictureCache& PictureCache::instance() {
    // Recreated if the previous instance was deleted, and parented to the application so it goes
    // away with it.
    static QPointer<PictureCache> cache;
    if (!cache) cache = new PictureCache(QCoreApplication::instance());
    return *cache;
}

PictureCache::PictureCache(QObject* parent) : QObject(parent) {
    m_diskFolder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
                   QStringLiteral("/pictures");
}

void PictureCache::setMaximumBytes(qint64 bytes) {
    m_maxBytes = bytes;
    // Lowering a bound takes effect at once, because entries are evicted down to it.
    evict();
}

void PictureCache::setMaximumCount(int count) {
    m_maxCount = count;
    evict();
}

void PictureCache::setDiskFolder(const QString& folder) {
    m_diskFolder = folder;
}

void PictureCache::clearMemory() {
    m_entries.clear();
    m_bytes = 0;
}

QString PictureCache::keyFor(const QString& address, QSize requested) {
    // The same address at different sizes makes different entries: "a.jpg" at 300x200 gives the
    // key "a.jpg|300x200".
    return address + u'|' + QString::number(requested.width()) + u'x' +
           QString::number(requested.height());
}

QString PictureCache::diskPath(const QString& key) const {
    // Hashing keeps arbitrary address characters out of the file name and gives one file per key.
    const QByteArray hash = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1);
    return m_diskFolder + u'/' + QString::fromLatin1(hash.toHex()) + QStringLiteral(".img");
}

QSize PictureCache::decodeSize(QSize source, QSize requested) {
    if (!source.isValid() || source.isEmpty()) return {};
    const int w = requested.width() > 0 ? requested.width() : 0;
    const int h = requested.height() > 0 ? requested.height() : 0;
    double scale = 1.0;
    // Example: a 2000x1000 source asked for 300x300 gives scale max(0.15, 0.3) = 0.3, so it
    // decodes at 600x300.
    if (w > 0 && h > 0) {
        // Cover the box: the views crop, so the smaller side must still fill it.
        scale = std::max(double(w) / source.width(), double(h) / source.height());
    } else if (w > 0) {
        scale = double(w) / source.width();
    } else if (h > 0) {
        scale = double(h) / source.height();
    } else {
        // With no size, a 4000x2000 source scales by 1024/4000 and decodes at 1024x512; a smaller
        // source keeps its size.
        scale = std::min(1.0, double(kUnsizedLimit) / std::max(source.width(), source.height()));
    }
    scale = std::min(scale, 1.0);  // never enlarge: it only costs memory
    return QSize(std::max(1, int(std::lround(source.width() * scale))),
                 std::max(1, int(std::lround(source.height() * scale))));
}

QSize PictureCache::jpegDecodeSize(QSize source, QSize requested) {
    const QSize cover = decodeSize(source, requested);
    if (!cover.isValid()) return cover;
    QSize best = source;
    // Tries 1/2, 1/4 and 1/8 in turn and stops at the first that falls below the cover size. For a
    // 2000x1000 source covering 600x300, 1/2 gives 1000x500 and 1/4 gives 500x250, so 1000x500 is
    // returned.
    for (int denominator = 2; denominator <= 8; denominator *= 2) {
        // The decoder rounds reduced sizes up.
        const QSize reduced((source.width() + denominator - 1) / denominator,
                            (source.height() + denominator - 1) / denominator);
        if (reduced.width() < cover.width() || reduced.height() < cover.height()) break;
        best = reduced;
    }
    return best;
}

QImage PictureCache::decode(const QByteArray& data, QSize requested, QString* error) {
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    // The format and size are taken from the data before read(), so the scaled size is set before
    // the picture is decoded.
    const bool jpeg = reader.format() == "jpeg";
    const QSize target =
        jpeg ? jpegDecodeSize(reader.size(), requested) : decodeSize(reader.size(), requested);
    if (target.isValid()) reader.setScaledSize(target);
    QImage image = reader.read();
    if (image.isNull() && error) *error = reader.errorString();
    return image;
}

void PictureCache::insert(const QString& key, const QImage& image) {
    auto it = m_entries.find(key);
    if (it != m_entries.end()) m_bytes -= it->image.sizeInBytes();
    // Reinserting a key replaces its image, which is why its old bytes are subtracted first. Every
    // insert takes a fresh use stamp.
    m_entries.insert(key, Entry{image, ++m_clock});
    m_bytes += image.sizeInBytes();
    evict();
}

void PictureCache::evict() {
    // Each round scans every entry for the smallest use stamp, so each removal costs time linear
    // in the entry count.
    while (!m_entries.isEmpty() && (m_entries.size() > m_maxCount || m_bytes > m_maxBytes)) {
        auto oldest = m_entries.begin();
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
            if (it->lastUse < oldest->lastUse) oldest = it;
        }
        m_bytes -= oldest->image.sizeInBytes();
        m_entries.erase(oldest);
    }
}

QCoro::Task<Result<QImage>> PictureCache::picture(QString address, QSize requested) {
    const QString key = keyFor(address, requested);
    if (auto it = m_entries.find(key); it != m_entries.end()) {
        it->lastUse = ++m_clock;
        co_return Result<QImage>(QImage(it->image));  // a copy: QCoro moves what it is given
    }

    const QString path = diskPath(key);
    // A disk file that fails to load is deleted, and the picture is then fetched again.
    if (QFile::exists(path)) {
        QImage image(path);
        if (!image.isNull()) {
            insert(key, image);
            co_return image;
        }
        QFile::remove(path);
    }

    // The cache may be destroyed while the request is in flight, so the weak pointer is checked
    // after resuming and before any member is touched.
    QPointer self(this);
    QNetworkRequest request(ApiConstants::fetchUrl(address));
    request.setTransferTimeout(ApiClient::kTimeoutMs);
    QNetworkReply* reply = ApiClient::mediaNetwork().get(request);
    co_await reply;
    reply->deleteLater();
    if (!self) co_return ApiError::transport(QStringLiteral("Opération annulée"));
    if (reply->error() != QNetworkReply::NoError)
        co_return ApiError::transport(reply->errorString());

    QString error;
    const QImage image = decode(reply->readAll(), requested, &error);
    if (image.isNull()) co_return ApiError::message(error);

    insert(key, image);
    // Writing to disk is best effort. If creating the folder, opening the file or saving fails,
    // nothing is left behind, because QSaveFile only writes the file on commit.
    if (QDir().mkpath(m_diskFolder)) {
        QSaveFile file(path);
        if (file.open(QIODevice::WriteOnly) &&
            image.save(&file, image.hasAlphaChannel() ? "PNG" : "JPG", 92)) {
            file.commit();
        }
    }
    co_return image;
}

QString PictureCache::sourceFor(const QString& address) {
    // URL-safe base64 without padding keeps '/', '+' and '=' out of the id, and addressFor
    // reverses it exactly.
    return QStringLiteral("image://media/") +
           QString::fromLatin1(address.toUtf8().toBase64(QByteArray::Base64UrlEncoding |
                                                         QByteArray::OmitTrailingEquals));
}

QString PictureCache::addressFor(const QString& id) {
    return QString::fromUtf8(QByteArray::fromBase64(
        id.toLatin1(), QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}
