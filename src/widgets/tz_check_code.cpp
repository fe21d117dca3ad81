/*
 * Draws a check code from a stored layout: setCode() has rebuild() compute m_layout, and
 * paintEvent() only replays it.
 */
#include "widgets/tz_check_code.h"

#include <cmath>

#include <QPainter>

#include "utils/common/console.h"

TZCheckCode::TZCheckCode(const QString& code, int dotCount, double width, double height, QWidget* parent)
    : QWidget(parent), m_dotCount(dotCount), m_width(width), m_height(height)
{
    setObjectName(QStringLiteral("tz_check_code"));
    // Mouse events pass through to whatever lies beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setCode(code);
}

TZCheckCode::~TZCheckCode() = default;

void TZCheckCode::setCode(const QString& code)
{
    m_code = code;
    rebuild();
}

void TZCheckCode::rebuild()
{
    Console::print(QStringLiteral("buid?"));
    m_layout = TZCheckCodePainter::getRandomData(m_code, m_dotCount, m_width, m_height,
                                                 TZCheckCodePainter::systemRandom(), font());
    // The width is rounded up so that a fractional one does not cut off the last pixel column;
    // int() drops any fraction of the height.
    setFixedSize(int(std::ceil(TZCheckCodePainter::controlWidth(m_code, m_width, font()))), int(m_height));
    update();
}

void TZCheckCode::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    TZCheckCodePainter::paint(painter, m_layout);
}
