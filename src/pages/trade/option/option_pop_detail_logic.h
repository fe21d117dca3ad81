#pragma once

#include <QList>
#include <QString>

#include "common/base_logic.h"
#include "pages/trade/option/option_detail_request.h"
#include "pages/trade/option/option_pop_detail_state.h"

struct BaseResponse;

// The controller of the contract detail: its rows and height by status and kind, and for a
// contract waiting for its agreement the PDF pick, the upload and the submission.
class OptionPopDetailLogic final : public BaseLogic {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OptionPopDetailLogic)
public:
    static inline const QString kDialogId = QStringLiteral("option_pop_detail");

    // Why a picked file was refused before anything was sent.
    enum class PickOutcome {
        Accepted,
        Cancelled,
        NotPdf,
        Unreadable,
    };

    // One line of the detail column: a labelled row, a section title or a gap.
    struct Line {
        enum class Kind {
            Row,
            Title,
            Space,
        };
        Kind kind = Kind::Row;
        QString labelKey;
        QString value;
        int height = 25;

        bool operator==(const Line&) const = default;
    };

    explicit OptionPopDetailLogic(OptionDetailRequest request, QObject* parent = nullptr);
    ~OptionPopDetailLogic() override;

    const OptionPopDetailState& state() const { return m_state; }
    const OptionDetailRequest& request() const { return m_request; }

    // The dialog's height: 630 for a contract waiting for its agreement, else 600 with exercise
    // data and 550 without.
    static int dialogHeight(const TradeOptionModel& contract, qint64 status);
    // The detail column, top to bottom.
    static QList<Line> lines(const TradeOptionModel& contract, qint64 status, int detailType);
    // Whether the upload part shows.
    static bool showsUpload(qint64 status) { return status == 6; }
    // Checks a picked path: only a readable PDF passes.
    static PickOutcome checkPdf(const QString& path);

    // Asks the platform for a PDF and uploads it.
    PickOutcome choosePdf();
    void uploadPdf(const QString& path, const QString& fileName);
    // "确定": submits the uploaded agreement for contract `id`.
    void uploadOption(qint64 id);
    // Close icon and "取消"; also the end of a successful submission.
    void closeDialog();

private:
    OptionDetailRequest m_request;
    OptionPopDetailState m_state;
};
