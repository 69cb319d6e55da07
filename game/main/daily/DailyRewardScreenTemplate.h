#pragma once
// DailyRewardScreenTemplate: builds the daily reward screen in code (its own canvas with seven day cells, the
// item looks of days 2, 4 and 6 and the close button) and registers it as the template
// UIDailyRewardController opens.
namespace Vantor::Daily {

class DailyRewardScreenTemplate {
public:
    static void Register();
};

}  // namespace Vantor::Daily
