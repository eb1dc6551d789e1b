#include "frontdesk/rules/cashier_payment.h"

#include "base/trace.h"
#include "shell/positions.h"

namespace kevra {

QString meansName(const Settings& settings, Means means)
{
    const auto found = std::ranges::find(AllMeans, means, &MeansField::means);
    const int other = int(means) - int(Means::Other1);
    if (other >= 0 && other < 3) {
        constexpr const Position* Names[] = {&pos::otherPayment1, &pos::otherPayment2, &pos::otherPayment3};
        const QString name = settings.get(*Names[other]);
        if (!name.startsWith("00") && !name.trimmed().isEmpty())
            return name.trimmed();
    }
    return found->caption;
}

Decimal paidTotal(const Row& header)
{
    Decimal paid;
    for (const MeansField& means : AllMeans)
        paid += header[means.field];
    return paid;
}

void workOutChange(Row& header)
{
    header.set(rent::retcash, paidTotal(header) - header[rent::tamount]);
}

bool isShort(const Row& header)
{
    return paidTotal(header) < header[rent::tamount];
}

std::optional<PaymentRefusal> paymentRefusal(const Settings& settings, const Row& header)
{
    const bool isReturn = header[rent::tamount].isNegative();
    for (const MeansField& means : AllMeans) {
        if (header[means.field].isNegative() && (!isReturn || means.means == Means::Allowance))
            return PaymentRefusal{means.field, meansName(settings, means.means) + "不可為負數"};
    }
    // A deposit goes back by its refund, which names the deposit slip: one below 0 here would leave the contract
    // carrying a deposit that no slip holds.
    if (header[rent::depcash].isNegative())
        return PaymentRefusal{rent::depcash,
                              isReturn ? "押金金額不可為負數,退還押金請以押金退款辦理" : "押金金額不可為負數"};
    if (header[rent::discount] > std::max(header[rent::tamount], Decimal()))
        return PaymentRefusal{rent::discount, "現金折讓不可大於應收總計"};
    return std::nullopt;
}

bool leavesOnAccountBeyondDue(const Row& header)
{
    return header[rent::debtamt] + header[rent::discount] > std::max(header[rent::tamount], Decimal());
}

void payRestInCash(Row& header)
{
    // Cash for the whole amount beside another means would print change that the customer never paid.
    const Decimal others = paidTotal(header) - header[rent::cashpay];
    header.set(rent::cashpay, std::max(header[rent::tamount] - others, Decimal()));
    workOutChange(header);
}

void resetPayment(Row& header)
{
    for (const MeansField& means : AllMeans)
        header.set(means.field, 0);
    header.set(rent::retcash, 0).set(rent::depcash, 0).set(rent::crdno, "");
}

void cancelPayment(Row& header)
{
    // All nine: what stayed would count as paid at the next checkout.
    for (const MeansField& means : AllMeans)
        header.set(means.field, 0);
    header.set(rent::retcash, 0);
}

QString keptCardNumber(const QString& number)
{
    return masked(number.trimmed(), 4);
}

QStringList cardTypes()
{
    return {"VISA", "MASTER", "JCB", "大萊", "其它"};
}

} // namespace kevra
