/*
 * Tests PictureCache. The cache fetches pictures by address from the fixture server, decodes them
 * to a size chosen from the request, and keeps them both in a bounded in-memory set and as files
 * in a disk folder. The two static size helpers are checked on their own first. The remaining
 * slots fetch through the blocking fetch helper and read decodedCount, decodedBytes and the
 * server's request log. Slots that set a disk folder each use their own, so files written by one
 * slot cannot answer another's fetch. The last slot reaches the cache through PictureProvider, the
 * image-provider side.
 */
#include "core/constants/api_constants.h"
#include "core/media/picture_cache.h"
#include "core/media/picture_provider.h"
#include "fixture_server.h"
#include "test_env.h"

#include <QBuffer>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QQuickTextureFactory>
#include <QSignalSpy>
#include <QTest>

namespace {
QByteArray jpeg(QSize size, QColor colour) {
    // A uniformly filled picture encoded as JPEG at quality 80, so the source size is exactly
    // known.
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 80);
    return data;
}
}  // namespace

class TestPictureCache : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    FixtureServer m_server;

    void serve(const QString& name, const QByteArray& data) {
        // Registers the picture under /images/, the path moviePictureUrl builds, with a JPEG
        // content type.
        FixtureServer::Reply reply;
        reply.body = data;
        reply.contentType = "image/jpeg";
        m_server.setReply(QStringLiteral("/images/") + name, reply);
    }
    Result<QImage> fetch(PictureCache& cache, const QString& name, QSize size) {
        // Blocks on the coroutine, running a nested event loop so the fixture server can answer.
        return QCoro::waitFor(cache.picture(ApiConstants::moviePictureUrl(name), size));
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(TestEnv::serveFrom(m_server, m_dir)); }

    void decodeSize_data() {
        QTest::addColumn<QSize>("source");
        QTest::addColumn<QSize>("requested");
        QTest::addColumn<QSize>("expected");
        QTest::newRow("cover a card") << QSize(600, 900) << QSize(240, 360) << QSize(240, 360);
        // decodeSize scales to cover the request while keeping the aspect ratio. For 600x900 into
        // 240x580, the height factor 580/900 beats the width factor 240/600, which gives a width
        // of 386.7, rounded to 387, by 580.
        QTest::newRow("cover a tall box") << QSize(600, 900) << QSize(240, 580) << QSize(387, 580);
        // The factor is capped at 1, so a smaller source is left as it is.
        QTest::newRow("never enlarged") << QSize(100, 150) << QSize(240, 360) << QSize(100, 150);
        // A zero height is ignored: 120/600 scales 900 down to 180.
        QTest::newRow("width only") << QSize(600, 900) << QSize(120, 0) << QSize(120, 180);
        // Without a request the longest side is capped at 1024, so 4000x2000 becomes 1024x512.
        QTest::newRow("no size is capped") << QSize(4000, 2000) << QSize() << QSize(1024, 512);
    }
    void decodeSize() {
        QFETCH(QSize, source);
        QFETCH(QSize, requested);
        QFETCH(QSize, expected);
        QCOMPARE(PictureCache::decodeSize(source, requested), expected);
    }

    void jpegDecodeSize_data() {
        QTest::addColumn<QSize>("source");
        QTest::addColumn<QSize>("requested");
        QTest::addColumn<QSize>("expected");
        // jpegDecodeSize picks the smallest of the scales 1, 1/2, 1/4 and 1/8 that still covers
        // the request. For 600x900 into 240x360, half gives 300x450, while a quarter, 150x225,
        // would fall short.
        QTest::newRow("home card: half") << QSize(600, 900) << QSize(240, 360) << QSize(300, 450);
        // A height of 580 is more than half of 900 gives, so the full size is kept.
        QTest::newRow("grid card: full") << QSize(600, 900) << QSize(120, 580) << QSize(600, 900);
        QTest::newRow("wide card: quarter") << QSize(600, 900) << QSize(90, 120) << QSize(150, 225);
        // An eighth of 800x450 is 100x56.25, rounded up to 57, which still covers 70x50.
        QTest::newRow("thumbnail: eighth") << QSize(800, 450) << QSize(70, 50) << QSize(100, 57);
        QTest::newRow("odd size rounds up")
            << QSize(601, 901) << QSize(100, 150) << QSize(151, 226);
        QTest::newRow("small source kept") << QSize(100, 150) << QSize(240, 360) << QSize(100, 150);
    }
    void jpegDecodeSize() {
        QFETCH(QSize, source);
        QFETCH(QSize, requested);
        QFETCH(QSize, expected);
        QCOMPARE(PictureCache::jpegDecodeSize(source, requested), expected);
    }

    void boundedByCountAndBytes() {
        // Each 600x900 source requested at 240x360 decodes at half scale to 300x450, which is
        // 540,000 bytes at four bytes per pixel. The 30 of them, 16.2 MB, stay under a byte bound
        // that must also hold the 34.56 MB picture below. So the count bound decides how many are
        // kept.
        PictureCache cache;
        cache.setDiskFolder(m_dir.filePath(QStringLiteral("count")));
        const QByteArray data = jpeg(QSize(600, 900), Qt::darkRed);
        int maxCount = 0;
        for (int i = 0; i < 100; ++i) {
            const QString name = QStringLiteral("p%1.jpg").arg(i);
            serve(name, data);
            const auto result = fetch(cache, name, QSize(240, 360));
            QVERIFY(result.ok());
            QCOMPARE(result.value().size(), QSize(300, 450));
            maxCount = std::max(maxCount, cache.decodedCount());
            QVERIFY(cache.decodedBytes() <= PictureCache::kDefaultMaxBytes);
        }
        // The count climbs to 30 and then stays there as older entries are evicted.
        QCOMPARE(maxCount, 30);
        QCOMPARE(cache.decodedCount(), 30);

        // Large pictures: the byte bound wins long before the count.
        PictureCache big;
        big.setDiskFolder(m_dir.filePath(QStringLiteral("bytes")));
        // Requested at its own size, each picture decodes at full scale. One fits within the byte
        // bound but the count stays at 1, so each new fetch evicts the previous picture.
        const QByteArray large = jpeg(QSize(2400, 3600), Qt::darkBlue);  // 34.56 MB decoded
        for (int i = 0; i < 4; ++i) {
            const QString name = QStringLiteral("big%1.jpg").arg(i);
            serve(name, large);
            QVERIFY(fetch(big, name, QSize(2400, 3600)).ok());
            QVERIFY(big.decodedBytes() <= PictureCache::kDefaultMaxBytes);
            QCOMPARE(big.decodedCount(), 1);
        }
    }

    void leastRecentlyUsedIsEvictedFirst() {
        PictureCache cache;
        cache.setDiskFolder(m_dir.filePath(QStringLiteral("lru")));
        // With room for two entries, reading a again makes b the least recently used, so fetching
        // c evicts b.
        cache.setMaximumCount(2);
        for (const char* name : {"a.jpg", "b.jpg", "c.jpg"})
            serve(QLatin1String(name), jpeg({60, 90}, Qt::gray));
        QVERIFY(fetch(cache, "a.jpg", {60, 90}).ok());
        QVERIFY(fetch(cache, "b.jpg", {60, 90}).ok());
        QVERIFY(fetch(cache, "a.jpg", {60, 90}).ok());  // a is now the most recent
        QVERIFY(fetch(cache, "c.jpg", {60, 90}).ok());  // evicts b
        const int before = m_server.requests().size();
        for (int i = 0; i < 2; ++i) {  // served from memory, and still there the second time
            const auto again = fetch(cache, "a.jpg", {60, 90});
            QVERIFY(again.ok());
            QCOMPARE(again.value().size(), QSize(60, 90));
        }
        // Neither read of a reaches the server.
        QCOMPARE(m_server.requests().size(), before);
        QCOMPARE(cache.decodedCount(), 2);
        // Two 60x90 pictures at four bytes per pixel: 2 x 21,600 = 43,200 bytes.
        QCOMPARE(cache.decodedBytes(), 2 * 60 * 90 * 4);
    }

    void diskCacheKeepsTheDecodedSize() {
        PictureCache cache;
        const QString folder = m_dir.filePath(QStringLiteral("disk"));
        cache.setDiskFolder(folder);
        serve(QStringLiteral("d.jpg"), jpeg({600, 900}, Qt::darkGreen));
        // A 600x900 source requested at 120x180 decodes at a quarter, 150x225, and that decoded
        // size, not the source size, is what gets written to disk.
        QVERIFY(fetch(cache, "d.jpg", {120, 180}).ok());
        const int before = m_server.requests().size();

        // A second cache on the same folder acts as a restart: it answers from the single file
        // without any request to the server.
        PictureCache restarted;
        restarted.setDiskFolder(folder);
        const auto again = fetch(restarted, "d.jpg", {120, 180});
        QVERIFY(again.ok());
        QCOMPARE(again.value().size(), QSize(150, 225));
        QCOMPARE(m_server.requests().size(), before);
        const QStringList files = QDir(folder).entryList(QDir::Files);
        QCOMPARE(files.size(), 1);
        QCOMPARE(QImage(QDir(folder).filePath(files.first())).size(), QSize(150, 225));
    }

    void failuresAreReported() {
        PictureCache cache;
        cache.setDiskFolder(m_dir.filePath(QStringLiteral("fail")));
        // A missing address and a body that is not a picture both fail, and nothing is counted as
        // decoded.
        QVERIFY(!fetch(cache, "missing.jpg", {120, 180}).ok());
        FixtureServer::Reply notAPicture;
        notAPicture.body = "<html>no</html>";
        m_server.setReply(QStringLiteral("/images/broken.jpg"), notAPicture);
        QVERIFY(!fetch(cache, "broken.jpg", {120, 180}).ok());
        QCOMPARE(cache.decodedCount(), 0);
    }

    void providerServesNamesWithAnyCharacter() {
        const QString name = QString::fromUtf8("Affiche été #1?.jpg");
        serve(name, jpeg({600, 900}, Qt::yellow));
        const QString source = PictureCache::sourceFor(ApiConstants::moviePictureUrl(name));
        QVERIFY(source.startsWith(u"image://media/"));
        const QString id = source.mid(QStringLiteral("image://media/").size());
        QCOMPARE(PictureCache::addressFor(id), ApiConstants::moviePictureUrl(name));

        PictureProvider provider;
        QQuickImageResponse* response = provider.requestImageResponse(id, QSize(90, 120));
        // The provider answers asynchronously, and the spy waits up to ten seconds for finished.
        QSignalSpy finished(response, &QQuickImageResponse::finished);
        QVERIFY(finished.wait(10'000));
        QVERIFY(response->errorString().isEmpty());
        // The caller takes ownership of the texture factory, so the unique_ptr frees it.
        std::unique_ptr<QQuickTextureFactory> factory(response->textureFactory());
        // A 90x120 request on 600x900 decodes at a quarter: 150x225.
        QCOMPARE(factory->image().size(), QSize(150, 225));
        delete response;

        QQuickImageResponse* failing = provider.requestImageResponse(
            PictureCache::sourceFor(ApiConstants::moviePictureUrl("none.jpg")).mid(14),
            QSize(90, 120));
        QSignalSpy failed(failing, &QQuickImageResponse::finished);
        QVERIFY(failed.wait(10'000));
        // A picture the server does not have ends with a non-empty error string rather than an
        // empty image.
        QVERIFY(!failing->errorString().isEmpty());
        delete failing;
    }
};

QTEST_MAIN(TestPictureCache)
#include "tst_picture_cache.moc"
