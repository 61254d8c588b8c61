/*
 * Holds one program-wide set of number symbols, built on first use and handed out by reference, so
 * SetCurrent and Reset show through references already held.
 */
#include "framework/json/JsonCulture.hpp"

namespace fw {

namespace {

NumberSymbols& CurrentSymbols()
{
    static NumberSymbols symbols;
    return symbols;
}

} // namespace

const NumberSymbols& JsonCulture::Current()
{
    return CurrentSymbols();
}

void JsonCulture::SetCurrent(const NumberSymbols& symbols)
{
    CurrentSymbols() = symbols;
}

void JsonCulture::Reset()
{
    CurrentSymbols() = NumberSymbols{};
}

const NumberSymbols& JsonCulture::Invariant()
{
    static const NumberSymbols invariant;
    return invariant;
}

} // namespace fw
