/*
 * Turns a fetched contract into the lines and height of its detail dialog, and carries a PDF
 * agreement from the file pick to its submission. lines and dialogHeight are static and work from
 * their arguments alone. The agreement goes through the state: choosePdf checks the file,
 * uploadPdf keeps the server's reply in m_state.upload, and uploadOption sends nothing without
 * that reply. A successful submission sets the closed flag and has the current-contracts
 * controller load its list again.
 */
#include "pages/trade/option/option_pop_detail_logic.h"

#include <QFile>
#include <QFileInfo>

#include "common/app_tool.h"
#include "common/controller_registry.h"
#include "pages/trade/option/option_contract_cells.h"
#include "pages/trade/option/option_trade_logic.h"
#include "services/api/trade_option_api.h"
#include "utils/common/overlay.h"
#include "utils/common/platform.h"
#include "utils/translation/translator.h"

namespace {
namespace option_pop_detail_logic {

// Stands in the value column where the contract carries an empty text for an amount.
const QString kNoDetail = QStringLiteral("--");

// The key is stored untranslated, so whoever draws the line has to translate it.
OptionPopDetailLogic::Line row(const char* key, const QString& value)
{
    return {OptionPopDetailLogic::Line::Kind::Row, QString::fromUtf8(key), value, 25};
}

OptionPopDetailLogic::Line space(int height)
{
    return {OptionPopDetailLogic::Line::Kind::Space, QString(), QString(), height};
}

// Five rows of 25 and a gap of 20: each exercise adds 145 to the height of the column.
void addExercise(QList<OptionPopDetailLogic::Line>& out, const OptionExerciseDetail& e)
{
    out << row("行权方式", e.exerciseStyle) << row("行权日期", e.exerciseDate)
        << row("行权名义本金", e.nominalPrincipal) << row("行权价格", e.exercisePrice)
        << row("行权结算金额", e.exerciseClearSum) << space(20);
}

}  // namespace option_pop_detail_logic
}  // namespace

OptionPopDetailLogic::OptionPopDetailLogic(OptionDetailRequest request, QObject* parent)
    : BaseLogic(parent), m_request(std::move(request))
{
}

OptionPopDetailLogic::~OptionPopDetailLogic() = default;

int OptionPopDetailLogic::dialogHeight(const TradeOptionModel& contract, qint64 status)
{
    // Status is tested first, so a contract with status 6 gets 630 even when it has exercise data.
    if (status == 6)
        return 630;
    // An id of 0 means that no exercise is under review. lines uses the same two tests for its
    // exercise sections, so the two methods must change together.
    if (contract.checkOptionexerciseList.id != 0 || !contract.optionexerciseList.isEmpty())
        return 600;
    return 550;
}

QList<OptionPopDetailLogic::Line> OptionPopDetailLogic::lines(const TradeOptionModel& c, qint64 status,
                                                              int detailType)
{
    // An ended contract loses the exercisable principal, current price and due date, shows its
    // stop date in place of the exercise date, and gains the final price and settlement amount.
    const bool ended = status == 5;
    const bool fromList = detailType == 0;
    QList<Line> out{option_pop_detail_logic::space(15)};
    out << option_pop_detail_logic::row("合约编号", c.contractNo) << option_pop_detail_logic::row("交易方向", c.buySelldirection)
        << option_pop_detail_logic::row("标的证券", c.commodity + QLatin1Char(' ') + c.code) << option_pop_detail_logic::row("风格", c.optionStyleStr)
        << option_pop_detail_logic::row("类型", Translator::tr(c.isCall() ? QStringLiteral("看涨") : QStringLiteral("看跌")))
        << option_pop_detail_logic::row("期限", c.timeLimit) << option_pop_detail_logic::row("合约结构", c.structStr) << option_pop_detail_logic::row("交易账户币种", c.accountCurrency)
        << option_pop_detail_logic::row("名义本金", OptionContractCells::moneyWith(c.principal, 0, c.principalCny));
    if (!ended)
        out << option_pop_detail_logic::row("可行权名义本金", c.canNominalPrincipal.isEmpty()
                                         ? option_pop_detail_logic::kNoDetail
                                         : OptionContractCells::moneyWith(c.canNominalPrincipal, 0, c.principalCny));
    out << option_pop_detail_logic::row("期初价", OptionContractCells::moneyWith(c.openPrice, 4, c.cny));
    if (fromList) {
        // Works on a copy because the contract is const. The separators go before formatting:
        // "12,345.6" is passed on as "12345.6".
        QString price = c.canNominalPrice;
        price.remove(QLatin1Char(','));
        out << option_pop_detail_logic::row("可行权价", AppTool::getEndResultStr(price, c.cny, 4));
    }
    if (!ended)
        out << option_pop_detail_logic::row("现价2", OptionContractCells::moneyWith(c.price, 2, c.cny));
    out << option_pop_detail_logic::row("期权费率", c.optionRate) << option_pop_detail_logic::row("期权费", OptionContractCells::moneyWith(c.optionFee, 2, c.accountCurrency))
        << option_pop_detail_logic::row("交易日", c.tradeDate);
    out << (ended ? option_pop_detail_logic::row("终止日", c.stopDate) : option_pop_detail_logic::row("可行权日", c.canNominalDate));
    if (!ended)
        out << option_pop_detail_logic::row("到期日", c.dueDate);
    out << option_pop_detail_logic::row("状态", c.statusStr);
    if (ended)
        out << option_pop_detail_logic::row("最终价格", c.lastPrice.isEmpty() ? option_pop_detail_logic::kNoDetail : OptionContractCells::moneyWith(c.lastPrice, 4, c.cny))
            << option_pop_detail_logic::row("结算金额", OptionContractCells::moneyWith(c.settleMoney, 2, c.accountCurrency));
    // Closes the basic part. An open contract of detail type 0 has 19 rows by now, so the lines
    // add up to 19 * 25 + 2 * 15 = 505.
    out << option_pop_detail_logic::space(15);
    // The exercise under review comes before the recorded ones. One under review and two records
    // add two titles and three blocks: 2 * 25 + 3 * 145 = 485.
    if (c.checkOptionexerciseList.id != 0) {
        out << Line{Line::Kind::Title, QStringLiteral("行权审核"), QString(), 25};
        option_pop_detail_logic::addExercise(out, c.checkOptionexerciseList);
    }
    if (!c.optionexerciseList.isEmpty()) {
        out << Line{Line::Kind::Title, QStringLiteral("行权记录"), QString(), 25};
        for (const OptionExerciseDetail& e : c.optionexerciseList)
            option_pop_detail_logic::addExercise(out, e);
    }
    return out;
}

OptionPopDetailLogic::PickOutcome OptionPopDetailLogic::checkPdf(const QString& path)
{
    // An empty path means that the pick was called off, which is kept apart from a bad file so
    // that choosePdf can stay silent.
    if (path.isEmpty())
        return PickOutcome::Cancelled;
    // The name is checked before the file is opened. Only the part after the last dot counts, in
    // either case: "a.PDF" goes on, "a.pdf.txt" stops here.
    if (QFileInfo(path).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) != 0)
        return PickOutcome::NotPdf;
    // The file closes when this local object goes out of scope, so it is no longer held open here
    // when choosePdf starts the upload.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return PickOutcome::Unreadable;
    // A file named .pdf that is something else is no agreement either.
    if (!file.read(5).startsWith("%PDF-"))
        return PickOutcome::NotPdf;
    return PickOutcome::Accepted;
}

// Accepted tells the caller that the file passed the checks and the upload was started, not that
// the server has it. A later failure shows up only as a toast from uploadPdf.
OptionPopDetailLogic::PickOutcome OptionPopDetailLogic::choosePdf()
{
    const QString path = Platform::current().openFile(Translator::tr(QStringLiteral("pdf协议")),
                                                      QStringLiteral("PDF (*.pdf)"));
    const PickOutcome outcome = checkPdf(path);
    switch (outcome) {
    case PickOutcome::Accepted:
        uploadPdf(path, QFileInfo(path).fileName());
        break;
    case PickOutcome::Cancelled:
        break;
    case PickOutcome::NotPdf:
        Overlay::current().toast(Translator::tr(QStringLiteral("请选择PDF文件")));
        break;
    case PickOutcome::Unreadable:
        Overlay::current().toast(Translator::tr(QStringLiteral("文件无法读取")));
        break;
    }
    return outcome;
}

void OptionPopDetailLogic::uploadPdf(const QString& path, const QString& fileName)
{
    TradeOptionApi::uploadPDF(
        this, path, fileName,
        [this, fileName](const RespUploadPicture& reply) {
            // The reply is const, so a copy is completed: uploadOption sends this file name, and
            // the local one fills in when the server returns none.
            RespUploadPicture upload = reply;
            if (upload.fileName.isEmpty())
                upload.fileName = fileName;
            // A new success replaces the earlier upload, while a failure leaves the earlier one in
            // place for submission.
            m_state.upload = upload;
            update();
        },
        [](const BaseResponse& failure) { Overlay::current().toast(failure.msg); });
}

void OptionPopDetailLogic::uploadOption(qint64 id)
{
    if (!m_state.upload) {
        Overlay::current().toast(Translator::tr(QStringLiteral("请先上传pdf文件")));
        return;
    }
    AddOptionFile request;
    // The server refers to the stored object by its id, which travels under "url".
    request.file.append(AddOptionFileReq{m_state.upload->fileName, m_state.upload->objectId});
    request.id = id;
    TradeOptionApi::optionUpload(
        this, request,
        [this](const BaseResponse&) {
            // The dialog is marked closed first, then the list is loaded again because the
            // submission may have changed the contract's status. With no list controller
            // registered there is nothing to reload.
            closeDialog();
            if (OptionTradeLogic* list = ControllerRegistry::instance().find<OptionTradeLogic>())
                list->getList();
        },
        // The dialog stays open with its upload and can submit again.
        [](const BaseResponse&) {});
}

void OptionPopDetailLogic::closeDialog()
{
    // This only raises the flag and announces it; taking the dialog down is left to whoever
    // watches the state. No method lowers the flag again, so one object serves one showing.
    m_state.closed = true;
    update();
}
