/*
 * Compares the running count of media that did not fit in memory with an earlier reading or with
 * zero; one shared flag keeps the later notice from repeating what was already told.
 */
#include "shell/memory_notice.h"

#include "base/log.h"
#include "interface/notice_text.h"
#include "interface/save_notice.h"
#include "media/short_of_memory.h"
#include "media/string_ids.h"
#include "platform/app.h"
#include "platform/os.h"

bool g_bToldShortOfMemory = false;

void ResetMemoryNotice() { g_bToldShortOfMemory = false; }

bool RefuseStartShortOfMemory(int nCountBefore) {
  // The difference leaves out failures from before the first point: 5 now against 3 before gives
  // 2.
  const int nMissing = ShortOfMemoryCount() - nCountBefore;
  if (nMissing <= 0) return false;
  LogError("Loading: %d of the pictures every level needs did not fit in memory: the game ends\n",
           nMissing);
  os::ShowError(u"Orvandel", NoticeText(TEXT_CANNOT_START_SHORT_OF_MEMORY, {}, false));
  app::RequestQuit(1);
  // The box said it all: the notice is not queued behind it.
  g_bToldShortOfMemory = true;
  return true;
}

void TellShortOfMemory() {
  if (g_bToldShortOfMemory || ShortOfMemoryCount() == 0) return;
  g_bToldShortOfMemory = true;
  QueueFileNotice(TEXT_SHORT_OF_MEMORY, {}, false);
}
