/*
 * Builds the modal contract dialog from a request: a scrolling list of text rows and, for statuses
 * that call for it, a PDF picker with cancel and confirm buttons. User actions go to the
 * controller held by the screen host, and its changes come back through refresh, which either ends
 * the dialog or redraws the upload area. The text rows are built once in the constructor, whereas
 * restyle renews the picture, caption and button texts. The upload widgets are created together or
 * not at all, so their pointers are null together.
 */
#include "dialog/trade/option/option_pop_detail_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "common/color/ob_theme_image.h"
#include "common/controls/control_colors.h"
#include "common/controls/dialog_colors.h"
#include "dialog/dialog_button.h"
#include "dialog/dialog_frame.h"
#include "utils/translation/translator.h"
#include "widgets/control_paint.h"
#include "widgets/control_watch.h"
#include "widgets/list_drag_scroll.h"
#include "widgets/my_alert_head_page.h"
#include "widgets/ob_svg_image.h"
#include "widgets/theme_role.h"
#include "widgets/theme_screen_rules.h"

namespace {
namespace option_pop_detail_view {

constexpr int kIndent = 40;
constexpr int kTextSize = 13;
// Used for the button and for its icon, so the picture fills the whole click area.
constexpr int kImage = 50;

const ColorRef kLabel = ControlColors::tradeLabel();
const ColorRef kValue = ControlColors::tradeValue();

// The dot and title of a section.
ColorRef sectionColor()
{
    return ControlColors::accent();
}

// The selectors depend on the object names and the "optionDot" role set below; renaming one side
// alone drops the style. The radius of 5 is half of the 10-pixel dot, which makes it a circle. The
// transparent backgrounds let the colour filled in by paintEvent show behind the rows.
QString optionDetailRules()
{
    return QStringLiteral("QScrollArea#option_detail_scroll, QWidget#option_detail_rows { background: transparent; }\n"
                          "QLabel[theme~=\"role:optionDot\"] { border-radius: 5px; }\n");
}

}  // namespace option_pop_detail_view
}  // namespace

QString ThemeScreenRules::optionDetailRules()
{
    return option_pop_detail_view::optionDetailRules();
}

OptionPopDetailPage::OptionPopDetailPage(const OptionDetailRequest& request, QWidget* parent)
    : RouteDialog(parent),
      m_host(this, &OptionPopDetailPage::refresh, std::make_unique<OptionPopDetailLogic>(request))
{
    setObjectName(QStringLiteral("OptionPopDetailPage"));
    setModal(true);
    setWindowFlag(Qt::FramelessWindowHint);
    // The size is settled from the contract and status before a single widget exists. Rows that
    // need more room than this leaves are reached by scrolling, not by growing the dialog.
    setFixedSize(kWidth, OptionPopDetailLogic::dialogHeight(request.contract, request.status));
    // The handlers below capture this raw pointer. It belongs to m_host, a member of the dialog,
    // so it must not be kept by something that outlives the dialog.
    OptionPopDetailLogic* logic = &m_host.logic();

    // Closing goes through the controller instead of calling reject() here; refresh ends the
    // dialog once the state reads closed. The cancel button takes the same path.
    auto* head = new MyAlertHeadPage([logic] { logic->closeDialog(); }, Translator::tr(QStringLiteral("合约详情")), this);
    head->setObjectName(QStringLiteral("option_detail_head"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(head);

    auto* scroll = new QScrollArea(this);
    ListDragScroll::enable(scroll);
    scroll->setObjectName(QStringLiteral("option_detail_scroll"));
    // Lets the rows widget follow the width of the viewport, which the label and value columns
    // need to share out the space.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* rows = new QWidget(scroll);
    rows->setObjectName(QStringLiteral("option_detail_rows"));
    auto* rowColumn = new QVBoxLayout(rows);
    rowColumn->setContentsMargins(0, 0, 0, 0);
    rowColumn->setSpacing(0);
    // The rows are laid out before setWidget below, because QScrollArea expects its widget to have
    // its layout by then.
    buildRows(rowColumn);
    // Takes the height left under the last row, so short lists stay at the top.
    rowColumn->addStretch(1);
    scroll->setWidget(rows);
    column->addWidget(scroll, 1);

    // Without an upload the four pointers keep their null defaults, and restyle tests m_pdf on
    // behalf of them all.
    if (OptionPopDetailLogic::showsUpload(request.status)) {
        m_pdf = new QPushButton(this);
        m_pdf->setObjectName(QStringLiteral("option_detail_pdf"));
        m_pdf->setFixedSize(option_pop_detail_view::kImage, option_pop_detail_view::kImage);
        m_pdf->setIconSize(QSize(option_pop_detail_view::kImage, option_pop_detail_view::kImage));
        m_pdf->setFlat(true);
        m_pdf->setCursor(Qt::PointingHandCursor);
        ThemeRole::set(m_pdf, ThemeRole::bare);
        connect(m_pdf, &QPushButton::clicked, this, [logic] { logic->choosePdf(); });
        m_caption = new QLabel(this);
        m_caption->setObjectName(QStringLiteral("option_detail_pdf_caption"));
        m_caption->setAlignment(Qt::AlignCenter);
        m_caption->setFont(ControlPaint::font(this, option_pop_detail_view::kTextSize));
        ThemeRole::setText(m_caption, option_pop_detail_view::kLabel);
        m_cancel = new DialogButton(QSize(80, 32), DialogColors::greyButton(), DialogColors::greyButtonText(), this);
        m_cancel->setObjectName(QStringLiteral("option_detail_cancel"));
        connect(m_cancel, &QPushButton::clicked, this, [logic] { logic->closeDialog(); });
        m_confirm = new DialogButton(QSize(80, 32), DialogColors::promptGoldButton(), DialogColors::goldButtonText(), this);
        m_confirm->setObjectName(QStringLiteral("option_detail_confirm"));
        // Copied by value because request is a reference to the caller's object, which may be gone
        // when the button is clicked.
        const qint64 id = request.contract.id;
        connect(m_confirm, &QPushButton::clicked, this, [logic, id] { logic->uploadOption(id); });

        column->addWidget(m_pdf, 0, Qt::AlignHCenter);
        column->addSpacing(10);
        column->addWidget(m_caption);
        auto* buttons = new QHBoxLayout;
        buttons->setSpacing(16);
        buttons->addStretch(1);
        buttons->addWidget(m_cancel);
        buttons->addWidget(m_confirm);
        buttons->addStretch(1);
        // A bare layout cannot be given a fixed height, so the buttons sit in a widget of their
        // own.
        auto* buttonRow = new QWidget(this);
        buttonRow->setFixedHeight(60);
        buttonRow->setLayout(buttons);
        column->addWidget(buttonRow);
    }
    new ControlWatch(this, [this] { restyle(); });
    // The first call is needed here: the icon, the caption and the button texts are set nowhere
    // else.
    restyle();
}

OptionPopDetailPage::~OptionPopDetailPage() = default;

// Unpacks the route argument into a request and returns a newly allocated dialog.
RouteDialog* OptionPopDetailPage::fromRoute(const QVariant& argument, QWidget* parent)
{
    return new OptionPopDetailPage(OptionDetailRequest::fromVariant(argument), parent);
}

// Turns the controller's lines into fixed-height boxes: an empty one for a space, a dot with a
// heading for a title, and a label with its value for the rest.
void OptionPopDetailPage::buildRows(QVBoxLayout* column)
{
    const OptionDetailRequest& r = m_host.logic().request();
    int index = 0;
    for (const OptionPopDetailLogic::Line& line : OptionPopDetailLogic::lines(r.contract, r.status, r.detailType)) {
        // Created without a parent; adding it to the installed column layout hands it to the rows
        // widget.
        auto* box = new QWidget;
        box->setFixedHeight(line.height);
        column->addWidget(box);
        if (line.kind == OptionPopDetailLogic::Line::Kind::Space)
            continue;
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(option_pop_detail_view::kIndent, 0, 10, 0);
        row->setSpacing(0);
        // The first arg fills %1 with the index and leaves %2 for the part name. Spaces are
        // skipped before the increment, so a title, a space and a value line give
        // option_detail_0_title, then option_detail_1_label and option_detail_1_value.
        const QString name = QStringLiteral("option_detail_%1_%2").arg(index++);
        if (line.kind == OptionPopDetailLogic::Line::Kind::Title) {
            auto* dot = new QLabel(box);
            dot->setObjectName(QStringLiteral("option_detail_dot"));
            dot->setFixedSize(10, 10);
            ThemeRole::set(dot, "optionDot");
            ThemeRole::setBackground(dot, option_pop_detail_view::sectionColor());
            auto* title = new QLabel(Translator::tr(line.labelKey), box);
            title->setObjectName(name.arg(QStringLiteral("title")));
            title->setProperty("labelKey", line.labelKey);
            title->setFont(ControlPaint::font(box, option_pop_detail_view::kTextSize));
            ThemeRole::setText(title, option_pop_detail_view::sectionColor());
            row->addWidget(dot);
            row->addSpacing(5);
            row->addWidget(title, 1);
            continue;
        }
        auto* label = new QLabel(Translator::tr(line.labelKey), box);
        label->setObjectName(name.arg(QStringLiteral("label")));
        label->setProperty("labelKey", line.labelKey);
        label->setProperty("role", QStringLiteral("label"));
        auto* value = new QLabel(line.value, box);
        value->setObjectName(name.arg(QStringLiteral("value")));
        value->setProperty("role", QStringLiteral("value"));
        for (QLabel* l : {label, value})
            l->setFont(ControlPaint::font(box, option_pop_detail_view::kTextSize));
        ThemeRole::setText(label, option_pop_detail_view::kLabel);
        ThemeRole::setText(value, option_pop_detail_view::kValue);
        // The stretches share the width 2 to 3. With no scroll bar, 360 - 40 - 10 = 310 pixels
        // remain, about 124 for the label and 186 for the value.
        row->addWidget(label, 2);
        row->addWidget(value, 3);
    }
}

// The name of the changed part is ignored; the state is read afresh on each call.
void OptionPopDetailPage::refresh(const QString&)
{
    const OptionPopDetailState& s = m_host.state();
    if (s.closed) {
        // The host goes with the dialog and takes the controller (and any unsent upload) along.
        reject();
        // Leaves before restyle, so the state and widgets are not touched again after the dialog
        // has been rejected.
        return;
    }
    restyle();
}

void OptionPopDetailPage::restyle()
{
    // No upload area was built for this status, and the text rows need nothing from here.
    if (!m_pdf)
        return;
    // A chosen file switches both the picture and the caption; until then the picture comes from
    // the theme's configuration and the caption names the agreement.
    const bool uploaded = m_host.state().upload.has_value();
    const QString image = uploaded ? QStringLiteral("assets/images/pdf_show.png")
                                   : OBThemeImage::instance().configImage(QStringLiteral("pdf_upload"));
    // The device pixel ratio is passed along so the picture can be rendered for the screen's real
    // resolution.
    m_pdf->setIcon(QIcon(OBSvgImage::render(image, QSize(option_pop_detail_view::kImage, option_pop_detail_view::kImage), devicePixelRatioF())));
    m_pdf->setProperty("image", image);
    m_caption->setText(Translator::tr(uploaded ? QStringLiteral("点击更换") : QStringLiteral("pdf协议")));
    m_cancel->setLabel(Translator::tr(QStringLiteral("取消")));
    m_confirm->setLabel(Translator::tr(QStringLiteral("确定")));
}

void OptionPopDetailPage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), DialogColors::promptBackground().resolve());
}

// Centring follows the base class's handling and is repeated on each show event.
void OptionPopDetailPage::showEvent(QShowEvent* event)
{
    RouteDialog::showEvent(event);
    DialogFrame::centre(this);
}
