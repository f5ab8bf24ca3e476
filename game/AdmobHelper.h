// The game's one channel to the host app: hands a text to the static
// openURL(String) of the host's class (org.doctorgame.app.Host). The host uses it for advertising; the game needs
// nothing back and goes on whether or not the host took it. The same class's
// static requestAudioFocus() asks the system for the device's sound; the
// answer comes back as the application's audio-focus change.
//
//   AdmobHelper::getInstance()->openURL("LoadingChartboost");
//   AdmobHelper::getInstance()->requestAudioFocus();
#pragma once

class AdmobHelper {
public:
    static AdmobHelper* getInstance();

    void openURL(const char* text);
    // False without a host (the desktop) or when its call failed.
    bool requestAudioFocus();
    void showBanner() {}
    void hideBanner() {}

    // Build settings: the JNI class path of the host's class and the banner
    // ad-unit identifier sent when the level select opens.
    static const char* hostClassPath();
    static const char* bannerAdUnitId();

private:
    AdmobHelper() = default;
    static AdmobHelper* instance_;
};
