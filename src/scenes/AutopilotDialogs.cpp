#include "scenes/AutopilotDialogs.h"

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "core/BusElementAssistant.h"
#include "scenes/Autopilot.h"
#include "scenes/AutopilotStops.h"
#include "ui/UIManager.h"

namespace scenes {

namespace {

constexpr float kReadSeconds = 2.0f;  // how long the driver looks at a dialog before answering

class AutopilotDialogAnswers : public eng::Component {
public:
    void Update() override {
        game::UIManager* ui = GetComponent<game::UIManager>();
        if (!ui) return;
        const bool open = ResultToAnswer(*ui) || ui->IsTilangOpen() || ui->IsTollPaymentOpen() || ui->IsEmptyFuelOpen();
        if (!open) {
            reading_ = 0.0f;
            tries_ = 0;
            return;
        }
        reading_ += eng::Time::deltaTime;
        if (reading_ < kReadSeconds) return;
        reading_ = 0.0f;
        Answer(*ui);
    }

private:
    // A trip's own driver closes its result once the passengers are off; this
    // answers only a result nobody else will (one opened by hand in the Showroom).
    static bool ResultToAnswer(const game::UIManager& ui) {
        const game::BusElementAssistant* bus = game::BusElementAssistant::_Instance.get();
        return ui.IsResultOpen() && !(bus && bus->GetComponent<AutopilotStops>());
    }

    void Answer(game::UIManager& ui) {
        ++tries_;
        if (ResultToAnswer(ui)) {
            eng::Log("built-in driver: continues after the trip result, paid " + std::to_string(ui.total));
            ui.CloseResult();
        } else if (ui.IsEmptyFuelOpen()) {
            eng::Log("built-in driver: buys rescue fuel for " + std::to_string(ui.emptyFuelPrice));
            ui.BuyEmptyFuel();
        } else if (ui.IsTilangOpen()) {
            eng::Log(tries_ == 1 ? "built-in driver: pays the ticket" : "built-in driver: watches a video for the ticket");
            if (tries_ == 1) ui.BayarTilang();
            else ui.ShowRewardsTilang();
        } else if (ui.IsTollPaymentOpen()) {
            eng::Log(tries_ == 1 ? "built-in driver: pays the toll" : "built-in driver: watches a video for the toll");
            if (tries_ == 1) ui.BayarToll();
            else ui.ShowRewardsTollPayment();
        }
    }

    float reading_ = 0.0f;
    int tries_ = 0;  // answers given to the dialog now open: a short payment tries the video next
};

}  // namespace

void AddAutopilotDialogAnswers(eng::GameObject& root) {
    if (autopilot) root.AddComponent<AutopilotDialogAnswers>();
}

}  // namespace scenes
