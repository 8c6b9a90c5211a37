#include "media/string_table.h"

CStringTable* g_pStrings = nullptr;

CStringTable::CStringTable() : m_nAlphabetSize(0), m_nCount(0) {}
CStringTable::~CStringTable() { Free(); }

void CStringTable::Load(os::File*) { Free(); }

void CStringTable::Free()
{
    m_Alphabet.clear();
    m_nAlphabetSize = 0;
    m_nCount = 0;
    m_Glyphs.clear();
    m_Texts.clear();
}

uint16_t CStringTable::CharToGlyph(char16_t c) const { return c == u'\n' ? GLYPH_NEWLINE : GLYPH_SPACE; }

std::vector<uint16_t> CStringTable::TextToGlyphs(const char16_t*) const { return {}; }
bool CStringTable::SetString(int, const char16_t*) { return false; }
int CStringTable::GetLength(int) const { return 0; }
const uint16_t* CStringTable::GetGlyphs(int) const { return nullptr; }
const char16_t* CStringTable::GetText(int) const { return u""; }

bool LoadStringTable()
{
    delete g_pStrings;
    g_pStrings = new CStringTable;
    return false;
}
