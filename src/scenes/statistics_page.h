// The home menu's statistics page: the record against each of the device's levels and of two-player
// matches, a reset behind a question, and the way back.
#pragma once

namespace vantoro {

class Engine;
class StatisticsPanel;
class home;

StatisticsPanel& statisticsPage(Engine& engine, const home& menu);

}  // namespace vantoro
