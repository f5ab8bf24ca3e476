// The host bridge over the platform's host.
#include "AdmobHelper.h"

#include <new>

#include "engine/director.h"
#include "engine/host.h"

#ifndef DOCTOR_BANNER_AD_UNIT_ID
#define DOCTOR_BANNER_AD_UNIT_ID "test-banner-ad-unit"
#endif

AdmobHelper* AdmobHelper::instance_ = nullptr;

AdmobHelper* AdmobHelper::getInstance() {
    // Lives until the process ends, like the host it talks to.
    if (!instance_) instance_ = new (std::nothrow) AdmobHelper();
    static AdmobHelper fallback;
    return instance_ ? instance_ : &fallback;
}

const char* AdmobHelper::bannerAdUnitId() { return DOCTOR_BANNER_AD_UNIT_ID; }

void AdmobHelper::openURL(const char* text) {
    if (!text) return;
    const bool delivered = engine::host().sendText(text);
    engine::Director::getInstance()->trace().emit("host", {{"text", text}, {"delivered", delivered}});
}

bool AdmobHelper::requestAudioFocus() { return engine::host().requestAudioFocus(); }
