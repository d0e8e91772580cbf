// The statistics page of the home menu: a row of figures for each opponent, read from the stored record
// whenever the page opens, and a reset that asks first and then stores an empty record.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/engine/component.h"

namespace vantoro {

class GameObject;
class UiLabel;

class StatisticsPanel : public ComponentBase<StatisticsPanel> {
public:
    // The figures in the order played, won, lost, drawn, streak, best streak.
    static constexpr std::size_t kColumns = 6;
    struct Row {
        std::string opponent;  // the record's key: a level's key or "two_players"
        std::array<UiLabel*, kColumns> cells{};
    };
    std::vector<Row> rows;
    GameObject* resetQuestion = nullptr;

    void stats_reset_btn();
    void stats_reset_yes();
    void stats_reset_no();
    [[nodiscard]] bool resetQuestionOpen() const;

protected:
    void onEnable() override;

private:
    void showRecord();
};

}  // namespace vantoro
