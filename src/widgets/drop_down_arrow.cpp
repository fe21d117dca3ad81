/*
 * Lays a themed arrow picture over the right edge of a button and renders it again whenever its
 * ControlWatch calls restyle.
 */
#include "widgets/drop_down_arrow.h"

#include <QHBoxLayout>
#include <QPushButton>

#include "widgets/control_watch.h"
#include "widgets/ob_svg_image.h"

namespace {
namespace drop_down_arrow {

const QString kArrow = QStringLiteral("assets/images/btn_down.png");

}  // namespace drop_down_arrow
}  // namespace

DropDownArrow::DropDownArrow(QPushButton* field) : QLabel(field)
{
    setFixedSize(kSize, kSize);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // The layout is installed on the field itself, so the field must not already have one.
    auto* inside = new QHBoxLayout(field);
    inside->setContentsMargins(0, 0, 4, 0);
    inside->addStretch(1);
    inside->addWidget(this);
    new ControlWatch(this, [this] { restyle(); });
    restyle();
}

DropDownArrow::~DropDownArrow() = default;

void DropDownArrow::restyle()
{
    // Rendered for the screen's pixel ratio to stay sharp.
    setPixmap(OBSvgImage::render(drop_down_arrow::kArrow, QSize(kSize, kSize), devicePixelRatioF()));
}
