#pragma once
// The workpiece file (.wp): a stock in its cut state, face by face, as a flat
// little-endian record. Writing serialises field by field and replaces the
// target atomically. Reading parses and validates the whole file into a new
// stock that shares nothing with the current one; only a caller that got a
// stock back swaps it in and adopts the file's index width.
#include <controllor/machine_workpiece.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

// The file's bytes for this stock. The index width is the shared one, or
// 32-bit when a face has more than 65,536 vertices.
std::string SerializeWorkpiece(const CMachineWorkpiece& stock, const StockSharedState& shared);

// Writes the stock, or an empty file when there is none. False (and the old
// file kept) when the file cannot be written; the reason in error.
bool WriteWorkpieceFile(const std::filesystem::path& path, const CMachineWorkpiece* stock,
                        const StockSharedState& shared, std::string& error);

struct WorkpieceReadResult {
    std::unique_ptr<CMachineWorkpiece> stock;  // null: refused
    unsigned char indexWidth = 0;              // the file's, to adopt on success
    std::string reason;                        // why it was refused
};

// Builds a new stock from the bytes; shared is only handed to the new stock
// (it is neither read nor changed here).
WorkpieceReadResult ParseWorkpiece(std::string_view bytes, StockSharedState& shared);
WorkpieceReadResult ReadWorkpieceFile(const std::filesystem::path& path, StockSharedState& shared);
