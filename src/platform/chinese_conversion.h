#pragma once

#include <QByteArray>
#include <QString>

namespace kevra {

class Database;
struct Table;

enum class ChineseForm { Traditional, Simplified };

/// The same words in the other form of the characters; the traditional forms are those of Taiwan.
QString inForm(const QString& text, ChineseForm form);

// Between code pages 950 (Big5) and 936 (GB), which has both forms. A character that the target lacks becomes '?'.
QByteArray big2gb(QByteArrayView big5, ChineseForm form);
QByteArray gb2big(QByteArrayView gb);

/// Converts every text and memo field of the table, in one transaction. Tables are Unicode and belong to neither
/// code page, so only the form of the characters changes.
void setdb_code(Database& database, const Table& table, ChineseForm form);

} // namespace kevra
