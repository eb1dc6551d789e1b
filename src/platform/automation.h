#pragma once

#include <QVariant>

#include <memory>

namespace kevra {

/// An object of another program, driven by the names of its members. A failed step throws Error.
class Automation {
public:
    virtual ~Automation() = default;

    virtual QVariant call(const QString& method, const QVariantList& arguments = {}) = 0;
    virtual void set(const QString& property, const QVariant& value) = 0;
    /// The object that a property or method answers. It lives as long as this one.
    virtual Automation& child(const QString& member, const QVariantList& arguments = {}) = 0;
};

/// Throws Error when the program is not installed. Only Windows has such programs.
std::unique_ptr<Automation> createAutomation(const QString& className);

} // namespace kevra
