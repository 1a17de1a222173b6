// SPDX-License-Identifier: MIT
#include "review/schedule_text.h"

#include "platform/translate.h"

namespace tilkana {

// Turns one kanji's progress into one translated line; cards never asked or not yet scheduled
// return early, so the due day is read only where one exists.
std::string ScheduleText(const KanjiProgress& p, int today) {
  if (p.asked == 0) return Tr("まだ出ていません");
  if (!p.card.Scheduled()) return Tr("次の出題で予定が決まります");
  const int days = p.card.due - today;
  // Due on day 10 and today 13 gives -3, shown as 3.
  if (days < 0) return Tr("復習日を %d 日過ぎています", -days);
  if (days == 0) return Tr("今日が復習日です");
  if (days == 1) return Tr("次の復習は明日");
  return Tr("次の復習まで %d 日", days);
}

std::string DueTodayText(int due) {
  return due == 0 ? Tr("今日の復習はすべて済みました") : Tr("今日の復習: あと %d 字", due);
}

}  // namespace tilkana
