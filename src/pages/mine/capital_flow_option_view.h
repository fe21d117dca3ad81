#pragma once

#include <QListWidget>
#include <QStringList>

// The record-type picker of the capital-flow tab: the translated labels in rows 30 high, the
// current type ticked on the highlight colour. A tap publishes a ProfitLossRecord with the row's
// label and position; the tab's controller hears it and closes the picker.
class FlowOptionPage final : public QListWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FlowOptionPage)
public:
    static constexpr int kWidth = 200;
    static constexpr int kHeight = 135;
    static constexpr int kRowHeight = 30;

    // `labels` are translation keys; `current` is the position of the chosen type.
    FlowOptionPage(const QStringList& labels, int current, QWidget* parent = nullptr);
    ~FlowOptionPage() override;
};
