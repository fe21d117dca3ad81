#pragma once

#include <functional>

#include <QList>
#include <QWidget>

class QLabel;
class RadioListTileSuper;

// The quick-quantity row of the order forms: "全部", "1/2", "1/3", "1/4" as radio choices. A tap
// reports the choice's index unless it is the one already chosen.
class TradeQuickNumPage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TradeQuickNumPage)
public:
    // `name` prefixes the choices' object names: "<name>_all", "_half", "_third", "_quarter".
    TradeQuickNumPage(const QString& name, std::function<void(int)> onPick, QWidget* parent = nullptr);
    ~TradeQuickNumPage() override;

    // -1 for none, else 0 to 3.
    void setSelected(int partIndex);
    QWidget* choice(int index) const;

private:
    void restyle();

    QList<RadioListTileSuper*> m_choices;
    QList<QLabel*> m_titles;
};
