/*
 * Translates a focused place and a key into an action, with two lookups that complete the Tab
 * actions. For MoveAndTakePart, nextOnTab gives the button reached and partIndexOf that button's
 * share: from Num the focus goes to All, whose index is 0. No state is kept, but the three
 * switches describe one path and have to change together.
 */
#include "pages/trade/trade_new/manager/form_keys.h"

#include <Qt>

FormKeys::Action FormKeys::actionOf(FormFocus focus, int key)
{
    // Ruling out None first lets the Enter case below treat the remaining places alike.
    if (focus == FormFocus::None)
        return Action::None;
    switch (key) {
    case Qt::Key_Tab:
        switch (focus) {
        case FormFocus::Type:
        case FormFocus::Code:
        case FormFocus::Trigger:
        case FormFocus::Price:
            return Action::Move;
        // These are the places left, not the buttons reached: Num is listed because the next stop
        // is All, and Quarter is absent because no button follows it.
        case FormFocus::Num:
        case FormFocus::All:
        case FormFocus::Half:
        case FormFocus::Third:
            return Action::MoveAndTakePart;
        // The last stop of the Tab path: nextOnTab has no successor for it, so Tab places the
        // order.
        case FormFocus::Quarter:
            return Action::PlaceOrder;
        case FormFocus::None:
        case FormFocus::Form:
        case FormFocus::Order:
            return Action::None;
        }
        // Reached just for a value outside the enumerators. Without a default label, compilers can
        // warn when a new place is not handled.
        return Action::None;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter on Form or Order places the order as well as Enter in a field; Code differs
        // because its suggestions come first.
        return focus == FormFocus::Code ? Action::ChooseFirst : Action::PlaceOrder;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (focus == FormFocus::Num || focus == FormFocus::Price)
            return key == Qt::Key_Up ? Action::StepUp : Action::StepDown;
        return Action::None;
    default:
        return Action::None;
    }
}

FormFocus FormKeys::nextOnTab(FormFocus focus)
{
    switch (focus) {
    case FormFocus::Type:
        return FormFocus::Code;
    // No case here returns Trigger, so a form that shows it has to lead Tab there itself.
    case FormFocus::Code:
    case FormFocus::Trigger:
        return FormFocus::Price;
    case FormFocus::Price:
        return FormFocus::Num;
    case FormFocus::Num:
        return FormFocus::All;
    case FormFocus::All:
        return FormFocus::Half;
    case FormFocus::Half:
        return FormFocus::Third;
    case FormFocus::Third:
        return FormFocus::Quarter;
    case FormFocus::None:
    case FormFocus::Form:
    case FormFocus::Quarter:
    case FormFocus::Order:
        return focus;
    }
    return focus;
}

int FormKeys::partIndexOf(FormFocus focus)
{
    // The index plus 1 is the divisor in BuyingPower::quickQuantity: Third gives 2, hence a
    // division by 3. The -1 of the other places yields 0 there.
    switch (focus) {
    case FormFocus::All:
        return 0;
    case FormFocus::Half:
        return 1;
    case FormFocus::Third:
        return 2;
    case FormFocus::Quarter:
        return 3;
    case FormFocus::None:
    case FormFocus::Form:
    case FormFocus::Type:
    case FormFocus::Code:
    case FormFocus::Trigger:
    case FormFocus::Price:
    case FormFocus::Num:
    case FormFocus::Order:
        return -1;
    }
    return -1;
}
