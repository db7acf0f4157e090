#pragma once

#include "holder.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <functional>

// The process-wide home of every provider: named holders and services, each created on
// first read and never released. Tests replace a provider by registering an override under
// its name before anything reads it, and reset the container between cases.
class ProviderContainer : public QObject {
    Q_OBJECT
public:
    static ProviderContainer& instance();

    Holder* holder(const QString& name, const Holder::Fetch& fetch);
    HolderFamily* family(const QString& name, const HolderFamily::FetchFor& fetch);
    QObject* object(const QString& name, const std::function<QObject*(QObject* parent)>& make);

    template <typename T>
    T* service(const QString& name) {
        return static_cast<T*>(object(name, [](QObject* parent) { return new T(parent); }));
    }

    void overrideHolder(const QString& name, Holder* holder);
    void overrideObject(const QString& name, QObject* object);
    // Drops every provider (tests only: the application never resets).
    void reset();

private:
    ProviderContainer() = default;

    QHash<QString, Holder*> m_holders;
    QHash<QString, HolderFamily*> m_families;
    QHash<QString, QObject*> m_objects;
};
