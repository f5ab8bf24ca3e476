// The host bridge over the engine's JNI helper.
#include "AdmobHelper.h"

#include <new>

#include "engine/director.h"
#include "engine/java_bridge.h"

#ifndef DOCTOR_HOST_CLASS_PATH
#define DOCTOR_HOST_CLASS_PATH "org/doctorgame/app/Host"
#endif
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

const char* AdmobHelper::hostClassPath() { return DOCTOR_HOST_CLASS_PATH; }

const char* AdmobHelper::bannerAdUnitId() { return DOCTOR_BANNER_AD_UNIT_ID; }

void AdmobHelper::openURL(const char* text) {
    if (!text) return;
    bool delivered = false;
    engine::JniMethodInfo info;
    if (engine::JniHelper::getStaticMethodInfo(info, hostClassPath(), "openURL", "(Ljava/lang/String;)V")) {
        jstring jtext = info.env->NewStringUTF(text);
        if (jtext) {
            info.env->CallStaticVoidMethod(info.classID, info.methodID, jtext);
            // A host method that throws must not leave the exception pending
            // for the next JNI call.
            delivered = !engine::JniHelper::clearException(info.env);
            info.env->DeleteLocalRef(jtext);
        } else {
            engine::JniHelper::clearException(info.env);
        }
        info.env->DeleteLocalRef(info.classID);
    }
    engine::Director::getInstance()->trace().emit("host", {{"text", text}, {"delivered", delivered}});
}

bool AdmobHelper::requestAudioFocus() {
    engine::JniMethodInfo info;
    if (!engine::JniHelper::getStaticMethodInfo(info, hostClassPath(), "requestAudioFocus", "()V")) return false;
    info.env->CallStaticVoidMethod(info.classID, info.methodID);
    const bool threw = engine::JniHelper::clearException(info.env);
    info.env->DeleteLocalRef(info.classID);
    return !threw;
}
