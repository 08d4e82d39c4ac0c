#pragma once
// The network-clock refill policy: lives come back only when a world-clock service confirms that
// the device clock is honest (carried, it is the only one that gives lives back), and the game
// waits behind the offline panel without network. The lives are the shared LivesState.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "lives/LivesView.h"
#include "platform/DateTime.h"
#include "platform/Scene.h"
#include "platform/Task.h"

class HealthTime : public platform::Component {
    std::string url;  // the world-clock service, set by the scene

  public:
    std::string sSaat;
    std::vector<std::string> splitSaat;
    std::int32_t healthP = 0;
    LivesView view;  // HealthTime.healthT, HealthTime.timerT, HealthTime.eksi
    // The offline panel, with its restart button and its text: the quiz part's Buttons.intenet,
    // handed over by the scene.
    platform::GameObject* offline = nullptr;
    // What the panel says when the world clock's time could not be trusted, in Turkish and in
    // English, handed over by the scene.
    std::string untrustedTr, untrustedEn;

  private:
    platform::DateTime _dateNow;
    platform::DateTime _firstTime;
    platform::DateTime _endTime;
    platform::DateTime dNow;
    float dateNow = 0;
    float firstTime = 0;
    float endTime = 0;
    bool a = false;
    float timer = 0;
    std::int32_t yeni = 0;
    bool clockServed = false;  // the last world-clock ask brought a time
    bool clockNotice = false;  // the panel tells that the world clock's time was far off

  public:
    bool paused = false;
    float reache = 1;
    float deltaTime = 0;  // unscaled seconds since the last frame step

  private:
    // The reachability probe's site, set by the scene: an address or a bare host name.
    std::string probe;

  public:
    float realCount = 0;
    float realTemp = 0;
    float realEksi = 0;

    // The scene gives the world-clock service's address and the reachability probe's.
    void useAddresses(std::string worldClock, std::string probeSite);

    platform::Task GetText();
    platform::Task NetSaat();
    void Reward();
    void FirstTime();
    void EndTime();
    platform::Task Finish();
    void RestartGame();
    void Deleteall();

    void onStart() override;
    void onFrame() override;
    void onQuit() override;
    const char* typeName() const override { return "HealthTime"; }
    void fields(platform::FieldVisitor& v) const override;

  private:
    platform::Button* offlineButton() const;
    platform::Label* offlineLabel() const;
    void showOffline(bool buttonInteractable);
    // The panel with the notice that the world clock's time could not be trusted in place of its
    // message, or the panel put away again.
    void showClockNotice(bool on);
    std::string clockNoticeText() const;
    platform::Task webGet(const std::string& address, std::optional<std::string>& body);
};
