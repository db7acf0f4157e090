#pragma once

#include "../network/result.h"

#include <QCoroTask>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QSize>

// The only picture cache of the process: pictures are fetched once, decoded at the size they
// are shown at (never full size), kept decoded in memory under two bounds (a number of
// pictures and a number of bytes, least recently used evicted first) and stored on disk at
// that decoded size so a restart costs no download.
class PictureCache : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kDefaultMaxBytes = 52'428'800;
    static constexpr int kDefaultMaxCount = 30;

    static PictureCache& instance();
    explicit PictureCache(QObject* parent = nullptr);

    void setMaximumBytes(qint64 bytes);
    void setMaximumCount(int count);
    qint64 maximumBytes() const { return m_maxBytes; }
    int maximumCount() const { return m_maxCount; }

    // Fetches (or finds) the picture at the address and decodes it to cover the requested
    // size; an invalid or empty size means "as large as the picture, capped" — never used by
    // our views, which always ask for a size.
    QCoro::Task<Result<QImage>> picture(QString address, QSize requested);

    int decodedCount() const { return int(m_entries.size()); }
    qint64 decodedBytes() const { return m_bytes; }

    void setDiskFolder(const QString& folder);
    QString diskFolder() const { return m_diskFolder; }
    void clearMemory();

    // The size a picture of the given size is decoded at to cover the requested box.
    static QSize decodeSize(QSize source, QSize requested);
    // For a JPEG: the smallest exact power-of-two reduction (1, 1/2, 1/4, 1/8) that still
    // covers the box. The decoder produces those sizes directly; any other size costs a full
    // decode at the next one up plus a smooth rescale, about twice the time for little memory.
    static QSize jpegDecodeSize(QSize source, QSize requested);

    // "image://media/<id>" for an address: the id is the address in base64url, so no
    // character of a file name can be taken for URL syntax on the way to the provider.
    static QString sourceFor(const QString& address);
    static QString addressFor(const QString& id);
    static QImage decode(const QByteArray& data, QSize requested, QString* error);

private:
    struct Entry {
        QImage image;
        quint64 lastUse = 0;
    };

    static QString keyFor(const QString& address, QSize requested);
    QString diskPath(const QString& key) const;
    void insert(const QString& key, const QImage& image);
    void evict();

    QHash<QString, Entry> m_entries;
    qint64 m_bytes = 0;
    qint64 m_maxBytes = kDefaultMaxBytes;
    int m_maxCount = kDefaultMaxCount;
    quint64 m_clock = 0;
    QString m_diskFolder;
};
