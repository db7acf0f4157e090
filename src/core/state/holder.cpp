/*
 * Keeps one fetched result with the flags that describe it. read and invalidate start run under a
 * new generation number, and run stores its result only if no later run began meanwhile; settled
 * waits on fetchSettled until no fetch is running.
 */
#include "holder.h"

#include <qcorosignal.h>
#include <QPointer>

Holder::Holder(Fetch fetch, QObject* parent) : QObject(parent), m_fetch(std::move(fetch)) {}

void Holder::read() {
    m_read = true;
    // m_stale starts true, so the first read fetches; a read while a fetch is running leaves the
    // stale mark for a later read.
    if (m_stale && !m_running) {
        m_stale = false;
        run(++m_generation);
    }
}

void Holder::invalidate() {
    m_stale = true;
    // Once the holder has been read, an invalidation fetches at once, even over a running fetch;
    // the new generation makes the older result be dropped.
    if (m_read) {
        m_stale = false;
        run(++m_generation);
    }
}

QCoro::Task<Result<QVariant>> Holder::settled() {
    read();
    QPointer self(this);
    while (self && m_running) co_await qCoro(this, &Holder::fetchSettled);
    if (!self) co_return ApiError::message(QStringLiteral("Opération annulée"));
    // Copies, not the members themselves: a returned member would be moved out of the holder.
    if (m_hasError) co_return Result<QVariant>(ApiError(m_error));
    co_return Result<QVariant>(QVariant(m_value));
}

QCoro::Task<> Holder::run(quint64 generation) {
    QPointer self(this);
    const bool wasRunning = m_running;
    m_running = true;
    // Only a change from idle emits, so a run started over a running one does not signal twice.
    if (!wasRunning) Q_EMIT stateChanged();

    Result<QVariant> result = co_await m_fetch();
    // A newer fetch owns the holder now; this result is older than what it will bring.
    if (!self || generation != m_generation) co_return;

    m_running = false;
    if (result.ok()) {
        m_value = std::move(result).value();
        m_hasValue = true;
        m_hasError = false;
        m_error = {};
    } else {
        m_error = result.error();
        m_hasError = true;
        m_hasValue = false;
        m_value = {};
    }
    Q_EMIT valueChanged();
    Q_EMIT stateChanged();
    Q_EMIT fetchSettled();
}

HolderFamily::HolderFamily(FetchFor fetch, QObject* parent)
    : QObject(parent), m_fetch(std::move(fetch)) {}

Holder* HolderFamily::at(const QVariant& key) {
    // Keys are compared as text, so 5 and "5" share a holder.
    const QString name = key.toString();
    Holder*& holder = m_holders[name];
    if (!holder) {
        holder = new Holder([fetch = m_fetch, key]() { return fetch(key); }, this);
    }
    holder->read();
    return holder;
}

Holder* HolderFamily::existing(const QVariant& key) const {
    return m_holders.value(key.toString(), nullptr);
}
