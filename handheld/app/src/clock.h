// Where the window gets "today" from. The running application reads the
// system date; tests give a fixed day.
#pragma once

class Clock {
  public:
    virtual ~Clock() = default;
    // Today's local date as a whole-day OLE Automation value.
    virtual double Today() const = 0;
};

// The system's local date.
class SystemClock : public Clock {
  public:
    double Today() const override;
};
