#pragma once

#include <functional>

#include <QWidget>

class QLabel;
class QPlainTextEdit;
class TextEditingController;

// The "详细信息" row of the bank-card form for a bank outside the list: a label with an info icon
// and a text box of several lines (Enter starts a new line) that takes at most 300 characters,
// shows one to eight lines and scrolls beyond.
class MyBankOtherPage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MyBankOtherPage)
public:
    static constexpr int maxCharacters = 300;
    static constexpr int maxVisibleLines = 8;

    MyBankOtherPage(TextEditingController* controller, std::function<void()> onLabelTap, bool highlight,
                    std::function<void()> onBoxTap, std::function<void(const QString&)> onChanged,
                    QWidget* parent = nullptr);
    ~MyBankOtherPage() override;

    void setHighlight(bool highlight);
    QPlainTextEdit* editor() const { return m_editor; }
    // How many lines of text fit in the editor as it stands.
    int visibleLines() const;
    QColor outlineColor() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void retranslate();
    void changed();
    void fitEditor();

    TextEditingController* m_controller = nullptr;
    std::function<void()> m_onLabelTap;
    bool m_highlight = false;
    std::function<void()> m_onBoxTap;
    std::function<void(const QString&)> m_onChanged;
    QWidget* m_labelBox = nullptr;
    QLabel* m_label = nullptr;
    QWidget* m_box = nullptr;
    QPlainTextEdit* m_editor = nullptr;
    bool m_writing = false;
};
