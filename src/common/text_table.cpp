/*
 * Keeps the interface's texts as compile-time rows and lends them out as a span.
 */
#include "common/text_table.h"

namespace vantoro::texts {

namespace {

constexpr TextRow kRows[] = {
    {"Play", "", "", "", "", "", "", "", ""},
};

}  // namespace

std::span<const TextRow> textTable() { return kRows; }

}  // namespace vantoro::texts
