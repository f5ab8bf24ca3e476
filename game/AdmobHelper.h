// The game's one channel to the host app (engine/host.h): hands it a text,
// which the host uses for advertising (on Android, the static
// openURL(String) of the app's Java class); the game needs nothing back and
// goes on whether or not the host took it. It also asks the host for the
// device's sound; the answer comes back as the application's audio-focus
// change.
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

    // A build setting: the banner ad-unit identifier sent when the level
    // select opens.
    static const char* bannerAdUnitId();

private:
    AdmobHelper() = default;
    static AdmobHelper* instance_;
};
