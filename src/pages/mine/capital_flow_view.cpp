/*
 * Lays out the head row over the record table and ties both to the controller. Clicks go to the
 * controller, its state comes back through refresh, and refresh redraws every state-dependent part
 * whatever part it is told of. The picker lives in the shared PopToastManager rather than in this
 * page, so m_pickerShown records whether this page has one open, and refresh compares it with the
 * state's dropDown to open or close it once per change. Fixed texts are set in restyle, which ends
 * in a refresh.
 */
#include "pages/mine/capital_flow_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/controls/color_ref.h"
#include "pages/mine/capital_flow_list_view.h"
#include "pages/mine/capital_flow_option_view.h"
#include "utils/translation/translator.h"
#include "widgets/control_paint.h"
#include "widgets/control_watch.h"
#include "widgets/pop_toast_manager.h"
#include "widgets/theme_role.h"
#include "widgets/theme_screen_rules.h"

namespace {
namespace capital_flow_view {

constexpr QSize kTypeBox(200, 26);
constexpr QSize kDateBox(180, 26);
constexpr QSize kQueryButton(50, 26);
// The picker opens under the type box: its top 26 below the box's top.
constexpr int kPickerTop = 26;

const ColorRef kBackground = ColorRef::key("COLOR_1E1F22_FFFFFF");
const ColorRef kText = ColorRef::key("COLOR_EEEEEE_222222");
const ColorRef kLabel = ColorRef::key("#COLOR_C5CDD8_555555");
const ColorRef kFrame = ColorRef::key("COLOR_292D32_EEF1F3");
const ColorRef kQueryText = ColorRef::fixed(0xFF2992E4);
const ColorRef kQueryBorder = ColorRef::fixed(0xFF1E6FAF);

// The type box's arrow, 16 wide: up while the picker is open.
QPixmap arrow(bool up, const QColor& colour, qreal scale)
{
    // The pixmap holds device pixels, while the points below stay in 16 by 16 units. Up runs
    // (4,10), (8,6), (12,10); down runs (4,6), (8,10), (12,6).
    QPixmap pixmap(QSize(16, 16) * scale);
    pixmap.setDevicePixelRatio(scale);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath path;
    path.moveTo(4, up ? 10 : 6);
    path.lineTo(8, up ? 6 : 10);
    path.lineTo(12, up ? 10 : 6);
    painter.drawPath(path);
    // Ended by hand because the return value is formed before the locals are destroyed, and the
    // painter would still be active on the pixmap then.
    painter.end();
    return pixmap;
}

QString flowBoxRules()
{
    // The rule matches one word of the "theme" property, the role given to the type and date boxes
    // in the constructor. Border and text colours are not here; they are set for each box through
    // ThemeRole.
    return QStringLiteral("QPushButton[theme~=\"role:flowBox\"] { background: transparent; border-radius: 2px; padding: 0 6px;"
                          " text-align: left; }\n");
}

}  // namespace capital_flow_view
}  // namespace

QString ThemeScreenRules::flowBoxRules()
{
    return capital_flow_view::flowBoxRules();
}

CapitalFlowPage::CapitalFlowPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CapitalFlowPage"));
    // 258 high where the Mine page has room for it; on a low window it gives way to the account
    // panel above, down to its head row and the least rows its table shows.
    setMaximumHeight(kHeight);
    CapitalFlowLogic* logic = &m_host.logic();

    m_typeLabel = new QLabel(this);
    m_typeLabel->setObjectName(QStringLiteral("capital_flow_type_label"));
    m_typeBox = new QPushButton(this);
    m_typeBox->setObjectName(QStringLiteral("capital_flow_type"));
    m_typeBox->setFixedSize(capital_flow_view::kTypeBox);
    m_typeArrow = new QLabel(m_typeBox);
    m_typeArrow->setObjectName(QStringLiteral("capital_flow_type_arrow"));
    // The arrow is a child of the button outside any layout, so it is placed by hand: x is 200 -
    // 22 = 178, which leaves 6 at the right like the box's padding, and y is (26 - 16) / 2 = 5.
    m_typeArrow->setGeometry(capital_flow_view::kTypeBox.width() - 22, (capital_flow_view::kTypeBox.height() - 16) / 2, 16, 16);
    // Without this a click on the arrow would land on the label and not open the picker.
    m_typeArrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(m_typeBox, &QPushButton::clicked, this, [logic] { logic->showFlowRecord(); });
    m_dateLabel = new QLabel(this);
    m_dateLabel->setObjectName(QStringLiteral("capital_flow_date_label"));
    m_dateBox = new QPushButton(this);
    m_dateBox->setObjectName(QStringLiteral("capital_flow_date"));
    m_dateBox->setFixedSize(capital_flow_view::kDateBox);
    connect(m_dateBox, &QPushButton::clicked, this, [logic] { logic->showDataRangeDialog(); });
    m_query = new QPushButton(this);
    m_query->setObjectName(QStringLiteral("capital_flow_query"));
    m_query->setFixedSize(capital_flow_view::kQueryButton);
    connect(m_query, &QPushButton::clicked, this, [logic] { logic->queryFlow(); });
    // The list type is spelled out because labels and buttons have different pointer types, from
    // which no common element type is deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{m_typeLabel, m_typeBox, m_dateLabel, m_dateBox, m_query}) {
        w->setFont(ControlPaint::font(w, ControlPaint::kTextSize));
        if (auto* button = qobject_cast<QPushButton*>(w))
            button->setCursor(Qt::PointingHandCursor);
    }
    ThemeRole::setText(m_typeLabel, capital_flow_view::kLabel);
    ThemeRole::setText(m_dateLabel, capital_flow_view::kLabel);
    for (QPushButton* box : {m_typeBox, m_dateBox}) {
        ThemeRole::set(box, "flowBox");
        ThemeRole::setText(box, capital_flow_view::kText);
        ThemeRole::setBorder(box, capital_flow_view::kFrame);
        ThemeRole::setFocus(box, capital_flow_view::kText);
    }
    ThemeRole::set(m_query, ThemeRole::outlined);
    ThemeRole::setText(m_query, capital_flow_view::kQueryText);
    ThemeRole::setBorder(m_query, capital_flow_view::kQueryBorder);
    ThemeRole::setFocus(m_query, capital_flow_view::kQueryText);

    auto* head = new QHBoxLayout;
    head->setContentsMargins(10, 0, 10, 0);
    head->setSpacing(10);
    // The leading stretch takes the spare width, so the controls stand at the right end of the
    // row.
    head->addStretch(1);
    head->addWidget(m_typeLabel);
    head->addWidget(m_typeBox);
    head->addSpacing(10);
    head->addWidget(m_dateLabel);
    head->addWidget(m_dateBox);
    head->addSpacing(10);
    head->addWidget(m_query);
    auto* headBox = new QWidget(this);
    headBox->setFixedHeight(kHeadHeight);
    headBox->setLayout(head);

    m_list = new FlowListPage(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(headBox);
    // The table takes all the height the head row leaves: 258 - 46 = 212 at the full height.
    column->addWidget(m_list, 1);

    new ControlWatch(this, [this] { restyle(); });
    // The constructor sets no texts itself, so this call fills them the first time. It has to come
    // after every widget is made, because refresh uses the arrow and the list.
    restyle();
}

CapitalFlowPage::~CapitalFlowPage()
{
    // The picker's callback captures this page and its controller, so an open picker has to go
    // while both still exist. The flag is checked because the manager is shared, and without it
    // the call could close a popup of another screen.
    if (m_pickerShown)
        PopToastManager::instance().dissmiss();
}

void CapitalFlowPage::refresh(const QString&)
{
    const CapitalFlowState& s = m_host.state();
    m_typeBox->setText(Translator::tr(s.flowType));
    m_typeArrow->setPixmap(capital_flow_view::arrow(s.dropDown, capital_flow_view::kText.resolve(), devicePixelRatioF()));
    // An empty start date stands for no range and shows the prompt. Otherwise the two dates are
    // joined by a hyphen, as in 2025-03-01-2025-03-08.
    m_dateBox->setText(s.startDate.isEmpty() ? Translator::tr(QStringLiteral("请选择日期"))
                                             : s.startDate + QStringLiteral("-") + s.endDate);
    // The table goes by tableType, not flowType: a type merely picked must not change the layout
    // of rows that were asked for as another type.
    m_list->showRows(s.modelList, s.tableType);
    if (s.dropDown && !m_pickerShown)
        showPicker();
    else if (!s.dropDown && m_pickerShown) {
        // Cleared before the picker is closed, so that a refresh reached from the closing does not
        // try to close it again.
        m_pickerShown = false;
        PopToastManager::instance().dissmiss();
    }
}

// Opens the picker with the keys and position held in the state at this moment, so the controller
// must have filled flowKeys before it raises dropDown. The place is worked out in window
// coordinates from the type box.
void CapitalFlowPage::showPicker()
{
    const CapitalFlowState& s = m_host.state();
    QWidget* win = window();
    const QPoint at = m_typeBox->mapTo(win, QPoint(0, 0));
    CapitalFlowLogic* logic = &m_host.logic();
    // Set before the popup is built, so a refresh that arrives meanwhile does not open a second
    // picker.
    m_pickerShown = true;
    PopToastManager::instance().buildUI(at.x(), at.y(), new FlowOptionPage(s.flowKeys, s.flowIndex), this,
                                        FlowOptionPage::kHeight, 0, capital_flow_view::kPickerTop, FlowOptionPage::kWidth,
                                        [this, logic] {
                                            // The popup is already going here, so the flag drops
                                            // before the controller is told; the refresh that
                                            // follows then finds nothing left to dismiss.
                                            m_pickerShown = false;
                                            logic->closeFlowRecord();
                                        });
}

void CapitalFlowPage::restyle()
{
    m_typeLabel->setText(Translator::tr(QStringLiteral("类型")));
    m_dateLabel->setText(Translator::tr(QStringLiteral("日期范围")));
    m_query->setText(Translator::tr(QStringLiteral("查询")));
    // The type box and the date prompt are translated too, but depend on the state, so refresh
    // sets them.
    refresh(QString());
    update();
}

void CapitalFlowPage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The colour is resolved on each paint, so the update in restyle is enough to follow a new
    // theme.
    painter.fillRect(rect(), capital_flow_view::kBackground.resolve());
}
