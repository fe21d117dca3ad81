#include "common/controls/radio_tap_rule.h"

bool RadioTapRule::reports(int value, int groupValue, Target target)
{
    switch (target) {
    case Target::Radio:
        // A selected radio ignores its own tap.
        return value != groupValue;
    case Target::Row:
        return value != groupValue;
    }
    return false;
}
