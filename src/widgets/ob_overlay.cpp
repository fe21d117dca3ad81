#include "widgets/ob_overlay.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include "widgets/base_dialog_title_bar.h"

namespace {
namespace ob_overlay {

// The room between the mark of a held dialog and the close button of its title bar.
constexpr int kMarkGap = 12;

// A run of text without a break point that is wider than `width` (a long code, an address, a
// word of a server's message) would be cut at the toast's edge: a zero-width space after each
// piece that fills the width lets it break there. Chinese breaks between any two characters.
QString breakLongRuns(const QString& text, const QFontMetrics& metrics, int width)
{
    QString out;
    QString run;
    const auto flush = [&] {
        if (metrics.horizontalAdvance(run) > width) {
            QString piece;
            for (qsizetype i = 0; i < run.size(); ++i) {
                const bool pairContinues = i > 0 && run.at(i).isLowSurrogate();
                if (!pairContinues && !piece.isEmpty() && metrics.horizontalAdvance(piece + run.at(i)) > width) {
                    out += piece + QChar(0x200B);
                    piece.clear();
                }
                piece += run.at(i);
            }
            run = piece;
        }
        out += run;
        run.clear();
    };
    for (const QChar c : text) {
        if (c.isSpace() || c.unicode() >= 0x2E80) {
            flush();
            out += c;
        } else {
            run += c;
        }
    }
    flush();
    return out;
}

}  // namespace ob_overlay
}  // namespace

OBOverlay::OBOverlay(QWidget* host) : QObject(host), m_host(host)
{
    m_loading = new QLabel(QStringLiteral("…"), host);
    m_loading->setObjectName(QStringLiteral("overlay_loading"));
    m_loading->setAlignment(Qt::AlignCenter);
    m_loading->hide();

    m_toast = new QLabel;
    m_toast->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    m_toast->setAttribute(Qt::WA_ShowWithoutActivating);
    m_toast->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_toast->setObjectName(QStringLiteral("overlay_toast"));
    m_toast->setAlignment(Qt::AlignCenter);
    // Most toasts carry a server's message: markup in it is shown as written, never obeyed.
    m_toast->setTextFormat(Qt::PlainText);
    m_toast->hide();
    host->installEventFilter(this);
}

OBOverlay::~OBOverlay()
{
    delete m_toast;
    delete m_dialogLoading;
    if (m_heldDialog) {
        m_heldDialog->removeEventFilter(this);
        m_heldDialog->setEnabled(true);
    }
    if (&Overlay::current() == static_cast<Overlay*>(this))
        Overlay::install(nullptr);
}

bool OBOverlay::eventFilter(QObject* watched, QEvent* event)
{
    // What is hidden is placed when it shows: measuring the toast's text for nothing would load
    // its font in the middle of the window's first layout. The toast is a window of its own, so
    // it follows the window when it moves (a sign-out makes it small and centres it again).
    const bool resized = event->type() == QEvent::Resize;
    const bool moved = event->type() == QEvent::Move;
    if (watched == m_host && (resized || moved) && (m_loading->isVisible() || m_toast->isVisible()))
        place();
    // The layer over a held dialog covers it as it grows.
    if (watched == m_heldDialog && resized && m_dialogLoading)
        placeDialogLoading();
    return QObject::eventFilter(watched, event);
}

void OBOverlay::place()
{
    if (!m_host)
        return;
    m_loading->setGeometry(m_host->rect());
    // Each text is measured on one line, free of the width the toast before it had; only a text
    // wider than the window wraps.
    m_toast->setText(m_toastText);
    m_toast->setWordWrap(false);
    m_toast->setMinimumSize(0, 0);
    m_toast->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    const int natural = m_toast->sizeHint().width();
    const int w = qMax(qMin(natural, m_host->width() - 40), 120);
    m_toast->setWordWrap(natural > w);
    m_toast->setFixedWidth(w);
    if (natural > w)
        m_toast->setText(ob_overlay::breakLongRuns(m_toastText, m_toast->fontMetrics(), m_toast->contentsRect().width()));
    m_toast->adjustSize();
    m_toast->move(m_host->mapToGlobal(QPoint((m_host->width() - m_toast->width()) / 2, m_host->height() - m_toast->height() - 40)));
}

void OBOverlay::toast(const QString& text)
{
    m_toastText = text;
    place();
    m_toast->show();
    m_toast->raise();
    QTimer::singleShot(2000, m_toast, [this, text] {
        if (m_toastText == text)
            m_toast->hide();
    });
}

void OBOverlay::showLoading()
{
    place();
    m_loading->show();
    m_loading->raise();
    // A dialog open above the window takes no taps while its request runs.
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != m_host && modal->isEnabled() && !m_heldDialog) {
        m_heldDialog = modal;
        modal->setEnabled(false);
        // The window's layer lies under the dialog: the dialog gets one of its own, or nothing
        // would show that its request is under way.
        m_dialogLoading = new QLabel(QStringLiteral("…"), modal);
        m_dialogLoading->setObjectName(QStringLiteral("overlay_loading"));
        placeDialogLoading();
        m_dialogLoading->show();
        m_dialogLoading->raise();
        modal->installEventFilter(this);
    }
}

void OBOverlay::placeDialogLoading()
{
    m_dialogLoading->setGeometry(m_heldDialog->rect());
    // A small dialog's middle is its message: the mark stands in its title bar instead, before
    // the close button, clear of the title at the left.
    const auto* bar = m_heldDialog->findChild<BaseDialogTitleBar*>();
    if (!bar || !bar->isVisibleTo(m_heldDialog)) {
        m_dialogLoading->setAlignment(Qt::AlignCenter);
        m_dialogLoading->setContentsMargins(0, 0, 0, 0);
        return;
    }
    const QRect strip(bar->mapTo(m_heldDialog, QPoint(0, 0)), bar->size());
    int right = strip.right();
    if (const auto* close = bar->findChild<QWidget*>(QStringLiteral("dialog_close")))
        right = close->mapTo(m_heldDialog, QPoint(0, 0)).x() - ob_overlay::kMarkGap;
    m_dialogLoading->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_dialogLoading->setContentsMargins(0, strip.top(), m_heldDialog->width() - right, m_heldDialog->height() - strip.bottom() - 1);
}

void OBOverlay::dismissLoading()
{
    m_loading->hide();
    delete m_dialogLoading;
    if (m_heldDialog) {
        m_heldDialog->removeEventFilter(this);
        m_heldDialog->setEnabled(true);
    }
    m_heldDialog = nullptr;
}

bool OBOverlay::isLoadingShown() const
{
    return m_loading->isVisible();
}

void OBOverlay::dismissTopmost()
{
    if (m_loading->isVisible()) {
        dismissLoading();
        return;
    }
    if (QWidget* modal = QApplication::activeModalWidget())
        modal->close();
}

void OBOverlay::confirm(const QString& title, const QString& text, std::function<void(bool)> done)
{
    auto* box = new QMessageBox(QMessageBox::Question, title, text, QMessageBox::Ok | QMessageBox::Cancel, m_host);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setTextFormat(Qt::PlainText);
    connect(box, &QMessageBox::finished, this, [done = std::move(done)](int result) {
        if (done)
            done(result == QMessageBox::Ok);
    });
    box->open();
}
