// The bounded, numbered pool of open tables: every open DbfTable holds one slot.
#pragma once

namespace karvo::dbf {

class TableSlots {
public:
    static constexpr int defaultLimit = 255;

    // Slots are numbered 1..limit. Lowering the limit below the slots in use closes nothing:
    // no new slot is given until enough tables are closed.
    static void setSlotLimit(int limit);
    static int slotLimit();
    static bool isSlotFree();
    static int slotsInUse();

    // Used by DbfTable: the lowest free slot number, or 0 when none is free.
    static int acquire();
    static void release(int slot);
};

} // namespace karvo::dbf
