/*
 * Checks the expected behaviour of Holder, HolderFamily and ProviderContainer. A Holder fetches
 * lazily on first read or settled. Invalidate refetches while the previous value or error stays
 * visible, and a result from a superseded fetch is dropped. Gate supplies a fetch that waits until
 * the test releases a result for its call number, so the test decides when and in what order
 * fetches finish. stateOf packs the four status flags so that one QCOMPARE checks them together.
 */
#include "core/state/holder.h"
#include "core/state/provider_container.h"

#include <QCoroSignal>
#include <QSignalSpy>
#include <QTest>

namespace {
// A fetch whose results the test hands out one by one, in any order.
class Gate : public QObject {
    Q_OBJECT
public:
    // Call numbers in the order the fetches started; calls counts the fetches, which the tests
    // compare with how many fetches the holder should have started.
    QList<int> started;
    int calls = 0;

    // Each call of the returned function starts a new run coroutine; the closure only passes the
    // Gate pointer on.
    Holder::Fetch fetch() {
        return [this] { return run(this); };
    }
    // A plain function, not a lambda body: the coroutine must not read the closure after
    // its first suspension.
    static QCoro::Task<Result<QVariant>> run(Gate* gate) {
        // The number is taken before the first suspension, so numbers follow start order from 1:
        // the first read's fetch is 1 and the fetch started by invalidate is 2.
        const int call = ++gate->calls;
        gate->started << call;
        // The loop stops if the Gate is destroyed while the coroutine is suspended, and the next
        // line then returns an error without touching the Gate.
        QPointer self(gate);
        while (self && !gate->m_results.contains(call)) co_await qCoro(gate, &Gate::released);
        if (!self) co_return ApiError::message(QStringLiteral("gone"));
        // take removes the result, so a released result is handed out at most once.
        co_return gate->m_results.take(call);
    }
    // Every waiting coroutine wakes on released and checks for its own call number, so releasing
    // call 2 resumes only fetch 2 even while fetch 1 still waits.
    void release(int call, Result<QVariant> result) {
        m_results.insert(call, std::move(result));
        Q_EMIT released();
        // The awaiting coroutine resumes from the event loop.
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    }

Q_SIGNALS:
    void released();

private:
    // Released results not yet taken, keyed by call number.
    QHash<int, Result<QVariant>> m_results;
};

// Field order matches the State{...} literals in the tests: loading, refreshing, hasValue,
// hasError.
struct State {
    bool loading, refreshing, hasValue, hasError;
    bool operator==(const State&) const = default;
};
State stateOf(const Holder& h) {
    return {h.loading(), h.refreshing(), h.hasValue(), h.hasError()};
}
}  // namespace

class TestHolder : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Two reads before the first result start one fetch, and a read after the value arrives starts
    // none; loading is true only while there is no value yet.
    void createdLazilyAndFetchedOnce() {
        Gate gate;
        Holder holder(gate.fetch());
        QCOMPARE(gate.calls, 0);
        QCOMPARE(stateOf(holder), (State{false, false, false, false}));
        holder.read();
        holder.read();
        QCOMPARE(gate.calls, 1);
        QCOMPARE(stateOf(holder), (State{true, false, false, false}));
        gate.release(1, QVariant(5));
        QCOMPARE(stateOf(holder), (State{false, false, true, false}));
        QCOMPARE(holder.value().toInt(), 5);
        holder.read();
        QCOMPARE(gate.calls, 1);
    }

    void refreshKeepsThePreviousValueThenReplacesIt() {
        Gate gate;
        Holder holder(gate.fetch());
        holder.read();
        gate.release(1, QVariant(1));
        // With a value already held, invalidate starts fetch 2 at once and reports refreshing
        // rather than loading, while value() still gives 1.
        holder.invalidate();
        QCOMPARE(gate.calls, 2);
        QCOMPARE(stateOf(holder), (State{false, true, true, false}));
        QCOMPARE(holder.value().toInt(), 1);
        // An error result replaces the held value, so hasValue turns false.
        gate.release(2, ApiError::message(QStringLiteral("Panne")));
        QCOMPARE(stateOf(holder), (State{false, false, false, true}));
        // The error text is the message with an "Exception: " prefix.
        QCOMPARE(holder.errorText(), QStringLiteral("Exception: Panne"));

        holder.invalidate();  // refreshing from an error keeps the error shown
        QCOMPARE(stateOf(holder), (State{false, true, false, true}));
        gate.release(3, QVariant(3));
        QCOMPARE(stateOf(holder), (State{false, false, true, false}));
        // A successful result clears the error text.
        QCOMPARE(holder.errorText(), QString());
    }

    void staleResultNeverOverwritesANewerOne() {
        Gate gate;
        Holder holder(gate.fetch());
        holder.read();
        // Fetches 1 and 2 are now both pending; 2 finishes first with "new" and the late "old"
        // from 1 is ignored.
        holder.invalidate();
        QCOMPARE(gate.calls, 2);
        gate.release(2, QVariant(QStringLiteral("new")));
        QCOMPARE(holder.value().toString(), QStringLiteral("new"));
        gate.release(1, QVariant(QStringLiteral("old")));
        QCOMPARE(holder.value().toString(), QStringLiteral("new"));
        // Refreshing ends with the newest fetch's result and does not wait for the older one.
        QVERIFY(!holder.refreshing());
    }

    void invalidateBeforeAnyReadWaitsForTheRead() {
        Gate gate;
        Holder holder(gate.fetch());
        // Invalidating a holder that was never read starts no fetch; the first read starts one,
        // and only one.
        holder.invalidate();
        QCOMPARE(gate.calls, 0);
        holder.read();
        QCOMPARE(gate.calls, 1);
    }

    void settledWaitsForTheRunningFetch() {
        Gate gate;
        Holder holder(gate.fetch());
        // settled starts the fetch by itself, with no read before it.
        auto task = holder.settled();
        QCOMPARE(gate.calls, 1);
        // The release is posted to the event loop so it runs inside waitFor, after the task has
        // begun waiting.
        QTimer::singleShot(0, &gate, [&] { gate.release(1, QVariant(9)); });
        const auto result = QCoro::waitFor(std::move(task));
        QVERIFY(result.ok());
        QCOMPARE(result.value().toInt(), 9);
        // Waiting leaves the holder's own value in place, for every later reader.
        QCOMPARE(holder.value().toInt(), 9);
        // No result is ever released for a second call, so this completes only because the settled
        // holder hands back its held 9.
        QCOMPARE(QCoro::waitFor(holder.settled()).value().toInt(), 9);
        QCOMPARE(holder.value().toInt(), 9);
    }

    void familyHoldsOneHolderPerKey() {
        Gate gate;
        int lastKey = 0;
        // The factory gets the key; lastKey records the key of the latest holder created.
        HolderFamily family([&](QVariant key) {
            lastKey = key.toInt();
            return Gate::run(&gate);
        });
        // at creates a holder for a new key and starts its fetch, so two keys give two calls and
        // at(1) again gives the same holder with no third call.
        Holder* a = family.at(1);
        Holder* b = family.at(2);
        QVERIFY(a != b);
        QCOMPARE(family.at(1), a);
        QCOMPARE(gate.calls, 2);
        QCOMPARE(lastKey, 2);
        // existing looks up without creating, so an unused key gives nullptr.
        QCOMPARE(family.existing(3), nullptr);
    }

    void containerCreatesOnceAndAcceptsOverrides() {
        auto& container = ProviderContainer::instance();
        // The container is a process-wide instance; it is reset first so holders from other tests
        // cannot answer these keys.
        container.reset();
        int made = 0;
        auto fetch = [&]() -> QCoro::Task<Result<QVariant>> {
            ++made;
            co_return QVariant(1);
        };
        // Creating a holder does not fetch, so made is still 0 at the end.
        Holder* first = container.holder(QStringLiteral("x"), fetch);
        QCOMPARE(container.holder(QStringLiteral("x"), fetch), first);
        auto* fake = new Holder([]() -> QCoro::Task<Result<QVariant>> { co_return QVariant(2); });
        // An override registered for "y" is returned instead of a holder built from the fetch
        // passed afterwards.
        container.overrideHolder(QStringLiteral("y"), fake);
        QCOMPARE(container.holder(QStringLiteral("y"), fetch), fake);
        container.reset();
        QCOMPARE(made, 0);
    }
};

// Runs with a QCoreApplication event loop, which the coroutines and QTRY macros need.
QTEST_GUILESS_MAIN(TestHolder)
#include "tst_holder.moc"
