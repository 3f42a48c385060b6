// The cost of the driving screen in a frame: its per-frame update (the
// speedometer's digits and arc at a new speed each frame, the dashboard's
// slide) and the layout the painter asks of it (the screen rectangle of every
// widget of its canvas at 1280x720), on the Showroom's HUD. Each iteration is
// one frame's worth; p50/p99/max are in microseconds.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Percentiles.h"
#include "core/BusElementAssistant.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/store/DataFolder.h"
#include "platform/store/StoreFile.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/vehicle/CarController.h"
#include "ui/DashboardSlider.h"
#include "ui/Speedometer.h"
#include "ui/UIManager.h"

namespace {

constexpr float kTopSpeedSwept = 90.0f;  // km/h the speed runs through, a step a frame

void CollectRects(eng::Transform& t, std::vector<eng::RectTransform*>& out) {
    if (auto* r = t.gameObject().GetComponent<eng::RectTransform>()) out.push_back(r);
    for (int i = 0; i < t.childCount(); ++i) CollectRects(*t.GetChild(i), out);
}

void BM_HudFrame(benchmark::State& state) {
    eng::LogCapture quiet;
    const auto folder = std::filesystem::temp_directory_path() / ("halte-bench-hud-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    eng::DataFolder::SetPath(folder);
    {
        auto engine = std::make_unique<eng::Engine>();
        eng::Canvas::SetScreenSize(1280, 720);
        eng::SceneManager::LoadScene("Showroom");
        engine->Advance(0.5);
        game::UIManager* ui = game::UIManager::Instance.get();
        auto* speedometer = eng::FindObjectOfType<game::Speedometer>();
        auto* slider = eng::FindObjectOfType<game::DashboardSlider>();
        eng::CarController* car = game::BusElementAssistant::Vehicle();
        if (!ui || !speedometer || !slider || !car) {
            state.SkipWithError("the Showroom has no driving screen");
        } else {
            // The bus stands still while the read-outs are driven by hand, so only the screen's work is timed.
            car->SetEnabled(false);
            std::vector<eng::RectTransform*> rects;
            CollectRects(ui->transform(), rects);
            state.counters["widgets"] = double(rects.size());
            std::vector<double> micros;
            micros.reserve(1 << 20);
            float speed = 0.0f;
            int frame = 0;
            for (auto _ : state) {
                speed = speed >= kTopSpeedSwept ? 0.0f : speed + 1.0f;
                car->speed = speed;
                if (++frame % 120 == 0) ui->ToggleDashboardUI();  // a slide under way now and then
                const auto began = std::chrono::steady_clock::now();
                speedometer->LateUpdate();
                slider->LateUpdate();
                float extent = 0.0f;
                for (eng::RectTransform* r : rects) extent += r->GetScreenRect().width;
                benchmark::DoNotOptimize(extent);
                micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - began).count());
            }
            bench::ReportPercentiles(state, "us", micros);
        }
        engine.reset();
        eng::StoreFile::CloseDefault();
    }
    eng::DataFolder::SetPath({});
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_HudFrame)->Unit(benchmark::kMicrosecond)->Iterations(5000);

}  // namespace
