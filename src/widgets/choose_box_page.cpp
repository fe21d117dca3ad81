#include "widgets/choose_box_page.h"

#include <QHBoxLayout>
#include <QLabel>

#include "widgets/control_paint.h"
#include "widgets/control_watch.h"
#include "widgets/radio_list_tile_super.h"

namespace {
namespace choose_box_page {
constexpr int kBoxWidth = 80;
}  // namespace choose_box_page
}  // namespace

ChooseBoxPage::ChooseBoxPage(const QString& label, int value, int groupValue, std::function<void(int)> onChanged,
                             const ColorRef& labelColor, QWidget* parent)
    : QWidget(parent), m_labelColor(labelColor)
{
    setFixedWidth(choose_box_page::kBoxWidth);
    m_label = new QLabel(label, this);
    m_label->setObjectName(QStringLiteral("choose_box_label"));
    m_label->setFont(ControlPaint::font(this, ControlPaint::kTextSize));
    m_tile = new RadioListTileSuper(value, groupValue, std::move(onChanged), m_label,
                                    RadioListTileSuper::RadioPosition::Leading, this);
    m_tile->setObjectName(QStringLiteral("choose_box_tile"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(m_tile);
    new ControlWatch(this, [this] { restyle(); });
    restyle();
}

ChooseBoxPage::~ChooseBoxPage() = default;

void ChooseBoxPage::setGroupValue(int groupValue)
{
    m_tile->setGroupValue(groupValue);
}

bool ChooseBoxPage::isChosen() const
{
    return m_tile->isChosen();
}

void ChooseBoxPage::restyle()
{
    ControlPaint::setTextColor(m_label, m_labelColor.resolve());
}
