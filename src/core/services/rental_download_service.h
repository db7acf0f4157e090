#pragma once

#include <QCoroTask>

// Offline copies of rented films. Start-up awaits cleanupExpired() before the interface
// starts; it must never keep the interface from starting.
class RentalDownloadService {
public:
    static QCoro::Task<> cleanupExpired();
};
