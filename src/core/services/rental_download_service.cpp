#include "rental_download_service.h"

QCoro::Task<> RentalDownloadService::cleanupExpired() {
    // No offline copy can exist yet: downloads are not offered by this version.
    co_return;
}
