/*
 * Fills the labels from the stored record whenever the page is enabled and after a confirmed
 * reset. The reset question is a separate object shown and hidden here, and the menu's back key
 * checks it first, so one press closes the question and the next leaves the page.
 */
#include "shell/statistics_panel.h"

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/settings/settings.h"
#include "platform/ui/widget.h"

namespace vantoro {

namespace {

void setShown(GameObject* object, bool shown) {
    if (object) object->setActive(shown);
}

}  // namespace

void StatisticsPanel::onEnable() {
    // A question left open when the page was hidden must not greet the player on return.
    setShown(resetQuestion, false);
    showRecord();
}

void StatisticsPanel::stats_reset_btn() { setShown(resetQuestion, true); }

void StatisticsPanel::stats_reset_yes() {
    // Stored before showRecord, which reads the settings again and then finds no opponent.
    engine().settings().storeStatistics({});
    setShown(resetQuestion, false);
    showRecord();
}

void StatisticsPanel::stats_reset_no() { setShown(resetQuestion, false); }

bool StatisticsPanel::resetQuestionOpen() const { return resetQuestion && resetQuestion->activeSelf(); }

// An opponent without a row has not been played yet, so it reads as zeros.
void StatisticsPanel::showRecord() {
    const Statistics record = engine().settings().statistics();
    for (const Row& row : rows) {
        const auto found = record.find(row.opponent);
        const PlayRecord figures = found == record.end() ? PlayRecord{} : found->second;
        const std::array<int, kColumns> values = {figures.played, figures.won,    figures.lost,
                                                  figures.drawn,  figures.streak, figures.bestStreak};
        for (std::size_t i = 0; i < kColumns; ++i)
            if (row.cells[i]) row.cells[i]->text = std::to_string(values[i]);
    }
}

}  // namespace vantoro
