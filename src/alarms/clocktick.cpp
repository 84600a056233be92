/*
 * A tick writes the side panel's boxes and the caption from one reading, changing each only when
 * its text differs. The alarm callback runs only when the time box changes.
 */
#include "clocktick.h"

#include "clocktext.h"

void RunClockTick(ClockFace &face, const ClockReading &now,
                  const std::function<void(const ClockReading &)> &newSecond)
{
    if (now.time != face.timeBox()) {
        face.setTimeBox(now.time);
        newSecond(now);
    }

    face.setWeekdayBox(now.weekday);

    if (now.date != face.dateBox())
        face.setDateBox(now.date);

    if (!face.isNormalState()) {
        // The caption is built from the boxes, so it shows what the panel now shows.
        const QString caption = LongCaption(now.weekday, face.dateBox(), face.timeBox());
        if (caption != face.caption())
            face.setCaption(caption);
    } else if (face.caption() != NormalCaption) {
        face.setCaption(NormalCaption);
    }
}
