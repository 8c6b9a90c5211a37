/*
 * Each of these seven banks consists of one Filler call, and the comic and picture builders ignore
 * their number.
 */
#include "banks.h"
void BuildComicBank(BankBuilder& b, int) { b.Filler(); }
void BuildPictureBank(BankBuilder& b, int) { b.Filler(); }
void BuildMenuBank(BankBuilder& b) { b.Filler(); }
void BuildTownUiBank(BankBuilder& b) { b.Filler(); }
void BuildTownMapBank(BankBuilder& b) { b.Filler(); }
void BuildHudBank(BankBuilder& b) { b.Filler(); }
void BuildInterfaceBank(BankBuilder& b) { b.Filler(); }
