#pragma once

namespace sys {
struct SerialSettings;
}

namespace ui::detail {

// The on-screen settings dialog of a serial port: false when cancelled.
bool runSerialPortDialog(sys::SerialSettings& settings);

} // namespace ui::detail
