#pragma once

// The places of an order form that keys act on, as the form logic knows them; the view maps its
// controls to these. `Form` is the form itself (a click beside the fields), `None` anything
// outside the form.
enum class FormFocus {
    None,
    Form,
    Type,
    Code,
    Trigger,
    Price,
    Num,
    All,
    Half,
    Third,
    Quarter,
    Order,
};
