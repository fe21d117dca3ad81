#pragma once

// When a radio row reports a choice. A tap on the radio or anywhere else on the row reports the
// row's value only when it is not already the group's value: the chosen row stays quiet.
class RadioTapRule final {
public:
    enum class Target {
        Radio,
        Row,
    };

    static bool reports(int value, int groupValue, Target target);
};
