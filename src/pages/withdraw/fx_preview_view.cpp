/*
 * Builds the confirmation dialog for a payout that costs penalty interest and posts the request
 * once the user agrees. The request's kind picks the wording, the width and the colour of the
 * apply button, and the constructor fills everything in one pass; no later code here changes the
 * figures. The two buttons then split the flow: cancelling rejects the dialog, while applying goes
 * through submit(), which hands the posting to the request itself. A successful post answers the
 * opener with true, and a failed one shows a toast and leaves the dialog standing.
 */
#include "pages/withdraw/fx_preview_view.h"

#include <array>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/controls/color_ref.h"
#include "common/controls/control_colors.h"
#include "pages/withdraw/penalty_figures.h"
#include "utils/common/overlay.h"
#include "utils/translation/translator.h"
#include "widgets/control_paint.h"
#include "widgets/control_watch.h"
#include "widgets/my_alert_head_page.h"
#include "widgets/theme_role.h"

namespace {
namespace fx_preview_view {

constexpr int kInset = 20;
constexpr QSize kButtonSize(80, 30);

// Holds translation keys, not finished text: each string passes through translated() before it is
// shown. The labels array has RowCount entries because the constructor pairs label and figure by
// the same row index, so the order here must follow the row order of PenaltyFigures.
struct Texts {
    const char* title;
    const char* intro;
    std::array<const char*, PenaltyFigures::RowCount> labels;
    const char* question;
};

// Both tables are function statics, built on first use and alive until the program ends, so the
// returned reference stays valid for the caller.
const Texts& textsOf(FxPreviewRequest::Kind kind)
{
    static const Texts cash{"提现罚息提示",
                            "按照合约，您申请的金额提现后，会产生罚息。本次出金审核通过后，罚息从您的提现金额中扣除",
                            {"当前可提金额", "申请可提金额", "罚息2", "实际提现金额", "剩余本金"},
                            "确认后，将为您提现，并根据您的剩余本金变更融资合同。\n是否确认提交?"};
    static const Texts transfer{"转账罚息提示",
                                "按照合约，您申请的金额转账后，会产生罚息。本次转账审核通过后，罚息从您的提现金额中扣除",
                                {"当前可转金额", "申请转账金额", "罚息2", "实际转账金额", "剩余本金"},
                                "确认后，将为您转账。\n是否确认提交?"};
    switch (kind) {
    case FxPreviewRequest::Kind::Cash:
        return cash;
    case FxPreviewRequest::Kind::Transfer:
        return transfer;
    }
    // Reached only by a value outside the two enumerators; the withdrawal wording is then used.
    return cash;
}

int widthOf(FxPreviewRequest::Kind kind)
{
    // The English withdrawal labels are the longest.
    const bool chinese = Translator::isChinese();
    // The condition binds before the choice, so 420 needs both a withdrawal and a language other
    // than Chinese; an English transfer still gets 360.
    return kind == FxPreviewRequest::Kind::Cash && !chinese ? 420 : 360;
}

QString translated(const char* key)
{
    // The keys are Chinese text in narrow literals, so they must be decoded as UTF-8 to match the
    // translator's keys.
    return Translator::tr(QString::fromUtf8(key));
}

}  // namespace fx_preview_view
}  // namespace

// The base is built before m_request exists, hence the width is taken from the parameter. The
// request is copied because fromRoute() passes a temporary, while submit() runs long after the
// constructor has returned.
FxPreviewPage::FxPreviewPage(const FxPreviewRequest& request, QWidget* parent)
    : FundDialog(QStringLiteral("fx_preview_dialog"), fx_preview_view::widthOf(request.kind), parent), m_request(request)
{
    const fx_preview_view::Texts& texts = fx_preview_view::textsOf(request.kind);

    auto* head = new MyAlertHeadPage([this] { reject(); }, fx_preview_view::translated(texts.title), this);
    head->setObjectName(QStringLiteral("fx_preview_head"));

    // Shared maker of the plain text labels. Wrapping is on by default for the long intro and
    // question; the grid labels switch it off again.
    const auto text = [this](const QString& value, const char* name) {
        auto* label = new QLabel(value, this);
        label->setObjectName(QString::fromLatin1(name));
        label->setFont(ControlPaint::font(this, ControlPaint::kTextSize));
        label->setWordWrap(true);
        ThemeRole::setText(label, ControlColors::tipMessage());
        return label;
    };
    QLabel* intro = text(fx_preview_view::translated(texts.intro), "fx_preview_intro");

    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(8);
    // Worked out once from the quote's current cash, the amount as typed and the interest, in the
    // row order that texts.labels also follows.
    const auto figures = PenaltyFigures::of(request.fx.currentCash, request.amountText, request.fx.interest);
    for (int row = 0; row < PenaltyFigures::RowCount; ++row) {
        QLabel* label = text(fx_preview_view::translated(texts.labels[row]), "fx_preview_label");
        label->setWordWrap(false);
        auto* figure = new QLabel(figures[row] + QStringLiteral("  ") + request.currency(), this);
        figure->setObjectName(QStringLiteral("fx_preview_figure_%1").arg(row));
        figure->setFont(ControlPaint::font(this, ControlPaint::kTextSize));
        ThemeRole::setText(figure, ControlColors::tradePrice());
        grid->addWidget(label, row, 0);
        grid->addWidget(figure, row, 1);
    }
    // The figures' column takes the spare width, so the labels keep their natural width at the
    // left.
    grid->setColumnStretch(1, 1);

    m_note = new QLabel(fx_preview_view::translated("*以上均为预估金额，以审核结果为准"), this);
    m_note->setObjectName(QStringLiteral("fx_preview_note"));
    m_note->setFont(ControlPaint::font(this, 12));
    // The English note is longer than the dialog is wide.
    m_note->setWordWrap(true);
    ThemeRole::setText(m_note, ControlColors::detailsHint());
    QLabel* question = text(fx_preview_view::translated(texts.question), "fx_preview_question");

    m_cancel = new QPushButton(fx_preview_view::translated("取消"), this);
    m_cancel->setObjectName(QStringLiteral("fx_preview_cancel"));
    m_apply = new QPushButton(fx_preview_view::translated("提交申请"), this);
    m_apply->setObjectName(QStringLiteral("fx_preview_apply"));
    for (QPushButton* button : {m_cancel, m_apply}) {
        button->setFixedSize(fx_preview_view::kButtonSize);
        button->setCursor(Qt::PointingHandCursor);
    }
    ControlPaint::dialogButton(m_cancel, ControlColors::tradeCancelBackground(),
                               ControlColors::tradeCancelText(), ControlPaint::kTextSize);
    const ColorRef applyBackground = m_request.kind == FxPreviewRequest::Kind::Transfer
                                         ? ControlColors::accent()
                                         : ControlColors::tipButtonBackground();
    ControlPaint::dialogButton(m_apply, applyBackground, ControlColors::tipButtonText(), ControlPaint::kTextSize);
    connect(m_cancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(m_apply, &QPushButton::clicked, this, [this] { submit(); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_cancel);
    buttons->addSpacing(16);
    buttons->addWidget(m_apply);
    buttons->addStretch(1);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(fx_preview_view::kInset, 16, fx_preview_view::kInset, 0);
    body->setSpacing(12);
    body->addWidget(intro);
    body->addLayout(grid);
    body->addWidget(m_note);
    body->addWidget(question);

    // The column has no side margins, which lets the header run from edge to edge; the inset
    // belongs to the body layout alone.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 24);
    column->setSpacing(0);
    column->addWidget(head);
    column->addLayout(body);
    column->addSpacing(24);
    column->addLayout(buttons);

    new ControlWatch(this, {});
}

FxPreviewPage::~FxPreviewPage() = default;

RouteDialog* FxPreviewPage::fromRoute(const QVariant& argument, QWidget* parent)
{
    // Without this test, value() would give a default-made request for a foreign argument, and the
    // dialog would open on figures nobody asked for. The caller must expect null.
    if (!argument.canConvert<FxPreviewRequest>())
        return nullptr;
    return new FxPreviewPage(argument.value<FxPreviewRequest>(), parent);
}

void FxPreviewPage::submit()
{
    // The outcome arrives in one of two callbacks. Only the success one calls answer(), so the
    // opener hears nothing of a failed attempt.
    m_request.submit(
        this,
        [this](const BaseResponse&) {
            Overlay::current().toast(Translator::tr(QStringLiteral("提交成功")));
            answer(true);
        },
        // The preview stays, and may be pressed again.
        [](const BaseResponse& failure) { Overlay::current().toast(failure.msg); });
}

void FxPreviewPage::mousePressEvent(QMouseEvent* event)
{
    // The preview has no field whose caret a tap should take away: its buttons keep the focus.
    RouteDialog::mousePressEvent(event);
}
