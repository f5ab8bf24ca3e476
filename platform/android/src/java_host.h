// The Android app's host: the game's texts and its sound request handed to
// static methods of the app's Java class, through JNI (jni_helper.h).
//
//   engine::setHost(std::make_unique<doctor_android::JavaHost>());
//   engine::host().sendText("LoadingChartboost");   // Host.openURL(String)
#pragma once

#include "engine/host.h"

namespace doctor_android {

class JavaHost : public engine::Host {
public:
    // The JNI path of the app's class with the static openURL(String) and
    // requestAudioFocus(): not the activity, whose openURL is SDL's own.
    static const char* classPath();

    bool sendText(const char* text) override;
    bool requestAudioFocus() override;
};

}  // namespace doctor_android
