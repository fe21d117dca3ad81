#pragma once

#include <functional>

#include <QWidget>

#include "common/controls/color_ref.h"

class RadioListTileSuper;

// One option of a single-choice currency row: a radio before its label in a box 80 wide. Choosing
// it by the radio or the label reports its value when it is not the group's value already.
class ChooseBoxPage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ChooseBoxPage)
public:
    ChooseBoxPage(const QString& label, int value, int groupValue, std::function<void(int)> onChanged,
                  const ColorRef& labelColor, QWidget* parent = nullptr);
    ~ChooseBoxPage() override;

    void setGroupValue(int groupValue);
    bool isChosen() const;

private:
    RadioListTileSuper* m_tile = nullptr;
};
