/*
 * Connects one shared check to each form field, so a change in one rereads them all.
 */
#include "common/ob_text_field_change.h"

#include <memory>

#include <QPointer>

#include "common/text_editing_controller.h"

OBTextFieldChange::OBTextFieldChange(const QList<TextEditingController*>& controllers,
                                     std::function<void(bool)> callback)
{
    // Shared by the lambdas, which outlive this constructor; a QPointer turns null once its field
    // is destroyed.
    auto watched = std::make_shared<QList<QPointer<TextEditingController>>>();
    for (TextEditingController* controller : controllers)
        watched->append(controller);
    for (TextEditingController* controller : controllers) {
        // A null entry gets no connection but stays in `watched`, so the form then never reports
        // complete.
        if (!controller)
            continue;
        QObject::connect(controller, &TextEditingController::changed, controller, [watched, callback] {
            bool complete = true;
            // A field that has gone counts as empty.
            for (const QPointer<TextEditingController>& field : *watched)
                complete = complete && field && !field->text().trimmed().isEmpty();
            if (callback)
                callback(complete);
        });
    }
}
