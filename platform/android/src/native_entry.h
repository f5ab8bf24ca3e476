// The native entry: SDL's activity loads libmain.so, and the library's
// JNI_OnLoad calls doctor_native_init once, before anything else of the game
// runs. SDL's glue calls main() (game_loop.h) later, on the game's thread.
//
//   engine::Application* app = doctor_android::startApp(env, "doctor_native_init", __android_log_write);
#pragma once

#include <jni.h>

#include "engine/application.h"

namespace doctor_android {

// Writes one line to the Android log: __android_log_write in the app.
using LogWriter = int (*)(int priority, const char* tag, const char* text);

// Hands the Java bridge the JVM behind `env`, writes `entryName` under the
// tag "main" at debug priority and creates the GameApp. The application
// lives until the process ends; a repeated call keeps the one there is.
engine::Application* startApp(JNIEnv* env, const char* entryName, LogWriter write);

// Gives the host's org.doctorgame.app.SoundFocus its native
// nativeFocusChanged(boolean), which queues the change for the game's thread
// (registered, not exported: libmain.so exports only JNI_OnLoad and
// SDL_main). False when the class is not there.
bool registerSoundFocus(JNIEnv* env);

// Sends every engine log line to the Android log under the tag "doctor"
// (standard error goes nowhere on Android). Returns the sink's id.
int routeEngineLog(LogWriter write);

}  // namespace doctor_android

extern "C" void doctor_native_init(JNIEnv* env);
