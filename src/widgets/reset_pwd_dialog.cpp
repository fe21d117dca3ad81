/*
 * Builds and runs a frameless modal dialog: title bar, a grid of labelled rows, and a confirm
 * button at the bottom. Derived dialogs add their rows after construction and then call
 * restyleFrame(), which colours what exists at that moment. Closing passes through reject(), which
 * removes the controller at most once; m_logicRemoved records its end whether the dialog or
 * something else caused it. The position is worked out anew at each show.
 */
#include "widgets/reset_pwd_dialog.h"

#include <utility>

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "common/controls/reset_pwd_colors.h"
#include "utils/translation/translator.h"
#include "widgets/base_dialog_title_bar.h"
#include "widgets/control_paint.h"
#include "widgets/reset_pwd_field.h"

namespace {
namespace reset_pwd_dialog {

constexpr int kInset = 20;
// Longer labels (English) wrap within this width and leave the rest of the row to the field.
constexpr int kLabelWidth = 84;
constexpr int kRowGap = 14;
constexpr int kBoxHeight = 28;
constexpr QSize kButtonSize(100, 26);
// Dynamic property names that mark the labels and boxes made here, so that restyleFrame() can tell
// them from other labels in the dialog.
constexpr char kLabelRole[] = "resetPwdLabel";
constexpr char kBoxRole[] = "resetPwdBox";

}  // namespace reset_pwd_dialog
}  // namespace

ResetPwdDialog::ResetPwdDialog(const QString& titleKey, QSize size, QWidget* parent) : RouteDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);
    setFixedSize(size);

    // reject() is virtual, so the title bar closes the dialog by the same path as Escape,
    // controller removal included.
    auto* titleBar = new BaseDialogTitleBar([this] { reject(); }, Translator::tr(titleKey), this);
    titleBar->setObjectName(QStringLiteral("reset_pwd_title"));
    m_rows = new QGridLayout;
    m_rows->setContentsMargins(reset_pwd_dialog::kInset, reset_pwd_dialog::kInset, reset_pwd_dialog::kInset, 0);
    m_rows->setHorizontalSpacing(10);
    m_rows->setVerticalSpacing(reset_pwd_dialog::kRowGap);
    m_rows->setColumnStretch(1, 1);
    // Nothing is connected to the button here; a derived dialog reaches it through
    // confirmButton().
    m_confirm = new QPushButton(Translator::tr(QStringLiteral("确认修改")), this);
    m_confirm->setObjectName(QStringLiteral("reset_pwd_confirm"));
    m_confirm->setFixedSize(reset_pwd_dialog::kButtonSize);
    m_confirm->setCursor(Qt::PointingHandCursor);
    m_confirm->setFont(ControlPaint::font(this, ControlPaint::kTextSize));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, reset_pwd_dialog::kInset);
    column->setSpacing(0);
    column->addWidget(titleBar);
    column->addLayout(m_rows);
    column->addStretch(1);
    column->addWidget(m_confirm, 0, Qt::AlignHCenter);
}

ResetPwdDialog::~ResetPwdDialog() = default;

// The flag is raised before removeLogic() runs, so a nested reject(), or the controller's
// destroyed signal arriving meanwhile, cannot start a second removal. When the controller has
// already ended, only the closing is left to do.
void ResetPwdDialog::reject()
{
    // The controller goes before the dialog, so the next opening starts with a new one.
    if (!std::exchange(m_logicRemoved, true))
        removeLogic();
    RouteDialog::reject();
}

// With the dialog as context, the connection ends with whichever of the two objects goes first.
void ResetPwdDialog::watchLogic(const QObject* logic)
{
    connect(logic, &QObject::destroyed, this, [this] { m_logicRemoved = true; });
}

void ResetPwdDialog::addRow(const QString& labelKey, QWidget* field, QWidget* trailing)
{
    auto* label = new QLabel(Translator::tr(labelKey), this);
    label->setProperty(reset_pwd_dialog::kLabelRole, true);
    label->setFont(ControlPaint::font(this, ControlPaint::kTextSize));
    // Decided once, for the text in the language at building time: a label 90 pixels wide wraps
    // within 84, while one of exactly 84 stays on one line.
    if (label->fontMetrics().horizontalAdvance(label->text()) > reset_pwd_dialog::kLabelWidth) {
        label->setWordWrap(true);
        label->setMaximumWidth(reset_pwd_dialog::kLabelWidth);
    }
    // The row count is one past the grid's last row, so rows stand in the order they are added.
    const int row = m_rows->rowCount();
    m_rows->addWidget(label, row, 0, Qt::AlignVCenter);
    if (!trailing) {
        m_rows->addWidget(field, row, 1);
        return;
    }
    // The line has no parent until addLayout() gives it to the grid, which also brings the field
    // and the trailing control under the dialog.
    auto* line = new QHBoxLayout;
    line->setSpacing(8);
    line->addWidget(field, 1);
    line->addWidget(trailing, 0, Qt::AlignVCenter);
    m_rows->addLayout(line, row, 1);
}

QLabel* ResetPwdDialog::addReadOnlyRow(const QString& labelKey, const QString& objectName)
{
    auto* box = new QLabel(this);
    box->setObjectName(objectName);
    box->setProperty(reset_pwd_dialog::kBoxRole, true);
    box->setFixedHeight(reset_pwd_dialog::kBoxHeight);
    box->setFont(ControlPaint::font(this, ControlPaint::kTextSize));
    box->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The box goes in as an ordinary field, so it gets a caption label beside it and is itself
    // marked only as a box.
    addRow(labelKey, box);
    return box;
}

// Rows added later keep their default colours until the next call, except a ResetPwdField, which
// styles itself when built.
void ResetPwdDialog::restyleFrame()
{
    // The search covers the whole subtree, the title bar too. A label without the property gives
    // an invalid variant, which reads as false, and is left alone.
    for (QLabel* label : findChildren<QLabel*>()) {
        if (label->property(reset_pwd_dialog::kLabelRole).toBool())
            ControlPaint::setTextColor(label, ResetPwdColors::label().resolve());
        if (label->property(reset_pwd_dialog::kBoxRole).toBool())
            label->setStyleSheet(QStringLiteral("QLabel { border: 1px solid %1; border-radius: 2px; padding: 0px 8px;"
                                                " color: %2; background: transparent; }")
                                     .arg(ControlPaint::css(ResetPwdColors::boxBorder().resolve()),
                                          ControlPaint::css(ResetPwdColors::boxText().resolve())));
    }
    for (ResetPwdField* field : findChildren<ResetPwdField*>())
        field->restyle();
    // The second colour serves both the caption and the outline that marks keyboard focus.
    m_confirm->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: %2; border: none; border-radius: 2px; }"
                                            "QPushButton:focus { border: 1px solid %2; }")
                                 .arg(ControlPaint::css(ResetPwdColors::button().resolve()),
                                      ControlPaint::css(ResetPwdColors::buttonText().resolve())));
    // The background is filled in paintEvent(), not by a style sheet, so a new theme needs a
    // repaint to show.
    update();
}

void ResetPwdDialog::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), ResetPwdColors::background().resolve());
}

void ResetPwdDialog::showEvent(QShowEvent* event)
{
    RouteDialog::showEvent(event);
    // In the middle of the window it opens over, or of the screen without one.
    if (const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr) {
        // The centre is that of the parent's top-level window, even for a deeply nested parent. A
        // 400 by 300 dialog over a 1000 by 700 window has its corner at 499 - 199 = 300 across and
        // 349 - 149 = 200 down from the window's.
        move(owner->mapToGlobal(owner->rect().center()) - rect().center());
        return;
    }
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (screen)
        move(screen->availableGeometry().center() - rect().center());
}
