/*
 * Checks server helper functions directly: key derivation against a known answer, the stored-hash
 * round trip, the amount, date-time and UTF-8 validators over accepted and refused samples, and
 * the escaping and number output of the JSON writer. Each data-driven slot pairs with a _data
 * table and checks one row at a time.
 */
#include <QtTest>

#include "json.h"
#include "password.h"
#include "validate.h"

// The pieces whose faults would not show through a handful of HTTP requests.
class ServerUnitsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // RFC 7914, section 11: PBKDF2-HMAC-SHA256, P = "passwd", S = "salt", c = 1, 64 bytes.
    void pbkdf2MatchesTheKnownAnswer() {
        // The key is compared as hex text so that a mismatch prints readably.
        const auto key = orvanta::pbkdf2Sha256("passwd", "salt", 1, 64);
        QCOMPARE(QString::fromStdString(orvanta::toHex(key)),
                 QString("55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
                         "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783"));
    }

    void storedHashesVerify() {
        const auto stored = orvanta::hashPassword("m0t de passe", 1000);
        // The stored form starts with the scheme name and the iteration count, followed by further
        // $-separated fields.
        QVERIFY(QString::fromStdString(stored).startsWith("pbkdf2_sha256$1000$"));
        QVERIFY(orvanta::verifyPassword("m0t de passe", stored));
        QVERIFY(!orvanta::verifyPassword("m0t de pass", stored));
        QVERIFY(!orvanta::verifyPassword("", stored));
        // Two hashes of the same password differ, so the salt changes from one call to the next.
        QVERIFY(stored != orvanta::hashPassword("m0t de passe", 1000));

        auto tampered = stored;
        // Flipping the last character between 0 and 1 changes the stored key but keeps it valid
        // hex, so only the key comparison can reject it.
        tampered.back() = tampered.back() == '0' ? '1' : '0';
        QVERIFY(!orvanta::verifyPassword("m0t de passe", tampered));
        // Each malformed stored form must be rejected: empty, no scheme, zero or non-numeric
        // iterations, a non-hex salt, another scheme, or an empty key.
        for (const char* malformed :
             {"", "m0t de passe", "pbkdf2_sha256$0$00$00", "pbkdf2_sha256$x$00$00",
              "pbkdf2_sha256$10$zz$00", "md5$10$00$00", "pbkdf2_sha256$10$00$"})
            QVERIFY2(!orvanta::verifyPassword("m0t de passe", malformed), malformed);
    }

    void amounts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");  // -1: refused
        // Only digits with an optional fraction after a single point are accepted. Signs,
        // exponents, spaces, inf, hex and a point with nothing after it are all refused.
        QTest::newRow("whole") << "2500" << 2500.0;
        QTest::newRow("client form") << "2500.0" << 2500.0;
        QTest::newRow("fraction") << "1999.9" << 1999.9;
        QTest::newRow("empty") << "" << -1.0;
        QTest::newRow("sign") << "-5" << -1.0;
        QTest::newRow("plus") << "+5" << -1.0;
        QTest::newRow("exponent") << "1e3" << -1.0;
        QTest::newRow("two points") << "1.2.3" << -1.0;
        QTest::newRow("trailing point") << "12." << -1.0;
        QTest::newRow("blank") << " 12" << -1.0;
        QTest::newRow("infinity") << "inf" << -1.0;
        QTest::newRow("hex") << "0x10" << -1.0;
    }

    void amounts() {
        QFETCH(QString, text);
        QFETCH(double, value);
        const auto parsed = orvanta::parseAmount(text.toStdString());
        if (value < 0)
            QVERIFY(!parsed);
        else
            QCOMPARE(parsed.value_or(-1), value);
    }

    void dateTimes_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        // The accepted shape is exactly YYYY-MM-DD HH:MM:SS with a real calendar date and hours up
        // to 23; 2024 has a 29 February and 2025 does not.
        QTest::newRow("plain") << "2025-03-03 09:05:07" << true;
        QTest::newRow("leap day") << "2024-02-29 23:59:59" << true;
        QTest::newRow("not a leap year") << "2025-02-29 10:00:00" << false;
        QTest::newRow("hour 24") << "2025-03-03 24:00:00" << false;
        QTest::newRow("day only") << "2025-03-03" << false;
        QTest::newRow("T separator") << "2025-03-03T09:05:07" << false;
        QTest::newRow("trailing text") << "2025-03-03 09:05:07Z" << false;
        QTest::newRow("signs in fields") << "2025-+3-03 09:05:07" << false;
    }

    void dateTimes() {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QCOMPARE(orvanta::isDateTime(text.toStdString()), valid);
    }

    void utf8_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("valid");
        QTest::newRow("accents") << QByteArray("Été à Dakar") << true;
        // The refused rows cover a stray continuation byte, a cut sequence, an overlong form, an
        // encoded surrogate and a code point past the Unicode maximum.
        QTest::newRow("four bytes") << QByteArray("\xF0\x9F\x8E\xAC") << true;
        QTest::newRow("lone continuation") << QByteArray("\x80") << false;
        QTest::newRow("cut sequence") << QByteArray("\xC3") << false;
        QTest::newRow("overlong slash") << QByteArray("\xC0\xAF") << false;
        QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80") << false;
        QTest::newRow("past U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << false;
    }

    void utf8() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, valid);
        QCOMPARE(orvanta::isValidUtf8(bytes.toStdString()), valid);
    }

    void jsonEscapesEverythingItMust() {
        const auto text = orvanta::Json::object()
                              .set("t", std::string("a\"b\\c\n\x01/é"))
                              .set("n", nullptr)
                              .set("x", 2500.0)
                              .set("h", 0.1)
                              .dump();
        QCOMPARE(QString::fromStdString(text),
                 QString::fromUtf8(
                     "{\"t\":\"a\\\"b\\\\c\\n\\u0001/é\",\"n\":null,\"x\":2500,\"h\":0.1}"));
    }
};

QTEST_GUILESS_MAIN(ServerUnitsTest)
#include "tst_server_units.moc"
