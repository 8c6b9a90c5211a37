// The scene banks of media.sfp, one function per bank (or family of banks). Each fills a
// BankBuilder with the bank's animations in index order.
#pragma once

#include "bank_builder.h"

void BuildComicBank(BankBuilder& b, int entry);    // 3, 5, 7, 9, 11, 13
void BuildPictureBank(BankBuilder& b, int group);  // 20 + group
void BuildMenuBank(BankBuilder& b);                // 28
void BuildTownUiBank(BankBuilder& b);              // 31
void BuildTownMapBank(BankBuilder& b);             // 34
void BuildHudBank(BankBuilder& b);                 // 37
void BuildInterfaceBank(BankBuilder& b);           // 42
void BuildEffectsBank(BankBuilder& b);             // 44
void BuildBoardBank(BankBuilder& b);               // 55
void BuildWalkerBank(BankBuilder& b);              // 57
