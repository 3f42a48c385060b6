/*
 * A component polls two keys every frame and passes them on as GameManager calls, dropping a press
 * while one of four UIManager dialogs is open. A ticket takes time before its dialog shows, so
 * ticketComing_ bridges that gap: it is set before StartTilang and cleared when OnTilangStart is
 * raised.
 */
#include "scenes/ShowroomDialogs.h"

#include "core/GameManager.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "ui/UIManager.h"

namespace scenes {

namespace {

class ShowroomDialogKeys : public eng::Component {
public:
    void Update() override {
        game::UIManager* ui = game::UIManager::Instance.get();
        const bool result = eng::Input::GetKeyDown(eng::KeyCode::F9);
        if (!ui || (!result && !eng::Input::GetKeyDown(eng::KeyCode::F10))) return;
        if (ui->IsResultOpen() || ui->IsTilangOpen() || ui->IsTollPaymentOpen() || ui->IsEmptyFuelOpen() || ticketComing_) {
            eng::Log("Showroom: a dialog is open; close it first");
            return;
        }
        if (result) {
            game::GameManager::EndTrip();
            return;
        }
        switch (next_) {
            case 0:
                // Set the flag and listen first: were the event raised inside StartTilang itself,
                // TicketCame would still clear it.
                ticketComing_ = true;
                game::GameManager::OnTilangStart.Add(this, &ShowroomDialogKeys::TicketCame);
                game::GameManager::StartTilang();
                break;
            case 1: game::GameManager::StartTollPayment(); break;
            default: game::GameManager::StartEmptyFuel(); break;
        }
        // Runs 0, 1, 2, 0. A refused press has returned above, so it doesn't use up its turn.
        next_ = (next_ + 1) % 3;
    }

    void OnDisable() override { game::GameManager::OnTilangStart.Remove(this, &ShowroomDialogKeys::TicketCame); }

private:
    void TicketCame() {
        ticketComing_ = false;
        game::GameManager::OnTilangStart.Remove(this, &ShowroomDialogKeys::TicketCame);
    }

    int next_ = 0;
    bool ticketComing_ = false;  // the officer is walking up
};

}  // namespace

void AddShowroomDialogKeys() { eng::GameObject::Create("DialogKeys").AddComponent<ShowroomDialogKeys>(); }

}  // namespace scenes
