#pragma once

#include "../network/result.h"

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QVariant>

#include <functional>

// A lazily created, invalidatable shared result: the one pattern behind every provider.
// Created on first read, kept for the process. States: loading (first fetch, nothing to
// show yet), data, error, and refreshing (a new fetch running while the previous data or
// error stays visible). A result that arrives after a newer fetch started is dropped.
class Holder : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool loading READ loading NOTIFY stateChanged)
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY stateChanged)
    Q_PROPERTY(bool hasError READ hasError NOTIFY stateChanged)
    Q_PROPERTY(bool hasValue READ hasValue NOTIFY stateChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY stateChanged)
    Q_PROPERTY(QVariant value READ value NOTIFY valueChanged)

public:
    using Fetch = std::function<QCoro::Task<Result<QVariant>>()>;

    explicit Holder(Fetch fetch, QObject* parent = nullptr);

    // Reading starts the first fetch; later reads return what is held.
    Q_INVOKABLE void read();
    // Starts a new fetch now if the holder was ever read, else on its next read. Never waits.
    Q_INVOKABLE void invalidate();

    bool loading() const { return m_running && !m_hasValue && !m_hasError; }
    bool refreshing() const { return m_running && (m_hasValue || m_hasError); }
    bool hasError() const { return m_hasError; }
    bool hasValue() const { return m_hasValue; }
    QString errorText() const { return m_hasError ? m_error.displayText() : QString(); }
    const ApiError& error() const { return m_error; }
    QVariant value() const { return m_value; }
    template <typename T>
    T valueAs() const {
        return m_value.value<T>();
    }

    // Waits for the fetch under way (starting the first one if needed) and returns the
    // settled result; returns at once when nothing is running.
    QCoro::Task<Result<QVariant>> settled();

Q_SIGNALS:
    void stateChanged();
    void valueChanged();
    void fetchSettled();

private:
    QCoro::Task<> run(quint64 generation);

    Fetch m_fetch;
    QVariant m_value;
    ApiError m_error;
    quint64 m_generation = 0;
    bool m_read = false;
    bool m_running = false;
    bool m_stale = true;
    bool m_hasValue = false;
    bool m_hasError = false;
};

// One holder per key (a user id, typically), each created on first read of its key.
class HolderFamily : public QObject {
    Q_OBJECT
public:
    using FetchFor = std::function<QCoro::Task<Result<QVariant>>(QVariant key)>;

    explicit HolderFamily(FetchFor fetch, QObject* parent = nullptr);

    Q_INVOKABLE Holder* at(const QVariant& key);
    // The holder of the key without reading it (tests, invalidation).
    Holder* existing(const QVariant& key) const;

private:
    FetchFor m_fetch;
    QHash<QString, Holder*> m_holders;
};
