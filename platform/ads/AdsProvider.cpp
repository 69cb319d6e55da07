/*
 * Keeps the current ads provider as a plain pointer without owning it, null until set.
 */
#include "platform/ads/AdsProvider.h"

namespace Platform::Ads {

namespace {
AdsProvider* g_current = nullptr;
}  // namespace

AdsProvider* AdsProvider::Current() {
    return g_current;
}

void AdsProvider::SetCurrent(AdsProvider* provider) {
    g_current = provider;
}

}  // namespace Platform::Ads
