/*
 * Keeps a multi-line editor and a text controller in step in both directions, with m_writing
 * stopping the row from answering its own writes. An edit runs through changed(), which applies
 * the length limit, stores the result in the controller, refits the editor's height and only then
 * tells the owner. A text set on the controller from outside is put into the editor and takes the
 * same path. The row itself paints the outline around the text box.
 */
#include "widgets/my_bank_other_page.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextLayout>

#include "common/controls/control_colors.h"
#include "common/controls/field_input_rule.h"
#include "common/text_editing_controller.h"
#include "utils/translation/translator.h"
#include "widgets/control_paint.h"
#include "widgets/control_watch.h"
#include "widgets/ob_tint_icon.h"
#include "widgets/theme_role.h"

namespace {
namespace my_bank_other_page {

constexpr int kRowHeight = 150;
constexpr int kLeftMargin = 20;
constexpr QSize kLabelBox(76, 30);
constexpr QSize kTextBox(220, 150);
constexpr int kIconSize = 16;
constexpr qreal kRadius = 5;
// Used both for the layout's margins and for the width and room worked out in fitEditor(), which
// must agree or lines are counted at the wrong width.
constexpr int kInnerPadding = 6;
const QString kInfoIcon = QStringLiteral("assets/images/icon_error_outline.png");

// The current text and caret of the editor as an editing value.
TextEditingValue valueOf(const QPlainTextEdit* editor)
{
    // The anchor is where a selection began and the position is where the caret stands, so a
    // backwards selection has a base greater than its extent. Without a selection the two are
    // equal.
    const QTextCursor cursor = editor->textCursor();
    TextEditingValue value;
    value.text = editor->toPlainText();
    value.selectionBase = cursor.anchor();
    value.selectionExtent = cursor.position();
    return value;
}

}  // namespace my_bank_other_page
}  // namespace

// Without a controller the row makes one as its own child, so m_controller is not null afterwards.
// A controller passed in is not reparented and must outlive the row, since changed() uses the
// pointer directly.
MyBankOtherPage::MyBankOtherPage(TextEditingController* controller, std::function<void()> onLabelTap, bool highlight,
                                 std::function<void()> onBoxTap, std::function<void(const QString&)> onChanged,
                                 QWidget* parent)
    : QWidget(parent),
      m_controller(controller ? controller : new TextEditingController(this)),
      m_onLabelTap(std::move(onLabelTap)),
      m_highlight(highlight),
      m_onBoxTap(std::move(onBoxTap)),
      m_onChanged(std::move(onChanged))
{
    setFixedHeight(my_bank_other_page::kRowHeight);

    m_labelBox = new QWidget(this);
    m_labelBox->setObjectName(QStringLiteral("details_label_box"));
    m_labelBox->setFixedSize(my_bank_other_page::kLabelBox);
    m_labelBox->setCursor(Qt::PointingHandCursor);
    m_labelBox->installEventFilter(this);
    m_label = new QLabel(m_labelBox);
    m_label->setObjectName(QStringLiteral("details_label"));
    m_label->setFont(ControlPaint::font(this, ControlPaint::kTextSize));
    // Lets mouse events fall through to the label box, where the event filter listens.
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    ThemeRole::setText(m_label, ControlColors::detailsLabel());
    auto* icon = new OBTintIcon(my_bank_other_page::kInfoIcon, my_bank_other_page::kIconSize, ControlColors::detailsLabel(), {}, m_labelBox);
    icon->setObjectName(QStringLiteral("details_info_icon"));
    auto* labelRow = new QHBoxLayout(m_labelBox);
    labelRow->setContentsMargins(0, 0, 0, 0);
    labelRow->setSpacing(2);
    labelRow->addWidget(m_label);
    labelRow->addWidget(icon);
    labelRow->addStretch(1);

    m_box = new QWidget(this);
    m_box->setObjectName(QStringLiteral("details_box"));
    m_box->setFixedSize(my_bank_other_page::kTextBox);
    m_editor = new QPlainTextEdit(m_box);
    m_editor->setObjectName(QStringLiteral("details_edit"));
    m_editor->setFrameShape(QFrame::NoFrame);
    m_editor->setFont(ControlPaint::font(this, ControlPaint::kTextSize));
    // Tab moves on to the next control instead of typing a tab character into the text.
    m_editor->setTabChangesFocus(true);
    ThemeRole::set(m_editor, ThemeRole::bare);
    ThemeRole::setText(m_editor, ControlColors::detailsText());
    m_editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_editor->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // A scroll area receives its mouse presses on the viewport, so the filter goes there and not
    // on the editor.
    m_editor->viewport()->installEventFilter(this);
    m_editor->setPlainText(m_controller->text());
    auto* inside = new QVBoxLayout(m_box);
    inside->setContentsMargins(my_bank_other_page::kInnerPadding, my_bank_other_page::kInnerPadding, my_bank_other_page::kInnerPadding, my_bank_other_page::kInnerPadding);
    // Top alignment leaves the height to fitEditor(); the rest of the box stays empty below a
    // short text.
    inside->addWidget(m_editor, 0, Qt::AlignTop);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(my_bank_other_page::kLeftMargin, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(m_labelBox, 0, Qt::AlignTop);
    row->addWidget(m_box, 0, Qt::AlignTop);
    row->addStretch(1);

    // Connected after the first text is loaded, so loading it does not count as an edit.
    connect(m_editor, &QPlainTextEdit::textChanged, this, [this] { changed(); });
    // Writes to the editor only when the texts differ, because setPlainText() also resets the
    // caret and the undo history. A change of the selection alone is therefore not carried over to
    // the editor.
    connect(m_controller, &TextEditingController::changed, this, [this] {
        if (!m_writing && m_editor->toPlainText() != m_controller->text())
            m_editor->setPlainText(m_controller->text());
    });
    new ControlWatch(this, [this] { retranslate(); });
    retranslate();
    // The first text came in before the connection above, so its height has to be fitted here.
    fitEditor();
}

MyBankOtherPage::~MyBankOtherPage() = default;

void MyBankOtherPage::setHighlight(bool highlight)
{
    if (m_highlight == highlight)
        return;
    m_highlight = highlight;
    update();
}

QColor MyBankOtherPage::outlineColor() const
{
    return (m_highlight ? ControlColors::fieldFocus() : ControlColors::detailsBorder()).resolve();
}

int MyBankOtherPage::visibleLines() const
{
    const int line = QFontMetrics(m_editor->font()).lineSpacing();
    // Counts whole lines only: a viewport 90 pixels high with a line spacing of 20 gives 4.
    return line > 0 ? m_editor->viewport()->height() / line : 0;
}

void MyBankOtherPage::retranslate()
{
    m_label->setText(Translator::tr(QStringLiteral("详细信息")));
    m_editor->setPlaceholderText(Translator::tr(QStringLiteral("请输入详细信息")));
}

void MyBankOtherPage::changed()
{
    // The setPlainText() below emits textChanged again while this call is still running; that
    // nested call ends here.
    if (m_writing)
        return;
    // The controller still holds the value from before this edit, so it must be read before
    // setValue() below.
    const TextEditingValue previous = m_controller->value();
    const TextEditingValue proposed = my_bank_other_page::valueOf(m_editor);
    const TextEditingValue kept = FieldInputRule::limitLength(previous, proposed, maxCharacters);
    m_writing = true;
    if (kept.text != proposed.text) {
        // Over the limit: the editor goes back to what the rule keeps, caret included.
        m_editor->setPlainText(kept.text);
        QTextCursor cursor = m_editor->textCursor();
        // setPlainText() leaves the caret at the start, so it is put back. The bound keeps it
        // inside the shortened text, as a position out of range would not be taken.
        cursor.setPosition(qBound(0, kept.selectionExtent, int(kept.text.size())));
        m_editor->setTextCursor(cursor);
    }
    // Still under m_writing, so the controller's signal does not write back into the editor.
    m_controller->setValue(kept);
    m_writing = false;
    fitEditor();
    // Called last, when editor and controller agree and m_writing is off, so the callback may
    // itself set the controller. An edit that the limit undoes completely is not reported.
    if (kept.text != previous.text && m_onChanged)
        m_onChanged(kept.text);
}

void MyBankOtherPage::fitEditor()
{
    // One to eight lines high, as the text grows; beyond that, and past the box, it scrolls. The
    // editor lays out only what it shows, so the wrapped lines are counted here.
    const QFontMetrics metrics(m_editor->font());
    // With a document margin of 4, the text width is 220 - 12 - 8 = 200. With a line spacing of
    // 17, a descent of 4 and no frame, chrome is 12 and room is 138: three lines give a height of
    // 63, while eight would need 148 and are held at 138 with scrolling.
    const int margin = int(m_editor->document()->documentMargin());
    const int textWidth = my_bank_other_page::kTextBox.width() - 2 * my_bank_other_page::kInnerPadding - 2 * margin;
    int wrapped = 0;
    // An empty text splits into one empty paragraph, so it still counts as a line.
    for (const QString& paragraph : m_editor->toPlainText().split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, m_editor->font());
        QTextOption option;
        // The same wrapping as the editor's default mode; with another one the count would not
        // match what is shown.
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        int count = 0;
        for (QTextLine next = layout.createLine(); next.isValid(); next = layout.createLine()) {
            // The width decides how much text this line takes, so it must be set before the next
            // line is created.
            next.setLineWidth(textWidth);
            ++count;
        }
        layout.endLayout();
        // A blank paragraph takes up a row too.
        wrapped += qMax(count, 1);
        // Past the limit the exact count no longer matters: the height is capped and the scroll
        // bar is allowed either way.
        if (wrapped > maxVisibleLines)
            break;
    }
    const int line = metrics.lineSpacing();
    const int lines = qBound(1, wrapped, maxVisibleLines);
    // The editor wants a little room under its last line before it stops scrolling.
    const int chrome = 2 * margin + 2 * m_editor->frameWidth() + metrics.descent();
    const int room = my_bank_other_page::kTextBox.height() - 2 * my_bank_other_page::kInnerPadding;
    // Uses the uncapped line count, so it also catches a text within the line limit that is still
    // too tall for the box.
    const int wanted = wrapped * line + chrome;
    m_editor->setFixedHeight(qMin(lines * line + chrome, room));
    // A text that fits is shown whole; the scroll bar comes only with more than the editor holds.
    m_editor->setVerticalScrollBarPolicy(wrapped > maxVisibleLines || wanted > room ? Qt::ScrollBarAsNeeded
                                                                                    : Qt::ScrollBarAlwaysOff);
}

// The label answers on release, the box on press, before the editor has handled that press. The
// events are passed on, so the editor still places its caret.
bool MyBankOtherPage::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == m_labelBox && m_onLabelTap)
            m_onLabelTap();
    }
    if (event->type() == QEvent::MouseButtonPress && watched == m_editor->viewport() && m_onBoxTap)
        m_onBoxTap();
    return QWidget::eventFilter(watched, event);
}

void MyBankOtherPage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(outlineColor(), 1));
    painter.setBrush(Qt::NoBrush);
    // The half-pixel inset centres the one-pixel pen on a pixel row, which keeps the line sharp
    // and inside the box: a box from 96 to 316 is outlined from 96.5 to 315.5.
    painter.drawRoundedRect(QRectF(m_box->geometry()).adjusted(0.5, 0.5, -0.5, -0.5), my_bank_other_page::kRadius, my_bank_other_page::kRadius);
}
