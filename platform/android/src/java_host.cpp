// The host over JNI.
#include "java_host.h"

#include "jni_helper.h"

#ifndef DOCTOR_HOST_CLASS_PATH
// Each call to the host looks its static Java method up afresh, invokes it on the calling thread
// and reports success only if the lookup worked and Java threw nothing. A build can name another
// class by defining the macro beforehand.
#define DOCTOR_HOST_CLASS_PATH "org/doctorgame/app/Host"
#endif

namespace doctor_android {

const char* JavaHost::classPath() { return DOCTOR_HOST_CLASS_PATH; }

bool JavaHost::sendText(const char* text) {
    if (!text) return false;
    bool delivered = false;
    JniMethodInfo info;
    if (JniHelper::getStaticMethodInfo(info, classPath(), "openURL", "(Ljava/lang/String;)V")) {
        jstring jtext = info.env->NewStringUTF(text);
        if (jtext) {
            info.env->CallStaticVoidMethod(info.classID, info.methodID, jtext);
            // A host method that throws must not leave the exception pending
            // for the next JNI call.
            delivered = !JniHelper::clearException(info.env);
            info.env->DeleteLocalRef(jtext);
        } else {
            // NewStringUTF returns null with an exception pending; it is cleared here, and the
            // result stays false.
            JniHelper::clearException(info.env);
        }
        // A successful lookup leaves the class reference to its caller, so it is released whether
        // or not the string could be made.
        info.env->DeleteLocalRef(info.classID);
    }
    return delivered;
}

bool JavaHost::requestAudioFocus() {
    JniMethodInfo info;
    if (!JniHelper::getStaticMethodInfo(info, classPath(), "requestAudioFocus", "()V")) return false;
    info.env->CallStaticVoidMethod(info.classID, info.methodID);
    const bool threw = JniHelper::clearException(info.env);
    info.env->DeleteLocalRef(info.classID);
    return !threw;
}

}  // namespace doctor_android
