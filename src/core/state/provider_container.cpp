/*
 * Creates each named holder, family or object on its first request and parents it to one container
 * that is itself never deleted; later requests under that name return the same one.
 */
#include "provider_container.h"

#include <QCoreApplication>

ProviderContainer& ProviderContainer::instance() {
    static auto* container = new ProviderContainer;
    return *container;
}

Holder* ProviderContainer::holder(const QString& name, const Holder::Fetch& fetch) {
    Holder*& slot = m_holders[name];
    // The fetch is used only when the name is new; a later call with another fetch still gets the
    // first holder.
    if (!slot) slot = new Holder(fetch, this);
    return slot;
}

HolderFamily* ProviderContainer::family(const QString& name, const HolderFamily::FetchFor& fetch) {
    HolderFamily*& slot = m_families[name];
    if (!slot) slot = new HolderFamily(fetch, this);
    return slot;
}

QObject* ProviderContainer::object(const QString& name,
                                   const std::function<QObject*(QObject*)>& make) {
    QObject*& slot = m_objects[name];
    if (!slot) slot = make(this);
    return slot;
}

void ProviderContainer::overrideHolder(const QString& name, Holder* holder) {
    holder->setParent(this);
    m_holders.insert(name, holder);
}

void ProviderContainer::overrideObject(const QString& name, QObject* object) {
    object->setParent(this);
    m_objects.insert(name, object);
}

void ProviderContainer::reset() {
    // Deleting the children explicitly keeps the container itself, which later requests refill.
    qDeleteAll(m_holders);
    qDeleteAll(m_families);
    qDeleteAll(m_objects);
    m_holders.clear();
    m_families.clear();
    m_objects.clear();
}
