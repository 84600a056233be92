#include "clocktick.h"

#include "clocktext.h"

void RunClockTick(ClockFace &face, const std::function<void()> &newSecond)
{
    const QString weekday = WeekdayName();

    if (CurrentTimeText() != face.timeBox()) {
        face.setTimeBox(CurrentTimeText());
        newSecond();
    }

    face.setWeekdayBox(weekday);

    const QString date = CurrentDateText();
    if (date != face.dateBox())
        face.setDateBox(date);

    if (!face.isNormalState()) {
        const QString caption = LongCaption(weekday, face.dateBox(), face.timeBox());
        if (caption != face.caption())
            face.setCaption(caption);
    } else if (face.caption() != NormalCaption) {
        face.setCaption(NormalCaption);
    }
}
