#include "media/pack_file.h"

CPackFile g_PackFile;

CPackFile::CPackFile() : m_pFile(nullptr) {}
CPackFile::~CPackFile() { Close(); }

int CPackFile::OpenEntry(std::u16string_view, int) { return -1; }

uint8_t* CPackFile::ReadEntry(std::u16string_view, int, int& nSize)
{
    nSize = 0;
    return nullptr;
}

int CPackFile::ExtractEntry(std::u16string_view, int) { return E_FAIL; }
int CPackFile::FindEntry(std::u16string_view, std::string_view) { return -1; }
int CPackFile::Close() { return 0; }
