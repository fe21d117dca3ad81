/*
 * Asks for a name through the Navigator's dialog and stores the answer before announcing the
 * changed part.
 */
#include "support/probe_screen.h"

#include "utils/common/navigator.h"

void ProbeLogic::askName(const QString& initial)
{
    Navigator::current().showDialog(ProbeDialogs::name, initial, this, [this](const QVariant& answer) {
        m_state.answered = true;
        m_state.answer = answer;
        update(ProbeParts::answer);
    });
}
