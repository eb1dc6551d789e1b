#pragma once

namespace kevra {

class Database;
class Settings;

/// What a new installation starts with, laid over strings of "0": every flag at its first option.
void applyShippedSettings(Settings& settings);
/// The cash-book items that the shipped settings name.
void insertShippedRows(Database& database);

} // namespace kevra
