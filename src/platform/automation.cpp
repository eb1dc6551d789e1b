#include "platform/automation.h"

#include "base/error.h"

#ifdef Q_OS_WIN
#include <QAxObject>

#include <list>
#endif

namespace kevra {

#ifdef Q_OS_WIN
namespace {

class ComObject : public Automation {
public:
    explicit ComObject(std::unique_ptr<QAxObject> object) : m_object(std::move(object))
    {
        QObject::connect(m_object.get(), &QAxObject::exception,
                         [this](int, const QString&, const QString& description) { m_failure = description; });
    }

    QVariant call(const QString& method, const QVariantList& arguments) override
    {
        QVariantList passed = arguments;
        const QVariant result = m_object->dynamicCall(method.toLatin1(), passed);
        require(true, method);
        return result;
    }

    void set(const QString& property, const QVariant& value) override
    {
        require(m_object->setProperty(property.toLatin1(), value), property);
    }

    Automation& child(const QString& member, const QVariantList& arguments) override
    {
        QVariantList passed = arguments;
        std::unique_ptr<QAxObject> found(m_object->querySubObject(member.toLatin1(), passed));
        require(found != nullptr, member);
        return m_children.emplace_back(std::move(found));
    }

private:
    void require(bool succeeded, const QString& member)
    {
        if (const auto failure = std::exchange(m_failure, std::nullopt); failure || !succeeded)
            throw Error(QString("外部程式執行 %1 失敗\n%2").arg(member, failure.value_or(QString())));
    }

    std::unique_ptr<QAxObject> m_object;
    std::list<ComObject> m_children;
    std::optional<QString> m_failure;
};

} // namespace
#endif

std::unique_ptr<Automation> createAutomation(const QString& className)
{
#ifdef Q_OS_WIN
    if (auto object = std::make_unique<QAxObject>(className); !object->isNull())
        return std::make_unique<ComObject>(std::move(object));
#endif
    throw Error(QString("無法啟動 %1,請安裝原廠軟體(僅適用於 Windows)").arg(className));
}

} // namespace kevra
