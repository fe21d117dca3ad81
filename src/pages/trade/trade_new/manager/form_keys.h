#pragma once

#include "pages/trade/trade_new/manager/form_focus.h"

// What Tab, Enter and the arrow keys do in an order form, by the place that has the focus. The
// form logic runs the action; the view moves the focus where the logic answers.
class FormKeys final {
public:
    FormKeys() = delete;

    enum class Action {
        None,             // not the form's key here: the control keeps it
        Move,             // the focus moves on
        MoveAndTakePart,  // it moves to the next quick button, which sets the quantity
        PlaceOrder,       // the order is placed
        ChooseFirst,      // the first suggestion of the search is chosen
        StepUp,           // the field's plus
        StepDown,         // the field's minus
    };

    static Action actionOf(FormFocus focus, int key);
    // Where Tab goes from `focus` (the search field's successor depends on the form).
    static FormFocus nextOnTab(FormFocus focus);
    // 0 to 3 for the quick buttons "全部", "1/2", "1/3", "1/4"; -1 for anything else.
    static int partIndexOf(FormFocus focus);
};
