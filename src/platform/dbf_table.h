#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

#include <memory>
#include <vector>

namespace kevra {

/// A `.dbf` file that another program keeps, opened shared: its fields are what its header says they are.
class DbfTable {
public:
    enum class Access { Read, Append };

    struct Field {
        QByteArray name;
        char type = 'C';
        int width = 0;
        int offset = 0;
    };

    /// Throws Error when the file cannot be opened as a table.
    DbfTable(const QString& path, Access access);
    ~DbfTable();
    DbfTable(DbfTable&&) noexcept;

    /// Regardless of letter case; null when the table has no such field.
    const Field* field(QByteArrayView name) const;
    int recordCount() const;
    bool isDeleted(int record) const;
    /// The bytes as stored, blanks included; empty for a field the table lacks.
    QByteArray raw(int record, const Field* field) const;
    /// A character field's text in code page 950, without its trailing blanks.
    QString text(int record, const Field* field) const;

    /// Adds a record whose named fields hold those bytes, cut or blank-padded to their widths, and the rest blanks.
    /// Other writers that follow the same rule wait meanwhile. Throws Error.
    void append(const std::vector<std::pair<const Field*, QByteArray>>& values);

private:
    struct Handle;
    std::unique_ptr<Handle> m_handle;
    std::vector<Field> m_fields;
};

/// The file of that name in the folder, found regardless of letter case; empty when there is none.
QString findFileNoCase(const QString& folder, const QString& name);

/// The stored form of a date in a field of that type: `yyyyMMdd` for a date, the ISO text otherwise.
QByteArray dbfDate(char type, const QDate& date);

} // namespace kevra
